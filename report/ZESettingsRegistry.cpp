/*
 * Keeps one record per module in a vector of weak pointers, so a record lives only as long as the
 * settings objects that hold it. Acquire drops expired entries, then reuses a live record or
 * parses the module's resource into a new one. Reload and Acquire share FLock with MainSettings
 * and OfferMainSettings, and both show any parse message only after the lock is released.
 */
#include "ZESettingsRegistry.h"

#include <algorithm>

#include "ZESettingsResource.h"

namespace {

// Fills `record` from the resource; returns the message that reports a damaged one.
std::optional<std::u16string> Parse(TZESettingsModule& record, const std::vector<std::uint8_t>& resource) {
  TZEResourceParse parse = ParseSettingsResource(resource.data(), resource.size());
  record.Properties = std::move(parse.Properties);
  return InvalidResourceMessage(parse);
}

}  // namespace

std::shared_ptr<TZESettingsModule> TZESettingsRegistry::Acquire(TZEModuleHandle module) {
  std::optional<std::u16string> message;
  std::shared_ptr<TZESettingsModule> record;
  {
    std::lock_guard lock(FLock);
    // Pruning first keeps the vector from growing with released records, so the search below sees
    // only live ones.
    std::erase_if(FModules, [](const std::weak_ptr<TZESettingsModule>& entry) { return entry.expired(); });
    for (const auto& entry : FModules) {
      if (auto existing = entry.lock(); existing && existing->Module == module)
        return existing;
    }
    const auto resource = FSystem.SettingsResource(module);
    if (!resource)
      return nullptr;
    // A resource without the header still gets a record, with an empty list and no message.
    record = std::make_shared<TZESettingsModule>();
    record->Module = module;
    message = Parse(*record, *resource);
    FModules.push_back(record);
  }
  // Shown outside the lock: the box waits for the user, and other threads may need their settings meanwhile.
  if (message)
    FSystem.ShowInternalError(*message);
  return record;
}

void TZESettingsRegistry::Reload(TZESettingsModule& record) {
  std::optional<std::u16string> message;
  {
    std::lock_guard lock(FLock);
    const auto resource = FSystem.SettingsResource(record.Module);
    // Cleared first, so a module whose resource has gone ends up with an empty list.
    record.Properties = TZEPropertyList();
    if (resource)
      message = Parse(record, *resource);
  }
  if (message)
    FSystem.ShowInternalError(*message);
}

std::shared_ptr<TIZESettings> TZESettingsRegistry::MainSettings() const {
  std::lock_guard lock(FLock);
  return FMain.lock();
}

void TZESettingsRegistry::OfferMainSettings(const std::shared_ptr<TIZESettings>& settings) {
  std::lock_guard lock(FLock);
  if (FMain.expired())
    FMain = settings;
}
