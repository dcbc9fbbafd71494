/*
 * Holds the platform-free parts of the edit's text painting: tab expansion, the visible columns of
 * the selection, and fitting counts derived from one CharExtents call per request. Fitting works
 * on the tab-expanded text, then maps the count of fitting expanded characters back to characters
 * of the original text.
 */
#include "ExEditPainter.h"

#include <algorithm>
#include <limits>

#include "ExEditCharacters.h"

std::u16string ExpandTabs(std::u16string_view text, int tabSpaces) {
  std::u16string expanded;
  expanded.reserve(text.size());
  for (const char16_t c : text) {
    if (c == u'\t')
      expanded.append(static_cast<std::size_t>(std::max(tabSpaces, 0)), u' ');
    else
      expanded.push_back(c);
  }
  return expanded;
}

TExColumnSpan VisibleSelection(int line, int leftChar, int shown, TExCaretPos first, TExCaretPos last) {
  if (line < first.Y || line > last.Y)
    return {};
  const int from = line == first.Y ? first.X : 0;
  // For a line before the selection's last, `to` runs to the end of the line; using INT_MAX less
  // leftChar keeps `to - leftChar` from overflowing.
  const int to = line == last.Y ? last.X : std::numeric_limits<int>::max() - leftChar;
  const TExColumnSpan span{std::clamp(from - leftChar, 0, shown), std::clamp(to - leftChar, 0, shown)};
  return span.Empty() ? TExColumnSpan{} : span;
}

int TExTextPainter::Expansion(char16_t c) const {
  return c == u'\t' ? std::max(FTabSpaces, 0) : 1;
}

TExTextSize TExTextPainter::TabbedTextSize(std::u16string_view text) {
  if (text.empty())
    return {};
  return TextSize(ExpandTabs(text, FTabSpaces));
}

int TExTextPainter::CharsFitRight(int width, std::u16string_view text, int start) {
  if (width <= 0 || start < 0 || static_cast<std::size_t>(start) >= text.size())
    return 0;
  const std::u16string_view rest = text.substr(static_cast<std::size_t>(start));
  const std::vector<int> extents = CharExtents(ExpandTabs(rest, FTabSpaces));
  // Example: with tab spaces 4, the text "a\tb" in 7-pixel cells and a width of 30, the extents
  // run from 7 to 42 and the first one over 30 is at index 4. So 4 expanded characters fit, but
  // the tab needs 5, which leaves 1 character.
  const auto fitting = static_cast<std::size_t>(
      std::find_if(extents.begin(), extents.end(), [width](int extent) { return extent > width; }) -
      extents.begin());
  // Back to characters of the text: a tab fits only when all its spaces do.
  int characters = 0;
  std::size_t covered = 0;
  for (const char16_t c : rest) {
    covered += static_cast<std::size_t>(Expansion(c));
    if (covered > fitting)
      break;
    ++characters;
  }
  // Half a surrogate pair is no character.
  if (SplitsSurrogatePair(rest, static_cast<std::size_t>(characters)))
    --characters;
  return characters;
}

int TExTextPainter::CharsFitLeft(int width, std::u16string_view text, int end) {
  end = std::min(end, static_cast<int>(text.size()));
  if (width <= 0 || end <= 0)
    return 0;
  const std::u16string_view head = text.substr(0, static_cast<std::size_t>(end));
  const std::vector<int> extents = CharExtents(ExpandTabs(head, FTabSpaces));
  if (extents.empty())
    return 0;
  // The expanded characters from index i to the end take the total less the extent before i.
  const int total = extents.back();
  // The suffix grows while its width, total - before, stays within width; extents 7, 14 and 21
  // with a width of 15 give 2.
  std::size_t fitting = 0;
  while (fitting < extents.size()) {
    const std::size_t first = extents.size() - fitting - 1;
    const int before = first == 0 ? 0 : extents[first - 1];
    if (total - before > width)
      break;
    ++fitting;
  }
  int characters = 0;
  std::size_t covered = 0;
  for (auto c = head.rbegin(); c != head.rend(); ++c) {
    covered += static_cast<std::size_t>(Expansion(*c));
    if (covered > fitting)
      break;
    ++characters;
  }
  if (SplitsSurrogatePair(head, head.size() - static_cast<std::size_t>(characters)))
    --characters;
  return characters;
}

TExTextSize TExTextPainter::DrawTabbedText(int x, int y, std::u16string_view text, const TExRect& clip) {
  if (text.empty())
    return {};
  const std::u16string expanded = ExpandTabs(text, FTabSpaces);
  DrawString(x, y, expanded, clip);
  return TextSize(expanded);
}
