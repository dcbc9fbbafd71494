/*
 * Builds the class descriptions of the edit controls: the names of TExEdit's properties bound to
 * their getters and setters, and its events. It also implements the control around the text engine
 * FEditor. Setters pass text and options on to the engine, and the host callbacks turn engine
 * reports into accessibility notifications and the control's events or convert case through Win32.
 * The window procedure adjusts dialog codes, the non-client area, border drawing and focus
 * handling. Text set while loading goes in through StoreText, with no case conversion and no
 * notifications.
 */
#include "ExEdits.h"

#include <cstdlib>
#include <utility>

#include "FlagScope.h"
#include "Handles.h"

const TClassInfo& TCustomExEdit::StaticClass() {
  // A function-local static is built once, on the first call, and names TExXPThemedControl's
  // description as the base.
  static const TClassInfo info =
      TClassBuilder<TCustomExEdit>("TCustomExEdit", &TExXPThemedControl::StaticClass()).Build();
  return info;
}

const TClassInfo& TExEdit::StaticClass() {
  using E = TExEdit;
  // Marked creatable. Each property name is paired with its getter and setter, and each event name
  // with its member.
  static const TClassInfo info =
      TClassBuilder<E>("TExEdit", &TCustomExEdit::StaticClass())
          .Creatable()
          .Property<std::u16string>("Text", &E::GetText, &E::SetText)
          .Property<int>("MaxLength", &E::GetMaxLength, &E::SetMaxLength)
          .Property<bool>("ReadOnly", &E::GetReadOnly, &E::SetReadOnly)
          .Property<TExEditCharCase>("CharCase", &E::GetCharCase, &E::SetCharCase)
          .Property<std::u16string>("PasswordChar", &E::GetPasswordChar, &E::SetPasswordChar)
          .Property<bool>("Multiline", &E::GetMultiline, &E::SetMultiline)
          .Property<bool>("WordWrap", &E::GetWordWrap, &E::SetWordWrap)
          .Property<bool>("WantTabs", &E::GetWantTabs, &E::SetWantTabs)
          .Property<bool>("WantReturns", &E::GetWantReturns, &E::SetWantReturns)
          .Property<int>("TabSpaces", &E::GetTabSpaces, &E::SetTabSpaces)
          .Property<int>("MaxUndoLevel", &E::GetMaxUndoLevel, &E::SetMaxUndoLevel)
          .Property<bool>("NotifyUserChangeOnly", &E::GetNotifyUserChangeOnly, &E::SetNotifyUserChangeOnly)
          .Property<bool>("AutoSelect", &E::GetAutoSelect, &E::SetAutoSelect)
          .Property<bool>("HideSelection", &E::GetHideSelection, &E::SetHideSelection)
          .Property<TAlignment>("Alignment", &E::GetAlignment, &E::SetAlignment)
          .Property<int>("LeftMargin", &E::GetLeftMargin, &E::SetLeftMargin)
          .Property<int>("RightMargin", &E::GetRightMargin, &E::SetRightMargin)
          .Property<int>("TopMargin", &E::GetTopMargin, &E::SetTopMargin)
          .Property<bool>("AlignBottom", &E::GetAlignBottom, &E::SetAlignBottom)
          .Property<bool>("AutoSize", &E::GetAutoSize, &E::SetAutoSize)
          .Property<TBorderStyle>("BorderStyle", &E::GetBorderStyle, &E::SetBorderStyle)
          .Property<bool>("Flat", &E::GetFlat, &E::SetFlat)
          .Property<TExFlatBorderType>("ActiveBorderType", &E::GetActiveBorderType, &E::SetActiveBorderType)
          .Property<TExFlatBorderType>("InactiveBorderType", &E::GetInactiveBorderType,
                                       &E::SetInactiveBorderType)
          .Property<TExBorderSides>("BorderSides", &E::GetBorderSides, &E::SetBorderSides)
          .Property<TColor>("BorderColorDkShadow", &E::GetBorderColorDkShadow, &E::SetBorderColorDkShadow)
          .Property<TColor>("BorderColorFace", &E::GetBorderColorFace, &E::SetBorderColorFace)
          .Property<TColor>("BorderColorShadow", &E::GetBorderColorShadow, &E::SetBorderColorShadow)
          .Property<TColor>("BorderColorHighlight", &E::GetBorderColorHighlight, &E::SetBorderColorHighlight)
          .Property<TColor>("BorderColorWindow", &E::GetBorderColorWindow, &E::SetBorderColorWindow)
          .Property<TColor>("LineBorderActiveColor", &E::GetLineBorderActiveColor,
                            &E::SetLineBorderActiveColor)
          .Property<TColor>("LineBorderInactiveColor", &E::GetLineBorderInactiveColor,
                            &E::SetLineBorderInactiveColor)
          .Property<TColor>("FocusedSelectColor", &E::GetFocusedSelectColor, &E::SetFocusedSelectColor)
          .Property<TColor>("FocusedSelectTextColor", &E::GetFocusedSelectTextColor,
                            &E::SetFocusedSelectTextColor)
          .Property<TColor>("HideSelectColor", &E::GetHideSelectColor, &E::SetHideSelectColor)
          .Property<TColor>("HideSelectTextColor", &E::GetHideSelectTextColor, &E::SetHideSelectTextColor)
          .Property<int>("HighlightAlphaLevel", &E::GetHighlightAlphaLevel, &E::SetHighlightAlphaLevel)
          .Property<bool>("UseDisabledColors", &E::GetUseDisabledColors, &E::SetUseDisabledColors)
          .Property<TColor>("DisabledColor", &E::GetDisabledColor, &E::SetDisabledColor)
          .Property<TColor>("DisabledFontColor", &E::GetDisabledFontColor, &E::SetDisabledFontColor)
          .Property<std::u16string>("CueBanner", &E::GetCueBanner, &E::SetCueBanner)
          .Property<bool>("Transparent", &E::GetTransparent, &E::SetTransparent)
          .Property<bool>("UseSystemMenu", &E::GetUseSystemMenu, &E::SetUseSystemMenu)
          .Property<bool>("LocalizedSystemMenu", &E::GetLocalizedSystemMenu, &E::SetLocalizedSystemMenu)
          .Property<bool>("HandleDialogKeys", &E::GetHandleDialogKeys, &E::SetHandleDialogKeys)
          .Property<bool>("Ctl3D", &E::GetCtl3D, &E::SetCtl3D)
          .Property<bool>("UseCustomScrollBars", &E::GetUseCustomScrollBars, &E::SetUseCustomScrollBars)
          .Property<TScrollStyle>("ScrollBars", &E::GetScrollBars, &E::SetScrollBars)
          .Property<bool>("RightAlignedText", &E::GetRightAlignedText, &E::SetRightAlignedText)
          .Property<bool>("RightAlignedView", &E::GetRightAlignedView, &E::SetRightAlignedView)
          .Property<TThemeMode>("ThemeMode", &E::GetThemeMode, &E::SetThemeMode)
          .Property<bool>("ThemeGlobalMode", &E::GetThemeGlobalMode, &E::SetThemeGlobalMode)
          .Event<TNotifyEvent>("OnChange", &E::OnChange)
          .Event<TNotifyEvent>("OnSelectionChange", &E::OnSelectionChange)
          .Event<TExKeyPressExEvent>("OnKeyPressEx", &E::OnKeyPressEx)
          .Event<TExPasteClipboardEvent>("OnPasteClipboardText", &E::OnPasteClipboardText)
          .Event<TNotifyEvent>("OnAfterPasteClipboardText", &E::OnAfterPasteClipboardText)
          .Build();
  return info;
}

