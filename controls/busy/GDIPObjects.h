#pragma once
// Owning wrappers of GDI+ objects: each holds one handle of the flat interface and deletes it, exactly once,
// when it is freed, however the drawing ends. Their own memory comes from GDI+'s allocator (see
// SetGDIPMemory), as the family's objects always have.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "GDIPColor.h"
#include "GDIPFlat.h"
#include "Types.h"

// Where the wrappers allocate themselves; the plain C++ heap until the GDI+ session installs its allocator.
// Allocate returns null when there is no memory.
struct TGDIPMemory {
  void* (*Allocate)(std::size_t size);
  void (*Free)(void* block);
};
void SetGDIPMemory(TGDIPMemory memory);

class TGPBase {
 public:
  static void* operator new(std::size_t size);
  static void operator delete(void* block) noexcept;

  TGPBase(const TGPBase&) = delete;
  TGPBase& operator=(const TGPBase&) = delete;
  IGDIPFlat& Flat() const { return FFlat; }

 protected:
  explicit TGPBase(IGDIPFlat& flat) : FFlat(flat) {}
  ~TGPBase() = default;

 private:
  IGDIPFlat& FFlat;
};

// One owned handle; Delete is the flat function that frees it.
template <class Object, void (IGDIPFlat::*Delete)(Object*)>
class TGPOwned : public TGPBase {
 public:
  Object* Handle() const { return FHandle; }

 protected:
  TGPOwned(IGDIPFlat& flat, Object* handle) : TGPBase(flat), FHandle(handle) {}
  ~TGPOwned() {
    if (FHandle)
      (Flat().*Delete)(FHandle);
  }

 private:
  Object* FHandle;
};

class TGPBrush : public TGPOwned<TGPBrushObject, &IGDIPFlat::DeleteBrush> {
 protected:
  using TGPOwned::TGPOwned;
};

class TGPSolidBrush : public TGPBrush {
 public:
  TGPSolidBrush(IGDIPFlat& flat, std::uint32_t argb) : TGPBrush(flat, flat.CreateSolidFill(argb)) {}
};

class TGPLinearGradientBrush : public TGPBrush {
 public:
  TGPLinearGradientBrush(IGDIPFlat& flat, const TGPRectF& rect, std::uint32_t color1, std::uint32_t color2,
                         TGPLinearGradientMode mode)
      : TGPBrush(flat, flat.CreateLineBrushFromRect(rect, color1, color2, mode, TGPWrapMode::Tile)) {}
  TGPLinearGradientBrush(IGDIPFlat& flat, const TGPRectF& rect, std::uint32_t color1, std::uint32_t color2,
                         float angle, bool isAngleScalable)
      : TGPBrush(flat, flat.CreateLineBrushFromRectWithAngle(rect, color1, color2, angle, isAngleScalable,
                                                             TGPWrapMode::Tile)) {}
  void SetGammaCorrection(bool use) { Flat().SetLineGammaCorrection(Handle(), use); }
};

class TGPHatchBrush : public TGPBrush {
 public:
  TGPHatchBrush(IGDIPFlat& flat, int hatchStyle, std::uint32_t foreground, std::uint32_t background)
      : TGPBrush(flat, flat.CreateHatchBrush(hatchStyle, foreground, background)) {}
};

class TGPImage;

class TGPTextureBrush : public TGPBrush {
 public:
  TGPTextureBrush(IGDIPFlat& flat, const TGPImage& image, TGPWrapMode wrap);
  void ScaleTransform(float sx, float sy) { Flat().ScaleTextureTransform(Handle(), sx, sy); }
};

class TGPPen : public TGPOwned<TGPPenObject, &IGDIPFlat::DeletePen> {
 public:
  TGPPen(IGDIPFlat& flat, std::uint32_t argb, float width) : TGPOwned(flat, flat.CreatePen1(argb, width)) {}
  void SetDashStyle(TGPDashStyle style) { Flat().SetPenDashStyle(Handle(), style); }
};

class TGPGraphicsPath : public TGPOwned<TGPPathObject, &IGDIPFlat::DeletePath> {
 public:
  explicit TGPGraphicsPath(IGDIPFlat& flat, TGPFillMode mode = TGPFillMode::Alternate)
      : TGPOwned(flat, flat.CreatePath(mode)) {}
  void AddLine(float x1, float y1, float x2, float y2) { Flat().AddPathLine(Handle(), {x1, y1}, {x2, y2}); }
  void AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) {
    Flat().AddPathArc(Handle(), {x, y, width, height}, startAngle, sweepAngle);
  }
  void AddEllipse(const TGPRectF& rect) { Flat().AddPathEllipse(Handle(), rect); }
  void CloseFigure() { Flat().ClosePathFigure(Handle()); }
};

class TGPPathGradientBrush : public TGPBrush {
 public:
  TGPPathGradientBrush(IGDIPFlat& flat, const TGPGraphicsPath& path)
      : TGPBrush(flat, flat.CreatePathGradientFromPath(path.Handle())) {}
  void SetCenterPoint(TGPPointF point) { Flat().SetPathGradientCenterPoint(Handle(), point); }
  void SetCenterColor(std::uint32_t argb) { Flat().SetPathGradientCenterColor(Handle(), argb); }
  void SetSurroundColors(std::span<const std::uint32_t> colors) {
    Flat().SetPathGradientSurroundColorsWithCount(Handle(), colors);
  }
  void SetInterpolationColors(std::span<const std::uint32_t> colors, std::span<const float> positions) {
    Flat().SetPathGradientPresetBlend(Handle(), colors, positions);
  }
  void SetWrapMode(TGPWrapMode wrap) { Flat().SetPathGradientWrapMode(Handle(), wrap); }
};

