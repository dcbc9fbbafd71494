/*
 * Keeps the allocator pair that every wrapper's operator new and delete use, and defines the
 * wrapper members longer than one line. An image is decoded before its base takes the handle, and
 * its size is read only once decoding gave an image, so a failed decode leaves zero width and
 * height.
 */
#include "GDIPObjects.h"

#include <cstdlib>
#include <new>

namespace {

TGDIPMemory gMemory{&std::malloc, &std::free};

}  // namespace

void SetGDIPMemory(TGDIPMemory memory) {
  gMemory = memory;
}

void* TGPBase::operator new(std::size_t size) {
  if (void* block = gMemory.Allocate(size))
    return block;
  // Throwing rather than returning null means a wrapper's constructor never runs without memory.
  throw std::bad_alloc();
}

void TGPBase::operator delete(void* block) noexcept {
  gMemory.Free(block);
}

TGPTextureBrush::TGPTextureBrush(IGDIPFlat& flat, const TGPImage& image, TGPWrapMode wrap)
    : TGPBrush(flat, flat.CreateTexture(image.Handle(), wrap)) {}

TGPImage::TGPImage(IGDIPFlat& flat, std::span<const std::uint8_t> bytes)
    : TGPOwned(flat, Decode(flat, bytes)) {
  if (Loaded())
    flat.GetImageSize(Handle(), FWidth, FHeight);
}

TGPImageObject* TGPImage::Decode(IGDIPFlat& flat, std::span<const std::uint8_t> bytes) {
  TGPImageObject* image = nullptr;
  switch (flat.LoadImage(bytes, image)) {
    case TGPImageLoad::Loaded:
      return image;
    case TGPImageLoad::NoMemory:
      throw EGDIPImageMemory();
    case TGPImageLoad::Failed:
      break;
  }
  return nullptr;
}

std::uint32_t TGPGraphics::ARGB(std::uint8_t alpha, TColor color) const {
  IGDIPFlat& flat = Flat();
  return MakeARGB(alpha, color, [&flat](int index) { return flat.SystemColor(index); });
}
