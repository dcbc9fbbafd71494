// A program that links the reporter and the framework and fails on command, for the reporter's tests:
//   report_failing.exe OUTPUT CASE ACTION
// It writes what happens to OUTPUT, one line at a time: "failing ROLE THREAD" before it fails, "show ..." for
// every exception the reporter shows (the test's Show, which then continues, restarts or closes as ACTION
// says), and what it sees afterwards. An instance started by a restart writes "restarted ..." and ends. With
// ACTION "report" Show writes the complete bug report to OUTPUT.report and continues. With ACTION "wait" Show
// waits for the complete report while the gate plug-in holds it, writes "plwait ..." lines of the "please
// wait" box it sees meanwhile, and continues. With "box" the reporter shows its exception box as the program
// would, and the test presses its buttons.

#include <windows.h>

#include <shellapi.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "AnsiText.h"
#include "Forms.h"
#include "Handles.h"
#include "Thread.h"
#include "WinText.h"
#include "ZEReporter.h"

class EDBEditError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EMaskError : public EDBEditError {
 public:
  using EDBEditError::EDBEditError;
};

struct TBase;
extern void (*volatile gStart)(TBase*);
// Calls Run while the object is still only a TBase, through a pointer, so that the compiler cannot know;
// outside the unnamed namespace, where it would know every derived class and call TDerived::Run directly.
struct TBase {
  TBase() { gStart(this); }
  virtual ~TBase() = default;
  virtual void Run() = 0;
};
void (*volatile gStart)(TBase*) = [](TBase* object) { object->Run(); };
struct TDerived : TBase {
  void Run() override {}
};

namespace {

constexpr UINT kFail = WM_APP + 1;
constexpr UINT kPing = WM_APP + 2;

TFileHandle gOutput;
std::wstring gOutputPath;

std::string Narrow(const wchar_t* text) {
  return UnicodeToUtf8(FromWide(text));
}

// Threads write at once: each line is written whole and after the one before, never over it.
void Out(const std::string& line) {
  static std::mutex lock;
  const std::lock_guard guard(lock);
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(gOutput.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string Number(unsigned long long value) {
  return std::to_string(value);
}

void Failing(const char* role) {
  Out(std::string("failing ") + role + " " + Number(GetCurrentThreadId()));
}

// Opaque to the optimiser, so that the faults below stay where they are written.
volatile int gZero = 0;
int* volatile gNowhere = nullptr;
extern int (*volatile gRecurse)(int);
int Recurse(int depth) {
  volatile char frame[512];
  frame[0] = static_cast<char>(depth);
  return gRecurse(depth + 1) + frame[0];
}
int (*volatile gRecurse)(int) = &Recurse;

// A fault at a known place: the report must name this function, this file and the line of the fault.
__attribute__((noinline)) void FailInKnownFunction() {
  Out("known fault line " + Number(__LINE__ + 1));
  *gNowhere = 1;
}

std::map<std::string, std::function<void()>> FailureKinds() {
  return {
      {"known", &FailInKnownFunction},
      {"cpp", [] { throw std::runtime_error("handler failed"); }},
      {"av", [] { *gNowhere = 1; }},
      {"intdiv", [] { Out("quotient " + Number(static_cast<unsigned>(1 / gZero))); }},
      {"stack", [] { Out("depth " + Number(static_cast<unsigned>(gRecurse(0)))); }},
      {"terminate", [] { std::terminate(); }},
      {"abort", [] { std::abort(); }},
      {"purecall", [] { TDerived derived; }},
      {"eabort", [] { Abort(); }},
      {"editerror", [] { throw EMaskError("not a date"); }},
  };
}

// A form whose window fails in its handler of kFail and answers kPing afterwards.
class TFailingForm : public TForm {
 public:
  TFailingForm(std::function<void()> fail) : TForm(nullptr), FFail(std::move(fail)) {}
  bool Done = false;

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg == kFail) {
      Failing("main");
      FFail();
      Out("rest of the handler ran");
      return;
    }
    if (message.Msg == kPing) {
      Out("window answered");
      Done = true;
      return;
    }
    TForm::WndProc(message);
  }

 private:
  std::function<void()> FFail;
};

// Fails `times` times in the form's handler; the window is asked to answer once the last failure is over (the
// main thread dispatches messages while an exception is handled, so an earlier question would be answered
// during the handling). All failures are posted at once, so that later ones may be handled inside the
// handling of earlier ones, unless `oneAtATime`, which posts each after the one before is over.
int FailInHandler(const std::function<void()>& fail, int times = 1, bool oneAtATime = false) {
  TFailingForm form(fail);
  for (int i = 0; i < (oneAtATime ? 1 : times); ++i)
    PostMessageW(form.Handle(), kFail, 0, 0);
  int failed = 0;
  MSG message;
  while (!form.Done && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (HandleSynchronizeWakeUp(message))
      continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    if (message.message != kFail)
      continue;
    if (++failed == times)
      PostMessageW(form.Handle(), kPing, 0, 0);
    else if (oneAtATime)
      PostMessageW(form.Handle(), kFail, 0, 0);
  }
  return 0;
}

class TFailingThread : public TThread {
 public:
  TFailingThread(const char* role, std::function<void(TFailingThread&)> work)
      : TThread(true), FRole(role), FWork(std::move(work)) {}
  void Fail() { Failing(FRole); }
  const char* Role() const { return FRole; }

