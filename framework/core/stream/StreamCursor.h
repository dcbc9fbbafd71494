#pragma once
// Bounded reading of the primitives of a binary stored description: bytes, little-endian numbers,
// 1-byte-length strings and UTF-16LE text. Every read checks the bytes that are left first, so no read ever
// leaves [data, data + size); running out throws EStreamError naming the offset and what was being read.

#include <cstddef>
#include <cstdint>
#include <string>

#include "StreamObject.h"

class TStreamCursor {
 public:
  TStreamCursor(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

  std::size_t Position() const { return FPos; }
  std::size_t Remaining() const { return FSize - FPos; }
  bool AtEnd() const { return FPos == FSize; }

  // Throws unless `count` more bytes are there.
  void Need(std::uint64_t count, const std::string& what) const {
    if (count > FSize - FPos)
      Fail(FPos, "stream ends inside " + what);
  }

  std::uint8_t PeekByte(const std::string& what) const {
    Need(1, what);
    return FData[FPos];
  }

  std::uint8_t ReadByte(const std::string& what) {
    const std::uint8_t value = PeekByte(what);
    ++FPos;
    return value;
  }

  std::string ReadBytes(std::uint64_t count, const std::string& what) {
    Need(count, what);
    std::string bytes(reinterpret_cast<const char*>(FData + FPos), static_cast<std::size_t>(count));
    FPos += static_cast<std::size_t>(count);
    return bytes;
  }

  std::int16_t ReadInt16(const std::string& what) {
    Need(2, what);
    const auto value = static_cast<std::int16_t>(FData[FPos] | (FData[FPos + 1] << 8));
    FPos += 2;
    return value;
  }

  std::uint32_t ReadUInt32(const std::string& what) {
    Need(4, what);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = (value << 8) | FData[FPos + static_cast<std::size_t>(i)];
    FPos += 4;
    return value;
  }

  std::string ReadShortString(const std::string& what) { return ReadBytes(ReadByte(what), what); }

  // `units` UTF-16LE code units.
  std::u16string ReadUtf16(std::uint64_t units, const std::string& what) {
    Need(units * 2, what);
    std::u16string text(static_cast<std::size_t>(units), u'\0');
    for (char16_t& unit : text) {
      unit = static_cast<char16_t>(FData[FPos] | (FData[FPos + 1] << 8));
      FPos += 2;
    }
    return text;
  }

  [[noreturn]] static void Fail(std::size_t offset, const std::string& message) {
    throw EStreamError("offset " + std::to_string(offset) + ": " + message);
  }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};
