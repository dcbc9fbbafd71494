/*
 * Answers IZEHeaderFacts with Windows calls. THeaderFactsWin asks the system again on every method
 * call and keeps only the exception time, the tick count at the reporter's start, the optional
 * version text and a reference to the IZESystem. It uses that IZESystem for names, versions and
 * module paths, so the IZESystem must outlive the object. Failures give an empty string, a
 * fallback value or a thrown runtime_error, which BuildReportHeader turns into a missing field.
 */
#include "ZEReportHeaderWin.h"

#include <psapi.h>
#include <wtsapi32.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Registry.h"
#include "WinText.h"
#include "ZESystemWin.h"

namespace {

// The file's last-write time in local time; throws when the file cannot be read.
TZELocalTime FileTime(const std::u16string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  FILETIME local{};
  SYSTEMTIME t{};
  // The last-write time is in UTC and is shifted to local time before being split into fields; a
  // failure at any of the three steps throws.
  if (!GetFileAttributesExW(WideText(path), GetFileExInfoStandard, &data) ||
      !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &t))
    throw std::runtime_error("no file time");
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::u16string MachineString(const std::u16string& key, const std::u16string& name) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  // Read-only access under HKEY_LOCAL_MACHINE; a key that cannot be opened gives an empty string,
  // not a throw.
  return registry.OpenKey(key, false) ? registry.ReadString(name) : std::u16string();
}

// A WTS string of the current session, released by WTSFreeMemory.
std::u16string SessionString(WTS_INFO_CLASS what) {
  wchar_t* text = nullptr;
  DWORD bytes = 0;
  // A failed query gives an empty string; the buffer is freed only after its text has been copied.
  if (!WTSQuerySessionInformationW(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, what, &text, &bytes))
    return {};
  const std::u16string result = text ? FromWide(text) : std::u16string();
  WTSFreeMemory(text);
  return result;
}

MEMORYSTATUSEX MemoryStatus() {
  MEMORYSTATUSEX status{};
  // GlobalMemoryStatusEx needs dwLength set to the structure's size before the call. Free and
  // total memory each make their own call, so the two values come from two separate snapshots.
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status))
    throw std::runtime_error("no memory status");
  return status;
}

std::uint64_t FreeBytesOn(char16_t drive) {
  // A root such as "D:\"; the free bytes are those available to the calling user.
  const std::u16string root = std::u16string(1, drive) + u":\\";
  ULARGE_INTEGER free{};
  if (!GetDiskFreeSpaceExW(WideText(root), &free, nullptr, nullptr))
    throw std::runtime_error("no disk space");
  return free.QuadPart;
}

char16_t DriveOf(const std::u16string& path) {
  // Only a path that starts with a letter and ':' has a drive, and it is upper-cased:
  // "c:\app\x.exe" gives 'C', while a UNC or relative path gives '\0'.
  return path.size() >= 2 && path[1] == u':' ? static_cast<char16_t>(std::towupper(path[0])) : u'\0';
}

HMODULE ReporterModule() {
  HMODULE module = nullptr;
  // The address of this function names the module this code is linked into. The reference count is
  // left unchanged, so nothing has to be freed, and a failure leaves nullptr.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ReporterModule), &module);
  return module;
}

class THeaderFactsWin final : public IZEHeaderFacts {
 public:
  THeaderFactsWin(const IZESystem& system, TZELocalTime exceptionTime, ULONGLONG programStart,
                  std::optional<std::u16string> versionVariable)
      : FSystem(system),
        FExceptionTime(exceptionTime),
        FProgramStart(programStart),
        FVersionVariable(std::move(versionVariable)) {}

