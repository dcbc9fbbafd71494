/*
 * Stores undo records in a deque, newest at the back; each push trims the oldest records to fit
 * the capacity, and each pop takes the newest.
 */
#include "ExEditActions.h"

#include <utility>

void TExActionList::AddAction(TExActionType action, TExTextPos startPos, TExTextPos endPos,
                              std::u16string str) {
  if (Locked())
    return;
  PushItem(TExAction{action, startPos, endPos, std::move(str)});
}

void TExActionList::PushItem(TExAction action) {
  // Keeps room for one more record: with MaxUndo 3 and three held, one is dropped, so three remain
  // after the push.
  if (FMaxUndo > 0)
    DropOldest(FMaxUndo - 1);
  FAStack.push_back(std::move(action));
}

std::optional<TExAction> TExActionList::PopItem() {
  if (FAStack.empty())
    return std::nullopt;
  TExAction action = std::move(FAStack.back());
  FAStack.pop_back();
  return action;
}

void TExActionList::SetMaxUndo(int value) {
  FMaxUndo = value > 0 ? value : 0;
  if (FMaxUndo > 0)
    DropOldest(FMaxUndo);
}

void TExActionList::DropOldest(int keep) {
  while (static_cast<int>(FAStack.size()) > keep)
    FAStack.pop_front();
}
