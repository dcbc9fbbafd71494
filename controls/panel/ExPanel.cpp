/*
 * Implements the panel's settings, layout, message handling and mouse moving. The setters go
 * through ChangeLook (store and repaint), ChangeWindow (store and recreate the window) or
 * ChildAreaChanged (realign the children and repaint). The child area is the client rectangle less
 * the border, the bevels the framework knows (InsideBevels) and the strips of grab handles that
 * take space. Hit testing and mouse presses use the same strips. Size and move messages drop the
 * cached background, and they post CM_EXREFRESHTRANSPARENT to the family's children so their
 * see-through parts are repainted. A press on a movable panel, or on a ghkMoveParent strip, hands
 * the next mouse move to the system's window move.
 */
#include "ExPanel.h"

#include <algorithm>

#include "Accessible.h"
#include "ExXPThemedControl.h"
#include "FlagScope.h"
#include "Themes.h"
#include "WinText.h"

namespace {

// The system command that moves a window with the mouse (SC_MOVE with the caption's hit code).
constexpr WPARAM kMoveWithMouse = 0xF012;
// A child this close to an edge that moved is touched by it.
constexpr int kEdgeReach = 2;

// Accelerators compare as the system's upper case.
char16_t UpperCaseCharacter(char16_t c) {
  // CharUpperW converts a single character passed in the pointer's low word.
  const auto converted =
      reinterpret_cast<ULONG_PTR>(CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c))));
  return static_cast<char16_t>(converted & 0xFFFF);
}

}  // namespace

const TClassInfo& TExPanelGrabHandle::StaticClass() {
  using C = TExPanelGrabHandle;
  static const TClassInfo info =
      TClassBuilder<C>("TExPanelGrabHandle", &TPersistent::StaticClass())
          .Property<bool>("Enabled", &C::GetEnabled, &C::SetEnabled)
          .Property<int>("Size", &C::GetSize, &C::SetSize)
          .Property<TExPanelGrabHandleKind>("Kind", &C::GetKind, &C::SetKind)
          .Property<TPanelBevelStyle>("BevelKind", &C::GetBevelKind, &C::SetBevelKind)
          .Property<bool>("Visible", &C::GetVisible, &C::SetVisible)
          .Build();
  return info;
}

void TExPanelGrabHandle::SetEnabled(bool value) {
  if (value == FEnabled)
    return;
  FEnabled = value;
  // Enabled is part of TakesSpace, so it changes the child area.
  FPanel.ChildAreaChanged();
}

void TExPanelGrabHandle::SetSize(int value) {
  // Negative sizes clamp to 0; -5 becomes 0, and if the size is already 0 nothing happens.
  value = std::max(value, 0);
  if (value == FSize)
    return;
  FSize = value;
  FPanel.ChildAreaChanged();
}

void TExPanelGrabHandle::SetBevelKind(TPanelBevelStyle value) {
  if (value == FBevelKind)
    return;
  FBevelKind = value;
  // The bevel kind only affects IsDrawn, not TakesSpace, so a repaint is enough.
  FPanel.Invalidate();
}

void TExPanelGrabHandle::SetVisible(bool value) {
  if (value == FVisible)
    return;
  FVisible = value;
  FPanel.ChildAreaChanged();
}

const TClassInfo& TCustomExPanel::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TCustomExPanel>("TCustomExPanel", &TCustomControl::StaticClass()).Build();
  return info;
}

TCustomExPanel::TCustomExPanel(TComponent* owner) : TCustomControl(owner) {
  // The counter brackets the constructor's own settings; the default style manager is attached
  // only when the counter returns to zero.
  ++FCreating;
  SetColor(clBtnFace);
  // A new or emptied picture runs SetBackgroundType again, so a bitmap kind falls back to colour
  // fill and the cache is dropped.
  FBackground.OnChange = [this](TObject*) { BackgroundChanged(); };
  if (--FCreating == 0)
    FStyle.AttachDefaultManager();
}

// --- Settings ---

