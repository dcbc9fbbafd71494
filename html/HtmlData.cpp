/*
 * Implements item copying, text bookkeeping, input item behaviour, document clearing and markup
 * export. Every text change resets the cached width to HtmlTextNotMeasured, so the next layout
 * measures the run again. Input items reach their document through FOwner: radio groups are
 * numbered by their position in FRadioList, checking a grouped radio button clears its peers in
 * FControlsArray, and changes are announced through the owner's events. GenerateHTML walks FArray
 * and writes markup only for text, explicit breaks, inputs, controls and variables.
 */
#include "HtmlData.h"

#include <algorithm>

void THtmlItem::AsHTML(std::u16string&) const {}

void THtmlItem::Assign(const THtmlItem& Source) {
  FontStyle = Source.FontStyle;
  FontHeight = Source.FontHeight;
  FontBgColor = Source.FontBgColor;
  FontColor = Source.FontColor;
  FLinkRef = Source.FLinkRef;
  FFontRef = Source.FFontRef;
  FIndent = Source.FIndent;
  FFntCnt = Source.FFntCnt;
  FBoolState = Source.FBoolState;
}

void THtmlItem::SetText(std::u16string_view Text) {
  FText.assign(Text);
  FTWidth = HtmlTextNotMeasured;
}

void THtmlItem::AppendText(std::u16string_view Text) {
  FText.append(Text);
  FTWidth = HtmlTextNotMeasured;
}

// A length at or beyond the current size changes nothing, so the cached width stays valid.
void THtmlItem::TruncateText(std::size_t Length) {
  if (Length < FText.size()) {
    FText.resize(Length);
    FTWidth = HtmlTextNotMeasured;
  }
}

void THtmlBreakItem::Assign(const THtmlItem& Source) {
  THtmlItem::Assign(Source);
  if (const THtmlBreakItem* source = Source.AsBreak()) {
    FListLevel = source->FListLevel;
    FListItemN = source->FListItemN;
    // The low two bits hold the alignment (0 to 2), so clearing them makes the copy left-aligned
    // while the descent in the high half is kept; for example, 0x00030002 becomes 0x00030000.
    FParams = source->FParams & ~std::uint32_t{3};
  }
}

void THtmlBreakItem::AssignBreakProps(const THtmlBreakItem* Source) {
  if (!Source)
    return;
  FListLevel = Source->FListLevel;
  FListItemN = Source->FListItemN;
  // Unlike Assign, this copies FParams whole, alignment included; a null source changes nothing.
  FParams = Source->FParams;
}

void THtmlInputItem::Assign(const THtmlItem& Source) {
  THtmlItem::Assign(Source);
  if (const auto* source = dynamic_cast<const THtmlInputItem*>(&Source)) {
    FName = source->FName;
    FChecked = source->FChecked;
    // Going through the setter lets a named radio button join its group, and FName is copied first
    // so that the group lookup sees the source's name.
    SetInputType(source->FInputType);
    FValue = source->FValue;
  }
}

void THtmlInputItem::SetInputType(THtmlInputType Value) {
  // Both input types use the check-box painter; a new one is made only when the type changes or no
  // painter exists yet.
  if (Value != FInputType || !FControlPainter)
    FControlPainter = std::make_unique<THtmlCheckBoxPainter>(this);
  FInputType = Value;
  if (Value != THtmlInputType::itRadioButton || FName.empty() || !FOwner)
    return;
  auto& groups = FOwner->FRadioList;
  auto group = std::find(groups.begin(), groups.end(), FName);
  if (group == groups.end())
    group = groups.insert(groups.end(), FName);
  // Group numbers are 1-based: with FRadioList {"a", "b"}, the name "b" gives FTag 2, and a new
  // name "c" is appended and gives 3.
  FTag = static_cast<std::int32_t>(group - groups.begin()) + 1;
}

void THtmlInputItem::SetChecked(bool Value) {
  if (Value == FChecked)
    return;
  // The group pass clears the peers' field directly, this item included, so they raise no events;
  // only this item's change is announced below.
  if (Value && FInputType == THtmlInputType::itRadioButton && FTag > 0 && FOwner) {
    for (THtmlItem* item : FOwner->FControlsArray) {
      auto* member = dynamic_cast<THtmlInputItem*>(item);
      if (member && member->FTag == FTag)
        member->FChecked = false;
    }
  }
  FChecked = Value;
  if (FOwner) {
    Raise(FOwner->OnInputItemChecked, FOwner, this);
    Raise(FOwner->OnChange, FOwner);
  }
}

