/*
 * Stands in for the GDI+ flat calls by recording each one as a line of text instead of painting.
 * Handles are counter values cast to the pointer types: Make takes the next number from FNext,
 * names it by kind and per-kind count such as brush3, and keeps it in FAlive until a Delete call
 * removes it. Every recorded line names its handles through Name, so a deleted or never-made
 * handle shows as dead or null. Images come from small byte arrays; LoadImage keeps their size and
 * whether they are bitmaps, and the size, format and pixel queries answer from that.
 */
#include "RecordingGDIPlus.h"

#include <charconv>
#include <cstdio>

// std::to_chars without a format gives the shortest text that reads back as the same float. So
// 156.55f prints as 156.55, 444.0f as 444 and 0.1f as 0.1, which the expected strings rely on.
std::string Num(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// Rectangles print as (x, y, width, height), not as corners.
std::string Rect(const TGPRectF& r) {
  return "(" + Num(r.X) + ", " + Num(r.Y) + ", " + Num(r.Width) + ", " + Num(r.Height) + ")";
}

// Prints eight upper-case hex digits with leading zeros, alpha first: alpha 0x80 over black prints
// as 80000000.
std::string Hex(std::uint32_t argb) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", argb);
  return text;
}

namespace {

// Points print as (x, y); segments join two of them with a hyphen.
std::string Point(TGPPointF p) {
  return "(" + Num(p.X) + ", " + Num(p.Y) + ")";
}

// Each colour is preceded by a space, so the result appends directly after a handle name.
std::string Colors(std::span<const std::uint32_t> colors) {
  std::string text;
  for (const std::uint32_t c : colors)
    text += " " + Hex(c);
  return text;
}

// Values outside the five named modes print as ?.
const char* WrapName(TGPWrapMode wrap) {
  switch (wrap) {
    case TGPWrapMode::Tile:
      return "Tile";
    case TGPWrapMode::TileFlipX:
      return "TileFlipX";
    case TGPWrapMode::TileFlipY:
      return "TileFlipY";
    case TGPWrapMode::TileFlipXY:
      return "TileFlipXY";
    case TGPWrapMode::Clamp:
      return "Clamp";
  }
  return "?";
}

// Values outside the four named modes print as ?.
const char* LinearName(TGPLinearGradientMode mode) {
  switch (mode) {
    case TGPLinearGradientMode::Horizontal:
      return "Horizontal";
    case TGPLinearGradientMode::Vertical:
      return "Vertical";
    case TGPLinearGradientMode::ForwardDiagonal:
      return "ForwardDiagonal";
    case TGPLinearGradientMode::BackwardDiagonal:
      return "BackwardDiagonal";
  }
  return "?";
}

}  // namespace

// The graphics object gets the fixed handle 0xFFFF rather than one from Make, so it has no name in
// FAlive and DeleteGraphics records nothing.
TRecordingGDIPlus::TRecordingGDIPlus() {
  FGraphics =
      std::make_unique<TGPGraphics>(*this, reinterpret_cast<TGPGraphicsObject*>(std::uintptr_t{0xFFFF}));
}

TRecordingGDIPlus::~TRecordingGDIPlus() = default;

// Returns the names of every handle not yet deleted, in FAlive's iteration order.
std::vector<std::string> TRecordingGDIPlus::Alive() const {
  std::vector<std::string> names;
  for (const auto& [number, name] : FAlive)
    names.push_back(name);
  return names;
}

// FNext gives each handle a distinct number across kinds, while FCounts numbers the names per
// kind. Neither is reset here, so names keep counting for the recorder's whole life.
template <class Object>
Object* TRecordingGDIPlus::Make(const std::string& kind) {
  const std::uintptr_t number = FNext++;
  const std::string name = kind + std::to_string(++FCounts[kind]);
  FAlive[number] = name;
  return reinterpret_cast<Object*>(number);
}

// A null handle prints as null, and one not in FAlive, such as a deleted one, prints as dead. The
// expected text then shows a use after delete instead of crashing.
template <class Object>
std::string TRecordingGDIPlus::Name(Object* handle) const {
  if (!handle)
    return "null";
  const auto found = FAlive.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == FAlive.end() ? "dead" : found->second;
}

