#pragma once
// A text engine with everything around it recorded: the events it raises, a clipboard of its own and fixed
// text metrics (8 pixels a character), with the view 40 characters wide.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EditPlainHost.h"
#include "ExEditor.h"

class TEditTestHost final : public TEditPlainHost {
 public:
  // Events in the order they were raised: "Change", "SelectionChange", "KeyPressEx", "Paste", "AfterPaste".
  std::vector<std::string> Events;
  int ClipboardWrites = 0;
  // What the key-press and paste handlers make of the text, when set.
  std::function<void(std::u16string&)> OnKeyPressEx;
  std::function<void(std::u16string&)> OnPaste;

  void DoChange() override { Events.emplace_back("Change"); }
  void DoSelectionChange() override { Events.emplace_back("SelectionChange"); }
  void DoKeyPressEx(std::u16string& key) override {
    Events.emplace_back("KeyPressEx");
    if (OnKeyPressEx)
      OnKeyPressEx(key);
  }
  void DoPasteClipboardText(std::u16string& text) override {
    Events.emplace_back("Paste");
    if (OnPaste)
      OnPaste(text);
  }
  void DoAfterPasteClipboardText() override { Events.emplace_back("AfterPaste"); }
  void SetText(const std::u16string& text) override {
    TEditPlainHost::SetText(text);
    ++ClipboardWrites;
  }

  int Count(const std::string& event) const {
    return static_cast<int>(std::count(Events.begin(), Events.end(), event));
  }
};

// An engine wired to a test host. Multi-line engines wrap at 40 characters when asked to.
struct TEditFixture {
  TEditTestHost Host;
  TExEditFixedMetrics Metrics;
  TExEditor Edit{Host, Metrics, Host};

  explicit TEditFixture(bool multiline = false, bool wordWrap = false) {
    Edit.SetTextArea(0, 40 * 8 + 2, 1, 1);
    Edit.SetMultiline(multiline);
    Edit.SetWordWrap(wordWrap);
  }
  void Type(std::u16string_view text) {
    for (const char16_t c : text)
      Edit.InsertTypedText(std::u16string(1, c));
  }
  // Selects from character index `from` to `to` (the anchor at from).
  void Select(int from, int to) {
    Edit.SetSelStart(from);
    Edit.SetSelLength(to - from);
  }
};
