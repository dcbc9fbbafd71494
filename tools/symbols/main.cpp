// zesym: gives a linked program its own symbol data for the bug report's call stacks.
//
//   zesym embed --nm NM --objdump OBJDUMP --c++filt CXXFILT --root DIR... --linked COPY PROGRAM
//       Keeps the program as linked in COPY, reads the functions and lines of the project's own code from it
//       (sources inside a --root directory) and writes PROGRAM anew: the symbol data as the RCDATA resource
//       "ZESYMBOLS", no debug sections, no symbol table, and every section before the resources unmoved
//       (checked before PROGRAM is replaced).
//   zesym verify LINKED SHIPPED
//       Checks that SHIPPED is LINKED with the symbol data embedded so.
//
// Errors go to standard error; the exit code is then 1, and 2 for wrong usage.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Extract.h"
#include "OutputFile.h"
#include "PeImage.h"
#include "SymbolWriter.h"
#include "ZESymbolData.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

const std::u16string kResourceName(kSymbolResourceName);

int Usage() {
  std::cerr << "usage: zesym embed --nm NM --objdump OBJDUMP --c++filt CXXFILT --root DIR... --linked COPY "
               "PROGRAM\n"
               "       zesym verify LINKED SHIPPED\n";
  return kUsageError;
}

int Fail(const std::string& what) {
  std::cerr << "zesym: " << what << "\n";
  return kFailure;
}

std::optional<TPeImage> ReadImage(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot read";
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::optional<TPeImage> image = ReadPeImage(std::move(bytes), error);
  if (!image)
    error = path + ": " + error;
  return image;
}

int Embed(const std::vector<std::string>& args) {
  TExtractTools tools;
  std::vector<fs::path> roots;
  std::string linkedCopy;
  std::string program;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--nm" && hasValue)
      tools.Nm = args[++i];
    else if (arg == "--objdump" && hasValue)
      tools.Objdump = args[++i];
    else if (arg == "--c++filt" && hasValue)
      tools.CxxFilt = args[++i];
    else if (arg == "--root" && hasValue)
      roots.push_back(fs::absolute(args[++i]).lexically_normal());
    else if (arg == "--linked" && hasValue)
      linkedCopy = args[++i];
    else if (program.empty() && !arg.starts_with("--"))
      program = arg;
    else
      return Usage();
  }
  if (tools.Nm.empty() || tools.Objdump.empty() || tools.CxxFilt.empty() || roots.empty() ||
      linkedCopy.empty() || program.empty())
    return Usage();

  std::string error;
  std::error_code code;
  fs::copy_file(program, linkedCopy, fs::copy_options::overwrite_existing, code);
  if (code)
    return Fail(linkedCopy + ": " + code.message());
  const std::optional<TPeImage> linked = ReadImage(linkedCopy, error);
  if (!linked)
    return Fail(error);
  TSymbolTable table;
  if (!ExtractSymbols(tools, linkedCopy, *linked, roots, program + ".zesym", table, error))
    return Fail(program + ": " + error);
  const std::vector<std::uint8_t> data = WriteSymbolData(table);
  const std::optional<std::vector<std::uint8_t>> shipped =
      EmbedPeResource(*linked, kPeResourceRcData, kResourceName, data, error);
  if (!shipped)
    return Fail(program + ": " + error);
  const std::optional<TPeImage> check = ReadPeImage(*shipped, error);
  if (!check || !VerifyPeEmbedding(*linked, *check, kPeResourceRcData, kResourceName, data, error))
    return Fail(program + ": the rewritten program fails its check: " + error);
  if (const std::string failure = WriteOutputFile(program, *shipped, true); !failure.empty())
    return Fail(failure);
  std::cout << "zesym: " << program << ": " << table.Functions.size() << " functions in "
            << table.Units.size() << " source files, " << data.size() << " bytes of symbol data; "
            << linked->Bytes.size() << " bytes as linked, " << shipped->size() << " shipped\n";
  return 0;
}

int Verify(const std::vector<std::string>& args) {
  if (args.size() != 2)
    return Usage();
  std::string error;
  const std::optional<TPeImage> linked = ReadImage(args[0], error);
  const std::optional<TPeImage> shipped = linked ? ReadImage(args[1], error) : std::nullopt;
  if (!shipped)
    return Fail(error);
  const auto data = FindPeResource(*shipped, kPeResourceRcData, kResourceName, error);
  if (!data || !VerifyPeEmbedding(*linked, *shipped, kPeResourceRcData, kResourceName, *data, error))
    return Fail(args[1] + ": " + error);
  std::cout << "zesym: " << args[1] << " is " << args[0] << " with " << data->size()
            << " bytes of symbol data\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2)
    return Usage();
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "embed")
    return Embed(args);
  if (command == "verify")
    return Verify(args);
  return Usage();
}
