#pragma once
// The reporter's settings as the rest of the reporter reads them: by name (IZESettingsEx) or through one
// accessor per key (IZESettings, IZEModuleSettings), for the settings of a module (TIZESettings) or of one
// exception (TIZEException). Nothing is cached in typed fields: every accessor looks its key up when called,
// so a value changed through a setter is seen by the next read.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZEAssistant.h"
#include "ZEDupDef.h"
#include "ZEExpand.h"
#include "ZEProperty.h"
#include "ZESettingsRegistry.h"
#include "ZESystem.h"

enum class TZEButton : std::int32_t {
  bSendBugReport,
  bSaveBugReport,
  bPrintBugReport,
  bShowBugReport,
  bContinueApplication,
  bRestartApplication,
  bCloseApplication
};

enum class TZEShowSetting : std::int32_t { ssFullBox, ssAssistant, ssDetailBox, ssSimpleBox, ssNothing };

class TIZESettings;

// Access by name. A read of a key that holds a value of another type gives that type's zero value (false, 0,
// the empty text). A write succeeds only on a valid settings object and only when the key holds a value of
// the same type or is created by the write.
class IZESettingsEx {
 public:
  virtual ~IZESettingsEx() = default;
  virtual bool GetPropBool(std::string_view name) const = 0;
  virtual std::int32_t GetPropInt(std::string_view name) const = 0;
  // Placeholders are expanded (ZEExpand.h), except in FrozenMsg; %bugReport% is left in place.
  virtual std::u16string GetPropStr(std::string_view name) const = 0;
  virtual std::uint32_t GetPropDw(std::string_view name) const = 0;
  // Remembers the inputs of the assistant's forms for the rest of the process.
  virtual void FillFormCache(const TZEAssistant& assistant) = 0;
  // Puts the remembered inputs into the assistant's forms.
  virtual void ReadFormCache(TZEAssistant& assistant) const = 0;
  virtual TIZESettings& GetSelf() = 0;

  virtual bool SetPropBool(std::string_view name, bool value) = 0;
  virtual bool SetPropInt(std::string_view name, std::int32_t value) = 0;
  virtual bool SetPropStr(std::string_view name, std::u16string_view value) = 0;
  virtual bool SetPropDw(std::string_view name, std::uint32_t value) = 0;
};

// One accessor per key; the setters return whether the write took effect.
class IZESettings : public IZESettingsEx {
 public:
  virtual TZEModuleHandle Module() const = 0;

