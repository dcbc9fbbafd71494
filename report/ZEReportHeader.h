#pragma once
// The header of a bug report: the facts about the time, the machine, the program and the exception, each in
// its own field, in a fixed order. The facts come from IZEHeaderFacts (ZEReportHeaderWin.h asks Windows);
// each field is built in its own protected step, so that a fact that cannot be had leaves only its field out.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ZEFields.h"
#include "ZESystem.h"

struct TZEDiskSpace {
  char16_t Drive = u'C';
  std::uint64_t FreeBytes = 0;
};

struct TZEDisplayMode {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;
};

// The raw facts. A method may throw: its field is then left out.
class IZEHeaderFacts {
 public:
  virtual ~IZEHeaderFacts() = default;

  virtual TZELocalTime ExceptionTime() const = 0;
  virtual std::u16string ComputerName() const = 0;
  // The remote-desktop client of the session; empty outside one.
  virtual std::u16string WtsClientName() const = 0;
  virtual std::u16string UserName() const = 0;
  virtual bool UserIsAdmin() const = 0;
  virtual std::u16string RegisteredOwner() const = 0;
  virtual std::u16string RegisteredOrganization() const = 0;
  virtual std::u16string OsDescription() const = 0;
  virtual std::uint32_t OsBuild() const = 0;
  virtual std::u16string SystemLanguage() const = 0;
  virtual std::uint64_t SystemUpTimeSeconds() const = 0;
  virtual std::uint64_t ProgramUpTimeMilliseconds() const = 0;
  virtual std::u16string ProcessorName() const = 0;
  virtual int ProcessorCount() const = 0;
  virtual std::uint64_t FreePhysicalMemory() const = 0;
  virtual std::uint64_t TotalPhysicalMemory() const = 0;
  // The Windows drive first, then the executable's drive when it is another one.
  virtual std::vector<TZEDiskSpace> FreeDiskSpace() const = 0;
  virtual TZEDisplayMode DisplayMode() const = 0;
  virtual std::uint32_t ProcessId() const = 0;
  virtual std::uint64_t AllocatedMemory() const = 0;
  virtual std::uint64_t LargestFreeBlock() const = 0;
  virtual std::u16string ExecutablePath() const = 0;
  // The module the reporter lives in, when it is not the executable.
  virtual std::optional<std::u16string> ReporterModulePath() const = 0;
  virtual TZELocalTime ExecutableTime() const = 0;
  // The version variable, else the executable's file version; none when neither exists.
  virtual std::optional<std::u16string> Version() const = 0;
  // The file version of the database engine, when it is loaded.
  virtual std::optional<std::u16string> BdeVersion() const = 0;
  // The executable's linker major version; none when it cannot be read.
  virtual std::optional<int> LinkerMajorVersion() const = 0;
  virtual std::u16string DecimalSeparator() const = 0;
};

// What the header says of the exception itself.
struct TZEHeaderException {
  std::uint64_t Number = 0;               // the process's report counter for this report
  std::optional<std::u16string> Class;    // none: cannot be read ("Unknown")
  std::optional<std::u16string> Message;  // none: cannot be read
  bool Freeze = false;                    // a freeze report: no class, the freeze message instead
  std::u16string FrozenMessage;
};

// A plug-in's field: its name and its text.
using TZEPluginField = std::pair<std::u16string, std::u16string>;

inline constexpr char16_t kWillBeCalculatedSoon[] = u"will be calculated soon";
inline constexpr char16_t kReporterVersion[] = u"4.0.12";

// Fills `header` (which is empty) with the fields in their order, and sets its add index so that fields added
// later go in front of "callstack crc".
void BuildReportHeader(const IZEHeaderFacts& facts, const TZEHeaderException& exception,
                       const std::vector<TZEPluginField>& plugins, TIZEFields& header);

// "GCC ... with GNU ld" for linker version 2 (or none), else the compiler alone.
std::u16string CompiledWithText(std::optional<int> linkerMajorVersion);