TCustomExEdit::TCustomExEdit(TComponent* owner) : TExXPThemedControl(owner) {
  // The default size stands until bounds are set: its height is not fitted to the font.
  const TFlagScope constructing(FConstructing);
  // Font heights may be stored negative, so the absolute value is used, with 2 added for the line
  // height.
  FLineHeight = std::abs(GetFont()->GetHeight()) + 2;
  SetBounds(GetLeft(), GetTop(), 200, 100);
  SetColor(clWindow);
  SetCursor(crIBeam);
  SetTabStop(true);
  // Starts with the default key bindings.
  FKeyCommands.DefaultKeyBind();
}

// Text

void TCustomExEdit::SetText(const std::u16string& text) {
  // During loading the text is stored as given: case is not applied, the undo history is cleared
  // and no events are raised.
  if (IsLoading()) {
    FEditor.StoreText(text);
    return;
  }
  // The earlier text is kept to tell whether SetText actually changed anything.
  const std::u16string before = FEditor.GetText();
  FEditor.SetText(text);
  // Without OnChange for changes by code, a screen reader still hears of the new value.
  if (FEditor.GetNotifyUserChangeOnly() && FEditor.GetText() != before)
    NotifyAccessibleEvent(EVENT_OBJECT_VALUECHANGE);
}

void TCustomExEdit::SetPasswordChar(const std::u16string& value) {
  // Only the first UTF-16 unit is kept, and an empty value means no password character, which
  // allows copy and cut again.
  const std::u16string passwordChar = value.substr(0, 1);
  if (passwordChar == FPasswordChar)
    return;
  FPasswordChar = passwordChar;
  FEditor.SetHasPasswordChar(!passwordChar.empty());
  // The caret is placed again and the control repainted for the new way of showing the text.
  PlaceCaret();
  Invalidate();
}

