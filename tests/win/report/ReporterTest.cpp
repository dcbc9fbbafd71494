// Every kind of failure a program can have reaches the reporter's thread with the right values, and the
// program then continues, restarts or closes: the failing program (FailingProgram.cpp) runs once per case,
// its test Show presses the button, and its output and exit code tell what happened.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "FailingRun.h"
#include "MessagePump.h"
#include "WinText.h"

namespace {

// The thread ids the program wrote before failing, in order, for a role ("main", "worker", "raw").
std::vector<std::string> FailingThreads(const TRun& run, const std::string& role) {
  // Keeps the text after the last space of each line that starts with "failing <role> ". For
  // example, role "main" and the line "failing main 3a0" give "3a0".
  std::vector<std::string> ids;
  for (const std::string& line : run.Starting("failing " + role + " "))
    ids.push_back(line.substr(line.rfind(' ') + 1));
  return ids;
}

// Kind is passed to RunFailing to choose the failure. Source and Class must match the show line's
// source= and class= fields. CanContinue becomes continue=1 or continue=0. ExitCode is the process
// exit code the test expects.
struct TFailureCase {
  const char* Kind;
  const char* Role;  // the thread that fails
  const char* Source;
  bool CanContinue;
  const char* Class;
  DWORD ExitCode;
  const char* Afterwards;  // a line the program writes after continuing; none for those that cannot continue
};

class FailureKindTest : public ::testing::TestWithParam<TFailureCase> {};

// Each case needs exactly one reported failing thread and exactly one show line, so failing[0] is
// the only id the show line may name.
TEST_P(FailureKindTest, OneRequestWithItsValuesThenTheProgramContinuesOrEnds) {
  const TFailureCase& c = GetParam();
  const TRun run = RunFailing(c.Kind, "continue");
  SCOPED_TRACE(run.Text());
  ASSERT_TRUE(run.Has("reporter running"));
  const std::vector<std::string> failing = FailingThreads(run, c.Role);
  ASSERT_EQ(failing.size(), 1u);
  // For the "cpp" case with a failing thread 3a0, this builds "show
  // source=esApplicationHandleException continue=1 class=std::runtime_error thread=3a0".
  const std::string expected = std::string("show source=") + c.Source +
                               " continue=" + (c.CanContinue ? "1" : "0") + " class=" + c.Class +
                               " thread=" + failing[0];
  const std::vector<std::string> shows = run.Starting("show ");
  ASSERT_EQ(shows.size(), 1u);
  // Only the start of the show line is compared, so any fields written after the thread id do not
  // affect this test.
  EXPECT_EQ(shows[0].substr(0, expected.size()), expected);
  // The handler code after the failure point must not run in any case, whether the program
  // continues or ends.
  EXPECT_FALSE(run.Has("rest of the handler ran"));
  EXPECT_EQ(run.ExitCode, c.ExitCode);
  // A non-null Afterwards means the program went on past the failure and finished. The null cases
  // (terminate, abort, purecall) cannot continue, exit with 1 and never end normally.
  if (c.Afterwards) {
    EXPECT_TRUE(run.Has(c.Afterwards));
    EXPECT_TRUE(run.Has("ended normally"));
  } else {
    EXPECT_FALSE(run.Has("ended normally"));
  }
}

// Each test is named after its Kind, so every Kind must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FailureKindTest,
    ::testing::Values(TFailureCase{"cpp", "main", "esApplicationHandleException", true, "std::runtime_error",
                                   0, "window answered"},
                      TFailureCase{"av", "main", "esApplicationHandleException", true, "EAccessViolation", 0,
                                   "window answered"},
                      TFailureCase{"execute", "worker", "esTThreadExecute", true, "std::runtime_error", 0,
                                   "execute ended, fatal exception none"},
                      TFailureCase{"synchronize", "main", "esTThreadSynchronize", true, "std::runtime_error",
                                   0, "synchronize returned in the worker"},
                      TFailureCase{"raw", "raw", "esUnhandledFilter", true, "EAccessViolation", 0,
                                   "raw thread result -1"},
                      TFailureCase{"intdiv", "main", "esApplicationHandleException", true, "EIntDivByZero", 0,
                                   "window answered"},
                      TFailureCase{"stack", "main", "esApplicationHandleException", true, "EStackOverflow", 0,
                                   "window answered"},
                      TFailureCase{"terminate", "main", "esRuntimeError", false, "ERuntimeError", 1, nullptr},
                      TFailureCase{"abort", "main", "esRuntimeError", false, "ERuntimeError", 1, nullptr},
                      TFailureCase{"purecall", "main", "esRuntimeError", false, "ERuntimeError", 1, nullptr}),
    [](const auto& testInfo) { return std::string(testInfo.param.Kind); });

// "eabort" produces no show line at all, yet the program carries on to its window and exits with
// 0.
TEST(ReporterTest, AnAbortIsNeitherShownNorReported) {
  const TRun run = RunFailing("eabort", "continue");
  SCOPED_TRACE(run.Text());
  EXPECT_TRUE(run.Starting("show ").empty());
  EXPECT_TRUE(run.Has("window answered"));
  EXPECT_FALSE(run.Has("rest of the handler ran"));
  EXPECT_EQ(run.ExitCode, 0u);
}

