// The bug report's lists of modules, processes and devices from the running system.

#include <gtest/gtest.h>

#include <windows.h>

#include <regex>
#include <string>

#include "AnsiText.h"
#include "ZEReportListsWin.h"

namespace {

// The value is zero-padded to the given number of digits; with 1 digit there is no padding, so 255
// gives "ff".
std::string Hex(std::uint64_t value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

TEST(ReportListsWin, ModulesOfThisProcess) {
  const std::string list = UnicodeToUtf8(FormatModuleList(ProcessModules(), 16));
  const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  // The executable's base address, as 16 hex digits, must start a line and be followed by its
  // name.
  EXPECT_TRUE(std::regex_search(list, std::regex("(^|\n)" + Hex(base, 16) + " report_header_win.exe +")))
      << list;
  EXPECT_TRUE(std::regex_search(list, std::regex(R"((^|\n)[0-9a-f]{16} ntdll.dll +[0-9.]* +[A-Za-z]:\\)")))
      << list;
}

TEST(ReportListsWin, ProcessesIncludeThisOne) {
  const std::string list = UnicodeToUtf8(FormatProcessList(SystemProcesses()));
  // "0*" allows the list to pad the process id with leading zeros; the line must name this
  // program, a normal priority and end with its path.
  const std::regex self("(^|\n)0*" + Hex(GetCurrentProcessId(), 1) + " report_header_win.exe .* normal +.*" +
                        "report_header_win.exe(\r|$)");
  EXPECT_TRUE(std::regex_search(list, self)) << list;
}

TEST(ReportListsWin, DevicesAreListedByClass) {
  const std::string list = UnicodeToUtf8(FormatHardwareList(PresentDevices()));
  // Every line is either a class line starting "+ " or a device line starting "  - ", and lines
  // are joined by CRLF.
  EXPECT_TRUE(std::regex_match(list, std::regex(R"(((\+ [^\r\n]+|  - [^\r\n]*)(\r\n|$))*)"))) << list;
}

}  // namespace
