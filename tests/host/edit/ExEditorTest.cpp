// The text engine as a user meets it through the control: typing, selecting, deleting, undo and the
// clipboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditTestHost.h"
#include "ExEditError.h"

namespace {

using TEvents = std::vector<std::string>;

// Each keystroke logs KeyPressEx, Change and SelectionChange in that order, so three keystrokes
// give nine events.
TEST(Editor, TypingInsertsAtTheCaretAndRaisesAChangePerKeystroke) {
  TEditFixture fixture;
  fixture.Type(u"abc");
  EXPECT_EQ(fixture.Edit.GetText(), u"abc");
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{3, 0}));
  EXPECT_TRUE(fixture.Edit.GetModified());
  const TEvents keystroke{"KeyPressEx", "Change", "SelectionChange"};
  TEvents expected;
  for (int count = 0; count < 3; ++count)
    expected.insert(expected.end(), keystroke.begin(), keystroke.end());
  EXPECT_EQ(fixture.Host.Events, expected);

  // Index 1 puts the caret between "a" and "b". The typed "X" goes there and moves the caret to
  // index 2.
  fixture.Edit.SetSelStart(1);
  fixture.Type(u"X");
  EXPECT_EQ(fixture.Edit.GetText(), u"aXbc");
  EXPECT_EQ(fixture.Edit.GetSelStart(), 2);
}

// After each undo the caret column equals the length of the text that is left. Once the history is
// empty, Modified is cleared again, and a further Undo changes nothing.
TEST(Editor, EachUndoTakesBackOneKeystroke) {
  TEditFixture fixture;
  fixture.Type(u"abc");
  const std::u16string afterUndo[] = {u"ab", u"a", u""};
  for (const std::u16string& expected : afterUndo) {
    fixture.Edit.Undo();
    EXPECT_EQ(fixture.Edit.GetText(), expected);
    EXPECT_EQ(fixture.Edit.GetCaretX(), static_cast<int>(expected.size()));
  }
  EXPECT_FALSE(fixture.Edit.CanUndo());
  EXPECT_FALSE(fixture.Edit.GetModified());
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"");
}

// Typing over the selection 1..3 replaces "bc". Undoing it brings back the text, the selection and
// its anchor in a single step, and CanUndo then being false shows that nothing else was recorded.
TEST(Editor, TypingOverASelectionIsUndoneInOneStepWithTheSelectionBack) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"abcd");
  fixture.Select(1, 3);
  ASSERT_EQ(fixture.Edit.GetSelText(), u"bc");
  fixture.Type(u"x");
  EXPECT_EQ(fixture.Edit.GetText(), u"axd");
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"abcd");
  EXPECT_EQ(fixture.Edit.GetSelText(), u"bc");
  EXPECT_EQ(fixture.Edit.SelectionAnchor(), (TExCaretPos{1, 0}));
  EXPECT_FALSE(fixture.Edit.CanUndo());

  // Selected from right to left, the anchor comes back at the right end.
  fixture.Select(3, 1);
  // Selected from 3 back to 1, the anchor sits at the right end and the caret at the left.
  fixture.Type(u"y");
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetSelText(), u"bc");
  EXPECT_EQ(fixture.Edit.SelectionAnchor(), (TExCaretPos{3, 0}));
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{1, 0}));
}

TEST(Editor, PastingIntoOneLineTakesTheFirstLineAndKeepsTheRestOfTheText) {
  struct TCase {
    std::u16string Text;
    int Caret;
    std::u16string Clipboard;
    std::u16string Result;
    int CaretAfter;
  };
  // The rows cover three cases: the first line of the clipboard only, a paste into the middle that
  // keeps the text after the caret, and a clipboard that starts with a break. In the last case the
  // first line is empty, so nothing is inserted and the caret stays at 4.
  const TCase cases[] = {
      {u"", 0, u"1234567890\r\n", u"1234567890", 10},
      {u"abcd", 2, u"x\r\ny", u"abxcd", 3},
      {u"abcd", 4, u"\nzz", u"abcd", 4},
  };
  for (const TCase& c : cases) {
    TEditFixture fixture;
    fixture.Edit.SetText(c.Text);
    fixture.Edit.SetSelStart(c.Caret);
    fixture.Host.Clipboard = c.Clipboard;
    fixture.Edit.PasteFromClipboard();
    EXPECT_EQ(fixture.Edit.GetText(), c.Result);
    EXPECT_EQ(fixture.Edit.GetCaretX(), c.CaretAfter);
    // Each paste is undone on its own fixture, and the undo must give back the text as it was set.
    fixture.Edit.Undo();
    EXPECT_EQ(fixture.Edit.GetText(), c.Text);
  }
}

