// Links gathered from the item list with the same line walk as the hit test, so that a link's box is where a
// click finds it.

#include "HtmlLinks.h"

#include <algorithm>

namespace {

void Include(THtmlRect& Box, const THtmlRect& Run, bool First) {
  if (First) {
    Box = Run;
    return;
  }
  Box.Left = std::min(Box.Left, Run.Left);
  Box.Top = std::min(Box.Top, Run.Top);
  Box.Right = std::max(Box.Right, Run.Right);
  Box.Bottom = std::max(Box.Bottom, Run.Bottom);
}

}  // namespace

std::vector<THtmlLink> DocumentLinks(const THtmlData& Data, const THtmlRect& Area) {
  std::vector<THtmlLink> links;
  // Whether the last entry of `links` may still grow: the previous item was one of its runs or a soft break
  // after one.
  bool open = false;
  int lineBottom = 0;
  int x = 0;
  for (const auto& owned : Data.FArray) {
    const THtmlItem& item = *owned;
    if (const THtmlBreakItem* line = item.AsBreak()) {
      lineBottom += line->FHeight;
      x = LineOrigin(*line, Area);
      open = open && item.FItemType == THtmlItemType::hitSoftBreak;
      continue;
    }
    const THtmlRect run{x, lineBottom - item.FHeight, x + item.FWidth, lineBottom};
    x += item.FWidth;
    if (item.FItemType != THtmlItemType::hitChar || !item.IsLink()) {
      open = false;
      continue;
    }
    if (!open || links.back().HRef != item.FLinkRef) {
      links.push_back(THtmlLink{item.Text(), item.FLinkRef, run});
    } else {
      links.back().Text += item.Text();
      Include(links.back().Box, run, false);
    }
    open = true;
  }
  return links;
}
