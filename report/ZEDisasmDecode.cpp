// The decoder: prefixes, the walk through the opcode tables, ModRM / SIB / displacement, immediates, and the
// text of the operands and of the prefixes the instruction does not consume.

#include <array>

#include "ZEDisasm.h"
#include "ZEDisasmFormat.h"
#include "ZEDisasmTables.h"

namespace {
using enum TZEOperand;

// The processor refuses longer instructions; so does the decoder, which also bounds every read by this.
constexpr std::size_t kMaxLength = 15;

// The group decides which Last*_ index a prefix updates and how PrefixNames writes it when it goes
// unconsumed.
enum class TZEPrefixGroup : std::uint8_t { OperandSize, AddressSize, Segment, Repeat, Lock, Rex };

// One prefix byte as read; Prefixes_ keeps them in order so unconsumed ones are written back in
// the same sequence.
struct TZEPrefix {
  std::uint8_t Byte = 0;
  TZEPrefixGroup Group = TZEPrefixGroup::Lock;
};

namespace RexBit {
// The low nibble of REX: W widens the operand to 64 bits, R extends ModRM.reg, X the SIB index, B
// ModRM.rm, the SIB base or the opcode's register.
constexpr std::uint8_t W = 8, R = 4, X = 2, B = 1;
}

// With 32- or 64-bit addressing, Base and Index already include REX.B and REX.X. With 16-bit
// addressing, Base is the raw rm (0..7) and selects a register pair in Memory().
struct TZEModRM {
  bool Present = false;
  std::uint8_t Byte = 0;
  int Mod = 0, Reg = 0, Rm = 0;
  bool Sib = false;
  int Base = -1, Index = -1, Scale = 1;  // register numbers; -1 for none
  std::int64_t Displacement = 0;
  bool HasDisplacement = false;
  bool RipRelative = false;
  // An absent ModRM is never memory, and mod 3 names a register.
  bool Memory() const { return Present && Mod != 3; }
};

// These are the operand kinds whose register or memory comes from ModRM; DecodeEntry reads a ModRM
// byte when any operand of the entry is one of them.
bool NeedsModRM(TZEOperand operand) {
  switch (operand) {
    case Eb:
    case Ew:
    case Ed:
    case Ev:
    case Ey:
    case EvSeg:
    case RdMb:
    case RdMw:
    case M:
    case Mb:
    case Mw:
    case Md:
    case Mq:
    case Mx:
    case Mt:
    case Mp:
    case Ma:
    case My:
    case Mv:
    case Ry:
    case Gb:
    case Gw:
    case Gd:
    case Gv:
    case Gy:
    case Gz:
    case Sw:
    case Cy:
    case Dy:
    case Vx:
    case Wx:
    case Wq:
    case Wd:
    case Ww:
    case Wb:
    case Ux:
    case Pq:
    case Qq:
    case Qd:
    case Nq:
      return true;
    default:
      return false;
  }
}

// DecodeEntry rejects the bytes as undecodable when one of these meets a ModRM with mod 3.
bool MemoryOnly(TZEOperand operand) {
  switch (operand) {
    case M:
    case Mb:
    case Mw:
    case Md:
    case Mq:
    case Mx:
    case Mt:
    case Mp:
    case Ma:
    case My:
    case Mv:
      return true;
    default:
      return false;
  }
}

// The reverse check: these are rejected when ModRM addresses memory.
bool RegisterOnly(TZEOperand operand) {
  return operand == Ux || operand == Nq;
}

// Maps 16/32/64 to the Variant index 0/1/2; any other width also gives 2.
int SizeIndex(int bits) {
  return bits == 16 ? 0 : bits == 32 ? 1 : 2;
}

// The variant of "a|b|c" for index 0..2; a mnemonic without "|" stands for all three.
std::string Variant(const char* mnemonic, int index) {
  // Example: Variant("ax|eax|rax", 1) erases through the first bar, leaving "eax|rax", then cuts
  // at the next bar and returns "eax". With fewer variants than the index, the last one is
  // returned early.
  std::string text = mnemonic;
  for (int part = 0; part < index; ++part) {
    const auto bar = text.find('|');
    if (bar == std::string::npos) {
      return text;
    }
    text.erase(0, bar + 1);
  }
  return text.substr(0, text.find('|'));
}

// Decodes one instruction and is then discarded: Decode reads the prefixes, the opcode, ModRM and
// the immediates, in that order. Formatting the operands records which prefixes and REX bits the
// text consumed. Finish then writes the rest by name, so operand text must be built before
// PrefixNames runs.
class TZEDecoder {
 public:
  TZEDecoder(std::span<const std::uint8_t> code, std::uint64_t address, TZECpuMode mode)
      : Code_(code), Address_(address), Mode_(mode) {}

  TZEInstruction Decode();

 private:
  bool Long() const { return Mode_ == TZECpuMode::X64; }
  // Past the span or past 15 bytes, it returns 0 and sets Truncated_ instead of stopping; callers
  // read on and check Truncated_ once, where Finish turns the whole instruction into one
  // undecodable byte.
  std::uint8_t Byte();
  std::uint64_t Little(int bytes);
  std::int64_t Signed(int bytes);

  void ReadPrefixes();
  void ReadModRM(bool registerOnly = false);
  bool Resolve(const TZEOpcode*& entry);
  int PrefixColumn() const;
  std::uint8_t PrefixByte(int index) const { return index < 0 ? 0 : Prefixes_[index].Byte; }

  void ReadImmediates();
  int OperandSize();
  void ConsultOperandSize();
  void ConsultRexW();
  std::string General(int bits, int number, std::uint8_t rexBit);
  std::string RmRegister(TZERegClass regClass);
  std::string Memory(int bits);
  std::string SegmentOverride();
  std::string StringOperand(int bits, bool destination, int baseRegister);
  std::string Operand(TZEOperand operand, int index);
  std::string PrefixNames();
  std::string RexName(std::uint8_t rex) const;