void TCustomExPanel::SetBackgroundType(TPanelBackgroundType value) {
  // For example, bgtTileBitmap with an empty Background is stored as bgtColorFill.
  if (NeedsBackgroundBitmap(value) && FBackground.Empty())
    value = TPanelBackgroundType::bgtColorFill;
  FBackgroundType = value;
  // There is no comparison with the stored value, so every call drops the cached tiled or
  // stretched picture and repaints.
  FTmpBmp.reset();
  Invalidate();
}

void TCustomExPanel::BackgroundChanged() {
  SetBackgroundType(FBackgroundType);
}

void TCustomExPanel::SetGradientStartColor(TColor value) {
  ChangeLook(FGradientStartColor, value);
}
void TCustomExPanel::SetGradientEndColor(TColor value) {
  ChangeLook(FGradientEndColor, value);
}
void TCustomExPanel::SetGradientSteps(int value) {
  ChangeLook(FGradientSteps, value);
}
void TCustomExPanel::SetTransparent(bool value) {
  // Transparent decides WS_EX_TRANSPARENT in CreateParams, so the window must be created again.
  ChangeWindow(FTransparent, value);
}
void TCustomExPanel::SetTransparentXPThemes(bool value) {
  ChangeLook(FTransparentXPThemes, value);
}
void TCustomExPanel::SetAlphaLevel(std::uint8_t value) {
  if (value == FAlphaLevel)
    return;
  FAlphaLevel = value;
  // The alpha level is only used while Transparent is set, so otherwise it is only stored.
  if (FTransparent)
    Invalidate();
}
void TCustomExPanel::SetAlwaysPaintBackground(bool value) {
  if (value == FAlwaysPaintBackground)
    return;
  FAlwaysPaintBackground = value;
  // This setting only matters for an owner-drawn panel.
  if (FOwnerDraw)
    Invalidate();
}
void TCustomExPanel::SetOwnerDraw(bool value) {
  if (value == FOwnerDraw)
    return;
  FOwnerDraw = value;
  // While loading, Loaded repaints an owner-drawn panel itself.
  if (!IsLoading())
    Invalidate();
}
void TCustomExPanel::SetBorderStyle(TBorderStyle value) {
  ChangeWindow(FBorderStyle, value);
}
void TCustomExPanel::SetBorderType(TExFlatBorderType value) {
  ChangeLook(FBorderType, value);
}
void TCustomExPanel::SetBorderSides(TExBorderSides value) {
  ChangeWindow(FBorderSides, value);
}
void TCustomExPanel::SetBorderColorDkShadow(TColor value) {
  ChangeLook(FBorderColors.DkShadow, value);
}
void TCustomExPanel::SetBorderColorFace(TColor value) {
  ChangeLook(FBorderColors.Face, value);
}
void TCustomExPanel::SetBorderColorShadow(TColor value) {
  ChangeLook(FBorderColors.Shadow, value);
}
void TCustomExPanel::SetBorderColorHighlight(TColor value) {
  ChangeLook(FBorderColors.Highlight, value);
}
void TCustomExPanel::SetBorderColorWindow(TColor value) {
  ChangeLook(FBorderColors.Window, value);
}
void TCustomExPanel::SetBevelSpaceColor(TColor value) {
  if (value == FBevelSpaceColor)
    return;
  FBevelSpaceColor = value;
  // The space colour only shows in a bvSpace bevel.
  if (FBevelOuter == TPanelBevelStyle::bvSpace || FBevelInner == TPanelBevelStyle::bvSpace)
    Invalidate();
}
void TCustomExPanel::SetAlignment(TAlignment value) {
  ChangeLook(FAlignment, value);
}
void TCustomExPanel::SetLayout(TTextLayout value) {
  if (value == FLayout)
    return;
  FLayout = value;
  // Layout only places the caption, so a panel without one has nothing to repaint.
  if (!GetCaption().empty())
    Invalidate();
}
void TCustomExPanel::SetWordWrap(bool value) {
  ChangeLook(FWordWrap, value);
}
void TCustomExPanel::SetShowFocus(bool value) {
  ChangeLook(FShowFocus, value);
}
void TCustomExPanel::SetSizeGrip(bool value) {
  ChangeLook(FSizeGrip, value);
}
void TCustomExPanel::SetResizable(bool value) {
  if (value == FResizable)
    return;
  FResizable = value;
  // Resizable only changes the look of the size grip.
  if (FSizeGrip)
    Invalidate();
}
void TCustomExPanel::SetThemeMode(TThemeMode value) {
  if (value == FThemeMode)
    return;
  FThemeMode = value;
  ThemeModeChanged();
}
void TCustomExPanel::SetThemeGlobalMode(bool value) {
  if (value == FThemeGlobalMode)
    return;
  FThemeGlobalMode = value;
  ThemeModeChanged();
}
void TCustomExPanel::SetUseXPThemes(bool value) {
  // A mode comes back only when one is to be set; otherwise nothing changes.
  if (const auto mode = ThemeModeForUseXPThemes(FThemeMode, value))
    SetThemeMode(*mode);
}

