#pragma once
// The operating system's name as the bug report and the placeholder %os% give it, from the system's version
// data; the build number is not part of it.

#include <string>

struct TZEOsVersion {
  unsigned Major = 0;
  unsigned Minor = 0;
  bool Server = false;       // not a workstation
  bool ServerR2 = false;     // SM_SERVERR2
  bool TabletPc = false;     // SM_TABLETPC
  bool Starter = false;      // SM_STARTER
  bool MediaCenter = false;  // SM_MEDIACENTER
  bool X64 = false;          // the native processor architecture is AMD64
  std::u16string ServicePack;
};

std::u16string DescribeOperatingSystem(const TZEOsVersion& version);