// The default fixture is one line, so the breaks stay inside a single paragraph.
TEST(Editor, OneLineKeepsATextWithLineBreaksAsItIsSet) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"ab\r\ncd\n");
  EXPECT_EQ(fixture.Edit.GetText(), u"ab\r\ncd\n");
  EXPECT_EQ(fixture.Edit.Strings().ParagraphCount(), 1);
}

TEST(Editor, MultilineEditingJoinsAndSplitsParagraphs) {
  TEditFixture fixture(true);
  fixture.Edit.SetText(u"ab\r\ncd");
  // "ab\r\n" is four characters, so index 4 is column 0 of paragraph 1.
  fixture.Edit.SetSelStart(4);  // before "c"
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{0, 1}));
  // A backspace at the start of a paragraph removes the break before it. The paragraph joins the
  // one above, and the caret goes to the end of "ab".
  fixture.Edit.Backspace();
  EXPECT_EQ(fixture.Edit.GetText(), u"abcd");
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{2, 0}));
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"ab\r\ncd");
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{0, 1}));

  fixture.Edit.SetSelStart(2);  // end of "ab"
  // DeleteChar at the end of a paragraph removes the break after it and joins the next paragraph.
  fixture.Edit.DeleteChar();
  EXPECT_EQ(fixture.Edit.GetText(), u"abcd");
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{2, 0}));
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"ab\r\ncd");

  // Indexes 1..5 count the break as two characters, so the selection runs from after "a" to after
  // "c".
  fixture.Select(1, 5);
  EXPECT_EQ(fixture.Edit.GetSelText(), u"b\r\nc");
  fixture.Edit.DeleteSelection();
  EXPECT_EQ(fixture.Edit.GetText(), u"ad");
}

// Each SetSelStart raises events of its own, so the log is cleared before each edit. What is left
// is only what the DeleteChar at the end raised.
TEST(Editor, BackspaceAndDeleteAtTheEndsChangeNothingButStillNotify) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"ab");
  fixture.Host.Events.clear();
  fixture.Edit.SetSelStart(0);
  fixture.Host.Events.clear();
  fixture.Edit.Backspace();
  fixture.Edit.SetSelStart(2);
  fixture.Host.Events.clear();
  fixture.Edit.DeleteChar();
  EXPECT_EQ(fixture.Edit.GetText(), u"ab");
  EXPECT_FALSE(fixture.Edit.CanUndo());
  EXPECT_TRUE(fixture.Edit.GetModified());
  // Neither edit changed the text or left an undo record, yet Modified is set and the last one
  // still raised both events.
  EXPECT_EQ(fixture.Host.Events, (TEvents{"Change", "SelectionChange"}));
}

TEST(Editor, BackspaceAndDeleteTakeASurrogatePairAsOneCharacter) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"a\xD83D\xDE00\xD83D\xDE01z");
  // Index 3 falls after the first pair, since "a" is one unit and the pair is two. The backspace
  // then removes both halves of the pair, and the DeleteChar at index 1 removes the second pair.
  fixture.Edit.SetSelStart(3);
  fixture.Edit.Backspace();
  EXPECT_EQ(fixture.Edit.GetText(), u"a\xD83D\xDE01z");
  fixture.Edit.DeleteChar();
  EXPECT_EQ(fixture.Edit.GetText(), u"az");
}

TEST(Editor, MaxLengthDropsTypingButLetsASelectionBeReplacedAndShortensPastes) {
  TEditFixture fixture;
  fixture.Edit.SetMaxLength(10);
  fixture.Type(u"0123456789");
  // The text is already at its limit of 10, so the eleventh character is dropped.
  fixture.Type(u"x");
  EXPECT_EQ(fixture.Edit.GetText(), u"0123456789");
  fixture.Select(2, 4);
  // Replacing two selected characters with one leaves 10 - 2 + 1 = 9 characters.
  fixture.Type(u"x");
  EXPECT_EQ(fixture.Edit.GetText(), u"01x456789");

  fixture.Edit.SetText(u"abcdefgh");
  fixture.Edit.SetSelStart(8);
  fixture.Host.Clipboard = u"12345";
  // Eight characters leave room for 2 under the limit, so only "12" of the clipboard goes in.
  fixture.Edit.PasteFromClipboard();
  EXPECT_EQ(fixture.Edit.GetText(), u"abcdefgh12");

  fixture.Select(0, 3);
  fixture.Host.Clipboard = u"12345";
  // The three selected characters are freed first, which leaves room for 3: "123".
  fixture.Edit.PasteFromClipboard();
  EXPECT_EQ(fixture.Edit.GetText(), u"123defgh12");

  // A shorter limit cuts the text, never between the halves of a surrogate pair.
  fixture.Edit.SetText(u"abcd\xD83D\xDE00");
  // The text is six code units. Cutting at 5 would split the pair, so the text is cut to 4.
  fixture.Edit.SetMaxLength(5);
  EXPECT_EQ(fixture.Edit.GetText(), u"abcd");
}

