#pragma once
// The panel's arithmetic, free of the platform: the colours of its classic bevels and grab handles, the
// strips its grab handles cut from its area, the hit codes of its edges and handles, where its caption goes,
// the bands of its gradient backgrounds and its accelerator.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "AsciiCase.h"
#include "ControlBevel.h"
#include "PanelTypes.h"
#include "Types.h"

struct TPanelRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  friend constexpr bool operator==(const TPanelRect&, const TPanelRect&) = default;
};

struct TPanelPoint {
  int X = 0;
  int Y = 0;
  friend constexpr bool operator==(const TPanelPoint&, const TPanelPoint&) = default;
};

// --- Bevels ---

// The colours of a classic 3-D frame: its top and left lines, and its bottom and right ones.
struct TFrameColors {
  TColor TopLeft;
  TColor BottomRight;
  friend constexpr bool operator==(const TFrameColors&, const TFrameColors&) = default;
};

// bvSpace draws in the space colour, bvLowered shadow over highlight, every other style highlight over
// shadow.
TFrameColors ClassicBevelColors(TPanelBevelStyle style, TColor spaceColor);

// The bevel values the framework's panel knows (none, lowered, raised, space); the other styles are drawn by
// the panel alone and leave the framework's value as it was.
std::optional<TBevelCut> FrameworkBevelCut(TPanelBevelStyle style);

// --- Grab handles ---

enum class TPanelSide : std::uint8_t { Left, Right, Top, Bottom };
inline constexpr std::array<TPanelSide, 4> kGrabHandleOrder{TPanelSide::Left, TPanelSide::Right,
                                                            TPanelSide::Top, TPanelSide::Bottom};

struct TGrabHandleStrip {
  TPanelSide Side;
  TPanelRect Rect;
  friend constexpr bool operator==(const TGrabHandleStrip&, const TGrabHandleStrip&) = default;
};

// Cuts a strip of its size from each side whose handle takes space (size above 0), in the order left, right,
// top, bottom, so that the top and bottom strips lie between the left and right ones. `area` keeps what is
// left.
std::vector<TGrabHandleStrip> CutGrabHandleStrips(TPanelRect& area, const std::array<int, 4>& sizeBySide);

// The two one-pixel lines drawn along a classic handle strip, through its middle and one pixel in from its
// ends: the first in the shadow colour and the second, one pixel further right or down, in the highlight
// colour; the two swapped for bvRaised.
struct TGrabHandleLines {
  TPanelRect First;
  TPanelRect Second;
  TFrameColors Colors;  // TopLeft: the first line's colour, BottomRight: the second's
};
TGrabHandleLines GrabHandleLines(const TGrabHandleStrip& strip, TPanelBevelStyle bevelKind);

// --- Hit testing ---

// The platform's hit-test codes the panel answers with.
enum class TPanelHit : int {
  Caption = 2,
  Left = 10,
  Right = 11,
  Top = 12,
  TopLeft = 13,
  TopRight = 14,
  Bottom = 15,
  BottomLeft = 16,
  BottomRight = 17
};

// The sizing code of a point (window coordinates) on the edges of a resizable panel of this window size:
// edge zones `edgeWidth` pixels deep, corner zones an eighth of the height long. None inside.
std::optional<TPanelHit> ResizeHit(int width, int height, int x, int y, int edgeWidth);

// What a point on a grab handle of this kind reports: the caption for ghkMove, the handle's own edge for
// ghkResize, nothing for the others (the panel handles their clicks itself).
std::optional<TPanelHit> GrabHandleHit(TExPanelGrabHandleKind kind, TPanelSide side);

// --- Caption ---

// How far the caption moves down: by the difference of the area's and the text's height for tlBottom, half of
// it (rounded toward zero) for tlCenter, not at all for tlTop.
int CaptionOffset(TTextLayout layout, int areaHeight, int textHeight);

// Whether `key` is the accelerator of `caption`: the character after a single "&" ("&&" stands for "&"),
// compared after `fold`.
bool IsAccelerator(char16_t key, std::u16string_view caption, char16_t (*fold)(char16_t) = AsciiLower);

// --- Backgrounds ---

bool IsGradientKind(TPanelBackgroundType kind);
// The kinds that need a picture; without one the panel falls back to bgtColorFill.
bool NeedsBackgroundBitmap(TPanelBackgroundType kind);
// The kinds whose painting covers the whole client area, so that erasing first would only flicker.
bool PaintCoversClient(TPanelBackgroundType kind);

enum class TBandShape : std::uint8_t { Rectangle, Ellipse, Polygon };

// One band of a gradient: a rectangle, the ellipse inside Bounds, or a polygon, filled in one colour.
struct TGradientBand {
  TBandShape Shape = TBandShape::Rectangle;
  TPanelRect Bounds;
  std::vector<TPanelPoint> Points;  // the polygon's corners
  TColor Color = clBlack;
  friend bool operator==(const TGradientBand&, const TGradientBand&) = default;
};

// The colour `index` of `count` steps from `from` to `to` (plain RGB colours): `from` first, `to` last.
TColor GradientColor(TColor from, TColor to, int index, int count);

// The bands of a gradient kind over a width x height area, to be filled in the order given (later bands over
// earlier ones); `start` and `end` are plain RGB colours. There are `steps` bands (at least one, and no more
// than the area has pixels along the gradient, so that each band is at least a pixel wide):
// - bgtHorzGradient: columns from start at the left to end at the right; bgtVertGradient: rows, top to
// bottom;
// - bgtSquareGradient: concentric rectangles, bgtEllipticGradient: concentric ellipses, start outside and end
// in
//   the centre;
// - the four corner kinds: rectangles shrinking towards the named corner, end at the far corner and start at
//   the named one;
// - the two diagonal kinds: bands across the diagonal from the named top corner, start there and end at the
//   opposite corner.
// None for the other kinds or an empty area.
std::vector<TGradientBand> GradientBands(TPanelBackgroundType kind, int width, int height, TColor start,
                                         TColor end, int steps);
