// Each call goes to the flat GDI+ function of the same name, its status ignored; a failed creation leaves the
// handle null.

#include "GDIPFlatWin.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <vector>

#include "GDIPSession.h"
#include "Handles.h"

namespace {

namespace gp = Gdiplus;
namespace gpf = Gdiplus::DllExports;

// Converts between the opaque handle types of IGDIPFlat and GDI+'s own object pointers; the
// pointer value is unchanged, so a handle made here and passed back through the interface reaches
// the same GDI+ object.
template <class To, class From>
To* As(From* handle) {
  return reinterpret_cast<To*>(handle);
}

// Copies a TGPRectF field by field into GDI+'s float rectangle, for the calls that take a
// rectangle by pointer rather than as four numbers.
gp::GpRectF Rect(const TGPRectF& r) {
  return gp::GpRectF{r.X, r.Y, r.Width, r.Height};
}

// An IStream over a copy of the bytes, released with the last reference.
struct TStreamTraits {
  using Handle = IStream*;
  static constexpr Handle Invalid() noexcept { return nullptr; }
  // Drops one reference; the stream, and with it the global memory block it was made on, goes away
  // only when GDI+ has also let go.
  static void Close(Handle stream) noexcept { stream->Release(); }
};
using TStream = TUniqueHandle<TStreamTraits>;

// Owns image attributes made for a single draw and disposes them when the owner leaves scope, on
// the early return too.
struct TImageAttributesTraits {
  using Handle = gp::GpImageAttributes*;
  static constexpr Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle attributes) noexcept { gpf::GdipDisposeImageAttributes(attributes); }
};
using TImageAttributes = TUniqueHandle<TImageAttributesTraits>;

