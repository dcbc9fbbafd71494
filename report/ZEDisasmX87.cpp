// The x87 escapes D8..DF.

#include <cstring>

#include "ZEDisasmTables.h"

namespace {
using enum TZEX87Operands;

// By opcode (D8..DF) and ModRM.reg; Bits is the operand size written before the address.
constexpr TZEX87Memory kMemoryForms[8][8] = {
    {{"fadd", 32},
     {"fmul", 32},
     {"fcom", 32},
     {"fcomp", 32},
     {"fsub", 32},
     {"fsubr", 32},
     {"fdiv", 32},
     {"fdivr", 32}},
    {{"fld", 32},
     {},
     {"fst", 32},
     {"fstp", 32},
     {"fldenv", 0},
     {"fldcw", 16},
     {"fnstenv", 0},
     {"fnstcw", 16}},
    {{"fiadd", 32},
     {"fimul", 32},
     {"ficom", 32},
     {"ficomp", 32},
     {"fisub", 32},
     {"fisubr", 32},
     {"fidiv", 32},
     {"fidivr", 32}},
    {{"fild", 32}, {"fisttp", 32}, {"fist", 32}, {"fistp", 32}, {}, {"fld", 80}, {}, {"fstp", 80}},
    {{"fadd", 64},
     {"fmul", 64},
     {"fcom", 64},
     {"fcomp", 64},
     {"fsub", 64},
     {"fsubr", 64},
     {"fdiv", 64},
     {"fdivr", 64}},
    {{"fld", 64},
     {"fisttp", 64},
     {"fst", 64},
     {"fstp", 64},
     {"frstor", 0},
     {},
     {"fnsave", 0},
     {"fnstsw", 16}},
    {{"fiadd", 16},
     {"fimul", 16},
     {"ficom", 16},
     {"ficomp", 16},
     {"fisub", 16},
     {"fisubr", 16},
     {"fidiv", 16},
     {"fidivr", 16}},
    {{"fild", 16},
     {"fisttp", 16},
     {"fist", 16},
     {"fistp", 16},
     {"fbld", 80},
     {"fild", 64},
     {"fbstp", 80},
     {"fistp", 64}}};

// Register forms by opcode and ModRM.reg, where one entry covers all eight registers; the rows without one
// are single instructions, listed below by their whole ModRM byte.
constexpr TZEX87Register kRegisterForms[8][8] = {
    {{"fadd", StSti},
     {"fmul", StSti},
     {"fcom", Sti},
     {"fcomp", Sti},
     {"fsub", StSti},
     {"fsubr", StSti},
     {"fdiv", StSti},
     {"fdivr", StSti}},
    {{"fld", Sti}, {"fxch", Sti}, {}, {}, {}, {}, {}, {}},
    {{"fcmovb", StSti}, {"fcmove", StSti}, {"fcmovbe", StSti}, {"fcmovu", StSti}, {}, {}, {}, {}},
    {{"fcmovnb", StSti},
     {"fcmovne", StSti},
     {"fcmovnbe", StSti},
     {"fcmovnu", StSti},
     {},
     {"fucomi", StSti},
     {"fcomi", StSti},
     {}},
    {{"fadd", StiSt},
     {"fmul", StiSt},
     {},
     {},
     {"fsubr", StiSt},
     {"fsub", StiSt},
     {"fdivr", StiSt},
     {"fdiv", StiSt}},
    {{"ffree", Sti}, {}, {"fst", Sti}, {"fstp", Sti}, {"fucom", Sti}, {"fucomp", Sti}, {}, {}},
    {{"faddp", StiSt},
     {"fmulp", StiSt},
     {},
     {},
     {"fsubrp", StiSt},
     {"fsubp", StiSt},
     {"fdivrp", StiSt},
     {"fdivp", StiSt}},
    {{"ffreep", Sti}, {}, {}, {}, {}, {"fucomip", StSti}, {"fcomip", StSti}, {}}};

// Holds one instruction identified by its whole ModRM byte, for register slots that kRegisterForms
// leaves empty.
struct TZEX87Single {
  std::uint8_t Opcode;
  std::uint8_t ModRM;
  // Most entries give only the mnemonic, leaving the operands value-initialized; fnstsw names Ax.
  TZEX87Register Form;
};
// Matched on exact (opcode, ModRM) pairs. Example: D9 E8 has reg (0xE8 >> 3) & 7 = 5, an empty D9
// slot, so the scan finds fld1.
constexpr TZEX87Single kSingles[] = {{0xd9, 0xd0, {"fnop"}},
                                     {0xd9, 0xe0, {"fchs"}},
                                     {0xd9, 0xe1, {"fabs"}},
                                     {0xd9, 0xe4, {"ftst"}},
                                     {0xd9, 0xe5, {"fxam"}},
                                     {0xd9, 0xe8, {"fld1"}},
                                     {0xd9, 0xe9, {"fldl2t"}},
                                     {0xd9, 0xea, {"fldl2e"}},
                                     {0xd9, 0xeb, {"fldpi"}},
                                     {0xd9, 0xec, {"fldlg2"}},
                                     {0xd9, 0xed, {"fldln2"}},
                                     {0xd9, 0xee, {"fldz"}},
                                     {0xd9, 0xf0, {"f2xm1"}},
                                     {0xd9, 0xf1, {"fyl2x"}},
                                     {0xd9, 0xf2, {"fptan"}},
                                     {0xd9, 0xf3, {"fpatan"}},
                                     {0xd9, 0xf4, {"fxtract"}},
                                     {0xd9, 0xf5, {"fprem1"}},
                                     {0xd9, 0xf6, {"fdecstp"}},
                                     {0xd9, 0xf7, {"fincstp"}},
                                     {0xd9, 0xf8, {"fprem"}},
                                     {0xd9, 0xf9, {"fyl2xp1"}},
                                     {0xd9, 0xfa, {"fsqrt"}},
                                     {0xd9, 0xfb, {"fsincos"}},
                                     {0xd9, 0xfc, {"frndint"}},
                                     {0xd9, 0xfd, {"fscale"}},
                                     {0xd9, 0xfe, {"fsin"}},
                                     {0xd9, 0xff, {"fcos"}},
                                     {0xda, 0xe9, {"fucompp"}},
                                     {0xdb, 0xe0, {"fneni(8087 only)"}},
                                     {0xdb, 0xe1, {"fndisi(8087 only)"}},
                                     {0xdb, 0xe2, {"fnclex"}},
                                     {0xdb, 0xe3, {"fninit"}},
                                     {0xdb, 0xe4, {"fnsetpm(287 only)"}},
                                     {0xdb, 0xe5, {"frstpm(287 only)"}},
                                     {0xde, 0xd9, {"fcompp"}},
                                     {0xdf, 0xe0, {"fnstsw", Ax}}};

// What an FWAIT in front turns the non-waiting forms into.
struct TZEWaitForm {
  const char* NoWait;
  const char* Wait;
};
// Each non-waiting "fn" spelling maps to the name used when an FWAIT precedes it.
constexpr TZEWaitForm kWaitForms[] = {{"fnstenv", "fstenv"}, {"fnstcw", "fstcw"}, {"fnclex", "fclex"},
                                      {"fninit", "finit"},   {"fnsave", "fsave"}, {"fnstsw", "fstsw"}};
}  // namespace