// While a password char is on, neither copy nor cut writes to the clipboard, and the cut removes
// nothing. Once it is off, the cut does both.
TEST(Editor, APasswordCharKeepsTheTextOffTheClipboard) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"secret");
  fixture.Edit.SetHasPasswordChar(true);
  fixture.Edit.SelectAll();
  fixture.Edit.CopyToClipboard();
  fixture.Edit.CutToClipboard();
  EXPECT_EQ(fixture.Host.ClipboardWrites, 0);
  EXPECT_EQ(fixture.Edit.GetText(), u"secret");

  fixture.Edit.SetHasPasswordChar(false);
  fixture.Edit.SelectAll();
  fixture.Edit.CutToClipboard();
  EXPECT_EQ(fixture.Host.Clipboard, u"secret");
  EXPECT_EQ(fixture.Edit.GetText(), u"");
}

// The text stays as it was and Modified stays unset. The clipboard holds "fixed text" afterwards,
// so the read-only cut still copied the selection.
TEST(Editor, ReadOnlyRefusesEveryEditButCopy) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"fixed text");
  fixture.Edit.SetReadOnly(true);
  fixture.Host.Clipboard = u"pasted";
  fixture.Edit.SetSelStart(5);
  fixture.Type(u"x");
  fixture.Edit.Backspace();
  fixture.Edit.DeleteChar();
  fixture.Edit.DeleteWordBefore();
  fixture.Edit.DeleteToNextWord();
  fixture.Edit.PasteFromClipboard();
  fixture.Edit.SelectAll();
  fixture.Edit.CutToClipboard();
  EXPECT_EQ(fixture.Edit.GetText(), u"fixed text");
  EXPECT_EQ(fixture.Host.Clipboard, u"fixed text");
  EXPECT_FALSE(fixture.Edit.GetModified());
}

TEST(Editor, SelStartCountsEveryParagraphBreakAsTwoCharacters) {
  TEditFixture fixture(true);
  fixture.Edit.SetText(u"ab\r\n\r\ncde");
  struct TCase {
    int Index;
    TExCaretPos Caret;
    int Back;
  };
  // Index 3 lies inside the first break and reads back as 2. Index 4 begins the empty paragraph
  // and 6 begins "cde". Out-of-range indexes are clamped: 99 becomes 9, the end of the text, and
  // -5 becomes 0.
  const TCase cases[] = {{0, {0, 0}, 0}, {2, {2, 0}, 2}, {3, {2, 0}, 2},  {4, {0, 1}, 4},
                         {6, {0, 2}, 6}, {9, {3, 2}, 9}, {99, {3, 2}, 9}, {-5, {0, 0}, 0}};
  for (const TCase& c : cases) {
    fixture.Edit.SetSelStart(c.Index);
    EXPECT_EQ(fixture.Edit.GetCaretXY(), c.Caret) << c.Index;
    EXPECT_EQ(fixture.Edit.GetSelStart(), c.Back) << c.Index;
  }
  // Indexes 1..7 cover "b", two breaks of two characters each, and "c", which is 6 in all.
  fixture.Select(1, 7);
  EXPECT_EQ(fixture.Edit.GetSelText(), u"b\r\n\r\nc");
  EXPECT_EQ(fixture.Edit.GetSelStart(), 1);
  EXPECT_EQ(fixture.Edit.GetSelLength(), 6);
}

// SelText set by code leaves Modified unset and selects the inserted text. One undo restores
// "world" with it selected.
TEST(Editor, SelTextReplacesTheSelectionSelectsTheNewTextAndIsUndoneAsOneStep) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"hello world");
  fixture.Select(6, 11);
  fixture.Edit.SetSelText(u"there");
  EXPECT_EQ(fixture.Edit.GetText(), u"hello there");
  EXPECT_EQ(fixture.Edit.GetSelText(), u"there");
  EXPECT_FALSE(fixture.Edit.GetModified());
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"hello world");
  EXPECT_EQ(fixture.Edit.GetSelText(), u"world");
}

