#pragma once
// The layout of the program's own symbol data, which the build (tools/symbols, zesym) extracts from the
// linked program's line tables and stores in the program as the RCDATA resource "ZESYMBOLS"; the reporter
// reads it (ZESymbols.h) to name the function, source file and line of each call-stack line in the program's
// own code.
//
// All numbers are little-endian; addresses are relative to the image base (RVAs), so the data holds whatever
// the base the program is loaded at. Offsets count from the start of the data.
//
//   header (kSymbolHeaderSize bytes)
//     0  "ZESY"
//     4  u16  format version (kSymbolFormatVersion); a reader rejects any other
//     6  u16  header size
//     8  u32  flags (kSymbolFlag64Bit: x86-64 code, else x86)
//    12  u32  function count      16  u32  function table offset
//    20  u32  unit count          24  u32  unit table offset
//    28  u32  line table offset   32  u32  line table size
//    36  u32  string table offset 40  u32  string table size
//   function table: one entry of kSymbolFunctionSize bytes per function, sorted by start, not overlapping
//     0  u32  start (RVA)          4  u32  size in bytes (> 0)
//     8  u32  name (string offset) 12 u32  unit of the function's first line (unit index)
//    16  u32  the function's first line
//    20  u32  offset of its rows in the line table; they end where the next function's rows begin (the last
//             function's at the table's end), so these offsets never decrease
//   unit table: one u32 string offset per source file (its path within the project, '/' separated)
//   line table: per function, rows that change the line in effect from an address on. The state starts as
//     (function start, the function's unit, its first line); each row is
//       ULEB128 (address delta from the previous row << 1 | unit changes), [ULEB128 unit index if it
//       changes], SLEB128 line delta
//     and applies from its address (which stays inside the function) to the next row's. Code of the function
//     that comes from outside the project (inlined library code) has no rows of its own: it counts to the
//     line before it.
//   string table: NUL-terminated UTF-8 strings; the table ends with a NUL.

#include <cstddef>
#include <cstdint>

inline constexpr char kSymbolMagic[4] = {'Z', 'E', 'S', 'Y'};
inline constexpr std::uint16_t kSymbolFormatVersion = 1;
inline constexpr std::size_t kSymbolHeaderSize = 44;
inline constexpr std::size_t kSymbolFunctionSize = 24;
inline constexpr std::uint32_t kSymbolFlag64Bit = 1;

// The resource's name; its type is RT_RCDATA.
inline constexpr char16_t kSymbolResourceName[] = u"ZESYMBOLS";
