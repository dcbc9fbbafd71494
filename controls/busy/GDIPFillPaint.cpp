// Painting a fill: shadow, body (one piece or two mirrored halves), pictures, border, glow and focus outline.
// Every brush, pen, path and region lives for one call and is freed however the call ends.

#include <array>
#include <optional>

#include "GDIPFill.h"
#include "GDIPPicturePlacement.h"
#include "GDIPRoundRect.h"

namespace {

// 255 is the "no override" value. For example, argument 255 with property 128 gives 128, and
// argument 100 gives 100 whatever the property is.
std::uint8_t Effective(std::uint8_t argument, std::uint8_t property) {
  return argument < 255 ? argument : property;
}

// One pixel more on each side, so the brush's span reaches past the rectangle it fills. For
// example, 10,10 of 100 by 20 becomes 9,9 of 102 by 22.
TGPRectF Grown(const TGPRectF& r) {
  return {r.X - 1.0f, r.Y - 1.0f, r.Width + 2.0f, r.Height + 2.0f};
}

// In mirror mode each half is rounded only on its own side.
TFillRoundingType HalfRounding(TFillRoundingType type, bool lowerHalf) {
  // rtLeft and rtRight fall out of the switch and are returned unchanged, so both halves keep the
  // same side rounding. rtBoth becomes rtTop for the upper half and rtBottom for the lower half.
  switch (type) {
    case TFillRoundingType::rtNone:
      return TFillRoundingType::rtNone;
    case TFillRoundingType::rtTop:
      return lowerHalf ? TFillRoundingType::rtNone : TFillRoundingType::rtTop;
    case TFillRoundingType::rtBottom:
      return lowerHalf ? TFillRoundingType::rtBottom : TFillRoundingType::rtNone;
    case TFillRoundingType::rtBoth:
      return lowerHalf ? TFillRoundingType::rtBottom : TFillRoundingType::rtTop;
    case TFillRoundingType::rtLeft:
    case TFillRoundingType::rtRight:
      break;
  }
  return type;
}

// Only the four fixed-direction kinds map to a mode. Every other kind returns nullopt and is
// handled by the switch in PaintGradient.
std::optional<TGPLinearGradientMode> LinearMode(TGradientType kind) {
  switch (kind) {
    case TGradientType::gtVertical:
      return TGPLinearGradientMode::Vertical;
    case TGradientType::gtHorizontal:
      return TGPLinearGradientMode::Horizontal;
    case TGradientType::gtForwardDiagonal:
      return TGPLinearGradientMode::ForwardDiagonal;
    case TGradientType::gtBackwardDiagonal:
      return TGPLinearGradientMode::BackwardDiagonal;
    default:
      return std::nullopt;
  }
}

// Everything one brush needs, already settled by the caller. The colours carry their opacity as
// alpha, and Kind has been corrected for clNone colours.
struct TGradient {
  TGradientType Kind;
  std::uint32_t Color1;  // ARGB
  std::uint32_t Color2;
  HatchStyle Hatch;
  int Angle;
  const TGDIPPicture* Texture;  // null: none
  bool Mirror;
};

// One brush over the path, or over `rect` when there is no path.
void PaintGradient(TGPGraphics& graphics, const TGPGraphicsPath* path, const TGPRectF& rect,
                   const TGradient& g) {
  IGDIPFlat& flat = graphics.Flat();
  const auto fill = [&](const TGPBrush& brush) {
    if (path)
      graphics.FillPath(brush, *path);
    else
      graphics.FillRectangle(brush, rect);
  };
  if (const auto mode = LinearMode(g.Kind)) {
    TGPLinearGradientBrush brush(flat, Grown(rect), g.Color1, g.Color2, *mode);
    brush.SetGammaCorrection(true);
    fill(brush);
    if (g.Mirror) {
      // The lower half starts under the upper one's last line: its first line gets the start colour.
      const TGPSolidBrush top(flat, g.Color1);
      graphics.FillRectangle(top, {rect.X, rect.Y, rect.Width, 1.0f});
    }
    return;
  }
  // gtHatch passes colour 1 and colour 2 to the hatch brush in that order. gtTexture paints
  // nothing unless a texture was given, which happens only for a ppTiled background picture.
  switch (g.Kind) {
    case TGradientType::gtSolid:
      fill(TGPSolidBrush(flat, g.Color1));
      break;
    case TGradientType::gtAngle: {
      TGPLinearGradientBrush brush(flat, Grown(rect), g.Color1, g.Color2, static_cast<float>(g.Angle), true);
      brush.SetGammaCorrection(true);
      fill(brush);
      break;
    }
    case TGradientType::gtHatch:
      fill(TGPHatchBrush(flat, static_cast<int>(g.Hatch), g.Color1, g.Color2));
      break;
    case TGradientType::gtTexture:
      if (g.Texture) {
        if (path)
          g.Texture->FillPath(graphics, *path);
        else
          g.Texture->FillRect(graphics, rect);
      }
      break;
    default:  // gtRadial, gtPath and gtNone paint nothing here
      break;
  }
}

// A body that fades from colour 1 at the edge to colour 2 at the middle of its top edge (upper form) or of
// its bottom edge (lower form), on a base of the edge colour.
struct TRadial {
  std::uint32_t Edge;
  std::uint32_t Centre;
  bool Upper;
  int Radius;
  TFillRoundingType Rounding;
};

// First the whole outline is filled with the edge colour. Then, clipped to that outline, an
// ellipse brush fades to the centre colour at the middle of the top edge (upper form) or the
// bottom edge (lower form). For example, with height 20 at Y 0, the upper ellipse spans Y -10 to
// 20 and the lower one spans 0 to 30. Filling `r` keeps only the part inside the rectangle.
void DrawRadialGradient(TGPGraphics& graphics, const TGPRectF& r, const TRadial& radial) {
  IGDIPFlat& flat = graphics.Flat();
  const auto outline = CreateRoundRectPath(flat, r, radial.Radius, radial.Rounding);
  graphics.FillPath(TGPSolidBrush(flat, radial.Edge), *outline);
  const TGPRegion region(flat, *outline);
  const TGPClipScope clip(graphics, region);
  TGPGraphicsPath ellipse(flat);
  const float half = r.Height / 2.0f;
  if (radial.Upper)
    ellipse.AddEllipse({r.X, r.Y - half, r.Width, r.Height + half});
  else
    ellipse.AddEllipse({r.X, r.Y, r.Width, r.Height + half});
  TGPPathGradientBrush brush(flat, ellipse);
  brush.SetCenterPoint({r.X + r.Width / 2.0f, radial.Upper ? r.Y : r.Y + r.Height});
  brush.SetCenterColor(radial.Centre);
  const std::array<std::uint32_t, 1> surround{radial.Edge};
  brush.SetSurroundColors(surround);
  graphics.FillRectangle(brush, r);
}

// A closed figure of straight lines through `points`.
void AddPolygon(TGPGraphicsPath& path, std::initializer_list<TGPPointF> points) {
  // Each point is joined to the one before it. With fewer than two points no line is added, but
  // the figure is still closed.
  const TGPPointF* previous = nullptr;
  for (const TGPPointF& p : points) {
    if (previous)
      path.AddLine(previous->X, previous->Y, p.X, p.Y);
    previous = &p;
  }
  path.CloseFigure();
}

}  // namespace