void TCustomExEdit::SetTabSpaces(int value) {
  FTabSpaces = value;
  // The tab width is passed to the painter, which lays out the text for drawing.
  Painter().SetTabSpaces(value);
  Invalidate();
}

void TCustomExEdit::SetRightAlignedText(bool value) {
  FEditor.SetRightAlignedText(value);
  Invalidate();
}

std::u16string TCustomExEdit::ConvertCase(std::u16string_view text, TExEditCharCase charCase) {
  std::u16string converted(text);
  if (converted.empty())
    return converted;
  // Works in place on a copy; on Windows, wchar_t is the same 16-bit UTF-16 unit as char16_t.
  // eecNormal matches neither branch and comes back unchanged.
  auto* buffer = reinterpret_cast<wchar_t*>(converted.data());
  const auto length = static_cast<DWORD>(converted.size());
  if (charCase == TExEditCharCase::eecUpperCase)
    CharUpperBuffW(buffer, length);
  if (charCase == TExEditCharCase::eecLowerCase)
    CharLowerBuffW(buffer, length);
  return converted;
}

// Events

void TCustomExEdit::DoChange() {
  // An accessibility value-change notification goes out before OnChange.
  NotifyAccessibleEvent(EVENT_OBJECT_VALUECHANGE);
  Raise(OnChange, this);
}

void TCustomExEdit::DoSelectionChange() {
  NotifyAccessibleEvent(EVENT_OBJECT_TEXTSELECTIONCHANGED);
  Raise(OnSelectionChange, this);
}

void TCustomExEdit::DoKeyPressEx(std::u16string& key) {
  // The key goes by reference, so the engine reads back whatever a handler changed or cleared.
  Raise(OnKeyPressEx, this, key);
}

void TCustomExEdit::DoPasteClipboardText(std::u16string& text) {
  Raise(OnPasteClipboardText, this, text);
}

void TCustomExEdit::DoAfterPasteClipboardText() {
  Raise(OnAfterPasteClipboardText, this);
}

// Messages

LRESULT TCustomExEdit::DialogCode(LRESULT defaultCode) const {
  // Drops DLGC_WANTALLKEYS from the default and adds arrows, characters and DLGC_HASSETSEL. Tab is
  // kept only with WantTabs, and all keys, Enter included, only with HandleDialogKeys or for
  // multiline text with WantReturns.
  LRESULT code = (defaultCode & ~static_cast<LRESULT>(DLGC_WANTALLKEYS)) | DLGC_WANTARROWS | DLGC_WANTCHARS |
                 DLGC_HASSETSEL;
  if (FWantTabs)
    code |= DLGC_WANTTAB;
  if (FHandleDialogKeys || (GetMultiline() && FWantReturns))
    code |= DLGC_WANTALLKEYS;
  return code;
}

void TCustomExEdit::WndProc(TMessage& message) {
  // Messages that EditMessage handles go no further.
  if (EditMessage(message))
    return;
  switch (message.Msg) {
    case WM_GETDLGCODE:
      TExXPThemedControl::WndProc(message);
      message.Result = DialogCode(message.Result);
      return;
    case WM_NCCALCSIZE:
      // The non-client size is computed entirely by NonClientSize, without the base class.
      NonClientSize(message);
      return;
    case WM_NCPAINT:
      TExXPThemedControl::WndProc(message);
      // The flat border is drawn after the default non-client painting, so it ends up on top.
      DrawFlatBorder();
      return;
    case WM_SETFOCUS:
      // The base class handles focus first; then the border and client area are redrawn for the
      // new focus state.
      TExXPThemedControl::WndProc(message);
      FocusGained();
      DrawFlatBorder();
      Invalidate();
      return;
    case WM_KILLFOCUS:
      TExXPThemedControl::WndProc(message);
      FocusLost();
      DrawFlatBorder();
      Invalidate();
      return;
    default:
      break;
  }
  TExXPThemedControl::WndProc(message);
}

void TCustomExEdit::MouseEnter() {
  // The flag is set before drawing so that the border shows the hover state; a focused control's
  // border is left as it is.
  FMouseOver = true;
  TExXPThemedControl::MouseEnter();
  if (!Focused())
    DrawFlatBorder();
}

void TCustomExEdit::MouseLeave() {
  // The flag is cleared before redrawing, and the base class hears of the leave last.
  FMouseOver = false;
  if (!Focused())
    DrawFlatBorder();
  TExXPThemedControl::MouseLeave();
}

void RegisterEditClasses() {
  // Registers TExEdit's description, which links to TCustomExEdit's as its base.
  RegisteredClasses().Register(TExEdit::StaticClass());
}
