/*
 * Builds one bug report. The constructor makes the preliminary report with its header at once,
 * then completes the rest on a worker thread. When the job is blocked or no thread can be started,
 * it completes inline behind the please-wait box instead. WaitForCompletion is registered with the
 * bug report as its completion waiter and lets another thread wait for the worker while
 * dispatching messages. The destructor removes the waiter, tells the worker to stop and terminates
 * it if it has not ended within five seconds.
 */
#include "ZEReportJobWin.h"

#include "ZEReportHeaderWin.h"
#include "ZESystemWin.h"
#include "ZEThreadNames.h"

namespace {

// How long the end of handling waits for a completion told to stop before it gives up on it.
constexpr DWORD kStopTimeout = 5000;

void BuildHeader(const TIZEException& exception, const TZEReportJobInput& input,
                 const std::vector<TZEReportPlugin>& plugins, TIZEFields& header) {
  const std::unique_ptr<IZEHeaderFacts> facts = WindowsHeaderFacts(
      WindowsSystem(), exception.Values().Created, input.ProgramStart, exception.VersionVar());
  TZEHeaderException about;
  about.Number = input.Number;
  // An empty class name stays none, which the header prints as "Unknown".
  if (!exception.GetExceptClass().empty())
    about.Class = exception.GetExceptClass();
  about.Message = exception.GetExceptMessage();
  about.Freeze = exception.Values().ExceptType == TExceptType::etFrozen;
  if (about.Freeze)
    about.FrozenMessage = exception.GetFrozenMsg();
  std::vector<TZEPluginField> fields;
  // Only plug-ins whose text is known now go into the header; one that throws shows an error text
  // instead of being dropped.
  for (const TZEReportPlugin& plugin : plugins)
    if (!plugin.ComputedLater && plugin.Text) {
      try {
        fields.emplace_back(plugin.Name, plugin.Text());
      } catch (...) {
        fields.emplace_back(plugin.Name, u">> internal error in plugin");
      }
    }
  BuildReportHeader(*facts, about, fields, header);
}

}  // namespace

TZEReportJob::TZEReportJob(TIZEException& exception, const TZEReportJobInput& input)
    : FException(exception),
      FSource(exception.Values(), EnabledPlugins(exception)),
      FPleaseWait(exception.GetPleaseWaitTitle()),
      FSteps(FPleaseWait, exception.GetPleaseWaitText()) {
  FBuilder.emplace(exception.BugReport(), FSource, PlanReport(exception, FSource, input.HandlingThreadId));
  FBuilder->BuildPreliminary(
      [&](TIZEFields& header) { BuildHeader(exception, input, FSource.Plugins(), header); });
  if (!input.Blocked) {
    // Created suspended so that its name, its priority and the completion waiter are all set
    // before it runs a single step.
    FThread.Reset(CreateThread(nullptr, 0, &TZEReportJob::Complete, this, CREATE_SUSPENDED, &FThreadId));
    if (FThread) {
      NameThread(FThreadId, u"zefExcept - CompleteBugReportThread");
      SetThreadPriority(FThread.Get(), THREAD_PRIORITY_ABOVE_NORMAL);
      exception.BugReport().SetCompletionWaiter([this] { WaitForCompletion(); });
      ResumeThread(FThread.Get());
      return;
    }
  }
  // No other thread can be relied on: completed here, at once.
  if (exception.GetShowPleaseWaitBox())
    FPleaseWait.Show(nullptr, true);
  // Only on this path are messages dispatched between steps, because here the box and the steps
  // share one thread.
  FSteps.PaintsBetweenSteps = true;
  FBuilder->Complete(FStop, &FSteps);
  FPleaseWait.Close();
}

void TZEReportJob::TPleaseWaitSteps::StackWalked() {
  FBox.StepDone();
  if (PaintsBetweenSteps)
    FBox.ProcessMessages();
}

TZEReportJob::~TZEReportJob() {
  FException.BugReport().SetCompletionWaiter({});
  if (!FThread)
    return;
  FStop = true;
  if (WaitForSingleObject(FThread.Get(), kStopTimeout) != WAIT_OBJECT_0)
    TerminateThread(FThread.Get(), 0);
}

DWORD WINAPI TZEReportJob::Complete(LPVOID parameter) {
  auto* job = static_cast<TZEReportJob*>(parameter);
  try {
    job->FBuilder->Complete(job->FStop, &job->FSteps);
  } catch (...) {
    // Every part is protected; what escapes is lost memory, and the report stays as far as it came.
  }
  return 0;
}

void TZEReportJob::WaitForCompletion() {
  // Returns at once when there is no worker, or when the worker itself calls, which would
  // otherwise wait on its own handle forever.
  if (!FThread || GetCurrentThreadId() == FThreadId)
    return;
  SetThreadPriority(FThread.Get(), THREAD_PRIORITY_HIGHEST);
  HANDLE thread = FThread.Get();
  // The box is shown only when it is wanted, the report is not yet complete and the thread has not
  // yet ended.
  if (FException.GetShowPleaseWaitBox() && !FException.BugReport().Complete() &&
      WaitForSingleObject(thread, 0) != WAIT_OBJECT_0)
    FPleaseWait.Show(nullptr, true);
  // Checked every 50 ms, dispatching this thread's messages meanwhile (the please-wait box lives here).
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, 50, QS_ALLINPUT) != WAIT_OBJECT_0)
    FPleaseWait.ProcessMessages();
  FPleaseWait.Close();
}
