// Windowed controls: their windows, the window procedure and the list of children.

#include <algorithm>

#include "Controls.h"
#include "Forms.h"
#include "WinText.h"

namespace {

// The class of windows the framework draws itself. Controls of system classes such as EDIT or
// BUTTON keep their own class and are subclassed instead.
constexpr wchar_t kWindowClass[] = L"OvantaWindow";
// The property that ties a window to its control.
constexpr wchar_t kControlProperty[] = L"OvantaControl";

// The class of the framework's own windows, registered once.
bool RegisterFrameworkClass(WNDPROC procedure) {
  // A static local is initialised once, so only the procedure of the first call is registered. A
  // class that already exists counts as success.
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

const TClassInfo& TWinControl::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClass())
          .Property<int>("TabOrder", &TWinControl::GetTabOrder, &TWinControl::SetTabOrder)
          .Property<bool>("TabStop", &TWinControl::GetTabStop, &TWinControl::SetTabStop)
          .Property<bool>("DoubleBuffered", &TWinControl::GetDoubleBuffered, &TWinControl::SetDoubleBuffered)
          .Property<int>("BorderWidth", &TWinControl::GetBorderWidth, &TWinControl::SetBorderWidth)
          .Event("OnEnter", &TWinControl::OnEnter)
          .Event("OnExit", &TWinControl::OnExit)
          .Event("OnKeyDown", &TWinControl::OnKeyDown)
          .Event("OnKeyUp", &TWinControl::OnKeyUp)
          .Event("OnKeyPress", &TWinControl::OnKeyPress)
          .Build();
  return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  Destroying();
  ReleaseAccessible();
  // Children that belong to other owners stay alive, without a parent.
  const std::vector<TControl*> children = FControls;
  for (TControl* child : children)
    RemoveControl(child);
  SetParent(nullptr);
  DestroyHandle();
}

// --- Window handle ---

HWND TWinControl::Handle() {
  // Asking for the handle creates the window on demand, together with the windows of its parent
  // chain.
  CreateHandle();
  return FHandle.Get();
}

TWinControl* TWinControl::FromHandle(HWND wnd) {
  if (!wnd)
    return nullptr;
  return static_cast<TWinControl*>(GetPropW(wnd, kControlProperty));
}

void TWinControl::CreateHandle() {
  if (FHandle)
    return;
  // A parent creates the windows of all its windowed children with its own.
  if (FParent) {
    // The parent's child loop below creates this window too when this control is in its FControls.
    // Otherwise control falls through and the window is created here.
    FParent->CreateHandle();
    if (FHandle)
      return;
  }
  CreateWnd();
  PlaceInZOrder();
  // Indexing instead of iterators stays valid if a child's creation adds to FControls.
  for (std::size_t i = 0; i < FControls.size(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(FControls[i]))
      child->CreateHandle();
}

// An empty WindowClass selects the framework class. Derived classes call this and then set the
// class and add styles, as TEdit does. WndParent is null while the parent has no window, which
// CreateWnd rejects for a WS_CHILD style.
void TWinControl::CreateParams(TCreateParams& params) {
  params.WindowClass.clear();
  params.Caption = GetText();
  params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  if (GetVisible())
    params.Style |= WS_VISIBLE;
  if (!GetEnabled())
    params.Style |= WS_DISABLED;
  if (FTabStop)
    params.Style |= WS_TABSTOP;
  params.ExStyle = 0;
  params.X = GetLeft();
  params.Y = GetTop();
  params.Width = GetWidth();
  params.Height = GetHeight();
  params.WndParent = FParent ? FParent->FHandle.Get() : nullptr;
}

void TWinControl::CreateWnd() {
  TCreateParams params;
  CreateParams(params);
  if ((params.Style & WS_CHILD) && !params.WndParent)
    throw EInvalidOperation("Control '" + GetName() + "' has no parent window");
  if (!RegisterFrameworkClass(&TWinControl::WindowProc))
    throw EOutOfResources("The framework's window class could not be registered");

  // The framework class gets `this` through lpCreateParams, and WindowProc ties the window to the
  // control at WM_NCCREATE. A system class gets null there and is tied and subclassed only after
  // creation, so messages sent while it is being created never reach WindowProc.
  const bool ownClass = params.WindowClass.empty();
  HWND wnd =
      CreateWindowExW(params.ExStyle, ownClass ? kWindowClass : WideText(params.WindowClass),
                      WideText(params.Caption), params.Style, params.X, params.Y, params.Width, params.Height,
                      params.WndParent, nullptr, GetModuleHandleW(nullptr), ownClass ? this : nullptr);
  if (!wnd) {
    const DWORD error = GetLastError();
    // A window that got as far as WM_NCCREATE was destroyed again and let go in WM_NCDESTROY.
    FHandle.Release();
    throw EOutOfResources("Error creating window for '" + GetName() + "' (system error " +
                          std::to_string(error) + ")");
  }
  if (!ownClass) {
    // A system control: its procedure stays the default handler of every message the control passes on.
    FHandle.Reset(wnd);
    SetPropW(wnd, kControlProperty, this);
    FSubclassed = true;
    // SetWindowLongPtrW returns the previous procedure. It becomes FDefWndProc, which
    // DefaultHandler passes messages on to.
    FDefWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWinControl::WindowProc)));
    // FALSE: no redraw is needed yet.
    SendMessageW(wnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()->Handle()), FALSE);
  }
  // The system may have changed the requested position or size, and the control takes over what
  // the window actually got.
  SyncBoundsFromWindow();
}

