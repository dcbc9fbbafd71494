#pragma once
// Turning the user's keys and clicks into the edit's commands, without a window: which command a key-down
// gives (with the remaps of a single-line and a right-aligned control and the pending first key of a two-key
// binding), and when a series of presses makes a triple click.

#include "ExEditCmds.h"

class TExInputProcessor {
 public:
  explicit TExInputProcessor(const TExKeyCommandList& keys) : FKeys(keys) {}

  // The command of a key-down, ecNone when the key binds nothing or opens a two-key binding. A key that
  // completes a pending binding runs that binding's command (ecNone for a pair that binds nothing) and
  // nothing else.
  int KeyDown(int key, TExShiftKeys shift, bool singleLine, bool rightAlignedText);
  bool TwoKeyBindingPending() const { return FFirstKey != 0; }

 private:
  const TExKeyCommandList& FKeys;
  int FFirstKey = 0;
  TExShiftKeys FFirstShift = 0;
};

// Counts left presses into double and triple clicks: presses within the double-click time of the last one and
// within the double-click distance of the first one of the series count on.
class TExClickCounter {
 public:
  struct TSettings {
    unsigned DoubleClickTime = 500;  // milliseconds
    int DoubleClickWidth = 4;        // pixels the pointer may move, horizontally and vertically
    int DoubleClickHeight = 4;
  };
  explicit TExClickCounter(TSettings settings) : FSettings(settings) {}

  // A press at `time` (milliseconds, wrapping) and (x, y); true when it is the third of a series: select all.
  bool Press(unsigned time, int x, int y);

 private:
  TSettings FSettings;
  int FCount = 0;
  unsigned FLastTime = 0;
  int FFirstX = 0;
  int FFirstY = 0;
};
