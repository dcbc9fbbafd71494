// The busy indicator built from stored descriptions with the dialog's values: every value arrives in its
// property and the stored-only KSVStyle is understood.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BadStoredValue.h"
#include "BusyMarquee.h"
#include "StoredDescriptionTest.h"
#include "StoredValues.h"

namespace {

// BusyMarqueeUserSynchronization as the dialog stores it, without its extra KSVStyle.
std::vector<TPropertyCase> DialogMarqueeValues() {
  // Built fresh on each call, so a test can append KSVStyle to its own copy and still compare the
  // read control against the list without it.
  return {
      {"Left", Stored(0)},
      {"Top", Stored(0)},
      {"Width", Stored(445)},
      {"Height", Stored(417)},
      {"AnimationStretchFactor", Stored(1.7f)},
      {"AnimationFactor", Stored(3.0f)},
      {"AnimationStep", Stored(10.0f)},
      {"Fill.Color", Stored(clWhite)},
      {"Fill.ColorMirror", Stored(clNone)},
      {"Fill.ColorMirrorTo", Stored(clNone)},
      {"Fill.GradientType", Stored(TGradientType::gtSolid)},
      {"Fill.GradientMirrorType", Stored(TGradientType::gtSolid)},
      {"Fill.BorderColor", Stored(clWhite)},
      {"Fill.Rounding", Stored(0)},
      {"Fill.ShadowOffset", Stored(0)},
      {"Fill.Glow", Stored(TGlowMode::gmNone)},
      {"Bullets.Color", Stored(clBlack)},
      {"Align", Stored(TAlign::alClient)},
  };
}

// The root's client area is set to 445 x 417 to match the stored Width and Height, since the
// stored Align is alClient and the child then follows the parent's client size.
class MarqueeDescription : public StoredDescriptionTest<RegisterBusyClasses> {
 protected:
  // The size of the panel the dialog's indicator fills.
  MarqueeDescription() { FRoot.SetClientSize(445, 417); }
};

TEST_F(MarqueeDescription, DialogMarqueeValuesArrive) {
  std::vector<TPropertyCase> stored = DialogMarqueeValues();
  // KSVStyle goes in after every other value, as the dialog stores it; it is checked through
  // GetComponentStyle, not through the list.
  stored.push_back({"KSVStyle", Stored(0)});
  auto& marquee =
      FRoot.ReadChild<TBusyMarquee>({StoredObject("TBusyMarquee", "BusyMarqueeUserSynchronization", stored)},
                                    "BusyMarqueeUserSynchronization");
  ExpectHoldsAll(marquee, DialogMarqueeValues());
  EXPECT_EQ(marquee.GetComponentStyle(), TKSVStyle::tsOffice2003Blue);
  // The dialog stores no position, so the indicator starts at 0.
  EXPECT_EQ(marquee.GetPosition(), 0.0f);
  // The values the dialog does not store keep their defaults.
  EXPECT_TRUE(HoldsValue(marquee, {"Fill.ColorTo", Stored(ColorValue(0x808080))}));
  EXPECT_TRUE(HoldsValue(marquee, {"Bullets.Count", Stored(6)}));
}

TEST_F(MarqueeDescription, KSVStyleIsStoredWithoutApplyingColours) {
  // Only KSVStyle is stored, so any colour that differed from the defaults would have come from
  // applying the style.
  auto& marquee = FRoot.ReadChild<TBusyMarquee>(
      {StoredObject("TBusyMarquee", "Styled", {{"KSVStyle", Stored(5)}})}, "Styled");
  EXPECT_EQ(marquee.GetComponentStyle(), TKSVStyle::tsOffice2007Obsidian);
  // Both colours are still the defaults, so reading a style records it without recolouring the
  // fill or the bullets.
  EXPECT_TRUE(HoldsValue(marquee, {"Fill.Color", Stored(ColorValue(0xC0C0C0))}));
  EXPECT_TRUE(HoldsValue(marquee, {"Bullets.Color", Stored(ColorValue(0x00E16941))}));
  // A style changed after reading must show up in the written KSVStyle as its integer value.
  marquee.SetComponentStyle(TKSVStyle::tsWindows7);
  EXPECT_EQ(ReadPropertyValue(marquee, "KSVStyle"), Stored(static_cast<int>(TKSVStyle::tsWindows7)))
      << "a written form carries the current style";
}

// Each parameter gives a class, one bad stored property and the word the read error is expected to
// contain.
class BadStoredValue : public MarqueeDescription, public testing::WithParamInterface<TBadValue> {};

TEST_P(BadStoredValue, NamesTheProperty) {
  ExpectReadErrorNamingTheProperty(FRoot, GetParam());
}

// One case each: a sub-property name that does not exist, a Boolean stored for an enumeration, and
// text stored where the style is an integer.
INSTANTIATE_TEST_SUITE_P(
    Table, BadStoredValue,
    testing::Values(TBadValue{"TBusyMarquee", {"Bullets.Colour", Stored(clBlack)}, "Colour"},
                    TBadValue{"TBusyMarquee", {"Fill.GradientType", Stored(true)}, "GradientType"},
                    TBadValue{"TBusyMarquee", {"KSVStyle", StoredText(u"tsWindows7")}, "KSVStyle"}));

}  // namespace
