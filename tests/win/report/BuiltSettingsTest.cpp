// The settings compiled into Ovanta.exe, read from the program file itself (loaded as a data file) through
// the accessors the reporter uses, and the process's settings registry in its named kernel objects.

#include <windows.h>

#include <dlgs.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Handles.h"
#include "MessagePump.h"
#include "ReportBuiltValues.h"
#include "WinText.h"
#include "ZEReportFileWin.h"
#include "ZEReportSaveWin.h"
#include "ZESettingsBuffer.h"
#include "ZESettingsWin.h"
#include "ZESystemWin.h"

namespace {

std::u16string ThisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return FromWide(path);
}

std::u16string FileName(const std::u16string& path) {
  return path.substr(path.find_last_of(u"\\/") + 1);
}

std::u16string OvantaPath() {
  const std::u16string self = ThisProgram();
  std::u16string path = self.substr(0, self.find_last_of(u"\\/") + 1);
  for (char c : std::string(OVANTA_PROGRAM_FROM_TEST))
    path += c == '/' ? u'\\' : static_cast<char16_t>(c);
  return path;
}

std::u16string SectionName() {
  return u"zefExceptSettingsBuf2" + ProcessIdSuffix(GetCurrentProcessId());
}

bool SectionExists() {
  return TKernelHandle(OpenFileMappingW(FILE_MAP_READ, FALSE, WideText(SectionName()))).Get() != nullptr;
}

class BuiltSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program) << "cannot load " << std::string(path.begin(), path.end()) << ", error "
                         << GetLastError();
  }

  const std::u16string path = OvantaPath();
  const TLibraryHandle program{LoadLibraryExW(WideText(path), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
};

TEST_F(BuiltSettingsTest, OvantaCarriesTheBuiltValueOfEveryKey) {
  const auto settings = CreateModuleSettings(program.Get());
  ASSERT_TRUE(settings->IsValid());
  const std::u16string appName = FileName(ThisProgram());
  for (const TReportBuiltValue& built : kReportBuiltValues) {
    SCOPED_TRACE(std::string(built.Key));
    switch (built.Kind) {
      case kBool:
        EXPECT_EQ(settings->GetPropBool(built.Key), built.Bool);
        break;
      case kInt:
        EXPECT_EQ(settings->GetPropInt(built.Key), built.Int);
        break;
      case kText:
        EXPECT_EQ(settings->GetPropStr(built.Key), ExpectedBuiltText(built.Text, appName, u"Ovanta.exe"));
        break;
    }
  }
  EXPECT_EQ(settings->GetFocusedButton(), TZEButton::bSaveBugReport);
  EXPECT_FALSE(settings->GetPropBool("FocusedBtn"));
}

TEST_F(BuiltSettingsTest, TheRegistryLivesInNamedObjectsWhileSettingsAreHeld) {
  EXPECT_FALSE(SectionExists());
  auto first = CreateModuleSettings(program.Get());
  auto second = CreateModuleSettings(program.Get());
  EXPECT_TRUE(SectionExists());
  // The mutex exists only while the registry is being opened or released.
  EXPECT_FALSE(TKernelHandle(OpenMutexW(
      SYNCHRONIZE, FALSE, WideText(u"zefExceptSettingsMtx" + ProcessIdSuffix(GetCurrentProcessId())))));
  // One record for the module: a value set through one object is read through the other.
  ASSERT_TRUE(first->SetPropInt("AutoDelay", 7));
  EXPECT_EQ(second->GetAutoDelay(), 7);
  first.reset();
  EXPECT_TRUE(SectionExists());
  second.reset();
  EXPECT_FALSE(SectionExists());
  // Opened anew, the module is parsed anew.
  EXPECT_EQ(CreateModuleSettings(program.Get())->GetAutoDelay(), 60);
}

TEST_F(BuiltSettingsTest, AProgramWithoutSettingsIsNotValidAndReadsTheDefaults) {
  const auto settings = CreateMainSettings();  // this test program carries no TZEFEXCEPT resource
  EXPECT_FALSE(settings->IsValid());
  EXPECT_FALSE(settings->Enabled());
  EXPECT_EQ(settings->GetBugReportFile(), u"bugreport.mbr");
  EXPECT_FALSE(settings->SetPropBool("Enabled", true));
}

TEST(ReporterSystemTest, PlaceholdersTakeTheirValuesFromWindows) {
  const IZESystem& system = WindowsSystem();
  TZEExpandSource source;
  source.System = &system;
  source.Module = system.ExecutableModule();
  EXPECT_EQ(ExpandSettingText(u"%appname% %appversion%", source), FileName(ThisProgram()) + u" 1.0.0.0");

  wchar_t computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
  ASSERT_TRUE(GetComputerNameW(computer, &length));
  EXPECT_EQ(ExpandSettingText(u"%computerName%", source), FromWide(computer));
  EXPECT_EQ(ExpandSettingText(u"%os%", source).rfind(u"Windows ", 0), 0u);

  for (const std::u16string placeholder : {u"%desktop%", u"%userappdata%", u"%commonappdata%"}) {
    const std::u16string folder = ExpandSettingText(placeholder, source);
    SCOPED_TRACE(std::string(folder.begin(), folder.end()));
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), u'\\');
    const DWORD attributes = GetFileAttributesW(WideText(folder));
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
  }

  // The date of the clock before or after, should the day change in between.
  const auto today = [] {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t text[16] = {};
    swprintf(text, 16, L"%04u-%02u-%02u", now.wYear, now.wMonth, now.wDay);
    return FromWide(text);
  };
  const std::u16string before = today();
  const std::u16string date = ExpandSettingText(u"%date%", source);
  const std::u16string after = today();
  EXPECT_TRUE(date == before || date == after) << std::string(date.begin(), date.end());
}

}  // namespace