  TZELocalTime ExceptionTime() const override { return FExceptionTime; }
  std::u16string ComputerName() const override { return FSystem.ComputerName(); }
  std::u16string WtsClientName() const override { return SessionString(WTSClientName); }
  std::u16string UserName() const override {
    wchar_t name[256] = {};
    DWORD length = 256;
    // A name that does not fit in 256 characters, or any other failure, gives an empty string.
    return GetUserNameW(name, &length) ? FromWide(name) : std::u16string();
  }
  bool UserIsAdmin() const override {
    // Builds the SID of the built-in Administrators group and asks whether the calling thread's
    // token holds it enabled; any failure reads as not admin.
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                  0, &administrators))
      return false;
    BOOL member = FALSE;
    if (!CheckTokenMembership(nullptr, administrators, &member))
      member = FALSE;
    FreeSid(administrators);
    return member != FALSE;
  }
  std::u16string RegisteredOwner() const override {
    return MachineString(kCurrentVersionKey, u"RegisteredOwner");
  }
  std::u16string RegisteredOrganization() const override {
    return MachineString(kCurrentVersionKey, u"RegisteredOrganization");
  }
  std::u16string OsDescription() const override { return FSystem.OsDescription(); }
  std::uint32_t OsBuild() const override { return SystemVersionInfo().dwBuildNumber; }
  std::u16string SystemLanguage() const override {
    wchar_t name[128] = {};
    return GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_SENGLANGUAGE, name, 128) ? FromWide(name)
                                                                                 : std::u16string();
  }
  std::uint64_t SystemUpTimeSeconds() const override { return GetTickCount64() / 1000; }
  // Milliseconds since `programStart`, which is also a GetTickCount64 value, so both readings come
  // from one clock.
  std::uint64_t ProgramUpTimeMilliseconds() const override { return GetTickCount64() - FProgramStart; }
  std::u16string ProcessorName() const override {
    return MachineString(u"\\hardware\\description\\system\\centralProcessor\\0", u"ProcessorNameString");
  }
  int ProcessorCount() const override {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return static_cast<int>(info.dwNumberOfProcessors);
  }
  std::uint64_t FreePhysicalMemory() const override { return MemoryStatus().ullAvailPhys; }
  std::uint64_t TotalPhysicalMemory() const override { return MemoryStatus().ullTotalPhys; }
  std::vector<TZEDiskSpace> FreeDiskSpace() const override {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    // Both drives are read in one call, so a failure on either drive throws and the whole
    // free-disk-space field is left out.
    const char16_t system = DriveOf(FromWide(windows));
    std::vector<TZEDiskSpace> disks{{system, FreeBytesOn(system)}};
    const char16_t program = DriveOf(ExecutablePath());
    if (program != u'\0' && program != system)
      disks.push_back({program, FreeBytesOn(program)});
    return disks;
  }
  TZEDisplayMode DisplayMode() const override {
    const TWindowDC screen;
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
            GetDeviceCaps(screen.Get(), BITSPIXEL)};
  }
  std::uint32_t ProcessId() const override { return GetCurrentProcessId(); }
  // The commit charge: the process's private memory.
  std::uint64_t AllocatedMemory() const override {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
      throw std::runtime_error("no memory counters");
    return counters.PagefileUsage;
  }
  std::uint64_t LargestFreeBlock() const override {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    std::uint64_t largest = 0;
    // Walks the user address space region by region from its lowest address; each VirtualQuery
    // answer gives the next start as base plus size.
    auto* address = static_cast<std::uint8_t*>(info.lpMinimumApplicationAddress);
    MEMORY_BASIC_INFORMATION region{};
    // Stops at the top of the address space or when VirtualQuery fails, and returns the largest
    // free region seen so far, or 0 when there was none.
    while (address < info.lpMaximumApplicationAddress && VirtualQuery(address, &region, sizeof region) != 0) {
      if (region.State == MEM_FREE)
        largest = std::max<std::uint64_t>(largest, region.RegionSize);
      address = static_cast<std::uint8_t*>(region.BaseAddress) + region.RegionSize;
    }
    return largest;
  }
  std::u16string ExecutablePath() const override {
    return FSystem.ModuleFileName(FSystem.ExecutableModule());
  }
  std::optional<std::u16string> ReporterModulePath() const override {
    const HMODULE reporter = ReporterModule();
    if (!reporter || reporter == GetModuleHandleW(nullptr))
      return std::nullopt;
    return FSystem.ModuleFileName(ModuleHandleOf(reporter));
  }
  TZELocalTime ExecutableTime() const override {
    // Uses the separate reporter module's file when there is one, else the executable's, which
    // matches the label BuildReportHeader picks.
    return FileTime(ReporterModulePath().value_or(ExecutablePath()));
  }
  std::optional<std::u16string> Version() const override {
    if (FVersionVariable)
      return FVersionVariable;
    return FSystem.FileVersion(FSystem.ExecutableModule());
  }
  std::optional<std::u16string> BdeVersion() const override {
    // When the module is not loaded the result is none and the field is left out; when it is
    // loaded but has no readable version the result is an empty text and the field still appears.
    const HMODULE bde = GetModuleHandleW(L"idapi32.dll");
    if (!bde)
      return std::nullopt;
    return FSystem.FileVersion(ModuleHandleOf(bde)).value_or(u"");
  }
  std::optional<int> LinkerMajorVersion() const override {
    // The linker version is read from the PE optional header of the process's executable image;
    // with no headers there is no version.
    const IMAGE_NT_HEADERS* nt = ImageHeaders(GetModuleHandleW(nullptr));
    if (!nt)
      return std::nullopt;
    return nt->OptionalHeader.MajorLinkerVersion;
  }
  std::u16string DecimalSeparator() const override {
    wchar_t separator[8] = {};
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) ? FromWide(separator)
                                                                              : std::u16string(u".");
  }

 private:
  static constexpr char16_t kCurrentVersionKey[] = u"\\Software\\Microsoft\\Windows NT\\CurrentVersion";

  const IZESystem& FSystem;
  TZELocalTime FExceptionTime;
  ULONGLONG FProgramStart;
  std::optional<std::u16string> FVersionVariable;
};

}  // namespace

std::unique_ptr<IZEHeaderFacts> WindowsHeaderFacts(const IZESystem& system, TZELocalTime exceptionTime,
                                                   ULONGLONG programStart,
                                                   std::optional<std::u16string> versionVariable) {
  return std::make_unique<THeaderFactsWin>(system, exceptionTime, programStart, std::move(versionVariable));
}
