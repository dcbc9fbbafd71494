/*
 * Implements IZESystem by calling Windows directly, through one stateless instance returned by
 * WindowsSystem. Module handles go through HModuleOf. File paths come from ModulePath, which asks
 * the loader for ordinary modules and the memory mapping for modules loaded as data files.
 * SystemVersionInfo feeds OsDescription, and ImageHeaders bounds what ModuleText may read.
 */
#include "ZESystemWin.h"

#include <psapi.h>
#include <shlobj.h>

#include <vector>

#include "Resources.h"
#include "WinText.h"
#include "ZEOsDescription.h"

namespace {

// A module loaded as a data file (LoadLibraryEx with LOAD_LIBRARY_AS_DATAFILE) has a handle with one of the
// two low bits set; the loader does not list it, so only its mapping knows its file.
bool IsDataFileModule(HMODULE module) {
  return (reinterpret_cast<std::uintptr_t>(module) & 3) != 0;
}

// GetModuleFileNameW or GetMappedFileNameW, which say how long the text is and cut it short without room.
template <class Query>
std::u16string GrowingText(Query query) {
  // Starts at MAX_PATH and doubles the buffer. A length that reaches size - 1 is treated as
  // possibly cut short, so with 260 characters a result of 259 retries with 520.
  std::vector<wchar_t> text(MAX_PATH);
  while (true) {
    const DWORD length = query(text.data(), static_cast<DWORD>(text.size()));
    if (length == 0)
      return {};
    if (length < text.size() - 1)
      return FromWide(text.data());
    text.resize(text.size() * 2);
  }
}

std::u16string ModulePath(HMODULE module) {
  if (!IsDataFileModule(module))
    return GrowingText([&](wchar_t* text, DWORD size) { return GetModuleFileNameW(module, text, size); });
  // The mapping's name is a device path ("\Device\HarddiskVolume1\..."); its file name is the module's.
  void* base = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(module) & ~std::uintptr_t{3});
  return GrowingText(
      [&](wchar_t* text, DWORD size) { return GetMappedFileNameW(GetCurrentProcess(), base, text, size); });
}

std::u16string Number(unsigned value) {
  std::u16string text;
  // Digits are produced least significant first and inserted at the front; the do-while makes 0
  // give "0".
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return text;
}

class TZESystemWin final : public IZESystem {
 public:
  TZEModuleHandle ExecutableModule() const override { return ModuleHandleOf(GetModuleHandleW(nullptr)); }

  std::u16string ModuleFileName(TZEModuleHandle module) const override {
    return ModulePath(HModuleOf(module));
  }

