/*
 * Tests of ExpandSettingText, which replaces %name% placeholders in a settings text, in any letter
 * case, with values taken from an expand source and a fake system. It covers program and module
 * names and versions, the clock, the computer and system, special folders, and the exception
 * fields. Placeholders it cannot fill, unknown names and unclosed percent signs stay in the text.
 * Text brought in from the exception or the user is never scanned again. The fake system counts
 * clock readings and folder questions, so the tests can check that it is asked only for what the
 * text needs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FakeSystem.h"
#include "ZEExpand.h"

namespace {

// Used only for failure messages. Each UTF-16 unit is cut down to a char, which is enough for
// these ASCII texts.
std::string Narrow(std::u16string_view text) {
  return std::string(text.begin(), text.end());
}

class ExpandTest : public ::testing::Test {
 protected:
  // plain points at the executable and has no exception fields. exception is a copy of it with
  // those fields filled. kLibrary is a second module for the module-name and version cases.
  ExpandTest() {
    system.Modules[kLibrary] = {u"C:\\Program Files\\Ovanta\\plugin.dll", std::nullopt, std::nullopt, {}};
    plain.System = &system;
    plain.Module = kExecutable;
    exception = plain;
    exception.ExceptClass = u"EAccessViolation";
    exception.ExceptMsg = u"Access violation at 0x00000000";
    exception.ErrorDetails = u"saved a file";
    exception.BugReport = u"date/time : today";
  }

  TFakeSystem system;
  TZEExpandSource plain;
  TZEExpandSource exception;
};

// Without exception fields, the exception placeholders stay in the text, rewritten in one
// spelling: %EXCEPTMSG% comes out as %exceptMsg%.
TEST_F(ExpandTest, EveryPlaceholderInAnyLetterCase) {
  const struct {
    std::u16string Text;
    std::u16string Plain;
    std::u16string Exception;
  } kCases[] = {
      {u"%appname%", u"ovanta.exe", u"ovanta.exe"},
      {u"%APPNAME% / %AppName%", u"ovanta.exe / ovanta.exe", u"ovanta.exe / ovanta.exe"},
      {u"%modname%", u"ovanta.exe", u"ovanta.exe"},
      {u"%appversion% %ModVersion%", u"1.0.0.0 1.0.0.0", u"1.0.0.0 1.0.0.0"},
      {u"%exceptClass%: %EXCEPTMSG%", u"%exceptClass%: %exceptMsg%",
       u"EAccessViolation: Access violation at 0x00000000"},
      {u"%bugReport%", u"%bugReport%", u"date/time : today"},
      {u"a%LF%b%lf%", u"a\r\nb\r\n", u"a\r\nb\r\n"},
      {u"%date%", u"2024-03-07", u"2024-03-07"},
      {u"%time%", u"09:05:02, 45ms", u"09:05:02, 45ms"},
      {u"%DateTime%", u"2024-03-07, 09:05:02, 45ms", u"2024-03-07, 09:05:02, 45ms"},
      {u"%computerName% on %os%", u"BUILDHOST on Windows 10 x64", u"BUILDHOST on Windows 10 x64"},
      {u"%errorDetails%", u"%errorDetails%", u"saved a file"},
      {u"%desktop%|%userAppData%|%commonappdata%",
       u"C:\\Users\\jo\\Desktop|C:\\Users\\jo\\AppData|C:\\ProgramData",
       u"C:\\Users\\jo\\Desktop|C:\\Users\\jo\\AppData|C:\\ProgramData"},
      // Not placeholders
      {u"%unknown% 100% %app name% %%", u"%unknown% 100% %app name% %%", u"%unknown% 100% %app name% %%"},
      {u"%%appname%%", u"%ovanta.exe%", u"%ovanta.exe%"},
      {u"%appname", u"%appname", u"%appname"},
      {u"", u"", u""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ExpandSettingText(c.Text, plain), c.Plain) << Narrow(c.Text);
    EXPECT_EQ(ExpandSettingText(c.Text, exception), c.Exception) << Narrow(c.Text);
  }
}

// An exception message, the user's details or the report may hold anything, also text that looks like a
// placeholder: it comes out as it went in.
TEST_F(ExpandTest, TextBroughtInIsNotExpandedAgain) {
  exception.ExceptMsg = u"%appname% at 100%date%";
  exception.ErrorDetails = u"typed %LF% and %desktop%";
  EXPECT_EQ(ExpandSettingText(u"%exceptMsg% / %errorDetails% / %appname%", exception),
            u"%appname% at 100%date% / typed %LF% and %desktop% / ovanta.exe");
  // Neither the clock nor a folder was asked, which shows the inserted texts were never scanned
  // for %date% or %desktop%.
  EXPECT_EQ(system.ClockReadings, 0);
  EXPECT_TRUE(system.FolderQuestions.empty());
}

TEST_F(ExpandTest, AnExceptionWithoutMessageReadsUnknown) {
  exception.ExceptMsg = u"";
  // An empty message is replaced by "Unknown" rather than by nothing.
  EXPECT_EQ(ExpandSettingText(u"%exceptMsg%", exception), u"Unknown");
}

TEST_F(ExpandTest, TheSystemIsAskedOnlyForThePlaceholdersTheTextHolds) {
  EXPECT_EQ(ExpandSettingText(u"bug report of %appname%", plain), u"bug report of ovanta.exe");
  EXPECT_TRUE(system.FolderQuestions.empty());
  EXPECT_EQ(system.ClockReadings, 0);

  ExpandSettingText(u"%userappdata%\\reports", plain);
  EXPECT_EQ(system.FolderQuestions, (std::map<TZESpecialFolder, int>{{TZESpecialFolder::UserAppData, 1}}));

  ExpandSettingText(u"%date% %time% %datetime%", plain);
  // The three clock placeholders take one reading between them.
  EXPECT_EQ(system.ClockReadings, 1);  // one reading, so that date and time agree
}

TEST_F(ExpandTest, AMissingSpecialFolderIsTheExecutablesDirectory) {
  system.Folders.erase(TZESpecialFolder::UserAppData);
  // The fallback is the directory of the executable, not of any other module. Other folders are
  // still taken from the system.
  EXPECT_EQ(ExpandSettingText(u"%userappdata%\\x", plain), u"C:\\Program Files\\Ovanta\\x");
  EXPECT_EQ(ExpandSettingText(u"%desktop%", plain), u"C:\\Users\\jo\\Desktop");
}

TEST_F(ExpandTest, VersionsComeFromTheVersionVariableTheVersionResourceOrAreUnknown) {
  const struct {
    std::function<void(TZEExpandSource&)> Prepare;
    std::u16string Expected;
  } kCases[] = {
      {[](TZEExpandSource&) {}, u"1.0.0.0 / ?"},  // the library has no version resource
      {[](TZEExpandSource& s) { s.AppVersionVar = u"1.0 beta"; }, u"1.0 beta / ?"},
      {[](TZEExpandSource& s) { s.ModuleVersionVar = u"7"; }, u"1.0.0.0 / 7"},
  };
  for (const auto& c : kCases) {
    TZEExpandSource source = plain;
    source.Module = kLibrary;
    c.Prepare(source);
    EXPECT_EQ(ExpandSettingText(u"%appversion% / %modversion%", source), c.Expected);
  }
  TZEExpandSource library = plain;
  library.Module = kLibrary;
  // %modname% follows Module, while %appname% always names the executable.
  EXPECT_EQ(ExpandSettingText(u"%modname% in %appname%", library), u"plugin.dll in ovanta.exe");
}

// The year is padded to four digits (999 becomes 0999) and the other fields to two. Milliseconds
// keep as many digits as they have: 7 stays "7ms".
TEST_F(ExpandTest, ClockFieldsArePaddedButMillisecondsAreNot) {
  const struct {
    TZELocalTime Time;
    std::u16string Expected;
  } kCases[] = {
      {{2024, 3, 7, 9, 5, 2, 45}, u"2024-03-07, 09:05:02, 45ms"},
      {{999, 12, 31, 23, 59, 59, 999}, u"0999-12-31, 23:59:59, 999ms"},
      {{2025, 1, 1, 0, 0, 0, 0}, u"2025-01-01, 00:00:00, 0ms"},
      {{2025, 1, 1, 0, 0, 0, 7}, u"2025-01-01, 00:00:00, 7ms"},
  };
  for (const auto& c : kCases) {
    system.Now = c.Time;
    EXPECT_EQ(ExpandSettingText(u"%datetime%", plain), c.Expected);
  }
}

}  // namespace