 protected:
  void Execute() override { FWork(*this); }

 private:
  const char* FRole;
  std::function<void(TFailingThread&)> FWork;
};

int FailInExecute() {
  TFailingThread thread("worker", [](TFailingThread& self) {
    self.Fail();
    throw std::runtime_error("execute failed");
  });
  thread.Start();
  thread.WaitFor();
  Out(std::string("execute ended, fatal exception ") + (thread.FatalException() ? "kept" : "none"));
  return 0;
}

int FailInSynchronize() {
  TFailingThread thread("worker", [](TFailingThread& self) {
    self.Synchronize([] {
      Failing("main");
      throw std::runtime_error("synchronized method failed");
    });
    Out("synchronize returned in the worker");
  });
  thread.Start();
  thread.WaitFor();
  Out(std::string("fatal exception ") + (thread.FatalException() ? "kept" : "none"));
  return 0;
}

DWORD WINAPI RawThread(LPVOID) {
  Failing("raw");
  *gNowhere = 1;
  return 0;
}

int FailInRawThread() {
  DWORD id = 0;
  const TKernelHandle thread(CreateThread(nullptr, 0, &RawThread, nullptr, 0, &id));
  WaitForSingleObject(thread.Get(), INFINITE);
  DWORD result = 0;
  GetExitCodeThread(thread.Get(), &result);
  Out("raw thread result " + std::to_string(static_cast<int>(result)));
  return 0;
}

int FailInTwoThreads() {
  const TKernelHandle go(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  auto work = [&go](TFailingThread& self) {
    WaitForSingleObject(go.Get(), INFINITE);
    self.Fail();
    throw std::runtime_error(self.Role());
  };
  TFailingThread first("worker", work);
  TFailingThread second("worker", work);
  first.Start();
  second.Start();
  SetEvent(go.Get());
  first.WaitFor();
  second.WaitFor();
  Out("both threads ended");
  return 0;
}

// As an outside tool does: a section for the text, the exported entry started as a thread of this process.
int TraceProcess() {
  constexpr DWORD kLength = 4096;
  const TKernelHandle section(
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kLength, L"zefTraceProcessMap"));
  const auto entry = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(nullptr), "zefTraceProcess")));
  if (!section || !entry) {
    Out("no trace entry");
    return 3;
  }
  const TKernelHandle thread(CreateThread(
      nullptr, 0, entry, reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(kLength)), 0, nullptr));
  WaitForSingleObject(thread.Get(), INFINITE);
  const TMappedView view(MapViewOfFile(section.Get(), FILE_MAP_READ, 0, 0, kLength));
  const std::string text(static_cast<const char*>(view.Get()));
  for (const char* name :
       {"main thread", "zefExcept - HandleExceptionThread", "zefExcept - TraceProcessThread"})
    Out(std::string("trace names ") + name + ": " + (text.find(name) != std::string::npos ? "yes" : "no"));
  return 0;
}

