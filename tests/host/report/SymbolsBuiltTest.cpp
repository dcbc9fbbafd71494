// Both shipped builds of the program (win64 and win32): each is its program as linked with the symbol data
// embedded and every section before the resources unmoved, the tool chain still reads it, and the data names
// the program's entry by its function, file and first line, found at the address the linker gave it.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "PeImage.h"
#include "ZESymbolData.h"
#include "ZESymbols.h"

namespace {

struct TBuild {
  const char* Name;
  const char* Program;
  const char* Nm;
  const char* Objdump;
  bool Is64Bit;
  const char* EntrySymbol;  // as nm lists it
};

const TBuild kBuilds[] = {
    {"win64", OVANTA_PROGRAM_WIN64, OVANTA_NM_WIN64, OVANTA_OBJDUMP_WIN64, true, "WinMain"},
    {"win32", OVANTA_PROGRAM_WIN32, OVANTA_NM_WIN32, OVANTA_OBJDUMP_WIN32, false, "_WinMain@16"},
};

std::optional<TPeImage> Read(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": missing (build the Windows flavours first)";
    return std::nullopt;
  }
  return ReadPeImage(
      std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()),
      error);
}

// The command's output; none when it fails.
std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return std::nullopt;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    text.append(buffer, n);
  return pclose(pipe) == 0 ? std::optional(text) : std::nullopt;
}

// The line of app/Ovanta.cpp that defines WinMain.
int EntryLine() {
  std::ifstream source(OVANTA_ENTRY_SOURCE);
  int number = 0;
  for (std::string line; std::getline(source, line);) {
    ++number;
    if (line.find(" WinMain(") != std::string::npos && line.ends_with("{"))
      return number;
  }
  return 0;
}

TEST(SymbolsBuilt, EachShippedProgramCarriesItsSymbolsWithItsCodeUnmoved) {
  for (const TBuild& build : kBuilds) {
    SCOPED_TRACE(build.Name);
    std::string error;
    const std::optional<TPeImage> shipped = Read(build.Program, error);
    ASSERT_TRUE(shipped) << error;
    const std::optional<TPeImage> linked = Read(std::string(build.Program) + ".debug.exe", error);
    ASSERT_TRUE(linked) << error;
    const auto data = FindPeResource(*shipped, kPeResourceRcData, kSymbolResourceName, error);
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(VerifyPeEmbedding(*linked, *shipped, kPeResourceRcData, kSymbolResourceName, *data, error))
        << error;
    EXPECT_TRUE(Output(std::string(build.Objdump) + " -h '" + build.Program + "' 2>&1"))
        << "the tool chain no longer reads the shipped program";

    TZESymbols symbols;
    ASSERT_TRUE(symbols.Parse(*data));
    EXPECT_EQ(symbols.Is64Bit(), build.Is64Bit);
    const std::optional<std::string> nm =
        Output(std::string(build.Nm) + " '" + build.Program + ".debug.exe'");
    ASSERT_TRUE(nm);
    std::istringstream lines(*nm);
    std::optional<std::uint64_t> entry;
    // Line by line: an undefined symbol's line has no address, and read as a stream of words it would shift
    // every line after it.
    for (std::string line; std::getline(lines, line);) {
      std::istringstream fields(line);
      std::string address, type, name;
      if (fields >> address >> type >> name && name == build.EntrySymbol)
        entry = std::stoull(address, nullptr, 16);
    }
    ASSERT_TRUE(entry) << build.EntrySymbol << " not among the linked program's symbols";
    const std::optional<TZESymbol> symbol = symbols.Find(*entry - linked->ImageBase);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(UnicodeToUtf8(symbol->Function), "WinMain");
    EXPECT_EQ(UnicodeToUtf8(symbol->Unit), "app/Ovanta.cpp");
    EXPECT_EQ(symbol->FunctionStart, *entry - linked->ImageBase);
    EXPECT_EQ(symbol->FunctionLine, EntryLine());
    EXPECT_GT(EntryLine(), 0);
  }
}

}  // namespace
