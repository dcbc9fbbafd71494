#pragma once
// An ordered list of named texts, the form of both halves of a bug report: its header fields and its
// sections. The list keeps no empty values (setting one deletes the item), trims what it is given, and can be
// told where new names go, so that fields added later (the sender's contact data) land in front of the
// closing fields. It guards itself: the exception-handling thread, the report's completion thread and the
// box's thread all change it.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class IZEFields {
 public:
  virtual ~IZEFields() = default;

  // Holds the list still for a sequence of calls from one thread; the calls lock as well.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;

  virtual int GetItemCount() const = 0;
  // The name of item `index`; empty outside the list.
  virtual std::u16string GetItem(int index) const = 0;
  // Renames item `index`; nothing outside the list.
  virtual void SetItem(int index, std::u16string_view name) = 0;
  // The index of `name`, -1 when it is not in the list.
  virtual int FindItem(std::u16string_view name) const = 0;
  // The value of `name`; empty when it is not in the list.
  virtual std::u16string GetContent(std::u16string_view name) const = 0;
  // An existing name gets the value in its place; a new one goes to the add index when one is set, else to
  // the end. An empty value (after trimming) deletes the name instead.
  virtual void SetContent(std::u16string_view name, std::u16string_view value) = 0;
  void Add(std::u16string_view name, std::u16string_view value) { SetContent(name, value); }
  // A new item at `index` (clamped to the list); an empty value adds nothing.
  virtual void Insert(int index, std::u16string_view name, std::u16string_view value) = 0;
  virtual void Delete(int index) = 0;
  virtual void Delete(std::u16string_view name) = 0;
  virtual std::unique_ptr<IZEFields> Clone() const = 0;
};

class TIZEFields final : public IZEFields {
 public:
  struct TItem {
    std::u16string Name;
    std::u16string Value;
    friend bool operator==(const TItem&, const TItem&) = default;
  };

  // `changed` runs after every change, outside the list's lock.
  explicit TIZEFields(std::function<void()> changed = {}) : FChanged(std::move(changed)) {}

  void Lock() override { FLock.lock(); }
  void Unlock() override { FLock.unlock(); }

  int GetItemCount() const override;
  std::u16string GetItem(int index) const override;
  void SetItem(int index, std::u16string_view name) override;
  int FindItem(std::u16string_view name) const override;
  std::u16string GetContent(std::u16string_view name) const override;
  void SetContent(std::u16string_view name, std::u16string_view value) override;
  void Insert(int index, std::u16string_view name, std::u16string_view value) override;
  void Delete(int index) override;
  void Delete(std::u16string_view name) override;
  std::unique_ptr<IZEFields> Clone() const override;

  // Where SetContent puts new names: before item `index` (at least 1); 0 appends.
  void SetAddIndex(int index);
  int GetAddIndex() const;
  // A copy of the items, taken under the lock.
  std::vector<TItem> Items() const;

 private:
  // Takes over another list's items and add index.
  void AcceptData(std::vector<TItem> items, int addIndex);
  void InsertLocked(int index, std::u16string_view name, std::u16string value);
  void DeleteLocked(int index);
  int FindLocked(std::u16string_view name) const;
  void Modified() const;

  mutable std::recursive_mutex FLock;
  std::vector<TItem> FItems;
  int FAddIndex = 0;
  std::function<void()> FChanged;
};

// Holds a list still for a scope.
class TZEFieldsLock {
 public:
  explicit TZEFieldsLock(IZEFields& fields) : FFields(fields) { fields.Lock(); }
  ~TZEFieldsLock() { FFields.Unlock(); }
  TZEFieldsLock(const TZEFieldsLock&) = delete;
  TZEFieldsLock& operator=(const TZEFieldsLock&) = delete;

 private:
  IZEFields& FFields;
};
