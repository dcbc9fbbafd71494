#pragma once
// The return addresses on a thread's stack, innermost first, from a processor context of that thread: on
// 64-bit Windows by the unwind data every function has; on 32-bit Windows, where optimised code keeps no
// frame chain, by scanning the stack for addresses just behind a call (ZEStackScan.h).

#include <windows.h>

#include <cstdint>
#include <span>

#include "ZEStackScan.h"

// The memory of this process; code is what executable sections of loaded modules hold. Reading never faults.
class TProcessMemoryWin final : public IZEProcessMemory {
 public:
  bool Read(std::uint64_t address, std::span<std::uint8_t> out) const override;
  bool IsCode(std::uint64_t address) const override;
};

// The end of the stack that holds `stackPointer` (its highest address, exclusive); 0 when it is no memory.
std::uint64_t StackTopOf(std::uint64_t stackPointer);

// The context's instruction address, then the return addresses towards the stack's start, written into
// `addresses` until it is full; returns how many. Frames whose stack pointer is not above `above` are left
// out (a walk that starts deeper than the frame of interest). Allocates nothing, so that it may walk a thread
// suspended while it held the heap.
std::size_t WalkStack(const CONTEXT& context, std::span<std::uint64_t> addresses, std::uint64_t above = 0);
