/*
 * Implements the parts of controls shared by graphic and windowed ones: reading modifier keys and
 * mouse buttons into shift states, picking system cursors, and registering the streamed properties
 * and events. It also keeps bounds within the size constraints and handles alignment and
 * anchoring. Colour and font changes are passed down to windowed children that inherit them.
 * Messages come in through DeliverMessage or Perform and reach WndProc, which handles mouse enter
 * and leave and context menus itself, passes everything to DefaultHandler and then turns mouse
 * messages into Click, MouseDown and the other virtuals that raise the public events.
 */
#include <algorithm>

#include "Controls.h"
#include "FlagScope.h"
#include "Menus.h"
#include "ReadError.h"
#include "WinText.h"

namespace {

// GetKeyState sets the high bit of its SHORT result while the key is down, so a negative value
// means pressed.
bool KeyDown(int virtualKey) {
  return GetKeyState(virtualKey) < 0;
}

}  // namespace

// Shift, Ctrl and the buttons come from the MK_* flags, which show their state when the message
// was posted; there is no MK_ flag for Alt, so Alt is read from the keyboard state instead.
TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState state;
  if (keys & MK_SHIFT)
    state.Include(TShiftStateFlag::ssShift);
  if (keys & MK_CONTROL)
    state.Include(TShiftStateFlag::ssCtrl);
  if (keys & MK_LBUTTON)
    state.Include(TShiftStateFlag::ssLeft);
  if (keys & MK_RBUTTON)
    state.Include(TShiftStateFlag::ssRight);
  if (keys & MK_MBUTTON)
    state.Include(TShiftStateFlag::ssMiddle);
  if (KeyDown(VK_MENU))
    state.Include(TShiftStateFlag::ssAlt);
  return state;
}

TShiftState KeyDataToShiftState(LPARAM keyData) {
  // Bit 29 of a key message's lParam is the context code, which the system sets while Alt is held.
  constexpr LPARAM altDown = 0x20000000;
  TShiftState state;
  if (KeyDown(VK_SHIFT))
    state.Include(TShiftStateFlag::ssShift);
  if (KeyDown(VK_CONTROL))
    state.Include(TShiftStateFlag::ssCtrl);
  if (keyData & altDown)
    state.Include(TShiftStateFlag::ssAlt);
  return state;
}

TShiftState KeyboardShiftState() {
  TShiftState state;
  if (KeyDown(VK_SHIFT))
    state.Include(TShiftStateFlag::ssShift);
  if (KeyDown(VK_CONTROL))
    state.Include(TShiftStateFlag::ssCtrl);
  if (KeyDown(VK_MENU))
    state.Include(TShiftStateFlag::ssAlt);
  if (KeyDown(VK_LBUTTON))
    state.Include(TShiftStateFlag::ssLeft);
  if (KeyDown(VK_RBUTTON))
    state.Include(TShiftStateFlag::ssRight);
  if (KeyDown(VK_MBUTTON))
    state.Include(TShiftStateFlag::ssMiddle);
  return state;
}

// The table is searched in order for the requested cursor; crNone gives no cursor at all, and any
// value not in the table, crDefault included, falls back to the arrow.
HCURSOR CursorHandle(TCursor cursor) {
  struct TSystemCursor {
    TCursor Cursor;
    const wchar_t* Id;
  };
  static const TSystemCursor kCursors[] = {
      {crArrow, IDC_ARROW},          {crCross, IDC_CROSS},
      {crIBeam, IDC_IBEAM},          {crSizeNESW, IDC_SIZENESW},
      {crSizeNS, IDC_SIZENS},        {crSizeNWSE, IDC_SIZENWSE},
      {crSizeWE, IDC_SIZEWE},        {crUpArrow, IDC_UPARROW},
      {crHourGlass, IDC_WAIT},       {crNo, IDC_NO},
      {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},
      {crHandPoint, IDC_HAND},       {crSizeAll, IDC_SIZEALL},
  };
  if (cursor == crNone)
    return nullptr;
  for (const auto& entry : kCursors)
    if (entry.Cursor == cursor)
      return LoadCursorW(nullptr, entry.Id);
  return LoadCursorW(nullptr, IDC_ARROW);
}

// --- TSizeConstraints ---

