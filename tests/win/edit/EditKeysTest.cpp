// The edit box driven by real keys (SendInput) and by mouse messages as the window system delivers them:
// movement and selection keys, the clipboard and undo keys, two-key bindings, clicks, double and triple
// clicks, horizontal scrolling, the context menu's enabling and the standard edit messages.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ExEdits.h"
#include "Handles.h"
#include "ShownForm.h"
#include "WinText.h"

namespace {

// The edit's context menu, for looking at its items without showing it.
class TMenuEdit : public TExEdit {
 public:
  using TExEdit::TExEdit;
  TMenuHandle Menu() { return CreateContextMenu(); }
};

class EditKeys : public ShownFormTest {
 protected:
  EditKeys() {
    FEdit = AddControl<TMenuEdit>();
    FEdit->SetBounds(10, 10, 193, 24);
    FEdit->SetThemeMode(TThemeMode::ttmNone);
    FOther = AddControl<TExEdit>();
    FOther->SetBounds(10, 50, 193, 24);
    Show();
    SetForegroundWindow(FForm->Handle());
    FEdit->SetFocus();
    PumpMessages();
  }

  // Presses key with the modifiers held, as the keyboard does, and handles what it caused.
  static void Press(WORD key, std::initializer_list<WORD> modifiers = {}) {
    const auto send = [](WORD virtualKey, bool up) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = virtualKey;
      input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      SendInput(1, &input, sizeof(INPUT));
    };
    for (const WORD modifier : modifiers)
      send(modifier, false);
    send(key, false);
    send(key, true);
    for (const WORD modifier : modifiers)
      send(modifier, true);
    PumpMessagesFor(50);
  }
  static void Type(const std::u16string& text) {
    for (char16_t c : text)
      SendMessageW(GetFocus(), WM_CHAR, c, 1);
  }
  void Click(POINT p, WPARAM keys = 0) {
    PostMessageW(FEdit->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | keys, PointToLParam(p.x, p.y));
    PostMessageW(FEdit->Handle(), WM_LBUTTONUP, keys, PointToLParam(p.x, p.y));
    PumpMessages();
  }
  void DoubleClick(POINT p) {
    Click(p);
    PostMessageW(FEdit->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointToLParam(p.x, p.y));
    PostMessageW(FEdit->Handle(), WM_LBUTTONUP, 0, PointToLParam(p.x, p.y));
    PumpMessages();
  }
  // The client x where character column `column` of the text begins.
  int ColumnX(int column) { return FEdit->PosFromCaret({column, 0}).X; }

  TMenuEdit* FEdit = nullptr;
  TExEdit* FOther = nullptr;
};

TEST_F(EditKeys, MovementKeysMoveAndSelectAndOneLineTakesUpAndDownAsLeftAndRight) {
  ASSERT_EQ(GetFocus(), FEdit->Handle());
  Type(u"hello world");
  Press(VK_HOME);
  EXPECT_EQ(FEdit->GetCaretX(), 0);
  Press(VK_RIGHT, {VK_CONTROL});
  EXPECT_EQ(FEdit->GetCaretX(), 6);
  Press(VK_END, {VK_SHIFT});
  EXPECT_EQ(FEdit->GetSelText(), u"world");
  Press(VK_LEFT);  // the selection goes and the caret moves one left of where it was
  EXPECT_EQ(FEdit->GetSelLength(), 0);
  EXPECT_EQ(FEdit->GetCaretX(), 10);
  Press(VK_UP);
  EXPECT_EQ(FEdit->GetCaretX(), 9);
  Press(VK_DOWN);
  EXPECT_EQ(FEdit->GetCaretX(), 10);
  Press(VK_PRIOR);
  EXPECT_EQ(FEdit->GetCaretX(), 0);
  Press(VK_NEXT, {VK_SHIFT});
  EXPECT_EQ(FEdit->GetSelText(), u"hello world");
  Press(VK_LEFT, {VK_SHIFT, VK_CONTROL});
  EXPECT_EQ(FEdit->GetSelText(), u"hello ");
}

