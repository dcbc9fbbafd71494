#pragma once
// The exception box: the window that tells the user that an exception occurred and lets him save or show the
// bug report, continue, restart or close the program; and the report view, the same box resizable with the
// report in tabs below its buttons. It runs its own modal loop in the reporter's exception-handling thread.

#include <windows.h>

#include <atomic>
#include <functional>

#include "ZEBoxReport.h"
#include "ZEException.h"
#include "ZEFields.h"

// What the box's buttons do beyond the box itself. Every hook that is not set does what is said at it.
struct TZEBoxHooks {
  // The save button: the save assistant, waiting for the complete report, the file dialog and the write.
  // Unset: the button does nothing (the box stays open, as after a cancelled save).
  std::function<void(TIZEException& exception, HWND box)> SaveBugReport;
  // The send and print buttons (hidden in this program). Unset: nothing.
  std::function<void(TIZEException& exception, HWND box)> SendBugReport;
  std::function<void(TIZEException& exception, HWND box)> PrintBugReport;
  // After the box has closed for a restart or a close; these end the process. Unset: the reporter's
  // RestartApplication and CloseApplication.
  std::function<void(TIZEException& exception)> Restart;
  std::function<void(TIZEException& exception)> Close;
};
// Replaces the hooks; returns the ones replaced. Boxes read them when a button is pressed.
TZEBoxHooks SetExceptionBoxHooks(TZEBoxHooks hooks);

// Shows the exception as its show setting says (full, detail or simple box; nothing for ssNothing) and runs
// the box's modal loop in the calling thread until the user continues; after "show bug report" (or
// "&Details") the report view follows. Restarting and closing end the process through the hooks. The report
// is asked for its state whenever the box shows it.
void ShowExceptionBox(TIZEException& exception, IZEBoxReport& report);

// Tells a box that its report changed (message kZEReportChanged); nothing when `box` is null.
void PostReportChanged(HWND box);

// The box's view of a report held in its two lists: Changed, called from the lists' change notification,
// tells the box that is showing it.
class TZEFieldsBoxReport final : public IZEBoxReport {
 public:
  TZEFieldsBoxReport(const TIZEFields& header, const TIZEFields& sections, std::function<bool()> complete)
      : FHeader(header), FSections(sections), FComplete(std::move(complete)) {}
  std::vector<TZEReportItem> Header() const override { return ItemsOf(FHeader); }
  std::vector<TZEReportItem> Sections() const override { return ItemsOf(FSections); }
  std::u16string Text() const override;
  bool Complete() const override { return FComplete && FComplete(); }
  void SetBoxWindow(std::uintptr_t window) override { FWindow = window; }
  void Changed() const { PostReportChanged(BoxWindow()); }
  HWND BoxWindow() const { return reinterpret_cast<HWND>(FWindow.load()); }

 private:
  static std::vector<TZEReportItem> ItemsOf(const TIZEFields& fields);
  const TIZEFields& FHeader;
  const TIZEFields& FSections;
  std::function<bool()> FComplete;
  std::atomic<std::uintptr_t> FWindow{0};
};
