#pragma once
// What a panel paints, read back: its client area painted through WM_PRINTCLIENT into a 32-bit bitmap.

#include <windows.h>

#include <vector>

#include "Controls.h"
#include "Handles.h"

class TPanelPicture {
 public:
  explicit TPanelPicture(TWinControl& control) {
    const RECT client = control.ClientRect();
    FWidth = client.right;
    FHeight = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = FWidth;
    info.bmiHeader.biHeight = -FHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const TMemoryDC dc(CreateCompatibleDC(nullptr));
    const TBitmapHandle bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    {
      const TSelectedObject selected(dc.Get(), bitmap.Get());
      SendMessageW(control.Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
      GdiFlush();
      const auto* pixels = static_cast<const DWORD*>(bits);
      for (int i = 0; i < FWidth * FHeight; ++i)
        // The DIB holds 0x00RRGGBB; pixels are compared as 0x00BBGGRR like COLORREF.
        FPixels.push_back(RGB(GetBValue(pixels[i]), GetGValue(pixels[i]), GetRValue(pixels[i])));
    }
  }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  COLORREF Pixel(int x, int y) const { return FPixels[static_cast<std::size_t>(y * FWidth + x)]; }
  const std::vector<COLORREF>& Pixels() const { return FPixels; }
  // How many pixels differ from `color`.
  int CountOtherThan(COLORREF color) const {
    int count = 0;
    for (COLORREF p : FPixels)
      count += p != color;
    return count;
  }
  // The first row from the top with a pixel of `color`; -1 for none.
  int FirstRowWith(COLORREF color) const {
    for (int y = 0; y < FHeight; ++y)
      for (int x = 0; x < FWidth; ++x)
        if (Pixel(x, y) == color)
          return y;
    return -1;
  }

 private:
  int FWidth = 0;
  int FHeight = 0;
  std::vector<COLORREF> FPixels;
};