TEST(Editor, CharCaseConvertsTypedPastedAndSetText) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"Mixed");
  // Setting the case converts the text already there.
  fixture.Edit.SetCharCase(TExEditCharCase::eecUpperCase);
  EXPECT_EQ(fixture.Edit.GetText(), u"MIXED");
  fixture.Edit.SetSelStart(5);
  fixture.Type(u"ab");
  fixture.Host.Clipboard = u"cd";
  fixture.Edit.PasteFromClipboard();
  EXPECT_EQ(fixture.Edit.GetText(), u"MIXEDABCD");
  // Switching to lower case converts the whole text again, including what was typed and pasted.
  fixture.Edit.SetCharCase(TExEditCharCase::eecLowerCase);
  EXPECT_EQ(fixture.Edit.GetText(), u"mixedabcd");
}

// The handler gets each typed key by reference. Clearing it swallows the key, and replacing it
// types the replacement instead.
TEST(Editor, TheKeyPressHandlerMayChangeOrSwallowTypedText) {
  TEditFixture fixture;
  fixture.Host.OnKeyPressEx = [](std::u16string& key) {
    if (key == u"-")
      key.clear();
    else if (key == u"e")
      key = u"\u00E9";
  };
  fixture.Type(u"e-x");
  EXPECT_EQ(fixture.Edit.GetText(), u"\u00E9x");
}

TEST(Editor, ThePasteHandlersSeeTheTextAndMayChangeIt) {
  TEditFixture fixture;
  fixture.Host.OnPaste = [](std::u16string& text) { text += u"!"; };
  fixture.Host.Clipboard = u"abc";
  fixture.Edit.PasteFromClipboard();
  EXPECT_EQ(fixture.Edit.GetText(), u"abc!");
  // The paste handler runs before the text goes in. Its change is what lands, and Change comes
  // last, after AfterPaste.
  EXPECT_EQ(fixture.Host.Events, (TEvents{"Paste", "SelectionChange", "AfterPaste", "Change"}));
}

// One position in a one-line text, with the place GetNextWord reaches from it.
struct TWordCase {
  std::u16string Text;
  int From;
  int Next;
  int Previous;  // GetPrevWord of the position one column left of From
};

// A tab counts as a blank, as in "foo\tbar", where the next word from 3 is 4. At the end of the
// text both lookups stay at the end or go back to the start of the last word. For example, in "foo
// bar " from 9, the previous word from column 8 is 5, and the next word stays at 9.
TEST(Editor, WordsAreRunsOfNonBlanks) {
  const TWordCase cases[] = {
      {u"foo bar", 0, 4, 0},   {u"foo bar", 1, 4, 0},   {u"foo bar", 4, 7, 0},  {u"foo bar", 7, 7, 4},
      {u"foo  bar ", 3, 5, 0}, {u"foo  bar ", 9, 9, 5}, {u"foo\tbar", 3, 4, 0}, {u"  lead", 0, 2, 0},
      {u"  lead", 6, 6, 2},    {u"a b c", 5, 5, 4},     {u"", 0, 0, 0},
  };
  for (const TWordCase& c : cases) {
    TEditFixture fixture;
    fixture.Edit.SetText(c.Text);
    const std::string name = std::string(c.Text.begin(), c.Text.end()) + " @" + std::to_string(c.From);
    EXPECT_EQ(fixture.Edit.GetNextWord({c.From, 0}), (TExCaretPos{c.Next, 0})) << name;
    EXPECT_EQ(fixture.Edit.GetPrevWord({c.From - 1, 0}), (TExCaretPos{c.Previous, 0})) << name;
  }
}

TEST(Editor, WordsCrossParagraphsAtTheirEnds) {
  TEditFixture fixture(true);
  fixture.Edit.SetText(u"one\r\ntwo");
  // From the end of a paragraph the next word is the start of the following paragraph. Column -1
  // on paragraph 1 is the end of paragraph 0.
  EXPECT_EQ(fixture.Edit.GetNextWord({3, 0}), (TExCaretPos{0, 1}));
  EXPECT_EQ(fixture.Edit.GetPrevWord({-1, 1}), (TExCaretPos{3, 0}));
  // Column -1 on the first paragraph stays at the start of the text, and the next word from the
  // end of the last paragraph stays there.
  EXPECT_EQ(fixture.Edit.GetPrevWord({-1, 0}), (TExCaretPos{0, 0}));
  EXPECT_EQ(fixture.Edit.GetNextWord({3, 1}), (TExCaretPos{3, 1}));
}