  // Behaviour
  bool GetAutoSave() const { return GetPropBool("AutoSave"); }
  bool SetAutoSave(bool value) { return SetPropBool("AutoSave", value); }
  bool GetAutoSaveIfNotSent() const { return GetPropBool("AutoSaveIfNotSent"); }
  bool SetAutoSaveIfNotSent(bool value) { return SetPropBool("AutoSaveIfNotSent", value); }
  bool GetAutoSend() const { return GetPropBool("AutoSend"); }
  bool SetAutoSend(bool value) { return SetPropBool("AutoSend", value); }
  bool GetAutoSendPrgrBox() const { return GetPropBool("AutoSendBox"); }
  bool SetAutoSendPrgrBox(bool value) { return SetPropBool("AutoSendBox", value); }
  bool GetAutoClipboard() const { return GetPropBool("AutoClip"); }
  bool SetAutoClipboard(bool value) { return SetPropBool("AutoClip", value); }
  bool GetSuspendThreads() const { return GetPropBool("PauseThreads"); }
  bool SetSuspendThreads(bool value) { return SetPropBool("PauseThreads", value); }
  bool GetShowPleaseWaitBox() const { return GetPropBool("PlWaitBox"); }
  bool SetShowPleaseWaitBox(bool value) { return SetPropBool("PlWaitBox", value); }
  bool GetAutoContinue() const { return GetPropBool("AutoContinue"); }
  bool SetAutoContinue(bool value) { return SetPropBool("AutoContinue", value); }
  std::int32_t GetAutoRestart() const { return GetPropInt("AutoRestart"); }
  bool SetAutoRestart(std::int32_t value) { return SetPropInt("AutoRestart", value); }
  std::int32_t GetAutoClose() const { return GetPropInt("AutoClose"); }
  bool SetAutoClose(std::int32_t value) { return SetPropInt("AutoClose", value); }
  std::int32_t GetAutoDelay() const { return GetPropInt("AutoDelay"); }
  bool SetAutoDelay(std::int32_t value) { return SetPropInt("AutoDelay", value); }
  // The exception box and its buttons
  bool GetSendBtnVisible() const { return GetPropBool("SendBtnVis"); }
  bool SetSendBtnVisible(bool value) { return SetPropBool("SendBtnVis", value); }
  bool GetSaveBtnVisible() const { return GetPropBool("SaveBtnVis"); }
  bool SetSaveBtnVisible(bool value) { return SetPropBool("SaveBtnVis", value); }
  bool GetPrintBtnVisible() const { return GetPropBool("PrintBtnVis"); }
  bool SetPrintBtnVisible(bool value) { return SetPropBool("PrintBtnVis", value); }
  bool GetShowBtnVisible() const { return GetPropBool("ShowBtnVis"); }
  bool SetShowBtnVisible(bool value) { return SetPropBool("ShowBtnVis", value); }
  bool GetContinueBtnVisible() const { return GetPropBool("ContinueBtnVis"); }
  bool SetContinueBtnVisible(bool value) { return SetPropBool("ContinueBtnVis", value); }
  bool GetRestartBtnVisible() const { return GetPropBool("RestartBtnVis"); }
  bool SetRestartBtnVisible(bool value) { return SetPropBool("RestartBtnVis", value); }
  bool GetCloseBtnVisible() const { return GetPropBool("CloseBtnVis"); }
  bool SetCloseBtnVisible(bool value) { return SetPropBool("CloseBtnVis", value); }
  TZEButton GetFocusedButton() const { return static_cast<TZEButton>(GetPropInt("FocusedBtn")); }
  bool SetFocusedButton(TZEButton value) {
    return SetPropInt("FocusedBtn", static_cast<std::int32_t>(value));
  }
  bool GetNoOwnerDrawButtons() const { return GetPropBool("UglyBtns"); }
  bool SetNoOwnerDrawButtons(bool value) { return SetPropBool("UglyBtns", value); }
  bool GetAutoShowBugReport() const { return GetPropBool("AutoShowBugRep"); }
  bool SetAutoShowBugReport(bool value) { return SetPropBool("AutoShowBugRep", value); }
  std::u16string GetSendAssistant() const { return GetPropStr("SendAssis"); }
  bool SetSendAssistant(std::u16string_view value) { return SetPropStr("SendAssis", value); }
  std::u16string GetSaveAssistant() const { return GetPropStr("SaveAssis"); }
  bool SetSaveAssistant(std::u16string_view value) { return SetPropStr("SaveAssis", value); }
  std::u16string GetPrintAssistant() const { return GetPropStr("PrintAssis"); }
  bool SetPrintAssistant(std::u16string_view value) { return SetPropStr("PrintAssis", value); }
  // What the bug report holds
  bool GetListThreads() const { return GetPropBool("ListThreads"); }
  bool SetListThreads(bool value) { return SetPropBool("ListThreads", value); }
  bool GetShowCpuRegisters() const { return GetPropBool("CpuRegs"); }
  bool SetShowCpuRegisters(bool value) { return SetPropBool("CpuRegs", value); }
  bool GetShowStackDump() const { return GetPropBool("StackDump"); }
  bool SetShowStackDump(bool value) { return SetPropBool("StackDump", value); }
  bool GetShowDisAsm() const { return GetPropBool("ShowDisAsm"); }
  bool SetShowDisAsm(bool value) { return SetPropBool("ShowDisAsm", value); }
  bool GetHideUglyItems() const { return GetPropBool("HideUglyItems"); }
  bool SetHideUglyItems(bool value) { return SetPropBool("HideUglyItems", value); }
  bool GetShowRelativeAddrs() const { return GetPropBool("ShowRelAddrs"); }
  bool SetShowRelativeAddrs(bool value) { return SetPropBool("ShowRelAddrs", value); }
  bool GetShowRelativeLines() const { return GetPropBool("ShowRelLines"); }
  bool SetShowRelativeLines(bool value) { return SetPropBool("ShowRelLines", value); }
  bool GetFormatDisassembly() const { return GetPropBool("FormatDisAsm"); }
  bool SetFormatDisassembly(bool value) { return SetPropBool("FormatDisAsm", value); }
  std::int32_t GetLimitDisassembly() const { return GetPropInt("LimitDisAsm"); }
  bool SetLimitDisassembly(std::int32_t value) { return SetPropInt("LimitDisAsm", value); }
  // The bug report file
  std::u16string GetBugReportFile() const { return GetPropStr("BugRepFile"); }
  bool SetBugReportFile(std::u16string_view value) { return SetPropStr("BugRepFile", value); }
  bool GetAppendBugReports() const { return GetPropBool("AppendBugReps"); }
  bool SetAppendBugReports(bool value) { return SetPropBool("AppendBugReps", value); }
  std::int32_t GetBugReportFileSize() const { return GetPropInt("BugRepFileSize"); }
  bool SetBugReportFileSize(std::int32_t value) { return SetPropInt("BugRepFileSize", value); }
  bool GetNoDupExcepts() const { return GetPropBool("NoDupExcepts"); }
  bool SetNoDupExcepts(bool value) { return SetPropBool("NoDupExcepts", value); }
  bool GetNoDupFreezes() const { return GetPropBool("NoDupFreezes"); }
  bool SetNoDupFreezes(bool value) { return SetPropBool("NoDupFreezes", value); }
  TZEDupDef GetDupExceptDef() const { return static_cast<TZEDupDef>(GetPropInt("DupExceptDef")); }
  bool SetDupExceptDef(TZEDupDef value) {
    return SetPropInt("DupExceptDef", static_cast<std::int32_t>(value));
  }
  TZEDupDef GetDupFreezeDef() const { return static_cast<TZEDupDef>(GetPropInt("DupFreezeDef")); }
  bool SetDupFreezeDef(TZEDupDef value) {
    return SetPropInt("DupFreezeDef", static_cast<std::int32_t>(value));
  }
  // Texts
  std::u16string GetTitleBar() const { return GetPropStr("TitleBar"); }
  bool SetTitleBar(std::u16string_view value) { return SetPropStr("TitleBar", value); }
  std::u16string GetExceptMsg() const { return GetPropStr("ExceptMsg"); }
  bool SetExceptMsg(std::u16string_view value) { return SetPropStr("ExceptMsg", value); }
  std::u16string GetFrozenMsg() const { return GetPropStr("FrozenMsg"); }
  bool SetFrozenMsg(std::u16string_view value) { return SetPropStr("FrozenMsg", value); }
  std::u16string GetBitFaultMsg() const { return GetPropStr("BitFaultMsg"); }
  bool SetBitFaultMsg(std::u16string_view value) { return SetPropStr("BitFaultMsg", value); }
  std::u16string GetSendBtnCaption() const { return GetPropStr("SendBtnTxt"); }
  bool SetSendBtnCaption(std::u16string_view value) { return SetPropStr("SendBtnTxt", value); }
  std::u16string GetSaveBtnCaption() const { return GetPropStr("SaveBtnTxt"); }
  bool SetSaveBtnCaption(std::u16string_view value) { return SetPropStr("SaveBtnTxt", value); }
  std::u16string GetPrintBtnCaption() const { return GetPropStr("PrintBtnTxt"); }
  bool SetPrintBtnCaption(std::u16string_view value) { return SetPropStr("PrintBtnTxt", value); }
  std::u16string GetShowBtnCaption() const { return GetPropStr("ShowBtnTxt"); }
  bool SetShowBtnCaption(std::u16string_view value) { return SetPropStr("ShowBtnTxt", value); }
  std::u16string GetContinueBtnCaption() const { return GetPropStr("ContinueBtnTxt"); }
  bool SetContinueBtnCaption(std::u16string_view value) { return SetPropStr("ContinueBtnTxt", value); }
  std::u16string GetRestartBtnCaption() const { return GetPropStr("RestartBtnTxt"); }
  bool SetRestartBtnCaption(std::u16string_view value) { return SetPropStr("RestartBtnTxt", value); }
  std::u16string GetCloseBtnCaption() const { return GetPropStr("CloseBtnTxt"); }
  bool SetCloseBtnCaption(std::u16string_view value) { return SetPropStr("CloseBtnTxt", value); }
  std::u16string GetOkBtnCaption() const { return GetPropStr("OkBtnTxt"); }
  bool SetOkBtnCaption(std::u16string_view value) { return SetPropStr("OkBtnTxt", value); }
  std::u16string GetDetailsBtnCaption() const { return GetPropStr("DetailsBtnTxt"); }
  bool SetDetailsBtnCaption(std::u16string_view value) { return SetPropStr("DetailsBtnTxt", value); }
  std::u16string GetPleaseWaitTitle() const { return GetPropStr("PlWaitTitle"); }
  bool SetPleaseWaitTitle(std::u16string_view value) { return SetPropStr("PlWaitTitle", value); }
  std::u16string GetPleaseWaitText() const { return GetPropStr("PlWaitText"); }
  bool SetPleaseWaitText(std::u16string_view value) { return SetPropStr("PlWaitText", value); }
  std::u16string GetBugTrackerTitle() const { return GetPropStr("BugTrTitle"); }
  bool SetBugTrackerTitle(std::u16string_view value) { return SetPropStr("BugTrTitle", value); }
  std::u16string GetBugTrackerDescription() const { return GetPropStr("BugTrDescr"); }
  bool SetBugTrackerDescription(std::u16string_view value) { return SetPropStr("BugTrDescr", value); }
  std::u16string GetMailSubject() const { return GetPropStr("MailSubj"); }
  bool SetMailSubject(std::u16string_view value) { return SetPropStr("MailSubj", value); }
  std::u16string GetMailBody() const { return GetPropStr("MailBody"); }
  bool SetMailBody(std::u16string_view value) { return SetPropStr("MailBody", value); }
  std::u16string GetSendBoxTitle() const { return GetPropStr("SendBoxTitle"); }
  bool SetSendBoxTitle(std::u16string_view value) { return SetPropStr("SendBoxTitle", value); }
  std::u16string GetPrepareAttachMsg() const { return GetPropStr("PrepAttMsg"); }
  bool SetPrepareAttachMsg(std::u16string_view value) { return SetPropStr("PrepAttMsg", value); }
  std::u16string GetMxLookupMsg() const { return GetPropStr("MxLookMsg"); }
  bool SetMxLookupMsg(std::u16string_view value) { return SetPropStr("MxLookMsg", value); }
  std::u16string GetConnectMsg() const { return GetPropStr("ConnMsg"); }
  bool SetConnectMsg(std::u16string_view value) { return SetPropStr("ConnMsg", value); }
  std::u16string GetSendMailMsg() const { return GetPropStr("SendMailMsg"); }
  bool SetSendMailMsg(std::u16string_view value) { return SetPropStr("SendMailMsg", value); }
  std::u16string GetFieldsMsg() const { return GetPropStr("FieldMsg"); }
  bool SetFieldsMsg(std::u16string_view value) { return SetPropStr("FieldMsg", value); }
  std::u16string GetSendAttachMsg() const { return GetPropStr("SendAttMsg"); }
  bool SetSendAttachMsg(std::u16string_view value) { return SetPropStr("SendAttMsg", value); }
  std::u16string GetSendFinalizeMsg() const { return GetPropStr("SendFinalMsg"); }
  bool SetSendFinalizeMsg(std::u16string_view value) { return SetPropStr("SendFinalMsg", value); }
  std::u16string GetSendFailureMsg() const { return GetPropStr("SendFailMsg"); }
  bool SetSendFailureMsg(std::u16string_view value) { return SetPropStr("SendFailMsg", value); }

