// libFuzzer target: the disassembler on arbitrary bytes, as the report decodes whatever lies at a crash. The
// first byte picks the mode and whether the function's end is known; the rest is the code. Every instruction
// must move on by 1 to 15 bytes without leaving the span, an undecodable one must list exactly the bytes it
// skips, and the section's listing must hold one line per instruction behind its name line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "ZEDisasm.h"
#include "ZEDisasmListing.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

std::size_t CountOf(const std::string& text, char c) {
  std::size_t count = 0;
  for (char each : text) {
    count += each == c ? 1 : 0;
  }
  return count;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const TZECpuMode mode = (data[0] & 1) ? TZECpuMode::X64 : TZECpuMode::X86;
  const std::span<const std::uint8_t> code(data + 1, size - 1);
  const std::uint64_t start = mode == TZECpuMode::X64 ? 0xfffffffffffffff0u : 0xfffffff0u;

  std::size_t instructions = 0;
  for (std::size_t offset = 0; offset < code.size(); ++instructions) {
    const TZEInstruction instruction = DecodeInstruction(code.subspan(offset), start + offset, mode);
    Check(instruction.Length >= 1 && instruction.Length <= 15, "length between 1 and 15");
    Check(instruction.Length <= code.size() - offset, "length within the span");
    Check(!instruction.Mnemonic.empty(), "a mnemonic");
    if (instruction.Undecodable) {
      Check(instruction.Mnemonic == "db", "undecodable bytes read as db");
      Check(CountOf(instruction.Operands, ',') + 1 == instruction.Length, "db lists the bytes it skips");
    }
    offset += instruction.Length;
  }

  TZEDisasmFunction function;
  function.Start = start;
  function.Code = code;
  function.EndKnown = (data[0] & 2) != 0;
  const std::uint64_t exception = start + (code.empty() ? 0 : data[size - 1] % code.size());
  const std::u16string listing = DisassemblyListing(function, exception, mode, data[0] >> 4, nullptr);
  std::size_t lines = 1;
  for (std::size_t i = 0; i + 1 < listing.size(); ++i) {
    lines += (listing[i] == u'\r' && listing[i + 1] == u'\n') ? 1 : 0;
  }
  Check(lines >= 1 && lines <= instructions + 2, "one line per instruction, the name and a cut");
  return 0;
}
