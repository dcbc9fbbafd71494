#pragma once
// Text measuring without a font engine, for tests, fuzzing and benchmarks: every character is CharWidth
// pixels wide and twice that high, and a tab TabSpaces characters, so that wrapping and fitting can be worked
// out by hand. What would be drawn is recorded instead.

#include <vector>

#include "ExEditPainter.h"

// One DrawString call: the reference point, the text (tabs already expanded), the colours and the clip.
struct TExDrawnText {
  int X = 0;
  int Y = 0;
  std::u16string Text;
  TColor Color = clNone;
  TColor BkColor = clNone;
  TExRect Clip;
  friend bool operator==(const TExDrawnText&, const TExDrawnText&) = default;
};

class TExEditFixedMetrics final : public TExTextPainter {
 public:
  explicit TExEditFixedMetrics(int charWidth = 8, int tabSpaces = 4) : FCharWidth(charWidth) {
    SetTabSpaces(tabSpaces);
  }

  TExTextSize TextSize(std::u16string_view text) override {
    return {static_cast<int>(text.size()) * FCharWidth, 2 * FCharWidth};
  }

  std::vector<TExDrawnText> Drawn;

 protected:
  void DrawString(int x, int y, std::u16string_view text, const TExRect& clip) override {
    Drawn.push_back({x, y, std::u16string(text), FColor, FBkColor, clip});
  }
  std::vector<int> CharExtents(std::u16string_view text) override {
    std::vector<int> extents(text.size());
    for (std::size_t index = 0; index < extents.size(); ++index)
      extents[index] = static_cast<int>(index + 1) * FCharWidth;
    return extents;
  }

 private:
  int FCharWidth;
};