  // Whether `name` is one of the "|"-separated entries of Plugins.
  virtual bool GetPluginEnabled(std::u16string_view name) const = 0;
  virtual bool SetPluginEnabled(std::u16string_view name, bool enabled) = 0;
  // The "|"-separated items of AddAttachs and AddFields, taken apart on first use.
  virtual const std::vector<std::u16string>& GetAdditionalAttachments() const = 0;
  virtual const std::vector<std::u16string>& GetAdditionalFields() const = 0;
  // The assistant whose definition (Assistant1, Assistant2, ...) has the name `name`, its pages read from the
  // module's resources "TZE" + form name, with the remembered inputs; none when no definition has it. Without
  // a screenshot the form "ScrShotForm" is left out, and so is a form whose resource is missing or damaged.
  virtual std::optional<TZEAssistant> GetAssistant(std::u16string_view name) const = 0;
};

// What the reporter's start-up and its exception filters read.
class IZEModuleSettings : public IZESettings {
 public:
  // Whether the module carries settings.
  virtual bool IsValid() const = 0;
  bool Enabled() const { return GetPropBool("Enabled"); }
  bool CheckFileCrc() const { return GetPropBool("CheckFileCrc"); }
  bool CheckForFreeze() const { return GetPropBool("CheckFreeze"); }
  std::uint32_t FreezeTimeout() const { return GetPropDw("FreezeTimeout"); }
  bool ReportLeaks() const { return GetPropBool("ReportLeaks"); }
  bool GetWindowsLogo() const { return GetPropBool("WindowsLogo"); }
  std::u16string GetFilter1Classes() const { return GetPropStr("F1Classes"); }
  bool GetFilter1NoBugReport() const { return GetPropBool("F1NoBugRep"); }
  bool GetFilter1NoScreenShot() const { return GetPropBool("F1NoScrShot"); }
  bool GetFilter1NoHandlers() const { return GetPropBool("F1NoHandlers"); }
  bool GetFilter1NoSuspend() const { return GetPropBool("F1NoSuspend"); }
  TZEShowSetting GetFilter1ShowSetting() const {
    return static_cast<TZEShowSetting>(GetPropInt("F1ShowCfg"));
  }
  std::u16string GetFilter1Assistant() const { return GetPropStr("F1Assis"); }
  std::u16string GetFilter2Classes() const { return GetPropStr("F2Classes"); }
  bool GetFilter2NoBugReport() const { return GetPropBool("F2NoBugRep"); }
  bool GetFilter2NoScreenShot() const { return GetPropBool("F2NoScrShot"); }
  bool GetFilter2NoHandlers() const { return GetPropBool("F2NoHandlers"); }
  bool GetFilter2NoSuspend() const { return GetPropBool("F2NoSuspend"); }
  TZEShowSetting GetFilter2ShowSetting() const {
    return static_cast<TZEShowSetting>(GetPropInt("F2ShowCfg"));
  }
  std::u16string GetFilter2Assistant() const { return GetPropStr("F2Assis"); }
  bool GetGeneralNoBugReport() const { return GetPropBool("GnNoBugRep"); }
  bool GetGeneralNoScreenShot() const { return GetPropBool("GnNoScrShot"); }
  bool GetGeneralNoHandlers() const { return GetPropBool("GnNoHandlers"); }
  bool GetGeneralNoSuspend() const { return GetPropBool("GnNoSuspend"); }
  TZEShowSetting GetGeneralShowSetting() const {
    return static_cast<TZEShowSetting>(GetPropInt("GnShowCfg"));
  }
  std::u16string GetGeneralAssistant() const { return GetPropStr("GnAssis"); }
  bool LinkInSettings() const { return !GetPropBool("NoSettings"); }
  bool LinkInMapFile() const { return GetPropStr("MinDebugInfo").empty(); }
  // The checking memory manager, on with CrashOnBuffer, looks for overruns or, with CrashOnUnderrun, for
  // underruns.
  bool CrashOnOverrun() const { return GetPropBool("CrashOnBuffer") && !GetPropBool("CrashOnUnderrun"); }
  bool CrashOnUnderrun() const { return GetPropBool("CrashOnBuffer") && GetPropBool("CrashOnUnderrun"); }
};

