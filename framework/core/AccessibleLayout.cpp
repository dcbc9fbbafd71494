#include "AccessibleLayout.h"

#include <algorithm>
#include <numeric>

namespace {

// Twice the vertical middle, so that odd heights need no rounding.
int DoubleMiddle(const TAccessibleBox& box) {
  return box.Top + box.Bottom;
}

bool Within(int doubleMiddle, const TAccessibleBox& box) {
  return 2 * box.Top <= doubleMiddle && doubleMiddle <= 2 * box.Bottom;
}

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<TAccessibleBox>& boxes) {
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&boxes](std::size_t a, std::size_t b) {
    return DoubleMiddle(boxes[a]) < DoubleMiddle(boxes[b]);
  });
  // Rows: each box after the first of a row joins it while the two boxes' middles lie within each other's
  // height; a row reads left to right.
  auto rowStart = order.begin();
  while (rowStart != order.end()) {
    const TAccessibleBox& first = boxes[*rowStart];
    auto rowEnd = rowStart + 1;
    while (rowEnd != order.end() && Within(DoubleMiddle(boxes[*rowEnd]), first) &&
           Within(DoubleMiddle(first), boxes[*rowEnd]))
      ++rowEnd;
    std::stable_sort(rowStart, rowEnd,
                     [&boxes](std::size_t a, std::size_t b) { return boxes[a].Left < boxes[b].Left; });
    rowStart = rowEnd;
  }
  return order;
}

std::optional<std::size_t> LabelFor(const TAccessibleBox& control,
                                    const std::vector<TAccessibleBox>& labels) {
  std::optional<std::size_t> beside;
  std::optional<std::size_t> above;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const TAccessibleBox& label = labels[i];
    const bool onRow = Within(DoubleMiddle(label), control);
    if (onRow && label.Right <= control.Left) {
      if (!beside || label.Right > labels[*beside].Right)
        beside = i;
    } else if (label.Bottom <= control.Top && label.Left < control.Right && control.Left < label.Right) {
      if (!above || label.Bottom > labels[*above].Bottom)
        above = i;
    }
  }
  return beside ? beside : above;
}
