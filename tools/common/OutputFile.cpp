/*
 * Writes an output through a sibling ".tmp" file that is then renamed to the path, so only a
 * completely written file ever takes the output's name. Any error comes back as text, and the
 * temporary file is removed when writing or renaming fails.
 */
#include "OutputFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string WriteOutputFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            bool executable) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // The check comes after close so that a failure to flush the buffered bytes counts as well.
    if (!file) {
      std::remove(temporary.c_str());
      return temporary + ": cannot write";
    }
  }
  std::error_code code;
  if (executable)
    fs::permissions(temporary, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, code);
  fs::rename(temporary, path, code);
  if (code) {
    std::remove(temporary.c_str());
    return path + ": " + code.message();
  }
  return {};
}
