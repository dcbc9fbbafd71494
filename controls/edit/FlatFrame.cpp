/*
 * Draws a flat frame as nested one-pixel rings, each with a top-left and a bottom-right colour.
 * RingsOf lists a kind's rings from the outside in. DrawFlatFrame draws each ring with
 * DrawFrameRing and steps in one pixel, but only on the framed sides. fbtSunkenOuter then adds a
 * Face ring inside it and repaints its outer right and bottom edges in Window.
 */
#include "FlatFrame.h"

#include <vector>

#include "Graphics.h"

namespace {

struct TRingColors {
  TColor TopLeft;
  TColor BottomRight;
};

// The rings of a kind from the outside in.
std::vector<TRingColors> RingsOf(const TFlatFrameStyle& style) {
  const TFlatFrameColors& c = style.Colors;
  const TRingColors sunkenOuter{c.Shadow, c.Highlight};
  const TRingColors sunkenInner{c.DkShadow, c.Face};
  const TRingColors raisedOuter{c.Face, c.DkShadow};
  const TRingColors raisedInner{c.Highlight, c.Shadow};
  // A disabled line frame always uses the shadow colour, whatever LineColor is.
  const TColor lineColor = style.Enabled ? style.LineColor : c.Shadow;
  const TRingColors line{lineColor, lineColor};
  const TRingColors background{style.Color, style.Color};
  // fbtNone, and any kind not listed, yields no rings, so nothing is drawn. Bump, BigBump and
  // Framed share the same two rings here.
  switch (style.Kind) {
    case TExFlatBorderType::fbtSunken:
      return {sunkenOuter, sunkenInner};
    case TExFlatBorderType::fbtSunkenInner:
      return {sunkenInner};
    case TExFlatBorderType::fbtSunkenOuter:
      return {sunkenOuter};
    case TExFlatBorderType::fbtRaised:
      return {raisedOuter, raisedInner};
    case TExFlatBorderType::fbtRaisedInner:
      return {raisedInner};
    case TExFlatBorderType::fbtRaisedOuter:
      return {raisedOuter};
    case TExFlatBorderType::fbtBump:
    case TExFlatBorderType::fbtBigBump:
    case TExFlatBorderType::fbtFramed:
      return {raisedOuter, sunkenInner};
    case TExFlatBorderType::fbtEtched:
      return {sunkenOuter, raisedInner};
    case TExFlatBorderType::fbtFlat:
      return {background, background};
    case TExFlatBorderType::fbtLine:
      return {line};
    case TExFlatBorderType::fbtLineBorder:
      return {line, line};
    case TExFlatBorderType::fbtColorLineBorder:
      return {background, line};
    case TExFlatBorderType::fbtNone:
      break;
  }
  return {};
}

void FillPixels(HDC dc, const RECT& r, TColor color) {
  // clNone leaves a side unpainted. DrawFlatFrame relies on this to repaint only the right and
  // bottom edges. An empty or inverted strip also draws nothing.
  if (color == clNone || r.right <= r.left || r.bottom <= r.top)
    return;
  FillSolidRect(dc, r, color);
}

bool Has(TExBorderSides sides, TExBorderSide side) {
  return sides.Contains(side);
}

// The rectangle inside a ring: one pixel in from each framed side.
RECT InsideRing(const RECT& r, TExBorderSides sides) {
  RECT inner = r;
  if (Has(sides, TExBorderSide::ebsLeft))
    ++inner.left;
  if (Has(sides, TExBorderSide::ebsTop))
    ++inner.top;
  if (Has(sides, TExBorderSide::ebsRight))
    --inner.right;
  if (Has(sides, TExBorderSide::ebsBottom))
    --inner.bottom;
  return inner;
}

}  // namespace

void DrawFrameRing(HDC dc, const RECT& r, TColor topLeft, TColor bottomRight, TExBorderSides sides) {
  const bool left = Has(sides, TExBorderSide::ebsLeft);
  const bool top = Has(sides, TExBorderSide::ebsTop);
  const bool right = Has(sides, TExBorderSide::ebsRight);
  const bool bottom = Has(sides, TExBorderSide::ebsBottom);
  // Top and left stop one pixel short when the right or bottom side is framed, and right and
  // bottom are drawn last. The bottom-right colour therefore owns both shared corners. For r
  // {0,0,10,5} with all sides, the top spans x 0..8 and pixel (9,0) is drawn by the right edge.
  if (top)
    FillPixels(dc, RECT{r.left, r.top, r.right - (right ? 1 : 0), r.top + 1}, topLeft);
  if (left)
    FillPixels(dc, RECT{r.left, r.top, r.left + 1, r.bottom - (bottom ? 1 : 0)}, topLeft);
  if (right)
    FillPixels(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
  if (bottom)
    FillPixels(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
}

void DrawFlatFrame(HDC dc, const RECT& rect, const TFlatFrameStyle& style) {
  RECT ring = rect;
  for (const TRingColors& colors : RingsOf(style)) {
    DrawFrameRing(dc, ring, colors.TopLeft, colors.BottomRight, style.Sides);
    ring = InsideRing(ring, style.Sides);
  }
  // ring is now one pixel inside the single sunken-outer ring, so the Face ring is drawn there.
  if (style.Kind == TExFlatBorderType::fbtSunkenOuter) {
    DrawFrameRing(dc, ring, style.Colors.Face, style.Colors.Face, style.Sides);
    // Passing clNone skips the top and left sides, so only the outer right and bottom edges are
    // repainted in Window.
    DrawFrameRing(dc, rect, clNone, style.Colors.Window, style.Sides);
  }
}
