/*
 * Turns stack lines into the report's text and checksums. FormatCallStack first gathers each
 * line's column texts with ColumnsOf, measures every column's widest entry with Widest, and then
 * writes one padded line per address. FormatCodeAddress writes one address in the same terms
 * without padding. The checksums chain CRC-32 steps: StackLineValue gives each line its seed,
 * StackChecksum folds a stack's lines in order, and CallStackChecksums combines the crashed thread
 * with the others.
 */
#include "ZECallStack.h"

#include <algorithm>

#include "ZEReportFormat.h"

namespace {

void PadRight(std::u16string& text, std::size_t width) {
  // The min keeps the count from wrapping: text already as long as `width` or longer is left as it
  // is.
  text.append(width - std::min(width, text.size()), u' ');
}

std::u16string PadLeft(const std::u16string& text, std::size_t width) {
  return std::u16string(width - std::min(width, text.size()), u' ') + text;
}

bool HasFunction(const TZEStackLine& line) {
  return !line.Function.empty();
}

std::uint64_t OffsetInFunction(const TZEStackLine& line) {
  // Without a known start the offset is 0; for example, address 0x401234 in a function starting at
  // 0x401200 gives 0x34.
  return line.Address - line.FunctionStart.value_or(line.Address);
}

int RelativeLine(const TZEStackLine& line) {
  return line.Line != 0 && line.FunctionLine != 0 ? line.Line - line.FunctionLine : 0;
}

// The text of every column of one line, before padding.
struct TColumns {
  std::u16string Offset;
  std::u16string Module;
  std::u16string Unit;
  std::u16string Line;
  std::u16string RelativeLine;
  std::u16string Function;
};

TColumns ColumnsOf(const TZEStackLine& line, const TZECallStackStyle& style) {
  TColumns c;
  if (line.FunctionStart)
    c.Offset = Hex(OffsetInFunction(line), 1);
  c.Module = line.Module.empty() ? u"???" : line.Module;
  c.Unit = line.Unit;
  // With relative lines, Line holds the absolute number and RelativeLine holds "+7". Without them,
  // the absolute number goes into the RelativeLine column and Line stays empty for every line, so
  // its width is 0.
  if (style.ShowRelLines) {
    if (line.Line != 0)
      c.Line = Decimal(line.Line);
    if (line.Line != 0 && line.FunctionLine != 0)
      c.RelativeLine = Decimal(RelativeLine(line)).insert(0, 1, u'+');
  } else if (line.Line != 0) {
    c.RelativeLine = Decimal(line.Line);
  }
  c.Function = line.Function;
  return c;
}

template <class Field>
std::size_t Widest(const std::vector<TColumns>& columns, Field field) {
  std::size_t width = 0;
  for (const TColumns& c : columns)
    width = std::max(width, (c.*field).size());
  return width;
}

}  // namespace

std::u16string FormatCallStack(std::span<const TZEStackLine> lines, const TZECallStackStyle& style,
                               const std::optional<std::u16string>& creatorTitle) {
  std::vector<TColumns> columns;
  for (const TZEStackLine& line : lines)
    columns.push_back(ColumnsOf(line, style));
  // The offset column appears only if the style asks for it and at least one line knows its
  // function start; the other lines then show only zeros.
  const bool offsets = style.ShowRelAddrs && std::ranges::any_of(lines, [](const TZEStackLine& line) {
                         return line.FunctionStart.has_value();
                       });
  const std::size_t offsetWidth = Widest(columns, &TColumns::Offset);
  // One more than the widest entry, so that a space always separates module from unit and unit
  // from line.
  const std::size_t moduleWidth = Widest(columns, &TColumns::Module) + 1;
  const std::size_t unitWidth = Widest(columns, &TColumns::Unit) + 1;
  const std::size_t lineWidth = Widest(columns, &TColumns::Line);
  const std::size_t relativeWidth = Widest(columns, &TColumns::RelativeLine);
  std::u16string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The title line goes before the last line; the check below then adds the CR LF that puts the
    // last line on its own.
    if (creatorTitle && i + 1 == lines.size())
      text += (text.empty() ? std::u16string() : std::u16string(u"\r\n")) + u">> created by " +
              *creatorTitle + u" at:";
    if (!text.empty())
      text += u"\r\n";
    const TColumns& c = columns[i];
    text += Hex(lines[i].Address, style.AddressDigits) + u' ';
    if (offsets) {
      std::u16string offset = c.Offset;
      // Zero-filled to the widest offset, so "34" and "1A0" become "+034" and "+1A0", and a line
      // without a start becomes "+000".
      offset.insert(0, offsetWidth - offset.size(), u'0');
      text += u'+' + offset + u' ';
    }
    std::u16string module = c.Module;
    PadRight(module, moduleWidth);
    std::u16string unit = c.Unit;
    PadRight(unit, unitWidth);
    // Both line columns are right-aligned and followed by a space, so with an empty Line column
    // each line still keeps a leading space there.
    text += module + unit + PadLeft(c.Line, lineWidth) + u' ' + PadLeft(c.RelativeLine, relativeWidth) +
            u' ' + c.Function;
  }
  return text;
}

