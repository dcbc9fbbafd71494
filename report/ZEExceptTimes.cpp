/*
 * Records the ten latest exception times and, from them and the settings, decides whether handling
 * ends in continuing, restarting or closing.
 */
#include "ZEExceptTimes.h"

#include <algorithm>

void TZEExceptionTimes::Record(TZESeconds now) {
  // Moves entries 0 to 8 into 1 to 9: {5,3,0,...} then recording 7 gives {7,5,3,0,...}.
  std::copy_backward(FEntries.begin(), FEntries.end() - 1, FEntries.end());
  FEntries[0] = now;
}

bool AutomaticRuleHolds(std::int32_t value, const TZEExceptionTimes& times, TZESeconds now) {
  if (value <= 0)
    return false;
  if (value == 1)
    return true;
  // Every entry must be filled and recent, so fewer than ten recorded exceptions never hold. With
  // value 60 and now 1000, every entry must be at least 940.
  return std::all_of(times.Entries().begin(), times.Entries().end(),
                     [&](TZESeconds time) { return time != 0 && now - time <= value; });
}

TZEEnding DecideEnding(const TZEEndingInput& input, const TZEExceptionTimes& times, TZESeconds now) {
  if (input.CanContinue && !input.ShowsNothing)
    return TZEEnding::Continue;
  const bool restartRule = AutomaticRuleHolds(input.AutoRestart, times, now);
  if (AutomaticRuleHolds(input.AutoClose, times, now) || (!input.CanContinue && !restartRule))
    return TZEEnding::Close;
  return restartRule ? TZEEnding::Restart : TZEEnding::Continue;
}
