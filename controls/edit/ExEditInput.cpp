// The edit's input side: keys through the command table, characters, the mouse with double and triple clicks,
// the caret, focus, the context menu and the standard edit messages.

#include <algorithm>
#include <cstdlib>

#include "ExEdits.h"
#include "Handles.h"

namespace {

// Only Shift, Alt and Ctrl carry over; the mouse-button and double-click flags of the shift set
// are dropped.
TExShiftKeys ShiftKeys(TShiftState shift) {
  TExShiftKeys keys = 0;
  if (shift.Contains(TShiftStateFlag::ssShift))
    keys |= kExShift;
  if (shift.Contains(TShiftStateFlag::ssAlt))
    keys |= kExAlt;
  if (shift.Contains(TShiftStateFlag::ssCtrl))
    keys |= kExCtrl;
  return keys;
}

// The items of the edit menu, by the ids the system's edit control uses for them.
constexpr UINT kMenuUndo = WM_UNDO;
constexpr UINT kMenuCut = WM_CUT;
constexpr UINT kMenuCopy = WM_COPY;
constexpr UINT kMenuPaste = WM_PASTE;
constexpr UINT kMenuDelete = WM_CLEAR;
// Select All has no message of its own, so it takes EM_SETSEL's value as its id; RunMenuCommand
// maps that id back to ecSelectAll.
constexpr UINT kMenuSelectAll = EM_SETSEL;

}  // namespace

// The system's double-click time and double-click rectangle size, handed to the click counter.
TExClickCounter::TSettings TCustomExEdit::SystemClickSettings() {
  return {GetDoubleClickTime(), GetSystemMetrics(SM_CXDOUBLECLK), GetSystemMetrics(SM_CYDOUBLECLK)};
}

// Keys and characters

void TCustomExEdit::KeyDown(WORD& key, TShiftState shift) {
  TExXPThemedControl::KeyDown(key, shift);
  // Keys are ignored while a mouse drag is selecting, and a key already set to 0 is skipped.
  if (FSelecting || key == 0)
    return;
  // FInput maps the key and shift bits to a command, given whether the box is single-line and
  // right-aligned; ecNone means nothing is bound.
  const int command = FInput.KeyDown(key, ShiftKeys(shift), !GetMultiline(), GetRightAlignedText());
  if (command != ecNone)
    CommandCenter(command);
}

void TCustomExEdit::KeyPress(char16_t& key) {
  TExXPThemedControl::KeyPress(key);
  const char16_t c = key;
  // Backspace, tab, return, escape and delete act through their keys, not as characters.
  if (FSelecting || c == 0 || c == 8 || c == 9 || c == 13 || c == 27 || c == 127)
    return;
  // A read-only box takes no characters, and the other control characters below space are dropped.
  if (GetReadOnly() || c < 32)
    return;
  // The character message carries what the keyboard layout made of the keys, dead keys composed.
  CommandCenter(ecChar, std::u16string(1, c));
}

// The mouse

void TCustomExEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TExXPThemedControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft)
    return;
  // Worked out before the focus changes. A click that gives focus only places the caret (or
  // selects all with AutoSelect) and starts no drag.
  const bool focusing = GetEnabled() && CanFocus() && !Focused();
  const TExCaretPos under = CaretFromPos({x, y});
  if (focusing) {
    FEditor.SetCaretXY(under);
    FEditor.AnchorToCaret();
    if (FAutoSelect)
      FEditor.SelectAll();
  } else if (shift.Contains(TShiftStateFlag::ssDouble)) {
    // The word under the pointer and the blanks after it, the caret at the end.
    FEditor.SetCaretXY(FEditor.GetPrevWord(under));
    FEditor.AnchorToCaret();
    FEditor.SetCaretXY(FEditor.GetNextWord(under));
    // The selection is anchored at the word's start and extended to the next word, so it runs
    // forward.
    FEditor.ExtendSelection(FEditor.GetCaretXY());
  } else {
    FEditor.SetCaretXY(under);
    if (shift.Contains(TShiftStateFlag::ssShift))
      FEditor.ExtendSelection(FEditor.GetCaretXY());
    else
      FEditor.AnchorToCaret();
    // Only a plain or Shift click starts a drag; MouseMove extends it until MouseUp or FocusLost
    // clears FSelecting.
    FSelecting = true;
  }
  Invalidate();
  if (!Focused() && CanFocus())
    SetFocus();
  // Every left press, focusing or not, goes to FClicks with its time and place; when it returns
  // true the whole text is selected.
  if (FClicks.Press(GetTickCount(), x, y))
    CommandCenter(ecSelectAll);
}

