/*
 * Declares the settings for painting a fill, the picture type a fill uses, and the enums those
 * settings choose between. Each enum has a TEnumNames table that lists its value names in
 * declaration order and is checked against its last value. TGDIPFill keeps every option as a plain
 * field, and each setter passes through Update, which writes and calls Changed only when the value
 * differs. Fill reads the fields at paint time. TGDIPFill owns two TGDIPPicture members, a
 * foreground and a background picture, whose sizes are decoded again in each Fill that draws them.
 * Fill also records FFocusRect, which DrawFocus and GetFocusRect read afterwards, so it keeps its
 * default value until the first Fill that is given graphics.
 */
#pragma once
// TGDIPFill: the settings that describe how a rectangular area is painted with GDI+ (solid or gradient body,
// optional mirrored lower half, opacities, rounding, shadow, glow, border, pictures). TGDIPPicture: the
// encoded image such a fill places.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "GDIPObjects.h"
#include "GPGeometry.h"
#include "Persistent.h"
#include "Types.h"

// How the painter uses each kind: gtVertical, gtHorizontal and the two diagonals become linear
// gradient brushes from colour 1 to colour 2. gtAngle is a linear gradient at FAngle degrees.
// gtHatch uses the hatch style with colour 1 and colour 2. gtRadial is painted by DrawBody as a
// fade from the edge to the middle of one edge. gtTexture tiles the background picture, but only
// while that picture's position is ppTiled. gtPath and gtNone paint no body.
enum class TGradientType : std::uint8_t {
  gtSolid,
  gtRadial,
  gtVertical,
  gtHorizontal,
  gtForwardDiagonal,
  gtBackwardDiagonal,
  gtAngle,
  gtHatch,
  gtPath,
  gtTexture,
  gtNone
};
template <>
struct TEnumNames<TGradientType> {
  // The names follow the enum's declaration order, so a value added to the enum needs its name
  // added at the same place here.
  static constexpr std::array<std::string_view, 11> Names{"gtSolid",
                                                          "gtRadial",
                                                          "gtVertical",
                                                          "gtHorizontal",
                                                          "gtForwardDiagonal",
                                                          "gtBackwardDiagonal",
                                                          "gtAngle",
                                                          "gtHatch",
                                                          "gtPath",
                                                          "gtTexture",
                                                          "gtNone"};
  static_assert(NamesEveryValue(Names, TGradientType::gtNone));
};

// In a fill with two mirrored halves, rtTop, rtBottom and rtBoth are split so that the upper half
// is rounded only at the top and the lower half only at the bottom. rtLeft and rtRight reach both
// halves unchanged. Rounding takes effect only when the rounding radius is not 0.
enum class TFillRoundingType : std::uint8_t { rtNone, rtTop, rtBottom, rtBoth, rtLeft, rtRight };
template <>
struct TEnumNames<TFillRoundingType> {
  static constexpr std::array<std::string_view, 6> Names{"rtNone", "rtTop",  "rtBottom",
                                                         "rtBoth", "rtLeft", "rtRight"};
  static_assert(NamesEveryValue(Names, TFillRoundingType::rtRight));
};

// stBottom paints a fading band twice the offset tall along the bottom edge and takes one offset
// off the height. stRightBottom takes one offset off the width and the height, so the shadow shows
// to the right and below. stSurround rounds the shadow by the offset and takes one offset off
// every side.
enum class TShadowType : std::uint8_t { stRightBottom, stBottom, stSurround };
template <>
struct TEnumNames<TShadowType> {
  static constexpr std::array<std::string_view, 3> Names{"stRightBottom", "stBottom", "stSurround"};
  static_assert(NamesEveryValue(Names, TShadowType::stSurround));
};

// gmRadialGradient paints both forms, the gradient glow first and the radial glow over it.
enum class TGlowMode : std::uint8_t { gmNone, gmGradient, gmRadial, gmRadialGradient };
template <>
struct TEnumNames<TGlowMode> {
  static constexpr std::array<std::string_view, 4> Names{"gmNone", "gmGradient", "gmRadial",
                                                         "gmRadialGradient"};
  static_assert(NamesEveryValue(Names, TGlowMode::gmRadialGradient));
};

