/*
 * Builds a symbol table of a PE program's functions from the output of three external tools. nm
 * lists the defined symbols, c++filt demangles all their names in one batch, and objdump's decoded
 * DWARF lines give addresses with file and line. ExtractSymbols runs the tools through popen in
 * that order, and BuildSymbolTable joins their parsed results. It keeps symbols in executable
 * sections and gives each function the range up to the next symbol. It then attaches only line
 * rows whose file lies under one of the project roots.
 */
#include "Extract.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Splits on any run of whitespace, so repeated spaces give no empty words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;)
    words.push_back(word);
  return words;
}

// Accepts either case and rejects the empty string, so a bare "0x" is not taken as an address.
bool IsHex(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Single-quotes text for the shell; an embedded quote closes the quoting, adds an escaped quote
// and reopens it, so a'b becomes 'a'\''b'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// Reads the command's whole standard output. A nonzero status from pclose, including the command's
// own failing exit, makes the call fail even though output was read.
bool Run(const std::string& command, std::string& output, std::string& error) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    error = "cannot run " + command;
    return false;
  }
  char buffer[65536];
  std::size_t count = 0;
  output.clear();
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, count);
  if (pclose(pipe) != 0) {
    error = "failed: " + command;
    return false;
  }
  return true;
}

// The path inside one of `roots`, relative to it; empty when the file lies outside them.
std::string ProjectPath(const std::string& file, const std::vector<fs::path>& roots) {
  // Roots are tried in order and the first match wins. An absolute /src/a/b.cpp under root /src
  // gives a/b.cpp. A path outside the root starts with "..", and the root itself gives ".". A
  // relative path counts when it names an existing file below a root, and it is returned
  // unchanged.
  const fs::path path = fs::path(file).lexically_normal();
  for (const fs::path& root : roots) {
    if (path.is_absolute()) {
      const fs::path relative = path.lexically_relative(root);
      if (!relative.empty() && *relative.begin() != ".." && *relative.begin() != ".")
        return relative.generic_string();
    } else if (std::error_code e; fs::is_regular_file(root / path, e)) {
      return path.generic_string();
    }
  }
  return {};
}

}  // namespace

// Keeps only lines of exactly three words: a hex address, a one-letter type and a name. Lines of
// other shapes, such as a name containing spaces, are skipped.
std::vector<TNmSymbol> ParseNm(const std::string& text) {
  std::vector<TNmSymbol> symbols;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    const std::vector<std::string> words = Words(line);
    if (words.size() != 3 || !IsHex(words[0]) || words[1].size() != 1)
      continue;
    symbols.push_back(TNmSymbol{std::stoull(words[0], nullptr, 16), words[1][0], words[2]});
  }
  return symbols;
}

// Works in two passes. The first collects rows with the header then in force, plus every full path
// seen for each base name. The second resolves each row's file once all headers are known, because
// a header naming a file may come after its rows.
std::vector<TLineRow> ParseDecodedLines(const std::string& text) {
  // A row names its file without directory; the section header before it names the whole path, but not
  // always the row's own file (a unit's header names the unit while its first rows may lie in a header
  // file), so every header seen gives paths for such rows.
  struct TRawRow {
    std::uint64_t Address;
    std::string Header;
    std::string Name;
    int Line;
  };
  std::vector<TRawRow> raw;
  std::map<std::string, std::set<std::string>> pathsOfName;
  std::string header;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    // Trailing spaces and a carriage return are trimmed so that a header's final ':' is the line's
    // last character.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    const std::vector<std::string> words = Words(line);
    // The address is the first word made of "0x" and hex digits. The words before it are the file
    // name and then the line number.
    const auto address = std::find_if(words.begin(), words.end(), [](const std::string& w) {
      return w.starts_with("0x") && IsHex(w.substr(2));
    });
    if (address == words.end()) {
      // A header is a line ending in ':' with no space, other than the "Contents of" line.
      if (!line.empty() && line.back() == ':' && !line.starts_with("Contents of ") &&
          line.find(' ') == std::string::npos) {
        header = line.substr(0, line.size() - 1);
        if (header.starts_with("CU: "))
          header = header.substr(4);
        pathsOfName[BaseName(header)].insert(header);
      }
      continue;
    }
    // A row needs at least a name word and a line word before the address.
    if (address - words.begin() < 2 || address[-1] == "-")
      continue;  // the end of a sequence
    int number = 0;
    // A non-numeric word before the address drops the row instead of failing the whole parse.
    try {
      number = std::stoi(address[-1]);
    } catch (...) {
      continue;
    }
    // A file name that contains spaces is rebuilt from all the words before the line number.
    std::string name = words.front();
    for (auto w = words.begin() + 1; w != address - 1; ++w)
      name += " " + *w;
    raw.push_back(TRawRow{std::stoull(address->substr(2), nullptr, 16), header, name, number});
  }
  std::vector<TLineRow> rows;
  for (TRawRow& row : raw) {
    std::string file = row.Header;
    // When the row's file differs from its header's, the full path is used only if exactly one
    // header had that base name. With headers a/x.h and b/x.h, a row "x.h" stays "x.h".
    if (BaseName(file) != row.Name) {
      const auto paths = pathsOfName.find(row.Name);
      file = paths != pathsOfName.end() && paths->second.size() == 1 ? *paths->second.begin() : row.Name;
    }
    if (row.Address != 0)
      rows.push_back(TLineRow{row.Address, file, row.Line});
  }
  return rows;
}

