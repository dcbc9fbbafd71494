/*
 * Builds a closed GDI+ path around a rectangle from straight lines and quarter arcs, rounding only
 * the corners the rounding type picks. Every outline starts at the top-left and runs along the
 * top, down the right, back along the bottom and up the left. TOutline wraps the path and drops
 * arcs when the diameter is zero, so each rounding type needs only one sequence of calls.
 * CloseFigure then joins the last segment to the first point.
 */
#include "GDIPRoundRect.h"

#include <algorithm>

namespace {

// Adds the segments in order; the path joins each to the one before. An arc of an empty box adds nothing
// (GDI+ refuses it), so square corners need no case of their own.
class TOutline {
 public:
  // Keeps a reference to the path, so the path must outlive the helper.
  TOutline(TGPGraphicsPath& path, float diameter) : FPath(path), FDiameter(diameter) {}
  void Line(float x1, float y1, float x2, float y2) { FPath.AddLine(x1, y1, x2, y2); }
  void Arc(float x, float y, float startAngle) {
    if (FDiameter > 0.0f)
      FPath.AddArc(x, y, FDiameter, FDiameter, startAngle, 90.0f);
  }

 private:
  TGPGraphicsPath& FPath;
  float FDiameter;
};

}  // namespace

std::unique_ptr<TGPGraphicsPath> CreateRoundRectPath(IGDIPFlat& flat, const TGPRectF& rect, int radius,
                                                     TFillRoundingType type) {
  auto path = std::make_unique<TGPGraphicsPath>(flat, TGPFillMode::Alternate);
  // A focus outline inside a border asks for the rounding less the border width, below 0 for square corners.
  const float r = static_cast<float>(std::max(radius, 0));
  // Each arc sits in a d x d box at its corner: radius 4 on a rectangle at x 10 gives a top-left
  // box from 10 to 18, and the top line starts at 14.
  const float d = r * 2.0f;
  const float x = rect.X;
  const float y = rect.Y;
  const float right = rect.X + rect.Width;
  const float bottom = rect.Y + rect.Height;
  TOutline o(*path, d);
  switch (type) {
    case TFillRoundingType::rtNone:
      o.Line(x, y, right, y);
      o.Line(right, y, right, bottom);
      o.Line(right, bottom, x, bottom);
      o.Line(x, bottom, x, y);
      break;
    case TFillRoundingType::rtTop:
      // Start angles are GDI+ degrees measured clockwise from the positive x axis: 180 at
      // top-left, 270 at top-right, 0 at bottom-right and 90 at bottom-left, each sweeping 90.
      o.Arc(x, y, 180.0f);
      o.Line(x + r, y, right - r, y);
      o.Arc(right - d, y, 270.0f);
      o.Line(right, y + r, right, bottom);
      o.Line(right, bottom, x, bottom);
      o.Line(x, bottom, x, y + r);
      break;
    case TFillRoundingType::rtBottom:
      o.Line(x, y, right, y);
      o.Line(right, y, right, bottom - r);
      o.Arc(right - d, bottom - d, 0.0f);
      o.Line(right - r, bottom, x + r, bottom);
      o.Arc(x, bottom - d, 90.0f);
      o.Line(x, bottom - r, x, y);
      break;
    case TFillRoundingType::rtBoth:
      o.Arc(x, y, 180.0f);
      o.Line(x + r, y, right - r, y);
      o.Arc(right - d, y, 270.0f);
      o.Line(right, y + r, right, bottom - r);
      o.Arc(right - d, bottom - d, 0.0f);
      o.Line(right - r, bottom, x + r, bottom);
      o.Arc(x, bottom - d, 90.0f);
      o.Line(x, bottom - r, x, y + r);
      break;
    case TFillRoundingType::rtLeft:
      o.Arc(x, y, 180.0f);
      o.Line(x + r, y, right - r, y);
      o.Line(right, y, right, bottom);
      o.Line(right - r, bottom, x + r, bottom);
      o.Arc(x, bottom - d, 90.0f);
      o.Line(x, bottom - r, x, y + r);
      break;
    case TFillRoundingType::rtRight:
      o.Line(x, y, right - r, y);
      o.Arc(right - d, y, 270.0f);
      o.Line(right, y + r, right, bottom - r);
      o.Arc(right - d, bottom - d, 0.0f);
      o.Line(right - r, bottom, x, bottom);
      o.Line(x, bottom - r, x, y + r);
      break;
  }
  // Closing joins the end of the left edge back to the first point, completing the outline even
  // where the last segment stops short of it.
  path->CloseFigure();
  return path;
}