const TClassInfo& TSizeConstraints::StaticClass() {
  // The function-local static is built once, on the first call, and adds the four limits as int
  // properties on top of TPersistent's class info.
  static const TClassInfo info =
      TClassBuilder<TSizeConstraints>("TSizeConstraints", &TPersistent::StaticClass())
          .Property<int>("MinWidth", &TSizeConstraints::GetMinWidth, &TSizeConstraints::SetMinWidth)
          .Property<int>("MinHeight", &TSizeConstraints::GetMinHeight, &TSizeConstraints::SetMinHeight)
          .Property<int>("MaxWidth", &TSizeConstraints::GetMaxWidth, &TSizeConstraints::SetMaxWidth)
          .Property<int>("MaxHeight", &TSizeConstraints::GetMaxHeight, &TSizeConstraints::SetMaxHeight)
          .Build();
  return info;
}

// Maxima are applied before minima, so the minimum wins when the two conflict: with MinWidth 200
// and MaxWidth 100, a width of 150 becomes 100 and then 200. Limits of zero or below are skipped.
void TSizeConstraints::Apply(int& width, int& height) const {
  if (FMaxWidth > 0)
    width = std::min(width, FMaxWidth);
  if (FMaxHeight > 0)
    height = std::min(height, FMaxHeight);
  if (FMinWidth > 0)
    width = std::max(width, FMinWidth);
  if (FMinHeight > 0)
    height = std::max(height, FMinHeight);
}

// --- TControl ---

const TClassInfo& TControl::StaticClass() {
  // Font and Constraints are registered through a getter alone, as objects the control already
  // holds, not as properties with setters.
  static const TClassInfo info =
      TClassBuilder<TControl>("TControl", &TComponent::StaticClass())
          .Property<int>("Left", &TControl::GetLeft, &TControl::SetLeft)
          .Property<int>("Top", &TControl::GetTop, &TControl::SetTop)
          .Property<int>("Width", &TControl::GetWidth, &TControl::SetWidth)
          .Property<int>("Height", &TControl::GetHeight, &TControl::SetHeight)
          .Property<TAlign>("Align", &TControl::GetAlign, &TControl::SetAlign)
          .Property<TAnchors>("Anchors", &TControl::GetAnchors, &TControl::SetAnchors)
          .Property<bool>("Visible", &TControl::GetVisible, &TControl::SetVisible)
          .Property<bool>("Enabled", &TControl::GetEnabled, &TControl::SetEnabled)
          .Property<TColor>("Color", &TControl::GetColor, &TControl::SetColor)
          .Property<bool>("ParentColor", &TControl::GetParentColor, &TControl::SetParentColor)
          .Object("Font", [](TControl& control) { return control.GetFont(); })
          .Property<bool>("ParentFont", &TControl::GetParentFont, &TControl::SetParentFont)
          .Property<TCursor>("Cursor", &TControl::GetCursor, &TControl::SetCursor)
          .Property<std::u16string>("Hint", &TControl::GetHint, &TControl::SetHint)
          .Property<bool>("ShowHint", &TControl::GetShowHint, &TControl::SetShowHint)
          .Property<bool>("ParentShowHint", &TControl::GetParentShowHint, &TControl::SetParentShowHint)
          .Property<TBiDiMode>("BiDiMode", &TControl::GetBiDiMode, &TControl::SetBiDiMode)
          .Property<bool>("ParentBiDiMode", &TControl::GetParentBiDiMode, &TControl::SetParentBiDiMode)
          .Object("Constraints", &TControl::GetConstraints)
          .Property<TDockOrientation>("DockOrientation", &TControl::GetDockOrientation,
                                      &TControl::SetDockOrientation)
          .Event("OnClick", &TControl::OnClick)
          .Event("OnDblClick", &TControl::OnDblClick)
          .Event("OnMouseDown", &TControl::OnMouseDown)
          .Event("OnMouseUp", &TControl::OnMouseUp)
          .Event("OnMouseMove", &TControl::OnMouseMove)
          .Event("OnContextPopup", &TControl::OnContextPopup)
          .Event("OnMouseEnter", &TControl::OnMouseEnter)
          .Event("OnMouseLeave", &TControl::OnMouseLeave)
          .Event("OnResize", &TControl::OnResize)
          .Build();
  return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // Every change to the font goes through its OnChange, inherited changes included, so
  // FontChangedFromUser decides whether ParentFont stays on.
  FFont.OnChange = [this](TObject*) { FontChangedFromUser(); };
}

