#pragma once
// One frame of the busy indicator on a GDI+ graphics: the background fill, then the bullets.

#include <span>

#include "GDIPFill.h"
#include "Object.h"

enum class TBusyMarqueeBulletShape : std::uint8_t { bsEllipse, bsRectangle, bsTriangle, bsCustom };
template <>
struct TEnumNames<TBusyMarqueeBulletShape> {
  static constexpr std::array<std::string_view, 4> Names{"bsEllipse", "bsRectangle", "bsTriangle",
                                                         "bsCustom"};
  static_assert(NamesEveryValue(Names, TBusyMarqueeBulletShape::bsCustom));
};

// Paints one bullet of shape bsCustom: (Sender, AGraphics, ABulletIndex, ARect).
using TBusyMarqueeCustomBulletShape = TEvent<TGPGraphics*, int, TGPRectF>;

struct TMarqueeBulletLook {
  TColor Color = clNone;        // clNone: no body
  TColor BorderColor = clNone;  // clNone: no outline
  std::uint8_t Opacity = 255;
  std::uint8_t BorderOpacity = 255;
  TBusyMarqueeBulletShape Shape = TBusyMarqueeBulletShape::bsEllipse;
};

// The fill over the control one pixel narrower and lower than it, so that its last column and row keep the
// parent's background; nothing when transparent.
void DrawMarqueeBackground(TGPGraphics& graphics, TGDIPFill& fill, bool transparent, int width, int height);

// The bullets in `rects` in index order, trailing bullet first: each body, then its outline. bsCustom bullets
// are left to `customShape`; with neither a body nor an outline colour nothing is drawn or raised.
void DrawMarqueeBullets(TGPGraphics& graphics, const TMarqueeBulletLook& look,
                        std::span<const TGPRectF> rects, TObject* sender,
                        const TBusyMarqueeCustomBulletShape& customShape);
