/*
 * Fills a bug report's header and sections through TIZEFields, first with placeholders and then
 * with the real texts from IZEReportSource. FThreads carries each thread's section name, id and
 * walked stack between the two stages: BuildPreliminary fills it and Complete reads it, so
 * BuildPreliminary must run first. Each slow part runs inside Step, which turns any exception into
 * an error line in that part's own section. Complete finishes with the call-stack checksums and
 * marks the report complete only when no stop cut it short.
 */
#include "ZEReportBuilder.h"

#include <utility>

#include "ZEReportFormat.h"

namespace {

constexpr char16_t kCallstackCrc[] = u"callstack crc";

// The crashed thread's title without its closing ":" and the flags after it, for its inner exceptions.
std::u16string TitleStem(const std::u16string& title) {
  // Without a colon, find gives npos and the whole title is kept; "x (y): z" gives "x (y)".
  return title.substr(0, title.find(u':'));
}

}  // namespace

TZEReportBuilder::TZEReportBuilder(TZEBugReport& report, IZEReportSource& source, TZEReportPlan plan)
    : FReport(report), FSource(source), FPlan(std::move(plan)) {}

void TZEReportBuilder::Step(const std::u16string& section, const char16_t* routine,
                            const std::function<void()>& part) {
  // Anything thrown is caught, so one failing part never ends the completion. Its section then
  // names the routine, for example ">> internal error in Registers".
  try {
    part();
  } catch (...) {
    std::u16string text = u">> internal error in ";
    text += routine;
    FReport.Sections().SetContent(section, text);
  }
}

void TZEReportBuilder::BuildPreliminary(const std::function<void(TIZEFields&)>& header) {
  header(FReport.Header());
  TIZEFields& sections = FReport.Sections();

  const std::u16string crashedTitle = FormatThreadTitle(FPlan.Crashed.Title);
  // The crashed thread goes first and without an id, which is what later makes WalkThread ask for
  // the crashed stack.
  FThreads.push_back({crashedTitle, std::nullopt, FPlan.Crashed.CreatorTitle, {}});
  std::u16string placeholder = kStackNotAccessible;
  placeholder += u", exception location:\r\n";
  // Protected on its own, so a failing location lookup still leaves the placeholder's first line
  // in place.
  try {
    placeholder += FormatCodeAddress(FSource.ExceptionLocation(), FPlan.Style);
  } catch (...) {
    placeholder += u">> internal error in ExceptionLocation";
  }
  sections.SetContent(crashedTitle, placeholder);
  int level = 0;
  for (const TZEInnerException& inner : FPlan.Inner) {
    std::u16string name = TitleStem(crashedTitle);
    name += u", inner exception level ";
    // Levels count from 1, outermost first, matching the order of FPlan.Inner.
    name += Decimal(++level);
    sections.SetContent(name, u">> " + inner.Class + u", " + inner.Message);
  }

  std::vector<const TZEReportThread*> others;
  // The main thread comes before the other threads here and in FThreads, so it is also walked
  // before them.
  if (FPlan.Main)
    others.push_back(&*FPlan.Main);
  for (const TZEReportThread& thread : FPlan.Others)
    others.push_back(&thread);
  for (const TZEReportThread* thread : others) {
    const std::u16string title = FormatThreadTitle(thread->Title);
    FThreads.push_back({title, thread->Title.Id, thread->CreatorTitle, {}});
    sections.SetContent(title, kStackNotAccessible);
  }

  for (const std::u16string& plugin : FPlan.Plugins)
    sections.SetContent(plugin, kSectionWillBeCalculatedSoon);
  if (FPlan.CpuRegisters)
    sections.SetContent(u"cpu registers", kSectionWillBeCalculatedSoon);
  if (FPlan.StackDump)
    sections.SetContent(u"stack dump", kSectionWillBeCalculatedSoon);
  if (FPlan.Disassembly)
    sections.SetContent(u"disassembling", kSectionWillBeCalculatedSoon);
}

void TZEReportBuilder::WalkThread(TThreadSection& thread) {
  Step(thread.Name, thread.ThreadId ? u"ThreadStack" : u"CrashedThreadStack", [&] {
    thread.Stack = thread.ThreadId ? FSource.ThreadStack(*thread.ThreadId) : FSource.CrashedThreadStack();
    // An empty stack, or a throw before the assignment, leaves the placeholder in the section and
    // an empty Stack, which then enters the checksums as empty.
    if (!thread.Stack.empty())
      FReport.Sections().SetContent(thread.Name,
                                    FormatCallStack(thread.Stack, FPlan.Style, thread.CreatorTitle));
  });
}

void TZEReportBuilder::Complete(const std::atomic<bool>& stop, IZEReportProgress* progress) {
  TIZEFields& sections = FReport.Sections();
  // Every thread step is announced before any walk starts, so the progress knows the whole weight
  // up front. A size that cannot be had weighs 0.
  if (progress)
    for (const TThreadSection& thread : FThreads) {
      std::uint64_t size = 0;
      try {
        size = FSource.StackSize(thread.ThreadId);
      } catch (...) {
        // An unknown size weighs nothing.
      }
      progress->AddStackStep(size);
    }
  const auto done = [&] {
    if (progress)
      progress->StackWalked();
  };
  // The crashed stack is always walked; stop is checked only after it.
  if (!FThreads.empty()) {
    WalkThread(FThreads.front());
    done();
  }
  if (stop)
    return;
  if (FPlan.CpuRegisters)
    Step(u"cpu registers", u"Registers", [&] {
      const std::optional<TZERegisters> registers = FSource.Registers();
      // A missing register set gives an empty section rather than keeping the placeholder.
      sections.SetContent(u"cpu registers", registers ? FormatRegisters(*registers) : std::u16string());
    });
  if (FPlan.StackDump)
    Step(u"stack dump", u"StackDump", [&] {
      const std::optional<TZEStackBytes> bytes = FSource.StackBytes();
      sections.SetContent(u"stack dump",
                          bytes ? FormatStackDump(bytes->Address, bytes->Bytes, FPlan.Style.AddressDigits)
                                : std::u16string());
    });
  if (FPlan.Disassembly)
    Step(u"disassembling", u"Disassembly",
         [&] { sections.SetContent(u"disassembling", FSource.Disassembly(FPlan.LimitDisAsm)); });
  for (const std::u16string& plugin : FPlan.Plugins) {
    if (stop)
      return;
    Step(plugin, u"plugin", [&] { sections.SetContent(plugin, FSource.PluginText(plugin)); });
  }
  // Starts at 1 because the crashed thread was walked above.
  for (std::size_t i = 1; i < FThreads.size(); ++i) {
    if (stop)
      return;
    WalkThread(FThreads[i]);
    done();
  }
  std::vector<std::vector<TZEStackLine>> others;
  for (std::size_t i = 1; i < FThreads.size(); ++i)
    others.push_back(FThreads[i].Stack);
  const std::vector<TZEStackLine> crashed =
      FThreads.empty() ? std::vector<TZEStackLine>() : FThreads[0].Stack;
  // Reached only when no stop came, so after a stop FChecksums stays empty and the report stays
  // unmarked.
  FChecksums = CallStackChecksums(crashed, others);
  FReport.Header().SetContent(kCallstackCrc, FormatCallStackCrc(*FChecksums));
  FReport.MarkComplete();
}
