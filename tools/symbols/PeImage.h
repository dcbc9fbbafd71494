#pragma once
// Enough of the PE format to put a resource into a linked program without moving its code: the headers and
// sections, the resource tree, and the rewrite that rebuilds ".rsrc" with one more entry, moves the base
// relocations behind it and leaves out the debug sections and the symbol table.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct TPeSection {
  std::string Name;  // as stored (8 bytes at most, "/n" for a long name)
  std::uint32_t VirtualSize = 0;
  std::uint32_t VirtualAddress = 0;
  std::uint32_t RawSize = 0;
  std::uint32_t RawPointer = 0;
  std::uint32_t Characteristics = 0;
};

struct TPeImage {
  std::vector<std::uint8_t> Bytes;
  bool Is64Bit = false;
  std::uint64_t ImageBase = 0;
  std::size_t OptionalHeader = 0;  // file offset
  std::size_t SectionTable = 0;    // file offset
  std::uint32_t SectionAlignment = 0;
  std::uint32_t FileAlignment = 0;
  std::vector<TPeSection> Sections;

  // Entry `index` of the data directory: its address and size (0, 0 when absent).
  std::pair<std::uint32_t, std::uint32_t> Directory(std::size_t index) const;
  // The section that holds `rva`; null when none does.
  const TPeSection* SectionAt(std::uint32_t rva) const;
};

inline constexpr std::size_t kPeResourceDirectory = 2;
inline constexpr std::size_t kPeSecurityDirectory = 4;
inline constexpr std::size_t kPeRelocDirectory = 5;
inline constexpr std::uint32_t kPeResourceRcData = 10;
inline constexpr std::uint32_t kPeSectionCode = 0x00000020;
inline constexpr std::uint32_t kPeSectionExecute = 0x20000000;

// None when `bytes` is not a PE image this tool understands; `error` says why.
std::optional<TPeImage> ReadPeImage(std::vector<std::uint8_t> bytes, std::string& error);

// The bytes of the resource of type `type` (an id) named `name`, in the first language it exists in.
std::optional<std::vector<std::uint8_t>> FindPeResource(const TPeImage& image, std::uint32_t type,
                                                        const std::u16string& name, std::string& error);

// The linked program with `data` as the resource (`type`, `name`, language neutral) and without debug
// sections and symbol table; every section before ".rsrc" keeps its place and bytes. None on an image whose
// sections this cannot rewrite so (`error` says why).
std::optional<std::vector<std::uint8_t>> EmbedPeResource(const TPeImage& linked, std::uint32_t type,
                                                         const std::u16string& name,
                                                         std::span<const std::uint8_t> data,
                                                         std::string& error);

// Checks that `shipped` is `linked` with the resource added as EmbedPeResource adds it: the same image base,
// entry point and data directories but for resources and relocations, every section before ".rsrc" the same
// in place and bytes, the same relocations, every earlier resource and the new one with its bytes.
bool VerifyPeEmbedding(const TPeImage& linked, const TPeImage& shipped, std::uint32_t type,
                       const std::u16string& name, std::span<const std::uint8_t> data, std::string& error);