TEST_F(EditKeys, ClipboardAndUndoKeysWorkInBothSpellings) {
  Type(u"copy me");
  Press('A', {VK_CONTROL});
  Press('C', {VK_CONTROL});
  Press('X', {VK_CONTROL});
  EXPECT_EQ(FEdit->GetText(), u"");
  Press('V', {VK_CONTROL});
  Press('V', {VK_CONTROL});
  EXPECT_EQ(FEdit->GetText(), u"copy mecopy me");
  Press('Z', {VK_CONTROL});
  EXPECT_EQ(FEdit->GetText(), u"copy me");
  Press(VK_HOME, {VK_SHIFT});
  Press(VK_DELETE, {VK_SHIFT});  // cut
  EXPECT_EQ(FEdit->GetText(), u"");
  Press(VK_INSERT, {VK_SHIFT});  // paste
  Press(VK_LEFT, {VK_SHIFT, VK_CONTROL});
  Press(VK_INSERT, {VK_CONTROL});  // copy
  Press(VK_END);
  Press(VK_INSERT, {VK_SHIFT});
  EXPECT_EQ(FEdit->GetText(), u"copy meme");
  Press(VK_BACK, {VK_CONTROL});  // the word before the caret
  EXPECT_EQ(FEdit->GetText(), u"copy ");
  Press(VK_BACK, {VK_MENU});  // undo
  EXPECT_EQ(FEdit->GetText(), u"copy meme");
}

TEST_F(EditKeys, EnterAndEscapeDoNothingInTheBox) {
  Type(u"id");
  Press(VK_RETURN);
  Press(VK_ESCAPE);
  EXPECT_EQ(FEdit->GetText(), u"id");
  EXPECT_EQ(FEdit->GetCaretX(), 2);
  EXPECT_EQ(GetFocus(), FEdit->Handle());
  // Tab is the dialog's: the box does not ask for it.
  EXPECT_EQ(SendMessageW(FEdit->Handle(), WM_GETDLGCODE, 0, 0) & (DLGC_WANTTAB | DLGC_WANTALLKEYS), 0);
}

TEST_F(EditKeys, ATwoKeyBindingRunsOnItsSecondKeyWhichIsAlsoTyped) {
  Type(u"abc");
  Press(VK_HOME);
  Press('K', {VK_CONTROL});
  Press('1');  // sets bookmark 1 and types "1"
  EXPECT_EQ(FEdit->GetText(), u"1abc");
  Press(VK_END);
  Press('Q', {VK_CONTROL});
  Press('1');  // back to the bookmark, and a second "1" typed there
  EXPECT_EQ(FEdit->GetText(), u"11abc");
  EXPECT_EQ(FEdit->GetCaretX(), 1);
}

TEST_F(EditKeys, ClicksPlaceTheCaretDoubleClicksSelectAWordAndTripleClicksEverything) {
  FOther->SetFocus();
  PumpMessages();
  FEdit->SetText(u"alpha beta gamma");
  // A click into the unfocused box focuses it and puts the caret under the pointer.
  Click({ColumnX(7) + 1, 10});
  EXPECT_EQ(GetFocus(), FEdit->Handle());
  EXPECT_EQ(FEdit->GetCaretX(), 7);
  Click({ColumnX(13) + 1, 10}, MK_SHIFT);
  EXPECT_EQ(FEdit->GetSelText(), u"eta ga");
  DoubleClick({ColumnX(8) + 1, 10});
  EXPECT_EQ(FEdit->GetSelText(), u"beta ");
  Click({ColumnX(8) + 1, 10});
  EXPECT_EQ(FEdit->GetSelText(), u"alpha beta gamma");
}

TEST_F(EditKeys, AutoSelectSelectsEverythingOnFocus) {
  FEdit->SetText(u"whole");
  FEdit->SetAutoSelect(true);
  FOther->SetFocus();
  PumpMessages();
  Click({ColumnX(2), 10});
  EXPECT_EQ(FEdit->GetSelText(), u"whole");
}