// Example: siblings [A, B, C] where B has no window. Placing A skips B and puts A just below C.
// With no later windowed sibling the window goes to the top.
void TWinControl::PlaceInZOrder() {
  if (!FParent || !FHandle)
    return;
  const auto& siblings = FParent->FControls;
  auto self = std::find(siblings.begin(), siblings.end(), this);
  // Later siblings lie above earlier ones: go just below the next later sibling that has a window.
  HWND above = HWND_TOP;
  // If this control is not among the siblings, the loop starts at the end and the window goes to
  // the top.
  for (auto it = self == siblings.end() ? self : self + 1; it != siblings.end(); ++it) {
    auto* sibling = dynamic_cast<TWinControl*>(*it);
    if (sibling && sibling->FHandle.Get()) {
      above = sibling->FHandle.Get();
      break;
    }
  }
  SetWindowPos(FHandle.Get(), above, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void TWinControl::DestroyHandle() {
  if (FHandle)
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
  HWND wnd = FHandle.Get();
  if (!wnd)
    return;
  if (GetCapture() == wnd)
    ReleaseCapture();
  DestroyHeldWindow(FHandle);
  // The window tells its end in WM_NCDESTROY; a window that could not be destroyed is let go all the same.
  if (FHandle.Get() == wnd)
    HandleDestroyed();
}

// Clears everything tied to the old window, including the child under the mouse and the child
// holding capture, so that a new window starts fresh.
void TWinControl::HandleDestroyed() {
  if (FHandle)
    RemovePropW(FHandle.Get(), kControlProperty);
  // The window is gone (or given up): nothing is left to destroy.
  FHandle.Release();
  FDefWndProc = nullptr;
  FSubclassed = false;
  FMouseControl = nullptr;
  FCaptureControl = nullptr;
  FMouseInControl = false;
}

void TWinControl::RecreateWnd() {
  if (!FHandle)
    return;
  // The new window picks up the current CreateParams. Child windows are destroyed by the system
  // along with this one, each through its own WM_NCDESTROY, so CreateHandle's child loop creates
  // them again.
  DestroyHandle();
  CreateHandle();
}

void TWinControl::SyncBoundsFromWindow() {
  // A minimised window's rectangle is not its restored position, so it is ignored.
  if (!FHandle || IsIconic(FHandle.Get()))
    return;
  RECT r{};
  GetWindowRect(FHandle.Get(), &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  // GetWindowRect gives screen coordinates; a child's rectangle is mapped into its parent's client
  // area. Example: a client origin at screen (100,200) and a rect (110,230)-(210,251) give left
  // 10, top 30, width 100, height 21.
  if (GetWindowLongPtrW(FHandle.Get(), GWL_STYLE) & WS_CHILD)
    MapWindowPoints(HWND_DESKTOP, ::GetParent(FHandle.Get()), corners, 2);
  // TControl's version, not the override, which would call SetWindowPos again.
  TControl::SetBounds(corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y);
}

// --- Window procedure ---

LRESULT CALLBACK TWinControl::WindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = nullptr;
  // Result starts at 0 and is returned as it stands when a handler throws.
  TMessage message{msg, wParam, lParam, 0};
  try {
    // Only framework-class windows pass a control here. Messages arriving before the property is
    // set, or after it is removed, go to DefWindowProcW below.
    if (msg == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      if (auto* created = static_cast<TWinControl*>(create->lpCreateParams)) {
        created->FHandle.Reset(wnd);
        created->FDefWndProc = DefWindowProcW;
        SetPropW(wnd, kControlProperty, created);
      }
    }
    control = FromHandle(wnd);
    if (!control)
      return DefWindowProcW(wnd, msg, wParam, lParam);
    control->DeliverMessage(message);
  } catch (...) {
    // No exception may cross the window system's frames.
    Application()->HandleException(control, std::current_exception());
  }
  return message.Result;
}

void TWinControl::DefaultHandler(TMessage& message) {
  // FDefWndProc is DefWindowProcW for framework windows and the original procedure for subclassed
  // system controls. Without either, Result stays as it was.
  if (FHandle && FDefWndProc)
    message.Result = CallWindowProcW(FDefWndProc, FHandle.Get(), message.Msg, message.WParam, message.LParam);
}

void TWinControl::WndProc(TMessage& message) {
  if (IsMouseMessage(message.Msg)) {
    if (DispatchMouse(message))
      return;
    OwnMouseCapture(message);
  }
  switch (message.Msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT:
      // Subclassed system controls paint themselves through the default handler.
      if (!FSubclassed) {
        PaintMessage(message);
        return;
      }
      break;
    case WM_ERASEBKGND:
      if (!FSubclassed) {
        // Buffered controls paint their background into the buffer, which they ask for with the buffer's
        // context in both parameters.
        if (!PaintsBuffered() || message.WParam == static_cast<WPARAM>(message.LParam))
          EraseBackground(reinterpret_cast<HDC>(message.WParam));
        // 1 tells the system the background is done, even when a buffered control skipped it here.
        message.Result = 1;
        return;
      }
      break;
    case WM_MOUSELEAVE:
      MouseLeftWindow();
      break;
    case WM_CAPTURECHANGED:
      // LParam is the window gaining capture. When another window took it, a click in progress on
      // this control or its capturing child is dropped.
      if (reinterpret_cast<HWND>(message.LParam) != FHandle.Get()) {
        if (FCaptureControl)
          FCaptureControl->FClicking = false;
        FCaptureControl = nullptr;
        FClicking = false;
      }
      break;
    case WM_SETCURSOR:
      if (SetCursorFromControls(message))
        return;
      break;
    case WM_CONTEXTMENU:
      if (DispatchContextMenu(message))
        return;
      break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // Notifications a child window sends to its parent are passed back to that child. Those from
      // windows of no framework control fall through.
      if (ReflectNotification(message))
        return;
      break;
    case CN_COMMAND:
    case CN_NOTIFY:
    case CN_DRAWITEM:
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC:
      // A CN_* message reaching this point was not handled by the control's class.
      DefaultNotification(message);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      FocusMessage(message);
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      if (KeyMessage(message))
        return;
      break;
    case WM_SYSCHAR:
      if (OfferDialogChar(static_cast<char16_t>(message.WParam)))
        return;
      break;
    case WM_WINDOWPOSCHANGED:
      SyncBoundsFromWindow();
      break;
    case WM_GETOBJECT:
      if (AnswerGetObject(message))
        return;
      break;
    case WM_NCDESTROY:
      // The base handling runs while the handle is still set; only then is the window's state
      // cleared.
      TControl::WndProc(message);
      HandleDestroyed();
      return;
    default:
      break;
  }
  TControl::WndProc(message);
}

// CN_BASE plus the message gives its CN_ counterpart. Example: EN_CHANGE from a TEdit reaches the
// parent as WM_COMMAND with the edit's window in LParam, and the parent sends CN_COMMAND to the
// TEdit. Owner-drawn menu items have no control window. A window reporting to itself is not
// reflected.
bool TWinControl::ReflectNotification(TMessage& message) {
  HWND child = nullptr;
  switch (message.Msg) {
    case WM_COMMAND:
      child = reinterpret_cast<HWND>(message.LParam);
      break;
    case WM_NOTIFY:
      child = reinterpret_cast<const NMHDR*>(message.LParam)->hwndFrom;
      break;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam);
      if (item->CtlType != ODT_MENU)
        child = item->hwndItem;
      break;
    }
    default:  // WM_CTLCOLOR*
      child = reinterpret_cast<HWND>(message.LParam);
      break;
  }
  TWinControl* control = FromHandle(child);
  if (!control || control == this)
    return false;
  message.Result = control->Perform(CN_BASE + message.Msg, message.WParam, message.LParam);
  return true;
}

