// The request record between a failing thread and the exception-handling thread, in the form the shipping
// i686 build writes into the pipe.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "ZEExceptRequest.h"

namespace {

// A request as the i686 build writes it: an access violation in a thread object's Execute, as frozen report
// with every word distinct, so that a field read at the wrong place reads another's value.
constexpr std::array<std::uint8_t, 144> kRecordedI686 = {
    0x44, 0x33, 0x22, 0x11,  // 0: calling thread id
    0x01, 0x00, 0x00, 0x00,  // 4: exception type etFrozen, padding
    0xC0, 0xB2, 0xA1, 0x02,  // 8: exception object
    0x2B, 0x1A, 0x40, 0x00,  // 12: exception address
    0x01, 0x00, 0x00, 0x00,  // 16: can continue, padding
    0x40, 0xFF, 0x19, 0x00,  // 20: stack pointer
    0x58, 0xFF, 0x19, 0x00,  // 24: frame pointer
    0x10, 0xFC, 0x19, 0x00,  // 28: context
    0x05, 0x00, 0x00, 0xC0,  // 32: exception record: code
    0x00, 0x00, 0x00, 0x00,  // 36: flags
    0x00, 0x00, 0x00, 0x00,  // 40: nested record
    0x2B, 0x1A, 0x40, 0x00,  // 44: address
    0x02, 0x00, 0x00, 0x00,  // 48: parameter count
    0x01, 0x00, 0x00, 0x00,  // 52: parameter 0 (a write)
    0x10, 0x00, 0x00, 0x00,  // 56: parameter 1 (at address 0x10)
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 60: parameters
                                                        // 2 to 14
    0x00, 0x00, 0x00, 0x00,                             // 112: report text target
    0x11, 0x00, 0x00, 0x00,                             // 116: source esTThreadExecute, padding
    0x00, 0xF0, 0xA0, 0x02,                             // 120: related object
    0x00, 0x00, 0x40, 0x00,                             // 124: package
    0x00, 0xC0, 0xA3, 0x02,                             // 128: stack text
    0x2E, 0x00, 0x00, 0x00,                             // 132: stack text length
    0x00, 0xD0, 0xA4, 0x02,                             // 136: inner exceptions
    0xF4, 0x01, 0x00, 0x00,                             // 140: done event
};

TZEExceptRequest32 Expected() {
  TZEExceptRequest32 request;
  std::memset(&request, 0, sizeof request);
  request.CallingThreadId = 0x11223344;
  request.ExceptType = TExceptType::etFrozen;
  request.ExceptObject = 0x02A1B2C0;
  request.ExceptAddress = 0x00401A2B;
  request.CanContinue = true;
  request.StackPointer = 0x0019FF40;
  request.FramePointer = 0x0019FF58;
  request.Context = 0x0019FC10;
  request.ExceptionRecord.Code = 0xC0000005;
  request.ExceptionRecord.Address = 0x00401A2B;
  request.ExceptionRecord.ParameterCount = 2;
  request.ExceptionRecord.Parameters[0] = 1;
  request.ExceptionRecord.Parameters[1] = 0x10;
  request.Source = TExceptSource::esTThreadExecute;
  request.RelatedObject = 0x02A0F000;
  request.Package = 0x00400000;
  request.StackText = 0x02A3C000;
  request.StackTextLength = 0x2E;
  request.InnerExceptions = 0x02A4D000;
  request.DoneEvent = 0x1F4;
  return request;
}

TEST(ExceptRequestTest, TheI686RecordReadsFieldByField) {
  TZEExceptRequest32 read;
  std::memcpy(&read, kRecordedI686.data(), sizeof read);
  const TZEExceptRequest32 expected = Expected();
  EXPECT_EQ(read.CallingThreadId, expected.CallingThreadId);
  EXPECT_EQ(read.ExceptType, expected.ExceptType);
  EXPECT_EQ(read.ExceptObject, expected.ExceptObject);
  EXPECT_EQ(read.ExceptAddress, expected.ExceptAddress);
  EXPECT_EQ(read.CanContinue, expected.CanContinue);
  EXPECT_EQ(read.StackPointer, expected.StackPointer);
  EXPECT_EQ(read.FramePointer, expected.FramePointer);
  EXPECT_EQ(read.Context, expected.Context);
  EXPECT_EQ(read.ExceptionRecord.Code, expected.ExceptionRecord.Code);
  EXPECT_EQ(read.ExceptionRecord.Flags, expected.ExceptionRecord.Flags);
  EXPECT_EQ(read.ExceptionRecord.NestedRecord, expected.ExceptionRecord.NestedRecord);
  EXPECT_EQ(read.ExceptionRecord.Address, expected.ExceptionRecord.Address);
  EXPECT_EQ(read.ExceptionRecord.ParameterCount, expected.ExceptionRecord.ParameterCount);
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(read.ExceptionRecord.Parameters[i], expected.ExceptionRecord.Parameters[i])
        << "parameter " << i;
  EXPECT_EQ(read.ReportTextTarget, expected.ReportTextTarget);
  EXPECT_EQ(read.Source, expected.Source);
  EXPECT_EQ(read.RelatedObject, expected.RelatedObject);
  EXPECT_EQ(read.Package, expected.Package);
  EXPECT_EQ(read.StackText, expected.StackText);
  EXPECT_EQ(read.StackTextLength, expected.StackTextLength);
  EXPECT_EQ(read.InnerExceptions, expected.InnerExceptions);
  EXPECT_EQ(read.DoneEvent, expected.DoneEvent);
}

TEST(ExceptRequestTest, TheI686RecordIsWrittenByteForByte) {
  const TZEExceptRequest32 request = Expected();
  std::array<std::uint8_t, sizeof request> written{};
  std::memcpy(written.data(), &request, sizeof request);
  EXPECT_EQ(written, kRecordedI686);
}

TEST(ExceptRequestTest, TheWideRecordHasTheSameFieldsAtTheirNaturalPlaces) {
  EXPECT_EQ(offsetof(TZEExceptRequest64, ExceptObject), 8u);
  EXPECT_EQ(offsetof(TZEExceptRequest64, CanContinue), 24u);
  EXPECT_EQ(offsetof(TZEExceptRequest64, ExceptionRecord), 56u);
  EXPECT_EQ(offsetof(TZEExceptRequest64, ExceptionRecord) +
                offsetof(TZEExceptionRecordT<std::uint64_t>, Parameters),
            56u + 32u);
  EXPECT_EQ(offsetof(TZEExceptRequest64, Source), 216u);
  EXPECT_EQ(offsetof(TZEExceptRequest64, StackTextLength), 248u);
  EXPECT_EQ(offsetof(TZEExceptRequest64, DoneEvent), 264u);
}

}  // namespace
