/*
 * Runs the process-wide exception reporter around one TReporter, which holds the settings, the
 * pipe, the handling thread, the out-of-memory reserve, the exception times and the plug-ins.
 * ReportException, in the failing thread, fills a fixed-size request whose pointers point into its
 * own stack. It writes the request into the pipe and blocks on an event of its own until
 * HandleExceptionThread has built the exception, recorded its time, started its report, shown it
 * and chosen the ending. In a blocked process the request is handled inline instead.
 * StartExceptionReporter must run first, and StopExceptionReporter ends the handling thread's loop
 * by writing an all-zero request. An exported entry point writes the thread list of a frozen
 * process to the clipboard or to a shared section.
 */
#include "ZEReporter.h"

#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "AnsiText.h"
#include "Clipboard.h"
#include "Handles.h"
#include "OsExceptions.h"
#include "Thread.h"
#include "ZEBlocked.h"
#include "ZEExceptBox.h"
#include "ZEExceptFilter.h"
#include "ZEInterception.h"
#include "ZEOomReserve.h"
#include "ZEReportFileWin.h"
#include "ZEReportJobWin.h"
#include "ZEReportListsWin.h"
#include "ZEReportSourceWin.h"
#include "ZESaveAssistantWin.h"
#include "ZESettingsWin.h"
#include "ZESymbolsWin.h"
#include "ZESystemWin.h"
#include "ZETempDir.h"
#include "ZEThreadNames.h"

