/*
 * Writes a finished report into its file on disk. WriteReportFile opens the target path, or the
 * fallback when that cannot be opened, creating any missing directories first. AddTo then reads
 * the whole file, lets AddReportToFile merge the report in, and rewrites the result from the
 * start. AutomaticReportFile and ReportFileRules turn the settings into that target and those
 * rules.
 */
#include "ZEReportFileWin.h"

#include <windows.h>

#include <vector>

#include "Handles.h"
#include "WinText.h"

namespace {

// Larger files are not read back: the new report is appended as it is, so that no memory shortage can stop
// it from being written.
constexpr LONGLONG kLargestMergedFile = 64LL << 20;

void CreateDirectoriesOf(const std::u16string& path) {
  // Skip the root: a drive ("C:\") or a share ("\\server\share\").
  std::size_t from = path.starts_with(u"\\\\") ? path.find(u'\\', path.find(u'\\', 2) + 1) : path.find(u'\\');
  for (std::size_t slash = path.find(u'\\', from == std::u16string::npos ? path.size() : from + 1);
       slash != std::u16string::npos; slash = path.find(u'\\', slash + 1))
    CreateDirectoryW(WideText(path.substr(0, slash)), nullptr);
}

TFileHandle OpenReportFile(const std::u16string& path) {
  CreateDirectoriesOf(path);
  // Share mode 0 keeps others out while the file is rewritten, and OPEN_ALWAYS creates a missing
  // file.
  return TFileHandle(CreateFileW(WideText(path), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
}

std::optional<std::string> ReadAll(HANDLE file) {
  LARGE_INTEGER size{};
  // The size is checked before anything is allocated, so a huge file never reaches the string.
  if (!GetFileSizeEx(file, &size) || size.QuadPart > kLargestMergedFile)
    return std::nullopt;
  std::string contents(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < contents.size()) {
    DWORD read = 0;
    if (!ReadFile(file, contents.data() + done, static_cast<DWORD>(contents.size() - done), &read, nullptr) ||
        read == 0)
      return std::nullopt;
    done += read;
  }
  return contents;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0)
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool AddTo(HANDLE file, std::u16string_view report, const TZEReportFileRules& rules) {
  if (const auto contents = ReadAll(file)) {
    const auto merged = AddReportToFile(*contents, report, rules);
    if (!merged)
      return true;
    LARGE_INTEGER start{};
    // SetEndOfFile cuts off the old tail when dropped or duplicate reports made the new contents
    // shorter than the file.
    return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && WriteAll(file, *merged) &&
           SetEndOfFile(file);
  }
  // Unreadable or too large to merge: the report goes after what is there.
  const auto alone = AddReportToFile("", report, {});
  LARGE_INTEGER end{};
  return alone && SetFilePointerEx(file, end, nullptr, FILE_END) && WriteAll(file, *alone);
}

}  // namespace

TZEReportFileTarget AutomaticReportFile(const TIZESettings& settings, const IZESystem& system) {
  const std::u16string configured = settings.GetBugReportFile();
  const std::u16string executable = system.ModuleFileName(system.ExecutableModule());
  TZEReportFileTarget target{AbsoluteReportPath(configured, std::u16string(DirectoryOf(executable)) + u'\\'),
                             std::nullopt};
  // Only a bare file name gets a fallback. For executable "C:\p\app.exe" and "bug.txt", the
  // fallback is the user's application data folder, then "app\bug.txt".
  if (configured.find(u'\\') == std::u16string::npos) {
    if (const auto appData = system.SpecialFolder(TZESpecialFolder::UserAppData)) {
      std::u16string name(FileNameOf(executable));
      // A name without a dot is kept whole, since rfind then gives npos.
      name = name.substr(0, name.rfind(u'.'));
      target.Fallback = *appData + u'\\' + name + u'\\' + configured;
    }
  }
  return target;
}

TZEReportFileRules ReportFileRules(const TIZESettings& settings) {
  TZEReportFileRules rules;
  rules.AppendBugReps = settings.GetAppendBugReports();
  // A negative size becomes 0, which means no limit.
  rules.BugRepFileSize = static_cast<std::uint32_t>(std::max(settings.GetBugReportFileSize(), 0));
  rules.NoDupExcepts = settings.GetNoDupExcepts();
  rules.NoDupFreezes = settings.GetNoDupFreezes();
  rules.DupExceptDef = settings.GetDupExceptDef();
  rules.DupFreezeDef = settings.GetDupFreezeDef();
  return rules;
}

bool WriteReportFile(const TZEReportFileTarget& target, std::u16string_view report,
                     const TZEReportFileRules& rules) {
  // An empty report writes nothing and counts as a failure here, unlike in AddTo.
  if (report.empty())
    return false;
  TFileHandle file = OpenReportFile(target.Path);
  // The fallback is tried only when the configured path cannot be opened.
  if (!file && target.Fallback)
    file = OpenReportFile(*target.Fallback);
  return file && AddTo(file.Get(), report, rules);
}
