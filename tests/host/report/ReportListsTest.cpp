// The bug report's lists of modules, processes and hardware, and its thread titles.

#include <gtest/gtest.h>

#include "ZEReportLists.h"

namespace {

// Rows are sorted by base address, not by input order. The second argument sets the hex digits of
// the address (8 or 16), names and versions are padded to their longest entry, an empty version
// becomes blanks, and the last column is the directory without its final backslash. Rows are
// joined with CRLF, and the last row has none.
TEST(ReportLists, ModulesByBaseAddressInColumns) {
  const std::vector<TZEModuleRecord> modules{
      {0x7c800000, u"C:\\windows\\system32\\kernel32.dll", u"5.1.2600.5781"},
      {0x00400000, u"C:\\Program Files\\Ovanta\\Ovanta.exe", u"1.2.0.7"},
      {0x10000000, u"C:\\Program Files\\Ovanta\\plain.dll", u""}};
  EXPECT_EQ(FormatModuleList(modules, 8),
            u"00400000 Ovanta.exe   1.2.0.7       C:\\Program Files\\Ovanta\r\n"
            u"10000000 plain.dll                  C:\\Program Files\\Ovanta\r\n"
            u"7c800000 kernel32.dll 5.1.2600.5781 C:\\windows\\system32");
  // With a single module, each column is just as wide as its own entry.
  EXPECT_EQ(FormatModuleList({modules[1]}, 16),
            u"0000000000400000 Ovanta.exe 1.2.0.7 C:\\Program Files\\Ovanta");
}

// Priority class 0x20 reads "normal" and 0x8000 "above normal", while an unknown value is shown as
// bare hex. The record with id 0 and no path is named "Idle", and ids are padded to four hex
// digits.
TEST(ReportLists, ProcessesWithOptionalColumns) {
  std::vector<TZEProcessRecord> processes{{0, u"", 0, 0, 0, 0x20},
                                          {0x1a4c, u"C:\\Program Files\\Ovanta\\Ovanta.exe", 0, 0, 0, 0x8000},
                                          {0x3f0, u"C:\\windows\\system32\\services.exe", 0, 0, 0, 0x1234}};
  EXPECT_EQ(FormatProcessList(processes),
            u"0000 Idle         normal       \r\n"
            u"1a4c Ovanta.exe   above normal C:\\Program Files\\Ovanta\\Ovanta.exe\r\n"
            u"03f0 services.exe 1234         C:\\windows\\system32\\services.exe");
  // Once any record has a session or object count, the session, GDI and user columns appear for
  // every row, each right-aligned to its widest value.
  processes[1].Session = 1;
  processes[1].GdiObjects = 112;
  processes[1].UserObjects = 9;
  processes[2].Session = 12;
  EXPECT_EQ(FormatProcessList(processes),
            u"0000 Idle          0   0 0 normal       \r\n"
            u"1a4c Ovanta.exe    1 112 9 above normal C:\\Program Files\\Ovanta\\Ovanta.exe\r\n"
            u"03f0 services.exe 12   0 0 1234         C:\\windows\\system32\\services.exe");
}

// Classes are listed alphabetically, and so are the devices within each class. A driver is named
// only for a provider other than the two system ones in the sample, using the version when there
// is one and the date otherwise; an empty provider shows none.
TEST(ReportLists, HardwareByClassWithDriversOfOtherProviders) {
  const std::vector<TZEDeviceRecord> devices{
      {u"Display adapters", u"Radeon X", u"ATI", u"8.593.100.0", u"2/14/2009"},
      {u"Disk drives", u"SAMSUNG HD", u"Microsoft", u"6.1.7600", u""},
      {u"Display adapters", u"Basic Display", u"(Standard display types)", u"6.1", u""},
      {u"Disk drives", u"Generic USB", u"Vendor", u"", u"3/1/2010"},
      {u"Batteries", u"ACPI Battery", u"", u"1.0", u""}};
  EXPECT_EQ(FormatHardwareList(devices),
            u"+ Batteries\r\n"
            u"  - ACPI Battery\r\n"
            u"+ Disk drives\r\n"
            u"  - Generic USB (driver 3/1/2010)\r\n"
            u"  - SAMSUNG HD\r\n"
            u"+ Display adapters\r\n"
            u"  - Basic Display\r\n"
            u"  - Radeon X (driver 8.593.100.0)");
}

// A thread with a name shows "name ($id):". One without a name shows "thread $id", with its class
// in parentheses when it has one. The suspended and priority marks follow the colon only when
// given.
TEST(ReportLists, ThreadTitles) {
  const struct {
    TZEThreadTitle Thread;
    std::u16string Title;
  } cases[] = {
      {{0x1a4, u"main thread", u"", false, std::nullopt}, u"main thread ($1a4):"},
      {{0x2b0, u"", u"TDownloadThread", true, 2}, u"thread $2b0 (TDownloadThread): <suspended> <priority:2>"},
      {{0x2b4, u"", u"", false, -15}, u"thread $2b4: <priority:-15>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatThreadTitle(c.Thread), c.Title);
}

}  // namespace
