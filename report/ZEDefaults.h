#pragma once
// The built-in defaults: the value of every key that a module's settings resource lacks. A few keys (the
// assistant definitions, CrashOnBuffer, MinDebugInfo) have none.

#include <string_view>

#include "ZEProperty.h"

const TZEPropertyList& DefaultSettings();
// The default entry named exactly `name`, or none.
const TZEProperty* FindDefault(std::string_view name);
