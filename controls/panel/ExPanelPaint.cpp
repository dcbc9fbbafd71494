// The panel's painting: its background of each kind, flat border, bevels, grab handles, caption and size
// grip, and its erase.

#include <vsstyle.h>

#include "ExPanel.h"

namespace {

// The window class's caption part, whose edges the themed bevels are.
constexpr int kWindowCaptionPart = 1;
// State ids of that part, chosen in PaintBevel by whether the bevel is lowered.
constexpr int kBevelRaisedState = 2;
constexpr int kBevelSunkenState = 3;

RECT ToRect(const TPanelRect& r) {
  return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

// Maps a handle's bevel kind to the toolbar separator state passed to the theme: lowered 3, raised
// 2, space 1, anything else 0.
int ThemedGrabHandleState(TPanelBevelStyle kind) {
  switch (kind) {
    case TPanelBevelStyle::bvLowered:
      return 3;
    case TPanelBevelStyle::bvRaised:
      return 2;
    case TPanelBevelStyle::bvSpace:
      return 1;
    default:
      return 0;
  }
}

// Later bands are drawn over earlier ones, so the caller's order decides what shows.
void FillBand(HDC dc, const TGradientBand& band) {
  const RECT bounds = ToRect(band.Bounds);
  if (band.Shape == TBandShape::Rectangle) {
    FillSolidRect(dc, bounds, band.Color);
    return;
  }
  // Ellipses and polygons take a solid brush of the band colour and the stock null pen, so no
  // outline is stroked.
  const TBrushHandle brush(CreateSolidBrush(ColorToRGB(band.Color)));
  const TSelectedObject selectedBrush(dc, brush.Get());
  const TSelectedObject noOutline(dc, GetStockObject(NULL_PEN));
  if (band.Shape == TBandShape::Ellipse) {
    // Without an outline the ellipse ends a pixel short on the right and bottom.
    Ellipse(dc, bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1);
    return;
  }
  std::vector<POINT> points;
  for (const TPanelPoint& p : band.Points)
    points.push_back(POINT{p.X, p.Y});
  Polygon(dc, points.data(), static_cast<int>(points.size()));
}

}  // namespace

// An empty clip falls back to the whole panel, 0,0 to width,height.
void TCustomExPanel::Paint() {
  RECT area = Canvas().ClipRect();
  if (IsRectEmpty(&area))
    area = RECT{0, 0, GetWidth(), GetHeight()};
  PaintPanel(area);
}

// Layers go back to front: background, flat border, bevels, grab handles, caption or owner
// drawing, then the size grip on top. The bevel calls narrow r, so the caption is laid out inside
// the frame.
void TCustomExPanel::PaintPanel(const RECT& area) {
  const HDC dc = Canvas().Handle();
  const bool themed = IsThemed();
  PaintBackground(dc, area);
  RECT r = ClientRect();
  if (FBorderStyle == TBorderStyle::bsSingle) {
    TFlatFrameStyle frame;
    frame.Kind = FBorderType;
    frame.Sides = FBorderSides;
    frame.Colors = FBorderColors;
    // The panel has no line colours of its own: the line kinds show its darkest border colour while it has
    // the focus.
    frame.LineColor = Focused() ? FBorderColors.DkShadow : FBorderColors.Shadow;
    frame.Color = GetColor();
    frame.Enabled = GetEnabled();
    DrawFlatFrame(dc, r, frame);
  }
  PaintBevel(dc, r, FBevelOuter, true, themed);
  if (themed)
    InflateRect(&r, -FBevelWidth, -FBevelWidth);
  PaintBevel(dc, r, FBevelInner, false, themed);
  PaintGrabHandles(dc, r, themed);
  if (FOwnerDraw)
    DoPaint();
  else
    PaintCaption(r);
  if (FSizeGrip && FResizable)
    PaintSizeGrip(dc, themed);
}

// --- Background ---

void TCustomExPanel::PaintBackground(HDC dc, const RECT& area) {
  // Themed painting wins over transparency, which wins over the classic kinds; an owner-drawn
  // panel gets no background unless FAlwaysPaintBackground is set.
  if (IsThemed()) {
    PaintThemedBackground(dc, area);
    return;
  }
  if (FTransparent) {
    PaintSeeThrough(dc, area);
    return;
  }
  if (!FOwnerDraw || FAlwaysPaintBackground)
    PaintClassicBackground(dc, area);
}

void TCustomExPanel::PaintThemedBackground(HDC dc, const RECT& area) {
  if (FTransparentXPThemes)
    DrawParentBackground(dc, area);
  else
    FillSolidRect(dc, area, GetColor());
}

void TCustomExPanel::DrawParentBackground(HDC dc, const RECT& area) {
  // Without a parent that has a handle nothing is drawn.
  TWinControl* parent = GetParent();
  if (!parent || !parent->HandleAllocated())
    return;
  if (!parent->PaintsBuffered()) {
    ThemeServices().DrawThemeParentBackground(UseThemeMode(), Handle(), dc, &area);
    return;
  }
  // A buffered parent erases into any context given to it twice; the panel's corner is moved to its place.
  const TSavedDCState saved(dc);
  POINT origin{};
  GetWindowOrgEx(dc, &origin);
  // A panel at 10,20 with origin 0,0 gets origin 10,20, so the parent's point 10,20 lands on the
  // panel's 0,0.
  SetWindowOrgEx(dc, origin.x + GetLeft(), origin.y + GetTop(), nullptr);
  const auto context = reinterpret_cast<WPARAM>(dc);
  SendMessageW(parent->Handle(), WM_ERASEBKGND, context, static_cast<LPARAM>(context));
}

// The parent repaints the region under the area at once, moved to its coordinates (area 0,0,50,30
// on a panel at 100,40 becomes 100,40,150,70). The result is read back from this window's DC and
// the panel colour is blended over it at FAlphaLevel.
void TCustomExPanel::PaintSeeThrough(HDC dc, const RECT& area) {
  if (TWinControl* parent = GetParent(); parent && parent->HandleAllocated()) {
    RECT under = area;
    OffsetRect(&under, GetLeft(), GetTop());
    RedrawWindow(parent->Handle(), &under, nullptr,
                 RDW_UPDATENOW | RDW_NOCHILDREN | RDW_ERASE | RDW_INVALIDATE);
  }
  {
    const TWindowDC window(Handle());
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, window.Get(), area.left,
           area.top, SRCCOPY);
  }
  BlendSolidRect(dc, area, GetColor(), FAlphaLevel);
}

