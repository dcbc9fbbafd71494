// Keys to commands, click counting, the commands themselves and where the caret stands on screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditTestHost.h"
#include "ExEditView.h"
#include "ExInputProcessor.h"

namespace {

namespace vk = ExVirtualKey;

// One key press: the key, the shift state, whether the engine is single-line and right-aligned,
// and the command it must give.
struct TKeyCase {
  int Key;
  TExShiftKeys Shift;
  bool SingleLine;
  bool RightAligned;
  int Command;
};

TEST(EditKeys, KeysGiveTheirCommandsWithTheRemapsOfOneLineAndRightAlignedText) {
  TExKeyCommandList keys;
  keys.DefaultKeyBind();
  // In single-line text Up and Down become Left and Right, and PageUp and PageDown become line
  // start and end; their shifted forms select. Right-aligned text also swaps Home for LineEnd and
  // Left for Right. A bare letter and Ctrl+Shift+Z give ecNone.
  const TKeyCase cases[] = {
      {vk::Left, 0, false, false, ecLeft},
      {vk::Left, kExShift | kExCtrl, false, false, ecSelWordLeft},
      {vk::Up, 0, false, false, ecUp},
      {vk::Up, 0, true, false, ecLeft},
      {vk::Down, kExShift, true, false, ecSelRight},
      {vk::PageUp, 0, true, false, ecLineStart},
      {vk::PageDown, kExShift, true, false, ecSelLineEnd},
      {vk::PageDown, 0, false, false, ecPageDown},
      {vk::Home, 0, true, true, ecLineEnd},
      {vk::Left, kExShift, true, true, ecSelRight},
      {vk::Back, kExAlt, true, false, ecUndo},
      {vk::Back, kExCtrl, true, false, ecDeleteLastWord},
      {vk::Delete, kExShift, true, false, ecCut},
      {vk::Insert, kExShift, true, false, ecPaste},
      {vk::Insert, kExCtrl, true, false, ecCopy},
      {vk::Return, kExCtrl, true, false, ecLineBreak},
      {vk::A, kExCtrl, true, false, ecSelectAll},
      {vk::A, 0, true, false, ecNone},  // a letter is typed, not bound
      {vk::Z, kExCtrl | kExShift, true, false, ecNone},
  };
  for (const TKeyCase& c : cases) {
    // A new processor for each case, so a two-key binding one case starts can't take the next
    // case's key.
    TExInputProcessor input(keys);
    EXPECT_EQ(input.KeyDown(c.Key, c.Shift, c.SingleLine, c.RightAligned), c.Command)
        << c.Key << " shift " << int(c.Shift) << (c.SingleLine ? " single" : "")
        << (c.RightAligned ? " rtl" : "");
  }
}

TEST(EditKeys, TwoKeyBindingsWaitForTheirSecondKey) {
  TExKeyCommandList keys;
  keys.DefaultKeyBind();
  TExInputProcessor input(keys);
  // Ctrl+K gives no command yet and waits; the digit that follows then chooses which bookmark to
  // set, 5 here.
  EXPECT_EQ(input.KeyDown(vk::K, kExCtrl, true, false), ecNone);
  EXPECT_TRUE(input.TwoKeyBindingPending());
  EXPECT_EQ(input.KeyDown(vk::Digit0 + 5, 0, true, false), ecSetBookmark0 + 5);
  EXPECT_FALSE(input.TwoKeyBindingPending());
  // A second key that completes nothing runs nothing, and the next key is a first key again.
  EXPECT_EQ(input.KeyDown(vk::Q, kExCtrl, true, false), ecNone);
  EXPECT_EQ(input.KeyDown(vk::Left, 0, true, false), ecNone);
  EXPECT_EQ(input.KeyDown(vk::Left, 0, true, false), ecLeft);
  EXPECT_EQ(input.KeyDown(vk::Q, kExCtrl, true, false), ecNone);
  EXPECT_EQ(input.KeyDown(vk::Digit0, 0, true, false), ecGotoBookmark0);
}

TEST(EditClicks, AThirdPressInTimeAndPlaceIsATripleClick) {
  // In the presses below, (13, 12) lies 3 and 2 from (10, 10) and 400 after the first press, and
  // counts. The press at 3700 is 700 after 3000 and 600 after 3100, so it starts a new series.
  // (20, 10) lies 10 from (10, 10), so it starts another, and 4100 at (21, 10) completes that one.
  TExClickCounter clicks({500, 4, 4});
  EXPECT_FALSE(clicks.Press(1000, 10, 10));
  EXPECT_FALSE(clicks.Press(1200, 12, 9));
  EXPECT_TRUE(clicks.Press(1400, 13, 12));
  // Once a triple click has been counted, the next press starts over even if it is close in time
  // and place.
  EXPECT_FALSE(clicks.Press(1500, 13, 12));  // a new series
  // Too late, or too far from the first press of the series: the count starts again.
  EXPECT_FALSE(clicks.Press(3000, 10, 10));
  EXPECT_FALSE(clicks.Press(3100, 10, 10));
  EXPECT_FALSE(clicks.Press(3700, 10, 10));
  EXPECT_FALSE(clicks.Press(3800, 10, 10));
  EXPECT_FALSE(clicks.Press(3900, 20, 10));
  EXPECT_FALSE(clicks.Press(4000, 20, 10));
  EXPECT_TRUE(clicks.Press(4100, 21, 10));
}

TEST(EditCommands, MovementsCollapseOrExtendTheSelection) {
  TEditFixture fixture;
  TExEditor& edit = fixture.Edit;
  edit.SetText(u"alpha beta gamma");
  // The anchor is at 6 and the caret at 10.
  fixture.Select(6, 10);  // "beta", the caret at its end
  edit.ExecuteCommand(ecLeft);
  // The selection goes, and the caret moves one left of where it was.
  EXPECT_FALSE(edit.Selected());
  EXPECT_EQ(edit.GetCaretXY(), (TExCaretPos{9, 0}));
  // From the caret at 9, back to the start of the word at 6: "bet".
  edit.ExecuteCommand(ecSelWordLeft);
  EXPECT_EQ(edit.GetSelText(), u"bet");
  // The anchor stays at 9 while the caret goes to 0.
  edit.ExecuteCommand(ecSelLineStart);
  EXPECT_EQ(edit.GetSelText(), u"alpha bet");
  // Still anchored at 9, the selection flips to the other side and runs to the end at 16: "a
  // gamma".
  edit.ExecuteCommand(ecSelEditorBottom);
  EXPECT_EQ(edit.GetSelText(), u"a gamma");
  // A plain movement from 16 stops at the start of "gamma", 11, and drops the selection.
  edit.ExecuteCommand(ecWordLeft);
  EXPECT_EQ(edit.GetCaretXY(), (TExCaretPos{11, 0}));
  EXPECT_FALSE(edit.Selected());
  edit.ExecuteCommand(ecLineEnd);
  edit.ExecuteCommand(ecSelLeft);
  edit.ExecuteCommand(ecSelLeft);
  EXPECT_EQ(edit.GetSelText(), u"ma");
  edit.ExecuteCommand(ecDeleteSelection);
  EXPECT_EQ(edit.GetText(), u"alpha beta gam");
  edit.ExecuteCommand(ecEditorTop);
  // A word to the right takes the space after it as well.
  edit.ExecuteCommand(ecSelWordRight);
  EXPECT_EQ(edit.GetSelText(), u"alpha ");
  edit.ExecuteCommand(ecSelectAll);
  EXPECT_EQ(edit.GetSelText(), u"alpha beta gam");
  edit.ExecuteCommand(ecCollapseSelection);
  EXPECT_FALSE(edit.Selected());
}

TEST(EditCommands, LinesBreakAndTabsOnlyWhereTheyAreWantedAndUndoTakesThemBack) {
  TEditFixture single;
  single.Edit.SetText(u"ab");
  single.Edit.SetSelStart(1);
  // A single-line engine without WantTabs inserts neither a line break nor a tab.
  single.Edit.ExecuteCommand(ecLineBreak);
  single.Edit.ExecuteCommand(ecTab);
  EXPECT_EQ(single.Edit.GetText(), u"ab");

  TEditFixture multi(true);
  multi.Edit.SetText(u"ab");
  multi.Edit.SetSelStart(1);
  // Without WantTabs, ecTab would insert nothing.
  multi.Edit.SetWantTabs(true);
  multi.Edit.ExecuteCommand(ecLineBreak);
  // A break inserts "\r\n" and puts the caret at column 0 of the new line.
  EXPECT_EQ(multi.Edit.GetText(), u"a\r\nb");
  EXPECT_EQ(multi.Edit.GetCaretXY(), (TExCaretPos{0, 1}));
  multi.Edit.ExecuteCommand(ecTab);
  EXPECT_EQ(multi.Edit.GetText(), u"a\r\n\tb");
  // One undo for the tab and one for the break. Afterwards Modified is false, so neither SetText
  // nor undoing back to its text counts as a change.
  multi.Edit.ExecuteCommand(ecUndo);
  multi.Edit.ExecuteCommand(ecUndo);
  EXPECT_EQ(multi.Edit.GetText(), u"ab");
  EXPECT_FALSE(multi.Edit.GetModified());
}

TEST(EditCommands, BookmarksReturnToTheirPlace) {
  TEditFixture fixture(true);
  fixture.Edit.SetText(u"one\r\ntwo\r\nthree");
  fixture.Edit.SetSelStart(6);
  fixture.Edit.ExecuteCommand(ecSetBookmark0 + 3);
  fixture.Edit.ExecuteCommand(ecEditorBottom);
  fixture.Edit.ExecuteCommand(ecGotoBookmark0 + 3);
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{1, 1}));
  fixture.Edit.ExecuteCommand(ecGotoBookmark0 + 4);  // never set: the caret stays
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{1, 1}));
}

