/*
 * Builds the bug report's text from its header fields and sections, and keeps one composed copy.
 * ComposeBugReport pads each header name to the longest name and writes each section after an
 * empty line, with its name followed by a colon. Inside a section, trailing spaces are stripped
 * and an empty line becomes "." so that no empty line appears there. TZEReportTextCache guards the
 * kept text with a version counter, so a text composed while Changed or Set ran is returned but
 * not kept.
 */
#include "ZEReportText.h"

#include <algorithm>
#include <string_view>

#include "ZEReportFormat.h"

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

// The lines of a section's value, split at CR LF, CR or LF.
std::vector<std::u16string_view> Lines(std::u16string_view value) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  // The loop runs to i == size so the last line is pushed even without a line end: "a\r\nb" gives
  // "a" and "b", "a\n" gives "a" and "", and an empty value gives one empty line.
  for (std::size_t i = 0; i <= value.size(); ++i) {
    if (i < value.size() && value[i] != u'\r' && value[i] != u'\n')
      continue;
    lines.push_back(value.substr(start, i - start));
    // Skipping the LF of a CR LF pair keeps it from producing a second, empty line.
    if (i + 1 < value.size() && value[i] == u'\r' && value[i + 1] == u'\n')
      ++i;
    start = i + 1;
  }
  return lines;
}

std::u16string_view WithoutTrailingSpaces(std::u16string_view line) {
  const std::size_t end = line.find_last_not_of(u' ');
  return end == std::u16string_view::npos ? std::u16string_view() : line.substr(0, end + 1);
}

}  // namespace

std::u16string ComposeBugReport(const std::vector<TIZEFields::TItem>& header,
                                const std::vector<TIZEFields::TItem>& sections) {
  std::size_t width = 0;
  for (const auto& field : header)
    width = std::max(width, field.Name.size());
  std::u16string text;
  for (const auto& field : header) {
    if (!text.empty())
      text += kLineEnd;
    text += field.Name;
    // The names are padded to width + 1: with the names "OS" and "user" (width 4), the line reads
    // "OS   : " followed by the value.
    text.append(width + 1 - field.Name.size(), u' ');
    text += u": ";
    text += OneLine(field.Value);
  }
  for (const auto& section : sections) {
    text += kLineEnd;
    text += kLineEnd;
    text += section.Name;
    if (section.Name.find(u':') == std::u16string::npos)
      text += u':';
    for (const std::u16string_view line : Lines(section.Value)) {
      text += kLineEnd;
      const std::u16string_view kept = WithoutTrailingSpaces(line);
      // A line that is empty or holds only spaces becomes "." here.
      text += kept.empty() ? std::u16string_view(u".") : kept;
    }
  }
  return text;
}

void TZEReportTextCache::Changed() {
  const std::lock_guard guard(FLock);
  ++FVersion;
  FValid = false;
}

std::u16string TZEReportTextCache::Get(const std::function<std::u16string()>& compose) {
  std::uint64_t version = 0;
  {
    const std::lock_guard guard(FLock);
    if (FValid)
      return FText;
    version = FVersion;
  }
  std::u16string text = compose();
  const std::lock_guard guard(FLock);
  // The text is kept only when no Changed or Set ran during compose; otherwise it may describe
  // lists that have changed since.
  if (version == FVersion) {
    FText = text;
    FValid = true;
  }
  return text;
}

void TZEReportTextCache::Set(std::u16string text) {
  const std::lock_guard guard(FLock);
  // A text being composed meanwhile must not replace this one.
  ++FVersion;
  FText = std::move(text);
  FValid = true;
}
