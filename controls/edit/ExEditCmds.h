#pragma once
// The edit's commands and the table that binds keys to them. Keys are virtual key codes; a binding may take
// two keys (Ctrl+K, then a digit). The table's descriptions are data only: nothing shows them.

#include <cstdint>
#include <string>
#include <vector>

enum TExEditCommand : int {
  ecNone = 0,
  ecLeft = 1,
  ecRight = 2,
  ecUp = 3,
  ecDown = 4,
  ecLineStart = 5,
  ecLineEnd = 6,
  ecWordRight = 7,
  ecWordLeft = 8,
  ecPageUp = 9,
  ecPageDown = 10,
  ecEditorTop = 11,
  ecEditorBottom = 12,
  ecUndo = 101,
  ecCut = 103,
  ecCopy = 104,
  ecPaste = 105,
  ecDeleteLastChar = 106,
  ecDeleteChar = 107,
  ecDeleteLastWord = 108,
  ecDeleteWord = 109,
  ecChar = 110,
  ecLineBreak = 111,
  ecTab = 112,
  ecIndent = 113,
  ecUnindent = 114,
  ecString = 115,
  ecSetBookmark0 = 118,
  ecGotoBookmark0 = 131,
  ecStress = 141,
  ecSelLeft = 201,
  ecSelRight = 202,
  ecSelLineStart = 203,
  ecSelLineEnd = 204,
  ecSelEditorTop = 205,
  ecSelEditorBottom = 206,
  ecSelWordLeft = 207,
  ecSelWordRight = 208,
  ecSelUp = 209,
  ecSelDown = 210,
  ecSelPageUp = 211,
  ecSelPageDown = 212,
  ecSelectAll = 215,
  ecDeleteSelection = 216,
  ecCollapseSelection = 217,
};

// Shift states of a binding: a set of these bits.
using TExShiftKeys = std::uint8_t;
constexpr TExShiftKeys kExShift = 1;
constexpr TExShiftKeys kExAlt = 2;
constexpr TExShiftKeys kExCtrl = 4;

// The virtual keys the table binds.
namespace ExVirtualKey {
constexpr int Back = 8, Tab = 9, Return = 13, PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, Digit0 = 48, A = 65, C = 67, I = 73,
              K = 75, Q = 81, U = 85, V = 86, X = 88, Z = 90;
}

struct TExKeyCommand {
  int FKey = 0;
  TExShiftKeys FShiftState = 0;
  int FKey2 = 0;  // second key of a two-key binding, 0 for a single key
  TExShiftKeys FShiftState2 = 0;
  int FCommand = ecNone;
  std::u16string FDescription;
};

class TExKeyCommandList {
 public:
  void Add(TExKeyCommand command) { FItems.push_back(std::move(command)); }
  void Delete(int index) { FItems.erase(FItems.begin() + index); }
  // The entry binding exactly this key and shift state (and this second key, 0 for none), or nullptr.
  const TExKeyCommand* Find(int key, TExShiftKeys shift, int key2 = 0, TExShiftKeys shift2 = 0) const;
  // Whether some entry binds this key and shift state as the first of two keys.
  bool StartsTwoKeyBinding(int key, TExShiftKeys shift) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  const TExKeyCommand& operator[](int index) const { return FItems[static_cast<std::size_t>(index)]; }
  void Clear() { FItems.clear(); }
  // The control's bindings: cursor movement and selection, editing, the clipboard, undo and bookmarks.
  void DefaultKeyBind();

 private:
  std::vector<TExKeyCommand> FItems;
};
