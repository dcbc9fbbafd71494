/*
 * Turns gathered module, process and device records into the report's text lists, and builds
 * thread titles. Each list first measures every column over all records with Widest, then pads or
 * right-aligns each cell to that width and joins the lines with CRLF. Modules are sorted by base,
 * processes keep their order, and devices are grouped by sorted class.
 */
#include "ZEReportLists.h"

#include <algorithm>
#include <map>
#include <set>

#include "ZEReportFormat.h"
#include "ZESystem.h"

namespace {

// A text as long as `width` or longer comes back unchanged, because the min keeps the count from
// wrapping: "ab" at width 5 gets three spaces.
std::u16string Padded(std::u16string text, std::size_t width) {
  text.append(width - std::min(width, text.size()), u' ');
  return text;
}

std::u16string RightAligned(const std::u16string& text, std::size_t width) {
  return std::u16string(width - std::min(width, text.size()), u' ') + text;
}

// Returns 0 for no records, so an empty list gives zero-width columns.
template <class Record, class Column>
std::size_t Widest(const std::vector<Record>& records, Column column) {
  std::size_t width = 0;
  for (const Record& record : records)
    width = std::max(width, column(record).size());
  return width;
}

std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) {
    if (!text.empty())
      text += u"\r\n";
    text += line;
  }
  return text;
}

// Values the switch does not know are shown in hexadecimal rather than dropped.
std::u16string PriorityName(std::uint32_t priorityClass) {
  switch (priorityClass) {
    case 0x40:
      return u"idle";
    case 0x4000:
      return u"below normal";
    case 0x20:
      return u"normal";
    case 0x8000:
      return u"above normal";
    case 0x80:
      return u"high";
    case 0x100:
      return u"realtime";
    default:
      return Hex(priorityClass, 1);
  }
}

}  // namespace

// Sorting the by-value copy leaves the caller's order alone; the +1 widths keep a space after the
// longest name and the longest version.
std::u16string FormatModuleList(std::vector<TZEModuleRecord> modules, int addressDigits) {
  std::ranges::sort(modules, {}, &TZEModuleRecord::Base);
  const std::size_t nameWidth =
      Widest(modules, [](const TZEModuleRecord& m) { return FileNameOf(m.Path); }) + 1;
  const std::size_t versionWidth =
      Widest(modules, [](const TZEModuleRecord& m) { return std::u16string_view(m.FileVersion); }) + 1;
  std::vector<std::u16string> lines;
  for (const TZEModuleRecord& m : modules)
    lines.push_back(Hex(m.Base, addressDigits) + u' ' +
                    Padded(std::u16string(FileNameOf(m.Path)), nameWidth) +
                    Padded(m.FileVersion, versionWidth) + std::u16string(DirectoryOf(m.Path)));
  return JoinLines(lines);
}

std::u16string FormatProcessList(const std::vector<TZEProcessRecord>& processes) {
  const auto name = [](const TZEProcessRecord& p) {
    return p.Path.empty() ? std::u16string(u"Idle") : std::u16string(FileNameOf(p.Path));
  };
  const auto id = [](const TZEProcessRecord& p) { return Hex(p.Id, 1); };
  const auto session = [](const TZEProcessRecord& p) { return Decimal(p.Session); };
  const auto gdi = [](const TZEProcessRecord& p) { return Decimal(p.GdiObjects); };
  const auto user = [](const TZEProcessRecord& p) { return Decimal(p.UserObjects); };
  const auto priority = [](const TZEProcessRecord& p) { return PriorityName(p.PriorityClass); };
  // The session column appears only when some session is non-zero, and the object columns only
  // when some GDI or USER count is, so all-zero columns drop out.
  const bool sessions = std::ranges::any_of(processes, [](const auto& p) { return p.Session != 0; });
  const bool objects =
      std::ranges::any_of(processes, [](const auto& p) { return p.GdiObjects != 0 || p.UserObjects != 0; });
  const std::size_t idWidth = Widest(processes, id);
  const std::size_t nameWidth = Widest(processes, name) + 1;
  const std::size_t sessionWidth = Widest(processes, session);
  const std::size_t gdiWidth = Widest(processes, gdi);
  const std::size_t userWidth = Widest(processes, user);
  const std::size_t priorityWidth = Widest(processes, priority) + 1;
  std::vector<std::u16string> lines;
  for (const TZEProcessRecord& p : processes) {
    std::u16string line = Hex(p.Id, static_cast<int>(idWidth)) + u' ' + Padded(name(p), nameWidth);
    if (sessions)
      line += RightAligned(session(p), sessionWidth) + u' ';
    if (objects)
      line += RightAligned(gdi(p), gdiWidth) + u' ' + RightAligned(user(p), userWidth) + u' ';
    lines.push_back(line + Padded(priority(p), priorityWidth) + p.Path);
  }
  return JoinLines(lines);
}

std::u16string FormatHardwareList(const std::vector<TZEDeviceRecord>& devices) {
  // The multiset sorts each class's device lines and keeps duplicates, so two identical devices
  // both show.
  std::map<std::u16string, std::multiset<std::u16string>> classes;
  for (const TZEDeviceRecord& d : devices) {
    std::u16string line = u"  - " + d.Name;
    // The version wins over the date. The driver part is added only when the provider is
    // non-empty, has no leading '(' and is not "Microsoft", and when either the version or the
    // date is known.
    const std::u16string& driver = d.DriverVersion.empty() ? d.DriverDate : d.DriverVersion;
    if (!d.DriverProvider.empty() && d.DriverProvider.front() != u'(' && d.DriverProvider != u"Microsoft" &&
        !driver.empty())
      line += u" (driver " + driver + u')';
    classes[d.ClassName].insert(line);
  }
  std::vector<std::u16string> lines;
  for (const auto& [className, deviceLines] : classes) {
    lines.push_back(u"+ " + className);
    lines.insert(lines.end(), deviceLines.begin(), deviceLines.end());
  }
  return JoinLines(lines);
}

// A given name hides the description: Id 0x2b0 with no name but described as "TDownloadThread"
// gives "thread $2b0 (TDownloadThread):" before any marks.
std::u16string FormatThreadTitle(const TZEThreadTitle& thread) {
  const std::u16string id = u'$' + Hex(thread.Id, 1);
  std::u16string title;
  if (!thread.Name.empty()) {
    title = thread.Name + u" (" + id + u')';
  } else {
    title = u"thread " + id;
    if (!thread.Description.empty())
      title += u" (" + thread.Description + u')';
  }
  title += u':';
  if (thread.Suspended)
    title += u" <suspended>";
  // Tests presence, not value, so a priority of 0 still prints "<priority:0>".
  if (thread.Priority)
    title += u" <priority:" + Decimal(*thread.Priority) + u'>';
  return title;
}
