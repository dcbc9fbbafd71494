// The marquee's frame on GDI+: its background one pixel short of the control's edges, and its bullets by
// shape, body before outline, in index order.

#include "MarqueePaint.h"
#include "RecordingTest.h"

namespace {

// Two 10 x 10 bullets 13 apart. Their x values keep a fraction, so the expected calls show whether
// coordinates reach GDI+ unrounded.
const std::vector<TGPRectF> kTwoBullets{{156.55f, 203, 10, 10}, {169.55f, 203, 10, 10}};

// One painting case. Name becomes the test's name through the generator at the end of the
// instantiation, Look is the bullet look, and Calls is the full recording expected.
struct TBulletCase {
  std::string Name;
  TMarqueeBulletLook Look;
  TCalls Calls;
};

class BulletPaint : public RecordingTest, public testing::WithParamInterface<TBulletCase> {};

// Paints both bullets with an empty custom-shape handler and compares every recorded call, so
// order matters: brush before pen, each bullet's body before its outline, and the pen deleted
// before the brush.
TEST_P(BulletPaint, Calls) {
  TObject sender;
  DrawMarqueeBullets(FGdip.Graphics(), GetParam().Look, kTwoBullets, &sender,
                     TBusyMarqueeCustomBulletShape{});
  // EXPECT_EQ on the vectors checks length and order, so an extra or missing call fails as well as
  // a changed one.
  EXPECT_EQ(FGdip.Calls(), GetParam().Calls);
}

// In Look, the third and fourth numbers are the alpha of body and outline: 128 gives the brush
// colour 80000000 and 64 gives the pen colour 400000FF.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BulletPaint,
    testing::Values(
        TBulletCase{"BlackDiscs",
                    {clBlack, clNone, 255, 255, TBusyMarqueeBulletShape::bsEllipse},
                    {"CreateSolidFill brush1 FF000000", "FillEllipse brush1 (156.55, 203, 10, 10)",
                     "FillEllipse brush1 (169.55, 203, 10, 10)", "DeleteBrush brush1"}},
        TBulletCase{"OutlinedHalfTransparentSquares",
                    {clBlack, clRed, 128, 255, TBusyMarqueeBulletShape::bsRectangle},
                    {"CreateSolidFill brush1 80000000", "CreatePen1 pen1 FFFF0000 1",
                     "FillRectangle brush1 (156.55, 203, 10, 10)", "DrawRectangle pen1 (156.55, 203, 10, 10)",
                     "FillRectangle brush1 (169.55, 203, 10, 10)", "DrawRectangle pen1 (169.55, 203, 10, 10)",
                     "DeletePen pen1", "DeleteBrush brush1"}},
        TBulletCase{"OutlinesOnly",
                    {clNone, clBlue, 255, 64, TBusyMarqueeBulletShape::bsEllipse},
                    {"CreatePen1 pen1 400000FF 1", "DrawEllipse pen1 (156.55, 203, 10, 10)",
                     "DrawEllipse pen1 (169.55, 203, 10, 10)", "DeletePen pen1"}},
        // One path per triangle: apex in the middle of the top edge, then the right and left corners below.
        TBulletCase{
            "Triangles",
            {clBlack, clWhite, 255, 255, TBusyMarqueeBulletShape::bsTriangle},
            {"CreateSolidFill brush1 FF000000", "CreatePen1 pen1 FFFFFFFF 1", "CreatePath path1 Alternate",
             "AddPathLine path1 (161.55, 203)-(166.55, 213)", "AddPathLine path1 (166.55, 213)-(156.55, 213)",
             "ClosePathFigure path1", "FillPath brush1 path1", "DrawPath pen1 path1", "DeletePath path1",
             "CreatePath path2 Alternate", "AddPathLine path2 (174.55, 203)-(179.55, 213)",
             "AddPathLine path2 (179.55, 213)-(169.55, 213)", "ClosePathFigure path2",
             "FillPath brush1 path2", "DrawPath pen1 path2", "DeletePath path2", "DeletePen pen1",
             "DeleteBrush brush1"}},
        TBulletCase{"NoColoursNoCalls", {clNone, clNone, 255, 255, TBusyMarqueeBulletShape::bsEllipse}, {}},
        TBulletCase{"CustomShapeWithoutHandler",
                    {clBlack, clNone, 255, 255, TBusyMarqueeBulletShape::bsCustom},
                    {"CreateSolidFill brush1 FF000000", "DeleteBrush brush1"}}),
    [](const testing::TestParamInfo<TBulletCase>& param) { return param.param.Name; });

// The handler receives the sender and the very graphics object passed in, with each bullet's index
// and rectangle, once per bullet from index 0 upward.
TEST_F(RecordingTest, CustomShapeIsRaisedPerBulletInIndexOrder) {
  TObject sender;
  std::vector<std::pair<int, TGPRectF>> raised;
  const TBusyMarqueeCustomBulletShape handler = [&](TObject* s, TGPGraphics* graphics, int index,
                                                    TGPRectF rect) {
    EXPECT_EQ(s, &sender);
    EXPECT_EQ(graphics, &FGdip.Graphics());
    raised.emplace_back(index, rect);
  };
  DrawMarqueeBullets(FGdip.Graphics(), {clBlack, clNone, 255, 255, TBusyMarqueeBulletShape::bsCustom},
                     kTwoBullets, &sender, handler);
  // The pairs compare in order, so a handler raised out of index order or raised twice fails.
  EXPECT_EQ(raised, (std::vector<std::pair<int, TGPRectF>>{{0, kTwoBullets[0]}, {1, kTwoBullets[1]}}));
  // Without a colour for body or outline, the handler is not asked either.
  raised.clear();
  DrawMarqueeBullets(FGdip.Graphics(), {clNone, clNone, 255, 255, TBusyMarqueeBulletShape::bsCustom},
                     kTwoBullets, &sender, handler);
  EXPECT_TRUE(raised.empty());
}

// A 445 x 417 control is painted as (0, 0, 444, 416), one pixel short on the right and the bottom.
TEST_F(RecordingTest, BackgroundLeavesTheLastColumnAndRow) {
  TGDIPFill fill;
  fill.SetGradientType(TGradientType::gtSolid);
  DrawMarqueeBackground(FGdip.Graphics(), fill, false, 445, 417);
  EXPECT_EQ(CallsStartingWith({"FillRectangle"}), TCalls{"FillRectangle brush1 (0, 0, 444, 416)"});
  FGdip.Clear();
  // With the third argument true, the background paints nothing at all, not even a brush.
  DrawMarqueeBackground(FGdip.Graphics(), fill, true, 445, 417);
  EXPECT_EQ(FGdip.Calls(), TCalls{});
}

}  // namespace
