#pragma once
// The processor's registers and the raw stack as the bug report shows them.

#include <array>
#include <cstdint>
#include <span>
#include <string>

// The nine registers the report lists, in its order: eax, ebx, ecx, edx, esi, edi, eip, esp, ebp on a 32-bit
// processor; their 64-bit counterparts rax ... rbp otherwise.
struct TZERegisters {
  bool Wide = false;
  std::array<std::uint64_t, 9> Values{};
};

// "eax = 0012ff40" lines (16 digits for wide registers), joined by CR LF.
std::u16string FormatRegisters(const TZERegisters& registers);

// At most 20 lines of 16 bytes from `address`: the address, the bytes in hexadecimal with "- " after the
// eighth, and the bytes as characters ("." for those outside 32..126).
std::u16string FormatStackDump(std::uint64_t address, std::span<const std::uint8_t> bytes, int addressDigits);
