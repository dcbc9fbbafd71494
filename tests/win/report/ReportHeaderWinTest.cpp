// The bug report's header from what Windows says about this test program and its machine.

#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>

#include "AnsiText.h"
#include "ZEReportHeaderWin.h"
#include "ZESystemWin.h"

namespace {

// A missing field yields "(none)", so a failed comparison shows a readable value instead of an
// empty one.
std::string Field(const std::vector<TIZEFields::TItem>& items, std::u16string_view name) {
  for (const auto& item : items)
    if (item.Name == name)
      return UnicodeToUtf8(item.Value);
  return "(none)";
}

TEST(ReportHeaderWin, FieldsFromTheRunningSystem) {
  // The start is 90.5 seconds ago; the expected "1 minute 30 seconds" shows that the half second
  // is dropped.
  const ULONGLONG start = GetTickCount64() - 90'500;
  const auto facts = WindowsHeaderFacts(WindowsSystem(), {2026, 12, 13, 9, 5, 7, 42}, start, std::nullopt);
  TIZEFields header;
  BuildReportHeader(*facts, {1, u"EAccessViolation", u"Access violation", false, u""}, {}, header);
  const auto items = header.Items();

  wchar_t computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
  GetComputerNameW(computer, &length);
  EXPECT_EQ(Field(items, u"computer name"), UnicodeToUtf8(reinterpret_cast<const char16_t*>(computer)));
  char pid[16];
  // The process id is formatted as "$" and lowercase hex without padding, so id 4242 becomes
  // "$1092".
  std::snprintf(pid, sizeof pid, "$%lx", GetCurrentProcessId());
  EXPECT_EQ(Field(items, u"process id"), pid);
  EXPECT_EQ(Field(items, u"executable"), "report_header_win.exe");
  EXPECT_EQ(Field(items, u"program up time"), "1 minute 30 seconds");
  // The color depth is read from the screen's device context, which is released right after use.
  const HDC screen = GetDC(nullptr);
  const int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(Field(items, u"display mode"), std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                                               std::to_string(GetSystemMetrics(SM_CYSCREEN)) + ", " +
                                               std::to_string(bits) + " bit");
  // These fields depend on the machine, so only their shape is checked, each against a regular
  // expression that must match the whole value.
  const struct {
    const char16_t* Name;
    const char* Pattern;
  } formats[] = {
      {u"operating system", R"(Windows [^ ].* build \d+)"},
      {u"physical memory", R"(\d+/\d+ MB \(free/total\))"},
      {u"free disk space", R"(\(C:\) \d+[.,]\d\d (KB|MB|GB)( \([A-Z]:\) .*)?)"},
      {u"allocated memory", R"(\d+[.,]\d\d (KB|MB))"},
      {u"largest free block", R"(\d+[.,]\d\d (MB|GB))"},
      {u"exec. date/time", R"(\d{4}-\d\d-\d\d \d\d:\d\d)"},
      {u"system up time", R"(\d+ (day|hour|minute|second)s?( \d+ (hour|minute|second)s?)?)"},
      {u"compiled with", R"(GCC .* \(MinGW-w64\) with GNU ld)"},
      {u"user name", R"([^ ]+(  <admin>)?)"},
  };
  for (const auto& f : formats)
    EXPECT_TRUE(std::regex_match(Field(items, f.Name), std::regex(f.Pattern)))
        << UnicodeToUtf8(f.Name) << ": " << Field(items, f.Name);
  // A report holds either a "processor" or a "processors" field; the test fails only when both are
  // missing.
  EXPECT_NE(Field(items, u"processor").append(Field(items, u"processors")), "(none)(none)");
}

}  // namespace
