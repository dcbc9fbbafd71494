/*
 * Tests TZESymbols, the reader of the bytes WriteSymbolData makes from SymbolFixture's table.
 * Parse checks and loads the bytes. Find maps an RVA to function, unit, line and the function's
 * first line and start. AddSymbolInfo fills a stack line from an absolute address, a module base
 * and a lookup kind. Each test parses freshly written bytes. The damage tests expect a failed
 * Parse to leave the object empty even after an earlier success, and expect altered data that
 * Parse still accepts never to answer outside the function it names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SymbolFixture.h"
#include "SymbolWriter.h"
#include "ZESymbolData.h"
#include "ZESymbols.h"

namespace {

// Each call writes new bytes, so callers may change their copy freely.
std::vector<std::uint8_t> FixtureBytes() {
  return WriteSymbolData(SymbolFixture());
}

// Line is the line at Rva and FunctionLine the function's first line. Start is the function's RVA,
// compared to FunctionStart.
struct TFindCase {
  std::uint64_t Rva;
  const char16_t* Function;  // null: none
  const char16_t* Unit;
  int Line;
  int FunctionLine;
  std::uint64_t Start;
};

constexpr TFindCase kFindCases[] = {
    {0x0FFF, nullptr, nullptr, 0, 0, 0},                     // before the first function
    {0x1000, u"Main", u"app/Main.cpp", 11, 10, 0x1000},      // its start: the row there, not the first line
    {0x100F, u"Main", u"app/Main.cpp", 11, 10, 0x1000},      // the byte before the next row
    {0x1010, u"Main", u"app/Main.cpp", 12, 10, 0x1000},      // a row's own address
    {0x1025, u"Main", u"report/Lib.h", 5, 10, 0x1000},       // code of another unit
    {0x103F, u"Main", u"app/Main.cpp", 14, 10, 0x1000},      // the last byte, back in its unit
    {0x1040, nullptr, nullptr, 0, 0, 0},                     // just behind it
    {0x107F, nullptr, nullptr, 0, 0, 0},                     // between functions
    {0x1080, u"TFoo.Bar", u"report/Lib.h", 30, 30, 0x1080},  // no row at the start: the first line
    {0x109F, u"TFoo.Bar", u"report/Lib.h", 29, 30, 0x1080},  // a line before the first one
    {0x10A0, nullptr, nullptr, 0, 0, 0},                     //
    {0x20EFFF, u"Far", u"app/Main.cpp", 100000, 100000, 0x200000},
    {0x20FFFF, u"Far", u"app/Main.cpp", 100500, 100000, 0x200000},
    {0x210000, nullptr, nullptr, 0, 0, 0},     // behind the last function
    {0x100001000, nullptr, nullptr, 0, 0, 0},  // beyond 32 bits: no wrap-around
};

TEST(Symbols, FindsFunctionUnitAndLineOfEveryAddress) {
  TZESymbols symbols;
  ASSERT_TRUE(symbols.Parse(FixtureBytes()));
  EXPECT_TRUE(symbols.Is64Bit());
  for (const TFindCase& c : kFindCases) {
    SCOPED_TRACE(testing::Message() << "rva 0x" << std::hex << c.Rva);
    const std::optional<TZESymbol> symbol = symbols.Find(c.Rva);
    // This is asserted, not expected, so an empty optional is never dereferenced below.
    ASSERT_EQ(symbol.has_value(), c.Function != nullptr);
    if (!symbol)
      continue;
    EXPECT_EQ(symbol->Function, c.Function);
    EXPECT_EQ(symbol->Unit, c.Unit);
    EXPECT_EQ(symbol->Line, c.Line);
    EXPECT_EQ(symbol->FunctionLine, c.FunctionLine);
    EXPECT_EQ(symbol->FunctionStart, c.Start);
  }
}

TEST(Symbols, ReturnAddressNamesTheCallsLineAndExactAddressItsOwn) {
  TZESymbols symbols;
  ASSERT_TRUE(symbols.Parse(FixtureBytes()));
  constexpr std::uint64_t kBase = 0x140000000;
  struct TCase {
    std::uint64_t Address;
    TZESymbolLookup Lookup;
    bool Found;
    const char16_t* Unit;
    int Line;
    int FunctionLine;
  };
  const TCase cases[] = {
      {kBase + 0x1010, TZESymbolLookup::Return, true, u"app/Main.cpp", 11,
       10},  // a call ending where line 12 begins
      {kBase + 0x1010, TZESymbolLookup::Exact, true, u"app/Main.cpp", 12, 10},
      {kBase + 0x1040, TZESymbolLookup::Return, true, u"app/Main.cpp", 14,
       10},                                                                   // a call that ends the function
      {kBase + 0x1028, TZESymbolLookup::Exact, true, u"report/Lib.h", 5, 0},  // no first line in another file
      {kBase + 0x1040, TZESymbolLookup::Exact, false, u"", 0, 0},
      {kBase + 0x1000, TZESymbolLookup::Return, false, u"", 0, 0},  // the byte before lies outside
      {kBase, TZESymbolLookup::Return, false, u"", 0, 0},
      {0x1010, TZESymbolLookup::Exact, false, u"", 0, 0},  // below the module
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "address 0x" << std::hex << c.Address << " "
                                    << (c.Lookup == TZESymbolLookup::Return ? "return" : "exact"));
    TZEStackLine line;
    line.Address = c.Address;
    line.Module = u"Ovanta.exe";
    EXPECT_EQ(AddSymbolInfo(line, symbols, kBase, c.Lookup), c.Found);
    EXPECT_EQ(line.Address, c.Address);
    EXPECT_EQ(line.Module, u"Ovanta.exe");
    EXPECT_EQ(line.Line, c.Line);
    EXPECT_EQ(line.Unit, c.Unit);
    EXPECT_EQ(line.FunctionLine, c.FunctionLine);
    EXPECT_EQ(line.Function, c.Found ? u"Main" : u"");
    EXPECT_EQ(line.FunctionStart, c.Found ? std::optional<std::uint64_t>(kBase + 0x1000) : std::nullopt);
  }
  TZEStackLine early;
  early.Address = kBase + 0x109F;
  ASSERT_TRUE(AddSymbolInfo(early, symbols, kBase, TZESymbolLookup::Exact));
  EXPECT_EQ(early.Line, 29);
  // TFoo.Bar's first line is 30. At 0x109F the line is 29, so FunctionLine stays 0.
  EXPECT_EQ(early.FunctionLine, 0) << "a line before the function's first one has no relative line";
}

// Bytes of the fixture with one change.
std::vector<std::uint8_t> Patched(std::size_t offset, std::uint32_t value) {
  // The value is written little-endian over four bytes at offset. Nothing checks offset + 3
  // against the size.
  std::vector<std::uint8_t> bytes = FixtureBytes();
  for (int i = 0; i < 4; ++i)
    bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  return bytes;
}

// The patch offsets follow the case names: magic at 0, version in the low 16 bits and header size
// in the high 16 at 4, function count at 12, and the function table's offset at 16. Entries start
// at kSymbolHeaderSize, with size at +4, name at +8, unit at +12, first line at +16 and rows at
// +20.
TEST(Symbols, RejectsDataThatIsDamagedOrOfAnotherVersion) {
  const std::vector<std::uint8_t> good = FixtureBytes();
  const std::size_t functions = 16;
  const std::size_t function = kSymbolHeaderSize;  // the first entry
  TSymbolTable rowOutside = SymbolFixture();
  rowOutside.Functions[0].Rows.push_back({0x1040, 0, 15});
  TSymbolTable unitOutside = SymbolFixture();
  unitOutside.Functions[1].Rows.push_back({0x1098, 2, 15});
  TSymbolTable overlapping = SymbolFixture();
  overlapping.Functions[1].Start = 0x103F;
  TSymbolTable lineZero = SymbolFixture();
  lineZero.Functions[0].Rows.push_back({0x1038, 0, 0});
  std::vector<std::uint8_t> unterminated = good;
  // The string table's end is the data's last byte; changing it leaves the last string
  // unterminated.
  unterminated.back() = 'x';
  const struct {
    const char* What;
    std::vector<std::uint8_t> Bytes;
  } cases[] = {
      {"nothing", {}},
      {"another magic", Patched(0, 0x5A455358)},
      {"another version", Patched(4, (kSymbolHeaderSize << 16) | (kSymbolFormatVersion + 1))},
      {"a header larger than the data", Patched(4, 0xFFFF0000u | kSymbolFormatVersion)},
      {"too many functions", Patched(12, 0x0AAAAAAA)},
      {"function table beyond the end", Patched(functions, static_cast<std::uint32_t>(good.size()))},
      {"a function of size 0", Patched(function + 4, 0)},
      {"a name beyond the strings", Patched(function + 8, 0xFFFFFFF0u)},
      {"an unknown unit", Patched(function + 12, 2)},
      {"first line 0", Patched(function + 16, 0)},
      {"rows beyond the line table", Patched(function + 20, 0x7FFFFFFF)},
      {"string table without its end", unterminated},
      {"a row behind the function's end", WriteSymbolData(rowOutside)},
      {"a row of an unknown unit", WriteSymbolData(unitOutside)},
      {"overlapping functions", WriteSymbolData(overlapping)},
      {"line 0", WriteSymbolData(lineZero)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TZESymbols symbols;
    // The good bytes are parsed first, so a rejected Parse must also clear what was loaded before.
    ASSERT_TRUE(symbols.Parse(good));
    EXPECT_FALSE(symbols.Parse(c.Bytes));
    EXPECT_TRUE(symbols.Empty());
    EXPECT_FALSE(symbols.Find(0x1000).has_value());
  }
}

// Every shortened copy and every single changed byte: never a fault, and whatever is accepted still answers
// only inside the function it names.
TEST(Symbols, SurvivesEveryTruncationAndChangedByte) {
  // Every shorter prefix must fail, the empty one included. So each byte up to the end is
  // required.
  const std::vector<std::uint8_t> good = FixtureBytes();
  for (std::size_t size = 0; size < good.size(); ++size) {
    TZESymbols symbols;
    EXPECT_FALSE(symbols.Parse(std::span(good).first(size))) << "size " << size;
  }
  for (std::size_t at = 0; at < good.size(); ++at)
    for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> bytes = good;
      bytes[at] ^= flip;
      TZESymbols symbols;
      if (!symbols.Parse(bytes))
        continue;
      for (const TFindCase& c : kFindCases) {
        const std::optional<TZESymbol> symbol = symbols.Find(c.Rva);
        if (!symbol)
          continue;
        // Accepted data may give wrong names or lines, but a start above the address or a line
        // below 1 would break the invariants that Find promises.
        EXPECT_LE(symbol->FunctionStart, c.Rva) << "byte " << at;
        EXPECT_GE(symbol->Line, 1) << "byte " << at;
        EXPECT_GE(symbol->FunctionLine, 1) << "byte " << at;
      }
    }
}

}  // namespace
