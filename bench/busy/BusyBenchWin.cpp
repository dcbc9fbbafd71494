// The busy indicator's cost under Windows or wine64: the CPU time of one tick plus the paint of the dialog's
// 445 x 417 indicator, against a minimal GDI repaint of the same area with six ellipses, both over 1000
// frames in the same run; then the process's share of one core while the indicator animates on its own timer
// for 10 s.

#include <windows.h>

#include <cmath>
#include <cstdio>

#include "BusyMarquee.h"
#include "Forms.h"
#include "MarqueeLayout.h"

namespace {

constexpr int kFrames = 1000;

// User plus kernel time of the process so far, in seconds.
double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto seconds = [](FILETIME t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
           1e7;
  };
  return seconds(kernel) + seconds(user);
}

double WallSeconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The least a repaint of the same frame can cost with GDI alone: white, then six black ellipses, unbuffered.
class TPlainDots : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<TGPRectF> Rects;

 protected:
  void Paint() override {
    const HDC dc = Canvas().Handle();
    const RECT client = ClientRect();
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    for (const TGPRectF& r : Rects)
      Ellipse(dc, static_cast<int>(std::lround(r.X)), static_cast<int>(std::lround(r.Y)),
              static_cast<int>(std::lround(r.X + r.Width)), static_cast<int>(std::lround(r.Y + r.Height)));
  }
};

// CPU milliseconds per frame: `frame` advances the picture, then the window is repainted at once.
template <class TFrame>
double CpuMillisecondsPerFrame(HWND window, TFrame&& frame) {
  const double start = ProcessCpuSeconds();
  for (int i = 0; i < kFrames; ++i) {
    frame();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return (ProcessCpuSeconds() - start) * 1000.0 / kFrames;
}

TBusyMarquee* DialogMarquee(TForm& form) {
  auto* marquee = new TBusyMarquee(&form);
  marquee->SetParent(&form);
  marquee->SetBounds(0, 0, 445, 417);
  marquee->GetFill()->SetColor(clWhite);
  marquee->GetFill()->SetGradientType(TGradientType::gtSolid);
  marquee->GetFill()->SetBorderColor(clWhite);
  marquee->GetBullets()->SetColor(clBlack);
  return marquee;
}

TForm& ShownForm(std::unique_ptr<TForm>& form) {
  form = std::make_unique<TForm>(nullptr);
  form->SetBorderStyle(TFormBorderStyle::bsNone);
  form->SetColor(clWhite);
  form->SetBounds(0, 0, 445, 417);
  form->Show();
  DispatchWaiting();
  return *form;
}

}  // namespace

int main() {
  RegisterBusyClasses();
  std::unique_ptr<TForm> form;

  TBusyMarquee* marquee = DialogMarquee(ShownForm(form));
  marquee->SetAnimate(false);
  DispatchWaiting();
  const double busy = CpuMillisecondsPerFrame(marquee->Handle(), [&] {
    if (const auto next = NextMarqueePosition(marquee->GetPosition(), marquee->GetAnimationStep(),
                                              marquee->GetAnimationFactor()))
      marquee->SetPosition(*next);
  });

  marquee->SetVisible(false);
  auto* plain = new TPlainDots(form.get());
  plain->SetParent(form.get());
  plain->SetBounds(0, 0, 445, 417);
  DispatchWaiting();
  float position = 0.0f;
  const TMarqueeTrain train{6, 10, 10, 3};
  const double gdi = CpuMillisecondsPerFrame(plain->Handle(), [&] {
    position =
        WrapMarqueePosition(*NextMarqueePosition(position, 10.0f, 3.0f), 445, MarqueeTrainLength(train));
    plain->Rects = MarqueeBulletRects(position, 445, 417, 1.7f, train);
  });
  delete plain;
  marquee->SetVisible(true);

  std::printf("tick + paint, 445 x 417, %d frames (CPU per frame)\n", kFrames);
  std::printf("  busy indicator (GDI+, buffered): %8.3f ms\n", busy);
  std::printf("  plain GDI, six ellipses:         %8.3f ms\n", gdi);
  std::printf("  ratio:                           %8.2f\n", busy / gdi);

  // Animating on its own 10 ms timer, as while a download runs.
  marquee->SetAnimate(true);
  const double cpuStart = ProcessCpuSeconds();
  const double wallStart = WallSeconds();
  const float positionStart = marquee->GetPosition();
  int sweeps = 0;
  float last = positionStart;
  MSG message;
  while (WallSeconds() - wallStart < 10.0) {
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT) == WAIT_OBJECT_0) {
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    if (marquee->GetPosition() < last)
      ++sweeps;
    last = marquee->GetPosition();
  }
  const double wall = WallSeconds() - wallStart;
  const double cpu = ProcessCpuSeconds() - cpuStart;
  std::printf("animating for %.1f s: CPU %.3f s, %.1f %% of one core, %d wraps\n", wall, cpu,
              100.0 * cpu / wall, sweeps);
  return 0;
}
