#include "ZEReportSourceWin.h"

#include <tlhelp32.h>

#include <algorithm>

#include "Handles.h"
#include "Thread.h"
#include "WinText.h"
#include "ZEDisasmListing.h"
#include "ZEExceptFilter.h"
#include "ZEReporter.h"
#include "ZEStackWalkWin.h"
#include "ZESymbolsWin.h"
#include "ZEThreadNames.h"

namespace {

// Deeper stacks (a runaway recursion) are cut: the innermost frames tell what went wrong.
constexpr std::size_t kStackLimit = 256;
// The stack dump's 20 lines of 16 bytes.
constexpr std::uint64_t kStackDumpBytes = 320;
// Code read for one function; longer functions are listed from their start as far as this goes.
constexpr std::uint64_t kLongestFunction = 64 * 1024;
// Where a function's end is unknown, the listing runs to the first return after the exception address.
constexpr std::uint64_t kUnknownFunctionLength = 4096;
constexpr int kAddressDigits = 2 * static_cast<int>(sizeof(void*));

std::uint64_t InstructionPointer(const CONTEXT& context) {
#if defined(__x86_64__)
  return context.Rip;
#else
  return context.Eip;
#endif
}

std::uint64_t StackPointerOf(const CONTEXT& context) {
#if defined(__x86_64__)
  return context.Rsp;
#else
  return context.Esp;
#endif
}

// The stack a thread has in use: from its base down to its limit, as its thread information block tells.
std::uint64_t CommittedStack(DWORD threadId) {
  struct TBasicInformation {
    LONG ExitStatus;
    void* TebBaseAddress;
    void* ClientIdProcess;
    void* ClientIdThread;
    ULONG_PTR AffinityMask;
    LONG Priority;
    LONG BasePriority;
  };
  using TQuery = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  static const auto query = reinterpret_cast<TQuery>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
  const TKernelHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId));
  TBasicInformation information{};
  if (!query || !thread || query(thread.Get(), 0, &information, sizeof information, nullptr) != 0 ||
      !information.TebBaseAddress)
    return 0;
  // The block belongs to a thread of this process: its memory is ours to read while the thread lives.
  NT_TIB block{};
  SIZE_T read = 0;
  if (!ReadProcessMemory(GetCurrentProcess(), information.TebBaseAddress, &block, sizeof block, &read) ||
      read != sizeof block)
    return 0;
  const auto base = reinterpret_cast<std::uintptr_t>(block.StackBase);
  const auto limit = reinterpret_cast<std::uintptr_t>(block.StackLimit);
  return base > limit ? base - limit : 0;
}

// The return addresses of a thread's stack, innermost first, leaving out the frames not above `above`.
std::vector<std::uint64_t> WalkThread(DWORD threadId, std::uint64_t above) {
  // Allocated before the thread is held: it may hold the heap.
  std::vector<std::uint64_t> addresses(kStackLimit);
  std::size_t count = 0;
  if (threadId == GetCurrentThreadId()) {
    CONTEXT context{};
    context.ContextFlags = CONTEXT_FULL;
    RtlCaptureContext(&context);
    count = WalkStack(context, addresses, above);
  } else {
    const TKernelHandle thread(
        OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, threadId));
    if (!thread || SuspendThread(thread.Get()) == static_cast<DWORD>(-1))
      return {};
    CONTEXT context{};
    context.ContextFlags = CONTEXT_FULL;
    if (GetThreadContext(thread.Get(), &context))
      count = WalkStack(context, addresses, above);
    ResumeThread(thread.Get());
  }
  addresses.resize(count);
  return addresses;
}

// The first address is the instruction the walk started at, unless the walk left out the frames it began in.
std::vector<TZEStackLine> Describe(const std::vector<std::uint64_t>& addresses, bool startsAtInstruction) {
  std::vector<TZEStackLine> lines;
  for (std::size_t i = 0; i < addresses.size(); ++i)
    lines.push_back(DescribeCodeAddress(addresses[i], i > 0 || !startsAtInstruction));
  return lines;
}

TZEThreadTitle ThreadTitle(DWORD threadId) {
  TZEThreadTitle title;
  title.Id = threadId;
  title.Name = ThreadName(threadId);
  const TKernelHandle thread(OpenThread(THREAD_QUERY_INFORMATION, FALSE, threadId));
  if (thread) {
    const int priority = GetThreadPriority(thread.Get());
    if (priority != THREAD_PRIORITY_ERROR_RETURN)
      title.Priority = priority;
  }
  return title;
}

// The title a thread's creator goes by in ">> created by ... at:".
std::optional<std::u16string> CreatorTitle(DWORD threadId) {
  const std::optional<TThreadOrigin> origin = ThreadOrigin(threadId);
  if (!origin)
    return std::nullopt;
  std::u16string title = FormatThreadTitle({origin->Creator, ThreadName(origin->Creator), u"", false, {}});
  title.pop_back();  // its ":"
  return title;
}