// The bevel setters do not compare: the framework's panel takes the styles it knows, lays out the children
// again and repaints; a style it does not know is only stored, and shows with the next paint.
void TCustomExPanel::SetBevelOuter(TPanelBevelStyle value) {
  FBevelOuter = value;
  // Only a known cut is copied into the framework field; InsideBevels counts those fields, so an
  // unknown style leaves the child area as it was.
  if (const auto cut = FrameworkBevelCut(value)) {
    FFrameworkBevelOuter = *cut;
    ChildAreaChanged();
  }
  BevelChanged();
}

void TCustomExPanel::SetBevelInner(TPanelBevelStyle value) {
  FBevelInner = value;
  if (const auto cut = FrameworkBevelCut(value)) {
    FFrameworkBevelInner = *cut;
    ChildAreaChanged();
  }
  BevelChanged();
}

void TCustomExPanel::SetBevelWidth(int value) {
  // 0 or -3 both become 1.
  FBevelWidth = std::max(value, 1);
  ChildAreaChanged();
  BevelChanged();
}

TThemeMode TCustomExPanel::UseThemeMode() const {
  return ThemeServices().ControlThemeMode(FThemeGlobalMode, FThemeMode);
}

void TCustomExPanel::ThemeModeChanged() {
  // A themed, windowed panel that is hidden, loading, reading or in design mode returns here
  // without even invalidating. An unthemed panel, or one without a handle, is only invalidated.
  if (IsThemed() && HandleAllocated() && !IsDestroying()) {
    if (!Showing() || IsLoading() || IsReading() || IsDesigning())
      return;
    RecreateWnd();
    // RDW_FRAME repaints the non-client border of the new window as well as its client area.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE);
    return;
  }
  Invalidate();
}

// --- Layout ---

void TCustomExPanel::ChildAreaChanged() {
  // Realign lays the children out through AdjustClientRect, which reads the new strip sizes.
  Realign();
  Invalidate();
}

std::array<TExPanelGrabHandle*, 4> TCustomExPanel::GrabHandles() {
  // In the order of kGrabHandleOrder: left, right, top, bottom.
  return {&FLeftGrabHandle, &FRightGrabHandle, &FTopGrabHandle, &FBottomGrabHandle};
}

std::vector<TGrabHandleStrip> TCustomExPanel::GrabHandleStrips(RECT& area, bool drawnOnly) {
  // A handle that fails the test is passed with size 0.
  std::array<int, 4> sizes{};
  const auto handles = GrabHandles();
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (drawnOnly ? handles[i]->IsDrawn() : handles[i]->TakesSpace())
      sizes[i] = handles[i]->GetSize();
  TPanelRect rest{area.left, area.top, area.right, area.bottom};
  auto strips = CutGrabHandleStrips(rest, sizes);
  // `area` is narrowed to what the strips leave.
  area = RECT{rest.Left, rest.Top, rest.Right, rest.Bottom};
  return strips;
}

