#pragma once
// The "please wait" box's arithmetic, free of the window system: the steps the report's completion goes
// through with the position its bar shows, and where the box's parts go.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ZEBoxLayout.h"

// The steps of a wait, each weighted by how long it is expected to take; the bar shows the share of the
// weight completed, 0 to 1000. The completion thread adds steps and advances them while the waiting thread
// paints, so every member locks.
class TZEPleaseWaitProgress {
 public:
  static constexpr int kFull = 1000;

  void AddStep(std::u16string text, std::uint64_t weight);
  void StepDone();
  void SetPosition(int position);
  int Position() const;
  // The text of the step under way (of the last one once all are done); `none` before any step was added.
  std::u16string CurrentText(const std::u16string& none) const;
  std::vector<std::u16string> StepTexts() const;

 private:
  struct TStep {
    std::u16string Text;
    std::uint64_t Weight = 0;
  };

  mutable std::mutex FLock;
  std::vector<TStep> FSteps;
  std::size_t FDone = 0;
  int FPosition = 0;
};

// What the system says of the box's frame and the screen it is centred on.
struct TZEPleaseWaitFrame {
  int DialogFrameX = 0;  // SM_CXDLGFRAME
  int DialogFrameY = 0;  // SM_CYDLGFRAME
  int SmallCaption = 0;  // SM_CYSMCAPTION
  int BarHeight = 0;     // SM_CYVSCROLL
  TZESize Screen;
};

struct TZEPleaseWaitLayout {
  std::optional<TZERect> Image;  // client coordinates
  TZERect Text;
  TZERect Bar;
  TZERect Window;  // screen coordinates
};

// Texts wrap at this width.
constexpr int kZEPleaseWaitWrap = 420;

// `widestText` is the widest step text wrapped at kZEPleaseWaitWrap, `textHeight` the height of the text
// shown.
TZEPleaseWaitLayout LayoutPleaseWait(int widestText, int textHeight, bool image,
                                     const TZEPleaseWaitFrame& frame);
