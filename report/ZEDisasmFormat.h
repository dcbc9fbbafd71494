#pragma once
// Text pieces of the disassembler (internal): register names, numbers and memory operands, written the way
// the tool chain's disassembler writes them in Intel syntax.

#include <cstdint>
#include <string>

enum class TZERegClass : std::uint8_t { Byte, Word, Dword, Qword, Segment, Control, Debug, Mmx, Xmm };

// The register of a class by its number (0..15). Byte registers 4..7 are ah..bh without a REX prefix and
// spl..dil with one.
std::string RegisterName(TZERegClass regClass, int number, bool rexPresent = false);
// The general register class of an operand or address size in bits.
TZERegClass GeneralClass(int bits);
// "0x" and lower-case hexadecimal digits without leading zeros.
std::string Hex(std::uint64_t value);
// The value masked to `bits`, in hexadecimal.
std::string HexOfSize(std::uint64_t value, int bits);
// "+0x10" or "-0x10".
std::string SignedHex(std::int64_t value);
// "BYTE PTR " … "XMMWORD PTR " for an operand size in bits; empty for 0 (no size written).
const char* SizePrefix(int bits);

struct TZEAddress {
  int Bits = 0;         // the operand size written before it; 0 for none
  std::string Segment;  // "fs" and the like when written; empty when not
  std::string Base;     // register names; empty when absent
  std::string Index;
  int Scale = 1;
  std::int64_t Displacement = 0;
  bool HasDisplacement = false;
  std::string Suffix;    // written before "]" instead of a displacement (RIP-relative)
  int AddressBits = 32;  // for an absolute address
};
// "DWORD PTR fs:[eax+ebx*4+0x8]"; an address of a displacement alone reads "ds:0x1234" (its segment, "ds"
// unless overridden, always written).
std::string FormatAddress(const TZEAddress& address);