namespace {

class TSystemClock final : public IZEClock {
 public:
  TZESeconds Now() const override {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    // FILETIME counts 100-nanosecond intervals since 1601, so dividing by 10,000,000 gives whole
    // seconds since then.
    return static_cast<TZESeconds>(
        (static_cast<std::uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime) / 10'000'000);
  }
};

struct TReporter {
  TZERestartPickUp PickUp;
  LARGE_INTEGER StartCounter{};
  ULONGLONG StartTicks = 0;
  // Counts the reports made, the first one is number 1.
  std::atomic<std::uint64_t> ReportCounter{0};
  // The exception being handled, whose report the box's restart and close save before the process ends.
  std::atomic<TIZEException*> Handling{nullptr};
  std::shared_ptr<TIZESettings> Settings;
  TKernelHandle PipeRead;
  TKernelHandle PipeWrite;
  TKernelHandle Thread;
  std::atomic<DWORD> ThreadId{0};
  std::atomic<bool> Running{false};
  TZEOutOfMemoryReserve Reserve;
  std::mutex Lock;  // guards the members below
  TZEExceptionTimes Times;
  TZEShow Show = &ShowInExceptionBox;
  const IZEClock* Clock = nullptr;
  std::vector<TZEReportPlugin> Plugins;
};

// Lives as long as the process: threads may report until the very end.
TReporter& Reporter() {
  static auto* reporter = new TReporter;
  return *reporter;
}

TZESeconds Now() {
  static const TSystemClock system;
  TReporter& reporter = Reporter();
  const std::lock_guard lock(reporter.Lock);
  // Without a clock set through SetExceptionClock, the system time is used.
  return (reporter.Clock ? reporter.Clock : &system)->Now();
}

bool IsAbort(const std::exception_ptr& error) {
  try {
    // Rethrowing is the only way to test the type held by an exception_ptr; an EAbort is never
    // reported.
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::u16string Hex(DWORD value) {
  static const char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  do {
    // Digits are inserted at the front, most significant first, in lower case: 0x1a2 gives "1a2".
    // Because the loop is a do-while, zero gives "0".
    text.insert(text.begin(), kDigits[value & 15]);
    value >>= 4;
  } while (value != 0);
  return text;
}

std::uintptr_t Word(const void* pointer) {
  return reinterpret_cast<std::uintptr_t>(pointer);
}

TZEExceptionRecordT<std::uintptr_t> RecordOf(const EXCEPTION_RECORD& record) {
  TZEExceptionRecordT<std::uintptr_t> copy{};
  copy.Code = record.ExceptionCode;
  copy.Flags = record.ExceptionFlags;
  copy.NestedRecord = Word(record.ExceptionRecord);
  copy.Address = Word(record.ExceptionAddress);
  copy.ParameterCount = record.NumberParameters;
  // At most 15 parameters are copied, the size of the system record's parameter array.
  for (DWORD i = 0; i < record.NumberParameters && i < 15; ++i)
    copy.Parameters[i] = record.ExceptionInformation[i];
  return copy;
}

// The settings of the module the exception address lies in; the executable's when it has none of its own.
std::shared_ptr<TIZESettings> SettingsFor(std::uintptr_t address) {
  const std::shared_ptr<TIZESettings> main = Reporter().Settings;
  HMODULE module = nullptr;
  // A null address, an address that lies in no module, or one in the executable itself all use the
  // main settings. The unchanged reference count means the module handle needs no release.
  if (!address ||
      !GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(address), &module) ||
      module == GetModuleHandleW(nullptr))
    return main;
  std::shared_ptr<TIZESettings> own = CreateModuleSettings(module);
  // A module whose own settings are not valid falls back to the executable's.
  return own->IsValid() ? own : main;
}

std::shared_ptr<TIZEException> CreateException(const TZEExceptRequest& request) {
  TZEExceptionValues values;
  values.ExceptType = request.ExceptType;
  if (request.ExceptObject)
    values.ExceptObject = *reinterpret_cast<const std::exception_ptr*>(request.ExceptObject);
  values.ExceptAddress = request.ExceptAddress;
  values.CanContinue = request.CanContinue;
  // A request without a calling thread is taken to come from the thread that handles it.
  values.CrashedThreadId = request.CallingThreadId ? request.CallingThreadId : GetCurrentThreadId();
  values.StackPointer = request.StackPointer;
  values.FramePointer = request.FramePointer;
  if (request.Context) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(request.Context);
    // The processor state also lies on the reporting thread's stack, so its raw bytes are copied
    // now.
    values.Context = std::vector<std::uint8_t>(bytes, bytes + sizeof(CONTEXT));
  }
  values.ExceptionRecord = request.ExceptionRecord;
  values.Source = request.Source;
  values.RelatedObject = request.RelatedObject;
  values.Package = request.Package;
  if (request.StackText && request.StackTextLength)
    values.StackText.assign(reinterpret_cast<const char*>(request.StackText), request.StackTextLength);
  values.InnerExceptions = request.InnerExceptions;
  values.Created = WindowsSystem().LocalTime();
  std::vector<std::u16string> classes = ExceptionClassNames(values.ExceptObject);
  const std::u16string message =
      values.ExceptObject ? ExceptionMessage(values.ExceptObject) : std::u16string();
  auto exception = TIZEException::Create(SettingsFor(request.ExceptAddress),
                                         classes.empty() ? std::u16string() : classes.front(), message);
  exception->SetValues(std::move(values));
  exception->SetClassNames(std::move(classes));
  exception->ApplyFilters();
  return exception;
}

// The automatic save, once per exception, of its complete report into the report file.
void SaveAutomatically(TIZEException& exception) {
  // Nothing here sends reports, so AutoSaveIfNotSent always allows the save.
  if (!exception.GetAutoSave() || !exception.FirstAutoSave())
    return;
  const std::u16string report = exception.GetBugReport(true);
  // An empty report text saves nothing.
  if (report.empty())
    return;
  WriteReportFile(AutomaticReportFile(exception, WindowsSystem()), report, ReportFileRules(exception));
}

// Marks the exception whose handling is under way for the scope.
class THandlingScope {
 public:
  // Handling lets RestartApplication and CloseApplication, run from the box, save this exception's
  // report before the process ends. The destructor clears it on every return or throw.
  explicit THandlingScope(TIZEException& exception) { Reporter().Handling = &exception; }
  ~THandlingScope() { Reporter().Handling = nullptr; }
  THandlingScope(const THandlingScope&) = delete;
  THandlingScope& operator=(const THandlingScope&) = delete;
};

// The handling of one request, in the exception-handling thread (or inline in a blocked process).
void HandleRequest(const TZEExceptRequest& request) {
  TReporter& reporter = Reporter();
  EmptyReporterTempDirectory();
  const std::shared_ptr<TIZEException> exception = CreateException(request);
  const THandlingScope scope(*exception);
  exception->SetPhase(TExceptPhase::epQuickFiltering);
  // No exception or action handlers are registered in this program: nothing marks an exception handled.
  const bool handled = exception->Values().ExceptType == TExceptType::etHidden;
  const TZESeconds now = Now();
  TZEExceptionTimes times;
  {
    const std::lock_guard lock(reporter.Lock);
    if (!handled)
      reporter.Times.Record(now);
    times = reporter.Times;
  }
  exception->SetPhase(TExceptPhase::epMainPhase);
  std::optional<TZEReportJob> report;
  if (!handled && exception->Switches().CreateBugReport)
    report.emplace(*exception, TZEReportJobInput{reporter.ThreadId, ++reporter.ReportCounter,
                                                 reporter.StartTicks, ProcessIsBlocked()});
  exception->SetPhase(TExceptPhase::epPostProcessing);
  if (handled && exception->GetCanContinue())
    return;
  if (!handled) {
    TZEShow show;
    {
      const std::lock_guard lock(reporter.Lock);
      show = reporter.Show;
    }
    if (show)
      show(*exception);
  }
  const TZEEndingInput ending{exception->GetCanContinue(),
                              exception->Switches().ShowSetting == TZEShowSetting::ssNothing,
                              exception->GetAutoRestart(), exception->GetAutoClose()};
  switch (DecideEnding(ending, times, now)) {
    case TZEEnding::Close:
      // Close and Restart end the process and never return, so these cases never fall through;
      // only Continue goes on to the automatic save.
      CloseApplication();
    case TZEEnding::Restart:
      RestartApplication();
    case TZEEnding::Continue:
      break;
  }
  if (!handled)
    SaveAutomatically(*exception);
}

bool ReadWhole(HANDLE pipe, void* data, DWORD size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    DWORD read = 0;
    // A pipe read may return fewer bytes than asked for, so the loop goes on until the whole
    // request has arrived. A failed read or one of zero bytes means the pipe is broken, and the
    // thread then ends.
    if (!ReadFile(pipe, bytes, size, &read, nullptr) || read == 0)
      return false;
    bytes += read;
    size -= read;
  }
  return true;
}

