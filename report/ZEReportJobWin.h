#pragma once
// The making of one exception's bug report: the first stage at once, in the exception-handling thread, the
// second in a completion thread of its own (priority above normal), or at once in a blocked process, where
// no other thread can be relied on. The report waits on this job while it exists.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>

#include "Handles.h"
#include "ZEException.h"
#include "ZEPleaseWaitBox.h"
#include "ZEReportSourceWin.h"

struct TZEReportJobInput {
  DWORD HandlingThreadId = 0;
  std::uint64_t Number = 0;    // the process's report counter for this report
  ULONGLONG ProgramStart = 0;  // GetTickCount64 when the reporter started
  bool Blocked = false;        // the process is blocked: no completion thread
};

class TZEReportJob {
 public:
  TZEReportJob(TIZEException& exception, const TZEReportJobInput& input);
  // Stops the completion between two parts and waits for it; the report no longer waits on this job.
  ~TZEReportJob();
  TZEReportJob(const TZEReportJob&) = delete;
  TZEReportJob& operator=(const TZEReportJob&) = delete;

  // Raises the completion thread to the highest priority and waits for it, keeping this thread's windows
  // responsive, with the "please wait" box shown when the settings want it and the report is not complete.
  void WaitForCompletion();
  DWORD CompletionThreadId() const { return FThreadId; }

 private:
  // Each thread stack walked is a step of the "please wait" box.
  class TPleaseWaitSteps final : public IZEReportProgress {
   public:
    TPleaseWaitSteps(TZEPleaseWaitBox& box, std::u16string text) : FBox(box), FText(std::move(text)) {}
    void AddStackStep(std::uint64_t weight) override { FBox.AddStep(FText, weight); }
    void StackWalked() override;
    // Set where the steps are taken in the thread that shows the box, which then has to paint in between.
    bool PaintsBetweenSteps = false;

   private:
    TZEPleaseWaitBox& FBox;
    std::u16string FText;
  };

  static DWORD WINAPI Complete(LPVOID job);

  TIZEException& FException;
  TZEReportSourceWin FSource;
  TZEPleaseWaitBox FPleaseWait;
  TPleaseWaitSteps FSteps;
  std::optional<TZEReportBuilder> FBuilder;
  std::atomic<bool> FStop{false};
  TKernelHandle FThread;
  DWORD FThreadId = 0;
};
