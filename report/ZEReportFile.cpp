#include "ZEReportFile.h"

#include <charconv>
#include <vector>

#include "AnsiText.h"

namespace {

constexpr std::string_view kReportEnd = "\r\n\r\n";
constexpr std::string_view kFirstField = "date/time";
constexpr std::size_t kCompleteCrc = 31;

// Where the report holding byte `at` starts: reports begin with their "date/time" line, at the start of the
// file or after the empty line that ends the report before. A section line can read "date/time" too, but
// never after an empty line: inside a report empty lines only separate sections, which start with their name.
std::size_t ReportStartBefore(std::string_view file, std::size_t at) {
  const std::string boundary = std::string(kReportEnd) + std::string(kFirstField);
  for (std::size_t from = std::min(at, file.size());;) {
    const std::size_t found = file.rfind(boundary, from);
    if (found == std::string_view::npos)
      return 0;
    if (found + kReportEnd.size() <= at)
      return found + kReportEnd.size();
    if (found == 0)
      return 0;
    from = found - 1;
  }
}

// Where the report after the one holding byte `at` starts; the file's size when there is none.
std::size_t NextReportStart(std::string_view file, std::size_t at) {
  const std::string boundary = std::string(kReportEnd) + std::string(kFirstField);
  const std::size_t found = file.find(boundary, at);
  return found == std::string_view::npos ? file.size() : found + kReportEnd.size();
}

// The value of header field `name` in the report text `report` (its header ends at the first empty line);
// none when the header has no such field.
std::optional<std::string_view> HeaderField(std::string_view report, std::string_view name) {
  const std::string_view header = report.substr(0, report.find(kReportEnd));
  for (std::size_t line = 0; line < header.size();) {
    std::size_t end = header.find("\r\n", line);
    if (end == std::string_view::npos)
      end = header.size();
    const std::string_view text = header.substr(line, end - line);
    if (text.starts_with(name)) {
      std::size_t p = name.size();
      while (p < text.size() && text[p] == ' ')
        ++p;
      if (p > name.size() && text.substr(p).starts_with(": "))
        return text.substr(p + 2);
    }
    line = end + 2;
  }
  return std::nullopt;
}

bool SameField(std::string_view a, std::string_view b, std::string_view name) {
  return HeaderField(a, name) == HeaderField(b, name);
}

// The same program: executable, module, exception class and version; without a version also the files' times.
bool SameProgram(std::string_view oldReport, std::string_view newReport) {
  for (const std::string_view name : {"executable", "current module", "exception class", "version"})
    if (!SameField(oldReport, newReport, name))
      return false;
  if (!HeaderField(newReport, "version").value_or("").empty())
    return true;
  return SameField(oldReport, newReport, "exec. date/time") &&
         SameField(oldReport, newReport, "module date/time");
}

std::optional<std::string> DuplicateKey(std::string_view report, const TZEReportFileRules& rules) {
  const auto crc = HeaderField(report, "callstack crc");
  if (!crc || crc->size() != kCompleteCrc)
    return std::nullopt;
  const bool freeze = !HeaderField(report, "exception class");
  if (!(freeze ? rules.NoDupFreezes : rules.NoDupExcepts))
    return std::nullopt;
  switch (freeze ? rules.DupFreezeDef : rules.DupExceptDef) {
    case TZEDupDef::ddExceptAddrIdentical:
      return std::string(crc->substr(0, 9));
    case TZEDupDef::ddCrashStackIdentical:
      return std::string(crc->substr(0, 20));
    case TZEDupDef::ddAllStacksIdentical:
      break;
  }
  return std::string(*crc);
}

int CountOf(std::string_view report) {
  const auto text = HeaderField(report, "count");
  int count = 1;
  if (text)
    std::from_chars(text->data(), text->data() + text->size(), count);
  return std::max(count, 1);
}

// The report with a "count" line after its "callstack crc" line, its colon under the others.
std::string WithCount(std::string_view report, int count) {
  const std::size_t crcLine = report.find("\r\ncallstack crc");
  if (crcLine == std::string_view::npos)
    return std::string(report);
  const std::size_t line = crcLine + 2;
  const std::size_t end = report.find("\r\n", line);
  const std::size_t colon = report.find(": ", line);
  std::string countLine = "count";
  countLine.append(colon > line + countLine.size() ? colon - line - countLine.size() : 1, ' ');
  countLine += ": " + std::to_string(count);
  std::string result(report);
  if (end == std::string_view::npos)
    return result + "\r\n" + countLine;
  return result.insert(end + 2, countLine + "\r\n");
}

// Cuts the newest earlier report of the same exception out of `file`; the number of occurrences the new
// report stands for, 1 when there was none.
int TakeOutDuplicate(std::string& file, std::string_view report, const std::string& key) {
  const std::string needle = ": " + key;
  for (std::size_t from = file.size(); from > 0;) {
    const std::size_t hit = file.rfind(needle, from - 1);
    if (hit == std::string::npos)
      return 1;
    const std::size_t start = ReportStartBefore(file, hit);
    const std::size_t end = NextReportStart(file, hit);
    const std::string_view old = std::string_view(file).substr(start, end - start);
    if (HeaderField(old, "callstack crc").value_or("").starts_with(key) && SameProgram(old, report)) {
      const int count = CountOf(old) + 1;
      file.erase(start, end - start);
      return count;
    }
    from = hit;
  }
  return 1;
}

// Drops the oldest reports of a file larger than the limit, until less than three quarters of it remain; the
// newest report is always kept.
void KeepBelowLimit(std::string& file, std::uint32_t limit) {
  if (limit == 0 || file.size() <= limit)
    return;
  const std::size_t target = limit - limit / 4;
  std::size_t cut = 0;
  for (std::size_t boundary = NextReportStart(file, 1); boundary < file.size();
       boundary = NextReportStart(file, boundary + 1)) {
    cut = boundary;
    if (file.size() - boundary < target)
      break;
  }
  file.erase(0, cut);
}

}  // namespace

std::optional<std::string> AddReportToFile(std::string_view file, std::u16string_view report,
                                           const TZEReportFileRules& rules) {
  if (report.empty())
    return std::nullopt;
  std::string text = UnicodeToUtf8(report);
  if (!rules.AppendBugReps || file.empty())
    return text + std::string(kReportEnd);
  std::string contents(file);
  if (const auto key = DuplicateKey(text, rules)) {
    const int count = TakeOutDuplicate(contents, text, *key);
    if (count > 1)
      text = WithCount(text, count);
  }
  KeepBelowLimit(contents, rules.BugRepFileSize);
  return contents + text + std::string(kReportEnd);
}

std::u16string AbsoluteReportPath(std::u16string_view configured, std::u16string_view executableDirectory) {
  std::u16string path(configured);
  const bool rooted = !path.empty() && path[0] == u'\\';
  const bool drive = path.size() >= 2 && path[1] == u':';
  if (path.size() < 3 || (!rooted && !drive))
    path.insert(0, executableDirectory);
  else if (rooted && (path.size() < 2 || path[1] != u'\\'))
    path.insert(0, executableDirectory.substr(0, 2));
  for (std::size_t dot; (dot = path.find(u"\\.\\")) != std::u16string::npos;)
    path.erase(dot, 2);
  for (std::size_t up; (up = path.find(u"\\..\\")) != std::u16string::npos;) {
    const std::size_t parent = up == 0 ? std::u16string::npos : path.rfind(u'\\', up - 1);
    if (parent == std::u16string::npos)
      break;
    path.erase(parent + 1, up + 4 - (parent + 1));
  }
  return path;
}
