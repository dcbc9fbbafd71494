/*
 * Turns TColor values and font settings into GDI objects and draws with them on device contexts.
 * TFont, TBrush and TPen keep their settings and create their GDI object lazily in Handle();
 * Modify drops that object when a setting that shapes it changes, raising OnChanging first.
 * TCanvas hooks OnChanging to put the context's earlier object back before the old one is
 * released. Before drawing, it selects all three objects through RequireState and records per slot
 * what the context held before, which Deselect restores on SetHandle and destruction. TBitmap
 * builds a memory device context with its bitmap selected and binds its canvas to it.
 */
#include "Graphics.h"

#include <algorithm>

#include "WinText.h"

namespace {

// Without a screen to ask, text is measured as the HTML renderer documents it.
constexpr int kPixelsPerInchWithoutScreen = 100;

// A clear style or the colour clNone both mean a fill would leave nothing, so callers skip GDI
// work and text gets a transparent background.
bool DrawsNothing(const TBrush& brush) {
  return brush.GetStyle() == TBrushStyle::bsClear || brush.GetColor() == clNone;
}

}  // namespace

// System colours are resolved at the moment of the call; other colours keep only their low three
// bytes (red, green, blue) and drop the top byte.
COLORREF ColorToRGB(TColor color) {
  if (color == clNone || color == clDefault)
    return RGB(0, 0, 0);
  if (IsSystemColor(color))
    return GetSysColor(SystemColorIndex(color));
  return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

void FillSolidRect(HDC dc, const RECT& rect, TColor color) {
  // The brush is released when it leaves scope; if CreateSolidBrush fails, the fill is skipped
  // without an error.
  const TBrushHandle brush(CreateSolidBrush(ColorToRGB(color)));
  if (brush)
    FillRect(dc, &rect, brush.Get());
}

void BlendSolidRect(HDC dc, const RECT& rect, TColor color, BYTE alpha) {
  // Returns before any bitmap is made, so these cases cost nothing and cannot raise
  // EOutOfResources.
  if (alpha == 0 || IsRectEmpty(&rect))
    return;
  // A 1 x 1 bitmap holding the colour is stretched over the whole rectangle; with AlphaFormat 0
  // only the constant alpha counts, so alpha 128 gives about half colour, half background.
  TBitmap pixel(dc, 1, 1);
  SetPixelV(pixel.DC(), 0, 0, ColorToRGB(color));
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, 0};
  AlphaBlend(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, pixel.DC(), 0, 0, 1, 1,
             blend);
}

int ScreenPixelsPerInch() {
  const TWindowDC screen;
  // A failed screen context and a zero or negative reply both fall back to the constant.
  const int ppi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
  return ppi > 0 ? ppi : kPixelsPerInchWithoutScreen;
}

LOGFONTW FontDescription(std::u16string_view face, int height, TFontStyles style, TFontCharset charset) {
  LOGFONTW description{};
  description.lfHeight = height;
  description.lfWeight = style.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
  description.lfItalic = style.Contains(TFontStyle::fsItalic);
  description.lfUnderline = style.Contains(TFontStyle::fsUnderline);
  description.lfStrikeOut = style.Contains(TFontStyle::fsStrikeOut);
  description.lfCharSet = static_cast<BYTE>(charset);
  description.lfOutPrecision = OUT_DEFAULT_PRECIS;
  description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  description.lfQuality = DEFAULT_QUALITY;
  description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // The name is cut to LF_FACESIZE - 1 characters so the zeroed last element stays the terminator;
  // a 40-character face keeps its first 31.
  const std::size_t length = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  std::copy_n(face.begin(), length, description.lfFaceName);
  return description;
}

UINT AlignmentTextFlags(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify:
      return DT_RIGHT;
    case TAlignment::taCenter:
      return DT_CENTER;
    // Left alignment falls through to the shared DT_LEFT return, which also covers any value not
    // listed.
    case TAlignment::taLeftJustify:
      break;
  }
  return DT_LEFT;
}

// --- TGraphicsObject ---

const TClassInfo& TGraphicsObject::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TGraphicsObject>("TGraphicsObject", &TPersistent::StaticClass()).Build();
  return info;
}

void TGraphicsObject::Changing() {
  Raise(OnChanging, this);
}
void TGraphicsObject::Changed() {
  Raise(OnChange, this);
}

// --- TFont ---

