/*
 * Binds settings objects to the Windows system and the process's registry; a registry that cannot
 * be opened reaches TIZESettings as an empty pointer.
 */
#include "ZESettingsWin.h"

#include "ZESettingsBuffer.h"
#include "ZESystemWin.h"

std::shared_ptr<TIZESettings> CreateModuleSettings(HMODULE module) {
  const IZESystem& system = WindowsSystem();
  return TIZESettings::Create(system, OpenProcessSettingsRegistry(system), ModuleHandleOf(module));
}

std::shared_ptr<TIZESettings> CreateMainSettings() {
  const IZESystem& system = WindowsSystem();
  return TIZESettings::CreateMain(system, OpenProcessSettingsRegistry(system));
}
