// The edit box's client area: the text rectangle and the font's line metrics, and the painting of the text,
// the selection and the cue banner. Everything is painted into the framework's paint buffer, which reaches
// the window in one copy.

#include <algorithm>
#include <cstdlib>

#include "ExEdits.h"
#include "Handles.h"
#include "ThemeServices.h"

namespace {

// The edit theme class's text part and its states.
constexpr int kEditTextPart = 1;
// These states go with kEditTextPart into TThemedElementDetails; PaintBackground picks one with
// the precedence disabled, then read-only, then focused, then normal.
constexpr int kEditStateNormal = 1;
constexpr int kEditStateDisabled = 4;
constexpr int kEditStateFocused = 5;
constexpr int kEditStateReadOnly = 6;

TExRect ToExRect(const RECT& r) {
  return {r.left, r.top, r.right, r.bottom};
}

// Hides the window's caret while the text is drawn over it; the system caret's hide count is restored.
class THiddenCaret {
 public:
  // HideCaret succeeds only when the window has a caret to hide. FHidden records that result, so
  // the destructor calls ShowCaret only to undo its own hide. A null window hides nothing.
  explicit THiddenCaret(HWND window) : FWindow(window), FHidden(window && HideCaret(window)) {}
  ~THiddenCaret() {
    if (FHidden)
      ShowCaret(FWindow);
  }
  THiddenCaret(const THiddenCaret&) = delete;
  THiddenCaret& operator=(const THiddenCaret&) = delete;

 private:
  HWND FWindow;
  bool FHidden;
};

}  // namespace

// Measuring as shown

std::u16string TCustomExEdit::TShownTextMetrics::Shown(std::u16string_view text) const {
  // An empty FPasswordChar passes u'\0' to ShownText; otherwise only its first character is used.
  return ShownText(text, FEdit.FPasswordChar.empty() ? u'\0' : FEdit.FPasswordChar.front());
}

// Every measurement goes to the shared painter on the text as ShownText turns it, so the positions
// computed here match what PaintText draws.
int TCustomExEdit::TShownTextMetrics::TextWidth(std::u16string_view text) {
  return FEdit.Painter().TextWidth(Shown(text));
}

int TCustomExEdit::TShownTextMetrics::CharsFitRight(int width, std::u16string_view text, int start) {
  return FEdit.Painter().CharsFitRight(width, Shown(text), start);
}

int TCustomExEdit::TShownTextMetrics::CharsFitLeft(int width, std::u16string_view text, int end) {
  return FEdit.Painter().CharsFitLeft(width, Shown(text), end);
}

std::unique_ptr<TExWinTextPainter> TCustomExEdit::CreateTextPainter() {
  // The lambda asks for the font's handle at every call, so a font change reaches measuring and
  // drawing without a new painter.
  return std::make_unique<TExWinTextPainter>([this] { return GetFont()->Handle(); });
}

TExWinTextPainter& TCustomExEdit::Painter() {
  // The painter is created on first use, and FTabSpaces is copied into it only here, at creation.
  if (!FPainter) {
    FPainter = CreateTextPainter();
    FPainter->SetTabSpaces(FTabSpaces);
  }
  return *FPainter;
}

// Geometry

void TCustomExEdit::SetAlignment(TAlignment value) {
  SetAndRepaint(FAlignment, value);
  PlaceCaret();
}

void TCustomExEdit::SetLeftMargin(int value) {
  SetAndRepaint(FLeftMargin, value);
  UpdateTextArea();
  PlaceCaret();
}

void TCustomExEdit::SetRightMargin(int value) {
  SetAndRepaint(FRightMargin, value);
  UpdateTextArea();
  PlaceCaret();
}

void TCustomExEdit::SetTopMargin(int value) {
  // While FAlignBottom is set, the margin stays 0 whatever value is given.
  SetAndRepaint(FTopMargin, FAlignBottom ? 0 : value);
  UpdateLinesInRect();
  PlaceCaret();
}

void TCustomExEdit::SetAlignBottom(bool value) {
  // Clearing the flag leaves the top margin at 0 until SetTopMargin is called again.
  FAlignBottom = value;
  if (value)
    SetTopMargin(0);
}

void TCustomExEdit::SetAutoSize(bool value) {
  FAutoSize = value;
  AdjustHeight();
}