  TZEInstruction Finish(std::string mnemonic, std::string operands);
  TZEInstruction Undecodable(std::size_t length) const;
  TZEInstruction DecodeEntry(const TZEOpcode* entry);
  TZEInstruction DecodeX87(std::uint8_t opcode);
  TZEInstruction DecodeFwait();
  TZEInstruction Decode3DNow();

  std::span<const std::uint8_t> Code_;
  std::uint64_t Address_;
  TZECpuMode Mode_;
  std::size_t Pos_ = 0;
  bool Truncated_ = false;

  std::array<TZEPrefix, kMaxLength> Prefixes_{};
  int PrefixCount_ = 0;
  int LastOpsize_ = -1, LastAddress_ = -1, LastSegment_ = -1, LastRepeat_ = -1;
  std::uint8_t Rex_ = 0;  // the REX prefix right before the opcode, 0 for none
  bool UsedOpsize_ = false, UsedAddress_ = false, UsedSegment_ = false, UsedRepeat_ = false;
  bool MandatoryOpsize_ = false;  // 66 selected the instruction and sizes nothing
  std::uint8_t RexUsed_ = 0;
  bool RexByteUsed_ = false;
  int AddressSize_ = 32;

  std::uint8_t Opcode_ = 0;  // the last opcode byte (its low bits name the register of Z operands)
  const TZEOpcode* Entry_ = nullptr;
  TZEModRM ModRM_;
  std::array<std::uint64_t, 3> Immediates_{};
  std::array<std::uint64_t, 3> Immediates2_{};  // the selector of a far pointer
  std::string Comment_;
};

std::uint8_t TZEDecoder::Byte() {
  if (Pos_ >= Code_.size() || Pos_ >= kMaxLength) {
    Truncated_ = true;
    return 0;
  }
  return Code_[Pos_++];
}

// Little-endian: the bytes 34 12 give 0x1234. Bytes missing through truncation read as 0.
std::uint64_t TZEDecoder::Little(int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= std::uint64_t{Byte()} << (8 * i);
  }
  return value;
}

// Sign extension without branching. For bytes 1 and value 0xf0, sign is 0x80, so (0xf0^0x80)-0x80
// = 0x70-0x80 = -16. For value 0x10 the result is 0x90-0x80 = 0x10.
std::int64_t TZEDecoder::Signed(int bytes) {
  const std::uint64_t value = Little(bytes);
  if (bytes >= 8) {
    return static_cast<std::int64_t>(value);
  }
  const std::uint64_t sign = std::uint64_t{1} << (8 * bytes - 1);
  return static_cast<std::int64_t>((value ^ sign) - sign);
}

// Prefix bytes are read directly rather than through Byte(), so running out here sets no
// truncation; the opcode read that follows does. Bytes 0x40–0x4f are REX only in 64-bit mode;
// otherwise the loop stops and they reach the opcode tables. Each Last*_ keeps the last prefix of
// its group, the one that governs; earlier repeats stay unconsumed.
void TZEDecoder::ReadPrefixes() {
  while (Pos_ < Code_.size() && Pos_ < kMaxLength) {
    const std::uint8_t byte = Code_[Pos_];
    TZEPrefixGroup group;
    switch (byte) {
      case 0x66:
        group = TZEPrefixGroup::OperandSize;
        break;
      case 0x67:
        group = TZEPrefixGroup::AddressSize;
        break;
      case 0x26:
      case 0x2e:
      case 0x36:
      case 0x3e:
      case 0x64:
      case 0x65:
        group = TZEPrefixGroup::Segment;
        break;
      case 0xf2:
      case 0xf3:
        group = TZEPrefixGroup::Repeat;
        break;
      case 0xf0:
        group = TZEPrefixGroup::Lock;
        break;
      default:
        if (!Long() || (byte & 0xf0) != 0x40) {
          return;
        }
        group = TZEPrefixGroup::Rex;
        break;
    }
    // A REX prefix counts only right before the opcode; one followed by another prefix is written by name.
    if (Rex_ != 0) {
      Prefixes_[PrefixCount_++] = {Rex_, TZEPrefixGroup::Rex};
      Rex_ = 0;
    }
    ++Pos_;
    if (group == TZEPrefixGroup::Rex) {
      // Held apart until another prefix follows (it is then pushed as a named prefix) or the
      // opcode does (it stays in Rex_ and takes effect).
      Rex_ = byte;
      continue;
    }
    const int index = PrefixCount_++;
    Prefixes_[index] = {byte, group};
    switch (group) {
      case TZEPrefixGroup::OperandSize:
        LastOpsize_ = index;
        break;
      case TZEPrefixGroup::AddressSize:
        LastAddress_ = index;
        break;
      case TZEPrefixGroup::Segment:
        LastSegment_ = index;
        break;
      case TZEPrefixGroup::Repeat:
        LastRepeat_ = index;
        break;
      default:
        break;
    }
  }
}