TControl::~TControl() {
  // The accessible object is disconnected before the control leaves its parent. The qualified call
  // reaches TControl's SetParent, which is also what a virtual call resolves to inside a
  // destructor.
  ReleaseAccessible();
  TControl::SetParent(nullptr);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent)
    return;
  // The walk starts at the new parent and goes up; finding this control among the ancestors would
  // make a cycle, so the method throws before anything changes.
  for (const TControl* p = parent; p; p = p->FParent)
    if (p == this)
      throw EComponentError("A control cannot be placed inside itself");
  if (FParent)
    FParent->RemoveControl(this);
  if (parent)
    parent->InsertControl(this);
}

void TControl::SetParentComponent(TComponent* parent) {
  // Called while reading a stream: a parent that is null or not windowed makes the read fail, with
  // a message naming the control and the parent's class.
  auto* windowed = dynamic_cast<TWinControl*>(parent);
  if (!windowed)
    throw EReadError("Control " + GetName() + " cannot be placed in " +
                     (parent ? parent->ClassName() : "nothing") + ": its parent must be a windowed control");
  SetParent(windowed);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Constraints come first and negative sizes are clamped next, so the early return compares the
  // final values: with no constraints, a width of -5 becomes 0.
  FConstraints.Apply(width, height);
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight)
    return;
  const bool sized = width != FWidth || height != FHeight;
  // A graphic control is invalidated at its old and at its new bounds, so that its parent repaints
  // both the area it left and the area it now covers.
  auto* windowed = dynamic_cast<TWinControl*>(this);
  if (!windowed)
    Invalidate();
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (!windowed)
    Invalidate();
  // While the parent is aligning its children, it is the caller here, so anchors are not
  // recomputed and Realign is not entered again.
  if (FParent && !FParent->FAligning) {
    AnchorsToParent();
    if (FAlign != TAlign::alNone)
      FParent->Realign();
  }
  if (sized) {
    // Only a change of size realigns this control's own children and raises OnResize; a move alone
    // does neither.
    if (windowed)
      windowed->Realign();
    Resize();
  }
}

RECT TControl::ClientRect() const {
  return RECT{0, 0, FWidth, FHeight};
}

int TControl::ClientWidth() const {
  const RECT r = ClientRect();
  return r.right - r.left;
}

int TControl::ClientHeight() const {
  const RECT r = ClientRect();
  return r.bottom - r.top;
}

void TControl::SetClientSize(int width, int height) {
  // This keeps the difference between the bounds and the client area: if Width is 100 and
  // ClientWidth is 96, asking for 200 sets a width of 204. For TControl itself the difference is
  // 0, but TWinControl overrides ClientRect.
  SetBounds(FLeft, FTop, FWidth - ClientWidth() + width, FHeight - ClientHeight() + height);
}

POINT TControl::ClientToScreen(POINT p) const {
  // A window that exists is converted by the system. Otherwise the control's offset is added and
  // the parent converts the result; a control with neither a window nor a parent only gets its own
  // offset added.
  if (const auto* windowed = dynamic_cast<const TWinControl*>(this); windowed && windowed->FHandle.Get()) {
    ::ClientToScreen(windowed->FHandle.Get(), &p);
    return p;
  }
  const POINT inParent{p.x + FLeft, p.y + FTop};
  return FParent ? FParent->ClientToScreen(inParent) : inParent;
}

POINT TControl::ScreenToClient(POINT p) const {
  // This is the reverse of ClientToScreen: the parent converts first, then this control's offset
  // is subtracted.
  if (const auto* windowed = dynamic_cast<const TWinControl*>(this); windowed && windowed->FHandle.Get()) {
    ::ScreenToClient(windowed->FHandle.Get(), &p);
    return p;
  }
  const POINT inParent = FParent ? FParent->ScreenToClient(p) : p;
  return POINT{inParent.x - FLeft, inParent.y - FTop};
}

POINT TControl::ClientOrigin() const {
  return POINT{FLeft, FTop};
}

void TControl::SetAlign(TAlign align) {
  if (align == FAlign)
    return;
  FAlign = align;
  // The parent realigns so that its aligned siblings reflow around the new setting.
  if (FParent)
    FParent->Realign();
}

void TControl::SetAnchors(TAnchors anchors) {
  FAnchors = anchors;
  AnchorsToParent();
}

// The distances to the right and bottom edges are taken from the parent's current client size: a
// parent 300 wide with Left 20 and Width 100 gives FAnchorRight 180.
void TControl::AnchorsToParent() {
  if (!FParent)
    return;
  FAnchorRight = FParent->ClientWidth() - (FLeft + FWidth);
  FAnchorBottom = FParent->ClientHeight() - (FTop + FHeight);
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible)
    return;
  FVisible = visible;
  VisibleChanged();
  // Showing or hiding an aligned control changes the space its siblings share, so only in that
  // case is the parent realigned.
  if (FParent && FAlign != TAlign::alNone)
    FParent->Realign();
}

