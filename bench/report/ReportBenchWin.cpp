// From the raise in a message handler to the reporter's Show (the preliminary bug report is built by then),
// and on to the complete report, with ten other threads busy meanwhile: 100 exceptions, each raised in the
// handler of a posted message, its complete report read by the Show, which then continues; prints the
// medians and the maxima.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Forms.h"
#include "Handles.h"
#include "Thread.h"
#include "ZEReporter.h"

namespace {

constexpr UINT kFail = WM_APP + 1;
constexpr int kExceptions = 100;
constexpr int kOtherThreads = 10;

LARGE_INTEGER gRaised;
std::vector<double> gMilliseconds;
std::vector<double> gCompleteMilliseconds;

double Since(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  QueryPerformanceCounter(&now);
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart);
}

class TBenchForm : public TForm {
 public:
  TBenchForm() : TForm(nullptr) {}

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg != kFail) {
      TForm::WndProc(message);
      return;
    }
    QueryPerformanceCounter(&gRaised);
    throw std::runtime_error("measured");
  }
};

// Busy with work of its own (arithmetic and a yield), as other threads of a program are.
DWORD WINAPI Busy(LPVOID stop) {
  volatile unsigned sum = 0;
  while (!static_cast<std::atomic<bool>*>(stop)->load()) {
    for (unsigned i = 0; i < 100000; ++i)
      sum = sum + i;
    Sleep(0);
  }
  return 0;
}

}  // namespace

int main() {
  return RunWithExceptionReporter([] {
    SetExceptionShow([](TIZEException& exception) {
      gMilliseconds.push_back(Since(gRaised));
      exception.GetBugReport(true);
      gCompleteMilliseconds.push_back(Since(gRaised));
    });
    std::atomic<bool> stop{false};
    std::vector<TKernelHandle> threads;
    std::vector<HANDLE> handles;
    for (int i = 0; i < kOtherThreads; ++i) {
      threads.emplace_back(CreateThread(nullptr, 0, &Busy, &stop, 0, nullptr));
      handles.push_back(threads.back().Get());
    }
    TBenchForm form;
    MSG message;
    while (static_cast<int>(gMilliseconds.size()) < kExceptions) {
      PostMessageW(form.Handle(), kFail, 0, 0);
      const std::size_t before = gMilliseconds.size();
      while (gMilliseconds.size() == before && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleSynchronizeWakeUp(message))
          continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    stop = true;
    WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, INFINITE);
    for (auto* times : {&gMilliseconds, &gCompleteMilliseconds}) {
      std::sort(times->begin(), times->end());
      std::printf("%s, %d other threads busy, %d exceptions: median %.2f ms, maximum %.2f ms\n",
                  times == &gMilliseconds ? "raise in a message handler to Show with the preliminary report"
                                          : "raise to the complete report",
                  kOtherThreads, kExceptions, (*times)[times->size() / 2], times->back());
    }
    return 0;
  });
}
