#pragma once
// The reporter's settings resource TZEFEXCEPT: a stored description of one TZefExcept object named zefExcept
// whose properties are the settings. Only the property list is read; nested objects, if any, are not.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "ZEProperty.h"

enum class TZEResourceOutcome {
  Complete,     // every property up to the closing zero byte
  NoHeader,     // the 25 bytes "TPF0", 10, "TZefExcept", 9, "zefExcept" are not there: nothing is read
  UnknownType,  // a value type the settings do not use: the properties before it are kept
  Truncated     // the data ends inside the list: the complete properties before that point are kept
};

struct TZEResourceParse {
  TZEPropertyList Properties;
  TZEResourceOutcome Outcome = TZEResourceOutcome::Complete;
  std::uint8_t UnknownTypeByte = 0;  // with UnknownType
};

// Never reads outside [data, data + size).
TZEResourceParse ParseSettingsResource(const std::uint8_t* data, std::size_t size);

// The text of the message box that reports a damaged resource ("Internal error: Invalid settings resource
// ($1c)."), none for a resource that is complete or that is not a settings resource at all.
std::optional<std::u16string> InvalidResourceMessage(const TZEResourceParse& parse);
