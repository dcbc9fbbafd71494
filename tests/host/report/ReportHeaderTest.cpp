// The bug report's header from fixed facts: every field in its order and form, facts that cannot be had, and
// where fields added later go.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ZEReportHeader.h"

namespace {

using TItems = std::vector<TIZEFields::TItem>;

// A 32-bit program on a German Windows 10 machine, without a remote-desktop client.
class TFixedFacts : public IZEHeaderFacts {
 public:
  // Hour, minute and second come out zero-padded, and the milliseconds follow as "ms", so 9, 5, 7
  // and 42 give "09:05:07, 42ms" in "date/time".
  TZELocalTime ExceptionTime() const override { return {2026, 12, 13, 9, 5, 7, 42}; }
  std::u16string ComputerName() const override { return u"WORKSTATION"; }
  std::u16string WtsClientName() const override { return WtsClient; }
  std::u16string UserName() const override { return u"anna"; }
  bool UserIsAdmin() const override { return Admin; }
  std::u16string RegisteredOwner() const override { return u"Anna Berg"; }
  std::u16string RegisteredOrganization() const override { return Organization; }
  std::u16string OsDescription() const override { return u"Windows 10 x64"; }
  // The build number is appended to the description after " build ", giving "Windows 10 x64 build
  // 19045".
  std::uint32_t OsBuild() const override { return 19045; }
  std::u16string SystemLanguage() const override { return u"German"; }
  // 93784 seconds is 1 day (86400) plus 7384 seconds, which is 2 whole hours, so the field reads
  // "1 day 2 hours" and the leftover minutes are dropped.
  std::uint64_t SystemUpTimeSeconds() const override { return 93784; }
  std::uint64_t ProgramUpTimeMilliseconds() const override { return 730; }
  // The doubled and the outer spaces are collapsed and trimmed in the "processor" field.
  std::u16string ProcessorName() const override { return u"  Intel(R)   Core(TM) i5  "; }
  int ProcessorCount() const override { return Processors; }
  std::uint64_t FreePhysicalMemory() const override { return 3ull << 30; }
  // 8 GiB less 300 KiB is about 8191.7 MB and is shown as 8192, so the megabytes are rounded
  // rather than cut off; the 3 GiB free gives 3072.
  std::uint64_t TotalPhysicalMemory() const override { return (8ull << 30) - 300 * 1024; }
  std::vector<TZEDiskSpace> FreeDiskSpace() const override {
    // 50 GiB and 1536 MiB come out as "50,00 GB" and "1,50 GB": two decimals, each drive letter in
    // parentheses, and the comma taken from DecimalSeparator.
    return {{u'C', 50ull << 30}, {u'D', 1536ull << 20}};
  }
  TZEDisplayMode DisplayMode() const override {
    // When set, the display lookup throws, and the header leaves "display mode" out rather than
    // failing as a whole.
    if (DisplayFails)
      throw std::runtime_error("no display");
    return {1920, 1080, 32};
  }
  // Printed in lowercase hexadecimal after a dollar sign: "$1a4c".
  std::uint32_t ProcessId() const override { return 0x1a4c; }
  std::uint64_t AllocatedMemory() const override { return 12ull << 20; }
  std::uint64_t LargestFreeBlock() const override { return 1ull << 30; }
  // Only the file name after the last backslash reaches the "executable" field.
  std::u16string ExecutablePath() const override { return u"C:\\Program Files\\Ovanta\\Ovanta.exe"; }
  std::optional<std::u16string> ReporterModulePath() const override { return std::nullopt; }
  // The seconds and milliseconds are dropped in "exec. date/time", which shows hours and minutes
  // only.
  TZELocalTime ExecutableTime() const override { return {2026, 11, 30, 17, 45, 0, 0}; }
  std::optional<std::u16string> Version() const override { return u"1.2.0.7"; }
  std::optional<std::u16string> BdeVersion() const override { return std::nullopt; }
  // The expected value is built by passing this number to CompiledWithText(2), so the test does
  // not depend on that function's wording.
  std::optional<int> LinkerMajorVersion() const override { return 2; }
  std::u16string DecimalSeparator() const override { return u","; }