// Deleting a handle that is not alive adds a fault and records nothing. Otherwise the line uses
// the name before it is erased, so a second delete of the same handle becomes a fault.
template <class Object>
void TRecordingGDIPlus::Delete(const char* call, Object* handle) {
  const auto found = FAlive.find(reinterpret_cast<std::uintptr_t>(handle));
  if (found == FAlive.end()) {
    FFaults.push_back(std::string(call) + " of a handle that is not alive");
    return;
  }
  Record(std::string(call) + " " + found->second);
  FAlive.erase(found);
}

void TRecordingGDIPlus::DeleteGraphics(TGPGraphicsObject*) {}

// Returns the mode last set, so code that saves and restores the mode sees its own value.
// SetSmoothingMode records the enum as its integer.
TGPSmoothingMode TRecordingGDIPlus::GetSmoothingMode(TGPGraphicsObject*) {
  return FSmoothing;
}

void TRecordingGDIPlus::SetSmoothingMode(TGPGraphicsObject*, TGPSmoothingMode mode) {
  FSmoothing = mode;
  Record("SetSmoothingMode " + std::to_string(static_cast<int>(mode)));
}

void TRecordingGDIPlus::SetClipRegion(TGPGraphicsObject*, TGPRegionObject* region) {
  Record("SetClipRegion " + Name(region));
}

void TRecordingGDIPlus::ResetClip(TGPGraphicsObject*) {
  Record("ResetClip");
}

void TRecordingGDIPlus::FillRectangle(TGPGraphicsObject*, TGPBrushObject* brush, const TGPRectF& rect) {
  Record("FillRectangle " + Name(brush) + " " + Rect(rect));
}

void TRecordingGDIPlus::FillEllipse(TGPGraphicsObject*, TGPBrushObject* brush, const TGPRectF& rect) {
  Record("FillEllipse " + Name(brush) + " " + Rect(rect));
}

void TRecordingGDIPlus::FillPath(TGPGraphicsObject*, TGPBrushObject* brush, TGPPathObject* path) {
  Record("FillPath " + Name(brush) + " " + Name(path));
}

void TRecordingGDIPlus::DrawRectangle(TGPGraphicsObject*, TGPPenObject* pen, const TGPRectF& rect) {
  Record("DrawRectangle " + Name(pen) + " " + Rect(rect));
}

void TRecordingGDIPlus::DrawEllipse(TGPGraphicsObject*, TGPPenObject* pen, const TGPRectF& rect) {
  Record("DrawEllipse " + Name(pen) + " " + Rect(rect));
}

void TRecordingGDIPlus::DrawPath(TGPGraphicsObject*, TGPPenObject* pen, TGPPathObject* path) {
  Record("DrawPath " + Name(pen) + " " + Name(path));
}

void TRecordingGDIPlus::DrawLine(TGPGraphicsObject*, TGPPenObject* pen, TGPPointF from, TGPPointF to) {
  Record("DrawLine " + Name(pen) + " " + Point(from) + "-" + Point(to));
}

// Integer rectangles print through std::to_string, so they never show a fraction.
void TRecordingGDIPlus::DrawImageRect(TGPGraphicsObject*, TGPImageObject* image, const TGPRect& r) {
  Record("DrawImageRect " + Name(image) + " (" + std::to_string(r.X) + ", " + std::to_string(r.Y) + ", " +
         std::to_string(r.Width) + ", " + std::to_string(r.Height) + ")");
}

void TRecordingGDIPlus::DrawImageRectColorKey(TGPGraphicsObject*, TGPImageObject* image, const TGPRect& r,
                                              std::uint32_t keyArgb) {
  Record("DrawImageRectColorKey " + Name(image) + " (" + std::to_string(r.X) + ", " + std::to_string(r.Y) +
         ", " + std::to_string(r.Width) + ", " + std::to_string(r.Height) + ") " + Hex(keyArgb));
}

// The handle is made before recording, so the line carries its fresh name.
TGPBrushObject* TRecordingGDIPlus::CreateSolidFill(std::uint32_t argb) {
  auto* brush = Make<TGPBrushObject>("brush");
  Record("CreateSolidFill " + Name(brush) + " " + Hex(argb));
  return brush;
}

TGPBrushObject* TRecordingGDIPlus::CreateLineBrushFromRect(const TGPRectF& rect, std::uint32_t color1,
                                                           std::uint32_t color2, TGPLinearGradientMode mode,
                                                           TGPWrapMode wrap) {
  auto* brush = Make<TGPBrushObject>("brush");
  Record("CreateLineBrushFromRect " + Name(brush) + " " + Rect(rect) + " " + Hex(color1) + " " + Hex(color2) +
         " " + LinearName(mode) + " " + WrapName(wrap));
  return brush;
}

