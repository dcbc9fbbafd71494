// Return addresses found on recorded stacks: only slots that point just behind a call instruction in code.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "ZEStackScan.h"

namespace {

std::vector<std::uint64_t> Scan(const IZEProcessMemory& memory, std::uint64_t stackPointer,
                                std::uint64_t stackTop, int pointerSize, std::size_t limit) {
  std::vector<std::uint64_t> found(limit);
  found.resize(ScanReturnAddresses(memory, stackPointer, stackTop, pointerSize, found));
  return found;
}

// Memory made of byte blocks; the blocks marked as code are code.
class TRecordedMemory : public IZEProcessMemory {
 public:
  void Put(std::uint64_t address, std::vector<std::uint8_t> bytes, bool code) {
    FBlocks[address] = {std::move(bytes), code};
  }
  void PutSlots(std::uint64_t address, const std::vector<std::uint64_t>& values, int size) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint64_t v : values)
      for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    Put(address, bytes, false);
  }
  bool Read(std::uint64_t address, std::span<std::uint8_t> out) const override {
    const auto* block = Find(address);
    if (!block || address - block->first + out.size() > block->second.Bytes.size())
      return false;
    std::memcpy(out.data(), block->second.Bytes.data() + (address - block->first), out.size());
    return true;
  }
  bool IsCode(std::uint64_t address) const override {
    const auto* block = Find(address);
    return block && block->second.Code;
  }

 private:
  struct TBlock {
    std::vector<std::uint8_t> Bytes;
    bool Code;
  };
  const std::pair<const std::uint64_t, TBlock>* Find(std::uint64_t address) const {
    auto it = FBlocks.upper_bound(address);
    if (it == FBlocks.begin())
      return nullptr;
    --it;
    return address < it->first + it->second.Bytes.size() ? &*it : nullptr;
  }
  std::map<std::uint64_t, TBlock> FBlocks;
};

TEST(StackScan, CallInstructionsEndingAtTheReturnAddress) {
  const struct {
    std::vector<std::uint8_t> Before;
    bool LongMode;
    bool Call;
  } cases[] = {
      {{0x90, 0x90, 0x90, 0xE8, 1, 2, 3, 4}, false, true},               // call rel32
      {{0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0xFF, 0xD0}, false, true},   // call eax
      {{0x90, 0x90, 0x90, 0x90, 0x90, 0xFF, 0x55, 0x08}, false, true},   // call [ebp+8]
      {{0x90, 0x90, 0x90, 0x90, 0x90, 0xFF, 0x14, 0x24}, false, true},   // call [esp]
      {{0x90, 0x90, 0xFF, 0x15, 0x00, 0x20, 0x40, 0x00}, false, true},   // call [0x402000]
      {{0x90, 0xFF, 0x14, 0x85, 0x00, 0x20, 0x40, 0x00}, false, true},   // call [eax*4+0x402000]
      {{0x90, 0x90, 0xFF, 0x90, 0x10, 0x00, 0x00, 0x00}, false, true},   // call [eax+0x10]
      {{0x90, 0x90, 0x90, 0x90, 0x90, 0x41, 0xFF, 0xD3}, true, true},    // call r11
      {{0x90, 0x90, 0x90, 0x90, 0x90, 0x41, 0xFF, 0xD3}, false, true},   // inc ecx; call ebx
      {{0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x89, 0xE5}, false, false},  // mov ebp, esp
      {{0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0xFF, 0xE0}, false, false},  // jmp eax
      {{0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0xFF, 0xC0}, false, false},  // inc eax
      {{0xFF, 0xD0, 0x90}, false, false},
      {{}, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EndsWithCall(c.Before, c.LongMode), c.Call)
        << testing::PrintToString(c.Before) << (c.LongMode ? " (64-bit)" : "");
}

// A 32-bit thread's stack as recorded: return addresses of three calls among saved registers, locals, a
// pointer into data and one just behind a non-call instruction.
TEST(StackScan, RecordedThirtyTwoBitStack) {
  TRecordedMemory memory;
  std::vector<std::uint8_t> code(0x100, 0x90);
  const auto place = [&code](std::size_t at, std::vector<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), code.begin() + static_cast<std::ptrdiff_t>(at));
  };
  place(0x10, {0xE8, 0x00, 0x01, 0x00, 0x00});  // returns to 0x401015
  place(0x20, {0xFF, 0xD0});                    // returns to 0x401022
  place(0x30, {0xFF, 0x55, 0x08});              // returns to 0x401033
  place(0x50, {0x89, 0xE5});                    // 0x401052 follows no call
  memory.Put(0x401000, code, true);
  memory.Put(0x500000, std::vector<std::uint8_t>(0x100, 0xE8), false);
  memory.PutSlots(0x12ff00,
                  {0x12345678, 0x401015, 0x401052, 0x0012ff40, 0x401022, 0x500005, 0x401033, 0x401000}, 4);
  EXPECT_EQ(Scan(memory, 0x12ff00, 0x12ff20, 4, 100),
            (std::vector<std::uint64_t>{0x401015, 0x401022, 0x401033}));
  EXPECT_EQ(Scan(memory, 0x12ff00, 0x12ff20, 4, 2), (std::vector<std::uint64_t>{0x401015, 0x401022}));
  EXPECT_EQ(Scan(memory, 0x12ff04, 0x12ff10, 4, 100), (std::vector<std::uint64_t>{0x401015}))
      << "only the slots of the given range";
  EXPECT_EQ(Scan(memory, 0x12ff10, 0x12ff40, 4, 100), (std::vector<std::uint64_t>{0x401022, 0x401033}))
      << "the scan ends where the stack can no longer be read";
}

TEST(StackScan, SixtyFourBitSlots) {
  TRecordedMemory memory;
  std::vector<std::uint8_t> code(0x40, 0x90);
  code[0x10] = 0x41;
  code[0x11] = 0xFF;
  code[0x12] = 0xD3;  // call r11, returns to base + 0x13
  const std::uint64_t base = 0x140001000;
  memory.Put(base, code, true);
  memory.PutSlots(0x22fe00, {0x12345678, base + 0x13, base + 0x12}, 8);
  EXPECT_EQ(Scan(memory, 0x22fe00, 0x22fe18, 8, 100), (std::vector<std::uint64_t>{base + 0x13}));
}

}  // namespace
