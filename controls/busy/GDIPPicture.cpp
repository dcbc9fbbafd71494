/*
 * Holds an encoded image as raw bytes, plus a transparency flag and key colour, and draws, tiles
 * or path-fills it through GDI+. Each draw or fill decodes the bytes anew. SetData and any setter
 * that changes a value go through Changed, which raises OnChange so listeners can redraw.
 * GetImageSizes is the only method that stores the decoded width and height. AspectFit and
 * PlacePicture are free functions: PlacePicture rounds the target, applies the offsets and picks
 * the rectangle by position, calling AspectFit for ppStretched when AspectRatio is set.
 */
#include <cmath>
#include <optional>
#include <utility>

#include "GDIPFill.h"
#include "GDIPPicturePlacement.h"

const TClassInfo& TGDIPPicture::StaticClass() {
  // Built once on first call; only Transparent and TransparentColor are published, each with its
  // getter and setter, while the image bytes are reached through SetData.
  static const TClassInfo info =
      TClassBuilder<TGDIPPicture>("TGDIPPicture", &TPersistent::StaticClass())
          .Property<bool>("Transparent", &TGDIPPicture::GetTransparent, &TGDIPPicture::SetTransparent)
          .Property<TColor>("TransparentColor", &TGDIPPicture::GetTransparentColor,
                            &TGDIPPicture::SetTransparentColor)
          .Build();
  return info;
}

// Takes the bytes by value and moves them in, so a caller that moves its buffer in avoids a copy;
// nothing here checks that the bytes decode.
void TGDIPPicture::SetData(std::vector<std::uint8_t> data) {
  FData = std::move(data);
  // Raises OnChange on every call, even when the new bytes equal the old ones, unlike the two
  // setters below.
  Changed();
}

void TGDIPPicture::SetTransparent(bool value) {
  // An unchanged value returns before Changed, so listeners get no event.
  if (value == FTransparent)
    return;
  FTransparent = value;
  Changed();
}

void TGDIPPicture::SetTransparentColor(TColor value) {
  if (value == FTransparentColor)
    return;
  FTransparentColor = value;
  Changed();
}

void TGDIPPicture::Assign(const TPersistent& source) {
  if (const auto* picture = dynamic_cast<const TGDIPPicture*>(&source)) {
    // Self-assignment returns at once and raises no OnChange.
    if (picture == this)
      return;
    // The flags are written directly rather than through their setters, so the single Changed
    // inside SetData is the only event for the whole copy.
    FTransparent = picture->FTransparent;
    FTransparentColor = picture->FTransparentColor;
    SetData(picture->FData);
    return;
  }
  // Any source that is not a TGDIPPicture is handed to the base class.
  TPersistent::Assign(source);
}

void TGDIPPicture::Changed() {
  Raise(OnChange, this);
}

bool TGDIPPicture::GetImageSizes(IGDIPFlat& flat) {
  // Decodes only to read the size; when decoding fails FWidth and FHeight keep their old values
  // and false is returned.
  const TGPImage image(flat, FData);
  if (!image.Loaded())
    return false;
  FWidth = image.Width();
  FHeight = image.Height();
  return true;
}

void TGDIPPicture::GDIPDraw(TGPGraphics& graphics, const TGPRect& rect) const {
  const TGPImage image(graphics.Flat(), FData);
  if (!image.Loaded())
    return;
  // Colour-key transparency is used only for bitmap formats; other formats, or Transparent off,
  // are drawn as they are.
  if (!FTransparent || !image.IsBitmapFormat()) {
    graphics.DrawImage(image, rect);
    return;
  }
  // With clNone the key is the bottom-left pixel, so a 32 x 20 image uses pixel (0, 19); otherwise
  // the chosen colour at full opacity 255.
  const std::uint32_t key = FTransparentColor == clNone ? image.Pixel(0, image.Height() - 1)
                                                        : graphics.ARGB(255, FTransparentColor);
  graphics.DrawImageColorKey(image, rect, key);
}

void TGDIPPicture::FillRect(TGPGraphics& graphics, const TGPRectF& rect) const {
  // No tile size, so the texture repeats at the image's own size.
  FillTiles(graphics, rect, std::nullopt);
}

void TGDIPPicture::FillRect(TGPGraphics& graphics, const TGPRectF& rect, int tileWidth,
                            int tileHeight) const {
  // Tiles without area cover nothing.
  if (tileWidth > 0 && tileHeight > 0)
    FillTiles(graphics, rect, std::pair{tileWidth, tileHeight});
}

