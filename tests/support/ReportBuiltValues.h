/*
 * Lists, for each reporter settings key, the value a test should read from this build. Kind says
 * which of the three value fields counts; for kText rows, Text is the raw value before placeholder
 * expansion. ExpectedBuiltText expands such a text the way a plain settings object does: %appname%
 * and %modname% become the names passed in, and every other placeholder stays as written. A test
 * looks up a key, switches on Kind, and for texts compares against ExpectedBuiltText of Text.
 */
#pragma once
// The value of every key of the exception reporter's settings as this program is built with them: the values
// of its TZEFEXCEPT resource, and the built-in default for the keys the resource leaves out (AutoDelay,
// MinDebugInfo, MailFrom, AddFields). Texts are given before placeholder expansion.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// kBool, kInt and kText select which one of Bool, Int and Text is compared. The two fields a row's
// kind does not use hold false, 0 and u"".
enum TReportValueKind { kBool, kInt, kText };

// Every row of kReportBuiltValues is a constant expression of string literals, so the views in Key
// and Text never dangle.
struct TReportBuiltValue {
  // The key is ASCII as the settings name it, for example "FreezeTimeout" or "HttpPort".
  std::string_view Key;
  TReportValueKind Kind;
  // This is set only in kBool rows. "FreezeTimeout" is kInt, so its Bool is false and its value of
  // 60000 sits in Int.
  bool Bool;
  // This is set only in kInt rows, for example FocusedBtn 1, SmtpPort 25 and BugRepFileSize
  // 100000. Bool rows leave it 0.
  std::int32_t Int;
  // In kText rows an empty Text, as for MailFrom or HttpServer, is itself the expected value. Only
  // Kind tells it apart from an unused field.
  std::u16string_view Text;
};