TEST(Editor, WordDeletionsRemoveTheWordBeforeOrUpToTheNextWord) {
  TEditFixture fixture(true);
  fixture.Edit.SetText(u"alpha beta gamma\r\ndelta");
  // Index 11 is after "alpha beta ", so the word before is "beta " with its trailing blank.
  fixture.Edit.SetSelStart(11);  // before "gamma"
  fixture.Edit.DeleteWordBefore();
  EXPECT_EQ(fixture.Edit.GetText(), u"alpha gamma\r\ndelta");
  fixture.Edit.DeleteToNextWord();
  EXPECT_EQ(fixture.Edit.GetText(), u"alpha \r\ndelta");
  fixture.Edit.DeleteToNextWord();  // at the paragraph's end: the break
  EXPECT_EQ(fixture.Edit.GetText(), u"alpha delta");
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"alpha \r\ndelta");
  // "alpha \r\n" is 8 characters. At the start of a paragraph, the word deletion takes only the
  // break.
  fixture.Edit.SetSelStart(8);  // start of "delta"
  fixture.Edit.DeleteWordBefore();
  EXPECT_EQ(fixture.Edit.GetText(), u"alpha delta");
}

TEST(Editor, SelectionBoundsAreOrderedAroundTheAnchor) {
  TEditFixture fixture(true);
  fixture.Edit.SetText(u"abc\r\ndef");
  // "abc\r\n" is five characters, so index 6 is (1,1). That position becomes the anchor for both
  // extensions below.
  fixture.Edit.SetSelStart(6);  // (1,1)
  fixture.Edit.ExtendSelection({1, 0});
  EXPECT_EQ(fixture.Edit.SelectionFirst(), (TExCaretPos{1, 0}));
  EXPECT_EQ(fixture.Edit.SelectionLast(), (TExCaretPos{1, 1}));
  EXPECT_EQ(fixture.Edit.GetSelText(), u"bc\r\nd");
  // Extending past the anchor flips the bounds, so the anchor becomes the first bound.
  fixture.Edit.ExtendSelection({3, 1});
  EXPECT_EQ(fixture.Edit.SelectionFirst(), (TExCaretPos{1, 1}));
  EXPECT_EQ(fixture.Edit.GetSelText(), u"ef");
  // Collapsing keeps the anchor position (1,1), which is where both bounds end up.
  fixture.Edit.CollapseSelection();
  EXPECT_FALSE(fixture.Edit.Selected());
  EXPECT_EQ(fixture.Edit.SelectionLast(), (TExCaretPos{1, 1}));

  fixture.Edit.SelectAll();
  EXPECT_EQ(fixture.Edit.GetSelText(), u"abc\r\ndef");
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{3, 1}));
}

TEST(Editor, CaretColumnsPastALineGoOnToTheNextLine) {
  TEditFixture fixture(true, true);
  // The text area is 10 * 8 + 2 pixels wide, which holds 10 characters of 8 pixels.
  fixture.Edit.SetTextArea(0, 10 * 8 + 2, 1, 1);
  fixture.Edit.SetText(u"one two three\r\nx");  // "one two " / "three" / "x"
  fixture.Edit.SetCaretXY({8, 0});
  fixture.Edit.SetCaretX(9);  // the end of a wrapped line and the start of the next are one place
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{1, 1}));
  fixture.Edit.SetCaretX(6);
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{0, 2}));
  fixture.Edit.SetCaretX(-1);
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{5, 1}));
  fixture.Edit.SetCaretXY({0, 1});
  // (0,1) is the same place as (8,0), so one column left of it is (7,0).
  fixture.Edit.SetCaretX(-1);
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{7, 0}));
  fixture.Edit.SetCaretXY({0, 0});
  fixture.Edit.SetCaretX(-1);
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{0, 0}));
  fixture.Edit.SetCaretY(9);
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{0, 2}));
  fixture.Edit.SetCaretXY({1, 2});
  // Columns past the end of the last line stay at its end.
  fixture.Edit.SetCaretX(5);
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{1, 2}));
}

