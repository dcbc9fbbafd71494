#pragma once
// The program's own symbol data (layout: ZESymbolData.h): which function of the program's own code an address
// lies in, and its source file and line. Data that is damaged in any way is rejected whole, so that a report
// never names a wrong line.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ZECallStack.h"

// What the data knows of one address.
struct TZESymbol {
  std::uint64_t FunctionStart = 0;  // relative to the image base
  std::u16string Function;
  std::u16string Unit;  // of the line at the address
  int Line = 0;         // in effect at the address (inlined library code counts to the line before it)
  std::u16string FunctionUnit;
  int FunctionLine = 0;  // the function's first line, in FunctionUnit
};

class TZESymbols {
 public:
  // Takes a copy of `data`; false (and empty) when it is not intact symbol data of a known version.
  bool Parse(std::span<const std::uint8_t> data);

  bool Empty() const { return FFunctionCount == 0; }
  bool Is64Bit() const { return FIs64Bit; }

  // The function of the program's own code that holds the byte at `rva`; none outside every function.
  std::optional<TZESymbol> Find(std::uint64_t rva) const;

 private:
  std::uint32_t FunctionField(std::size_t index, std::size_t field) const;
  std::u16string String(std::uint32_t offset) const;
  std::u16string UnitName(std::uint32_t unit) const;

  std::vector<std::uint8_t> FData;
  std::size_t FFunctionCount = 0;
  std::size_t FFunctionTable = 0;
  std::size_t FUnitCount = 0;
  std::size_t FUnitTable = 0;
  std::size_t FLineTable = 0;
  std::size_t FLineTableSize = 0;
  std::size_t FStringTable = 0;
  std::size_t FStringTableSize = 0;
  bool FIs64Bit = false;
};

// How a call-stack address is looked up: the address itself (the exception's location), or a return address,
// which lies behind its call, so the byte before it is looked up and the call's own line is named.
enum class TZESymbolLookup { Exact, Return };

// Fills function, its start, source file and lines of `line` when its address lies in the code that the
// symbols describe in the module loaded at `moduleBase`; leaves it as it is otherwise. True when found. The
// function's first line is left 0 (unknown) when the address's line lies in another file than the function's
// start (code inlined from a header of the project), where a line relative to it would mean nothing.
bool AddSymbolInfo(TZEStackLine& line, const TZESymbols& symbols, std::uint64_t moduleBase,
                   TZESymbolLookup lookup);