// Shortens a demangled name for reports. Standard string types get their common names and
// anonymous namespaces vanish. A trailing @digits is cut, and '::' outside '<>' and '()' becomes
// '.'. So "ns::F(std::__cxx11::basic_string<char, ...>)" becomes "ns.F(std::string)".
std::string ReportName(const std::string& demangled) {
  std::string name = demangled;
  // The standard strings by their usual names: spelt out they make up most of the names' bytes.
  static const std::pair<std::string, std::string> kShort[] = {
      {"(anonymous namespace)::", ""},
      {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"},
      {"std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> >",
       "std::u16string"},
      {"std::__cxx11::basic_string<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t> >",
       "std::wstring"},
      {"std::__cxx11::", "std::"}};
  // The full string types come before the bare "std::__cxx11::" entry; if that prefix were
  // stripped first, the longer patterns could no longer match.
  for (const auto& [longName, shortName] : kShort)
    for (std::size_t at; (at = name.find(longName)) != std::string::npos;)
      name.replace(at, longName.size(), shortName);
  // "> >" as C++ writes it since 2011.
  for (std::size_t at; (at = name.find(" >")) != std::string::npos;)
    name.erase(at, 1);
  // stdcall functions of C: "Name@bytes".
  const std::size_t at = name.rfind('@');
  // Only all-digit text after the last '@' is cut, so "Func@12" becomes "Func".
  if (at != std::string::npos && at + 1 < name.size() &&
      name.find_first_not_of("0123456789", at + 1) == std::string::npos)
    name.erase(at);
  std::string out;
  int depth = 0;
  // depth counts the open '<' and '(' so that only the scope separators of the outermost name are
  // rewritten.
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(')
      ++depth;
    else if ((c == '>' || c == ')') && depth > 0)
      --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':' &&
        !std::string_view(name).substr(0, i).ends_with("operator")) {
      out += '.';
      ++i;
      continue;
    }
    out += c;
  }
  return out;
}

