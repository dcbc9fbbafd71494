// The edit box's frame: the window styles and non-client area for each frame setting, and the flat frame the
// control draws itself into the non-client area, in the kind of its focus and hover state.

#include "ExEdits.h"
#include "Graphics.h"
#include "Handles.h"

namespace {

// Moves the given sides of rect inwards by dx and dy (outwards for negative amounts); never past each other.
void MoveSides(RECT& rect, TExBorderSides sides, int dx, int dy) {
  if (sides.Contains(TExBorderSide::ebsLeft))
    rect.left += dx;
  if (sides.Contains(TExBorderSide::ebsRight))
    rect.right -= dx;
  if (sides.Contains(TExBorderSide::ebsTop))
    rect.top += dy;
  if (sides.Contains(TExBorderSide::ebsBottom))
    rect.bottom -= dy;
  if (rect.right < rect.left)
    rect.right = rect.left;
  if (rect.bottom < rect.top)
    rect.bottom = rect.top;
}

}  // namespace

void TCustomExEdit::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle)
    return;
  FBorderStyle = value;
  FrameStyleChanged();
}

void TCustomExEdit::SetFlat(bool value) {
  if (value == FFlat)
    return;
  FFlat = value;
  FrameStyleChanged();
}

void TCustomExEdit::SetCtl3D(bool value) {
  if (value == FCtl3D)
    return;
  FCtl3D = value;
  FrameStyleChanged();
  AdjustHeight();
}

void TCustomExEdit::SetBorderSides(TExBorderSides value) {
  if (value == FBorderSides)
    return;
  FBorderSides = value;
  FrameStyleChanged();
}

bool TCustomExEdit::HasOwnFlatFrame() const {
  return FFlat && FBorderStyle == TBorderStyle::bsSingle && !IsThemed();
}

int TCustomExEdit::FrameWidth() const {
  return GetSystemMetrics(FCtl3D ? SM_CXEDGE : SM_CXBORDER);
}

int TCustomExEdit::FrameHeight() const {
  return GetSystemMetrics(FCtl3D ? SM_CYEDGE : SM_CYBORDER);
}

void TCustomExEdit::ReserveFrame(RECT& rect) const {
  MoveSides(rect, FBorderSides, FrameWidth(), FrameHeight());
}

void TCustomExEdit::NonClientSize(TMessage& message) {
  // Both forms of the message start with the proposed window rectangle, which becomes the client area.
  RECT& rect = *reinterpret_cast<RECT*>(message.LParam);
  if (HasOwnFlatFrame()) {
    ReserveFrame(rect);
    message.Result = 0;
    return;
  }
  TExXPThemedControl::WndProc(message);
  // The system's edge gives its width back on the sides without a frame.
  if (FBorderStyle == TBorderStyle::bsSingle)
    MoveSides(rect, AllBorderSides - FBorderSides, -FrameWidth(), -FrameHeight());
}

void TCustomExEdit::ApplyFrameStyles(DWORD& style, DWORD& exStyle) const {
  style &= ~static_cast<DWORD>(WS_BORDER);
  exStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  if (FBorderStyle != TBorderStyle::bsSingle || HasOwnFlatFrame())
    return;
  if (FCtl3D)
    exStyle |= WS_EX_CLIENTEDGE;
  else
    style |= WS_BORDER;
}

void TCustomExEdit::FrameStyleChanged() {
  if (!HandleAllocated() || IsDestroying())
    return;
  const HWND window = Handle();
  auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
  ApplyFrameStyles(style, exStyle);
  SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(style));
  SetWindowLongW(window, GWL_EXSTYLE, static_cast<LONG>(exStyle));
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // The window kept its size, the client area did not.
  UpdateTextArea();
}

void TCustomExEdit::ThemeModeChanged() {
  FrameStyleChanged();
  TExXPThemedControl::ThemeModeChanged();
}

void TCustomExEdit::CreateParams(TCreateParams& params) {
  TExXPThemedControl::CreateParams(params);
  ApplyFrameStyles(params.Style, params.ExStyle);
}

void TCustomExEdit::DrawFlatBorder() {
  if (!HandleAllocated() || FBorderStyle != TBorderStyle::bsSingle || IsThemed())
    return;
  const HWND window = Handle();
  RECT windowRect{};
  RECT client{};
  POINT clientOrigin{0, 0};
  if (!GetWindowRect(window, &windowRect) || !GetClientRect(window, &client) ||
      !::ClientToScreen(window, &clientOrigin))
    return;
  OffsetRect(&client, clientOrigin.x - windowRect.left, clientOrigin.y - windowRect.top);
  const RECT frame{0, 0, windowRect.right - windowRect.left, windowRect.bottom - windowRect.top};
  const TWholeWindowDC dc(window);
  if (!dc)
    return;
  ExcludeClipRect(dc.Get(), client.left, client.top, client.right, client.bottom);
  // The background first, so that pixels no ring covers show the control's colour.
  FillSolidRect(dc.Get(), frame, GetBackgroundColor());
  const bool active = Focused() || FMouseOver;
  TFlatFrameStyle style;
  // A frame that is not flat is the sunken edge of the system, in the control's colours.
  if (FFlat)
    style.Kind = active ? FActiveBorderType : FInactiveBorderType;
  style.Sides = FBorderSides;
  style.Colors = FBorderColors;
  style.LineColor = active ? FLineBorderActiveColor : FLineBorderInactiveColor;
  style.Color = GetBackgroundColor();
  style.Enabled = GetEnabled();
  DrawFlatFrame(dc.Get(), frame, style);
}