void TWinControl::DefaultNotification(TMessage& message) {
  message.Result = 0;
  // The range relies on the CN_CTLCOLOR* values lying between these two bounds. The returned brush
  // is what the system control fills its background with.
  if (message.Msg >= CN_CTLCOLORMSGBOX && message.Msg <= CN_CTLCOLORSTATIC) {
    // A system control draws its background and text in the control's colours.
    HDC dc = reinterpret_cast<HDC>(message.WParam);
    SetTextColor(dc, ColorToRGB(GetFont()->GetColor()));
    SetBkColor(dc, ColorToRGB(GetColor()));
    message.Result = reinterpret_cast<LRESULT>(BackgroundBrush());
  }
}

bool TWinControl::OfferDialogChar(char16_t key) {
  TControl* root = GetParentForm(this);
  if (!root)
    root = this;
  // Depth first, in z-order: the first showing control that takes the key has it.
  std::vector<TControl*> pending{root};
  while (!pending.empty()) {
    TControl* control = pending.back();
    pending.pop_back();
    if (!control->GetVisible() || !control->GetEnabled())
      continue;
    if (control != root && control->Perform(CM_DIALOGCHAR, key) != 0)
      return true;
    if (auto* windowed = dynamic_cast<TWinControl*>(control))
      for (auto it = windowed->FControls.rbegin(); it != windowed->FControls.rend(); ++it)
        pending.push_back(*it);
  }
  return false;
}

