#pragma once
// The tool chain's disassembly of a program's code section (objdump -d -M intel), read into a list of
// instructions and of the symbol addresses where objdump starts decoding afresh.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TObjdumpInstruction {
  std::uint64_t Address = 0;
  std::size_t Length = 0;
  std::string Text;  // as objdump wrote it
};

struct TObjdumpListing {
  std::vector<std::uint64_t> Symbols;  // ascending
  std::vector<TObjdumpInstruction> Instructions;
};

// Runs `objdump` on the ".text" section of `program`, zero blocks included; none when it cannot be run.
std::optional<TObjdumpListing> RunObjdump(const std::string& objdump, const std::string& program,
                                          std::string& error);

// objdump's text made comparable: runs of blanks as one space, none at the end, and every "address <symbol>"
// written as "0x" + address, the way the decoder writes addresses (it knows no symbols).
std::string NormalizeObjdumpText(const std::string& text);
// The same blank rule for the decoder's own text.
std::string NormalizeBlanks(const std::string& text);
