/*
 * Runs objdump through a shell pipe and reads its listing line by line into ascending symbol
 * addresses and instructions with address, byte count and text. NormalizeObjdumpText rewrites each
 * hex address followed by " <symbol>" as "0x" plus the address and passes the result to
 * NormalizeBlanks, which leaves one space per run of blanks and none at the end.
 */
#include "ObjdumpListing.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
// Lets unique_ptr close the pipe with pclose on every return path.
struct TPipeCloser {
  void operator()(FILE* pipe) const { pclose(pipe); }
};

// Lowercase only, as objdump writes its hex.
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
}  // namespace

std::string NormalizeBlanks(const std::string& text) {
  std::string result;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    // A blank is dropped at the start or after another blank and a tab becomes a space, so "a\t b
    // " becomes "a b " before the trailing space is trimmed.
    if (blank && (result.empty() || result.back() == ' ')) {
      continue;
    }
    result += blank ? ' ' : c;
  }
  while (!result.empty() && result.back() == ' ') {
    result.pop_back();
  }
  return result;
}

std::string NormalizeObjdumpText(const std::string& text) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t open = text.find(" <"); open != std::string::npos; open = text.find(" <", open + 1)) {
    const std::size_t close = text.find('>', open);
    std::size_t digits = open;
    // Walks back over the hex digits before " <", never past the end of the previous replacement.
    while (digits > start && IsHexDigit(text[digits - 1])) {
      --digits;
    }
    // Skipped when no '>' follows, no digit precedes, or the digits are glued to something other
    // than a space or comma, as in "0x1f <x>" where 'x' precedes "1f".
    if (close == std::string::npos || digits == open ||
        (digits > 0 && text[digits - 1] != ' ' && text[digits - 1] != ',')) {
      continue;
    }
    // "call   140001000 <Fail>" becomes "call   0x140001000"; the symbol up to '>' is dropped.
    result += text.substr(start, digits - start) + "0x" + text.substr(digits, open - digits);
    start = close + 1;
    // The next search starts after the '>' just consumed.
    open = close;
  }
  return NormalizeBlanks(result + text.substr(start));
}

std::optional<TObjdumpListing> RunObjdump(const std::string& objdump, const std::string& program,
                                          std::string& error) {
  // Paths are put in single quotes for the shell, and stderr is merged so that an objdump
  // complaint arrives as an ordinary line.
  const std::string command =
      "'" + objdump + "' -d -z -M intel --insn-width=16 -j .text '" + program + "' 2>&1";
  std::unique_ptr<FILE, TPipeCloser> pipe(popen(command.c_str(), "r"));
  if (!pipe) {
    error = "cannot run " + command;
    return std::nullopt;
  }
  TObjdumpListing listing;
  std::string line;
  char buffer[4096];
  while (std::fgets(buffer, sizeof(buffer), pipe.get()) != nullptr) {
    line = buffer;
    if (!line.empty() && line.back() == '\n') {
      line.pop_back();
    }
    // "0000000140001000 <name>:" starts a symbol.
    if (!line.empty() && IsHexDigit(line[0]) && line.find(" <") != std::string::npos && line.back() == ':') {
      // The address is the hex text up to the first space.
      listing.Symbols.push_back(std::stoull(line.substr(0, line.find(' ')), nullptr, 16));
      continue;
    }
    // "   140001000:\tc3                   \tret" is an instruction: address, bytes, text.
    const auto colon = line.find(":\t");
    // Headers, section titles and other lines that do not start with a blank and hold ":\t" are
    // skipped.
    if (line.empty() || line[0] != ' ' || colon == std::string::npos) {
      continue;
    }
    const auto tab = line.find('\t', colon + 2);
    TObjdumpInstruction instruction;
    instruction.Address = std::stoull(line.substr(0, colon), nullptr, 16);
    const std::string bytes =
        line.substr(colon + 2, tab == std::string::npos ? std::string::npos : tab - colon - 2);
    // Two hex digits make one byte, so "48 89 e5" gives a length of 3.
    instruction.Length = static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), IsHexDigit)) / 2;
    instruction.Text = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    listing.Instructions.push_back(instruction);
  }
  if (listing.Instructions.empty()) {
    // The last line read is added, which for a failed run holds objdump's message since stderr is
    // merged.
    error = "objdump listed no instruction: " + command + "\n" + line;
    return std::nullopt;
  }
  std::sort(listing.Symbols.begin(), listing.Symbols.end());
  return listing;
}
