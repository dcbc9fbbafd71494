#pragma once
// Exceptions of the processor and the system (access violation, division by zero, stack overflow, privileged
// instruction, ...) as exception objects of the program, so that a fault in a message handler or a thread's
// Execute is caught, reported and abandoned like any other exception. A vectored handler sends the faulting
// thread into a function that throws the fault's exception object; the code is compiled with
// -fnon-call-exceptions, so that the unwinder finds handlers around faulting instructions. Only faults in
// this executable's own code are converted, and only on threads that asked for it (the framework's threads,
// the main thread): a fault in a system library may be one that its own handlers expect, and a thread
// without a handler of the program would end in std::terminate.

#include <windows.h>

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "ExceptionHandling.h"

// What a fault leaves of its thread's stack, taken before the exception unwinds it: the code addresses from
// the faulting instruction outwards and the first bytes from the stack pointer on.
struct TFaultStack {
  std::vector<std::uint64_t> Addresses;
  std::uint64_t StackPointer = 0;
  std::vector<std::uint8_t> Bytes;
};
// Takes the fault stack from the processor state at the fault, in the faulting thread (the reporter
// installs one); none: no fault stack is kept.
using TFaultStackCapture = TFaultStack (*)(const CONTEXT& context);
void SetFaultStackCapture(TFaultStackCapture capture);

// An exception of the system; it keeps the system's record and, when known, the processor state at the fault.
class EExternal : public EUnicodeException {
 public:
  EExternal(const EXCEPTION_RECORD& record, const CONTEXT* context, const std::u16string& message);
  const EXCEPTION_RECORD& ExceptionRecord() const { return FRecord; }
  DWORD Code() const { return FRecord.ExceptionCode; }
  void* Address() const { return FRecord.ExceptionAddress; }
  bool HasContext() const { return FHasContext; }
  // The processor state at the fault; zeroes when it is not known.
  CONTEXT Context() const;
  // Empty unless a capture was installed when the fault occurred.
  const TFaultStack& FaultStack() const { return FFaultStack; }
  void SetFaultStack(TFaultStack stack) { FFaultStack = std::move(stack); }

 private:
  EXCEPTION_RECORD FRecord{};
  bool FHasContext = false;
  // A copy of bytes: CONTEXT asks for more alignment than exception objects are sure to get.
  std::array<unsigned char, sizeof(CONTEXT)> FContext{};
  TFaultStack FFaultStack;
};

#define OVANTA_EXTERNAL_EXCEPTION(Name, Base) \
  class Name : public Base {                  \
   public:                                    \
    using Base::Base;                         \
  }

OVANTA_EXTERNAL_EXCEPTION(EAccessViolation, EExternal);
OVANTA_EXTERNAL_EXCEPTION(EStackOverflow, EExternal);
OVANTA_EXTERNAL_EXCEPTION(EPrivilege, EExternal);
OVANTA_EXTERNAL_EXCEPTION(EExternalException, EExternal);
OVANTA_EXTERNAL_EXCEPTION(EIntError, EExternal);
OVANTA_EXTERNAL_EXCEPTION(EIntDivByZero, EIntError);
OVANTA_EXTERNAL_EXCEPTION(EIntOverflow, EIntError);
OVANTA_EXTERNAL_EXCEPTION(ERangeError, EIntError);
OVANTA_EXTERNAL_EXCEPTION(EMathError, EExternal);
OVANTA_EXTERNAL_EXCEPTION(EZeroDivide, EMathError);
OVANTA_EXTERNAL_EXCEPTION(EOverflow, EMathError);
OVANTA_EXTERNAL_EXCEPTION(EUnderflow, EMathError);
OVANTA_EXTERNAL_EXCEPTION(EInvalidOp, EMathError);
#undef OVANTA_EXTERNAL_EXCEPTION

// The system exception `error` holds, or none; it lives as long as `error`.
const EExternal* AsExternal(const std::exception_ptr& error);

// The exception object of a system exception: the class that belongs to its code (EExternalException for
// codes without one), with a message that says what happened where.
std::exception_ptr MakeOsException(const EXCEPTION_RECORD& record, const CONTEXT* context);
// Whether a fault with this code is converted where it happens.
bool IsConvertedOsException(DWORD code);

// Installs the vectored handler once for the process.
void InstallOsExceptionMapping();
// From now on faults of the calling thread in this executable become exception objects, and the thread keeps
// a reserve of stack for handling a stack overflow.
void MapOsExceptionsOnThisThread();
bool MapsOsExceptionsOnThisThread();
// After a stack overflow was handled, the thread's next overflow must be noticed again in time: renews the
// reserve. Cheap when nothing is to be done.
void RenewStackOverflowReserve();
