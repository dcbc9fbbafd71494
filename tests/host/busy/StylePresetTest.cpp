// The colour styles: what a style gives the fill and the bullets.

#include <gtest/gtest.h>

#include "MarqueeStyles.h"

namespace {

// tsOffice2003Blue has no mirror: FillColorMirror is clNone and GradientType holds no value. Luna
// fills in both mirror colours and both gradient kinds.
TEST(KSVStylePreset, ColoursOfASimpleAndAMirroredStyle) {
  const auto blue = KSVStylePreset(TKSVStyle::tsOffice2003Blue);
  ASSERT_TRUE(blue.has_value());
  EXPECT_EQ(blue->FillColor, ColorValue(0xFDEADA));
  EXPECT_EQ(blue->FillColorTo, ColorValue(0xE4AE88));
  EXPECT_EQ(blue->FillColorMirror, clNone);
  EXPECT_EQ(blue->FillBorderColor, ColorValue(0xDFD2C5));
  EXPECT_EQ(blue->BulletsColor, ColorValue(0x94E6FB));
  EXPECT_FALSE(blue->GradientType.has_value());

  const auto luna = KSVStylePreset(TKSVStyle::tsOffice2007Luna);
  ASSERT_TRUE(luna.has_value());
  EXPECT_EQ(luna->FillColorMirror, ColorValue(0xEDD8C7));
  EXPECT_EQ(luna->FillColorMirrorTo, ColorValue(0xFFF2E7));
  EXPECT_EQ(luna->GradientType, TGradientType::gtVertical);
  EXPECT_EQ(luna->GradientMirrorType, TGradientType::gtVertical);
}

TEST(KSVStylePreset, OnlyTheOffice2007StylesChangeGradientKinds) {
  // Values 0 to 23 are every style; the CustomAndUnknown test below shows that 24 is already
  // unknown.
  for (int value = 0; value < 24; ++value) {
    const auto style = static_cast<TKSVStyle>(value);
    // tsCustom is skipped because it has no preset at all.
    if (style == TKSVStyle::tsCustom)
      continue;
    const auto preset = KSVStylePreset(style);
    ASSERT_TRUE(preset.has_value()) << value;
    const bool office2007 = style == TKSVStyle::tsOffice2007Luna ||
                            style == TKSVStyle::tsOffice2007Obsidian ||
                            style == TKSVStyle::tsOffice2007Silver;
    // A mirror gradient kind comes only with the three Office 2007 styles, and a main gradient
    // kind only with Luna.
    EXPECT_EQ(preset->GradientMirrorType.has_value(), office2007) << value;
    EXPECT_EQ(preset->GradientType.has_value(), style == TKSVStyle::tsOffice2007Luna) << value;
  }
}

TEST(KSVStylePreset, SystemColoursAndTheLastStyle) {
  // Some styles give system colour constants rather than fixed ColorValue numbers.
  EXPECT_EQ(KSVStylePreset(TKSVStyle::tsWindowsXP)->BulletsColor, clInactiveCaption);
  EXPECT_EQ(KSVStylePreset(TKSVStyle::tsTerminal)->BulletsColor, clHighlight);
  EXPECT_EQ(KSVStylePreset(TKSVStyle::tsTerminal)->FillColor, clBtnFace);
  // tsOffice2016Black is the last known style, just below 24.
  const auto black = KSVStylePreset(TKSVStyle::tsOffice2016Black);
  EXPECT_EQ(black->FillColor, ColorValue(0x363636));
  EXPECT_EQ(black->FillBorderColor, ColorValue(0x444444));
  EXPECT_EQ(black->BulletsBorderColor, ColorValue(0x6A6A6A));
}

TEST(KSVStylePreset, CustomAndUnknownStylesChangeNothing) {
  // Custom, the first value past the end (24) and a far value (200) all give no preset.
  EXPECT_FALSE(KSVStylePreset(TKSVStyle::tsCustom).has_value());
  EXPECT_FALSE(KSVStylePreset(static_cast<TKSVStyle>(24)).has_value());
  EXPECT_FALSE(KSVStylePreset(static_cast<TKSVStyle>(200)).has_value());
}

}  // namespace
