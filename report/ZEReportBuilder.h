#pragma once
// Builds a bug report in two stages: at once everything that can be had quickly, with the slow parts held by
// placeholders, so that the box can appear; then, usually in a thread of its own, the slow parts in their
// order (the crashed thread's stack, registers, stack dump, disassembly, the plug-in lists, the other
// threads' stacks, the call-stack checksums). Every part is built in its own protected step: a part that
// fails says so in its own place and leaves the rest of the report alone. What the report says of the process
// comes from IZEReportSource (ZEReportSourceWin.h asks Windows).

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ZEBugReport.h"
#include "ZECallStack.h"
#include "ZEDumpFormat.h"
#include "ZEReportHeader.h"
#include "ZEReportLists.h"

struct TZEStackBytes {
  std::uint64_t Address = 0;
  std::vector<std::uint8_t> Bytes;
};

// The slow facts. Every method may throw: its part then reports an internal error.
class IZEReportSource {
 public:
  virtual ~IZEReportSource() = default;
  // The threads' call stacks, innermost first; the crashed thread's from where the exception occurred.
  virtual std::vector<TZEStackLine> CrashedThreadStack() = 0;
  virtual std::vector<TZEStackLine> ThreadStack(std::uint32_t threadId) = 0;
  // Where the exception occurred, in the terms of a call-stack line.
  virtual TZEStackLine ExceptionLocation() = 0;
  // None without a processor context of the fault.
  virtual std::optional<TZERegisters> Registers() = 0;
  virtual std::optional<TZEStackBytes> StackBytes() = 0;
  // The "disassembling" text of the function that failed.
  virtual std::u16string Disassembly(int limitDisAsm) = 0;
  // The text of a plug-in's section.
  virtual std::u16string PluginText(const std::u16string& name) = 0;
  // How much a thread's stack holds (none: the crashed thread's), the measure of how long its walk takes; 0
  // when unknown.
  virtual std::uint64_t StackSize(std::optional<std::uint32_t> threadId) = 0;
};

// Hears of the completion's thread stacks: first a step for each, weighted by the size of its stack, then
// each one walked.
class IZEReportProgress {
 public:
  virtual ~IZEReportProgress() = default;
  virtual void AddStackStep(std::uint64_t weight) = 0;
  virtual void StackWalked() = 0;
};

struct TZEReportThread {
  TZEThreadTitle Title;
  // The title of the thread that created this one, when known.
  std::optional<std::u16string> CreatorTitle;
};

struct TZEInnerException {
  std::u16string Class;
  std::u16string Message;
};

// What goes into the report, decided by the exception's settings and the process's state.
struct TZEReportPlan {
  TZEReportThread Crashed;
  // The main thread, when it is not the crashed one.
  std::optional<TZEReportThread> Main;
  // The other threads to list (ListThreads), in the order the system lists them.
  std::vector<TZEReportThread> Others;
  // Outermost first.
  std::vector<TZEInnerException> Inner;
  // The plug-ins computed later, in the order of the settings' Plugins.
  std::vector<std::u16string> Plugins;
  bool CpuRegisters = false;  // CpuRegs, when a processor context exists
  bool StackDump = false;     // StackDump, when a processor context exists
  bool Disassembly = false;   // ShowDisAsm
  int LimitDisAsm = 0;
  TZECallStackStyle Style;
};

inline constexpr char16_t kSectionWillBeCalculatedSoon[] = u">> will be calculated soon";
inline constexpr char16_t kStackNotAccessible[] = u">> stack not accessible";

class TZEReportBuilder {
 public:
  TZEReportBuilder(TZEBugReport& report, IZEReportSource& source, TZEReportPlan plan);

  // The first stage: the header (`header` fills it) and every section with its placeholder.
  void BuildPreliminary(const std::function<void(TIZEFields&)>& header);
  // The second stage, part by part; `stop` ends it between two parts.
  void Complete(const std::atomic<bool>& stop, IZEReportProgress* progress = nullptr);
  // The three checksums, once Complete has come through.
  const std::optional<std::array<std::uint32_t, 3>>& Checksums() const { return FChecksums; }

 private:
  struct TThreadSection {
    std::u16string Name;
    std::optional<std::uint32_t> ThreadId;  // none: the crashed thread
    std::optional<std::u16string> CreatorTitle;
    std::vector<TZEStackLine> Stack;
  };

  void Step(const std::u16string& section, const char16_t* routine, const std::function<void()>& part);
  void WalkThread(TThreadSection& thread);

  TZEBugReport& FReport;
  IZEReportSource& FSource;
  TZEReportPlan FPlan;
  std::vector<TThreadSection> FThreads;  // the crashed thread first
  std::optional<std::array<std::uint32_t, 3>> FChecksums;
};
