#pragma once
// What the edit treats specially in its text: line breaks (CR LF, a lone CR or a lone LF), the blanks that
// separate words, and surrogate pairs, which are never split.

#include <string_view>

struct TExLineBreak {
  std::size_t Position = std::u16string_view::npos;  // npos: none
  std::size_t Length = 0;
  explicit operator bool() const { return Position != std::u16string_view::npos; }
};

inline TExLineBreak FindLineBreak(std::u16string_view text, std::size_t from = 0) {
  const std::size_t position = text.find_first_of(u"\r\n", from);
  if (position == std::u16string_view::npos)
    return {};
  const bool crlf = text[position] == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n';
  return {position, crlf ? 2u : 1u};
}

inline bool IsEditBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

inline bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
// Whether a cut before index `at` would separate the two halves of a surrogate pair.
inline bool SplitsSurrogatePair(std::u16string_view text, std::size_t at) {
  return at > 0 && at < text.size() && IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at]);
}
