// The program's own symbol data at work: this test program carries it like Ovanta.exe, and names a return
// address in one of its own functions by that function, this file and the line of the call. And the shipped
// Ovanta.exe: it carries the data, and its code is where the linker put it.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Handles.h"
#include "WinText.h"
#include "ZESymbolsWin.h"

namespace symbols_test {

// Pairs a return address with the source line of the call that produced it.
struct TCallSite {
  std::uint64_t ReturnAddress;
  int Line;
};

// Because the function is kept out of line, __builtin_return_address(0) is the address just after
// the call inside the caller.
[[gnu::noinline]] std::uint64_t ReturnAddress() {
  return reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
}

// __LINE__ + 1 is the line that declares KnownFunction. The lookup tests expect this as the
// function's first line, so no line may be inserted between the two.
constexpr int kKnownFunctionLine = __LINE__ + 1;
[[gnu::noinline]] TCallSite KnownFunction() {
  const std::uint64_t address = ReturnAddress();  // the line a report must name
  // __LINE__ - 1 is the line of the ReturnAddress call, so this line must stay directly below that
  // call.
  const int line = __LINE__ - 1;
  return {address, line};
}

}  // namespace symbols_test

namespace {

// The unit name the lookups must report: the path of this file from the source root, written with
// forward slashes.
constexpr char16_t kThisUnit[] = u"tests/win/report/SymbolsWinTest.cpp";

std::uint64_t AddressOf(symbols_test::TCallSite (*function)()) {
  return reinterpret_cast<std::uintptr_t>(function);
}

// A Return lookup on an address just after a call must name the line of the call. It must also
// give the function's name with a dot separator, its first line and its start address.
TEST(SymbolsWin, AReturnAddressNamesItsFunctionFileAndTheCallsLine) {
  ASSERT_FALSE(ProgramSymbols().Empty());
  // The symbol data's width must match this build's pointer size.
  EXPECT_EQ(ProgramSymbols().Is64Bit(), sizeof(void*) == 8);
  const symbols_test::TCallSite site = symbols_test::KnownFunction();
  TZEStackLine line;
  line.Address = site.ReturnAddress;
  ASSERT_TRUE(AddSymbolInfo(line, ProgramSymbols(), ProgramBase(), TZESymbolLookup::Return));
  EXPECT_EQ(line.Function, u"symbols_test.KnownFunction");
  EXPECT_EQ(line.Unit, kThisUnit);
  EXPECT_EQ(line.Line, site.Line);
  EXPECT_EQ(line.FunctionLine, symbols_test::kKnownFunctionLine);
  EXPECT_EQ(line.FunctionStart, AddressOf(&symbols_test::KnownFunction));
}

// An Exact lookup on a function's entry address gives that same address as FunctionStart, along
// with its declaration line.
TEST(SymbolsWin, AFunctionsOwnAddressIsItsFirstLine) {
  TZEStackLine line;
  line.Address = AddressOf(&symbols_test::KnownFunction);
  ASSERT_TRUE(AddSymbolInfo(line, ProgramSymbols(), ProgramBase(), TZESymbolLookup::Exact));
  EXPECT_EQ(line.Function, u"symbols_test.KnownFunction");
  EXPECT_EQ(line.Unit, kThisUnit);
  EXPECT_EQ(line.FunctionStart, line.Address);
  EXPECT_EQ(line.FunctionLine, symbols_test::kKnownFunctionLine);
}

// Neither std::terminate, which is linked into this program, nor a kernel32 export counts as the
// project's code. For each, the lookup must return false, leave Function empty and FunctionStart
// unset, and keep the given Module.
TEST(SymbolsWin, CodeOfTheRunTimeAndOtherModulesStaysUnnamed) {
  const std::uint64_t addresses[] = {
      reinterpret_cast<std::uintptr_t>(&std::terminate),  // linked in, but not the project's
      reinterpret_cast<std::uintptr_t>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetTickCount")),
  };
  const std::u16string module = u"other.dll";
  for (const std::uint64_t address : addresses) {
    TZEStackLine line;
    line.Address = address;
    line.Module = module;
    EXPECT_FALSE(AddSymbolInfo(line, ProgramSymbols(), ProgramBase(), TZESymbolLookup::Exact));
    EXPECT_TRUE(line.Function.empty());
    EXPECT_FALSE(line.FunctionStart.has_value());
    EXPECT_EQ(line.Module, module);
  }
}

// Appends the relative path to this executable's directory, turning '/' into '\'. For example,
// C:\b\t.exe with "x/y.exe" gives C:\b\x\y.exe. Each char is widened on its own, so only ASCII
// paths come through unchanged.
std::u16string BesideThisProgram(const char* relative) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::u16string path = FromWide(self);
  path.erase(path.find_last_of(u"\\/") + 1);
  for (const char* c = relative; *c != 0; ++c)
    path += *c == '/' ? u'\\' : static_cast<char16_t>(*c);
  return path;
}

