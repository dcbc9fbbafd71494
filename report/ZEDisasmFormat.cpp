// Text pieces of the disassembler.

#include "ZEDisasmFormat.h"

#include <array>

namespace {
// Indexed by register number; 8..15 are the registers that need a REX extension bit.
constexpr std::array<const char*, 16> kQword = {"rax", "rcx", "rdx", "rbx", "rsp", "rbp", "rsi", "rdi",
                                                "r8",  "r9",  "r10", "r11", "r12", "r13", "r14", "r15"};
constexpr std::array<const char*, 16> kDword = {"eax", "ecx", "edx",  "ebx",  "esp",  "ebp",  "esi",  "edi",
                                                "r8d", "r9d", "r10d", "r11d", "r12d", "r13d", "r14d", "r15d"};
constexpr std::array<const char*, 16> kWord = {"ax",  "cx",  "dx",   "bx",   "sp",   "bp",   "si",   "di",
                                               "r8w", "r9w", "r10w", "r11w", "r12w", "r13w", "r14w", "r15w"};
constexpr std::array<const char*, 16> kByteRex = {"al",   "cl",   "dl",   "bl",  "spl",  "bpl",
                                                  "sil",  "dil",  "r8b",  "r9b", "r10b", "r11b",
                                                  "r12b", "r13b", "r14b", "r15b"};
// Without REX, byte numbers 4..7 name ah, ch, dh and bh.
constexpr std::array<const char*, 8> kByteLegacy = {"al", "cl", "dl", "bl", "ah", "ch", "dh", "bh"};
// Numbers 6 and 7 name no segment register; the tool chain writes "?".
constexpr std::array<const char*, 8> kSegment = {"es", "cs", "ss", "ds", "fs", "gs", "?", "?"};
}  // namespace

std::string RegisterName(TZERegClass regClass, int number, bool rexPresent) {
  // The low four bits keep every index inside the 16-entry tables.
  const int n = number & 15;
  switch (regClass) {
    case TZERegClass::Byte:
      // Numbers 8 and up take the REX table even without REX, so the 8-entry legacy table sees
      // only 0..7; 5 gives "ch" without REX and "bpl" with it.
      return (rexPresent || n >= 8) ? kByteRex[n] : kByteLegacy[n];
    case TZERegClass::Word:
      return kWord[n];
    case TZERegClass::Dword:
      return kDword[n];
    case TZERegClass::Qword:
      return kQword[n];
    case TZERegClass::Segment:
      // Only the low three bits index the 8 segment names, so 9 reads "cs".
      return kSegment[n & 7];
    case TZERegClass::Control:
      return "cr" + std::to_string(n);
    case TZERegClass::Debug:
      return "dr" + std::to_string(n);
    case TZERegClass::Mmx:
      return "mm" + std::to_string(n & 7);
    case TZERegClass::Xmm:
      return "xmm" + std::to_string(n);
  }
  return "?";
}

// Any other size, 32 and 0 included, gives Dword.
TZERegClass GeneralClass(int bits) {
  switch (bits) {
    case 8:
      return TZERegClass::Byte;
    case 16:
      return TZERegClass::Word;
    case 64:
      return TZERegClass::Qword;
    default:
      return TZERegClass::Dword;
  }
}

// Digits go in least significant first and are copied back reversed; 16 slots fit a 64-bit value,
// and the do-while gives "0x0" for zero.
std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  char buffer[16];
  int count = 0;
  do {
    buffer[count++] = kDigits[value & 15];
    value >>= 4;
  } while (value != 0);
  std::string text = "0x";
  while (count > 0) {
    text += buffer[--count];
  }
  return text;
}

std::string HexOfSize(std::uint64_t value, int bits) {
  // Shifting a 64-bit one by 64 is undefined, so 64 bits or more skip the mask; 0xfffffff0 at 16
  // bits gives "0xfff0".
  return Hex(bits >= 64 ? value : value & ((std::uint64_t{1} << bits) - 1));
}

// Zero reads "+0x0"; -16 reads "-0x10".
std::string SignedHex(std::int64_t value) {
  // The magnitude of the most negative value still fits an unsigned 64-bit number.
  return value < 0 ? Hex(0 - static_cast<std::uint64_t>(value)).insert(0, 1, '-')
                   : Hex(static_cast<std::uint64_t>(value)).insert(0, 1, '+');
}

// Any other size, 0 included, yields an empty prefix, so nothing is written before the operand.
const char* SizePrefix(int bits) {
  switch (bits) {
    case 8:
      return "BYTE PTR ";
    case 16:
      return "WORD PTR ";
    case 32:
      return "DWORD PTR ";
    case 48:
      return "FWORD PTR ";
    case 64:
      return "QWORD PTR ";
    case 80:
      return "TBYTE PTR ";
    case 128:
      return "XMMWORD PTR ";
    default:
      return "";
  }
}

std::string FormatAddress(const TZEAddress& address) {
  std::string text = SizePrefix(address.Bits);
  // Without base, index or suffix no brackets are written and the displacement is masked to
  // AddressBits: -4 at 32 bits reads "ds:0xfffffffc".
  if (address.Base.empty() && address.Index.empty() && address.Suffix.empty()) {
    text += (address.Segment.empty() ? std::string("ds") : address.Segment) + ":";
    return text + HexOfSize(static_cast<std::uint64_t>(address.Displacement), address.AddressBits);
  }
  if (!address.Segment.empty()) {
    text += address.Segment + ":";
  }
  text += "[" + address.Base;
  if (!address.Index.empty()) {
    // The "+" only joins index to base; the scale is written even when it is 1.
    text += (address.Base.empty() ? "" : "+") + address.Index + "*" + std::to_string(address.Scale);
  }
  // The flag, not the value, decides, so a zero displacement can still read "+0x0".
  if (address.HasDisplacement) {
    text += SignedHex(address.Displacement);
  }
  return text + address.Suffix + "]";
}
