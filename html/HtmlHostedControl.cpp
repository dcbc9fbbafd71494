/*
 * Wraps a control made from a "control" tag. CreateHostedControl makes a hidden control of the
 * named class, owned by the host, then sets its properties from the tag's lines. Each line's text
 * is converted to the kind of value the property holds at that moment. The wrapper reaches the
 * control only through a hook component, so Control() gives none once the control has been freed
 * elsewhere. Painting calls PlaceAndShow to parent and position it, and PropertyText turns a
 * stored value back into text.
 */
#include "HtmlHostedControl.h"

#include "AnsiText.h"
#include "AsciiCase.h"
#include "HtmlAttributes.h"
#include "StdCtrls.h"

namespace {

// An identifier in the markup, as the stored descriptions write one; none for other text.
std::optional<std::string> Identifier(std::u16string_view Text) {
  // Empty text is no identifier.
  if (Text.empty())
    return std::nullopt;
  std::string name;
  for (const char16_t c : Text) {
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    // A letter or underscore may come anywhere, a digit only after the first character, and
    // anything else, spaces included, rejects the whole text: "clRed" passes, "9ab" and "a b" do
    // not.
    if (!letter && !(c >= u'0' && c <= u'9' && !name.empty()))
      return std::nullopt;
    // Only ASCII gets this far, so narrowing to char keeps each value.
    name += static_cast<char>(c);
  }
  return name;
}

// Markup text as a stored value of the kind the property holds now.
std::optional<TStreamValue> ValueFromText(const TStreamValue& Current, std::u16string_view Text) {
  // Booleans take "true" or "false" in any case after trimming, else a number where non-zero is
  // true; "yes" gives none.
  if (Current.IsBoolean()) {
    const std::u16string lower = AsciiLower(TrimText(Text));
    bool value = false;
    if (lower == u"true" || lower == u"false")
      value = lower == u"true";
    else if (const std::optional<std::int32_t> number = ParseInteger(Text))
      value = *number != 0;
    else
      return std::nullopt;
    return stream_convert::TypedValue(value ? TValueType::vaTrue : TValueType::vaFalse);
  }
  // The number is tried first, so "12" becomes an integer even where an identifier is current.
  if (Current.IsInteger() || Current.Type == TValueType::vaIdent) {
    // Either kind fits where the other is current: a colour is a name or a number.
    if (const std::optional<std::int32_t> number = ParseInteger(Text))
      return stream_convert::IntegerValue(*number);
    if (const std::optional<std::string> name = Identifier(TrimText(Text)))
      return stream_convert::IdentValue(*name);
    return std::nullopt;
  }
  // Text properties take the markup text verbatim, untrimmed.
  if (Current.IsText()) {
    TStreamValue value = stream_convert::TypedValue(TValueType::vaWString);
    value.Text.assign(Text);
    return value;
  }
  // Any other kind of value cannot be set from markup.
  return std::nullopt;
}

std::optional<std::u16string> TextFromValue(const TStreamValue& Value) {
  if (Value.IsBoolean())
    return Value.Type == TValueType::vaTrue ? u"True" : u"False";
  if (Value.IsInteger()) {
    std::u16string text;
    for (const char c : std::to_string(Value.Integer))
      text += static_cast<char16_t>(c);
    return text;
  }
  if (Value.Type == TValueType::vaIdent) {
    std::u16string text;
    // Each byte is widened as unsigned, so bytes above 127 give U+0080–U+00FF rather than negative
    // values.
    for (const char c : Value.Bytes)
      text += static_cast<char16_t>(static_cast<unsigned char>(c));
    return text;
  }
  if (Value.IsText())
    return TStreamConvert<std::u16string>::From(Value);
  return std::nullopt;
}

}  // namespace

THtmlHostedControl::THtmlHostedControl(TControl& Control, TControl& Host)
    : FHost(Host), FHook(std::make_unique<THookComponent>([](const TMessage&) {})) {
  FHook->SetControl(&Control);
}

