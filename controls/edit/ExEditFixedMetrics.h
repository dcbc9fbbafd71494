#pragma once
// Text measuring without a font engine, for tests, fuzzing and benchmarks: every character is CharWidth
// pixels wide and a tab TabSpaces characters, so that wrapping can be worked out by hand.

#include <algorithm>

#include "ExEditHost.h"

class TExEditFixedMetrics final : public IExTextMetrics {
 public:
  explicit TExEditFixedMetrics(int charWidth = 8, int tabSpaces = 4)
      : FCharWidth(charWidth), FTabSpaces(tabSpaces) {}

  int TextWidth(std::u16string_view text) override {
    int width = 0;
    for (const char16_t c : text)
      width += Advance(c);
    return width;
  }

  int CharsFitRight(int width, std::u16string_view text, int start) override {
    int fit = 0;
    for (std::size_t index = static_cast<std::size_t>(start); index < text.size(); ++index) {
      width -= Advance(text[index]);
      if (width < 0)
        break;
      ++fit;
    }
    return fit;
  }

  int CharsFitLeft(int width, std::u16string_view text, int end) override {
    int fit = 0;
    for (auto index = static_cast<std::size_t>(std::clamp(end, 0, static_cast<int>(text.size()))); index > 0;
         --index) {
      width -= Advance(text[index - 1]);
      if (width < 0)
        break;
      ++fit;
    }
    return fit;
  }

 private:
  int Advance(char16_t c) const { return c == u'\t' ? FCharWidth * FTabSpaces : FCharWidth; }

  int FCharWidth;
  int FTabSpaces;
};