struct TGDIPFill::TBodyColors {
  std::uint8_t Opacity;
  std::uint8_t OpacityTo;
  std::uint8_t OpacityMirror;
  std::uint8_t OpacityMirrorTo;
};

// The shadow is drawn first and shrinks `r`, so the body, border, glow, focus outline and pictures
// all use the shrunk area, which is also what Fill returns. The foreground picture is drawn last,
// over everything else.
TGPRectF TGDIPFill::Fill(TGPGraphics* graphics, TGPRectF r, std::uint8_t borderOpacity, std::uint8_t opacity,
                         std::uint8_t opacityTo, std::uint8_t opacityMirror, std::uint8_t opacityMirrorTo) {
  if (!graphics)
    return r;
  TGPGraphics& g = *graphics;
  IGDIPFlat& flat = g.Flat();
  const std::uint8_t border = Effective(borderOpacity, FBorderOpacity);
  const TBodyColors colors{Effective(opacity, FOpacity), Effective(opacityTo, FOpacityTo),
                           Effective(opacityMirror, FOpacityMirror),
                           Effective(opacityMirrorTo, FOpacityMirrorTo)};
  const bool hasBorder = FBorderWidth > 0 && FBorderColor != clNone;
  // An area exactly one pixel wide or tall gets no shadow, body or pictures placed inside a fill
  // outline; only the border colour is drawn as a line from corner to corner. For example, 0,5 of
  // 100 by 1 draws a line from 0,5 to 100,6. The glow and the focus outline still follow.
  if (r.Height == 1.0f || r.Width == 1.0f) {
    // A line: only the border colour, corner to corner.
    if (hasBorder) {
      const TGPPen pen(flat, g.ARGB(border, FBorderColor), static_cast<float>(FBorderWidth));
      g.DrawLine(pen, {r.X, r.Y}, {r.X + r.Width, r.Y + r.Height});
    }
  } else {
    r = DrawShadow(g, r);
    DrawBody(g, r, colors);
    if (FBackGroundPictureMode == TFillPictureMode::pmInsideFill && !FBackGroundPicture.Empty() &&
        FGradientType == TGradientType::gtTexture) {
      const auto outline = CreateRoundRectPath(flat, r, FRounding, FRoundingType);
      const TGPRegion region(flat, *outline);
      const TGPClipScope clip(g, region);
      DrawBackGroundPicture(g, r);
    }
    if (hasBorder) {
      const auto outline = CreateRoundRectPath(flat, r, FRounding, FRoundingType);
      const TGPPen pen(flat, g.ARGB(border, FBorderColor), static_cast<float>(FBorderWidth));
      g.DrawPath(pen, *outline);
    }
  }
  DrawGlow(g, r);
  const float b = static_cast<float>(FBorderWidth);
  // Computed even when no border is drawn, and even for the one-pixel line case.
  FFocusRect = {r.X + b, r.Y + b, r.Width - 2.0f * b, r.Height - 2.0f * b};
  if (FFocus)
    DrawFocus(g, colors.Opacity);
  if (FBackGroundPictureMode == TFillPictureMode::pmOutsideFill && !FBackGroundPicture.Empty() &&
      FGradientType == TGradientType::gtTexture)
    DrawBackGroundPicture(g, r);
  if (!FPicture.Empty())
    DrawForegroundPicture(g, r);
  return r;
}

