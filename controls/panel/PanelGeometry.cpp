/*
 * Geometry and colour helpers for the panel's painting and hit testing; none keeps state.
 * GradientBands clamps the step count and hands a background kind to the linear, concentric,
 * corner or diagonal builder. Each builder returns bands in drawing order, each later one painted
 * over the earlier ones, with colours from GradientColor. Part splits a length into gap-free
 * pieces for all the builders.
 */
#include "PanelGeometry.h"

#include <algorithm>
#include <cstdint>

// Lowered puts the shadow top-left; raised and any style other than space and lowered do the
// reverse.
TFrameColors ClassicBevelColors(TPanelBevelStyle style, TColor spaceColor) {
  switch (style) {
    case TPanelBevelStyle::bvSpace:
      return {spaceColor, spaceColor};
    case TPanelBevelStyle::bvLowered:
      return {clBtnShadow, clBtnHighlight};
    default:
      return {clBtnHighlight, clBtnShadow};
  }
}

// A value outside the four styles gives no result.
std::optional<TBevelCut> FrameworkBevelCut(TPanelBevelStyle style) {
  switch (style) {
    case TPanelBevelStyle::bvNone:
      return TBevelCut::bvNone;
    case TPanelBevelStyle::bvLowered:
      return TBevelCut::bvLowered;
    case TPanelBevelStyle::bvRaised:
      return TBevelCut::bvRaised;
    case TPanelBevelStyle::bvSpace:
      return TBevelCut::bvSpace;
    default:
      return std::nullopt;
  }
}

// Strips are cut in kGrabHandleOrder, skipping sizes of zero or less, and area shrinks in place so
// later strips span only what is left. With Left before Top, 0,0,100,50 and sizes 8 and 6 give
// 0,0,8,50, then 8,0,100,6, leaving 8,6,100,50.
std::vector<TGrabHandleStrip> CutGrabHandleStrips(TPanelRect& area, const std::array<int, 4>& sizeBySide) {
  std::vector<TGrabHandleStrip> strips;
  for (TPanelSide side : kGrabHandleOrder) {
    const int size = sizeBySide[static_cast<std::size_t>(side)];
    if (size <= 0)
      continue;
    TPanelRect strip = area;
    switch (side) {
      case TPanelSide::Left:
        strip.Right = area.Left = area.Left + size;
        break;
      case TPanelSide::Right:
        strip.Left = area.Right = area.Right - size;
        break;
      case TPanelSide::Top:
        strip.Bottom = area.Top = area.Top + size;
        break;
      case TPanelSide::Bottom:
        strip.Top = area.Bottom = area.Bottom - size;
        break;
    }
    strips.push_back({side, strip});
  }
  return strips;
}

// Places two adjacent one-pixel lines at the strip's middle, vertical on left and right strips,
// stopping a pixel short of both ends: a strip 8 wide from x 0 puts them at 3 and 4.
TGrabHandleLines GrabHandleLines(const TGrabHandleStrip& strip, TPanelBevelStyle bevelKind) {
  const TPanelRect& r = strip.Rect;
  TGrabHandleLines lines;
  if (strip.Side == TPanelSide::Left || strip.Side == TPanelSide::Right) {
    const int x = r.Left + (r.Width() - 2) / 2;
    lines.First = {x, r.Top + 1, x + 1, r.Bottom - 1};
    lines.Second = {x + 1, r.Top + 1, x + 2, r.Bottom - 1};
  } else {
    const int y = r.Top + (r.Height() - 2) / 2;
    lines.First = {r.Left + 1, y, r.Right - 1, y + 1};
    lines.Second = {r.Left + 1, y + 1, r.Right - 1, y + 2};
  }
  // Raised puts the highlight first; every other kind puts the shadow first.
  lines.Colors = bevelKind == TPanelBevelStyle::bvRaised ? TFrameColors{clBtnHighlight, clBtnShadow}
                                                         : TFrameColors{clBtnShadow, clBtnHighlight};
  return lines;
}

std::optional<TPanelHit> ResizeHit(int width, int height, int x, int y, int edgeWidth) {
  const bool left = x < edgeWidth;
  const bool right = x >= width - edgeWidth;
  const bool top = y < edgeWidth;
  const bool bottom = y >= height - edgeWidth;
  // The corner zone is an eighth of the height on all four edges, and side edges are checked
  // first. With width 200, height 80 and edge 4, point 2,5 is TopLeft, 2,40 is Left, 50,2 is Top
  // and 195,2 is TopRight; points deeper inside give no result.
  const int corner = height / 8;
  if (left || right) {
    if (y < corner)
      return left ? TPanelHit::TopLeft : TPanelHit::TopRight;
    if (y >= height - corner)
      return left ? TPanelHit::BottomLeft : TPanelHit::BottomRight;
    return left ? TPanelHit::Left : TPanelHit::Right;
  }
  if (top || bottom) {
    if (x < corner)
      return top ? TPanelHit::TopLeft : TPanelHit::BottomLeft;
    if (x >= width - corner)
      return top ? TPanelHit::TopRight : TPanelHit::BottomRight;
    return top ? TPanelHit::Top : TPanelHit::Bottom;
  }
  return std::nullopt;
}

