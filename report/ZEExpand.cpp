/*
 * Replaces placeholders in a settings text, ignoring ASCII case, with values from the expand
 * source and the system. Each call makes a fresh TExpansion that scans the text once, left to
 * right. A value is computed only when its placeholder is found. The executable path and the clock
 * reading are cached for the rest of that text.
 */
#include "ZEExpand.h"

#include <array>
#include <functional>

#include "AsciiCase.h"

namespace {

// Negative values become 0. Zeros are added on the left up to width, and longer numbers are kept
// whole: Digits(7, 2) gives "07", Digits(12345, 4) gives "12345".
std::u16string Digits(int value, std::size_t width) {
  std::u16string text;
  unsigned rest = static_cast<unsigned>(value < 0 ? 0 : value);
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + rest % 10));
    rest /= 10;
  } while (rest != 0);
  if (text.size() < width)
    text.insert(0, width - text.size(), u'0');
  return text;
}

std::u16string DateText(const TZELocalTime& time) {
  return Digits(time.Year, 4) + u"-" + Digits(time.Month, 2) + u"-" + Digits(time.Day, 2);
}

std::u16string TimeText(const TZELocalTime& time) {
  // Milliseconds are not padded: 9:05:03 and 5 ms give "09:05:03, 5ms".
  return Digits(time.Hour, 2) + u":" + Digits(time.Minute, 2) + u":" + Digits(time.Second, 2) + u", " +
         Digits(time.Milliseconds, 1) + u"ms";
}

// Expands one text; each value is computed on first use.
class TExpansion {
 public:
  explicit TExpansion(const TZEExpandSource& source) : FSource(source) {}

  std::u16string Run(std::u16string_view text) {
    // Each entry's lambda captures this, so the lazy caches below are shared by all placeholders
    // in one text.
    const std::array<TPlaceholder, 17> placeholders = {{
        {u"%appname%", [this] { return std::u16string(FileNameOf(ExecutablePath())); }},
        {u"%modname%",
         [this] { return std::u16string(FileNameOf(System().ModuleFileName(FSource.Module))); }},
        {u"%appversion%", [this] { return VersionText(System().ExecutableModule(), FSource.AppVersionVar); }},
        {u"%modversion%", [this] { return VersionText(FSource.Module, FSource.ModuleVersionVar); }},
        {u"%exceptClass%", [this] { return Given(FSource.ExceptClass, u"%exceptClass%"); }},
        {u"%exceptMsg%",
         [this] {
           const std::u16string message = Given(FSource.ExceptMsg, u"%exceptMsg%");
           // An unset message leaves the placeholder text in place, but one given as empty becomes
           // "Unknown".
           return message.empty() ? std::u16string(u"Unknown") : message;
         }},
        {u"%bugReport%", [this] { return Given(FSource.BugReport, u"%bugReport%"); }},
        {u"%LF%", [] { return std::u16string(u"\r\n"); }},
        {u"%date%", [this] { return DateText(Time()); }},
        {u"%time%", [this] { return TimeText(Time()); }},
        {u"%datetime%", [this] { return DateText(Time()) + u", " + TimeText(Time()); }},
        {u"%computerName%", [this] { return System().ComputerName(); }},
        {u"%os%", [this] { return System().OsDescription(); }},
        {u"%errorDetails%", [this] { return Given(FSource.ErrorDetails, u"%errorDetails%"); }},
        {u"%desktop%", [this] { return Folder(TZESpecialFolder::Desktop); }},
        {u"%userappdata%", [this] { return Folder(TZESpecialFolder::UserAppData); }},
        {u"%commonappdata%", [this] { return Folder(TZESpecialFolder::CommonAppData); }},
    }};
    std::u16string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
      const TPlaceholder* match = nullptr;
      if (text[pos] == u'%') {
        for (const TPlaceholder& placeholder : placeholders) {
          // Near the end of the text the substring is shorter than the name, so it cannot match.
          // An unknown %word% is copied character by character.
          if (SameIgnoringAsciiCase(text.substr(pos, placeholder.Name.size()), placeholder.Name)) {
            match = &placeholder;
            break;
          }
        }
      }
      if (match) {
        // Inserted values are not scanned again, so a message containing "%date%" stays as
        // written.
        result += match->Value();
        pos += match->Name.size();
      } else {
        result += text[pos++];
      }
    }
    return result;
  }

 private:
  struct TPlaceholder {
    std::u16string_view Name;
    std::function<std::u16string()> Value;
  };

  const IZESystem& System() const { return *FSource.System; }

  static std::u16string Given(const std::optional<std::u16string>& value, std::u16string_view placeholder) {
    // An unset value keeps the placeholder in the result instead of removing it.
    return value ? *value : std::u16string(placeholder);
  }

  const std::u16string& ExecutablePath() {
    // Read once and shared by %appname% and the folder fallback.
    if (!FExecutablePath)
      FExecutablePath = System().ModuleFileName(System().ExecutableModule());
    return *FExecutablePath;
  }

  // One reading of the clock for the whole text, so that %date% and %time% agree.
  const TZELocalTime& Time() {
    if (!FTime)
      FTime = System().LocalTime();
    return *FTime;
  }

  std::u16string VersionText(TZEModuleHandle module, const std::optional<std::u16string>& variable) const {
    // A version set in the settings wins over the file's version resource; a file without one
    // gives "?".
    if (variable)
      return *variable;
    return System().FileVersion(module).value_or(u"?");
  }

  std::u16string Folder(TZESpecialFolder folder) {
    if (auto path = System().SpecialFolder(folder))
      return *path;
    // When the system has no such folder, the executable's directory is used instead.
    return std::u16string(DirectoryOf(ExecutablePath()));
  }

  const TZEExpandSource& FSource;
  std::optional<std::u16string> FExecutablePath;
  std::optional<TZELocalTime> FTime;
};

}  // namespace

std::u16string ExpandSettingText(std::u16string_view text, const TZEExpandSource& source) {
  // A new expansion per call, so the cached time and path never carry over from one text to the
  // next.
  return TExpansion(source).Run(text);
}