TEST(EditCommands, CutAndPasteSetModified) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"cut me");
  fixture.Select(0, 4);
  // Cutting changes the text, and it also fills the host's own clipboard, which the paste below
  // reads.
  fixture.Edit.ExecuteCommand(ecCut);
  EXPECT_TRUE(fixture.Edit.GetModified());
  fixture.Edit.SetModified(false);
  // The caret is at 0 after the cut, so pasting "cut " back in gives the first text again.
  fixture.Edit.ExecuteCommand(ecPaste);
  EXPECT_EQ(fixture.Edit.GetText(), u"cut me");
  EXPECT_TRUE(fixture.Edit.GetModified());
}

// A view 10 characters wide (80 pixels between 1-pixel margins), lines 16 pixels high.
struct TViewFixture : TEditFixture {
  // Declared after the fixture's members, so the Edit and Metrics it is given already exist.
  TExEditView View{Edit, Metrics};
  explicit TViewFixture(TAlignment alignment = TAlignment::taLeftJustify) {
    TExViewGeometry geometry;
    // 82 is 80 pixels of text, 10 characters of 8, plus a pixel of margin on each side.
    geometry.Right = 82;
    geometry.Bottom = 16;
    geometry.LineHeight = 16;
    geometry.Ascent = 12;
    geometry.Alignment = alignment;
    View.SetGeometry(geometry);
  }
};

