#pragma once
// TBackgroundBitmap: a picture a control keeps as a bitmap of its own, empty until one is given; the panel's
// Background.

#include <windows.h>

#include "Graphics.h"
#include "Handles.h"
#include "Persistent.h"

class TBackgroundBitmap : public TPersistent {
  OVANTA_CLASS(TBackgroundBitmap)

 public:
  TBackgroundBitmap() = default;

  bool Empty() const { return !FBitmap; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Takes a copy of the picture of `source`; nullptr empties. Raises EOutOfResources when GDI cannot copy it,
  // and then keeps the picture it had.
  void LoadFromBitmap(HBITMAP source);
  // From another background bitmap: takes a copy of its picture.
  void Assign(const TPersistent& source) override;

  // The picture with its top-left corner at x, y; stretched over `rect`; repeated over `rect` from its
  // top-left corner. Nothing while empty.
  void Draw(HDC dc, int x, int y) const;
  void StretchDraw(HDC dc, const RECT& rect) const;
  void TileDraw(HDC dc, const RECT& rect) const;
  // The colour of a pixel of the picture (0x00BBGGRR); CLR_INVALID while empty or outside.
  COLORREF Pixel(int x, int y) const;

  TNotifyEvent OnChange;

 private:
  // Blits from the picture selected into a memory context made for this one call.
  template <class F>
  void WithPicture(F blit) const;

  TBitmapHandle FBitmap;
  int FWidth = 0;
  int FHeight = 0;
};
