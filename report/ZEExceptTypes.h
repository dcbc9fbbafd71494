#pragma once
// The kinds of things the exception handling speaks of: what kind of report, where the exception was caught,
// how far its handling has come, and the actions handlers are told about.

#include <cstdint>
#include <string_view>

enum class TExceptType : std::uint8_t { etNormal, etFrozen, etHidden };

// Where the exception was caught.
enum class TExceptSource : std::uint8_t {
  esManual,
  esAntiFreezeCheck,
  esBcbAbnormalProgramTermination,
  esSysUtilsShowException,
  esApplicationShowException,
  esApplicationHandleException,
  esCGI,
  esISAPI,
  esHttpExtension,
  esIntraweb,
  esTThreadSynchronize,
  esRuntimeError,
  esInitializePackage,
  esExceptProc,
  esSystemExceptionHandler,
  esHidden,
  esThreadFrame,
  esTThreadExecute,
  esUnhandledFilter
};

enum class TExceptPhase : std::uint8_t {
  epNotHandledYet,
  epQuickFiltering,
  epMainPhase,
  epPostProcessing,
  epCompleteReport
};

enum class TExceptAction : std::uint8_t {
  eaSendBugReport,
  eaSaveBugReport,
  eaPrintBugReport,
  eaSendBugReport2,
  eaSaveBugReport2,
  eaPrintBugReport2,
  eaSendBugReport3,
  eaSaveBugReport3,
  eaPrintBugReport3,
  eaShowBugReport,
  eaHelp,
  eaContinueApplication,
  eaRestartApplication,
  eaCloseApplication
};

// The source's name as written in the code ("esApplicationHandleException").
std::string_view ExceptSourceName(TExceptSource source);
