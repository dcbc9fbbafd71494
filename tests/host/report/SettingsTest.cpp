/*
 * Exercises TIZESettings over a TFakeSystem in which the executable carries the resource the
 * program is built with and its assistant pages, and a library carries a resource with two keys.
 * Every settings object comes from one TZESettingsRegistry, which parses a module once while any
 * object refers to it, so a write through one object shows in every other object of that module.
 * Keys a module lacks read as built defaults, and a library's missing keys come from the main
 * settings once those exist. An exception created from the main settings layers its own writes
 * over the module's values, and texts expand placeholders such as %appname% for the module that
 * holds them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "FakeSystem.h"
#include "ReportBuiltValues.h"
#include "ResourceBytes.h"
#include "ZEException.h"
#include "ZEReportSave.h"
#include "ZESettings.h"
#include "stream/BinaryStream.h"

namespace {

using enum TZEButton;
using enum TZEDupDef;
using enum TZEShowSetting;

// The settings of an executable built with this program's resource, and of a library whose own resource holds
// a few keys only.
class SettingsTest : public ::testing::Test {
 protected:
  // Every test starts from the same modules: the built resource and pages for the executable, plus
  // a screenshot page written as an object stream, since the built pages hold only the contact and
  // details forms.
  SettingsTest() {
    system.Modules[kExecutable].Resource = BuiltSettingsResource();
    system.Modules[kExecutable].RcData = BuiltFormResources();
    system.Modules[kExecutable].RcData[u"TZESCRSHOTFORM"] =
        WriteObjectStream({"TZEScrShotForm", "ScrShotForm", {}, {}});
    // The library's own TitleBar is %modname% alone, so its expansion shows which module the text
    // is read for.
    system.Modules[kLibrary] = {
        u"C:\\Program Files\\Ovanta\\plugin.dll",
        u"2.5.0.1",
        SettingsResource(Entry("SmtpPort", 2, "\x07") + Entry("TitleBar", 6, "\x09%modname%")),
        {}};
  }

  // Each call makes a new settings object, and the shared registry decides whether the module's
  // resource is parsed again.
  std::shared_ptr<TIZESettings> Main() { return TIZESettings::CreateMain(system, registry); }
  std::shared_ptr<TIZESettings> Library() { return TIZESettings::Create(system, registry, kLibrary); }

  TFakeSystem system;
  // One registry over the fixture's system, shared by every settings and exception object in a
  // test.
  std::shared_ptr<TZESettingsRegistry> registry = std::make_shared<TZESettingsRegistry>(system);
};

// Each built key reads as built through its own getter, and as false, zero or empty through the
// getters of the other types, so no key reads as a value of another type. Text is compared after
// expansion, with the executable's file name given for both names that ExpectedBuiltText takes.
TEST_F(SettingsTest, EveryKeyReadsAsBuiltAndAsNothingElse) {
  const auto settings = Main();
  ASSERT_TRUE(settings->IsValid());
  for (const TReportBuiltValue& built : kReportBuiltValues) {
    SCOPED_TRACE(std::string(built.Key));
    switch (built.Kind) {
      case kBool:
        EXPECT_EQ(settings->GetPropBool(built.Key), built.Bool);
        EXPECT_EQ(settings->GetPropInt(built.Key), 0);
        EXPECT_EQ(settings->GetPropStr(built.Key), u"");
        break;
      case kInt:
        EXPECT_EQ(settings->GetPropInt(built.Key), built.Int);
        // GetPropDw gives the same 32 bits as an unsigned number.
        EXPECT_EQ(settings->GetPropDw(built.Key), static_cast<std::uint32_t>(built.Int));
        EXPECT_FALSE(settings->GetPropBool(built.Key));
        EXPECT_EQ(settings->GetPropStr(built.Key), u"");
        break;
      case kText:
        EXPECT_EQ(settings->GetPropStr(built.Key),
                  ExpectedBuiltText(built.Text, u"ovanta.exe", u"ovanta.exe"));
        EXPECT_FALSE(settings->GetPropBool(built.Key));
        EXPECT_EQ(settings->GetPropInt(built.Key), 0);
        break;
    }
  }
}

TEST_F(SettingsTest, TheNamedEdgesOfTheBuiltSettings) {
  const auto settings = Main();
  EXPECT_EQ(settings->GetPropInt("SmtpPort"), 25);          // the first of two entries
  EXPECT_EQ(settings->GetAutoDelay(), 60);                  // absent: the default
  EXPECT_EQ(settings->GetPropStr("MailFrom"), u"");         // absent: the default
  EXPECT_FALSE(settings->GetPropBool("FocusedBtn"));        // an integer read as a boolean
  EXPECT_EQ(settings->GetFocusedButton(), bSaveBugReport);  // ... and as what it is
  EXPECT_EQ(settings->GetTitleBar(), u"ovanta.exe");
  EXPECT_EQ(settings->GetDupFreezeDef(), ddAllStacksIdentical);
  EXPECT_EQ(settings->GetFilter1ShowSetting(), ssSimpleBox);
  EXPECT_EQ(settings->FreezeTimeout(), 60000u);
  EXPECT_TRUE(settings->LinkInSettings());
  EXPECT_TRUE(settings->LinkInMapFile());
  EXPECT_FALSE(settings->CrashOnOverrun());
  EXPECT_FALSE(settings->CrashOnUnderrun());
  EXPECT_EQ(settings->GetFrozenMsg(), u"The application seems to be frozen.");
}

using TValue = std::variant<bool, std::int32_t, std::u16string>;
// Pairs a key with its named getter and setter, so the loop can check them against GetPropBool and
// SetPropBool on the same key.
struct TBoolAccessor {
  std::string_view Key;
  std::function<bool(const IZESettings&)> Get;
  std::function<bool(IZESettings&, bool)> Set;
};
struct TIntAccessor {
  std::string_view Key;
  std::function<std::int32_t(const IZESettings&)> Get;
  std::function<bool(IZESettings&, std::int32_t)> Set;
};
struct TTextAccessor {
  std::string_view Key;
  std::function<std::u16string(const IZESettings&)> Get;
  std::function<bool(IZESettings&, std::u16string_view)> Set;
};
// Module-level values have getters only; the variant lets a single loop flip a value of any of the
// three types.
struct TModuleReader {
  std::string_view Key;
  std::function<TValue(const IZEModuleSettings&)> Get;
};

// clang-format off
// Every getter reads its key and every setter writes it: both are tried on values the key does not hold.
const TBoolAccessor kBoolAccessors[] = {
    {"AutoSave", [](const IZESettings& s) { return s.GetAutoSave(); }, [](IZESettings& s, bool v) { return s.SetAutoSave(v); }},
    {"AutoSaveIfNotSent", [](const IZESettings& s) { return s.GetAutoSaveIfNotSent(); }, [](IZESettings& s, bool v) { return s.SetAutoSaveIfNotSent(v); }},
    {"AutoSend", [](const IZESettings& s) { return s.GetAutoSend(); }, [](IZESettings& s, bool v) { return s.SetAutoSend(v); }},
    {"AutoSendBox", [](const IZESettings& s) { return s.GetAutoSendPrgrBox(); }, [](IZESettings& s, bool v) { return s.SetAutoSendPrgrBox(v); }},
    {"AutoClip", [](const IZESettings& s) { return s.GetAutoClipboard(); }, [](IZESettings& s, bool v) { return s.SetAutoClipboard(v); }},
    {"PauseThreads", [](const IZESettings& s) { return s.GetSuspendThreads(); }, [](IZESettings& s, bool v) { return s.SetSuspendThreads(v); }},
    {"PlWaitBox", [](const IZESettings& s) { return s.GetShowPleaseWaitBox(); }, [](IZESettings& s, bool v) { return s.SetShowPleaseWaitBox(v); }},
    {"AutoContinue", [](const IZESettings& s) { return s.GetAutoContinue(); }, [](IZESettings& s, bool v) { return s.SetAutoContinue(v); }},
    {"SendBtnVis", [](const IZESettings& s) { return s.GetSendBtnVisible(); }, [](IZESettings& s, bool v) { return s.SetSendBtnVisible(v); }},
    {"SaveBtnVis", [](const IZESettings& s) { return s.GetSaveBtnVisible(); }, [](IZESettings& s, bool v) { return s.SetSaveBtnVisible(v); }},
    {"PrintBtnVis", [](const IZESettings& s) { return s.GetPrintBtnVisible(); }, [](IZESettings& s, bool v) { return s.SetPrintBtnVisible(v); }},
    {"ShowBtnVis", [](const IZESettings& s) { return s.GetShowBtnVisible(); }, [](IZESettings& s, bool v) { return s.SetShowBtnVisible(v); }},
    {"ContinueBtnVis", [](const IZESettings& s) { return s.GetContinueBtnVisible(); }, [](IZESettings& s, bool v) { return s.SetContinueBtnVisible(v); }},
    {"RestartBtnVis", [](const IZESettings& s) { return s.GetRestartBtnVisible(); }, [](IZESettings& s, bool v) { return s.SetRestartBtnVisible(v); }},
    {"CloseBtnVis", [](const IZESettings& s) { return s.GetCloseBtnVisible(); }, [](IZESettings& s, bool v) { return s.SetCloseBtnVisible(v); }},
    {"UglyBtns", [](const IZESettings& s) { return s.GetNoOwnerDrawButtons(); }, [](IZESettings& s, bool v) { return s.SetNoOwnerDrawButtons(v); }},
    {"AutoShowBugRep", [](const IZESettings& s) { return s.GetAutoShowBugReport(); }, [](IZESettings& s, bool v) { return s.SetAutoShowBugReport(v); }},
    {"ListThreads", [](const IZESettings& s) { return s.GetListThreads(); }, [](IZESettings& s, bool v) { return s.SetListThreads(v); }},
    {"CpuRegs", [](const IZESettings& s) { return s.GetShowCpuRegisters(); }, [](IZESettings& s, bool v) { return s.SetShowCpuRegisters(v); }},
    {"StackDump", [](const IZESettings& s) { return s.GetShowStackDump(); }, [](IZESettings& s, bool v) { return s.SetShowStackDump(v); }},
    {"ShowDisAsm", [](const IZESettings& s) { return s.GetShowDisAsm(); }, [](IZESettings& s, bool v) { return s.SetShowDisAsm(v); }},
    {"HideUglyItems", [](const IZESettings& s) { return s.GetHideUglyItems(); }, [](IZESettings& s, bool v) { return s.SetHideUglyItems(v); }},
    {"ShowRelAddrs", [](const IZESettings& s) { return s.GetShowRelativeAddrs(); }, [](IZESettings& s, bool v) { return s.SetShowRelativeAddrs(v); }},
    {"ShowRelLines", [](const IZESettings& s) { return s.GetShowRelativeLines(); }, [](IZESettings& s, bool v) { return s.SetShowRelativeLines(v); }},
    {"FormatDisAsm", [](const IZESettings& s) { return s.GetFormatDisassembly(); }, [](IZESettings& s, bool v) { return s.SetFormatDisassembly(v); }},
    {"AppendBugReps", [](const IZESettings& s) { return s.GetAppendBugReports(); }, [](IZESettings& s, bool v) { return s.SetAppendBugReports(v); }},
    {"NoDupExcepts", [](const IZESettings& s) { return s.GetNoDupExcepts(); }, [](IZESettings& s, bool v) { return s.SetNoDupExcepts(v); }},
    {"NoDupFreezes", [](const IZESettings& s) { return s.GetNoDupFreezes(); }, [](IZESettings& s, bool v) { return s.SetNoDupFreezes(v); }},
};
// Keys holding an enum are read and written as their integer value.
const TIntAccessor kIntAccessors[] = {
    {"AutoRestart", [](const IZESettings& s) { return s.GetAutoRestart(); }, [](IZESettings& s, std::int32_t v) { return s.SetAutoRestart(v); }},
    {"AutoClose", [](const IZESettings& s) { return s.GetAutoClose(); }, [](IZESettings& s, std::int32_t v) { return s.SetAutoClose(v); }},
    {"AutoDelay", [](const IZESettings& s) { return s.GetAutoDelay(); }, [](IZESettings& s, std::int32_t v) { return s.SetAutoDelay(v); }},
    {"FocusedBtn", [](const IZESettings& s) { return static_cast<std::int32_t>(s.GetFocusedButton()); },
     [](IZESettings& s, std::int32_t v) { return s.SetFocusedButton(static_cast<TZEButton>(v)); }},
    {"LimitDisAsm", [](const IZESettings& s) { return s.GetLimitDisassembly(); }, [](IZESettings& s, std::int32_t v) { return s.SetLimitDisassembly(v); }},
    {"BugRepFileSize", [](const IZESettings& s) { return s.GetBugReportFileSize(); }, [](IZESettings& s, std::int32_t v) { return s.SetBugReportFileSize(v); }},
    {"DupExceptDef", [](const IZESettings& s) { return static_cast<std::int32_t>(s.GetDupExceptDef()); },
     [](IZESettings& s, std::int32_t v) { return s.SetDupExceptDef(static_cast<TZEDupDef>(v)); }},
    {"DupFreezeDef", [](const IZESettings& s) { return static_cast<std::int32_t>(s.GetDupFreezeDef()); },
     [](IZESettings& s, std::int32_t v) { return s.SetDupFreezeDef(static_cast<TZEDupDef>(v)); }},
};
const TTextAccessor kTextAccessors[] = {
    {"SendAssis", [](const IZESettings& s) { return s.GetSendAssistant(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSendAssistant(v); }},
    {"SaveAssis", [](const IZESettings& s) { return s.GetSaveAssistant(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSaveAssistant(v); }},
    {"PrintAssis", [](const IZESettings& s) { return s.GetPrintAssistant(); }, [](IZESettings& s, std::u16string_view v) { return s.SetPrintAssistant(v); }},
    {"BugRepFile", [](const IZESettings& s) { return s.GetBugReportFile(); }, [](IZESettings& s, std::u16string_view v) { return s.SetBugReportFile(v); }},
    {"TitleBar", [](const IZESettings& s) { return s.GetTitleBar(); }, [](IZESettings& s, std::u16string_view v) { return s.SetTitleBar(v); }},
    {"ExceptMsg", [](const IZESettings& s) { return s.GetExceptMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetExceptMsg(v); }},
    {"FrozenMsg", [](const IZESettings& s) { return s.GetFrozenMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetFrozenMsg(v); }},
    {"BitFaultMsg", [](const IZESettings& s) { return s.GetBitFaultMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetBitFaultMsg(v); }},
    {"SendBtnTxt", [](const IZESettings& s) { return s.GetSendBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSendBtnCaption(v); }},
    {"SaveBtnTxt", [](const IZESettings& s) { return s.GetSaveBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSaveBtnCaption(v); }},
    {"PrintBtnTxt", [](const IZESettings& s) { return s.GetPrintBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetPrintBtnCaption(v); }},
    {"ShowBtnTxt", [](const IZESettings& s) { return s.GetShowBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetShowBtnCaption(v); }},
    {"ContinueBtnTxt", [](const IZESettings& s) { return s.GetContinueBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetContinueBtnCaption(v); }},
    {"RestartBtnTxt", [](const IZESettings& s) { return s.GetRestartBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetRestartBtnCaption(v); }},
    {"CloseBtnTxt", [](const IZESettings& s) { return s.GetCloseBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetCloseBtnCaption(v); }},
    {"OkBtnTxt", [](const IZESettings& s) { return s.GetOkBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetOkBtnCaption(v); }},
    {"DetailsBtnTxt", [](const IZESettings& s) { return s.GetDetailsBtnCaption(); }, [](IZESettings& s, std::u16string_view v) { return s.SetDetailsBtnCaption(v); }},
    {"PlWaitTitle", [](const IZESettings& s) { return s.GetPleaseWaitTitle(); }, [](IZESettings& s, std::u16string_view v) { return s.SetPleaseWaitTitle(v); }},
    {"PlWaitText", [](const IZESettings& s) { return s.GetPleaseWaitText(); }, [](IZESettings& s, std::u16string_view v) { return s.SetPleaseWaitText(v); }},
    {"BugTrTitle", [](const IZESettings& s) { return s.GetBugTrackerTitle(); }, [](IZESettings& s, std::u16string_view v) { return s.SetBugTrackerTitle(v); }},
    {"BugTrDescr", [](const IZESettings& s) { return s.GetBugTrackerDescription(); }, [](IZESettings& s, std::u16string_view v) { return s.SetBugTrackerDescription(v); }},
    {"MailSubj", [](const IZESettings& s) { return s.GetMailSubject(); }, [](IZESettings& s, std::u16string_view v) { return s.SetMailSubject(v); }},
    {"MailBody", [](const IZESettings& s) { return s.GetMailBody(); }, [](IZESettings& s, std::u16string_view v) { return s.SetMailBody(v); }},
    {"SendBoxTitle", [](const IZESettings& s) { return s.GetSendBoxTitle(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSendBoxTitle(v); }},
    {"PrepAttMsg", [](const IZESettings& s) { return s.GetPrepareAttachMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetPrepareAttachMsg(v); }},
    {"MxLookMsg", [](const IZESettings& s) { return s.GetMxLookupMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetMxLookupMsg(v); }},
    {"ConnMsg", [](const IZESettings& s) { return s.GetConnectMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetConnectMsg(v); }},
    {"SendMailMsg", [](const IZESettings& s) { return s.GetSendMailMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSendMailMsg(v); }},
    {"FieldMsg", [](const IZESettings& s) { return s.GetFieldsMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetFieldsMsg(v); }},
    {"SendAttMsg", [](const IZESettings& s) { return s.GetSendAttachMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSendAttachMsg(v); }},
    {"SendFinalMsg", [](const IZESettings& s) { return s.GetSendFinalizeMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSendFinalizeMsg(v); }},
    {"SendFailMsg", [](const IZESettings& s) { return s.GetSendFailureMsg(); }, [](IZESettings& s, std::u16string_view v) { return s.SetSendFailureMsg(v); }},
};
const TModuleReader kModuleReaders[] = {
    {"Enabled", [](const IZEModuleSettings& s) { return TValue(s.Enabled()); }},
    {"CheckFileCrc", [](const IZEModuleSettings& s) { return TValue(s.CheckFileCrc()); }},
    {"CheckFreeze", [](const IZEModuleSettings& s) { return TValue(s.CheckForFreeze()); }},
    {"FreezeTimeout", [](const IZEModuleSettings& s) { return TValue(static_cast<std::int32_t>(s.FreezeTimeout())); }},
    {"ReportLeaks", [](const IZEModuleSettings& s) { return TValue(s.ReportLeaks()); }},
    {"WindowsLogo", [](const IZEModuleSettings& s) { return TValue(s.GetWindowsLogo()); }},
    {"F1Classes", [](const IZEModuleSettings& s) { return TValue(s.GetFilter1Classes()); }},
    {"F1NoBugRep", [](const IZEModuleSettings& s) { return TValue(s.GetFilter1NoBugReport()); }},
    {"F1NoScrShot", [](const IZEModuleSettings& s) { return TValue(s.GetFilter1NoScreenShot()); }},
    {"F1NoHandlers", [](const IZEModuleSettings& s) { return TValue(s.GetFilter1NoHandlers()); }},
    {"F1NoSuspend", [](const IZEModuleSettings& s) { return TValue(s.GetFilter1NoSuspend()); }},
    {"F1Assis", [](const IZEModuleSettings& s) { return TValue(s.GetFilter1Assistant()); }},
    {"F1ShowCfg", [](const IZEModuleSettings& s) { return TValue(static_cast<std::int32_t>(s.GetFilter1ShowSetting())); }},
    {"F2Classes", [](const IZEModuleSettings& s) { return TValue(s.GetFilter2Classes()); }},
    {"F2NoBugRep", [](const IZEModuleSettings& s) { return TValue(s.GetFilter2NoBugReport()); }},
    {"F2NoScrShot", [](const IZEModuleSettings& s) { return TValue(s.GetFilter2NoScreenShot()); }},
    {"F2NoHandlers", [](const IZEModuleSettings& s) { return TValue(s.GetFilter2NoHandlers()); }},
    {"F2NoSuspend", [](const IZEModuleSettings& s) { return TValue(s.GetFilter2NoSuspend()); }},
    {"F2Assis", [](const IZEModuleSettings& s) { return TValue(s.GetFilter2Assistant()); }},
    {"F2ShowCfg", [](const IZEModuleSettings& s) { return TValue(static_cast<std::int32_t>(s.GetFilter2ShowSetting())); }},
    {"GnNoBugRep", [](const IZEModuleSettings& s) { return TValue(s.GetGeneralNoBugReport()); }},
    {"GnNoScrShot", [](const IZEModuleSettings& s) { return TValue(s.GetGeneralNoScreenShot()); }},
    {"GnNoHandlers", [](const IZEModuleSettings& s) { return TValue(s.GetGeneralNoHandlers()); }},
    {"GnNoSuspend", [](const IZEModuleSettings& s) { return TValue(s.GetGeneralNoSuspend()); }},
    {"GnAssis", [](const IZEModuleSettings& s) { return TValue(s.GetGeneralAssistant()); }},
    {"GnShowCfg", [](const IZEModuleSettings& s) { return TValue(static_cast<std::int32_t>(s.GetGeneralShowSetting())); }},
};
// clang-format on

TEST_F(SettingsTest, EachAccessorReadsAndWritesItsOwnKey) {
  const auto settings = Main();
  for (const TBoolAccessor& accessor : kBoolAccessors) {
    SCOPED_TRACE(std::string(accessor.Key));
    // The built value read through the generic getter is the reference that the named getter must
    // match.
    const bool built = settings->GetPropBool(accessor.Key);
    EXPECT_EQ(accessor.Get(*settings), built);
    // Writing the opposite must succeed and show under the key itself. The generic write back must
    // then show through the named getter, which proves both go to the same key.
    EXPECT_TRUE(accessor.Set(*settings, !built));
    EXPECT_EQ(settings->GetPropBool(accessor.Key), !built);
    EXPECT_TRUE(settings->SetPropBool(accessor.Key, built));
    EXPECT_EQ(accessor.Get(*settings), built);
  }
  for (const TIntAccessor& accessor : kIntAccessors) {
    SCOPED_TRACE(std::string(accessor.Key));
    const std::int32_t built = settings->GetPropInt(accessor.Key);
    EXPECT_EQ(accessor.Get(*settings), built);
    // Adding 3 gives a value the key does not hold, whatever it was built with.
    EXPECT_TRUE(accessor.Set(*settings, built + 3));
    EXPECT_EQ(settings->GetPropInt(accessor.Key), built + 3);
  }
  for (const TTextAccessor& accessor : kTextAccessors) {
    SCOPED_TRACE(std::string(accessor.Key));
    EXPECT_EQ(accessor.Get(*settings), settings->GetPropStr(accessor.Key));
    // A text naming the key, so a setter that wrote some other key would leave this one unchanged
    // and fail the check.
    const std::u16string written = u"text of " + std::u16string(accessor.Key.begin(), accessor.Key.end());
    EXPECT_TRUE(accessor.Set(*settings, written));
    EXPECT_EQ(settings->GetPropStr(accessor.Key), written);
  }
  for (const TModuleReader& reader : kModuleReaders) {
    SCOPED_TRACE(std::string(reader.Key));
    const TValue before = reader.Get(*settings);
    // Module values are changed through the generic setter of their own type, and the named reader
    // must then give something else.
    if (std::holds_alternative<bool>(before))
      settings->SetPropBool(reader.Key, !std::get<bool>(before));
    else if (std::holds_alternative<std::int32_t>(before))
      settings->SetPropInt(reader.Key, std::get<std::int32_t>(before) + 3);
    else
      settings->SetPropStr(reader.Key, u"changed");
    EXPECT_NE(reader.Get(*settings), before);
  }
}

// Overrun checking is on only with CrashOnBuffer set and CrashOnUnderrun clear, and underrun
// checking only with both set, so the table never has both on at once.
TEST_F(SettingsTest, TheCheckingMemoryManagerIsOnWithCrashOnBufferAndLooksOneWay) {
  const auto settings = Main();
  const struct {
    bool Buffer, Underrun, Overrun, UnderrunOn;
  } kCases[] = {{false, false, false, false},
                {false, true, false, false},
                {true, false, true, false},
                {true, true, false, true}};
  for (const auto& c : kCases) {
    settings->SetPropBool("CrashOnBuffer", c.Buffer);
    settings->SetPropBool("CrashOnUnderrun", c.Underrun);
    EXPECT_EQ(settings->CrashOnOverrun(), c.Overrun) << c.Buffer << c.Underrun;
    EXPECT_EQ(settings->CrashOnUnderrun(), c.UnderrunOn) << c.Buffer << c.Underrun;
  }
  // Any text in MinDebugInfo turns off LinkInMapFile, and NoSettings set to true turns off
  // LinkInSettings.
  EXPECT_TRUE(settings->SetPropStr("MinDebugInfo", u"x"));
  EXPECT_FALSE(settings->LinkInMapFile());
  EXPECT_TRUE(settings->SetPropBool("NoSettings", true));
  EXPECT_FALSE(settings->LinkInSettings());
}

TEST_F(SettingsTest, AWriteTakesEffectOnlyOnAKeyOfItsTypeOrANewOne) {
  const auto settings = Main();
  // A second object for the same module, used to show that the module's values are shared.
  const auto other = TIZESettings::Create(system, registry, kExecutable);
  // A boolean or text write to the integer FocusedBtn is refused and leaves 1, and an integer
  // write to the text TitleBar is refused as well.
  EXPECT_FALSE(settings->SetPropBool("FocusedBtn", true));
  EXPECT_FALSE(settings->SetPropStr("FocusedBtn", u"2"));
  EXPECT_EQ(settings->GetPropInt("FocusedBtn"), 1);
  EXPECT_FALSE(settings->SetPropInt("TitleBar", 3));
  EXPECT_EQ(settings->GetTitleBar(), u"ovanta.exe");

  EXPECT_TRUE(settings->SetPropInt("AutoDelay", 9));  // only a default before: now the module's own
  // A key the module never had is created.
  EXPECT_TRUE(settings->SetPropStr("NewKey", u"fresh"));
  // All 32 bits are stored, so 0xFFFFFFFF reads back as -1 when read signed.
  EXPECT_TRUE(settings->SetPropDw("BugRepFileSize", 0xFFFFFFFFu));
  // Every settings object of the module sees the module's values.
  EXPECT_EQ(other->GetAutoDelay(), 9);
  EXPECT_EQ(other->GetPropStr("NewKey"), u"fresh");
  EXPECT_EQ(other->GetPropInt("BugRepFileSize"), -1);
  EXPECT_EQ(other->GetPropDw("BugRepFileSize"), 0xFFFFFFFFu);
}

// Without a resource, every read gives the built-in default and every write fails, even of a new
// key. No message is shown, unlike the damaged resource in the resource tests.
TEST_F(SettingsTest, AModuleWithoutResourceIsNotValidReadsTheDefaultsAndTakesNoWrite) {
  system.Modules[kExecutable].Resource.reset();
  const auto settings = Main();
  EXPECT_FALSE(settings->IsValid());
  EXPECT_FALSE(settings->Enabled());
  EXPECT_EQ(settings->GetBugReportFile(), u"bugreport.mbr");
  EXPECT_EQ(settings->GetAutoDelay(), 60);
  EXPECT_FALSE(settings->SetPropInt("AutoDelay", 5));
  EXPECT_FALSE(settings->SetPropStr("Fresh", u"x"));
  EXPECT_EQ(settings->GetAutoDelay(), 60);
  EXPECT_TRUE(system.Messages.empty());
}

// A null registry gives settings that are not valid and refuse writes, yet text placeholders still
// expand with the executable's name.
TEST_F(SettingsTest, WithoutTheRegistryTheSettingsAreNotValid) {
  const auto settings = TIZESettings::CreateMain(system, nullptr);
  EXPECT_FALSE(settings->IsValid());
  EXPECT_FALSE(settings->Enabled());
  EXPECT_FALSE(settings->SetPropBool("Enabled", true));
  EXPECT_EQ(settings->GetTitleBar(), u"ovanta.exe");
}

TEST_F(SettingsTest, AnotherModuleCompletesItsOwnKeysFromTheMainSettings) {
  const auto beforeMain = Library();
  EXPECT_EQ(beforeMain->GetPropInt("FocusedBtn"), 0);  // no main settings yet: the default

  const auto main = Main();
  const auto library = Library();
  EXPECT_EQ(library->GetPropInt("SmtpPort"), 7);     // its own
  EXPECT_EQ(library->GetPropInt("FocusedBtn"), 1);   // the main module's value, not the default
  EXPECT_EQ(library->GetAutoDelay(), 60);            // the main module's default
  EXPECT_EQ(library->GetTitleBar(), u"plugin.dll");  // its own text, expanded for itself
  EXPECT_EQ(library->GetBitFaultMsg(), u"The file \"ovanta.exe\" seems to be corrupt!");  // expanded by main
  EXPECT_EQ(main->GetPropInt("SmtpPort"), 25);
  // The library's write gives it its own FocusedBtn and leaves the main value at 1.
  EXPECT_TRUE(library->SetPropInt("FocusedBtn", 4));
  EXPECT_EQ(library->GetPropInt("FocusedBtn"), 4);
  EXPECT_EQ(main->GetPropInt("FocusedBtn"), 1);
}

// VersionVar holds an integer offset into the module's texts. %modversion% takes the text found
// there and falls back to the module's version resource when nothing is at that offset.
TEST_F(SettingsTest, AVersionVariableNamesTheModulesVersionInsteadOfItsVersionResource) {
  const auto main = Main();
  system.Modules[kLibrary].Resource = SettingsResource(
      Entry("VersionVar", 3, "\x34\x12") + Entry("TitleBar", 6, "\x1B%modversion% / %appversion%"));
  // The temporary settings object is released at the end of this statement, so the next Library()
  // call parses the library's resource again and sees the text added below.
  EXPECT_EQ(Library()->GetTitleBar(), u"2.5.0.1 / 1.0.0.0");  // nothing at that offset
  system.Modules[kLibrary].Texts[0x1234] = "2.5 beta";
  const auto library = Library();
  EXPECT_EQ(library->VersionVar(), u"2.5 beta");
  EXPECT_EQ(library->GetTitleBar(), u"2.5 beta / 1.0.0.0");
}

// ResourceLoads counts parses: the second object reuses the first object's parse and still sees
// the change made through the released first one. Once the last object is gone, the module is
// parsed afresh and the written 5 is lost.
TEST_F(SettingsTest, AModuleIsParsedOnceWhileReferencedAndAgainAfterItsLastRelease) {
  auto first = Main();
  auto second = TIZESettings::Create(system, registry, kExecutable);
  EXPECT_EQ(system.ResourceLoads, 1);
  first->SetPropInt("AutoDelay", 5);
  first.reset();
  EXPECT_EQ(second->GetAutoDelay(), 5);
  second.reset();
  const auto third = TIZESettings::Create(system, registry, kExecutable);
  EXPECT_EQ(system.ResourceLoads, 2);
  EXPECT_EQ(third->GetAutoDelay(), 60);
}

TEST_F(SettingsTest, ReloadParsesTheResourceAgain) {
  const auto settings = Main();
  settings->SetPropInt("SmtpPort", 587);
  settings->SetPropStr("NewKey", u"fresh");
  // Reload re-reads the resource, dropping both the changed SmtpPort and the new key.
  settings->Reload();
  EXPECT_EQ(settings->GetPropInt("SmtpPort"), 25);
  EXPECT_EQ(settings->GetPropStr("NewKey"), u"");
}

// FrozenMsg is returned exactly as stored, while ExceptMsg expands %appname% but keeps %bugReport%
// as it is.
TEST_F(SettingsTest, TheFreezeMessageIsNeverExpandedAndTheBugReportPlaceholderStays) {
  const auto settings = Main();
  settings->SetPropStr("FrozenMsg", u"%appname% hangs since %time%");
  settings->SetPropStr("ExceptMsg", u"%appname% failed: %bugReport%");
  EXPECT_EQ(settings->GetFrozenMsg(), u"%appname% hangs since %time%");
  EXPECT_EQ(settings->GetExceptMsg(), u"ovanta.exe failed: %bugReport%");
}

// Writes through an exception succeed and stay on that exception, so the main settings and a later
// exception made from them still read 60 and the built message.
TEST_F(SettingsTest, AValueSetOnAnExceptionStaysWithThatException) {
  const auto main = Main();
  const auto first = TIZEException::Create(main, u"EAccessViolation", u"Access violation");
  EXPECT_TRUE(first->SetPropInt("AutoDelay", 5));
  EXPECT_TRUE(first->SetPropStr("ExceptMsg", u"Once more"));
  EXPECT_EQ(first->GetAutoDelay(), 5);
  EXPECT_EQ(first->GetExceptMsg(), u"Once more");
  EXPECT_EQ(main->GetAutoDelay(), 60);
  EXPECT_EQ(main->GetExceptMsg(), u"An error occurred in the application.");
  const auto next = TIZEException::Create(main, u"EAccessViolation", u"Access violation");
  EXPECT_EQ(next->GetAutoDelay(), 60);
  // The module's values, also those changed later, show through where the exception has none.
  main->SetPropInt("LimitDisAsm", 9);
  EXPECT_EQ(first->GetLimitDisassembly(), 9);
  EXPECT_EQ(first->GetFocusedButton(), bSaveBugReport);
}

// An exception's texts fill %exceptMsg% with its message, or "Unknown" when the message is empty,
// and %exceptClass% with its class; the main settings leave %exceptMsg% unexpanded. The text given
// to SetErrorDetails ends the bug tracker description.
TEST_F(SettingsTest, AnExceptionExpandsItsClassMessageAndTheUsersDetails) {
  const auto main = Main();
  const auto exception = TIZEException::Create(main, u"EConvertError", u"'x' is not a number");
  exception->SetErrorDetails(u"typed x");
  EXPECT_EQ(exception->GetBugTrackerTitle(), u"ovanta.exe, 'x' is not a number");
  EXPECT_EQ(exception->GetBugTrackerDescription(), u"error details: \r\ntyped x");
  EXPECT_EQ(main->GetBugTrackerTitle(), u"ovanta.exe, %exceptMsg%");
  const auto silent = TIZEException::Create(main, u"EAbort", u"");
  EXPECT_EQ(silent->GetBugTrackerTitle(), u"ovanta.exe, Unknown");
  EXPECT_TRUE(silent->SetPropStr("TitleBar", u"%exceptClass% in %appname%"));
  EXPECT_EQ(silent->GetTitleBar(), u"EAbort in ovanta.exe");
}

// Plugins holds the enabled names joined by "|". A name counts as enabled only on an exact,
// case-sensitive match, so "Modules", "module" and the empty name do not.
TEST_F(SettingsTest, PluginsAreSwitchedByTheirEntriesInPlugins) {
  const auto settings = Main();
  const struct {
    std::u16string Name;
    bool Enabled;
  } kBuilt[] = {{u"modules", true},  {u"processes", true}, {u"hardware", true},
                {u"Modules", false}, {u"module", false},   {u"", false}};
  for (const auto& c : kBuilt)
    EXPECT_EQ(settings->GetPluginEnabled(c.Name), c.Enabled) << std::string(c.Name.begin(), c.Name.end());
  EXPECT_TRUE(settings->SetPluginEnabled(u"processes", false));
  // Enabling a name appends it once; a second enable leaves the list as it is and still succeeds.
  EXPECT_TRUE(settings->SetPluginEnabled(u"threads", true));
  EXPECT_TRUE(settings->SetPluginEnabled(u"threads", true));
  EXPECT_EQ(settings->GetPropStr("Plugins"), u"modules|hardware|threads");
  EXPECT_FALSE(settings->GetPluginEnabled(u"processes"));
  EXPECT_TRUE(settings->SetPluginEnabled(u"modules", false));
  EXPECT_TRUE(settings->SetPluginEnabled(u"hardware", false));
  // Disabling the last name leaves an empty list, and a later enable starts it afresh without a
  // separator.
  EXPECT_TRUE(settings->SetPluginEnabled(u"threads", false));
  EXPECT_EQ(settings->GetPropStr("Plugins"), u"");
  EXPECT_TRUE(settings->SetPluginEnabled(u"hardware", true));
  EXPECT_EQ(settings->GetPropStr("Plugins"), u"hardware");
}

// Both lists split at "|", drop empty pieces and expand placeholders. They are built on the first
// call and kept, so the later change to AddAttachs is not seen.
TEST_F(SettingsTest, AdditionalAttachmentsAndFieldsAreTakenApartOnFirstUse) {
  const auto settings = Main();
  settings->SetPropStr("AddAttachs", u"a.txt||%appname%.log");
  settings->SetPropStr("AddFields", u"one|two");
  EXPECT_EQ(settings->GetAdditionalAttachments(), (std::vector<std::u16string>{u"a.txt", u"ovanta.exe.log"}));
  EXPECT_EQ(settings->GetAdditionalFields(), (std::vector<std::u16string>{u"one", u"two"}));
  settings->SetPropStr("AddAttachs", u"later.txt");
  EXPECT_EQ(settings->GetAdditionalAttachments(), (std::vector<std::u16string>{u"a.txt", u"ovanta.exe.log"}));
}

// Calls value(), so it throws std::bad_optional_access when no assistant was found; it is only
// used where one is expected.
std::vector<std::u16string> FormNames(const std::optional<TZEAssistant>& assistant) {
  std::vector<std::u16string> names;
  for (const TZEAssistantForm& form : assistant.value().Forms)
    names.push_back(form.Name);
  return names;
}

// Assistants are matched by their name, not by their title, and an unknown name gives nothing.
TEST_F(SettingsTest, AssistantsAreFoundByNameAndShowTheScreenshotFormOnlyWithAScreenshot) {
  const auto main = Main();
  const auto save = main->GetAssistant(u"SaveAssistant");
  ASSERT_TRUE(save);
  EXPECT_EQ(save->Title, u"Save Assistant");
  EXPECT_EQ(FormNames(save), (std::vector<std::u16string>{u"ContactForm", u"DetailsForm"}));
  EXPECT_EQ(main->GetAssistant(u"PrintAssistant")->Title, u"Print Assistant");
  EXPECT_FALSE(main->GetAssistant(u"MailAssistant"));
  EXPECT_FALSE(main->GetAssistant(u"Save Assistant"));

  const std::vector<std::u16string> withScreenshot = {u"ContactForm", u"DetailsForm", u"ScrShotForm"};
  const std::vector<std::u16string> without = {u"ContactForm", u"DetailsForm"};
  EXPECT_EQ(FormNames(main->GetAssistant(u"SendAssistant")), without);
  // The screenshot page is listed only for an exception that has a screenshot, and setting
  // ScrShotDepth to 0 drops it again.
  const auto exception = TIZEException::Create(main, u"EAccessViolation", u"Access violation");
  EXPECT_EQ(FormNames(exception->GetAssistant(u"SendAssistant")), without);
  exception->SetHasScreenShot(true);
  EXPECT_EQ(FormNames(exception->GetAssistant(u"SendAssistant")), withScreenshot);
  exception->SetPropInt("ScrShotDepth", 0);
  EXPECT_EQ(FormNames(exception->GetAssistant(u"SendAssistant")), without);

  // The search stops at the first missing definition.
  main->SetPropStr("Assistant5", u"LateAssistant|Late|ContactForm");
  EXPECT_FALSE(main->GetAssistant(u"LateAssistant"));
  // Defining Assistant4 closes the gap, so the search now reaches Assistant5. Each definition is
  // the name, then the title, then the form names, split at "|".
  main->SetPropStr("Assistant4", u"NextAssistant|Next");
  EXPECT_EQ(main->GetAssistant(u"LateAssistant")->Title, u"Late");
}

// Builds one form item with the given kind, output name, text and check state; its other members
// keep their defaults.
TZEFormItem Input(TZEFormItemKind kind, std::u16string outputName, std::u16string text, bool checked) {
  TZEFormItem item;
  item.Kind = kind;
  item.OutputName = std::move(outputName);
  item.Text = std::move(text);
  item.Checked = checked;
  return item;
}

TZEAssistantForm Form(std::u16string name, std::vector<TZEFormItem> items) {
  TZEAssistantForm form;
  form.Name = std::move(name);
  form.Items = std::move(items);
  return form;
}

// A save assistant whose contact page holds an item of kind Other, two named edits, a checkbox
// without an output name and a named checkbox, followed by a details page with one named edit. The
// flag sets both checkboxes.
TZEAssistant ContactAssistant(std::u16string name, std::u16string email, bool remember) {
  using enum TZEFormItemKind;
  return {u"SaveAssistant",
          u"Save Assistant",
          {Form(u"ContactForm",
                {Input(Other, u"", u"", false), Input(Edit, u"contact name", std::move(name), false),
                 Input(Edit, u"contact email", std::move(email), false), Input(CheckBox, u"", u"", remember),
                 Input(CheckBox, u"send a copy", u"", remember)}),
           Form(u"DetailsForm", {Input(Edit, u"error details", u"clicked", false)})}};
}

// FillFormCache on one exception stores the values of items that have an output name, and
// ReadFormCache on a later exception puts them back. Before anything is stored, reading leaves the
// assistant unchanged.
TEST_F(SettingsTest, TheFormCacheRemembersInputsByOutputNameFromOneExceptionToTheNext) {
  const auto main = Main();
  TZEAssistant blank = ContactAssistant(u"", u"", false);
  main->ReadFormCache(blank);
  EXPECT_EQ(blank, ContactAssistant(u"", u"", false));  // nothing remembered yet

  TZEAssistant shown = ContactAssistant(u"Jo", u"jo@example.com", true);
  // The details page's edit is filled too, so remembering covers every page, not only the contact
  // page.
  shown.Forms[1].Items[0].Text = u"opened a file";
  TIZEException::Create(main, u"E", u"first")->FillFormCache(shown);
  TZEAssistant next = ContactAssistant(u"", u"", false);
  // Cleared, so that only the cache can give the text back.
  next.Forms[1].Items[0].Text = u"";
  TIZEException::Create(main, u"E", u"second")->ReadFormCache(next);
  // "remember me" has no output name, "send a copy" has one.
  TZEAssistant expected = ContactAssistant(u"Jo", u"jo@example.com", false);
  // Only the named checkbox comes back checked; the unnamed one keeps the false it was built with.
  expected.Forms[0].Items[4].Checked = true;
  expected.Forms[1].Items[0].Text = u"opened a file";
  EXPECT_EQ(next, expected);
}

// A bare file name opens on the desktop, a relative path is resolved against the executable's
// directory with ".." removed, and a path starting with a backslash takes the executable's drive.
// In each case the directory ends in a backslash and the file name is split off.
TEST_F(SettingsTest, TheSaveDialogStartsOnTheDesktopUnlessTheFileNameHasADirectory) {
  const auto settings = Main();
  struct TCase {
    const char16_t* Configured;
    TZESaveDialogSetup Expected;
  };
  const TCase cases[] = {
      {u"bugreport.txt", {u"save bug report", u"C:\\Users\\jo\\Desktop\\", u"bugreport.txt"}},
      {u"logs\\..\\reports\\crash.txt",
       {u"save bug report", u"C:\\Program Files\\Ovanta\\reports\\", u"crash.txt"}},
      {u"\\data\\bugs.txt", {u"save bug report", u"C:\\data\\", u"bugs.txt"}},
  };
  for (const TCase& c : cases) {
    settings->SetBugReportFile(c.Configured);
    const TZESaveDialogSetup setup = SaveDialogSetup(*settings, system);
    EXPECT_EQ(setup.Title, c.Expected.Title);
    EXPECT_EQ(setup.InitialDirectory, c.Expected.InitialDirectory);
    EXPECT_EQ(setup.FileName, c.Expected.FileName);
  }
}

}  // namespace
