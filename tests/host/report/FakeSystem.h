/*
 * Stands in for IZESystem with modules, special folders and a clock kept in public fields that a
 * test may change before handing the object on. Each lookup by module handle answers from Modules,
 * and an unknown handle gives an empty path or nothing. The const overrides still record what they
 * were asked through mutable members, so a test can read the counts and the shown messages
 * afterwards.
 */
#pragma once
// A system with fixed answers for the reporter's settings, which counts the questions that cost something on
// Windows (special folders, the clock) and records the message boxes it is asked to show.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ZESystem.h"

// ExecutableModule always returns kExecutable, the only key Modules starts with; kLibrary has no
// entry until a test adds one, so every lookup with it answers empty or nothing.
inline constexpr TZEModuleHandle kExecutable{0x400000};
inline constexpr TZEModuleHandle kLibrary{0x10000000};

class TFakeSystem : public IZESystem {
 public:
  struct TModule {
    std::u16string Path;
    std::optional<std::u16string> FileVersion;
    std::optional<std::vector<std::uint8_t>> Resource;
    std::map<std::int32_t, std::string> Texts;  // by offset
    // RCDATA resources by name in capitals.
    std::map<std::u16string, std::vector<std::uint8_t>> RcData = {};
  };

  // The default executable has a file version but no settings resource, no texts and no RCDATA.
  std::map<TZEModuleHandle, TModule> Modules{
      {kExecutable, {u"C:\\Program Files\\Ovanta\\ovanta.exe", u"1.0.0.0", std::nullopt, {}}}};
  std::map<TZESpecialFolder, std::u16string> Folders{
      {TZESpecialFolder::Desktop, u"C:\\Users\\jo\\Desktop"},
      {TZESpecialFolder::UserAppData, u"C:\\Users\\jo\\AppData"},
      {TZESpecialFolder::CommonAppData, u"C:\\ProgramData"}};
  TZELocalTime Now{2024, 3, 7, 9, 5, 2, 45};

  // Mutable so that the const overrides can append and count.
  mutable std::vector<std::u16string> Messages;
  mutable std::map<TZESpecialFolder, int> FolderQuestions;
  mutable int ClockReadings = 0;
  mutable int ResourceLoads = 0;

  TZEModuleHandle ExecutableModule() const override { return kExecutable; }
  std::u16string ModuleFileName(TZEModuleHandle module) const override {
    const auto found = Modules.find(module);
    return found == Modules.end() ? std::u16string() : found->second.Path;
  }
  std::optional<std::u16string> FileVersion(TZEModuleHandle module) const override {
    const auto found = Modules.find(module);
    return found == Modules.end() ? std::nullopt : found->second.FileVersion;
  }
  std::optional<std::string> ModuleText(TZEModuleHandle module, std::int32_t offset) const override {
    const auto found = Modules.find(module);
    // Nothing both for an unknown handle and for an offset the module has no text for.
    if (found == Modules.end() || !found->second.Texts.contains(offset))
      return std::nullopt;
    return found->second.Texts.at(offset);
  }
  std::optional<std::vector<std::uint8_t>> SettingsResource(TZEModuleHandle module) const override {
    // Counted before the lookup, so a load for an unknown handle still counts.
    ++ResourceLoads;
    const auto found = Modules.find(module);
    return found == Modules.end() ? std::nullopt : found->second.Resource;
  }
  std::optional<std::vector<std::uint8_t>> RcDataResource(TZEModuleHandle module,
                                                          std::u16string_view name) const override {
    const auto found = Modules.find(module);
    if (found == Modules.end())
      return std::nullopt;
    // Only ASCII a to z are raised, so "config" finds the entry "CONFIG" while other characters
    // must match exactly.
    std::u16string key(name);
    for (char16_t& c : key)
      c = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    const auto resource = found->second.RcData.find(key);
    return resource == found->second.RcData.end() ? std::nullopt : std::optional(resource->second);
  }
  std::u16string ComputerName() const override { return u"BUILDHOST"; }
  std::u16string OsDescription() const override { return u"Windows 10 x64"; }
  std::optional<std::u16string> SpecialFolder(TZESpecialFolder folder) const override {
    // Counted before the lookup, so asking for a folder missing from Folders still adds one.
    ++FolderQuestions[folder];
    const auto found = Folders.find(folder);
    return found == Folders.end() ? std::nullopt : std::optional(found->second);
  }
  TZELocalTime LocalTime() const override {
    ++ClockReadings;
    return Now;
  }
  void ShowInternalError(std::u16string_view text) const override { Messages.emplace_back(text); }
};
