/*
 * Wraps the system's edit box and its check box and radio button as framework controls with
 * published properties. The system window reports changes to its parent, whose ReflectNotification
 * sends them back to the control as CN_COMMAND. TEdit copies the window's text into Text on each
 * EN_CHANGE, and its TextChanged leaves the window alone when both already match. TButtonControl
 * keeps FChecked as the state while there is no window, reads the window's mark once it exists,
 * and writes FChecked into each newly created window.
 */
#include "StdCtrls.h"

#include <vector>

#include "WinText.h"

namespace {

// The buffer holds the length plus one for the terminator. The result uses the count actually
// copied, so text that shrank in between gives a shorter string. The cast relies on wchar_t being
// 16 bits on Windows.
std::u16string WindowText(HWND window) {
  std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
  const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()), static_cast<std::size_t>(length));
}

}  // namespace

// --- TEdit ---

const TClassInfo& TEdit::StaticClass() {
  static const TClassInfo info = TClassBuilder<TEdit>("TEdit", &TWinControl::StaticClass())
                                     .Creatable()
                                     .Property<std::u16string>("Text", &TEdit::GetText, &TEdit::SetText)
                                     .Build();
  return info;
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetColor(clWindow);
}

void TEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WindowClass = u"EDIT";
  params.Style |= ES_AUTOHSCROLL;
  params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::TextChanged() {
  // Text the user typed is in the window already; setting it again would move the caret to the start.
  if (HandleAllocated() && WindowText(Handle()) == GetText()) {
    // TControl's own handling still runs; only TWinControl's SetWindowTextW is skipped.
    TControl::TextChanged();
    return;
  }
  TWinControl::TextChanged();
}

void TEdit::WndProc(TMessage& message) {
  // SetText goes on to TextChanged above, which finds the window text equal to Text and does not
  // write it back.
  if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == EN_CHANGE) {
    SetText(WindowText(Handle()));
    message.Result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

// --- TButtonControl, TCheckBox, TRadioButton ---

const TClassInfo& TButtonControl::StaticClass() {
  using C = TButtonControl;
  static const TClassInfo info = TClassBuilder<C>("TButtonControl", &TWinControl::StaticClass())
                                     .Property<std::u16string>("Caption", &C::GetCaption, &C::SetCaption)
                                     .Property<bool>("Checked", &C::GetChecked, &C::SetChecked)
                                     .Build();
  return info;
}

const TClassInfo& TCheckBox::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TCheckBox>("TCheckBox", &TButtonControl::StaticClass()).Creatable().Build();
  return info;
}

const TClassInfo& TRadioButton::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TRadioButton>("TRadioButton", &TButtonControl::StaticClass()).Creatable().Build();
  return info;
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  // The window reports its clicks (BN_CLICKED); a mouse release is no click of its own.
  FMouseUpClicks = false;
  SetBounds(0, 0, 113, 17);
  SetTabStop(true);
}

// The const_cast is needed because Handle() is not const; it creates no window here, since
// HandleAllocated was checked. BST_INDETERMINATE counts as unchecked.
bool TButtonControl::GetChecked() const {
  if (HandleAllocated())
    return SendMessageW(const_cast<TButtonControl*>(this)->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  return FChecked;
}

void TButtonControl::SetChecked(bool value) {
  // Stored even while a window exists, so that a recreated window gets the same mark in CreateWnd.
  FChecked = value;
  if (HandleAllocated())
    SendMessageW(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TButtonControl::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WindowClass = u"BUTTON";
  // BS_AUTOCHECKBOX or BS_AUTORADIOBUTTON, from the subclass.
  params.Style |= ButtonStyle();
}

void TButtonControl::CreateWnd() {
  TWinControl::CreateWnd();
  if (HandleAllocated())
    SendMessageW(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TButtonControl::WndProc(TMessage& message) {
  if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == BN_CLICKED) {
    // The auto style has already toggled the mark, so Click's handlers see the new state.
    FChecked = GetChecked();
    Click();
    message.Result = 0;
    return;
  }
  TWinControl::WndProc(message);
}
