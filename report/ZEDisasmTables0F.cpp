// The two-byte opcode map (0F xx) with its groups and the mandatory-prefix variants of the SSE instructions,
// and the three-byte maps 0F 38 and 0F 3A as far as compilers emit them.

#include "ZEDisasmTables.h"

namespace {
using enum TZEOperand;
using namespace ZEOpFlag;

// Wraps a four-slot variant array in a mandatory-prefix selector. Every array given to it here is
// laid out [none, 66, F3, F2], and a kBad slot marks that prefix form as having no instruction.
constexpr TZEOpcode Pfx(const TZEOpcode* variants) {
  return Sel(TZESelect::Prefix, variants);
}

// Packed and scalar single / double forms: [none, 66, F3, F2].
#define ZE_PS_PD_SS_SD(name) \
  { Op(name "ps", Vx, Wx), Op(name "pd", Vx, Wx), Op(name "ss", Vx, Wd), Op(name "sd", Vx, Wq) }
// Packed-only operations: the F3 and F2 slots are kBad because these have no scalar form.
#define ZE_PS_PD(name) \
  { Op(name "ps", Vx, Wx), Op(name "pd", Vx, Wx), kBad, kBad }
// An integer instruction on mm registers without prefix and on xmm registers with 66.
#define ZE_MMX(name) \
  { Op(name, Pq, Qq), Op(name, Vx, Wx), kBad, kBad }
// Like ZE_MMX, but the mm form reads only 32 bits of its source (Qd), as the low-half unpacks do.
#define ZE_MMX_LOW(name) \
  { Op(name, Pq, Qd), Op(name, Vx, Wx), kBad, kBad }
// For instructions that exist only with 66 on xmm registers. The operand pair is passed in because
// some sources are narrower than a full register.
#define ZE_SSE66(name, a, b) \
  { kBad, Op(name, a, b), kBad, kBad }

// 0F 10 loads. The scalar slots use Wd and Wq, so a memory source has the scalar's size rather
// than the full register width.
constexpr TZEOpcode kMovups[4] = {Op("movups", Vx, Wx), Op("movupd", Vx, Wx), Op("movss", Vx, Wd),
                                  Op("movsd", Vx, Wq)};
// 0F 11 holds the same four instructions as kMovups with destination and source swapped, the store
// direction.
constexpr TZEOpcode kMovupsStore[4] = {Op("movups", Wx, Vx), Op("movupd", Wx, Vx), Op("movss", Wd, Vx),
                                       Op("movsd", Wq, Vx)};
// Slot 0 is the memory form movlps and slot 1 the register form movhlps. kGroup12 below, which
// fills only slot 1 for register-only shifts, shows that slot 1 is the register choice.
constexpr TZEOpcode kMovlpsMod[2] = {Op("movlps", Vx, Mq), Op("movhlps", Vx, Ux)};
// 0F 12 by prefix. Only the unprefixed slot needs the extra mod split, since 66, F3 and F2 each
// name one instruction for both forms.
constexpr TZEOpcode kMovlps[4] = {Sel(TZESelect::Mod, kMovlpsMod), Op("movlpd", Vx, Mq),
                                  Op("movsldup", Vx, Wx), Op("movddup", Vx, Wq)};
// 0F 13 stores to memory only (Mq), and the F3 and F2 slots have no instruction.
constexpr TZEOpcode kMovlpsStore[4] = {Op("movlps", Mq, Vx), Op("movlpd", Mq, Vx), kBad, kBad};
constexpr TZEOpcode kUnpckl[4] = ZE_PS_PD("unpckl");
constexpr TZEOpcode kUnpckh[4] = ZE_PS_PD("unpckh");
// 0F 16 mirrors 0F 12: movhps for memory, movlhps for a register source.
constexpr TZEOpcode kMovhpsMod[2] = {Op("movhps", Vx, Mq), Op("movlhps", Vx, Ux)};
// The F2 slot is kBad: unlike 0F 12, 0F 16 has no movddup-like F2 form.
constexpr TZEOpcode kMovhps[4] = {Sel(TZESelect::Mod, kMovhpsMod), Op("movhpd", Vx, Mq),
                                  Op("movshdup", Vx, Wx), kBad};
constexpr TZEOpcode kMovhpsStore[4] = {Op("movhps", Mq, Vx), Op("movhpd", Mq, Vx), kBad, kBad};

// The macro appends "ps" and "pd", so "mova" yields movaps and movapd.
constexpr TZEOpcode kMovaps[4] = ZE_PS_PD("mova");
constexpr TZEOpcode kMovapsStore[4] = {Op("movaps", Wx, Vx), Op("movapd", Wx, Vx), kBad, kBad};
// 0F 2A: the unprefixed and 66 forms read mm sources (Qq), while the scalar forms read a general
// register or memory of operand size (Ey).
constexpr TZEOpcode kCvtTo[4] = {Op("cvtpi2ps", Vx, Qq), Op("cvtpi2pd", Vx, Qq), Op("cvtsi2ss", Vx, Ey),
                                 Op("cvtsi2sd", Vx, Ey)};
// Non-temporal stores need a memory destination (Mx), so no register variant exists.
constexpr TZEOpcode kMovnt[4] = {Op("movntps", Mx, Vx), Op("movntpd", Mx, Vx), kBad, kBad};
// 0F 2C truncating conversions. The scalar forms write a general register (Gy) and the packed
// forms an mm register (Pq).
constexpr TZEOpcode kCvttFrom[4] = {Op("cvttps2pi", Pq, Wq), Op("cvttpd2pi", Pq, Wx), Op("cvttss2si", Gy, Wd),
                                    Op("cvttsd2si", Gy, Wq)};
constexpr TZEOpcode kCvtFrom[4] = {Op("cvtps2pi", Pq, Wq), Op("cvtpd2pi", Pq, Wx), Op("cvtss2si", Gy, Wd),
                                   Op("cvtsd2si", Gy, Wq)};
// The compares read one scalar, hence Wd and Wq even in the unprefixed and 66 slots.
constexpr TZEOpcode kUcomis[4] = {Op("ucomiss", Vx, Wd), Op("ucomisd", Vx, Wq), kBad, kBad};
constexpr TZEOpcode kComis[4] = {Op("comiss", Vx, Wd), Op("comisd", Vx, Wq), kBad, kBad};

// Takes a register source only (Ux); the sign bits go to a 32-bit general register.
constexpr TZEOpcode kMovmsk[4] = {Op("movmskps", Gd, Ux), Op("movmskpd", Gd, Ux), kBad, kBad};
constexpr TZEOpcode kSqrt[4] = ZE_PS_PD_SS_SD("sqrt");
// rsqrt here, and rcp below, have single-precision forms only, so the 66 and F2 slots are kBad.
constexpr TZEOpcode kRsqrt[4] = {Op("rsqrtps", Vx, Wx), kBad, Op("rsqrtss", Vx, Wd), kBad};
constexpr TZEOpcode kRcp[4] = {Op("rcpps", Vx, Wx), kBad, Op("rcpss", Vx, Wd), kBad};
constexpr TZEOpcode kAnd[4] = ZE_PS_PD("and");
constexpr TZEOpcode kAndn[4] = ZE_PS_PD("andn");
constexpr TZEOpcode kOr[4] = ZE_PS_PD("or");
constexpr TZEOpcode kXor[4] = ZE_PS_PD("xor");
constexpr TZEOpcode kAdd[4] = ZE_PS_PD_SS_SD("add");
constexpr TZEOpcode kMul[4] = ZE_PS_PD_SS_SD("mul");
// 0F 5A: cvtps2pd reads two floats, 64 bits, hence Wq rather than Wx.
constexpr TZEOpcode kCvtFloat[4] = {Op("cvtps2pd", Vx, Wq), Op("cvtpd2ps", Vx, Wx), Op("cvtss2sd", Vx, Wd),
                                    Op("cvtsd2ss", Vx, Wq)};
// 0F 5B breaks the ps/pd/ss/sd pattern: F3 is the truncating cvttps2dq and F2 has no instruction.
constexpr TZEOpcode kCvtInt[4] = {Op("cvtdq2ps", Vx, Wx), Op("cvtps2dq", Vx, Wx), Op("cvttps2dq", Vx, Wx),
                                  kBad};
constexpr TZEOpcode kSub[4] = ZE_PS_PD_SS_SD("sub");
constexpr TZEOpcode kMin[4] = ZE_PS_PD_SS_SD("min");
constexpr TZEOpcode kDiv[4] = ZE_PS_PD_SS_SD("div");
constexpr TZEOpcode kMax[4] = ZE_PS_PD_SS_SD("max");

// Declares one four-slot array per name through ZE_MMX. It is undefined after the list so the name
// is free again.
#define ZE_MMX_TABLE(id, name) constexpr TZEOpcode id[4] = ZE_MMX(name)
ZE_MMX_TABLE(kPacksswb, "packsswb");
ZE_MMX_TABLE(kPcmpgtb, "pcmpgtb");
ZE_MMX_TABLE(kPcmpgtw, "pcmpgtw");
ZE_MMX_TABLE(kPcmpgtd, "pcmpgtd");
ZE_MMX_TABLE(kPackuswb, "packuswb");
ZE_MMX_TABLE(kPunpckhbw, "punpckhbw");
ZE_MMX_TABLE(kPunpckhwd, "punpckhwd");
ZE_MMX_TABLE(kPunpckhdq, "punpckhdq");
ZE_MMX_TABLE(kPackssdw, "packssdw");
ZE_MMX_TABLE(kPcmpeqb, "pcmpeqb");
ZE_MMX_TABLE(kPcmpeqw, "pcmpeqw");
ZE_MMX_TABLE(kPcmpeqd, "pcmpeqd");
ZE_MMX_TABLE(kPsrlw, "psrlw");
ZE_MMX_TABLE(kPsrld, "psrld");
ZE_MMX_TABLE(kPsrlq, "psrlq");
ZE_MMX_TABLE(kPaddq, "paddq");
ZE_MMX_TABLE(kPmullw, "pmullw");
ZE_MMX_TABLE(kPsubusb, "psubusb");
ZE_MMX_TABLE(kPsubusw, "psubusw");
ZE_MMX_TABLE(kPminub, "pminub");
ZE_MMX_TABLE(kPand, "pand");
ZE_MMX_TABLE(kPaddusb, "paddusb");
ZE_MMX_TABLE(kPaddusw, "paddusw");
ZE_MMX_TABLE(kPmaxub, "pmaxub");
ZE_MMX_TABLE(kPandn, "pandn");
ZE_MMX_TABLE(kPavgb, "pavgb");
ZE_MMX_TABLE(kPsraw, "psraw");
ZE_MMX_TABLE(kPsrad, "psrad");
ZE_MMX_TABLE(kPavgw, "pavgw");
ZE_MMX_TABLE(kPmulhuw, "pmulhuw");
ZE_MMX_TABLE(kPmulhw, "pmulhw");
ZE_MMX_TABLE(kPsubsb, "psubsb");
ZE_MMX_TABLE(kPsubsw, "psubsw");
ZE_MMX_TABLE(kPminsw, "pminsw");
ZE_MMX_TABLE(kPor, "por");
ZE_MMX_TABLE(kPaddsb, "paddsb");
ZE_MMX_TABLE(kPaddsw, "paddsw");
ZE_MMX_TABLE(kPmaxsw, "pmaxsw");
ZE_MMX_TABLE(kPxor, "pxor");
ZE_MMX_TABLE(kPsllw, "psllw");
ZE_MMX_TABLE(kPslld, "pslld");
ZE_MMX_TABLE(kPsllq, "psllq");
ZE_MMX_TABLE(kPmuludq, "pmuludq");
ZE_MMX_TABLE(kPmaddwd, "pmaddwd");
ZE_MMX_TABLE(kPsadbw, "psadbw");
ZE_MMX_TABLE(kPsubb, "psubb");
ZE_MMX_TABLE(kPsubw, "psubw");
ZE_MMX_TABLE(kPsubd, "psubd");
ZE_MMX_TABLE(kPsubq, "psubq");
ZE_MMX_TABLE(kPaddb, "paddb");
ZE_MMX_TABLE(kPaddw, "paddw");
ZE_MMX_TABLE(kPaddd, "paddd");
#undef ZE_MMX_TABLE
// The low unpacks use the 32-bit mm source form.
constexpr TZEOpcode kPunpcklwd[4] = ZE_MMX_LOW("punpcklwd");
constexpr TZEOpcode kPunpckldq[4] = ZE_MMX_LOW("punpckldq");
constexpr TZEOpcode kPunpcklbw[4] = ZE_MMX_LOW("punpcklbw");
// The quadword unpacks exist only on xmm with 66.
constexpr TZEOpcode kPunpcklqdq[4] = ZE_SSE66("punpcklqdq", Vx, Wx);
constexpr TZEOpcode kPunpckhqdq[4] = ZE_SSE66("punpckhqdq", Vx, Wx);
// 0F 6E: SizeMnemonic picks one of the three '|'-separated names, one per operand size, with the
// 64-bit form spelled movq.
constexpr TZEOpcode kMovdTo[4] = {Op("movd|movd|movq", Pq, Ey, None, SizeMnemonic),
                                  Op("movd|movd|movq", Vx, Ey, None, SizeMnemonic), kBad, kBad};
// The same opcode is movq on mm, movdqa with 66 and movdqu with F3.
constexpr TZEOpcode kMovqLoad[4] = {Op("movq", Pq, Qq), Op("movdqa", Vx, Wx), Op("movdqu", Vx, Wx), kBad};
// 0F 70: all four slots take a shuffle-control immediate.
constexpr TZEOpcode kPshuf[4] = {Op("pshufw", Pq, Qq, Ib), Op("pshufd", Vx, Wx, Ib),
                                 Op("pshufhw", Vx, Wx, Ib), Op("pshuflw", Vx, Wx, Ib)};

// 0F 71..73: shifts of a register by an immediate, register forms only.
#define ZE_SHIFT_IMM(id, name) constexpr TZEOpcode id[4] = {Op(name, Nq, Ib), Op(name, Ux, Ib), kBad, kBad}
// These tables are reached only through the Reg groups below, and only for register operands: Nq
// for mm, Ux for xmm.
ZE_SHIFT_IMM(kPsrlwImm, "psrlw");
ZE_SHIFT_IMM(kPsrawImm, "psraw");
ZE_SHIFT_IMM(kPsllwImm, "psllw");
ZE_SHIFT_IMM(kPsrldImm, "psrld");
ZE_SHIFT_IMM(kPsradImm, "psrad");
ZE_SHIFT_IMM(kPslldImm, "pslld");
ZE_SHIFT_IMM(kPsrlqImm, "psrlq");
ZE_SHIFT_IMM(kPsllqImm, "psllq");
#undef ZE_SHIFT_IMM
// Whole-register byte shifts exist only with 66.
constexpr TZEOpcode kPsrldqImm[4] = {kBad, Op("psrldq", Ux, Ib), kBad, kBad};
constexpr TZEOpcode kPslldqImm[4] = {kBad, Op("pslldq", Ux, Ib), kBad, kBad};
// 0F 71 by ModRM.reg: /2 psrlw, /4 psraw, /6 psllw, and no instruction otherwise. Example: 66 0F
// 71 D0 05 gives mod 3, reg 2, rm 0, which reaches the 66 slot: psrlw xmm0, 5.
constexpr TZEOpcode kGroup12Reg[8] = {kBad,           kBad, Pfx(kPsrlwImm), kBad,
                                      Pfx(kPsrawImm), kBad, Pfx(kPsllwImm), kBad};
constexpr TZEOpcode kGroup13Reg[8] = {kBad,           kBad, Pfx(kPsrldImm), kBad,
                                      Pfx(kPsradImm), kBad, Pfx(kPslldImm), kBad};
// 0F 73 adds /3 and /7, the 66-only byte shifts, to the quadword shifts.
constexpr TZEOpcode kGroup14Reg[8] = {kBad, kBad, Pfx(kPsrlqImm), Pfx(kPsrldqImm),
                                      kBad, kBad, Pfx(kPsllqImm), Pfx(kPslldqImm)};
// The memory slot is kBad because these shifts take only a register.
constexpr TZEOpcode kGroup12[2] = {kBad, Sel(TZESelect::Reg, kGroup12Reg)};
constexpr TZEOpcode kGroup13[2] = {kBad, Sel(TZESelect::Reg, kGroup13Reg)};
constexpr TZEOpcode kGroup14[2] = {kBad, Sel(TZESelect::Reg, kGroup14Reg)};

// VMX instructions with no prefix only.
constexpr TZEOpcode kVmread[4] = {Op("vmread", Ey, Gy), kBad, kBad, kBad};
constexpr TZEOpcode kVmwrite[4] = {Op("vmwrite", Gy, Ey), kBad, kBad, kBad};
// 0F 7C: 66 gives the double form and F2 the single form; the unprefixed and F3 slots are empty.
constexpr TZEOpcode kHadd[4] = {kBad, Op("haddpd", Vx, Wx), kBad, Op("haddps", Vx, Wx)};
constexpr TZEOpcode kHsub[4] = {kBad, Op("hsubpd", Vx, Wx), kBad, Op("hsubps", Vx, Wx)};
// 0F 7E: the unprefixed and 66 slots store to a general register or memory, while F3 is a load,
// movq xmm, xmm/m64.
constexpr TZEOpcode kMovdFrom[4] = {Op("movd|movd|movq", Ey, Pq, None, SizeMnemonic),
                                    Op("movd|movd|movq", Ey, Vx, None, SizeMnemonic), Op("movq", Vx, Wq),
                                    kBad};
// 0F 7F, the store counterpart of kMovqLoad.
constexpr TZEOpcode kMovqStore[4] = {Op("movq", Qq, Pq), Op("movdqa", Wx, Vx), Op("movdqu", Wx, Vx), kBad};

// 0F 00, 0F 01: system instructions.
constexpr TZEOpcode kGroup6[8] = {Op("sldt", EvSeg), Op("str", EvSeg), Op("lldt", Ew), Op("ltr", Ew),
                                  Op("verr", Ew),    Op("verw", Ew),   kBad,           kBad};
// Mode-selected pair: the first slot carries the "d"-suffixed spelling, the second the plain one.
constexpr TZEOpcode kSgdt[2] = {Op("sgdtd", M), Op("sgdt", M)};
constexpr TZEOpcode kSidt[2] = {Op("sidtd", M), Op("sidt", M)};
constexpr TZEOpcode kLgdt[2] = {Op("lgdtd", M), Op("lgdt", M)};
constexpr TZEOpcode kLidt[2] = {Op("lidtd", M), Op("lidt", M)};
// 0F 01 with a memory operand, by ModRM.reg; /5 has no memory form.
constexpr TZEOpcode kGroup7Mem[8] = {Sel(TZESelect::Mode, kSgdt),
                                     Sel(TZESelect::Mode, kSidt),
                                     Sel(TZESelect::Mode, kLgdt),
                                     Sel(TZESelect::Mode, kLidt),
                                     Op("smsw", EvSeg),
                                     kBad,
                                     Op("lmsw", Ew),
                                     Op("invlpg", Mb)};
// 0F 01 register forms with reg 0 (C0..C7), indexed by ModRM.rm: C1 is vmcall and C5 pconfig.
constexpr TZEOpcode kGroup7C0[8] = {kBad,         Op("vmcall"),  Op("vmlaunch"), Op("vmresume"),
                                    Op("vmxoff"), Op("pconfig"), kBad,           kBad};
// Reg 1 (C8..CF): monitor at C8 and encls at CF.
constexpr TZEOpcode kGroup7C8[8] = {Op("monitor"), Op("mwait"), Op("clac"), Op("stac"),
                                    kBad,          kBad,        kBad,       Op("encls")};
constexpr TZEOpcode kGroup7D0[8] = {Op("xgetbv"), Op("xsetbv"), kBad,        kBad,
                                    Op("vmfunc"), Op("xend"),   Op("xtest"), Op("enclu")};
constexpr TZEOpcode kGroup7D8[8] = {Op("vmrun"), Op("vmmcall"), Op("vmload"), Op("vmsave"),
                                    Op("stgi"),  Op("clgi"),    Op("skinit"), Op("invlpga")};
// Reg 5 (E8..EF): only EE and EF are defined.
constexpr TZEOpcode kGroup7E8[8] = {kBad, kBad, kBad, kBad, kBad, kBad, Op("rdpkru"), Op("wrpkru")};
// Only the second mode slot holds swapgs; the first decodes as kBad.
constexpr TZEOpcode kSwapgs[2] = {kBad, Op("swapgs")};
// Reg 7 (F8..FF): F8 goes through the mode selector above, F9 is rdtscp and FC clzero.
constexpr TZEOpcode kGroup7F8[8] = {Sel(TZESelect::Mode, kSwapgs),
                                    Op("rdtscp"),
                                    Op("monitorx"),
                                    Op("mwaitx"),
                                    Op("clzero"),
                                    kBad,
                                    kBad,
                                    kBad};
// By ModRM.reg: /4 smsw and /6 lmsw accept any register, and every other reg value is split again
// by ModRM.rm. Example: 0F 01 D0 has reg 2, rm 0 and resolves to xgetbv.
constexpr TZEOpcode kGroup7Reg[8] = {Sel(TZESelect::Rm, kGroup7C0),
                                     Sel(TZESelect::Rm, kGroup7C8),
                                     Sel(TZESelect::Rm, kGroup7D0),
                                     Sel(TZESelect::Rm, kGroup7D8),
                                     Op("smsw", EvSeg),
                                     Sel(TZESelect::Rm, kGroup7E8),
                                     Op("lmsw", Ew),
                                     Sel(TZESelect::Rm, kGroup7F8)};
// The memory slot leads to the descriptor-table and invlpg forms, the register slot to the
// rm-indexed tables.
constexpr TZEOpcode kGroup7[2] = {Sel(TZESelect::Reg, kGroup7Mem), Sel(TZESelect::Reg, kGroup7Reg)};
constexpr TZEOpcode kSysret[2] = {Op("sysret"), Op("sysretd")};

// 0F 0D memory forms: only /1 and /2 have their own names, and all other reg values print as
// prefetch.
constexpr TZEOpcode kPrefetchW[8] = {Op("prefetch", Mb), Op("prefetchw", Mb), Op("prefetchwt1", Mb),
                                     Op("prefetch", Mb), Op("prefetch", Mb),  Op("prefetch", Mb),
                                     Op("prefetch", Mb), Op("prefetch", Mb)};
// The register form is a multi-byte nop.
constexpr TZEOpcode kGroupP[2] = {Sel(TZESelect::Reg, kPrefetchW), Op("nop", Ev)};
// 0F 18: /0../3 are prefetch hints; /4../7 decode as nop.
constexpr TZEOpcode kPrefetch[8] = {Op("prefetchnta", Mb), Op("prefetcht0", Mb), Op("prefetcht1", Mb),
                                    Op("prefetcht2", Mb),  Op("nop", Ev),        Op("nop", Ev),
                                    Op("nop", Ev),         Op("nop", Ev)};
constexpr TZEOpcode kGroup16[2] = {Sel(TZESelect::Reg, kPrefetch), Op("nop", Ev)};
// F3 0F 1E FA has mod 3, reg 7, rm 2, giving endbr64; FB gives rm 3, endbr32. Other rm values are
// kBad.
constexpr TZEOpcode kEndbr[8] = {kBad, kBad, Op("endbr64"), Op("endbr32"), kBad, kBad, kBad, kBad};
// Only reg 7 goes further, to the rm split for endbr.
constexpr TZEOpcode kNopF3Reg[8] = {Op("nop", Ev), Op("nop", Ev), Op("nop", Ev), Op("nop", Ev),
                                    Op("nop", Ev), Op("nop", Ev), Op("nop", Ev), Sel(TZESelect::Rm, kEndbr)};
// The F3 memory form stays a nop, and the register form goes on to ModRM.reg.
constexpr TZEOpcode kNopF3[2] = {Op("nop", Ev), Sel(TZESelect::Reg, kNopF3Reg)};
// 0F 1E by repeat prefix. Only the F3 slot can reach endbr, so an unprefixed or F2 0F 1E FA is a
// nop.
constexpr TZEOpcode kNop1E[3] = {Op("nop", Ev), Sel(TZESelect::Mod, kNopF3), Op("nop", Ev)};

// 0F AE, 0F C7.
constexpr TZEOpcode kGroup15Mem[8] = {Op("fxsave", M),   Op("fxrstor", M), Op("ldmxcsr", Md),
                                      Op("stmxcsr", Md), Op("xsave", M),   Op("xrstor", M),
                                      Op("xsaveopt", M), Op("clflush", Mb)};
// 0F AE register forms: lfence is reg 5 (E8), mfence reg 6 (F0) and sfence reg 7 (F8).
constexpr TZEOpcode kGroup15Reg[8] = {kBad, kBad, kBad, kBad, kBad, Op("lfence"), Op("mfence"), Op("sfence")};
constexpr TZEOpcode kGroup15[2] = {Sel(TZESelect::Reg, kGroup15Mem), Sel(TZESelect::Reg, kGroup15Reg)};
// 0F C7 /6 with a memory operand: vmptrld without prefix, vmclear with 66, vmxon with F3.
constexpr TZEOpcode kVmptrld[4] = {Op("vmptrld", Mq), Op("vmclear", Mq), Op("vmxon", Mq), kBad};
constexpr TZEOpcode kGroup9Mem[8] = {
    kBad,          Op("cmpxchg8b", Mq), kBad, Op("xrstors", M), Op("xsavec", M), Op("xsaves", M),
    Pfx(kVmptrld), Op("vmptrst", Mq)};
// Register forms: rdrand is /6 and rdseed /7.
constexpr TZEOpcode kGroup9Reg[8] = {kBad, kBad, kBad, kBad, kBad, kBad, Op("rdrand", Ev), Op("rdseed", Ev)};
constexpr TZEOpcode kGroup9[2] = {Sel(TZESelect::Reg, kGroup9Mem), Sel(TZESelect::Reg, kGroup9Reg)};

// 0F BA: only /4../7 exist, each a bit operation with an immediate bit index.
constexpr TZEOpcode kGroup8[8] = {
    kBad, kBad, kBad, kBad, Op("bt", Ev, Ib), Op("bts", Ev, Ib), Op("btr", Ev, Ib), Op("btc", Ev, Ib)};
// 0F B8 exists only with F3 (popcnt). This slot order, [none, F3, F2], holds for every RepPrefix
// table here; crc32 in slot 2 is the F2 form.
constexpr TZEOpcode kPopcnt[3] = {kBad, Op("popcnt", Gv, Ev), kBad};
// F3 turns bsf into tzcnt, while F2 leaves bsf; kBsr does the same with lzcnt.
constexpr TZEOpcode kBsf[3] = {Op("bsf", Gv, Ev), Op("tzcnt", Gv, Ev), Op("bsf", Gv, Ev)};
constexpr TZEOpcode kBsr[3] = {Op("bsr", Gv, Ev), Op("lzcnt", Gv, Ev), Op("bsr", Gv, Ev)};

// Every form takes an immediate compare code and carries the Predicate flag.
constexpr TZEOpcode kCmpps[4] = {Op("cmpps", Vx, Wx, Ib, Predicate), Op("cmppd", Vx, Wx, Ib, Predicate),
                                 Op("cmpss", Vx, Wd, Ib, Predicate), Op("cmpsd", Vx, Wq, Ib, Predicate)};
constexpr TZEOpcode kMovnti[4] = {Op("movnti", My, Gy), kBad, kBad, kBad};
constexpr TZEOpcode kPinsrw[4] = {Op("pinsrw", Pq, RdMw, Ib), Op("pinsrw", Vx, RdMw, Ib), kBad, kBad};
// Extracts only from a register source into a 32-bit general register.
constexpr TZEOpcode kPextrw[4] = {Op("pextrw", Gd, Nq, Ib), Op("pextrw", Gd, Ux, Ib), kBad, kBad};
constexpr TZEOpcode kShufps[4] = {Op("shufps", Vx, Wx, Ib), Op("shufpd", Vx, Wx, Ib), kBad, kBad};

constexpr TZEOpcode kAddsub[4] = {kBad, Op("addsubpd", Vx, Wx), kBad, Op("addsubps", Vx, Wx)};
// 0F D6: 66 is a movq store, F3 moves mm to xmm, and F2 moves xmm to mm. The unprefixed slot is
// empty.
constexpr TZEOpcode kMovqD6[4] = {kBad, Op("movq", Wq, Vx), Op("movq2dq", Vx, Nq), Op("movdq2q", Pq, Ux)};
constexpr TZEOpcode kPmovmskb[4] = {Op("pmovmskb", Gd, Nq), Op("pmovmskb", Gd, Ux), kBad, kBad};
// 0F E6 has no unprefixed form; F3 cvtdq2pd reads only 64 bits (Wq).
constexpr TZEOpcode kCvtE6[4] = {kBad, Op("cvttpd2dq", Vx, Wx), Op("cvtdq2pd", Vx, Wq),
                                 Op("cvtpd2dq", Vx, Wx)};
constexpr TZEOpcode kMovntq[4] = {Op("movntq", Mq, Pq), Op("movntdq", Mx, Vx), kBad, kBad};
// F2 only, with a memory source only.
constexpr TZEOpcode kLddqu[4] = {kBad, kBad, kBad, Op("lddqu", Vx, Mx)};
// Both operands are registers; the store address is implicit in the instruction.
constexpr TZEOpcode kMaskmov[4] = {Op("maskmovq", Pq, Nq), Op("maskmovdqu", Vx, Ux), kBad, kBad};

// Expands to sixteen comma-separated entries in condition order o, no, b, ae, e, ne, be, a, s, ns,
// p, np, l, ge, le, g, matching the opcode's low nibble. One use fills one row, so 0F 84 is index
// 4 of the 80 row, "j" "e", je.
#define ZE_CC(name, a, b, flags)                                                                           \
  Op(name "o", a, b, None, flags), Op(name "no", a, b, None, flags), Op(name "b", a, b, None, flags),      \
      Op(name "ae", a, b, None, flags), Op(name "e", a, b, None, flags), Op(name "ne", a, b, None, flags), \
      Op(name "be", a, b, None, flags), Op(name "a", a, b, None, flags), Op(name "s", a, b, None, flags),  \
      Op(name "ns", a, b, None, flags), Op(name "p", a, b, None, flags), Op(name "np", a, b, None, flags), \
      Op(name "l", a, b, None, flags), Op(name "ge", a, b, None, flags), Op(name "le", a, b, None, flags), \
      Op(name "g", a, b, None, flags)

// The 256 entries are indexed directly by the byte after 0F and are purely positional. A missing
// or extra entry shifts every later opcode.
constexpr auto kTwoByte = std::to_array<TZEOpcode>(
    {// 00
     Sel(TZESelect::Reg, kGroup6), Sel(TZESelect::Mod, kGroup7), Op("lar", Gv, EvSeg), Op("lsl", Gv, EvSeg),
     kBad, Op("syscall"), Op("clts"), Sel(TZESelect::Mode, kSysret), Op("invd"), Op("wbinvd"), kBad,
     Op("ud2"), kBad, Sel(TZESelect::Mod, kGroupP), Op("femms"), kBad,
     // 10
     Pfx(kMovups), Pfx(kMovupsStore), Pfx(kMovlps), Pfx(kMovlpsStore), Pfx(kUnpckl), Pfx(kUnpckh),
     Pfx(kMovhps), Pfx(kMovhpsStore), Sel(TZESelect::Mod, kGroup16), Op("nop", Ev), Op("nop", Ev),
     Op("nop", Ev), Op("nop", Ev), Op("nop", Ev), Sel(TZESelect::RepPrefix, kNop1E), Op("nop", Ev),
     // 20
     Op("mov", Ry, Cy), Op("mov", Ry, Dy), Op("mov", Cy, Ry), Op("mov", Dy, Ry), kBad, kBad, kBad, kBad,
     Pfx(kMovaps), Pfx(kMovapsStore), Pfx(kCvtTo), Pfx(kMovnt), Pfx(kCvttFrom), Pfx(kCvtFrom), Pfx(kUcomis),
     Pfx(kComis),
     // 30: 38 and 3A are escapes to the three-byte maps, taken by the decoder
     Op("wrmsr"), Op("rdtsc"), Op("rdmsr"), Op("rdpmc"), Op("sysenter"), Op("sysexit"), kBad, Op("getsec"),
     kBad, kBad, kBad, kBad, kBad, kBad, kBad, kBad,
     // 40
     ZE_CC("cmov", Gv, Ev, 0),
     // 50
     Pfx(kMovmsk), Pfx(kSqrt), Pfx(kRsqrt), Pfx(kRcp), Pfx(kAnd), Pfx(kAndn), Pfx(kOr), Pfx(kXor), Pfx(kAdd),
     Pfx(kMul), Pfx(kCvtFloat), Pfx(kCvtInt), Pfx(kSub), Pfx(kMin), Pfx(kDiv), Pfx(kMax),
     // 60
     Pfx(kPunpcklbw), Pfx(kPunpcklwd), Pfx(kPunpckldq), Pfx(kPacksswb), Pfx(kPcmpgtb), Pfx(kPcmpgtw),
     Pfx(kPcmpgtd), Pfx(kPackuswb), Pfx(kPunpckhbw), Pfx(kPunpckhwd), Pfx(kPunpckhdq), Pfx(kPackssdw),
     Pfx(kPunpcklqdq), Pfx(kPunpckhqdq), Pfx(kMovdTo), Pfx(kMovqLoad),
     // 70
     Pfx(kPshuf), Sel(TZESelect::Mod, kGroup12), Sel(TZESelect::Mod, kGroup13), Sel(TZESelect::Mod, kGroup14),
     Pfx(kPcmpeqb), Pfx(kPcmpeqw), Pfx(kPcmpeqd), Op("emms"), Pfx(kVmread), Pfx(kVmwrite), kBad, kBad,
     Pfx(kHadd), Pfx(kHsub), Pfx(kMovdFrom), Pfx(kMovqStore),
     // 80
     ZE_CC("j", Jz, None, Force64 | Branch),
     // 90
     ZE_CC("set", Eb, None, 0),
     // A0
     Op("pushw|push|push", FS, None, None, Default64 | SizeMnemonic),
     Op("popw|pop|pop", FS, None, None, Default64 | SizeMnemonic), Op("cpuid"), Op("bt", Ev, Gv),
     Op("shld", Ev, Gv, Ib), Op("shld", Ev, Gv, CL), kBad, kBad,
     Op("pushw|push|push", GS, None, None, Default64 | SizeMnemonic),
     Op("popw|pop|pop", GS, None, None, Default64 | SizeMnemonic), Op("rsm"), Op("bts", Ev, Gv),
     Op("shrd", Ev, Gv, Ib), Op("shrd", Ev, Gv, CL), Sel(TZESelect::Mod, kGroup15), Op("imul", Gv, Ev),
     // B0
     Op("cmpxchg", Eb, Gb), Op("cmpxchg", Ev, Gv), Op("lss", Gv, Mp), Op("btr", Ev, Gv), Op("lfs", Gv, Mp),
     Op("lgs", Gv, Mp), Op("movzx", Gv, Eb), Op("movzx", Gv, Ew), Sel(TZESelect::RepPrefix, kPopcnt),
     Op("ud1", Gv, Ev), Sel(TZESelect::Reg, kGroup8), Op("btc", Ev, Gv), Sel(TZESelect::RepPrefix, kBsf),
     Sel(TZESelect::RepPrefix, kBsr), Op("movsx", Gv, Eb), Op("movsx", Gv, Ew),
     // C0
     Op("xadd", Eb, Gb), Op("xadd", Ev, Gv), Pfx(kCmpps), Pfx(kMovnti), Pfx(kPinsrw), Pfx(kPextrw),
     Pfx(kShufps), Sel(TZESelect::Mod, kGroup9), Op("bswap", Zv), Op("bswap", Zv), Op("bswap", Zv),
     Op("bswap", Zv), Op("bswap", Zv), Op("bswap", Zv), Op("bswap", Zv), Op("bswap", Zv),
     // D0
     Pfx(kAddsub), Pfx(kPsrlw), Pfx(kPsrld), Pfx(kPsrlq), Pfx(kPaddq), Pfx(kPmullw), Pfx(kMovqD6),
     Pfx(kPmovmskb), Pfx(kPsubusb), Pfx(kPsubusw), Pfx(kPminub), Pfx(kPand), Pfx(kPaddusb), Pfx(kPaddusw),
     Pfx(kPmaxub), Pfx(kPandn),
     // E0
     Pfx(kPavgb), Pfx(kPsraw), Pfx(kPsrad), Pfx(kPavgw), Pfx(kPmulhuw), Pfx(kPmulhw), Pfx(kCvtE6),
     Pfx(kMovntq), Pfx(kPsubsb), Pfx(kPsubsw), Pfx(kPminsw), Pfx(kPor), Pfx(kPaddsb), Pfx(kPaddsw),
     Pfx(kPmaxsw), Pfx(kPxor),
     // F0
     Pfx(kLddqu), Pfx(kPsllw), Pfx(kPslld), Pfx(kPsllq), Pfx(kPmuludq), Pfx(kPmaddwd), Pfx(kPsadbw),
     Pfx(kMaskmov), Pfx(kPsubb), Pfx(kPsubw), Pfx(kPsubd), Pfx(kPsubq), Pfx(kPaddb), Pfx(kPaddw), Pfx(kPaddd),
     Op("ud0", Gv, Ev)});
// Breaks the build if a row gains or loses an entry. A swap of two entries of equal count is not
// caught.
static_assert(kTwoByte.size() == 256);
#undef ZE_CC

// 0F 38: SSSE3 on mm (no prefix) and xmm (66) registers, SSE4.1 / 4.2, AES, movbe and crc32.
#define ZE_SSSE3(id, name) constexpr TZEOpcode id[4] = ZE_MMX(name)
ZE_SSSE3(kPshufb, "pshufb");
ZE_SSSE3(kPhaddw, "phaddw");
ZE_SSSE3(kPhaddd, "phaddd");
ZE_SSSE3(kPhaddsw, "phaddsw");
ZE_SSSE3(kPmaddubsw, "pmaddubsw");
ZE_SSSE3(kPhsubw, "phsubw");
ZE_SSSE3(kPhsubd, "phsubd");
ZE_SSSE3(kPhsubsw, "phsubsw");
ZE_SSSE3(kPsignb, "psignb");
ZE_SSSE3(kPsignw, "psignw");
ZE_SSSE3(kPsignd, "psignd");
ZE_SSSE3(kPmulhrsw, "pmulhrsw");
ZE_SSSE3(kPabsb, "pabsb");
ZE_SSSE3(kPabsw, "pabsw");
ZE_SSSE3(kPabsd, "pabsd");
#undef ZE_SSSE3
// Declares 66-only tables. The operand pair carries the narrower sources of the extend forms; for
// example, pmovsxbq reads two bytes (Ww).
#define ZE_SSE4(id, name, a, b) constexpr TZEOpcode id[4] = ZE_SSE66(name, a, b)
ZE_SSE4(kPtest, "ptest", Vx, Wx);
ZE_SSE4(kPmovsxbw, "pmovsxbw", Vx, Wq);
ZE_SSE4(kPmovsxbd, "pmovsxbd", Vx, Wd);
ZE_SSE4(kPmovsxbq, "pmovsxbq", Vx, Ww);
ZE_SSE4(kPmovsxwd, "pmovsxwd", Vx, Wq);
ZE_SSE4(kPmovsxwq, "pmovsxwq", Vx, Wd);
ZE_SSE4(kPmovsxdq, "pmovsxdq", Vx, Wq);
ZE_SSE4(kPmuldq, "pmuldq", Vx, Wx);
ZE_SSE4(kPcmpeqq, "pcmpeqq", Vx, Wx);
ZE_SSE4(kMovntdqa, "movntdqa", Vx, Mx);
ZE_SSE4(kPackusdw, "packusdw", Vx, Wx);
ZE_SSE4(kPmovzxbw, "pmovzxbw", Vx, Wq);
ZE_SSE4(kPmovzxbd, "pmovzxbd", Vx, Wd);
ZE_SSE4(kPmovzxbq, "pmovzxbq", Vx, Ww);
ZE_SSE4(kPmovzxwd, "pmovzxwd", Vx, Wq);
ZE_SSE4(kPmovzxwq, "pmovzxwq", Vx, Wd);
ZE_SSE4(kPmovzxdq, "pmovzxdq", Vx, Wq);
ZE_SSE4(kPcmpgtq, "pcmpgtq", Vx, Wx);
ZE_SSE4(kPminsb, "pminsb", Vx, Wx);
ZE_SSE4(kPminsd, "pminsd", Vx, Wx);
ZE_SSE4(kPminuw, "pminuw", Vx, Wx);
ZE_SSE4(kPminud, "pminud", Vx, Wx);
ZE_SSE4(kPmaxsb, "pmaxsb", Vx, Wx);
ZE_SSE4(kPmaxsd, "pmaxsd", Vx, Wx);
ZE_SSE4(kPmaxuw, "pmaxuw", Vx, Wx);
ZE_SSE4(kPmaxud, "pmaxud", Vx, Wx);
ZE_SSE4(kPmulld, "pmulld", Vx, Wx);
ZE_SSE4(kPhminposuw, "phminposuw", Vx, Wx);
ZE_SSE4(kAesimc, "aesimc", Vx, Wx);
ZE_SSE4(kAesenc, "aesenc", Vx, Wx);
ZE_SSE4(kAesenclast, "aesenclast", Vx, Wx);
ZE_SSE4(kAesdec, "aesdec", Vx, Wx);
ZE_SSE4(kAesdeclast, "aesdeclast", Vx, Wx);
#undef ZE_SSE4
// The third operand is the implicit xmm0 mask.
constexpr TZEOpcode kPblendvb[4] = {kBad, Op("pblendvb", Vx, Wx, Xmm0), kBad, kBad};
constexpr TZEOpcode kBlendvps[4] = {kBad, Op("blendvps", Vx, Wx, Xmm0), kBad, kBad};
constexpr TZEOpcode kBlendvpd[4] = {kBad, Op("blendvpd", Vx, Wx, Xmm0), kBad, kBad};
// 0F 38 F0: unprefixed is movbe, memory only (Mv), and F2 is crc32 with a byte source.
constexpr TZEOpcode kMovbeLoad[3] = {Op("movbe", Gv, Mv), kBad, Op("crc32", Gy, Eb)};
// F1 is the movbe store, and crc32 with an operand-size source.
constexpr TZEOpcode kMovbeStore[3] = {Op("movbe", Mv, Gv), kBad, Op("crc32", Gy, Ev)};

// Built by a constexpr-evaluated lambda so the sparse map can be filled by index. Every slot not
// assigned keeps a value-initialized TZEOpcode.
constexpr auto kThreeByte38 = [] {
  std::array<TZEOpcode, 256> map{};
  const TZEOpcode* ssse3[12] = {kPshufb, kPhaddw,  kPhaddd, kPhaddsw, kPmaddubsw, kPhsubw,
                                kPhsubd, kPhsubsw, kPsignb, kPsignw,  kPsignd,    kPmulhrsw};
  // Fills 0x00..0x0B from the list above, so the list order is the opcode order.
  for (int i = 0; i < 12; ++i) {
    map[i] = Pfx(ssse3[i]);
  }
  map[0x10] = Pfx(kPblendvb);
  map[0x14] = Pfx(kBlendvps);
  map[0x15] = Pfx(kBlendvpd);
  map[0x17] = Pfx(kPtest);
  map[0x1c] = Pfx(kPabsb);
  map[0x1d] = Pfx(kPabsw);
  map[0x1e] = Pfx(kPabsd);
  // Dense list from 0x20 upward, with nullptr for gaps. Index i lands at 0x20 + i, so kPmulld at
  // index 32 goes to 0x40 and kPhminposuw at 33 to 0x41.
  const TZEOpcode* sse4[] = {kPmovsxbw, kPmovsxbd, kPmovsxbq, kPmovsxwd, kPmovsxwq, kPmovsxdq,  nullptr,
                             nullptr,   kPmuldq,   kPcmpeqq,  kMovntdqa, kPackusdw, nullptr,    nullptr,
                             nullptr,   nullptr,   kPmovzxbw, kPmovzxbd, kPmovzxbq, kPmovzxwd,  kPmovzxwq,
                             kPmovzxdq, nullptr,   kPcmpgtq,  kPminsb,   kPminsd,   kPminuw,    kPminud,
                             kPmaxsb,   kPmaxsd,   kPmaxuw,   kPmaxud,   kPmulld,   kPhminposuw};
  for (int i = 0; i < static_cast<int>(sizeof(sse4) / sizeof(sse4[0])); ++i) {
    // The nullptr gaps (0x26, 0x27, 0x2C..0x2F, 0x36) are skipped and keep the default entry.
    if (sse4[i] != nullptr) {
      map[0x20 + i] = Pfx(sse4[i]);
    }
  }
  map[0xdb] = Pfx(kAesimc);
  map[0xdc] = Pfx(kAesenc);
  map[0xdd] = Pfx(kAesenclast);
  map[0xde] = Pfx(kAesdec);
  map[0xdf] = Pfx(kAesdeclast);
  // movbe and crc32 share an opcode and are split by repeat prefix, not by a four-slot prefix
  // table.
  map[0xf0] = Sel(TZESelect::RepPrefix, kMovbeLoad);
  map[0xf1] = Sel(TZESelect::RepPrefix, kMovbeStore);
  return map;
}();

// 0F 3A: every instruction takes an immediate byte last.
#define ZE_SSE4I(id, name, a, b) constexpr TZEOpcode id[4] = {kBad, Op(name, a, b, Ib), kBad, kBad}
ZE_SSE4I(kRoundps, "roundps", Vx, Wx);
ZE_SSE4I(kRoundpd, "roundpd", Vx, Wx);
ZE_SSE4I(kRoundss, "roundss", Vx, Wd);
ZE_SSE4I(kRoundsd, "roundsd", Vx, Wq);
ZE_SSE4I(kBlendps, "blendps", Vx, Wx);
ZE_SSE4I(kBlendpd, "blendpd", Vx, Wx);
ZE_SSE4I(kPblendw, "pblendw", Vx, Wx);
ZE_SSE4I(kPextrb, "pextrb", RdMb, Vx);
ZE_SSE4I(kPextrwMem, "pextrw", RdMw, Vx);
ZE_SSE4I(kExtractps, "extractps", Ed, Vx);
ZE_SSE4I(kPinsrb, "pinsrb", Vx, RdMb);
ZE_SSE4I(kInsertps, "insertps", Vx, Wd);
ZE_SSE4I(kDpps, "dpps", Vx, Wx);
ZE_SSE4I(kDppd, "dppd", Vx, Wx);
ZE_SSE4I(kMpsadbw, "mpsadbw", Vx, Wx);
ZE_SSE4I(kPclmulqdq, "pclmulqdq", Vx, Wx);
ZE_SSE4I(kPcmpestrm, "pcmpestrm", Vx, Wx);
ZE_SSE4I(kPcmpestri, "pcmpestri", Vx, Wx);
ZE_SSE4I(kPcmpistrm, "pcmpistrm", Vx, Wx);
ZE_SSE4I(kPcmpistri, "pcmpistri", Vx, Wx);
ZE_SSE4I(kAeskeygenassist, "aeskeygenassist", Vx, Wx);
#undef ZE_SSE4I
// Like the SSSE3 ops in 0F 38, palignr also has an unprefixed mm form.
constexpr TZEOpcode kPalignr[4] = {Op("palignr", Pq, Qq, Ib), Op("palignr", Vx, Wx, Ib), kBad, kBad};
// With SizeMnemonic, the 64-bit operand size is spelled pextrq.
constexpr TZEOpcode kPextrd[4] = {kBad, Op("pextrd|pextrd|pextrq", Ey, Vx, Ib, SizeMnemonic), kBad, kBad};
constexpr TZEOpcode kPinsrd[4] = {kBad, Op("pinsrd|pinsrd|pinsrq", Vx, Ey, Ib, SizeMnemonic), kBad, kBad};

// Built the same way as kThreeByte38; all entries but palignr exist only with 66.
constexpr auto kThreeByte3A = [] {
  std::array<TZEOpcode, 256> map{};
  map[0x08] = Pfx(kRoundps);
  map[0x09] = Pfx(kRoundpd);
  map[0x0a] = Pfx(kRoundss);
  map[0x0b] = Pfx(kRoundsd);
  map[0x0c] = Pfx(kBlendps);
  map[0x0d] = Pfx(kBlendpd);
  map[0x0e] = Pfx(kPblendw);
  map[0x0f] = Pfx(kPalignr);
  map[0x14] = Pfx(kPextrb);
  map[0x15] = Pfx(kPextrwMem);
  map[0x16] = Pfx(kPextrd);
  map[0x17] = Pfx(kExtractps);
  map[0x20] = Pfx(kPinsrb);
  map[0x21] = Pfx(kInsertps);
  map[0x22] = Pfx(kPinsrd);
  map[0x40] = Pfx(kDpps);
  map[0x41] = Pfx(kDppd);
  map[0x42] = Pfx(kMpsadbw);
  map[0x44] = Pfx(kPclmulqdq);
  map[0x60] = Pfx(kPcmpestrm);
  map[0x61] = Pfx(kPcmpestri);
  map[0x62] = Pfx(kPcmpistrm);
  map[0x63] = Pfx(kPcmpistri);
  map[0xdf] = Pfx(kAeskeygenassist);
  return map;
}();

// Pairs a 3DNow! suffix byte, which selects the operation, with its mnemonic.
struct TZE3DNow {
  std::uint8_t Suffix;
  const char* Mnemonic;
};
// Listed in suffix order, though the lookup is a linear scan and does not rely on order.
constexpr TZE3DNow k3DNow[] = {{0x0c, "pi2fw"},    {0x0d, "pi2fd"},   {0x1c, "pf2iw"},    {0x1d, "pf2id"},
                               {0x8a, "pfnacc"},   {0x8e, "pfpnacc"}, {0x90, "pfcmpge"},  {0x94, "pfmin"},
                               {0x96, "pfrcp"},    {0x97, "pfrsqrt"}, {0x9a, "pfsub"},    {0x9e, "pfadd"},
                               {0xa0, "pfcmpgt"},  {0xa4, "pfmax"},   {0xa6, "pfrcpit1"}, {0xa7, "pfrsqit1"},
                               {0xaa, "pfsubr"},   {0xae, "pfacc"},   {0xb0, "pfcmpeq"},  {0xb4, "pfmul"},
                               {0xb6, "pfrcpit2"}, {0xb7, "pmulhrw"}, {0xbb, "pswapd"},   {0xbf, "pavgusb"}};
}  // namespace

// A uint8_t index is always in 0..255, the table's full range, so the lookup cannot go out of
// bounds. The returned reference is to static storage.
const TZEOpcode& TwoByteOpcode(std::uint8_t opcode) {
  return kTwoByte[opcode];
}
// Unassigned 0F 38 slots return the value-initialized entry.
const TZEOpcode& ThreeByte38Opcode(std::uint8_t opcode) {
  return kThreeByte38[opcode];
}
const TZEOpcode& ThreeByte3AOpcode(std::uint8_t opcode) {
  return kThreeByte3A[opcode];
}

// Returns nullptr for any suffix not listed, for example 0x00.
const char* Amd3DNowMnemonic(std::uint8_t suffix) {
  for (const TZE3DNow& entry : k3DNow) {
    if (entry.Suffix == suffix) {
      return entry.Mnemonic;
    }
  }
  return nullptr;
}
