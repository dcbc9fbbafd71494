// The text store: splitting text into paragraphs, wrapping them into display lines, mapping between caret and
// text positions, and inserting and removing text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditPlainHost.h"
#include "ExEditError.h"

namespace {

// A store laid out by fixed metrics (8 pixels a character) in a text rectangle `columns` characters wide.
struct TStoreFixture {
  explicit TStoreFixture(bool multiline, bool wordWrap = false, int columns = 40)
      : Format(multiline, wordWrap, columns) {}
  TEditFixedFormat Format;
  TExEditStrings Strings{Format};
};

std::vector<std::u16string> Paragraphs(const TExEditStrings& strings) {
  std::vector<std::u16string> paragraphs;
  for (int index = 0; index < strings.Count(); ++index)
    paragraphs.push_back(strings.Strings(index));
  return paragraphs;
}

std::vector<std::u16string> DisplayLines(const TExEditStrings& strings) {
  std::vector<std::u16string> lines;
  for (int index = 0; index < strings.ParagraphCount(); ++index)
    lines.emplace_back(strings.Line(index));
  return lines;
}

struct TSplitCase {
  bool Multiline;
  std::u16string Text;
  std::vector<std::u16string> Paragraphs;
  std::u16string ReadBack;
};

TEST(EditStrings, TextSplitsIntoParagraphsAtEveryKindOfLineBreakOnlyWhenMultiline) {
  const TSplitCase cases[] = {
      {true, u"a\r\nb\r\n", {u"a", u"b", u""}, u"a\r\nb\r\n"},
      {true, u"a\r\nb\n", {u"a", u"b"}, u"a\r\nb"},
      {true, u"a\rb\nc", {u"a", u"b", u"c"}, u"a\r\nb\r\nc"},
      {true, u"a\n\rb", {u"a", u"", u"b"}, u"a\r\n\r\nb"},
      {true, u"x\r", {u"x"}, u"x"},
      {true, u"\r\n", {u"", u""}, u"\r\n"},
      {true, u"", {u""}, u""},
      {false, u"a\r\nb\r\n", {u"a\r\nb\r\n"}, u"a\r\nb\r\n"},
      {false, u"", {u""}, u""},
  };
  for (const TSplitCase& c : cases) {
    TStoreFixture fixture(c.Multiline);
    fixture.Strings.SetText(c.Text);
    EXPECT_EQ(Paragraphs(fixture.Strings), c.Paragraphs) << std::string(c.Text.begin(), c.Text.end());
    EXPECT_EQ(fixture.Strings.Text(), c.ReadBack);
  }
}

TEST(EditStrings, CutStringTakesCarriageReturnsThenTheLastBlankThenTheFit) {
  struct TCase {
    std::u16string Text;
    int Fit;
    int Cut;
  };
  const TCase cases[] = {
      {u"aaa bbbb", 6, 4},        // after the last blank at or before the fit
      {u"aaa bb bb", 7, 7},       // a blank exactly at the fit stays on the line
      {u"abcdefgh", 5, 5},        // no blank: at the fit
      {u" abcdefg", 5, 5},        // a blank as the first character does not count
      {u"ab\rcd ef", 6, 3},       // right after a carriage return
      {u"abcd", 4, 3},            // a fit of the whole text leaves the last character for the next line
      {u"abcd", 0, 1},            // at least one character, so that laying out ends
      {u"a\xD83D\xDE00z", 2, 1},  // never between the halves of a surrogate pair
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TExEditStrings::CutString(c.Text, c.Fit), c.Cut) << std::string(c.Text.begin(), c.Text.end());
}

TEST(EditStrings, WrappedParagraphsBreakAfterBlanksAndNumberTheirLinesThroughTheText) {
  TStoreFixture fixture(true, true, 10);
  TExEditStrings& strings = fixture.Strings;
  strings.SetText(u"one two three four\r\nabcdefghijklmnop\r\n\r\nend");
  EXPECT_EQ(DisplayLines(strings), (std::vector<std::u16string>{u"one two ", u"three ", u"four",
                                                                u"abcdefghij", u"klmnop", u"", u"end"}));
  const std::vector<int> firstLines{strings.Paragraph(0).FirstLine(), strings.Paragraph(1).FirstLine(),
                                    strings.Paragraph(2).FirstLine(), strings.Paragraph(3).FirstLine()};
  EXPECT_EQ(firstLines, (std::vector<int>{0, 3, 5, 6}));
  EXPECT_EQ(strings.ParagraphCount(), 7);

  for (int line = 0; line < strings.ParagraphCount(); ++line) {
    const TExLineInParagraph place = strings.IndexToParagraph(line);
    EXPECT_EQ(strings.Paragraph(place.Paragraph).Line(place.Line), strings.Line(line)) << line;
  }
  // A line past the end belongs to no paragraph.
  EXPECT_EQ(strings.IndexToParagraph(7).Paragraph, 0);
  EXPECT_EQ(strings.IndexToParagraph(7).Line, 0);
}

TEST(EditStrings, CaretAndTextPositionsMapBothWaysWithAWrapPointAtTheEndOfTheEarlierLine) {
  TStoreFixture fixture(true, true, 10);
  TExEditStrings& strings = fixture.Strings;
  strings.SetText(u"one two three\r\nx");
  ASSERT_EQ(DisplayLines(strings), (std::vector<std::u16string>{u"one two ", u"three", u"x"}));

  struct TCase {
    TExTextPos Pos;
    TExCaretPos Caret;
  };
  const TCase cases[] = {
      {{0, 0}, {0, 0}}, {{0, 7}, {7, 0}},  {{0, 8}, {8, 0}},  // the wrap point stays on the first line
      {{0, 9}, {1, 1}}, {{0, 13}, {5, 1}}, {{1, 1}, {1, 2}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(strings.CaretFromParagraph(c.Pos), c.Caret) << c.Pos.Paragraph << "," << c.Pos.Offset;
    EXPECT_EQ(strings.CaretToParagraph(c.Caret), c.Pos) << c.Caret.X << "," << c.Caret.Y;
  }
  // The start of the continuation line is the same place as the end of the first.
  EXPECT_EQ(strings.CaretToParagraph({0, 1}), (TExTextPos{0, 8}));
  // Columns are clamped to the paragraph.
  EXPECT_EQ(strings.CaretToParagraph({99, 2}), (TExTextPos{1, 1}));
}

struct TInsertCase {
  bool Multiline;
  std::u16string Text;
  TExTextPos At;
  std::u16string Inserted;
  std::u16string Result;
  TExTextPos End;
};

TEST(EditStrings, InsertedLineBreaksStartParagraphsOrEndTheInsertionInOneLine) {
  const TInsertCase cases[] = {
      {true, u"abcd", {0, 2}, u"x\r\ny", u"abx\r\nycd", {1, 1}},
      {true, u"ab", {0, 2}, u"x\r\n", u"abx\r\n", {1, 0}},
      {true, u"ab", {0, 1}, u"1\n2\r3", u"a1\r\n2\r\n3b", {2, 1}},
      {true, u"ab", {0, 1}, u"\n\n", u"a\r\n\r\nb", {2, 0}},
      {true, u"a\r\nb", {1, 0}, u"xy", u"a\r\nxyb", {1, 2}},
      // One line keeps what followed the caret, and takes only the first line of the inserted text.
      {false, u"abcd", {0, 2}, u"x\r\ny", u"abxcd", {0, 3}},
      {false, u"", {0, 0}, u"1234567890\r\n", u"1234567890", {0, 10}},
      {false, u"ab", {0, 1}, u"\n", u"ab", {0, 1}},
  };
  for (const TInsertCase& c : cases) {
    TStoreFixture fixture(c.Multiline);
    TExEditStrings& strings = fixture.Strings;
    strings.SetText(c.Text);
    const TExTextPos end = strings.InsertText(c.At, c.Inserted);
    EXPECT_EQ(strings.Text(), c.Result) << std::string(c.Inserted.begin(), c.Inserted.end());
    EXPECT_EQ(end, c.End) << std::string(c.Inserted.begin(), c.Inserted.end());
  }
}

TEST(EditStrings, TextBetweenAndRemoveTextSpanParagraphs) {
  TStoreFixture fixture(true);
  TExEditStrings& strings = fixture.Strings;
  strings.SetText(u"abc\r\ndef\r\nghi");
  EXPECT_EQ(strings.TextBetween({0, 1}, {2, 2}), u"bc\r\ndef\r\ngh");
  EXPECT_EQ(strings.TextBetween({1, 1}, {1, 3}), u"ef");
  EXPECT_EQ(strings.TextBetween({1, 1}, {0, 3}), u"");
  strings.RemoveText({0, 1}, {2, 2});
  EXPECT_EQ(Paragraphs(strings), (std::vector<std::u16string>{u"ai"}));
}

TEST(EditStrings, TheLongestLineIsTrackedThroughEditsWithoutWrapping) {
  TStoreFixture fixture(true);
  TExEditStrings& strings = fixture.Strings;
  strings.SetText(u"aa\r\nbbbbb\r\ncccc");
  EXPECT_EQ(strings.LongestLineLength(), 5);
  EXPECT_EQ(strings.LongestLineParagraph(), 1);
  strings.Insert(0, u"x");  // the longest moves down
  EXPECT_EQ(strings.LongestLineParagraph(), 2);
  strings.RemoveText({2, 1}, {2, 5});  // the longest shrinks: another one takes over
  EXPECT_EQ(strings.LongestLineLength(), 4);
  EXPECT_EQ(strings.LongestLineParagraph(), 3);
  strings.InsertText(TExTextPos{1, 2}, u"123456");
  EXPECT_EQ(strings.LongestLineLength(), 8);
  EXPECT_EQ(strings.LongestLineParagraph(), 1);
  strings.Delete(1);
  EXPECT_EQ(strings.LongestLineLength(), 4);
}

TEST(EditStrings, StringListOperationsWorkOnParagraphs) {
  TStoreFixture fixture(true);
  TExEditStrings& strings = fixture.Strings;
  strings.Clear();
  EXPECT_EQ(strings.Count(), 0);
  // Read, an empty store is one empty line.
  EXPECT_EQ(strings.ParagraphCount(), 1);
  EXPECT_EQ(strings.Line(0), u"");
  strings.AddStrings({u"one", u"two"});
  strings.Insert(1, u"between");
  strings.Exchange(0, 2);
  EXPECT_EQ(Paragraphs(strings), (std::vector<std::u16string>{u"two", u"between", u"one"}));
  EXPECT_EQ(strings.Find(u"one"), 2);
  EXPECT_EQ(strings.Find(u"three"), -1);
  strings.Put(1, u"b");
  strings.Delete(0);
  EXPECT_EQ(strings.Text(), u"b\r\none");
  EXPECT_EQ(strings.Paragraph(1).FirstLine(), 1);
}

TEST(EditStrings, WritingALineThatDoesNotExistRaisesTheEditorError) {
  TStoreFixture fixture(true);
  TExEditStrings& strings = fixture.Strings;
  strings.Clear();
  try {
    strings.SetLine(1, u"x");
    FAIL() << "no error";
  } catch (const EExEditorError& error) {
    EXPECT_STREQ(error.what(), "List index outbound (1)");
  }
  strings.SetLine(0, u"first");
  EXPECT_EQ(strings.Text(), u"first");
  EXPECT_THROW(strings.SetLine(3, u"x"), EExEditorError);
}

}  // namespace
