// libFuzzer target: the reporter's settings resource reader on arbitrary bytes. Besides never reading out of
// bounds, it must agree with the general stream reader on every stream that reader accepts: the same
// properties with the same values, in the same order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "AnsiText.h"
#include "ZESettingsResource.h"
#include "stream/BinaryStream.h"

namespace {

// Aborts on a failed check, so the fuzzer reports the input that caused it.
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

// The value types the settings reader must understand; a stream holding any other type is left out
// of the comparison.
bool IsSettingsType(TValueType type) {
  switch (type) {
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaString:
    case TValueType::vaIdent:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaLString:
    case TValueType::vaWString:
    case TValueType::vaUTF8String:
      return true;
    default:
      return false;
  }
}

// The text the settings reader must have made of a value of the general reader.
std::u16string ExpectedText(const TStreamValue& value) {
  // vaString and vaLString bytes are converted as ANSI text and vaIdent bytes as UTF-8; every
  // other type already carries its text.
  switch (value.Type) {
    case TValueType::vaString:
    case TValueType::vaLString:
      return AnsiToUnicode(value.Bytes);
    case TValueType::vaIdent:
      return Utf8ToUnicode(value.Bytes);
    default:
      return value.Text;
  }
}

// Compares the settings reader's result with the general reader's, property by property and in
// order, whenever the general reader accepts the stream; a stream it rejects with EStreamError is
// not compared.
void CompareWithStreamReader(const std::uint8_t* data, std::size_t size, const TZEResourceParse& parse) {
  TStreamObject root;
  try {
    root = ReadObjectStream(data, size);
  } catch (const EStreamError&) {
    return;
  }
  // Only a root object of class TZefExcept named zefExcept counts as a settings stream.
  if (root.ClassName != "TZefExcept" || root.Name != "zefExcept")
    return;
  for (const TStreamProperty& property : root.Properties)
    if (!IsSettingsType(property.Value.Type))
      return;
  // The property counts must match, since each index i below is read from both lists.
  Check(parse.Outcome == TZEResourceOutcome::Complete, "a settings stream reads completely");
  Check(parse.Properties.Count() == root.Properties.size(), "every property is read");
  for (std::size_t i = 0; i < root.Properties.size(); ++i) {
    const TStreamValue& value = root.Properties[i].Value;
    const TZEProperty& read = parse.Properties[i];
    Check(read.Name == root.Properties[i].Name, "names agree");
    // Integers of any stored width compare by value, and booleans compare by whether the type is
    // vaTrue.
    if (value.IsInteger()) {
      Check(read.Type == TPropertyType::ptInteger && read.IntValue == value.Integer, "integers agree");
    } else if (value.IsBoolean()) {
      Check(read.Type == TPropertyType::ptBoolean && read.BoolValue == (value.Type == TValueType::vaTrue),
            "booleans agree");
    } else {
      Check(read.Type == TPropertyType::ptString && read.StrValue.Text() == ExpectedText(value),
            "texts agree");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TZEResourceParse parse = ParseSettingsResource(data, size);
  // Without the header, the reader must not have read any properties.
  Check(parse.Outcome != TZEResourceOutcome::NoHeader || parse.Properties.Count() == 0,
        "nothing is read without the header");
  // Only an unknown value type or a truncated stream counts as damage; a missing header does not.
  const bool damaged =
      parse.Outcome == TZEResourceOutcome::UnknownType || parse.Outcome == TZEResourceOutcome::Truncated;
  // An error message must appear for a damaged resource and for no other.
  Check(InvalidResourceMessage(parse).has_value() == damaged, "exactly a damaged resource is reported");
  CompareWithStreamReader(data, size, parse);
  return 0;
}
