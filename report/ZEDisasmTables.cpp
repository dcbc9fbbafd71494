// The one-byte opcode map and its groups.

#include "ZEDisasmTables.h"

namespace {
using enum TZEOperand;
using namespace ZEOpFlag;

// ModRM.reg picks the operation in the order add, or, adc, sbb, and, sub, xor, cmp, kept by every
// group 1 table; 80 /5 is sub Eb, Ib.
constexpr TZEOpcode kGroup1Eb[8] = {Op("add", Eb, Ib), Op("or", Eb, Ib),  Op("adc", Eb, Ib),
                                    Op("sbb", Eb, Ib), Op("and", Eb, Ib), Op("sub", Eb, Ib),
                                    Op("xor", Eb, Ib), Op("cmp", Eb, Ib)};
// Opcode 81: by the header's operand codes the immediate Iz is capped at 32 bits, so a 64-bit
// operand still takes a four-byte immediate.
constexpr TZEOpcode kGroup1Ev[8] = {Op("add", Ev, Iz), Op("or", Ev, Iz),  Op("adc", Ev, Iz),
                                    Op("sbb", Ev, Iz), Op("and", Ev, Iz), Op("sub", Ev, Iz),
                                    Op("xor", Ev, Iz), Op("cmp", Ev, Iz)};
// Opcode 83 uses this table; it differs from kGroup1Ev only in its immediate, Ibs.
constexpr TZEOpcode kGroup1Ibs[8] = {Op("add", Ev, Ibs), Op("or", Ev, Ibs),  Op("adc", Ev, Ibs),
                                     Op("sbb", Ev, Ibs), Op("and", Ev, Ibs), Op("sub", Ev, Ibs),
                                     Op("xor", Ev, Ibs), Op("cmp", Ev, Ibs)};
// Opcode 82 selects by mode: in 32-bit mode it is the same group as 80, in 64-bit mode it is no
// instruction.
constexpr TZEOpcode kGroup1Eb64[2] = {Sel(TZESelect::Reg, kGroup1Eb), kBad};

// Opcode 8F: only /0 is an instruction; Default64 makes its operand 64 bits in 64-bit mode unless
// 66 is present.
constexpr TZEOpcode kGroup1APop[8] = {
    Op("pop", Ev, None, None, Default64), kBad, kBad, kBad, kBad, kBad, kBad, kBad};

// Expands to the eight entries for ModRM.reg 0..7 with the destination first and the count second;
// reg 6 is written shl, the same as reg 4.
#define ZE_SHIFTS(src, dst)                                                                                  \
  {                                                                                                          \
    Op("rol", dst, src), Op("ror", dst, src), Op("rcl", dst, src), Op("rcr", dst, src), Op("shl", dst, src), \
        Op("shr", dst, src), Op("shl", dst, src), Op("sar", dst, src)                                        \
  }
// Counts: a byte immediate for C0/C1, One for D0/D1, CL for D2/D3.
constexpr TZEOpcode kGroup2EbIb[8] = ZE_SHIFTS(Ib, Eb);
constexpr TZEOpcode kGroup2EvIb[8] = ZE_SHIFTS(Ib, Ev);
constexpr TZEOpcode kGroup2Eb1[8] = ZE_SHIFTS(One, Eb);
constexpr TZEOpcode kGroup2Ev1[8] = ZE_SHIFTS(One, Ev);
constexpr TZEOpcode kGroup2EbCl[8] = ZE_SHIFTS(CL, Eb);
constexpr TZEOpcode kGroup2EvCl[8] = ZE_SHIFTS(CL, Ev);
#undef ZE_SHIFTS

// Opcode F6: reg 0 and 1 are both test and are the only entries with an immediate operand; the
// others have the single r/m operand.
constexpr TZEOpcode kGroup3Eb[8] = {Op("test", Eb, Ib), Op("test", Eb, Ib), Op("not", Eb), Op("neg", Eb),
                                    Op("mul", Eb),      Op("imul", Eb),     Op("div", Eb), Op("idiv", Eb)};
// Opcode F7, the same layout with an Iz immediate for test.
constexpr TZEOpcode kGroup3Ev[8] = {Op("test", Ev, Iz), Op("test", Ev, Iz), Op("not", Ev), Op("neg", Ev),
                                    Op("mul", Ev),      Op("imul", Ev),     Op("div", Ev), Op("idiv", Ev)};
// Opcode FE: only inc and dec exist.
constexpr TZEOpcode kGroup4[8] = {Op("inc", Eb), Op("dec", Eb), kBad, kBad, kBad, kBad, kBad, kBad};
// Opcode FF: near indirect call and jmp (reg 2, 4) carry Force64 for a 64-bit operand in 64-bit
// mode and Indirect so 3E reads notrack; reg 3 and 5 are far forms through Mp.
constexpr TZEOpcode kGroup5[8] = {Op("inc", Ev),
                                  Op("dec", Ev),
                                  Op("call", Ev, None, None, Force64 | Branch | Indirect),
                                  Op("call", Mp),
                                  Op("jmp", Ev, None, None, Force64 | Branch | Indirect),
                                  Op("jmp", Mp),
                                  Op("push", Ev, None, None, Default64),
                                  kBad};

// C6 / C7: the move of an immediate (/0); F8 as a whole is the transaction abort and begin.
constexpr TZEOpcode kXabort[8] = {Op("xabort", Ib), kBad, kBad, kBad, kBad, kBad, kBad, kBad};
// Only rm 0 is valid: C7 F8 has mod 3, reg 7 and rm 0 and so reaches xbegin with its Jz target,
// while C7 F9 reaches kBad.
constexpr TZEOpcode kXbegin[8] = {Op("xbegin", Jz), kBad, kBad, kBad, kBad, kBad, kBad, kBad};
// Register form of C6: reg 0 is a move to a byte register, reg 7 goes on by ModRM.rm to xabort.
constexpr TZEOpcode kGroup11EbReg[8] = {Op("mov", Eb, Ib),          kBad, kBad, kBad, kBad, kBad, kBad,
                                        Sel(TZESelect::Rm, kXabort)};
constexpr TZEOpcode kGroup11EvReg[8] = {Op("mov", Ev, Iz),          kBad, kBad, kBad, kBad, kBad, kBad,
                                        Sel(TZESelect::Rm, kXbegin)};
// Memory forms: reg 7 is invalid, as xabort and xbegin are reached only through the register
// tables.
constexpr TZEOpcode kGroup11Eb[8] = {Op("mov", Eb, Ib), kBad, kBad, kBad, kBad, kBad, kBad, kBad};
constexpr TZEOpcode kGroup11Ev[8] = {Op("mov", Ev, Iz), kBad, kBad, kBad, kBad, kBad, kBad, kBad};
// Mod selection: the first entry is for a memory operand, the second for a register operand, as
// TZESelect::Mod orders them.
constexpr TZEOpcode kGroup11EbMod[2] = {Sel(TZESelect::Reg, kGroup11Eb), Sel(TZESelect::Reg, kGroup11EbReg)};
constexpr TZEOpcode kGroup11EvMod[2] = {Sel(TZESelect::Reg, kGroup11Ev), Sel(TZESelect::Reg, kGroup11EvReg)};

// Instructions that exist in 32-bit mode only: [32-bit mode, 64-bit mode].
constexpr TZEOpcode kPushEs[2] = {Op("pushw|push|push", ES, None, None, SizeMnemonic), kBad};
// SizeMnemonic picks the name by operand size from the three "|"-separated variants, so with 66
// the instruction reads popw and the prefix is consumed.
constexpr TZEOpcode kPopEs[2] = {Op("popw|pop|pop", ES, None, None, SizeMnemonic), kBad};
constexpr TZEOpcode kPushCs[2] = {Op("pushw|push|push", CS, None, None, SizeMnemonic), kBad};
constexpr TZEOpcode kPushSs[2] = {Op("pushw|push|push", SS, None, None, SizeMnemonic), kBad};
constexpr TZEOpcode kPopSs[2] = {Op("popw|pop|pop", SS, None, None, SizeMnemonic), kBad};
constexpr TZEOpcode kPushDs[2] = {Op("pushw|push|push", DS, None, None, SizeMnemonic), kBad};
constexpr TZEOpcode kPopDs[2] = {Op("popw|pop|pop", DS, None, None, SizeMnemonic), kBad};
// The decimal-adjust and ASCII-adjust instructions exist only in 32-bit mode; in 64-bit mode their
// opcodes are invalid.
constexpr TZEOpcode kDaa[2] = {Op("daa"), kBad};
constexpr TZEOpcode kDas[2] = {Op("das"), kBad};
constexpr TZEOpcode kAaa[2] = {Op("aaa"), kBad};
constexpr TZEOpcode kAas[2] = {Op("aas"), kBad};
constexpr TZEOpcode kPusha[2] = {Op("pushaw|pusha|pusha", None, None, None, SizeMnemonic), kBad};
constexpr TZEOpcode kPopa[2] = {Op("popaw|popa|popa", None, None, None, SizeMnemonic), kBad};
constexpr TZEOpcode kBound[2] = {Op("bound", Gv, Ma), kBad};
// Opcode 63 is two instructions: arpl with word operands in 32-bit mode, movsxd with a dword
// source in 64-bit mode.
constexpr TZEOpcode kArplMovsxd[2] = {Op("arpl", Ew, Gw), Op("movsxd", Gv, Ed)};
// The direct far call and jmp take an Ap pointer operand and exist only in 32-bit mode.
constexpr TZEOpcode kCallFar[2] = {Op("call", Ap), kBad};
constexpr TZEOpcode kJmpFar[2] = {Op("jmp", Ap), kBad};
// Opcodes C4 and C5 decode as les and lds only in 32-bit mode; in 64-bit mode this table gives
// kBad.
constexpr TZEOpcode kLes[2] = {Op("les", Gz, Mp), kBad};
constexpr TZEOpcode kLds[2] = {Op("lds", Gz, Mp), kBad};
constexpr TZEOpcode kInto[2] = {Op("into"), kBad};
constexpr TZEOpcode kAam[2] = {Op("aam", Ib), kBad};
constexpr TZEOpcode kAad[2] = {Op("aad", Ib), kBad};
// Row 0 serves 40..47 and row 1 48..4F; Zv names the register from the opcode's low bits.
constexpr TZEOpcode kIncDec[2][2] = {{Op("inc", Zv), kBad}, {Op("dec", Zv), kBad}};

// Six entries for opcodes 0..5 of each ALU row: r/m and register both ways, byte then operand
// size, then AL or eAX with an immediate.
#define ZE_ALU(name) \
  Op(name, Eb, Gb), Op(name, Ev, Gv), Op(name, Gb, Eb), Op(name, Gv, Ev), Op(name, AL, Ib), Op(name, eAX, Iz)
// Repeats one entry eight times for opcodes whose low three bits name the register (Zb, Zv) or,
// for 40..4F, the row of kIncDec.
#define ZE_8(entry) entry, entry, entry, entry, entry, entry, entry, entry
// Indexed by the condition in the low four bits of 70..7F; each carries Branch so an F2 prefix
// reads bnd.
constexpr TZEOpcode kJcc8[16] = {
    Op("jo", Jb, None, None, Branch),  Op("jno", Jb, None, None, Branch), Op("jb", Jb, None, None, Branch),
    Op("jae", Jb, None, None, Branch), Op("je", Jb, None, None, Branch),  Op("jne", Jb, None, None, Branch),
    Op("jbe", Jb, None, None, Branch), Op("ja", Jb, None, None, Branch),  Op("js", Jb, None, None, Branch),
    Op("jns", Jb, None, None, Branch), Op("jp", Jb, None, None, Branch),  Op("jnp", Jb, None, None, Branch),
    Op("jl", Jb, None, None, Branch),  Op("jge", Jb, None, None, Branch), Op("jle", Jb, None, None, Branch),
    Op("jg", Jb, None, None, Branch)};

// Prefix bytes are taken by the decoder before it looks here; their entries are never reached.
constexpr auto kOneByte = std::to_array<TZEOpcode>(
    {// 00
     ZE_ALU("add"), Sel(TZESelect::Mode, kPushEs), Sel(TZESelect::Mode, kPopEs), ZE_ALU("or"),
     Sel(TZESelect::Mode, kPushCs), kBad,
     // 10
     ZE_ALU("adc"), Sel(TZESelect::Mode, kPushSs), Sel(TZESelect::Mode, kPopSs), ZE_ALU("sbb"),
     Sel(TZESelect::Mode, kPushDs), Sel(TZESelect::Mode, kPopDs),
     // 20
     ZE_ALU("and"), kBad, Sel(TZESelect::Mode, kDaa), ZE_ALU("sub"), kBad, Sel(TZESelect::Mode, kDas),
     // 30
     ZE_ALU("xor"), kBad, Sel(TZESelect::Mode, kAaa), ZE_ALU("cmp"), kBad, Sel(TZESelect::Mode, kAas),
     // 40: REX prefixes in 64-bit mode
     ZE_8(Sel(TZESelect::Mode, kIncDec[0])), ZE_8(Sel(TZESelect::Mode, kIncDec[1])),
     // 50
     ZE_8(Op("push", Zv, None, None, Default64)), ZE_8(Op("pop", Zv, None, None, Default64)),
     // 60
     Sel(TZESelect::Mode, kPusha), Sel(TZESelect::Mode, kPopa), Sel(TZESelect::Mode, kBound),
     Sel(TZESelect::Mode, kArplMovsxd), kBad, kBad, kBad, kBad,
     Op("pushw|push|push", Iz, None, None, Default64 | SizeMnemonic), Op("imul", Gv, Ev, Iz),
     Op("pushw|push|push", Ibs, None, None, Default64 | SizeMnemonic), Op("imul", Gv, Ev, Ibs),
     Op("ins", Yb, DX, None, StringOp), Op("ins", Yz, DX, None, StringOp), Op("outs", DX, Xb, None, StringOp),
     Op("outs", DX, Xz, None, StringOp),
     // 70
     kJcc8[0], kJcc8[1], kJcc8[2], kJcc8[3], kJcc8[4], kJcc8[5], kJcc8[6], kJcc8[7], kJcc8[8], kJcc8[9],
     kJcc8[10], kJcc8[11], kJcc8[12], kJcc8[13], kJcc8[14], kJcc8[15],
     // 80
     Sel(TZESelect::Reg, kGroup1Eb), Sel(TZESelect::Reg, kGroup1Ev), Sel(TZESelect::Mode, kGroup1Eb64),
     Sel(TZESelect::Reg, kGroup1Ibs), Op("test", Eb, Gb), Op("test", Ev, Gv), Op("xchg", Eb, Gb),
     Op("xchg", Ev, Gv), Op("mov", Eb, Gb), Op("mov", Ev, Gv), Op("mov", Gb, Eb), Op("mov", Gv, Ev),
     Op("mov", EvSeg, Sw), Op("lea", Gv, M), Op("mov", Sw, EvSeg), Sel(TZESelect::Reg, kGroup1APop),
     // 90: 90 itself is resolved by the decoder (nop, pause, xchg with r8)
     Op("xchg", Zv, eAX), Op("xchg", Zv, eAX), Op("xchg", Zv, eAX), Op("xchg", Zv, eAX), Op("xchg", Zv, eAX),
     Op("xchg", Zv, eAX), Op("xchg", Zv, eAX), Op("xchg", Zv, eAX),
     Op("cbw|cwde|cdqe", None, None, None, SizeMnemonic), Op("cwd|cdq|cqo", None, None, None, SizeMnemonic),
     Sel(TZESelect::Mode, kCallFar), Op("fwait"),
     Op("pushfw|pushf|pushf", None, None, None, Default64 | SizeMnemonic),
     Op("popfw|popf|popf", None, None, None, Default64 | SizeMnemonic), Op("sahf"), Op("lahf"),
     // A0
     Op("mov", AL, Ob, None, Movabs), Op("mov", eAX, Ov, None, Movabs), Op("mov", Ob, AL, None, Movabs),
     Op("mov", Ov, eAX, None, Movabs), Op("movs", Yb, Xb, None, StringOp), Op("movs", Yv, Xv, None, StringOp),
     Op("cmps", Xb, Yb, None, CompareOp), Op("cmps", Xv, Yv, None, CompareOp), Op("test", AL, Ib),
     Op("test", eAX, Iz), Op("stos", Yb, AL, None, StringOp), Op("stos", Yv, eAX, None, StringOp),
     Op("lods", AL, Xb, None, StringOp), Op("lods", eAX, Xv, None, StringOp),
     Op("scas", AL, Yb, None, CompareOp), Op("scas", eAX, Yv, None, CompareOp),
     // B0
     ZE_8(Op("mov", Zb, Ib)), ZE_8(Op("mov", Zv, Iv, None, Movabs)),
     // C0
     Sel(TZESelect::Reg, kGroup2EbIb), Sel(TZESelect::Reg, kGroup2EvIb),
     Op("retw|ret|ret", Iw, None, None, Force64 | Branch | SizeMnemonic),
     Op("retw|ret|ret", None, None, None, Force64 | Branch | SizeMnemonic), Sel(TZESelect::Mode, kLes),
     Sel(TZESelect::Mode, kLds), Sel(TZESelect::Mod, kGroup11EbMod), Sel(TZESelect::Mod, kGroup11EvMod),
     Op("enterw|enter|enter", Iw, Ib, None, Default64 | SizeMnemonic),
     Op("leavew|leave|leave", None, None, None, Default64 | SizeMnemonic), Op("retf", Iw), Op("retf"),
     Op("int3"), Op("int", Ib), Sel(TZESelect::Mode, kInto),
     Op("iretw|iret|iretq", None, None, None, SizeMnemonic),
     // D0: D8..DF are the x87 escapes, taken by the decoder
     Sel(TZESelect::Reg, kGroup2Eb1), Sel(TZESelect::Reg, kGroup2Ev1), Sel(TZESelect::Reg, kGroup2EbCl),
     Sel(TZESelect::Reg, kGroup2EvCl), Sel(TZESelect::Mode, kAam), Sel(TZESelect::Mode, kAad), kBad,
     Op("xlat", XlatSrc), kBad, kBad, kBad, kBad, kBad, kBad, kBad, kBad,
     // E0
     Op("loopne", Jb), Op("loope", Jb), Op("loop", Jb), Op("jcxz|jecxz|jrcxz", Jb, None, None, ByAddrSize),
     Op("in", AL, Ib), Op("in", eAX, Ib), Op("out", Ib, AL), Op("out", Ib, eAX),
     Op("callw|call|call", Jz, None, None, Force64 | Branch | SizeMnemonic),
     Op("jmpw|jmp|jmp", Jz, None, None, Force64 | Branch | SizeMnemonic), Sel(TZESelect::Mode, kJmpFar),
     Op("jmp", Jb, None, None, Force64 | Branch), Op("in", AL, DX), Op("in", eAX, DX), Op("out", DX, AL),
     Op("out", DX, eAX),
     // F0
     kBad, Op("int1"), kBad, kBad, Op("hlt"), Op("cmc"), Sel(TZESelect::Reg, kGroup3Eb),
     Sel(TZESelect::Reg, kGroup3Ev), Op("clc"), Op("stc"), Op("cli"), Op("sti"), Op("cld"), Op("std"),
     Sel(TZESelect::Reg, kGroup4), Sel(TZESelect::Reg, kGroup5)});
#undef ZE_ALU
#undef ZE_8
// With the macros expanding to many entries each, a missing or extra entry would shift every later
// opcode; this catches that at compile time.
static_assert(kOneByte.size() == 256);
}  // namespace

// A uint8_t index always stays inside the 256 entries; the entry may be a selection the caller
// must follow to a plain entry.
const TZEOpcode& OneByteOpcode(std::uint8_t opcode) {
  return kOneByte[opcode];
}
