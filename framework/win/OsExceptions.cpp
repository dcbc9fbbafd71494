#include "OsExceptions.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

std::u16string Hex(std::uintptr_t value, int digits) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string text(static_cast<std::size_t>(digits), u'0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

std::u16string Address(const void* address) {
  return Hex(reinterpret_cast<std::uintptr_t>(address), static_cast<int>(2 * sizeof(void*)));
}

std::u16string AccessViolationMessage(const EXCEPTION_RECORD& record) {
  std::u16string text = u"Access violation at address " + Address(record.ExceptionAddress) + u".";
  if (record.NumberParameters >= 2) {
    const ULONG_PTR kind = record.ExceptionInformation[0];
    const char16_t* access = kind == 1   ? u" Write of address "
                             : kind == 8 ? u" Execution of address "
                                         : u" Read of address ";
    text += access + Address(reinterpret_cast<const void*>(record.ExceptionInformation[1])) + u".";
  }
  return text;
}

std::atomic<TFaultStackCapture> gFaultStackCapture{nullptr};

// Made in the faulting thread while its stack is still as the fault left it.
template <class E>
std::exception_ptr Make(const EXCEPTION_RECORD& record, const CONTEXT* context,
                        const std::u16string& message) {
  E error(record, context, message);
  if (const TFaultStackCapture capture = gFaultStackCapture.load(); capture && context)
    error.SetFaultStack(capture(*context));
  return std::make_exception_ptr(std::move(error));
}

// Where a converted fault waits for the thrower that the faulting thread is sent into.
struct TPendingFault {
  bool Maps = false;
  EXCEPTION_RECORD Record{};
  CONTEXT Context{};
};
thread_local TPendingFault tPending;

struct TImage {
  std::uintptr_t Start = 0;
  std::uintptr_t End = 0;
};
TImage gExecutable;

TImage ExecutableImage() {
  const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto start = reinterpret_cast<std::uintptr_t>(base);
  return {start, start + nt->OptionalHeader.SizeOfImage};
}

bool InExecutable(const void* address) {
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  return value >= gExecutable.Start && value < gExecutable.End;
}

}  // namespace

// The thrower the faulting thread is sent into, as if the faulting instruction had called it.
extern "C" [[noreturn]] void OvantaRaisePendingOsException() {
  std::rethrow_exception(MakeOsException(tPending.Record, &tPending.Context));
}

namespace {

#if defined(__x86_64__)
// Two entries in front of the thrower for the two alignments the stack can have at the fault: each takes the
// stack to the alignment a called function expects, and its unwind information says how much it took, so that
// the unwinder comes back to the faulting frame exactly as it was.
asm(R"(
  .text
  .globl OvantaThrowFromAlignedStack
  .def OvantaThrowFromAlignedStack; .scl 2; .type 32; .endef
  .seh_proc OvantaThrowFromAlignedStack
OvantaThrowFromAlignedStack:
  subq $8, %rsp
  .seh_stackalloc 8
  .seh_endprologue
  call OvantaRaisePendingOsException
  int3
  .seh_endproc

  .globl OvantaThrowFromUnalignedStack
  .def OvantaThrowFromUnalignedStack; .scl 2; .type 32; .endef
  .seh_proc OvantaThrowFromUnalignedStack
OvantaThrowFromUnalignedStack:
  subq $16, %rsp
  .seh_stackalloc 16
  .seh_endprologue
  call OvantaRaisePendingOsException
  int3
  .seh_endproc
)");
extern "C" void OvantaThrowFromAlignedStack();
extern "C" void OvantaThrowFromUnalignedStack();

void SendIntoThrower(CONTEXT& context) {
  // The unwinder takes a return address for the instruction before it; one past the fault names the fault.
  DWORD64 returnAddress = context.Rip + 1;
  // A fault in a prologue (a push on a full stack) is taken back to the caller first: the unwind information
  // of a prologue counts the bytes done, and one past the fault would count the faulting push as done.
  DWORD64 imageBase = 0;
  if (PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr)) {
    const auto* unwindInfo = reinterpret_cast<const BYTE*>(imageBase + function->UnwindData);
    const DWORD64 prologSize = unwindInfo[1];
    if (context.Rip - (imageBase + function->BeginAddress) < prologSize) {
      void* handlerData = nullptr;
      DWORD64 establisherFrame = 0;
      RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                       &establisherFrame, nullptr);
      returnAddress = context.Rip;
    }
  }
  const bool aligned = context.Rsp % 16 == 0;
  context.Rsp -= 8;
  *reinterpret_cast<DWORD64*>(context.Rsp) = returnAddress;
  context.Rip =
      reinterpret_cast<DWORD64>(aligned ? &OvantaThrowFromAlignedStack : &OvantaThrowFromUnalignedStack);
}
#else
void SendIntoThrower(CONTEXT& context) {
  // The unwinder reads the call frame information of the instruction before the return address: the fault.
  context.Esp -= 4;
  *reinterpret_cast<DWORD*>(context.Esp) = context.Eip + 1;
  context.Eip = reinterpret_cast<DWORD>(&OvantaRaisePendingOsException);
}
#endif

