#pragma once
// The reporter's view of Windows (IZESystem): module files and version resources, the settings resource, the
// computer, the operating system, special folders, the local time and the message box for its own faults.

#include <windows.h>

#include <cstdint>

#include "ZESystem.h"

inline TZEModuleHandle ModuleHandleOf(HMODULE module) {
  return static_cast<TZEModuleHandle>(reinterpret_cast<std::uintptr_t>(module));
}
inline HMODULE HModuleOf(TZEModuleHandle module) {
  return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(module));
}

// The process's one instance; it holds no state of its own.
const IZESystem& WindowsSystem();

// The system's version, build number included.
OSVERSIONINFOEXW SystemVersionInfo();

// The PE headers of a module mapped as an image; null when it carries none.
const IMAGE_NT_HEADERS* ImageHeaders(const void* moduleBase);
