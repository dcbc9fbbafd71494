#pragma once
// Where assistive technology meets a window's controls: the order a reader walks them in, and which label
// names a control that has no text of its own. Geometry only, in one parent's client coordinates.

#include <cstddef>
#include <optional>
#include <vector>

struct TAccessibleBox {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The boxes' indices in reading order: by their vertical middle, top to bottom, and on one row left to
// right, ties kept in the given order. Boxes share a row with the first box of the row (the one with the
// highest middle) when each one's middle lies within the other's height. The stacking order of siblings says
// nothing about where they are read, so controls created late (a header band) still come first when they lie
// on top.
std::vector<std::size_t> ReadingOrder(const std::vector<TAccessibleBox>& boxes);

// The label that names `control`, as for the system's own controls a caption before a box names it: the
// nearest label left of the control on its row (the label's vertical middle within the control's height),
// otherwise the nearest label above it that overlaps it horizontally; none without either.
std::optional<std::size_t> LabelFor(const TAccessibleBox& control, const std::vector<TAccessibleBox>& labels);
