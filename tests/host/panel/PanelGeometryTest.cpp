// The panel's arithmetic without the platform: classic bevel and handle colours, the strips the grab handles
// cut, the hit codes of a resizable panel's edges and of the handles, the caption's vertical placement and
// the accelerator of a caption.

#include <gtest/gtest.h>

#include "PanelGeometry.h"

namespace {

using B = TPanelBevelStyle;

TEST(PanelBevel, ClassicColoursAndWhatTheFrameworkKnows) {
  // clNavy differs from both button colours, so the bvSpace case shows both edges take the colour
  // passed in.
  const TColor space = clNavy;
  struct TCase {
    B Style;
    TFrameColors Colors;
    std::optional<TBevelCut> Framework;
  };
  // Only bvLowered puts the shadow on the top-left edge. Only none, lowered, raised and space have
  // a framework cut; the rest give nullopt.
  const TCase cases[] = {
      {B::bvNone, {clBtnHighlight, clBtnShadow}, TBevelCut::bvNone},
      {B::bvLowered, {clBtnShadow, clBtnHighlight}, TBevelCut::bvLowered},
      {B::bvRaised, {clBtnHighlight, clBtnShadow}, TBevelCut::bvRaised},
      {B::bvFrameLowered, {clBtnHighlight, clBtnShadow}, std::nullopt},
      {B::bvFrameRaised, {clBtnHighlight, clBtnShadow}, std::nullopt},
      {B::bvNormal, {clBtnHighlight, clBtnShadow}, std::nullopt},
      {B::bvShadow, {clBtnHighlight, clBtnShadow}, std::nullopt},
      {B::bvSpace, {space, space}, TBevelCut::bvSpace},
      {B::bvFlat, {clBtnHighlight, clBtnShadow}, std::nullopt},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ClassicBevelColors(c.Style, space), c.Colors) << EnumName(c.Style);
    EXPECT_EQ(FrameworkBevelCut(c.Style), c.Framework) << EnumName(c.Style);
  }
}

TEST(PanelGrabHandles, StripsAreCutLeftRightTopBottom) {
  // The area is taken by reference and shrinks as each strip is cut from it.
  TPanelRect area{2, 2, 98, 48};
  // left, right, top, bottom
  const auto strips = CutGrabHandleStrips(area, {5, 0, 3, 4});
  // The widths are given as left, right, top and bottom. The zero right width makes no strip. Top
  // and bottom start at x 7 because the left strip was cut first, so no two strips overlap.
  const std::vector<TGrabHandleStrip> expected = {{TPanelSide::Left, {2, 2, 7, 48}},
                                                  {TPanelSide::Top, {7, 2, 98, 5}},
                                                  {TPanelSide::Bottom, {7, 44, 98, 48}}};
  EXPECT_EQ(strips, expected);
  // What remains after taking 5 from the left, 3 from the top and 4 from the bottom.
  EXPECT_EQ(area, (TPanelRect{7, 5, 98, 44}));
}

TEST(PanelGrabHandles, LinesRunThroughTheMiddleOneInFromTheEnds) {
  struct TCase {
    TGrabHandleStrip Strip;
    B Kind;
    TPanelRect First, Second;
    TFrameColors Colors;
  };
  // The two one-pixel lines sit at the strip's middle minus one and at its middle, inset one pixel
  // from each end. For example, the left strip spans 0 to 6, its middle is 3, so the lines are at
  // x 2 and 3 and run from y 1 to 39. Only bvRaised puts highlight first; the other kinds put
  // shadow first.
  const TCase cases[] = {
      {{TPanelSide::Left, {0, 0, 6, 40}},
       B::bvLowered,
       {2, 1, 3, 39},
       {3, 1, 4, 39},
       {clBtnShadow, clBtnHighlight}},
      {{TPanelSide::Right, {94, 0, 100, 40}},
       B::bvRaised,
       {96, 1, 97, 39},
       {97, 1, 98, 39},
       {clBtnHighlight, clBtnShadow}},
      {{TPanelSide::Top, {6, 0, 94, 2}},
       B::bvSpace,
       {7, 0, 93, 1},
       {7, 1, 93, 2},
       {clBtnShadow, clBtnHighlight}},
      {{TPanelSide::Bottom, {6, 33, 94, 40}},
       B::bvFlat,
       {7, 35, 93, 36},
       {7, 36, 93, 37},
       {clBtnShadow, clBtnHighlight}},
  };
  for (const TCase& c : cases) {
    const TGrabHandleLines lines = GrabHandleLines(c.Strip, c.Kind);
    EXPECT_EQ(lines.First, c.First) << static_cast<int>(c.Strip.Side);
    EXPECT_EQ(lines.Second, c.Second) << static_cast<int>(c.Strip.Side);
    EXPECT_EQ(lines.Colors, c.Colors) << static_cast<int>(c.Strip.Side);
  }
}