// The row is the opcode minus D8 and the column is ModRM.reg. The & 7 masks keep both within 0..7,
// so the table is never read out of range. Example: DD /6 is row 5, column 6, fnsave with Bits 0,
// meaning no size. An empty entry means no memory form.
TZEX87Memory X87MemoryForm(std::uint8_t opcode, int reg) {
  return kMemoryForms[(opcode - 0xd8) & 7][reg & 7];
}

// Tries the per-reg table first, then the exact-ModRM singles, and returns an empty form when
// neither matches, as for DA F0. In the DC and DE rows, /4 is fsubr and /5 fsub, the reverse of
// D8, so the table and not the reg value decides the spelling.
TZEX87Register X87RegisterForm(std::uint8_t opcode, std::uint8_t modrm) {
  const TZEX87Register& byReg = kRegisterForms[(opcode - 0xd8) & 7][(modrm >> 3) & 7];
  if (byReg.Mnemonic != nullptr) {
    return byReg;
  }
  // Reached only when the reg slot is empty, so a single placed under a filled slot would never be
  // found; every listed single sits under an empty one.
  for (const TZEX87Single& single : kSingles) {
    if (single.Opcode == opcode && single.ModRM == modrm) {
      return single.Form;
    }
  }
  return {};
}

// Compares string contents with strcmp, so mnemonic must point to a valid string. Example: fnstsw
// yields fstsw, while a mnemonic with no waiting form, such as fld, yields nullptr.
const char* X87WaitForm(const char* mnemonic) {
  for (const TZEWaitForm& form : kWaitForms) {
    if (std::strcmp(form.NoWait, mnemonic) == 0) {
      return form.Wait;
    }
  }
  return nullptr;
}