// ppTiled is treated apart from the other positions: the picture is laid as a texture over the
// placed rectangle, with the placement's width and height as the tile size. For the body's
// gtTexture kind, the background picture is used only when its position is ppTiled.
enum class TFillPicturePosition : std::uint8_t {
  ppTopLeft,
  ppTopCenter,
  ppTopRight,
  ppBottomLeft,
  ppBottomCenter,
  ppBottomRight,
  ppTiled,
  ppStretched,
  ppCenterLeft,
  ppCenterCenter,
  ppCenterRight,
  ppCustom
};
template <>
struct TEnumNames<TFillPicturePosition> {
  static constexpr std::array<std::string_view, 12> Names{
      "ppTopLeft", "ppTopCenter", "ppTopRight",   "ppBottomLeft",   "ppBottomCenter", "ppBottomRight",
      "ppTiled",   "ppStretched", "ppCenterLeft", "ppCenterCenter", "ppCenterRight",  "ppCustom"};
  static_assert(NamesEveryValue(Names, TFillPicturePosition::ppCustom));
};

// Both modes apply only while the fill's gradient type is gtTexture and the background picture has
// bytes. pmInsideFill draws the picture right after the body, clipped to the rounded outline and
// under the border. pmOutsideFill draws it after the glow and the focus outline, without clipping.
enum class TFillPictureMode : std::uint8_t { pmInsideFill, pmOutsideFill };
template <>
struct TEnumNames<TFillPictureMode> {
  static constexpr std::array<std::string_view, 2> Names{"pmInsideFill", "pmOutsideFill"};
  static_assert(NamesEveryValue(Names, TFillPictureMode::pmOutsideFill));
};

enum class TPictureMode : std::uint8_t { pmStretch, pmNormal };
template <>
struct TEnumNames<TPictureMode> {
  static constexpr std::array<std::string_view, 2> Names{"pmStretch", "pmNormal"};
  static_assert(NamesEveryValue(Names, TPictureMode::pmNormal));
};

// psCustom sizes the foreground picture by the fill's PictureWidth and PictureHeight instead of
// the image's own size. The background picture always uses its image size.
enum class TFillPictureSize : std::uint8_t { psOriginal, psCustom };
template <>
struct TEnumNames<TFillPictureSize> {
  static constexpr std::array<std::string_view, 2> Names{"psOriginal", "psCustom"};
  static_assert(NamesEveryValue(Names, TFillPictureSize::psCustom));
};

