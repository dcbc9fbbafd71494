/*
 * Implements module settings on top of a record the registry hands out per module, falling back to
 * built-in defaults or to the main module's settings for keys the record lacks. Every read goes
 * through ReadSource, which picks the own entry, a default, or a delegation to the main settings
 * object; string reads then expand placeholders. Writes go through Writable, which creates a
 * missing entry of the requested type and refuses an entry of another type. Assistants are built
 * from numbered definitions, with their pages loaded from module resources and filled from a
 * per-object form cache.
 */
#include "ZESettings.h"

#include <algorithm>

#include "AnsiText.h"
#include "AsciiCase.h"
#include "ZEAssistantForm.h"
#include "ZEDefaults.h"

namespace {

// The "|"-separated items of a text that are not empty.
std::vector<std::u16string> Items(std::u16string_view text) {
  std::vector<std::u16string> items = SplitFields(text);
  std::erase_if(items, [](const std::u16string& item) { return item.empty(); });
  return items;
}

// Example: {"a", "b"} gives "a|b"; an empty vector gives the empty text.
std::u16string JoinFields(const std::vector<std::u16string>& fields) {
  std::u16string text;
  for (const std::u16string& field : fields)
    text += (text.empty() ? u"" : u"|") + field;
  return text;
}

}  // namespace

std::shared_ptr<TIZESettings> TIZESettings::Create(const IZESystem& system,
                                                   std::shared_ptr<TZESettingsRegistry> registry,
                                                   TZEModuleHandle module) {
  TModuleLink link;
  link.System = &system;
  link.Module = module;
  // Without a registry no record is acquired, so the object is not valid and every write fails.
  if (registry)
    link.Record = registry->Acquire(module);
  link.Registry = std::move(registry);
  if (link.Record) {
    const TZEProperty* variable = link.Record->Properties.Find("VersionVar");
    if (variable && variable->Type == TPropertyType::ptInteger) {
      // The integer of VersionVar is passed to ModuleText and the text found is converted from
      // ANSI; a missing or non-integer entry leaves VersionVar empty.
      if (auto text = system.ModuleText(module, variable->IntValue))
        link.VersionVar = AnsiToUnicode(*text);
    }
  }
  return std::shared_ptr<TIZESettings>(new TIZESettings(std::move(link)));
}

std::shared_ptr<TIZESettings> TIZESettings::CreateMain(const IZESystem& system,
                                                       std::shared_ptr<TZESettingsRegistry> registry) {
  auto settings = Create(system, registry, system.ExecutableModule());
  if (registry)
    registry->OfferMainSettings(settings);
  return settings;
}

const TZEProperty* TIZESettings::FindProp(std::string_view name, bool allowDefaults) const {
  if (FLink.Record) {
    if (const TZEProperty* own = FLink.Record->Properties.Find(name))
      return own;
  }
  return allowDefaults ? FindDefault(name) : nullptr;
}

TZEProperty* TIZESettings::FindProp(std::string_view name, TPropertyType createAs) {
  if (!FLink.Record)
    return nullptr;
  if (TZEProperty* own = FLink.Record->Properties.Find(name))
    return own;
  return &FLink.Record->Properties.Add(TZEProperty::Typed(std::string(name), createAs));
}

TIZESettings::TReadSource TIZESettings::ReadSource(std::string_view name) const {
  std::shared_ptr<const TIZESettings> main = FLink.Registry ? FLink.Registry->MainSettings() : nullptr;
  // The defaults are the main module's; any other module's own resource is completed by the main settings.
  const bool defaults = !main || main->Module() == Module();
  TReadSource source;
  source.Entry = FindProp(name, defaults);
  // Example: when a plugin module's record lacks TitleBar, Main is set, so GetPropStr returns the
  // main object's value with its defaults and expansion; the main module itself never delegates.
  if (!source.Entry && !defaults)
    source.Main = std::move(main);
  return source;
}

bool TIZESettings::GetPropBool(std::string_view name) const {
  const TReadSource source = ReadSource(name);
  if (source.Main)
    return source.Main->GetPropBool(name);
  return source.Entry && source.Entry->BoolValue;
}

std::int32_t TIZESettings::GetPropInt(std::string_view name) const {
  const TReadSource source = ReadSource(name);
  if (source.Main)
    return source.Main->GetPropInt(name);
  return source.Entry ? source.Entry->IntValue : 0;
}

std::uint32_t TIZESettings::GetPropDw(std::string_view name) const {
  // A stored -1 reads as 4294967295.
  return static_cast<std::uint32_t>(GetPropInt(name));
}

std::u16string TIZESettings::GetPropStr(std::string_view name) const {
  const TReadSource source = ReadSource(name);
  if (source.Main)
    return source.Main->GetPropStr(name);
  std::u16string text = source.Entry ? source.Entry->StrValue.Text() : std::u16string();
  // The freeze message is shown as written.
  if (name == "FrozenMsg")
    return text;
  // Expansion uses this object's ExpandSource; a value delegated to the main object was already
  // expanded there.
  return ExpandSettingText(text, ExpandSource());
}

TZEExpandSource TIZESettings::ExpandSource() const {
  TZEExpandSource source;
  source.System = FLink.System;
  source.Module = FLink.Module;
  source.ModuleVersionVar = FLink.VersionVar;
  // The executable's own version text doubles as the application's; other modules take it from the
  // main settings object when there is one.
  if (FLink.Module == FLink.System->ExecutableModule()) {
    source.AppVersionVar = FLink.VersionVar;
  } else if (auto main = FLink.Registry ? FLink.Registry->MainSettings() : nullptr) {
    source.AppVersionVar = main->VersionVar();
  }
  return source;
}