// The settings of one module, looked up in this order: the module's own entries, then, for the main module
// (or before the main settings object exists), the built-in defaults; the settings of any other module ask
// the main settings object for a key their own resource lacks.
class TIZESettings : public IZEModuleSettings {
 public:
  // Not valid when `registry` is none (the process's settings could not be opened) or when the module carries
  // no settings resource.
  static std::shared_ptr<TIZESettings> Create(const IZESystem& system,
                                              std::shared_ptr<TZESettingsRegistry> registry,
                                              TZEModuleHandle module);
  // The settings of the executable; they become the registry's main settings object unless it has one.
  static std::shared_ptr<TIZESettings> CreateMain(const IZESystem& system,
                                                  std::shared_ptr<TZESettingsRegistry> registry);

  bool GetPropBool(std::string_view name) const override;
  std::int32_t GetPropInt(std::string_view name) const override;
  std::u16string GetPropStr(std::string_view name) const override;
  std::uint32_t GetPropDw(std::string_view name) const override;
  void FillFormCache(const TZEAssistant& assistant) override;
  void ReadFormCache(TZEAssistant& assistant) const override;
  TIZESettings& GetSelf() override { return *this; }
  bool SetPropBool(std::string_view name, bool value) override;
  bool SetPropInt(std::string_view name, std::int32_t value) override;
  bool SetPropStr(std::string_view name, std::u16string_view value) override;
  bool SetPropDw(std::string_view name, std::uint32_t value) override;

