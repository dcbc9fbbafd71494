#pragma once
// The symbol data the build embedded in a module as the RCDATA resource "ZESYMBOLS" (ZESymbolData.h).

#include <windows.h>

#include <cstdint>

#include "ZESymbols.h"

// The symbols of `module`; empty when it carries none or they are damaged.
TZESymbols ModuleSymbols(HMODULE module);

// The symbols of the program's executable, read on first use; empty when it carries none.
const TZESymbols& ProgramSymbols();

// Where the program's executable is loaded: the base that ProgramSymbols() is relative to.
std::uint64_t ProgramBase();