// --- Children ---

void TWinControl::InsertControl(TControl* control) {
  if (!control || control->FParent == this)
    return;
  // Walks this control's ancestors. Inserting a control into one of its own descendants would make
  // a cycle.
  for (const TControl* p = this; p; p = p->FParent)
    if (p == control)
      throw EComponentError("A control cannot be placed inside itself");
  if (control->FParent)
    control->FParent->RemoveControl(control);
  control->FParent = this;
  FControls.push_back(control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed)
    FTabList.push_back(windowed);
  // The control now inherits colour, font and anchors from its new parent.
  control->ParentColorChanged();
  control->ParentFontChanged();
  control->AnchorsToParent();
  if (control->FAlign != TAlign::alNone)
    Realign();
  // A graphic control is painted by its parent's window. A windowed one gets its own window only
  // when the parent already has one.
  if (!windowed)
    control->Invalidate();
  else if (FHandle)
    windowed->CreateHandle();
}

void TWinControl::RemoveControl(TControl* control) {
  if (!control || control->FParent != this)
    return;
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed)
    control->Invalidate();
  // References to the child are cleared so that nothing points at a control that is no longer
  // here.
  if (FMouseControl == control)
    FMouseControl = nullptr;
  if (FCaptureControl == control) {
    FCaptureControl = nullptr;
    if (FHandle && GetCapture() == FHandle.Get())
      ReleaseCapture();
  }
  std::erase(FControls, control);
  std::erase_if(FTabList, [control](TWinControl* item) { return static_cast<TControl*>(item) == control; });
  control->FParent = nullptr;
  // The child's window belongs to this control's window, so it goes too.
  if (windowed)
    windowed->DestroyHandle();
  if (control->FAlign != TAlign::alNone)
    Realign();
}

// --- Bounds and settings ---

RECT TWinControl::ClientRect() const {
  if (!FHandle)
    return TControl::ClientRect();
  RECT r{};
  GetClientRect(FHandle.Get(), &r);
  return r;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (!FHandle) {
    TControl::SetBounds(left, top, width, height);
    return;
  }
  GetConstraints()->Apply(width, height);
  // Negative sizes become 0. The window also reports the move through WM_WINDOWPOSCHANGED, which
  // syncs the bounds as well.
  SetWindowPos(FHandle.Get(), nullptr, left, top, std::max(width, 0), std::max(height, 0),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  // The window is the truth: it may have refused or limited the change.
  SyncBoundsFromWindow();
}

void TWinControl::Invalidate() {
  if (FHandle)
    InvalidateRect(FHandle.Get(), nullptr, TRUE);
}

void TWinControl::VisibleChanged() {
  if (!FHandle)
    return;
  ShowWindow(FHandle.Get(), GetVisible() ? SW_SHOWNOACTIVATE : SW_HIDE);
  // Accessibility events are raised only for framework-class windows.
  if (FSubclassed)
    return;
  NotifyAccessibleEvent(GetVisible() ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE);
  // What lies inside appeared or went with it: their states changed (a busy indicator's busy state).
  for (TControl* child : FControls)
    if (child->GetVisible())
      child->NotifyAccessibleEvent(EVENT_OBJECT_STATECHANGE);
}

void TWinControl::EnabledChanged() {
  if (FHandle)
    EnableWindow(FHandle.Get(), GetEnabled());
  Invalidate();
}

void TWinControl::TextChanged() {
  if (!FHandle)
    return;
  SetWindowTextW(FHandle.Get(), WideText(GetText()));
  // Only framework-class windows are invalidated here, since they draw their text themselves.
  if (!FSubclassed)
    Invalidate();
}

void TWinControl::FontChanged() {
  // A system control learns of the new font only through WM_SETFONT, here with a redraw.
  if (FHandle && FSubclassed)
    SendMessageW(FHandle.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()->Handle()), TRUE);
  Invalidate();
}

void TWinControl::ColorChanged() {
  // The held brush is dropped so that it is not used with the old colour.
  FBackgroundBrush.Reset();
  Invalidate();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}