// With `registerOnly` (moves to and from control and debug registers) the r/m field names a register whatever
// the mode field says, and no address bytes follow.
void TZEDecoder::ReadModRM(bool registerOnly) {
  // Idempotent, because Resolve may already have read ModRM to pick a table entry; a second call
  // must not consume another byte.
  if (ModRM_.Present) {
    return;
  }
  TZEModRM& m = ModRM_;
  m.Present = true;
  m.Byte = Byte();
  // Forcing mod 3 means no SIB or displacement is read, whatever the top two bits hold.
  m.Mod = registerOnly ? 3 : m.Byte >> 6;
  m.Reg = (m.Byte >> 3) & 7;
  m.Rm = m.Byte & 7;
  if (m.Mod == 3) {
    return;
  }
  if (AddressSize_ == 16) {
    // [bx+si] [bx+di] [bp+si] [bp+di] [si] [di] [bp] [bx]: the registers are named in Memory().
    if (m.Mod == 0 && m.Rm == 6) {
      // Mod 0 with rm 6 has no base register, only a 16-bit displacement.
      m.Displacement = Signed(2);
      m.HasDisplacement = true;
    } else {
      m.Base = m.Rm;
      if (m.Mod != 0) {
        m.Displacement = Signed(m.Mod == 1 ? 1 : 2);
        m.HasDisplacement = true;
      }
    }
    return;
  }
  // An rm of 4 announces a SIB byte. The scale is 1<<ss, so ss=3 gives 8. Index 4 means no index,
  // but REX.X turns it into 12, which is a real register and is kept.
  int base = m.Rm;
  if (m.Rm == 4) {
    m.Sib = true;
    const std::uint8_t sib = Byte();
    m.Scale = 1 << (sib >> 6);
    const int index = ((sib >> 3) & 7) | ((Rex_ & RexBit::X) ? 8 : 0);
    m.Index = index == 4 ? -1 : index;
    base = sib & 7;
  }
  // The test uses the base before REX.B, so base 13 with mod 0 also has no base register. Without
  // SIB in 64-bit mode the disp32 is RIP-relative; with SIB it is an absolute address.
  if (m.Mod == 0 && base == 5) {
    m.Base = -1;
    m.RipRelative = Long() && !m.Sib;
    m.Displacement = Signed(4);
    m.HasDisplacement = true;
    return;
  }
  // Mod 1 adds a sign-extended byte displacement and mod 2 a 4-byte one.
  m.Base = base | ((Rex_ & RexBit::B) ? 8 : 0);
  if (m.Mod != 0) {
    m.Displacement = Signed(m.Mod == 1 ? 1 : 4);
    m.HasDisplacement = true;
  }
}

// The mandatory-prefix column of an SSE instruction: F3 or F2 before 66.
int TZEDecoder::PrefixColumn() const {
  // Only the last repeat prefix counts: for F2 F3 66, the column is 2.
  if (LastRepeat_ >= 0) {
    return PrefixByte(LastRepeat_) == 0xf3 ? 2 : 3;
  }
  return LastOpsize_ >= 0 ? 1 : 0;
}

// Walks the opcode tree until a node selects nothing. At each node, ModRM fields, the mandatory
// prefix, the repeat prefix or the CPU mode pick the child. It returns false on a leaf without a
// mnemonic, a gap in the table.
bool TZEDecoder::Resolve(const TZEOpcode*& entry) {
  while (entry->Select != TZESelect::None) {
    switch (entry->Select) {
      case TZESelect::Reg:
        ReadModRM();
        entry = &entry->Next[ModRM_.Reg];
        break;
      case TZESelect::Mod:
        ReadModRM();
        entry = &entry->Next[ModRM_.Mod == 3 ? 1 : 0];
        break;
      case TZESelect::Rm:
        ReadModRM();
        entry = &entry->Next[ModRM_.Rm];
        break;
      case TZESelect::Prefix: {
        const int column = PrefixColumn();
        if (column == 1) {
          // A 66 that chose the table column is consumed and, through MandatoryOpsize_, no longer
          // shrinks the operand size.
          UsedOpsize_ = MandatoryOpsize_ = true;
        } else if (column >= 2) {
          UsedRepeat_ = true;
        }
        entry = &entry->Next[column];
        break;
      }
      case TZESelect::RepPrefix: {
        // This column order differs from PrefixColumn: 0 none, 1 F3, 2 F2.
        const int column = LastRepeat_ < 0 ? 0 : PrefixByte(LastRepeat_) == 0xf3 ? 1 : 2;
        UsedRepeat_ = column != 0;
        entry = &entry->Next[column];
        break;
      }
      case TZESelect::Mode:
        // Child 0 is the 32-bit form and child 1 the 64-bit form.
        entry = &entry->Next[Long() ? 1 : 0];
        break;
      case TZESelect::None:
        break;
    }
  }
  return entry->Mnemonic != nullptr;
}

// The rules are checked in order: Force64 wins over REX.W, REX.W over 66, and 66 gives 16.
// Otherwise Default64 gives 64 and everything else 32. Outside 64-bit mode only 66 matters. For
// example, 66 48 01 c0 is a 64-bit add.
int TZEDecoder::OperandSize() {
  const bool opsize = LastOpsize_ >= 0 && !MandatoryOpsize_;
  const std::uint16_t flags = Entry_ != nullptr ? Entry_->Flags : 0;
  if (Long()) {
    if (flags & ZEOpFlag::Force64) {
      return 64;
    }
    if (Rex_ & RexBit::W) {
      return 64;
    }
    if (opsize) {
      return 16;
    }
    return (flags & ZEOpFlag::Default64) ? 64 : 32;
  }
  return opsize ? 16 : 32;
}

// The operand size shaped the text: a 66 that made it 16 bits, or a REX.W that made it 64, is consumed.
void TZEDecoder::ConsultOperandSize() {
  const int size = OperandSize();
  if (size == 16 && LastOpsize_ >= 0) {
    UsedOpsize_ = true;
  }
  const std::uint16_t flags = Entry_ != nullptr ? Entry_->Flags : 0;
  // On Force64 or Default64 entries REX.W changes nothing, so it stays unconsumed, and PrefixNames
  // writes it as "rex.W" unless another operand consumes it.
  if (Long() && (Rex_ & RexBit::W) && !(flags & (ZEOpFlag::Force64 | ZEOpFlag::Default64))) {
    RexUsed_ |= RexBit::W;
  }
}

