// The "disassembling" section's text: the name line, the marker column, source lines, the cut before the
// exception address and the end of a function whose end is not known.

#include <map>
#include <vector>

#include "ZEDisasmListing.h"

namespace {
// Answers the listing's source-line questions from a fixed map, so a test decides exactly which
// addresses have a line.
class TFixedLines : public IZELineLookup {
 public:
  explicit TFixedLines(std::map<std::uint64_t, int> lines) : Lines_(std::move(lines)) {}
  // Only an exact address matches. Any other address, including one inside an instruction, gets no
  // line, and the listing then shows a blank line column.
  std::optional<int> LineAt(std::uint64_t address) const override {
    const auto found = Lines_.find(address);
    return found == Lines_.end() ? std::nullopt : std::optional<int>(found->second);
  }

 private:
  std::map<std::uint64_t, int> Lines_;
};

// push ebp / mov ebp,esp / mov eax,[ebp+8] / mov eax,[eax] / pop ebp / ret, at 0x401000.
const std::vector<std::uint8_t> kFunction = {0x55, 0x89, 0xe5, 0x8b, 0x45, 0x08, 0x8b, 0x00, 0x5d, 0xc3};

// Builds the function record from the arguments and lists it. The defaults are an empty name,
// 32-bit mode, no line lookup and a known end, so each test sets only what it checks.
std::u16string Listing(const std::vector<std::uint8_t>& code, std::uint64_t start, std::uint64_t exception,
                       int limit, std::u16string name = u"", TZECpuMode mode = TZECpuMode::X86,
                       const IZELineLookup* lines = nullptr, bool endKnown = true) {
  TZEDisasmFunction function;
  function.Start = start;
  function.Code = code;
  function.EndKnown = endKnown;
  function.Name = std::move(name);
  return DisassemblyListing(function, exception, mode, limit, lines);
}

// A named function's first line is "public " plus the name. The marker sits between the address
// and the mnemonic, one blank either side.
TEST(DisasmListing, NamesTheFunctionAndMarksTheFailingInstructionInColumnTen) {
  EXPECT_EQ(Listing(kFunction, 0x401000, 0x401006, 5, u"TForm1.Button1Click"),
            u"public TForm1.Button1Click\r\n"
            u"00401000   push   ebp\r\n"
            u"00401001   mov    ebp,esp\r\n"
            u"00401003   mov    eax,DWORD PTR [ebp+0x8]\r\n"
            u"00401006 > mov    eax,DWORD PTR [eax]\r\n"
            u"00401008   pop    ebp\r\n"
            u"00401009   ret");
  // The 14 characters are "sub_00401000" plus CRLF, so this checks the whole first line of an
  // unnamed function.
  EXPECT_EQ(Listing(kFunction, 0x401000, 0x401006, 5).substr(0, 14), u"sub_00401000\r\n");
  // An address inside an instruction marks that instruction.
  EXPECT_NE(Listing(kFunction, 0x401000, 0x401007, 5).find(u"\r\n00401006 > mov    eax,DWORD PTR [eax]\r\n"),
            std::u16string::npos);
}

TEST(DisasmListing, SixteenDigitAddressesKeepTheMarkerBehindTheAddress) {
  // mov rax,[rip+0x10] / ret
  const std::vector<std::uint8_t> code = {0x48, 0x8b, 0x05, 0x10, 0x00, 0x00, 0x00, 0xc3};
  // The comment target is the next instruction's address plus the displacement: 0x140001000 + 7 +
  // 0x10 = 0x140001017.
  EXPECT_EQ(Listing(code, 0x140001000, 0x140001000, 5, u"", TZECpuMode::X64),
            u"sub_0000000140001000\r\n"
            u"0000000140001000 > mov    rax,QWORD PTR [rip+0x10]        # 0x140001017\r\n"
            u"0000000140001007   ret");
}

TEST(DisasmListing, InsertsSourceLinesAfterTheAddressWhereKnown) {
  // 0x401001, 0x401008 and 0x401009 are not in the map. Their line column stays blank but keeps
  // its width, so the mnemonics still line up with those of 12, 104 and 105.
  const TFixedLines lines({{0x401000, 12}, {0x401003, 104}, {0x401006, 105}});
  EXPECT_EQ(Listing(kFunction, 0x401000, 0x401006, 5, u"f", TZECpuMode::X86, &lines),
            u"public f\r\n"
            u"00401000    12  push   ebp\r\n"
            u"00401001        mov    ebp,esp\r\n"
            u"00401003   104  mov    eax,DWORD PTR [ebp+0x8]\r\n"
            u"00401006 > 105  mov    eax,DWORD PTR [eax]\r\n"
            u"00401008        pop    ebp\r\n"
            u"00401009        ret");
}

struct TCutCase {
  // Number of nop bytes before the int3 that raises the exception.
  int Before;  // instructions before the failing one
  int Limit;
  std::u16string Expected;
};

// The listing drops instructions before the exception only when there are more than 1.2 × limit of
// them. It then keeps the last limit of them behind "[...]": 7 > 6 drops 2. With limit 0, three
// before are all dropped, while none before leaves nothing to cut and no "[...]".
TEST(DisasmListing, CutsTheInstructionsBeforeTheExceptionBeyondLimitDisAsm) {
  const TCutCase kCases[] = {
      // 6 are not more than 1.2 × 5: all stay.
      {6, 5,
       u"sub_00401000\r\n00401000   nop\r\n00401001   nop\r\n00401002   nop\r\n00401003   nop\r\n00401004   "
       u"nop\r\n"
       u"00401005   nop\r\n00401006 > int3\r\n00401007   ret"},
      // 7 are: the first two give way to "[...]", five remain.
      {7, 5,
       u"sub_00401000\r\n[...]\r\n00401002   nop\r\n00401003   nop\r\n00401004   nop\r\n00401005   nop\r\n"
       u"00401006   nop\r\n00401007 > int3\r\n00401008   ret"},
      {3, 0, u"sub_00401000\r\n[...]\r\n00401003 > int3\r\n00401004   ret"},
      {0, 0, u"sub_00401000\r\n00401000 > int3\r\n00401001   ret"},
  };
  for (const TCutCase& cut : kCases) {
    // The case's code is Before nops, the int3 at 0x401000 + Before, then ret. The exception
    // address given below points at the int3.
    std::vector<std::uint8_t> code(cut.Before, 0x90);
    code.push_back(0xcc);
    code.push_back(0xc3);
    EXPECT_EQ(Listing(code, 0x401000, 0x401000 + cut.Before, cut.Limit), cut.Expected) << cut.Before;
  }
}

TEST(DisasmListing, WithoutAKnownEndStopsAtTheFirstReturnAfterTheException) {
  // ret before the exception, nop, int3 (exception), repz ret, then bytes of the next function.
  const std::vector<std::uint8_t> code = {0xc3, 0x90, 0xcc, 0xf3, 0xc3, 0x55, 0x89, 0xe5};
  // With the end unknown, the ret at 0x401000 does not stop the listing because it lies before the
  // exception. The "repz ret" after the exception does, and the three bytes after it are left out.
  EXPECT_EQ(Listing(code, 0x401000, 0x401002, 5, u"", TZECpuMode::X86, nullptr, false),
            u"sub_00401000\r\n00401000   ret\r\n00401001   nop\r\n00401002 > int3\r\n00401003   repz ret");
  // With a known end every byte is listed.
  EXPECT_NE(Listing(code, 0x401000, 0x401002, 5).find(u"00401006   mov    ebp,esp"), std::u16string::npos);
}

TEST(DisasmListing, ExceptionOutsideTheFunctionMarksNothingAndCutsNothing) {
  // A limit of 0 would cut any instruction before an exception inside the function. With the
  // exception outside it, all instructions are listed unmarked.
  const std::u16string text = Listing(kFunction, 0x401000, 0x402000, 0);
  EXPECT_EQ(text.find(u">"), std::u16string::npos);
  EXPECT_EQ(text.find(u"[...]"), std::u16string::npos);
  EXPECT_NE(text.find(u"00401000   push   ebp"), std::u16string::npos);
}

TEST(DisasmListing, UndecodableBytesAreListedAsData) {
  const std::vector<std::uint8_t> code = {0xff, 0xff, 0x8b};
  // Each byte that does not decode gets its own "db" line. The exception address 0x401001 marks
  // the second of them.
  EXPECT_EQ(Listing(code, 0x401000, 0x401001, 5),
            u"sub_00401000\r\n00401000   db     0xff\r\n00401001 > db     0xff\r\n00401002   db     0x8b");
}
}  // namespace