DWORD WINAPI HandleExceptionThread(LPVOID) {
  TReporter& reporter = Reporter();
  NameThread(GetCurrentThreadId(), u"zefExcept - HandleExceptionThread");
  // A fault while handling becomes an exception that the loop swallows.
  MapOsExceptionsOnThisThread();
  for (;;) {
    TZEExceptRequest request;
    // The stop request written by StopExceptionReporter is all zeros, so its DoneEvent of 0 ends
    // the loop.
    if (!ReadWhole(reporter.PipeRead.Get(), &request, sizeof request) || request.DoneEvent == 0)
      return 0;
    try {
      HandleRequest(request);
    } catch (...) {
      // The waiting thread is released all the same.
    }
    SetEvent(reinterpret_cast<HANDLE>(request.DoneEvent));
    // The WM_NULL also wakes a calling thread that is waiting for input in WaitDispatching.
    PostThreadMessageW(request.CallingThreadId, WM_NULL, 0, 0);
  }
}

// The main thread keeps its windows alive and runs handed-over calls while it waits.
void WaitDispatching(HANDLE done) {
  for (;;) {
    const DWORD result = MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_ALLINPUT);
    // WAIT_OBJECT_0 means the event is set and the report is done. WAIT_OBJECT_0 + 1 means input
    // is waiting. A failed wait also ends the waiting.
    if (result != WAIT_OBJECT_0 + 1)
      return;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // WM_QUIT is posted again so that the program's own message loop still sees it.
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      if (HandleSynchronizeWakeUp(message))
        continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

void RegisterPlugins() {
  RegisterReportPlugin(
      {u"hardware", u"list of installed hardware", [] { return FormatHardwareList(PresentDevices()); }});
  RegisterReportPlugin(
      {u"processes", u"list of running processes", [] { return FormatProcessList(SystemProcesses()); }});
  RegisterReportPlugin({u"modules", u"list of loaded modules", [] {
                          // Addresses are shown with two hex digits per byte of a pointer: 16 on
                          // 64-bit, 8 on 32-bit.
                          return FormatModuleList(ProcessModules(), 2 * static_cast<int>(sizeof(void*)));
                        }});
}

}  // namespace

