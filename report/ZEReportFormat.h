#pragma once
// How the bug report writes times, durations, sizes, addresses and the exception's message.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "ZESystem.h"

// "2026-12-13, 09:05:07, 42ms".
std::u16string FormatReportDateTime(const TZELocalTime& time);
// "2026-12-13 09:05", the time of a file.
std::u16string FormatFileDateTime(const TZELocalTime& time);

// The two largest units among day, hour, minute and second, a unit that is 0 left out: "1 day 2 hours",
// "3 hours", "45 seconds", "2 minutes". No time at all is "0 seconds".
std::u16string FormatDuration(std::uint64_t seconds);
// As FormatDuration, but below a second the milliseconds: "250 milliseconds".
std::u16string FormatUpTime(std::uint64_t milliseconds);

// "1023 Bytes", "1.00 KB", "2.50 MB", "4.00 GB", with the user's decimal separator.
std::u16string FormatSize(std::uint64_t bytes, std::u16string_view decimalSeparator);

// The message as the report shows it: "Unknown" for none, the trailing "." and "!" replaced by one ".", line
// ends as spaces and runs of spaces as one.
std::u16string ReportMessageText(std::u16string_view message);

// ASCII text as UTF-16.
inline std::u16string Ascii(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

// A whole number in decimal.
template <std::integral Number>
std::u16string Decimal(Number value) {
  return Ascii(std::to_string(value));
}

// The text on one line: CR and LF become spaces, runs of spaces one space.
std::u16string OneLine(std::u16string_view text);

// `value` in `digits` lower-case hexadecimal digits, zero-padded (more digits when it needs them).
std::u16string Hex(std::uint64_t value, int digits);