void TCustomExEdit::CreateWnd() {
  TExXPThemedControl::CreateWnd();
  // Font metrics come before the text area, because UpdateTextArea ends in UpdateLinesInRect,
  // which divides by the FLineHeight that UpdateFontMetrics sets.
  UpdateFontMetrics();
  UpdateTextArea();
}

void TCustomExEdit::Loaded() {
  TExXPThemedControl::Loaded();
  // A single-line box never scrolls by bars.
  if (!GetMultiline())
    FScrollBars = TScrollStyle::ssNone;
  AdjustHeight();
  UpdateTextArea();
}

void TCustomExEdit::Resize() {
  // The height before fitting tells whether AdjustHeight changed it through SetBounds.
  const int height = GetHeight();
  AdjustHeight();
  // A fitted height went through a resize of its own.
  if (GetHeight() != height)
    return;
  // This point is reached only when the height stayed the same, so the text area, the border and
  // the base resize are each done once.
  UpdateTextArea();
  DrawFlatBorder();
  TExXPThemedControl::Resize();
}

void TCustomExEdit::FontChanged() {
  // The order matters: the cached ascent, descent and line height are refreshed before the editor
  // lays out again, and the height is fitted after that. A caret that already exists is destroyed
  // and created again.
  UpdateFontMetrics();
  FEditor.MetricsChanged();
  AdjustHeight();
  if (FCaretCreated) {
    DestroyEditCaret();
    CreateEditCaret();
  }
  TExXPThemedControl::FontChanged();
}

void TCustomExEdit::AdjustHeight() {
  // Only a single-line box with AutoSize fits its height, and never while loading or constructing.
  if (!FAutoSize || GetMultiline() || IsLoading() || FConstructing)
    return;
  const int characterHeight = Painter().FontMetrics().tmHeight;
  if (characterHeight <= 0)
    return;
  // Example: a tmHeight of 16 with FCtl3D set and an SM_CYEDGE of 2 gives 16 + 8 = 24 pixels.
  const int frame = FCtl3D ? 4 * GetSystemMetrics(SM_CYEDGE) : 6 * GetSystemMetrics(SM_CYBORDER);
  const int height = characterHeight + frame;
  if (height != GetHeight())
    SetBounds(GetLeft(), GetTop(), GetWidth(), height);
}

void TCustomExEdit::UpdateFontMetrics() {
  const TEXTMETRICW metrics = Painter().FontMetrics();
  FAscent = metrics.tmAscent;
  FDescent = metrics.tmDescent;
  // abs takes the size whether the font height is given as positive or negative; two pixels are
  // added between lines.
  FLineHeight = std::abs(GetFont()->GetHeight()) + 2;
  UpdateLinesInRect();
}

void TCustomExEdit::UpdateLinesInRect() {
  const int height = FEditRect.bottom - FEditRect.top - FTopMargin;
  // Example: a rect 50 high with a top margin of 4 and an FLineHeight of 15 gives 46 / 15 = 3
  // lines. A rect only 10 high still gives 1, and a non-positive height or line height gives 0.
  FLinesInRect = height > 0 && FLineHeight > 0 ? std::max(height / FLineHeight, 1) : 0;
  FEditor.SetLinesInView(FLinesInRect);
}

void TCustomExEdit::UpdateTextArea() {
  SetEditRect(ClientRect());
}

void TCustomExEdit::SetEditRect(const RECT& rect) {
  // The old rect and the old line count decide below whether the text has to be repainted.
  const RECT before = FEditRect;
  const int linesBefore = FLinesInRect;
  FEditRect = rect;
  UpdateLinesInRect();
  // Wrapped text is laid out again; the caret keeps its place in the text.
  FEditor.SetTextArea(rect.left, rect.right, FLeftMargin, FRightMargin);
  // A left-aligned, unwrapped box that keeps its line count and does not widen shows its text in
  // the same place, so narrowing it repaints nothing here. Wrapping or another alignment moves the
  // text with the width, and a wider rect uncovers more text.
  const bool wider = rect.right - rect.left > before.right - before.left;
  if (GetWordWrap() || FAlignment != TAlignment::taLeftJustify || FLinesInRect != linesBefore || wider)
    InvalidateText();
}

void TCustomExEdit::InvalidateText() {
  // FALSE means the background is not erased, since Paint covers the whole client area itself.
  if (HandleAllocated())
    InvalidateRect(Handle(), &FEditRect, FALSE);
}

RECT TCustomExEdit::TextClipRect() const {
  // The margins narrow the text rect on the left, top and right; the bottom is not reduced by any
  // margin.
  return RECT{FEditRect.left + FLeftMargin, FEditRect.top + FTopMargin, FEditRect.right - FRightMargin,
              FEditRect.bottom};
}