// clang-format off
inline constexpr TReportBuiltValue kReportBuiltValues[] = {
    {"Enabled", kBool, true, 0, u""},
    {"NoSettings", kBool, false, 0, u""},
    {"CheckFileCrc", kBool, true, 0, u""},
    {"CheckFreeze", kBool, false, 0, u""},
    {"FreezeTimeout", kInt, false, 60000, u""},
    {"ReportLeaks", kBool, false, 0, u""},
    {"WindowsLogo", kBool, false, 0, u""},
    {"CrashOnBuffer", kBool, false, 0, u""},
    {"CrashOnUnderrun", kBool, false, 0, u""},
    {"AutoSave", kBool, true, 0, u""},
    {"AutoSaveIfNotSent", kBool, true, 0, u""},
    {"AutoSend", kBool, false, 0, u""},
    {"AutoSendBox", kBool, false, 0, u""},
    {"AutoClip", kBool, false, 0, u""},
    {"PauseThreads", kBool, false, 0, u""},
    {"PlWaitBox", kBool, true, 0, u""},
    {"AutoContinue", kBool, false, 0, u""},
    {"AutoRestart", kInt, false, 0, u""},
    {"AutoClose", kInt, false, 0, u""},
    {"AutoDelay", kInt, false, 60, u""},
    {"SendBtnVis", kBool, false, 0, u""},
    {"SaveBtnVis", kBool, true, 0, u""},
    {"PrintBtnVis", kBool, false, 0, u""},
    {"ShowBtnVis", kBool, true, 0, u""},
    {"ContinueBtnVis", kBool, true, 0, u""},
    {"RestartBtnVis", kBool, true, 0, u""},
    {"CloseBtnVis", kBool, true, 0, u""},
    {"FocusedBtn", kInt, false, 1, u""},
    {"UglyBtns", kBool, false, 0, u""},
    {"AutoShowBugRep", kBool, false, 0, u""},
    {"SendAssis", kText, false, 0, u"SendAssistant"},
    {"SaveAssis", kText, false, 0, u"SaveAssistant"},
    {"PrintAssis", kText, false, 0, u"PrintAssistant"},
    {"Assistant1", kText, false, 0, u"SendAssistant|Send Assistant|ContactForm|DetailsForm|ScrShotForm"},
    {"Assistant2", kText, false, 0, u"SaveAssistant|Save Assistant|ContactForm|DetailsForm"},
    {"Assistant3", kText, false, 0, u"PrintAssistant|Print Assistant|ContactForm|DetailsForm"},
    {"ListThreads", kBool, true, 0, u""},
    {"CpuRegs", kBool, true, 0, u""},
    {"StackDump", kBool, true, 0, u""},
    {"ShowDisAsm", kBool, true, 0, u""},
    {"HideUglyItems", kBool, false, 0, u""},
    {"ShowRelAddrs", kBool, true, 0, u""},
    {"ShowRelLines", kBool, true, 0, u""},
    {"FormatDisAsm", kBool, false, 0, u""},
    {"LimitDisAsm", kInt, false, 5, u""},
    {"Plugins", kText, false, 0, u"modules|processes|hardware"},
    {"MinDebugInfo", kText, false, 0, u""},
    {"BugRepFile", kText, false, 0, u"bugreport.txt"},
    {"AppendBugReps", kBool, true, 0, u""},
    {"BugRepFileSize", kInt, false, 100000, u""},
    {"NoDupExcepts", kBool, true, 0, u""},
    {"NoDupFreezes", kBool, true, 0, u""},
    {"DupExceptDef", kInt, false, 1, u""},
    {"DupFreezeDef", kInt, false, 2, u""},
    {"F1Classes", kText, false, 0, u"EDBEditError"},
    {"F1NoBugRep", kBool, true, 0, u""},
    {"F1NoScrShot", kBool, true, 0, u""},
    {"F1NoHandlers", kBool, true, 0, u""},
    {"F1NoSuspend", kBool, true, 0, u""},
    {"F1ShowCfg", kInt, false, 3, u""},
    {"F1Assis", kText, false, 0, u""},
    {"F2Classes", kText, false, 0, u""},
    {"F2NoBugRep", kBool, false, 0, u""},
    {"F2NoScrShot", kBool, false, 0, u""},
    {"F2NoHandlers", kBool, false, 0, u""},
    {"F2NoSuspend", kBool, false, 0, u""},
    {"F2ShowCfg", kInt, false, 0, u""},
    {"F2Assis", kText, false, 0, u""},
    {"GnNoBugRep", kBool, false, 0, u""},
    {"GnNoScrShot", kBool, false, 0, u""},
    {"GnNoHandlers", kBool, false, 0, u""},
    {"GnNoSuspend", kBool, false, 0, u""},
    {"GnShowCfg", kInt, false, 0, u""},
    {"GnAssis", kText, false, 0, u""},
    {"TitleBar", kText, false, 0, u"%appname%"},
    {"ExceptMsg", kText, false, 0, u"An error occurred in the application."},
    {"FrozenMsg", kText, false, 0, u"The application seems to be frozen."},
    {"BitFaultMsg", kText, false, 0, u"The file \"%modname%\" seems to be corrupt!"},
    {"SendBtnTxt", kText, false, 0, u"send bug report"},
    {"SaveBtnTxt", kText, false, 0, u"save bug report"},
    {"PrintBtnTxt", kText, false, 0, u"print bug report"},
    {"ShowBtnTxt", kText, false, 0, u"show bug report"},
    {"ContinueBtnTxt", kText, false, 0, u"continue application"},
    {"RestartBtnTxt", kText, false, 0, u"restart application"},
    {"CloseBtnTxt", kText, false, 0, u"close application"},
    {"OkBtnTxt", kText, false, 0, u"&OK"},
    {"DetailsBtnTxt", kText, false, 0, u"&Details"},
    {"PlWaitTitle", kText, false, 0, u"Information"},
    {"PlWaitText", kText, false, 0, u"Please wait a moment..."},
    {"BugTrTitle", kText, false, 0, u"%appname%, %exceptMsg%"},
    {"BugTrDescr", kText, false, 0, u"error details: \r\n%errorDetails%"},
    {"MailSubj", kText, false, 0, u"%appname% - Bug report"},
    {"MailBody", kText, false, 0, u"please find the bug report attached"},
    {"SendBoxTitle", kText, false, 0, u"Sending bug report..."},
    {"PrepAttMsg", kText, false, 0, u"Preparing attachments..."},
    {"MxLookMsg", kText, false, 0, u"Searching for mail server..."},
    {"ConnMsg", kText, false, 0, u"Connecting to server..."},
    {"SendMailMsg", kText, false, 0, u"Sending mail..."},
    {"FieldMsg", kText, false, 0, u"Setting fields..."},
    {"SendAttMsg", kText, false, 0, u"Sending attachments..."},
    {"SendFinalMsg", kText, false, 0, u"Finalizing..."},
    {"SendFailMsg", kText, false, 0, u"Sorry, sending the bug report didn't work."},
    {"SendInBackgr", kBool, true, 0, u""},
    {"UploadViaHttp", kBool, false, 0, u""},
    {"HttpServer", kText, false, 0, u""},
    {"HttpSsl", kBool, false, 0, u""},
    {"HttpPort", kInt, false, 80, u""},
    {"HttpAccount", kText, false, 0, u""},
    {"HttpPassword", kText, false, 0, u""},
    {"FogBugz", kBool, false, 0, u""},
    {"BugZilla", kBool, false, 0, u""},
    {"Mantis", kBool, false, 0, u""},
    {"BugTrAccount", kText, false, 0, u""},
    {"BugTrPassword", kText, false, 0, u""},
    {"BugTrProject", kText, false, 0, u""},
    {"BugTrArea", kText, false, 0, u""},
    {"BugTrAssignTo", kText, false, 0, u""},
    {"MailAsSmtpServer", kBool, false, 0, u""},
    {"MailAsSmtpClient", kBool, false, 0, u""},
    {"SmtpServer", kText, false, 0, u""},
    {"SmtpSsl", kBool, false, 0, u""},
    {"SmtpTls", kBool, false, 0, u""},
    {"SmtpPort", kInt, false, 25, u""},
    {"SmtpAccount", kText, false, 0, u""},
    {"SmtpPassword", kText, false, 0, u""},
    {"MailViaMapi", kBool, false, 0, u""},
    {"MailViaMailto", kBool, false, 0, u""},
    {"MailAddr", kText, false, 0, u""},
    {"MailFrom", kText, false, 0, u""},
    {"AttachBugRep", kBool, true, 0, u""},
    {"AttachBugRepFile", kBool, true, 0, u""},
    {"DelBugRepFile", kBool, true, 0, u""},
    {"BugRepSendAs", kText, false, 0, u"bugreport.txt"},
    {"BugRepZip", kText, false, 0, u""},
    {"ScrShotDepth", kInt, false, 8, u""},
    {"ScrShotAppOnly", kBool, false, 0, u""},
    {"ScrShotSendAs", kText, false, 0, u"screenshot.png"},
    {"ScrShotZip", kText, false, 0, u""},
    {"AddAttachs", kText, false, 0, u""},
    {"AddFields", kText, false, 0, u""},
};
// clang-format on

// A built text as a plain settings object reads it: %appname% and %modname% are the file names of the
// executable and of the module that owns the settings; the exception's placeholders stay.
inline std::u16string ExpectedBuiltText(std::u16string_view text, std::u16string_view appName,
                                        std::u16string_view moduleName) {
  // This copies the text, so the table's literal stays untouched.
  std::u16string result(text);
  // %appname% is expanded before %modname%, so a %modname% inside appName would be expanded in the
  // second pass.
  for (const auto& [placeholder, value] : {std::pair{std::u16string_view(u"%appname%"), appName},
                                           std::pair{std::u16string_view(u"%modname%"), moduleName}}) {
    // The search goes on at at + value.size(), past the inserted value, so a value that holds its
    // own placeholder is not replaced again. For example, "%appname%, %exceptMsg%" with appName
    // "a.exe" becomes "a.exe, %exceptMsg%", and the search resumes at index 5.
    for (std::size_t at = result.find(placeholder); at != std::u16string::npos;
         at = result.find(placeholder, at + value.size()))
      result.replace(at, placeholder.size(), value);
  }
  // Placeholders other than the two expanded here, such as %exceptMsg% and %errorDetails%, come
  // back unchanged.
  return result;
}
