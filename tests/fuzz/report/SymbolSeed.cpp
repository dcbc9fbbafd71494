// Writes the seed of the symbol data's fuzz run: a few functions in two units, lines going up and down and
// changing unit, written by the build's own writer (tools/symbols).
#include <fstream>

#include "SymbolWriter.h"

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  TSymbolTable table;
  table.Is64Bit = true;
  table.Units = {"app/Main.cpp", "report/Lib.h"};
  table.Functions = {
      {0x1000, 0x40, "Main", 0, 10, {{0x1000, 0, 11}, {0x1010, 0, 12}, {0x1020, 1, 5}, {0x1030, 0, 14}}},
      {0x1080, 0x20, "TFoo.Bar", 1, 30, {{0x1090, 1, 29}}},
      {0x200000, 0x10000, "Far", 0, 100000, {{0x20F000, 0, 100500}}},
  };
  const std::vector<std::uint8_t> bytes = WriteSymbolData(table);
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file ? 0 : 1;
}
