#pragma once
// The exception reporter of this process: every exception that the program does not handle itself, on
// whatever thread, reaches ReportException in the failing thread, which hands it to the reporter's own
// exception-handling thread and waits (the main thread keeps dispatching its messages meanwhile). That thread
// filters the exception, shows it (Show) and lets the program continue, restarts it (exit code 2) or closes
// it (exit code 1).

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ExceptionHandling.h"
#include "ZEExceptTimes.h"
#include "ZEException.h"
#include "ZERestart.h"

// What an interception point knows about an exception; what it leaves empty is taken from the exception
// object (its address, processor state and system record) or from the caller.
struct TZEReportArgs {
  TExceptType ExceptType = TExceptType::etNormal;
  std::exception_ptr ExceptObject;  // none: the exception being handled now
  const void* ExceptAddress = nullptr;
  const void* RelatedObject = nullptr;
  TExceptSource Source = TExceptSource::esManual;
  bool CanContinue = true;
};

// The exception object of a runtime error: its message is the runtime's text.
class ERuntimeError : public EUnicodeException {
 public:
  using EUnicodeException::EUnicodeException;
};

// The start-up sequence, ahead of the program's own code: the restart hand-over, the temporary directory, the
// start time, the main settings, the thread names, and, when the settings have Enabled, the interception
// points, the exception-handling thread and the out-of-memory reserve; then the report plug-ins. False when
// the reporter did not take over (no settings, or Enabled is off): the framework's own handling stays.
bool StartExceptionReporter();
// Ends the exception-handling thread; exceptions are no longer reported afterwards.
void StopExceptionReporter();
bool ExceptionReporterRunning();
// Starts the reporter, runs `program` inside the main thread's outermost handler and stops the reporter; an
// exception that escapes `program` is reported as one that cannot continue.
int RunWithExceptionReporter(const std::function<int()>& program);

// The central routine, in the thread in which the exception occurred. Returns when the program continues.
void ReportException(const TZEReportArgs& args);
// Reports a runtime error (it cannot continue) and ends the process.
[[noreturn]] void ReportRuntimeError(const std::u16string& text, const void* address);

// How an exception is shown: the exception box plugs in here. It returns when the user continues; restarting
// and closing end the process from within. Returns the one replaced.
using TZEShow = std::function<void(TIZEException& exception)>;
TZEShow SetExceptionShow(TZEShow show);
// The exception box (ZEExceptBox.h), kept in step with the report as it completes: the reporter's Show.
void ShowInExceptionBox(TIZEException& exception);

// The actions of the box's buttons.
[[noreturn]] void RestartApplication();
[[noreturn]] void CloseApplication();

// The clock the exception times and the automatic rules read (none: the system time).
void SetExceptionClock(const IZEClock* clock);

// What start-up found and keeps.
const TZERestartPickUp& RestartPickUp();
TZEExceptionTimes ExceptionTimes();
std::shared_ptr<TIZESettings> ReporterSettings();
DWORD ExceptionThreadId();
bool OutOfMemoryReserveHeld();
// The high-resolution counter at start-up (the program's up time starts there).
LARGE_INTEGER ProgramStartCounter();

// A part of the bug report provided by a plug-in. It is in a report when the settings' Plugins name it.
struct TZEReportPlugin {
  std::u16string Name;
  std::u16string Description;
  // The plug-in's text, asked for each report; it may throw (the report then says so in its place).
  std::function<std::u16string()> Text;
  // A section of its own, filled in by the report's completion; otherwise a header field, at once.
  bool ComputedLater = true;
};
// Adds a plug-in, or replaces the one of the same name.
void RegisterReportPlugin(TZEReportPlugin plugin);
void UnregisterReportPlugin(std::u16string_view name);
std::vector<TZEReportPlugin> ReportPlugins();