// Used by "y" operands, where W alone picks 32 or 64 bits; W counts as consumed whatever the
// entry's flags.
void TZEDecoder::ConsultRexW() {
  RexUsed_ |= Rex_ & RexBit::W;
}

// The number is extended with the given REX bit, which is then marked consumed. An 8-bit register
// with any REX present records that the REX byte mattered, so a REX with no bits set is not
// written out by PrefixNames.
std::string TZEDecoder::General(int bits, int number, std::uint8_t rexBit) {
  if (Rex_ & rexBit) {
    RexUsed_ |= rexBit;
    number |= 8;
  }
  if (bits == 8 && Rex_ != 0) {
    RexByteUsed_ = true;
  }
  return RegisterName(GeneralClass(bits), number, Rex_ != 0);
}

std::string TZEDecoder::RmRegister(TZERegClass regClass) {
  int number = ModRM_.Rm;
  // MMX registers have no extension, so REX.B stays unconsumed for them.
  if (regClass != TZERegClass::Mmx && (Rex_ & RexBit::B)) {
    RexUsed_ |= RexBit::B;
    number |= 8;
  }
  return RegisterName(regClass, number);
}

// Only the last segment prefix can apply. A 3E on an Indirect entry gives no segment here, because
// PrefixNames writes it as "notrack" instead.
std::string TZEDecoder::SegmentOverride() {
  if (LastSegment_ < 0) {
    return {};
  }
  const std::uint8_t byte = PrefixByte(LastSegment_);
  if (byte == 0x3e && Entry_ != nullptr && (Entry_->Flags & ZEOpFlag::Indirect)) {
    return {};
  }
  // In 64-bit mode only fs and gs take effect; the others are written as prefixes.
  if (Long() && byte != 0x64 && byte != 0x65) {
    return {};
  }
  UsedSegment_ = true;
  // The prefix bytes 26, 2E, 36, 3E, 64 and 65 map to segment numbers 0–5 in that order.
  return RegisterName(TZERegClass::Segment, byte == 0x26   ? 0
                                            : byte == 0x2e ? 1
                                            : byte == 0x36 ? 2
                                            : byte == 0x3e ? 3
                                            : byte == 0x64 ? 4
                                                           : 5);
}

std::string TZEDecoder::Memory(int bits) {
  // Formatting any memory operand consumes a 67 prefix, so it is not also written as "addr32" or
  // "addr16".
  UsedAddress_ = true;
  const TZEModRM& m = ModRM_;
  TZEAddress address;
  address.Bits = bits;
  address.Segment = SegmentOverride();
  address.Displacement = m.Displacement;
  address.HasDisplacement = m.HasDisplacement;
  address.AddressBits = AddressSize_;
  if (m.RipRelative) {
    // The displacement is written as the 64-bit number added, as is the address reached.
    address.Base = AddressSize_ == 32 ? "eip" : "rip";
    address.Displacement = 0;
    address.HasDisplacement = false;
    address.Suffix = Hex(static_cast<std::uint64_t>(m.Displacement)).insert(0, 1, '+');
    // Pos_ is the full length here, since operands are formatted after the immediates are read. An
    // instruction at 0x1000 of length 7 with displacement 0x20 reaches 0x1027.
    Comment_ = Hex(Address_ + Pos_ + static_cast<std::uint64_t>(m.Displacement));
  } else if (AddressSize_ == 16) {
    static constexpr const char* kBases[8] = {"bx+si", "bx+di", "bp+si", "bp+di", "si", "di", "bp", "bx"};
    if (m.Base >= 0) {
      address.Base = kBases[m.Base];
    }
  } else {
    const TZERegClass regClass = GeneralClass(AddressSize_);
    if (m.Base >= 0) {
      address.Base = RegisterName(regClass, m.Base);
      // REX.B is consumed only when a base register exists; with no base it stays unconsumed.
      RexUsed_ |= Rex_ & RexBit::B;
    }
    if (m.Sib) {
      RexUsed_ |= Rex_ & RexBit::X;
    }
    if (m.Index >= 0) {
      address.Index = RegisterName(regClass, m.Index);
      address.Scale = m.Scale;
    } else if (m.Sib && (m.Scale != 1 || (m.Base >= 0 ? (m.Base & 7) != 4 : !Long()))) {
      // A SIB byte without index that the address does not need is written with the zero index register.
      address.Index = AddressSize_ == 64 ? "riz" : "eiz";
      address.Scale = m.Scale;
    }
  }
  return FormatAddress(address);
}

// A string instruction's operand: es:[edi] for the destination, ds:[esi] (or its override) for the source.
std::string TZEDecoder::StringOperand(int bits, bool destination, int baseRegister) {
  UsedAddress_ = true;
  // The destination segment is always es and cannot be overridden; only the source takes the
  // override.
  std::string segment = destination ? "es" : SegmentOverride();
  if (segment.empty()) {
    segment = "ds";
  }
  // The register numbers 6, 7 and 3 give si, di and bx at the address width. For example, with 67
  // in 32-bit code the destination becomes es:[di].
  const std::string base = AddressSize_ == 16 ? RegisterName(TZERegClass::Word, baseRegister)
                                              : RegisterName(GeneralClass(AddressSize_), baseRegister);
  return SizePrefix(bits) + segment + ":[" + base + "]";
}

