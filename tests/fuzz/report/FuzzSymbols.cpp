// libFuzzer target: the program's own symbol data as the reporter reads it from its resource, on arbitrary
// bytes. Damaged data must be rejected whole or answer sensibly: every address found lies in the function
// named, whose own start finds that function again, with lines of at least 1; behind a call the byte before
// the return address is looked up.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>

#include "ZESymbols.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

void CheckAddress(const TZESymbols& symbols, std::uint64_t rva) {
  const std::optional<TZESymbol> symbol = symbols.Find(rva);
  if (!symbol)
    return;
  Check(symbol->FunctionStart <= rva, "the function starts at or before the address");
  Check(symbol->Line >= 1 && symbol->FunctionLine >= 1, "lines are at least 1");
  const std::optional<TZESymbol> start = symbols.Find(symbol->FunctionStart);
  Check(start && start->FunctionStart == symbol->FunctionStart && start->Function == symbol->Function,
        "the function's start finds the same function");
  constexpr std::uint64_t kBase = 0x400000;
  TZEStackLine line;
  line.Address = kBase + rva + 1;
  Check(AddSymbolInfo(line, symbols, kBase, TZESymbolLookup::Return), "the byte before a return address");
  Check(line.FunctionStart == kBase + symbol->FunctionStart && line.Line == symbol->Line,
        "a return address names the call's line");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TZESymbols symbols;
  const bool parsed = symbols.Parse(std::span<const std::uint8_t>(data, size));
  if (!parsed) {
    Check(symbols.Empty() && !symbols.Find(0x1000), "rejected data finds nothing");
    return 0;
  }
  // Addresses around the seed's functions, and some the input's last bytes name.
  for (std::uint64_t rva = 0x0FF0; rva < 0x10B0; ++rva)
    CheckAddress(symbols, rva);
  for (std::size_t at = size >= 64 ? size - 64 : 0; at + 4 <= size; at += 4)
    CheckAddress(symbols,
                 data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::uint64_t{data[at + 3]} << 24);
  return 0;
}