  std::optional<std::u16string> FileVersion(TZEModuleHandle module) const override {
    const std::u16string path = ModulePath(HModuleOf(module));
    if (path.empty())
      return std::nullopt;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(WideText(path), &ignored);
    if (size == 0)
      return std::nullopt;
    std::vector<std::uint8_t> data(size);
    void* value = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(WideText(path), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
      return std::nullopt;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    // The high and low words of the MS and LS parts give major, minor, release and build:
    // dwFileVersionMS 0x00050002 starts "5.2.".
    return Number(HIWORD(fixed->dwFileVersionMS)) + u"." + Number(LOWORD(fixed->dwFileVersionMS)) + u"." +
           Number(HIWORD(fixed->dwFileVersionLS)) + u"." + Number(LOWORD(fixed->dwFileVersionLS));
  }

  std::optional<std::string> ModuleText(TZEModuleHandle module, std::int32_t offset) const override {
    const auto* base = reinterpret_cast<const std::uint8_t*>(HModuleOf(module));
    // A module loaded as a data file is no image whose offsets mean anything.
    if (!base || IsDataFileModule(HModuleOf(module)))
      return std::nullopt;
    const IMAGE_NT_HEADERS* nt = ImageHeaders(base);
    if (!nt)
      return std::nullopt;
    const std::size_t imageSize = nt->OptionalHeader.SizeOfImage;
    // The copy stops at a NUL or at the end of the image, so text without a terminator is cut off
    // at the image's end.
    if (offset < 0 || static_cast<std::size_t>(offset) >= imageSize)
      return std::nullopt;
    std::string text;
    for (std::size_t i = static_cast<std::size_t>(offset); i < imageSize && base[i] != 0; ++i)
      text.push_back(static_cast<char>(base[i]));
    return text;
  }

  std::optional<std::vector<std::uint8_t>> SettingsResource(TZEModuleHandle module) const override {
    return LoadResourceData(HModuleOf(module), u"TZEFEXCEPT");
  }

  std::optional<std::vector<std::uint8_t>> RcDataResource(TZEModuleHandle module,
                                                          std::u16string_view name) const override {
    // Resource names are found regardless of case.
    return LoadResourceData(HModuleOf(module), std::u16string(name));
  }

  std::u16string ComputerName() const override {
    // `length` goes in as the buffer size and comes back as the name's length.
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(name, &length) ? FromWide(name) : std::u16string();
  }

  std::u16string OsDescription() const override {
    const OSVERSIONINFOEXW info = SystemVersionInfo();
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    TZEOsVersion version;
    version.Major = info.dwMajorVersion;
    version.Minor = info.dwMinorVersion;
    // Any product type other than workstation (domain controller or server) counts as a server.
    version.Server = info.wProductType != VER_NT_WORKSTATION;
    version.ServerR2 = GetSystemMetrics(SM_SERVERR2) != 0;
    version.TabletPc = GetSystemMetrics(SM_TABLETPC) != 0;
    version.Starter = GetSystemMetrics(SM_STARTER) != 0;
    version.MediaCenter = GetSystemMetrics(SM_MEDIACENTER) != 0;
    version.X64 = system.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64;
    version.ServicePack = FromWide(info.szCSDVersion);
    return DescribeOperatingSystem(version);
  }

  std::optional<std::u16string> SpecialFolder(TZESpecialFolder folder) const override {
    const int csidl = folder == TZESpecialFolder::Desktop       ? CSIDL_DESKTOPDIRECTORY
                      : folder == TZESpecialFolder::UserAppData ? CSIDL_APPDATA
                                                                : CSIDL_COMMON_APPDATA;
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) || path[0] == 0)
      return std::nullopt;
    std::u16string text = FromWide(path);
    // Strips trailing backslashes but keeps at least one character: "C:\" becomes "C:".
    while (text.size() > 1 && text.back() == u'\\')
      text.pop_back();
    return text;
  }

  TZELocalTime LocalTime() const override {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The WORD fields of SYSTEMTIME widen to int in the order of TZELocalTime.
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
  }

  void ShowInternalError(std::u16string_view text) const override {
    MessageBoxW(nullptr, WideText(std::u16string(text)), L"zefExcept", MB_OK);
  }
};

}  // namespace

const IZESystem& WindowsSystem() {
  static const TZESystemWin system;
  return system;
}

// The system's version as RtlGetVersion gives it: GetVersionExW answers what the program's manifest claims to
// support, not what it runs on.
OSVERSIONINFOEXW SystemVersionInfo() {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  // RtlGetVersion is looked up at run time in ntdll; a return of 0 means success.
  const auto rtlGetVersion = reinterpret_cast<TRtlGetVersion>(
      reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
  if (rtlGetVersion && rtlGetVersion(&info) == 0)
    return info;
  // The fallback starts over from a zeroed struct so that no field of the failed call is left
  // behind.
  info = {};
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
#pragma GCC diagnostic pop
  return info;
}

const IMAGE_NT_HEADERS* ImageHeaders(const void* moduleBase) {
  const auto* base = static_cast<const std::uint8_t*>(moduleBase);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  // Only the DOS magic and the NT signature are checked; e_lfanew is followed as it stands.
  if (!base || dos->e_magic != IMAGE_DOS_SIGNATURE)
    return nullptr;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  return nt->Signature == IMAGE_NT_SIGNATURE ? nt : nullptr;
}