// Builds one function per code symbol start. Each function spans to the next start in its section,
// or to the section's end. It is kept only if a row in that span belongs to the project and has a
// positive line.
TSymbolTable BuildSymbolTable(const TPeImage& image, const std::vector<TNmSymbol>& symbols,
                              const std::vector<std::string>& names, const std::vector<TLineRow>& rows,
                              const std::vector<fs::path>& roots) {
  TSymbolTable table;
  table.Is64Bit = image.Is64Bit;

  // Code sections bound every function; each function ends where the next symbol of code begins.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> code;
  // A section counts as code when it carries either the code flag or the execute flag.
  for (const TPeSection& section : image.Sections)
    if (section.Characteristics & (kPeSectionCode | kPeSectionExecute))
      code.emplace_back(section.VirtualAddress, section.VirtualAddress + section.VirtualSize);
  const auto sectionOf = [&code](std::uint64_t rva) -> const std::pair<std::uint32_t, std::uint32_t>* {
    for (const auto& range : code)
      if (rva >= range.first && rva < range.second)
        return &range;
    return nullptr;
  };
  std::map<std::uint32_t, std::string> starts;  // the first name at each address
  // Symbols and names pair up by index; ExtractSymbols makes sure both have the same count.
  for (std::size_t i = 0; i < symbols.size() && i < names.size(); ++i) {
    const TNmSymbol& symbol = symbols[i];
    // An address below ImageBase cannot become an RVA, so the symbol is skipped.
    if (symbol.Address < image.ImageBase || symbol.Name.starts_with("."))
      continue;
    const std::uint64_t rva = symbol.Address - image.ImageBase;
    // Only the nm types T, t, W and w are kept: global or local text symbols and weak symbols.
    if (sectionOf(rva) == nullptr || std::string("TtWw").find(symbol.Type) == std::string::npos)
      continue;
    // i686 names of C carry the underscore of that platform's convention, which c++filt leaves on.
    const bool decorated = !image.Is64Bit && names[i] == symbol.Name && symbol.Name.starts_with("_");
    // A name that c++filt left unchanged on a 32-bit image loses its leading underscore, so
    // "_main" gives "main". emplace keeps the first name at an address, and later aliases are
    // ignored.
    starts.emplace(static_cast<std::uint32_t>(rva), decorated ? names[i].substr(1) : names[i]);
  }

  // Rows by address; of several at one address the first gives a function's first line, the last is in
  // effect.
  struct TRow {
    std::uint32_t Rva;
    std::string Unit;  // empty outside the project
    int Line;
  };
  std::vector<TRow> sorted;
  std::map<std::string, std::string> projectPaths;
  for (const TLineRow& row : rows) {
    if (row.Address < image.ImageBase || sectionOf(row.Address - image.ImageBase) == nullptr)
      continue;
    // ProjectPath may query the file system, so each distinct file is resolved once and then
    // cached.
    auto [known, added] = projectPaths.emplace(row.File, std::string());
    if (added)
      known->second = ProjectPath(row.File, roots);
    sorted.push_back(
        TRow{static_cast<std::uint32_t>(row.Address - image.ImageBase), known->second, row.Line});
  }
  // stable_sort keeps rows at one address in objdump's order, which the first-row and last-row
  // rules below depend on.
  std::stable_sort(sorted.begin(), sorted.end(), [](const TRow& a, const TRow& b) { return a.Rva < b.Rva; });

  std::map<std::string, std::uint32_t> units;
  // Units are numbered in order of first use, and each index is the unit's position in
  // table.Units.
  const auto unitIndex = [&](const std::string& unit) {
    const auto [it, added] = units.emplace(unit, static_cast<std::uint32_t>(table.Units.size()));
    if (added)
      table.Units.push_back(unit);
    return it->second;
  };
  for (auto symbol = starts.begin(); symbol != starts.end(); ++symbol) {
    const std::uint32_t start = symbol->first;
    const auto next = std::next(symbol);
    // sectionOf(start) is never null here, because every start passed that test when it was
    // collected. With starts 0x1000 and 0x1040 in a section ending at 0x2000, the first function
    // is 0x40 bytes and the second runs to 0x2000.
    const std::uint32_t end = next != starts.end() && next->first < sectionOf(start)->second
                                  ? next->first
                                  : sectionOf(start)->second;
    // The first row at or after the function's start.
    auto row = std::lower_bound(sorted.begin(), sorted.end(), start,
                                [](const TRow& r, std::uint32_t rva) { return r.Rva < rva; });
    // A function of the library that our code was inlined into (a std::function invoker around a lambda)
    // counts as ours from its first line of our code on: the lines there are what a report must name.
    const auto own = std::find_if(
        row, sorted.end(), [end](const TRow& r) { return r.Rva >= end || (!r.Unit.empty() && r.Line > 0); });
    // A function with no project row in its span is left out of the table entirely.
    if (own == sorted.end() || own->Rva >= end)
      continue;
    TSymbolFunction function;
    function.Start = start;
    function.Size = end - start;
    function.Name = ReportName(symbol->second);
    function.Unit = unitIndex(own->Unit);
    function.FirstLine = own->Line;
    for (; row != sorted.end() && row->Rva < end; ++row) {
      if (row->Unit.empty() || row->Line <= 0)
        continue;
      // Of several project rows at one address only the last, the one in effect, is kept; a later
      // row from outside the project does not displace it.
      const auto later = std::next(row);
      if (later != sorted.end() && later->Rva == row->Rva && !later->Unit.empty())
        continue;  // not the last own row at this address
      function.Rows.push_back(TSymbolRow{row->Rva, unitIndex(row->Unit), row->Line});
    }
    table.Functions.push_back(std::move(function));
  }
  return table;
}

bool ExtractSymbols(const TExtractTools& tools, const std::string& program, const TPeImage& image,
                    const std::vector<fs::path>& roots, const fs::path& scratch, TSymbolTable& table,
                    std::string& error) {
  std::string nmText;
  if (!Run(Quote(tools.Nm) + " --defined-only " + Quote(program), nmText, error))
    return false;
  const std::vector<TNmSymbol> symbols = ParseNm(nmText);

  // One c++filt run for every name, line by line.
  const fs::path mangled = scratch.string() + ".names";
  {
    // The names go through a file, one per line, so that a single c++filt run handles all of them
    // and each output line matches one symbol.
    std::ofstream file(mangled, std::ios::binary | std::ios::trunc);
    for (const TNmSymbol& symbol : symbols)
      file << symbol.Name << '\n';
    if (!file) {
      error = "cannot write " + mangled.string();
      return false;
    }
  }
  std::string demangledText;
  const bool demangled = Run(Quote(tools.CxxFilt) + " -p < " + Quote(mangled.string()), demangledText, error);
  std::error_code ignored;
  // The names file is removed whether or not c++filt succeeded.
  fs::remove(mangled, ignored);
  if (!demangled)
    return false;
  std::vector<std::string> names;
  std::istringstream stream(demangledText);
  for (std::string line; std::getline(stream, line);)
    names.push_back(line);
  // The counts must match, because BuildSymbolTable pairs names with symbols by index.
  if (names.size() != symbols.size()) {
    error = "c++filt gave " + std::to_string(names.size()) + " names for " + std::to_string(symbols.size());
    return false;
  }

  std::string lineText;
  if (!Run(Quote(tools.Objdump) + " --dwarf=decodedline " + Quote(program), lineText, error))
    return false;
  table = BuildSymbolTable(image, symbols, names, ParseDecodedLines(lineText), roots);
  // An empty table means no function had a project row with a line.
  if (table.Functions.empty()) {
    error = "no function of the project's own code has lines: was the program compiled with line tables?";
    return false;
  }
  return true;
}
