/*
 * Gathers the records the report's lists are formatted from by asking Windows directly. Modules
 * come from a Toolhelp snapshot of this process, processes from a Toolhelp snapshot topped up with
 * what each process handle can tell, and devices from SetupAPI's present devices, filtered and
 * named from the registry. Each function builds its own snapshot or set and returns an empty
 * vector when that fails; nothing is shared between them.
 */
#include "ZEReportListsWin.h"

#include <windows.h>

#include <objbase.h>
#include <psapi.h>
#include <setupapi.h>
#include <tlhelp32.h>

#include <array>

#include "Handles.h"
#include "Registry.h"
#include "WinText.h"
#include "ZESystemWin.h"

namespace {

using TSnapshot = TFileHandle;

// Lets TUniqueHandle own a device information set, whose failure value is INVALID_HANDLE_VALUE.
struct TDeviceInfoSetTraits {
  using Handle = HDEVINFO;
  static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void Close(Handle set) noexcept { SetupDiDestroyDeviceInfoList(set); }
};
using TDeviceInfoSet = TUniqueHandle<TDeviceInfoSetTraits>;

// Prefers the full image path; when the process could not be opened or the query fails, the
// snapshot's bare file name stands in. `size` goes in as the buffer's length in characters.
std::u16string ProcessPath(const TKernelHandle& process, const wchar_t* exeFile) {
  if (process) {
    std::array<wchar_t, 1024> path{};
    DWORD size = static_cast<DWORD>(path.size());
    if (QueryFullProcessImageNameW(process.Get(), 0, path.data(), &size))
      return FromWide(path.data());
  }
  return FromWide(exeFile);
}

// The API is told the buffer is one character shorter than it is, so the zero-filled last
// character always ends the string. A missing or too-long property gives an empty text.
std::u16string DeviceString(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property) {
  std::array<wchar_t, 512> text{};
  DWORD type = 0;
  if (!SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, reinterpret_cast<BYTE*>(text.data()),
                                         static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t)), nullptr))
    return {};
  return FromWide(text.data());
}

// A key that cannot be opened gives an empty text.
std::u16string MachineKeyString(const std::u16string& key, const std::u16string& name) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  return registry.OpenKey(key, false) ? registry.ReadString(name) : std::u16string();
}

// Drivers that mark themselves as hidden from users (bit 3 of their Characteristics).
bool DriverIsHidden(const std::u16string& driverKey) {
  // A key that cannot be opened, or a value that is not a 4-byte REG_DWORD, counts as not hidden,
  // so the device stays listed.
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_LOCAL_MACHINE);
  if (!registry.OpenKey(u"\\System\\CurrentControlSet\\Control\\Class\\" + driverKey, false))
    return false;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  return RegQueryValueExW(registry.CurrentKey(), L"Characteristics", nullptr, &type,
                          reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
         type == REG_DWORD && size == 4 && (value & 0x8) != 0;
}

// 64 characters hold the braced GUID text; on failure the text is empty.
std::u16string ClassGuidText(const GUID& guid) {
  std::array<wchar_t, 64> text{};
  return StringFromGUID2(guid, text.data(), static_cast<int>(text.size())) ? FromWide(text.data())
                                                                           : std::u16string();
}

}  // namespace

// A failed snapshot gives an empty list; a module without a version gets an empty version rather
// than no record.
std::vector<TZEModuleRecord> ProcessModules() {
  const TSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId()));
  std::vector<TZEModuleRecord> modules;
  if (!snapshot)
    return modules;
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Module32FirstW(snapshot.Get(), &entry); more;
       more = Module32NextW(snapshot.Get(), &entry)) {
    const TZEModuleHandle module = ModuleHandleOf(entry.hModule);
    modules.push_back({reinterpret_cast<std::uintptr_t>(entry.modBaseAddr), FromWide(entry.szExePath),
                       WindowsSystem().FileVersion(module).value_or(u"")});
  }
  return modules;
}

std::vector<TZEProcessRecord> SystemProcesses() {
  const TSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  std::vector<TZEProcessRecord> processes;
  if (!snapshot)
    return processes;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    TZEProcessRecord record;
    record.Id = entry.th32ProcessID;
    // Id 0 is never opened and keeps an empty path, which the formatted list shows as "Idle".
    // Other processes are opened with limited query rights, which may still be refused.
    const TKernelHandle process(entry.th32ProcessID == 0 ? nullptr
                                                         : OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION,
                                                                       FALSE, entry.th32ProcessID));
    record.Path = entry.th32ProcessID == 0 ? std::u16string() : ProcessPath(process, entry.szExeFile);
    DWORD session = 0;
    // A failed lookup leaves the session at 0.
    if (ProcessIdToSessionId(entry.th32ProcessID, &session))
      record.Session = session;
    if (process) {
      record.GdiObjects = GetGuiResources(process.Get(), GR_GDIOBJECTS);
      record.UserObjects = GetGuiResources(process.Get(), GR_USEROBJECTS);
      record.PriorityClass = GetPriorityClass(process.Get());
    }
    // GetPriorityClass returns 0 on failure, and an unopened process also leaves 0. The snapshot's
    // base priority then picks a class: 13 or more gives high, and 8 gives normal.
    if (record.PriorityClass == 0)
      record.PriorityClass = entry.pcPriClassBase >= 13 ? HIGH_PRIORITY_CLASS : NORMAL_PRIORITY_CLASS;
    processes.push_back(std::move(record));
  }
  return processes;
}

std::vector<TZEDeviceRecord> PresentDevices() {
  const TDeviceInfoSet set(SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES));
  std::vector<TZEDeviceRecord> devices;
  if (!set)
    return devices;
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  // Ends at the first index the API refuses. `device` is reused across iterations, with its size
  // set only once.
  for (DWORD index = 0; SetupDiEnumDeviceInfo(set.Get(), index, &device); ++index) {
    const std::u16string className = DeviceString(set.Get(), device, SPDRP_CLASS);
    if (className == u"LegacyDriver" || className == u"Unknown" || className == u"Volume")
      continue;
    const std::u16string hardwareId = DeviceString(set.Get(), device, SPDRP_HARDWAREID);
    // Hardware ids beginning with "SW\" in any letter case are left out.
    if (hardwareId.size() >= 3 && (hardwareId[0] == u's' || hardwareId[0] == u'S') &&
        (hardwareId[1] == u'w' || hardwareId[1] == u'W') && hardwareId[2] == u'\\')
      continue;
    const std::u16string driverKey = DeviceString(set.Get(), device, SPDRP_DRIVER);
    if (!driverKey.empty() && DriverIsHidden(driverKey))
      continue;
    TZEDeviceRecord record;
    const std::u16string classKey =
        u"\\System\\CurrentControlSet\\Control\\Class\\" + ClassGuidText(device.ClassGuid);
    record.ClassName = MachineKeyString(classKey, u"");
    if (record.ClassName.empty())
      record.ClassName = className;
    record.Name = DeviceString(set.Get(), device, SPDRP_FRIENDLYNAME);
    if (record.Name.empty())
      record.Name = DeviceString(set.Get(), device, SPDRP_DEVICEDESC);
    // Without a driver key, the provider, version and date stay empty, so the list shows no driver
    // part.
    if (!driverKey.empty()) {
      const std::u16string key = u"\\System\\CurrentControlSet\\Control\\Class\\" + driverKey;
      record.DriverProvider = MachineKeyString(key, u"ProviderName");
      record.DriverVersion = MachineKeyString(key, u"DriverVersion");
      record.DriverDate = MachineKeyString(key, u"DriverDate");
    }
    devices.push_back(std::move(record));
  }
  return devices;
}