// Move handles hit as the caption, resize handles as their own side's edge, and other kinds not at
// all.
std::optional<TPanelHit> GrabHandleHit(TExPanelGrabHandleKind kind, TPanelSide side) {
  if (kind == TExPanelGrabHandleKind::ghkMove)
    return TPanelHit::Caption;
  if (kind != TExPanelGrabHandleKind::ghkResize)
    return std::nullopt;
  switch (side) {
    case TPanelSide::Left:
      return TPanelHit::Left;
    case TPanelSide::Right:
      return TPanelHit::Right;
    case TPanelSide::Top:
      return TPanelHit::Top;
    case TPanelSide::Bottom:
      break;
  }
  return TPanelHit::Bottom;
}

// Height 100 and text 16 give 84 at the bottom and 42 centred; text taller than the area gives a
// negative shift.
int CaptionOffset(TTextLayout layout, int areaHeight, int textHeight) {
  switch (layout) {
    case TTextLayout::tlBottom:
      return areaHeight - textHeight;
    case TTextLayout::tlCenter:
      return (areaHeight - textHeight) / 2;
    case TTextLayout::tlTop:
      break;
  }
  return 0;
}

// The first '&' before a character other than '&' decides, compared after fold. "&&" is skipped as
// a literal, so in "A && B &C" only C counts, and a trailing '&' marks nothing.
bool IsAccelerator(char16_t key, std::u16string_view caption, char16_t (*fold)(char16_t)) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&')
      continue;
    ++i;
    if (caption[i] != u'&')
      return fold(caption[i]) == fold(key);
  }
  return false;
}

// Relies on enum order: every kind at or after bgtHorzGradient counts.
bool IsGradientKind(TPanelBackgroundType kind) {
  return kind >= TPanelBackgroundType::bgtHorzGradient;
}

bool NeedsBackgroundBitmap(TPanelBackgroundType kind) {
  return kind == TPanelBackgroundType::bgtTileBitmap || kind == TPanelBackgroundType::bgtStretchBitmap ||
         kind == TPanelBackgroundType::bgtCenterBitmap;
}

// EraseBackground skips its solid fill only for these kinds.
bool PaintCoversClient(TPanelBackgroundType kind) {
  return kind == TPanelBackgroundType::bgtTileBitmap || kind == TPanelBackgroundType::bgtStretchBitmap ||
         kind == TPanelBackgroundType::bgtHorzGradient || kind == TPanelBackgroundType::bgtVertGradient;
}

