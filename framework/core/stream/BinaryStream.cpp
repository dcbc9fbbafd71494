/*
 * Reads and writes the binary component stream: four signature bytes, then one root object. Each
 * object is a class name and an object name, properties until a zero byte, then child objects
 * until a zero byte. TStreamReader walks the bytes through a TStreamCursor and fails with a byte
 * offset. TStreamWriter appends to a byte vector and throws EStreamError. Both recurse per child
 * and stop beyond kMaxObjectNesting; multi-byte numbers are little-endian.
 */
#include "BinaryStream.h"

#include <cstring>
#include <limits>
#include <string>

#include "StreamCursor.h"
#include "StrictUtf8.h"

namespace {

constexpr char kSignature[4] = {'T', 'P', 'F', '0'};
// A first byte with all four high bits set (0xF0 to 0xFF) is taken as filer flags rather than a
// class name's length byte, so it is checked before the name is read.
constexpr std::uint8_t kFilerFlagsMask = 0xF0;

// Two upper-case hex digits: 0x1F gives "0x1F".
std::string HexByte(std::uint8_t value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[value >> 4] + kDigits[value & 0xF];
}

std::string Quoted(const std::string& name) {
  return "'" + name + "'";
}

class TStreamReader {
 public:
  TStreamReader(const std::uint8_t* data, std::size_t size) : FIn(data, size) {}

  // The root must be followed by nothing; any bytes left after it are reported with their count.
  TStreamObject ReadRoot() {
    if (FIn.ReadBytes(sizeof kSignature, "the signature") != std::string(kSignature, sizeof kSignature))
      Fail(0, "not a component stream (signature \"TPF0\" missing)");
    TStreamObject root = ReadObject(0);
    if (!FIn.AtEnd())
      Fail(FIn.Position(), std::to_string(FIn.Remaining()) + " bytes of trailing data after the root object");
    return root;
  }

 private:
  [[noreturn]] static void Fail(std::size_t offset, const std::string& message) {
    TStreamCursor::Fail(offset, message);
  }

  // The root is depth 0, so the check allows kMaxObjectNesting + 1 levels of objects.
  TStreamObject ReadObject(std::size_t depth) {
    if (depth > kMaxObjectNesting)
      Fail(FIn.Position(), "objects nested deeper than " + std::to_string(kMaxObjectNesting) + " levels");
    // Peeked, not consumed: ReadShortString then reads this same byte as the name's length.
    const std::uint8_t prefix = FIn.PeekByte("a class name");
    if ((prefix & kFilerFlagsMask) == kFilerFlagsMask)
      Fail(FIn.Position(), "filer flags (" + HexByte(prefix) + ") before a class name are not supported");
    if (prefix == 0)
      Fail(FIn.Position(), "empty class name");
    TStreamObject object;
    object.ClassName = FIn.ReadShortString("a class name");
    object.Name = FIn.ReadShortString("the object name of class " + object.ClassName);
    // The label used in error messages falls back to the class name for unnamed objects.
    const std::string owner = Quoted(object.Name.empty() ? object.ClassName : object.Name);
    // A zero byte ends the list. A property name can therefore never be empty, because its zero
    // length byte would read as the terminator.
    while (FIn.PeekByte("the property list of " + owner) != 0)
      object.Properties.push_back(ReadProperty(owner));
    FIn.ReadByte("the property list of " + owner);
    while (FIn.PeekByte("the child list of " + owner) != 0)
      object.Children.push_back(ReadObject(depth + 1));
    FIn.ReadByte("the child list of " + owner);
    return object;
  }

  TStreamProperty ReadProperty(const std::string& owner) {
    TStreamProperty property;
    property.Name = FIn.ReadShortString("a property name of " + owner);
    property.Value = ReadValue("the value of property " + Quoted(property.Name));
    return property;
  }