void TZEDecoder::ReadImmediates() {
  // Immediates follow ModRM, SIB and displacement in operand order. Each is stored at its
  // operand's index so Operand(index) finds it. Iz never reads 8 bytes; a 64-bit Iz is
  // sign-extended later. Iv reads 8, as in movabs. Moffs width follows the address size. Ap reads
  // the offset, then the 2-byte selector.
  for (std::size_t i = 0; i < Entry_->Operands.size(); ++i) {
    switch (Entry_->Operands[i]) {
      case Ib:
      case Ibs:
      case Jb:
        Immediates_[i] = Little(1);
        break;
      case Iw:
        Immediates_[i] = Little(2);
        break;
      case Iz:
      case Jz:
        Immediates_[i] = Little(OperandSize() == 16 ? 2 : 4);
        break;
      case Iv:
        Immediates_[i] = Little(OperandSize() / 8);
        break;
      case Ob:
      case Ov:
        Immediates_[i] = Little(AddressSize_ / 8);
        break;
      case Ap:
        Immediates_[i] = Little(OperandSize() == 16 ? 2 : 4);
        Immediates2_[i] = Little(2);
        break;
      default:
        break;
    }
  }
}

// Besides producing text, it marks prefixes and REX bits as consumed, which decides what
// PrefixNames writes. It must run after ReadImmediates.
std::string TZEDecoder::Operand(TZEOperand operand, int index) {
  const std::uint64_t immediate = Immediates_[index];
  const TZEModRM& m = ModRM_;
  const auto sized = [&](int bits) { return m.Memory() ? Memory(bits) : General(bits, m.Rm, RexBit::B); };
  const auto xmmOrMemory = [&](int bits) { return m.Memory() ? Memory(bits) : RmRegister(TZERegClass::Xmm); };
  switch (operand) {
    case None:
      return {};
    case Eb:
      return sized(8);
    case Ew:
      return sized(16);
    case Ed:
      return sized(32);
    case Ev:
      ConsultOperandSize();
      return sized(OperandSize());
    case Ey:
      ConsultRexW();
      return sized((Rex_ & RexBit::W) ? 64 : 32);
    case EvSeg:
      // A segment register moved to or from memory is always 16 bits; the register form follows
      // the operand size.
      if (m.Memory()) {
        return Memory(16);
      }
      ConsultOperandSize();
      return General(OperandSize(), m.Rm, RexBit::B);
    case RdMb:
      // Only the memory form is byte-sized; the register form always names a 32-bit register.
      return m.Memory() ? Memory(8) : General(32, m.Rm, RexBit::B);
    case RdMw:
      return m.Memory() ? Memory(16) : General(32, m.Rm, RexBit::B);
    case M:
      return Memory(0);
    case Mb:
      return Memory(8);
    case Mw:
      return Memory(16);
    case Md:
      return Memory(32);
    case Mq:
      return Memory(64);
    case Mx:
      return Memory(128);
    case Mt:
      return Memory(80);
    case Mp:
      ConsultOperandSize();
      // A far pointer is an offset plus a 16-bit selector, so 32+16 gives a 48-bit operand. Ma is
      // two operand-size values.
      return Memory(OperandSize() + 16);
    case Ma:
      ConsultOperandSize();
      return Memory(OperandSize() * 2);
    case My:
      ConsultRexW();
      return Memory((Rex_ & RexBit::W) ? 64 : 32);
    case Mv:
      ConsultOperandSize();
      return Memory(OperandSize());
    case Ry:
      // The width follows the mode alone. DecodeEntry forces mod 3 for entries with Ry.
      return General(Long() ? 64 : 32, m.Rm, RexBit::B);
    case Gb:
      return General(8, m.Reg, RexBit::R);
    case Gw:
      return General(16, m.Reg, RexBit::R);
    case Gd:
      return General(32, m.Reg, RexBit::R);
    case Gv:
      ConsultOperandSize();
      return General(OperandSize(), m.Reg, RexBit::R);
    case Gy:
      ConsultRexW();
      return General((Rex_ & RexBit::W) ? 64 : 32, m.Reg, RexBit::R);
    case Gz:
      ConsultOperandSize();
      return General(OperandSize() == 16 ? 16 : 32, m.Reg, RexBit::R);
    case Sw:
      // Segment registers take no REX extension.
      return RegisterName(TZERegClass::Segment, m.Reg);
    case Cy:
    case Dy: {
      int number = m.Reg;
      if (Rex_ & RexBit::R) {
        RexUsed_ |= RexBit::R;
        number |= 8;
      }
      return RegisterName(operand == Cy ? TZERegClass::Control : TZERegClass::Debug, number);
    }
    case Ib:
      return Hex(immediate);
    case Iw:
      return Hex(immediate);
    case Iz: {
      ConsultOperandSize();
      const int bits = OperandSize();
      // With 64-bit operands the 4-byte immediate is sign-extended, so 0xfffffff0 becomes
      // 0xfffffffffffffff0.
      const std::uint64_t value = bits == 64
                                      ? static_cast<std::uint64_t>(static_cast<std::int64_t>(
                                            static_cast<std::int32_t>(static_cast<std::uint32_t>(immediate))))
                                      : immediate;
      return HexOfSize(value, bits);
    }
    case Iv:
      ConsultOperandSize();
      return Hex(immediate);
    case Ibs:
      ConsultOperandSize();
      // The byte is sign-extended, so 0xff becomes -1, and is handed to HexOfSize at the operand
      // width.
      return HexOfSize(
          static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(immediate))),
          OperandSize());
    case Jb:
    case Jz: {
      std::int64_t relative;
      // The target is relative to the next instruction, and Pos_ is already the full length. For
      // example, eb 05 at 0x1000 goes to 0x1007, and eb fe goes to 0x1000 itself.
      int bits = Long() ? 64 : 32;
      if (operand == Jb) {
        relative = static_cast<std::int8_t>(immediate);
      } else if (OperandSize() == 16) {
        // Only a 16-bit Jz consumes 66 and also truncates the target to 16 bits; a Jb never
        // consults the operand size.
        ConsultOperandSize();
        relative = static_cast<std::int16_t>(immediate);
        bits = 16;
      } else {
        relative = static_cast<std::int32_t>(static_cast<std::uint32_t>(immediate));
      }
      return HexOfSize(Address_ + Pos_ + static_cast<std::uint64_t>(relative), bits);
    }
    case Ap:
      ConsultOperandSize();
      return Hex(Immediates2_[index]) + ":" + Hex(immediate);
    case Ob:
    case Ov: {
      UsedAddress_ = true;
      TZEAddress address;
      address.Segment = SegmentOverride();
      // The moffs immediate is written as a displacement-only address with any segment override.
      address.Displacement = static_cast<std::int64_t>(immediate);
      address.AddressBits = AddressSize_;
      return FormatAddress(address);
    }
    case AL:
      return "al";
    case CL:
      return "cl";
    case DX:
      return "dx";
    case eAX:
      ConsultOperandSize();
      return RegisterName(GeneralClass(OperandSize()), 0);
    case One:
      return "1";
    case Zb:
      // Opcode_ is the last opcode byte, whose low three bits, extended by REX.B, name the
      // register.
      return General(8, Opcode_ & 7, RexBit::B);
    case Zv:
      ConsultOperandSize();
      return General(OperandSize(), Opcode_ & 7, RexBit::B);
    case Zy:
      ConsultRexW();
      return General((Rex_ & RexBit::W) ? 64 : 32, Opcode_ & 7, RexBit::B);
    case Xb:
      return StringOperand(8, false, 6);
    case Xv:
      ConsultOperandSize();
      return StringOperand(OperandSize(), false, 6);
    case Xz:
      ConsultOperandSize();
      return StringOperand(OperandSize() == 16 ? 16 : 32, false, 6);
    case Yb:
      return StringOperand(8, true, 7);
    case Yv:
      ConsultOperandSize();
      return StringOperand(OperandSize(), true, 7);
    case Yz:
      ConsultOperandSize();
      return StringOperand(OperandSize() == 16 ? 16 : 32, true, 7);
    case XlatSrc:
      return StringOperand(8, false, 3);
    case ES:
      return "es";
    case CS:
      return "cs";
    case SS:
      return "ss";
    case DS:
      return "ds";
    case FS:
      return "fs";
    case GS:
      return "gs";
    case Vx: {
      int number = m.Reg;
      if (Rex_ & RexBit::R) {
        RexUsed_ |= RexBit::R;
        number |= 8;
      }
      return RegisterName(TZERegClass::Xmm, number);
    }
    case Wx:
      return xmmOrMemory(128);
    case Wq:
      return xmmOrMemory(64);
    case Wd:
      return xmmOrMemory(32);
    case Ww:
      return xmmOrMemory(16);
    case Wb:
      return xmmOrMemory(8);
    case Ux:
      return RmRegister(TZERegClass::Xmm);
    case Xmm0:
      return "xmm0";
    case Pq:
      // MMX registers in the reg field take no REX.R extension.
      return RegisterName(TZERegClass::Mmx, m.Reg);
    case Qq:
      return m.Memory() ? Memory(64) : RmRegister(TZERegClass::Mmx);
    case Qd:
      return m.Memory() ? Memory(32) : RmRegister(TZERegClass::Mmx);
    case Nq:
      return RmRegister(TZERegClass::Mmx);
  }
  return {};
}