void TGDIPPicture::FillTiles(TGPGraphics& graphics, const TGPRectF& rect,
                             std::optional<std::pair<int, int>> tileSize) const {
  const TGPImage image(graphics.Flat(), FData);
  if (!image.Loaded())
    return;
  TGPTextureBrush texture(graphics.Flat(), image, TGPWrapMode::Tile);
  // Scales only when the tile size differs from the image size and the image has area, which also
  // keeps the divisions off zero; a 16 x 16 image with 32 x 8 tiles scales by 2 and 0.5.
  if (tileSize && *tileSize != std::pair{image.Width(), image.Height()} && image.Width() > 0 &&
      image.Height() > 0)
    texture.ScaleTransform(static_cast<float>(tileSize->first) / static_cast<float>(image.Width()),
                           static_cast<float>(tileSize->second) / static_cast<float>(image.Height()));
  graphics.FillRectangle(texture, rect);
}

void TGDIPPicture::FillPath(TGPGraphics& graphics, const TGPGraphicsPath& path) const {
  const TGPImage image(graphics.Flat(), FData);
  if (!image.Loaded())
    return;
  // Path fills always tile at the image's own size.
  const TGPTextureBrush texture(graphics.Flat(), image, TGPWrapMode::Tile);
  graphics.FillPath(texture, path);
}

TGPSizeF AspectFit(float w, float h, float targetWidth, float targetHeight, TPictureMode mode) {
  // A non-positive size on either side gives 0 x 0; this also keeps the ratios below from dividing
  // by zero.
  if (w <= 0.0f || h <= 0.0f || targetWidth <= 0.0f || targetHeight <= 0.0f)
    return {};
  // pmNormal never enlarges: a picture smaller than the target in both directions keeps its own
  // size.
  if (w < targetWidth && h < targetHeight && mode == TPictureMode::pmNormal)
    return {w, h};
  // A target with a wider ratio than the picture limits by height: 100 x 50 into 300 x 100 gives
  // 200 x 100. Otherwise width limits: 100 x 50 into 100 x 100 gives 100 x 50.
  if (targetWidth / targetHeight > w / h)
    return {w * targetHeight / h, targetHeight};
  return {targetWidth, h * targetWidth / w};
}

namespace {

// Half to even, as the family has always rounded positions.
int RoundEven(float value) {
  // Follows the current floating-point rounding mode; under the default to-nearest mode, 2.5 gives
  // 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

TGPRect PlacePicture(const TGPRectF& target, const TPicturePlacement& p) {
  // The target is rounded before the offsets are added, so Left and Top shift the whole box by
  // whole pixels.
  int left = RoundEven(target.X);
  int top = RoundEven(target.Y);
  const int width = RoundEven(target.Width);
  const int height = RoundEven(target.Height);
  left += p.Left;
  top += p.Top;
  const int right = left + width;
  const int bottom = top + height;
  const int w = p.Width;
  const int h = p.Height;
  // Integer division truncates toward zero: a 101-wide box with a 50-wide picture starts at left +
  // 25, and a picture wider than the box starts left of it.
  const int centredX = left + (right - left - w) / 2;
  const int centredY = top + (bottom - top - h) / 2;
  switch (p.Position) {
    case TFillPicturePosition::ppTopLeft:
      return {left, top, w, h};
    case TFillPicturePosition::ppTopCenter:
      return {centredX, top, w, h};
    case TFillPicturePosition::ppTopRight:
      return {right - w, top, w, h};
    case TFillPicturePosition::ppBottomLeft:
      return {left, bottom - h, w, h};
    case TFillPicturePosition::ppBottomCenter:
      return {centredX, bottom - h, w, h};
    case TFillPicturePosition::ppBottomRight:
      return {right - w, bottom - h, w, h};
    case TFillPicturePosition::ppCenterLeft:
      return {left, centredY, w, h};
    case TFillPicturePosition::ppCenterCenter:
      return {centredX, centredY, w, h};
    case TFillPicturePosition::ppCenterRight:
      return {right - w, centredY, w, h};
    case TFillPicturePosition::ppTiled:
      // Tiled ignores Width and Height and returns the whole offset box.
      return {left, top, width, height};
    case TFillPicturePosition::ppStretched: {
      const float targetWidth = static_cast<float>(width);
      const float targetHeight = static_cast<float>(height);
      // Without AspectRatio the picture fills the box exactly. With it, AspectFit's size is
      // centred in the box: a 200 x 100 result in a 300 x 100 box starts 50 pixels in.
      const TGPSizeF size = p.AspectRatio ? AspectFit(static_cast<float>(w), static_cast<float>(h),
                                                      targetWidth, targetHeight, p.AspectMode)
                                          : TGPSizeF{targetWidth, targetHeight};
      const float x = static_cast<float>(left) + (targetWidth - size.Width) / 2.0f;
      const float y = static_cast<float>(top) + (targetHeight - size.Height) / 2.0f;
      // A 0 x 0 result from AspectFit gives an empty rectangle at the box centre.
      return {RoundEven(x), RoundEven(y), RoundEven(size.Width), RoundEven(size.Height)};
    }
    case TFillPicturePosition::ppCustom:
      // Any value not listed in the cases also reaches the return below.
      break;
  }
  // ppCustom: the offsets are the position itself.
  return {p.Left, p.Top, w, h};
}