bool StartExceptionReporter() {
  TReporter& reporter = Reporter();
  // Settings is set only by an earlier call, which then only gives its outcome again.
  if (reporter.Settings)
    return reporter.Running;
  reporter.PickUp = PickUpRestartHandover();
  reporter.Times = reporter.PickUp.Times;
  EmptyReporterTempDirectory();
  QueryPerformanceCounter(&reporter.StartCounter);
  reporter.StartTicks = GetTickCount64();
  reporter.Settings = CreateMainSettings();
  // Settings stays set after this, so later calls also return false.
  if (!reporter.Settings->IsValid())
    return false;
  if (!OpenThreadNames()) {
    MessageBoxW(nullptr, L"internal error (opening global buffer)", L"zefExcept", MB_OK);
    ExitProcess(1);
  }
  if (reporter.Settings->Enabled()) {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (CreatePipe(&read, &write, nullptr, 0)) {
      reporter.PipeRead.Reset(read);
      reporter.PipeWrite.Reset(write);
      DWORD id = 0;
      reporter.Thread.Reset(CreateThread(nullptr, 0, &HandleExceptionThread, nullptr, 0, &id));
      if (reporter.Thread) {
        SetThreadPriority(reporter.Thread.Get(), THREAD_PRIORITY_HIGHEST);
        reporter.ThreadId = id;
        // Read now: a report made when memory has run out could not read them.
        ProgramSymbols();
        SetFaultStackCapture(&CaptureFaultStack);
        SetExceptionBoxHooks(
            {[](TIZEException& exception, HWND box) { SaveBugReportWithAssistant(exception, box); },
             {},
             {},
             {},
             {}});
        InstallInterceptionPoints();
        reporter.Running = true;
        // The reserve is freed at the start of each report and allocated again at its end.
        reporter.Reserve.Allocate();
      }
    }
  }
  RegisterPlugins();
  return reporter.Running;
}

void StopExceptionReporter() {
  TReporter& reporter = Reporter();
  // The exchange lets only one caller stop the reporter. Once Running is false, ReportException
  // reports nothing more.
  if (!reporter.Running.exchange(false))
    return;
  RemoveInterceptionPoints();
  SetFaultStackCapture(nullptr);
  TZEExceptRequest stop;
  std::memset(&stop, 0, sizeof stop);
  DWORD written = 0;
  WriteFile(reporter.PipeWrite.Get(), &stop, sizeof stop, &written, nullptr);
  // The thread gets 500 ms and then another 50 ms to leave its loop before it is terminated.
  if (WaitForSingleObject(reporter.Thread.Get(), 500) != WAIT_OBJECT_0 &&
      WaitForSingleObject(reporter.Thread.Get(), 50) != WAIT_OBJECT_0)
    TerminateThread(reporter.Thread.Get(), 0);
  reporter.Thread.Reset();
  reporter.ThreadId = 0;
}

bool ExceptionReporterRunning() {
  return Reporter().Running;
}