// The GDI+ hatch patterns, in GDI+'s order (the values are passed to GDI+ unchanged).
enum class HatchStyle : std::uint8_t {
  HatchStyleHorizontal,
  HatchStyleVertical,
  HatchStyleForwardDiagonal,
  HatchStyleBackwardDiagonal,
  HatchStyleCross,
  HatchStyleDiagonalCross,
  HatchStyle05Percent,
  HatchStyle10Percent,
  HatchStyle20Percent,
  HatchStyle25Percent,
  HatchStyle30Percent,
  HatchStyle40Percent,
  HatchStyle50Percent,
  HatchStyle60Percent,
  HatchStyle70Percent,
  HatchStyle75Percent,
  HatchStyle80Percent,
  HatchStyle90Percent,
  HatchStyleLightDownwardDiagonal,
  HatchStyleLightUpwardDiagonal,
  HatchStyleDarkDownwardDiagonal,
  HatchStyleDarkUpwardDiagonal,
  HatchStyleWideDownwardDiagonal,
  HatchStyleWideUpwardDiagonal,
  HatchStyleLightVertical,
  HatchStyleLightHorizontal,
  HatchStyleNarrowVertical,
  HatchStyleNarrowHorizontal,
  HatchStyleDarkVertical,
  HatchStyleDarkHorizontal,
  HatchStyleDashedDownwardDiagonal,
  HatchStyleDashedUpwardDiagonal,
  HatchStyleDashedHorizontal,
  HatchStyleDashedVertical,
  HatchStyleSmallConfetti,
  HatchStyleLargeConfetti,
  HatchStyleZigZag,
  HatchStyleWave,
  HatchStyleDiagonalBrick,
  HatchStyleHorizontalBrick,
  HatchStyleWeave,
  HatchStylePlaid,
  HatchStyleDivot,
  HatchStyleDottedGrid,
  HatchStyleDottedDiamond,
  HatchStyleShingle,
  HatchStyleTrellis,
  HatchStyleSphere,
  HatchStyleSmallGrid,
  HatchStyleSmallCheckerBoard,
  HatchStyleLargeCheckerBoard,
  HatchStyleOutlinedDiamond,
  HatchStyleSolidDiamond,
  HatchStyleTotal
};
template <>
struct TEnumNames<HatchStyle> {
  static constexpr std::array<std::string_view, 54> Names{"HatchStyleHorizontal",
                                                          "HatchStyleVertical",
                                                          "HatchStyleForwardDiagonal",
                                                          "HatchStyleBackwardDiagonal",
                                                          "HatchStyleCross",
                                                          "HatchStyleDiagonalCross",
                                                          "HatchStyle05Percent",
                                                          "HatchStyle10Percent",
                                                          "HatchStyle20Percent",
                                                          "HatchStyle25Percent",
                                                          "HatchStyle30Percent",
                                                          "HatchStyle40Percent",
                                                          "HatchStyle50Percent",
                                                          "HatchStyle60Percent",
                                                          "HatchStyle70Percent",
                                                          "HatchStyle75Percent",
                                                          "HatchStyle80Percent",
                                                          "HatchStyle90Percent",
                                                          "HatchStyleLightDownwardDiagonal",
                                                          "HatchStyleLightUpwardDiagonal",
                                                          "HatchStyleDarkDownwardDiagonal",
                                                          "HatchStyleDarkUpwardDiagonal",
                                                          "HatchStyleWideDownwardDiagonal",
                                                          "HatchStyleWideUpwardDiagonal",
                                                          "HatchStyleLightVertical",
                                                          "HatchStyleLightHorizontal",
                                                          "HatchStyleNarrowVertical",
                                                          "HatchStyleNarrowHorizontal",
                                                          "HatchStyleDarkVertical",
                                                          "HatchStyleDarkHorizontal",
                                                          "HatchStyleDashedDownwardDiagonal",
                                                          "HatchStyleDashedUpwardDiagonal",
                                                          "HatchStyleDashedHorizontal",
                                                          "HatchStyleDashedVertical",
                                                          "HatchStyleSmallConfetti",
                                                          "HatchStyleLargeConfetti",
                                                          "HatchStyleZigZag",
                                                          "HatchStyleWave",
                                                          "HatchStyleDiagonalBrick",
                                                          "HatchStyleHorizontalBrick",
                                                          "HatchStyleWeave",
                                                          "HatchStylePlaid",
                                                          "HatchStyleDivot",
                                                          "HatchStyleDottedGrid",
                                                          "HatchStyleDottedDiamond",
                                                          "HatchStyleShingle",
                                                          "HatchStyleTrellis",
                                                          "HatchStyleSphere",
                                                          "HatchStyleSmallGrid",
                                                          "HatchStyleSmallCheckerBoard",
                                                          "HatchStyleLargeCheckerBoard",
                                                          "HatchStyleOutlinedDiamond",
                                                          "HatchStyleSolidDiamond",
                                                          "HatchStyleTotal"};
  static_assert(NamesEveryValue(Names, HatchStyle::HatchStyleTotal));
};

// An image kept as its encoded bytes, decoded through GDI+ at each use; empty until bytes are given. Every
// use that decodes raises EGDIPImageMemory when no memory for decoding can be had.
class TGDIPPicture : public TPersistent {
  OVANTA_CLASS(TGDIPPicture)