void TCustomExEdit::MouseMove(TShiftState shift, int x, int y) {
  TExXPThemedControl::MouseMove(shift, x, y);
  // A move only extends a selection begun by a left press in this control while the left button is
  // still down.
  if (!FSelecting || !shift.Contains(TShiftStateFlag::ssLeft))
    return;
  FEditor.SetCaretXY(CaretFromPos({x, y}));
  FEditor.ExtendSelection(FEditor.GetCaretXY());
  Invalidate();
}

void TCustomExEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Only the left button ends the drag; releasing another button leaves it running.
  if (button == TMouseButton::mbLeft)
    FSelecting = false;
  TExXPThemedControl::MouseUp(button, shift, x, y);
}

// Caret and view

void TCustomExEdit::UpdateView() {
  // Rebuilt before each caret-to-pixel conversion, so FView always works with the current rect,
  // margins and font metrics.
  TExViewGeometry geometry;
  geometry.Left = FEditRect.left;
  geometry.Top = FEditRect.top;
  geometry.Right = FEditRect.right;
  geometry.Bottom = FEditRect.bottom;
  geometry.LeftMargin = FLeftMargin;
  geometry.RightMargin = FRightMargin;
  geometry.TopMargin = FTopMargin;
  // Line height and lines in view are kept at 1 or more, so an unmeasured font or a rect shorter
  // than a line still gives FView nonzero values.
  geometry.LineHeight = std::max(FLineHeight, 1);
  geometry.Ascent = FAscent;
  geometry.LinesInView = std::max(FLinesInRect, 1);
  geometry.Alignment = FAlignment;
  FView.SetGeometry(geometry);
  // Only the first UTF-16 unit of the password character is passed on; with no password character,
  // 0 is passed.
  FView.SetPasswordChar(FPasswordChar.empty() ? 0 : FPasswordChar.front());
}

TExPoint TCustomExEdit::PosFromCaret(TExCaretPos caret) {
  UpdateView();
  return FView.PosFromCaret(caret);
}

TExCaretPos TCustomExEdit::CaretFromPos(POINT point) {
  UpdateView();
  return FView.CaretFromPos(point.x, point.y);
}

void TCustomExEdit::CaretMoved() {
  UpdateView();
  // The text area is only repainted when KeepCaretVisible reports a change; the system caret is
  // placed either way.
  if (FView.KeepCaretVisible())
    Invalidate();
  PlaceCaret();
}

void TCustomExEdit::SetLeftChar(int value) {
  // A wrapped multi-line box never scrolls sideways, so the request is ignored.
  if (GetMultiline() && GetWordWrap())
    return;
  // Clamped to 0 through the longest line's length: 50 with a longest line of 20 gives 20.
  FEditor.SetLeftChar(std::clamp(value, 0, FEditor.Strings().LongestLineLength()));
  PlaceCaret();
  Invalidate();
}

void TCustomExEdit::SetTopLine(int value) {
  // Clamped to 0 through the last line: 12 with 10 lines gives 9.
  FEditor.SetTopLine(std::clamp(value, 0, GetLinesCount() - 1));
  PlaceCaret();
  Invalidate();
}

void TCustomExEdit::CreateEditCaret() {
  const HWND window = Handle();
  // The painter keeps the font's metrics; the caret is as high as a character cell.
  const TEXTMETRICW metrics = Painter().FontMetrics();
  // One border width, doubled for a bold font: 1 pixel becomes 2.
  int width = GetSystemMetrics(SM_CXBORDER);
  if (GetFont()->GetStyle().Contains(TFontStyle::fsBold))
    width *= 2;
  // If creation fails, FCaretCreated stays false, so PlaceCaret and DestroyEditCaret do nothing.
  if (!CreateCaret(window, nullptr, width, metrics.tmHeight))
    return;
  FCaretCreated = true;
  PlaceCaret();
  ShowCaret(window);
}

