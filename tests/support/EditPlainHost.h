#pragma once
// The edit's text engine without a window, for tests, fuzzing and benchmarks: a host whose events go nowhere,
// whose clipboard is a string and whose case conversion knows the ASCII letters; and the layout settings of a
// store that wraps at a number of fixed-width (8 pixel) characters.

#include <string>

#include "ExEditFixedMetrics.h"
#include "ExEditHost.h"
#include "ExEditStrings.h"

class TEditPlainHost : public IExEditHost, public IExEditClipboard {
 public:
  void DoChange() override {}
  void DoSelectionChange() override {}
  void DoKeyPressEx(std::u16string&) override {}
  void DoPasteClipboardText(std::u16string&) override {}
  void DoAfterPasteClipboardText() override {}
  void InvalidateText() override {}
  void CaretMoved() override {}
  void ScrollRangeChanged() override {}
  std::u16string ConvertCase(std::u16string_view text, TExEditCharCase charCase) override {
    std::u16string converted(text);
    for (char16_t& c : converted) {
      if (charCase == TExEditCharCase::eecUpperCase && c >= u'a' && c <= u'z')
        c = static_cast<char16_t>(c - u'a' + u'A');
      if (charCase == TExEditCharCase::eecLowerCase && c >= u'A' && c <= u'Z')
        c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return converted;
  }

  std::u16string GetText() override { return Clipboard; }
  void SetText(const std::u16string& text) override { Clipboard = text; }

  std::u16string Clipboard;
};

// What an edit whose text rectangle is `columns` characters wide (plus the two 1-pixel margins) tells its
// store.
class TEditFixedFormat final : public IExEditFormat {
 public:
  TEditFixedFormat(bool multiline, bool wordWrap, int columns)
      : FMultiline(multiline), FWordWrap(wordWrap), FColumns(columns) {}
  bool IsMultiline() const override { return FMultiline; }
  bool WrapsLines() const override { return FMultiline && FWordWrap; }
  int WrapLimit() const override { return FColumns * 8 + 1; }
  int WrapWidth() const override { return FColumns * 8; }
  int TextWidth(std::u16string_view text) override { return FMetrics.TextWidth(text); }
  int CharsFitRight(int width, std::u16string_view text, int start) override {
    return FMetrics.CharsFitRight(width, text, start);
  }
  void LineStartsChanged() override {}

 private:
  bool FMultiline;
  bool FWordWrap;
  int FColumns;
  TExEditFixedMetrics FMetrics;
};
