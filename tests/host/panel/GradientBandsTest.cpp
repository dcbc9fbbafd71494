// The bands of the gradient backgrounds: their number, their colours from the start to the end colour, and
// that they go in the kind's direction and cover the area.

#include <gtest/gtest.h>

#include <algorithm>

#include "PanelGeometry.h"

namespace {

using K = TPanelBackgroundType;

// kEnd is larger than kStart in every channel, so sorting the band colours as plain values puts
// them in gradient order.
constexpr TColor kStart = ColorValue(0x00000000);
constexpr TColor kEnd = ColorValue(0x00F0F0F0);

TEST(GradientColor, RunsFromStartToEndPerChannel) {
  EXPECT_EQ(GradientColor(ColorValue(0x00102030), ColorValue(0x00403020), 0, 4), ColorValue(0x00102030));
  EXPECT_EQ(GradientColor(ColorValue(0x00102030), ColorValue(0x00403020), 3, 4), ColorValue(0x00403020));
  // Step 1 of 4 lies a third of the way, and each channel's step truncates toward zero. Red goes
  // 0x10 + 0x30/3 = 0x20, green 0x20 + 0x10/3 = 0x25, and blue 0x30 − 0x10/3 = 0x2B.
  EXPECT_EQ(GradientColor(ColorValue(0x00102030), ColorValue(0x00403020), 1, 4), ColorValue(0x0020252B));
  // With a single step there is no interval to divide by, and the one band is the start colour.
  EXPECT_EQ(GradientColor(kStart, kEnd, 0, 1), kStart);
}

TEST(GradientBands, LinearKindsSplitTheAreaInStepsBands) {
  const auto horizontal = GradientBands(K::bgtHorzGradient, 100, 30, kStart, kEnd, 16);
  ASSERT_EQ(horizontal.size(), 16u);
  int x = 0;
  for (std::size_t i = 0; i < horizontal.size(); ++i) {
    const TGradientBand& band = horizontal[i];
    EXPECT_EQ(band.Shape, TBandShape::Rectangle);
    EXPECT_EQ(band.Bounds.Left, x) << i;
    EXPECT_EQ(band.Bounds.Top, 0);
    EXPECT_EQ(band.Bounds.Bottom, 30);
    // 100 pixels over 16 bands is 6.25 each, so no band is narrower than 6. Each band's Left
    // equals the previous Right, so the bands leave no gaps.
    EXPECT_GE(band.Bounds.Width(), 6);
    EXPECT_EQ(band.Color, GradientColor(kStart, kEnd, static_cast<int>(i), 16));
    x = band.Bounds.Right;
  }
  EXPECT_EQ(x, 100);
  EXPECT_EQ(horizontal.front().Color, kStart);
  EXPECT_EQ(horizontal.back().Color, kEnd);

  const auto vertical = GradientBands(K::bgtVertGradient, 100, 30, kStart, kEnd, 3);
  // 30 rows split into three bands of exactly 10.
  const std::vector<TPanelRect> rows = {{0, 0, 100, 10}, {0, 10, 100, 20}, {0, 20, 100, 30}};
  ASSERT_EQ(vertical.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(vertical[i].Bounds, rows[i]);
}

TEST(GradientBands, EveryKindHasStepsBandsFromStartToEnd) {
  // The loop relies on every gradient kind lying between bgtHorzGradient and
  // bgtTopRightDiagonalGradient in the enum.
  for (int k = static_cast<int>(K::bgtHorzGradient); k <= static_cast<int>(K::bgtTopRightDiagonalGradient);
       ++k) {
    const auto kind = static_cast<K>(k);
    const auto bands = GradientBands(kind, 120, 80, kStart, kEnd, 10);
    ASSERT_EQ(bands.size(), 10u) << EnumName(kind);
    // The band drawn first covers the whole area, except for the strips of the linear kinds.
    if (kind != K::bgtHorzGradient && kind != K::bgtVertGradient) {
      EXPECT_EQ(bands.front().Bounds, (TPanelRect{0, 0, 120, 80})) << EnumName(kind);
    }
    std::vector<TColor> colors;
    for (const TGradientBand& band : bands)
      colors.push_back(band.Color);
    // The colours are sorted because some kinds draw their bands end colour first, as the
    // bottom-right case below shows.
    std::sort(colors.begin(), colors.end());
    std::vector<TColor> expected;
    for (int i = 0; i < 10; ++i)
      expected.push_back(GradientColor(kStart, kEnd, i, 10));
    EXPECT_EQ(colors, expected) << EnumName(kind);
  }
}

TEST(GradientBands, ConcentricAndCornerKindsShrinkTowardsWhereTheyEnd) {
  const auto square = GradientBands(K::bgtSquareGradient, 100, 40, kStart, kEnd, 4);
  // On a 100 x 40 area with 4 steps, band i is inset by i*100/8 horizontally and i*40/8
  // vertically, truncated. Band 1 is inset 12 and 5, and band 3 is inset 37 and 15.
  EXPECT_EQ(square[1].Bounds, (TPanelRect{12, 5, 88, 35}));
  EXPECT_EQ(square[3].Bounds, (TPanelRect{37, 15, 63, 25}));
  EXPECT_EQ(square[3].Color, kEnd);

  const auto elliptic = GradientBands(K::bgtEllipticGradient, 100, 40, kStart, kEnd, 4);
  EXPECT_EQ(elliptic[1].Shape, TBandShape::Ellipse);
  // The first ellipse reaches past the corners; the last lies around the centre.
  EXPECT_LT(elliptic[1].Bounds.Left, 0);
  EXPECT_GT(elliptic[1].Bounds.Bottom, 40);
  EXPECT_TRUE(elliptic[3].Bounds.Contains(50, 20));
  EXPECT_LT(elliptic[3].Bounds.Width(), 50);

  const auto bottomRight = GradientBands(K::bgtBottomRightGradient, 100, 40, kStart, kEnd, 4);
  // The bottom-right kind paints the end colour first and finishes in the start colour. Its last
  // band is a quarter-size rectangle at the corner: 100/4 = 25 wide and 40/4 = 10 tall.
  EXPECT_EQ(bottomRight.front().Color, kEnd);
  EXPECT_EQ(bottomRight.back().Bounds, (TPanelRect{75, 30, 100, 40}));
  EXPECT_EQ(bottomRight.back().Color, kStart);
  const auto topLeft = GradientBands(K::bgtTopLeftGradient, 100, 40, kStart, kEnd, 4);
  // The top-left kind ends in the same 25 x 10 rectangle, pinned to the origin.
  EXPECT_EQ(topLeft.back().Bounds, (TPanelRect{0, 0, 25, 10}));
}

TEST(GradientBands, DiagonalKindsStartInTheirCorner) {
  const auto fromLeft = GradientBands(K::bgtTopLeftDiagonalGradient, 100, 40, kStart, kEnd, 4);
  const TGradientBand& nearest = fromLeft.back();
  EXPECT_EQ(nearest.Color, kStart);
  // The band nearest the corner is the triangle cut off by the diagonal through (50,0) and (0,20).
  EXPECT_EQ(nearest.Points, (std::vector<TPanelPoint>{{0, 0}, {50, 0}, {0, 20}}));
  // Beyond the middle the band reaches the far sides.
  EXPECT_EQ(fromLeft[1].Points, (std::vector<TPanelPoint>{{0, 0}, {100, 0}, {100, 20}, {50, 40}, {0, 40}}));

  const auto fromRight = GradientBands(K::bgtTopRightDiagonalGradient, 100, 40, kStart, kEnd, 4);
  // The top-right kind mirrors this, with its triangle's right angle at (100,0).
  EXPECT_EQ(fromRight.back().Points, (std::vector<TPanelPoint>{{100, 0}, {50, 0}, {100, 20}}));
}

TEST(GradientBands, BandCountIsBoundedByTheArea) {
  // A billion steps still gives 20 bands, one per pixel of width.
  EXPECT_EQ(GradientBands(K::bgtHorzGradient, 20, 5, kStart, kEnd, 1000000000).size(), 20u);
  // A vertical gradient is capped by the height, here 5.
  EXPECT_EQ(GradientBands(K::bgtVertGradient, 20, 5, kStart, kEnd, 64).size(), 5u);
  // Zero or negative steps still give one band, and that band is the start colour.
  EXPECT_EQ(GradientBands(K::bgtVertGradient, 20, 5, kStart, kEnd, 0).size(), 1u);
  EXPECT_EQ(GradientBands(K::bgtVertGradient, 20, 5, kStart, kEnd, -3).front().Color, kStart);
  // A zero width yields no bands. bgtColorFill is not a gradient kind and yields none either.
  EXPECT_TRUE(GradientBands(K::bgtVertGradient, 0, 5, kStart, kEnd, 16).empty());
  EXPECT_TRUE(GradientBands(K::bgtColorFill, 20, 5, kStart, kEnd, 16).empty());
}

}  // namespace