// stBottom uses a radial fade: transparent at the band's edge, full shadow colour at the middle of
// the band's top edge. The other two types use a path gradient over the outline that is
// transparent at the rim and reaches alpha 180 within the outer tenth. For example, with offset 3
// and a rectangle at 0,0 of 100 by 40, stSurround returns 3,3 of 94 by 34 and stRightBottom
// returns 0,0 of 97 by 37.
TGPRectF TGDIPFill::DrawShadow(TGPGraphics& g, TGPRectF r) {
  const int offset = FShadowOffset;
  if (offset <= 0 || FShadowColor == clNone)
    return r;
  IGDIPFlat& flat = g.Flat();
  const float off = static_cast<float>(offset);
  if (FShadowType == TShadowType::stBottom) {
    const std::uint32_t shadow = g.ARGB(255, FShadowColor);
    DrawRadialGradient(
        g, {r.X, r.Y + r.Height - 2.0f * off, r.Width, 2.0f * off},
        TRadial{g.ARGB(0, FShadowColor), shadow, true, FRounding, TFillRoundingType::rtBottom});
    r.Height -= off;
    return r;
  }
  const bool surround = FShadowType == TShadowType::stSurround;
  const auto outline = surround ? CreateRoundRectPath(flat, r, offset, TFillRoundingType::rtBoth)
                                : CreateRoundRectPath(flat, r, FRounding, FRoundingType);
  TGPPathGradientBrush brush(flat, *outline);
  brush.SetWrapMode(TGPWrapMode::Clamp);
  const std::uint32_t shadow = g.ARGB(180, FShadowColor);
  const std::array<std::uint32_t, 3> blend{0x00000000u, shadow, shadow};
  const std::array<float, 3> positions{0.0f, 0.1f, 1.0f};
  brush.SetInterpolationColors(blend, positions);
  g.FillPath(brush, *outline);
  if (surround) {
    r.X += off;
    r.Y += off;
    r.Width -= 2.0f * off;
    r.Height -= 2.0f * off;
  } else {
    r.Width -= off;
    r.Height -= off;
  }
  return r;
}

