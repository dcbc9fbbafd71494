/*
 * Carries out the canvas calls on a GDI context. BeginPaint picks the surface: either the target
 * context, or a memory bitmap filled with a copy of the target rectangle. It saves that surface's
 * state and sets baseline-aligned, transparent text. Every drawing call then works on the open
 * paint's surface and returns at once when no paint is open. EndPaint restores the saved state
 * and, for a buffered paint, copies the bitmap back to the rectangle's top-left corner. SetFont
 * keeps the font it created last for the paint, so runs in an unchanged style create no new font.
 */
#include "HtmlGdiCanvas.h"

#include <vsstyle.h>

#include <algorithm>

#include "HtmlPicture.h"
#include "ThemeServices.h"
#include "Themes.h"

namespace {

RECT ToRect(const THtmlRect& R) {
  return RECT{R.Left, R.Top, R.Right, R.Bottom};
}

// When the brush cannot be created, the rectangle is left unfilled.
void FillSolid(HDC DC, const RECT& R, COLORREF Color) {
  const TBrushHandle brush(CreateSolidBrush(Color));
  if (brush)
    FillRect(DC, &R, brush.Get());
}

struct TButtonLook {
  bool Radio;
  bool Checked;
  bool Hot;
};

// Decodes the part from its ordinal. Parts from the first radio part on are radio buttons, the
// third and fourth of each group of four are checked, and odd ordinals are hot. So the enum must
// list each group as unchecked normal, unchecked hot, checked normal, checked hot. For an ordinal
// of 7 lying past the first radio part: radio, 7 % 4 = 3 gives checked, and 7 is odd, so hot.
TButtonLook LookOf(THtmlButtonPart Part) {
  const auto part = static_cast<int>(Part);
  return {part >= static_cast<int>(THtmlButtonPart::tbRadioButtonUncheckedNormal), part % 4 >= 2,
          part % 2 == 1};
}

}  // namespace

THtmlGdiCanvas::~THtmlGdiCanvas() {
  if (FPaint)
    EndPaint();
}

// A paint must be ended before the next begins: emplace discards an open paint, and its buffer is
// not copied back.
THtmlPoint THtmlGdiCanvas::BeginPaint(const THtmlRect& R, bool Buffered) {
  FPaint.emplace();
  TPaint& paint = *FPaint;
  paint.Target = R;
  paint.Surface = FTarget;
  THtmlPoint offset{R.Left, R.Top};
  if (Buffered) {
    try {
      // The rectangle counts its Right and Bottom pixels, so Left 10 and Right 19 give a buffer 10
      // pixels wide. The copy of the target keeps whatever the document does not paint over.
      paint.Buffer.emplace(FTarget, R.Right - R.Left + 1, R.Bottom - R.Top + 1);
      BitBlt(paint.Buffer->DC(), 0, 0, paint.Buffer->Width(), paint.Buffer->Height(), FTarget, R.Left, R.Top,
             SRCCOPY);
      paint.Surface = paint.Buffer->DC();
      // Buffer coordinates start at the rectangle's corner, so callers add no offset; unbuffered,
      // they add the rectangle's top-left.
      offset = {};
    } catch (const EOutOfResources&) {
      // Without memory for the buffer the text is still drawn, straight onto the target.
      paint.Buffer.reset();
    }
  }
  // Saved after the surface is chosen, so the text settings below and every font selected later
  // are undone at EndPaint.
  paint.SurfaceState.emplace(paint.Surface);
  SetTextAlign(paint.Surface, TA_BASELINE);
  SetBkMode(paint.Surface, TRANSPARENT);
  return offset;
}

void THtmlGdiCanvas::EndPaint() {
  if (!FPaint)
    return;
  TPaint& paint = *FPaint;
  // The state goes first, so the paint's font is deselected before FPaint.reset() destroys the
  // font handle.
  paint.SurfaceState.reset();
  if (paint.Buffer) {
    BitBlt(FTarget, paint.Target.Left, paint.Target.Top, paint.Buffer->Width(), paint.Buffer->Height(),
           paint.Buffer->DC(), 0, 0, SRCCOPY);
  }
  FPaint.reset();
}