TGPBrushObject* TRecordingGDIPlus::CreateLineBrushFromRectWithAngle(const TGPRectF& rect,
                                                                    std::uint32_t color1,
                                                                    std::uint32_t color2, float angle,
                                                                    bool isAngleScalable, TGPWrapMode wrap) {
  auto* brush = Make<TGPBrushObject>("brush");
  Record("CreateLineBrushFromRectWithAngle " + Name(brush) + " " + Rect(rect) + " " + Hex(color1) + " " +
         Hex(color2) + " " + Num(angle) + (isAngleScalable ? " scalable " : " fixed ") + WrapName(wrap));
  return brush;
}

void TRecordingGDIPlus::SetLineGammaCorrection(TGPBrushObject* brush, bool use) {
  Record("SetLineGammaCorrection " + Name(brush) + (use ? " on" : " off"));
}

TGPBrushObject* TRecordingGDIPlus::CreateHatchBrush(int hatchStyle, std::uint32_t foreground,
                                                    std::uint32_t background) {
  auto* brush = Make<TGPBrushObject>("brush");
  Record("CreateHatchBrush " + Name(brush) + " " + std::to_string(hatchStyle) + " " + Hex(foreground) + " " +
         Hex(background));
  return brush;
}

TGPBrushObject* TRecordingGDIPlus::CreatePathGradientFromPath(TGPPathObject* path) {
  auto* brush = Make<TGPBrushObject>("brush");
  Record("CreatePathGradientFromPath " + Name(brush) + " " + Name(path));
  return brush;
}

void TRecordingGDIPlus::SetPathGradientCenterPoint(TGPBrushObject* brush, TGPPointF point) {
  Record("SetPathGradientCenterPoint " + Name(brush) + " " + Point(point));
}

void TRecordingGDIPlus::SetPathGradientCenterColor(TGPBrushObject* brush, std::uint32_t argb) {
  Record("SetPathGradientCenterColor " + Name(brush) + " " + Hex(argb));
}

void TRecordingGDIPlus::SetPathGradientSurroundColorsWithCount(TGPBrushObject* brush,
                                                               std::span<const std::uint32_t> colors) {
  Record("SetPathGradientSurroundColorsWithCount " + Name(brush) + Colors(colors));
}

// Prints the colours first, then the word at and the positions, as in 00000000 B4808080 B4808080
// at 0 0.1 1.
void TRecordingGDIPlus::SetPathGradientPresetBlend(TGPBrushObject* brush,
                                                   std::span<const std::uint32_t> colors,
                                                   std::span<const float> positions) {
  std::string text = "SetPathGradientPresetBlend " + Name(brush) + Colors(colors) + " at";
  for (const float p : positions)
    text += " " + Num(p);
  Record(text);
}

void TRecordingGDIPlus::SetPathGradientWrapMode(TGPBrushObject* brush, TGPWrapMode wrap) {
  Record("SetPathGradientWrapMode " + Name(brush) + " " + WrapName(wrap));
}

TGPBrushObject* TRecordingGDIPlus::CreateTexture(TGPImageObject* image, TGPWrapMode wrap) {
  auto* brush = Make<TGPBrushObject>("brush");
  Record("CreateTexture " + Name(brush) + " " + Name(image) + " " + WrapName(wrap));
  return brush;
}

void TRecordingGDIPlus::ScaleTextureTransform(TGPBrushObject* brush, float sx, float sy) {
  Record("ScaleTextureTransform " + Name(brush) + " " + Num(sx) + " " + Num(sy));
}

// Brushes of every kind share this delete, and their names count across solid, line, hatch, path
// and texture brushes alike.
void TRecordingGDIPlus::DeleteBrush(TGPBrushObject* brush) {
  Delete("DeleteBrush", brush);
}

TGPPenObject* TRecordingGDIPlus::CreatePen1(std::uint32_t argb, float width) {
  auto* pen = Make<TGPPenObject>("pen");
  Record("CreatePen1 " + Name(pen) + " " + Hex(argb) + " " + Num(width));
  return pen;
}

