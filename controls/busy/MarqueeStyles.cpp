/*
 * Maps each colour style to the fill and bullet colours it sets, through a constant table indexed
 * by the style's enumeration value. KSVStylePreset converts the style to an index, rejects any
 * index at or past the table size, and returns a copy of the entry. Each entry lists the fields of
 * TKSVStylePreset in declaration order: seven colours, then the optional gradient kinds for the
 * fill and for the mirror. Only the tsCustom slot is empty, so that style changes nothing.
 */
#include "MarqueeStyles.h"

#include <array>

namespace {

// By style, in the enumeration's order.
constexpr std::size_t kStyleCount = 24;
// A function-local static, built on the first call, so its use does not depend on the order in
// which files are initialised.
const std::array<std::optional<TKSVStylePreset>, kStyleCount>& Presets() {
  // Position is the style value, so entries must stay in the enumeration's order; inserting one
  // would shift every later style. With kStyleCount at 24 and 24 entries, every enumeration value
  // has a slot. Most entries leave both mirror colours at clNone and both gradient kinds empty.
  // The three that set mirror colours also set the mirror gradient kind, and one of them sets the
  // fill kind too. In all but the last three entries, the fill border and the bullet border are
  // the same colour.
  static const std::array<std::optional<TKSVStylePreset>, kStyleCount> presets{{
      /* tsOffice2003Blue */ TKSVStylePreset{ColorValue(0xFDEADA), ColorValue(0xE4AE88), clNone, clNone,
                                             ColorValue(0xDFD2C5), ColorValue(0xDFD2C5), ColorValue(0x94E6FB),
                                             std::nullopt, std::nullopt},
      /* tsOffice2003Silver */
      TKSVStylePreset{ColorValue(0xF7F3F3), ColorValue(0xE6D8D8), clNone, clNone, ColorValue(0x927476),
                      ColorValue(0x927476), ColorValue(0x94E6FB), std::nullopt, std::nullopt},
      /* tsOffice2003Olive */
      TKSVStylePreset{ColorValue(0xCFF0EA), ColorValue(0x8CC0B1), clNone, clNone, ColorValue(0x6B7760),
                      ColorValue(0x6B7760), ColorValue(0x94E6FB), std::nullopt, std::nullopt},
      /* tsOffice2003Classic */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xC9D1D5), clNone, clNone, ColorValue(0x808080),
                      ColorValue(0x808080), ColorValue(0xB59285), std::nullopt, std::nullopt},
      /* tsOffice2007Luna */
      TKSVStylePreset{ColorValue(0xFAF1E9), ColorValue(0xEDD8C7), ColorValue(0xEDD8C7), ColorValue(0xFFF2E7),
                      ColorValue(0xE3B28D), ColorValue(0xE3B28D), ColorValue(0xAAD9FF),
                      TGradientType::gtVertical, TGradientType::gtVertical},
      /* tsOffice2007Obsidian */
      TKSVStylePreset{ColorValue(0xCFC6C1), ColorValue(0xC5BBB4), ColorValue(0xC5BBB4), ColorValue(0xECECE5),
                      ColorValue(0x000000), ColorValue(0x000000), ColorValue(0xAAD9FF), std::nullopt,
                      TGradientType::gtVertical},
      /* tsWindowsXP */
      TKSVStylePreset{clBtnFace, clBtnFace, clNone, clNone, ColorValue(0x000000), ColorValue(0x000000),
                      clInactiveCaption, std::nullopt, std::nullopt},
      /* tsWhidbey */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xD9E9EC), clNone, clNone, ColorValue(0x828F92),
                      ColorValue(0x828F92), ColorValue(0x94E6FB), std::nullopt, std::nullopt},
      std::nullopt,  // tsCustom: changes nothing
                     /* tsOffice2007Silver */
      TKSVStylePreset{ColorValue(0xF6F1EE), ColorValue(0xE7DCD5), ColorValue(0xE7DCD5), ColorValue(0xF4F4EE),
                      ColorValue(0x74706F), ColorValue(0x74706F), ColorValue(0xAAD9FF), std::nullopt,
                      TGradientType::gtVertical},
      /* tsWindowsVista */
      TKSVStylePreset{ColorValue(0xFDF8F1), ColorValue(0xFCEFD5), clNone, clNone, ColorValue(0xFDDE99),
                      ColorValue(0xFDDE99), ColorValue(0xFEF9F0), std::nullopt, std::nullopt},
      /* tsWindows7 */
      TKSVStylePreset{ColorValue(0xFCEBDC), ColorValue(0xFCDBC1), clNone, clNone, ColorValue(0xCEA27D),
                      ColorValue(0xCEA27D), ColorValue(0xFCEBDC), std::nullopt, std::nullopt},
      /* tsTerminal */
      TKSVStylePreset{clBtnFace, clBtnFace, clNone, clNone, ColorValue(0x000000), ColorValue(0x000000),
                      clHighlight, std::nullopt, std::nullopt},
      /* tsOffice2010Blue */
      TKSVStylePreset{ColorValue(0xFDF6EF), ColorValue(0xF0DAC7), clNone, clNone, ColorValue(0xC7B29F),
                      ColorValue(0xC7B29F), ColorValue(0x6CD0FF), std::nullopt, std::nullopt},
      /* tsOffice2010Silver */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xEDE5E0), clNone, clNone, ColorValue(0xD2CDC8),
                      ColorValue(0xD2CDC8), ColorValue(0x6CD0FF), std::nullopt, std::nullopt},
      /* tsOffice2010Black */
      TKSVStylePreset{ColorValue(0xBFBFBF), ColorValue(0x919191), clNone, clNone, ColorValue(0x6D6D6D),
                      ColorValue(0x6D6D6D), ColorValue(0x6CD0FF), std::nullopt, std::nullopt},
      /* tsWindows8 */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xFFFFFF), clNone, clNone, ColorValue(0xE4E3E2),
                      ColorValue(0xE4E3E2), ColorValue(0xF7E0C9), std::nullopt, std::nullopt},
      /* tsOffice2013White */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xFFFFFF), clNone, clNone, ColorValue(0xD4D4D4),
                      ColorValue(0xD4D4D4), ColorValue(0xFCE2C8), std::nullopt, std::nullopt},
      /* tsOffice2013LightGray */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xFFFFFF), clNone, clNone, ColorValue(0xC6C6C6),
                      ColorValue(0xC6C6C6), ColorValue(0xFCE2C8), std::nullopt, std::nullopt},
      /* tsOffice2013Gray */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xFFFFFF), clNone, clNone, ColorValue(0xABABAB),
                      ColorValue(0xABABAB), ColorValue(0xFCE2C8), std::nullopt, std::nullopt},
      /* tsWindows10 */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xFFFFFF), clNone, clNone, ColorValue(0xE4E3E2),
                      ColorValue(0xE4E3E2), ColorValue(0xF7E0C9), std::nullopt, std::nullopt},
      /* tsOffice2016White */
      TKSVStylePreset{ColorValue(0xFFFFFF), ColorValue(0xFFFFFF), clNone, clNone, ColorValue(0xD4D4D4),
                      ColorValue(0xF2E1D5), ColorValue(0xF2E1D5), std::nullopt, std::nullopt},
      /* tsOffice2016Gray */
      TKSVStylePreset{ColorValue(0xB2B2B2), ColorValue(0xB2B2B2), clNone, clNone, ColorValue(0x444444),
                      ColorValue(0xF2E1D5), ColorValue(0xF2E1D5), std::nullopt, std::nullopt},
      /* tsOffice2016Black */
      TKSVStylePreset{ColorValue(0x363636), ColorValue(0x363636), clNone, clNone, ColorValue(0x444444),
                      ColorValue(0x6A6A6A), ColorValue(0x6A6A6A), std::nullopt, std::nullopt},
  }};
  // Returns a reference to the static table; callers copy only the entry they need.
  return presets;
}

}  // namespace

std::optional<TKSVStylePreset> KSVStylePreset(TKSVStyle style) {
  // An enum class converts only when cast, and a value cast in from an out-of-range integer
  // arrives here like any other.
  const auto index = static_cast<std::size_t>(style);
  // Values from 24 up to 255, which the uint8_t underlying type allows, return none instead of
  // reading past the table.
  if (index >= kStyleCount)
    return std::nullopt;
  // Copies the optional, so the empty tsCustom slot comes back as std::nullopt, just as an
  // out-of-range value does.
  return Presets()[index];
}
