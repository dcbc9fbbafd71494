// Writes the seed of the symbol data's fuzz run: the reader's test fixture, written by the build's own writer
// (tools/symbols).
#include <fstream>

#include "SymbolFixture.h"

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  const std::vector<std::uint8_t> bytes = WriteSymbolData(SymbolFixture());
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return file ? 0 : 1;
}