void TRecordingGDIPlus::SetPenDashStyle(TGPPenObject* pen, TGPDashStyle style) {
  Record("SetPenDashStyle " + Name(pen) + " " + std::to_string(static_cast<int>(style)));
}

void TRecordingGDIPlus::DeletePen(TGPPenObject* pen) {
  Delete("DeletePen", pen);
}

// Any mode other than Alternate prints as Winding.
TGPPathObject* TRecordingGDIPlus::CreatePath(TGPFillMode mode) {
  auto* path = Make<TGPPathObject>("path");
  Record("CreatePath " + Name(path) + (mode == TGPFillMode::Alternate ? " Alternate" : " Winding"));
  return path;
}

void TRecordingGDIPlus::AddPathLine(TGPPathObject* path, TGPPointF from, TGPPointF to) {
  Record("AddPathLine " + Name(path) + " " + Point(from) + "-" + Point(to));
}

void TRecordingGDIPlus::AddPathArc(TGPPathObject* path, const TGPRectF& box, float startAngle,
                                   float sweepAngle) {
  Record("AddPathArc " + Name(path) + " " + Rect(box) + " " + Num(startAngle) + " " + Num(sweepAngle));
}

void TRecordingGDIPlus::AddPathEllipse(TGPPathObject* path, const TGPRectF& rect) {
  Record("AddPathEllipse " + Name(path) + " " + Rect(rect));
}

void TRecordingGDIPlus::ClosePathFigure(TGPPathObject* path) {
  Record("ClosePathFigure " + Name(path));
}

void TRecordingGDIPlus::DeletePath(TGPPathObject* path) {
  Delete("DeletePath", path);
}

TGPRegionObject* TRecordingGDIPlus::CreateRegionRect(const TGPRectF& rect) {
  auto* region = Make<TGPRegionObject>("region");
  Record("CreateRegionRect " + Name(region) + " " + Rect(rect));
  return region;
}

TGPRegionObject* TRecordingGDIPlus::CreateRegionPath(TGPPathObject* path) {
  auto* region = Make<TGPRegionObject>("region");
  Record("CreateRegionPath " + Name(region) + " " + Name(path));
  return region;
}

void TRecordingGDIPlus::DeleteRegion(TGPRegionObject* region) {
  Delete("DeleteRegion", region);
}

TGPImageLoad TRecordingGDIPlus::LoadImage(std::span<const std::uint8_t> bytes, TGPImageObject*& image) {
  if (bytes.size() == 5 && std::equal(bytes.begin(), bytes.end(), NoMemoryBytes().begin())) {
    Record("LoadImage no memory");
    return TGPImageLoad::NoMemory;
  }
  if (bytes.size() != 3 || (bytes[0] != 'I' && bytes[0] != 'B')) {
    Record("LoadImage no image");
    return TGPImageLoad::Failed;
  }
  image = Make<TGPImageObject>("image");
  FImageSizes[reinterpret_cast<std::uintptr_t>(image)] = {bytes[1], bytes[2]};
  FImageIsBitmap[reinterpret_cast<std::uintptr_t>(image)] = bytes[0] == 'B';
  Record("LoadImage " + Name(image));
  return TGPImageLoad::Loaded;
}

// at throws std::out_of_range for a handle LoadImage never made. Entries are not removed by
// DisposeImage, so a disposed handle still answers.
void TRecordingGDIPlus::GetImageSize(TGPImageObject* image, int& width, int& height) {
  const auto [w, h] = FImageSizes.at(reinterpret_cast<std::uintptr_t>(image));
  width = w;
  height = h;
}

bool TRecordingGDIPlus::IsBitmapFormat(TGPImageObject* image) {
  return FImageIsBitmap.at(reinterpret_cast<std::uintptr_t>(image));
}

// The pixel is opaque, with x in the green byte and y in the blue byte: (0, 7) gives FF000007.
std::uint32_t TRecordingGDIPlus::GetImagePixel(TGPImageObject* image, int x, int y) {
  Record("GetImagePixel " + Name(image) + " " + std::to_string(x) + " " + std::to_string(y));
  return 0xFF000000u | static_cast<std::uint32_t>(x) << 8 | static_cast<std::uint32_t>(y);
}

// Recorded as DisposeImage with the image's name, through the same alive check as the other
// deletes.
void TRecordingGDIPlus::DisposeImage(TGPImageObject* image) {
  Delete("DisposeImage", image);
}