  // Facts that the second test switches; their defaults give the plain header of the first test.
  std::u16string WtsClient;
  bool Admin = false;
  std::u16string Organization;
  int Processors = 1;
  bool DisplayFails = false;
};

// Adds "contact name" after the header is built, which shows where a later Add lands: in the first
// test it sits directly before "callstack crc", not at the end.
TItems Header(const IZEHeaderFacts& facts, const TZEHeaderException& exception,
              const std::vector<TZEPluginField>& plugins = {}) {
  TIZEFields header;
  BuildReportHeader(facts, exception, plugins, header);
  header.Add(u"contact name", u"Anna");
  return header.Items();
}

TEST(ReportHeader, EveryFieldInOrder) {
  const TFixedFacts facts;
  // The message's final "!" is shown as ".", and the three exception fields come after "callstack
  // crc".
  EXPECT_EQ(Header(facts, {1, u"EAccessViolation", u"Access violation at address 00401244!", false, u""}),
            (TItems{{u"date/time", u"2026-12-13, 09:05:07, 42ms"},
                    {u"computer name", u"WORKSTATION"},
                    {u"user name", u"anna"},
                    {u"registered owner", u"Anna Berg"},
                    {u"operating system", u"Windows 10 x64 build 19045"},
                    {u"system language", u"German"},
                    {u"system up time", u"1 day 2 hours"},
                    {u"program up time", u"730 milliseconds"},
                    {u"processor", u"Intel(R) Core(TM) i5"},
                    {u"physical memory", u"3072/8192 MB (free/total)"},
                    {u"free disk space", u"(C:) 50,00 GB (D:) 1,50 GB"},
                    {u"display mode", u"1920x1080, 32 bit"},
                    {u"process id", u"$1a4c"},
                    {u"allocated memory", u"12,00 MB"},
                    {u"largest free block", u"1,00 GB"},
                    {u"executable", u"Ovanta.exe"},
                    {u"exec. date/time", u"2026-11-30 17:45"},
                    {u"version", u"1.2.0.7"},
                    {u"compiled with", CompiledWithText(2)},
                    {u"zefExcept version", u"4.0.12"},
                    {u"contact name", u"Anna"},
                    {u"callstack crc", u"will be calculated soon"},
                    {u"exception number", u"1"},
                    {u"exception class", u"EAccessViolation"},
                    {u"exception message", u"Access violation at address 00401244."}}));
}

// The admin flag adds "  <admin>" to the user name, and the organization follows the owner after "
// / ". More than one processor renames the field "processors" with a "4x " count, a remote client
// name gets its own "wts client name" field, and the plugin field joins the header.
TEST(ReportHeader, FactsShapeTheirFields) {
  TFixedFacts facts;
  facts.Admin = true;
  facts.Organization = u"Berg GmbH";
  facts.Processors = 4;
  facts.WtsClient = u"THINCLIENT";
  facts.DisplayFails = true;
  const TItems items =
      Header(facts, {7, u"EConvertError", u"EConvertError", false, u""}, {{u"build", u"nightly"}});
  // Looks a field up by name and gives "(none)" when it is absent, so a missing field can be told
  // from an empty one.
  const auto value = [&items](std::u16string_view name) {
    for (const auto& item : items)
      if (item.Name == name)
        return item.Value;
    return std::u16string(u"(none)");
  };
  EXPECT_EQ(value(u"user name"), u"anna  <admin>");
  EXPECT_EQ(value(u"registered owner"), u"Anna Berg / Berg GmbH");
  EXPECT_EQ(value(u"processors"), u"4x Intel(R) Core(TM) i5");
  EXPECT_EQ(value(u"wts client name"), u"THINCLIENT");
  EXPECT_EQ(value(u"display mode"), u"(none)") << "a fact that cannot be had leaves its field out";
  EXPECT_EQ(value(u"build"), u"nightly");
  EXPECT_EQ(value(u"exception message"), u"(none)") << "equal to the class";
  EXPECT_EQ(value(u"exception number"), u"7");
  // One fact missing (the display): fields added later land directly before "callstack crc".
  std::vector<std::u16string> names;
  for (const auto& item : items)
    names.push_back(item.Name);
  // The last six names: "exception message" is left out, and the plugin field "build" sits between
  // "zefExcept version" and "contact name".
  const std::vector<std::u16string> tail(names.end() - 6, names.end());
  EXPECT_EQ(tail, (std::vector<std::u16string>{u"zefExcept version", u"build", u"contact name",
                                               u"callstack crc", u"exception number", u"exception class"}));
}

TEST(ReportHeader, UnreadableAndFrozenExceptions) {
  const TFixedFacts facts;
  // With neither class nor message readable, both become "Unknown", the message with a final
  // period.
  const TItems unreadable = Header(facts, {2, std::nullopt, std::nullopt, false, u""});
  EXPECT_EQ(TItems(unreadable.end() - 2, unreadable.end()),
            (TItems{{u"exception class", u"Unknown"}, {u"exception message", u"Unknown."}}));
  // Marked frozen with its own text: no "exception class" field follows "exception number", and
  // the given text is used as the message.
  TZEHeaderException frozen{3, std::nullopt, std::nullopt, true, u"The application seems to be frozen."};
  const TItems freeze = Header(facts, frozen);
  EXPECT_EQ(
      TItems(freeze.end() - 2, freeze.end()),
      (TItems{{u"exception number", u"3"}, {u"exception message", u"The application seems to be frozen."}}));
}

}  // namespace
