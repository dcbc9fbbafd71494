#pragma once
// Settings resources written byte by byte, for cases the form compiler would never produce.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

inline constexpr std::string_view kSettingsHeader{"TPF0\x0ATZefExcept\x09zefExcept", 25};

inline TBytes Bytes(std::string_view text) {
  return TBytes(text.begin(), text.end());
}

// One entry: the name, the type byte and the value bytes as given.
inline std::string Entry(std::string_view name, std::uint8_t type, std::string_view value = {}) {
  return std::string(1, static_cast<char>(name.size())) + std::string(name) + static_cast<char>(type) +
         std::string(value);
}

// The header, the entries and the closing zero byte.
inline TBytes SettingsResource(std::string_view entries) {
  return Bytes(std::string(kSettingsHeader) + std::string(entries) + std::string(1, '\0'));
}

// The resource this program is built with, compiled from report/zefExcept.form.
inline TBytes BuiltSettingsResource() {
  std::ifstream file(OVANTA_REPORT_SETTINGS, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

#ifdef OVANTA_REPORT_CONTACT_FORM
inline TBytes FileBytes(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The save assistant's pages as this program is built with them, under their resource names.
inline std::map<std::u16string, TBytes> BuiltFormResources() {
  return {{u"TZECONTACTFORM", FileBytes(OVANTA_REPORT_CONTACT_FORM)},
          {u"TZEDETAILSFORM", FileBytes(OVANTA_REPORT_DETAILS_FORM)}};
}
#endif