// A thousand failures of four kinds, each in its own place and each continued, showing nothing; the lists
// that take long to gather are left out of the reports.
int FailAThousandTimes() {
  std::shared_ptr<TIZESettings> settings = ReporterSettings();
  settings->SetPropInt("GnShowCfg", static_cast<std::int32_t>(TZEShowSetting::ssNothing));
  // Nothing is shown, the "please wait" box of each automatic save neither: without a window manager
  // Wine waits two seconds for every top-level window it destroys.
  settings->SetPropBool("PlWaitBox", false);
  settings->SetPropStr("Plugins", u"");
  settings->SetListThreads(false);
  settings->SetAutoRestart(0);
  settings->SetAutoClose(0);
  int count = 0;
  const std::function<void()> kinds[] = {[] { throw std::runtime_error("first kind"); },
                                         [] { throw std::logic_error("second kind"); }, [] { *gNowhere = 1; },
                                         [] { Out("quotient " + Number(static_cast<unsigned>(1 / gZero))); }};
  return FailInHandler([&] { kinds[count++ % 4](); }, 1000, true);
}

int FailTenTimesShowingNothing() {
  std::shared_ptr<TIZESettings> settings = ReporterSettings();
  settings->SetAutoRestart(30);
  settings->SetPropInt("GnShowCfg", static_cast<std::int32_t>(TZEShowSetting::ssNothing));
  return FailInHandler([] { throw std::runtime_error("again"); }, 10);
}

std::atomic<int> gShowing{0};
TKernelHandle gGateOpen;

void WriteWhole(const std::wstring& path, const std::string& text) {
  const TFileHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// A plug-in computed later whose text waits (at most ten seconds) until the Show opens the gate.
void RegisterGatePlugin() {
  gGateOpen.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  RegisterReportPlugin({u"gate", u"held until the first report is read", [] {
                          return std::u16string(WaitForSingleObject(gGateOpen.Get(), 10000) == WAIT_OBJECT_0
                                                    ? u"opened"
                                                    : u"timed out");
                        }});
  ReporterSettings()->SetPropStr("Plugins", u"gate|modules|processes|hardware");
}

// The "please wait" boxes this thread creates, and the gate opened once one of them is up: the box is active
// with its text and bar in place by then.
class TPleaseWaitWatch {
 public:
  TPleaseWaitWatch() : FHook(SetWindowsHookExW(WH_CBT, &Hook, nullptr, GetCurrentThreadId())) {}
  ~TPleaseWaitWatch() { UnhookWindowsHookEx(FHook); }
  TPleaseWaitWatch(const TPleaseWaitWatch&) = delete;
  TPleaseWaitWatch& operator=(const TPleaseWaitWatch&) = delete;
  static inline int Created = 0;
  static inline std::string Seen;

 private:
  static bool IsPleaseWaitBox(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return lstrcmpW(name, L"prgrAlertWndClass") == 0;
  }
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && IsPleaseWaitBox(window))
      ++Created;
    if (code == HCBT_ACTIVATE && IsPleaseWaitBox(window)) {
      wchar_t title[64] = {};
      GetWindowTextW(window, title, 64);
      Seen = Narrow(title);
      for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[128] = {};
        GetWindowTextW(child, text, 128);
        Seen += '|';
        Seen += Narrow(text);
      }
      SetEvent(gGateOpen.Get());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  HHOOK FHook;
};

