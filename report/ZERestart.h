#pragma once
// Restarting and closing the program on the reporter's behalf, and the hand-over of the exception-time
// history from an instance to the one that restarts it: a named section "zefExceptRestart$" + the new
// process's id, 88 bytes: the old process's id, the section's handle duplicated into the new process, the
// history.

#include <windows.h>

#include <cstdint>

#include "ZEExceptTimes.h"

struct TZERestartHandover {
  std::uint32_t OldProcessId;
  std::uint32_t SectionHandle;  // in the new process
  TZEExceptionTimes::TEntries Times;
};
static_assert(sizeof(TZERestartHandover) == 88);

struct TZERestartPickUp {
  bool Restarted = false;
  DWORD OldProcessId = 0;
  TZEExceptionTimes Times;
};

// At start-up: when this process was started by a restart, waits for the old instance to end and takes over
// its history.
TZERestartPickUp PickUpRestartHandover();

// Starts the program again, suspended, with this process's command line and current directory, hands the
// history over, lets it run and ends this process with exit code 2 (also when the new one could not start).
[[noreturn]] void RestartProcess(const TZEExceptionTimes& times);
// Ends the process with exit code 1 at once; nothing of the program is finalised.
[[noreturn]] void CloseProcess();