// A parentless control counts as showing only when it has a window and that window is visible, so
// a graphic control without a parent never shows.
bool TControl::Showing() const {
  if (!FVisible)
    return false;
  if (FParent)
    return FParent->Showing();
  const auto* windowed = dynamic_cast<const TWinControl*>(this);
  return windowed && windowed->FHandle.Get() && IsWindowVisible(windowed->FHandle.Get());
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled)
    return;
  FEnabled = enabled;
  EnabledChanged();
}

void TControl::SetColor(TColor color) {
  // Setting a colour always switches ParentColor off, even when the colour does not change.
  FParentColor = false;
  if (color == FColor)
    return;
  FColor = color;
  ColorSettingChanged();
}

void TControl::SetParentColor(bool value) {
  // Switching ParentColor off keeps the current colour; switching it on takes the parent's colour
  // at once.
  FParentColor = value;
  if (value)
    ParentColorChanged();
}

void TControl::ParentColorChanged() {
  // The equality check stops the change from spreading further once a child already has the
  // parent's colour.
  if (!FParentColor || !FParent || FParent->FColor == FColor)
    return;
  FColor = FParent->FColor;
  ColorSettingChanged();
}

void TControl::ColorSettingChanged() {
  ColorChanged();
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    // The loop runs over a copy of the child list, so a child's handler that adds or removes
    // children cannot invalidate it.
    const std::vector<TControl*> children = windowed->FControls;
    for (TControl* child : children)
      child->ParentColorChanged();
  }
}

void TControl::SetParentFont(bool value) {
  FParentFont = value;
  if (value)
    ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent)
    return;
  // FSettingParentFont tells FontChangedFromUser, which is reached through this font's OnChange,
  // that the change is inherited, so ParentFont stays on.
  TFlagScope inherit(FSettingParentFont);
  FFont.Assign(FParent->FFont);
}

// Any font change that is not inherited switches ParentFont off. Each windowed child is then
// offered the new font, and a child that takes it passes it on to its own children in the same
// way, through its own OnChange.
void TControl::FontChangedFromUser() {
  if (!FSettingParentFont)
    FParentFont = false;
  FontChanged();
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    const std::vector<TControl*> children = windowed->FControls;
    for (TControl* child : children)
      child->ParentFontChanged();
  }
}

void TControl::SetCursor(TCursor cursor) {
  FCursor = cursor;
}

void TControl::SetText(const std::u16string& text) {
  if (text == FText)
    return;
  FText = text;
  TextChanged();
  // The text is what assistive technology sees as the control's name.
  NotifyAccessibleEvent(EVENT_OBJECT_NAMECHANGE);
}

// The old menu's free notification is removed and the new menu's is registered, so that
// Notification can clear FPopupMenu when the menu is destroyed.
void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == FPopupMenu)
    return;
  if (FPopupMenu)
    RemoveFreeNotification(FPopupMenu);
  FPopupMenu = menu;
  if (menu)
    FreeNotification(menu);
}

// BoundsRect is in the parent's client coordinates, so the control's area is marked in the
// parent's window and its background erased. Without a parent window nothing happens.
void TControl::Invalidate() {
  if (!FParent || !FParent->FHandle.Get())
    return;
  const RECT bounds = BoundsRect();
  InvalidateRect(FParent->FHandle.Get(), &bounds, TRUE);
}

// A graphic control has no window of its own, so it asks its parent to paint whatever is marked.
void TControl::Update() {
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    if (windowed->FHandle.Get())
      UpdateWindow(windowed->FHandle.Get());
  } else if (FParent) {
    FParent->Update();
  }
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// Unlike DeliverMessage, Perform skips the watchers. Result starts at 0, which is what the caller
// gets when no handler sets it.
LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::DeliverMessage(TMessage& message) {
  if (!FMessageWatchers.empty()) {
    // A watcher may add or remove watchers while it runs.
    const auto watchers = FMessageWatchers;
    for (const auto& watcher : watchers)
      watcher.second(message);
  }
  // Watchers see the message before WndProc, so they see it as it came in, before any handling.
  WndProc(message);
}

// A key already present keeps its place in the list and only its watcher is replaced.
void TControl::AddMessageWatcher(const void* key, TMessageWatcher watcher) {
  for (auto& entry : FMessageWatchers) {
    if (entry.first == key) {
      entry.second = std::move(watcher);
      return;
    }
  }
  FMessageWatchers.emplace_back(key, std::move(watcher));
}

