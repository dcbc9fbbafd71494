#pragma once
// Address space kept back for reporting an out-of-memory condition: four pairs of a 4 MB reservation and a
// 512 KB committed block, freed when a report starts and taken again when it ends.

#include <mutex>

#include "Handles.h"

class TZEOutOfMemoryReserve {
 public:
  void Allocate();
  void Free();
  bool Held() const;

 private:
  static constexpr int kPairs = 4;
  mutable std::mutex FLock;
  TVirtualMemory FReserved[kPairs];
  TVirtualMemory FCommitted[kPairs];
};
