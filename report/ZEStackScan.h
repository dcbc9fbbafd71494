#pragma once
// Finding return addresses on a thread's stack without unwind data, as on 32-bit x86 where optimised code
// keeps no frame chain: every stack slot that holds an address in code just after a call instruction counts.
// A slot can hold a stale return address of a call that already returned; the report accepts that, as the
// innermost frames, which matter most, come first and are right.

#include <cstdint>
#include <span>
#include <vector>

// Reads the process's memory and knows where its code lies.
class IZEProcessMemory {
 public:
  virtual ~IZEProcessMemory() = default;
  // Copies `out.size()` bytes from `address`; false when any of them cannot be read.
  virtual bool Read(std::uint64_t address, std::span<std::uint8_t> out) const = 0;
  // True for an address inside an executable section of a loaded module.
  virtual bool IsCode(std::uint64_t address) const = 0;
};

// True when one of the call instructions of x86 (64-bit: `longMode`) ends exactly at the end of `before`, the
// bytes leading up to a candidate return address: a relative call, or an indirect one through a register or
// memory operand.
bool EndsWithCall(std::span<const std::uint8_t> before, bool longMode);

// The return addresses among the stack slots from `stackPointer` up to `stackTop` (exclusive), innermost
// first, written into `found` until it is full; slots are `pointerSize` bytes (4 or 8). Returns how many were
// found. Allocates nothing, so that it may scan the stack of a thread suspended while it held the heap.
std::size_t ScanReturnAddresses(const IZEProcessMemory& memory, std::uint64_t stackPointer,
                                std::uint64_t stackTop, int pointerSize, std::span<std::uint64_t> found);

// True when `address` is in code and a call instruction ends right before it.
bool IsReturnAddress(const IZEProcessMemory& memory, std::uint64_t address, bool longMode);
