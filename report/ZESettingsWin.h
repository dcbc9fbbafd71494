#pragma once
// Settings objects of the modules of this process, on the process's settings registry.

#include <windows.h>

#include <memory>

#include "ZESettings.h"

// The settings of `module`; not valid when it carries no TZEFEXCEPT resource or the registry cannot be
// opened.
std::shared_ptr<TIZESettings> CreateModuleSettings(HMODULE module);
// The executable's settings, which become the process's main settings object.
std::shared_ptr<TIZESettings> CreateMainSettings();
