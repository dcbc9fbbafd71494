/*
 * Tells whether the loader lock or the fast PEB lock is held, by reading each critical section's
 * owning thread straight from the process environment block. The block's address comes from
 * NtQueryInformationProcess, which is looked up at run time in ntdll. ProcessIsBlocked polls the
 * two owners until both are free, the caller owns one, or the wait runs out.
 */
#include "ZEBlocked.h"

#include <windows.h>
#include <winternl.h>

#include <cstdint>

namespace {

// Where the process environment block keeps its two locks (the same on Windows and Wine).
#if defined(__x86_64__)
constexpr std::size_t kFastPebLock = 0x38;
constexpr std::size_t kLoaderLock = 0x110;
#else
constexpr std::size_t kFastPebLock = 0x1C;
constexpr std::size_t kLoaderLock = 0xA0;
#endif

// Returns null when ntdll lacks the function or the call returns a nonzero status.
const unsigned char* ProcessEnvironmentBlock() {
  using TQuery = LONG(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
  const auto query = reinterpret_cast<TQuery>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  PROCESS_BASIC_INFORMATION information{};
  if (!query ||
      query(GetCurrentProcess(), ProcessBasicInformation, &information, sizeof information, nullptr) != 0)
    return nullptr;
  return reinterpret_cast<const unsigned char*>(information.PebBaseAddress);
}

// The block holds pointers to the critical sections, so the pointer stored at the offset is copied
// out. The block's address is looked up once, on first use.
const RTL_CRITICAL_SECTION* PebLock(std::size_t offset) {
  static const unsigned char* const peb = ProcessEnvironmentBlock();
  if (!peb)
    return nullptr;
  const RTL_CRITICAL_SECTION* lock = nullptr;
  __builtin_memcpy(&lock, peb + offset, sizeof lock);
  return lock;
}

// The volatile read fetches the owner afresh on each poll; the thread ID sits in the handle-sized
// field, and a missing lock counts as free.
DWORD Owner(const RTL_CRITICAL_SECTION* lock) {
  return lock ? static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(
                    *static_cast<HANDLE const volatile*>(&lock->OwningThread)))
              : 0;
}

}  // namespace

// A lock owned by the caller returns true at once, and two free locks return false. Otherwise the
// owners are checked again after each 10 ms sleep, at 0, 10, up to 250 ms, which makes 26 checks,
// before the call gives up with true.
bool ProcessIsBlocked() {
  const RTL_CRITICAL_SECTION* locks[] = {PebLock(kLoaderLock), PebLock(kFastPebLock)};
  for (int waited = 0;; waited += 10) {
    bool held = false;
    for (const RTL_CRITICAL_SECTION* lock : locks) {
      const DWORD owner = Owner(lock);
      if (owner == GetCurrentThreadId())
        return true;
      held = held || owner != 0;
    }
    if (!held)
      return false;
    if (waited >= 250)
      return true;
    Sleep(10);
  }
}