// GDI+'s raw format of BMP images, written out here rather than linked from the import library.
constexpr GUID kImageFormatBMP{0xb96b3cab, 0x0728, 0x11d3, {0x9d, 0x7b, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// Holds no state, so one instance serves the whole process; each override casts handles with As
// and enum values with static_cast, which works because the enums carry GDI+'s own numbers.
class TGDIPFlatWin final : public IGDIPFlat {
 public:
  // GetSysColor already returns a COLORREF, which is the 0x00BBGGRR layout the interface promises.
  std::uint32_t SystemColor(int index) override { return GetSysColor(index); }

  void DeleteGraphics(TGPGraphicsObject* g) override { gpf::GdipDeleteGraphics(As<gp::GpGraphics>(g)); }
  TGPSmoothingMode GetSmoothingMode(TGPGraphicsObject* g) override {
    // Starts at Default so that a failed query returns Default rather than an unset value.
    gp::SmoothingMode mode = gp::SmoothingModeDefault;
    gpf::GdipGetSmoothingMode(As<gp::GpGraphics>(g), &mode);
    return static_cast<TGPSmoothingMode>(mode);
  }
  void SetSmoothingMode(TGPGraphicsObject* g, TGPSmoothingMode mode) override {
    gpf::GdipSetSmoothingMode(As<gp::GpGraphics>(g), static_cast<gp::SmoothingMode>(mode));
  }
  void SetClipRegion(TGPGraphicsObject* g, TGPRegionObject* region) override {
    gpf::GdipSetClipRegion(As<gp::GpGraphics>(g), As<gp::GpRegion>(region), gp::CombineModeReplace);
  }
  void ResetClip(TGPGraphicsObject* g) override { gpf::GdipResetClip(As<gp::GpGraphics>(g)); }
  void FillRectangle(TGPGraphicsObject* g, TGPBrushObject* brush, const TGPRectF& r) override {
    gpf::GdipFillRectangle(As<gp::GpGraphics>(g), As<gp::GpBrush>(brush), r.X, r.Y, r.Width, r.Height);
  }
  void FillEllipse(TGPGraphicsObject* g, TGPBrushObject* brush, const TGPRectF& r) override {
    gpf::GdipFillEllipse(As<gp::GpGraphics>(g), As<gp::GpBrush>(brush), r.X, r.Y, r.Width, r.Height);
  }
  void FillPath(TGPGraphicsObject* g, TGPBrushObject* brush, TGPPathObject* path) override {
    gpf::GdipFillPath(As<gp::GpGraphics>(g), As<gp::GpBrush>(brush), As<gp::GpPath>(path));
  }
  void DrawRectangle(TGPGraphicsObject* g, TGPPenObject* pen, const TGPRectF& r) override {
    gpf::GdipDrawRectangle(As<gp::GpGraphics>(g), As<gp::GpPen>(pen), r.X, r.Y, r.Width, r.Height);
  }
  void DrawEllipse(TGPGraphicsObject* g, TGPPenObject* pen, const TGPRectF& r) override {
    gpf::GdipDrawEllipse(As<gp::GpGraphics>(g), As<gp::GpPen>(pen), r.X, r.Y, r.Width, r.Height);
  }
  void DrawPath(TGPGraphicsObject* g, TGPPenObject* pen, TGPPathObject* path) override {
    gpf::GdipDrawPath(As<gp::GpGraphics>(g), As<gp::GpPen>(pen), As<gp::GpPath>(path));
  }
  void DrawLine(TGPGraphicsObject* g, TGPPenObject* pen, TGPPointF from, TGPPointF to) override {
    gpf::GdipDrawLine(As<gp::GpGraphics>(g), As<gp::GpPen>(pen), from.X, from.Y, to.X, to.Y);
  }
  void DrawImageRect(TGPGraphicsObject* g, TGPImageObject* image, const TGPRect& r) override {
    gpf::GdipDrawImageRectI(As<gp::GpGraphics>(g), As<gp::GpImage>(image), r.X, r.Y, r.Width, r.Height);
  }
  void DrawImageRectColorKey(TGPGraphicsObject* g, TGPImageObject* image, const TGPRect& r,
                             std::uint32_t keyArgb) override {
    gp::GpImageAttributes* made = nullptr;
    gpf::GdipCreateImageAttributes(&made);
    const TImageAttributes attributes(made);
    // Without attributes there is nothing to carry the colour key, so nothing is drawn.
    if (!attributes)
      return;
    // The low and high key are the same colour, so the key range holds one colour and only exact
    // matches are left out.
    gpf::GdipSetImageAttributesColorKeys(attributes.Get(), gp::ColorAdjustTypeDefault, TRUE, keyArgb,
                                         keyArgb);
    int width = 0;
    int height = 0;
    // The source rectangle is the whole image in pixels, so the image is scaled into r: an image
    // of 40 by 20 drawn into a rect 80 by 40 is doubled both ways.
    GetImageSize(image, width, height);
    gpf::GdipDrawImageRectRectI(As<gp::GpGraphics>(g), As<gp::GpImage>(image), r.X, r.Y, r.Width, r.Height, 0,
                                0, width, height, gp::UnitPixel, attributes.Get(), nullptr, nullptr);
  }

  TGPBrushObject* CreateSolidFill(std::uint32_t argb) override {
    gp::GpSolidFill* brush = nullptr;
    gpf::GdipCreateSolidFill(argb, &brush);
    return As<TGPBrushObject>(brush);
  }
  TGPBrushObject* CreateLineBrushFromRect(const TGPRectF& rect, std::uint32_t color1, std::uint32_t color2,
                                          TGPLinearGradientMode mode, TGPWrapMode wrap) override {
    gp::GpLineGradient* brush = nullptr;
    const gp::GpRectF r = Rect(rect);
    gpf::GdipCreateLineBrushFromRect(&r, color1, color2, static_cast<gp::LinearGradientMode>(mode),
                                     static_cast<gp::GpWrapMode>(wrap), &brush);
    return As<TGPBrushObject>(brush);
  }
  TGPBrushObject* CreateLineBrushFromRectWithAngle(const TGPRectF& rect, std::uint32_t color1,
                                                   std::uint32_t color2, float angle, bool isAngleScalable,
                                                   TGPWrapMode wrap) override {
    gp::GpLineGradient* brush = nullptr;
    const gp::GpRectF r = Rect(rect);
    // The flat API takes a Win32 BOOL, so the bool is turned into TRUE or FALSE here.
    gpf::GdipCreateLineBrushFromRectWithAngle(&r, color1, color2, angle, isAngleScalable ? TRUE : FALSE,
                                              static_cast<gp::GpWrapMode>(wrap), &brush);
    return As<TGPBrushObject>(brush);
  }
  void SetLineGammaCorrection(TGPBrushObject* brush, bool use) override {
    gpf::GdipSetLineGammaCorrection(As<gp::GpLineGradient>(brush), use ? TRUE : FALSE);
  }
  TGPBrushObject* CreateHatchBrush(int hatchStyle, std::uint32_t foreground,
                                   std::uint32_t background) override {
    gp::GpHatch* brush = nullptr;
    gpf::GdipCreateHatchBrush(static_cast<gp::GpHatchStyle>(hatchStyle), foreground, background, &brush);
    return As<TGPBrushObject>(brush);
  }
  TGPBrushObject* CreatePathGradientFromPath(TGPPathObject* path) override {
    gp::GpPathGradient* brush = nullptr;
    gpf::GdipCreatePathGradientFromPath(As<gp::GpPath>(path), &brush);
    return As<TGPBrushObject>(brush);
  }
  void SetPathGradientCenterPoint(TGPBrushObject* brush, TGPPointF point) override {
    const gp::GpPointF p{point.X, point.Y};
    gpf::GdipSetPathGradientCenterPoint(As<gp::GpPathGradient>(brush), &p);
  }
  void SetPathGradientCenterColor(TGPBrushObject* brush, std::uint32_t argb) override {
    gpf::GdipSetPathGradientCenterColor(As<gp::GpPathGradient>(brush), argb);
  }
  void SetPathGradientSurroundColorsWithCount(TGPBrushObject* brush,
                                              std::span<const std::uint32_t> colors) override {
    // Copied into a vector of gp::ARGB so the pointer handed to GDI+ has its element type; GDI+
    // takes the count by pointer and may write back how many colours it set, a value not used
    // here.
    const std::vector<gp::ARGB> argb(colors.begin(), colors.end());
    INT count = static_cast<INT>(argb.size());
    gpf::GdipSetPathGradientSurroundColorsWithCount(As<gp::GpPathGradient>(brush), argb.data(), &count);
  }
  void SetPathGradientPresetBlend(TGPBrushObject* brush, std::span<const std::uint32_t> colors,
                                  std::span<const float> positions) override {
    const std::vector<gp::ARGB> argb(colors.begin(), colors.end());
    // Passes only as many entries as both spans hold: 4 colours with 3 positions gives a count of
    // 3, so GDI+ reads no further into either array than it has.
    gpf::GdipSetPathGradientPresetBlend(As<gp::GpPathGradient>(brush), argb.data(), positions.data(),
                                        static_cast<INT>(std::min(argb.size(), positions.size())));
  }
  void SetPathGradientWrapMode(TGPBrushObject* brush, TGPWrapMode wrap) override {
    gpf::GdipSetPathGradientWrapMode(As<gp::GpPathGradient>(brush), static_cast<gp::GpWrapMode>(wrap));
  }
  TGPBrushObject* CreateTexture(TGPImageObject* image, TGPWrapMode wrap) override {
    gp::GpTexture* brush = nullptr;
    gpf::GdipCreateTexture(As<gp::GpImage>(image), static_cast<gp::GpWrapMode>(wrap), &brush);
    return As<TGPBrushObject>(brush);
  }
  void ScaleTextureTransform(TGPBrushObject* brush, float sx, float sy) override {
    // Prepend puts the scale before any transform the brush already has.
    gpf::GdipScaleTextureTransform(As<gp::GpTexture>(brush), sx, sy, gp::MatrixOrderPrepend);
  }
  void DeleteBrush(TGPBrushObject* brush) override { gpf::GdipDeleteBrush(As<gp::GpBrush>(brush)); }

  TGPPenObject* CreatePen1(std::uint32_t argb, float width) override {
    gp::GpPen* pen = nullptr;
    gpf::GdipCreatePen1(argb, width, gp::UnitWorld, &pen);
    return As<TGPPenObject>(pen);
  }
  void SetPenDashStyle(TGPPenObject* pen, TGPDashStyle style) override {
    gpf::GdipSetPenDashStyle(As<gp::GpPen>(pen), static_cast<gp::GpDashStyle>(style));
  }
  void DeletePen(TGPPenObject* pen) override { gpf::GdipDeletePen(As<gp::GpPen>(pen)); }

  TGPPathObject* CreatePath(TGPFillMode mode) override {
    gp::GpPath* path = nullptr;
    gpf::GdipCreatePath(static_cast<gp::GpFillMode>(mode), &path);
    return As<TGPPathObject>(path);
  }
  void AddPathLine(TGPPathObject* path, TGPPointF from, TGPPointF to) override {
    gpf::GdipAddPathLine(As<gp::GpPath>(path), from.X, from.Y, to.X, to.Y);
  }
  void AddPathArc(TGPPathObject* path, const TGPRectF& box, float startAngle, float sweepAngle) override {
    gpf::GdipAddPathArc(As<gp::GpPath>(path), box.X, box.Y, box.Width, box.Height, startAngle, sweepAngle);
  }
  void AddPathEllipse(TGPPathObject* path, const TGPRectF& r) override {
    gpf::GdipAddPathEllipse(As<gp::GpPath>(path), r.X, r.Y, r.Width, r.Height);
  }
  void ClosePathFigure(TGPPathObject* path) override { gpf::GdipClosePathFigure(As<gp::GpPath>(path)); }
  void DeletePath(TGPPathObject* path) override { gpf::GdipDeletePath(As<gp::GpPath>(path)); }

  TGPRegionObject* CreateRegionRect(const TGPRectF& rect) override {
    gp::GpRegion* region = nullptr;
    const gp::GpRectF r = Rect(rect);
    gpf::GdipCreateRegionRect(&r, &region);
    return As<TGPRegionObject>(region);
  }
  TGPRegionObject* CreateRegionPath(TGPPathObject* path) override {
    gp::GpRegion* region = nullptr;
    gpf::GdipCreateRegionPath(As<gp::GpPath>(path), &region);
    return As<TGPRegionObject>(region);
  }
  void DeleteRegion(TGPRegionObject* region) override { gpf::GdipDeleteRegion(As<gp::GpRegion>(region)); }

  TGPImageLoad LoadImage(std::span<const std::uint8_t> bytes, TGPImageObject*& image) override {
    // The stream owns its memory from the moment it is made; GDI+ holds the stream while the image lives.
    TGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!memory)
      return TGPImageLoad::NoMemory;
    void* block = GlobalLock(memory.Get());
    if (!block)
      return TGPImageLoad::NoMemory;
    // Copies the caller's bytes into the block, so the span need only live for this call.
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(block));
    GlobalUnlock(memory.Get());
    IStream* raw = nullptr;
    // TRUE makes the stream free the block on its final release.
    if (FAILED(CreateStreamOnHGlobal(memory.Get(), TRUE, &raw)))
      return TGPImageLoad::NoMemory;
    // The block now belongs to the stream, so memory gives it up here; freeing it through memory
    // as well would free it twice.
    memory.Release();
    const TStream stream(raw);
    gp::GpImage* decoded = nullptr;
    const gp::GpStatus status = gpf::GdipLoadImageFromStream(stream.Get(), &decoded);
    // Out of memory is told apart from other statuses so the caller can raise it; any other
    // failure, or success without an image, is Failed, and image is left as it was.
    if (status == gp::OutOfMemory)
      return TGPImageLoad::NoMemory;
    if (status != gp::Ok || !decoded)
      return TGPImageLoad::Failed;
    image = As<TGPImageObject>(decoded);
    return TGPImageLoad::Loaded;
  }
  void GetImageSize(TGPImageObject* image, int& width, int& height) override {
    // Both stay zero when a query fails; GDI+'s unsigned sizes are cast to int.
    UINT w = 0;
    UINT h = 0;
    gpf::GdipGetImageWidth(As<gp::GpImage>(image), &w);
    gpf::GdipGetImageHeight(As<gp::GpImage>(image), &h);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
  }
  bool IsBitmapFormat(TGPImageObject* image) override {
    GUID format{};
    // False also when the raw format cannot be read.
    return gpf::GdipGetImageRawFormat(As<gp::GpImage>(image), &format) == gp::Ok &&
           IsEqualGUID(format, kImageFormatBMP);
  }
  std::uint32_t GetImagePixel(TGPImageObject* image, int x, int y) override {
    // Stays 0 when GDI+ refuses the pixel, which is how a point outside the image gives 0.
    gp::ARGB color = 0;
    gpf::GdipBitmapGetPixel(As<gp::GpBitmap>(image), x, y, &color);
    return color;
  }
  void DisposeImage(TGPImageObject* image) override { gpf::GdipDisposeImage(As<gp::GpImage>(image)); }
};

}  // namespace

IGDIPFlat& GDIPFlat() {
  // Runs on every call, before the static is first made and before any caller reaches GDI+ through
  // the returned object.
  StartGDIPSession();
  // Made on the first call; a function-local static is initialised once even when callers arrive
  // at the same time.
  static TGDIPFlatWin flat;
  return flat;
}

namespace {

TGPGraphicsObject* GraphicsOn(HDC dc) {
  gp::GpGraphics* graphics = nullptr;
  // Stays null when GDI+ cannot make a graphics on dc; TGPGraphics takes a null handle and then
  // deletes nothing.
  gpf::GdipCreateFromHDC(dc, &graphics);
  return As<TGPGraphicsObject>(graphics);
}

}  // namespace

std::unique_ptr<TGPGraphics> CreateGraphicsOnDC(HDC dc) {
  // Called first so the GDI+ session is running before GdipCreateFromHDC is reached.
  IGDIPFlat& flat = GDIPFlat();
  // The wrapper's memory first: once the graphics exists, nothing can fail before the wrapper owns it.
  return std::unique_ptr<TGPGraphics>(new TGPGraphics(flat, GraphicsOn(dc)));
}