void TCustomExPanel::PaintClassicBackground(HDC dc, const RECT& area) {
  using K = TPanelBackgroundType;
  if (FBackgroundType == K::bgtColorFill) {
    FillSolidRect(dc, area, GetColor());
    return;
  }
  // A top-left kind with no picture falls back to the canvas brush.
  if (FBackgroundType == K::bgtTopLeftBitmap && FBackground.Empty()) {
    Canvas().FillRect(area);
    return;
  }
  if (FBackgroundType == K::bgtTileBitmap || FBackgroundType == K::bgtStretchBitmap) {
    const TBitmap& cache = CachedBackground(dc);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, cache.DC(), area.left,
           area.top, SRCCOPY);
    return;
  }
  ComposeBackground(dc, area);
}

// The centred and top-left pictures and the gradients are composed in a bitmap of the client size first.
void TCustomExPanel::ComposeBackground(HDC dc, const RECT& area) {
  using K = TPanelBackgroundType;
  const RECT client = ClientRect();
  TBitmap composed(dc, client.right, client.bottom);
  const HDC target = composed.DC();
  // A 50-pixel picture in a 200-pixel client goes to x 75; a picture larger than the client gets a
  // negative offset and is cut on both sides.
  if (FBackgroundType == K::bgtCenterBitmap) {
    FillSolidRect(target, client, GetColor());
    FBackground.Draw(target, (client.right - FBackground.Width()) / 2,
                     (client.bottom - FBackground.Height()) / 2);
  } else if (FBackgroundType == K::bgtTopLeftBitmap) {
    // The picture's bottom-right pixel becomes the panel colour, so the fill around it matches;
    // CLR_INVALID leaves the colour alone.
    const COLORREF corner = FBackground.Pixel(FBackground.Width() - 1, FBackground.Height() - 1);
    if (corner != CLR_INVALID)
      SetColor(ColorValue(corner));
    FillSolidRect(target, client, GetColor());
    FBackground.Draw(target, 0, 0);
  } else {
    for (const TGradientBand& band : GradientBands(FBackgroundType, client.right, client.bottom,
                                                   ColorValue(ColorToRGB(FGradientStartColor)),
                                                   ColorValue(ColorToRGB(FGradientEndColor)), FGradientSteps))
      FillBand(target, band);
  }
  BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, target, area.left, area.top,
         SRCCOPY);
}

