// libFuzzer target: adding a bug report to a report file of arbitrary contents. Whatever the file holds, the
// new report is written whole at its end (with a count line at most), and every report of the file that is
// neither the repeated one nor among the oldest dropped for size stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "AnsiText.h"
#include "ZEReportFile.h"

namespace {

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

// The length of the count line inserted into the new report at the end of `result`, 0 when there is none.
std::size_t CountLineLength(const std::string& result, const std::string& text) {
  const std::size_t crcLine = text.find("\r\ncallstack crc");
  if (crcLine == std::string::npos)
    return 0;
  const std::size_t afterCrc = text.find("\r\n", crcLine + 2) + 2;
  const std::string tail = text.substr(afterCrc);
  if (!result.ends_with(tail) || result.size() < tail.size())
    return 0;
  const std::size_t countStart = result.rfind(text.substr(0, afterCrc), result.size() - tail.size());
  return countStart == std::string::npos ? 0 : result.size() - tail.size() - countStart - afterCrc;
}

}  // namespace

// Input: one byte of rule switches, two bytes giving the file's length, the file, then the report as
// UTF-16LE.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3)
    return 0;
  const std::uint8_t switches = data[0];
  const std::size_t fileLength = std::min<std::size_t>(size - 3, data[1] | data[2] << 8);
  const std::string file(reinterpret_cast<const char*>(data + 3), fileLength);
  std::u16string report;
  for (std::size_t i = 3 + fileLength; i + 1 < size; i += 2)
    report += static_cast<char16_t>(data[i] | data[i + 1] << 8);

  TZEReportFileRules rules;
  rules.AppendBugReps = (switches & 1) == 0;
  rules.NoDupExcepts = (switches & 2) == 0;
  rules.NoDupFreezes = (switches & 4) == 0;
  rules.DupExceptDef = static_cast<TZEDupDef>((switches >> 3) % 3);
  rules.DupFreezeDef = static_cast<TZEDupDef>((switches >> 5) % 3);
  rules.BugRepFileSize = (switches & 0x80) ? 200 : 0;

  const auto result = AddReportToFile(file, report, rules);
  Check(result.has_value() == !report.empty(), "a report is written exactly when it is not empty");
  if (!result)
    return 0;
  const std::string text = UnicodeToUtf8(report) + "\r\n\r\n";
  if (!rules.AppendBugReps || file.empty())
    Check(*result == text, "a new file holds the report alone");
  if (rules.AppendBugReps && rules.BugRepFileSize == 0 && !file.empty()) {
    // Without a size limit the earlier contents stay, but for one cut-out report: the rest of the file is the
    // old file with at most one stretch missing.
    const std::size_t added =
        result->ends_with(text) ? text.size() : text.size() + CountLineLength(*result, text);
    Check(result->size() >= added, "the new report is whole");
    const std::string_view rest(result->data(), result->size() - added);
    std::size_t same = 0;
    while (same < rest.size() && same < file.size() && rest[same] == file[same])
      ++same;
    Check(rest.size() <= file.size() && file.ends_with(rest.substr(same)), "no earlier report is lost");
  }
  if (result->ends_with(text))
    return 0;
  // Otherwise the report repeats an earlier one: it carries a count line after its "callstack crc" line.
  const std::size_t crcLine = text.find("\r\ncallstack crc");
  Check(crcLine != std::string::npos, "only a report with checksums is merged");
  const std::size_t afterCrc = text.find("\r\n", crcLine + 2) + 2;
  const std::string head = text.substr(0, afterCrc);
  const std::string tail = text.substr(afterCrc);
  Check(result->ends_with(tail), "the report's rest ends the file");
  const std::string before = result->substr(0, result->size() - tail.size());
  const std::size_t at = before.rfind(head);
  Check(at != std::string::npos, "the report's header is whole");
  const std::string count = before.substr(at + head.size());
  Check(count.starts_with("count") && count.ends_with("\r\n") && count.find(": ") != std::string::npos,
        "the only addition is the count line");
  return 0;
}
