#pragma once
// A GDI+ that draws nothing and writes down every call instead, one line per call, with its handles named by
// kind and number ("brush1", "path2") and its numbers in their shortest exact form. It keeps track of the
// objects alive, so that a test sees every one deleted exactly once.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GDIPObjects.h"

class TRecordingGDIPlus final : public IGDIPFlat {
 public:
  TRecordingGDIPlus();
  ~TRecordingGDIPlus() override;

  // A graphics to draw on; its own calls name no handle.
  TGPGraphics& Graphics() { return *FGraphics; }
  // The calls so far; Clear forgets them.
  const std::vector<std::string>& Calls() const { return FCalls; }
  void Clear() { FCalls.clear(); }
  // Handles made and not deleted (the graphics not counted), and deletions of handles that were not alive.
  std::vector<std::string> Alive() const;
  const std::vector<std::string>& Faults() const { return FFaults; }

  // Encoded bytes the recorder decodes: {'I', width, height} is an image of that size, {'B', width, height} a
  // BMP image whose pixel (x, y) has the colour 0xFF00xxyy, "nomem" has no memory for decoding, anything else
  // is no image.
  static std::vector<std::uint8_t> ImageBytes(std::uint8_t width, std::uint8_t height) {
    return {'I', width, height};
  }
  static std::vector<std::uint8_t> BitmapBytes(std::uint8_t width, std::uint8_t height) {
    return {'B', width, height};
  }
  static std::vector<std::uint8_t> NoMemoryBytes() { return {'n', 'o', 'm', 'e', 'm'}; }
  // System colour n is 0x00nnnnnn.
  std::uint32_t SystemColor(int index) override { return 0x00010101u * static_cast<std::uint32_t>(index); }

  void DeleteGraphics(TGPGraphicsObject* graphics) override;
  TGPSmoothingMode GetSmoothingMode(TGPGraphicsObject* graphics) override;
  void SetSmoothingMode(TGPGraphicsObject* graphics, TGPSmoothingMode mode) override;
  void SetClipRegion(TGPGraphicsObject* graphics, TGPRegionObject* region) override;
  void ResetClip(TGPGraphicsObject* graphics) override;
  void FillRectangle(TGPGraphicsObject* graphics, TGPBrushObject* brush, const TGPRectF& rect) override;
  void FillEllipse(TGPGraphicsObject* graphics, TGPBrushObject* brush, const TGPRectF& rect) override;
  void FillPath(TGPGraphicsObject* graphics, TGPBrushObject* brush, TGPPathObject* path) override;
  void DrawRectangle(TGPGraphicsObject* graphics, TGPPenObject* pen, const TGPRectF& rect) override;
  void DrawEllipse(TGPGraphicsObject* graphics, TGPPenObject* pen, const TGPRectF& rect) override;
  void DrawPath(TGPGraphicsObject* graphics, TGPPenObject* pen, TGPPathObject* path) override;
  void DrawLine(TGPGraphicsObject* graphics, TGPPenObject* pen, TGPPointF from, TGPPointF to) override;
  void DrawImageRect(TGPGraphicsObject* graphics, TGPImageObject* image, const TGPRect& rect) override;
  void DrawImageRectColorKey(TGPGraphicsObject* graphics, TGPImageObject* image, const TGPRect& rect,
                             std::uint32_t keyArgb) override;

  TGPBrushObject* CreateSolidFill(std::uint32_t argb) override;
  TGPBrushObject* CreateLineBrushFromRect(const TGPRectF& rect, std::uint32_t color1, std::uint32_t color2,
                                          TGPLinearGradientMode mode, TGPWrapMode wrap) override;
  TGPBrushObject* CreateLineBrushFromRectWithAngle(const TGPRectF& rect, std::uint32_t color1,
                                                   std::uint32_t color2, float angle, bool isAngleScalable,
                                                   TGPWrapMode wrap) override;
  void SetLineGammaCorrection(TGPBrushObject* brush, bool useGammaCorrection) override;
  TGPBrushObject* CreateHatchBrush(int hatchStyle, std::uint32_t foreground,
                                   std::uint32_t background) override;
  TGPBrushObject* CreatePathGradientFromPath(TGPPathObject* path) override;
  void SetPathGradientCenterPoint(TGPBrushObject* brush, TGPPointF point) override;
  void SetPathGradientCenterColor(TGPBrushObject* brush, std::uint32_t argb) override;
  void SetPathGradientSurroundColorsWithCount(TGPBrushObject* brush,
                                              std::span<const std::uint32_t> colors) override;
  void SetPathGradientPresetBlend(TGPBrushObject* brush, std::span<const std::uint32_t> colors,
                                  std::span<const float> positions) override;
  void SetPathGradientWrapMode(TGPBrushObject* brush, TGPWrapMode wrap) override;
  TGPBrushObject* CreateTexture(TGPImageObject* image, TGPWrapMode wrap) override;
  void ScaleTextureTransform(TGPBrushObject* brush, float sx, float sy) override;
  void DeleteBrush(TGPBrushObject* brush) override;

  TGPPenObject* CreatePen1(std::uint32_t argb, float width) override;
  void SetPenDashStyle(TGPPenObject* pen, TGPDashStyle style) override;
  void DeletePen(TGPPenObject* pen) override;

  TGPPathObject* CreatePath(TGPFillMode mode) override;
  void AddPathLine(TGPPathObject* path, TGPPointF from, TGPPointF to) override;
  void AddPathArc(TGPPathObject* path, const TGPRectF& box, float startAngle, float sweepAngle) override;
  void AddPathEllipse(TGPPathObject* path, const TGPRectF& rect) override;
  void ClosePathFigure(TGPPathObject* path) override;
  void DeletePath(TGPPathObject* path) override;

  TGPRegionObject* CreateRegionRect(const TGPRectF& rect) override;
  TGPRegionObject* CreateRegionPath(TGPPathObject* path) override;
  void DeleteRegion(TGPRegionObject* region) override;

  TGPImageLoad LoadImage(std::span<const std::uint8_t> bytes, TGPImageObject*& image) override;
  void GetImageSize(TGPImageObject* image, int& width, int& height) override;
  bool IsBitmapFormat(TGPImageObject* image) override;
  std::uint32_t GetImagePixel(TGPImageObject* image, int x, int y) override;
  void DisposeImage(TGPImageObject* image) override;

 private:
  // A new live handle of `kind`; the pointer only carries its number.
  template <class Object>
  Object* Make(const std::string& kind);
  template <class Object>
  std::string Name(Object* handle) const;
  template <class Object>
  void Delete(const char* call, Object* handle);
  void Record(std::string line) { FCalls.push_back(std::move(line)); }

  std::vector<std::string> FCalls;
  std::vector<std::string> FFaults;
  std::map<std::uintptr_t, std::string> FAlive;  // number -> name
  std::map<std::uintptr_t, std::pair<int, int>> FImageSizes;
  std::map<std::uintptr_t, bool> FImageIsBitmap;
  std::map<std::string, int> FCounts;  // per kind
  std::uintptr_t FNext = 1;
  TGPSmoothingMode FSmoothing = TGPSmoothingMode::Default;
  std::unique_ptr<TGPGraphics> FGraphics;
};

// Text forms of the recorded values, for expected lines.
std::string Num(float value);
std::string Rect(const TGPRectF& r);
std::string Hex(std::uint32_t argb);
