#pragma once
// The settings registry of the process, shared by every module that carries reporter settings: a block
// reached through the named section "zefExceptSettingsBuf2$" + process id, created by the first module that
// asks and freed when the last reference is released. The named mutex "zefExceptSettingsMtx$" + process id
// serialises creating and releasing it.

#include <memory>
#include <string>

#include "ZESettingsRegistry.h"

// The registry, or none (after the message "internal error (opening settings buffer)") when the section can
// be neither opened nor created. Each returned pointer holds one reference to the block.
std::shared_ptr<TZESettingsRegistry> OpenProcessSettingsRegistry(const IZESystem& system);

// The process id as the names of the reporter's kernel objects carry it: "$" and lower-case hexadecimal.
std::u16string ProcessIdSuffix(unsigned long processId);