void THtmlGdiCanvas::SetFont(const THtmlFontSpec& Font) {
  if (!FPaint)
    return;
  TPaint& paint = *FPaint;
  // Compared against the paint's own copy of the face, so a caller's text that has since changed
  // cannot match by accident.
  if (paint.Font && paint.FontFace == Font.Face && paint.FontSpec.Height == Font.Height &&
      paint.FontSpec.Style == Font.Style && paint.FontSpec.Charset == Font.Charset)
    return;
  const LOGFONTW description = FontDescription(Font.Face, Font.Height, Font.Style, Font.Charset);
  TFontHandle font(CreateFontIndirectW(&description));
  // On failure the previous font, if any, stays selected and cached, and the text is drawn with
  // it.
  if (!font)
    return;
  SelectObject(paint.Surface, font.Get());  // the saved state selects the context's own font again at the end
  paint.Font = std::move(font);
  paint.FontFace.assign(Font.Face);
  paint.FontSpec = Font;
  paint.FontSpec.Face = paint.FontFace;
}

void THtmlGdiCanvas::SetTextColor(TColor Color) {
  if (FPaint)
    ::SetTextColor(FPaint->Surface, ::ColorToRGB(Color));
}

void THtmlGdiCanvas::SetTextBackground(TColor Color) {
  if (!FPaint)
    return;
  // clNone means no background: the run is drawn over what lies there.
  if (Color == clNone) {
    SetBkMode(FPaint->Surface, TRANSPARENT);
    return;
  }
  SetBkMode(FPaint->Surface, OPAQUE);
  SetBkColor(FPaint->Surface, ::ColorToRGB(Color));
}

// wchar_t is 16 bits on Windows, so the char16_t text is passed as it is.
void THtmlGdiCanvas::PaintText(int X, int Y, std::u16string_view Text) {
  if (FPaint)
    ::TextOutW(FPaint->Surface, X, Y, reinterpret_cast<LPCWSTR>(Text.data()), static_cast<int>(Text.size()));
}

TColor THtmlGdiCanvas::ColorToRGB(TColor Color) const {
  return ColorValue(::ColorToRGB(Color));
}

// For R = {0,0,10,4}, the top row x 0–8 and the left column rows 0–3 get TopLeft. The right column
// x 9 rows 0–3 and the bottom row x 1–9 get BottomRight. An empty or inverted rectangle draws
// nothing.
void THtmlGdiCanvas::Frame3D(const THtmlRect& R, TColor TopLeft, TColor BottomRight) {
  if (!FPaint || R.Right <= R.Left || R.Bottom <= R.Top)
    return;
  const HDC dc = FPaint->Surface;
  const COLORREF topLeft = ::ColorToRGB(TopLeft);
  const COLORREF bottomRight = ::ColorToRGB(BottomRight);
  // Like a pair of pen lines: the top and left edges own the top-left corner, the bottom and right edges
  // the other three corners.
  FillSolid(dc, {R.Left, R.Top, R.Right - 1, R.Top + 1}, topLeft);
  FillSolid(dc, {R.Left, R.Top, R.Left + 1, R.Bottom}, topLeft);
  FillSolid(dc, {R.Right - 1, R.Top, R.Right, R.Bottom}, bottomRight);
  FillSolid(dc, {R.Left + 1, R.Bottom - 1, R.Right, R.Bottom}, bottomRight);
}

void THtmlGdiCanvas::FillEllipse(const THtmlRect& R, TColor Color) {
  if (!FPaint)
    return;
  const HDC dc = FPaint->Surface;
  const COLORREF color = ::ColorToRGB(Color);
  const TBrushHandle brush(CreateSolidBrush(color));
  // A pen in the fill colour keeps the outline from showing a different edge.
  const TPenHandle pen(CreatePen(PS_SOLID, 1, color));
  if (!brush || !pen)
    return;
  // Declared after the handles, so these selections end before the brush and pen are destroyed.
  const TSelectedObject brushSelection(dc, brush.Get());
  const TSelectedObject penSelection(dc, pen.Get());
  Ellipse(dc, R.Left, R.Top, R.Right, R.Bottom);
}