RECT TCustomExPanel::InsideBevels(RECT rect) {
  TCustomControl::AdjustClientRect(rect);
  // Each flag counts as 0 or 1; with both bevels known and a width of 2, the rectangle shrinks by
  // 4 on every side.
  const int bevels =
      (FFrameworkBevelOuter != TBevelCut::bvNone) + (FFrameworkBevelInner != TBevelCut::bvNone);
  InflateRect(&rect, -bevels * FBevelWidth, -bevels * FBevelWidth);
  return rect;
}

void TCustomExPanel::AdjustClientRect(RECT& rect) {
  rect = InsideBevels(rect);
  // Strips of every handle that takes space are removed, whether or not they are drawn.
  GrabHandleStrips(rect, false);
}

void TCustomExPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  // The flag is set only for an unthemed transparent panel and is cleared in every other case,
  // including whatever the base class set.
  if (FTransparent && !IsThemed())
    params.ExStyle |= WS_EX_TRANSPARENT;
  else
    params.ExStyle &= ~static_cast<DWORD>(WS_EX_TRANSPARENT);
}

// --- Life cycle ---

void TCustomExPanel::Loaded() {
  TCustomControl::Loaded();
  // The style is applied once the stored settings have been read.
  FStyle.Apply();
  if (FOwnerDraw)
    Invalidate();
  if (FTransparent)
    UpdateTransparentChildren();
}

void TCustomExPanel::Notification(TComponent* component, TOperation operation) {
  TCustomControl::Notification(component, operation);
  // The style hook also hears of components being added or removed.
  FStyle.Notification(component, operation);
}

void TCustomExPanel::EnabledChanged() {
  TCustomControl::EnabledChanged();
  // Each child's Enabled follows the panel's.
  for (int i = 0; i < ControlCount(); ++i)
    Controls(i)->SetEnabled(GetEnabled());
}

void TCustomExPanel::DoMove() {
  Raise(OnMove, this);
}

void TCustomExPanel::DoPaint() {
  Raise(OnPaint, this);
}

// --- Messages ---

void TCustomExPanel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_THEMECHANGED:
      ThemeModeChanged();
      message.Result = 1;
      return;
    case WM_ERASEBKGND:
      // With double buffering, the erase runs only when lParam carries the same context as wParam;
      // a plain system erase is answered as done without painting anything.
      if (!GetDoubleBuffered() || message.WParam == static_cast<WPARAM>(message.LParam))
        EraseBackground(reinterpret_cast<HDC>(message.WParam));
      message.Result = 1;
      return;
    case WM_NCHITTEST:
      // A zero result falls through to the base class's hit testing.
      if (const LRESULT hit = HitTest(PointFromLParam(message.LParam))) {
        message.Result = hit;
        return;
      }
      break;
    case WM_SIZE:
      // The base class runs first, so ClientRect already has the new size in Resized.
      TCustomControl::WndProc(message);
      Resized();
      return;
    case WM_MOVE:
      TCustomControl::WndProc(message);
      Moved();
      return;
    case WM_ENTERSIZEMOVE:
      // The window rectangle at the start of a drag; ExitSizeMove compares against it.
      GetWindowRect(Handle(), &FSizeMoveRect);
      break;
    case WM_EXITSIZEMOVE:
      TCustomControl::WndProc(message);
      ExitSizeMove();
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl::WndProc(message);
      // The focus is only drawn when ShowFocus is set, so otherwise no repaint is needed.
      if (FShowFocus)
        Invalidate();
      return;
    case CM_DIALOGCHAR:
      // Accelerators in the caption are compared in upper case, and they focus the panel only if
      // it can take the focus.
      if (IsAccelerator(static_cast<char16_t>(message.WParam), GetCaption(), &UpperCaseCharacter) &&
          CanFocus()) {
        SetFocus();
        message.Result = 1;
        return;
      }
      break;
    case CM_EXREFRESHTRANSPARENT:
      // lParam is the control that asked; Refresh ignores a request from the panel itself.
      Refresh(reinterpret_cast<TControl*>(message.LParam));
      return;
    default:
      break;
  }
  TCustomControl::WndProc(message);
}

