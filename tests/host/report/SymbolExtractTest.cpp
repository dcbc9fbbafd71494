/*
 * Tests the three steps that turn tool output into a symbol table. ReportName rewrites one
 * demangled name for reports. ParseDecodedLines reads objdump's decoded .debug_line text into rows
 * of address, whole path and line. BuildSymbolTable combines a PE image's sections, nm's symbols,
 * their demangled names (paired by index) and those rows with a list of source roots into
 * functions that each carry a unit, a first line and line rows. The third test feeds the parsed
 * kDecodedLines into BuildSymbolTable, so a change to row parsing shows in two tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Extract.h"

namespace {

// The dot replaces "::" only between outer scopes: inside template arguments "::" stays and "> >"
// closes up to ">>". The anonymous namespace and an "@16" suffix are dropped, "[clone .cold]" is
// kept, and the "::" after operator stays part of the name. The full basic_string spellings for
// char and char16_t shrink to std::string and std::u16string.
TEST(SymbolExtract, ReportNamesJoinScopesWithDotsAndShortenTheStandardStrings) {
  const struct {
    const char* Demangled;
    const char* Expected;
  } cases[] = {
      {"main", "main"},
      {"WinMain@16", "WinMain"},  // i686 stdcall decoration
      {"ns::TFoo::Get", "ns.TFoo.Get"},
      {"(anonymous namespace)::Local", "Local"},
      {"TFoo::operator()", "TFoo.operator()"},
      {"TFoo::operator::", "TFoo.operator::"},
      {"std::vector<ns::TItem, std::allocator<ns::TItem> >::push_back",
       "std.vector<ns::TItem, std::allocator<ns::TItem>>.push_back"},
      {"THTTPGet::SetPassword [clone .cold]", "THTTPGet.SetPassword [clone .cold]"},
      {"TLabel<std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> > "
       ">::Set",
       "TLabel<std::u16string>.Set"},
      {"Parse<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >",
       "Parse<std::string>"},
  };
  // Streaming the input makes a failing case name itself in the output.
  for (const auto& c : cases)
    EXPECT_EQ(ReportName(c.Demangled), c.Expected) << c.Demangled;
}

// objdump's decoded lines: a unit's header names the unit, though its first rows may lie in a header file
// that another section header names in full; ends of sequences and rows of discarded code have no line.
constexpr const char* kDecodedLines = R"(
prog.exe:     file format pei-x86-64

Contents of the .debug_line section:

Main.cpp:
File name                            Line number    Starting address    View    Stmt
Lib.h                                        119         0x140001000               x
Lib.h                                          -         0x140001008

/src/app/Main.cpp:
Main.cpp                                      20         0x140001010               x
Main.cpp                                      21         0x140001010       1       x

/usr/include/c++/bits/stl_vector.h:
stl_vector.h                                1904         0x140001018               x

/src/app/Main.cpp:
Main.cpp                                      22         0x140001020               x
Main.cpp                                      28                   0               x

/src/app/Lib.h:
Lib.h                                        120         0x140001030               x

/usr/include/c++/bits/stl_vector.h:
stl_vector.h                                  99         0x140001040               x
stl_vector.h                                 100         0x140001044               x

/usr/include/c++/bits/std_function.h:
std_function.h                               288         0x140001050               x

/src/app/Main.cpp:
Main.cpp                                      89         0x140001058       1       x
)";

// The first Lib.h row sits under the header "Main.cpp:", yet it gets /src/app/Lib.h, which only a
// later header spells out. So short names are resolved against full paths taken from the whole
// text. Rows with "-" as their line and the row at address 0 are dropped. Both rows at 0x140001010
// are still kept at this stage.
TEST(SymbolExtract, ReadsRowsWithTheirWholePaths) {
  const std::vector<TLineRow> rows = ParseDecodedLines(kDecodedLines);
  const std::vector<TLineRow> expected = {
      {0x140001000, "/src/app/Lib.h", 119},
      {0x140001010, "/src/app/Main.cpp", 20},
      {0x140001010, "/src/app/Main.cpp", 21},
      {0x140001018, "/usr/include/c++/bits/stl_vector.h", 1904},
      {0x140001020, "/src/app/Main.cpp", 22},
      {0x140001030, "/src/app/Lib.h", 120},
      {0x140001040, "/usr/include/c++/bits/stl_vector.h", 99},
      {0x140001044, "/usr/include/c++/bits/stl_vector.h", 100},
      {0x140001050, "/usr/include/c++/bits/std_function.h", 288},
      {0x140001058, "/src/app/Main.cpp", 89},
  };
  // Comparing sizes first keeps the indexed loop from reading past the end of either vector.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Address, expected[i].Address) << i;
    EXPECT_EQ(rows[i].File, expected[i].File) << i;
    EXPECT_EQ(rows[i].Line, expected[i].Line) << i;
  }
}

// Only .text carries the code and execute flags; the data symbol in .data must not become a
// function.
TEST(SymbolExtract, KeepsTheProjectsOwnFunctionsAndTheirOwnLines) {
  TPeImage image;
  image.Is64Bit = true;
  // Function starts are RVAs: 0x140001000 - 0x140000000 gives the 0x1000 checked for TLib.Get.
  image.ImageBase = 0x140000000;
  image.Sections = {{".text", 0x60, 0x1000, 0x200, 0x400, kPeSectionCode | kPeSectionExecute},
                    {".data", 0x100, 0x2000, 0x200, 0x600, 0x40}};
  // This covers two names at 0x140001010, a ".text$" symbol listed ahead of TLib::Set at 0x1030, a
  // library push_back, a std::function handler, and a data symbol.
  const std::vector<TNmSymbol> symbols = {
      {0x140001000, 't', "_ZN4TLib3GetEv"},
      {0x140001010, 'T', "_Z4Mainv"},
      {0x140001010, 'T', "_Z5AliasV"},
      {0x140001030, 't', ".text$_Z4Mainv"},
      {0x140001030, 't', "_ZN4TLib3SetEv"},
      {0x140001040, 'T', "_ZNSt6vectorIiE9push_backEv"},
      {0x140001050, 't', "_ZNSt17_Function_handler9_M_invokeEv"},
      {0x140002000, 'D', "_ZN4TLib5countE"},
  };
  // These are paired with the symbols by index, as c++filt would print each one.
  const std::vector<std::string> names = {"TLib::Get",
                                          "Main",
                                          "Alias",
                                          ".text$_Z4Mainv",
                                          "TLib::Set",
                                          "std::vector<int>::push_back",
                                          "std::_Function_handler::_M_invoke",
                                          "TLib::count"};
  // Units are made relative to the root /src, so /src/app/Lib.h becomes "app/Lib.h". Rows under
  // /usr/include fall outside every root.
  const TSymbolTable table = BuildSymbolTable(image, symbols, names, ParseDecodedLines(kDecodedLines),
                                              {std::filesystem::path("/src")});

  EXPECT_TRUE(table.Is64Bit);
  // The functions kept are TLib.Get, Main, TLib.Set and the handler's _M_invoke.
  ASSERT_EQ(table.Functions.size(), 4u);  // the library's push_back and the data are left out
  const TSymbolFunction& get = table.Functions[0];
  EXPECT_EQ(get.Name, "TLib.Get");
  EXPECT_EQ(get.Start, 0x1000u);
  // The size runs up to the next function's start: 0x1010 - 0x1000 = 0x10.
  EXPECT_EQ(get.Size, 0x10u);
  EXPECT_EQ(table.Units.at(get.Unit), "app/Lib.h");
  EXPECT_EQ(get.FirstLine, 119);

  const TSymbolFunction& main = table.Functions[1];
  EXPECT_EQ(main.Name, "Main");  // the first name at an address
  // The size is 0x1030 - 0x1010 = 0x20. The stl_vector.h row at 0x1018 does not cut it short.
  EXPECT_EQ(main.Size, 0x20u);   // up to the next function
  EXPECT_EQ(table.Units.at(main.Unit), "app/Main.cpp");
  // FirstLine is 20, the first of the two rows at the start, even though the row kept there is 21.
  EXPECT_EQ(main.FirstLine, 20);
  // Of two rows at one address the last; the library's inlined code has no row of its own.
  ASSERT_EQ(main.Rows.size(), 2u);
  EXPECT_EQ(main.Rows[0].Rva, 0x1010u);
  EXPECT_EQ(main.Rows[0].Line, 21);
  EXPECT_EQ(main.Rows[1].Rva, 0x1020u);
  EXPECT_EQ(main.Rows[1].Line, 22);

  const TSymbolFunction& set = table.Functions[2];
  EXPECT_EQ(set.Name, "TLib.Set");
  // The dropped push_back at 0x1040 still ends Set: 0x1040 - 0x1030 = 0x10. FirstLine 120 comes
  // from the Lib.h row at 0x1030.
  EXPECT_EQ(set.Size, 0x10u);
  EXPECT_EQ(set.FirstLine, 120);

  // A library function with our code inlined into it (a lambda called through std::function) is ours from
  // the first line of our code on.
  const TSymbolFunction& invoke = table.Functions[3];
  // The start stays at the symbol's address, 0x1050. Unit, first line and rows all come from the
  // Main.cpp row at 0x1058, not from std_function.h's row at the start.
  EXPECT_EQ(invoke.Start, 0x1050u);
  EXPECT_EQ(table.Units.at(invoke.Unit), "app/Main.cpp");
  EXPECT_EQ(invoke.FirstLine, 89);
  ASSERT_EQ(invoke.Rows.size(), 1u);
  EXPECT_EQ(invoke.Rows[0].Rva, 0x1058u);
}

// Is64Bit is left at its default. i686 symbols carry an extra leading underscore, which
// "__ZN4TLib3GetEv" shows.
TEST(SymbolExtract, NamesOfCOnI686LoseTheirDecoration) {
  TPeImage image;
  image.ImageBase = 0x400000;
  image.Sections = {{".text", 0x20, 0x1000, 0x200, 0x400, kPeSectionCode | kPeSectionExecute}};
  const std::vector<TNmSymbol> symbols = {{0x401000, 'T', "_WinMain@16"}, {0x401010, 't', "__ZN4TLib3GetEv"}};
  const std::vector<std::string> names = {"_WinMain@16", "TLib::Get"};  // as c++filt gives them
  // These are hand-made rows, so this test does not depend on ParseDecodedLines.
  const std::vector<TLineRow> rows = {{0x401000, "/src/app/Main.cpp", 9}, {0x401010, "/src/app/Lib.h", 3}};
  const TSymbolTable table = BuildSymbolTable(image, symbols, names, rows, {std::filesystem::path("/src")});
  EXPECT_FALSE(table.Is64Bit);
  ASSERT_EQ(table.Functions.size(), 2u);
  EXPECT_EQ(table.Functions[0].Name, "WinMain");
  EXPECT_EQ(table.Functions[1].Name, "TLib.Get");
}

}  // namespace