std::u16string FormatCodeAddress(const TZEStackLine& line, const TZECallStackStyle& style) {
  std::u16string text = Hex(line.Address, style.AddressDigits);
  if (!HasFunction(line))
    return text + (style.ShowRelAddrs ? u" +0 ???" : u" ???");
  if (style.ShowRelAddrs)
    text += u" +" + Hex(OffsetInFunction(line), 1);
  text += u' ' + (line.Module.empty() ? std::u16string(u"???") : line.Module) + u' ' + line.Unit + u' ';
  if (line.Line != 0)
    text += Decimal(line.Line) + u' ';
  if (style.ShowRelLines)
    text += Decimal(RelativeLine(line)).insert(0, 1, u'+') + u' ';
  return text + line.Function;
}

std::uint32_t Crc32Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  // The table is built once, on the first call (a function-local static), from the reflected
  // polynomial.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  for (const std::uint8_t b : bytes)
    crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc;
}

namespace {

// Folded to upper case (ASCII letters only), so that a name's spelling in the symbol data does not matter.
std::uint32_t UpdateWithName(std::uint32_t crc, std::u16string_view name) {
  // Each UTF-16 code unit is fed low byte first, after folding a to z.
  for (char16_t c : name) {
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - u'a' + u'A');
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8)};
    crc = Crc32Update(crc, bytes);
  }
  return crc;
}

std::uint32_t UpdateWithValue(std::uint32_t crc, std::uint32_t value) {
  // Fed as four bytes, lowest first.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16),
                                 static_cast<std::uint8_t>(value >> 24)};
  return Crc32Update(crc, bytes);
}

std::uint32_t StackChecksum(std::span<const TZEStackLine> lines) {
  // The first line's value is the seed rather than an initial CRC, and an empty stack gives 0.
  if (lines.empty())
    return 0;
  std::uint32_t crc = StackLineValue(lines.front());
  for (const TZEStackLine& line : lines.subspan(1))
    crc = UpdateWithValue(crc, StackLineValue(line));
  return crc;
}

}  // namespace

std::uint32_t StackLineValue(const TZEStackLine& line) {
  // Lines with no module or function give the address cut to its low 32 bits; all other lines seed
  // the CRC with their offset in the function.
  if (line.Module.empty() || !HasFunction(line))
    return static_cast<std::uint32_t>(line.Address);
  std::uint32_t crc = static_cast<std::uint32_t>(OffsetInFunction(line));
  crc = UpdateWithName(crc, line.Module);
  if (!line.Unit.empty())
    crc = UpdateWithName(crc, line.Unit);
  return UpdateWithName(crc, line.Function);
}

std::array<std::uint32_t, 3> CallStackChecksums(std::span<const TZEStackLine> crashed,
                                                const std::vector<std::vector<TZEStackLine>>& others) {
  // The first checksum is 0 for an empty crashed stack.
  const std::uint32_t first = crashed.empty() ? 0 : StackLineValue(crashed.front());
  const std::uint32_t second = StackChecksum(crashed);
  std::uint32_t third = second;
  // Stacks in which no line has a known line number are skipped, so the third checksum equals the
  // second when no other thread qualifies.
  for (const auto& stack : others)
    if (std::ranges::any_of(stack, [](const TZEStackLine& line) { return line.Line != 0; }))
      third = UpdateWithValue(third, StackChecksum(stack));
  return {first, second, third};
}

std::u16string FormatCallStackCrc(const std::array<std::uint32_t, 3>& checksums) {
  return u'$' + Hex(checksums[0], 8) + u", $" + Hex(checksums[1], 8) + u", $" + Hex(checksums[2], 8);
}
