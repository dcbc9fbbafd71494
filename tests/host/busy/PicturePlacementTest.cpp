// Where a fill draws its pictures: the nine anchored positions, tiling, stretching with and without the
// aspect ratio, and absolute placement.

#include <gtest/gtest.h>

#include "GDIPPicturePlacement.h"

namespace {

struct TPlacementCase {
  TFillPicturePosition Position;
  TGPRect Expected;
};

class PicturePlacement : public testing::TestWithParam<TPlacementCase> {};

// A 16 x 8 picture with offset (2, 3) in the target (10.5, 20.5, 101, 51): rounded half to even, the target
// is (10, 20, 101, 51), moved by the offset to (12, 23)-(113, 74).
TEST_P(PicturePlacement, InTheTarget) {
  const TPicturePlacement placement{GetParam().Position, 2, 3, 16, 8, false, TPictureMode::pmStretch};
  EXPECT_EQ(PlacePicture({10.5f, 20.5f, 101.0f, 51.0f}, placement), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PicturePlacement,
    testing::Values(TPlacementCase{TFillPicturePosition::ppTopLeft, {12, 23, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppTopCenter, {54, 23, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppTopRight, {97, 23, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppBottomLeft, {12, 66, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppBottomCenter, {54, 66, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppBottomRight, {97, 66, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppCenterLeft, {12, 44, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppCenterCenter, {54, 44, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppCenterRight, {97, 44, 16, 8}},
                    TPlacementCase{TFillPicturePosition::ppTiled, {12, 23, 101, 51}},
                    TPlacementCase{TFillPicturePosition::ppStretched, {12, 23, 101, 51}},
                    TPlacementCase{TFillPicturePosition::ppCustom, {2, 3, 16, 8}}));

TEST(PicturePlacementStretched, KeepsTheRatioCentredWhenAsked) {
  // 16 x 8 into 100 x 100: 100 x 50, centred vertically.
  const TPicturePlacement placement{
      TFillPicturePosition::ppStretched, 0, 0, 16, 8, true, TPictureMode::pmStretch};
  EXPECT_EQ(PlacePicture({0, 0, 100, 100}, placement), (TGPRect{0, 25, 100, 50}));
  // A small picture keeps its size with pmNormal.
  const TPicturePlacement normal{
      TFillPicturePosition::ppStretched, 0, 0, 16, 8, true, TPictureMode::pmNormal};
  EXPECT_EQ(PlacePicture({0, 0, 100, 100}, normal), (TGPRect{42, 46, 16, 8}));
}

TEST(AspectFit, Table) {
  EXPECT_EQ(AspectFit(16, 8, 100, 100, TPictureMode::pmStretch), (TGPSizeF{100, 50}));
  EXPECT_EQ(AspectFit(8, 16, 100, 100, TPictureMode::pmStretch), (TGPSizeF{50, 100}));
  EXPECT_EQ(AspectFit(200, 100, 100, 100, TPictureMode::pmNormal), (TGPSizeF{100, 50}));
  EXPECT_EQ(AspectFit(16, 8, 100, 100, TPictureMode::pmNormal), (TGPSizeF{16, 8}));
  EXPECT_EQ(AspectFit(0, 8, 100, 100, TPictureMode::pmStretch), (TGPSizeF{}));
  EXPECT_EQ(AspectFit(16, 8, 100, -1, TPictureMode::pmStretch), (TGPSizeF{}));
}

}  // namespace