LRESULT TCustomExPanel::HitTest(POINT screen) {
  const POINT client = ScreenToClient(screen);
  // ResizeHit works in window coordinates and uses BevelWidth as the reach of the resize borders;
  // in design mode there are none.
  if (FResizable && !IsDesigning()) {
    RECT window{};
    GetWindowRect(Handle(), &window);
    if (const auto hit = ResizeHit(window.right - window.left, window.bottom - window.top,
                                   screen.x - window.left, screen.y - window.top, FBevelWidth))
      return static_cast<LRESULT>(*hit);
    // The grip rectangle comes from the last paint, so it stays empty before the first paint.
    if (PtInRect(&FSizeGripRect, client))
      return HTBOTTOMRIGHT;
  }
  RECT area = InsideBevels(ClientRect());
  const auto handles = GrabHandles();
  for (const TGrabHandleStrip& strip : GrabHandleStrips(area, false)) {
    if (!strip.Rect.Contains(client.x, client.y))
      continue;
    const auto hit = GrabHandleHit(handles[static_cast<std::size_t>(strip.Side)]->GetKind(), strip.Side);
    // A kind with no hit code leaves the point to the default handling.
    if (!hit)
      return 0;
    if (*hit == TPanelHit::Caption)
      SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return static_cast<LRESULT>(*hit);
  }
  return 0;
}

void TCustomExPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    FPressed = true;
    // A movable panel moves itself; a ghkMoveParent strip replaces that with the parent's window.
    // Capturing the mouse ensures the next move reaches this panel.
    FMoveWindow = FMovable ? Handle() : nullptr;
    RECT area = InsideBevels(ClientRect());
    const auto handles = GrabHandles();
    for (const TGrabHandleStrip& strip : GrabHandleStrips(area, false))
      if (strip.Rect.Contains(x, y) && GetParent() &&
          handles[static_cast<std::size_t>(strip.Side)]->GetKind() == TExPanelGrabHandleKind::ghkMoveParent)
        FMoveWindow = GetParent()->Handle();
    if (FMoveWindow)
      SetCapture(Handle());
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomExPanel::MouseMove(TShiftState shift, int x, int y) {
  if (FPressed && FMoveWindow) {
    // The state is cleared and the capture released before the system's modal move loop begins, so
    // no press is left pending when it returns.
    const HWND window = std::exchange(FMoveWindow, nullptr);
    FPressed = false;
    ReleaseCapture();
    StartWindowMove(window);
    return;
  }
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomExPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    FPressed = false;
    FMoveWindow = nullptr;
  }
  TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomExPanel::StartWindowMove(HWND window) {
  SendMessageW(window, WM_SYSCOMMAND, kMoveWithMouse, 0);
  SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
}

void TCustomExPanel::ExitSizeMove() {
  RECT now{};
  GetWindowRect(Handle(), &now);
  // A drag of the same size counts as moved. A resize from the right or bottom keeps the position
  // but changes the size, so OnMove is not raised. A resize from the left or top moves the panel,
  // so OnMove is raised. A click with no change has the same size, so it raises OnMove as well.
  const bool moved = now.left != FSizeMoveRect.left || now.top != FSizeMoveRect.top;
  const bool sameSize = now.right - now.left == FSizeMoveRect.right - FSizeMoveRect.left &&
                        now.bottom - now.top == FSizeMoveRect.bottom - FSizeMoveRect.top;
  if (moved || sameSize)
    DoMove();
  if (TWinControl* parent = GetParent())
    parent->Realign();
  for (int i = 0; i < ControlCount(); ++i)
    Controls(i)->Invalidate();
}

