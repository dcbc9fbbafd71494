#pragma once
// The decoder's opcode tables (internal to the disassembler). Each entry names its mnemonic and its operands
// in the manner of the processor manuals' operand codes; an entry can instead select among further entries by
// a part of the encoding (ModRM fields, mandatory prefix, processor mode), which the decoder follows until it
// reaches a plain entry.

#include <array>
#include <cstdint>

// Operand codes. E: ModRM r/m (register or memory), G: ModRM reg, M: r/m memory only, R: r/m register only,
// I: immediate, J: relative branch target, O: absolute offset, X/Y: string source/destination, Z: register in
// the opcode's low bits. Size letters: b byte, w word, d dword, q qword, v operand size (16/32/64), z operand
// size capped at 32, y dword or qword by REX.W, x 128 bits. V/W/U: xmm register / xmm or memory / xmm
// register only; P/Q/N: the same for mm registers.
enum class TZEOperand : std::uint8_t {
  None,
  Eb,
  Ew,
  Ed,
  Ev,
  Ey,
  EvSeg,  // a register of operand size, or a WORD in memory (segment moves, sldt, lar, lsl)
  RdMb,
  RdMw,  // a 32-bit register or a byte / word in memory (pextrb, pinsrw)
  M,
  Mb,
  Mw,
  Md,
  Mq,
  Mx,
  Mt,
  Mp,
  Ma,
  My,
  Mv,
  Ry,
  Gb,
  Gw,
  Gd,
  Gv,
  Gy,
  Gz,
  Sw,
  Cy,
  Dy,
  Ib,
  Iw,
  Iz,
  Iv,
  Ibs,
  Jb,
  Jz,
  Ap,
  Ob,
  Ov,
  AL,
  CL,
  DX,
  eAX,
  One,
  Zb,
  Zv,
  Zy,
  Xb,
  Xv,
  Xz,
  Yb,
  Yv,
  Yz,
  XlatSrc,
  ES,
  CS,
  SS,
  DS,
  FS,
  GS,
  Vx,
  Wx,
  Wq,
  Wd,
  Ww,
  Wb,
  Ux,
  Xmm0,
  Pq,
  Qq,
  Qd,
  Nq,
};

// How an entry selects the next one.
enum class TZESelect : std::uint8_t {
  None,
  Reg,        // 8 entries by ModRM.reg
  Mod,        // 2 entries: memory operand, register operand
  Rm,         // 8 entries by ModRM.rm
  Prefix,     // 4 entries: no mandatory prefix, 66, F3, F2
  RepPrefix,  // 3 entries: no F3 / F2 (66 stays the operand size), F3, F2
  Mode,       // 2 entries: 32-bit mode, 64-bit mode
};

namespace ZEOpFlag {
enum : std::uint16_t {
  Default64 = 1 << 0,       // operand size 64 in 64-bit mode unless 66 (push, pop, leave)
  Force64 = 1 << 1,         // operand size 64 in 64-bit mode (near branches)
  StringOp = 1 << 2,        // F3 reads "rep"
  CompareOp = 1 << 3,       // string compare: F3 reads "repz"
  Branch = 1 << 4,          // F2 reads "bnd"
  Indirect = 1 << 5,        // 3E reads "notrack"
  ByAddrSize = 1 << 6,      // mnemonic variants by address size instead of operand size
  Predicate = 1 << 7,       // SSE compare: the immediate < 8 becomes part of the mnemonic
  Movabs = 1 << 8,          // written "movabs" when it carries a 64-bit immediate or offset
  SizeMnemonic = 1 << 9,    // the mnemonic varies with the operand size, so 66 is consumed
  NoModRMLength = 1 << 10,  // an invalid entry that counts only the opcode bytes
};
}

struct TZEOpcode {
  const char* Mnemonic = nullptr;  // nullptr: no instruction; "a|b|c": for operand size 16 | 32 | 64
  std::array<TZEOperand, 3> Operands{};
  std::uint16_t Flags = 0;
  TZESelect Select = TZESelect::None;
  const TZEOpcode* Next = nullptr;
};

constexpr TZEOpcode Op(const char* mnemonic, TZEOperand a = TZEOperand::None, TZEOperand b = TZEOperand::None,
                       TZEOperand c = TZEOperand::None, std::uint16_t flags = 0) {
  return TZEOpcode{mnemonic, {a, b, c}, flags, TZESelect::None, nullptr};
}
constexpr TZEOpcode Sel(TZESelect select, const TZEOpcode* next) {
  return TZEOpcode{nullptr, {}, 0, select, next};
}
constexpr TZEOpcode kBad{};

const TZEOpcode& OneByteOpcode(std::uint8_t opcode);
const TZEOpcode& TwoByteOpcode(std::uint8_t opcode);      // after 0F
const TZEOpcode& ThreeByte38Opcode(std::uint8_t opcode);  // after 0F 38
const TZEOpcode& ThreeByte3AOpcode(std::uint8_t opcode);  // after 0F 3A
// The 3DNow! instruction named by the byte after the operands of 0F 0F; nullptr when there is none.
const char* Amd3DNowMnemonic(std::uint8_t suffix);

// x87 escapes D8..DF: the memory form by opcode and ModRM.reg, with its operand size in bits (0: no size
// written), and the register form by opcode and ModRM byte.
struct TZEX87Memory {
  const char* Mnemonic = nullptr;
  int Bits = 0;
};
enum class TZEX87Operands : std::uint8_t { None, StSti, StiSt, Sti, Ax };
struct TZEX87Register {
  const char* Mnemonic = nullptr;
  TZEX87Operands Operands = TZEX87Operands::None;
};
TZEX87Memory X87MemoryForm(std::uint8_t opcode, int reg);
TZEX87Register X87RegisterForm(std::uint8_t opcode, std::uint8_t modrm);
// The form an FWAIT before the instruction gives ("fstcw" for 9B D9 /7): nullptr when it gives none.
const char* X87WaitForm(const char* mnemonic);
