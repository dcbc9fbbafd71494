/*
 * Implements the GDI+ fill settings: a property table for stored descriptions, an Assign that
 * copies every setting and both pictures, and a change notification. Each edit, including an edit
 * to either owned picture through its OnChange, ends in Changed. Changed raises OnChange only
 * while FUpdateCount is zero. An owner such as the busy indicator hooks OnChange to repaint
 * itself.
 */
#include "GDIPFill.h"

#include <utility>

const TClassInfo& TGDIPFill::StaticClass() {
  using F = TGDIPFill;
  // Built once on first use and shared. The two pictures are stored as nested objects and OnChange
  // as an event; every other setting is a plain property reached through its getter and setter.
  static const TClassInfo info =
      TClassBuilder<F>("TGDIPFill", &TPersistent::StaticClass())
          .Property<TColor>("Color", &F::GetColor, &F::SetColor)
          .Property<TColor>("ColorTo", &F::GetColorTo, &F::SetColorTo)
          .Property<TColor>("ColorMirror", &F::GetColorMirror, &F::SetColorMirror)
          .Property<TColor>("ColorMirrorTo", &F::GetColorMirrorTo, &F::SetColorMirrorTo)
          .Property<TGradientType>("GradientType", &F::GetGradientType, &F::SetGradientType)
          .Property<TGradientType>("GradientMirrorType", &F::GetGradientMirrorType, &F::SetGradientMirrorType)
          .Property<HatchStyle>("HatchStyle", &F::GetHatchStyle, &F::SetHatchStyle)
          .Property<HatchStyle>("HatchStyleMirror", &F::GetHatchStyleMirror, &F::SetHatchStyleMirror)
          .Property<std::uint8_t>("Opacity", &F::GetOpacity, &F::SetOpacity)
          .Property<std::uint8_t>("OpacityTo", &F::GetOpacityTo, &F::SetOpacityTo)
          .Property<std::uint8_t>("OpacityMirror", &F::GetOpacityMirror, &F::SetOpacityMirror)
          .Property<std::uint8_t>("OpacityMirrorTo", &F::GetOpacityMirrorTo, &F::SetOpacityMirrorTo)
          .Property<TColor>("BorderColor", &F::GetBorderColor, &F::SetBorderColor)
          .Property<std::uint8_t>("BorderOpacity", &F::GetBorderOpacity, &F::SetBorderOpacity)
          .Property<int>("BorderWidth", &F::GetBorderWidth, &F::SetBorderWidth)
          .Property<int>("Rounding", &F::GetRounding, &F::SetRounding)
          .Property<TFillRoundingType>("RoundingType", &F::GetRoundingType, &F::SetRoundingType)
          .Property<TColor>("ShadowColor", &F::GetShadowColor, &F::SetShadowColor)
          .Property<int>("ShadowOffset", &F::GetShadowOffset, &F::SetShadowOffset)
          .Property<TShadowType>("ShadowType", &F::GetShadowType, &F::SetShadowType)
          .Property<int>("Angle", &F::GetAngle, &F::SetAngle)
          .Property<TGlowMode>("Glow", &F::GetGlow, &F::SetGlow)
          .Property<TColor>("GlowGradientColor", &F::GetGlowGradientColor, &F::SetGlowGradientColor)
          .Property<TColor>("GlowRadialColor", &F::GetGlowRadialColor, &F::SetGlowRadialColor)
          .Object("Picture", &F::GetPicture)
          .Property<TFillPicturePosition>("PicturePosition", &F::GetPicturePosition, &F::SetPicturePosition)
          .Property<int>("PictureLeft", &F::GetPictureLeft, &F::SetPictureLeft)
          .Property<int>("PictureTop", &F::GetPictureTop, &F::SetPictureTop)
          .Property<TFillPictureSize>("PictureSize", &F::GetPictureSize, &F::SetPictureSize)
          .Property<int>("PictureWidth", &F::GetPictureWidth, &F::SetPictureWidth)
          .Property<int>("PictureHeight", &F::GetPictureHeight, &F::SetPictureHeight)
          .Property<bool>("PictureAspectRatio", &F::GetPictureAspectRatio, &F::SetPictureAspectRatio)
          .Property<TPictureMode>("PictureAspectMode", &F::GetPictureAspectMode, &F::SetPictureAspectMode)
          .Object("BackGroundPicture", &F::GetBackGroundPicture)
          .Property<TFillPictureMode>("BackGroundPictureMode", &F::GetBackGroundPictureMode,
                                      &F::SetBackGroundPictureMode)
          .Property<TFillPicturePosition>("BackGroundPicturePosition", &F::GetBackGroundPicturePosition,
                                          &F::SetBackGroundPicturePosition)
          .Property<int>("BackGroundPictureLeft", &F::GetBackGroundPictureLeft, &F::SetBackGroundPictureLeft)
          .Property<int>("BackGroundPictureTop", &F::GetBackGroundPictureTop, &F::SetBackGroundPictureTop)
          .Property<bool>("BackGroundPictureAspectRatio", &F::GetBackGroundPictureAspectRatio,
                          &F::SetBackGroundPictureAspectRatio)
          .Property<TPictureMode>("BackGroundPictureAspectMode", &F::GetBackGroundPictureAspectMode,
                                  &F::SetBackGroundPictureAspectMode)
          .Event("OnChange", &F::OnChange)
          .Build();
  return info;
}

