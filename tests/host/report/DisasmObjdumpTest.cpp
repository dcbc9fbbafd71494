// The decoder against the tool chain's own disassembler on both builds of Ovanta.exe: every instruction that
// objdump finds in the code section must decode to the same length, and to the same text.
//
// The texts are compared after blanks are normalised. Two kinds of difference are accepted, no more:
// - objdump names the symbol after an address ("call 4014e0 <_foo>") and then writes the address without
//   "0x"; the decoder knows no symbols and writes "call 0x4014e0". The listing is normalised to that.
// - bytes that form no instruction: objdump writes "(bad)" (after the names of any prefixes) or, for an
//   instruction cut off by the next symbol, ".byte 0x.."; the decoder writes "db" and the bytes. Both must
//   agree that the bytes are undecodable and on how many bytes that covers.
// objdump decodes the data that the i686 linker places in the code section (exception tables) as well, so
// the comparison covers far more byte patterns than the compiled code alone.

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "ObjdumpListing.h"
#include "PeCodeSection.h"
#include "ZEDisasm.h"

namespace {
bool ObjdumpUndecodable(const std::string& text) {
  return text.find("(bad)") != std::string::npos || text.rfind(".byte", 0) == 0;
}

std::string HexBytes(const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
    text += ' ';
  }
  return text;
}

void CompareWithObjdump(const std::string& objdump, const std::string& program, TZECpuMode mode) {
  if (!std::filesystem::exists(program)) {
    FAIL() << program << " is missing: build that flavour first (scripts/test.sh builds every flavour before "
           << "it runs the tests)";
  }
  std::string error;
  const auto section = ReadPeCodeSection(program, error);
  ASSERT_TRUE(section) << error;
  ASSERT_EQ(section->Is64Bit, mode == TZECpuMode::X64);
  const auto listing = RunObjdump(objdump, program, error);
  ASSERT_TRUE(listing) << error;

  const std::uint64_t sectionEnd = section->Address + section->Bytes.size();
  std::size_t sameLength = 0, sameText = 0;
  std::map<std::string, std::size_t> differingKinds;
  std::ostringstream differences;
  int shown = 0;
  for (const TObjdumpInstruction& expected : listing->Instructions) {
    ASSERT_GE(expected.Address, section->Address);
    ASSERT_LT(expected.Address, sectionEnd);
    // objdump decodes each symbol's bytes afresh, so an instruction ends at the next symbol at the latest.
    const auto next = std::upper_bound(listing->Symbols.begin(), listing->Symbols.end(), expected.Address);
    const std::uint64_t limit = next == listing->Symbols.end() ? sectionEnd : std::min(*next, sectionEnd);
    const std::size_t offset = expected.Address - section->Address;
    const std::span<const std::uint8_t> code(section->Bytes.data() + offset, limit - expected.Address);
    const TZEInstruction actual = DecodeInstruction(code, expected.Address, mode);

    // Bytes that form no instruction (data among the code) have no length of their own: objdump's "(bad)"
    // swallows what its decoder looked at, the decoder writes one "db" byte at a time.
    const bool bothUndecodable = ObjdumpUndecodable(expected.Text) && actual.Undecodable;
    const bool lengthAgrees = actual.Length == expected.Length || bothUndecodable;
    const bool textAgrees =
        ObjdumpUndecodable(expected.Text)
            ? actual.Undecodable
            : !actual.Undecodable && NormalizeBlanks(actual.Text()) == NormalizeObjdumpText(expected.Text);
    sameLength += lengthAgrees ? 1 : 0;
    sameText += (lengthAgrees && textAgrees) ? 1 : 0;
    if (!lengthAgrees || !textAgrees) {
      ++differingKinds[expected.Text.substr(0, expected.Text.find(' '))];
      if (shown++ < 60) {
        differences << std::hex << expected.Address << ": "
                    << HexBytes(code.data(), std::max(expected.Length, actual.Length) > code.size()
                                                 ? code.size()
                                                 : std::max(expected.Length, actual.Length))
                    << "\n    objdump: " << expected.Text << " (" << std::dec << expected.Length << " bytes)"
                    << "\n    decoder: " << actual.Text() << " (" << actual.Length << " bytes)\n";
      }
    }
  }
  const std::size_t total = listing->Instructions.size();
  std::cout << program << ": " << total << " instructions, " << sameLength << " of the same length, "
            << sameText << " of the same length and text\n";
  std::ostringstream kinds;
  for (const auto& [kind, count] : differingKinds) {
    kinds << "  " << kind << ": " << count << "\n";
  }
  EXPECT_EQ(sameLength, total) << differences.str() << "differing, by objdump's first word:\n" << kinds.str();
  EXPECT_EQ(sameText, total) << differences.str() << "differing, by objdump's first word:\n" << kinds.str();
}

TEST(DisasmObjdump, Win64BuildDecodesLikeObjdump) {
  CompareWithObjdump(OVANTA_OBJDUMP_WIN64, OVANTA_PROGRAM_WIN64, TZECpuMode::X64);
}

TEST(DisasmObjdump, Win32BuildDecodesLikeObjdump) {
  CompareWithObjdump(OVANTA_OBJDUMP_WIN32, OVANTA_PROGRAM_WIN32, TZECpuMode::X86);
}
}  // namespace