void TCustomExPanel::Resized() {
  const RECT client = ClientRect();
  // The cached tiled or stretched picture has the old client size.
  if (FBackgroundType == TPanelBackgroundType::bgtTileBitmap ||
      FBackgroundType == TPanelBackgroundType::bgtStretchBitmap)
    FTmpBmp.reset();
  // The window system repaints only what a resize uncovers; the bevels, border, grab handles, caption and
  // size grip all move with the right and bottom edges, so the whole panel is painted anew.
  Invalidate();
  // FSize is the client size at the previous resize; it starts at zero, so the first resize counts
  // as both a width and a height change.
  const bool widthChanged = client.right != FSize.cx;
  const bool heightChanged = client.bottom != FSize.cy;
  for (int i = 0; i < ControlCount(); ++i) {
    auto* child = dynamic_cast<TWinControl*>(Controls(i));
    if (!child || !IsFamilyControl(*child) || !child->HandleAllocated())
      continue;
    const RECT bounds = child->BoundsRect();
    // With a client width of 200 and kEdgeReach of 2, a child whose right edge is at 198 or more
    // is told to refresh.
    if ((widthChanged && bounds.right >= client.right - kEdgeReach) ||
        (heightChanged && bounds.bottom >= client.bottom - kEdgeReach))
      PostMessageW(child->Handle(), CM_EXREFRESHTRANSPARENT, 0, reinterpret_cast<LPARAM>(this));
  }
  // A see-through panel also shows a different part of its parent after a resize.
  Moved();
  // This is stored only after the comparisons above, which need the old size.
  FSize = SIZE{client.right, client.bottom};
}

void TCustomExPanel::Moved() {
  // Only a see-through panel inside a family parent shows something that changes with its
  // position.
  if (!IsTransparentNow() || !GetParent() || !IsFamilyControl(*GetParent()))
    return;
  FTmpBmp.reset();
  Invalidate();
  UpdateTransparentChildren();
}

bool TCustomExPanel::IsTransparentNow() const {
  // Transparent applies unthemed; TransparentXPThemes applies whenever ThemeMode is ttmPlatform.
  return (FTransparent && !IsThemed()) || (FTransparentXPThemes && GetUseXPThemes());
}

bool TCustomExPanel::IsFamilyControl(const TControl& control) const {
  return dynamic_cast<const TCustomExPanel*>(&control) || dynamic_cast<const TExXPThemedControl*>(&control);
}

void TCustomExPanel::UpdateTransparentChildren() {
  // FIsUpdated stays set until the scope object is destroyed at the end of this method.
  const TFlagScope updating(FIsUpdated);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (!windowed) {
      // Graphic children show through to this panel's own picture, which they are painted over.
      child->Invalidate();
    } else if (IsFamilyControl(*windowed) && windowed->HandleAllocated()) {
      // The message is posted, so each child handles it later from the queue rather than inside
      // this call.
      PostMessageW(windowed->Handle(), CM_EXREFRESHTRANSPARENT, 0, reinterpret_cast<LPARAM>(this));
    }
  }
}

void TCustomExPanel::Refresh(TControl* sender) {
  // A request carrying the panel itself is ignored.
  if (sender == this)
    return;
  const TFlagScope updating(FIsUpdated);
  Invalidate();
  // Passing the refresh on makes it reach nested panels level by level.
  UpdateTransparentChildren();
}

