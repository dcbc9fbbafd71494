#pragma once
// Placeholder expansion of the reporter's texts: %appname%, %date%, %exceptMsg% and the rest.

#include <optional>
#include <string>
#include <string_view>

#include "ZESystem.h"

// What a text is expanded with. The exception's values are none for a plain settings object: their
// placeholders then stay as they are.
struct TZEExpandSource {
  const IZESystem* System = nullptr;
  TZEModuleHandle Module{};                        // the module that owns the settings
  std::optional<std::u16string> AppVersionVar;     // the executable's version variable, when it has one
  std::optional<std::u16string> ModuleVersionVar;  // the same for the owning module
  std::optional<std::u16string> ExceptClass;
  std::optional<std::u16string> ExceptMsg;
  std::optional<std::u16string> ErrorDetails;
  std::optional<std::u16string> BugReport;
};

// Replaces every placeholder, letters compared without regard to case; a %word% that is no placeholder is
// left as it is. Values are fetched from the system only for placeholders the text holds. Text that a
// placeholder brings in is not expanded again, so an exception message or the user's error details come out
// as they were written.
std::u16string ExpandSettingText(std::u16string_view text, const TZEExpandSource& source);
