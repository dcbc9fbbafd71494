#pragma once
// The bug report of one exception: its header fields and sections, the text composed from them, whether the
// slow parts are filled in yet, and who wants to hear of changes. The lists are changed by the
// exception-handling thread, the completion thread and the box's thread; each locks itself.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ZEFields.h"
#include "ZEReportText.h"

class TZEBugReport {
 public:
  // Told of every change, with the complete flag and the text as it is then.
  using TCallback = std::function<void(bool complete, const std::u16string& text)>;

  TZEBugReport();
  TZEBugReport(const TZEBugReport&) = delete;
  TZEBugReport& operator=(const TZEBugReport&) = delete;

  TIZEFields& Header() { return FHeader; }
  TIZEFields& Sections() { return FSections; }

  // The composed text; with `mustBeComplete` only after the completion has filled in every placeholder.
  std::u16string Get(bool mustBeComplete);
  // Replaces the composed text until the lists change again.
  void Set(std::u16string text);
  bool Complete() const { return FComplete; }
  // Called once every placeholder is filled in.
  void MarkComplete();
  // How a reader of the complete text waits for the completion; without one the text is taken as it is.
  void SetCompletionWaiter(std::function<void()> wait);

  // Callbacks `onlyWhenComplete` hear only of the complete report. Returns the id to unregister with.
  int RegisterCallback(TCallback callback, bool onlyWhenComplete);
  // Once it returns, the callback is not running and is never called again (a callback may unregister
  // itself).
  void UnregisterCallback(int id);

 private:
  struct TRegistration {
    int Id;
    TCallback Callback;
    bool OnlyWhenComplete;
  };

  void Changed();
  void Notify();
  std::u16string Compose() const;

  TIZEFields FHeader;
  TIZEFields FSections;
  TZEReportTextCache FCache;
  std::atomic<bool> FComplete{false};
  // Held while callbacks run, so that unregistering waits for a call under way.
  std::recursive_mutex FCallLock;
  std::mutex FLock;  // guards the members below
  std::function<void()> FWait;
  std::vector<TRegistration> FCallbacks;
  int FNextId = 1;
};