// Both workers' failures must be shown, one at a time (alone=1 on each). The thread ids are
// compared as sorted sets because the test does not fix which one is shown first.
TEST(ReporterTest, TwoThreadsFailingAtOnceAreShownOneAfterTheOther) {
  const TRun run = RunFailing("twothreads", "continue");
  SCOPED_TRACE(run.Text());
  const std::vector<std::string> failing = FailingThreads(run, "worker");
  ASSERT_EQ(failing.size(), 2u);
  const std::vector<std::string> shows = run.Starting("show ");
  ASSERT_EQ(shows.size(), 2u);
  std::vector<std::string> shown;
  for (const std::string& show : shows) {
    EXPECT_NE(show.find("source=esTThreadExecute"), std::string::npos);
    EXPECT_NE(show.find("alone=1"), std::string::npos) << "two requests handled at the same time";
    // The 7 is the length of "thread=". If no space follows the id, npos minus at is larger than
    // the rest of the line, so substr takes everything to the end.
    const std::size_t at = show.find("thread=") + 7;
    shown.push_back(show.substr(at, show.find(' ', at) - at));
  }
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> expected = failing;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(run.Has("both threads ended"));
}

// The spaces around each searched field make it match whole fields only. The second run, "cpp",
// checks that a general failure gets setting=0 bugreport=1 rather than the edit-error values.
TEST(ReporterTest, AnEditErrorDescendantTakesTheFirstFilter) {
  const TRun run = RunFailing("editerror", "continue");
  SCOPED_TRACE(run.Text());
  const std::vector<std::string> shows = run.Starting("show ");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NE(shows[0].find(" class=EMaskError "), std::string::npos);
  EXPECT_NE(shows[0].find(" setting=3 bugreport=0 "), std::string::npos) << "the simple box without a report";
  const TRun general = RunFailing("cpp", "continue");
  ASSERT_EQ(general.Starting("show ").size(), 1u);
  EXPECT_NE(general.Starting("show ")[0].find(" setting=0 bugreport=1 "), std::string::npos);
}

// Answering "close" ends the program with exit code 1, before its window ever answers.
TEST(ReporterTest, CloseEndsTheProgramWithOne) {
  const TRun run = RunFailing("cpp", "close");
  SCOPED_TRACE(run.Text());
  EXPECT_EQ(run.Starting("show ").size(), 1u);
  EXPECT_EQ(run.ExitCode, 1u);
  EXPECT_FALSE(run.Has("window answered"));
}

// The restarted instance writes its line and ends; the test holds the old process open so that the new one
// can still read the old one's exit code.
void WaitForRestartedInstance(TRun& run, HANDLE) {
  // The hook keeps re-reading the output until a "restarted " line appears. The expectation fails
  // if PumpMessagesUntil reports that the line never came.
  EXPECT_TRUE(PumpMessagesUntil([&] {
    run.Lines = ReadLines(run.Output);
    return !run.Starting("restarted ").empty();
  }));
}

TEST(ReporterTest, RestartStartsTheSameProgramAgainAfterTheOldOneEnded) {
  const TRun run = RunFailing("cpp", "restart", &WaitForRestartedInstance);
  SCOPED_TRACE(run.Text());
  // The old instance exits with 2. The new instance must echo that exit code, the same "times"
  // text, and the old instance's working directory and command line. These are converted to UTF-8
  // so they can be compared with the output lines.
  EXPECT_EQ(run.ExitCode, 2u);
  const std::vector<std::string> times = run.Starting("times ");
  const std::vector<std::string> restarted = run.Starting("restarted ");
  ASSERT_EQ(times.size(), 1u);
  ASSERT_EQ(restarted.size(), 1u);
  const std::string expected = "restarted old-exit=2 " + times[0] +
                               " directory=" + UnicodeToUtf8(FromWide(run.Directory.c_str())) +
                               " command=" + UnicodeToUtf8(FromWide(run.CommandLine.c_str()));
  EXPECT_EQ(restarted[0], expected);
}

// Ten show lines, then exit code 2 with no answer from the window, is how the restart without a
// shown box appears.
TEST(ReporterTest, TenExceptionsWithinThirtySecondsRestartWhenNothingIsShown) {
  const TRun run = RunFailing("autorestart", "continue");
  SCOPED_TRACE(run.Text());
  EXPECT_EQ(run.Starting("show ").size(), 10u);
  EXPECT_EQ(run.ExitCode, 2u);
  EXPECT_FALSE(run.Has("window answered"));
}

TEST(ReporterTest, TheExportedTraceEntryListsTheNamedThreadsInTheSection) {
  const TRun run = RunFailing("trace", "continue");
  SCOPED_TRACE(run.Text());
  EXPECT_TRUE(run.Has("trace names main thread: yes"));
  EXPECT_TRUE(run.Has("trace names zefExcept - HandleExceptionThread: yes"));
  EXPECT_TRUE(run.Has("trace names zefExcept - TraceProcessThread: yes"));
  EXPECT_EQ(run.ExitCode, 0u);
}

}  // namespace