namespace {

int Channel(TColor color, int shift) {
  return static_cast<int>((static_cast<std::uint32_t>(color) >> shift) & 0xFF);
}

// The position `index` of `count` parts of `length`, so that the parts fill it without gaps.
int Part(int length, int index, int count) {
  // The 64-bit product keeps length * index from overflowing; Part(10, i, 3) gives 0, 3, 6, 10 for
  // i 0 to 3.
  return static_cast<int>(static_cast<std::int64_t>(length) * index / count);
}

TGradientBand RectangleBand(TPanelRect bounds, TColor color) {
  return {TBandShape::Rectangle, bounds, {}, color};
}

// Width 10 in 3 bands gives 0 to 3, 3 to 6 and 6 to 10.
std::vector<TGradientBand> LinearBands(bool horizontal, int width, int height, TColor start, TColor end,
                                       int count) {
  std::vector<TGradientBand> bands;
  const int length = horizontal ? width : height;
  for (int i = 0; i < count; ++i) {
    const int from = Part(length, i, count);
    const int to = Part(length, i + 1, count);
    const TPanelRect bounds = horizontal ? TPanelRect{from, 0, to, height} : TPanelRect{0, from, width, to};
    bands.push_back(RectangleBand(bounds, GradientColor(start, end, i, count)));
  }
  return bands;
}

// The first band fills the area with start; each later shape is centred inside the last and drawn
// over it, so end's colour sits at the middle.
std::vector<TGradientBand> ConcentricBands(bool elliptic, int width, int height, TColor start, TColor end,
                                           int count) {
  std::vector<TGradientBand> bands{RectangleBand({0, 0, width, height}, start)};
  // Ellipses start from the one around the corners (half axes of about side / sqrt 2).
  const int halfWidth = elliptic ? width * 707 / 1000 + 1 : width / 2;
  const int halfHeight = elliptic ? height * 707 / 1000 + 1 : height / 2;
  const int cx = width / 2;
  const int cy = height / 2;
  for (int i = 1; i < count; ++i) {
    const int dx = Part(halfWidth, count - i, count);
    const int dy = Part(halfHeight, count - i, count);
    // Width 100 and count 4 give square insets 12 to 88 at i 1 and 37 to 63 at i 3; ellipses get
    // halfWidth 71 and, at i 1, dx 53.
    const TPanelRect bounds =
        elliptic ? TPanelRect{cx - dx, cy - dy, cx + dx + 1, cy + dy + 1}
                 : TPanelRect{Part(width, i, 2 * count), Part(height, i, 2 * count),
                              width - Part(width, i, 2 * count), height - Part(height, i, 2 * count)};
    bands.push_back({elliptic ? TBandShape::Ellipse : TBandShape::Rectangle,
                     bounds,
                     {},
                     GradientColor(start, end, i, count)});
  }
  return bands;
}

// Band i keeps the chosen corner and loses a count-th of each side: width 100 in 4 steps gives
// 100, 75, 50, 25, the largest in end's colour and the smallest in start's.
std::vector<TGradientBand> CornerBands(bool right, bool bottom, int width, int height, TColor start,
                                       TColor end, int count) {
  std::vector<TGradientBand> bands;
  for (int i = 0; i < count; ++i) {
    const int w = width - Part(width, i, count);
    const int h = height - Part(height, i, count);
    const TPanelRect bounds{right ? width - w : 0, bottom ? height - h : 0, right ? width : w,
                            bottom ? height : h};
    bands.push_back(RectangleBand(bounds, GradientColor(start, end, count - 1 - i, count)));
  }
  return bands;
}

std::vector<TGradientBand> DiagonalBands(bool fromRight, int width, int height, TColor start, TColor end,
                                         int count) {
  // Band k holds the points with x / width + y / height below 2 (k + 1) / count, seen from the named corner;
  // the widest is drawn first and each nearer one over it.
  auto x = [&](int fromCorner) { return fromRight ? width - fromCorner : fromCorner; };
  std::vector<TGradientBand> bands{
      RectangleBand({0, 0, width, height}, GradientColor(start, end, count - 1, count))};
  for (int k = count - 2; k >= 0; --k) {
    const int reach = 2 * (k + 1);
    std::vector<TPanelPoint> points;
    // Up to reach equal to count the band is a corner triangle; beyond it, a five-cornered shape.
    // With count 4, k 0 has legs of half the width and height, and k 2 reaches the far side at
    // half the height and the bottom at half the width.
    if (reach <= count) {
      points = {{x(0), 0}, {x(Part(width, reach, count)), 0}, {x(0), Part(height, reach, count)}};
    } else {
      const int beyond = reach - count;
      points = {{x(0), 0},
                {x(width), 0},
                {x(width), Part(height, beyond, count)},
                {x(Part(width, beyond, count)), height},
                {x(0), height}};
    }
    bands.push_back(
        {TBandShape::Polygon, {0, 0, width, height}, std::move(points), GradientColor(start, end, k, count)});
  }
  return bands;
}

}  // namespace

TColor GradientColor(TColor from, TColor to, int index, int count) {
  if (count <= 1)
    return from;
  std::uint32_t bits = 0;
  for (int shift : {0, 8, 16}) {
    const int a = Channel(from, shift);
    const int b = Channel(to, shift);
    // Each low byte moves linearly from from at index 0 to to at count - 1: 0 to 255 in 4 steps
    // gives 0, 85, 170, 255; top bytes are dropped.
    bits |= static_cast<std::uint32_t>(a + (b - a) * index / (count - 1)) << shift;
  }
  return ColorValue(bits);
}

std::vector<TGradientBand> GradientBands(TPanelBackgroundType kind, int width, int height, TColor start,
                                         TColor end, int steps) {
  if (!IsGradientKind(kind) || width <= 0 || height <= 0)
    return {};
  using K = TPanelBackgroundType;
  const int along = kind == K::bgtHorzGradient   ? width
                    : kind == K::bgtVertGradient ? height
                                                 : std::max(width, height);
  // Steps clamp to the range from 1 to the length the gradient runs along: 64 steps across a
  // horizontal gradient 40 wide give 40 bands, and 0 steps give 1.
  const int count = std::clamp(steps, 1, along);
  switch (kind) {
    case K::bgtHorzGradient:
    case K::bgtVertGradient:
      return LinearBands(kind == K::bgtHorzGradient, width, height, start, end, count);
    case K::bgtSquareGradient:
    case K::bgtEllipticGradient:
      return ConcentricBands(kind == K::bgtEllipticGradient, width, height, start, end, count);
    case K::bgtTopLeftGradient:
    case K::bgtTopRightGradient:
    case K::bgtBottomLeftGradient:
    case K::bgtBottomRightGradient:
      return CornerBands(kind == K::bgtTopRightGradient || kind == K::bgtBottomRightGradient,
                         kind == K::bgtBottomLeftGradient || kind == K::bgtBottomRightGradient, width, height,
                         start, end, count);
    // Remaining kinds run diagonally, from the top-right only for bgtTopRightDiagonalGradient.
    default:
      return DiagonalBands(kind == K::bgtTopRightDiagonalGradient, width, height, start, end, count);
  }
}
