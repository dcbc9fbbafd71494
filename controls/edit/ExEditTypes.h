#pragma once
// Values the edit's text engine and its control share: the case conversion setting and the two kinds of
// position in a text.

#include <array>
#include <cstdint>
#include <string_view>

#include "Enumerations.h"

enum class TExEditCharCase : std::uint8_t { eecNormal, eecUpperCase, eecLowerCase };
template <>
struct TEnumNames<TExEditCharCase> {
  static constexpr std::array<std::string_view, 3> Names{"eecNormal", "eecUpperCase", "eecLowerCase"};
  static_assert(NamesEveryValue(Names, TExEditCharCase::eecLowerCase));
};

// A caret position: X is the column in display line Y (both from 0). The end of a wrapped display line and
// the start of the next one are the same place in the text but different caret positions.
struct TExCaretPos {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TExCaretPos&, const TExCaretPos&) = default;
};

// A place in the text: a paragraph and a character offset in its text. Unlike a caret position it does not
// depend on how the paragraphs are wrapped, so it survives reformatting.
struct TExTextPos {
  int Paragraph = 0;
  int Offset = 0;
  friend bool operator==(const TExTextPos&, const TExTextPos&) = default;
  friend auto operator<=>(const TExTextPos&, const TExTextPos&) = default;
};