void WaitForTheCompleteReport(TIZEException& exception) {
  const TPleaseWaitWatch watch;
  exception.GetBugReport(true);
  Out(std::string("plwait created=") + std::to_string(TPleaseWaitWatch::Created) + " seen=" +
      TPleaseWaitWatch::Seen + " open=" + (FindWindowW(L"prgrAlertWndClass", nullptr) ? "1" : "0"));
  exception.GetBugReport(true);
  Out(std::string("plwait when complete created=") + std::to_string(TPleaseWaitWatch::Created));
}

void TestShow(TIZEException& exception, const std::string& action) {
  const int showing = ++gShowing;
  const TZEExceptionValues& values = exception.Values();
  Out("show source=" + std::string(ExceptSourceName(values.Source)) +
      " continue=" + (exception.GetCanContinue() ? "1" : "0") +
      " class=" + UnicodeToUtf8(exception.GetExceptClass()) + " thread=" + Number(values.CrashedThreadId) +
      " setting=" + Number(static_cast<unsigned>(exception.Switches().ShowSetting)) + " bugreport=" +
      (exception.Switches().CreateBugReport ? "1" : "0") + " alone=" + (showing == 1 ? "1" : "0"));
  // Long enough for a second request to queue up behind this one if there is one.
  if (action != "quiet")
    Sleep(50);
  --gShowing;
  if (action == "report") {
    // The gate plug-in holds the completion until the report as it is first shown has been read.
    WriteWhole(gOutputPath + L".preliminary", UnicodeToUtf8(exception.GetBugReport(false)));
    SetEvent(gGateOpen.Get());
    WriteWhole(gOutputPath + L".report", UnicodeToUtf8(exception.GetBugReport(true)));
  }
  if (action == "wait")
    WaitForTheCompleteReport(exception);
  if (action == "restart") {
    Out("times " + std::to_string(ExceptionTimes().Entries()[0]));
    RestartApplication();
  }
  if (action == "close")
    CloseApplication();
}

int Run(const std::string& kind) {
  const auto failures = FailureKinds();
  if (const auto found = failures.find(kind); found != failures.end())
    return FailInHandler(found->second);
  if (kind == "execute")
    return FailInExecute();
  if (kind == "synchronize")
    return FailInSynchronize();
  if (kind == "raw")
    return FailInRawThread();
  if (kind == "twothreads")
    return FailInTwoThreads();
  if (kind == "autorestart")
    return FailTenTimesShowingNothing();
  if (kind == "thousand")
    return FailAThousandTimes();
  if (kind == "trace")
    return TraceProcess();
  Out("unknown case " + kind);
  return 3;
}

void ReportRestart() {
  const TZERestartPickUp& pickUp = RestartPickUp();
  wchar_t directory[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, directory);
  std::string ended = "unknown";
  if (const TKernelHandle old{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pickUp.OldProcessId)}) {
    DWORD code = 0;
    GetExitCodeProcess(old.Get(), &code);
    ended = std::to_string(code);
  }
  Out("restarted old-exit=" + ended + " times " + std::to_string(pickUp.Times.Entries()[0]) +
      " directory=" + Narrow(directory) + " command=" + Narrow(GetCommandLineW()));
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count != 4)
    return 3;
  gOutputPath = arguments[1];
  gOutput.Reset(CreateFileW(arguments[1], FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  const std::string kind = Narrow(arguments[2]);
  const std::string action = Narrow(arguments[3]);
  LocalFree(arguments);
  return RunWithExceptionReporter([&] {
    if (RestartPickUp().Restarted) {
      ReportRestart();
      return 0;
    }
    Out(std::string("reporter ") + (ExceptionReporterRunning() ? "running" : "off"));
    // With "box" the reporter shows its own exception box, for a test to press its buttons.
    if (action != "box")
      SetExceptionShow([action](TIZEException& exception) { TestShow(exception, action); });
    if (action == "report" || action == "wait")
      RegisterGatePlugin();
    const int result = Run(kind);
    Out("ended normally");
    return result;
  });
}
