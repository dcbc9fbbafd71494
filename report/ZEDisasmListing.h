#pragma once
// The text of the bug report's "disassembling" section: the function that holds the exception address,
// decoded instruction by instruction, the failing instruction marked and a long run before it cut short.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ZEDisasm.h"

// Where the source lines come from (the symbol data); tests give fixed answers.
class IZELineLookup {
 public:
  virtual ~IZELineLookup() = default;
  // The source line of the instruction at `address`; none when unknown.
  virtual std::optional<int> LineAt(std::uint64_t address) const = 0;
};

struct TZEDisasmFunction {
  std::uint64_t Start = 0;             // the address of Code's first byte, the function's start
  std::span<const std::uint8_t> Code;  // the function's bytes, as far as they could be read
  // False when the function's end is not known and Code runs on past it: the listing then ends with the
  // first return instruction at or after the exception address (or with the bytes).
  bool EndKnown = true;
  std::u16string Name;  // empty when the function has no name
};

// Lines joined by CR LF:
//   "public " + name, or "sub_" + the start address (8 hexadecimal digits on i686, 16 on x86-64);
//   one line per instruction: address, blank, marker column, blank, source line (when any instruction has
//   one), instruction text; "[...]" in place of the instructions cut before the exception address.
// When more than 1.2 × limitDisAsm instructions precede the exception address, the earlier ones are replaced
// by "[...]" so that limitDisAsm remain before it.
std::u16string DisassemblyListing(const TZEDisasmFunction& function, std::uint64_t exceptionAddress,
                                  TZECpuMode mode, int limitDisAsm, const IZELineLookup* lines);
