/*
 * Fills the report header from an IZEHeaderFacts in a fixed field order through THeaderBuilder.
 * Field and NamedField call each value function inside their own try block, so a fact that throws
 * loses only its field. The builder counts every step it tries, whether it succeeds or fails, and
 * that count sets the header's add index. The callstack crc placeholder and the exception's fields
 * come last and are added directly, with no protection.
 */
#include "ZEReportHeader.h"

#include <functional>

#include "ZEReportFormat.h"

namespace {

// Runs of spaces as one, without leading or trailing ones.
std::u16string Collapsed(std::u16string_view text) {
  std::u16string result;
  for (const char16_t c : text) {
    // A space is skipped when nothing is kept yet or the last kept character is a space, which
    // drops leading spaces and collapses runs; with the trailing loop, "  Intel   Core " becomes
    // "Intel Core".
    if (c == u' ' && (result.empty() || result.back() == u' '))
      continue;
    result += c;
  }
  while (!result.empty() && result.back() == u' ')
    result.pop_back();
  return result;
}

std::uint64_t Megabytes(std::uint64_t bytes) {
  // Rounds to the nearest megabyte: 1572864 bytes (1.5 MB) plus 524288 is 2097152, giving 2.
  return (bytes + 512 * 1024) / (1024 * 1024);
}

// Adds fields one by one, each in its own protected step, and counts the steps taken.
class THeaderBuilder {
 public:
  explicit THeaderBuilder(TIZEFields& header) : FHeader(header) {}

  void Field(std::u16string_view name, const std::function<std::u16string()>& value) {
    // The step is counted before the value is asked for, so a field that throws still counts as a
    // step.
    ++FSteps;
    try {
      FHeader.Add(name, value());
    } catch (...) {
      // The fact cannot be had: the report goes on without this field.
    }
  }
  // A field whose name depends on its value.
  void NamedField(const std::function<std::pair<std::u16string, std::u16string>()>& field) {
    ++FSteps;
    try {
      const auto [name, value] = field();
      FHeader.Add(name, value);
    } catch (...) {
      // As in Field.
    }
  }
  int Steps() const { return FSteps; }

 private:
  TIZEFields& FHeader;
  int FSteps = 0;
};

}  // namespace

std::u16string CompiledWithText(std::optional<int> linkerMajorVersion) {
  const std::u16string compiler = u"GCC " + Ascii(__VERSION__) + u" (MinGW-w64)";
  if (!linkerMajorVersion || *linkerMajorVersion == 2)
    return compiler + u" with GNU ld";
  return compiler;
}