// Colours

TColor TCustomExEdit::GetBackgroundColor() const {
  // The disabled colours apply only with FUseDisabledColors; without it, a disabled box keeps its
  // normal background.
  if (!GetEnabled() && FUseDisabledColors)
    return FDisabledColor;
  return GetColor();
}

TColor TCustomExEdit::GetTextColor() const {
  if (GetEnabled())
    return GetFont()->GetColor();
  // Disabled text without FUseDisabledColors falls back to clGrayText.
  return FUseDisabledColors ? FDisabledFontColor : clGrayText;
}

// Painting

void TCustomExEdit::Paint() {
  // The background is painted first and the text over it. The cue banner shows only when the box
  // is unfocused and holds no text.
  DrawFlatBorder();
  TCanvas& canvas = Canvas();
  PaintBackground(canvas.Handle());
  PaintText(canvas);
  if (!Focused() && FEditor.Strings().TextLength() == 0 && !FCueBanner.empty())
    PaintCueBanner(canvas);
}

void TCustomExEdit::PaintBackground(HDC dc) {
  const RECT client = ClientRect();
  // A transparent box takes the parent's picture and nothing else: no theme and no fill.
  if (FTransparent) {
    CopyParentPicture(dc);
    return;
  }
  if (IsThemed()) {
    int state = kEditStateNormal;
    if (!GetEnabled())
      state = kEditStateDisabled;
    else if (GetReadOnly())
      state = kEditStateReadOnly;
    else if (Focused())
      state = kEditStateFocused;
    const TThemedElementDetails details{TThemedElement::teEdit, kEditTextPart, state};
    // The part's border lies outside the client area: only its inside is painted here.
    const std::optional<RECT> whole =
        ThemeServices().GetThemeBackgroundExtent(UseThemeMode(), dc, details, client);
    // The solid fill below is used when either the extent query or the theme drawing fails.
    if (whole && ThemeServices().DrawElement(UseThemeMode(), dc, details, *whole, &client))
      return;
  }
  FillSolidRect(dc, client, GetBackgroundColor());
}