  TStreamValue ReadValue(const std::string& what) {
    const std::size_t typeOffset = FIn.Position();
    const std::uint8_t typeByte = FIn.ReadByte(what);
    TStreamValue value;
    // The byte is cast before it is checked. Values without a case, vaNull among them, reach
    // default and fail at the type byte's offset.
    value.Type = static_cast<TValueType>(typeByte);
    switch (value.Type) {
      case TValueType::vaInt8:
        // The int8 cast sign-extends: the byte 0xFF gives -1.
        value.Integer = static_cast<std::int8_t>(FIn.ReadByte(what));
        break;
      case TValueType::vaInt16:
        value.Integer = FIn.ReadInt16(what);
        break;
      case TValueType::vaInt32:
        // Reinterpreted as signed: 0xFFFFFFFF gives -1.
        value.Integer = static_cast<std::int32_t>(FIn.ReadUInt32(what));
        break;
      case TValueType::vaSingle: {
        const std::uint32_t bits = FIn.ReadUInt32(what);
        // The four bytes are copied bit for bit into the float, not converted numerically.
        std::memcpy(&value.Single, &bits, sizeof bits);
        break;
      }
      case TValueType::vaFalse:
      case TValueType::vaTrue:
      case TValueType::vaNil:
        break;
      case TValueType::vaString:
      case TValueType::vaIdent:
        value.Bytes = FIn.ReadShortString(what);
        break;
      case TValueType::vaLString:
      case TValueType::vaBinary:
        // The 32-bit length is read first, then that many bytes.
        value.Bytes = FIn.ReadBytes(FIn.ReadUInt32(what), what);
        break;
      case TValueType::vaWString:
        value.Text = FIn.ReadUtf16(FIn.ReadUInt32(what), what);
        break;
      case TValueType::vaUTF8String: {
        // The error offset skips the 4-byte length and points at the first byte of the text.
        const std::size_t textOffset = FIn.Position() + 4;
        auto text = strict_utf8::Decode(FIn.ReadBytes(FIn.ReadUInt32(what), what));
        if (!text)
          Fail(textOffset, "invalid UTF-8 in " + what);
        value.Text = std::move(*text);
        break;
      }
      // Elements run until a zero byte, so the writer must reject empty elements.
      case TValueType::vaSet:
        while (FIn.PeekByte(what) != 0)
          value.Elements.push_back(FIn.ReadShortString(what));
        FIn.ReadByte(what);
        break;
      default:
        Fail(typeOffset, "unknown value type " + HexByte(typeByte) + " in " + what);
    }
    return value;
  }

  TStreamCursor FIn;
};

class TStreamWriter {
 public:
  std::vector<std::uint8_t> WriteRoot(const TStreamObject& root) {
    // assign discards any earlier output, and the signature goes first so the reader's check
    // passes.
    FOut.assign(std::begin(kSignature), std::end(kSignature));
    WriteObject(root, 0);
    return std::move(FOut);
  }

 private:
  [[noreturn]] static void Fail(const std::string& message) { throw EStreamError(message); }

  void Byte(std::uint8_t value) { FOut.push_back(value); }

