#pragma once
// The program's own functions and lines, read from a linked program by the cross tool chain's binutils:
// function symbols from nm (names by c++filt, without parameters), lines from objdump's decoded line tables.
// Only code whose first line lies in a file inside one of the project's directories counts as the program's
// own; the run-time's and the libraries' functions are left out.

#include <filesystem>
#include <string>
#include <vector>

#include "PeImage.h"
#include "SymbolWriter.h"

struct TExtractTools {
  std::string Nm;
  std::string Objdump;
  std::string CxxFilt;
};

// nm's lines ("address type name") of the program's defined symbols.
struct TNmSymbol {
  std::uint64_t Address = 0;
  char Type = 0;
  std::string Name;
};
std::vector<TNmSymbol> ParseNm(const std::string& text);

// One row of objdump --dwarf=decodedline: the file (as the section header before it names it) and line in
// effect from an address on.
struct TLineRow {
  std::uint64_t Address = 0;
  std::string File;
  int Line = 0;
};
std::vector<TLineRow> ParseDecodedLines(const std::string& text);

// A demangled name as the bug report shows it: scopes joined by "." (the way class and method are), the
// standard strings by their short names, without the anonymous namespace and the decoration of stdcall
// functions.
std::string ReportName(const std::string& demangled);

// The symbol table of `image`'s own code from the tools' outputs; `roots` are the project's directories.
TSymbolTable BuildSymbolTable(const TPeImage& image, const std::vector<TNmSymbol>& symbols,
                              const std::vector<std::string>& names, const std::vector<TLineRow>& rows,
                              const std::vector<std::filesystem::path>& roots);

// Runs the tools on `program`; false with `error` when one fails.
bool ExtractSymbols(const TExtractTools& tools, const std::string& program, const TPeImage& image,
                    const std::vector<std::filesystem::path>& roots, const std::filesystem::path& scratch,
                    TSymbolTable& table, std::string& error);
