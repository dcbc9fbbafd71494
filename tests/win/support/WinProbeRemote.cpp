// The winprobe commands that reach into the other program's process:
//   winprobe fault TITLE RVA   starts a thread in the process of the window titled TITLE at the address RVA
//                              (hexadecimal) of its executable, with a parameter that points nowhere, and
//                              prints the milliseconds until a visible exception box (class
//                              "zefExceptWndClass") of that process is there; exit status 1 when none comes
//                              within 30 seconds
//   winprobe style TITLE       prints "<style> <extended style>" of the window, hexadecimal
//   winprobe tabs TITLE        prints "<text>|<left> <top> <width> <height>" (screen pixels) for each tab of
//                              the window's first tab control
// Tab messages carry pointers: their structures and texts live in memory allocated in the other process.

#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <cstdio>

#include "Handles.h"
#include "WinProbe.h"

namespace {

constexpr DWORD kBoxWait = 30000;

// Memory in another process, freed with it.
class TRemoteMemory {
 public:
  TRemoteMemory(HANDLE process, std::size_t size)
      : FProcess(process),
        FAddress(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
  ~TRemoteMemory() {
    if (FAddress)
      VirtualFreeEx(FProcess, FAddress, 0, MEM_RELEASE);
  }
  TRemoteMemory(const TRemoteMemory&) = delete;
  TRemoteMemory& operator=(const TRemoteMemory&) = delete;
  explicit operator bool() const { return FAddress != nullptr; }
  char* Address() const { return static_cast<char*>(FAddress); }
  bool Write(std::size_t offset, const void* data, std::size_t size) const {
    return WriteProcessMemory(FProcess, Address() + offset, data, size, nullptr) != 0;
  }
  bool Read(std::size_t offset, void* data, std::size_t size) const {
    return ReadProcessMemory(FProcess, Address() + offset, data, size, nullptr) != 0;
  }

 private:
  HANDLE FProcess;
  void* FAddress;
};

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

TKernelHandle OpenWindowProcess(HWND window) {
  return TKernelHandle(OpenProcess(PROCESS_ALL_ACCESS, FALSE, ProcessOf(window)));
}

struct TClassSearch {
  const wchar_t* ClassName;
  HWND Found;
};

BOOL CALLBACK MatchClass(HWND child, LPARAM parameter) {
  auto& search = *reinterpret_cast<TClassSearch*>(parameter);
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (lstrcmpiW(name, search.ClassName) != 0)
    return TRUE;
  search.Found = child;
  return FALSE;
}

HWND FirstChildOfClass(HWND window, const wchar_t* className) {
  TClassSearch search{className, nullptr};
  EnumChildWindows(window, &MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND VisibleBoxOf(DWORD process) {
  for (HWND box = FindWindowExW(nullptr, nullptr, L"zefExceptWndClass", nullptr); box;
       box = FindWindowExW(nullptr, box, L"zefExceptWndClass", nullptr))
    if (ProcessOf(box) == process && IsWindowVisible(box))
      return box;
  return nullptr;
}

}  // namespace

int Fault(const std::wstring& title, std::uint64_t rva) {
  const HWND window = FindVisible(title);
  if (!window)
    return 1;
  const TKernelHandle process = OpenWindowProcess(window);
  HMODULE executable = nullptr;
  DWORD needed = 0;
  if (!process || !EnumProcessModules(process.Get(), &executable, sizeof executable, &needed) ||
      !executable) {
    std::printf("cannot reach the process: error %lu\n", GetLastError());
    return 1;
  }
  const auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(
      reinterpret_cast<void (*)()>(reinterpret_cast<std::uintptr_t>(executable) + rva));
  LARGE_INTEGER frequency{};
  LARGE_INTEGER before{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&before);
  // A small non-null pointer: the function's first access through it faults.
  const TKernelHandle thread(
      CreateRemoteThread(process.Get(), nullptr, 0, start, reinterpret_cast<void*>(0x10), 0, nullptr));
  if (!thread) {
    std::printf("cannot start the thread: error %lu\n", GetLastError());
    return 1;
  }
  const DWORD id = ProcessOf(window);
  const ULONGLONG deadline = GetTickCount64() + kBoxWait;
  while (!VisibleBoxOf(id)) {
    if (GetTickCount64() > deadline)
      return 1;
    Sleep(1);
  }
  LARGE_INTEGER after{};
  QueryPerformanceCounter(&after);
  std::printf("%.1f\n", 1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                            static_cast<double>(frequency.QuadPart));
  return 0;
}

int Style(const std::wstring& title) {
  const HWND window = FindVisible(title);
  if (!window)
    return 1;
  std::printf("%08lx %08lx\n", static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)),
              static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  return 0;
}

int Tabs(const std::wstring& title) {
  const HWND window = FindVisible(title);
  const HWND tabs = window ? FirstChildOfClass(window, WC_TABCONTROLW) : nullptr;
  if (!tabs)
    return 1;
  const TKernelHandle process = OpenWindowProcess(tabs);
  constexpr std::size_t kTextOffset = 512;
  constexpr int kTextLength = 256;
  const TRemoteMemory memory(process.Get(), kTextOffset + kTextLength * sizeof(wchar_t));
  if (!process || !memory)
    return 1;
  const auto count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int index = 0; index < count; ++index) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = reinterpret_cast<wchar_t*>(memory.Address() + kTextOffset);
    item.cchTextMax = kTextLength;
    wchar_t text[kTextLength] = {};
    RECT rect{};
    if (!memory.Write(0, &item, sizeof item) ||
        !SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(memory.Address())) ||
        !memory.Read(kTextOffset, text, sizeof text) ||
        !SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(memory.Address())) ||
        !memory.Read(0, &rect, sizeof rect))
      return 1;
    text[kTextLength - 1] = L'\0';
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    std::printf("%s|%ld %ld %ld %ld\n", Narrow(text).c_str(), rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top);
  }
  return 0;
}
