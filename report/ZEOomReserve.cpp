/*
 * Allocate takes only the blocks not yet held, so a later call fills in what an earlier one failed
 * to get; Free releases all eight, and Held is true only when all eight are held.
 */
#include "ZEOomReserve.h"

void TZEOutOfMemoryReserve::Allocate() {
  const std::lock_guard lock(FLock);
  for (int i = 0; i < kPairs; ++i) {
    if (!FReserved[i])
      FReserved[i].Reset(VirtualAlloc(nullptr, 4 * 1024 * 1024, MEM_RESERVE, PAGE_NOACCESS));
    if (!FCommitted[i])
      FCommitted[i].Reset(VirtualAlloc(nullptr, 512 * 1024, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS));
  }
}

void TZEOutOfMemoryReserve::Free() {
  const std::lock_guard lock(FLock);
  for (int i = 0; i < kPairs; ++i) {
    FReserved[i].Reset();
    FCommitted[i].Reset();
  }
}

bool TZEOutOfMemoryReserve::Held() const {
  const std::lock_guard lock(FLock);
  for (int i = 0; i < kPairs; ++i)
    if (!FReserved[i] || !FCommitted[i])
      return false;
  return true;
}
