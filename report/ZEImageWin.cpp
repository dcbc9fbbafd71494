/*
 * Loads bitmap resources with alpha into top-down pixel arrays and draws them with GDI alone.
 * PaintZEImage fills an off-screen 32-bit surface with the background, blends the image into it
 * with BlendZEImage and copies the result to the window in one step. The dialog font helper checks
 * which face the system really chose and falls back when it is not the one asked for.
 */
#include "ZEImageWin.h"

#include <cstring>

#include "ZEBoxLayout.h"

std::optional<TZEImage> LoadZEImage(const wchar_t* name) {
  const HMODULE module = GetModuleHandleW(nullptr);
  // Resource type 2 is the bitmap type, whose data begins with the info header and has no file
  // header.
  const HRSRC resource = FindResourceW(module, name, MAKEINTRESOURCEW(2));
  if (!resource)
    return std::nullopt;
  const DWORD size = SizeofResource(module, resource);
  const HGLOBAL loaded = LoadResource(module, resource);
  const auto* bytes = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
  if (!bytes || size < sizeof(BITMAPINFOHEADER))
    return std::nullopt;
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  const int width = header.biWidth;
  const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  // 40 is the size of BITMAPINFOHEADER, so the pixels follow the header at once, and the total
  // must match exactly: a 32 by 32 image is 40 + 4096 bytes. The 256 limit keeps the DWORD product
  // small.
  if (header.biSize != 40 || header.biBitCount != 32 || width <= 0 || height <= 0 || width > 256 ||
      height > 256 || size != 40u + 4u * static_cast<DWORD>(width) * static_cast<DWORD>(height))
    return std::nullopt;
  TZEImage image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  for (int y = 0; y < height; ++y) {
    // A positive height stores rows bottom up, so row y of the image comes from row height - 1 -
    // y.
    const int source = header.biHeight < 0 ? y : height - 1 - y;
    std::memcpy(&image.Pixels[static_cast<std::size_t>(y) * width], bytes + 40 + 4 * source * width,
                4u * width);
  }
  return image;
}

void BlendZEImage(std::uint32_t* pixels, int width, int height, const TZEImage& image, int left, int top) {
  for (int y = 0; y < image.Height && top + y < height; ++y)
    for (int x = 0; x < image.Width && left + x < width; ++x) {
      // The loops stop at the right and bottom edges; parts left of or above the target are
      // skipped here.
      if (top + y < 0 || left + x < 0)
        continue;
      std::uint32_t& pixel = pixels[static_cast<std::size_t>(top + y) * width + left + x];
      pixel = BlendPixel(pixel, image.Pixels[static_cast<std::size_t>(y) * image.Width + x]);
    }
}

void PaintZEImage(HWND window, HDC target, const TZEImage* image, COLORREF background) {
  RECT rect{};
  GetClientRect(window, &rect);
  if (rect.right <= 0 || rect.bottom <= 0)
    return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = rect.right;
  // A negative height makes the surface top-down, matching the row order of TZEImage and the
  // indexing in BlendZEImage.
  info.bmiHeader.biHeight = -rect.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const TMemoryDC memory(CreateCompatibleDC(target));
  void* bits = nullptr;
  const TBitmapHandle bitmap(CreateDIBSection(memory.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memory || !bitmap || !bits)
    return;
  const TSelectedObject selected(memory.Get(), bitmap.Get());
  const TBrushHandle brush(CreateSolidBrush(background));
  FillRect(memory.Get(), &rect, brush.Get());
  // The fill is drawn by GDI, so it has to be finished before the pixels are blended directly in
  // memory.
  GdiFlush();
  if (image)
    BlendZEImage(static_cast<std::uint32_t*>(bits), rect.right, rect.bottom, *image, 0, 0);
  BitBlt(target, 0, 0, rect.right, rect.bottom, memory.Get(), 0, 0, SRCCOPY);
}

TFontHandle CreateZEFont(const wchar_t* face, int height, int weight) {
  return TFontHandle(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, face));
}

TFontHandle CreateZEDialogFont(HDC dc) {
  TFontHandle font = CreateZEFont(L"Tahoma", -11);
  wchar_t face[LF_FACESIZE] = {};
  if (font) {
    const TSelectedObject selected(dc, font.Get());
    // CreateFontW gives another face when Tahoma is missing, so the face actually selected into
    // the context tells which one it is.
    GetTextFaceW(dc, LF_FACESIZE, face);
  }
  if (!font || lstrcmpiW(face, L"Tahoma") != 0)
    font = CreateZEFont(L"MS Sans Serif", -12);
  return font;
}
