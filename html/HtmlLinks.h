#pragma once
// The links of a laid-out document as a reader of the text meets them: one entry per link, however many runs
// its styles or its line wraps split it into, so that assistive technology can list, name and locate them.

#include <string>
#include <vector>

#include "HtmlData.h"

struct THtmlLink {
  std::u16string Text;  // the link's runs joined
  std::u16string HRef;
  // The smallest rectangle around the link's runs, relative to the top-left corner of the area the document
  // is drawn in, as the hit test counts.
  THtmlRect Box;
};

// The links of Data in reading order, as drawn into Area. A link is a sequence of link runs with one target;
// soft breaks inside it (the link wrapped) do not end it, any other item does.
std::vector<THtmlLink> DocumentLinks(const THtmlData& Data, const THtmlRect& Area);