void THtmlGdiCanvas::DrawPicture(const IHtmlPicture& Picture, const THtmlRect& Box, bool Transparent) {
  const auto* picture = dynamic_cast<const THtmlPicture*>(&Picture);
  if (!FPaint || !picture || picture->Empty())
    return;
  TBitmap& bitmap = *picture->Bitmap();
  const HDC dc = FPaint->Surface;
  // Opaque pictures are stretched to the whole box; COLORONCOLOR drops pixels instead of blending
  // them, and the previous mode is put back.
  if (!Transparent) {
    const int previous = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, Box.Left, Box.Top, Box.Right - Box.Left, Box.Bottom - Box.Top, bitmap.DC(), 0, 0,
               bitmap.Width(), bitmap.Height(), SRCCOPY);
    SetStretchBltMode(dc, previous);
    return;
  }
  // Transparent pictures are not scaled, only clipped. A 40 x 20 box over a 32 x 32 bitmap draws
  // the bitmap's top 32 x 20 pixels.
  const int width = std::min(Box.Right - Box.Left, bitmap.Width());
  const int height = std::min(Box.Bottom - Box.Top, bitmap.Height());
  if (width <= 0 || height <= 0)
    return;
  // The bitmap's bottom-left pixel gives the colour left out.
  const COLORREF transparent = GetPixel(bitmap.DC(), 0, bitmap.Height() - 1);
  TransparentBlt(dc, Box.Left, Box.Top, width, height, bitmap.DC(), 0, 0, width, height, transparent);
}

void THtmlGdiCanvas::DrawButtonPart(THtmlButtonPart Part, const THtmlRect& R) {
  if (!FPaint || R.Right <= R.Left || R.Bottom <= R.Top)
    return;
  const HDC dc = FPaint->Surface;
  const TButtonLook look = LookOf(Part);
  const RECT rect = ToRect(R);
  TThemeServices& themes = ThemeServices();
  const TThemeMode mode = themes.UseTheme(ThemeApplication().GetThemeGlobalMode());
  if (mode != TThemeMode::ttmNone) {
    // In the visual styles each HOT state directly follows its NORMAL state, and the radio button
    // states share these values.
    const int state = (look.Checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL) + (look.Hot ? 1 : 0);
    const TThemedElementDetails details{TThemedElement::teButton, look.Radio ? BP_RADIOBUTTON : BP_CHECKBOX,
                                        state};
    // When the themed drawing fails, the classic control is drawn instead.
    if (themes.DrawElement(mode, dc, details, rect))
      return;
  }
  // Drawn off-screen on a copy of what lies there, so that the corners around a radio button stay.
  const int width = R.Right - R.Left;
  const int height = R.Bottom - R.Top;
  try {
    // Creating the bitmap throws EOutOfResources when memory runs out, as the handler below
    // expects.
    TBitmap buffer(dc, width, height);
    BitBlt(buffer.DC(), 0, 0, width, height, dc, R.Left, R.Top, SRCCOPY);
    RECT area{0, 0, width, height};
    const UINT state =
        (look.Radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (look.Checked ? DFCS_CHECKED : 0u);
    DrawFrameControl(buffer.DC(), &area, DFC_BUTTON, state);
    BitBlt(dc, R.Left, R.Top, width, height, buffer.DC(), 0, 0, SRCCOPY);
  } catch (const EOutOfResources&) {
    RECT area = rect;  // without memory for the copy, straight onto the surface
    DrawFrameControl(dc, &area, DFC_BUTTON,
                     (look.Radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (look.Checked ? DFCS_CHECKED : 0u));
  }
}

void THtmlGdiCanvas::DrawFocusRect(const THtmlRect& R) {
  if (!FPaint)
    return;
  const RECT rect = ToRect(R);
  // The dotted pattern takes the surface's text and background colours: black on white as for any focus.
  const COLORREF text = ::SetTextColor(FPaint->Surface, RGB(0, 0, 0));
  const COLORREF background = SetBkColor(FPaint->Surface, RGB(255, 255, 255));
  ::DrawFocusRect(FPaint->Surface, &rect);
  ::SetTextColor(FPaint->Surface, text);
  // Restoring both colours leaves the run colours set before this call in place for the next
  // PaintText.
  SetBkColor(FPaint->Surface, background);
}