TEST(EditView, TheCaretStandsAfterTheCharactersBeforeItAndAClickFindsTheNearestGap) {
  TViewFixture fixture;
  fixture.Edit.SetText(u"abcdef");
  EXPECT_EQ(fixture.View.PosFromCaret({0, 0}), (TExPoint{1, 4}));
  // After three characters: 1 + 3 * 8 = 25.
  EXPECT_EQ(fixture.View.PosFromCaret({3, 0}), (TExPoint{25, 4}));
  // The 'a' spans x 1 to 9 with its middle at 5. So x 4 falls before the middle (gap 0), x 6 after
  // it (gap 1), and x 200, past the text, lands at the end (6).
  EXPECT_EQ(fixture.View.CaretFromPos(4, 5), (TExCaretPos{0, 0}));
  EXPECT_EQ(fixture.View.CaretFromPos(6, 5), (TExCaretPos{1, 0}));
  EXPECT_EQ(fixture.View.CaretFromPos(200, 5), (TExCaretPos{6, 0}));
  // A password character is measured in place of each character.
  fixture.View.SetPasswordChar(u'\t');  // 4 columns wide in the fixed metrics
  // '\t' measures 32 pixels, so the caret after one character stands at 1 + 32 = 33.
  EXPECT_EQ(fixture.View.PosFromCaret({1, 0}), (TExPoint{33, 4}));

  TViewFixture right(TAlignment::taRightJustify);
  right.Edit.SetText(u"abc");
  // Right-aligned, "abc" is 24 wide: 82 - 1 - 24 - 2 = 55.
  EXPECT_EQ(right.View.PosFromCaret({0, 0}), (TExPoint{82 - 1 - 24 - 2, 4}));
  TViewFixture centred(TAlignment::taCenter);
  centred.Edit.SetText(u"abc");
  // Centred: 81 / 2 = 40, less half the text width 12, plus the three characters' 24, gives 52.
  EXPECT_EQ(centred.View.PosFromCaret({3, 0}), (TExPoint{81 / 2 - 12 + 24, 4}));
}

