// Writing bug reports into a real file: created with its directories, merged with what it holds, and written
// to the fallback place when the file is held open by another writer.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "AnsiText.h"
#include "Handles.h"
#include "WinText.h"
#include "ZEReportFileWin.h"

namespace {

// A sample report with a header, an empty line and a call stack. After it is written, the file
// holds the report followed by "\r\n\r\n".
constexpr char16_t kReport[] =
    u"date/time     : 2026-12-13, 09:05:07, 42ms\r\ncallstack crc : $11111111, $22222222, $33333333\r\n"
    u"exception class : EAccessViolation\r\n\r\nmain thread ($1a4):\r\n00401244 Ovanta.exe";

class ReportFileWin : public ::testing::Test {
 protected:
  // The root is named per process id, so "...\ovanta-report-file-4242" belongs to process 4242. It
  // is not created here: WriteReportFile makes the directories it needs.
  ReportFileWin() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    FRoot = FromWide(temp) + u"ovanta-report-file-" + Utf16(std::to_string(GetCurrentProcessId()));
  }
  ~ReportFileWin() override { RemoveTree(FRoot); }

  // Each byte is widened on its own, so this works only for ASCII text such as the digits of a
  // process id.
  static std::u16string Utf16(const std::string& text) { return std::u16string(text.begin(), text.end()); }
  // A file that cannot be opened reads as an empty string.
  static std::string Contents(const std::u16string& path) {
    const TFileHandle file(CreateFileW(WideText(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string contents;
    char buffer[4096];
    DWORD read = 0;
    while (file && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
      contents.append(buffer, read);
    return contents;
  }
  // Works depth-first, deleting files and subdirectories before removing the directory itself.
  // When the search finds nothing, the loop is skipped but RemoveDirectoryW is still tried.
  static void RemoveTree(const std::u16string& directory) {
    WIN32_FIND_DATAW found{};
    const TFindHandle search(FindFirstFileW(WideText(directory + u"\\*"), &found));
    for (BOOL more = static_cast<bool>(search); more; more = FindNextFileW(search.Get(), &found)) {
      const std::u16string name = FromWide(found.cFileName);
      if (name == u"." || name == u"..")
        continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(directory + u'\\' + name);
      else
        DeleteFileW(WideText(directory + u'\\' + name));
    }
    RemoveDirectoryW(WideText(directory));
  }

  std::u16string FRoot;
};

TEST_F(ReportFileWin, CreatedWithItsDirectoriesThenMerged) {
  // Two missing directory levels and no fallback, so the write must create the directories itself.
  const TZEReportFileTarget target{FRoot + u"\\a\\b\\bugreport.txt", std::nullopt};
  ASSERT_TRUE(WriteReportFile(target, kReport, {}));
  EXPECT_EQ(Contents(target.Path), UnicodeToUtf8(kReport) + "\r\n\r\n");
  ASSERT_TRUE(WriteReportFile(target, kReport, {}));
  const std::string merged = Contents(target.Path);
  // The second write of the same report is merged into the first: only one date/time line remains,
  // with a count of 2.
  EXPECT_EQ(merged.find("date/time"), merged.rfind("date/time")) << merged;
  EXPECT_NE(merged.find("count         : 2\r\n"), std::string::npos) << merged;
  // An empty report returns false and does not touch the file.
  EXPECT_FALSE(WriteReportFile(target, u"", {}));
  EXPECT_EQ(Contents(target.Path), merged) << "an empty report leaves the file alone";
}

TEST_F(ReportFileWin, AFileHeldByAnotherWriterSendsTheReportToTheFallback) {
  const TZEReportFileTarget target{FRoot + u"\\bugreport.txt", FRoot + u"\\appdata\\Ovanta\\bugreport.txt"};
  ASSERT_TRUE(WriteReportFile({target.Path, std::nullopt}, kReport, {}));
  {
    // A share mode of 0 denies every other open, so WriteReportFile cannot open the main path
    // while this handle lives.
    const TFileHandle held(CreateFileW(WideText(target.Path), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    // With a fallback, the write succeeds there; without one, it returns false.
    EXPECT_TRUE(WriteReportFile(target, kReport, {}));
    EXPECT_FALSE(WriteReportFile({target.Path, std::nullopt}, kReport, {})) << "no place to write";
  }
  EXPECT_EQ(Contents(*target.Fallback), UnicodeToUtf8(kReport) + "\r\n\r\n");
  EXPECT_EQ(Contents(target.Path), UnicodeToUtf8(kReport) + "\r\n\r\n") << "the held file is unchanged";
}

}  // namespace
