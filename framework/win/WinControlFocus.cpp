// Focus, tab order and keyboard messages of windowed controls.

#include <algorithm>

#include "Controls.h"
#include "Forms.h"

// Returns this control's position in its parent's tab list. Without a parent, or when the control
// is not in that list, it returns -1.
int TWinControl::GetTabOrder() const {
  if (!FParent)
    return -1;
  const auto& list = FParent->FTabList;
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The control is removed first, so the clamp bounds the position by the list of the other
// controls. For example, with three others, order 7 appends at index 3 and order -2 inserts at the
// front. Without a parent nothing changes.
void TWinControl::SetTabOrder(int order) {
  if (!FParent)
    return;
  auto& list = FParent->FTabList;
  std::erase(list, this);
  const auto position = static_cast<std::size_t>(std::clamp(order, 0, static_cast<int>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), this);
}

// The control and every ancestor up the parent chain must be both visible and enabled.
bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control; control = control->FParent)
    if (!control->FVisible || !control->FEnabled)
      return false;
  return true;
}

bool TWinControl::Focused() const {
  return FHandle && GetFocus() == FHandle.Get();
}

// On a form that is not yet showing, the control only becomes the form's active control. Otherwise
// a control that fails CanFocus raises EInvalidOperation instead of receiving focus.
void TWinControl::SetFocus() {
  TForm* form = GetParentForm(this);
  if (form && form != this && !form->Showing()) {
    // Takes the focus when the form is shown.
    form->SetActiveControl(this);
    return;
  }
  if (!CanFocus())
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  ::SetFocus(Handle());
}

// Appends depth-first: each control comes before its own tab-ordered children. The list is not
// cleared first, so callers pass an empty one.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) {
  for (TWinControl* control : FTabList) {
    list.push_back(control);
    control->GetTabOrderList(list);
  }
}

// Searches the flattened tab order of all descendants, wrapping around at either end. A current
// control that is not found counts as index -1, so forward starts at the first control and
// backward at the last.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  const int count = static_cast<int>(list.size());
  if (count == 0)
    return nullptr;
  const auto found = std::find(list.begin(), list.end(), current);
  int index = found == list.end() ? -1 : static_cast<int>(found - list.begin());
  // At most count steps, so each control is tried once, with current itself last. For example,
  // with count 4, forward from 3 goes to 0 and backward from 0 goes to 3.
  for (int step = 0; step < count; ++step) {
    if (goForward)
      index = (index + 1) % count;
    else
      index = (index <= 0 ? count : index) - 1;
    TWinControl* candidate = list[static_cast<std::size_t>(index)];
    if ((!checkTabStop || candidate->FTabStop) && candidate->CanFocus())
      return candidate;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop))
    next->SetFocus();
}

// The form itself raises neither enter nor exit here.
void TWinControl::FocusMessage(TMessage& message) {
  TForm* form = GetParentForm(this);
  if (form == this)
    return;
  if (message.Msg == WM_SETFOCUS) {
    // Windows of system classes announce their focus themselves.
    if (!FSubclassed)
      NotifyAccessibleEvent(EVENT_OBJECT_FOCUS);
    // Enter and exit follow the form's active control: switching to another program and back is neither.
    const bool entering = !form || form->ActiveControl() != this;
    if (form)
      form->SetActiveControl(this);
    if (entering)
      DoEnter();
  } else {
    // Exit is raised only when the window taking the focus shares this window's top-level root. A
    // null window, or one in another top-level window, leaves the form's active control unexited.
    HWND next = reinterpret_cast<HWND>(message.WParam);
    if (next && GetAncestor(next, GA_ROOT) == GetAncestor(FHandle.Get(), GA_ROOT))
      DoExit();
  }
}

// Returns true when a handler set the key to 0, meaning the message is consumed. Otherwise the
// possibly changed key is written back into WParam for default processing.
bool TWinControl::KeyMessage(TMessage& message) {
  if (message.Msg == WM_CHAR) {
    auto key = static_cast<char16_t>(message.WParam);
    KeyPress(key);
    if (key == 0)
      return true;
    message.WParam = key;
    return false;
  }
  auto key = static_cast<WORD>(message.WParam);
  // Any message other than WM_KEYDOWN or WM_SYSKEYDOWN goes to KeyUp.
  if (message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN)
    KeyDown(key, KeyboardShiftState());
  else
    KeyUp(key, KeyboardShiftState());
  if (key == 0)
    return true;
  message.WParam = key;
  return false;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  Raise(OnKeyDown, this, key, shift);
}
void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  Raise(OnKeyUp, this, key, shift);
}
void TWinControl::KeyPress(char16_t& key) {
  Raise(OnKeyPress, this, key);
}
void TWinControl::DoEnter() {
  Raise(OnEnter, this);
}
void TWinControl::DoExit() {
  Raise(OnExit, this);
}