void BuildReportHeader(const IZEHeaderFacts& f, const TZEHeaderException& exception,
                       const std::vector<TZEPluginField>& plugins, TIZEFields& header) {
  THeaderBuilder b(header);
  b.Field(u"date/time", [&] { return FormatReportDateTime(f.ExceptionTime()); });
  b.Field(u"computer name", [&] { return f.ComputerName(); });
  b.Field(u"wts client name", [&] { return f.WtsClientName(); });
  b.Field(u"user name", [&] {
    const std::u16string name = f.UserName();
    return f.UserIsAdmin() ? name + u"  <admin>" : name;
  });
  b.Field(u"registered owner", [&] {
    const std::u16string organization = f.RegisteredOrganization();
    return f.RegisteredOwner() + (organization.empty() ? u"" : u" / " + organization);
  });
  b.Field(u"operating system", [&] { return f.OsDescription() + u" build " + Decimal(f.OsBuild()); });
  b.Field(u"system language", [&] { return f.SystemLanguage(); });
  b.Field(u"system up time", [&] { return FormatDuration(f.SystemUpTimeSeconds()); });
  b.Field(u"program up time", [&] { return FormatUpTime(f.ProgramUpTimeMilliseconds()); });
  // The name follows the count: with more than one processor it is "processors", with "4x " in
  // front of the collapsed name, else "processor".
  b.NamedField([&] {
    const std::u16string name = Collapsed(f.ProcessorName());
    const int count = f.ProcessorCount();
    if (count > 1)
      return std::pair<std::u16string, std::u16string>(u"processors", Decimal(count) + u"x " + name);
    return std::pair<std::u16string, std::u16string>(u"processor", name);
  });
  b.Field(u"physical memory", [&] {
    return Decimal(Megabytes(f.FreePhysicalMemory())) + u'/' + Decimal(Megabytes(f.TotalPhysicalMemory())) +
           u" MB (free/total)";
  });
  b.Field(u"free disk space", [&] {
    std::u16string text;
    for (const TZEDiskSpace& disk : f.FreeDiskSpace()) {
      if (!text.empty())
        text += u' ';
      text += std::u16string(u"(") + disk.Drive + u":) " + FormatSize(disk.FreeBytes, f.DecimalSeparator());
    }
    return text;
  });
  b.Field(u"display mode", [&] {
    const TZEDisplayMode mode = f.DisplayMode();
    return Decimal(mode.Width) + u'x' + Decimal(mode.Height) + u", " + Decimal(mode.BitsPerPixel) + u" bit";
  });
  b.Field(u"process id", [&] { return u'$' + Hex(f.ProcessId(), 1); });
  b.Field(u"allocated memory", [&] { return FormatSize(f.AllocatedMemory(), f.DecimalSeparator()); });
  b.Field(u"largest free block", [&] { return FormatSize(f.LargestFreeBlock(), f.DecimalSeparator()); });
  b.Field(u"executable", [&] { return std::u16string(FileNameOf(f.ExecutablePath())); });
  // Asked for once, outside the builder, because both the "current module" field and the label of
  // the date field depend on it; a throw counts as no separate module.
  std::optional<std::u16string> reporterModule;
  try {
    reporterModule = f.ReporterModulePath();
  } catch (...) {
    // Taken as the executable.
  }
  if (reporterModule)
    b.Field(u"current module", [&] { return std::u16string(FileNameOf(*reporterModule)); });
  // With no separate module, "current module" is left out entirely and is not counted as a step.
  b.Field(reporterModule ? u"module date/time" : u"exec. date/time",
          [&] { return FormatFileDateTime(f.ExecutableTime()); });
  b.Field(u"version", [&] { return f.Version().value_or(u""); });
  // As with the module, a BDE version that is missing or throws adds no field and no step.
  std::optional<std::u16string> bde;
  try {
    bde = f.BdeVersion();
  } catch (...) {
    // As if not loaded.
  }
  if (bde)
    b.Field(u"bde version", [&] { return *bde; });
  b.Field(u"compiled with", [&] { return CompiledWithText(f.LinkerMajorVersion()); });
  b.Field(u"zefExcept version", [] { return std::u16string(kReporterVersion); });
  for (const TZEPluginField& plugin : plugins)
    b.Field(plugin.first, [&plugin] { return plugin.second; });
  // One less than the steps taken, failed ones included: 21 unconditional steps, one more each for
  // a separate module and a BDE version, and one per plug-in.
  const int addIndex = b.Steps() - 1;
  // Added straight to the header, outside the builder's counting, as are the exception fields
  // below.
  header.Add(u"callstack crc", kWillBeCalculatedSoon);
  header.Add(u"exception number", Decimal(exception.Number));
  if (exception.Freeze) {
    header.Add(u"exception message", exception.FrozenMessage);
  } else {
    const std::u16string className = exception.Class.value_or(u"Unknown");
    header.Add(u"exception class", className);
    // The message is left out when it equals the class name; a message that cannot be read differs
    // from any class and shows as "Unknown.".
    if (exception.Message != className)
      header.Add(u"exception message", ReportMessageText(exception.Message.value_or(u"")));
  }
  // Counting the steps, not the fields: with one fact missing (usually the remote-desktop client) fields
  // added later land directly before "callstack crc".
  header.SetAddIndex(addIndex);
}