void ReportException(const TZEReportArgs& args) {
  TReporter& reporter = Reporter();
  if (!reporter.Running || GetCurrentThreadId() == reporter.ThreadId)
    return;
  // Freeing the reserve gives the handling memory when memory has run out.
  reporter.Reserve.Free();
  const std::exception_ptr object = args.ExceptObject ? args.ExceptObject : std::current_exception();
  if (object && IsAbort(object)) {
    // An abort is not reported; when it cannot continue, the process closes.
    if (!args.CanContinue)
      CloseProcess();
    reporter.Reserve.Allocate();
    return;
  }
  const EExternal* external = object ? AsExternal(object) : nullptr;
  CONTEXT context;
  TZEExceptRequest request;
  std::memset(&request, 0, sizeof request);
  request.CallingThreadId = GetCurrentThreadId();
  request.ExceptType = args.ExceptType;
  // This points at the local `object`, which stays valid because this thread does not return until
  // the request is handled.
  request.ExceptObject = object ? Word(&object) : 0;
  request.ExceptAddress = Word(args.ExceptAddress ? args.ExceptAddress
                               : external         ? external->Address()
                                                  : __builtin_return_address(0));
  request.CanContinue = args.CanContinue;
  // The address of the local request stands for the reporting thread's stack pointer.
  request.StackPointer = Word(&request);
  request.FramePointer = Word(__builtin_frame_address(0));
  if (external && external->HasContext()) {
    context = external->Context();
    request.Context = Word(&context);
  }
  if (external)
    request.ExceptionRecord = RecordOf(external->ExceptionRecord());
  request.Source = args.Source;
  request.RelatedObject = Word(args.RelatedObject);
  request.Package = Word(GetModuleHandleW(nullptr));
  if (ProcessIsBlocked()) {
    try {
      // In a blocked process no other thread can run the request, so it is handled here.
      HandleRequest(request);
    } catch (...) {
    }
  } else {
    // A manual-reset event that starts unset; the handling thread sets it once the request is
    // done.
    const TKernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    request.DoneEvent = Word(done.Get());
    DWORD written = 0;
    // When the event or the write fails, the exception goes unreported and the call returns.
    if (done && WriteFile(reporter.PipeWrite.Get(), &request, sizeof request, &written, nullptr) &&
        written == sizeof request) {
      if (IsMainThread())
        WaitDispatching(done.Get());
      else
        WaitForSingleObject(done.Get(), INFINITE);
    }
  }
  reporter.Reserve.Allocate();
  if (external && external->Code() == EXCEPTION_STACK_OVERFLOW)
    RenewStackOverflowReserve();
}

void ReportRuntimeError(const std::u16string& text, const void* address) {
  TZEReportArgs args;
  // An empty text becomes "Runtime error".
  args.ExceptObject = std::make_exception_ptr(ERuntimeError(text.empty() ? u"Runtime error" : text));
  args.ExceptAddress = address;
  args.Source = TExceptSource::esRuntimeError;
  args.CanContinue = false;
  ReportException(args);
  // The process closes even when the box let the user continue.
  CloseProcess();
}

TZEShow SetExceptionShow(TZEShow show) {
  TReporter& reporter = Reporter();
  const std::lock_guard lock(reporter.Lock);
  // The old Show is returned so that the caller can put it back.
  return std::exchange(reporter.Show, std::move(show));
}

void ShowInExceptionBox(TIZEException& exception) {
  TZEBugReport& report = exception.BugReport();
  TZEFieldsBoxReport view(report.Header(), report.Sections(), [&report] { return report.Complete(); });
  // Each change of the report marks the box's view changed. The callback holds the view by
  // reference, so it is unregistered before the view goes out of scope.
  const int id = report.RegisterCallback([&view](bool, const std::u16string&) { view.Changed(); }, false);
  ShowExceptionBox(exception, view);
  report.UnregisterCallback(id);
}

void RestartApplication() {
  if (TIZEException* exception = Reporter().Handling)
    SaveAutomatically(*exception);
  // The recorded exception times are handed on with the restart.
  RestartProcess(ExceptionTimes());
}

void CloseApplication() {
  if (TIZEException* exception = Reporter().Handling)
    SaveAutomatically(*exception);
  CloseProcess();
}

void SetExceptionClock(const IZEClock* clock) {
  TReporter& reporter = Reporter();
  const std::lock_guard lock(reporter.Lock);
  reporter.Clock = clock;
}

