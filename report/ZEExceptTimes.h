#pragma once
// The times of the most recent exceptions, and the automatic restart and close rules that look at them.

#include <array>
#include <cstdint>

// Whole seconds since 1601-01-01 UTC.
using TZESeconds = std::int64_t;

// The clock the rules read; the Windows one is the system time, tests set their own.
class IZEClock {
 public:
  virtual ~IZEClock() = default;
  virtual TZESeconds Now() const = 0;
};

// The ten most recent exception times, newest first; 0 marks an empty entry. It survives a restart.
class TZEExceptionTimes {
 public:
  static constexpr std::size_t kCount = 10;
  using TEntries = std::array<TZESeconds, kCount>;

  TZEExceptionTimes() = default;
  explicit TZEExceptionTimes(const TEntries& entries) : FEntries(entries) {}

  // Shifts the older entries back by one (the oldest drops out) and stores `now` first.
  void Record(TZESeconds now);
  const TEntries& Entries() const { return FEntries; }

 private:
  TEntries FEntries{};
};

// The automatic restart and close rules for a setting value: 0 never holds, 1 always holds, a larger value
// holds when ten exceptions occurred within that many seconds before `now`.
bool AutomaticRuleHolds(std::int32_t value, const TZEExceptionTimes& times, TZESeconds now);

// What the handling of an exception does once the box (if any) is gone.
enum class TZEEnding { Continue, Restart, Close };

struct TZEEndingInput {
  bool CanContinue = true;
  bool ShowsNothing = false;  // the exception's show setting is ssNothing
  std::int32_t AutoRestart = 0;
  std::int32_t AutoClose = 0;
};

// Only an exception that cannot continue, or one that shows nothing, is ended automatically: closed when the
// close rule holds or when it cannot continue and the restart rule does not hold, restarted when the restart
// rule holds; every other exception continues.
TZEEnding DecideEnding(const TZEEndingInput& input, const TZEExceptionTimes& times, TZESeconds now);
