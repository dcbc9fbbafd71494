/*
 * Holds every setting's name, type and default value in one table, and builds from it, once, the
 * property list that serves as the defaults. MakeDefaults adds one typed property per row in table
 * order and copies all three value slots into it. DefaultSettings keeps the built list for the
 * rest of the program, and FindDefault looks a name up in that list.
 */
#include "ZEDefaults.h"

#include <cstdint>
#include <string>

namespace {

using enum TPropertyType;

// One row of the table. Type says which of Bool, Int and Text holds the default; the other two
// stay false, 0 or empty and are copied just the same.
struct TDefault {
  // The setting's name, as FindDefault is given it.
  std::string_view Name;
  TPropertyType Type;
  // The default of a ptBoolean row.
  bool Bool;
  // The default of a ptInteger row, such as 60 for AutoDelay or 100000 for BugRepFileSize.
  std::int32_t Int;
  // The default of a ptString row; placeholders such as %appname% are kept literally here, and all
  // texts refer to literals with static lifetime.
  std::u16string_view Text;
};

// clang-format off
constexpr TDefault kDefaults[] = {
    // Behaviour
    {"Enabled", ptBoolean, false, 0, u""},
    {"NoSettings", ptBoolean, true, 0, u""},
    {"CheckFileCrc", ptBoolean, true, 0, u""},
    {"CheckFreeze", ptBoolean, false, 0, u""},
    {"FreezeTimeout", ptInteger, false, 60, u""},
    {"ReportLeaks", ptBoolean, false, 0, u""},
    {"WindowsLogo", ptBoolean, false, 0, u""},
    {"CrashOnUnderrun", ptBoolean, false, 0, u""},
    {"AutoSave", ptBoolean, true, 0, u""},
    {"AutoSaveIfNotSent", ptBoolean, true, 0, u""},
    {"AutoSend", ptBoolean, false, 0, u""},
    {"AutoSendBox", ptBoolean, false, 0, u""},
    {"AutoClip", ptBoolean, true, 0, u""},
    {"PauseThreads", ptBoolean, false, 0, u""},
    {"PlWaitBox", ptBoolean, true, 0, u""},
    {"AutoContinue", ptBoolean, false, 0, u""},
    {"AutoRestart", ptInteger, false, 0, u""},
    {"AutoClose", ptInteger, false, 0, u""},
    {"AutoDelay", ptInteger, false, 60, u""},
    // The exception box and its buttons
    {"SendBtnVis", ptBoolean, true, 0, u""},
    {"SaveBtnVis", ptBoolean, false, 0, u""},
    {"PrintBtnVis", ptBoolean, false, 0, u""},
    {"ShowBtnVis", ptBoolean, true, 0, u""},
    {"ContinueBtnVis", ptBoolean, true, 0, u""},
    {"RestartBtnVis", ptBoolean, true, 0, u""},
    {"CloseBtnVis", ptBoolean, true, 0, u""},
    {"FocusedBtn", ptInteger, false, 0, u""},
    {"UglyBtns", ptBoolean, false, 0, u""},
    {"AutoShowBugRep", ptBoolean, false, 0, u""},
    {"SendAssis", ptString, false, 0, u""},
    {"SaveAssis", ptString, false, 0, u""},
    {"PrintAssis", ptString, false, 0, u""},
    // What the bug report holds
    {"ListThreads", ptBoolean, true, 0, u""},
    {"CpuRegs", ptBoolean, true, 0, u""},
    {"StackDump", ptBoolean, true, 0, u""},
    {"ShowDisAsm", ptBoolean, true, 0, u""},
    {"HideUglyItems", ptBoolean, false, 0, u""},
    {"ShowRelAddrs", ptBoolean, true, 0, u""},
    {"ShowRelLines", ptBoolean, true, 0, u""},
    {"FormatDisAsm", ptBoolean, false, 0, u""},
    {"LimitDisAsm", ptInteger, false, 5, u""},
    {"Plugins", ptString, false, 0, u"modules|processes|hardware"},
    // The bug report file
    {"BugRepFile", ptString, false, 0, u"bugreport.mbr"},
    {"AppendBugReps", ptBoolean, true, 0, u""},
    {"BugRepFileSize", ptInteger, false, 100000, u""},
    {"NoDupExcepts", ptBoolean, true, 0, u""},
    {"NoDupFreezes", ptBoolean, true, 0, u""},
    {"DupExceptDef", ptInteger, false, 0, u""},
    {"DupFreezeDef", ptInteger, false, 0, u""},
    // Exception filters: filter 1, filter 2 and every other exception
    {"F1Classes", ptString, false, 0, u""},
    {"F1NoBugRep", ptBoolean, false, 0, u""},
    {"F1NoScrShot", ptBoolean, false, 0, u""},
    {"F1NoHandlers", ptBoolean, false, 0, u""},
    {"F1NoSuspend", ptBoolean, false, 0, u""},
    {"F1ShowCfg", ptInteger, false, 0, u""},
    {"F1Assis", ptString, false, 0, u""},
    {"F2Classes", ptString, false, 0, u""},
    {"F2NoBugRep", ptBoolean, false, 0, u""},
    {"F2NoScrShot", ptBoolean, false, 0, u""},
    {"F2NoHandlers", ptBoolean, false, 0, u""},
    {"F2NoSuspend", ptBoolean, false, 0, u""},
    {"F2ShowCfg", ptInteger, false, 0, u""},
    {"F2Assis", ptString, false, 0, u""},
    {"GnNoBugRep", ptBoolean, false, 0, u""},
    {"GnNoScrShot", ptBoolean, false, 0, u""},
    {"GnNoHandlers", ptBoolean, false, 0, u""},
    {"GnNoSuspend", ptBoolean, false, 0, u""},
    {"GnShowCfg", ptInteger, false, 0, u""},
    {"GnAssis", ptString, false, 0, u""},
    // Texts
    {"TitleBar", ptString, false, 0, u"%appname%"},
    {"ExceptMsg", ptString, false, 0, u"An error occurred in the application."},
    {"FrozenMsg", ptString, false, 0, u"The application seems to be frozen."},
    {"BitFaultMsg", ptString, false, 0, u"The file \"%modname%\" seems to be corrupt!"},
    {"SendBtnTxt", ptString, false, 0, u"send bug report"},
    {"SaveBtnTxt", ptString, false, 0, u"save bug report"},
    {"PrintBtnTxt", ptString, false, 0, u"print bug report"},
    {"ShowBtnTxt", ptString, false, 0, u"show bug report"},
    {"ContinueBtnTxt", ptString, false, 0, u"continue application"},
    {"RestartBtnTxt", ptString, false, 0, u"restart application"},
    {"CloseBtnTxt", ptString, false, 0, u"close application"},
    {"OkBtnTxt", ptString, false, 0, u"&OK"},
    {"DetailsBtnTxt", ptString, false, 0, u"&Details"},
    {"PlWaitTitle", ptString, false, 0, u"Information"},
    {"PlWaitText", ptString, false, 0, u"Please wait a moment..."},
    {"BugTrTitle", ptString, false, 0, u"%appname%, %exceptMsg%"},
    {"BugTrDescr", ptString, false, 0, u"error details: \r\n%errorDetails%"},
    {"MailSubj", ptString, false, 0, u"bug report"},
    {"MailBody", ptString, false, 0, u"please find the bug report attached"},
    {"SendBoxTitle", ptString, false, 0, u"Sending bug report..."},
    {"PrepAttMsg", ptString, false, 0, u"Prepare attachments..."},
    {"MxLookMsg", ptString, false, 0, u"Searching for mail server..."},
    {"ConnMsg", ptString, false, 0, u"Connecting to server..."},
    {"SendMailMsg", ptString, false, 0, u"Sending mail..."},
    {"FieldMsg", ptString, false, 0, u"Setting fields..."},
    {"SendAttMsg", ptString, false, 0, u"Sending attachments..."},
    {"SendFinalMsg", ptString, false, 0, u"Finalizing..."},
    {"SendFailMsg", ptString, false, 0, u"Sorry, sending the bug report didn't work."},
    // Sending (switched off in this program)
    {"SendInBackgr", ptBoolean, true, 0, u""},
    {"UploadViaHttp", ptBoolean, false, 0, u""},
    {"HttpServer", ptString, false, 0, u""},
    {"HttpSsl", ptBoolean, false, 0, u""},
    {"HttpPort", ptInteger, false, 0, u""},
    {"HttpAccount", ptString, false, 0, u""},
    {"HttpPassword", ptString, false, 0, u""},
    {"FogBugz", ptBoolean, false, 0, u""},
    {"BugZilla", ptBoolean, false, 0, u""},
    {"Mantis", ptBoolean, false, 0, u""},
    {"BugTrAccount", ptString, false, 0, u""},
    {"BugTrPassword", ptString, false, 0, u""},
    {"BugTrProject", ptString, false, 0, u""},
    {"BugTrArea", ptString, false, 0, u""},
    {"BugTrAssignTo", ptString, false, 0, u""},
    {"MailAsSmtpServer", ptBoolean, false, 0, u""},
    {"MailAsSmtpClient", ptBoolean, false, 0, u""},
    {"SmtpServer", ptString, false, 0, u""},
    {"SmtpSsl", ptBoolean, false, 0, u""},
    {"SmtpTls", ptBoolean, false, 0, u""},
    {"SmtpPort", ptInteger, false, 0, u""},
    {"SmtpAccount", ptString, false, 0, u""},
    {"SmtpPassword", ptString, false, 0, u""},
    {"MailViaMapi", ptBoolean, true, 0, u""},
    {"MailViaMailto", ptBoolean, true, 0, u""},
    {"MailAddr", ptString, false, 0, u""},
    {"MailFrom", ptString, false, 0, u""},
    {"AttachBugRep", ptBoolean, true, 0, u""},
    {"AttachBugRepFile", ptBoolean, true, 0, u""},
    {"DelBugRepFile", ptBoolean, true, 0, u""},
    {"BugRepSendAs", ptString, false, 0, u"bugreport.mbr"},
    {"BugRepZip", ptString, false, 0, u""},
    {"ScrShotDepth", ptInteger, false, 0, u""},
    {"ScrShotAppOnly", ptBoolean, true, 0, u""},
    {"ScrShotSendAs", ptString, false, 0, u"screenshot.png"},
    {"ScrShotZip", ptString, false, 0, u""},
    {"AddAttachs", ptString, false, 0, u""},
    {"AddFields", ptString, false, 0, u""},
};
// clang-format on

TZEPropertyList MakeDefaults() {
  TZEPropertyList list;
  for (const TDefault& entry : kDefaults) {
    // A property is created with the row's name and type before its values are set.
    TZEProperty& property = list.Add(TZEProperty::Typed(std::string(entry.Name), entry.Type));
    // All three slots are set whatever the type, so the row for AutoDelay gives IntValue 60,
    // BoolValue false and an empty StrValue.
    property.BoolValue = entry.Bool;
    property.IntValue = entry.Int;
    // The UTF-16 literal is copied into a string and converted into the packed text the property
    // keeps; rows without text get an empty one.
    property.StrValue = TZEPackedText::FromUnicode(std::u16string(entry.Text));
  }
  return list;
}

}  // namespace

const TZEPropertyList& DefaultSettings() {
  // Built on the first call (initialisation of a function-local static is thread-safe) and kept
  // until the program ends; callers get a reference to this one list.
  static const TZEPropertyList defaults = MakeDefaults();
  return defaults;
}

const TZEProperty* FindDefault(std::string_view name) {
  // Builds the shared list first if this is its first use; how names are matched and what a
  // missing name gives are up to TZEPropertyList::Find.
  return DefaultSettings().Find(name);
}
