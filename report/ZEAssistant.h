#pragma once
// Assistants: the definition a settings text gives ("name|window title|form|form..."), the forms with the
// inputs the form cache keeps, and the form cache itself.

#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class TZEFormItemKind { Other, Edit, CheckBox };

// One item of an assistant's form, as far as the form cache is concerned.
struct TZEFormItem {
  TZEFormItemKind Kind = TZEFormItemKind::Other;
  std::u16string OutputName;  // empty: the item's input is not remembered
  std::u16string Text;        // of an edit
  bool Checked = false;       // of a check box
  friend bool operator==(const TZEFormItem&, const TZEFormItem&) = default;
};

struct TZEAssistantForm {
  std::u16string Name;
  std::vector<TZEFormItem> Items;
  friend bool operator==(const TZEAssistantForm&, const TZEAssistantForm&) = default;
};

struct TZEAssistant {
  std::u16string Name;
  std::u16string Title;
  std::vector<TZEAssistantForm> Forms;
  friend bool operator==(const TZEAssistant&, const TZEAssistant&) = default;
};

// The "|"-separated fields of a text, empty ones included.
std::vector<std::u16string> SplitFields(std::u16string_view text);
// The assistant a definition describes; its forms carry their names only.
TZEAssistant ParseAssistantDefinition(std::u16string_view definition);

// The inputs of assistant forms, remembered for the rest of the process under the items' output names, so
// that an assistant shown again starts with what the user entered last time.
class TZEFormCache {
 public:
  void Fill(const TZEAssistant& assistant);
  void Read(TZEAssistant& assistant) const;

 private:
  struct TInput {
    std::u16string Text;
    bool Checked = false;
  };
  std::map<std::u16string, TInput, std::less<>> FInputs;
};