void TCustomExEdit::CopyParentPicture(HDC dc) {
  TWinControl* parent = GetParent();
  if (!parent || !parent->HandleAllocated() || !HandleAllocated())
    return;
  // This is the edit's top-left corner in the parent's client coordinates. Moving the viewport
  // back by it makes the parent paint, at the dc's origin, the part of itself that lies under the
  // edit.
  POINT origin{0, 0};
  MapWindowPoints(Handle(), parent->Handle(), &origin, 1);
  // The viewport shift is made under a saved DC state that lasts for the rest of the function.
  const TSavedDCState saved(dc);
  POINT viewport{};
  GetViewportOrgEx(dc, &viewport);
  SetViewportOrgEx(dc, viewport.x - origin.x, viewport.y - origin.y, nullptr);
  // The parent erases first and then paints its client area into the same dc.
  SendMessageW(parent->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

void TCustomExEdit::PaintText(TCanvas& canvas) {
  const HDC dc = canvas.Handle();
  if (!dc)
    return;
  // The caret is hidden only when this control created it; it is shown again when PaintText
  // returns.
  const THiddenCaret hidden(FCaretCreated ? Handle() : nullptr);
  UpdateView();
  TExWinTextPainter& painter = Painter();
  // While target lives, the painter draws on this dc in the edit's font.
  const TExWinTextPainter::TTarget target(painter, dc);
  // With baseline alignment, the y given for each line below is its baseline.
  SetTextAlign(dc, TA_BASELINE | TA_LEFT);
  const TExEditStrings& strings = FEditor.Strings();
  const int topLine = FEditor.GetTopLine();
  // At most FLinesInRect lines are painted from the top line, and fewer at the end of the text.
  const int endLine = std::min(strings.ParagraphCount(), topLine + FLinesInRect);
  const RECT clip = TextClipRect();
  for (int line = topLine; line < endLine; ++line) {
    const std::u16string shown = FView.DisplayLine(line);
    // A left char past the end of a short line is clamped to the line's length, which leaves an
    // empty visible part.
    const int leftChar = std::clamp(FEditor.GetLeftChar(), 0, static_cast<int>(shown.size()));
    // FCharsInView is set for each line, so after the loop it holds the count of the last painted
    // line.
    FCharsInView = painter.CharsFitRight(clip.right - clip.left, shown, leftChar);
    const std::u16string visible =
        shown.substr(static_cast<std::size_t>(leftChar), static_cast<std::size_t>(FCharsInView));
    // Example: with a top of 0, a top margin of 2 and an FLineHeight of 15, the top line's
    // baseline is at 17 and the next at 32. Each baseline sits at the bottom of its line's cell.
    const int y = FEditRect.top + FTopMargin + (line - topLine + 1) * FLineHeight;
    PaintLine(canvas, line, y, FView.LineLeft(line), visible);
  }
}

void TCustomExEdit::PaintLine(TCanvas& canvas, int line, int y, int x, const std::u16string& text) {
  TExWinTextPainter& painter = Painter();
  const TExRect clip = ToExRect(TextClipRect());
  const bool focused = Focused();
  TExColumnSpan selected;
  // With FHideSelection set, an unfocused box shows no selection.
  if (FEditor.Selected() && (!FHideSelection || focused))
    selected = VisibleSelection(line, FEditor.GetLeftChar(), static_cast<int>(text.size()),
                                FEditor.SelectionFirst(), FEditor.SelectionLast());
  // The columns [from, to) of the visible text.
  const auto part = [&text](int from, int to) {
    return std::u16string_view(text).substr(static_cast<std::size_t>(from),
                                            static_cast<std::size_t>(to - from));
  };
  // Each part starts where the one before it ends.
  const auto paintPlain = [&](std::u16string_view piece) {
    painter.SetColors(GetTextColor(), clNone);
    x += painter.DrawTabbedText(x, y, piece, clip).Width;
  };
  if (selected.Empty()) {
    paintPlain(text);
    return;
  }
  paintPlain(part(0, selected.From));
  const std::u16string_view piece = part(selected.From, selected.To);
  // Focus picks between the two pairs of selection colours.
  const TColor selectColor = focused ? FFocusedSelectColor : FHideSelectColor;
  const TColor selectTextColor = focused ? FFocusedSelectTextColor : FHideSelectTextColor;
  // At full level the painter fills the selection's background itself, opaquely.
  if (FHighlightAlphaLevel >= 255) {
    painter.SetColors(selectTextColor, selectColor);
  } else {
    // The selection's cell, as an opaque selection would fill it, takes the colour at the given level.
    const int width = painter.TabbedTextSize(piece).Width;
    // The cell runs from the ascent above the baseline to the descent below it.
    BlendSelection(canvas.Handle(), RECT{x, y - FAscent, x + width, y + FDescent}, selectColor);
    painter.SetColors(selectTextColor, clNone);
  }
  x += painter.DrawTabbedText(x, y, piece, clip).Width;
  paintPlain(part(selected.To, static_cast<int>(text.size())));
}

void TCustomExEdit::BlendSelection(HDC dc, const RECT& rect, TColor color) const {
  const RECT clip = TextClipRect();
  RECT area{};
  // A level of 0 or less blends nothing, which leaves only the selected text's colour. Anything
  // outside the text rect is cut away first.
  if (FHighlightAlphaLevel <= 0 || !IntersectRect(&area, &rect, &clip))
    return;
  BlendSolidRect(dc, area, color, static_cast<BYTE>(FHighlightAlphaLevel));
}

void TCustomExEdit::PaintCueBanner(TCanvas& canvas) {
  const HDC dc = canvas.Handle();
  if (!dc)
    return;
  const RECT clip = TextClipRect();
  // The themed path draws in the normal state, with the left and top kept at least 1 pixel in.
  if (IsThemed()) {
    const TThemedElementDetails details{TThemedElement::teEdit, kEditTextPart, kEditStateNormal};
    RECT area = clip;
    area.left = std::max<LONG>(area.left, 1);
    area.top = std::max<LONG>(area.top, 1);
    if (ThemeServices().DrawThemeText(UseThemeMode(), dc, details, FCueBanner,
                                      DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS, area))
      return;
  }
  // This path is used when the box is not themed or when theme drawing fails.
  TExWinTextPainter& painter = Painter();
  const TExWinTextPainter::TTarget target(painter, dc);
  // Top alignment makes (1, 1) the text's top-left corner rather than its baseline.
  SetTextAlign(dc, TA_TOP | TA_LEFT);
  painter.SetColors(FDisabledFontColor, clNone);
  painter.DrawTabbedText(1, 1, FCueBanner, ToExRect(clip));
}
