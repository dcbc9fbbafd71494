// How the bug report writes durations, sizes, times, messages, call stacks, checksums, registers and the
// stack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZECallStack.h"
#include "ZEDumpFormat.h"
#include "ZEReportFormat.h"

namespace {

// At most the two largest units are named and the rest is dropped: 3 hours 59 seconds shows as "3
// hours", and 1 day 2 hours 5 seconds as "1 day 2 hours".
TEST(ReportFormat, Durations) {
  const struct {
    std::uint64_t Seconds;
    std::u16string Text;
  } cases[] = {{0, u"0 seconds"},
               {1, u"1 second"},
               {45, u"45 seconds"},
               {61, u"1 minute 1 second"},
               {120, u"2 minutes"},
               {3600, u"1 hour"},
               {3 * 3600 + 59, u"3 hours"},
               {3 * 3600 + 60, u"3 hours 1 minute"},
               {86400 + 2 * 3600 + 5, u"1 day 2 hours"},
               {3 * 86400, u"3 days"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatDuration(c.Seconds), c.Text) << c.Seconds;
  // The argument is in milliseconds: under a second it is named as such, and 125400 becomes 2
  // minutes 5 seconds.
  EXPECT_EQ(FormatUpTime(999), u"999 milliseconds");
  EXPECT_EQ(FormatUpTime(125'400), u"2 minutes 5 seconds");
}

// Below 1024 in whole bytes, then two decimals in the largest unit reached: 1048575 bytes is
// 1023.999 KB and rounds to "1024,00 KB" rather than turning into MB.
TEST(ReportFormat, SizesWithTheUsersDecimalSeparator) {
  const struct {
    std::uint64_t Bytes;
    std::u16string Text;
  } cases[] = {{0, u"0 Bytes"},
               {1023, u"1023 Bytes"},
               {1024, u"1,00 KB"},
               {1536, u"1,50 KB"},
               {1024 * 1024 - 1, u"1024,00 KB"},
               {5u << 20, u"5,00 MB"},
               {3ull << 30, u"3,00 GB"},
               {(1ull << 30) + (1ull << 29), u"1,50 GB"}};
  for (const auto& c : cases)
    EXPECT_EQ(FormatSize(c.Bytes, u","), c.Text) << c.Bytes;
  EXPECT_EQ(FormatSize(1024, u"."), u"1.00 KB");
}

TEST(ReportFormat, TimesAndNumbers) {
  const TZELocalTime t{2026, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(FormatReportDateTime(t), u"2026-03-04, 05:06:07, 8ms");
  EXPECT_EQ(FormatFileDateTime(t), u"2026-03-04 05:06");
  // Hex pads to the width given but keeps every digit of a longer value.
  EXPECT_EQ(Hex(0x1a4, 8), u"000001a4");
  EXPECT_EQ(Hex(0x123456789abcdef0, 8), u"123456789abcdef0");
}

// Trailing '!' and '.' are replaced by one period, as "Why?!." shows keeping the '?'; an empty
// message reads "Unknown." and line breaks and blank runs become one space.
TEST(ReportFormat, ExceptionMessages) {
  const struct {
    std::u16string Message, Text;
  } cases[] = {{u"Access violation!", u"Access violation."},
               {u"Done...", u"Done."},
               {u"Why?!.", u"Why?."},
               {u"", u"Unknown."},
               {u"two\r\nlines  and\rspaces", u"two lines and spaces."}};
  for (const auto& c : cases)
    EXPECT_EQ(ReportMessageText(c.Message), c.Text);
}

// Ovanta.exe's click handler and a frame outside every module, as a 32-bit report lists them.
std::vector<TZEStackLine> RecordedStack() {
  // Fields in order: address, function start, module, unit, function, line, function line; "+10"
  // below is 0x401244 minus 0x401234, and "+8" is 120 minus 112.
  return {{0x00401244, 0x00401234, u"Ovanta.exe", u"UnitOvanta.cpp", u"TForm1.Button1Click", 120, 112},
          {0x00402a10, 0x00402a00, u"Ovanta.exe", u"Forms.cpp", u"TApplication.Run", 4711, 4700},
          {0x7c80b713, std::nullopt, u"kernel32.dll", u"", u"", 0, 0},
          {0x0badf00d, std::nullopt, u"", u"", u"", 0, 0}};
}

TEST(ReportCallStack, ColumnsArePaddedToTheirWidestEntry) {
  const auto lines = RecordedStack();
  EXPECT_EQ(FormatCallStack(lines, {true, true, 8}),
            u"00401244 +10 Ovanta.exe   UnitOvanta.cpp  120  +8 TForm1.Button1Click\r\n"
            u"00402a10 +10 Ovanta.exe   Forms.cpp      4711 +11 TApplication.Run\r\n"
            u"7c80b713 +00 kernel32.dll                         \r\n"
            u"0badf00d +00 ???                                  ");
  EXPECT_EQ(FormatCallStack(std::span(lines).first(2), {false, false, 16}),
            u"0000000000401244 Ovanta.exe UnitOvanta.cpp   120 TForm1.Button1Click\r\n"
            u"0000000000402a10 Ovanta.exe Forms.cpp       4711 TApplication.Run");
  // The thread name passed in adds a ">> created by" line after the first frame.
  EXPECT_EQ(FormatCallStack(std::span(lines).first(2), {false, true, 8}, u"main thread ($1a4)"),
            u"00401244 Ovanta.exe UnitOvanta.cpp  120  +8 TForm1.Button1Click\r\n"
            u">> created by main thread ($1a4) at:\r\n"
            u"00402a10 Ovanta.exe Forms.cpp      4711 +11 TApplication.Run");
}

TEST(ReportCallStack, SingleAddresses) {
  const auto lines = RecordedStack();
  EXPECT_EQ(FormatCodeAddress(lines[0], {true, true, 8}),
            u"00401244 +10 Ovanta.exe UnitOvanta.cpp 120 +8 TForm1.Button1Click");
  EXPECT_EQ(FormatCodeAddress(lines[0], {false, false, 8}),
            u"00401244 Ovanta.exe UnitOvanta.cpp 120 TForm1.Button1Click");
  // A single address is not padded, so its offset reads "+0".
  EXPECT_EQ(FormatCodeAddress(lines[2], {true, true, 8}), u"7c80b713 +0 ???");
  EXPECT_EQ(FormatCodeAddress(lines[3], {false, true, 8}), u"0badf00d ???");
}

TEST(ReportChecksums, Crc32IsThePublishedOne) {
  const std::string check = "123456789";
  const std::vector<std::uint8_t> bytes(check.begin(), check.end());
  // 0xCBF43926 is the standard CRC-32 check value of "123456789"; Crc32Update keeps the running
  // value without the final inversion.
  EXPECT_EQ(~Crc32Update(0xFFFFFFFFu, bytes), 0xCBF43926u);
}

TEST(ReportChecksums, NamedFramesCountByOffsetAndNamesOthersByAddress) {
  const auto lines = RecordedStack();
  // Values worked out independently: the offset 0x10 continued over "OVANTA.EXE", "UNITOVANTA.CPP" and
  // "TFORM1.BUTTON1CLICK" in UTF-16LE.
  EXPECT_EQ(StackLineValue(lines[0]), 0x2a4ca9c0u);
  // A frame without a function start is valued by its address.
  EXPECT_EQ(StackLineValue(lines[2]), 0x7c80b713u);
  const auto crc = CallStackChecksums(std::span(lines).first(1), {});
  EXPECT_EQ(crc[0], 0x2a4ca9c0u);
  // With a one-frame crashed stack and no other threads, the first two checksums match.
  EXPECT_EQ(crc[1], crc[0]);
  std::vector<TZEStackLine> two{lines[0], lines[3]};
  // The unnamed frame is moved to the first frame's function start, to show it counts by address.
  two[1].Address = 0x00401234;
  EXPECT_EQ(CallStackChecksums(two, {})[1], 0xb70116dbu);
  EXPECT_EQ(FormatCallStackCrc({0x2a4ca9c0u, 0xb70116dbu, 0x1u}), u"$2a4ca9c0, $b70116db, $00000001");
}

TEST(ReportChecksums, TheSameCodeLoadedElsewhereGivesTheSameChecksums) {
  auto moved = RecordedStack();
  // Only frames with a function start move, and by the same amount, so every offset and checksum
  // stays the same.
  for (auto& line : moved)
    if (line.FunctionStart) {
      line.Address += 0x10000;
      *line.FunctionStart += 0x10000;
    }
  const std::vector<std::vector<TZEStackLine>> others{{RecordedStack()[1]}};
  const auto original = RecordedStack();
  EXPECT_EQ(CallStackChecksums(std::span(original).first(2), others),
            CallStackChecksums(std::span(moved).first(2), others));
}

TEST(ReportChecksums, OnlyOtherThreadsWithSourceLinesChangeTheThird) {
  const auto lines = RecordedStack();
  const std::vector<TZEStackLine> crashed{lines[0]};
  const auto alone = CallStackChecksums(crashed, {});
  const auto withoutSource = CallStackChecksums(crashed, {{lines[2], lines[3]}});
  // Frames without module or source lines leave the third checksum as it was alone; a frame with
  // source lines changes it, and never the second.
  const auto withSource = CallStackChecksums(crashed, {{lines[2], lines[1]}});
  EXPECT_EQ(withoutSource, alone);
  EXPECT_EQ(withSource[1], alone[1]);
  EXPECT_NE(withSource[2], alone[2]);
}

TEST(ReportDump, RegistersInTheirOrderAndWidth) {
  // Registers in order eax, ebx, ecx, edx, esi, edi, eip, esp, ebp, 8 hex digits each.
  TZERegisters narrow{false, {1, 2, 3, 4, 5, 6, 0x401244, 0x12ff40, 0x12ff58}};
  EXPECT_EQ(FormatRegisters(narrow),
            u"eax = 00000001\r\nebx = 00000002\r\necx = 00000003\r\nedx = 00000004\r\nesi = 00000005\r\n"
            u"edi = 00000006\r\neip = 00401244\r\nesp = 0012ff40\r\nebp = 0012ff58");
  // 64-bit registers take the r prefix and 16 digits.
  TZERegisters wide{true, {1, 2, 3, 4, 5, 6, 0x140001244, 0x22fe40, 0x22fe58}};
  EXPECT_EQ(FormatRegisters(wide).substr(0, 22), u"rax = 0000000000000001");
  EXPECT_NE(FormatRegisters(wide).find(u"\r\nrip = 0000000140001244\r\n"), std::u16string::npos);
}

TEST(ReportDump, StackLinesOfSixteenBytes) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 16; ++i)
    bytes.push_back(static_cast<std::uint8_t>(0x41 + i));
  bytes.insert(bytes.end(), {0x00, 0x7f, 0x20});
  // Sixteen bytes per line with a dash after the eighth; 0x00 and 0x7f show as '.', and a short
  // last line is padded so its characters line up.
  EXPECT_EQ(FormatStackDump(0x12ff40, bytes, 8),
            u"0012ff40  41 42 43 44 45 46 47 48 - 49 4a 4b 4c 4d 4e 4f 50  ABCDEFGHIJKLMNOP\r\n"
            u"0012ff50  00 7f 20                                           .. ");
  EXPECT_EQ(FormatStackDump(0x22fe40, std::span(bytes).first(9), 16),
            u"000000000022fe40  41 42 43 44 45 46 47 48 - 49                       ABCDEFGHI");
  const std::vector<std::uint8_t> many(1000, 0x90);
  const std::u16string dump = FormatStackDump(0, many, 8);
  // The 1000 bytes would fill 63 lines; the dump stops at 20, which is 19 line breaks.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), u'\n'), 19) << "at most 20 lines";
}

}  // namespace