TEST_F(EditKeys, TypingPastTheVisibleWidthScrollsAndHomeScrollsBack) {
  Type(u"W");
  const int characterWidth = FEdit->PosFromCaret({1, 0}).X - FEdit->PosFromCaret({0, 0}).X;
  int typed = 1;
  while (FEdit->GetLeftChar() == 0 && typed < 100) {
    Type(u"W");
    ++typed;
  }
  ASSERT_GT(FEdit->GetLeftChar(), 0);
  // Scrolled, the caret stands three quarters across the text width (less at most one character).
  const int caretX = FEdit->PosFromCaret(FEdit->GetCaretXY()).X;
  const int threeQuarters = 1 + (FEdit->ClientWidth() - 2) / 4 * 3;
  EXPECT_LE(caretX, threeQuarters);
  EXPECT_GT(caretX, threeQuarters - characterWidth);
  Press(VK_HOME);
  EXPECT_EQ(FEdit->GetLeftChar(), 0);
  EXPECT_EQ(FEdit->PosFromCaret({0, 0}).X, 1);
}

TEST_F(EditKeys, APasswordCharIsMeasuredInPlaceOfEveryCharacter) {
  Type(u"iiii");
  const int plain = FEdit->PosFromCaret({4, 0}).X;
  FEdit->SetPasswordChar(u"W");
  const int hidden = FEdit->PosFromCaret({4, 0}).X;
  FEdit->SetText(u"WWWW");
  EXPECT_GT(hidden, plain);
  EXPECT_EQ(hidden, FEdit->PosFromCaret({4, 0}).X);
}

TEST_F(EditKeys, TheContextMenuEnablesWhatTheTextAndClipboardAllow) {
  const auto state = [this](UINT id) {
    const TMenuHandle menu = FEdit->Menu();
    const UINT flags = GetMenuState(GetSubMenu(menu.Get(), 0), id, MF_BYCOMMAND);
    return (flags & MF_GRAYED) ? std::string("grey") : std::string("on");
  };
  {
    const TOpenClipboard clipboard(nullptr);
    EmptyClipboard();
  }
  EXPECT_EQ(state(WM_UNDO), "grey");
  EXPECT_EQ(state(WM_CUT), "grey");
  EXPECT_EQ(state(WM_COPY), "grey");
  EXPECT_EQ(state(WM_CLEAR), "grey");
  EXPECT_EQ(state(WM_PASTE), "grey");
  EXPECT_EQ(state(EM_SETSEL), "grey");  // everything (nothing) is selected
  Type(u"text");
  Press(VK_LEFT, {VK_SHIFT});
  Press('C', {VK_CONTROL});
  EXPECT_EQ(state(WM_UNDO), "on");
  EXPECT_EQ(state(WM_CUT), "on");
  EXPECT_EQ(state(WM_COPY), "on");
  EXPECT_EQ(state(WM_CLEAR), "on");
  EXPECT_EQ(state(WM_PASTE), "on");
  EXPECT_EQ(state(EM_SETSEL), "on");
  FEdit->SetReadOnly(true);
  EXPECT_EQ(state(WM_PASTE), "grey");
}

TEST_F(EditKeys, TheStandardEditMessagesReachTheText) {
  SendMessageW(FEdit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"customer 4711"));
  EXPECT_EQ(FEdit->GetText(), u"customer 4711");
  EXPECT_EQ(SendMessageW(FEdit->Handle(), WM_GETTEXTLENGTH, 0, 0), 13);
  wchar_t buffer[9] = {};
  EXPECT_EQ(SendMessageW(FEdit->Handle(), WM_GETTEXT, 9, reinterpret_cast<LPARAM>(buffer)), 8);
  EXPECT_EQ(std::wstring(buffer), L"customer");
  SendMessageW(FEdit->Handle(), EM_SETSEL, 9, -1);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(FEdit->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 9u);
  EXPECT_EQ(end, 13u);
  SendMessageW(FEdit->Handle(), WM_CUT, 0, 0);
  EXPECT_EQ(FEdit->GetText(), u"customer ");
  SendMessageW(FEdit->Handle(), WM_PASTE, 0, 0);
  SendMessageW(FEdit->Handle(), WM_PASTE, 0, 0);
  EXPECT_EQ(FEdit->GetText(), u"customer 47114711");
  SendMessageW(FEdit->Handle(), EM_SETSEL, 0, 9);
  SendMessageW(FEdit->Handle(), WM_CLEAR, 0, 0);
  EXPECT_EQ(FEdit->GetText(), u"47114711");
}

}  // namespace
