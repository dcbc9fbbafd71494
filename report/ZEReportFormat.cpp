/*
 * Turns times, durations, byte counts, numbers and message text into the UTF-16 strings the bug
 * report prints. Digits are built as ASCII with snprintf or to_string and widened through Ascii,
 * and the anonymous-namespace helpers are the pieces the exported formatters share.
 */
#include "ZEReportFormat.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace {

// Pads with zeros to at least `width` digits, the width passed through snprintf's `*`: Padded(5,
// 2) is "05".
std::u16string Padded(int value, int width) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%0*d", width, value);
  return Ascii(buffer.data());
}

std::u16string Count(std::uint64_t number, std::string_view unit) {
  return Decimal(number) + u' ' + Ascii(unit) + (number == 1 ? u"" : u"s");
}

// Two decimals, the separator given.
std::u16string TwoDecimals(double value, std::u16string_view separator) {
  // Formats with a point, then puts `separator` in the point's place: 2.5 with "," gives "2,50".
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.2f", value);
  std::u16string text = Ascii(buffer.data());
  const std::size_t point = text.find(u'.');
  return text.substr(0, point) + std::u16string(separator) + text.substr(point + 1);
}

std::u16string DateAndMinute(const TZELocalTime& t, std::u16string_view between) {
  return Padded(t.Year, 4) + u'-' + Padded(t.Month, 2) + u'-' + Padded(t.Day, 2) + std::u16string(between) +
         Padded(t.Hour, 2) + u':' + Padded(t.Minute, 2);
}

}  // namespace

std::u16string FormatReportDateTime(const TZELocalTime& t) {
  return DateAndMinute(t, u", ") + u':' + Padded(t.Second, 2) + u", " + Padded(t.Milliseconds, 1) + u"ms";
}

std::u16string FormatFileDateTime(const TZELocalTime& t) {
  return DateAndMinute(t, u" ");
}

std::u16string FormatDuration(std::uint64_t seconds) {
  // Each unit is taken from the total separately: 93784 gives days 1, hours 2 (26 % 24), minutes 3
  // and rest 4.
  const std::uint64_t days = seconds / 86400;
  const std::uint64_t hours = seconds / 3600 % 24;
  const std::uint64_t minutes = seconds / 60 % 60;
  const std::uint64_t rest = seconds % 60;
  struct TUnits {
    std::uint64_t Larger;
    std::string_view LargerName;
    std::uint64_t Smaller;
    std::string_view SmallerName;
  };
  // The largest non-zero unit picks the pair, so 93784 shows "1 day 2 hours" and 7200 shows "2
  // hours".
  const TUnits units = days > 0          ? TUnits{days, "day", hours, "hour"}
                       : seconds >= 3600 ? TUnits{seconds / 3600, "hour", minutes, "minute"}
                                         : TUnits{minutes, "minute", rest, "second"};
  // Larger is 0 only below a minute, where the seconds show alone and 0 becomes "0 seconds".
  if (units.Larger == 0)
    return Count(units.Smaller, units.SmallerName);
  std::u16string text = Count(units.Larger, units.LargerName);
  if (units.Smaller > 0)
    text += u' ' + Count(units.Smaller, units.SmallerName);
  return text;
}

std::u16string FormatUpTime(std::uint64_t milliseconds) {
  // From one second on, the whole seconds go to FormatDuration and the rest is cut off: 1999 ms is
  // "1 second".
  if (milliseconds < 1000)
    return Decimal(milliseconds) + u" milliseconds";
  return FormatDuration(milliseconds / 1000);
}

std::u16string FormatSize(std::uint64_t bytes, std::u16string_view decimalSeparator) {
  constexpr double kKB = 1024.0;
  // Binary units: 2621440 bytes is 2621440 / 1048576 = 2.5, shown as "2.50 MB".
  if (bytes < 1024)
    return Decimal(bytes) + u" Bytes";
  const auto size = static_cast<double>(bytes);
  if (bytes < 1024 * 1024)
    return TwoDecimals(size / kKB, decimalSeparator) + u" KB";
  if (bytes < 1024 * 1024 * 1024)
    return TwoDecimals(size / (kKB * kKB), decimalSeparator) + u" MB";
  return TwoDecimals(size / (kKB * kKB * kKB), decimalSeparator) + u" GB";
}

std::u16string ReportMessageText(std::u16string_view message) {
  std::u16string_view kept = message;
  while (!kept.empty() && (kept.back() == u'.' || kept.back() == u'!'))
    kept.remove_suffix(1);
  return (message.empty() ? std::u16string(u"Unknown") : OneLine(kept)) + u'.';
}

std::u16string OneLine(std::u16string_view text) {
  std::u16string line;
  line.reserve(text.size());
  for (char16_t c : text) {
    // CR and LF become spaces before runs are collapsed, so "a\r\nb" becomes "a b".
    if (c == u'\r' || c == u'\n')
      c = u' ';
    if (c == u' ' && !line.empty() && line.back() == u' ')
      continue;
    line += c;
  }
  return line;
}

std::u16string Hex(std::uint64_t value, int digits) {
  std::u16string text;
  // The do-while gives 0 one digit, and padding adds zeros in front: Hex(255, 4) is "00ff".
  do {
    text.insert(text.begin(), u"0123456789abcdef"[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (static_cast<int>(text.size()) < digits)
    text.insert(0, static_cast<std::size_t>(digits) - text.size(), u'0');
  return text;
}
