/*
 * Maps the major and minor version to a workstation and a server name, then appends the flags and
 * the service pack in a fixed order.
 */
#include "ZEOsDescription.h"

#include <string_view>

namespace {

struct TNames {
  std::u16string_view Workstation;
  std::u16string_view Server;
};

TNames NamesOf(unsigned major, unsigned minor) {
  if (major < 4)
    return {u"Windows NT 3", u"Windows NT 3"};
  if (major == 4)
    return {u"Windows NT 4", u"Windows NT 4"};
  if (major == 5)
    return minor == 0   ? TNames{u"Windows 2000", u"Windows 2000"}
           : minor == 1 ? TNames{u"Windows XP", u"Windows XP"}
                        : TNames{u"Windows XP", u"Windows 2003"};
  // The table is indexed by minor, and the bound keeps it inside the four rows; 6.1 on a server
  // gives "Windows 2008 R2".
  if (major == 6 && minor <= 3) {
    constexpr TNames kVista[] = {{u"Windows Vista", u"Windows 2008"},
                                 {u"Windows 7", u"Windows 2008 R2"},
                                 {u"Windows 8", u"Windows 2012"},
                                 {u"Windows 8.1", u"Windows 2012 R2"}};
    return kVista[minor];
  }
  if (major == 10)
    return {u"Windows 10", u"Windows 10"};
  // Versions 7 to 9 and those above 10 end here.
  return {u"Windows NT New", u"Windows NT New"};
}

}  // namespace

std::u16string DescribeOperatingSystem(const TZEOsVersion& version) {
  const TNames names = NamesOf(version.Major, version.Minor);
  std::u16string text(version.Server ? names.Server : names.Workstation);
  // Media Center editions existed only before Vista.
  const bool beforeVista = version.Major < 6;
  if (version.ServerR2)
    text += u" R2";
  if (version.TabletPc)
    text += u" Tablet PC";
  if (version.Starter)
    text += u" Starter";
  if (version.MediaCenter && beforeVista)
    text += u" Media Center";
  // For 5.2 with Server, ServerR2, X64 and the service pack "Service Pack 2", the result is
  // "Windows 2003 R2 x64 Service Pack 2".
  if (version.X64)
    text += u" x64";
  if (!version.ServicePack.empty())
    text += u" " + version.ServicePack;
  return text;
}
