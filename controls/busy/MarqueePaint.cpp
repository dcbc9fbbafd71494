/*
 * Paints a busy-indicator frame: the background through a GDI+ fill, then each bullet as an
 * ellipse, rectangle, triangle or custom shape. One brush and one pen are shared by all the
 * bullets.
 */
#include "MarqueePaint.h"

#include <memory>

void DrawMarqueeBackground(TGPGraphics& graphics, TGDIPFill& fill, bool transparent, int width, int height) {
  if (transparent)
    return;
  // The rectangle is one pixel smaller each way, so a 100 x 20 control is filled over 99 x 19.
  fill.Fill(&graphics, {0.0f, 0.0f, static_cast<float>(width - 1), static_cast<float>(height - 1)});
}

namespace {

// The triangle standing in `r`: apex in the middle of the top edge, base along the bottom edge.
std::unique_ptr<TGPGraphicsPath> TrianglePath(IGDIPFlat& flat, const TGPRectF& r) {
  auto path = std::make_unique<TGPGraphicsPath>(flat, TGPFillMode::Alternate);
  const float right = r.X + r.Width;
  const float bottom = r.Y + r.Height;
  // Runs from the apex down to the bottom-right, then along the base; CloseFigure adds the left
  // side back up to the apex.
  path->AddLine(r.X + r.Width / 2.0f, r.Y, right, bottom);
  path->AddLine(right, bottom, r.X, bottom);
  path->CloseFigure();
  return path;
}

}  // namespace

void DrawMarqueeBullets(TGPGraphics& graphics, const TMarqueeBulletLook& look,
                        std::span<const TGPRectF> rects, TObject* sender,
                        const TBusyMarqueeCustomBulletShape& customShape) {
  IGDIPFlat& flat = graphics.Flat();
  // In this order, so that the pen is freed before the brush.
  std::unique_ptr<TGPSolidBrush> brush;
  std::unique_ptr<TGPPen> pen;
  // clNone leaves the brush null, so bodies are skipped; the border colour does the same for the
  // pen.
  if (look.Color != clNone)
    brush = std::make_unique<TGPSolidBrush>(flat, graphics.ARGB(look.Opacity, look.Color));
  if (look.BorderColor != clNone)
    pen = std::make_unique<TGPPen>(flat, graphics.ARGB(look.BorderOpacity, look.BorderColor), 1.0f);
  // Returning here also skips bsCustom bullets, so the custom event is never raised when both
  // colours are clNone.
  if (!brush && !pen)
    return;
  for (std::size_t b = 0; b < rects.size(); ++b) {
    const TGPRectF& r = rects[b];
    switch (look.Shape) {
      case TBusyMarqueeBulletShape::bsCustom:
        // The handler gets the bullet's index, narrowed to int, and its rectangle.
        Raise(customShape, sender, &graphics, static_cast<int>(b), r);
        break;
      case TBusyMarqueeBulletShape::bsEllipse:
        if (brush)
          graphics.FillEllipse(*brush, r);
        if (pen)
          graphics.DrawEllipse(*pen, r);
        break;
      case TBusyMarqueeBulletShape::bsRectangle:
        if (brush)
          graphics.FillRectangle(*brush, r);
        if (pen)
          graphics.DrawRectangle(*pen, r);
        break;
      case TBusyMarqueeBulletShape::bsTriangle: {
        // A new triangle path is built for every bullet and freed at the end of the case.
        const auto triangle = TrianglePath(flat, r);
        if (brush)
          graphics.FillPath(*brush, *triangle);
        if (pen)
          graphics.DrawPath(*pen, *triangle);
        break;
      }
    }
  }
}
