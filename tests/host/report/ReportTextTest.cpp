// The bug report's lists and its composed text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZEFields.h"
#include "ZEReportText.h"

namespace {

using TItems = std::vector<TIZEFields::TItem>;

// Add trims spaces and line breaks and skips a value that is empty after trimming, while
// SetContent with an empty value deletes the field. The listener counts only real changes, so
// neither the whitespace-only add nor a repeat of the same value is counted.
TEST(ReportFields, TrimsDeletesOnEmptyAndReplacesInPlace) {
  int changes = 0;
  TIZEFields fields([&changes] { ++changes; });
  fields.Add(u"a", u"  one \r\n");
  fields.Add(u"b", u"two");
  fields.Add(u"c", u"   ");
  EXPECT_EQ(fields.Items(), (TItems{{u"a", u"one"}, {u"b", u"two"}}));
  fields.SetContent(u"a", u"uno");
  fields.SetContent(u"b", u"");
  EXPECT_EQ(fields.Items(), (TItems{{u"a", u"uno"}}));
  EXPECT_EQ(changes, 4) << "two adds, a replacement and a deletion; the empty new value changed nothing";
  fields.SetContent(u"a", u"uno");
  EXPECT_EQ(changes, 4) << "the same value again";
  EXPECT_EQ(fields.GetContent(u"missing"), u"");
  EXPECT_EQ(fields.FindItem(u"missing"), -1);
}

// The add index is set to 3 and moves to 5 after two adds, to 6 when "first" is inserted ahead of
// it, and to 7 after "late". It goes back to 6 when a field before it is deleted, so "later" lands
// right after "late" and before "callstack crc".
TEST(ReportFields, NewNamesGoToTheAddIndexWhichMovesWithInsertions) {
  TIZEFields fields;
  for (const char16_t* name : {u"date/time", u"wts client name", u"version", u"callstack crc", u"exception"})
    fields.Add(name, u"x");
  fields.SetAddIndex(3);
  fields.Add(u"contact name", u"Ann");
  fields.Add(u"contact email", u"ann@example.com");
  fields.Insert(0, u"first", u"x");
  fields.Add(u"late", u"x");
  fields.Delete(u"wts client name");
  fields.Add(u"later", u"x");
  std::vector<std::u16string> names;
  for (const auto& item : fields.Items())
    names.push_back(item.Name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"first", u"date/time", u"version", u"contact name",
                                                u"contact email", u"late", u"later", u"callstack crc",
                                                u"exception"}));
}

// The copy places "b" at the copied index 1, while the original keeps two items and its listener
// stays at the two original adds.
TEST(ReportFields, CloneCopiesItemsAndAddIndexButNotTheListener) {
  int changes = 0;
  TIZEFields fields([&changes] { ++changes; });
  fields.Add(u"a", u"1");
  fields.Add(u"z", u"2");
  fields.SetAddIndex(1);
  const auto copy = fields.Clone();
  copy->Add(u"b", u"3");
  EXPECT_EQ(copy->GetItem(1), u"b");
  EXPECT_EQ(fields.GetItemCount(), 2);
  EXPECT_EQ(changes, 2);
}

// Header names are padded to the longest one plus " : ", and line breaks and runs of spaces in a
// value shrink to one space. Each section follows a blank line and its name gets a colon; its
// lines lose trailing spaces, LF becomes CRLF, and an empty line becomes ".".
TEST(ReportText, ComposesHeaderAndSections) {
  const TItems header{{u"date/time", u"2026-12-13"},
                      {u"largest free block", u"1.00 GB"},
                      {u"exec. date/time", u"two\r\nlines\rand  more\nspaces"}};
  const TItems sections{{u"main thread ($1a4)", u"line 1   \r\n\r\nline 3\nline 4"},
                        {u"modules", u"00400000 Ovanta.exe"}};
  EXPECT_EQ(ComposeBugReport(header, sections),
            u"date/time          : 2026-12-13\r\n"
            u"largest free block : 1.00 GB\r\n"
            u"exec. date/time    : two lines and more spaces\r\n"
            u"\r\n"
            u"main thread ($1a4):\r\n"
            u"line 1\r\n"
            u".\r\n"
            u"line 3\r\n"
            u"line 4\r\n"
            u"\r\n"
            u"modules:\r\n"
            u"00400000 Ovanta.exe");
  const std::u16string text = ComposeBugReport(header, {});
  // "largest free block" is 18 characters, and with " : " that makes 21, so the value starts at
  // offset 21.
  EXPECT_EQ(text.find(u"1.00 GB") - text.find(u"largest"), 21u) << "values start in column 22";
  // With no header, the text still begins with the blank line, and a name that already holds a
  // colon gets none added.
  EXPECT_EQ(ComposeBugReport({}, {{u"main thread ($1a4): <suspended>", u"x"}}),
            u"\r\n\r\nmain thread ($1a4): <suspended>\r\nx")
      << "a name with its own colon";
  // An empty section body is written as a single ".".
  EXPECT_EQ(ComposeBugReport({}, {{u"hardware", u""}}), u"\r\n\r\nhardware:\r\n.");
}

// Get calls the composer only when no text is kept, and Changed drops the kept text.
TEST(ReportText, CacheKeepsTheTextUntilAChange) {
  TZEReportTextCache cache;
  int composed = 0;
  const auto compose = [&composed] {
    ++composed;
    return u"text " + std::u16string(1, static_cast<char16_t>(u'0' + composed));
  };
  EXPECT_EQ(cache.Get(compose), u"text 1");
  EXPECT_EQ(cache.Get(compose), u"text 1");
  cache.Changed();
  EXPECT_EQ(cache.Get(compose), u"text 2");

  // A change while composing: the text is handed out, not kept.
  cache.Changed();
  // The composer calls Changed itself, so "text 3" is returned but not kept, and the next Get
  // composes "text 4".
  EXPECT_EQ(cache.Get([&] {
    cache.Changed();
    return compose();
  }),
            u"text 3");
  EXPECT_EQ(cache.Get(compose), u"text 4");

  // Set puts a text in place, which Get then returns without composing.
  cache.Set(u"replaced");
  EXPECT_EQ(cache.Get(compose), u"replaced");
}

}  // namespace
