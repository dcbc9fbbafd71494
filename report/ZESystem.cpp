/*
 * Splits a path at its last separator, backslash or forward slash; a path with neither is all file
 * name, with an empty directory.
 */
#include "ZESystem.h"

namespace {

std::size_t LastSeparator(std::u16string_view path) {
  return path.find_last_of(u"\\/");
}

}  // namespace

std::u16string_view FileNameOf(std::u16string_view path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

std::u16string_view DirectoryOf(std::u16string_view path) {
  const std::size_t separator = LastSeparator(path);
  return separator == std::u16string_view::npos ? std::u16string_view() : path.substr(0, separator);
}