TEST(PanelHitTest, EdgesAndCornersOfAResizablePanel) {
  // A 200 x 80 panel with edge zones of 3 pixels: corners are 10 pixels long (80 / 8).
  struct TCase {
    int X, Y;
    std::optional<TPanelHit> Hit;
  };
  // x 3 and 196 fall just outside the 3-pixel zones. The pairs y 9/10, x 9/10, x 190/189 and y
  // 70/69 mark where a corner ends and a plain edge begins.
  const TCase cases[] = {
      {0, 40, TPanelHit::Left},          {2, 40, TPanelHit::Left},     {3, 40, std::nullopt},
      {199, 40, TPanelHit::Right},       {197, 40, TPanelHit::Right},  {196, 40, std::nullopt},
      {100, 0, TPanelHit::Top},          {100, 79, TPanelHit::Bottom}, {100, 76, std::nullopt},
      {0, 0, TPanelHit::TopLeft},        {1, 9, TPanelHit::TopLeft},   {1, 10, TPanelHit::Left},
      {9, 1, TPanelHit::TopLeft},        {10, 1, TPanelHit::Top},      {199, 0, TPanelHit::TopRight},
      {190, 2, TPanelHit::TopRight},     {189, 2, TPanelHit::Top},     {0, 79, TPanelHit::BottomLeft},
      {2, 70, TPanelHit::BottomLeft},    {2, 69, TPanelHit::Left},     {199, 79, TPanelHit::BottomRight},
      {190, 78, TPanelHit::BottomRight}, {100, 40, std::nullopt},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(ResizeHit(200, 80, c.X, c.Y, 3), c.Hit) << c.X << ", " << c.Y;
}

TEST(PanelHitTest, GrabHandleKinds) {
  using K = TExPanelGrabHandleKind;
  // Move handles report a caption hit on every side. None and move-parent report nothing.
  for (TPanelSide side : kGrabHandleOrder) {
    EXPECT_EQ(GrabHandleHit(K::ghkMove, side), TPanelHit::Caption);
    EXPECT_EQ(GrabHandleHit(K::ghkNone, side), std::nullopt);
    EXPECT_EQ(GrabHandleHit(K::ghkMoveParent, side), std::nullopt);
  }
  // Only resize handles map a side to the matching edge hit.
  EXPECT_EQ(GrabHandleHit(K::ghkResize, TPanelSide::Left), TPanelHit::Left);
  EXPECT_EQ(GrabHandleHit(K::ghkResize, TPanelSide::Right), TPanelHit::Right);
  EXPECT_EQ(GrabHandleHit(K::ghkResize, TPanelSide::Top), TPanelHit::Top);
  EXPECT_EQ(GrabHandleHit(K::ghkResize, TPanelSide::Bottom), TPanelHit::Bottom);
}

TEST(PanelCaption, VerticalOffsetByLayout) {
  // Centre gives (65 − 16)/2 = 24.5, truncated to 24. Bottom gives 65 − 16 = 49.
  EXPECT_EQ(CaptionOffset(TTextLayout::tlCenter, 65, 16), 24);
  EXPECT_EQ(CaptionOffset(TTextLayout::tlBottom, 65, 16), 49);
  EXPECT_EQ(CaptionOffset(TTextLayout::tlTop, 65, 16), 0);
  // A caption taller than its area moves up, and the half rounds toward zero.
  EXPECT_EQ(CaptionOffset(TTextLayout::tlCenter, 10, 15), -2);
}

TEST(PanelCaption, Accelerator) {
  // The match ignores case, so 'b' matches "&B".
  EXPECT_TRUE(IsAccelerator(u'b', u"&Bitte warten"));
  EXPECT_TRUE(IsAccelerator(u'W', u"Bitte &warten"));
  EXPECT_FALSE(IsAccelerator(u'b', u"Bitte warten"));
  // "&&" is an escaped ampersand, not a marker.
  EXPECT_FALSE(IsAccelerator(u'w', u"A && warten"));
  EXPECT_TRUE(IsAccelerator(u'w', u"A && &warten"));
  // A trailing '&' has no character after it, so it marks nothing.
  EXPECT_FALSE(IsAccelerator(u'&', u"trailing &"));
  EXPECT_FALSE(IsAccelerator(u'x', u""));
}

}  // namespace
