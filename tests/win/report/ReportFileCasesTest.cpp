// The report file as failing programs leave it: the first report beside the program, the application-data
// fallback where the program's directory cannot take the file, two processes failing at once, and a thousand
// exceptions merged and trimmed. Each case runs its own copy of the failing program under a name of its own,
// so that neither its directory nor its fallback is shared with another case.

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "FailingRun.h"

namespace {

struct TReportFileCase {
  std::wstring Directory;
  std::wstring Program;
  std::wstring File;      // bugreport.txt beside the program
  std::wstring Fallback;  // in the user's application data
};

void RemoveFile(const std::wstring& path) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(path.c_str());
  RemoveDirectoryW(path.c_str());
}

TReportFileCase CopyOfTheFailingProgram(const std::wstring& name) {
  TReportFileCase result;
  result.Directory = WorkingDirectory() + L"\\" + name;
  CreateDirectoryW(result.Directory.c_str(), nullptr);
  result.Program = result.Directory + L"\\" + name + L".exe";
  result.File = result.Directory + L"\\bugreport.txt";
  wchar_t appData[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
  result.Fallback = std::wstring(appData) + L"\\" + name + L"\\bugreport.txt";
  RemoveFile(result.File);
  RemoveFile(result.Fallback);
  EXPECT_TRUE(CopyFileW(FailingProgram().c_str(), result.Program.c_str(), FALSE));
  return result;
}

// The reports of a file: each begins with its "date/time" line after an empty line (or at the start).
std::vector<std::string> Reports(const std::string& file) {
  std::vector<std::string> reports;
  std::size_t at = 0;
  while (at < file.size()) {
    const std::size_t end = file.find("\r\n\r\ndate/time", at);
    reports.push_back(file.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? file.size() : end + 4;
  }
  return reports;
}

std::string Field(const std::string& report, const std::string& name) {
  const std::size_t at = report.rfind(name + " ", 0) == 0 ? 0 : report.find("\r\n" + name + " ");
  if (at == std::string::npos)
    return {};
  const std::size_t value = report.find(": ", at) + 2;
  return report.substr(value, report.find("\r\n", value) - value);
}

TEST(ReportFileCases, TheFirstFailureWritesItsReportBesideTheProgram) {
  const TReportFileCase files = CopyOfTheFailingProgram(L"failing_first");
  const TRun run = RunFailing("cpp", "continue", nullptr, files.Program);
  SCOPED_TRACE(run.Text());
  EXPECT_TRUE(run.Has("window answered"));
  const std::string file = ReadFileBytes(files.File);
  ASSERT_EQ(file.rfind("date/time", 0), 0u) << file;
  ASSERT_GE(file.size(), 4u);
  EXPECT_EQ(file.substr(file.size() - 4), "\r\n\r\n") << "the report and one empty line";
  const std::vector<std::string> reports = Reports(file);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(Field(reports[0], "exception class"), "std::runtime_error");
  EXPECT_EQ(Field(reports[0], "executable"), "failing_first.exe");
  EXPECT_EQ(reports[0].find("will be calculated soon"), std::string::npos) << "the complete report is saved";
  EXPECT_EQ(GetFileAttributesW(files.Fallback.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(ReportFileCases, AProgramDirectoryThatTakesNoFileSendsTheReportToTheApplicationData) {
  const TReportFileCase files = CopyOfTheFailingProgram(L"failing_fallback");
  // A directory in the file's place cannot be opened as a file, as a write-protected directory cannot take
  // one.
  ASSERT_TRUE(CreateDirectoryW(files.File.c_str(), nullptr));
  const TRun run = RunFailing("av", "continue", nullptr, files.Program);
  SCOPED_TRACE(run.Text());
  const std::vector<std::string> reports = Reports(ReadFileBytes(files.Fallback));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(Field(reports[0], "exception class"), "EAccessViolation");
  RemoveFile(files.File);
}

TEST(ReportFileCases, TwoProcessesFailingAtOnceBothKeepTheirReports) {
  const TReportFileCase files = CopyOfTheFailingProgram(L"failing_pair");
  TFailingProcess first("av", "quiet", files.Program);
  TFailingProcess second("cpp", "quiet", files.Program);
  first.Finish();
  second.Finish();
  std::vector<std::string> classes;
  for (const std::wstring& path : {files.File, files.Fallback})
    for (const std::string& report : Reports(ReadFileBytes(path)))
      classes.push_back(Field(report, "exception class"));
  std::sort(classes.begin(), classes.end());
  EXPECT_EQ(classes, (std::vector<std::string>{"EAccessViolation", "std::runtime_error"}))
      << "one in each place when they met at the file, both beside the program otherwise";
}

TEST(ReportFileCases, AThousandExceptionsAreMergedAndKeepTheFileWithinItsLimit) {
  const TReportFileCase files = CopyOfTheFailingProgram(L"failing_many");
  const TRun run = RunFailing("thousand", "quiet", nullptr, files.Program);
  EXPECT_EQ(run.Starting("show ").size(), 1000u);
  EXPECT_TRUE(run.Has("window answered"));
  const std::string file = ReadFileBytes(files.File);
  EXPECT_LE(file.size(), 100000u);
  std::map<std::string, int> counts;
  for (const std::string& report : Reports(file)) {
    const std::string count = Field(report, "count");
    counts[Field(report, "exception class")] += count.empty() ? 1 : std::stoi(count);
  }
  EXPECT_EQ(counts, (std::map<std::string, int>{{"EAccessViolation", 250},
                                                {"EIntDivByZero", 250},
                                                {"std::logic_error", 250},
                                                {"std::runtime_error", 250}}))
      << "each kind once, counting all of its occurrences";
}

}  // namespace
