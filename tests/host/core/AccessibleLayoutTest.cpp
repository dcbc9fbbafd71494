// Reading order and the label that names a control, on the geometry of the full-version dialog and on edge
// cases of their own.

#include <gtest/gtest.h>

#include "AccessibleLayout.h"

namespace {

TAccessibleBox Box(int left, int top, int width, int height) {
  return TAccessibleBox{left, top, left + width, top + height};
}

TEST(AccessibleLayout, ReadingOrder) {
  const struct {
    const char* Name;
    std::vector<TAccessibleBox> Boxes;
    std::vector<std::size_t> Expected;
  } cases[] = {
      {"none", {}, {}},
      // The dialog's children in creation order: step 1, hint band, sign-up label, step 2, caption, step 3,
      // header panel, edit box (as it sizes itself to its font, 22 high), button, busy panel. The caption (4)
      // and the edit box (7) share a row although the box's middle lies a pixel higher; so do the busy panel
      // and step 2, the panel being wider to the left.
      {"dialog",
       {Box(16, 82, 411, 70), Box(0, 527, 445, 65), Box(16, 152, 411, 27), Box(16, 212, 411, 92),
        Box(0, 318, 120, 16), Box(16, 375, 411, 74), Box(0, 0, 445, 65), Box(126, 314, 193, 22),
        Box(126, 461, 193, 38), Box(0, 82, 445, 417)},
       {6, 0, 2, 9, 3, 4, 7, 5, 8, 1}},
      {"same middle: left first, then given order",
       {Box(50, 0, 10, 10), Box(0, 2, 10, 6), Box(50, 0, 10, 10)},
       {1, 0, 2}},
      // 3 and the row's first box (0) hold each other's middles; 1 holds neither 0's middle nor 2's.
      {"a row ends where a box and the row's first no longer hold each other's middle",
       {Box(100, 0, 10, 20), Box(50, 12, 10, 10), Box(0, 25, 10, 10), Box(20, 8, 10, 10)},
       {3, 0, 1, 2}},
      {"a tall box starting higher is read after a short one with a higher middle",
       {Box(0, 0, 10, 100), Box(20, 10, 10, 10)},
       {1, 0}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(ReadingOrder(test.Boxes), test.Expected);
  }
}

TEST(AccessibleLayout, LabelFor) {
  const TAccessibleBox edit = Box(126, 314, 193, 24);
  const std::optional<std::size_t> none;
  const struct {
    const char* Name;
    std::vector<TAccessibleBox> Labels;
    std::optional<std::size_t> Expected;
  } cases[] = {
      // The dialog's labels: the step texts, the sign-up label, the hint band and the caption (4).
      {"dialog",
       {Box(16, 82, 411, 70), Box(0, 527, 445, 65), Box(16, 152, 411, 27), Box(16, 212, 411, 92),
        Box(0, 318, 120, 16), Box(16, 375, 411, 74)},
       4},
      {"no labels", {}, none},
      {"the nearer of two on the row", {Box(0, 318, 50, 16), Box(60, 318, 60, 16)}, 1},
      {"touching the box's left edge still counts", {Box(100, 318, 26, 16)}, 0},
      {"overlapping the box is not beside it", {Box(100, 318, 27, 16)}, none},
      {"middle below the box's bottom is not on its row", {Box(0, 330, 120, 20)}, none},
      {"right of the box is not a caption", {Box(330, 318, 60, 16)}, none},
      {"else the nearest above that overlaps", {Box(126, 200, 100, 20), Box(200, 280, 100, 20)}, 1},
      {"above but beside the box horizontally", {Box(0, 280, 126, 20), Box(319, 280, 20, 20)}, none},
      {"a caption beside wins over one just above", {Box(126, 290, 100, 20), Box(0, 316, 120, 16)}, 1},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(LabelFor(edit, test.Labels), test.Expected);
  }
}

}  // namespace
