#pragma once
// What the reporter's settings need to know about the system they run on. The Windows implementation
// (ZESystemWin.h) asks the system; tests give fixed answers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A module of the process (on Windows its HMODULE), 0 for none.
enum class TZEModuleHandle : std::uintptr_t {};

enum class TZESpecialFolder { Desktop, UserAppData, CommonAppData };

struct TZELocalTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Milliseconds = 0;
};

class IZESystem {
 public:
  virtual ~IZESystem() = default;

  virtual TZEModuleHandle ExecutableModule() const = 0;
  // The full path of the module's file; empty when it cannot be had.
  virtual std::u16string ModuleFileName(TZEModuleHandle module) const = 0;
  // "major.minor.release.build" from the module's version resource; none without one.
  virtual std::optional<std::u16string> FileVersion(TZEModuleHandle module) const = 0;
  // The zero-terminated 8-bit text at `offset` inside the module's image (a version variable); none when the
  // offset lies outside the image.
  virtual std::optional<std::string> ModuleText(TZEModuleHandle module, std::int32_t offset) const = 0;
  // The bytes of the module's TZEFEXCEPT resource; none when it carries none.
  virtual std::optional<std::vector<std::uint8_t>> SettingsResource(TZEModuleHandle module) const = 0;
  // The bytes of the module's RCDATA resource `name` (letter case does not count); none when it has none.
  virtual std::optional<std::vector<std::uint8_t>> RcDataResource(TZEModuleHandle module,
                                                                  std::u16string_view name) const = 0;

  virtual std::u16string ComputerName() const = 0;
  // The operating system's name, such as "Windows 10 x64" (see ZEOsDescription.h).
  virtual std::u16string OsDescription() const = 0;
  // The folder without a trailing backslash; none when the system has none.
  virtual std::optional<std::u16string> SpecialFolder(TZESpecialFolder folder) const = 0;
  virtual TZELocalTime LocalTime() const = 0;

  // A message box with the caption "zefExcept" and an OK button, for the reporter's own faults.
  virtual void ShowInternalError(std::u16string_view text) const = 0;
};

// The file name of a path, without its directory.
std::u16string_view FileNameOf(std::u16string_view path);
// The directory of a path, without a trailing backslash.
std::u16string_view DirectoryOf(std::u16string_view path);
