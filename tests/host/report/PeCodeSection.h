#pragma once
// The code section of a Windows program file, read without the platform: enough of the PE format to find
// ".text", its address when loaded and its bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TPeCodeSection {
  std::uint64_t Address = 0;  // image base + section address
  std::vector<std::uint8_t> Bytes;
  bool Is64Bit = false;
};

// None when the file cannot be read or holds no ".text" section; `error` then says why.
std::optional<TPeCodeSection> ReadPeCodeSection(const std::string& path, std::string& error);
