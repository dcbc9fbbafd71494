// What the panel paints, read back from a bitmap it painted into: its background kinds, bevels, flat border,
// grab handles and caption.

#include <gtest/gtest.h>

#include "ExPanel.h"
#include "PanelPicture.h"
#include "ShownForm.h"

namespace {

// A colour written as a raw value, used only as the first dialog panel's fill.
constexpr TColor kBlue = ColorValue(0x00CE7B00);
// The face colour given to every panel from Panel(). Pixels are compared with it directly as a
// COLORREF.
constexpr COLORREF kFace = RGB(0x40, 0x80, 0xC0);

// Tests that show panels on a form and read back what each one paints.
class PanelPainting : public ShownFormTest {
 protected:
  // A classic panel without bevels, on the shown form.
  TExPanel* Panel(int width, int height) {
    auto* panel = AddControl<TExPanel>();
    panel->SetBounds(10, 10, width, height);
    // Classic drawing with no bevel, so an untouched panel paints nothing but kFace.
    panel->SetThemeMode(TThemeMode::ttmNone);
    panel->SetBevelOuter(TPanelBevelStyle::bvNone);
    panel->SetColor(ColorValue(kFace));
    Show();
    return panel;
  }
};

TEST_F(PanelPainting, DialogPanelsShowOnlyTheirColour) {
  struct TCase {
    const char* Name;
    int Height;
    TColor Color;
    TThemeMode Mode;
  };
  // The names only label the failure messages.
  for (const TCase& c : {TCase{"ExPanel1", 65, kBlue, TThemeMode::ttmNone},
                         TCase{"ExPanel2", 417, clWhite, TThemeMode::ttmPlatform}}) {
    auto* panel = AddControl<TExPanel>();
    panel->SetBounds(0, 0, 445, c.Height);
    panel->SetBorderType(TExFlatBorderType::fbtNone);
    panel->SetBevelOuter(TPanelBevelStyle::bvNone);
    panel->SetTransparentXPThemes(false);
    panel->SetThemeMode(c.Mode);
    panel->SetColor(c.Color);
    Show();
    const TPanelPicture picture(*panel);
    // The picture covers the panel's whole client area, so this checks that no frame takes client
    // space.
    ASSERT_EQ(picture.Width() * picture.Height(), 445 * c.Height) << c.Name;
    EXPECT_EQ(picture.CountOtherThan(ColorToRGB(c.Color)), 0) << c.Name;
    // The panel is deleted so the next case's panel, at the same bounds, is painted without it.
    delete panel;
  }
}

TEST_F(PanelPainting, RaisedBevelOfWidthTwoIsLightTopLeftAndDarkBottomRight) {
  auto* panel = Panel(120, 60);
  panel->SetBevelOuter(TPanelBevelStyle::bvRaised);
  panel->SetBevelWidth(2);
  auto* child = new TExPanel(panel);
  child->SetParent(panel);
  child->SetAlign(TAlign::alClient);
  const TPanelPicture picture(*panel);
  const COLORREF light = ColorToRGB(clBtnHighlight);
  const COLORREF dark = ColorToRGB(clBtnShadow);
  ASSERT_NE(light, dark);
  // Width 2 gives two rings, at offsets 0 and 1 from each edge.
  for (int ring = 0; ring < 2; ++ring) {
    EXPECT_EQ(picture.Pixel(ring, 30), light) << ring;
    EXPECT_EQ(picture.Pixel(60, ring), light) << ring;
    EXPECT_EQ(picture.Pixel(119 - ring, 30), dark) << ring;
    EXPECT_EQ(picture.Pixel(60, 59 - ring), dark) << ring;
    // The dark lines own the corners they share with the light ones.
    EXPECT_EQ(picture.Pixel(119 - ring, ring), dark) << ring;
    EXPECT_EQ(picture.Pixel(ring, 59 - ring), dark) << ring;
  }
  // The first pixels inside the two rings show the face colour again.
  EXPECT_EQ(picture.Pixel(2, 2), kFace);
  EXPECT_EQ(picture.Pixel(117, 57), kFace);
  const RECT childArea = child->BoundsRect();
  // The child area shrinks by the bevel width on each side: 120 - 2 = 118 and 60 - 2 = 58.
  const RECT expected{2, 2, 118, 58};
  EXPECT_TRUE(EqualRect(&childArea, &expected));
}

TEST_F(PanelPainting, BorderTypeShowsOnlyWithASingleBorderStyle) {
  auto* panel = Panel(80, 40);
  // The panel's look with the default border settings, the baseline every border type is compared
  // against.
  const std::vector<COLORREF> plain = TPanelPicture(*panel).Pixels();
  // Walks every border type from value 0 up to fbtColorLineBorder. Without a single border style,
  // none of them changes a pixel.
  for (int kind = 0; kind <= static_cast<int>(TExFlatBorderType::fbtColorLineBorder); ++kind) {
    panel->SetBorderType(static_cast<TExFlatBorderType>(kind));
    EXPECT_EQ(TPanelPicture(*panel).Pixels(), plain) << EnumName(static_cast<TExFlatBorderType>(kind));
  }
  panel->SetBorderType(TExFlatBorderType::fbtSunken);
  panel->SetBorderColorShadow(clRed);
  panel->SetBorderColorHighlight(clLime);
  // Only with bsSingle does the sunken border appear: the shadow colour on the left edge and the
  // highlight colour on the right.
  panel->SetBorderStyle(TBorderStyle::bsSingle);
  const TPanelPicture framed(*panel);
  EXPECT_EQ(framed.Pixel(0, 20), ColorToRGB(clRed));
  EXPECT_EQ(framed.Pixel(79, 20), ColorToRGB(clLime));
  EXPECT_EQ(framed.Pixel(40, 20), kFace);
}

TEST_F(PanelPainting, CaptionIsPlacedByLayout) {
  auto* panel = Panel(200, 65);
  panel->GetFont()->SetColor(clBlack);
  panel->SetCaption(u"Bitte warten");
  // The caption's own height and the first row its letters reach, measured apart from the panel.
  const TMemorySurface text(200, 65);
  RECT measured{0, 0, 200, 65};
  const TSelectedObject font(text.Get(), panel->GetFont()->Handle());
  // DT_CALCRECT only measures the text into `measured`; nothing is drawn.
  DrawTextW(text.Get(), L"Bitte warten", -1, &measured, DT_CENTER | DT_EXPANDTABS | DT_CALCRECT);
  const int textHeight = measured.bottom - measured.top;
  RECT whole{0, 0, 200, 65};
  FillRect(text.Get(), &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(text.Get(), 0);
  // Black text on white, so the first row holding a pixel of value 0 is the top of the letters.
  DrawTextW(text.Get(), L"Bitte warten", -1, &whole, DT_CENTER | DT_EXPANDTABS);
  int inkTop = -1;
  // The outer condition ends the scan once the inner loop has found the row.
  for (int y = 0; y < 65 && inkTop < 0; ++y)
    for (int x = 0; x < 200; ++x)
      if (text.Pixel(x, y) == 0) {
        inkTop = y;
        break;
      }
  ASSERT_GE(inkTop, 0);
  ASSERT_GT(textHeight, 0);

  struct TCase {
    TTextLayout Layout;
    int Offset;
  };
  // Each layout moves the ink by the same amount as the caption's box. If textHeight were 16,
  // tlCenter would give (65 - 16) / 2 = 24 and tlBottom 65 - 16 = 49.
  for (const TCase& c : {TCase{TTextLayout::tlTop, 0}, TCase{TTextLayout::tlCenter, (65 - textHeight) / 2},
                         TCase{TTextLayout::tlBottom, 65 - textHeight}}) {
    panel->SetLayout(c.Layout);
    EXPECT_EQ(TPanelPicture(*panel).FirstRowWith(0), inkTop + c.Offset) << EnumName(c.Layout);
  }
}

TEST_F(PanelPainting, BitmapKindWithoutPictureFallsBackToColorFill) {
  auto* panel = Panel(60, 30);
  // Without a loaded picture the bitmap kind is refused and the type stays bgtColorFill.
  panel->SetBackgroundType(TPanelBackgroundType::bgtTileBitmap);
  EXPECT_EQ(panel->GetBackgroundType(), TPanelBackgroundType::bgtColorFill);
  EXPECT_EQ(TPanelPicture(*panel).CountOtherThan(kFace), 0);

  // A 4 x 4 picture, red with a blue top-left pixel, is tiled; losing it falls back again.
  TMemorySurface picture(4, 4);
  RECT all{0, 0, 4, 4};
  FillSolidRect(picture.Get(), all, clRed);
  SetPixelV(picture.Get(), 0, 0, RGB(0, 0, 255));
  const HBITMAP source = static_cast<HBITMAP>(GetCurrentObject(picture.Get(), OBJ_BITMAP));
  panel->GetBackground()->LoadFromBitmap(source);
  panel->SetBackgroundType(TPanelBackgroundType::bgtTileBitmap);
  ASSERT_EQ(panel->GetBackgroundType(), TPanelBackgroundType::bgtTileBitmap);
  const TPanelPicture tiled(*panel);
  // The tiles repeat every 4 pixels, so each of these points has both coordinates divisible by 4
  // and lands on a tile's blue top-left pixel. The point (5, 1) falls on red.
  for (POINT p : {POINT{0, 0}, POINT{4, 0}, POINT{8, 12}, POINT{56, 28}})
    EXPECT_EQ(tiled.Pixel(p.x, p.y), RGB(0, 0, 255)) << p.x << ", " << p.y;
  EXPECT_EQ(tiled.Pixel(5, 1), ColorToRGB(clRed));
  // Unloading the picture switches the type back to bgtColorFill.
  panel->GetBackground()->LoadFromBitmap(nullptr);
  EXPECT_EQ(panel->GetBackgroundType(), TPanelBackgroundType::bgtColorFill);
  EXPECT_EQ(TPanelPicture(*panel).CountOtherThan(kFace), 0);
}

TEST_F(PanelPainting, GradientKindsPaintTheirBandsInTheirDirection) {
  auto* panel = Panel(100, 40);
  // Four steps from 0x00 to 0xC0 give bands 0x40 apart, as listed in `bands`.
  panel->SetGradientStartColor(ColorValue(0x00000000));
  panel->SetGradientEndColor(ColorValue(0x00C0C0C0));
  panel->SetGradientSteps(4);
  const COLORREF bands[] = {RGB(0, 0, 0), RGB(0x40, 0x40, 0x40), RGB(0x80, 0x80, 0x80),
                            RGB(0xC0, 0xC0, 0xC0)};

  panel->SetBackgroundType(TPanelBackgroundType::bgtHorzGradient);
  const TPanelPicture horizontal(*panel);
  for (int x = 0; x < 100; ++x)
    EXPECT_EQ(horizontal.Pixel(x, 20), bands[x / 25]) << "x " << x;
  EXPECT_EQ(horizontal.Pixel(99, 0), bands[3]);

  panel->SetBackgroundType(TPanelBackgroundType::bgtVertGradient);
  const TPanelPicture vertical(*panel);
  for (int y = 0; y < 40; ++y)
    EXPECT_EQ(vertical.Pixel(50, y), bands[y / 10]) << "y " << y;

  panel->SetBackgroundType(TPanelBackgroundType::bgtSquareGradient);
  const TPanelPicture square(*panel);
  // The square gradient starts at the corners and reaches the end colour in the middle.
  EXPECT_EQ(square.Pixel(0, 0), bands[0]);
  EXPECT_EQ(square.Pixel(50, 20), bands[3]);

  panel->SetBackgroundType(TPanelBackgroundType::bgtTopLeftDiagonalGradient);
  const TPanelPicture diagonal(*panel);
  EXPECT_EQ(diagonal.Pixel(1, 1), bands[0]);
  EXPECT_EQ(diagonal.Pixel(98, 38), bands[3]);
}

TEST_F(PanelPainting, GrabHandleStripsAreDrawnOnlyWithABevelKind) {
  auto* panel = Panel(100, 50);
  TExPanelGrabHandle* handle = panel->GetLeftGrabHandle();
  handle->SetSize(6);
  handle->SetVisible(true);
  handle->SetEnabled(true);
  // With the default bevel kind, the enabled handle strip paints nothing at all.
  EXPECT_EQ(TPanelPicture(*panel).CountOtherThan(kFace), 0);
  handle->SetBevelKind(TPanelBevelStyle::bvLowered);
  const TPanelPicture lowered(*panel);
  // In the 6-pixel strip, a lowered bevel puts a shadow line at x = 2 and a highlight line beside
  // it at x = 3. A raised bevel swaps them.
  EXPECT_EQ(lowered.Pixel(2, 25), ColorToRGB(clBtnShadow));
  EXPECT_EQ(lowered.Pixel(3, 25), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(lowered.Pixel(2, 0), kFace) << "the lines end a pixel in from the strip's ends";
  // x = 6 lies just outside the strip.
  EXPECT_EQ(lowered.Pixel(6, 25), kFace);
  handle->SetBevelKind(TPanelBevelStyle::bvRaised);
  const TPanelPicture raised(*panel);
  EXPECT_EQ(raised.Pixel(2, 25), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(raised.Pixel(3, 25), ColorToRGB(clBtnShadow));
}

TEST_F(PanelPainting, SeeThroughPanelsShowTheirParent) {
  constexpr COLORREF kParent = RGB(0, 0xC0, 0);
  // The form's colour is what a see-through panel should show.
  FForm->SetColor(ColorValue(kParent));
  auto* classic = Panel(60, 30);
  classic->SetTransparent(true);
  auto* themed = AddControl<TExPanel>();
  themed->SetBounds(100, 10, 60, 30);
  themed->SetBevelOuter(TPanelBevelStyle::bvNone);
  themed->SetColor(ColorValue(kFace));
  Show();
  EXPECT_EQ(TPanelPicture(*classic).CountOtherThan(kParent), 0);
  // Full alpha blends Color over the parent completely, so only the face colour remains.
  classic->SetAlphaLevel(255);
  EXPECT_EQ(TPanelPicture(*classic).CountOtherThan(kFace), 0) << "Color blended over it at full strength";

  // The themed panel's transparency applies only when visual styles are in use.
  if (!themed->IsThemed())
    GTEST_SKIP() << "the platform draws without visual styles here";
  EXPECT_EQ(TPanelPicture(*themed).CountOtherThan(kParent), 0);
  // With its themed transparency turned off, the themed panel paints its own colour.
  themed->SetTransparentXPThemes(false);
  EXPECT_EQ(TPanelPicture(*themed).CountOtherThan(kFace), 0);
}

}  // namespace
