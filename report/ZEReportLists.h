#pragma once
// The bug report's lists of the process's modules, the system's processes and the installed hardware, and the
// titles of its thread sections, from records the platform gathers (ZEReportListsWin.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TZEModuleRecord {
  std::uint64_t Base = 0;
  std::u16string Path;
  std::u16string FileVersion;  // empty without a version resource
};

// Base address (`addressDigits` digits), file name, version and directory, by ascending base address.
std::u16string FormatModuleList(std::vector<TZEModuleRecord> modules, int addressDigits);

struct TZEProcessRecord {
  std::uint32_t Id = 0;
  std::u16string Path;  // the full path, or at least the file name; empty for the idle process
  std::uint32_t Session = 0;
  std::uint32_t GdiObjects = 0;
  std::uint32_t UserObjects = 0;
  std::uint32_t PriorityClass = 0;  // the system's priority class value
};

// One line per process in the order given: id, file name, session (when any is not 0), GDI and USER objects
// (when any count is not 0), priority and path.
std::u16string FormatProcessList(const std::vector<TZEProcessRecord>& processes);

struct TZEDeviceRecord {
  std::u16string ClassName;
  std::u16string Name;
  std::u16string DriverProvider;
  std::u16string DriverVersion;
  std::u16string DriverDate;
};

// The device classes in order, each "+ class" followed by its devices "  - name (driver version)".
std::u16string FormatHardwareList(const std::vector<TZEDeviceRecord>& devices);

struct TZEThreadTitle {
  std::uint32_t Id = 0;
  std::u16string Name;         // recorded by the program ("main thread" for the main thread)
  std::u16string Description;  // for unnamed threads, such as the class of a thread object
  bool Suspended = false;
  std::optional<int> Priority;
};

// "main thread ($1a4):", "thread $2b0 (TDownloadThread): <suspended> <priority:2>".
std::u16string FormatThreadTitle(const TZEThreadTitle& thread);