void TGDIPFill::DrawBody(TGPGraphics& g, const TGPRectF& r, const TBodyColors& c) {
  // A clNone end colour falls back to the start colour, so a radial body then shows one flat
  // colour.
  const TColor colorTo = FColorTo == clNone ? FColor : FColorTo;
  const TColor colorMirrorTo = FColorMirrorTo == clNone ? FColorMirror : FColorMirrorTo;
  const auto upperRadial = [&](const TGPRectF& rect, TFillRoundingType rounding) {
    if (FColor != clNone)
      DrawRadialGradient(
          g, rect,
          TRadial{g.ARGB(c.Opacity, FColor), g.ARGB(c.OpacityTo, colorTo), true, FRounding, rounding});
  };
  // Hatch and texture bodies are never split, even when a mirror colour is set.
  if (FGradientType == TGradientType::gtHatch || FGradientType == TGradientType::gtTexture ||
      FColorMirror == clNone) {
    if (FGradientType == TGradientType::gtRadial)
      upperRadial(r, FRoundingType);
    else
      DrawGradientBackGround(g, r, false, c.Opacity, c.OpacityTo, c.OpacityMirror, c.OpacityMirrorTo);
    return;
  }
  // Two halves that overlap by two pixels around the middle, so that no seam shows.
  const float half = r.Height / 2.0f;
  // For example, with height 40 and half 20, the upper half covers Y 0 to 21 and the lower half
  // covers 19 to 40.
  const TGPRectF upper{r.X, r.Y, r.Width, r.Height - half + 1.0f};
  const TGPRectF lower{r.X, r.Y + half - 1.0f, r.Width, r.Height - half + 1.0f};
  if (FGradientType == TGradientType::gtRadial)
    upperRadial(upper, TFillRoundingType::rtTop);
  else
    DrawGradientBackGround(g, upper, false, c.Opacity, c.OpacityTo, c.OpacityMirror, c.OpacityMirrorTo);
  // A radial lower half always uses the lower form and rounds only its bottom, whatever
  // RoundingType says.
  if (FGradientMirrorType == TGradientType::gtRadial) {
    DrawRadialGradient(
        g, lower,
        TRadial{g.ARGB(c.OpacityMirror, FColorMirror), g.ARGB(c.OpacityMirrorTo, colorMirrorTo), false,
                FRounding, TFillRoundingType::rtBottom});
  } else {
    DrawGradientBackGround(g, lower, true, c.Opacity, c.OpacityTo, c.OpacityMirror, c.OpacityMirrorTo);
  }
}

