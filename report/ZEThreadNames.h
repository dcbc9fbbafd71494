#pragma once
// The names of the process's threads as the bug report lists them ("main thread", the reporter's own
// threads). Every module of the process that carries the reporter finds the same table through the named
// section "zefExceptThreadNameBuf$" + process id (20 bytes: the table's address as 64-bit value, the main
// thread's id, the process id, a zero word).

#include <windows.h>

#include <string>

// Opens or creates the section and records the calling thread as the main thread; false when the section
// could be neither opened nor created.
bool OpenThreadNames();
void NameThread(DWORD threadId, const std::u16string& name);
// The thread's name; empty when it has none.
std::u16string ThreadName(DWORD threadId);
