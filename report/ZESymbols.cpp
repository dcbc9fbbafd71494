/*
 * Parse checks the whole symbol blob before keeping a copy: header, table bounds, every function
 * entry and every line row. Find then reads the kept copy without bounds checks, relying on what
 * Parse proved. Find binary-searches the sorted function table and replays the matching function's
 * rows up to the address. AddSymbolInfo turns an absolute stack address into an RVA, steps back
 * one byte for return addresses, and copies the names and lines it finds into a stack line.
 */
#include "ZESymbols.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "AnsiText.h"
#include "ZESymbolData.h"

namespace {

// Little-endian; the caller must make sure all four bytes lie inside `data`, because span indexing
// does not check.
std::uint32_t ReadU32(std::span<const std::uint8_t> data, std::size_t offset) {
  return static_cast<std::uint32_t>(data[offset]) | static_cast<std::uint32_t>(data[offset + 1]) << 8 |
         static_cast<std::uint32_t>(data[offset + 2]) << 16 |
         static_cast<std::uint32_t>(data[offset + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> data, std::size_t offset) {
  return static_cast<std::uint16_t>(data[offset] | data[offset + 1] << 8);
}

// True when [offset, offset + count * size) lies inside `total`, without overflowing.
bool Fits(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t total) {
  // Dividing instead of multiplying keeps huge counts from wrapping: offset 16, count 3, size 24,
  // total 80 gives 64 / 24 = 2 entries of room, so 3 does not fit.
  return offset <= total && count <= (total - offset) / (size == 0 ? 1 : size);
}

// Reads the rows of one function's line table, each number checked against the end of its bytes.
class TRowReader {
 public:
  TRowReader(std::span<const std::uint8_t> rows, std::uint32_t unit, std::int64_t line)
      : FRows(rows), FUnit(unit), FLine(line) {}

  bool AtEnd() const { return FPos == FRows.size(); }

  // The next row into `offset` (in the function), `unit` and `line`; false on a malformed row.
  bool Next(std::uint64_t& offset, std::uint32_t& unit, std::int64_t& line) {
    // The head's low bit says whether a unit index follows, and the rest is the address delta:
    // head 11 means delta 5 and a unit change.
    std::uint64_t head = 0;
    if (!Unsigned(head))
      return false;
    offset = FOffset + (head >> 1);
    if (head & 1) {
      std::uint64_t newUnit = 0;
      if (!Unsigned(newUnit) || newUnit > UINT32_MAX)
        return false;
      FUnit = static_cast<std::uint32_t>(newUnit);
    }
    std::int64_t delta = 0;
    if (!Signed(delta))
      return false;
    // The line may leave 1..INT_MAX here; Parse rejects any row where it does.
    FLine += delta;
    FOffset = offset;
    unit = FUnit;
    line = FLine;
    return true;
  }

 private:
  // LEB128 numbers of up to 35 bits: enough for every address and line, and no shift can overflow.
  static constexpr int kMaxBytes = 5;

  bool Unsigned(std::uint64_t& value) {
    value = 0;
    for (int i = 0; i < kMaxBytes; ++i) {
      if (FPos == FRows.size())
        return false;
      const std::uint8_t byte = FRows[FPos++];
      // Five bytes of 7 bits need a largest shift of only 28; a fifth byte that still has its
      // continuation bit set fails the read.
      value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
      if (!(byte & 0x80))
        return true;
    }
    return false;
  }

  bool Signed(std::int64_t& value) {
    std::uint64_t bits = 0;
    int shift = 0;
    for (int i = 0; i < kMaxBytes; ++i) {
      if (FPos == FRows.size())
        return false;
      const std::uint8_t byte = FRows[FPos++];
      bits |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      shift += 7;
      if (!(byte & 0x80)) {
        // Bit 6 of the last byte is the sign, so every bit above the bits read is set: the single
        // byte 0x7F becomes -1.
        if (byte & 0x40)
          bits |= ~std::uint64_t{0} << shift;
        value = static_cast<std::int64_t>(bits);
        return true;
      }
    }
    return false;
  }

  std::span<const std::uint8_t> FRows;
  std::size_t FPos = 0;
  // The row's offset from the function start, summed over all deltas so far.
  std::uint64_t FOffset = 0;
  std::uint32_t FUnit;
  std::int64_t FLine;
};

// Byte offsets of the fields inside one function-table entry.
enum : std::size_t { kStart = 0, kSize = 4, kName = 8, kUnit = 12, kFirstLine = 16, kRows = 20 };

}  // namespace

// Resetting first means any early false leaves the object empty (Empty() is true).
bool TZESymbols::Parse(std::span<const std::uint8_t> data) {
  *this = TZESymbols();
  // The header-size field is only range-checked; every table is located by its own offset.
  if (data.size() < kSymbolHeaderSize || std::memcmp(data.data(), kSymbolMagic, sizeof kSymbolMagic) != 0 ||
      ReadU16(data, 4) != kSymbolFormatVersion || ReadU16(data, 6) < kSymbolHeaderSize ||
      ReadU16(data, 6) > data.size())
    return false;
  const std::size_t functionCount = ReadU32(data, 12);
  const std::size_t functionTable = ReadU32(data, 16);
  const std::size_t unitCount = ReadU32(data, 20);
  const std::size_t unitTable = ReadU32(data, 24);
  const std::size_t lineTable = ReadU32(data, 28);
  const std::size_t lineTableSize = ReadU32(data, 32);
  const std::size_t stringTable = ReadU32(data, 36);
  const std::size_t stringTableSize = ReadU32(data, 40);
  // The string table must end with a NUL, and every name or unit offset is checked below to lie
  // inside it, so strlen in String always stops inside the table.
  if (!Fits(functionTable, functionCount, kSymbolFunctionSize, data.size()) ||
      !Fits(unitTable, unitCount, 4, data.size()) || !Fits(lineTable, lineTableSize, 1, data.size()) ||
      !Fits(stringTable, stringTableSize, 1, data.size()) || stringTableSize == 0 ||
      data[stringTable + stringTableSize - 1] != 0)
    return false;
  for (std::size_t unit = 0; unit < unitCount; ++unit)
    if (ReadU32(data, unitTable + 4 * unit) >= stringTableSize)
      return false;

  std::uint64_t previousEnd = 0;
  for (std::size_t index = 0; index < functionCount; ++index) {
    const std::size_t entry = functionTable + index * kSymbolFunctionSize;
    const std::uint64_t start = ReadU32(data, entry + kStart);
    const std::uint64_t size = ReadU32(data, entry + kSize);
    const std::uint32_t unit = ReadU32(data, entry + kUnit);
    const std::uint32_t firstLine = ReadU32(data, entry + kFirstLine);
    const std::size_t rows = ReadU32(data, entry + kRows);
    // A function's rows end where the next entry's rows start; index + 1 < functionCount
    // guarantees that entry lies inside the checked table.
    const std::size_t rowsEnd =
        index + 1 < functionCount ? ReadU32(data, entry + kSymbolFunctionSize + kRows) : lineTableSize;
    // Start below the previous end rejects unsorted or overlapping functions; the 2^32 limit keeps
    // every RVA within u32; rows > rowsEnd rejects row offsets that decrease.
    if (size == 0 || start < previousEnd || start + size > std::uint64_t{1} << 32 ||
        ReadU32(data, entry + kName) >= stringTableSize || unit >= unitCount || firstLine == 0 ||
        firstLine > INT_MAX || rows > rowsEnd || rowsEnd > lineTableSize)
      return false;
    previousEnd = start + size;
    // Every row is decoded once here. Offset, unit and line are checked, so Find later meets only
    // rows that keep the line inside int and the unit inside the table.
    TRowReader reader(data.subspan(lineTable + rows, rowsEnd - rows), unit, firstLine);
    while (!reader.AtEnd()) {
      std::uint64_t offset = 0;
      std::uint32_t rowUnit = 0;
      std::int64_t line = 0;
      if (!reader.Next(offset, rowUnit, line) || offset >= size || rowUnit >= unitCount || line < 1 ||
          line > INT_MAX)
        return false;
    }
  }

  // The fields are set only after every check has passed; the data is copied so the caller's
  // buffer may go away.
  FData.assign(data.begin(), data.end());
  FFunctionCount = functionCount;
  FFunctionTable = functionTable;
  FUnitCount = unitCount;
  FUnitTable = unitTable;
  FLineTable = lineTable;
  FLineTableSize = lineTableSize;
  FStringTable = stringTable;
  FStringTableSize = stringTableSize;
  FIs64Bit = (ReadU32(data, 8) & kSymbolFlag64Bit) != 0;
  return true;
}

std::uint32_t TZESymbols::FunctionField(std::size_t index, std::size_t field) const {
  return ReadU32(FData, FFunctionTable + index * kSymbolFunctionSize + field);
}

std::u16string TZESymbols::String(std::uint32_t offset) const {
  const char* text = reinterpret_cast<const char*>(FData.data() + FStringTable + offset);
  return Utf8ToUnicode(std::string_view(text, std::strlen(text)));
}

std::u16string TZESymbols::UnitName(std::uint32_t unit) const {
  return String(ReadU32(FData, FUnitTable + 4 * unit));
}

// Every function ends at or below 2^32 (checked by Parse), so a larger RVA cannot lie in one.
std::optional<TZESymbol> TZESymbols::Find(std::uint64_t rva) const {
  if (FFunctionCount == 0 || rva > UINT32_MAX)
    return std::nullopt;
  // The last function that starts at or before `rva`.
  std::size_t low = 0;
  std::size_t high = FFunctionCount;
  // Upper-bound search: low becomes the number of functions starting at or before rva. With starts
  // 0x1000, 0x2000, 0x3000 and rva 0x2500, low is 2 and the candidate is index 1.
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (FunctionField(middle, kStart) <= rva)
      low = middle + 1;
    else
      high = middle;
  }
  if (low == 0)
    return std::nullopt;
  const std::size_t index = low - 1;
  const std::uint64_t start = FunctionField(index, kStart);
  if (rva - start >= FunctionField(index, kSize))
    return std::nullopt;

  const std::size_t rows = FunctionField(index, kRows);
  const std::size_t rowsEnd = index + 1 < FFunctionCount ? FunctionField(index + 1, kRows) : FLineTableSize;
  std::uint32_t unit = FunctionField(index, kUnit);
  std::int64_t line = FunctionField(index, kFirstLine);
  TRowReader reader(std::span<const std::uint8_t>(FData).subspan(FLineTable + rows, rowsEnd - rows), unit,
                    line);
  while (!reader.AtEnd()) {
    std::uint64_t offset = 0;
    std::uint32_t rowUnit = 0;
    std::int64_t rowLine = 0;
    if (!reader.Next(offset, rowUnit, rowLine) || start + offset > rva)
      break;
    unit = rowUnit;
    line = rowLine;
  }

  TZESymbol symbol;
  symbol.FunctionStart = start;
  symbol.Function = String(FunctionField(index, kName));
  symbol.Unit = UnitName(unit);
  symbol.Line = static_cast<int>(line);
  symbol.FunctionUnit = UnitName(FunctionField(index, kUnit));
  symbol.FunctionLine = static_cast<int>(FunctionField(index, kFirstLine));
  return symbol;
}

bool AddSymbolInfo(TZEStackLine& line, const TZESymbols& symbols, std::uint64_t moduleBase,
                   TZESymbolLookup lookup) {
  // The RVA is not checked against the module's size here; Find returns nothing for any RVA
  // outside every function.
  if (line.Address < moduleBase)
    return false;
  std::uint64_t rva = line.Address - moduleBase;
  if (lookup == TZESymbolLookup::Return) {
    // A return address follows its call, so the byte before it belongs to the call: a return at
    // RVA 0x1005 looks up 0x1004. RVA 0 has no byte before it.
    if (rva == 0)
      return false;
    --rva;
  }
  const std::optional<TZESymbol> symbol = symbols.Find(rva);
  if (!symbol)
    return false;
  // Converted back from an RVA to an address in the loaded module.
  line.FunctionStart = moduleBase + symbol->FunctionStart;
  line.Function = symbol->Function;
  line.Unit = symbol->Unit;
  line.Line = symbol->Line;
  // A line relative to the function's first is only told where it means something: in the same file, and not
  // before that first line (code of an earlier line moved behind it by the compiler).
  line.FunctionLine =
      symbol->Unit == symbol->FunctionUnit && symbol->Line >= symbol->FunctionLine ? symbol->FunctionLine : 0;
  return true;
}