const TBitmap& TCustomExPanel::CachedBackground(HDC dc) {
  const RECT client = ClientRect();
  // The cache is reused whenever its size equals the client size; nothing else is compared.
  if (FTmpBmp && FTmpBmp->Width() == client.right && FTmpBmp->Height() == client.bottom)
    return *FTmpBmp;
  auto cache = std::make_unique<TBitmap>(dc, client.right, client.bottom);
  FillSolidRect(cache->DC(), client, GetColor());
  if (FBackgroundType == TPanelBackgroundType::bgtStretchBitmap)
    FBackground.StretchDraw(cache->DC(), client);
  else
    FBackground.TileDraw(cache->DC(), client);
  FTmpBmp = std::move(cache);
  return *FTmpBmp;
}

void TCustomExPanel::EraseBackground(HDC dc) {
  if (!dc)
    return;
  const RECT client = ClientRect();
  if (IsThemed()) {
    PaintThemedBackground(dc, client);
    return;
  }
  // A transparent panel lets the parent erase into this DC, only while FIsUpdated is false and the
  // parent has a handle.
  if (FTransparent) {
    if (!FIsUpdated && GetParent() && GetParent()->HandleAllocated())
      SendMessageW(GetParent()->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc),
                   reinterpret_cast<LPARAM>(dc));
    return;
  }
  // The kinds that cover the whole client area when painted are not erased first.
  if (!PaintCoversClient(FBackgroundType))
    FillSolidRect(dc, client, GetColor());
}

// --- Frame ---

void TCustomExPanel::PaintBevel(HDC dc, RECT& rect, TPanelBevelStyle style, bool outer, bool themed) {
  if (style == TPanelBevelStyle::bvNone)
    return;
  if (themed) {
    const bool lowered = style == TPanelBevelStyle::bvLowered;
    // Themed bevels have only raised and lowered forms; other styles draw nothing and leave rect
    // as it was.
    if (!lowered && style != TPanelBevelStyle::bvRaised)
      return;
    const UINT edge =
        outer ? (lowered ? BDR_SUNKENOUTER : BDR_RAISEDOUTER) : (lowered ? BDR_SUNKENINNER : BDR_RAISEDINNER);
    const TThemedElementDetails details{TThemedElement::teWindow, kWindowCaptionPart,
                                        lowered ? kBevelSunkenState : kBevelRaisedState};
    RECT content = rect;
    // rect takes the inner rectangle from BF_ADJUST only if the draw succeeds.
    if (ThemeServices().DrawThemeEdge(UseThemeMode(), dc, details, rect, edge, BF_RECT | BF_ADJUST, &content))
      rect = content;
    return;
  }
  const TFrameColors colors = ClassicBevelColors(style, FBevelSpaceColor);
  // Width 2 on 0,0,100,50 draws one-pixel rings on that and on 1,1,99,49, leaving rect at
  // 2,2,98,48.
  for (int i = 0; i < FBevelWidth; ++i) {
    DrawFrameRing(dc, rect, colors.TopLeft, colors.BottomRight);
    InflateRect(&rect, -1, -1);
  }
}

