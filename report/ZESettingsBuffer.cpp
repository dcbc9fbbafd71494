#include "ZESettingsBuffer.h"

#include <windows.h>

#include <cstring>
#include <memory>

#include "Handles.h"
#include "WinText.h"

namespace {

// The block the section points to. The section handle lives in the block, so that the name stays taken as
// long as the block exists.
struct TSettingsBlock {
  TSettingsBlock(const IZESystem& system, TKernelHandle section)
      : Section(std::move(section)), Registry(system) {}

  int References = 0;  // guarded by the named mutex
  TKernelHandle Section;
  TZESettingsRegistry Registry;
};

std::u16string SectionName() {
  return u"zefExceptSettingsBuf2" + ProcessIdSuffix(GetCurrentProcessId());
}

// Holds the named mutex for a scope; not held when it could not be had.
class TNamedMutexLock {
 public:
  TNamedMutexLock()
      : FMutex(CreateMutexW(nullptr, FALSE,
                            WideText(u"zefExceptSettingsMtx" + ProcessIdSuffix(GetCurrentProcessId())))) {
    if (FMutex) {
      const DWORD result = WaitForSingleObject(FMutex.Get(), INFINITE);
      FHeld = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }
  }
  ~TNamedMutexLock() {
    if (FHeld)
      ReleaseMutex(FMutex.Get());
  }
  TNamedMutexLock(const TNamedMutexLock&) = delete;
  TNamedMutexLock& operator=(const TNamedMutexLock&) = delete;
  bool Held() const { return FHeld; }

 private:
  TKernelHandle FMutex;
  bool FHeld = false;
};

// The block address the section holds, read or written through a view that is unmapped again at once.
bool AccessBlockAddress(HANDLE section, TSettingsBlock*& address, bool write) {
  TMappedView view(MapViewOfFile(section, FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, sizeof address));
  if (!view)
    return false;
  if (write)
    std::memcpy(view.Get(), &address, sizeof address);
  else
    std::memcpy(&address, view.Get(), sizeof address);
  return true;
}

TSettingsBlock* AcquireBlock(const IZESystem& system) {
  TNamedMutexLock lock;
  if (!lock.Held())
    return nullptr;
  const std::u16string name = SectionName();
  TKernelHandle section(OpenFileMappingW(FILE_MAP_READ | FILE_MAP_WRITE, FALSE, WideText(name)));
  if (!section)
    section.Reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                     sizeof(TSettingsBlock*), WideText(name)));
  TSettingsBlock* block = nullptr;
  if (!section || !AccessBlockAddress(section.Get(), block, false))
    return nullptr;
  if (!block) {
    const HANDLE sectionHandle = section.Get();
    auto created = std::make_unique<TSettingsBlock>(system, std::move(section));
    block = created.get();
    if (!AccessBlockAddress(sectionHandle, block, true))
      return nullptr;
    created.release();  // owned through the section from now on: ReleaseBlock frees it
  }
  ++block->References;
  return block;
}

void ReleaseBlock(TSettingsBlock* block) {
  TNamedMutexLock lock;
  if (--block->References > 0)
    return;
  const std::unique_ptr<TSettingsBlock> last(block);
  TSettingsBlock* none = nullptr;
  AccessBlockAddress(block->Section.Get(), none, true);
}

}  // namespace

std::u16string ProcessIdSuffix(unsigned long processId) {
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string hex;
  do {
    hex.insert(hex.begin(), kDigits[processId & 0xF]);
    processId >>= 4;
  } while (processId != 0);
  return u"$" + hex;
}

std::shared_ptr<TZESettingsRegistry> OpenProcessSettingsRegistry(const IZESystem& system) {
  TSettingsBlock* block = AcquireBlock(system);
  if (!block) {
    system.ShowInternalError(u"internal error (opening settings buffer)");
    return nullptr;
  }
  return std::shared_ptr<TZESettingsRegistry>(&block->Registry,
                                              [block](TZESettingsRegistry*) { ReleaseBlock(block); });
}
