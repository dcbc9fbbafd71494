/*
 * Forwards both calls to the clipboard helpers, for the window FOwner returns.
 */
#include "ExEditClipboardWin.h"

#include "Clipboard.h"

std::u16string TExWinClipboard::GetText() {
  return ClipboardText(FOwner());
}

void TExWinClipboard::SetText(const std::u16string& text) {
  PutTextOnClipboard(FOwner(), text);
}
