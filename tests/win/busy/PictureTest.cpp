// Pictures of a fill drawn by GDI+ into a bitmap: a transparent BMP leaves out its key colour, and tiles of a
// custom size repeat at that size.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GDIPFill.h"
#include "GDIPFlatWin.h"
#include "Pixels.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

void PutLE(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 24-bit BMP file of `width` x `height` pixels, each coloured by `color(x, y)`, y = 0 at the top.
template <class Color>
std::vector<std::uint8_t> Bmp(std::uint32_t width, std::uint32_t height, Color color) {
  const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> bytes{'B', 'M'};
  PutLE(bytes, 54 + stride * height, 4);
  PutLE(bytes, 0, 4);
  PutLE(bytes, 54, 4);
  PutLE(bytes, 40, 4);
  PutLE(bytes, width, 4);
  PutLE(bytes, height, 4);
  PutLE(bytes, 1, 2);
  PutLE(bytes, 24, 2);
  for (int i = 0; i < 6; ++i)
    PutLE(bytes, 0, 4);
  for (std::uint32_t y = height; y-- > 0;) {
    for (std::uint32_t x = 0; x < width; ++x) {
      const COLORREF c = color(x, y);
      bytes.push_back(GetBValue(c));
      bytes.push_back(GetGValue(c));
      bytes.push_back(GetRValue(c));
    }
    bytes.resize(bytes.size() + stride - width * 3);
  }
  return bytes;
}

class FillPicture : public ::testing::Test {
 protected:
  FillPicture() {
    FFill.SetGradientType(TGradientType::gtNone);
    FFill.SetBorderColor(clNone);
    const RECT all{0, 0, kSize, kSize};
    FillRect(FSurface.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  void Paint() {
    const auto graphics = CreateGraphicsOnDC(FSurface.Get());
    FFill.Fill(graphics.get(), {0, 0, kSize, kSize});
  }

  static constexpr int kSize = 40;
  TGDIPFill FFill;
  TMemorySurface FSurface{kSize, kSize};
};

// A 20 x 20 picture at its own size: red at the bottom left and top right quarters, blue elsewhere.
TEST_F(FillPicture, TransparentBitmapLeavesOutItsKeyColour) {
  struct Case {
    const char* Name;
    TColor Key;
    COLORREF RedShows;
    COLORREF BlueShows;
  };
  for (const Case& c :
       {Case{"bottom-left pixel", clNone, kWhite, kBlue}, Case{"fixed colour", clBlue, kRed, kWhite}}) {
    SCOPED_TRACE(c.Name);
    FFill.GetPicture()->SetData(
        Bmp(20, 20, [](std::uint32_t x, std::uint32_t y) { return (x < 10) == (y < 10) ? kBlue : kRed; }));
    FFill.GetPicture()->SetTransparent(true);
    FFill.GetPicture()->SetTransparentColor(c.Key);
    const RECT all{0, 0, kSize, kSize};
    FillRect(FSurface.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Paint();
    EXPECT_EQ(FSurface.Pixel(4, 15), c.RedShows) << "bottom left";
    EXPECT_EQ(FSurface.Pixel(15, 4), c.RedShows) << "top right";
    EXPECT_EQ(FSurface.Pixel(4, 4), c.BlueShows) << "top left";
    EXPECT_EQ(FSurface.Pixel(30, 30), kWhite) << "outside the picture";
  }
}

// An 8 x 4 picture, red on the left half and blue on the right, tiled at twice its size.
TEST_F(FillPicture, TilesOfCustomSizeRepeatAtThatSize) {
  FFill.GetPicture()->SetData(Bmp(8, 4, [](std::uint32_t x, std::uint32_t) { return x < 4 ? kRed : kBlue; }));
  FFill.SetPicturePosition(TFillPicturePosition::ppTiled);
  FFill.SetPictureSize(TFillPictureSize::psCustom);
  FFill.SetPictureWidth(16);
  FFill.SetPictureHeight(8);
  Paint();
  for (const int y : {3, 12, 35}) {
    EXPECT_EQ(FSurface.Pixel(4, y), kRed) << y;
    EXPECT_EQ(FSurface.Pixel(12, y), kBlue) << y;
    EXPECT_EQ(FSurface.Pixel(20, y), kRed) << y;
    EXPECT_EQ(FSurface.Pixel(28, y), kBlue) << y;
  }
}

}  // namespace
