#pragma once
// The build tools' outputs, written whole or not at all.

#include <cstdint>
#include <string>
#include <vector>

// Writes `bytes` to `path` through a temporary file, so that a failed run never leaves a partial output
// behind; `executable` marks the file as a program. Returns what went wrong, or nothing.
std::string WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes, bool executable);