const TZERestartPickUp& RestartPickUp() {
  return Reporter().PickUp;
}

TZEExceptionTimes ExceptionTimes() {
  TReporter& reporter = Reporter();
  const std::lock_guard lock(reporter.Lock);
  return reporter.Times;
}

std::shared_ptr<TIZESettings> ReporterSettings() {
  return Reporter().Settings;
}

DWORD ExceptionThreadId() {
  return Reporter().ThreadId;
}

bool OutOfMemoryReserveHeld() {
  return Reporter().Reserve.Held();
}

LARGE_INTEGER ProgramStartCounter() {
  return Reporter().StartCounter;
}

void RegisterReportPlugin(TZEReportPlugin plugin) {
  TReporter& reporter = Reporter();
  const std::lock_guard lock(reporter.Lock);
  // Plug-ins are matched by Name, so registering a name again replaces the plug-in in its place in
  // the order.
  const auto same = std::ranges::find(reporter.Plugins, plugin.Name, &TZEReportPlugin::Name);
  if (same != reporter.Plugins.end())
    *same = std::move(plugin);
  else
    reporter.Plugins.push_back(std::move(plugin));
}

void UnregisterReportPlugin(std::u16string_view name) {
  TReporter& reporter = Reporter();
  const std::lock_guard lock(reporter.Lock);
  std::erase_if(reporter.Plugins, [name](const TZEReportPlugin& plugin) { return plugin.Name == name; });
}

std::vector<TZEReportPlugin> ReportPlugins() {
  TReporter& reporter = Reporter();
  const std::lock_guard lock(reporter.Lock);
  return reporter.Plugins;
}

namespace {

// Until the bug report of a frozen process exists, the trace lists the process's threads with their names.
std::u16string TraceText() {
  // Ids are written in hex after a "$", for example "$1a2".
  std::u16string text = u"threads of process $" + Hex(GetCurrentProcessId()) + u":\r\n";
  const TKernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  // CreateToolhelp32Snapshot fails with INVALID_HANDLE_VALUE rather than null, so both are
  // checked.
  if (snapshot && snapshot.Get() != INVALID_HANDLE_VALUE && Thread32First(snapshot.Get(), &entry)) {
    do {
      // The snapshot holds the threads of every process, so only this process's threads are
      // listed.
      if (entry.th32OwnerProcessID == GetCurrentProcessId())
        text += u"  $" + Hex(entry.th32ThreadID) + u" " + ThreadName(entry.th32ThreadID) + u"\r\n";
    } while (Thread32Next(snapshot.Get(), &entry));
  }
  return text;
}

void CopyIntoTraceSection(const std::string& text, std::size_t maximumLength) {
  // The section is looked for in the global namespace first, then in the session's.
  TKernelHandle section(OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"Global\\zefTraceProcessMap"));
  if (!section)
    section.Reset(OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"zefTraceProcessMap"));
  if (!section)
    return;
  const TMappedView view(MapViewOfFile(section.Get(), FILE_MAP_WRITE, 0, 0, maximumLength));
  if (!view)
    return;
  // One byte is kept for the terminating zero: with a maximum of 4, "abcdef" is stored as "abc"
  // followed by 0.
  const std::size_t length = std::min(text.size(), maximumLength - 1);
  std::memcpy(view.Get(), text.data(), length);
  static_cast<char*>(view.Get())[length] = 0;
}

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI zefTraceProcess(LPVOID maximumLength) {
  NameThread(GetCurrentThreadId(), u"zefExcept - TraceProcessThread");
  // The thread parameter carries the maximum length as an integer; a value below 1 sends the text
  // to the clipboard instead.
  const auto maximum = static_cast<std::intptr_t>(reinterpret_cast<std::uintptr_t>(maximumLength));
  const std::u16string text = TraceText();
  if (maximum < 1)
    PutTextOnClipboard(nullptr, text);
  else
    CopyIntoTraceSection(UnicodeToUtf8(text), static_cast<std::size_t>(maximum));
  return 0;
}