const TClassInfo& TFont::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TFont>("TFont", &TGraphicsObject::StaticClass())
          .Property<std::u16string>("Name", &TFont::GetName, &TFont::SetName)
          .Property<int>("Height", &TFont::GetHeight, &TFont::SetHeight)
          .Property<int>("Size", &TFont::GetSize, &TFont::SetSize)
          .Property<TFontStyles>("Style", &TFont::GetStyle, &TFont::SetStyle)
          .Property<TFontCharset>("Charset", &TFont::GetCharset, &TFont::SetCharset)
          .Property<TColor>("Color", &TFont::GetColor, &TFont::SetColor)
          .Build();
  return info;
}

TFont::TFont() = default;

void TFont::Assign(const TPersistent& source) {
  const auto* font = dynamic_cast<const TFont*>(&source);
  if (!font) {
    TGraphicsObject::Assign(source);
    return;
  }
  // Self-assignment or equal settings return without OnChanging or OnChange, so canvases keep the
  // font they selected.
  if (font == this || (font->FName == FName && font->FHeight == FHeight && font->FStyle == FStyle &&
                       font->FCharset == FCharset && font->FColor == FColor))
    return;
  Modify([&] {
    FName = font->FName;
    FHeight = font->FHeight;
    FStyle = font->FStyle;
    FCharset = font->FCharset;
    FColor = font->FColor;
  });
}

void TFont::SetName(const std::u16string& name) {
  if (name != FName)
    Modify([&] { FName = name; });
}

void TFont::SetHeight(int height) {
  if (height != FHeight)
    Modify([&] { FHeight = height; });
}

int TFont::GetSize() const {
  // Example: Height -11 at 96 ppi gives -MulDiv(-11, 72, 96) = 8 points; SetSize(8) at 96 ppi
  // gives back -11. Both ask the screen on every call, so results follow its current resolution.
  return -MulDiv(FHeight, 72, ScreenPixelsPerInch());
}

void TFont::SetSize(int size) {
  SetHeight(-MulDiv(size, ScreenPixelsPerInch(), 72));
}

void TFont::SetStyle(TFontStyles style) {
  if (style != FStyle)
    Modify([&] { FStyle = style; });
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset != FCharset)
    Modify([&] { FCharset = charset; });
}

void TFont::SetColor(TColor color) {
  if (color == FColor)
    return;
  // The colour is applied when drawing; the GDI font stays.
  FColor = color;
  // Only OnChange is raised: OnChanging would make canvases deselect a font that stays valid.
  Changed();
}

HFONT TFont::Handle() const {
  // A failed CreateFontIndirectW leaves FHandle empty, so the next call tries again.
  if (!FHandle) {
    const LOGFONTW description = FontDescription(FName, FHeight, FStyle, FCharset);
    FHandle.Reset(CreateFontIndirectW(&description));
  }
  // Without a font of its own the canvas draws with the system's (not cached: it must never be deleted).
  if (!FHandle)
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return FHandle.Get();
}

void TFont::ReleaseHandle() const {
  FHandle.Reset();
}

// --- TBrush ---

const TClassInfo& TBrush::StaticClass() {
  static const TClassInfo info = TClassBuilder<TBrush>("TBrush", &TGraphicsObject::StaticClass())
                                     .Property<TColor>("Color", &TBrush::GetColor, &TBrush::SetColor)
                                     .Property<TBrushStyle>("Style", &TBrush::GetStyle, &TBrush::SetStyle)
                                     .Build();
  return info;
}

void TBrush::Assign(const TPersistent& source) {
  const auto* brush = dynamic_cast<const TBrush*>(&source);
  if (!brush) {
    TGraphicsObject::Assign(source);
    return;
  }
  if (brush->FColor == FColor && brush->FStyle == FStyle)
    return;
  Modify([&] {
    FColor = brush->FColor;
    FStyle = brush->FStyle;
  });
}

void TBrush::SetColor(TColor color) {
  if (color == FColor)
    return;
  Modify([&] { FColor = color; });
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == FStyle)
    return;
  Modify([&] { FStyle = style; });
}

