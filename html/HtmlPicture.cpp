/*
 * Owns the picture's bitmap: NewBitmap replaces it, Assign copies Source's pixels into a new one
 * of equal size, and Size is default-constructed while empty.
 */
#include "HtmlPicture.h"

THtmlPictureSize THtmlPicture::Size() const {
  return FBitmap ? THtmlPictureSize{FBitmap->Width(), FBitmap->Height()} : THtmlPictureSize{};
}

void THtmlPicture::Assign(TBitmap& Source) {
  TBitmap& copy = NewBitmap(Source.Width(), Source.Height());
  BitBlt(copy.DC(), 0, 0, Source.Width(), Source.Height(), Source.DC(), 0, 0, SRCCOPY);
}

TBitmap& THtmlPicture::NewBitmap(int Width, int Height) {
  FBitmap = std::make_unique<TBitmap>(nullptr, Width, Height);
  return *FBitmap;
}