 public:
  TGDIPPicture() = default;
  bool Empty() const { return FData.empty(); }
  const std::vector<std::uint8_t>& Data() const { return FData; }
  void SetData(std::vector<std::uint8_t> data);
  // From another picture: takes its bytes.
  void Assign(const TPersistent& source) override;

  // Decodes the image and records its Width and Height; false when the bytes are no image GDI+ reads.
  bool GetImageSizes(IGDIPFlat& flat);
  // Width and Height start at 0 and hold what the last successful GetImageSizes read. The fill
  // calls GetImageSizes before each draw, so these stay current for every picture a Fill draws.
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // A BMP image drawn transparent leaves out the pixels of its key colour: TransparentColor, or with clNone
  // the colour of its bottom-left pixel. Other formats carry their own transparency.
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value);
  TColor GetTransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor value);

  // The image scaled into `rect`.
  void GDIPDraw(TGPGraphics& graphics, const TGPRect& rect) const;
  // The image as a tiling texture, over a rectangle or inside a path; the tiles have the image's own size
  // unless a tile size is given.
  void FillRect(TGPGraphics& graphics, const TGPRectF& rect) const;
  // Used for ppTiled placement, with the placement's width and height as the tile size.
  void FillRect(TGPGraphics& graphics, const TGPRectF& rect, int tileWidth, int tileHeight) const;
  void FillPath(TGPGraphics& graphics, const TGPGraphicsPath& path) const;

  TNotifyEvent OnChange;

 private:
  void Changed();
  void FillTiles(TGPGraphics& graphics, const TGPRectF& rect,
                 std::optional<std::pair<int, int>> tileSize) const;
  std::vector<std::uint8_t> FData;
  int FWidth = 0;
  int FHeight = 0;
  bool FTransparent = false;
  TColor FTransparentColor = clNone;
};

// A fill's settings and the painting that uses them. Setters notify through Update. GetPicture and
// GetBackGroundPicture hand out the member pictures themselves, so changes made through those
// pointers do not pass through Update.
class TGDIPFill : public TPersistent {
  OVANTA_CLASS(TGDIPFill)

 public:
  TGDIPFill();