std::string TZEDecoder::RexName(std::uint8_t rex) const {
  // Adds the letters of the set bits: 0x48 gives "rex.W", 0x45 "rex.RB", 0x40 plain "rex".
  std::string name = "rex";
  if (rex & 15) {
    name += ".";
    name += (rex & RexBit::W) ? "W" : "";
    name += (rex & RexBit::R) ? "R" : "";
    name += (rex & RexBit::X) ? "X" : "";
    name += (rex & RexBit::B) ? "B" : "";
  }
  return name;
}

// The prefixes the instruction did not consume, by name and in their order, each followed by a space.
std::string TZEDecoder::PrefixNames() {
  const std::uint16_t flags = Entry_ != nullptr ? Entry_->Flags : 0;
  std::string names;
  for (int i = 0; i < PrefixCount_; ++i) {
    const std::uint8_t byte = Prefixes_[i].Byte;
    std::string name;
    switch (Prefixes_[i].Group) {
      case TZEPrefixGroup::OperandSize:
        // Only the last prefix of a group can be consumed; every earlier duplicate is always
        // written by name.
        name = (i == LastOpsize_ && UsedOpsize_) ? "" : "data16";
        break;
      case TZEPrefixGroup::AddressSize:
        name = (i == LastAddress_ && UsedAddress_) ? "" : Long() ? "addr32" : "addr16";
        break;
      case TZEPrefixGroup::Segment:
        if (i == LastSegment_ && byte == 0x3e && (flags & ZEOpFlag::Indirect)) {
          name = "notrack";
        } else if (i != LastSegment_ || !UsedSegment_) {
          name = RegisterName(TZERegClass::Segment, byte == 0x26   ? 0
                                                    : byte == 0x2e ? 1
                                                    : byte == 0x36 ? 2
                                                    : byte == 0x3e ? 3
                                                    : byte == 0x64 ? 4
                                                                   : 5);
        }
        break;
      case TZEPrefixGroup::Repeat:
        if (i != LastRepeat_ || !UsedRepeat_) {
          if (byte == 0xf3) {
            // F3 reads "rep" before string instructions and "repz" elsewhere; F2 reads "bnd"
            // before branches and "repnz" elsewhere.
            name = (flags & ZEOpFlag::StringOp) ? "rep" : "repz";
          } else {
            name = (flags & ZEOpFlag::Branch) ? "bnd" : "repnz";
          }
        }
        break;
      case TZEPrefixGroup::Lock:
        // Lock is never consumed, so it always appears before the mnemonic.
        name = "lock";
        break;
      case TZEPrefixGroup::Rex:
        name = RexName(byte);
        break;
    }
    if (!name.empty()) {
      names += name + " ";
    }
  }
  // The REX right before the opcode is written when any of its set bits went unconsumed, or when
  // it has no bits and no byte register needed it.
  if (Rex_ != 0 && (((Rex_ & 15) & ~RexUsed_) != 0 || ((Rex_ & 15) == 0 && !RexByteUsed_))) {
    names += RexName(Rex_) + " ";
  }
  return names;
}

