#pragma once
// The flat GDI+ functions that the busy indicator and its fill draw with, as one interface: the Windows
// implementation forwards each call to gdiplus, a recording one lets the drawing logic run without Windows.
// Objects are opaque handles; the owning wrappers of GDIPObjects.h create and delete them. Status results are
// not reported: a call that fails draws nothing, and a failed creation gives a null handle.

#include <cstddef>
#include <cstdint>
#include <span>

#include "GPGeometry.h"

struct TGPGraphicsObject;
struct TGPBrushObject;
struct TGPPenObject;
struct TGPPathObject;
struct TGPRegionObject;
struct TGPImageObject;

// GDI+'s own numbers, passed through unchanged.
enum class TGPSmoothingMode : int { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4 };
enum class TGPFillMode : int { Alternate = 0, Winding = 1 };
enum class TGPLinearGradientMode : int {
  Horizontal = 0,
  Vertical = 1,
  ForwardDiagonal = 2,
  BackwardDiagonal = 3
};
enum class TGPWrapMode : int { Tile = 0, TileFlipX = 1, TileFlipY = 2, TileFlipXY = 3, Clamp = 4 };
enum class TGPDashStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

// Integer rectangle of an image drawn scaled: left, top, width, height.
struct TGPRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TGPRect&, const TGPRect&) = default;
};

// How decoding encoded image bytes ended.
enum class TGPImageLoad { Loaded, NoMemory, Failed };

class IGDIPFlat {
 public:
  virtual ~IGDIPFlat() = default;

  // The current 0x00BBGGRR value of system colour `index`: drawing resolves system colours when it draws.
  virtual std::uint32_t SystemColor(int index) = 0;

  virtual void DeleteGraphics(TGPGraphicsObject* graphics) = 0;
  virtual TGPSmoothingMode GetSmoothingMode(TGPGraphicsObject* graphics) = 0;
  virtual void SetSmoothingMode(TGPGraphicsObject* graphics, TGPSmoothingMode mode) = 0;
  // Replaces the clip.
  virtual void SetClipRegion(TGPGraphicsObject* graphics, TGPRegionObject* region) = 0;
  virtual void ResetClip(TGPGraphicsObject* graphics) = 0;
  virtual void FillRectangle(TGPGraphicsObject* graphics, TGPBrushObject* brush, const TGPRectF& rect) = 0;
  virtual void FillEllipse(TGPGraphicsObject* graphics, TGPBrushObject* brush, const TGPRectF& rect) = 0;
  virtual void FillPath(TGPGraphicsObject* graphics, TGPBrushObject* brush, TGPPathObject* path) = 0;
  virtual void DrawRectangle(TGPGraphicsObject* graphics, TGPPenObject* pen, const TGPRectF& rect) = 0;
  virtual void DrawEllipse(TGPGraphicsObject* graphics, TGPPenObject* pen, const TGPRectF& rect) = 0;
  virtual void DrawPath(TGPGraphicsObject* graphics, TGPPenObject* pen, TGPPathObject* path) = 0;
  virtual void DrawLine(TGPGraphicsObject* graphics, TGPPenObject* pen, TGPPointF from, TGPPointF to) = 0;
  virtual void DrawImageRect(TGPGraphicsObject* graphics, TGPImageObject* image, const TGPRect& rect) = 0;
  // As DrawImageRect, leaving out the pixels whose colour is `keyArgb` (its alpha ignored).
  virtual void DrawImageRectColorKey(TGPGraphicsObject* graphics, TGPImageObject* image, const TGPRect& rect,
                                     std::uint32_t keyArgb) = 0;

  virtual TGPBrushObject* CreateSolidFill(std::uint32_t argb) = 0;
  virtual TGPBrushObject* CreateLineBrushFromRect(const TGPRectF& rect, std::uint32_t color1,
                                                  std::uint32_t color2, TGPLinearGradientMode mode,
                                                  TGPWrapMode wrap) = 0;
  virtual TGPBrushObject* CreateLineBrushFromRectWithAngle(const TGPRectF& rect, std::uint32_t color1,
                                                           std::uint32_t color2, float angle,
                                                           bool isAngleScalable, TGPWrapMode wrap) = 0;
  virtual void SetLineGammaCorrection(TGPBrushObject* brush, bool useGammaCorrection) = 0;
  virtual TGPBrushObject* CreateHatchBrush(int hatchStyle, std::uint32_t foreground,
                                           std::uint32_t background) = 0;
  virtual TGPBrushObject* CreatePathGradientFromPath(TGPPathObject* path) = 0;
  virtual void SetPathGradientCenterPoint(TGPBrushObject* brush, TGPPointF point) = 0;
  virtual void SetPathGradientCenterColor(TGPBrushObject* brush, std::uint32_t argb) = 0;
  virtual void SetPathGradientSurroundColorsWithCount(TGPBrushObject* brush,
                                                      std::span<const std::uint32_t> colors) = 0;
  virtual void SetPathGradientPresetBlend(TGPBrushObject* brush, std::span<const std::uint32_t> colors,
                                          std::span<const float> positions) = 0;
  virtual void SetPathGradientWrapMode(TGPBrushObject* brush, TGPWrapMode wrap) = 0;
  virtual TGPBrushObject* CreateTexture(TGPImageObject* image, TGPWrapMode wrap) = 0;
  // Scales the texture's tiles by `sx` horizontally and `sy` vertically.
  virtual void ScaleTextureTransform(TGPBrushObject* brush, float sx, float sy) = 0;
  virtual void DeleteBrush(TGPBrushObject* brush) = 0;

  // A pen of `width` world units.
  virtual TGPPenObject* CreatePen1(std::uint32_t argb, float width) = 0;
  virtual void SetPenDashStyle(TGPPenObject* pen, TGPDashStyle style) = 0;
  virtual void DeletePen(TGPPenObject* pen) = 0;

  virtual TGPPathObject* CreatePath(TGPFillMode mode) = 0;
  virtual void AddPathLine(TGPPathObject* path, TGPPointF from, TGPPointF to) = 0;
  virtual void AddPathArc(TGPPathObject* path, const TGPRectF& box, float startAngle, float sweepAngle) = 0;
  virtual void AddPathEllipse(TGPPathObject* path, const TGPRectF& rect) = 0;
  virtual void ClosePathFigure(TGPPathObject* path) = 0;
  virtual void DeletePath(TGPPathObject* path) = 0;

  virtual TGPRegionObject* CreateRegionRect(const TGPRectF& rect) = 0;
  virtual TGPRegionObject* CreateRegionPath(TGPPathObject* path) = 0;
  virtual void DeleteRegion(TGPRegionObject* region) = 0;

  // Decodes encoded image bytes (any format GDI+ reads); the image is set only when Loaded.
  virtual TGPImageLoad LoadImage(std::span<const std::uint8_t> bytes, TGPImageObject*& image) = 0;
  virtual void GetImageSize(TGPImageObject* image, int& width, int& height) = 0;
  // True for an image decoded from the platform's bitmap format (BMP).
  virtual bool IsBitmapFormat(TGPImageObject* image) = 0;
  // The ARGB colour of one pixel; 0 outside the image.
  virtual std::uint32_t GetImagePixel(TGPImageObject* image, int x, int y) = 0;
  virtual void DisposeImage(TGPImageObject* image) = 0;
};