void TGDIPFill::DrawGradientBackGround(TGPGraphics& g, const TGPRectF& r, bool mirror, std::uint8_t oc,
                                       std::uint8_t octo, std::uint8_t ocmr, std::uint8_t ocmrto) {
  TGradientType kind = mirror ? FGradientMirrorType : FGradientType;
  const TColor color1 = mirror ? FColorMirror : FColor;
  const TColor color2 = mirror ? FColorMirrorTo : FColorTo;
  // When colour 1 is clNone the kind becomes gtNone and nothing is painted. When only colour 2 is
  // clNone the half becomes solid colour 1.
  if (color1 == clNone)
    kind = TGradientType::gtNone;
  else if (color2 == clNone)
    kind = TGradientType::gtSolid;
  std::unique_ptr<TGPGraphicsPath> outline;
  if (FRounding != 0) {
    // Each half gets its own side of the rounding only when a mirror colour exists. A single body
    // uses RoundingType unchanged, including when mirror is false.
    const TFillRoundingType rounding =
        FColorMirror == clNone ? FRoundingType : HalfRounding(FRoundingType, mirror);
    outline = CreateRoundRectPath(g.Flat(), r, FRounding, rounding);
  }
  const TGradient gradient{
      kind,
      g.ARGB(mirror ? ocmr : oc, color1),
      g.ARGB(mirror ? ocmrto : octo, color2),
      mirror ? FHatchStyleMirror : FHatchStyle,
      FAngle,
      FBackGroundPicturePosition == TFillPicturePosition::ppTiled ? &FBackGroundPicture : nullptr,
      mirror};
  if (!outline) {
    PaintGradient(g, nullptr, r, gradient);
    return;
  }
  // Only rounded outlines are antialiased. Plain rectangles keep the current smoothing.
  const TGPSmoothingScope smoothing(g, TGPSmoothingMode::AntiAlias);
  PaintGradient(g, outline.get(), r, gradient);
}

void TGDIPFill::DrawGlow(TGPGraphics& g, const TGPRectF& r) {
  if (FGlow == TGlowMode::gmNone)
    return;
  const TGPRegion region(g.Flat(), r);
  const TGPClipScope clip(g, region);
  const TGPRectF inner{r.X + 1.0f, r.Y + 1.0f, r.Width - 2.0f, r.Height - 2.0f};
  if (FGlow == TGlowMode::gmGradient || FGlow == TGlowMode::gmRadialGradient)
    DrawGlowGradient(g, inner);
  if (FGlow == TGlowMode::gmRadial || FGlow == TGlowMode::gmRadialGradient)
    DrawGlowRadial(g, inner);
}

// With `in` at 0,0 of 100 by 30, the top band is 5,0 of 90 by 4 and the bottom band is 5,23 of 90
// by 7. The triangles at each end continue the band's brush into the 5-pixel corners.
void TGDIPFill::DrawGlowGradient(TGPGraphics& g, const TGPRectF& in) {
  IGDIPFlat& flat = g.Flat();
  const float right = in.X + in.Width;
  const float bottom = in.Y + in.Height;
  {
    const auto outline = CreateRoundRectPath(flat, in, FRounding, FRoundingType);
    g.DrawPath(TGPPen(flat, g.ARGB(200, FGlowGradientColor), 1.0f), *outline);
  }
  // A highlight along the top, fading downwards, its ends cut off as triangles.
  {
    const TGPRectF band{in.X + 5.0f, in.Y, in.Width - 10.0f, 4.0f};
    TGPLinearGradientBrush brush(flat, Grown(band), g.ARGB(175, FGlowGradientColor),
                                 g.ARGB(0, FGlowGradientColor), TGPLinearGradientMode::Vertical);
    TGPGraphicsPath corners(flat);
    AddPolygon(corners, {{in.X, in.Y}, {in.X + 5.0f, in.Y}, {in.X + 5.0f, in.Y + 4.0f}});
    AddPolygon(corners, {{right, in.Y}, {right - 5.0f, in.Y}, {right - 5.0f, in.Y + 4.0f}});
    g.FillPath(brush, corners);
    g.FillRectangle(brush, band);
  }
  // A shade along the bottom, growing downwards.
  {
    const TGPRectF band{in.X + 5.0f, bottom - 7.0f, in.Width - 10.0f, 7.0f};
    TGPLinearGradientBrush brush(flat, Grown(band), g.ARGB(0, FGlowGradientColor),
                                 g.ARGB(220, FGlowGradientColor), TGPLinearGradientMode::Vertical);
    TGPGraphicsPath corners(flat);
    AddPolygon(corners, {{in.X, bottom}, {in.X + 5.0f, bottom}, {in.X + 5.0f, bottom - 7.0f}});
    AddPolygon(corners, {{right, bottom},
                         {right - 5.0f, bottom},
                         {right - 5.0f, bottom - 5.0f},
                         {right - 5.0f, bottom - 7.0f}});
    g.FillPath(brush, corners);
    g.FillRectangle(brush, band);
  }
}

