#pragma once
// Assistants: the definition a settings text gives ("name|window title|form|form..."), the pages (forms) with
// their items as their stored descriptions give them, and the form cache that keeps the user's inputs.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Other: an item of a class the assistant does not know; it shows nothing and takes no room.
enum class TZEFormItemKind { Other, Edit, CheckBox, Button, Label, Image };

// Where an edit's text goes in the bug report.
enum class TNVOutputType { nvoHeader, nvoOwnSection };

// How a page was left (nvmInvalid: not yet).
enum class TNVModalResult { nvmInvalid, nvmOk, nvmSkip, nvmCancel };

// One item of an assistant's page. Each class reads only its own properties; the others keep these defaults.
struct TZEFormItem {
  TZEFormItemKind Kind = TZEFormItemKind::Other;
  std::u16string OutputName{};  // empty: the item's input goes nowhere and is not remembered
  std::u16string Text{};        // of an edit
  bool Checked = false;         // of a check box
  std::u16string Name{};
  std::u16string Caption{};  // of a button, label or check box
  bool Enabled = true;
  bool Visible = true;       // of a button
  bool NoOwnerDraw = false;  // of a button: a system button instead of a drawn one
  std::int32_t Spacing = 0;  // extra room above a label, edit or check box
  std::int32_t Lines = 1;    // of an edit: more than one makes it multi-line
  bool Optional = false;     // of an edit: may stay empty
  bool Valid = true;         // of an edit: its text passed the page's check
  bool Colored = false;      // of an edit
  TNVOutputType OutputType = TNVOutputType::nvoHeader;
  friend bool operator==(const TZEFormItem&, const TZEFormItem&) = default;
};

// One page. The first three items are its buttons "Continue", "Skip" and "Cancel".
struct TZEAssistantForm {
  std::u16string Name{};
  std::vector<TZEFormItem> Items{};
  std::u16string ClassName{};
  std::u16string Message{};  // the page's heading
  std::int32_t MinWidth = 0;
  std::u16string OnAction{};       // the name of the page's action routine, empty for none
  std::int32_t Timer = 0;          // milliseconds, 0 for none
  std::u16string ActiveControl{};  // the item that gets the focus first, empty for the default
  TNVModalResult Result = TNVModalResult::nvmInvalid;
  friend bool operator==(const TZEAssistantForm&, const TZEAssistantForm&) = default;
};

struct TZEAssistant {
  std::u16string Name{};
  std::u16string Title{};
  std::vector<TZEAssistantForm> Forms{};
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
