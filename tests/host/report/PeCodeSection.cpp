/*
 * Reads the whole file into memory and walks the PE headers by fixed offsets: the pointer at 0x3c
 * to the signature, the section count and optional header size after it, the optional header's
 * magic and image base, then each 40-byte section header until one is named ".text". Each header
 * field is read through ReadLittle, whose bounds-checked at() throws out_of_range on a short file;
 * that is caught once and reported as cut short.
 */
#include "PeCodeSection.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {
// Little-endian: the bytes 34 12 read with a count of 2 give 0x1234.
std::uint64_t ReadLittle(const std::vector<std::uint8_t>& file, std::size_t offset, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) {
    value |= std::uint64_t{file.at(offset + i)} << (8 * i);
  }
  return value;
}
}  // namespace

std::optional<TPeCodeSection> ReadPeCodeSection(const std::string& path, std::string& error) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(stream),
                                       std::istreambuf_iterator<char>()};
  try {
    const std::size_t pe = ReadLittle(file, 0x3c, 4);
    // The signature "PE" followed by two zero bytes, read as a little-endian 32-bit value.
    if (ReadLittle(file, pe, 4) != 0x4550) {
      error = path + " is no PE file";
      return std::nullopt;
    }
    const std::size_t sectionCount = ReadLittle(file, pe + 6, 2);
    const std::size_t optionalSize = ReadLittle(file, pe + 20, 2);
    const std::size_t optional = pe + 24;
    TPeCodeSection section;
    // The magic 0x20b marks PE32+, whose image base is 8 bytes at +24; PE32 keeps 4 bytes at +28.
    section.Is64Bit = ReadLittle(file, optional, 2) == 0x20b;
    const std::uint64_t imageBase =
        section.Is64Bit ? ReadLittle(file, optional + 24, 8) : ReadLittle(file, optional + 28, 4);
    for (std::size_t i = 0; i < sectionCount; ++i) {
      const std::size_t header = optional + optionalSize + 40 * i;
      if (std::memcmp(file.data() + header, ".text\0\0\0", 8) != 0) {
        continue;
      }
      const std::size_t virtualSize = ReadLittle(file, header + 8, 4);
      const std::size_t rawSize = ReadLittle(file, header + 16, 4);
      const std::size_t rawOffset = ReadLittle(file, header + 20, 4);
      // The smaller of the two sizes, so neither file padding past the code nor memory beyond the
      // stored bytes is taken.
      const std::size_t size = virtualSize < rawSize ? virtualSize : rawSize;
      section.Address = imageBase + ReadLittle(file, header + 12, 4);
      section.Bytes.assign(file.begin() + rawOffset, file.begin() + rawOffset + size);
      return section;
    }
  } catch (const std::out_of_range&) {
    error = path + " is cut short";
    return std::nullopt;
  }
  error = path + " has no .text section";
  return std::nullopt;
}
