#pragma once
// The bug report file's contents: reports in UTF-8, each followed by an empty line. A new report that repeats
// an earlier one (the same call-stack checksums in the same program) replaces it and counts the occurrences;
// the file is kept near its size limit by dropping its oldest reports. Whatever the file holds, damaged or
// not, the new report is written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ZEDupDef.h"

struct TZEReportFileRules {
  bool AppendBugReps = true;
  std::uint32_t BugRepFileSize = 100000;  // 0: no limit
  bool NoDupExcepts = true;
  bool NoDupFreezes = true;
  TZEDupDef DupExceptDef = TZEDupDef::ddCrashStackIdentical;
  TZEDupDef DupFreezeDef = TZEDupDef::ddAllStacksIdentical;
};

// The file's new contents with `report` added to `file` (its current bytes); none for an empty report, which
// is not written.
std::optional<std::string> AddReportToFile(std::string_view file, std::u16string_view report,
                                           const TZEReportFileRules& rules);

// The configured file name made absolute beside the executable (`executableDirectory` ends with "\"): a
// relative name goes into that directory, a name starting with one "\" onto its drive; "\.\" and
// "dir\..\" are resolved.
std::u16string AbsoluteReportPath(std::u16string_view configured, std::u16string_view executableDirectory);