// Operands lists the first `length` bytes of the span, for example "0x66,0xff". Callers pass 1 or
// a position already read, so the loop stays inside the span.
TZEInstruction TZEDecoder::Undecodable(std::size_t length) const {
  TZEInstruction instruction;
  instruction.Length = length;
  instruction.Undecodable = true;
  instruction.Mnemonic = "db";
  for (std::size_t i = 0; i < length; ++i) {
    if (i > 0)
      instruction.Operands += ',';
    instruction.Operands += Hex(Code_[i]);
  }
  return instruction;
}

TZEInstruction TZEDecoder::Finish(std::string mnemonic, std::string operands) {
  // Any read past the span or past 15 bytes yields a single undecodable byte, so the caller can
  // step one byte and decode again.
  if (Truncated_) {
    return Undecodable(1);
  }
  TZEInstruction instruction;
  instruction.Length = Pos_;
  // The operands arrive already formatted, so the consumed flags are final when PrefixNames reads
  // them.
  instruction.Mnemonic = PrefixNames() + mnemonic;
  instruction.Operands = std::move(operands);
  instruction.Comment = std::move(Comment_);
  return instruction;
}

TZEInstruction TZEDecoder::DecodeEntry(const TZEOpcode* entry) {
  // This marks the end of the prefixes and opcode bytes, which an undecodable result spans even
  // when Resolve has already read ModRM.
  const std::size_t opcodeEnd = Pos_;
  if (!Resolve(entry)) {
    return Truncated_ ? Undecodable(1) : Undecodable(opcodeEnd);
  }
  Entry_ = entry;
  bool modrm = false;
  bool registerOnly = false;
  for (TZEOperand operand : entry->Operands) {
    modrm = modrm || NeedsModRM(operand);
    registerOnly = registerOnly || operand == Ry;
  }
  if (modrm) {
    ReadModRM(registerOnly);
    for (TZEOperand operand : entry->Operands) {
      if ((MemoryOnly(operand) && !ModRM_.Memory()) || (RegisterOnly(operand) && ModRM_.Memory())) {
        return Truncated_ ? Undecodable(1) : Undecodable(opcodeEnd);
      }
    }
  }
  ReadImmediates();
  if (Truncated_) {
    return Undecodable(1);
  }
  std::string mnemonic;
  const std::uint16_t flags = entry->Flags;
  std::size_t operandCount = entry->Operands.size();
  if (flags & ZEOpFlag::ByAddrSize) {
    UsedAddress_ = true;
    mnemonic = Variant(entry->Mnemonic, SizeIndex(AddressSize_));
  } else if (flags & ZEOpFlag::SizeMnemonic) {
    ConsultOperandSize();
    mnemonic = Variant(entry->Mnemonic, SizeIndex(OperandSize()));
  } else {
    mnemonic = entry->Mnemonic;
  }
  // The SSE compare's immediate predicate (0..7) becomes part of the name, and the operand count
  // drops to 2 to hide the immediate. "cmp" + "lt" + "ps" from "cmpps" with immediate 1 gives
  // "cmpltps". From 8 up, the generic name and the immediate stay.
  if ((flags & ZEOpFlag::Predicate) && Immediates_[2] < 8) {
    static constexpr const char* kPredicates[8] = {"eq", "lt", "le", "unord", "neq", "nlt", "nle", "ord"};
    mnemonic = "cmp" + std::string(kPredicates[Immediates_[2]]) + mnemonic.substr(3);
    operandCount = 2;
  }
  std::string operands;
  // Operand lists end at the first None.
  for (std::size_t i = 0; i < operandCount && entry->Operands[i] != None; ++i) {
    if (i > 0)
      operands += ',';
    operands += Operand(entry->Operands[i], static_cast<int>(i));
  }
  // In 64-bit mode a mov with a 64-bit immediate, or with a 64-bit absolute moffs, is written
  // "movabs".
  if ((flags & ZEOpFlag::Movabs) && Long() &&
      ((entry->Operands[1] == Iv && OperandSize() == 64) ||
       ((entry->Operands[0] == Ob || entry->Operands[0] == Ov || entry->Operands[1] == Ob ||
         entry->Operands[1] == Ov) &&
        AddressSize_ == 64))) {
    mnemonic = "movabs";
  }
  return Finish(mnemonic, operands);
}

