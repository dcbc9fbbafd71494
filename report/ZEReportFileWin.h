#pragma once
// Writing a bug report into the report file on Windows: the file chosen from the settings (beside the
// executable, or in the user's application data when that cannot be written), its missing directories made,
// opened without sharing, its contents merged with the new report (ZEReportFile.h) and written back.

#include <optional>
#include <string>
#include <string_view>

#include "ZEReportFile.h"
#include "ZESettings.h"
#include "ZESystem.h"

struct TZEReportFileTarget {
  std::u16string Path;
  // Where to write when Path cannot be opened; none when the configured name has a directory of its own.
  std::optional<std::u16string> Fallback;
};

// The configured file beside the executable, and its place in the user's application data.
TZEReportFileTarget AutomaticReportFile(const TIZESettings& settings, const IZESystem& system);
TZEReportFileRules ReportFileRules(const TIZESettings& settings);

// Adds `report` to the target's file, or to its fallback when the file cannot be opened; false when neither
// can be written (nothing is reported: the program goes on). Creates missing directories top down.
bool WriteReportFile(const TZEReportFileTarget& target, std::u16string_view report,
                     const TZEReportFileRules& rules);