  // Colour meanings for the body: when Color is clNone the upper body paints nothing, and when
  // ColorTo is clNone the upper body is solid Color. The mirror pair works the same way for the
  // lower half. While ColorMirror is clNone, the whole area is one body.
  TColor GetColor() const { return FColor; }
  void SetColor(TColor v) { Update(FColor, v); }
  TColor GetColorTo() const { return FColorTo; }
  void SetColorTo(TColor v) { Update(FColorTo, v); }
  TColor GetColorMirror() const { return FColorMirror; }
  void SetColorMirror(TColor v) { Update(FColorMirror, v); }
  TColor GetColorMirrorTo() const { return FColorMirrorTo; }
  void SetColorMirrorTo(TColor v) { Update(FColorMirrorTo, v); }
  TGradientType GetGradientType() const { return FGradientType; }
  void SetGradientType(TGradientType v) { Update(FGradientType, v); }
  TGradientType GetGradientMirrorType() const { return FGradientMirrorType; }
  void SetGradientMirrorType(TGradientType v) { Update(FGradientMirrorType, v); }
  HatchStyle GetHatchStyle() const { return FHatchStyle; }
  void SetHatchStyle(HatchStyle v) { Update(FHatchStyle, v); }
  HatchStyle GetHatchStyleMirror() const { return FHatchStyleMirror; }
  void SetHatchStyleMirror(HatchStyle v) { Update(FHatchStyleMirror, v); }
  // Opacities are alpha values from 0 (clear) to 255 (opaque), combined with the colours through
  // ARGB. An argument below 255 given to Fill takes the place of the property for that call only,
  // so a call cannot force 255 over a lower property. Fill also draws the focus outline with the
  // effective Opacity.
  std::uint8_t GetOpacity() const { return FOpacity; }
  void SetOpacity(std::uint8_t v) { Update(FOpacity, v); }
  std::uint8_t GetOpacityTo() const { return FOpacityTo; }
  void SetOpacityTo(std::uint8_t v) { Update(FOpacityTo, v); }
  std::uint8_t GetOpacityMirror() const { return FOpacityMirror; }
  void SetOpacityMirror(std::uint8_t v) { Update(FOpacityMirror, v); }
  std::uint8_t GetOpacityMirrorTo() const { return FOpacityMirrorTo; }
  void SetOpacityMirrorTo(std::uint8_t v) { Update(FOpacityMirrorTo, v); }
  TColor GetBorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor v) { Update(FBorderColor, v); }
  std::uint8_t GetBorderOpacity() const { return FBorderOpacity; }
  void SetBorderOpacity(std::uint8_t v) { Update(FBorderOpacity, v); }
  // The border is drawn only when the width is above 0 and BorderColor is not clNone. The width
  // still insets the focus rectangle when no border is drawn: with width 1, a rectangle at 0,0 of
  // 100 by 30 gives a focus rectangle at 1,1 of 98 by 28.
  int GetBorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v) { Update(FBorderWidth, v); }
  // Rounding is the radius used for every rounded outline: body, border, inside background
  // picture, glow and focus. At 0 the body is filled as a plain rectangle without antialiasing.
  // The focus outline uses the radius minus the border width.
  int GetRounding() const { return FRounding; }
  void SetRounding(int v) { Update(FRounding, v); }
  TFillRoundingType GetRoundingType() const { return FRoundingType; }
  void SetRoundingType(TFillRoundingType v) { Update(FRoundingType, v); }
  TColor GetShadowColor() const { return FShadowColor; }
  void SetShadowColor(TColor v) { Update(FShadowColor, v); }
  // An offset of 0 or less, or ShadowColor clNone, means no shadow and no space taken from the
  // area.
  int GetShadowOffset() const { return FShadowOffset; }
  void SetShadowOffset(int v) { Update(FShadowOffset, v); }
  TShadowType GetShadowType() const { return FShadowType; }
  void SetShadowType(TShadowType v) { Update(FShadowType, v); }
  // Read only by the gtAngle kind, as the angle in degrees of its linear gradient.
  int GetAngle() const { return FAngle; }
  void SetAngle(int v) { Update(FAngle, v); }
  TGlowMode GetGlow() const { return FGlow; }
  void SetGlow(TGlowMode v) { Update(FGlow, v); }
  // GlowGradientColor paints the inner outline, the highlight along the top and the shade along
  // the bottom. GlowRadialColor is the centre of the radial glow, which fades out towards the body
  // Color at zero alpha.
  TColor GetGlowGradientColor() const { return FGlowGradientColor; }
  void SetGlowGradientColor(TColor v) { Update(FGlowGradientColor, v); }
  TColor GetGlowRadialColor() const { return FGlowRadialColor; }
  void SetGlowRadialColor(TColor v) { Update(FGlowRadialColor, v); }

  // The pointer refers to the member itself and stays valid as long as this fill exists.
  TGDIPPicture* GetPicture() { return &FPicture; }
  void SetPicture(const TGDIPPicture& picture);
  TFillPicturePosition GetPicturePosition() const { return FPicturePosition; }
  void SetPicturePosition(TFillPicturePosition v) { Update(FPicturePosition, v); }
  int GetPictureLeft() const { return FPictureLeft; }
  void SetPictureLeft(int v) { Update(FPictureLeft, v); }
  int GetPictureTop() const { return FPictureTop; }
  void SetPictureTop(int v) { Update(FPictureTop, v); }
  TFillPictureSize GetPictureSize() const { return FPictureSize; }
  void SetPictureSize(TFillPictureSize v) { Update(FPictureSize, v); }
  int GetPictureWidth() const { return FPictureWidth; }
  void SetPictureWidth(int v) { Update(FPictureWidth, v); }
  int GetPictureHeight() const { return FPictureHeight; }
  void SetPictureHeight(int v) { Update(FPictureHeight, v); }
  // The aspect settings are passed to picture placement together with the position, offsets and
  // size.
  bool GetPictureAspectRatio() const { return FPictureAspectRatio; }
  void SetPictureAspectRatio(bool v) { Update(FPictureAspectRatio, v); }
  TPictureMode GetPictureAspectMode() const { return FPictureAspectMode; }
  void SetPictureAspectMode(TPictureMode v) { Update(FPictureAspectMode, v); }

  // The background picture serves two uses: as the body's texture when positioned ppTiled, and as
  // a placed picture drawn by Fill according to BackGroundPictureMode.
  TGDIPPicture* GetBackGroundPicture() { return &FBackGroundPicture; }
  void SetBackGroundPicture(const TGDIPPicture& picture);
  TFillPictureMode GetBackGroundPictureMode() const { return FBackGroundPictureMode; }
  void SetBackGroundPictureMode(TFillPictureMode v) { Update(FBackGroundPictureMode, v); }
  TFillPicturePosition GetBackGroundPicturePosition() const { return FBackGroundPicturePosition; }
  void SetBackGroundPicturePosition(TFillPicturePosition v) { Update(FBackGroundPicturePosition, v); }
  int GetBackGroundPictureLeft() const { return FBackGroundPictureLeft; }
  void SetBackGroundPictureLeft(int v) { Update(FBackGroundPictureLeft, v); }
  int GetBackGroundPictureTop() const { return FBackGroundPictureTop; }
  void SetBackGroundPictureTop(int v) { Update(FBackGroundPictureTop, v); }
  bool GetBackGroundPictureAspectRatio() const { return FBackGroundPictureAspectRatio; }
  void SetBackGroundPictureAspectRatio(bool v) { Update(FBackGroundPictureAspectRatio, v); }
  TPictureMode GetBackGroundPictureAspectMode() const { return FBackGroundPictureAspectMode; }
  void SetBackGroundPictureAspectMode(TPictureMode v) { Update(FBackGroundPictureAspectMode, v); }

  // A dotted focus outline inside the border; public, not stored.
  bool GetFocus() const { return FFocus; }
  void SetFocus(bool v) { Update(FFocus, v); }
  TColor GetFocusColor() const { return FFocusColor; }
  void SetFocusColor(TColor v) { Update(FFocusColor, v); }

  // From another fill: every stored setting, both pictures included; not Focus, FocusColor or OnChange. Any
  // other source changes nothing.
  void Assign(const TPersistent& source) override;

  // Between BeginUpdate and the matching EndUpdate, changes raise no OnChange; EndUpdate raises none either.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();

  // Paints the area `rect` as described (shadow, body, pictures, border, glow, focus outline) and returns the
  // part of it left for content: smaller only when a shadow takes space. An opacity argument below 255 takes
  // the place of its property for this call. Without graphics nothing is painted and `rect` is returned.
  TGPRectF Fill(TGPGraphics* graphics, TGPRectF rect, std::uint8_t borderOpacity = 255,
                std::uint8_t opacity = 255, std::uint8_t opacityTo = 255, std::uint8_t opacityMirror = 255,
                std::uint8_t opacityMirrorTo = 255);
  // One body: the upper (or only) one, or with `mirror` the lower half, with the given opacities.
  void DrawGradientBackGround(TGPGraphics& graphics, const TGPRectF& rect, bool mirror, std::uint8_t opacity,
                              std::uint8_t opacityTo, std::uint8_t opacityMirror,
                              std::uint8_t opacityMirrorTo);
  // No effect for gmNone. Otherwise the glow is clipped to `rect` and drawn one pixel inside it.
  void DrawGlow(TGPGraphics& graphics, const TGPRectF& rect);
  // The area inside the border, as the last Fill computed it.
  TGPRectF GetFocusRect() const { return FFocusRect; }

  // Raised through Changed after a setter has actually changed a value.
  TNotifyEvent OnChange;

 private:
  // The four body opacities after Fill has settled the overrides, passed as one value down to the
  // body drawing.
  struct TBodyColors;
  // Draws the shadow and returns the rectangle shrunk by the space the shadow took, or unchanged
  // when there is no shadow.
  TGPRectF DrawShadow(TGPGraphics& graphics, TGPRectF rect);
  void DrawBody(TGPGraphics& graphics, const TGPRectF& rect, const TBodyColors& colors);
  // Reads FFocusRect, so Fill must have set it earlier in the same call.
  void DrawFocus(TGPGraphics& graphics, std::uint8_t opacity);
  void DrawBackGroundPicture(TGPGraphics& graphics, const TGPRectF& rect);
  void DrawForegroundPicture(TGPGraphics& graphics, const TGPRectF& rect);
  void DrawGlowGradient(TGPGraphics& graphics, const TGPRectF& inner);
  void DrawGlowRadial(TGPGraphics& graphics, const TGPRectF& inner);
  // Equal values return before Changed, so setting a property to its current value raises nothing.
  template <class V>
  void Update(V& field, V value) {
    if (field == value)
      return;
    field = value;
    Changed();
  }
  void Changed();

  TColor FBorderColor = clNone;
  std::uint8_t FOpacity = 255;
  TFillPicturePosition FPicturePosition = TFillPicturePosition::ppTopLeft;
  TGradientType FGradientType = TGradientType::gtVertical;
  std::uint8_t FOpacityTo = 255;
  TGDIPPicture FPicture;
  HatchStyle FHatchStyle = HatchStyle::HatchStyleHorizontal;
  // With these defaults (silver to gray, vertical, no mirror colour), a new fill paints one
  // vertical gradient body with a one-pixel border that stays hidden while BorderColor is clNone.
  TColor FColor = clSilver;
  int FShadowOffset = 0;
  TShadowType FShadowType = TShadowType::stRightBottom;
  std::uint8_t FOpacityMirror = 255;
  TGradientType FGradientMirrorType = TGradientType::gtSolid;
  std::uint8_t FOpacityMirrorTo = 255;
  int FRounding = 0;
  TColor FShadowColor = clGray;
  int FBorderWidth = 1;
  // clNone keeps the fill to a single body. Any other colour splits the body into two mirrored
  // halves, unless the gradient type is gtHatch or gtTexture.
  TColor FColorMirror = clNone;
  TColor FColorMirrorTo = clNone;
  TColor FColorTo = clGray;
  HatchStyle FHatchStyleMirror = HatchStyle::HatchStyleHorizontal;
  int FPictureTop = 0;
  int FPictureLeft = 0;
  int FBackGroundPictureTop = 0;
  int FBackGroundPictureLeft = 0;
  TFillPicturePosition FBackGroundPicturePosition = TFillPicturePosition::ppTopLeft;
  TGDIPPicture FBackGroundPicture;
  int FPictureWidth = 50;
  TFillPictureSize FPictureSize = TFillPictureSize::psOriginal;
  int FPictureHeight = 50;
  TFillRoundingType FRoundingType = TFillRoundingType::rtBoth;
  // Nesting depth of BeginUpdate calls.
  int FUpdateCount = 0;
  bool FFocus = false;
  TColor FFocusColor = clBlack;
  int FAngle = 0;
  std::uint8_t FBorderOpacity = 255;
  // Written on each Fill given graphics: the area left after the shadow, inset by the border width
  // on every side.
  TGPRectF FFocusRect;
  TFillPictureMode FBackGroundPictureMode = TFillPictureMode::pmOutsideFill;
  TColor FGlowGradientColor = clWhite;
  TGlowMode FGlow = TGlowMode::gmNone;
  TColor FGlowRadialColor = clWhite;
  bool FBackGroundPictureAspectRatio = false;
  bool FPictureAspectRatio = false;
  TPictureMode FBackGroundPictureAspectMode = TPictureMode::pmStretch;
  TPictureMode FPictureAspectMode = TPictureMode::pmStretch;
};
