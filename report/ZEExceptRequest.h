#pragma once
// What a failing thread hands to the exception-handling thread: one record of fixed size, written whole into
// the request pipe, so that a read of exactly its size is exactly one request. Pointers and handles are words
// of the program's width; on i686 the record is 144 bytes, on x86_64 the same fields take their natural
// widths. The layout is a template over the word, so that the i686 form can be checked on any machine.

#include <cstddef>
#include <cstdint>

#include "ZEExceptTypes.h"

// The system's exception record as the request carries it (EXCEPTION_RECORD of the program's width).
template <class Word>
struct TZEExceptionRecordT {
  std::uint32_t Code;
  std::uint32_t Flags;
  Word NestedRecord;
  Word Address;
  std::uint32_t ParameterCount;
  Word Parameters[15];
};

template <class Word>
struct TZEExceptRequestT {
  std::uint32_t CallingThreadId;
  TExceptType ExceptType;
  Word ExceptObject;
  Word ExceptAddress;
  bool CanContinue;
  Word StackPointer;
  Word FramePointer;
  // The processor state at the fault, or 0.
  Word Context;
  TZEExceptionRecordT<Word> ExceptionRecord;
  // Where a server-type host wants the report text; 0 in a program with windows.
  Word ReportTextTarget;
  TExceptSource Source;
  Word RelatedObject;
  Word Package;
  // A stack trace computed before the handing over, as 8-bit text (0 and 0 when there is none).
  Word StackText;
  std::uint32_t StackTextLength;
  Word InnerExceptions;
  // A manual-reset event the handling thread sets when it is done; 0 ends the handling thread.
  Word DoneEvent;
};

using TZEExceptRequest32 = TZEExceptRequestT<std::uint32_t>;
using TZEExceptRequest64 = TZEExceptRequestT<std::uint64_t>;
using TZEExceptRequest = TZEExceptRequestT<std::uintptr_t>;

static_assert(sizeof(TZEExceptionRecordT<std::uint32_t>) == 80);
static_assert(sizeof(TZEExceptRequest32) == 144, "the i686 request record is 144 bytes");
static_assert(sizeof(TZEExceptRequest64) == 272, "the x86_64 request record has the same fields, word-wide");
static_assert(sizeof(TZEExceptRequest) == (sizeof(void*) == 4 ? 144 : 272));