void TGDIPFill::DrawGlowRadial(TGPGraphics& g, const TGPRectF& in) {
  IGDIPFlat& flat = g.Flat();
  // The ellipse starts half a height above the inner rectangle and is three heights tall, so its
  // centre falls on the inner bottom edge. For example, Y 0 and height 20 give an ellipse from -10
  // to 50, centred at 20. DrawGlow's clip keeps only the part inside the area.
  const TGPRectF e{in.X + 10.0f, in.Y - in.Height / 2.0f, in.Width - 20.0f, 3.0f * in.Height};
  TGPGraphicsPath ellipse(flat);
  ellipse.AddEllipse(e);
  TGPPathGradientBrush brush(flat, ellipse);
  brush.SetCenterPoint({e.X + e.Width / 2.0f, e.Y + e.Height / 2.0f});
  brush.SetCenterColor(g.ARGB(150, FGlowRadialColor));
  const std::array<std::uint32_t, 1> surround{g.ARGB(0, FColor)};
  brush.SetSurroundColors(surround);
  g.FillPath(brush, ellipse);
}

void TGDIPFill::DrawFocus(TGPGraphics& g, std::uint8_t opacity) {
  IGDIPFlat& flat = g.Flat();
  const int b = FBorderWidth;
  // Follows the border's rounding, shrunk by the border width so that it runs inside the border.
  const auto outline = CreateRoundRectPath(flat, FFocusRect, FRounding - b, FRoundingType);
  TGPPen pen(flat, g.ARGB(opacity, FFocusColor), 1.0f);
  pen.SetDashStyle(TGPDashStyle::Dot);
  const TGPSmoothingScope smoothing(g, TGPSmoothingMode::Default);
  g.DrawPath(pen, *outline);
}

namespace {

void DrawPictureAt(TGPGraphics& g, const TGDIPPicture& picture, const TGPRectF& r,
                   const TPicturePlacement& placement) {
  // PlacePicture turns the area and the placement settings into the target rectangle.
  const TGPRect rect = PlacePicture(r, placement);
  if (placement.Position == TFillPicturePosition::ppTiled)
    picture.FillRect(g,
                     {static_cast<float>(rect.X), static_cast<float>(rect.Y), static_cast<float>(rect.Width),
                      static_cast<float>(rect.Height)},
                     placement.Width, placement.Height);
  else
    picture.GDIPDraw(g, rect);
}

}  // namespace

void TGDIPFill::DrawBackGroundPicture(TGPGraphics& g, const TGPRectF& r) {
  // The picture is decoded again on every call to refresh its size. Bytes GDI+ cannot read mean
  // nothing is drawn.
  if (!FBackGroundPicture.GetImageSizes(g.Flat()))
    return;
  DrawPictureAt(
      g, FBackGroundPicture, r,
      {FBackGroundPicturePosition, FBackGroundPictureLeft, FBackGroundPictureTop, FBackGroundPicture.Width(),
       FBackGroundPicture.Height(), FBackGroundPictureAspectRatio, FBackGroundPictureAspectMode});
}

void TGDIPFill::DrawForegroundPicture(TGPGraphics& g, const TGPRectF& r) {
  if (!FPicture.GetImageSizes(g.Flat()))
    return;
  // Only the foreground picture can replace its image size with PictureWidth and PictureHeight.
  const bool custom = FPictureSize == TFillPictureSize::psCustom;
  DrawPictureAt(g, FPicture, r,
                {FPicturePosition, FPictureLeft, FPictureTop, custom ? FPictureWidth : FPicture.Width(),
                 custom ? FPictureHeight : FPicture.Height(), FPictureAspectRatio, FPictureAspectMode});
}
