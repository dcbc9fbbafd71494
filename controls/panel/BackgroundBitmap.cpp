/*
 * Holds a private device-independent copy of a picture and draws it at a point, stretched or
 * tiled, or reads one pixel. Each drawing method goes through WithPicture, which selects the copy
 * into a memory context made for that one call, so no context is kept between calls. Any change,
 * including emptying, raises OnChange after the width and height are updated.
 */
#include "BackgroundBitmap.h"

#include <algorithm>

const TClassInfo& TBackgroundBitmap::StaticClass() {
  static const TClassInfo info =
      TClassBuilder<TBackgroundBitmap>("TBackgroundBitmap", &TPersistent::StaticClass()).Build();
  return info;
}

void TBackgroundBitmap::LoadFromBitmap(HBITMAP source) {
  if (!source) {
    FBitmap.Reset();
    FWidth = FHeight = 0;
    Raise(OnChange, this);
    return;
  }
  // GetObjectW fails for a handle that is not a bitmap; this check runs before anything changes,
  // so a failed load keeps the old picture.
  BITMAP description{};
  if (!GetObjectW(source, sizeof(description), &description))
    throw EOutOfResources("The picture is no bitmap");
  // The copy is made into a local handle and moved in only once it exists, so a failed copy also
  // leaves FBitmap, FWidth and FHeight as they were.
  TBitmapHandle copy(static_cast<HBITMAP>(CopyImage(source, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  if (!copy)
    throw EOutOfResources("The picture could not be copied");
  FBitmap = std::move(copy);
  FWidth = description.bmWidth;
  // A top-down bitmap reports a negative height; for example, -40 is stored as 40.
  FHeight = description.bmHeight < 0 ? -description.bmHeight : description.bmHeight;
  Raise(OnChange, this);
}

void TBackgroundBitmap::Assign(const TPersistent& source) {
  if (const auto* other = dynamic_cast<const TBackgroundBitmap*>(&source)) {
    // Self-assignment is skipped; other picture types fall through to the base class.
    if (other != this)
      LoadFromBitmap(other->FBitmap.Get());
    return;
  }
  TPersistent::Assign(source);
}

template <class F>
void TBackgroundBitmap::WithPicture(F blit) const {
  if (!FBitmap)
    return;
  const TMemoryDC source(CreateCompatibleDC(nullptr));
  if (!source)
    return;
  const TSelectedObject selected(source.Get(), FBitmap.Get());
  blit(source.Get());
}

void TBackgroundBitmap::Draw(HDC dc, int x, int y) const {
  WithPicture([&](HDC source) { BitBlt(dc, x, y, FWidth, FHeight, source, 0, 0, SRCCOPY); });
}

void TBackgroundBitmap::StretchDraw(HDC dc, const RECT& rect) const {
  WithPicture([&](HDC source) {
    // COLORONCOLOR drops the lines it removes instead of blending them; the previous mode is
    // restored so the caller's context is left as it was.
    const int previous = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, FWidth,
               FHeight, SRCCOPY);
    SetStretchBltMode(dc, previous);
  });
}

void TBackgroundBitmap::TileDraw(HDC dc, const RECT& rect) const {
  // A zero size would keep x or y from ever advancing in the loop below.
  if (FWidth <= 0 || FHeight <= 0)
    return;
  // The last tile in a row or column is clipped to the rectangle; with a width of 100 and FWidth
  // of 30, blits start at 0, 30, 60 and 90, and the last one is 10 wide.
  WithPicture([&](HDC source) {
    for (int y = rect.top; y < rect.bottom; y += FHeight)
      for (int x = rect.left; x < rect.right; x += FWidth)
        BitBlt(dc, x, y, std::min(FWidth, static_cast<int>(rect.right - x)),
               std::min(FHeight, static_cast<int>(rect.bottom - y)), source, 0, 0, SRCCOPY);
  });
}

COLORREF TBackgroundBitmap::Pixel(int x, int y) const {
  // Stays CLR_INVALID when there is no picture or no memory context; GetPixel also returns it for
  // points outside the bitmap.
  COLORREF color = CLR_INVALID;
  WithPicture([&](HDC source) { color = GetPixel(source, x, y); });
  return color;
}