void TCustomExEdit::DestroyEditCaret() {
  // DestroyCaret is only called for a caret this control created.
  if (!FCaretCreated)
    return;
  FCaretCreated = false;
  DestroyCaret();
}

void TCustomExEdit::PlaceCaret() {
  // With no caret or no window there is nothing to move.
  if (!FCaretCreated || !HandleAllocated())
    return;
  const TExPoint position = PosFromCaret(FEditor.GetCaretXY());
  SetCaretPos(position.X, position.Y);
}

void TCustomExEdit::FocusGained() {
  CreateEditCaret();
  // With AutoSelect, gaining focus selects everything and scrolls back to the start of the text
  // before the caret is brought into view.
  if (FAutoSelect) {
    FEditor.SelectAll();
    FEditor.SetLeftChar(0);
    FEditor.SetTopLine(0);
  }
  CaretMoved();
}

void TCustomExEdit::FocusLost() {
  DestroyEditCaret();
  // Losing focus in the middle of a drag ends the drag, so a later move is not taken as part of
  // it.
  FSelecting = false;
}

// The context menu: the system's edit menu where it has one, otherwise the same items made here.

TMenuHandle TCustomExEdit::CreateContextMenu() {
  // The menu comes as the first pop-up of its handle, which owns it: the system's resource holds it that way.
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  // Loads menu resource 1 from user32. A missing module or resource leaves the handle empty, and
  // the menu is then built here.
  TMenuHandle menu(user32 ? LoadMenuW(user32, MAKEINTRESOURCEW(1)) : nullptr);
  HMENU popup = menu ? GetSubMenu(menu.Get(), 0) : nullptr;
  const bool builtHere = !popup;
  if (builtHere) {
    menu.Reset(CreateMenu());
    popup = CreatePopupMenu();
    // A popup made without a menu to hold it is destroyed here; the empty handle returned makes
    // DoContextPopup show nothing.
    if (!menu || !popup || !AppendMenuW(menu.Get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"")) {
      if (popup && !menu)
        DestroyMenu(popup);
      return TMenuHandle();
    }
  }
  struct TItem {
    UINT Id;
    const wchar_t* Text;
  };
  const TItem items[] = {{kMenuUndo, L"&Undo"},     {kMenuCut, L"Cu&t"},
                         {kMenuCopy, L"&Copy"},     {kMenuPaste, L"&Paste"},
                         {kMenuDelete, L"&Delete"}, {kMenuSelectAll, L"&Select All"}};
  if (builtHere) {
    for (const TItem& item : items) {
      AppendMenuW(popup, MF_STRING, item.Id, item.Text);
      // Separators after Undo and Delete split the six items into three groups.
      if (item.Id == kMenuUndo || item.Id == kMenuDelete)
        AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    }
  } else {
    // The input-method items some systems add after Select All go, with their separator.
    while (GetMenuItemCount(popup) > 8)
      DeleteMenu(popup, 8, MF_BYPOSITION);
    // With FLocalizedSystemMenu, the system's item texts are replaced by the texts above, found by
    // command id.
    if (FLocalizedSystemMenu)
      for (const TItem& item : items)
        ModifyMenuW(popup, item.Id, MF_BYCOMMAND | MF_STRING, item.Id, item.Text);
  }
  const bool selected = FEditor.Selected();
  // Either Unicode or ANSI text on the clipboard enables Paste.
  const bool clipboardText =
      IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
  // Select All is greyed once the selection covers the whole text length. This includes an empty
  // text, where both lengths are 0.
  const bool allSelected = FEditor.GetSelLength() == FEditor.Strings().TextLength();
  const auto enable = [popup](UINT id, bool enabled) {
    EnableMenuItem(popup, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  };
  enable(kMenuUndo, FEditor.CanUndo());
  enable(kMenuCut, selected);
  enable(kMenuCopy, selected);
  enable(kMenuDelete, selected);
  enable(kMenuPaste, clipboardText && !GetReadOnly());
  enable(kMenuSelectAll, !allSelected);
  return menu;
}

void TCustomExEdit::RunMenuCommand(UINT id) {
  switch (id) {
    case kMenuUndo:
      CommandCenter(ecUndo);
      break;
    case kMenuCut:
      CommandCenter(ecCut);
      break;
    case kMenuCopy:
      CommandCenter(ecCopy);
      break;
    case kMenuPaste:
      CommandCenter(ecPaste);
      break;
    case kMenuDelete:
      // Delete from the menu removes the selection through its own command, not the Delete key's
      // ecDeleteChar.
      CommandCenter(ecDeleteSelection);
      break;
    case kMenuSelectAll:
    case WM_USER + 1:
      CommandCenter(ecSelectAll);
      break;
    default:
      break;
  }
}

void TCustomExEdit::DoContextPopup(POINT mousePos, bool& handled) {
  TExXPThemedControl::DoContextPopup(mousePos, handled);
  // A handler that already took the event, an assigned popup menu or a turned-off system menu
  // leaves the event to them.
  if (handled || GetPopupMenu() || !FUseSystemMenu || !HandleAllocated())
    return;
  handled = true;
  POINT screen = mousePos;
  // (-1, -1) marks a menu opened from the keyboard; the menu is then shown at the client area's
  // top-left corner.
  if (screen.x == -1 && screen.y == -1)
    screen = {0, 0};
  ::ClientToScreen(Handle(), &screen);
  const TMenuHandle menu = CreateContextMenu();
  if (!menu)
    return;
  // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND. It returns 0
  // when nothing is chosen, and RunMenuCommand ignores 0.
  const auto id = static_cast<UINT>(TrackPopupMenu(GetSubMenu(menu.Get(), 0), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                   screen.x, screen.y, 0, Handle(), nullptr));
  RunMenuCommand(id);
}

// The standard edit messages

bool TCustomExEdit::EditMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_GETTEXTLENGTH:
      message.Result = FEditor.Strings().TextLength();
      return true;
    case WM_GETTEXT: {
      const std::u16string text = GetText();
      const auto capacity = static_cast<std::size_t>(message.WParam);
      auto* buffer = reinterpret_cast<char16_t*>(message.LParam);
      if (capacity == 0 || !buffer) {
        message.Result = 0;
        return true;
      }
      // Copies at most capacity - 1 units and adds the terminator: capacity 5 with "hello world"
      // copies "hell" and returns 4.
      const std::size_t copied = std::min(capacity - 1, text.size());
      std::copy_n(text.data(), copied, buffer);
      buffer[copied] = 0;
      message.Result = static_cast<LRESULT>(copied);
      return true;
    }
    case WM_SETTEXT:
      // A null text pointer empties the box.
      SetText(message.LParam ? std::u16string(reinterpret_cast<const char16_t*>(message.LParam))
                             : std::u16string());
      message.Result = TRUE;
      return true;
    case WM_UNDO:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
      // These message ids double as the menu item ids, so the menu dispatch runs them; the result
      // is always TRUE.
      RunMenuCommand(message.Msg);
      message.Result = TRUE;
      return true;
    case WM_COMMAND:
      // Only a menu command (high word 0, no control handle) is handled here; accelerator and
      // control notifications are left to other handlers.
      if (HIWORD(message.WParam) != 0 || message.LParam != 0)
        return false;
      RunMenuCommand(LOWORD(message.WParam));
      return true;
    case EM_SETSEL: {
      // (-1, ...) takes the selection away; an end of -1 means the end of the text.
      const auto start = static_cast<int>(message.WParam);
      const auto end = static_cast<int>(message.LParam);
      // Any negative start collapses the selection, not just -1.
      if (start < 0) {
        FEditor.CollapseSelection();
        return true;
      }
      FEditor.SetSelStart(start);
      // The length is end - start: (2, 5) selects three units, and (2, -1) in a 10-unit text
      // selects eight.
      FEditor.SetSelLength((end < 0 ? FEditor.Strings().TextLength() : end) - start);
      return true;
    }
    case EM_GETSEL: {
      const int start = FEditor.GetSelStart();
      const int end = start + FEditor.GetSelLength();
      if (message.WParam)
        *reinterpret_cast<DWORD*>(message.WParam) = static_cast<DWORD>(start);
      if (message.LParam)
        *reinterpret_cast<DWORD*>(message.LParam) = static_cast<DWORD>(end);
      // The packed result has only 16 bits for each position, so a position above 65535 reads as
      // 65535 there; the DWORD pointers get the full values.
      message.Result = static_cast<LRESULT>(MAKELONG(std::min(start, 0xFFFF), std::min(end, 0xFFFF)));
      return true;
    }
    default:
      return false;
  }
}
