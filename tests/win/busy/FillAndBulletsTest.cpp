// The fill and the bullet settings: change notification, batching, and copying every setting with Assign.

#include <gtest/gtest.h>

#include <vector>

#include "BusyMarquee.h"
#include "GDIPFill.h"
#include "StoredValues.h"

namespace {

// A value other than the default for every published setting of a fill.
std::vector<TPropertyCase> OtherFillValues() {
  // Every value differs from a new fill's, so a setting that Assign fails to copy shows up as a
  // failing HoldsValue; paths are relative to the fill itself, not prefixed with "Fill." as on the
  // marquee.
  return {
      {"Color", Stored(clRed)},
      {"ColorTo", Stored(clBlue)},
      {"ColorMirror", Stored(clGreen)},
      {"ColorMirrorTo", Stored(clYellow)},
      {"GradientType", Stored(TGradientType::gtAngle)},
      {"GradientMirrorType", Stored(TGradientType::gtRadial)},
      {"HatchStyle", Stored(HatchStyle::HatchStyleWave)},
      {"HatchStyleMirror", Stored(HatchStyle::HatchStyleSphere)},
      {"Opacity", Stored(std::uint8_t{10})},
      {"OpacityTo", Stored(std::uint8_t{20})},
      {"OpacityMirror", Stored(std::uint8_t{30})},
      {"OpacityMirrorTo", Stored(std::uint8_t{40})},
      {"BorderColor", Stored(clMaroon)},
      {"BorderOpacity", Stored(std::uint8_t{50})},
      {"BorderWidth", Stored(3)},
      {"Rounding", Stored(7)},
      {"RoundingType", Stored(TFillRoundingType::rtLeft)},
      {"ShadowColor", Stored(clTeal)},
      {"ShadowOffset", Stored(4)},
      {"ShadowType", Stored(TShadowType::stSurround)},
      {"Angle", Stored(45)},
      {"Glow", Stored(TGlowMode::gmRadial)},
      {"GlowGradientColor", Stored(clNavy)},
      {"GlowRadialColor", Stored(clPurple)},
      {"PicturePosition", Stored(TFillPicturePosition::ppCustom)},
      {"PictureLeft", Stored(5)},
      {"PictureTop", Stored(6)},
      {"PictureSize", Stored(TFillPictureSize::psCustom)},
      {"PictureWidth", Stored(70)},
      {"PictureHeight", Stored(80)},
      {"PictureAspectRatio", Stored(true)},
      {"PictureAspectMode", Stored(TPictureMode::pmNormal)},
      {"BackGroundPictureMode", Stored(TFillPictureMode::pmInsideFill)},
      {"BackGroundPicturePosition", Stored(TFillPicturePosition::ppTiled)},
      {"BackGroundPictureLeft", Stored(8)},
      {"BackGroundPictureTop", Stored(9)},
      {"BackGroundPictureAspectRatio", Stored(true)},
      {"BackGroundPictureAspectMode", Stored(TPictureMode::pmNormal)},
  };
}

// Count 4, Width 7 and Spacing 2 are also the inputs to the train length checked after the bullets
// are copied.
std::vector<TPropertyCase> OtherBulletValues() {
  return {
      {"Color", Stored(clRed)},
      {"BorderColor", Stored(clBlue)},
      {"Opacity", Stored(std::uint8_t{100})},
      {"BorderOpacity", Stored(std::uint8_t{110})},
      {"Count", Stored(4)},
      {"Width", Stored(7)},
      {"Height", Stored(8)},
      {"Spacing", Stored(2)},
      {"Shape", Stored(TBusyMarqueeBulletShape::bsTriangle)},
  };
}

// Writes each case through the class's published property info, the same route a stored
// description takes, rather than through the typed setters; a throwaway TComponent serves as the
// reading root.
void Apply(TPersistent& instance, const std::vector<TPropertyCase>& values) {
  TComponent root(nullptr);
  for (const TPropertyCase& c : values) {
    const TPropertyInfo* property = instance.Class().FindProperty(c.Path);
    // An ASSERT in a void helper returns from Apply only, so the calling test goes on with the
    // values applied up to that point.
    ASSERT_NE(property, nullptr) << c.Path;
    property->Read(instance, c.Value, root);
  }
}

// Counts every OnChange of a fresh fill, and checks that the fill reports itself as the sender.
class FillChanges : public testing::Test {
 protected:
  FillChanges() {
    FFill.OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, &FFill);
      ++FChanges;
    };
  }
  TGDIPFill FFill;
  int FChanges = 0;
};

