#pragma once
// The edit's undo history: a stack of the edits made, newest last. Typed input is recorded between group
// breaks, so that one undo takes back one keystroke with everything it did (a replaced selection included).
//
// Places are kept as text positions, not caret positions: undoing a later edit may lay a wrapped paragraph
// out differently than when the record was made, but it restores the same text, so text positions stay valid.

#include <deque>
#include <optional>
#include <string>

#include "ExEditTypes.h"

enum class TExActionType : std::uint8_t {
  atInsert,
  atDelete,
  atLineBreak,
  atGroupBreak,
  atPaste,
  atBackSpace,
  atDeleteSel,
  atInsertSel
};

struct TExAction {
  TExActionType FAction = TExActionType::atGroupBreak;
  TExTextPos FStartPos;
  TExTextPos FEndPos;
  std::u16string FStr;
};

class TExActionList {
 public:
  // Records an edit unless recording is locked; a full history drops its oldest record first.
  void AddAction(TExActionType action, TExTextPos startPos, TExTextPos endPos, std::u16string str = {});
  void PushItem(TExAction action);
  std::optional<TExAction> PopItem();
  const TExAction* PeekItem() const { return FAStack.empty() ? nullptr : &FAStack.back(); }
  void Clear() { FAStack.clear(); }
  int Count() const { return static_cast<int>(FAStack.size()); }

  // 0: unlimited. A smaller capacity than the records held drops the oldest.
  int MaxUndo() const { return FMaxUndo; }
  void SetMaxUndo(int value);

  // While locked (Lock counts up, UnLock down) nothing is recorded.
  void Lock() { ++FLockCount; }
  void UnLock() { FLockCount = FLockCount > 0 ? FLockCount - 1 : 0; }
  bool Locked() const { return FLockCount > 0; }

 private:
  void DropOldest(int keep);

  std::deque<TExAction> FAStack;
  int FMaxUndo = 0;
  int FLockCount = 0;
};
