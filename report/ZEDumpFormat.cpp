/*
 * Turns a register set and a stretch of stack memory into UTF-16 text for the bug report, with
 * lines joined by CR LF and every number written through Hex.
 */
#include "ZEDumpFormat.h"

#include <algorithm>

#include "ZEReportFormat.h"

std::u16string FormatRegisters(const TZERegisters& registers) {
  static constexpr std::array<std::u16string_view, 9> kNarrow{u"eax", u"ebx", u"ecx", u"edx", u"esi",
                                                              u"edi", u"eip", u"esp", u"ebp"};
  static constexpr std::array<std::u16string_view, 9> kWide{u"rax", u"rbx", u"rcx", u"rdx", u"rsi",
                                                            u"rdi", u"rip", u"rsp", u"rbp"};
  // Both name tables index the same Values slots, so Values[6] prints as eip for a narrow set and
  // as rip for a wide one.
  const auto& names = registers.Wide ? kWide : kNarrow;
  std::u16string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0)
      text += u"\r\n";
    text += std::u16string(names[i]) + u" = " + Hex(registers.Values[i], registers.Wide ? 16 : 8);
  }
  return text;
}

std::u16string FormatStackDump(std::uint64_t address, std::span<const std::uint8_t> bytes,
                               int addressDigits) {
  constexpr std::size_t kPerLine = 16;
  constexpr std::size_t kLines = 20;
  // At most 320 bytes (20 lines of 16) are shown; anything past that is dropped, and an empty span
  // gives an empty string.
  bytes = bytes.first(std::min(bytes.size(), kPerLine * kLines));
  std::u16string text;
  for (std::size_t start = 0; start < bytes.size(); start += kPerLine) {
    const auto line = bytes.subspan(start, std::min(kPerLine, bytes.size() - start));
    if (start > 0)
      text += u"\r\n";
    text += Hex(address + start, addressDigits) + u"  ";
    std::u16string characters;
    for (std::size_t i = 0; i < kPerLine; ++i) {
      // A short last line, say 5 bytes, pads each missing column with three spaces and puts two
      // spaces where "- " would go, so its character column still lines up with full lines.
      if (i == 8)
        text += i < line.size() ? u"- " : u"  ";
      if (i >= line.size()) {
        text += u"   ";
        continue;
      }
      text += Hex(line[i], 2) + u' ';
      characters += line[i] >= 32 && line[i] <= 126 ? static_cast<char16_t>(line[i]) : u'.';
    }
    text += u' ' + characters;
  }
  return text;
}