// D8–DF: memory forms are chosen by opcode and ModRM.reg, register forms by opcode and the whole
// ModRM byte; st(i) comes from rm. An empty table slot is undecodable over all bytes read, ModRM
// included.
TZEInstruction TZEDecoder::DecodeX87(std::uint8_t opcode) {
  ReadModRM();
  if (Truncated_) {
    return Undecodable(1);
  }
  if (ModRM_.Memory()) {
    const TZEX87Memory form = X87MemoryForm(opcode, ModRM_.Reg);
    if (form.Mnemonic == nullptr) {
      return Undecodable(Pos_);
    }
    return Finish(form.Mnemonic, Memory(form.Bits));
  }
  const TZEX87Register form = X87RegisterForm(opcode, ModRM_.Byte);
  const std::string sti = "st(" + std::to_string(ModRM_.Rm) + ")";
  switch (form.Operands) {
    case TZEX87Operands::StSti:
      return Finish(form.Mnemonic, "st," + sti);
    case TZEX87Operands::StiSt:
      return Finish(form.Mnemonic, sti + ",st");
    case TZEX87Operands::Sti:
      return Finish(form.Mnemonic, sti);
    case TZEX87Operands::Ax:
      return Finish(form.Mnemonic, "ax");
    case TZEX87Operands::None:
      break;
  }
  return form.Mnemonic != nullptr ? Finish(form.Mnemonic, "") : Undecodable(Pos_);
}

// FWAIT followed by a non-waiting x87 control instruction reads as the waiting form ("fstcw").
TZEInstruction TZEDecoder::DecodeFwait() {
  // With no prefix, Pos_ is 1 here. The following x87 instruction is decoded separately at the
  // next address, and the wait byte is added to its length. If it cannot be decoded, or no byte
  // follows, fwait stands alone.
  if (PrefixCount_ == 0 && Rex_ == 0 && Pos_ < Code_.size()) {
    const std::uint8_t next = Code_[Pos_];
    // Before a floating-point instruction the wait is part of it, as the tool chain writes it: the control
    // instructions take their waiting names (fnstsw -> fstsw), the others keep theirs.
    if (next >= 0xd8 && next <= 0xdf) {
      TZEInstruction inner = DecodeInstruction(Code_.subspan(Pos_), Address_ + Pos_, Mode_);
      if (!inner.Undecodable) {
        if (const char* wait = X87WaitForm(inner.Mnemonic.c_str()))
          inner.Mnemonic = wait;
        inner.Length += Pos_;
        return inner;
      }
    }
  }
  return Finish("fwait", "");
}

// 0F 0F: the operation is named by a byte after the operands.
TZEInstruction TZEDecoder::Decode3DNow() {
  ReadModRM();
  // The suffix follows ModRM, SIB and displacement, and is read before Memory() so that a
  // RIP-relative target counts it.
  const std::uint8_t suffix = Byte();
  if (Truncated_) {
    return Undecodable(1);
  }
  const char* mnemonic = Amd3DNowMnemonic(suffix);
  if (mnemonic == nullptr) {
    return Undecodable(Pos_);
  }
  const std::string source = ModRM_.Memory() ? Memory(64) : RmRegister(TZERegClass::Mmx);
  return Finish(mnemonic, RegisterName(TZERegClass::Mmx, ModRM_.Reg) + "," + source);
}

TZEInstruction TZEDecoder::Decode() {
  // An empty span gives length 0 and empty text.
  if (Code_.empty()) {
    return {};
  }
  ReadPrefixes();
  // The 67 prefix halves the default address size: 64 to 32 in 64-bit mode, 32 to 16 otherwise.
  if (Long()) {
    AddressSize_ = LastAddress_ >= 0 ? 32 : 64;
  } else {
    AddressSize_ = LastAddress_ >= 0 ? 16 : 32;
  }
  Opcode_ = Byte();
  // Prefixes with no opcode after them become one undecodable byte.
  if (Truncated_) {
    return Undecodable(1);
  }
  const std::uint8_t opcode = Opcode_;
  if (opcode == 0x9b) {
    return DecodeFwait();
  }
  if (opcode >= 0xd8 && opcode <= 0xdf) {
    return DecodeX87(opcode);
  }
  // With REX.B, 90 exchanges with r8 and goes through the table. F3 90 reads "pause", and with 66
  // the table entry is used instead of plain "nop".
  if (opcode == 0x90 && !(Rex_ & RexBit::B)) {
    static constexpr TZEOpcode kNop = Op("nop");
    static constexpr TZEOpcode kPause = Op("pause");
    if (LastRepeat_ >= 0 && PrefixByte(LastRepeat_) == 0xf3) {
      UsedRepeat_ = true;
      return DecodeEntry(&kPause);
    }
    return DecodeEntry(LastOpsize_ >= 0 ? &OneByteOpcode(opcode) : &kNop);
  }
  if (opcode != 0x0f) {
    return DecodeEntry(&OneByteOpcode(opcode));
  }
  // Opcode_ is replaced by each further opcode byte, so the Z operands and the three-byte tables
  // see the last one. A truncated read gives 0 here and is caught later.
  Opcode_ = Byte();
  switch (Opcode_) {
    case 0x0f:
      return Decode3DNow();
    case 0x38:
      Opcode_ = Byte();
      return DecodeEntry(&ThreeByte38Opcode(Opcode_));
    case 0x3a:
      Opcode_ = Byte();
      return DecodeEntry(&ThreeByte3AOpcode(Opcode_));
    default:
      return DecodeEntry(&TwoByteOpcode(Opcode_));
  }
}
}  // namespace

std::string TZEInstruction::Text() const {
  if (Operands.empty()) {
    return Mnemonic;
  }
  std::string text = Mnemonic;
  if (text.size() < 6) {
    // Example: "mov" with operands "eax,0x1" gives "mov    eax,0x1". A mnemonic with prefixes,
    // such as "lock add", is longer than 6 and is not padded.
    text.resize(6, ' ');
  }
  text += " " + Operands;
  if (!Comment.empty()) {
    text += "        # " + Comment;
  }
  return text;
}

TZEInstruction DecodeInstruction(std::span<const std::uint8_t> code, std::uint64_t address, TZECpuMode mode) {
  // Each call builds a fresh decoder, so no prefix or ModRM state carries from one instruction to
  // the next.
  return TZEDecoder(code, address, mode).Decode();
}