TZEReportThread ReportThread(DWORD threadId) {
  return {ThreadTitle(threadId), CreatorTitle(threadId)};
}

// A thread's stack ends, for a thread whose creator is known, with the place it was created at.
std::vector<TZEStackLine> WithCreation(std::vector<TZEStackLine> lines, DWORD threadId) {
  if (const std::optional<TThreadOrigin> origin = ThreadOrigin(threadId))
    lines.push_back(DescribeCodeAddress(origin->Address, true));
  return lines;
}

// The process's threads in the order the system lists them.
std::vector<DWORD> ProcessThreads() {
  std::vector<DWORD> threads;
  const TFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  if (!snapshot || !Thread32First(snapshot.Get(), &entry))
    return threads;
  do {
    if (entry.th32OwnerProcessID == GetCurrentProcessId())
      threads.push_back(entry.th32ThreadID);
  } while (Thread32Next(snapshot.Get(), &entry));
  return threads;
}

// The exceptions an exception was thrown with (std::throw_with_nested), outermost first.
std::vector<TZEInnerException> InnerExceptions(std::exception_ptr error) {
  std::vector<TZEInnerException> inner;
  while (error && inner.size() < 16) {
    try {
      std::rethrow_exception(error);
    } catch (const std::nested_exception& nested) {
      error = nested.nested_ptr();
    } catch (...) {
      error = nullptr;
    }
    if (!error)
      break;
    const std::vector<std::u16string> classes = ExceptionClassNames(error);
    inner.push_back(
        {classes.empty() ? std::u16string(u"Unknown") : classes.front(), ExceptionMessage(error)});
  }
  return inner;
}

// The source lines of the program's own code.
class TProgramLines final : public IZELineLookup {
 public:
  std::optional<int> LineAt(std::uint64_t address) const override {
    TZEStackLine line;
    line.Address = address;
    if (!AddSymbolInfo(line, ProgramSymbols(), ProgramBase(), TZESymbolLookup::Exact) || line.Line == 0)
      return std::nullopt;
    return line.Line;
  }
};

}  // namespace

TFaultStack CaptureFaultStack(const CONTEXT& context) {
  TFaultStack stack;
  stack.Addresses.resize(kStackLimit);
  stack.Addresses.resize(WalkStack(context, stack.Addresses));
  stack.StackPointer = StackPointerOf(context);
  const std::uint64_t top = StackTopOf(stack.StackPointer);
  if (top > stack.StackPointer) {
    stack.Bytes.resize(std::min(kStackDumpBytes, top - stack.StackPointer));
    if (!TProcessMemoryWin().Read(stack.StackPointer, stack.Bytes))
      stack.Bytes.clear();
  }
  return stack;
}

TZEStackLine DescribeCodeAddress(std::uint64_t address, bool returnAddress) {
  TZEStackLine line;
  line.Address = address;
  const std::uint64_t inCall = returnAddress && address > 0 ? address - 1 : address;
  HMODULE module = nullptr;
  if (inCall > UINTPTR_MAX ||
      !GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(inCall)), &module))
    return line;
  wchar_t path[MAX_PATH] = {};
  if (GetModuleFileNameW(module, path, MAX_PATH) > 0)
    line.Module = std::u16string(FileNameOf(FromWide(path)));
  if (module == GetModuleHandleW(nullptr))
    AddSymbolInfo(line, ProgramSymbols(), ProgramBase(),
                  returnAddress ? TZESymbolLookup::Return : TZESymbolLookup::Exact);
  return line;
}

TZEReportSourceWin::TZEReportSourceWin(const TZEExceptionValues& values, std::vector<TZEReportPlugin> plugins)
    : FValues(values), FPlugins(std::move(plugins)) {
  if (values.Context && values.Context->size() == sizeof(CONTEXT)) {
    FContext.emplace();
    std::copy(values.Context->begin(), values.Context->end(), reinterpret_cast<std::uint8_t*>(&*FContext));
  }
  if (const EExternal* external = AsExternal(values.ExceptObject))
    FFaultStack = external->FaultStack();
}

std::uint64_t TZEReportSourceWin::FaultAddress() const {
  return FContext ? InstructionPointer(*FContext) : FValues.ExceptAddress;
}

std::vector<TZEStackLine> TZEReportSourceWin::CrashedThreadStack() {
  // By now the fault's frames are unwound: only what was taken at the fault tells of them.
  if (FContext)
    return WithCreation(Describe(FFaultStack.Addresses, true), FValues.CrashedThreadId);
  // The thread waits in the reporter for the handling to end: its stack from where it was intercepted.
  return WithCreation(Describe(WalkThread(FValues.CrashedThreadId, FValues.StackPointer), false),
                      FValues.CrashedThreadId);
}

std::uint64_t TZEReportSourceWin::StackSize(std::optional<std::uint32_t> threadId) {
  return CommittedStack(threadId ? *threadId : FValues.CrashedThreadId);
}

std::vector<TZEStackLine> TZEReportSourceWin::ThreadStack(std::uint32_t threadId) {
  return WithCreation(Describe(WalkThread(threadId, 0), true), threadId);
}

