#pragma once
// The parsed settings of the modules of one process. A module's resource is parsed once, on the first
// reference to it, however many settings objects refer to the module; its record lives until the last of
// them is released.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ZEProperty.h"
#include "ZESystem.h"

class TIZESettings;

// The settings of one module. Every settings object of the module reads and writes this one list.
struct TZESettingsModule {
  TZEModuleHandle Module{};
  TZEPropertyList Properties;
};

class TZESettingsRegistry {
 public:
  explicit TZESettingsRegistry(const IZESystem& system) : FSystem(system) {}
  TZESettingsRegistry(const TZESettingsRegistry&) = delete;
  TZESettingsRegistry& operator=(const TZESettingsRegistry&) = delete;

  const IZESystem& System() const { return FSystem; }

  // The record of `module`, parsing its resource on first reference; none when the module carries no
  // settings resource. A damaged resource is reported by a message box once, when it is parsed.
  std::shared_ptr<TZESettingsModule> Acquire(TZEModuleHandle module);
  // Parses the module's resource again, dropping every value set meanwhile.
  void Reload(TZESettingsModule& record);

  // The settings object of the executable, which answers for modules whose own resource lacks a key; none
  // before it is created.
  std::shared_ptr<TIZESettings> MainSettings() const;
  // Makes `settings` the main settings object unless there is one.
  void OfferMainSettings(const std::shared_ptr<TIZESettings>& settings);

 private:
  const IZESystem& FSystem;
  mutable std::mutex FLock;
  std::vector<std::weak_ptr<TZESettingsModule>> FModules;
  std::weak_ptr<TIZESettings> FMain;
};
