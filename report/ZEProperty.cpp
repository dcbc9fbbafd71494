/*
 * Keeps settings as named, typed entries whose text values stay in the form they arrived in until
 * they are read. Entries are made through the named constructors, each of which fills only its own
 * value field. They are kept in a list that is searched front to back, so the first entry with a
 * name wins over later duplicates.
 */
#include "ZEProperty.h"

#include <algorithm>
#include <utility>

#include "AnsiText.h"

std::u16string TZEPackedText::Text() const {
  // 8-bit text is widened again on every read; the result is not kept.
  if (const auto* ansi = std::get_if<std::string>(&FText))
    return AnsiToUnicode(*ansi);
  return std::get<std::u16string>(FText);
}

TZEProperty TZEProperty::Typed(std::string name, TPropertyType type) {
  TZEProperty property;
  property.Name = std::move(name);
  property.Type = type;
  return property;
}

TZEProperty TZEProperty::Boolean(std::string name, bool value) {
  TZEProperty property = Typed(std::move(name), TPropertyType::ptBoolean);
  property.BoolValue = value;
  return property;
}

TZEProperty TZEProperty::Integer(std::string name, std::int32_t value) {
  TZEProperty property = Typed(std::move(name), TPropertyType::ptInteger);
  property.IntValue = value;
  return property;
}

TZEProperty TZEProperty::String(std::string name, TZEPackedText value) {
  TZEProperty property = Typed(std::move(name), TPropertyType::ptString);
  property.StrValue = std::move(value);
  return property;
}

const TZEProperty* TZEPropertyList::Find(std::string_view name) const {
  const auto found =
      std::find_if(FItems.begin(), FItems.end(), [&](const TZEProperty& p) { return p.Name == name; });
  return found == FItems.end() ? nullptr : &*found;
}

TZEProperty* TZEPropertyList::Find(std::string_view name) {
  // The non-const lookup reuses the const one. Casting back is sound because the entry belongs to
  // this non-const list.
  return const_cast<TZEProperty*>(std::as_const(*this).Find(name));
}

TZEProperty& TZEPropertyList::Add(TZEProperty property) {
  // Grows by a fixed 20 rather than doubling. A reference returned earlier stays valid until the
  // list is full again, because the next reserve moves the entries.
  if (FItems.size() == FItems.capacity())
    FItems.reserve(FItems.empty() ? kInitialCapacity : FItems.capacity() + kGrowth);
  FItems.push_back(std::move(property));
  return FItems.back();
}
