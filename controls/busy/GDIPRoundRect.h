#pragma once
// The outline of a rectangle with some of its corners rounded, as a GDI+ path.

#include <memory>

#include "GDIPFill.h"

// Lines and quarter arcs of radius `radius` around `rect`, closed; `type` says which corners are round. A
// radius of 0 or less gives the plain rectangle outline.
std::unique_ptr<TGPGraphicsPath> CreateRoundRectPath(IGDIPFlat& flat, const TGPRectF& rect, int radius,
                                                     TFillRoundingType type);
