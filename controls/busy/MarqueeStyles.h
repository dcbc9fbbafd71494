#pragma once
// The colour styles of the component family and what each sets on the busy indicator.

#include <cstdint>
#include <optional>

#include "GDIPFill.h"

enum class TKSVStyle : std::uint8_t {
  tsOffice2003Blue,
  tsOffice2003Silver,
  tsOffice2003Olive,
  tsOffice2003Classic,
  tsOffice2007Luna,
  tsOffice2007Obsidian,
  tsWindowsXP,
  tsWhidbey,
  tsCustom,
  tsOffice2007Silver,
  tsWindowsVista,
  tsWindows7,
  tsTerminal,
  tsOffice2010Blue,
  tsOffice2010Silver,
  tsOffice2010Black,
  tsWindows8,
  tsOffice2013White,
  tsOffice2013LightGray,
  tsOffice2013Gray,
  tsWindows10,
  tsOffice2016White,
  tsOffice2016Gray,
  tsOffice2016Black
};
template <>
struct TEnumNames<TKSVStyle> {
  static constexpr std::array<std::string_view, 24> Names{
      "tsOffice2003Blue", "tsOffice2003Silver",   "tsOffice2003Olive",     "tsOffice2003Classic",
      "tsOffice2007Luna", "tsOffice2007Obsidian", "tsWindowsXP",           "tsWhidbey",
      "tsCustom",         "tsOffice2007Silver",   "tsWindowsVista",        "tsWindows7",
      "tsTerminal",       "tsOffice2010Blue",     "tsOffice2010Silver",    "tsOffice2010Black",
      "tsWindows8",       "tsOffice2013White",    "tsOffice2013LightGray", "tsOffice2013Gray",
      "tsWindows10",      "tsOffice2016White",    "tsOffice2016Gray",      "tsOffice2016Black"};
  static_assert(NamesEveryValue(Names, TKSVStyle::tsOffice2016Black));
};

// The colours a style gives the fill and the bullets, and the gradient kinds a few of them change as well.
struct TKSVStylePreset {
  TColor FillColor;
  TColor FillColorTo;
  TColor FillColorMirror;
  TColor FillColorMirrorTo;
  TColor FillBorderColor;
  TColor BulletsBorderColor;
  TColor BulletsColor;
  std::optional<TGradientType> GradientType;
  std::optional<TGradientType> GradientMirrorType;
};

// None for tsCustom and for values outside the enumeration: they change nothing.
std::optional<TKSVStylePreset> KSVStylePreset(TKSVStyle style);

// The colours of a theme, as a style manager hands them to the family's controls.
struct TColorTone {
  TColor BrushColor = clNone;
  TColor BorderColor = clNone;
  TColor TextColor = clNone;
};
struct TColorTones {
  TColorTone Background;
  TColorTone Foreground;
  TColorTone Selected;
  TColorTone Hover;
  TColorTone Disabled;
};
