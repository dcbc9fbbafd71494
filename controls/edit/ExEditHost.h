#pragma once
// The seams between the edit's text engine and the platform: measuring text, the clipboard, and the control
// that shows the text and raises the events. The Windows control implements all three; tests use their own.

#include <string>
#include <string_view>

#include "ExEditTypes.h"

class IExTextMetrics {
 public:
  virtual ~IExTextMetrics() = default;
  // Width of text as the edit paints it (tabs expanded).
  virtual int TextWidth(std::u16string_view text) = 0;
  // How many characters of text from column start fit width: 0 for an empty text or a width not above 0.
  virtual int CharsFitRight(int width, std::u16string_view text, int start) = 0;
  // How many characters of text ending at column end fit width, counted from end backwards.
  virtual int CharsFitLeft(int width, std::u16string_view text, int end) = 0;
};

class IExEditClipboard {
 public:
  virtual ~IExEditClipboard() = default;
  // The clipboard's text, empty when it holds none.
  virtual std::u16string GetText() = 0;
  virtual void SetText(const std::u16string& text) = 0;
};

class IExEditHost {
 public:
  virtual ~IExEditHost() = default;
  virtual void DoChange() = 0;
  virtual void DoSelectionChange() = 0;
  // Typed text before it is inserted; the handler may change it (empty: nothing is inserted).
  virtual void DoKeyPressEx(std::u16string& key) = 0;
  // Clipboard text before it is pasted, which the handler may change; and after it is pasted.
  virtual void DoPasteClipboardText(std::u16string& text) = 0;
  virtual void DoAfterPasteClipboardText() = 0;
  // The text or the selection looks different: repaint the text area.
  virtual void InvalidateText() = 0;
  // The caret moved: keep it in view and move the system caret.
  virtual void CaretMoved() = 0;
  // The number of display lines changed: the scroll range follows.
  virtual void ScrollRangeChanged() = 0;
  // The platform's upper or lower case of text.
  virtual std::u16string ConvertCase(std::u16string_view text, TExEditCharCase charCase) = 0;
};