  // Little-endian: 0x12345678 is written as 78 56 34 12.
  void UInt32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
      Byte(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  void Length32(std::size_t length, const std::string& what) {
    if (length > std::numeric_limits<std::uint32_t>::max())
      Fail(what + " is too long for the stream");
    UInt32(static_cast<std::uint32_t>(length));
  }

  void Raw(const std::string& bytes) { FOut.insert(FOut.end(), bytes.begin(), bytes.end()); }

  // One length byte, then the raw bytes. The error message quotes at most the first 32 bytes.
  void ShortString(const std::string& text, std::size_t maxLength, const std::string& what) {
    if (text.size() > maxLength)
      Fail(what + " is longer than " + std::to_string(maxLength) + " bytes: " + Quoted(text.substr(0, 32)) +
           "...");
    Byte(static_cast<std::uint8_t>(text.size()));
    Raw(text);
  }

  void WriteObject(const TStreamObject& object, std::size_t depth) {
    if (depth > kMaxObjectNesting)
      Fail("objects nested deeper than " + std::to_string(kMaxObjectNesting) + " levels");
    // An empty class name would write a zero length byte, which the reader rejects.
    if (object.ClassName.empty())
      Fail("object " + Quoted(object.Name) + " has an empty class name");
    ShortString(object.ClassName, kMaxClassNameLength, "class name");
    ShortString(object.Name, kMaxShortStringLength, "object name");
    const std::string owner = Quoted(object.Name.empty() ? object.ClassName : object.Name);
    for (const TStreamProperty& property : object.Properties) {
      // An empty property name would write a zero byte that the reader takes as the end of the
      // property list.
      if (property.Name.empty())
        Fail("a property of " + owner + " has an empty name");
      ShortString(property.Name, kMaxShortStringLength, "property name");
      WriteValue(property.Value, "property " + Quoted(property.Name) + " of " + owner);
    }
    // These two zero bytes end the property list and the child list, in the order ReadObject
    // expects.
    Byte(0);
    for (const TStreamObject& child : object.Children)
      WriteObject(child, depth + 1);
    Byte(0);
  }

  void Integer(const TStreamValue& value, std::int32_t min, std::int32_t max, int bytes,
               const std::string& what) {
    // The range is checked before anything is written. The low `bytes` bytes then go out low
    // first: -2 in 2 bytes becomes FE FF.
    if (value.Integer < min || value.Integer > max)
      Fail(what + ": " + std::to_string(value.Integer) + " does not fit in " + std::to_string(bytes * 8) +
           " bits");
    for (int i = 0; i < bytes; ++i)
      Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value.Integer) >> (8 * i)));
  }

  void WriteValue(const TStreamValue& value, const std::string& what) {
    switch (value.Type) {
      case TValueType::vaInt8:
        Byte(static_cast<std::uint8_t>(value.Type));
        Integer(value, -128, 127, 1, what);
        return;
      case TValueType::vaInt16:
        Byte(static_cast<std::uint8_t>(value.Type));
        Integer(value, -32768, 32767, 2, what);
        return;
      case TValueType::vaInt32:
        Byte(static_cast<std::uint8_t>(value.Type));
        Integer(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 4,
                what);
        return;
      case TValueType::vaSingle: {
        Byte(static_cast<std::uint8_t>(value.Type));
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value.Single, sizeof bits);
        UInt32(bits);
        return;
      }
      case TValueType::vaFalse:
      case TValueType::vaTrue:
      case TValueType::vaNil:
        Byte(static_cast<std::uint8_t>(value.Type));
        return;
      case TValueType::vaString:
      case TValueType::vaIdent:
        Byte(static_cast<std::uint8_t>(value.Type));
        ShortString(value.Bytes, kMaxShortStringLength, what);
        return;
      case TValueType::vaLString:
      case TValueType::vaBinary:
        Byte(static_cast<std::uint8_t>(value.Type));
        Length32(value.Bytes.size(), what);
        Raw(value.Bytes);
        return;
      case TValueType::vaWString:
        Byte(static_cast<std::uint8_t>(value.Type));
        Length32(value.Text.size(), what);
        // Length32 counts UTF-16 units, not bytes; each unit is written low byte first, as
        // ReadUtf16 takes them back.
        for (char16_t unit : value.Text) {
          Byte(static_cast<std::uint8_t>(unit & 0xFF));
          Byte(static_cast<std::uint8_t>(unit >> 8));
        }
        return;
      case TValueType::vaUTF8String: {
        // Encoding comes before the type byte, so a surrogate failure throws before anything is
        // written for this value.
        const auto bytes = strict_utf8::Encode(value.Text);
        if (!bytes)
          Fail(what + ": text with an unpaired surrogate cannot be stored as UTF-8");
        Byte(static_cast<std::uint8_t>(value.Type));
        Length32(bytes->size(), what);
        Raw(*bytes);
        return;
      }
      case TValueType::vaSet:
        Byte(static_cast<std::uint8_t>(value.Type));
        for (const std::string& element : value.Elements) {
          if (element.empty())
            Fail(what + ": a set element is empty");
          ShortString(element, kMaxShortStringLength, what);
        }
        Byte(0);
        return;
      // vaNull, like any value outside the cases, leaves the switch and fails below.
      case TValueType::vaNull:
        break;
    }
    Fail(what + ": value type " + HexByte(static_cast<std::uint8_t>(value.Type)) + " cannot be written");
  }

  std::vector<std::uint8_t> FOut;
};

}  // namespace

// Parses a whole stream into an object tree or throws at the first malformed byte.
TStreamObject ReadObjectStream(const std::uint8_t* data, std::size_t size) {
  return TStreamReader(data, size).ReadRoot();
}

// The byte vector starts with the signature and holds exactly one root object.
std::vector<std::uint8_t> WriteObjectStream(const TStreamObject& root) {
  return TStreamWriter().WriteRoot(root);
}
