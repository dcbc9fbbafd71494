// The two stages of a bug report on a fixed source: the placeholders at once, every part filled in on
// completion, a failing part confined to its own section, and the readers that wait for completion.

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "ZEPleaseWait.h"
#include "ZEReportBuilder.h"

namespace {

using TItems = std::vector<TIZEFields::TItem>;

TZEStackLine Line(std::uint64_t address, const char16_t* function, int line) {
  TZEStackLine result;
  result.Address = address;
  result.Module = u"Ovanta.exe";
  result.Unit = u"Main.cpp";
  result.Function = function;
  result.FunctionStart = address - 0x10;
  result.Line = line;
  result.FunctionLine = line - 2;
  return result;
}

// Thread 0x2b0 has the Worker stack and any other id an empty one; StackSize throws for 0x2c4,
// gives 1000 for other ids and 3000 when no id is given, and the processes plug-in throws only
// when FailProcesses is set.
class TFixedSource : public IZEReportSource {
 public:
  std::vector<TZEStackLine> Crashed{Line(0x401010, u"Fail", 12), Line(0x402020, u"Main", 30)};
  std::vector<TZEStackLine> Worker{Line(0x403030, u"Work", 7)};
  bool FailProcesses = false;

  std::vector<TZEStackLine> CrashedThreadStack() override { return Crashed; }
  std::vector<TZEStackLine> ThreadStack(std::uint32_t id) override {
    return id == 0x2b0 ? Worker : std::vector<TZEStackLine>();
  }
  TZEStackLine ExceptionLocation() override { return Crashed.front(); }
  std::optional<TZERegisters> Registers() override {
    return TZERegisters{false, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
  }
  std::optional<TZEStackBytes> StackBytes() override { return TZEStackBytes{0x12ff00, {'A', 'B'}}; }
  std::u16string Disassembly(int limit) override {
    // The limit is written as a single digit, so the test sees the plan's LimitDisAsm of 5 arrive;
    // it only reads right for 0 to 9.
    return u"public Fail\nlimit " + std::u16string(1, u'0' + limit);
  }
  std::u16string PluginText(const std::u16string& name) override {
    if (name == u"processes" && FailProcesses)
      throw std::runtime_error("no snapshot");
    return name + u" list";
  }
  std::uint64_t StackSize(std::optional<std::uint32_t> id) override {
    if (id == 0x2c4u)
      throw std::runtime_error("no thread");
    return id ? 1000 : 3000;
  }
};

// The progress as the "please wait" box keeps it, with the position after each walk.
class TRecordingProgress : public IZEReportProgress {
 public:
  TZEPleaseWaitProgress Progress;
  std::vector<int> Positions;
  void AddStackStep(std::uint64_t weight) override { Progress.AddStep(u"wait", weight); }
  void StackWalked() override {
    Progress.StepDone();
    Positions.push_back(Progress.Position());
  }
};

// The expected titles show the crashed thread 0x1a4 with priority 0, thread 0x2b0 with its class
// name and 0x2c4 as suspended; two plug-ins, one inner exception and all three dumps are asked
// for.
TZEReportPlan Plan() {
  TZEReportPlan plan;
  plan.Crashed.Title = {0x1a4, u"main thread", u"", false, 0};
  plan.Others = {{{0x2b0, u"", u"TDownloadThread", false, std::nullopt}, std::nullopt},
                 {{0x2c4, u"", u"", true, std::nullopt}, std::nullopt}};
  plan.Inner = {{u"EInOutError", u"Disk full."}};
  plan.Plugins = {u"modules", u"processes"};
  plan.CpuRegisters = plan.StackDump = plan.Disassembly = true;
  plan.LimitDisAsm = 5;
  plan.Style.ShowRelLines = true;
  return plan;
}

void Header(TIZEFields& header) {
  header.Add(u"executable", u"Ovanta.exe");
  // The placeholder sits at index 1, where the completion test expects the checksums.
  header.Add(u"callstack crc", kWillBeCalculatedSoon);
  header.Add(u"exception number", u"1");
}

TEST(ReportBuilder, PlaceholdersAtOnceInTheSectionOrder) {
  TZEBugReport report;
  TFixedSource source;
  TZEReportBuilder builder(report, source, Plan());
  builder.BuildPreliminary(&Header);
  // Before any stack is walked the crashed thread shows the exception location, and the sections
  // follow in this order: crashed thread, inner exceptions, other threads, plug-ins, registers,
  // stack dump, disassembly.
  const TItems expected{
      {u"main thread ($1a4): <priority:0>", u">> stack not accessible, exception location:\r\n" +
                                                FormatCodeAddress(source.Crashed[0], Plan().Style)},
      {u"main thread ($1a4), inner exception level 1", u">> EInOutError, Disk full."},
      {u"thread $2b0 (TDownloadThread):", u">> stack not accessible"},
      {u"thread $2c4: <suspended>", u">> stack not accessible"},
      {u"modules", u">> will be calculated soon"},
      {u"processes", u">> will be calculated soon"},
      {u"cpu registers", u">> will be calculated soon"},
      {u"stack dump", u">> will be calculated soon"},
      {u"disassembling", u">> will be calculated soon"}};
  EXPECT_EQ(report.Sections().Items(), expected);
  EXPECT_EQ(report.Header().GetContent(u"callstack crc"), u"will be calculated soon");
  EXPECT_FALSE(report.Complete());
  // Get(false) returns at once, with a blank line between sections.
  EXPECT_NE(report.Get(false).find(u"\r\n\r\ndisassembling:\r\n>> will be calculated soon"),
            std::u16string::npos);
}

TEST(ReportBuilder, CompletionFillsEveryPartAndTheChecksums) {
  TZEBugReport report;
  TFixedSource source;
  source.FailProcesses = true;
  TZEReportBuilder builder(report, source, Plan());
  builder.BuildPreliminary(&Header);
  std::vector<bool> heard;
  // The test expects this callback to hear the report once, when complete.
  report.RegisterCallback([&](bool complete, const std::u16string&) { heard.push_back(complete); }, true);
  // Never set, so the completion runs to its end.
  const std::atomic<bool> stop{false};
  TRecordingProgress progress;
  builder.Complete(stop, &progress);

  const TZECallStackStyle style = Plan().Style;
  TIZEFields& sections = report.Sections();
  EXPECT_EQ(sections.GetContent(u"main thread ($1a4): <priority:0>"), FormatCallStack(source.Crashed, style));
  EXPECT_EQ(sections.GetContent(u"thread $2b0 (TDownloadThread):"), FormatCallStack(source.Worker, style));
  // StackSize throws for 0x2c4 in TFixedSource.
  EXPECT_EQ(sections.GetContent(u"thread $2c4: <suspended>"), u">> stack not accessible")
      << "a stack that cannot be walked keeps its placeholder";
  EXPECT_EQ(sections.GetContent(u"modules"), u"modules list");
  EXPECT_EQ(sections.GetContent(u"processes"), u">> internal error in plugin") << "the failing plug-in alone";
  EXPECT_EQ(sections.GetContent(u"cpu registers"), FormatRegisters(*source.Registers()));
  EXPECT_EQ(sections.GetContent(u"stack dump"),
            FormatStackDump(0x12ff00, std::vector<std::uint8_t>{'A', 'B'}, 8));
  EXPECT_EQ(sections.GetContent(u"disassembling"), u"public Fail\nlimit 5");
  // Weights 3000, 1000 and 0 out of 4000 on a scale of 1000: 3000/4000 gives 750, the worker
  // brings it to 1000, and the thread whose size threw adds nothing.
  EXPECT_EQ(progress.Positions, (std::vector<int>{750, 1000, 1000}))
      << "a step per thread weighted by its stack: the crashed thread's 3000 of 4000 first; one of unknown "
         "size weighs nothing";

  // The empty stack stands for thread 0x2c4, which TFixedSource gives no frames.
  const auto checksums = CallStackChecksums(source.Crashed, {source.Worker, {}});
  EXPECT_EQ(report.Header().GetContent(u"callstack crc"), FormatCallStackCrc(checksums));
  EXPECT_EQ(report.Header().FindItem(u"callstack crc"), 1) << "filled in where the placeholder was";
  EXPECT_TRUE(report.Complete());
  EXPECT_EQ(heard, std::vector<bool>{true}) << "a callback for the complete report hears of it once";
}

TEST(ReportBuilder, AStoppedCompletionLeavesTheReportIncomplete) {
  TZEBugReport report;
  TFixedSource source;
  TZEReportBuilder builder(report, source, Plan());
  builder.BuildPreliminary(&Header);
  // Already set, so the completion stops before filling anything.
  const std::atomic<bool> stop{true};
  builder.Complete(stop);
  EXPECT_FALSE(report.Complete());
  EXPECT_EQ(report.Header().GetContent(u"callstack crc"), u"will be calculated soon");
  EXPECT_EQ(report.Sections().GetContent(u"modules"), u">> will be calculated soon");
}

TEST(BugReport, CompleteReadersWaitAndCallbacksHearEveryChange) {
  TZEBugReport report;
  report.Header().Add(u"executable", u"Ovanta.exe");
  int waits = 0;
  // The waiter marks the report complete, so a second Get(true) finds nothing left to wait for.
  report.SetCompletionWaiter([&] {
    ++waits;
    report.MarkComplete();
  });
  std::vector<std::u16string> texts;
  // Registered with false; the id returned is what UnregisterCallback takes.
  const int id =
      report.RegisterCallback([&](bool, const std::u16string& text) { texts.push_back(text); }, false);
  report.Sections().Add(u"modules", u"a");
  EXPECT_EQ(report.Get(false), u"executable : Ovanta.exe\r\n\r\nmodules:\r\na");
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(report.Get(true), report.Get(false));
  EXPECT_EQ(waits, 1) << "only a reader of the complete text waits, and only until it is complete";
  report.Get(true);
  EXPECT_EQ(waits, 1);
  report.UnregisterCallback(id);
  report.Sections().Add(u"processes", u"b");
  report.Set(u"replaced");
  EXPECT_EQ(report.Get(false), u"replaced");
  // The header added before registering is not heard on its own; the two texts come from the added
  // section and from MarkComplete inside the waiter.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"executable : Ovanta.exe\r\n\r\nmodules:\r\na",
                                                u"executable : Ovanta.exe\r\n\r\nmodules:\r\na"}))
      << "the section added, then the completion; nothing after unregistering";
}

}  // namespace
