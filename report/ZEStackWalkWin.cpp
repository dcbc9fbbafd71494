/*
 * Gives the stack scanner a view of this process's memory and turns a captured thread context into
 * return addresses. On x64 each frame is unwound through the function table, falling back to
 * reading a leaf's return address from the stack; on 32-bit x86 the instruction pointer comes
 * first, then stack slots are scanned. Both record only frames whose stack pointer lies above
 * `above`, and stop at the top of the region that holds the starting stack pointer.
 */
#include "ZEStackWalkWin.h"

#include <algorithm>

namespace {

constexpr DWORD kExecutable =
    PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

bool Readable(const MEMORY_BASIC_INFORMATION& region) {
  return region.State == MEM_COMMIT && (region.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0;
}

}  // namespace

// A partial copy counts as failure.
bool TProcessMemoryWin::Read(std::uint64_t address, std::span<std::uint8_t> out) const {
  SIZE_T read = 0;
  return ReadProcessMemory(GetCurrentProcess(),
                           reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address)), out.data(),
                           out.size(), &read) &&
         read == out.size();
}

bool TProcessMemoryWin::IsCode(std::uint64_t address) const {
  MEMORY_BASIC_INFORMATION region{};
  // An address wider than this build's pointers cannot lie in the process, e.g. a 64-bit value in
  // 32-bit code.
  if (address > UINTPTR_MAX || VirtualQuery(reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(address)),
                                            &region, sizeof region) == 0)
    return false;
  return region.Type == MEM_IMAGE && Readable(region) && (region.Protect & kExecutable) != 0;
}

std::uint64_t StackTopOf(std::uint64_t stackPointer) {
  MEMORY_BASIC_INFORMATION region{};
  if (stackPointer > UINTPTR_MAX ||
      VirtualQuery(reinterpret_cast<LPCVOID>(static_cast<std::uintptr_t>(stackPointer)), &region,
                   sizeof region) == 0 ||
      !Readable(region))
    return 0;
  // A stack is committed from its top downwards, so the region holding the stack pointer ends at the top.
  return reinterpret_cast<std::uintptr_t>(region.BaseAddress) + region.RegionSize;
}

#if defined(__x86_64__)

std::size_t WalkStack(const CONTEXT& start, std::span<std::uint64_t> addresses, std::uint64_t above) {
  std::size_t count = 0;
  CONTEXT context = start;
  const std::uint64_t top = StackTopOf(context.Rsp);
  const TProcessMemoryWin memory;
  // Frames left out count too, so that a lost stack cannot keep the walk going.
  std::size_t frames = 0;
  // The cap allows 64 skipped frames beyond the output size: with 128 slots at most 192 frames are
  // unwound.
  while (count < addresses.size() && frames++ < addresses.size() + 64 && context.Rip != 0 &&
         context.Rsp < top) {
    if (context.Rsp > above)
      addresses[count++] = context.Rip;
    DWORD64 imageBase = 0;
    PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
    if (function) {
      PVOID handlerData = nullptr;
      DWORD64 establisherFrame = 0;
      RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData,
                       &establisherFrame, nullptr);
    } else {
      // A leaf function keeps its return address where the call left it.
      std::uint8_t bytes[8] = {};
      if (!memory.Read(context.Rsp, bytes))
        break;
      // The slot is little-endian, so the highest byte is shifted in first.
      std::uint64_t returnAddress = 0;
      for (int i = 7; i >= 0; --i)
        returnAddress = returnAddress << 8 | bytes[i];
      context.Rip = returnAddress;
      context.Rsp += 8;
    }
    // Unwinding that leaves code or runs backwards has lost the stack.
    if (context.Rip != 0 && !memory.IsCode(context.Rip))
      break;
  }
  return count;
}

#else

std::size_t WalkStack(const CONTEXT& context, std::span<std::uint64_t> addresses, std::uint64_t above) {
  if (addresses.empty())
    return 0;
  std::size_t count = 0;
  if (context.Esp > above)
    addresses[count++] = context.Eip;
  // Scanning starts at the higher of the two, so slots below `above` are never read.
  const std::uint64_t from = std::max<std::uint64_t>(context.Esp, above);
  return count +
         ScanReturnAddresses(TProcessMemoryWin(), from, StackTopOf(context.Esp), 4, addresses.subspan(count));
}

#endif