HBRUSH TBrush::Handle() const {
  // bsClear or clNone never creates a brush; a failed creation also yields the hollow stock brush,
  // leaving interiors unfilled.
  if (DrawsNothing(*this))
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (!FHandle)
    FHandle.Reset(CreateSolidBrush(ColorToRGB(FColor)));
  return FHandle ? FHandle.Get() : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void TBrush::ReleaseHandle() const {
  FHandle.Reset();
}

// --- TPen ---

const TClassInfo& TPen::StaticClass() {
  static const TClassInfo info = TClassBuilder<TPen>("TPen", &TGraphicsObject::StaticClass())
                                     .Property<TColor>("Color", &TPen::GetColor, &TPen::SetColor)
                                     .Property<int>("Width", &TPen::GetWidth, &TPen::SetWidth)
                                     .Build();
  return info;
}

void TPen::Assign(const TPersistent& source) {
  const auto* pen = dynamic_cast<const TPen*>(&source);
  if (!pen) {
    TGraphicsObject::Assign(source);
    return;
  }
  if (pen->FColor == FColor && pen->FWidth == FWidth)
    return;
  Modify([&] {
    FColor = pen->FColor;
    FWidth = pen->FWidth;
  });
}

void TPen::SetColor(TColor color) {
  if (color == FColor)
    return;
  Modify([&] { FColor = color; });
}

void TPen::SetWidth(int width) {
  // Negative widths become 0, e.g. -3 becomes 0, which CreatePen draws one pixel wide.
  width = std::max(width, 0);
  if (width == FWidth)
    return;
  Modify([&] { FWidth = width; });
}

HPEN TPen::Handle() const {
  // A clNone pen draws no outlines; a failed creation falls back to the black stock pen.
  if (FColor == clNone)
    return static_cast<HPEN>(GetStockObject(NULL_PEN));
  if (!FHandle)
    FHandle.Reset(CreatePen(PS_SOLID, FWidth, ColorToRGB(FColor)));
  return FHandle ? FHandle.Get() : static_cast<HPEN>(GetStockObject(BLACK_PEN));
}

void TPen::ReleaseHandle() const {
  FHandle.Reset();
}

// --- TCanvas ---

TCanvas::TCanvas() {
  // Runs before the font releases its GDI object, so the context never holds a deleted object; the
  // next RequireState selects the new one.
  FFont.OnChanging = [this](TObject*) { Unselect(FFontSlot); };
  FBrush.OnChanging = [this](TObject*) { Unselect(FBrushSlot); };
  FPen.OnChanging = [this](TObject*) { Unselect(FPenSlot); };
}

TCanvas::~TCanvas() {
  Deselect();
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == FHandle)
    return;
  // Unbinding first gives the earlier context its original objects back before the new one is
  // taken.
  Deselect();
  FHandle = dc;
}

void TCanvas::Select(TSelection& slot, HGDIOBJ object) {
  if (slot.Selected == object)
    return;
  // Previous is recorded only when the slot is empty, so after several selections Unselect still
  // restores what the context held before the canvas touched it.
  HGDIOBJ previous = SelectObject(FHandle, object);
  if (!slot.Previous)
    slot.Previous = previous;
  slot.Selected = object;
}

void TCanvas::Unselect(TSelection& slot) {
  if (FHandle && slot.Previous)
    SelectObject(FHandle, slot.Previous);
  // Resetting the slot makes the next Select reselect even the same object; without a context the
  // slot is simply forgotten.
  slot = TSelection{};
}

void TCanvas::Deselect() {
  Unselect(FFontSlot);
  Unselect(FBrushSlot);
  Unselect(FPenSlot);
}

void TCanvas::RequireState() {
  // Called before every draw; Select returns early for objects already selected, so repeated calls
  // cost no GDI work.
  if (!FHandle)
    throw EInvalidOperation("Canvas does not allow drawing");
  Select(FFontSlot, FFont.Handle());
  Select(FBrushSlot, FBrush.Handle());
  Select(FPenSlot, FPen.Handle());
}

void TCanvas::PrepareText() {
  RequireState();
  SetTextColor(FHandle, ColorToRGB(FFont.GetColor()));
  if (DrawsNothing(FBrush)) {
    SetBkMode(FHandle, TRANSPARENT);
  } else {
    SetBkMode(FHandle, OPAQUE);
    SetBkColor(FHandle, ColorToRGB(FBrush.GetColor()));
  }
}

void TCanvas::FillRect(const RECT& rect) {
  // Returns before RequireState, so a clear brush raises no EInvalidOperation even with no context
  // bound.
  if (DrawsNothing(FBrush))
    return;
  RequireState();
  ::FillRect(FHandle, &rect, FBrush.Handle());
}