// A file that cannot be opened gives an empty vector, which Headers then rejects.
std::vector<char> FileBytes(const std::u16string& path) {
  std::ifstream file(WideText(path), std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The section table starts right after the optional header, whose size comes from the file header
// rather than from sizeof.
const IMAGE_SECTION_HEADER* Sections(const IMAGE_NT_HEADERS* headers) {
  return reinterpret_cast<const IMAGE_SECTION_HEADER*>(
      reinterpret_cast<const char*>(&headers->OptionalHeader) + headers->FileHeader.SizeOfOptionalHeader);
}

// Returns null when the file is too short for the DOS header, or when the NT headers at e_lfanew
// would run past its end.
const IMAGE_NT_HEADERS* Headers(const std::vector<char>& file) {
  if (file.size() < sizeof(IMAGE_DOS_HEADER))
    return nullptr;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(file.data());
  if (static_cast<std::size_t>(dos->e_lfanew) + sizeof(IMAGE_NT_HEADERS) > file.size())
    return nullptr;
  return reinterpret_cast<const IMAGE_NT_HEADERS*>(file.data() + dos->e_lfanew);
}

// Compares the shipped program with its ".debug.exe" counterpart. The image base, entry point and
// resource address must be the same, and the shipped file must have no COFF symbol table.
TEST(SymbolsWin, TheShippedProgramCarriesTheDataAndItsCodeUnmoved) {
  const std::u16string shippedPath = BesideThisProgram(OVANTA_PROGRAM_FROM_TEST);
  const std::vector<char> shipped = FileBytes(shippedPath);
  const std::vector<char> linked = FileBytes(BesideThisProgram(OVANTA_PROGRAM_FROM_TEST ".debug.exe"));
  const IMAGE_NT_HEADERS* shippedHeaders = Headers(shipped);
  const IMAGE_NT_HEADERS* linkedHeaders = Headers(linked);
  ASSERT_NE(shippedHeaders, nullptr);
  ASSERT_NE(linkedHeaders, nullptr);
  EXPECT_EQ(shippedHeaders->OptionalHeader.ImageBase, linkedHeaders->OptionalHeader.ImageBase);
  EXPECT_EQ(shippedHeaders->OptionalHeader.AddressOfEntryPoint,
            linkedHeaders->OptionalHeader.AddressOfEntryPoint);
  EXPECT_EQ(shippedHeaders->FileHeader.PointerToSymbolTable, 0u);
  const DWORD resources =
      linkedHeaders->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress;
  ASSERT_NE(resources, 0u);
  EXPECT_EQ(shippedHeaders->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress,
            resources);

  // Every section before the resources: same place, same bytes. Debug sections are gone.
  const IMAGE_SECTION_HEADER* shippedSections = Sections(shippedHeaders);
  const IMAGE_SECTION_HEADER* linkedSections = Sections(linkedHeaders);
  int compared = 0;
  // Walks the sections in order and stops at the first one that starts at or after the resources.
  // Each earlier section must have an identical header and identical raw bytes in both files.
  for (WORD i = 0; i < linkedHeaders->FileHeader.NumberOfSections; ++i) {
    const IMAGE_SECTION_HEADER& section = linkedSections[i];
    if (section.VirtualAddress >= resources)
      break;
    SCOPED_TRACE(std::string(reinterpret_cast<const char*>(section.Name), 8).c_str());
    ASSERT_LT(i, shippedHeaders->FileHeader.NumberOfSections);
    const IMAGE_SECTION_HEADER& other = shippedSections[i];
    EXPECT_EQ(std::memcmp(&section, &other, sizeof section), 0);
    // Checks that the shipped file holds the whole section before std::equal reads that range of
    // it.
    ASSERT_LE(section.PointerToRawData + section.SizeOfRawData, shipped.size());
    EXPECT_TRUE(std::equal(linked.begin() + section.PointerToRawData,
                           linked.begin() + section.PointerToRawData + section.SizeOfRawData,
                           shipped.begin() + other.PointerToRawData));
    ++compared;
  }
  EXPECT_GE(compared, 3);  // code, data and read-only data at least
  // The shipped file must be smaller because it lacks the debug sections.
  EXPECT_LT(shipped.size(), linked.size());

  // The data as Windows finds it, read by the reporter's own loader.
  TLibraryHandle program(LoadLibraryExW(WideText(shippedPath), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_NE(program.Get(), nullptr);
  const TZESymbols symbols = ModuleSymbols(program.Get());
  EXPECT_FALSE(symbols.Empty());
  EXPECT_EQ(symbols.Is64Bit(), sizeof(void*) == 8);
}

}  // namespace
