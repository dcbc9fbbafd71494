/*
 * Keeps the named texts as a vector of name/value pairs under one recursive mutex, so a thread
 * holding Lock can still call every member. Each changing member edits inside the lock, then calls
 * Modified after its guard is released, and skips that call when nothing changed. The add index is
 * a position among the items that InsertLocked and DeleteLocked shift as items come and go.
 */
#include "ZEFields.h"

#include <algorithm>

namespace {

// Every code unit up to the space counts as blank, control characters included.
bool IsBlank(char16_t c) {
  return c <= u' ';
}

std::u16string Trimmed(std::u16string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
  // Searching backwards only down to `first` makes an all-blank text come out empty, since `last`
  // then equals `first`; "  ab\t" gives "ab".
  const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsBlank).base();
  return std::u16string(first, last);
}

}  // namespace

int TIZEFields::GetItemCount() const {
  const std::lock_guard guard(FLock);
  return static_cast<int>(FItems.size());
}

std::u16string TIZEFields::GetItem(int index) const {
  const std::lock_guard guard(FLock);
  if (index < 0 || index >= static_cast<int>(FItems.size()))
    return {};
  return FItems[static_cast<std::size_t>(index)].Name;
}

void TIZEFields::SetItem(int index, std::u16string_view name) {
  {
    const std::lock_guard guard(FLock);
    if (index < 0 || index >= static_cast<int>(FItems.size()))
      return;
    FItems[static_cast<std::size_t>(index)].Name = name;
  }
  Modified();
}

int TIZEFields::FindItem(std::u16string_view name) const {
  const std::lock_guard guard(FLock);
  return FindLocked(name);
}

std::u16string TIZEFields::GetContent(std::u16string_view name) const {
  const std::lock_guard guard(FLock);
  const int index = FindLocked(name);
  return index < 0 ? std::u16string() : FItems[static_cast<std::size_t>(index)].Value;
}

void TIZEFields::SetContent(std::u16string_view name, std::u16string_view value) {
  std::u16string trimmed = Trimmed(value);
  {
    const std::lock_guard guard(FLock);
    const int index = FindLocked(name);
    if (trimmed.empty()) {
      if (index < 0)
        return;
      DeleteLocked(index);
    } else if (index >= 0) {
      auto& item = FItems[static_cast<std::size_t>(index)];
      // An unchanged value returns early, so the change callback does not run.
      if (item.Value == trimmed)
        return;
      item.Value = std::move(trimmed);
    } else {
      // An add index of 0 means appending.
      InsertLocked(FAddIndex >= 1 ? FAddIndex : static_cast<int>(FItems.size()), name, std::move(trimmed));
    }
  }
  Modified();
}

void TIZEFields::Insert(int index, std::u16string_view name, std::u16string_view value) {
  std::u16string trimmed = Trimmed(value);
  if (trimmed.empty())
    return;
  {
    const std::lock_guard guard(FLock);
    InsertLocked(index, name, std::move(trimmed));
  }
  Modified();
}

void TIZEFields::Delete(int index) {
  {
    const std::lock_guard guard(FLock);
    if (index < 0 || index >= static_cast<int>(FItems.size()))
      return;
    DeleteLocked(index);
  }
  Modified();
}

void TIZEFields::Delete(std::u16string_view name) {
  {
    const std::lock_guard guard(FLock);
    const int index = FindLocked(name);
    if (index < 0)
      return;
    DeleteLocked(index);
  }
  Modified();
}

// The copy starts with no change callback, and only the source is locked while its items and add
// index are copied.
std::unique_ptr<IZEFields> TIZEFields::Clone() const {
  auto copy = std::make_unique<TIZEFields>();
  const std::lock_guard guard(FLock);
  copy->AcceptData(FItems, FAddIndex);
  return copy;
}

void TIZEFields::SetAddIndex(int index) {
  const std::lock_guard guard(FLock);
  // A negative index becomes 0 and so switches SetContent to appending.
  FAddIndex = std::max(index, 0);
}

int TIZEFields::GetAddIndex() const {
  const std::lock_guard guard(FLock);
  return FAddIndex;
}

std::vector<TIZEFields::TItem> TIZEFields::Items() const {
  const std::lock_guard guard(FLock);
  return FItems;
}

void TIZEFields::AcceptData(std::vector<TItem> items, int addIndex) {
  const std::lock_guard guard(FLock);
  FItems = std::move(items);
  FAddIndex = addIndex;
}

void TIZEFields::InsertLocked(int index, std::u16string_view name, std::u16string value) {
  index = std::clamp(index, 0, static_cast<int>(FItems.size()));
  FItems.insert(FItems.begin() + index, TItem{std::u16string(name), std::move(value)});
  // An insert at or before the add index moves it along with the item it points at. With add index
  // 3, an insert at 3 leaves the new item at 3 and the add index at 4, so the next new name lands
  // after it and new names keep the order they came in.
  if (FAddIndex >= 1 && index <= FAddIndex)
    ++FAddIndex;
}

void TIZEFields::DeleteLocked(int index) {
  // Deleting below the add index lowers it, but never under 1, since 0 would turn placement into
  // appending; deleting item 0 with add index 1 leaves it at 1.
  FItems.erase(FItems.begin() + index);
  // The add index keeps its place among the remaining items.
  if (FAddIndex >= 1 && index < FAddIndex)
    FAddIndex = std::max(FAddIndex - 1, 1);
}

int TIZEFields::FindLocked(std::u16string_view name) const {
  // Names are compared exactly, case included; among duplicate names the first one wins.
  const auto found =
      std::find_if(FItems.begin(), FItems.end(), [name](const TItem& item) { return item.Name == name; });
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TIZEFields::Modified() const {
  if (FChanged)
    FChanged();
}
