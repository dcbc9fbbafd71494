/*
 * Splits a "|"-separated definition into an assistant's name, title and form names, and carries
 * inputs from one showing to the next. Fill copies edit texts and check states into a map keyed by
 * output name. Read copies them back into the items that have the same output names. Both skip
 * items of unknown kind and items without an output name.
 */
#include "ZEAssistant.h"

// "a||b" gives "a", "" and "b", and empty text gives one empty field, so the result is never
// empty.
std::vector<std::u16string> SplitFields(std::u16string_view text) {
  std::vector<std::u16string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find(u'|', start);
    fields.emplace_back(text.substr(start, bar - start));
    if (bar == std::u16string_view::npos)
      return fields;
    start = bar + 1;
  }
}

TZEAssistant ParseAssistantDefinition(std::u16string_view definition) {
  std::vector<std::u16string> fields = SplitFields(definition);
  TZEAssistant assistant;
  // fields[0] always exists, so a definition without bars is a name only.
  assistant.Name = std::move(fields[0]);
  if (fields.size() > 1)
    assistant.Title = std::move(fields[1]);
  for (std::size_t i = 2; i < fields.size(); ++i)
    assistant.Forms.push_back({.Name = std::move(fields[i])});
  return assistant;
}

void TZEFormCache::Fill(const TZEAssistant& assistant) {
  for (const TZEAssistantForm& form : assistant.Forms) {
    for (const TZEFormItem& item : form.Items) {
      if (item.Kind == TZEFormItemKind::Other || item.OutputName.empty())
        continue;
      TInput& input = FInputs[item.OutputName];
      if (item.Kind == TZEFormItemKind::Edit)
        input.Text = item.Text;
      else
        input.Checked = item.Checked;
    }
  }
}

void TZEFormCache::Read(TZEAssistant& assistant) const {
  for (TZEAssistantForm& form : assistant.Forms) {
    for (TZEFormItem& item : form.Items) {
      const auto found = FInputs.find(item.OutputName);
      if (item.Kind == TZEFormItemKind::Other || item.OutputName.empty() || found == FInputs.end())
        continue;
      if (item.Kind == TZEFormItemKind::Edit)
        item.Text = found->second.Text;
      else
        item.Checked = found->second.Checked;
    }
  }
}