LONG CALLBACK ConvertFault(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  if (!IsConvertedOsException(record.ExceptionCode) || !InExecutable(record.ExceptionAddress) ||
      !tPending.Maps)
    return EXCEPTION_CONTINUE_SEARCH;
  tPending.Record = record;
  tPending.Record.ExceptionRecord = nullptr;
  std::memcpy(&tPending.Context, pointers->ContextRecord, sizeof(CONTEXT));
  SendIntoThrower(*pointers->ContextRecord);
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Room that a thread keeps at the end of its stack for handling its overflow: the unwinder and the handlers
// need some kilobytes.
constexpr ULONG kStackReserve = 64 * 1024;

}  // namespace

EExternal::EExternal(const EXCEPTION_RECORD& record, const CONTEXT* context, const std::u16string& message)
    : EUnicodeException(message), FRecord(record), FHasContext(context != nullptr) {
  FRecord.ExceptionRecord = nullptr;
  if (context)
    std::memcpy(FContext.data(), context, sizeof(CONTEXT));
}

CONTEXT EExternal::Context() const {
  CONTEXT context;
  std::memcpy(&context, FContext.data(), sizeof(CONTEXT));
  return context;
}

namespace {

using TMaker = std::exception_ptr (*)(const EXCEPTION_RECORD&, const CONTEXT*, const std::u16string&);

// The system's codes that the program knows, with the class and the message of their exception objects.
struct TOsExceptionKind {
  DWORD Code;
  TMaker Make;
  const char16_t* Message;  // none: the message is made from the record
};

constexpr TOsExceptionKind kKinds[] = {
    {EXCEPTION_ACCESS_VIOLATION, &Make<EAccessViolation>, nullptr},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, &Make<ERangeError>, u"Range check error"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, &Make<EIntDivByZero>, u"Division by zero"},
    {EXCEPTION_INT_OVERFLOW, &Make<EIntOverflow>, u"Integer overflow"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, &Make<EZeroDivide>, u"Floating point division by zero"},
    {EXCEPTION_FLT_OVERFLOW, &Make<EOverflow>, u"Floating point overflow"},
    {EXCEPTION_FLT_UNDERFLOW, &Make<EUnderflow>, u"Floating point underflow"},
    {EXCEPTION_FLT_INEXACT_RESULT, &Make<EInvalidOp>, u"Invalid floating point operation"},
    {EXCEPTION_FLT_INVALID_OPERATION, &Make<EInvalidOp>, u"Invalid floating point operation"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, &Make<EInvalidOp>, u"Invalid floating point operation"},
    {EXCEPTION_FLT_STACK_CHECK, &Make<EInvalidOp>, u"Invalid floating point operation"},
    {STATUS_FLOAT_MULTIPLE_FAULTS, &Make<EInvalidOp>, u"Invalid floating point operation"},
    {STATUS_FLOAT_MULTIPLE_TRAPS, &Make<EInvalidOp>, u"Invalid floating point operation"},
    {EXCEPTION_STACK_OVERFLOW, &Make<EStackOverflow>, u"Stack overflow"},
    {EXCEPTION_PRIV_INSTRUCTION, &Make<EPrivilege>, u"Privileged instruction"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, &Make<EPrivilege>, u"Illegal instruction"},
};

const TOsExceptionKind* KindOf(DWORD code) {
  for (const TOsExceptionKind& kind : kKinds)
    if (kind.Code == code)
      return &kind;
  return nullptr;
}

}  // namespace

const EExternal* AsExternal(const std::exception_ptr& error) {
  if (!error)
    return nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const EExternal& external) {
    return &external;
  } catch (...) {
    return nullptr;
  }
}

void SetFaultStackCapture(TFaultStackCapture capture) {
  gFaultStackCapture = capture;
}

bool IsConvertedOsException(DWORD code) {
  return KindOf(code) != nullptr;
}

std::exception_ptr MakeOsException(const EXCEPTION_RECORD& record, const CONTEXT* context) {
  const TOsExceptionKind* kind = KindOf(record.ExceptionCode);
  if (!kind)
    return Make<EExternalException>(record, context, u"External exception " + Hex(record.ExceptionCode, 8));
  return kind->Make(record, context, kind->Message ? kind->Message : AccessViolationMessage(record));
}

void InstallOsExceptionMapping() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    gExecutable = ExecutableImage();
    AddVectoredExceptionHandler(1, &ConvertFault);
  });
}

void MapOsExceptionsOnThisThread() {
  tPending.Maps = true;
  RenewStackOverflowReserve();
}

bool MapsOsExceptionsOnThisThread() {
  return tPending.Maps;
}

void RenewStackOverflowReserve() {
  ULONG guarantee = kStackReserve;
  SetThreadStackGuarantee(&guarantee);
  // Where the system commits a thread's whole stack up front (Wine does), nothing tells it that the reserve
  // is reached: a guard page above the reserve makes it count the pages down from there, as it does on a
  // stack that grows. A stack that grows keeps its own guard page there, which the checks leave alone.
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  MEMORY_BASIC_INFORMATION here{};
  if (!VirtualQuery(&here, &here, sizeof here))
    return;
  auto* guard = static_cast<char*>(here.AllocationBase) + kStackReserve + 3 * system.dwPageSize;
  MEMORY_BASIC_INFORMATION page{};
  if (reinterpret_cast<char*>(&page) <= guard + system.dwPageSize ||
      !VirtualQuery(guard, &page, sizeof page) || page.State != MEM_COMMIT ||
      (page.Protect & PAGE_GUARD) != 0)
    return;
  DWORD previous = 0;
  VirtualProtect(guard, system.dwPageSize, PAGE_READWRITE | PAGE_GUARD, &previous);
}
