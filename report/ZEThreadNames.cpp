/*
 * Keeps thread names in one map per process, shared by modules that open the same section name.
 * The first caller of OpenThreadNames creates the table on the heap and publishes its address in a
 * named shared section keyed by the process id. Later callers find the section already there and
 * adopt that pointer. NameThread and ThreadName do nothing, or return empty, until OpenThreadNames
 * succeeds, and the mutex guards the map.
 */
#include "ZEThreadNames.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>

#include "Handles.h"
#include "WinText.h"
#include "ZESettingsBuffer.h"

namespace {

struct TThreadNameTable {
  std::mutex Lock;
  std::map<DWORD, std::u16string> Names;
};

// Packed: 20 bytes in both builds.
#pragma pack(push, 4)
struct TThreadNameBuffer {
  // A 64-bit field so the buffer has the same layout in 32- and 64-bit builds.
  std::uint64_t Table;
  std::uint32_t MainThreadId;
  std::uint32_t ProcessId;
  std::uint32_t Reserved;
};
#pragma pack(pop)
static_assert(sizeof(TThreadNameBuffer) == 20);

TThreadNameTable* gTable = nullptr;
// The section stays open for the life of the process: its name must stay taken.
TKernelHandle gSection;

}  // namespace

bool OpenThreadNames() {
  if (gTable)
    return true;
  TKernelHandle section(
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(TThreadNameBuffer),
                         WideText(u"zefExceptThreadNameBuf" + ProcessIdSuffix(GetCurrentProcessId()))));
  if (!section)
    return false;
  // Must be read straight after CreateFileMappingW, before any other call can change the last
  // error.
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  const TMappedView view(MapViewOfFile(section.Get(), FILE_MAP_WRITE, 0, 0, sizeof(TThreadNameBuffer)));
  if (!view)
    return false;
  TThreadNameBuffer buffer{};
  if (existed)
    std::memcpy(&buffer, view.Get(), sizeof buffer);
  // A newly created section is zero-filled, so Table 0 means no table has been published yet.
  if (buffer.Table != 0) {
    gTable = reinterpret_cast<TThreadNameTable*>(static_cast<std::uintptr_t>(buffer.Table));
  } else {
    // Lives as long as the process: other modules may name their threads until the very end.
    gTable = new TThreadNameTable;
    buffer.Table = reinterpret_cast<std::uintptr_t>(gTable);
    buffer.MainThreadId = GetCurrentThreadId();
    buffer.ProcessId = GetCurrentProcessId();
    std::memcpy(view.Get(), &buffer, sizeof buffer);
    // The thread that first opens the table is recorded and named as the main thread.
    NameThread(GetCurrentThreadId(), u"main thread");
  }
  gSection = std::move(section);
  return true;
}

void NameThread(DWORD threadId, const std::u16string& name) {
  if (!gTable)
    return;
  const std::lock_guard lock(gTable->Lock);
  gTable->Names[threadId] = name;
}

std::u16string ThreadName(DWORD threadId) {
  if (!gTable)
    return {};
  const std::lock_guard lock(gTable->Lock);
  const auto found = gTable->Names.find(threadId);
  return found == gTable->Names.end() ? std::u16string() : found->second;
}