void TControl::RemoveMessageWatcher(const void* key) {
  std::erase_if(FMessageWatchers, [key](const auto& entry) { return entry.first == key; });
}

// Mouse enter and leave never reach DefaultHandler. For all other messages DefaultHandler runs
// first, and only then are mouse messages turned into events.
void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_MOUSEENTER:
      FMouseInControl = true;
      MouseEnter();
      return;
    case CM_MOUSELEAVE:
      FMouseInControl = false;
      MouseLeave();
      return;
    case WM_CONTEXTMENU:
      ContextMenuMessage(message);
      // Unhandled, the request goes on as the window system would take it: to the parent window.
      if (message.Result == 0)
        DefaultHandler(message);
      return;
    default:
      break;
  }
  DefaultHandler(message);
  if (IsMouseMessage(message.Msg))
    MouseMessage(message);
}

// Coordinates come from lParam and buttons from wParam. The double-click variants add ssDouble and
// raise MouseDown, and a left double-click raises DblClick before its MouseDown.
void TControl::MouseMessage(TMessage& message) {
  const POINT p = PointFromLParam(message.LParam);
  const TShiftState shift = KeysToShiftState(message.WParam);
  TShiftState doubleShift = shift;
  doubleShift.Include(TShiftStateFlag::ssDouble);
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, p.x, p.y);
      break;
    case WM_LBUTTONDOWN:
      // FClicking is not set by a double-click, so the release that follows one raises no Click.
      if (FMouseUpClicks)
        FClicking = true;
      MouseDown(TMouseButton::mbLeft, shift, p.x, p.y);
      break;
    case WM_RBUTTONDOWN:
      MouseDown(TMouseButton::mbRight, shift, p.x, p.y);
      break;
    case WM_MBUTTONDOWN:
      MouseDown(TMouseButton::mbMiddle, shift, p.x, p.y);
      break;
    case WM_LBUTTONDBLCLK:
      DblClick();
      MouseDown(TMouseButton::mbLeft, doubleShift, p.x, p.y);
      break;
    case WM_RBUTTONDBLCLK:
      MouseDown(TMouseButton::mbRight, doubleShift, p.x, p.y);
      break;
    case WM_MBUTTONDBLCLK:
      MouseDown(TMouseButton::mbMiddle, doubleShift, p.x, p.y);
      break;
    case WM_LBUTTONUP: {
      // Click needs both a press inside the control and a release inside its client area:
      // pressing, dragging out and releasing raises only MouseUp.
      const RECT client = ClientRect();
      const bool click = FClicking && PtInRect(&client, p);
      FClicking = false;
      if (click)
        Click();
      MouseUp(TMouseButton::mbLeft, shift, p.x, p.y);
      break;
    }
    case WM_RBUTTONUP:
      MouseUp(TMouseButton::mbRight, shift, p.x, p.y);
      break;
    case WM_MBUTTONUP:
      MouseUp(TMouseButton::mbMiddle, shift, p.x, p.y);
      break;
    default:
      break;
  }
}

// TControl has no default handling; windowed controls override this.
void TControl::DefaultHandler(TMessage&) {}

// Each of these virtuals raises its public event, so an override can act before or instead of the
// event.
void TControl::Click() {
  Raise(OnClick, this);
}
void TControl::DblClick() {
  Raise(OnDblClick, this);
}
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  Raise(OnMouseDown, this, button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  Raise(OnMouseUp, this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  Raise(OnMouseMove, this, shift, x, y);
}
void TControl::MouseEnter() {
  Raise(OnMouseEnter, this);
}
void TControl::MouseLeave() {
  Raise(OnMouseLeave, this);
}
void TControl::Resize() {
  Raise(OnResize, this);
}

// Each change notification only repaints the control here; windowed controls override them.
void TControl::FontChanged() {
  Invalidate();
}
void TControl::ColorChanged() {
  Invalidate();
}
void TControl::EnabledChanged() {
  Invalidate();
}
void TControl::VisibleChanged() {
  Invalidate();
}
void TControl::TextChanged() {
  Invalidate();
}

void TControl::Loaded() {
  TComponent::Loaded();
}

// When the control's popup menu is removed, the pointer is cleared before the base class handles
// the notification.
void TControl::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component == FPopupMenu)
    FPopupMenu = nullptr;
  TComponent::Notification(component, operation);
}
