/*
 * Builds a TZEAssistantForm from a parsed stream object. The form's own properties come first,
 * then each child in order as an item whose kind comes from its class name and whose properties
 * are read by kind. Names compare ignoring ASCII case. Each Take overload writes only when the
 * value has the matching type, so unknown properties, classes and value types leave defaults in
 * place. The byte overload parses first and turns a stream error into no form.
 */
#include "ZEAssistantForm.h"

#include "AnsiText.h"
#include "AsciiCase.h"
#include "stream/BinaryStream.h"

namespace {

// Byte-wise equality ignoring ASCII case; differing lengths fail at once.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i]))
      return false;
  return true;
}

// Narrow strings are read as ANSI and identifiers as UTF-8, while wide and UTF-8 strings are
// already text. Any other type gives none.
std::optional<std::u16string> TextOf(const TStreamValue& value) {
  switch (value.Type) {
    case TValueType::vaString:
    case TValueType::vaLString:
      return AnsiToUnicode(value.Bytes);
    case TValueType::vaIdent:
      return Utf8ToUnicode(value.Bytes);
    case TValueType::vaWString:
    case TValueType::vaUTF8String:
      return value.Text;
    default:
      return std::nullopt;
  }
}

// A property's value into `target` when it has the target's type; otherwise the target keeps its value.
void Take(const TStreamValue& value, std::u16string& target) {
  if (std::optional<std::u16string> text = TextOf(value))
    target = std::move(*text);
}
// Any boolean value is taken, but only vaTrue gives true.
void Take(const TStreamValue& value, bool& target) {
  if (value.IsBoolean())
    target = value.Type == TValueType::vaTrue;
}
void Take(const TStreamValue& value, std::int32_t& target) {
  if (value.IsInteger())
    target = value.Integer;
}
// Only identifiers count, matched ignoring case; an unknown identifier keeps the target.
void Take(const TStreamValue& value, TNVOutputType& target) {
  if (value.Type != TValueType::vaIdent)
    return;
  if (SameName(value.Bytes, "nvoHeader"))
    target = TNVOutputType::nvoHeader;
  else if (SameName(value.Bytes, "nvoOwnSection"))
    target = TNVOutputType::nvoOwnSection;
}

// An unrecognised class becomes Other.
TZEFormItemKind KindOf(std::string_view className) {
  using enum TZEFormItemKind;
  if (SameName(className, "INVButton"))
    return Button;
  if (SameName(className, "INVLabel"))
    return Label;
  if (SameName(className, "INVEdit"))
    return Edit;
  if (SameName(className, "INVCheckBox"))
    return CheckBox;
  if (SameName(className, "INVImage"))
    return Image;
  return Other;
}

// Shared properties are tried first, each guarded by the kinds that have it, and only edits go on
// past them. A property a kind lacks, such as Checked on an edit, therefore matches nothing and is
// ignored.
void ReadItemProperty(TZEFormItem& item, const TStreamProperty& property) {
  using enum TZEFormItemKind;
  const std::string_view name = property.Name;
  const TStreamValue& value = property.Value;
  const TZEFormItemKind kind = item.Kind;
  if (kind == Other || kind == Image)
    return;
  if (SameName(name, "Enabled"))
    Take(value, item.Enabled);
  else if (SameName(name, "Caption") && kind != Edit)
    Take(value, item.Caption);
  else if (SameName(name, "Visible") && kind == Button)
    Take(value, item.Visible);
  else if (SameName(name, "NoOwnerDraw") && kind == Button)
    Take(value, item.NoOwnerDraw);
  else if (SameName(name, "Spacing") && kind != Button)
    Take(value, item.Spacing);
  else if (SameName(name, "OutputName") && (kind == Edit || kind == CheckBox))
    Take(value, item.OutputName);
  else if (SameName(name, "Checked") && kind == CheckBox)
    Take(value, item.Checked);
  else if (kind != Edit)
    return;
  else if (SameName(name, "Text"))
    Take(value, item.Text);
  else if (SameName(name, "Lines"))
    Take(value, item.Lines);
  else if (SameName(name, "Optional"))
    Take(value, item.Optional);
  else if (SameName(name, "Valid"))
    Take(value, item.Valid);
  else if (SameName(name, "Colored"))
    Take(value, item.Colored);
  else if (SameName(name, "OutputType"))
    Take(value, item.OutputType);
}

}  // namespace

// Only ASCII lowercase letters are raised, so "contact" gives "TZECONTACT".
std::u16string FormResourceName(std::u16string_view formName) {
  std::u16string name = u"TZE";
  for (const char16_t c : formName)
    name += c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  return name;
}

TZEAssistantForm ReadAssistantForm(const TStreamObject& description) {
  TZEAssistantForm form;
  form.Name = Utf8ToUnicode(description.Name);
  form.ClassName = Utf8ToUnicode(description.ClassName);
  // A property given twice ends with its last value of the right type.
  for (const TStreamProperty& property : description.Properties) {
    if (SameName(property.Name, "Message"))
      Take(property.Value, form.Message);
    else if (SameName(property.Name, "MinWidth"))
      Take(property.Value, form.MinWidth);
    else if (SameName(property.Name, "OnAction"))
      Take(property.Value, form.OnAction);
    else if (SameName(property.Name, "Timer"))
      Take(property.Value, form.Timer);
    else if (SameName(property.Name, "ActiveControl"))
      Take(property.Value, form.ActiveControl);
  }
  // Every child becomes an item, Other included, so item indices follow the children's order.
  for (const TStreamObject& child : description.Children) {
    TZEFormItem item;
    item.Kind = KindOf(child.ClassName);
    item.Name = Utf8ToUnicode(child.Name);
    for (const TStreamProperty& property : child.Properties)
      ReadItemProperty(item, property);
    form.Items.push_back(std::move(item));
  }
  return form;
}

std::optional<TZEAssistantForm> ReadAssistantForm(const std::uint8_t* data, std::size_t size) {
  try {
    return ReadAssistantForm(ReadObjectStream(data, size));
  } catch (const EStreamError&) {
    return std::nullopt;
  }
}
