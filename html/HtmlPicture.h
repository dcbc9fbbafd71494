#pragma once
// THtmlPicture: a picture for an "img" tag on GDI, a bitmap of its own that the host fills or copies in.

#include <memory>

#include "Graphics.h"
#include "HtmlCanvas.h"

class THtmlPicture : public IHtmlPicture {
 public:
  THtmlPictureSize Size() const override;
  bool Empty() const { return !FBitmap; }
  // None while the picture is empty.
  TBitmap* Bitmap() const { return FBitmap.get(); }
  // The picture becomes a copy of Source's pixels; the caller keeps Source.
  void Assign(TBitmap& Source);
  // The picture becomes a new bitmap of that size, compatible with the screen, for the caller to draw on.
  TBitmap& NewBitmap(int Width, int Height);

 private:
  std::unique_ptr<TBitmap> FBitmap;
};
