/*
 * WriteSymbolData packs a TSymbolTable into one buffer: a fixed header, then function records,
 * unit name references, the encoded line rows, and a pool of zero-terminated strings. Names are
 * stored once in the pool and referenced by byte offset. Each function record holds the offset
 * where its rows begin in the line part. Rows are kept as deltas from the previous row, written as
 * variable-length integers.
 */
#include "SymbolWriter.h"

#include <algorithm>
#include <map>

#include "ZESymbolData.h"

namespace {

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.resize(out.size() + 4);
  PutU32(out, out.size() - 4, value);
}

// Seven bits per byte, lowest first, with the high bit set while more bytes follow; for example,
// 300 becomes 0xAC 0x02.
void AppendUnsigned(std::vector<std::uint8_t>& out, std::uint64_t value) {
  do {
    std::uint8_t byte = value & 0x7F;
    value >>= 7;
    if (value != 0)
      byte |= 0x80;
    out.push_back(byte);
  } while (value != 0);
}

// Stops once the remaining value is only sign bits and bit 6 of the last byte matches that sign;
// for example, -1 becomes 0x7F and 64 becomes 0xC0 0x00.
void AppendSigned(std::vector<std::uint8_t>& out, std::int64_t value) {
  for (;;) {
    const std::uint8_t byte = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
    const bool done = (value == 0 && !(byte & 0x40)) || (value == -1 && (byte & 0x40));
    out.push_back(done ? byte : static_cast<std::uint8_t>(byte | 0x80));
    if (done)
      return;
  }
}

// Each distinct string once.
class TStrings {
 public:
  // Returns the string's byte offset in the pool; a repeated string returns its first offset and
  // adds no bytes.
  std::uint32_t Add(const std::string& text) {
    const auto [it, added] = FOffsets.emplace(text, static_cast<std::uint32_t>(FBytes.size()));
    if (added) {
      FBytes.insert(FBytes.end(), text.begin(), text.end());
      FBytes.push_back(0);
    }
    return it->second;
  }
  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }

 private:
  std::map<std::string, std::uint32_t> FOffsets;
  std::vector<std::uint8_t> FBytes;
};

}  // namespace

std::vector<std::uint8_t> WriteSymbolData(const TSymbolTable& table) {
  TStrings strings;
  std::vector<std::uint8_t> functions;
  std::vector<std::uint8_t> lines;
  for (const TSymbolFunction& function : table.Functions) {
    AppendU32(functions, function.Start);
    AppendU32(functions, function.Size);
    AppendU32(functions, strings.Add(function.Name));
    AppendU32(functions, function.Unit);
    AppendU32(functions, static_cast<std::uint32_t>(function.FirstLine));
    AppendU32(functions, static_cast<std::uint32_t>(lines.size()));
    // Deltas start from the function's own start, unit and first line, so a row repeating that
    // state is skipped.
    std::uint32_t address = function.Start;
    std::uint32_t unit = function.Unit;
    int line = function.FirstLine;
    for (const TSymbolRow& row : function.Rows) {
      // A row that changes only the address adds nothing to the encoding.
      if (row.Unit == unit && row.Line == line)
        continue;
      const bool unitChanges = row.Unit != unit;
      // The address delta is shifted left one bit, and the low bit flags that a unit index
      // follows; for example, Rva 0x1010 after 0x1000 in the same unit gives 0x20. This relies on
      // the rows being ascending.
      AppendUnsigned(lines, (std::uint64_t{row.Rva} - address) << 1 | (unitChanges ? 1 : 0));
      if (unitChanges)
        AppendUnsigned(lines, row.Unit);
      AppendSigned(lines, std::int64_t{row.Line} - line);
      address = row.Rva;
      unit = row.Unit;
      line = row.Line;
    }
  }
  std::vector<std::uint8_t> units;
  for (const std::string& name : table.Units)
    AppendU32(units, strings.Add(name));
  // Gives the string part at least one byte when the table has no names.
  if (strings.Bytes().empty())
    strings.Add("");

  // The parts behind the header in this order, placed at offsets computed first (one allocation).
  const std::vector<std::uint8_t>* parts[] = {&functions, &units, &lines, &strings.Bytes()};
  std::uint32_t offsets[4] = {};
  std::size_t size = kSymbolHeaderSize;
  for (std::size_t i = 0; i < 4; ++i) {
    offsets[i] = static_cast<std::uint32_t>(size);
    size += parts[i]->size();
  }
  std::vector<std::uint8_t> out(size);
  for (std::size_t i = 0; i < 4; ++i)
    std::copy(parts[i]->begin(), parts[i]->end(), out.begin() + offsets[i]);
  std::copy(std::begin(kSymbolMagic), std::end(kSymbolMagic), out.begin());
  PutU16(out, 4, kSymbolFormatVersion);
  PutU16(out, 6, kSymbolHeaderSize);
  PutU32(out, 8, table.Is64Bit ? kSymbolFlag64Bit : 0);
  PutU32(out, 12, static_cast<std::uint32_t>(table.Functions.size()));
  PutU32(out, 16, offsets[0]);
  PutU32(out, 20, static_cast<std::uint32_t>(table.Units.size()));
  PutU32(out, 24, offsets[1]);
  PutU32(out, 28, offsets[2]);
  PutU32(out, 32, static_cast<std::uint32_t>(lines.size()));
  PutU32(out, 36, offsets[3]);
  PutU32(out, 40, static_cast<std::uint32_t>(strings.Bytes().size()));
  return out;
}
