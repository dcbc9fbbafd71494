// The panel's children share the client area less BorderWidth, the bevels the framework's panel knows (none,
// lowered, raised, space) and the strips of its grab handles.

#include <gtest/gtest.h>

#include "ExHTMLLbl.h"
#include "ExPanel.h"

namespace {

// One layout case: the panel settings to apply and the child bounds expected once they are all in
// place.
struct TChildAreaCase {
  const char* Name;
  int BorderWidth;
  TPanelBevelStyle Outer, Inner;
  int BevelWidth;
  // A handle counts only when it is both visible and enabled, which is why one number drives both
  // flags below.
  int LeftHandle, BottomHandle;  // size of a visible, enabled grab handle; 0 for none
  RECT Expected;                 // bounds of a child aligned to the client, in a 200 x 100 panel
};

// Each side of the child area shrinks by BorderWidth plus BevelWidth for each bevel that is not
// bvNone. For "border and both bevels" that is 2 + 3 + 3 = 8, giving {8, 8, 192, 92}. An unknown
// inner style such as bvFlat adds nothing, so 2 + 3 = 5. Grab handles take their size from their
// own side only, so the bottom is 100 - 7 = 93.
const TChildAreaCase kChildAreaCases[] = {
    {"no border, no bevel", 0, TPanelBevelStyle::bvNone, TPanelBevelStyle::bvNone, 1, 0, 0, {0, 0, 200, 100}},
    {"default raised bevel",
     0,
     TPanelBevelStyle::bvRaised,
     TPanelBevelStyle::bvNone,
     1,
     0,
     0,
     {1, 1, 199, 99}},
    {"border and both bevels",
     2,
     TPanelBevelStyle::bvRaised,
     TPanelBevelStyle::bvLowered,
     3,
     0,
     0,
     {8, 8, 192, 92}},
    {"an inner style the framework does not know",
     2,
     TPanelBevelStyle::bvSpace,
     TPanelBevelStyle::bvFlat,
     3,
     0,
     0,
     {5, 5, 195, 95}},
    {"grab handles", 0, TPanelBevelStyle::bvNone, TPanelBevelStyle::bvNone, 1, 5, 7, {5, 0, 200, 93}},
};

// A child of the panel aligned to its child area.
TControl* ClientChild(TExPanel& panel) {
  auto* child = new TExHTMLLabel(&panel);
  // Auto size is off so the label's bounds come only from its client alignment.
  child->SetAutoSize(false);
  child->SetParent(&panel);
  child->SetAlign(TAlign::alClient);
  return child;
}

TEST(PanelChildArea, ShrinksByBorderBevelsAndGrabHandles) {
  for (const auto& c : kChildAreaCases) {
    // A fresh panel for each case, so no setting carries over into the next case.
    TExPanel panel(nullptr);
    panel.SetBounds(0, 0, 200, 100);
    TControl* child = ClientChild(panel);
    panel.SetBorderWidth(c.BorderWidth);
    panel.SetBevelOuter(c.Outer);
    panel.SetBevelInner(c.Inner);
    panel.SetBevelWidth(c.BevelWidth);
    // Both handles are set in every case, so a zero size hides and disables a handle that an
    // earlier setter could have left on.
    for (auto [handle, size] : {std::pair{panel.GetLeftGrabHandle(), c.LeftHandle},
                                std::pair{panel.GetBottomGrabHandle(), c.BottomHandle}}) {
      handle->SetSize(size);
      handle->SetVisible(size > 0);
      handle->SetEnabled(size > 0);
    }
    const RECT bounds = child->BoundsRect();
    EXPECT_TRUE(EqualRect(&bounds, &c.Expected)) << c.Name << ": " << bounds.left << ", " << bounds.top
                                                 << ", " << bounds.right << ", " << bounds.bottom;
  }
}

TEST(PanelChildArea, HandleThatIsOnlyVisibleTakesNoSpace) {
  TExPanel panel(nullptr);
  panel.SetBounds(0, 0, 200, 100);
  // The default raised bevel of width 1 would otherwise push the child's top from 0 to 1.
  panel.SetBevelOuter(TPanelBevelStyle::bvNone);
  TControl* child = ClientChild(panel);
  panel.GetTopGrabHandle()->SetSize(9);
  panel.GetTopGrabHandle()->SetVisible(true);
  EXPECT_EQ(child->GetTop(), 0);
  // The handle's space appears only once it is enabled as well as visible.
  panel.GetTopGrabHandle()->SetEnabled(true);
  EXPECT_EQ(child->GetTop(), 9);
}

TEST(PanelChildArea, BevelStyleTheFrameworkDoesNotKnowKeepsThePreviousOne) {
  TExPanel panel(nullptr);
  panel.SetBounds(0, 0, 200, 100);
  TControl* child = ClientChild(panel);
  panel.SetBevelWidth(4);
  // bvFrameRaised is not one of the four styles the framework knows, so the layout keeps using the
  // previous style.
  panel.SetBevelOuter(TPanelBevelStyle::bvFrameRaised);
  EXPECT_EQ(child->GetLeft(), 4) << "bvRaised, the construction value, still lays out the children";
  panel.SetBevelOuter(TPanelBevelStyle::bvNone);
  // Going through bvNone first makes bvNone the kept style, so the left edge drops to 0. The
  // getter still returns the stored bvShadow.
  panel.SetBevelOuter(TPanelBevelStyle::bvShadow);
  EXPECT_EQ(child->GetLeft(), 0);
  EXPECT_EQ(panel.GetBevelOuter(), TPanelBevelStyle::bvShadow);
}

}  // namespace
