#pragma once
// The "please wait" box: a small top-most window with a text and a progress bar, shown while the
// exception-handling thread waits for the bug report to be completed. The window belongs to the thread that
// shows it; the completion thread only adds steps and advances them, and the window follows on its next
// message.

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>

#include "Handles.h"
#include "ZEImageWin.h"
#include "ZEPleaseWait.h"
#include "ZEWindowObject.h"

class TZEPleaseWaitBox final : public TZEWindowObject {
 public:
  explicit TZEPleaseWaitBox(std::u16string title);
  ~TZEPleaseWaitBox() override;
  TZEPleaseWaitBox(const TZEPleaseWaitBox&) = delete;
  TZEPleaseWaitBox& operator=(const TZEPleaseWaitBox&) = delete;

  // True when the box was not shown before.
  bool Show(HWND parent, bool activate);
  // From any thread.
  void AddStep(std::u16string text, std::uint64_t weight);
  void StepDone();
  void SetPosition(int position);
  // Dispatches the messages waiting for this thread's windows.
  void ProcessMessages();
  void Close();

 private:
  void Attach(HWND window) override { FWindow = window; }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Changed();
  void Update();

  std::u16string FTitle;
  TZEPleaseWaitProgress FProgress;
  std::atomic<HWND> FWindow{nullptr};
  HWND FText = nullptr;
  HWND FBar = nullptr;
  std::u16string FShownText;
  TFontHandle FFont;
  std::optional<TZEImage> FImage;
};