TEST(EditView, TypingPastTheWidthScrollsTheCaretThreeQuartersAcrossAndHomeScrollsBack) {
  TViewFixture fixture;
  fixture.Edit.SetText(u"0123456789");
  fixture.Edit.ExecuteCommand(ecLineEnd);
  // The caret at 1 + 80 = 81 is past the text area, so the view scrolls and KeepCaretVisible
  // reports true.
  EXPECT_TRUE(fixture.View.KeepCaretVisible());
  // 60 pixels (three quarters of 80) hold 7 characters before the caret.
  EXPECT_EQ(fixture.Edit.GetLeftChar(), 3);
  EXPECT_EQ(fixture.View.PosFromCaret(fixture.Edit.GetCaretXY()).X, 1 + 7 * 8);
  // A caret left of the view is out of sight until the view follows it.
  EXPECT_EQ(fixture.View.PosFromCaret({1, 0}).X, -2);
  fixture.Edit.ExecuteCommand(ecLineStart);
  EXPECT_TRUE(fixture.View.KeepCaretVisible());
  EXPECT_EQ(fixture.Edit.GetLeftChar(), 0);
  // A second call has nothing left to scroll, so it returns false: the result tells whether the
  // view moved.
  EXPECT_FALSE(fixture.View.KeepCaretVisible());
}

TEST(EditView, AlignedTextShowsItsStartWhileItFitsAndIsScrolledLikeLeftAlignedTextOtherwise) {
  TViewFixture fixture(TAlignment::taRightJustify);
  // Five characters fit in the ten-character view, so the text stays aligned and unscrolled.
  fixture.Edit.SetText(u"short");
  fixture.Edit.ExecuteCommand(ecLineEnd);
  fixture.View.KeepCaretVisible();
  EXPECT_EQ(fixture.Edit.GetLeftChar(), 0);
  EXPECT_FALSE(fixture.View.ForceLeftAlignment());
  // At 21 characters the text no longer fits, so it is laid out from the left. The caret is kept
  // at the right edge, not three quarters across.
  fixture.Edit.SetText(u"a longer line of text");
  fixture.Edit.ExecuteCommand(ecLineEnd);
  fixture.View.KeepCaretVisible();
  EXPECT_TRUE(fixture.View.ForceLeftAlignment());
  // Running past the right side, the caret stops at it: 10 characters fit the whole width.
  EXPECT_EQ(fixture.Edit.GetLeftChar(), 21 - 10);
}

}  // namespace