  TZEModuleHandle Module() const override { return FLink.Module; }
  bool GetPluginEnabled(std::u16string_view name) const override;
  bool SetPluginEnabled(std::u16string_view name, bool enabled) override;
  const std::vector<std::u16string>& GetAdditionalAttachments() const override;
  const std::vector<std::u16string>& GetAdditionalFields() const override;
  std::optional<TZEAssistant> GetAssistant(std::u16string_view name) const override;
  bool IsValid() const override { return FLink.Record != nullptr; }

  // The entry a read finds: the first one named exactly `name`, then, when `allowDefaults`, the default.
  virtual const TZEProperty* FindProp(std::string_view name, bool allowDefaults) const;
  // The entry a write changes: the first one named exactly `name`, else a new one of type `createAs`; none on
  // an object that is not valid.
  virtual TZEProperty* FindProp(std::string_view name, TPropertyType createAs);
  // Parses the module's resource again; values set meanwhile are lost.
  void Reload();
  // The module's version text from its version variable (the setting VersionVar), when it has one.
  const std::optional<std::u16string>& VersionVar() const { return FLink.VersionVar; }

 protected:
  // Settings of the same module as `settings`, with lists and form cache of their own.
  struct TSameModule {};
  TIZESettings(TSameModule, const TIZESettings& settings) : FLink(settings.FLink) {}
  // The values placeholders are expanded with; a plain settings object keeps the exception's placeholders.
  virtual TZEExpandSource ExpandSource() const;
  virtual bool HasScreenShot() const { return false; }

 private:
  struct TModuleLink {
    const IZESystem* System = nullptr;
    std::shared_ptr<TZESettingsRegistry> Registry;
    TZEModuleHandle Module{};
    std::shared_ptr<TZESettingsModule> Record;
    std::optional<std::u16string> VersionVar;
  };
  explicit TIZESettings(TModuleLink link) : FLink(std::move(link)) {}

  // Where a read takes its value from: an entry (none: the zero value), or the main settings object.
  struct TReadSource {
    const TZEProperty* Entry = nullptr;
    std::shared_ptr<const TIZESettings> Main;
  };
  TReadSource ReadSource(std::string_view name) const;
  TZEProperty* Writable(std::string_view name, TPropertyType type);
  // Replaces the named forms by the pages their resources describe.
  void LoadForms(TZEAssistant& assistant) const;

  TModuleLink FLink;
  mutable std::once_flag FAttachmentsParsed;
  mutable std::vector<std::u16string> FAttachments;
  mutable std::once_flag FFieldsParsed;
  mutable std::vector<std::u16string> FFields;
  std::optional<TZEFormCache> FFormCache;
};