// Each strip is drawn with the bevel kind of the handle on its side, the handle array being
// indexed by side.
void TCustomExPanel::PaintGrabHandles(HDC dc, RECT& rect, bool themed) {
  const auto handles = GrabHandles();
  for (const TGrabHandleStrip& strip : GrabHandleStrips(rect, true)) {
    const TPanelBevelStyle kind = handles[static_cast<std::size_t>(strip.Side)]->GetBevelKind();
    const RECT r = ToRect(strip.Rect);
    if (themed) {
      const bool across = strip.Side == TPanelSide::Left || strip.Side == TPanelSide::Right;
      const TThemedElementDetails details{TThemedElement::teToolBar, across ? TP_SEPARATOR : TP_SEPARATORVERT,
                                          ThemedGrabHandleState(kind)};
      ThemeServices().DrawElement(UseThemeMode(), dc, details, r);
      continue;
    }
    // The strip is cleared first and the two lines are clipped to it, so a strip too small for
    // them shows only the fill.
    FillSolidRect(dc, r, GetColor());
    const TGrabHandleLines lines = GrabHandleLines(strip, kind);
    for (const auto& [line, color] :
         {std::pair{lines.First, lines.Colors.TopLeft}, std::pair{lines.Second, lines.Colors.BottomRight}}) {
      RECT inside{};
      const RECT l = ToRect(line);
      if (IntersectRect(&inside, &l, &r))
        FillSolidRect(dc, inside, color);
    }
  }
}

// --- Caption and grip ---

void TCustomExPanel::PaintCaption(const RECT& rect) {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(TBrushStyle::bsClear);
  canvas.Font().Assign(*GetFont());
  const std::u16string caption = GetCaption();
  const UINT alignment = AlignmentTextFlags(FAlignment);
  RECT d = rect;
  if (FLayout != TTextLayout::tlTop) {
    RECT m = rect;
    AdjustClientRect(m);
    canvas.DrawText(caption, m, alignment | DT_EXPANDTABS | DT_CALCRECT);
    // If the one-line measure is wider than the panel, the text is measured again at panel width
    // with word breaks, so its height counts the wrapped lines.
    if (FWordWrap && m.right - m.left > GetWidth()) {
      m.right = m.left + GetWidth();
      canvas.DrawText(caption, m, alignment | DT_EXPANDTABS | DT_CALCRECT | DT_WORDBREAK);
    }
    // An area 100 high with text 16 high shifts by 42 when centred and 84 at the bottom.
    OffsetRect(&d, 0, CaptionOffset(FLayout, d.bottom - d.top, m.bottom - m.top));
  }
  canvas.DrawText(caption, d, alignment | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0));
  // The focus rectangle surrounds the whole shifted caption rectangle, not just the text.
  if (FShowFocus && Focused())
    DrawFocusRect(canvas.Handle(), &d);
}

// The grip takes its size from the system scroll bar metrics and its rectangle is kept in
// FSizeGripRect. Themed, it is a column down the right edge; classic, it is a square one pixel in
// from the bottom-right corner.
void TCustomExPanel::PaintSizeGrip(HDC dc, bool themed) {
  const RECT client = ClientRect();
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  const int height = GetSystemMetrics(SM_CYHSCROLL);
  if (themed) {
    FSizeGripRect = RECT{client.right - width, client.top + 2, client.right, client.bottom - 1};
    ThemeServices().DrawElement(UseThemeMode(), dc, {TThemedElement::teStatus, SP_GRIPPER, 0}, FSizeGripRect);
    return;
  }
  FSizeGripRect =
      RECT{client.right - width - 1, client.bottom - height - 1, client.right - 1, client.bottom - 1};
  DrawFrameControl(dc, &FSizeGripRect, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
}
