#include "ZEStackScan.h"

#include <array>

namespace {

// The longest indirect call: REX, FF, ModRM, SIB and a 32-bit displacement.
constexpr std::size_t kLongestCall = 8;

std::uint8_t ModOf(std::uint8_t modrm) {
  return static_cast<std::uint8_t>(modrm >> 6);
}
std::uint8_t RegOf(std::uint8_t modrm) {
  return static_cast<std::uint8_t>((modrm >> 3) & 7);
}
std::uint8_t RmOf(std::uint8_t modrm) {
  return static_cast<std::uint8_t>(modrm & 7);
}

// The length of an FF /2 or FF /3 call whose ModRM byte is `modrm`, counted from the FF byte.
std::size_t IndirectCallLength(std::uint8_t modrm) {
  const std::uint8_t mod = ModOf(modrm);
  const bool sib = mod != 3 && RmOf(modrm) == 4;
  std::size_t length = 2 + (sib ? 1 : 0);
  if (mod == 1)
    length += 1;
  else if (mod == 2)
    length += 4;
  else if (mod == 0 && RmOf(modrm) == 5)
    length += 4;  // disp32, or RIP-relative in 64-bit code
  return length;
}

// True when an FF call starting at `start` within `bytes` ends exactly at the end of `bytes`.
bool IndirectCallAt(std::span<const std::uint8_t> bytes, std::size_t start) {
  if (start + 2 > bytes.size() || bytes[start] != 0xFF)
    return false;
  const std::uint8_t modrm = bytes[start + 1];
  if (RegOf(modrm) != 2 && RegOf(modrm) != 3)
    return false;
  std::size_t length = IndirectCallLength(modrm);
  // A SIB byte with base 5 and mod 0 has a 32-bit displacement of its own.
  if (ModOf(modrm) == 0 && RmOf(modrm) == 4 && start + 2 < bytes.size() && (bytes[start + 2] & 7) == 5)
    length += 4;
  return start + length == bytes.size();
}

}  // namespace

bool EndsWithCall(std::span<const std::uint8_t> before, bool longMode) {
  const std::size_t n = before.size();
  if (n >= 5 && before[n - 5] == 0xE8)
    return true;
  for (std::size_t length = 2; length <= std::min(n, kLongestCall); ++length) {
    const std::size_t start = n - length;
    if (IndirectCallAt(before, start))
      return true;
    // In 64-bit code a REX prefix (0x40..0x4F) may stand before the FF.
    if (longMode && (before[start] & 0xF0) == 0x40 && IndirectCallAt(before, start + 1))
      return true;
  }
  return false;
}

bool IsReturnAddress(const IZEProcessMemory& memory, std::uint64_t address, bool longMode) {
  if (address < kLongestCall || !memory.IsCode(address) || !memory.IsCode(address - 1))
    return false;
  std::array<std::uint8_t, kLongestCall> before{};
  // Near the start of a code region fewer bytes can be read; a call still fits in what can.
  for (std::size_t count = kLongestCall; count >= 2; --count) {
    const std::span<std::uint8_t> window(before.data() + kLongestCall - count, count);
    if (memory.Read(address - count, window))
      return EndsWithCall(window, longMode);
  }
  return false;
}

std::size_t ScanReturnAddresses(const IZEProcessMemory& memory, std::uint64_t stackPointer,
                                std::uint64_t stackTop, int pointerSize, std::span<std::uint64_t> found) {
  std::size_t count = 0;
  const auto size = static_cast<std::uint64_t>(pointerSize);
  for (std::uint64_t slot = stackPointer; slot + size <= stackTop && count < found.size(); slot += size) {
    std::array<std::uint8_t, 8> bytes{};
    if (!memory.Read(slot, std::span(bytes.data(), static_cast<std::size_t>(pointerSize))))
      break;
    std::uint64_t value = 0;
    for (int i = pointerSize - 1; i >= 0; --i)
      value = value << 8 | bytes[static_cast<std::size_t>(i)];
    if (IsReturnAddress(memory, value, pointerSize == 8))
      found[count++] = value;
  }
  return count;
}