TZEStackLine TZEReportSourceWin::ExceptionLocation() {
  return DescribeCodeAddress(FaultAddress(), !FContext);
}

std::optional<TZERegisters> TZEReportSourceWin::Registers() {
  if (!FContext)
    return std::nullopt;
  const CONTEXT& c = *FContext;
#if defined(__x86_64__)
  return TZERegisters{true, {c.Rax, c.Rbx, c.Rcx, c.Rdx, c.Rsi, c.Rdi, c.Rip, c.Rsp, c.Rbp}};
#else
  return TZERegisters{false, {c.Eax, c.Ebx, c.Ecx, c.Edx, c.Esi, c.Edi, c.Eip, c.Esp, c.Ebp}};
#endif
}

std::optional<TZEStackBytes> TZEReportSourceWin::StackBytes() {
  if (FFaultStack.Bytes.empty())
    return std::nullopt;
  return TZEStackBytes{FFaultStack.StackPointer, FFaultStack.Bytes};
}

std::u16string TZEReportSourceWin::Disassembly(int limitDisAsm) {
  const std::uint64_t address = FaultAddress();
  // A return address belongs to the call before it.
  const std::uint64_t inFunction = FContext || address == 0 ? address : address - 1;
  std::uint64_t start = inFunction;
  std::uint64_t end = 0;
#if defined(__x86_64__)
  DWORD64 imageBase = 0;
  if (const PRUNTIME_FUNCTION entry = RtlLookupFunctionEntry(inFunction, &imageBase, nullptr)) {
    start = imageBase + entry->BeginAddress;
    end = imageBase + entry->EndAddress;
  }
#endif
  if (end == 0) {
    // Without unwind data the symbol data still knows where a function of the program starts.
    const TZEStackLine line = DescribeCodeAddress(inFunction, false);
    if (line.FunctionStart)
      start = *line.FunctionStart;
  }
  const bool endKnown = end > start;
  std::uint64_t length = std::min(endKnown ? end - start : kUnknownFunctionLength, kLongestFunction);
  std::vector<std::uint8_t> code(length);
  const TProcessMemoryWin memory;
  // Code near the end of its module cannot be read as far as an unknown end: take what there is.
  while (length > 0 && !memory.Read(start, std::span(code.data(), length)))
    length /= 2;
  code.resize(length);
  TZEDisasmFunction function;
  function.Start = start;
  function.Code = code;
  function.EndKnown = endKnown && length == end - start;
  function.Name = DescribeCodeAddress(start, false).Function;
  const TProgramLines lines;
  return DisassemblyListing(function, address, sizeof(void*) == 8 ? TZECpuMode::X64 : TZECpuMode::X86,
                            limitDisAsm, &lines);
}

std::u16string TZEReportSourceWin::PluginText(const std::u16string& name) {
  for (const TZEReportPlugin& plugin : FPlugins)
    if (plugin.Name == name && plugin.Text)
      return plugin.Text();
  return {};
}

std::vector<TZEReportPlugin> EnabledPlugins(const TIZESettings& settings) {
  const std::vector<TZEReportPlugin> registered = ReportPlugins();
  std::vector<TZEReportPlugin> enabled;
  const std::u16string list = settings.GetPropStr("Plugins");
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(u'|', start), list.size());
    const std::u16string name = list.substr(start, end - start);
    const auto found = std::ranges::find(registered, name, &TZEReportPlugin::Name);
    if (found != registered.end())
      enabled.push_back(*found);
    start = end + 1;
  }
  return enabled;
}

TZEReportPlan PlanReport(const TIZEException& exception, const TZEReportSourceWin& source,
                         DWORD handlingThreadId) {
  TZEReportPlan plan;
  const TZEExceptionValues& values = exception.Values();
  const DWORD crashed = values.CrashedThreadId;
  plan.Crashed = ReportThread(crashed);
  const DWORD main = MainThreadId();
  if (main != crashed)
    plan.Main = ReportThread(main);
  if (exception.GetListThreads())
    for (const DWORD thread : ProcessThreads())
      if (thread != crashed && thread != main && thread != handlingThreadId && thread != GetCurrentThreadId())
        plan.Others.push_back(ReportThread(thread));
  plan.Inner = InnerExceptions(values.ExceptObject);
  for (const TZEReportPlugin& plugin : source.Plugins())
    if (plugin.ComputedLater)
      plan.Plugins.push_back(plugin.Name);
  plan.CpuRegisters = exception.GetShowCpuRegisters() && source.HasContext();
  plan.StackDump = exception.GetShowStackDump() && source.HasContext();
  plan.Disassembly = exception.GetShowDisAsm();
  plan.LimitDisAsm = exception.GetLimitDisassembly();
  plan.Style.ShowRelAddrs = exception.GetShowRelativeAddrs();
  plan.Style.ShowRelLines = exception.GetShowRelativeLines();
  plan.Style.AddressDigits = kAddressDigits;
  return plan;
}