TZEProperty* TIZESettings::Writable(std::string_view name, TPropertyType type) {
  if (!IsValid())
    return nullptr;
  // A missing entry is created with `type` before the check, so only an existing entry of another
  // type is refused.
  TZEProperty* property = FindProp(name, type);
  return property && property->Type == type ? property : nullptr;
}

bool TIZESettings::SetPropBool(std::string_view name, bool value) {
  TZEProperty* property = Writable(name, TPropertyType::ptBoolean);
  if (property)
    property->BoolValue = value;
  return property != nullptr;
}

bool TIZESettings::SetPropInt(std::string_view name, std::int32_t value) {
  TZEProperty* property = Writable(name, TPropertyType::ptInteger);
  if (property)
    property->IntValue = value;
  return property != nullptr;
}

bool TIZESettings::SetPropDw(std::string_view name, std::uint32_t value) {
  // Stored as a signed integer: 4294967295 is kept as -1 and reads back the same through
  // GetPropDw.
  return SetPropInt(name, static_cast<std::int32_t>(value));
}

bool TIZESettings::SetPropStr(std::string_view name, std::u16string_view value) {
  TZEProperty* property = Writable(name, TPropertyType::ptString);
  if (property)
    property->StrValue = TZEPackedText::FromUnicode(std::u16string(value));
  return property != nullptr;
}

void TIZESettings::Reload() {
  if (FLink.Record && FLink.Registry)
    FLink.Registry->Reload(*FLink.Record);
}

bool TIZESettings::GetPluginEnabled(std::u16string_view name) const {
  // Empty entries are kept here, and the name must match an entry exactly, case included.
  const std::vector<std::u16string> plugins = SplitFields(GetPropStr("Plugins"));
  return std::find(plugins.begin(), plugins.end(), name) != plugins.end();
}

bool TIZESettings::SetPluginEnabled(std::u16string_view name, bool enabled) {
  // Example: with Plugins "A||B|A", disabling "A" removes both copies and the empty item and
  // stores "B"; enabling "C" on "B" stores "B|C".
  std::vector<std::u16string> plugins = Items(GetPropStr("Plugins"));
  if (!enabled)
    std::erase(plugins, name);
  else if (std::find(plugins.begin(), plugins.end(), name) == plugins.end())
    plugins.emplace_back(name);
  return SetPropStr("Plugins", JoinFields(plugins));
}

const std::vector<std::u16string>& TIZESettings::GetAdditionalAttachments() const {
  // Parsed on the first call only; a later change of AddAttachs is not seen by this object.
  std::call_once(FAttachmentsParsed, [this] { FAttachments = Items(GetPropStr("AddAttachs")); });
  return FAttachments;
}

const std::vector<std::u16string>& TIZESettings::GetAdditionalFields() const {
  std::call_once(FFieldsParsed, [this] { FFields = Items(GetPropStr("AddFields")); });
  return FFields;
}

std::optional<TZEAssistant> TIZESettings::GetAssistant(std::u16string_view name) const {
  // Definitions are read from Assistant1 upward until the first empty one, so a gap ends the
  // search; the first definition with the exact name wins.
  for (int index = 1;; ++index) {
    const std::u16string definition = GetPropStr("Assistant" + std::to_string(index));
    if (definition.empty())
      return std::nullopt;
    TZEAssistant assistant = ParseAssistantDefinition(definition);
    if (assistant.Name != name)
      continue;
    // The screenshot page is dropped when there is no screenshot or ScrShotDepth is 0; its name is
    // compared ignoring ASCII case.
    if (!HasScreenShot() || GetPropInt("ScrShotDepth") == 0) {
      std::erase_if(assistant.Forms, [](const TZEAssistantForm& form) {
        return SameIgnoringAsciiCase(std::u16string_view(form.Name), std::u16string_view(u"ScrShotForm"));
      });
    }
    // Forms are loaded before the cache is read, since LoadForms replaces the form objects the
    // cached inputs must go into.
    LoadForms(assistant);
    ReadFormCache(assistant);
    return assistant;
  }
}

void TIZESettings::LoadForms(TZEAssistant& assistant) const {
  // A page whose description is missing or damaged could not be shown: the assistant goes on without it.
  std::vector<TZEAssistantForm> loaded;
  for (const TZEAssistantForm& form : assistant.Forms) {
    const std::optional<std::vector<std::uint8_t>> bytes =
        FLink.System ? FLink.System->RcDataResource(FLink.Module, FormResourceName(form.Name)) : std::nullopt;
    std::optional<TZEAssistantForm> read =
        bytes ? ReadAssistantForm(bytes->data(), bytes->size()) : std::nullopt;
    if (!read)
      continue;
    // The name from the definition replaces whatever name the resource carries.
    read->Name = form.Name;
    loaded.push_back(std::move(*read));
  }
  assistant.Forms = std::move(loaded);
}

void TIZESettings::FillFormCache(const TZEAssistant& assistant) {
  // The cache is created on the first fill; ReadFormCache does nothing before that.
  if (!FFormCache)
    FFormCache.emplace();
  FFormCache->Fill(assistant);
}

void TIZESettings::ReadFormCache(TZEAssistant& assistant) const {
  if (FFormCache)
    FFormCache->Read(assistant);
}