// With the program's settings the report file is bugreport.txt beside the executable, kept below 100000
// bytes, repeated exceptions merged by their crashed thread's stack; its fallback lies in the user's
// application data.
TEST_F(BuiltSettingsTest, ReportFileOfTheProgramsSettings) {
  const auto settings = CreateModuleSettings(program.Get());
  const TZEReportFileTarget target = AutomaticReportFile(*settings, WindowsSystem());
  const std::u16string self = ThisProgram();
  EXPECT_EQ(target.Path, self.substr(0, self.find_last_of(u'\\') + 1) + u"bugreport.txt");
  const auto appData = WindowsSystem().SpecialFolder(TZESpecialFolder::UserAppData);
  ASSERT_TRUE(appData.has_value());
  const std::u16string name = FileName(self);
  EXPECT_EQ(target.Fallback, *appData + u'\\' + name.substr(0, name.rfind(u'.')) + u"\\bugreport.txt");
  const TZEReportFileRules rules = ReportFileRules(*settings);
  EXPECT_TRUE(rules.AppendBugReps);
  EXPECT_EQ(rules.BugRepFileSize, 100000u);
  EXPECT_TRUE(rules.NoDupExcepts);
  EXPECT_EQ(rules.DupExceptDef, TZEDupDef::ddCrashStackIdentical);
}

namespace {

// The file-name box of the system's save dialog: a combo box in the newer dialog, an edit box in the older.
HWND FileNameBox(HWND dialog) {
  HWND box = GetDlgItem(dialog, cmb13);
  return box ? box : GetDlgItem(dialog, edt1);
}

std::u16string TextOf(HWND window) {
  wchar_t text[MAX_PATH] = {};
  GetWindowTextW(window, text, MAX_PATH);
  return FromWide(text);
}

}  // namespace

// The box's save button asks for the file in the system's save dialog, titled and filled in as the settings
// say; the chosen file receives the report, a cancelled dialog writes nothing.
TEST_F(BuiltSettingsTest, SavingFromTheBoxAsksForTheFileInTheSaveDialog) {
  const auto settings = CreateModuleSettings(program.Get());
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const std::u16string chosen =
      FromWide(temp) + u"ovanta-saved-" + std::u16string(ProcessIdSuffix(GetCurrentProcessId())) + u".txt";
  DeleteFileW(WideText(chosen));
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "saved");
    int saved = -1;
    std::thread saver([&] {
      saved =
          SaveBugReportInteractively(nullptr, *settings, [] { return std::u16string(u"date/time : now"); });
    });
    HWND dialog = nullptr;
    EXPECT_TRUE(PumpMessagesUntil([&] {
      dialog = FindWindowW(nullptr, L"save bug report");
      return dialog && IsWindowVisible(dialog) && FileNameBox(dialog);
    }));
    if (dialog) {
      EXPECT_EQ(TextOf(FileNameBox(dialog)), u"bugreport.txt");
      if (!cancel)
        SetWindowTextW(FileNameBox(dialog), WideText(chosen));
      PostMessageW(dialog, WM_COMMAND, cancel ? IDCANCEL : IDOK, 0);
    }
    {
      const TWatchdog watchdog("the save dialog");
      saver.join();
    }
    EXPECT_EQ(saved, cancel ? 0 : 1);
    const TFileHandle file(CreateFileW(WideText(chosen), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    char contents[64] = {};
    DWORD read = 0;
    if (file)
      ReadFile(file.Get(), contents, sizeof contents - 1, &read, nullptr);
    EXPECT_EQ(std::string(contents, read), cancel ? "" : "date/time : now\r\n\r\n");
  }
  DeleteFileW(WideText(chosen));
}
