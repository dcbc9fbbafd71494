#include "ZESettingsResource.h"

#include <string_view>

#include "AnsiText.h"
#include "stream/StreamCursor.h"

namespace {

constexpr std::string_view kHeader{"TPF0\x0ATZefExcept\x09zefExcept", 25};

// The value types a settings resource may hold; the general stream reader knows more, but the settings do not
// use them, and a resource that holds one is damaged.
enum TSettingsValueType : std::uint8_t {
  kInt8 = 2,
  kInt16 = 3,
  kInt32 = 4,
  kString = 6,
  kIdent = 7,
  kFalse = 8,
  kTrue = 9,
  kLString = 12,
  kWString = 18,
  kUtf8String = 20
};

// The value of one entry, or none for a type byte that is not one of the above.
std::optional<TZEProperty> ReadValue(TStreamCursor& in, std::string name, std::uint8_t type) {
  const std::string what = "the value of " + name;
  switch (type) {
    case kInt8:
      return TZEProperty::Integer(std::move(name), static_cast<std::int8_t>(in.ReadByte(what)));
    case kInt16:
      return TZEProperty::Integer(std::move(name), in.ReadInt16(what));
    case kInt32:
      return TZEProperty::Integer(std::move(name), static_cast<std::int32_t>(in.ReadUInt32(what)));
    case kString:
      return TZEProperty::String(std::move(name), TZEPackedText::FromAnsi(in.ReadShortString(what)));
    case kIdent:
      return TZEProperty::String(std::move(name),
                                 TZEPackedText::FromUnicode(Utf8ToUnicode(in.ReadShortString(what))));
    case kFalse:
    case kTrue:
      return TZEProperty::Boolean(std::move(name), type == kTrue);
    case kLString:
      return TZEProperty::String(std::move(name),
                                 TZEPackedText::FromAnsi(in.ReadBytes(in.ReadUInt32(what), what)));
    case kWString:
      return TZEProperty::String(std::move(name),
                                 TZEPackedText::FromUnicode(in.ReadUtf16(in.ReadUInt32(what), what)));
    case kUtf8String:
      return TZEProperty::String(
          std::move(name),
          TZEPackedText::FromUnicode(Utf8ToUnicode(in.ReadBytes(in.ReadUInt32(what), what))));
    default:
      return std::nullopt;
  }
}

}  // namespace

TZEResourceParse ParseSettingsResource(const std::uint8_t* data, std::size_t size) {
  TZEResourceParse parse;
  if (size < kHeader.size() ||
      std::string_view(reinterpret_cast<const char*>(data), kHeader.size()) != kHeader) {
    parse.Outcome = TZEResourceOutcome::NoHeader;
    return parse;
  }
  TStreamCursor in(data, size);
  in.ReadBytes(kHeader.size(), "the header");
  // The stream reader of stored descriptions rejects a damaged stream as a whole; settings keep what was read
  // before the damage, so this loop reads the entries one by one.
  try {
    while (in.PeekByte("the property list") != 0) {
      std::string name = in.ReadShortString("a property name");
      const std::uint8_t type = in.ReadByte("the value type of " + name);
      std::optional<TZEProperty> property = ReadValue(in, std::move(name), type);
      if (!property) {
        parse.Outcome = TZEResourceOutcome::UnknownType;
        parse.UnknownTypeByte = type;
        return parse;
      }
      parse.Properties.Add(std::move(*property));
    }
  } catch (const EStreamError&) {
    parse.Outcome = TZEResourceOutcome::Truncated;
  }
  return parse;
}

std::optional<std::u16string> InvalidResourceMessage(const TZEResourceParse& parse) {
  switch (parse.Outcome) {
    case TZEResourceOutcome::UnknownType: {
      constexpr char16_t kDigits[] = u"0123456789abcdef";
      std::u16string hex;
      if (parse.UnknownTypeByte >= 0x10)
        hex += kDigits[parse.UnknownTypeByte >> 4];
      hex += kDigits[parse.UnknownTypeByte & 0xF];
      return u"Internal error: Invalid settings resource ($" + hex + u").";
    }
    case TZEResourceOutcome::Truncated:
      return u"Internal error: Invalid settings resource (truncated).";
    case TZEResourceOutcome::Complete:
    case TZEResourceOutcome::NoHeader:
      break;
  }
  return std::nullopt;
}