class TGPRegion : public TGPOwned<TGPRegionObject, &IGDIPFlat::DeleteRegion> {
 public:
  TGPRegion(IGDIPFlat& flat, const TGPRectF& rect) : TGPOwned(flat, flat.CreateRegionRect(rect)) {}
  TGPRegion(IGDIPFlat& flat, const TGPGraphicsPath& path)
      : TGPOwned(flat, flat.CreateRegionPath(path.Handle())) {}
};

// An image decoded from its encoded bytes. Raises EGDIPImageMemory when no memory for decoding can be had;
// bytes GDI+ cannot read give an image that is not Loaded and draws nothing.
class TGPImage : public TGPOwned<TGPImageObject, &IGDIPFlat::DisposeImage> {
 public:
  TGPImage(IGDIPFlat& flat, std::span<const std::uint8_t> bytes);
  bool Loaded() const { return Handle() != nullptr; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool IsBitmapFormat() const { return Flat().IsBitmapFormat(Handle()); }
  std::uint32_t Pixel(int x, int y) const { return Flat().GetImagePixel(Handle(), x, y); }

 private:
  static TGPImageObject* Decode(IGDIPFlat& flat, std::span<const std::uint8_t> bytes);
  int FWidth = 0;
  int FHeight = 0;
};

class EGDIPImageMemory : public std::runtime_error {
 public:
  EGDIPImageMemory() : std::runtime_error("Could not allocate memory for image") {}
};

class TGPGraphics : public TGPOwned<TGPGraphicsObject, &IGDIPFlat::DeleteGraphics> {
 public:
  // Takes over `graphics` (made on a device context by the platform layer).
  TGPGraphics(IGDIPFlat& flat, TGPGraphicsObject* graphics) : TGPOwned(flat, graphics) {}

  // A colour value with an opacity as GDI+ takes it, system colours resolved now.
  std::uint32_t ARGB(std::uint8_t alpha, TColor color) const;

  TGPSmoothingMode GetSmoothingMode() const { return Flat().GetSmoothingMode(Handle()); }
  void SetSmoothingMode(TGPSmoothingMode mode) { Flat().SetSmoothingMode(Handle(), mode); }
  void SetClip(const TGPRegion& region) { Flat().SetClipRegion(Handle(), region.Handle()); }
  void ResetClip() { Flat().ResetClip(Handle()); }

  void FillRectangle(const TGPBrush& brush, const TGPRectF& rect) {
    Flat().FillRectangle(Handle(), brush.Handle(), rect);
  }
  void FillEllipse(const TGPBrush& brush, const TGPRectF& rect) {
    Flat().FillEllipse(Handle(), brush.Handle(), rect);
  }
  void FillPath(const TGPBrush& brush, const TGPGraphicsPath& path) {
    Flat().FillPath(Handle(), brush.Handle(), path.Handle());
  }
  void DrawRectangle(const TGPPen& pen, const TGPRectF& rect) {
    Flat().DrawRectangle(Handle(), pen.Handle(), rect);
  }
  void DrawEllipse(const TGPPen& pen, const TGPRectF& rect) {
    Flat().DrawEllipse(Handle(), pen.Handle(), rect);
  }
  void DrawPath(const TGPPen& pen, const TGPGraphicsPath& path) {
    Flat().DrawPath(Handle(), pen.Handle(), path.Handle());
  }
  void DrawLine(const TGPPen& pen, TGPPointF from, TGPPointF to) {
    Flat().DrawLine(Handle(), pen.Handle(), from, to);
  }
  void DrawImage(const TGPImage& image, const TGPRect& rect) {
    Flat().DrawImageRect(Handle(), image.Handle(), rect);
  }
  void DrawImageColorKey(const TGPImage& image, const TGPRect& rect, std::uint32_t keyArgb) {
    Flat().DrawImageRectColorKey(Handle(), image.Handle(), rect, keyArgb);
  }
};

// Clips `graphics` to a region for a scope; the clip is removed at its end, however the scope ends.
class TGPClipScope {
 public:
  TGPClipScope(TGPGraphics& graphics, const TGPRegion& region) : FGraphics(graphics) {
    graphics.SetClip(region);
  }
  ~TGPClipScope() { FGraphics.ResetClip(); }
  TGPClipScope(const TGPClipScope&) = delete;
  TGPClipScope& operator=(const TGPClipScope&) = delete;

 private:
  TGPGraphics& FGraphics;
};

// A smoothing mode for a scope; the mode before is set again at its end.
class TGPSmoothingScope {
 public:
  TGPSmoothingScope(TGPGraphics& graphics, TGPSmoothingMode mode)
      : FGraphics(graphics), FPrevious(graphics.GetSmoothingMode()) {
    graphics.SetSmoothingMode(mode);
  }
  ~TGPSmoothingScope() { FGraphics.SetSmoothingMode(FPrevious); }
  TGPSmoothingScope(const TGPSmoothingScope&) = delete;
  TGPSmoothingScope& operator=(const TGPSmoothingScope&) = delete;

 private:
  TGPGraphics& FGraphics;
  TGPSmoothingMode FPrevious;
};
