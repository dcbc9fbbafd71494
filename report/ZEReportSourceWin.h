#pragma once
// What a bug report says of the process, as Windows gives it: the threads and their stacks, the processor
// state of the fault, the failing function's code and the plug-in lists.

#include <windows.h>

#include <cstdint>
#include <optional>

#include "OsExceptions.h"
#include "ZEException.h"
#include "ZEReportBuilder.h"
#include "ZEReporter.h"

// A code address in the terms of a call-stack line: its module and, inside this program's own code, its
// function, source file and line. A return address is looked up one byte earlier, in the call it returns
// from.
TZEStackLine DescribeCodeAddress(std::uint64_t address, bool returnAddress);

// The stack of a faulting thread as the fault left it, for the exception object (installed at start-up).
TFaultStack CaptureFaultStack(const CONTEXT& context);

// The facts for one exception; it must outlive the completion of the report.
class TZEReportSourceWin final : public IZEReportSource {
 public:
  // `plugins`: those the report holds, in their order.
  TZEReportSourceWin(const TZEExceptionValues& values, std::vector<TZEReportPlugin> plugins);

  std::vector<TZEStackLine> CrashedThreadStack() override;
  std::vector<TZEStackLine> ThreadStack(std::uint32_t threadId) override;
  TZEStackLine ExceptionLocation() override;
  std::optional<TZERegisters> Registers() override;
  std::optional<TZEStackBytes> StackBytes() override;
  std::u16string Disassembly(int limitDisAsm) override;
  std::u16string PluginText(const std::u16string& name) override;
  std::uint64_t StackSize(std::optional<std::uint32_t> threadId) override;

  bool HasContext() const { return FContext.has_value(); }
  const std::vector<TZEReportPlugin>& Plugins() const { return FPlugins; }

 private:
  std::uint64_t FaultAddress() const;

  const TZEExceptionValues& FValues;
  std::optional<CONTEXT> FContext;
  // Of a fault: its stack before the exception unwound it.
  TFaultStack FFaultStack;
  std::vector<TZEReportPlugin> FPlugins;
};

// The registered plug-ins that the settings' Plugins name, in that order.
std::vector<TZEReportPlugin> EnabledPlugins(const TIZESettings& settings);

// What the report of `exception` holds: its threads (the handling thread `handlingThreadId` and the calling
// one are left out), its inner exceptions, its plug-ins and its optional sections, by its settings.
TZEReportPlan PlanReport(const TIZEException& exception, const TZEReportSourceWin& source,
                         DWORD handlingThreadId);