TGDIPFill::TGDIPFill() {
  // The pictures report their own changes through the fill, so a listener on the fill's OnChange
  // also learns of picture edits; both lambdas hold this.
  FPicture.OnChange = [this](TObject*) { Changed(); };
  FBackGroundPicture.OnChange = [this](TObject*) { Changed(); };
}

void TGDIPFill::SetPicture(const TGDIPPicture& picture) {
  // Assigning the picture to itself skips the copy, but Changed still runs, so the call notifies
  // unless an update is in progress.
  if (&picture != &FPicture)
    FPicture.Assign(picture);
  Changed();
}

void TGDIPFill::SetBackGroundPicture(const TGDIPPicture& picture) {
  if (&picture != &FBackGroundPicture)
    FBackGroundPicture.Assign(picture);
  Changed();
}

void TGDIPFill::Assign(const TPersistent& source) {
  const auto* other = dynamic_cast<const TGDIPFill*>(&source);
  // A source of another type, or this fill itself, returns at once and raises no OnChange.
  if (!other || other == this)
    return;
  // Every plain setting is copied before the pictures and before the single Changed at the end, so
  // the listener called from that Changed sees the complete new state.
  FBorderColor = other->FBorderColor;
  FOpacity = other->FOpacity;
  FPicturePosition = other->FPicturePosition;
  FGradientType = other->FGradientType;
  FOpacityTo = other->FOpacityTo;
  FHatchStyle = other->FHatchStyle;
  FColor = other->FColor;
  FShadowOffset = other->FShadowOffset;
  FShadowType = other->FShadowType;
  FOpacityMirror = other->FOpacityMirror;
  FGradientMirrorType = other->FGradientMirrorType;
  FOpacityMirrorTo = other->FOpacityMirrorTo;
  FRounding = other->FRounding;
  FShadowColor = other->FShadowColor;
  FBorderWidth = other->FBorderWidth;
  FColorMirror = other->FColorMirror;
  FColorMirrorTo = other->FColorMirrorTo;
  FColorTo = other->FColorTo;
  FHatchStyleMirror = other->FHatchStyleMirror;
  FPictureTop = other->FPictureTop;
  FPictureLeft = other->FPictureLeft;
  FBackGroundPictureTop = other->FBackGroundPictureTop;
  FBackGroundPictureLeft = other->FBackGroundPictureLeft;
  FBackGroundPicturePosition = other->FBackGroundPicturePosition;
  FPictureWidth = other->FPictureWidth;
  FPictureSize = other->FPictureSize;
  FPictureHeight = other->FPictureHeight;
  FRoundingType = other->FRoundingType;
  FAngle = other->FAngle;
  FBorderOpacity = other->FBorderOpacity;
  FBackGroundPictureMode = other->FBackGroundPictureMode;
  FGlowGradientColor = other->FGlowGradientColor;
  FGlow = other->FGlow;
  FGlowRadialColor = other->FGlowRadialColor;
  FBackGroundPictureAspectRatio = other->FBackGroundPictureAspectRatio;
  FPictureAspectRatio = other->FPictureAspectRatio;
  FBackGroundPictureAspectMode = other->FBackGroundPictureAspectMode;
  FPictureAspectMode = other->FPictureAspectMode;
  // The pictures are copied through their own Assign into this fill's existing picture objects;
  // the objects themselves are not replaced.
  FPicture.Assign(other->FPicture);
  FBackGroundPicture.Assign(other->FBackGroundPicture);
  Changed();
}

void TGDIPFill::EndUpdate() {
  // Guarded at zero, so an unmatched call leaves the count at zero. Reaching zero raises nothing
  // by itself; edits made during the update are announced by the next Changed.
  if (FUpdateCount > 0)
    --FUpdateCount;
}

void TGDIPFill::Changed() {
  // While FUpdateCount is above zero, notifications are dropped, not queued. For example, with the
  // count at 1, three setter calls raise no OnChange, and lowering the count back to 0 does not
  // replay them.
  if (FUpdateCount == 0)
    Raise(OnChange, this);
}