const TClassInfo& TExPanel::StaticClass() {
  using C = TExPanel;
  static const TClassInfo info =
      TClassBuilder<C>("TExPanel", &TCustomExPanel::StaticClass())
          .Creatable()
          .Property<std::u16string>("Caption", &C::GetCaption, &C::SetCaption)
          .Property<TPanelBackgroundType>("BackgroundType", &C::GetBackgroundType, &C::SetBackgroundType)
          .Object("Background", static_cast<TBackgroundBitmap* (C::*)()>(&C::GetBackground))
          .Property<TColor>("GradientStartColor", &C::GetGradientStartColor, &C::SetGradientStartColor)
          .Property<TColor>("GradientEndColor", &C::GetGradientEndColor, &C::SetGradientEndColor)
          .Property<int>("GradientSteps", &C::GetGradientSteps, &C::SetGradientSteps)
          .Property<bool>("Transparent", &C::GetTransparent, &C::SetTransparent)
          .Property<bool>("TransparentXPThemes", &C::GetTransparentXPThemes, &C::SetTransparentXPThemes)
          .Property<std::uint8_t>("AlphaLevel", &C::GetAlphaLevel, &C::SetAlphaLevel)
          .Property<bool>("AlwaysPaintBackground", &C::GetAlwaysPaintBackground, &C::SetAlwaysPaintBackground)
          .Property<bool>("OwnerDraw", &C::GetOwnerDraw, &C::SetOwnerDraw)
          .Property<TBorderStyle>("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle)
          .Property<TExFlatBorderType>("BorderType", &C::GetBorderType, &C::SetBorderType)
          .Property<TExBorderSides>("BorderSides", &C::GetBorderSides, &C::SetBorderSides)
          .Property<TColor>("BorderColorDkShadow", &C::GetBorderColorDkShadow, &C::SetBorderColorDkShadow)
          .Property<TColor>("BorderColorFace", &C::GetBorderColorFace, &C::SetBorderColorFace)
          .Property<TColor>("BorderColorShadow", &C::GetBorderColorShadow, &C::SetBorderColorShadow)
          .Property<TColor>("BorderColorHighlight", &C::GetBorderColorHighlight, &C::SetBorderColorHighlight)
          .Property<TColor>("BorderColorWindow", &C::GetBorderColorWindow, &C::SetBorderColorWindow)
          .Property<TPanelBevelStyle>("BevelOuter", &C::GetBevelOuter, &C::SetBevelOuter)
          .Property<TPanelBevelStyle>("BevelInner", &C::GetBevelInner, &C::SetBevelInner)
          .Property<int>("BevelWidth", &C::GetBevelWidth, &C::SetBevelWidth)
          .Property<TColor>("BevelSpaceColor", &C::GetBevelSpaceColor, &C::SetBevelSpaceColor)
          .Property<TAlignment>("Alignment", &C::GetAlignment, &C::SetAlignment)
          .Property<TTextLayout>("Layout", &C::GetLayout, &C::SetLayout)
          .Property<bool>("WordWrap", &C::GetWordWrap, &C::SetWordWrap)
          .Property<bool>("ShowFocus", &C::GetShowFocus, &C::SetShowFocus)
          .Object("TopGrabHandle", &C::GetTopGrabHandle)
          .Object("RightGrabHandle", &C::GetRightGrabHandle)
          .Object("LeftGrabHandle", &C::GetLeftGrabHandle)
          .Object("BottomGrabHandle", &C::GetBottomGrabHandle)
          .Property<bool>("Resizable", &C::GetResizable, &C::SetResizable)
          .Property<bool>("Movable", &C::GetMovable, &C::SetMovable)
          .Property<bool>("SizeGrip", &C::GetSizeGrip, &C::SetSizeGrip)
          .Property<bool>("Locked", &C::GetLocked, &C::SetLocked)
          .Property<TThemeMode>("ThemeMode", &C::GetThemeMode, &C::SetThemeMode)
          .Property<bool>("ThemeGlobalMode", &C::GetThemeGlobalMode, &C::SetThemeGlobalMode)
          .Property<bool>("UseXPThemes", nullptr, &C::SetUseXPThemes)
          .Reference<TExStyleManager>("StyleManager", &C::GetStyleManager, &C::SetStyleManager)
          .Property<std::u16string>("StyleName", &C::GetStyleName, &C::SetStyleName)
          .Event<TNotifyEvent>("OnPaint", &C::OnPaint)
          .Event<TNotifyEvent>("OnMove", &C::OnMove)
          .Build();
  return info;
}

void RegisterPanelClasses() {
  // Only TExPanel is registered here.
  RegisteredClasses().Register(TExPanel::StaticClass());
}

TAccessible* TCustomExPanel::CreateAccessible() {
  // Screen readers see the panel as a grouping of its children.
  return NewContainerAccessible(*this, ROLE_SYSTEM_GROUPING);
}