// Setting the colour the fill already has, or Rounding to 0, must not notify; two real changes
// give exactly two notifications.
TEST_F(FillChanges, OnlyADifferentValueNotifies) {
  FFill.SetColor(FFill.GetColor());
  FFill.SetRounding(0);
  EXPECT_EQ(FChanges, 0);
  FFill.SetColor(clWhite);
  FFill.SetGlow(TGlowMode::gmGradient);
  EXPECT_EQ(FChanges, 2);
}

// Three changes inside nested BeginUpdate/EndUpdate pairs give no notification at all, not even
// when the outer EndUpdate closes the batch.
TEST_F(FillChanges, NothingIsReportedWhileUpdating) {
  FFill.BeginUpdate();
  FFill.SetColor(clWhite);
  FFill.BeginUpdate();
  FFill.SetBorderWidth(5);
  FFill.EndUpdate();
  FFill.SetAngle(30);
  FFill.EndUpdate();
  EXPECT_EQ(FChanges, 0);
  // More EndUpdate than BeginUpdate does not hold back later notifications.
  FFill.EndUpdate();
  // One unmatched EndUpdate earlier still leaves the next change reported once.
  FFill.SetAngle(60);
  EXPECT_EQ(FChanges, 1);
}

TEST_F(FillChanges, PicturesReportThroughTheFill) {
  // Changing the owned picture's data notifies through the fill.
  FFill.GetPicture()->SetData({0x89, 'P', 'N', 'G'});
  EXPECT_EQ(FChanges, 1);
  EXPECT_FALSE(FFill.GetPicture()->Empty());
  TGDIPPicture other;
  other.SetData({1, 2, 3});
  FFill.SetBackGroundPicture(other);
  // At least one more notification; the test does not fix how many SetBackGroundPicture sends.
  EXPECT_GE(FChanges, 2);
  EXPECT_EQ(FFill.GetBackGroundPicture()->Data(), (std::vector<std::uint8_t>{1, 2, 3}));
  // The owned picture given back to its own setter is kept as it is.
  FFill.SetPicture(*FFill.GetPicture());
  EXPECT_EQ(FFill.GetPicture()->Data(), (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
}

// Assign must copy every published setting and both pictures' data, while Focus and FocusColor
// stay as the target had them (false and clBlack here).
TEST_F(FillChanges, AssignCopiesEverySettingButFocus) {
  TGDIPFill source;
  Apply(source, OtherFillValues());
  source.GetPicture()->SetData({1, 2});
  source.GetBackGroundPicture()->SetData({3});
  source.SetFocus(true);
  source.SetFocusColor(clRed);

  FFill.Assign(source);
  for (const TPropertyCase& c : OtherFillValues())
    EXPECT_TRUE(HoldsValue(FFill, c));
  EXPECT_EQ(FFill.GetPicture()->Data(), (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(FFill.GetBackGroundPicture()->Data(), (std::vector<std::uint8_t>{3}));
  EXPECT_FALSE(FFill.GetFocus());
  EXPECT_EQ(FFill.GetFocusColor(), clBlack);
  // The number of notifications from Assign is not fixed, only that there is one.
  EXPECT_GE(FChanges, 1);
}

// A bullets object is a different kind, so Assign must neither change the fill nor notify; its
// colour stays the new fill's 0xC0C0C0.
TEST_F(FillChanges, AssignFromAnotherKindChangesNothing) {
  TBusyMarquee marquee(nullptr);
  FFill.Assign(*marquee.GetBullets());
  EXPECT_EQ(FChanges, 0);
  EXPECT_EQ(FFill.GetColor(), ColorValue(0xC0C0C0));
}

// SetBullets copies the source's bullets into the target's own bullets object.
TEST(Bullets, AssignCopiesEverySetting) {
  TBusyMarquee source(nullptr);
  TBusyMarquee target(nullptr);
  Apply(*source.GetBullets(), OtherBulletValues());
  target.SetBullets(*source.GetBullets());
  for (const TPropertyCase& c : OtherBulletValues())
    EXPECT_TRUE(HoldsValue(*target.GetBullets(), c));
  // With the copied values the expected length is 4 × 7 + (4 × 2 − 1) = 28 + 7 = 35.
  EXPECT_EQ(target.GetTrainLength(), 4.0f * 7.0f + (4.0f * 2.0f - 1.0f));
}

// Bullets given a fill keep their own values, so the count stays at the new marquee's 6.
TEST(Bullets, AssignFromAnotherKindChangesNothing) {
  TBusyMarquee marquee(nullptr);
  TGDIPFill fill;
  marquee.GetBullets()->Assign(fill);
  EXPECT_EQ(marquee.GetBullets()->GetCount(), 6);
}

// A marquee's Assign copies only its bullets and fill; Transparent, AnimationStep and Animate keep
// the target's own values false, 10 and true.
TEST(BusyMarquee, AssignCopiesBulletsAndFillOnly) {
  TBusyMarquee source(nullptr);
  TBusyMarquee target(nullptr);
  Apply(*source.GetBullets(), OtherBulletValues());
  Apply(*source.GetFill(), OtherFillValues());
  source.SetTransparent(true);
  source.SetAnimationStep(2.0f);
  source.SetAnimate(false);
  target.Assign(source);
  for (const TPropertyCase& c : OtherBulletValues())
    EXPECT_TRUE(HoldsValue(*target.GetBullets(), c));
  for (const TPropertyCase& c : OtherFillValues())
    EXPECT_TRUE(HoldsValue(*target.GetFill(), c));
  EXPECT_FALSE(target.GetTransparent());
  EXPECT_EQ(target.GetAnimationStep(), 10.0f);
  EXPECT_TRUE(target.GetAnimate());
}

TEST(BusyMarqueeStyle, GivesFillAndBulletsItsColours) {
  TBusyMarquee marquee(nullptr);
  int changes = 0;
  // Only the fill's own notifications are counted here.
  marquee.GetFill()->OnChange = [&](TObject*) { ++changes; };
  marquee.SetComponentStyle(TKSVStyle::tsOffice2007Luna);
  EXPECT_EQ(marquee.GetComponentStyle(), TKSVStyle::tsOffice2007Luna);
  ExpectHoldsAll(marquee, {{"Fill.Color", Stored(ColorValue(0xFAF1E9))},
                           {"Fill.ColorTo", Stored(ColorValue(0xEDD8C7))},
                           {"Fill.ColorMirror", Stored(ColorValue(0xEDD8C7))},
                           {"Fill.ColorMirrorTo", Stored(ColorValue(0xFFF2E7))},
                           {"Fill.BorderColor", Stored(ColorValue(0xE3B28D))},
                           {"Fill.GradientType", Stored(TGradientType::gtVertical)},
                           {"Fill.GradientMirrorType", Stored(TGradientType::gtVertical)},
                           {"Bullets.BorderColor", Stored(ColorValue(0xE3B28D))},
                           {"Bullets.Color", Stored(ColorValue(0xAAD9FF))}});
  // Each changed fill colour notifies by itself (the default gradient kind was already vertical).
  EXPECT_EQ(changes, 6);
}

// tsCustom and a value cast from 40 are both kept as given, yet the colours stay at the new
// marquee's defaults, so neither style applies colours.
TEST(BusyMarqueeStyle, CustomAndUnknownStylesAreOnlyStored) {
  TBusyMarquee marquee(nullptr);
  marquee.SetComponentStyle(TKSVStyle::tsCustom);
  EXPECT_EQ(marquee.GetComponentStyle(), TKSVStyle::tsCustom);
  marquee.SetComponentStyle(static_cast<TKSVStyle>(40));
  EXPECT_EQ(static_cast<int>(marquee.GetComponentStyle()), 40);
  ExpectHoldsAll(marquee, {{"Fill.Color", Stored(ColorValue(0xC0C0C0))},
                           {"Bullets.Color", Stored(ColorValue(0x00E16941))}});
}

// Each tone list holds distinct colours, and Hover is lime throughout, so a value taken from the
// wrong tone or position would show up in the checks below.
TEST(BusyMarqueeStyle, ColorTonesFromATheme) {
  TBusyMarquee marquee(nullptr);
  TColorTones tones;
  tones.Background = {clYellow, clMaroon, clBlack};
  tones.Selected = {clNavy, clRed, clWhite};
  tones.Hover = {clLime, clLime, clLime};
  marquee.SetColorTones(tones);
  // The first Background colour fills all four fill colours, the second is both border colours,
  // and the first Selected colour colours the bullets.
  ExpectHoldsAll(marquee, {{"Fill.Color", Stored(clYellow)},
                           {"Fill.ColorTo", Stored(clYellow)},
                           {"Fill.ColorMirror", Stored(clYellow)},
                           {"Fill.ColorMirrorTo", Stored(clYellow)},
                           {"Fill.BorderColor", Stored(clMaroon)},
                           {"Bullets.BorderColor", Stored(clMaroon)},
                           {"Bullets.Color", Stored(clNavy)}});
}

}  // namespace
