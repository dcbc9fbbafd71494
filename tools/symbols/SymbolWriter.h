#pragma once
// Writes the program's own symbol data in the layout of report/ZESymbolData.h.

#include <cstdint>
#include <string>
#include <vector>

// A line in effect from `Rva` on, in the source file `Unit` (an index into TSymbolTable::Units).
struct TSymbolRow {
  std::uint32_t Rva = 0;
  std::uint32_t Unit = 0;
  int Line = 0;
};

struct TSymbolFunction {
  std::uint32_t Start = 0;
  std::uint32_t Size = 0;
  std::string Name;
  std::uint32_t Unit = 0;  // where the function's first line is
  int FirstLine = 0;
  std::vector<TSymbolRow> Rows;  // ascending, inside the function
};

struct TSymbolTable {
  bool Is64Bit = false;
  std::vector<std::string> Units;
  std::vector<TSymbolFunction> Functions;  // ascending, not overlapping
};

std::vector<std::uint8_t> WriteSymbolData(const TSymbolTable& table);
