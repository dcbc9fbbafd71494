#pragma once
// One named setting of the exception reporter, and the growable list the settings of a module are kept in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class TPropertyType : std::uint8_t { ptString, ptInteger, ptBoolean, ptBinary };

// A text setting as stored: 8-bit text from the resource stays 8-bit until it is read, everything else is
// UTF-16.
class TZEPackedText {
 public:
  TZEPackedText() = default;
  static TZEPackedText FromAnsi(std::string text) { return TZEPackedText(std::move(text)); }
  static TZEPackedText FromUnicode(std::u16string text) { return TZEPackedText(std::move(text)); }

  // 8-bit text is widened through the system's ANSI code page.
  std::u16string Text() const;

 private:
  explicit TZEPackedText(std::string text) : FText(std::move(text)) {}
  explicit TZEPackedText(std::u16string text) : FText(std::move(text)) {}

  std::variant<std::u16string, std::string> FText;
};

// Only the value field of the entry's own type is ever filled, so reading it as another type gives that
// type's zero value.
struct TZEProperty {
  std::string Name;
  TPropertyType Type = TPropertyType::ptString;
  bool BoolValue = false;
  std::int32_t IntValue = 0;
  TZEPackedText StrValue;

  // An entry of `type` holding that type's zero value.
  static TZEProperty Typed(std::string name, TPropertyType type);
  static TZEProperty Boolean(std::string name, bool value);
  static TZEProperty Integer(std::string name, std::int32_t value);
  static TZEProperty String(std::string name, TZEPackedText value);
};

// Entries in the order they were added; a name may occur more than once, and the first occurrence counts.
// Room is made for 147 entries at the first addition and for 20 more whenever the list is full.
class TZEPropertyList {
 public:
  static constexpr std::size_t kInitialCapacity = 147;
  static constexpr std::size_t kGrowth = 20;

  // The first entry named exactly `name` (letter case counts), or none.
  const TZEProperty* Find(std::string_view name) const;
  TZEProperty* Find(std::string_view name);
  TZEProperty& Add(TZEProperty property);

  std::size_t Count() const { return FItems.size(); }
  std::size_t Capacity() const { return FItems.capacity(); }
  const TZEProperty& operator[](std::size_t index) const { return FItems[index]; }

 private:
  std::vector<TZEProperty> FItems;
};
