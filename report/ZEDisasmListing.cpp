#include "ZEDisasmListing.h"

#include <algorithm>
#include <vector>

namespace {
struct TZEListedInstruction {
  std::uint64_t Address = 0;
  TZEInstruction Instruction;
  std::optional<int> Line;
};

std::string AddressText(std::uint64_t address, TZECpuMode mode) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const int digits = mode == TZECpuMode::X64 ? 16 : 8;
  std::string text(digits, '0');
  for (int i = digits - 1; i >= 0; --i) {
    text[i] = kDigits[address & 15];
    address >>= 4;
  }
  return text;
}

std::u16string Widen(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

bool IsReturn(const TZEInstruction& instruction) {
  const std::string& mnemonic = instruction.Mnemonic;
  const auto last = mnemonic.rfind(' ');
  const std::string name = last == std::string::npos ? mnemonic : mnemonic.substr(last + 1);
  return name == "ret" || name == "retw" || name == "retf";
}

std::vector<TZEListedInstruction> Decode(const TZEDisasmFunction& function, std::uint64_t exceptionAddress,
                                         TZECpuMode mode, const IZELineLookup* lines) {
  std::vector<TZEListedInstruction> listed;
  std::size_t offset = 0;
  while (offset < function.Code.size()) {
    TZEListedInstruction entry;
    entry.Address = function.Start + offset;
    entry.Instruction = DecodeInstruction(function.Code.subspan(offset), entry.Address, mode);
    entry.Line = lines != nullptr ? lines->LineAt(entry.Address) : std::nullopt;
    offset += entry.Instruction.Length;
    listed.push_back(entry);
    if (!function.EndKnown && IsReturn(entry.Instruction) && entry.Address >= exceptionAddress) {
      break;
    }
  }
  return listed;
}
}  // namespace

// The marker column is the one after the address and a blank: column 10 behind the 8 digits of an i686
// address, column 18 behind the 16 digits of an x86-64 one, so that it stays in line with the instructions
// and is blank on every other line.
std::u16string DisassemblyListing(const TZEDisasmFunction& function, std::uint64_t exceptionAddress,
                                  TZECpuMode mode, int limitDisAsm, const IZELineLookup* lines) {
  const std::vector<TZEListedInstruction> listed = Decode(function, exceptionAddress, mode, lines);
  // The instruction that holds the exception address; none when it lies outside the listing.
  const auto failing = std::find_if(listed.begin(), listed.end(), [&](const TZEListedInstruction& entry) {
    return exceptionAddress >= entry.Address && exceptionAddress < entry.Address + entry.Instruction.Length;
  });
  const std::size_t before = static_cast<std::size_t>(failing - listed.begin());
  const std::size_t keep = static_cast<std::size_t>(std::max(limitDisAsm, 0));
  // Cut when more than 1.2 × limit lines precede the failing one (compared in tenths to stay in integers).
  const std::size_t first = (failing != listed.end() && before * 10 > keep * 12) ? before - keep : 0;

  std::size_t lineWidth = 0;
  for (const TZEListedInstruction& entry : listed) {
    if (entry.Line) {
      lineWidth = std::max(lineWidth, std::to_string(*entry.Line).size());
    }
  }

  std::u16string text =
      function.Name.empty() ? u"sub_" + Widen(AddressText(function.Start, mode)) : u"public " + function.Name;
  if (first > 0) {
    text += u"\r\n[...]";
  }
  for (std::size_t i = first; i < listed.size(); ++i) {
    const TZEListedInstruction& entry = listed[i];
    std::string line =
        AddressText(entry.Address, mode) + (i == before && failing != listed.end() ? " > " : "   ");
    if (lineWidth > 0) {
      const std::string number = entry.Line ? std::to_string(*entry.Line) : std::string();
      line += std::string(lineWidth - number.size(), ' ') + number + "  ";
    }
    text += u"\r\n" + Widen(line + entry.Instruction.Text());
  }
  return text;
}
