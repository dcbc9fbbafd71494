#pragma once
// What the reporter's own windows share: their 32-bit images with alpha (bitmap resources drawn by
// tools/zeimages.py) and their fonts. They are built straight on the window system, apart from the program's
// GUI, so that they work while that is broken.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "Handles.h"

// A bitmap resource with alpha, top row first, pixels 0xAARRGGBB.
struct TZEImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
};

// Only a 32-bit image of exactly the size its header promises is taken; anything else is none.
std::optional<TZEImage> LoadZEImage(const wchar_t* name);
// Blends the image onto 32-bit pixels `width` wide and `height` high, at (left, top), clipped.
void BlendZEImage(std::uint32_t* pixels, int width, int height, const TZEImage& image, int left, int top);
// The image (none: nothing) over `background`, filling the client area of `window`.
void PaintZEImage(HWND window, HDC target, const TZEImage* image, COLORREF background);

TFontHandle CreateZEFont(const wchar_t* face, int height, int weight = FW_NORMAL);
// Tahoma where the system has it, else the older dialog font.
TFontHandle CreateZEDialogFont(HDC dc);
