#pragma once
// The edit's clipboard on Windows: Unicode text, opened for the edit's window.

#include <functional>

#include <windows.h>

#include "ExEditHost.h"

class TExWinClipboard final : public IExEditClipboard {
 public:
  // owner names the window that opens the clipboard (none: the clipboard is opened for the thread).
  explicit TExWinClipboard(std::function<HWND()> owner) : FOwner(std::move(owner)) {}
  std::u16string GetText() override;
  void SetText(const std::u16string& text) override;

 private:
  std::function<HWND()> FOwner;
};
