#pragma once
// What the exception box reads of the bug report while it is shown: the report is built in two stages by
// other threads, so the box asks for it whenever it shows it, and whoever changes it tells the box's window
// (message kZEReportChanged with kZEReportChangedW and kZEReportChangedL).

#include <cstdint>
#include <string>
#include <vector>

#include "ZEBoxLayout.h"

// Posted to the box's window on every change of the report.
constexpr unsigned kZEReportChanged = 1801;
constexpr std::uintptr_t kZEReportChangedW = 1357;
constexpr std::intptr_t kZEReportChangedL = 2468;
// Shows the report view, as the show button does.
constexpr unsigned kZEShowDetails = 1802;
// Closes the box.
constexpr unsigned kZECloseBox = 1803;

class IZEBoxReport {
 public:
  virtual ~IZEBoxReport() = default;
  // The header fields and the sections as they are now.
  virtual std::vector<TZEReportItem> Header() const = 0;
  virtual std::vector<TZEReportItem> Sections() const = 0;
  // The whole report as one text, as it is now (what Ctrl+C copies in the report view).
  virtual std::u16string Text() const = 0;
  virtual bool Complete() const = 0;
  // The window that is told of changes (a HWND; 0 while no box is shown). Called by the box's thread; the
  // report posts to the window last given.
  virtual void SetBoxWindow(std::uintptr_t window) = 0;
};