TEST(Editor, TypingIntoAWrappedParagraphReflowsItAndUndoRestoresTheText) {
  TEditFixture fixture(true, true);
  fixture.Edit.SetTextArea(0, 10 * 8 + 2, 1, 1);
  fixture.Edit.SetText(u"aaa bbbb");
  fixture.Edit.SetSelStart(6);
  // Typing at index 6 gives "aaa bb ccbb", 11 characters, which wraps after the last blank within
  // 10. The caret ends after "cc" on the continuation line.
  fixture.Type(u" cc");
  EXPECT_EQ(fixture.Edit.GetText(), u"aaa bb ccbb");
  std::vector<std::u16string> lines;
  for (int line = 0; line < fixture.Edit.Strings().ParagraphCount(); ++line)
    lines.emplace_back(fixture.Edit.Strings().Line(line));
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"aaa bb ", u"ccbb"}));
  EXPECT_EQ(fixture.Edit.GetCaretXY(), (TExCaretPos{2, 1}));
  // Each of the three keystrokes is undone separately.
  for (int undo = 0; undo < 3; ++undo)
    fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"aaa bbbb");
}

TEST(Editor, TheUndoHistoryKeepsTheNewestRecordsUpToItsCapacity) {
  TEditFixture fixture;
  // Typing four keystrokes keeps only the newest two in the history, so two undos reach "ab" and
  // no further.
  fixture.Edit.SetMaxUndoLevel(6);  // two keystrokes of three records each
  fixture.Type(u"abcd");
  EXPECT_EQ(fixture.Edit.UndoList().Count(), 6);
  fixture.Edit.Undo();
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"ab");
  EXPECT_FALSE(fixture.Edit.CanUndo());
  fixture.Type(u"cdef");
  // Lowering the capacity to 3 keeps only the newest keystroke, so one undo removes "f".
  fixture.Edit.SetMaxUndoLevel(3);
  fixture.Edit.Undo();
  EXPECT_EQ(fixture.Edit.GetText(), u"abcde");
  EXPECT_FALSE(fixture.Edit.CanUndo());
  fixture.Type(u"x");
  fixture.Edit.ClearUndo();
  EXPECT_FALSE(fixture.Edit.CanUndo());
}

// The list is capped at two records. Lock nests: an action added after one UnLock is still
// dropped, and only the second UnLock resumes recording.
TEST(EditUndoList, KeepsTheNewestRecordsAndRecordsNothingWhileLocked) {
  TExActionList list;
  list.SetMaxUndo(2);
  list.AddAction(TExActionType::atInsert, {0, 0}, {0, 1}, u"a");
  list.Lock();
  list.Lock();
  list.AddAction(TExActionType::atDelete, {}, {});
  list.UnLock();
  list.AddAction(TExActionType::atDelete, {}, {});
  list.UnLock();
  EXPECT_EQ(list.Count(), 1);
  list.AddAction(TExActionType::atBackSpace, {0, 2}, {0, 1}, u"b");
  list.PushItem({TExActionType::atGroupBreak, {}, {}, {}});
  // The group break pushed as a third record drops the "a" insert, leaving the backspace and the
  // break.
  ASSERT_EQ(list.Count(), 2);  // the oldest record made room
  ASSERT_NE(list.PeekItem(), nullptr);
  EXPECT_EQ(list.PeekItem()->FAction, TExActionType::atGroupBreak);
  list.PopItem();
  // PopItem returns the records newest first and gives an empty optional once the list is empty.
  // PeekItem then returns null.
  const std::optional<TExAction> backspace = list.PopItem();
  ASSERT_TRUE(backspace);
  EXPECT_EQ(backspace->FStr, u"b");
  EXPECT_EQ(backspace->FStartPos, (TExTextPos{0, 2}));
  EXPECT_FALSE(list.PopItem());
  EXPECT_EQ(list.PeekItem(), nullptr);
}

TEST(Editor, CaretLineRejectsLinesPastTheEnd) {
  TEditFixture fixture;
  fixture.Edit.SetText(u"one line");
  EXPECT_EQ(fixture.Edit.CaretLine(0), u"one line");
  // The line just past the last is where a caret may stand below the text.
  EXPECT_EQ(fixture.Edit.CaretLine(1), u"");
  // Lines beyond the one just past the end raise the editor error, naming the row.
  try {
    (void)fixture.Edit.CaretLine(3);
    FAIL() << "no error";
  } catch (const EExEditorError& error) {
    EXPECT_STREQ(error.what(), "Invalid Y position (3)");
  }
}

}  // namespace
