/*
 * Checks the name DescribeOperatingSystem gives each major and minor version, once as a
 * workstation and once as a server, and the order in which it appends the edition flags, the
 * architecture and the service pack.
 */
#include <gtest/gtest.h>

#include <string>

#include "ZEOsDescription.h"

namespace {

// Every field besides these three keeps its default.
TZEOsVersion Version(unsigned major, unsigned minor, bool server = false) {
  TZEOsVersion version;
  version.Major = major;
  version.Minor = minor;
  version.Server = server;
  return version;
}

TEST(OsDescription, NamesEveryVersionForWorkstationsAndServers) {
  // Where both columns match the system has no separate server name; 6.4, 7.0 and 11.0 stand for
  // versions the table does not know and all read "Windows NT New".
  const struct {
    unsigned Major, Minor;
    std::u16string Workstation, Server;
  } kCases[] = {
      {3, 51, u"Windows NT 3", u"Windows NT 3"},     {4, 0, u"Windows NT 4", u"Windows NT 4"},
      {5, 0, u"Windows 2000", u"Windows 2000"},      {5, 1, u"Windows XP", u"Windows XP"},
      {5, 2, u"Windows XP", u"Windows 2003"},        {6, 0, u"Windows Vista", u"Windows 2008"},
      {6, 1, u"Windows 7", u"Windows 2008 R2"},      {6, 2, u"Windows 8", u"Windows 2012"},
      {6, 3, u"Windows 8.1", u"Windows 2012 R2"},    {6, 4, u"Windows NT New", u"Windows NT New"},
      {7, 0, u"Windows NT New", u"Windows NT New"},  {10, 0, u"Windows 10", u"Windows 10"},
      {11, 0, u"Windows NT New", u"Windows NT New"},
  };
  for (const auto& c : kCases) {
    // The version is streamed into the failure message to tell which row failed.
    EXPECT_EQ(DescribeOperatingSystem(Version(c.Major, c.Minor)), c.Workstation) << c.Major << "." << c.Minor;
    EXPECT_EQ(DescribeOperatingSystem(Version(c.Major, c.Minor, true)), c.Server)
        << c.Major << "." << c.Minor;
  }
}

TEST(OsDescription, EditionsArchitectureAndServicePackFollowInOrder) {
  TZEOsVersion xp = Version(5, 1);
  // All flags are set at once so the expected text fixes their order.
  xp.ServerR2 = xp.TabletPc = xp.Starter = xp.MediaCenter = xp.X64 = true;
  xp.ServicePack = u"Service Pack 3";
  EXPECT_EQ(DescribeOperatingSystem(xp), u"Windows XP R2 Tablet PC Starter Media Center x64 Service Pack 3");

  TZEOsVersion seven = Version(6, 1);
  seven.MediaCenter = seven.X64 = true;  // Media Center is named only before Vista
  EXPECT_EQ(DescribeOperatingSystem(seven), u"Windows 7 x64");
}

}  // namespace
