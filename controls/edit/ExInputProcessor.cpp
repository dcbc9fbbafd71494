/*
 * Turns key-downs into commands and counts left presses into triple clicks. KeyDown remaps the key
 * first, for a single line and then for right-aligned text, and only then looks it up. A pending
 * first key takes precedence over one-key bindings. The pending key and the click series are the
 * only state kept between calls.
 */
#include "ExInputProcessor.h"

#include <cstdlib>

int TExInputProcessor::KeyDown(int key, TExShiftKeys shift, bool singleLine, bool rightAlignedText) {
  namespace vk = ExVirtualKey;
  // One line has no lines above or below: up and down move along it, a page is the whole line.
  if (singleLine) {
    if (key == vk::PageUp)
      key = vk::Home;
    else if (key == vk::PageDown)
      key = vk::End;
    else if (key == vk::Up)
      key = vk::Left;
    else if (key == vk::Down)
      key = vk::Right;
  }
  // Runs after the single-line remap, so on a right-aligned single line Up becomes Left and then
  // Right.
  if (rightAlignedText) {
    if (key == vk::End)
      key = vk::Home;
    else if (key == vk::Home)
      key = vk::End;
    else if (key == vk::Left)
      key = vk::Right;
    else if (key == vk::Right)
      key = vk::Left;
  }
  if (FFirstKey != 0) {
    const TExKeyCommand* binding = FKeys.Find(FFirstKey, FFirstShift, key, shift);
    // The second key always ends the pending pair, bound or not, so an unmatched pair never leaves
    // the processor waiting.
    FFirstKey = 0;
    FFirstShift = 0;
    return binding ? binding->FCommand : ecNone;
  }
  if (const TExKeyCommand* binding = FKeys.Find(key, shift))
    return binding->FCommand;
  if (FKeys.StartsTwoKeyBinding(key, shift)) {
    FFirstKey = key;
    FFirstShift = shift;
  }
  return ecNone;
}

bool TExClickCounter::Press(unsigned time, int x, int y) {
  // Unsigned subtraction wraps with the tick count: last 4294967290 and now 10 gives 16 ms, not an
  // expiry.
  const bool expired = time - FLastTime > FSettings.DoubleClickTime;
  const bool moved = std::abs(x - FFirstX) > FSettings.DoubleClickWidth ||
                     std::abs(y - FFirstY) > FSettings.DoubleClickHeight;
  FLastTime = time;
  if (expired || moved || FCount == 0) {
    FCount = 1;
    FFirstX = x;
    FFirstY = y;
    return false;
  }
  if (FCount == 1) {
    FCount = 2;
    return false;
  }
  // Resetting to 0 makes a fourth press start a new series through the FCount == 0 branch.
  FCount = 0;
  return true;
}