THtmlHostedControl::~THtmlHostedControl() {
  // Read before detaching, because the hook is the only way to reach the control.
  TControl* control = FHook->GetControl();
  FHook->SetControl(nullptr);
  FHook.reset();
  if (control && (!control->GetVisible() || control->GetParent()))
    delete control;
}

std::u16string THtmlHostedControl::ClassName() const {
  const TControl* control = Control();
  return control ? AnsiToUnicode(control->Class().Name()) : std::u16string();
}

THtmlSize THtmlHostedControl::Size() const {
  const TControl* control = Control();
  return control ? THtmlSize{control->GetWidth(), control->GetHeight()} : THtmlSize{};
}

bool THtmlHostedControl::Visible() const {
  const TControl* control = Control();
  return control && control->GetVisible();
}

void THtmlHostedControl::PlaceAndShow(const THtmlRect& Box) {
  TControl* control = Control();
  if (!control)
    return;
  const int width = control->GetWidth();
  const int height = control->GetHeight();
  // A windowed owner (the host) takes the box as it stands. Otherwise the host's parent gets it
  // offset by the host's position: a host at (100, 40) and a box at (8, 3) place the control at
  // (108, 43). The control keeps its own size.
  if (auto* owner = dynamic_cast<TWinControl*>(control->Owner())) {
    control->SetParent(owner);
    control->SetBounds(Box.Left, Box.Top, width, height);
  } else if (TWinControl* parent = FHost.GetParent()) {
    control->SetParent(parent);
    control->SetBounds(FHost.GetLeft() + Box.Left, FHost.GetTop() + Box.Top, width, height);
  }
  control->SetVisible(true);
}

std::optional<std::u16string> THtmlHostedControl::PropertyText(std::u16string_view Name) const {
  const TControl* control = Control();
  if (!control)
    return std::nullopt;
  const TPropertyInfo* property = control->Class().FindPropertyIgnoringCase(Name);
  if (!property)
    return std::nullopt;
  // A property whose value cannot be read gives none.
  const std::optional<TStreamValue> value = property->Value(*control);
  return value ? TextFromValue(*value) : std::nullopt;
}

void THtmlHostedControl::SetProperties(const THtmlAttributeLines& Lines) {
  TControl* control = Control();
  if (!control)
    return;
  for (const auto& [name, text] : Lines) {
    const TPropertyInfo* property = control->Class().FindPropertyIgnoringCase(name);
    if (!property)
      continue;
    // The current value decides the conversion, so a property with no current value is skipped.
    const std::optional<TStreamValue> current = property->Value(*control);
    const std::optional<TStreamValue> value = current ? ValueFromText(*current, text) : std::nullopt;
    if (!value)
      continue;
    try {
      property->Read(*control, *value, *control);
    } catch (const EReadError&) {
      // Markup is forgiving: a value the property refuses (an unknown colour name, say) is skipped.
    }
  }
}

std::unique_ptr<THtmlHostedControl> CreateHostedControl(const TClassInfo& Class, TControl& Host,
                                                        const THtmlAttributeLines& Lines) {
  // Owned by Host from creation; the unique_ptr frees the component only when it is not a control.
  std::unique_ptr<TComponent> component(Class.Create(&Host));
  auto* control = dynamic_cast<TControl*>(component.get());
  if (!control)
    return nullptr;
  // Hidden, so the first paint finds it invisible and places it.
  control->SetVisible(false);
  if (auto* windowed = dynamic_cast<TWinControl*>(control))
    windowed->SetTabStop(false);
  // From here the host, as owner, frees the control if the wrapper does not.
  component.release();
  auto hosted = std::make_unique<THtmlHostedControl>(*control, Host);
  hosted->SetProperties(Lines);
  return hosted;
}

void RegisterHtmlControlClasses() {
  // A function-local static is initialised once, even with concurrent callers, so the classes are
  // registered a single time.
  static const bool registered = [] {
    TClassRegistry& classes = RegisteredClasses();
    classes.Register(TEdit::StaticClass());
    classes.Register(TButton::StaticClass());
    classes.Register(TCheckBox::StaticClass());
    classes.Register(TRadioButton::StaticClass());
    return true;
  }();
  (void)registered;
}
