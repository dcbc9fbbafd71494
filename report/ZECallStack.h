#pragma once
// A thread's call stack as the bug report writes it, one line per return address, innermost first, in columns
// (address, offset in the function, module, source file, line, line in the function, function); one address
// alone in the same terms; and the three checksums that recognise a repeated exception by its stacks.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// What is known of one code address. Names are empty when unknown, line numbers 0.
struct TZEStackLine {
  std::uint64_t Address = 0;
  std::optional<std::uint64_t> FunctionStart;
  std::u16string Module;  // the module's file name
  std::u16string Unit;    // the source file
  std::u16string Function;
  int Line = 0;
  int FunctionLine = 0;  // the function's first line
};

struct TZECallStackStyle {
  bool ShowRelAddrs = false;
  bool ShowRelLines = false;
  int AddressDigits = 8;  // 8 on 32-bit systems, 16 on 64-bit ones
};

// The lines of a stack. With a creator's title the last line is where the thread was created, and a line
// ">> created by <title> at:" goes before it.
std::u16string FormatCallStack(std::span<const TZEStackLine> lines, const TZECallStackStyle& style,
                               const std::optional<std::u16string>& creatorTitle = std::nullopt);

// One address on one line, such as the exception's location.
std::u16string FormatCodeAddress(const TZEStackLine& line, const TZECallStackStyle& style);

// CRC-32 (reflected, polynomial 0xEDB88320) continued over `bytes`, without inversion before or after.
std::uint32_t Crc32Update(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// A line's share of the checksums: for a named function the offset in it, mixed with the module, source file
// and function names (case folded), so that the same code gives the same value wherever it is loaded; else
// the address.
std::uint32_t StackLineValue(const TZEStackLine& line);

// The checksums of a report: the crashed thread's first line; that mixed with its further lines; that mixed
// with the second checksum of every other thread whose stack holds a known source line.
std::array<std::uint32_t, 3> CallStackChecksums(std::span<const TZEStackLine> crashed,
                                                const std::vector<std::vector<TZEStackLine>>& others);

// "$1234abcd, $..., $...".
std::u16string FormatCallStackCrc(const std::array<std::uint32_t, 3>& checksums);
