/*
 * Keeps one exception's two field lists, a cached composed text and the complete flag, and tells
 * registered callbacks of every change. Both lists are built with a callback into Changed, which
 * drops the cached text before notifying. Set replaces the cached text and MarkComplete raises the
 * flag; both then notify as well. Notify gathers the callbacks under FLock and calls them with one
 * composed text while FCallLock is held, so UnregisterCallback, which takes FCallLock first, waits
 * for a call under way.
 */
#include "ZEBugReport.h"

#include <algorithm>
#include <utility>

TZEBugReport::TZEBugReport() : FHeader([this] { Changed(); }), FSections([this] { Changed(); }) {}

std::u16string TZEBugReport::Compose() const {
  return ComposeBugReport(FHeader.Items(), FSections.Items());
}

std::u16string TZEBugReport::Get(bool mustBeComplete) {
  if (mustBeComplete && !FComplete) {
    std::function<void()> wait;
    {
      // The waiter is copied under the lock and run outside it, so the completion thread can take
      // FLock while a reader waits.
      const std::lock_guard guard(FLock);
      wait = FWait;
    }
    if (wait)
      wait();
  }
  return FCache.Get([this] { return Compose(); });
}

void TZEBugReport::Set(std::u16string text) {
  FCache.Set(std::move(text));
  Notify();
}

void TZEBugReport::MarkComplete() {
  FComplete = true;
  Notify();
}

void TZEBugReport::SetCompletionWaiter(std::function<void()> wait) {
  const std::lock_guard guard(FLock);
  FWait = std::move(wait);
}

int TZEBugReport::RegisterCallback(TCallback callback, bool onlyWhenComplete) {
  const std::lock_guard guard(FLock);
  FCallbacks.push_back({FNextId, std::move(callback), onlyWhenComplete});
  return FNextId++;
}

void TZEBugReport::UnregisterCallback(int id) {
  const std::lock_guard calls(FCallLock);
  const std::lock_guard guard(FLock);
  std::erase_if(FCallbacks, [id](const TRegistration& registration) { return registration.Id == id; });
}

void TZEBugReport::Changed() {
  FCache.Changed();
  Notify();
}

void TZEBugReport::Notify() {
  // Recursive, so a callback may change the report or unregister itself on the same thread without
  // deadlock; FCallLock is always taken before FLock.
  const std::lock_guard calls(FCallLock);
  const bool complete = FComplete;
  std::vector<TRegistration> callbacks;
  {
    const std::lock_guard guard(FLock);
    for (const TRegistration& registration : FCallbacks)
      if (complete || !registration.OnlyWhenComplete)
        callbacks.push_back(registration);
  }
  if (callbacks.empty())
    return;
  // Called outside the lock, so that a callback may read the report or unregister itself.
  const std::u16string text = FCache.Get([this] { return Compose(); });
  for (const TRegistration& registration : callbacks)
    registration.Callback(complete, text);
}