void THtmlInputItem::SetValue(const std::u16string& Value) {
  if (Value == FValue)
    return;
  FValue = Value;
  if (FOwner) {
    Raise(FOwner->OnInputItemTextChanged, FOwner, this);
    Raise(FOwner->OnChange, FOwner);
  }
}

void THtmlInputItem::Click() {
  SetChecked(!FChecked);
  if (FOwner)
    Raise(FOwner->OnChange, FOwner);
}

void THtmlInputItem::KeyDownTransfer(std::uint16_t& Key, TShiftState) {
  constexpr std::uint16_t Space = 32;
  if (Key != Space)
    return;
  SetChecked(FInputType == THtmlInputType::itRadioButton || !FChecked);
}

void THtmlInputItem::AsHTML(std::u16string& Text) const {
  auto attribute = [&Text](std::u16string_view name, std::u16string_view value) {
    Text.append(name).append(u"=\"").append(value).append(u"\" ");
  };
  // Each attribute is written with a trailing space: a checked radio button named "g" gives <input
  // type="radio" name="g" checked="True" >.
  Text.append(u"<input ");
  attribute(u"type", FInputType == THtmlInputType::itRadioButton ? u"radio" : u"checkbox");
  if (!FName.empty())
    attribute(u"name", FName);
  if (FChecked)
    attribute(u"checked", u"True");
  if (!FValue.empty())
    attribute(u"value", FValue);
  Text.append(u">");
}

void THtmlControlItem::AsHTML(std::u16string& Text) const {
  auto attribute = [&Text](std::u16string_view name, std::u16string_view value) {
    Text.append(u" ").append(name).append(u"=\"").append(value).append(u"\"");
  };
  Text.append(u"<control");
  // With a live control, its actual class name is written; otherwise the class the tag asked for.
  attribute(u"vclclass", FControl ? FControl->ClassName() : FControlClass);
  for (const auto& [name, value] : FControlPropList) {
    if (name == u"vclclass")
      continue;
    // A live control's current property text replaces the remembered value; without a control,
    // every line is written as it was read.
    const std::optional<std::u16string> current = FControl ? FControl->PropertyText(name) : std::nullopt;
    if (FControl && !current)
      continue;  // only the lines that named a property of the control are remembered as properties
    attribute(name, current ? *current : value);
  }
  Text.append(u">");
}

THtmlData::~THtmlData() {
  ClearArray();
}

void THtmlData::ClearArray() {
  // The selection and active-item pointers and FControlsArray do not own their items, so they are
  // emptied before FArray frees those items.
  FActiveItem = nullptr;
  FSelectedItem = nullptr;
  FControlsArray.clear();
  FRadioList.clear();
  FArray.clear();
}

int THtmlData::LineCount() const {
  // Each break item starts a line, so counting break items gives the number of lines.
  return static_cast<int>(std::count_if(FArray.begin(), FArray.end(),
                                        [](const auto& item) { return item->AsBreak() != nullptr; }));
}

void THtmlData::SetActiveItem(THtmlInputItem* Item) {
  if (Item == FActiveItem)
    return;
  FActiveItem = Item;
  Raise(OnActiveItemChange, this);
}

std::u16string THtmlData::GenerateHTML() const {
  std::u16string html = u"<html>";
  for (const auto& item : FArray) {
    // Paragraphs, soft breaks, lists, pictures, rules and indents write nothing, and text runs are
    // written without their font or link markup.
    switch (item->FItemType) {
      case THtmlItemType::hitChar:
        html += item->Text();
        break;
      case THtmlItemType::hitBreak:
        html += u"<br>\r\n";
        break;
      case THtmlItemType::hitInput:
      case THtmlItemType::hitControl:
        item->AsHTML(html);
        html += u"\r\n";
        break;
      case THtmlItemType::hitVar:
        html.append(u"<~~").append(item->Text()).append(u">");
        break;
      default:
        break;
    }
  }
  return html + u"</html>";
}