void TCanvas::FrameRect(const RECT& rect) {
  if (DrawsNothing(FBrush))
    return;
  RequireState();
  ::FrameRect(FHandle, &rect, FBrush.Handle());
}

void TCanvas::Rectangle(const RECT& rect) {
  // A clear brush is selected as the hollow stock brush, so only the outline is drawn.
  RequireState();
  ::Rectangle(FHandle, rect.left, rect.top, rect.right, rect.bottom);
}

void TCanvas::MoveTo(int x, int y) {
  RequireState();
  MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y) {
  RequireState();
  ::LineTo(FHandle, x, y);
}

void TCanvas::TextOut(int x, int y, const std::u16string& text) {
  // Returns before PrepareText: nothing is selected and no context is needed.
  if (FFont.GetColor() == clNone)
    return;
  PrepareText();
  ::TextOutW(FHandle, x, y, WideText(text), TextLength(text));
}

int TCanvas::DrawText(const std::u16string& text, RECT& rect, UINT flags) {
  // PrepareText runs first so measuring uses the canvas's font even when nothing is drawn.
  PrepareText();
  if (FFont.GetColor() == clNone && !(flags & DT_CALCRECT)) {
    // Nothing is drawn; the caller still learns the height the text takes.
    RECT measured = rect;
    // Measuring into a copy leaves the caller's rectangle as it was.
    return ::DrawTextW(FHandle, WideText(text), TextLength(text), &measured, flags | DT_CALCRECT);
  }
  return ::DrawTextW(FHandle, WideText(text), TextLength(text), &rect, flags);
}

SIZE TCanvas::TextExtent(const std::u16string& text) {
  RequireState();
  SIZE size{};
  GetTextExtentPoint32W(FHandle, WideText(text), TextLength(text), &size);
  return size;
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect) {
  RequireState();
  // Both canvases need a bound context, or EInvalidOperation is raised before any copy.
  source.RequireState();
  const int width = dest.right - dest.left, height = dest.bottom - dest.top;
  const int sourceWidth = sourceRect.right - sourceRect.left,
            sourceHeight = sourceRect.bottom - sourceRect.top;
  if (width == sourceWidth && height == sourceHeight) {
    BitBlt(FHandle, dest.left, dest.top, width, height, source.FHandle, sourceRect.left, sourceRect.top,
           SRCCOPY);
  } else {
    // Differing sizes stretch; e.g. 200 x 100 into 100 x 50 halves each axis, and COLORONCOLOR
    // drops the removed pixels instead of blending them.
    SetStretchBltMode(FHandle, COLORONCOLOR);
    StretchBlt(FHandle, dest.left, dest.top, width, height, source.FHandle, sourceRect.left, sourceRect.top,
               sourceWidth, sourceHeight, SRCCOPY);
  }
}

RECT TCanvas::ClipRect() const {
  RECT rect{};
  // Without a context the result stays an all-zero rectangle, with no exception.
  if (FHandle)
    GetClipBox(FHandle, &rect);
  return rect;
}

// --- TBitmap ---

namespace {

TBitmapHandle CompatibleBitmap(HDC compatibleWith, int width, int height) {
  if (compatibleWith)
    return TBitmapHandle(CreateCompatibleBitmap(compatibleWith, width, height));
  const TWindowDC screen;
  return TBitmapHandle(screen ? CreateCompatibleBitmap(screen.Get(), width, height) : nullptr);
}

}  // namespace

// Sizes below 1 become 1 (0 x -5 gives 1 x 1). Members are built in declaration order: the bitmap
// only when the memory context exists, then its selection; on the throw, the members already built
// are destroyed and release their handles.
TBitmap::TBitmap(HDC compatibleWith, int width, int height)
    : FWidth(std::max(width, 1)),
      FHeight(std::max(height, 1)),
      FDC(CreateCompatibleDC(compatibleWith)),
      FBitmap(FDC ? CompatibleBitmap(compatibleWith, FWidth, FHeight) : TBitmapHandle()),
      FSelection(FDC.Get(), FBitmap.Get()) {
  if (!FBitmap)
    throw EOutOfResources("Out of system resources: cannot create a bitmap of " + std::to_string(FWidth) +
                          " x " + std::to_string(FHeight));
  // The canvas is bound only after the bitmap is known to exist, so it never draws into a context
  // without one.
  FCanvas.SetHandle(FDC.Get());
}
