/*
 * Keeps the steps and the bar position under one mutex, and turns the box's measurements into
 * rectangles for the image, the text, the bar and the window.
 */
#include "ZEPleaseWait.h"

#include <algorithm>

void TZEPleaseWaitProgress::AddStep(std::u16string text, std::uint64_t weight) {
  const std::lock_guard lock(FLock);
  FSteps.push_back({std::move(text), weight});
}

void TZEPleaseWaitProgress::StepDone() {
  const std::lock_guard lock(FLock);
  // Calls beyond the last step change nothing.
  if (FDone >= FSteps.size())
    return;
  ++FDone;
  // The position is the weight of finished steps over all weight: weights 1 and 3 give 250 after
  // the first step. The long double keeps done * 1000 from overflowing 64 bits.
  std::uint64_t total = 0;
  std::uint64_t done = 0;
  for (std::size_t i = 0; i < FSteps.size(); ++i) {
    total += FSteps[i].Weight;
    if (i < FDone)
      done += FSteps[i].Weight;
  }
  // Steps that weigh nothing count alike, so that the bar still moves.
  FPosition = total == 0 ? static_cast<int>(FDone * kFull / FSteps.size())
                         : static_cast<int>(static_cast<long double>(done) * kFull / total);
}

void TZEPleaseWaitProgress::SetPosition(int position) {
  const std::lock_guard lock(FLock);
  // A position set here holds until the next StepDone recomputes it from the weights.
  FPosition = std::clamp(position, 0, kFull);
}

int TZEPleaseWaitProgress::Position() const {
  const std::lock_guard lock(FLock);
  return FPosition;
}

std::u16string TZEPleaseWaitProgress::CurrentText(const std::u16string& none) const {
  const std::lock_guard lock(FLock);
  if (FSteps.empty())
    return none;
  // Once all steps are done FDone equals the count, so the index is held to the last step.
  return FSteps[std::min(FDone, FSteps.size() - 1)].Text;
}

std::vector<std::u16string> TZEPleaseWaitProgress::StepTexts() const {
  const std::lock_guard lock(FLock);
  std::vector<std::u16string> texts;
  for (const TStep& step : FSteps)
    texts.push_back(step.Text);
  return texts;
}

TZEPleaseWaitLayout LayoutPleaseWait(int widestText, int textHeight, bool image,
                                     const TZEPleaseWaitFrame& frame) {
  constexpr int kImageSize = 32;
  constexpr int kImageShift = 40;
  constexpr int kImageTextHeight = 26;
  TZEPleaseWaitLayout layout;
  const int textWidth = std::max(widestText, 220);
  // Beside the image a short text is centred against it, and the bar keeps clear of the image below.
  const int textBlock = image ? std::max(textHeight, kImageTextHeight) : textHeight;
  if (image) {
    layout.Image = TZERect{9, 9, kImageSize, kImageSize};
    // With a text 13 high beside the image the block is 26 high, so the text moves down 6, to 18.
    layout.Text = {11 + kImageShift, 12 + (textBlock - textHeight) / 2, textWidth, textHeight};
  } else {
    layout.Text = {11, 12, textWidth, textHeight};
  }
  const int clientWidth = textWidth + 22 + (image ? kImageShift : 0);
  // The bar sits 24 below the top of the client area plus the text block and spans the client
  // width less an 11-pixel margin on each side.
  layout.Bar = {11, textBlock + 24, clientWidth - 22, frame.BarHeight};
  const int width = clientWidth + 2 * frame.DialogFrameX;
  const int height = textBlock + frame.SmallCaption + frame.BarHeight + 2 * frame.DialogFrameY + 36;
  // The window is centred on the screen.
  layout.Window = {(frame.Screen.Width - width) / 2, (frame.Screen.Height - height) / 2, width, height};
  return layout;
}
