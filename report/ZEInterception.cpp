#include "ZEInterception.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <exception>

#include "ExceptionHandling.h"
#include "OsExceptions.h"
#include "Thread.h"
#include "ZEExceptFilter.h"
#include "ZEReporter.h"

namespace {

// A C++ exception thrown where no handler of the program catches it reaches the unhandled-exception filter on
// x86_64 with this code; the runtime goes on to std::terminate when the filter lets it continue.
constexpr DWORD kGccThrow = 0x20474343;
constexpr DWORD kGccUnwind = 0x21474343;

class TReportingHandler final : public IExceptionHandler {
 public:
  void HandleException(TObject* sender, std::exception_ptr error, const TExceptionDisplay&) override {
    // A window that holds the mouse capture would keep it while the box is shown.
    if (HWND capture = GetCapture())
      SendMessageW(capture, WM_CANCELMODE, 0, 0);
    TZEReportArgs args;
    args.ExceptObject = error;
    args.RelatedObject = sender;
    args.Source = TExceptSource::esApplicationHandleException;
    ReportException(args);
  }

  std::exception_ptr RunThread(TObject* thread, const std::function<void()>& execute) override {
    MapOsExceptionsOnThisThread();
    try {
      execute();
    } catch (...) {
      TZEReportArgs args;
      args.RelatedObject = thread;
      args.Source = TExceptSource::esTThreadExecute;
      ReportException(args);
    }
    // Reported: the thread object sees Execute return normally.
    return nullptr;
  }

  std::exception_ptr SynchronizeFailed(TObject* thread, std::exception_ptr error) override {
    try {
      std::rethrow_exception(error);
    } catch (const EAbort&) {
      return error;
    } catch (...) {
    }
    TZEReportArgs args;
    args.ExceptObject = error;
    args.RelatedObject = thread;
    args.Source = TExceptSource::esTThreadSynchronize;
    ReportException(args);
    return nullptr;
  }
};

TReportingHandler gHandler;
IExceptionHandler* gPreviousHandler = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;

LONG WINAPI UnhandledFilter(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  if (record.ExceptionCode == kGccThrow || record.ExceptionCode == kGccUnwind || !ExceptionReporterRunning())
    return gPreviousFilter ? gPreviousFilter(pointers) : EXCEPTION_CONTINUE_SEARCH;
  if (record.ExceptionCode == STATUS_HEAP_CORRUPTION)
    ReportRuntimeError(u"Heap corruption", record.ExceptionAddress);
  // The main thread has nothing to go back to; another thread ends with result -1.
  const bool mainThread = IsMainThread();
  TZEReportArgs args;
  args.ExceptObject = MakeOsException(record, pointers->ContextRecord);
  args.Source = TExceptSource::esUnhandledFilter;
  args.CanContinue = !mainThread && (record.ExceptionFlags & EXCEPTION_NONCONTINUABLE) == 0;
  ReportException(args);
  if (mainThread)
    CloseApplication();
  ExitThread(static_cast<DWORD>(-1));
}

std::u16string TerminateText() {
  const std::exception_ptr current = std::current_exception();
  if (!current)
    return u"terminate called without an active exception";
  const std::vector<std::u16string> classes = ExceptionClassNames(current);
  return u"terminate called after throwing an instance of '" + (classes.empty() ? u"?" : classes.front()) +
         u"': " + ExceptionMessage(current);
}

[[noreturn]] void OnTerminate() {
  ReportRuntimeError(TerminateText(), __builtin_return_address(0));
}

void OnAbortSignal(int) {
  ReportRuntimeError(u"abnormal program termination", __builtin_return_address(0));
}

void __cdecl OnInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, std::uintptr_t) {
  ReportRuntimeError(u"invalid parameter passed to a C runtime function", __builtin_return_address(0));
}

// The C runtime DLL checks the parameters of its own functions against the handler it keeps itself; the
// static runtime library keeps one of its own for the functions it adds. Both get the reporter's.
void SetInvalidParameterHandlers(_invalid_parameter_handler handler) {
  _set_invalid_parameter_handler(handler);
  using TSetHandler = _invalid_parameter_handler(__cdecl*)(_invalid_parameter_handler);
  if (HMODULE runtime = GetModuleHandleW(L"msvcrt.dll")) {
    if (const auto set = reinterpret_cast<TSetHandler>(
            reinterpret_cast<void (*)()>(GetProcAddress(runtime, "_set_invalid_parameter_handler"))))
      set(handler);
  }
}

}  // namespace

// The runtime calls this for a call of a pure virtual function (an object used while it is being built or
// destroyed); the language runtime's own version ends the process with a line on standard error.
extern "C" [[noreturn]] void __cxa_pure_virtual() {
  ReportRuntimeError(u"pure virtual method called", __builtin_return_address(0));
}

void InstallInterceptionPoints() {
  gPreviousHandler = SetExceptionHandler(&gHandler);
  InstallOsExceptionMapping();
  MapOsExceptionsOnThisThread();
  gPreviousFilter = SetUnhandledExceptionFilter(&UnhandledFilter);
  gPreviousTerminate = std::set_terminate(&OnTerminate);
  std::signal(SIGABRT, &OnAbortSignal);
  SetInvalidParameterHandlers(&OnInvalidParameter);
}

void RemoveInterceptionPoints() {
  SetExceptionHandler(gPreviousHandler);
  SetUnhandledExceptionFilter(gPreviousFilter);
  std::set_terminate(gPreviousTerminate);
  std::signal(SIGABRT, SIG_DFL);
  SetInvalidParameterHandlers(nullptr);
}

int RunWithExceptionReporter(const std::function<int()>& program) {
  StartExceptionReporter();
  int result = 0;
  try {
    result = program();
  } catch (...) {
    TZEReportArgs args;
    args.Source = TExceptSource::esExceptProc;
    args.CanContinue = false;
    ReportException(args);
    CloseApplication();
  }
  StopExceptionReporter();
  return result;
}
