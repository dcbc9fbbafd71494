#pragma once
// The symbol data the reader's tests and its fuzz run start from: two units; a function whose lines change
// unit and go back; one whose lines go down; one far away with large numbers; gaps between them.

#include "SymbolWriter.h"

inline TSymbolTable SymbolFixture() {
  TSymbolTable table;
  table.Is64Bit = true;
  table.Units = {"app/Main.cpp", "report/Lib.h"};
  table.Functions = {
      {0x1000, 0x40, "Main", 0, 10, {{0x1000, 0, 11}, {0x1010, 0, 12}, {0x1020, 1, 5}, {0x1030, 0, 14}}},
      {0x1080, 0x20, "TFoo.Bar", 1, 30, {{0x1090, 1, 29}}},
      {0x200000, 0x10000, "Far", 0, 100000, {{0x20F000, 0, 100500}}},
  };
  return table;
}
