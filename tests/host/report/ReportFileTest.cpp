// The bug report file's contents after each new report: appending, replacing a repeated exception with a
// count, the size limit, and files whose contents are damaged.

#include <gtest/gtest.h>

#include <string>

#include "AnsiText.h"
#include "ZEReportFile.h"
#include "ZEReportText.h"

namespace {

// A and A2 share their first checksum and differ in the third; B shares none.
constexpr char16_t kCrcA[] = u"$11111111, $22222222, $33333333";
constexpr char16_t kCrcA2[] =
    u"$11111111, $22222222, $44444444";  // same crashed thread, other threads differ
constexpr char16_t kCrcB[] = u"$55555555, $66666666, $77777777";

// The defaults describe one fixed report; tests change single fields with designated initializers.
struct TReport {
  std::u16string Crc = kCrcA;
  std::u16string Version = u"1.2.0.7";
  std::u16string Message = u"Access violation.";
  std::u16string Stack = u"00401244 +10 Ovanta.exe UnitOvanta.cpp 120 +8 TForm1.Button1Click";
  bool Freeze = false;
};

// A freeze report leaves out the exception class, and the date and time are the same in every
// report.
std::u16string Text(const TReport& r) {
  std::vector<TIZEFields::TItem> header{{u"date/time", u"2026-12-13, 09:05:07, 42ms"},
                                        {u"executable", u"Ovanta.exe"},
                                        {u"version", r.Version},
                                        {u"callstack crc", r.Crc},
                                        {u"exception number", u"1"}};
  if (!r.Freeze)
    header.push_back({u"exception class", u"EAccessViolation"});
  header.push_back({u"exception message", r.Message});
  return ComposeBugReport(header, {{u"main thread ($1a4):", r.Stack}, {u"modules", u"00400000 Ovanta.exe"}});
}

std::string Utf8(const std::u16string& text) {
  return UnicodeToUtf8(text);
}

std::string Add(const std::string& file, const TReport& report, const TZEReportFileRules& rules = {}) {
  // value() throws bad_optional_access and fails the test when nothing was written.
  return AddReportToFile(file, Text(report), rules).value();
}

// Fills from the right one nibble at a time, so 0x1a4 gives "000001a4".
std::u16string Hex8(std::uint32_t value) {
  std::u16string text(8, u'0');
  for (int i = 7; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = u"0123456789abcdef"[value & 0xF];
  return text;
}

// Counts every "date/time", also one inside a report body, which is why the boundary test counts
// "count" lines instead.
std::size_t Reports(const std::string& file) {
  std::size_t count = 0;
  for (std::size_t at = file.find("date/time"); at != std::string::npos; at = file.find("date/time", at + 1))
    ++count;
  return count;
}

TEST(ReportFile, FirstReportAndAnEmptyLine) {
  // A new file holds the UTF-8 report followed by one empty line, with CRLF breaks.
  EXPECT_EQ(Add("", {}), Utf8(Text({})) + "\r\n\r\n");
  EXPECT_FALSE(AddReportToFile("old", u"", {}).has_value()) << "an empty report is not written";
}

TEST(ReportFile, ARepeatedExceptionReplacesTheEarlierOneWithACount) {
  const TReport first{.Message = u"first."};
  TReport again = first;
  again.Message = u"again.";
  // The second report replaces the first, keeping the newest message and adding "count : 2" right
  // after the checksums.
  std::string file = Add(Add("", first), again);
  EXPECT_EQ(Reports(file), 1u);
  EXPECT_NE(file.find("again."), std::string::npos);
  EXPECT_NE(file.find("callstack crc     : $11111111, $22222222, $33333333\r\n"
                      "count             : 2\r\n"
                      "exception number  : 1"),
            std::string::npos)
      << file;
  // Only the third checksum differs, and the report still merges, now counted 3.
  again.Crc = kCrcA2;
  file = Add(file, again);
  EXPECT_EQ(Reports(file), 1u) << "the crashed thread's stack decides";
  EXPECT_NE(file.find("count             : 3\r\n"), std::string::npos);
}

TEST(ReportFile, WhatKeepsReportsApart) {
  const struct {
    const char* Name;
    TReport Second;
    TZEReportFileRules Rules;
  } cases[] = {
      {"another stack", {.Crc = kCrcB}, {}},
      {"another version", {.Version = u"1.3.0.0"}, {}},
      {"merging off", {}, {.NoDupExcepts = false}},
      {"stack not yet known", {.Crc = u"will be calculated soon"}, {}},
      {"freeze with other threads", {.Crc = kCrcA2, .Freeze = true}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TReport first;
    first.Freeze = c.Second.Freeze;
    const std::string file = Add(Add("", first, c.Rules), c.Second, c.Rules);
    EXPECT_EQ(Reports(file), 2u);
    EXPECT_EQ(file.find("count"), std::string::npos);
  }
}

TEST(ReportFile, ReportsOfOtherExceptionsInBetweenStay) {
  // A, B, then A again: the first A is cut out and the merged copy is appended after B.
  std::string file = Add(Add(Add("", {}), {.Crc = kCrcB, .Message = u"other."}), {.Message = u"third."});
  EXPECT_EQ(Reports(file), 2u);
  EXPECT_LT(file.find("other."), file.find("third.")) << "the repeated one moves to the end";
}

TEST(ReportFile, OldestReportsGoWhenTheFileIsTooLarge) {
  std::string file;
  // Each report gets its own first checksum so none merge and carries about 900 extra characters;
  // with BugRepFileSize 0 the file is let grow past 100000 bytes.
  for (int i = 0; file.size() <= 100000; ++i) {
    TReport report{.Crc = u"$" + Hex8(static_cast<std::uint32_t>(i)) + u", $00000000, $00000000"};
    report.Message = u"report " + Hex8(static_cast<std::uint32_t>(i)) + std::u16string(900, u'x');
    file = AddReportToFile(file, Text(report), {.BugRepFileSize = 0}).value();
  }
  const std::string before = file;
  // Under the default rules the oldest reports are dropped until the rest is under 75000 bytes,
  // which the 2000-byte margin shows ends within about one report of that size.
  file = Add(file, {.Crc = kCrcB});
  const std::string added = Utf8(Text({.Crc = kCrcB})) + "\r\n\r\n";
  ASSERT_TRUE(file.ends_with(added));
  const std::string kept = file.substr(0, file.size() - added.size());
  EXPECT_LT(kept.size(), 75000u);
  EXPECT_GT(kept.size() + 2000, 75000u) << "only as many as needed";
  EXPECT_TRUE(before.ends_with(kept)) << "the newest reports are kept whole";
  EXPECT_TRUE(kept.starts_with("date/time"));

  // A lone report of over 200000 characters stays whole even past the limit.
  const std::string single = Utf8(Text({.Message = std::u16string(200000, u'y')})) + "\r\n\r\n";
  EXPECT_TRUE(Add(single, {.Crc = kCrcB}).starts_with(single)) << "a single report is not cut";
}

TEST(ReportFile, WithoutAppendingOnlyTheLatestReport) {
  EXPECT_EQ(Add(Add("", {}), {.Crc = kCrcB}, {.AppendBugReps = false}),
            Utf8(Text({.Crc = kCrcB})) + "\r\n\r\n");
}

TEST(ReportFile, DamagedFilesStillGetTheNewReport) {
  // Each holds text that resembles a report or its checksums without being one; the new report is
  // appended unchanged and nothing merges.
  const std::string damaged[] = {
      std::string("\xff\xfe\0garbage", 10),
      "date/time",
      ": $11111111, $22222222",
      "\r\n\r\ndate/time\r\n\r\n: $11111111, $22222222, $33333333\r\n\r\ndate/time",
      "date/time : x\r\ncallstack crc : $11111111, $22222222, $33333333\r\nexecutable : Ovanta.exe",
  };
  const std::string added = Utf8(Text({})) + "\r\n\r\n";
  for (const std::string& file : damaged)
    EXPECT_EQ(Add(file, {}), file + added) << testing::PrintToString(file);

  // A repeated report whose count was damaged counts as one occurrence.
  std::string repeated = Utf8(Text({}));
  // A count of "zz" cannot be read and counts as one occurrence, so the merge writes 2.
  repeated.insert(repeated.find("exception number"), "count             : zz\r\n");
  const std::string merged = Add(repeated + "\r\n\r\n", {});
  EXPECT_EQ(Reports(merged), 1u);
  EXPECT_NE(merged.find("count             : 2\r\n"), std::string::npos) << merged;
}

TEST(ReportFile, ASectionLineReadingDateTimeIsNoReportBoundary) {
  // Section lines starting with "date/time" must not split the report: the first copy is cut out
  // whole, leaving B's report at the start.
  const TReport tricky{.Stack = u"date/time in a line\r\ndate/time           : looks like a header"};
  const std::string file = Add(Add(Add("", tricky), {.Crc = kCrcB}), tricky);
  EXPECT_EQ(file.find("count"), file.rfind("count"));
  EXPECT_NE(file.find("count             : 2"), std::string::npos);
  EXPECT_EQ(file.find(Utf8(Text({.Crc = kCrcB}))), 0u) << "the earlier copy is cut out whole";
}

TEST(ReportFile, AbsolutePaths) {
  const struct {
    std::u16string Configured, Path;
  } cases[] = {
      {u"bugreport.txt", u"C:\\Program Files\\Ovanta\\bugreport.txt"},
      {u"a", u"C:\\Program Files\\Ovanta\\a"},
      {u"logs\\..\\bug.txt", u"C:\\Program Files\\Ovanta\\bug.txt"},
      {u"\\reports\\bug.txt", u"C:\\reports\\bug.txt"},
      {u"D:\\x\\.\\y\\..\\bug.txt", u"D:\\x\\bug.txt"},
      {u"\\\\server\\share\\bug.txt", u"\\\\server\\share\\bug.txt"},
  };
  // The base ends in a backslash; relative paths join it with "." and ".." resolved, a path
  // starting with one backslash takes the base's drive, and drive and UNC paths keep their own
  // root.
  for (const auto& c : cases)
    EXPECT_EQ(AbsoluteReportPath(c.Configured, u"C:\\Program Files\\Ovanta\\"), c.Path);
}

}  // namespace
