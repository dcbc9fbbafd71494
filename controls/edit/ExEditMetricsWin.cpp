/*
 * Measures text for the edit with GDI on a memory device context of its own, selecting the font
 * that FFont returns at each measurement. Each tab counts as FTabSpaces spaces, or as none when
 * that value is not positive. Widths come from GetTextExtentPoint32W. Fitting counts come from
 * GetTextExtentExPointW on the expanded text and are then mapped back to characters of the
 * unexpanded text.
 */
#include "ExEditMetricsWin.h"

#include <algorithm>

namespace {

const wchar_t* Wide(const std::u16string& text) {
  return reinterpret_cast<const wchar_t*>(text.c_str());
}

}  // namespace

std::u16string TExGdiTextMetrics::Expanded(std::u16string_view text) const {
  std::u16string expanded;
  expanded.reserve(text.size());
  for (const char16_t c : text) {
    if (c == u'\t')
      expanded.append(static_cast<std::size_t>(std::max(FTabSpaces, 0)), u' ');
    else
      expanded.push_back(c);
  }
  return expanded;
}

int TExGdiTextMetrics::TextWidth(std::u16string_view text) {
  const std::u16string expanded = Expanded(text);
  if (expanded.empty() || !FDC)
    return 0;
  const TSelectedObject font(FDC.Get(), FFont());
  SIZE size{};
  GetTextExtentPoint32W(FDC.Get(), Wide(expanded), static_cast<int>(expanded.size()), &size);
  return size.cx;
}

int TExGdiTextMetrics::CharsFitRight(int width, std::u16string_view text, int start) {
  if (width <= 0 || start < 0 || static_cast<std::size_t>(start) >= text.size() || !FDC)
    return 0;
  const std::u16string_view rest = text.substr(static_cast<std::size_t>(start));
  const std::u16string expanded = Expanded(rest);
  const TSelectedObject font(FDC.Get(), FFont());
  int fit = 0;
  SIZE size{};
  if (!GetTextExtentExPointW(FDC.Get(), Wide(expanded), static_cast<int>(expanded.size()), width, &fit,
                             nullptr, &size))
    return 0;
  // Back to characters of the text: a tab fits only when all its spaces do.
  int characters = 0;
  std::size_t covered = 0;
  for (const char16_t c : rest) {
    covered += c == u'\t' ? static_cast<std::size_t>(std::max(FTabSpaces, 0)) : 1;
    // Example: with FTabSpaces 4, the text "\tab" and a fit of 3, the tab alone covers 4 expanded
    // characters, which is more than 3, so no character fits.
    if (covered > static_cast<std::size_t>(fit))
      break;
    ++characters;
  }
  return characters;
}

int TExGdiTextMetrics::CharsFitLeft(int width, std::u16string_view text, int end) {
  const auto last = static_cast<std::size_t>(std::clamp(end, 0, static_cast<int>(text.size())));
  // The first `end` characters are reversed so that CharsFitRight counts the fit from the end
  // backwards, measured on the reversed text; for "abcd" with end 3 it measures "cba".
  const std::u16string reversed(std::make_reverse_iterator(text.begin() + static_cast<std::ptrdiff_t>(last)),
                                text.rend());
  return CharsFitRight(width, reversed, 0);
}
