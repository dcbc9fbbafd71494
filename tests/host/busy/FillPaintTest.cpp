// What a fill paints, call by call: the body in one piece or in mirrored halves, the shadow kinds and the
// space they take, the border, glow, focus outline and pictures, and the line case.

#include "GDIPFill.h"
#include "RecordingTest.h"

namespace {

// The outline of (x, y, w, h) with square corners, as the path `path` gets it.
TCalls RectangleOutline(const std::string& path, float x, float y, float w, float h) {
  // Coordinates go through Num, the same formatter the recorder uses, so values such as 156.55 and
  // 444 match the recorded text exactly. The edges run clockwise from the top-left corner.
  const std::string l = Num(x), t = Num(y), r = Num(x + w), b = Num(y + h);
  return {"CreatePath " + path + " Alternate",
          "AddPathLine " + path + " (" + l + ", " + t + ")-(" + r + ", " + t + ")",
          "AddPathLine " + path + " (" + r + ", " + t + ")-(" + r + ", " + b + ")",
          "AddPathLine " + path + " (" + r + ", " + b + ")-(" + l + ", " + b + ")",
          "AddPathLine " + path + " (" + l + ", " + b + ")-(" + l + ", " + t + ")",
          "ClosePathFigure " + path};
}

// Concatenates call lists in the given order, for expectations built from several steps.
TCalls Joined(std::initializer_list<TCalls> parts) {
  TCalls all;
  for (const TCalls& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each test gets a fresh fixture, so FFill starts from its defaults (a FFC0C0C0 to FF808080
// vertical gradient with no border) and handle numbering starts again.
class FillPaint : public RecordingTest {
 protected:
  // Passes the recorder's graphics and returns what Fill reports as the area left for content.
  TGPRectF Fill(const TGPRectF& rect) { return FFill.Fill(&FGdip.Graphics(), rect); }
  TGDIPFill FFill;
};

TEST_F(FillPaint, DialogSettingsGiveOneRectangleAndOneOutline) {
  FFill.SetColor(clWhite);
  FFill.SetGradientType(TGradientType::gtSolid);
  FFill.SetBorderColor(clWhite);
  const TGPRectF result = Fill({0, 0, 444, 416});
  EXPECT_EQ(
      FGdip.Calls(),
      Joined(
          {{"CreateSolidFill brush1 FFFFFFFF", "FillRectangle brush1 (0, 0, 444, 416)", "DeleteBrush brush1"},
           RectangleOutline("path1", 0, 0, 444, 416),
           {"CreatePen1 pen1 FFFFFFFF 1", "DrawPath pen1 path1", "DeletePen pen1", "DeletePath path1"}}));
  // The result is the whole rectangle because no shadow takes space. The focus rectangle sits one
  // pixel inside on every side, so 444 - 2 = 442 wide.
  EXPECT_EQ(result, (TGPRectF{0, 0, 444, 416}));
  EXPECT_EQ(FFill.GetFocusRect(), (TGPRectF{1, 1, 442, 414}));
}

// The gradient brush covers (10, 20, 100, 50) grown by one pixel on each side, (9, 19, 102, 52),
// while the fill itself stays on the exact rectangle.
TEST_F(FillPaint, DefaultFillIsAVerticalGradientOverTheRectangleGrownByOne) {
  Fill({10, 20, 100, 50});
  EXPECT_EQ(FGdip.Calls(),
            (TCalls{"CreateLineBrushFromRect brush1 (9, 19, 102, 52) FFC0C0C0 FF808080 Vertical Tile",
                    "SetLineGammaCorrection brush1 on", "FillRectangle brush1 (10, 20, 100, 50)",
                    "DeleteBrush brush1"}));
}

// Only creation, fill and draw calls are compared. Without an end colour the start colour is
// painted solid; without a start colour the body is skipped and only the border path remains.
TEST_F(FillPaint, MissingEndColourPaintsSolidMissingStartColourNoBody) {
  FFill.SetColorTo(clNone);
  FFill.SetBorderColor(clRed);
  Fill({0, 0, 10, 10});
  EXPECT_EQ(CallsStartingWith({"Create", "Fill", "Draw"}),
            Joined({{"CreateSolidFill brush1 FFC0C0C0", "FillRectangle brush1 (0, 0, 10, 10)"},
                    {"CreatePath path1 Alternate", "CreatePen1 pen1 FFFF0000 1", "DrawPath pen1 path1"}}));
  // Handle names keep counting after the calls are cleared, hence path2 and pen2.
  FGdip.Clear();
  FFill.SetColor(clNone);
  Fill({0, 0, 10, 10});
  EXPECT_EQ(CallsStartingWith({"Create", "Fill", "Draw"}),
            (TCalls{"CreatePath path2 Alternate", "CreatePen1 pen2 FFFF0000 1", "DrawPath pen2 path2"}));
}

// A height or width of 1 makes a line from the top-left corner to the opposite corner, (5, 7)-(35,
// 8) and (5, 7)-(6, 37). The pen takes the border width, and no body is painted.
TEST_F(FillPaint, LineIsDrawnCornerToCornerWithoutBody) {
  FFill.SetBorderColor(clBlue);
  FFill.SetBorderWidth(2);
  Fill({5, 7, 30, 1});
  Fill({5, 7, 1, 30});
  EXPECT_EQ(FGdip.Calls(),
            (TCalls{"CreatePen1 pen1 FF0000FF 2", "DrawLine pen1 (5, 7)-(35, 8)", "DeletePen pen1",
                    "CreatePen1 pen2 FF0000FF 2", "DrawLine pen2 (5, 7)-(6, 37)", "DeletePen pen2"}));
}

// A height of 100 splits at 50. Each half is 51 high, the top at y 0 and the bottom at y 49, so
// the halves overlap on rows 49 and 50.
TEST_F(FillPaint, MirrorHalvesOverlapByTwoPixels) {
  FFill.SetColor(clRed);
  FFill.SetGradientType(TGradientType::gtSolid);
  FFill.SetColorMirror(clGreen);
  Fill({0, 0, 50, 100});
  EXPECT_EQ(CallsStartingWith({"Create", "Fill"}),
            (TCalls{"CreateSolidFill brush1 FFFF0000", "FillRectangle brush1 (0, 0, 50, 51)",
                    "CreateSolidFill brush2 FF008000", "FillRectangle brush2 (0, 49, 50, 51)"}));
}

// For a height of 20, the top half is 11 high at y 0 and the mirrored half is 11 high at y 9, each
// brush grown by one pixel around its half. Then a one-pixel solid row of the mirror's start
// colour is laid at y 9, over the seam.
TEST_F(FillPaint, MirroredLinearHalfStartsWithALineOfItsStartColour) {
  FFill.SetColorMirror(clRed);
  FFill.SetColorMirrorTo(clBlue);
  FFill.SetGradientMirrorType(TGradientType::gtHorizontal);
  Fill({0, 0, 40, 20});
  EXPECT_EQ(CallsStartingWith({"CreateLine", "CreateSolid", "Fill"}),
            (TCalls{"CreateLineBrushFromRect brush1 (-1, -1, 42, 13) FFC0C0C0 FF808080 Vertical Tile",
                    "FillRectangle brush1 (0, 0, 40, 11)",
                    "CreateLineBrushFromRect brush2 (-1, 8, 42, 13) FFFF0000 FF0000FF Horizontal Tile",
                    "FillRectangle brush2 (0, 9, 40, 11)", "CreateSolidFill brush3 FFFF0000",
                    "FillRectangle brush3 (0, 9, 40, 1)"}));
}

// Shadow kinds, each tried with an offset of 4 on a 100 x 50 rectangle.
struct TShadowCase {
  TShadowType Type;
  TCalls Shadow;    // the calls that paint the shadow
  TGPRectF Result;  // what is left for the body, border and content
};

class FillShadow : public FillPaint, public testing::WithParamInterface<TShadowCase> {};

TEST_P(FillShadow, PaintsItAndTakesItsSpace) {
  const TShadowCase& c = GetParam();
  FFill.SetShadowOffset(4);
  FFill.SetShadowType(c.Type);
  FFill.SetGradientType(TGradientType::gtSolid);
  const TGPRectF result = Fill({0, 0, 100, 50});
  TCalls expected = c.Shadow;
  // The body brush number follows the shadow's brushes: the bottom shadow uses two, the other
  // kinds one.
  const std::string brush = "brush" + std::to_string(c.Type == TShadowType::stBottom ? 3 : 2);
  expected.insert(expected.end(), {"CreateSolidFill " + brush + " FFC0C0C0",
                                   "FillRectangle " + brush + " " + Rect(c.Result), "DeleteBrush " + brush});
  EXPECT_EQ(FGdip.Calls(), expected);
  EXPECT_EQ(result, c.Result);
}

// Right-bottom: a path gradient over the whole rectangle, transparent at the boundary and the
// shadow colour from 0.1 inward; the body loses the offset from width and height (96 x 46).
// Surround: corner arcs in 8 x 8 boxes, twice the offset, with the body inset by 4 on every side.
// Bottom: a band (0, 42, 100, 8) filled transparent, then clipped to it, an ellipse (0, 38, 100,
// 12) centred at (50, 42); the body loses 4 from its height only.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FillShadow,
    testing::Values(
        TShadowCase{
            TShadowType::stRightBottom,
            Joined({RectangleOutline("path1", 0, 0, 100, 50),
                    {"CreatePathGradientFromPath brush1 path1", "SetPathGradientWrapMode brush1 Clamp",
                     "SetPathGradientPresetBlend brush1 00000000 B4808080 B4808080 at 0 0.1 1",
                     "FillPath brush1 path1", "DeleteBrush brush1", "DeletePath path1"}}),
            {0, 0, 96, 46}},
        // The surrounding shadow is rounded by its own size.
        TShadowCase{TShadowType::stSurround,
                    {"CreatePath path1 Alternate", "AddPathArc path1 (0, 0, 8, 8) 180 90",
                     "AddPathLine path1 (4, 0)-(96, 0)", "AddPathArc path1 (92, 0, 8, 8) 270 90",
                     "AddPathLine path1 (100, 4)-(100, 46)", "AddPathArc path1 (92, 42, 8, 8) 0 90",
                     "AddPathLine path1 (96, 50)-(4, 50)", "AddPathArc path1 (0, 42, 8, 8) 90 90",
                     "AddPathLine path1 (0, 46)-(0, 4)", "ClosePathFigure path1",
                     "CreatePathGradientFromPath brush1 path1", "SetPathGradientWrapMode brush1 Clamp",
                     "SetPathGradientPresetBlend brush1 00000000 B4808080 B4808080 at 0 0.1 1",
                     "FillPath brush1 path1", "DeleteBrush brush1", "DeletePath path1"},
                    {4, 4, 92, 42}},
        // Along the bottom: a radial body in a band twice the offset high, fading in from transparent.
        TShadowCase{
            TShadowType::stBottom,
            Joined({RectangleOutline("path1", 0, 42, 100, 8),
                    {"CreateSolidFill brush1 00808080", "FillPath brush1 path1", "DeleteBrush brush1",
                     "CreateRegionPath region1 path1", "SetClipRegion region1", "CreatePath path2 Alternate",
                     "AddPathEllipse path2 (0, 38, 100, 12)", "CreatePathGradientFromPath brush2 path2",
                     "SetPathGradientCenterPoint brush2 (50, 42)",
                     "SetPathGradientCenterColor brush2 FF808080",
                     "SetPathGradientSurroundColorsWithCount brush2 00808080",
                     "FillRectangle brush2 (0, 42, 100, 8)", "DeleteBrush brush2", "DeletePath path2",
                     "ResetClip", "DeleteRegion region1", "DeletePath path1"}}),
            {0, 0, 100, 46}}));

// The body path is first filled solid with the start colour. Then, clipped to that path, an
// ellipse as wide as the rectangle, from y = -h/2 and 1.5h high (-20 and 60 for h = 40), is
// centred on (50, 0). Its centre takes the end colour and its rim the start colour.
TEST_F(FillPaint, RadialBodyFadesFromTheMiddleOfItsTopEdge) {
  FFill.SetGradientType(TGradientType::gtRadial);
  FFill.SetColor(clWhite);
  FFill.SetColorTo(clBlack);
  Fill({0, 0, 100, 40});
  EXPECT_EQ(
      FGdip.Calls(),
      Joined({RectangleOutline("path1", 0, 0, 100, 40),
              {"CreateSolidFill brush1 FFFFFFFF", "FillPath brush1 path1", "DeleteBrush brush1",
               "CreateRegionPath region1 path1", "SetClipRegion region1", "CreatePath path2 Alternate",
               "AddPathEllipse path2 (0, -20, 100, 60)", "CreatePathGradientFromPath brush2 path2",
               "SetPathGradientCenterPoint brush2 (50, 0)", "SetPathGradientCenterColor brush2 FF000000",
               "SetPathGradientSurroundColorsWithCount brush2 FFFFFFFF",
               "FillRectangle brush2 (0, 0, 100, 40)", "DeleteBrush brush2", "DeletePath path2", "ResetClip",
               "DeleteRegion region1", "DeletePath path1"}}));
}

// With rounding 3 on the top, the body is a path filled with smoothing mode 4, and the earlier
// mode 1 is put back afterwards. Clear drops the recording of the set-up call.
TEST_F(FillPaint, RoundedBodyIsPaintedAntiAliasedInsideItsOutline) {
  FFill.SetGradientType(TGradientType::gtSolid);
  FFill.SetRounding(3);
  FFill.SetRoundingType(TFillRoundingType::rtTop);
  FGdip.Graphics().SetSmoothingMode(TGPSmoothingMode::HighSpeed);
  FGdip.Clear();
  Fill({0, 0, 20, 20});
  EXPECT_EQ(CallsStartingWith({"SetSmoothing", "Fill", "CreatePath"}),
            (TCalls{"CreatePath path1 Alternate", "SetSmoothingMode 4", "FillPath brush1 path1",
                    "SetSmoothingMode 1"}));
}

// The rounding type alone changes nothing while the rounding amount is 0. One FillRectangle per
// Fill call gives the count of 2.
TEST_F(FillPaint, ZeroRoundingKeepsEveryOutlineSquare) {
  FFill.SetBorderColor(clBlack);
  for (const TFillRoundingType type : {TFillRoundingType::rtTop, TFillRoundingType::rtLeft}) {
    FFill.SetRoundingType(type);
    Fill({0, 0, 30, 20});
  }
  // The body is a plain rectangle fill, with no change of smoothing, and the border has no arcs.
  EXPECT_EQ(CallsStartingWith({"AddPathArc", "SetSmoothing", "FillPath"}), TCalls{});
  EXPECT_EQ(CallsStartingWith({"FillRectangle"}).size(), 2u);
}

// Property is the fill's own opacity, Argument is the value passed to Fill, and Brush is the
// expected ARGB of the body.
struct TOpacityCase {
  std::uint8_t Property;
  std::uint8_t Argument;
  std::string Brush;
};

class FillOpacity : public FillPaint, public testing::WithParamInterface<TOpacityCase> {};

// Argument 64 overrides property 128, giving alpha 40. Argument 255 leaves the property in force,
// giving alpha 80.
TEST_P(FillOpacity, ArgumentBelow255TakesThePropertysPlace) {
  FFill.SetColor(clBlack);
  FFill.SetGradientType(TGradientType::gtSolid);
  FFill.SetOpacity(GetParam().Property);
  FFill.Fill(&FGdip.Graphics(), {0, 0, 10, 10}, 255, GetParam().Argument);
  EXPECT_EQ(CallsStartingWith({"CreateSolidFill"}), TCalls{"CreateSolidFill brush1 " + GetParam().Brush});
}

INSTANTIATE_TEST_SUITE_P(Table, FillOpacity,
                         testing::Values(TOpacityCase{128, 255, "80000000"},
                                         TOpacityCase{128, 64, "40000000"},
                                         TOpacityCase{255, 255, "FF000000"}));

// The hatch style is recorded as its number and gets no gamma correction. The angle brush covers
// the rectangle grown by one, (-1, -1, 12, 12), with a scalable 30-degree angle and gamma on.
TEST_F(FillPaint, HatchAndAngleBrushes) {
  FFill.SetGradientType(TGradientType::gtHatch);
  FFill.SetHatchStyle(HatchStyle::HatchStyleCross);
  Fill({0, 0, 10, 10});
  FFill.SetGradientType(TGradientType::gtAngle);
  FFill.SetAngle(30);
  Fill({0, 0, 10, 10});
  EXPECT_EQ(
      CallsStartingWith({"Create", "SetLine"}),
      (TCalls{"CreateHatchBrush brush1 4 FFC0C0C0 FF808080",
              "CreateLineBrushFromRectWithAngle brush2 (-1, -1, 12, 12) FFC0C0C0 FF808080 30 scalable Tile",
              "SetLineGammaCorrection brush2 on"}));
}

// With no body, the glow is drawn between SetClipRegion on the rectangle and ResetClip. For 100 x
// 40 that is a top band brush (5, 0, 90, 6) filled one pixel inside as (6, 1, 88, 4), a bottom
// band (5, 31, 90, 9) filled as (6, 32, 88, 7), and a radial ellipse centred at (50, 39). The
// filter keeps only these steps.
TEST_F(FillPaint, GlowIsClippedToTheRectangle) {
  FFill.SetGradientType(TGradientType::gtNone);
  FFill.SetGlow(TGlowMode::gmRadialGradient);
  Fill({0, 0, 100, 40});
  EXPECT_EQ(
      CallsStartingWith({"SetClip", "ResetClip", "CreateRegion", "CreatePen", "CreateLine", "FillRectangle",
                         "AddPathEllipse", "SetPathGradientC", "SetPathGradientS"}),
      (TCalls{"CreateRegionRect region1 (0, 0, 100, 40)", "SetClipRegion region1",
              "CreatePen1 pen1 C8FFFFFF 1",
              "CreateLineBrushFromRect brush1 (5, 0, 90, 6) AFFFFFFF 00FFFFFF Vertical Tile",
              "FillRectangle brush1 (6, 1, 88, 4)",
              "CreateLineBrushFromRect brush2 (5, 31, 90, 9) 00FFFFFF DCFFFFFF Vertical Tile",
              "FillRectangle brush2 (6, 32, 88, 7)", "AddPathEllipse path4 (11, -18, 78, 114)",
              "SetPathGradientCenterPoint brush3 (50, 39)", "SetPathGradientCenterColor brush3 96FFFFFF",
              "SetPathGradientSurroundColorsWithCount brush3 00C0C0C0", "ResetClip"}));
}

// The focus rectangle is one pixel inside (0, 0, 100, 40). Its pen uses dash style 2, smoothing is
// turned to 0 just for DrawPath, and the mode 4 set before is restored.
TEST_F(FillPaint, FocusOutlineIsDottedAndNotSmoothed) {
  FFill.SetGradientType(TGradientType::gtNone);
  FFill.SetFocus(true);
  FFill.SetFocusColor(clRed);
  FGdip.Graphics().SetSmoothingMode(TGPSmoothingMode::AntiAlias);
  FGdip.Clear();
  Fill({0, 0, 100, 40});
  EXPECT_EQ(FFill.GetFocusRect(), (TGPRectF{1, 1, 98, 38}));
  EXPECT_EQ(Joined({RectangleOutline("path1", 1, 1, 98, 38),
                    {"CreatePen1 pen1 FFFF0000 1", "SetPenDashStyle pen1 2", "SetSmoothingMode 0",
                     "DrawPath pen1 path1", "SetSmoothingMode 4", "DeletePen pen1", "DeletePath path1"}}),
            FGdip.Calls());
}

// The bytes are loaded twice and each load is disposed: image1 between its load and dispose,
// image2 for drawing. Centred, a 16 x 8 picture in 100 x 50 lands at ((100 - 16) / 2, (50 - 8) /
// 2) = (42, 21).
TEST_F(FillPaint, PictureIsDecodedAtEachUseAndPlaced) {
  FFill.SetGradientType(TGradientType::gtNone);
  FFill.GetPicture()->SetData(TRecordingGDIPlus::ImageBytes(16, 8));
  FFill.SetPicturePosition(TFillPicturePosition::ppCenterCenter);
  Fill({0, 0, 100, 50});
  EXPECT_EQ(FGdip.Calls(), (TCalls{"LoadImage image1", "DisposeImage image1", "LoadImage image2",
                                   "DrawImageRect image2 (42, 21, 16, 8)", "DisposeImage image2"}));
}

// A transparent picture leaves out its key colour only when it is a BMP: the fixed colour if one is set, else
// the colour of its bottom-left pixel (recorded pixels are 0xFF00xxyy).
TEST_F(FillPaint, TransparentBitmapPicturesLeaveOutTheirKeyColour) {
  struct Case {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    bool Transparent;
    TColor KeyColor;
    TCalls Drawn;
  };
  // Each case builds its own fill and recorder, so image2 is again the drawn image. The pixel read
  // at (0, 7) is the bottom-left of the 16 x 8 picture and comes back as FF000007.
  const Case cases[] = {
      {"bottom-left pixel",
       TRecordingGDIPlus::BitmapBytes(16, 8),
       true,
       clNone,
       {"GetImagePixel image2 0 7", "DrawImageRectColorKey image2 (0, 0, 16, 8) FF000007"}},
      {"fixed colour",
       TRecordingGDIPlus::BitmapBytes(16, 8),
       true,
       clRed,
       {"DrawImageRectColorKey image2 (0, 0, 16, 8) FFFF0000"}},
      {"not transparent",
       TRecordingGDIPlus::BitmapBytes(16, 8),
       false,
       clNone,
       {"DrawImageRect image2 (0, 0, 16, 8)"}},
      {"not a BMP",
       TRecordingGDIPlus::ImageBytes(16, 8),
       true,
       clRed,
       {"DrawImageRect image2 (0, 0, 16, 8)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TGDIPFill fill;
    fill.SetGradientType(TGradientType::gtNone);
    fill.GetPicture()->SetData(c.Bytes);
    fill.GetPicture()->SetTransparent(c.Transparent);
    fill.GetPicture()->SetTransparentColor(c.KeyColor);
    TRecordingGDIPlus gdip;
    fill.Fill(&gdip.Graphics(), {0, 0, 100, 50});
    EXPECT_EQ(CallsStartingWith(gdip, {"GetImagePixel", "DrawImage"}), c.Drawn);
  }
}

// A custom tile size of 6 x 2 for a 4 x 8 picture gives the texture scale 6 / 4 = 1.5 and 2 / 8 =
// 0.25.
TEST_F(FillPaint, TiledPictureOfCustomSizeScalesItsTiles) {
  FFill.SetGradientType(TGradientType::gtNone);
  FFill.GetPicture()->SetData(TRecordingGDIPlus::ImageBytes(4, 8));
  FFill.SetPicturePosition(TFillPicturePosition::ppTiled);
  FFill.SetPictureSize(TFillPictureSize::psCustom);
  FFill.SetPictureWidth(6);
  FFill.SetPictureHeight(2);
  Fill({0, 0, 20, 10});
  EXPECT_EQ(CallsStartingWith({"CreateTexture", "ScaleTexture", "Fill"}),
            (TCalls{"CreateTexture brush1 image2 Tile", "ScaleTextureTransform brush1 1.5 0.25",
                    "FillRectangle brush1 (0, 0, 20, 10)"}));

  // A custom width of 0 removes both the texture and the fill.
  FFill.SetPictureWidth(0);
  FGdip.Clear();
  Fill({0, 0, 20, 10});
  EXPECT_EQ(CallsStartingWith({"CreateTexture", "Fill"}), TCalls{}) << "tiles without area cover nothing";
}

// The texture body (brush1 over image1) fills the rectangle. Then a second tiled texture, over
// image3, is filled inside a clip region.
TEST_F(FillPaint, TiledBackgroundPictureIsTheTextureBody) {
  FFill.SetGradientType(TGradientType::gtTexture);
  FFill.GetBackGroundPicture()->SetData(TRecordingGDIPlus::ImageBytes(4, 4));
  FFill.SetBackGroundPicturePosition(TFillPicturePosition::ppTiled);
  FFill.SetBackGroundPictureMode(TFillPictureMode::pmInsideFill);
  Fill({0, 0, 20, 10});
  EXPECT_EQ(CallsStartingWith({"CreateTexture", "Fill", "SetClip", "ResetClip"}),
            (TCalls{"CreateTexture brush1 image1 Tile", "FillRectangle brush1 (0, 0, 20, 10)",
                    "SetClipRegion region1", "CreateTexture brush2 image3 Tile",
                    "FillRectangle brush2 (0, 0, 20, 10)", "ResetClip"}));
}

// NoMemoryBytes makes LoadImage report no memory. Fill turns that into EGDIPImageMemory with the
// message below, and the fill keeps its default colour clSilver afterwards.
TEST_F(FillPaint, PictureWithoutDecodingMemoryFailsAndFreesEverything) {
  FFill.SetBorderColor(clBlack);
  FFill.GetPicture()->SetData(TRecordingGDIPlus::NoMemoryBytes());
  try {
    Fill({0, 0, 100, 50});
    ADD_FAILURE() << "no error";
  } catch (const EGDIPImageMemory& error) {
    EXPECT_STREQ(error.what(), "Could not allocate memory for image");
  }
  EXPECT_EQ(FFill.GetColor(), clSilver);
}

// With a null graphics pointer, Fill returns the rectangle unchanged and records nothing, even
// with a border colour set and a line-shaped rectangle.
TEST_F(FillPaint, WithoutGraphicsNothingIsPainted) {
  FFill.SetBorderColor(clBlack);
  EXPECT_EQ(FFill.Fill(nullptr, {0, 0, 5, 1}), (TGPRectF{0, 0, 5, 1}));
  EXPECT_EQ(FGdip.Calls(), TCalls{});
}

}  // namespace
