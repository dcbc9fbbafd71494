// The exception-time history and the automatic restart and close rules that read it.

#include <gtest/gtest.h>

#include "ZEExceptTimes.h"

namespace {

// A fixed "now", so every recorded time is a known number of seconds before it.
constexpr TZESeconds kNow = 13'350'000'000;

// Records kNow minus each value, from the last argument back to the first. The first argument,
// often 0, becomes the newest entry.
TZEExceptionTimes TimesAgo(std::initializer_list<TZESeconds> secondsAgo) {
  TZEExceptionTimes times;
  // Oldest first, so that the newest ends up in front.
  for (auto it = std::rbegin(secondsAgo); it != std::rend(secondsAgo); ++it)
    times.Record(kNow - *it);
  return times;
}

TEST(ExceptTimesTest, TheRingKeepsTheTenNewestNewestFirst) {
  TZEExceptionTimes times;
  EXPECT_EQ(times.Entries(), TZEExceptionTimes::TEntries{});
  for (TZESeconds time = 1; time <= 12; ++time)
    times.Record(time);
  // Twelve records keep only the ten newest: 1 and 2 are gone, and 12 comes first.
  EXPECT_EQ(times.Entries(), (TZEExceptionTimes::TEntries{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
  // A history rebuilt from its entries has the same entries in the same order.
  const TZEExceptionTimes restored(times.Entries());
  EXPECT_EQ(restored.Entries(), times.Entries());
}

struct TRuleCase {
  const char* What;
  std::int32_t Value;
  TZEExceptionTimes Times;
  bool Holds;
};

class AutomaticRuleTest : public ::testing::TestWithParam<TRuleCase> {};

TEST_P(AutomaticRuleTest, Holds) {
  EXPECT_EQ(AutomaticRuleHolds(GetParam().Value, GetParam().Times, kNow), GetParam().Holds)
      << GetParam().What;
}

// A value of 0 or below never holds, and 1 holds even with an empty history. A larger value holds
// only when ten times are recorded and the tenth newest is at most that many seconds old: 30
// holds, 31 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticRuleTest,
    ::testing::Values(TRuleCase{"0 never", 0, TimesAgo({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), false},
                      TRuleCase{"1 always", 1, TimesAgo({}), true},
                      TRuleCase{"ten within 30 s", 30, TimesAgo({0, 1, 2, 3, 5, 8, 13, 21, 29, 30}), true},
                      TRuleCase{"the tenth 31 s ago", 30, TimesAgo({0, 1, 2, 3, 5, 8, 13, 21, 29, 31}),
                                false},
                      TRuleCase{"nine only", 30, TimesAgo({0, 1, 2, 3, 4, 5, 6, 7, 8}), false},
                      TRuleCase{"negative never", -5, TimesAgo({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), false}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

struct TEndingCase {
  const char* What;
  TZEEndingInput Input;
  TZEExceptionTimes Times;
  TZEEnding Ending;
};

class EndingTest : public ::testing::TestWithParam<TEndingCase> {};

TEST_P(EndingTest, Decides) {
  EXPECT_EQ(DecideEnding(GetParam().Input, GetParam().Times, kNow), GetParam().Ending) << GetParam().What;
}

// Ten entries, the oldest 5 s old, so any rule value of at least 5 holds on them. kOne has a
// single entry, so on it only the value 1 holds.
const TZEExceptionTimes kTenQuick = TimesAgo({0, 1, 1, 2, 2, 3, 3, 4, 4, 5});
const TZEExceptionTimes kOne = TimesAgo({0});

// A box shown for an exception that can continue continues even when both rules hold. When the
// exception cannot continue it closes unless only the restart rule holds, and the close rule wins
// when both hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndingTest,
    ::testing::Values(
        TEndingCase{"a box shown for an exception that can continue",
                    {true, false, 30, 30},
                    kTenQuick,
                    TZEEnding::Continue},
        TEndingCase{"cannot continue, no rule", {false, false, 0, 0}, kOne, TZEEnding::Close},
        TEndingCase{"cannot continue, restart rule holds", {false, false, 1, 0}, kOne, TZEEnding::Restart},
        TEndingCase{
            "cannot continue, close rule wins over restart", {false, false, 1, 1}, kOne, TZEEnding::Close},
        TEndingCase{"nothing shown, restart after ten quick ones",
                    {true, true, 30, 0},
                    kTenQuick,
                    TZEEnding::Restart},
        TEndingCase{"nothing shown, the first one continues", {true, true, 30, 0}, kOne, TZEEnding::Continue},
        TEndingCase{
            "nothing shown, close after ten quick ones", {true, true, 0, 30}, kTenQuick, TZEEnding::Close}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

}  // namespace
