#pragma once
// Measuring and drawing the edit's text, apart from any platform: tabs are expanded to TabSpaces spaces, and
// how many characters fit a width comes from one measurement of a line's character extents. A platform's
// painter supplies the measuring and the drawing of a plain string; the fixed metrics do the same by
// arithmetic for tests.

#include <string>
#include <string_view>
#include <vector>

#include "ExEditHost.h"
#include "ExEditTypes.h"
#include "Types.h"

struct TExTextSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TExTextSize&, const TExTextSize&) = default;
};

// A rectangle in the coordinates of the surface painted on; right and bottom lie outside it.
struct TExRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  friend bool operator==(const TExRect&, const TExRect&) = default;
};

// The text with every tab replaced by tabSpaces spaces (none when tabSpaces is not above 0).
std::u16string ExpandTabs(std::u16string_view text, int tabSpaces);

// The columns [From, To) of a painted part of a line, counted in the part.
struct TExColumnSpan {
  int From = 0;
  int To = 0;
  bool Empty() const { return To <= From; }
  friend bool operator==(const TExColumnSpan&, const TExColumnSpan&) = default;
};

// The selected columns of display line `line` within its painted part, which starts at column leftChar and
// holds `shown` characters: empty when the selection [first, last) does not touch that part.
TExColumnSpan VisibleSelection(int line, int leftChar, int shown, TExCaretPos first, TExCaretPos last);

class TExTextPainter : public IExTextMetrics {
 public:
  int GetTabSpaces() const { return FTabSpaces; }
  void SetTabSpaces(int value) { FTabSpaces = value; }
  // The colours DrawTabbedText draws with: the text in FColor on FBkColor, or without a background when
  // FBkColor is clNone.
  void SetColors(TColor color, TColor bkColor) {
    FColor = color;
    FBkColor = bkColor;
  }

  // Width and height of text as it is (tabs are not expanded here).
  virtual TExTextSize TextSize(std::u16string_view text) = 0;
  // The size of text as the edit paints it, tabs expanded.
  TExTextSize TabbedTextSize(std::u16string_view text);

  int TextWidth(std::u16string_view text) override { return TabbedTextSize(text).Width; }
  int CharsFitRight(int width, std::u16string_view text, int start) override;
  int CharsFitLeft(int width, std::u16string_view text, int end) override;

  // Draws text with tabs expanded, its reference point at (x, y), clipped to clip; returns the drawn size.
  TExTextSize DrawTabbedText(int x, int y, std::u16string_view text, const TExRect& clip);

 protected:
  // Draws text as it is in the current colours, clipped to clip.
  virtual void DrawString(int x, int y, std::u16string_view text, const TExRect& clip) = 0;
  // The right edge of every character of text, measured from its start: one measurement for the whole text.
  virtual std::vector<int> CharExtents(std::u16string_view text) = 0;

  TColor FColor = clWindowText;
  TColor FBkColor = clNone;

 private:
  // How many expanded characters one character of the text takes.
  int Expansion(char16_t c) const;

  int FTabSpaces = 4;
};
