/*
 * Holds the key-to-command table as a flat vector that is searched in insertion order. Find needs
 * an exact match of both keys and both shift states. StartsTwoKeyBinding tells whether a key opens
 * a two-key binding. DefaultKeyBind appends the control's bindings. Lookups return the first
 * match, so an earlier entry for the same keys hides any later duplicate.
 */
#include "ExEditCmds.h"

#include <string>

const TExKeyCommand* TExKeyCommandList::Find(int key, TExShiftKeys shift, int key2,
                                             TExShiftKeys shift2) const {
  // All four fields must match; a single-key lookup passes 0 for key2 and shift2, so it only
  // matches entries with no second key.
  for (const TExKeyCommand& item : FItems)
    if (item.FKey == key && item.FShiftState == shift && item.FKey2 == key2 && item.FShiftState2 == shift2)
      return &item;
  return nullptr;
}

bool TExKeyCommandList::StartsTwoKeyBinding(int key, TExShiftKeys shift) const {
  // The second key's shift state is not checked; any entry for this key and shift with a nonzero
  // second key counts.
  for (const TExKeyCommand& item : FItems)
    if (item.FKey == key && item.FShiftState == shift && item.FKey2 != 0)
      return true;
  return false;
}

void TExKeyCommandList::DefaultKeyBind() {
  namespace vk = ExVirtualKey;
  // bind makes single-key entries. bindSecond always puts Ctrl on the first key and no shift on
  // the second, so bindSecond(K, I, ...) binds Ctrl+K, then I.
  const auto bind = [this](int key, TExShiftKeys shift, int command, const char16_t* description) {
    Add({key, shift, 0, 0, command, description});
  };
  const auto bindSecond = [this](int key, int key2, int command, std::u16string description) {
    Add({key, kExCtrl, key2, 0, command, std::move(description)});
  };
  bind(vk::Left, 0, ecLeft, u"Move cursor left");
  bind(vk::Left, kExShift, ecSelLeft, u"Select previous char");
  bind(vk::Left, kExCtrl, ecWordLeft, u"Move to previous word");
  bind(vk::Left, kExShift | kExCtrl, ecSelWordLeft, u"");
  bind(vk::Right, 0, ecRight, u"Move cursor right");
  bind(vk::Right, kExShift, ecSelRight, u"Select next char");
  bind(vk::Right, kExCtrl, ecWordRight, u"Move to next word");
  bind(vk::Right, kExShift | kExCtrl, ecSelWordRight, u"Select next word");
  bind(vk::Up, 0, ecUp, u"Move cursor up");
  bind(vk::Up, kExShift, ecSelUp, u"Select text up");
  bind(vk::Down, 0, ecDown, u"Move cursor down");
  bind(vk::Down, kExShift, ecSelDown, u"Select text down");
  bind(vk::PageDown, 0, ecPageDown, u"Page down");
  bind(vk::PageDown, kExShift, ecSelPageDown, u"Select page down");
  bind(vk::PageUp, 0, ecPageUp, u"Page up");
  bind(vk::PageUp, kExShift, ecSelPageUp, u"Select page up");
  // Plain, Ctrl and Shift Return all insert a line break; Alt+Return stays unbound.
  for (const TExShiftKeys shift : {TExShiftKeys{0}, kExCtrl, kExShift})
    bind(vk::Return, shift, ecLineBreak, u"New line");
  bind(vk::Tab, 0, ecTab, u"Insert Tab symbol");
  bind(vk::Home, 0, ecLineStart, u"Move cursor to begin of line");
  bind(vk::Home, kExShift, ecSelLineStart, u"Select line before cursor");
  bind(vk::Home, kExCtrl, ecEditorTop, u"Move cursor to begin of text");
  bind(vk::Home, kExShift | kExCtrl, ecSelEditorTop, u"Select all before cursor");
  bind(vk::End, 0, ecLineEnd, u"Move cursor to end of line");
  bind(vk::End, kExShift, ecSelLineEnd, u"Select line after cursor");
  bind(vk::End, kExCtrl, ecEditorBottom, u"Move cursor to end of text");
  bind(vk::End, kExShift | kExCtrl, ecSelEditorBottom, u"");
  bind(vk::Back, 0, ecDeleteLastChar, u"Delete char before cursor");
  // Shift+Backspace acts like plain Backspace.
  bind(vk::Back, kExShift, ecDeleteLastChar, u"Delete char before cursor");
  bind(vk::Back, kExCtrl, ecDeleteLastWord, u"Delete word before cursor");
  bind(vk::Back, kExAlt, ecUndo, u"Undo");
  bind(vk::Delete, 0, ecDeleteChar, u"Delete char under cursor");
  bind(vk::Delete, kExShift, ecCut, u"Cut to clipboard");
  bind(vk::Delete, kExCtrl, ecDeleteWord, u"Delete selection");
  bind(vk::Insert, kExCtrl, ecCopy, u"Copy to clipboard");
  bind(vk::Insert, kExShift, ecPaste, u"Paste from clipboard");
  bindSecond(vk::K, vk::I, ecIndent, u"Indent selected text");
  bindSecond(vk::K, vk::U, ecUnindent, u"Unindent selected text");
  // Ten bindings per prefix. Digit 3 gives Ctrl+K then key 51 for ecSetBookmark0 + 3 = 121, and
  // Ctrl+Q then 51 for ecGotoBookmark0 + 3 = 134; the two ranges are 118..127 and 131..140.
  for (int digit = 0; digit <= 9; ++digit) {
    // The digit as text for the description: u'0' + 7 gives "7".
    const std::u16string number(1, static_cast<char16_t>(u'0' + digit));
    bindSecond(vk::K, vk::Digit0 + digit, ecSetBookmark0 + digit, u"Set bookmark " + number);
    bindSecond(vk::Q, vk::Digit0 + digit, ecGotoBookmark0 + digit, u"Goto bookmark to " + number);
  }
  // These Ctrl letters repeat earlier bindings: Ctrl+C and Ctrl+Insert both copy, Ctrl+X and
  // Shift+Delete both cut, Ctrl+V and Shift+Insert both paste, and Ctrl+Z and Alt+Backspace both
  // undo.
  bind(vk::A, kExCtrl, ecSelectAll, u"Select all");
  bind(vk::C, kExCtrl, ecCopy, u"Copy to clipboard");
  bind(vk::X, kExCtrl, ecCut, u"Cut to clipboard");
  bind(vk::V, kExCtrl, ecPaste, u"Paste from clipboard");
  bind(vk::Z, kExCtrl, ecUndo, u"Undo");
}
