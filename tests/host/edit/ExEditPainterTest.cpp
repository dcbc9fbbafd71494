// The portable half of the edit's painter on fixed metrics (8 pixels a character, a tab 4 characters): how
// many characters fit a width reading right or left from a column, tabs counted whole, and what part of a
// painted line the selection covers.

#include <gtest/gtest.h>

#include <string>

#include "ExEditFixedMetrics.h"

namespace {

struct TFitCase {
  std::u16string Text;
  int Width;
  int Column;  // the start for fitting right, the end for fitting left
  int Fit;
};

std::string Describe(const TFitCase& c) {
  return "width " + std::to_string(c.Width) + " column " + std::to_string(c.Column) + " length " +
         std::to_string(c.Text.size());
}

TEST(EditPainter, CharsFitRightCountsFromTheStartAndTakesATabOnlyWhole) {
  const TFitCase cases[] = {
      {u"abcdef", 24, 0, 3},
      {u"abcdef", 23, 0, 2},
      {u"abcdef", 100, 2, 4},
      {u"abcdef", 0, 0, 0},
      {u"abcdef", -8, 0, 0},
      {u"abcdef", 100, 6, 0},
      {u"abcdef", 100, -1, 0},
      {u"", 100, 0, 0},
      // "a" 8 pixels, the tab 32 more, "b" 8 more.
      {u"a\tb", 39, 0, 1},
      {u"a\tb", 40, 0, 2},
      {u"a\tb", 48, 0, 3},
      {u"a\tb", 31, 1, 0},
      {u"a\tb", 32, 1, 1},
      // A character outside the basic plane is two code units; half of it does not fit.
      {u"a\U0001F600b", 16, 0, 1},
      {u"a\U0001F600b", 24, 0, 3},
  };
  for (const TFitCase& c : cases) {
    TExEditFixedMetrics metrics;
    EXPECT_EQ(metrics.CharsFitRight(c.Width, c.Text, c.Column), c.Fit) << Describe(c);
  }
}

TEST(EditPainter, CharsFitLeftCountsBackFromTheEndColumn) {
  const TFitCase cases[] = {
      {u"abcdef", 24, 6, 3},       {u"abcdef", 16, 4, 2},
      {u"abcdef", 15, 4, 1},       {u"abcdef", 100, 4, 4},
      {u"abcdef", 24, 99, 3},      {u"abcdef", 24, 0, 0},
      {u"abcdef", 0, 6, 0},        {u"", 100, 0, 0},
      {u"a\tb", 8, 3, 1},          {u"a\tb", 39, 3, 1},
      {u"a\tb", 40, 3, 2},         {u"a\tb", 48, 3, 3},
      {u"a\tb", 31, 2, 0},         {u"a\U0001F600b", 16, 4, 1},
      {u"a\U0001F600b", 24, 4, 3},
  };
  for (const TFitCase& c : cases) {
    TExEditFixedMetrics metrics;
    EXPECT_EQ(metrics.CharsFitLeft(c.Width, c.Text, c.Column), c.Fit) << Describe(c);
  }
}

TEST(EditPainter, TabsTakeTabSpacesColumnsWhenMeasuredAndDrawn) {
  TExEditFixedMetrics metrics(8, 2);
  EXPECT_EQ(metrics.TextWidth(u"a\tb"), 32);
  EXPECT_EQ(metrics.CharsFitRight(24, u"a\tb", 0), 2);
  EXPECT_EQ(metrics.CharsFitLeft(24, u"a\tb", 3), 2);

  metrics.SetColors(clRed, clNone);
  const TExRect clip{1, 0, 100, 20};
  EXPECT_EQ(metrics.DrawTabbedText(5, 15, u"a\tb", clip), (TExTextSize{32, 16}));
  metrics.SetColors(clBlue, clYellow);
  EXPECT_EQ(metrics.DrawTabbedText(37, 15, u"\t", clip), (TExTextSize{16, 16}));
  // Nothing to draw is not drawn.
  EXPECT_EQ(metrics.DrawTabbedText(53, 15, u"", clip), (TExTextSize{0, 0}));
  const std::vector<TExDrawnText> expected = {{5, 15, u"a  b", clRed, clNone, clip},
                                              {37, 15, u"  ", clBlue, clYellow, clip}};
  EXPECT_EQ(metrics.Drawn, expected);
}

struct TSelectionCase {
  const char* Name;
  int Line;
  int LeftChar;
  int Shown;
  TExCaretPos First, Last;
  TExColumnSpan Span;
};

TEST(EditPainter, VisibleSelectionIsThePartOfTheSelectionInThePaintedColumns) {
  const TSelectionCase cases[] = {
      {"within the line", 0, 0, 10, {2, 0}, {5, 0}, {2, 5}},
      {"scrolled into the selection", 0, 3, 10, {2, 0}, {5, 0}, {0, 2}},
      {"scrolled past the selection", 0, 5, 10, {2, 0}, {5, 0}, {}},
      {"running past the painted part", 0, 0, 4, {2, 0}, {8, 0}, {2, 4}},
      {"starting after the painted part", 0, 0, 4, {6, 0}, {8, 0}, {}},
      {"line above the selection", 0, 0, 10, {1, 1}, {3, 2}, {}},
      {"line below the selection", 3, 0, 10, {1, 1}, {3, 2}, {}},
      {"first line of several", 1, 0, 10, {1, 1}, {3, 2}, {1, 10}},
      {"last line of several", 2, 0, 10, {1, 1}, {3, 2}, {0, 3}},
      {"line in the middle", 1, 4, 6, {7, 0}, {3, 2}, {0, 6}},
  };
  for (const TSelectionCase& c : cases)
    EXPECT_EQ(VisibleSelection(c.Line, c.LeftChar, c.Shown, c.First, c.Last), c.Span) << c.Name;
}

}  // namespace
