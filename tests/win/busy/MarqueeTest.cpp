// The busy indicator as a control: position, wrap and layout at its own size, and its frame painted with
// GDI+ over its parent's background.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "BusyMarquee.h"
#include "ShownForm.h"

namespace {

TEST(BusyMarqueePosition, WrapsAtTheControlsRightEnd) {
  TBusyMarquee marquee(nullptr);
  marquee.SetBounds(0, 0, 445, 417);
  marquee.SetPosition(262.0f);
  EXPECT_EQ(marquee.GetPosition(), -261.0f);
  marquee.SetPosition(250.0f);
  marquee.Step(5.0f);
  EXPECT_EQ(marquee.GetPosition(), 255.0f);
  marquee.Step(7.0f);
  EXPECT_EQ(marquee.GetPosition(), -261.0f);
}

TEST(BusyMarqueePosition, BulletsAtPositionZeroForTheDialogsSize) {
  TBusyMarquee marquee(nullptr);
  marquee.SetBounds(0, 0, 445, 417);
  const auto rects = marquee.GetBulletRects();
  ASSERT_EQ(rects.size(), 6u);
  for (std::size_t b = 0; b < rects.size(); ++b) {
    EXPECT_NEAR(rects[b].X, 156.55f + 13.0f * static_cast<float>(b), 0.001) << "bullet " << b;
    EXPECT_EQ(rects[b].Y, 203.0f);
  }
}

TEST(BusyMarqueeTimer, MovesTheTrainWhileHidden) {
  TForm form(nullptr);
  auto* marquee = new TBusyMarquee(&form);
  marquee->SetParent(&form);
  marquee->SetBounds(0, 0, 445, 417);
  marquee->SetVisible(false);
  // The form is never shown either; at 10 ms per tick the train moves 3.333 px at a time.
  EXPECT_TRUE(PumpMessagesUntil([&] { return marquee->GetPosition() > 10.0f; }));
  marquee->SetAnimate(false);
  const float frozen = marquee->GetPosition();
  PumpMessagesFor(100);
  EXPECT_EQ(marquee->GetPosition(), frozen);
  marquee->SetAnimate(true);
  EXPECT_TRUE(PumpMessagesUntil([&] { return marquee->GetPosition() > frozen; }));
}

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kParent = 0x00336699;

// How dark a grey pixel is: 0 white, 255 black.
int Darkness(COLORREF pixel) {
  return 255 - static_cast<int>(GetGValue(pixel));
}

// The dialog's indicator, standing still at `position`, on a form of a colour of its own.
class MarqueePainting : public ShownFormTest {
 protected:
  TBusyMarquee* DialogMarquee(float position, TColor border = clWhite) {
    FForm->SetColor(ColorValue(kParent));
    auto* marquee = AddControl<TBusyMarquee>();
    marquee->SetBounds(0, 0, 445, 417);
    marquee->SetAnimate(false);
    marquee->GetFill()->SetColor(clWhite);
    marquee->GetFill()->SetGradientType(TGradientType::gtSolid);
    marquee->GetFill()->SetBorderColor(border);
    marquee->GetBullets()->SetColor(clBlack);
    marquee->SetPosition(position);
    return marquee;
  }

  // The form shown, then the indicator's frame painted into a bitmap, as for a caller that hands it a device
  // context.
  std::unique_ptr<TMemorySurface> PaintedFrame(TBusyMarquee& marquee) {
    Show();
    auto surface = std::make_unique<TMemorySurface>(445, 417);
    marquee.Perform(WM_PAINT, reinterpret_cast<WPARAM>(surface->Get()), 0);
    return surface;
  }

  // Every disc is black in its middle and centred on its rectangle's centre along row 208; above and below
  // its rectangle (rows 203..213) there is white. (Wine's GDI+ fills paths on device contexts without
  // anti-aliasing, so the grey edge pixels cannot be looked for here; the request for it is tested on the
  // host.)
  template <class Pixel>
  void ExpectDiscs(const std::vector<TGPRectF>& rects, Pixel pixel) {
    for (std::size_t b = 0; b < rects.size(); ++b) {
      const float centre = rects[b].X + rects[b].Width / 2.0f;
      const int left = static_cast<int>(std::floor(rects[b].X)) - 1;
      double weight = 0.0;
      double moment = 0.0;
      for (int x = left; x <= left + 12; ++x) {
        const int dark = Darkness(pixel(x, 208));
        weight += dark;
        moment += dark * static_cast<double>(x);
      }
      ASSERT_GT(weight, 0.0) << "no disc " << b;
      // Pixel x covers x - 0.5 .. x + 0.5 or x .. x + 1, depending on how the engine offsets pixels.
      EXPECT_NEAR(moment / weight, centre, 0.75) << "disc " << b;
      const int column = static_cast<int>(std::lround(centre));
      EXPECT_EQ(pixel(column, 208), 0x000000u) << "disc " << b;
      EXPECT_GT(Darkness(pixel(column, 204)), 100) << "disc " << b;
      EXPECT_GT(Darkness(pixel(column, 212)), 100) << "disc " << b;
      EXPECT_EQ(pixel(column, 201), kWhite) << "disc " << b;
      EXPECT_EQ(pixel(column, 215), kWhite) << "disc " << b;
    }
  }
};

TEST_F(MarqueePainting, IntoABitmapOverTheParentsBackground) {
  TBusyMarquee* marquee = DialogMarquee(0.0f, clNone);
  const auto frame = PaintedFrame(*marquee);
  const TMemorySurface& surface = *frame;
  EXPECT_EQ(surface.Pixel(0, 0), kWhite);
  EXPECT_EQ(surface.Pixel(443, 415), kWhite);
  EXPECT_EQ(surface.Pixel(100, 300), kWhite);
  for (const int y : {0, 208, 416})
    EXPECT_EQ(surface.Pixel(444, y), kParent) << "last column, row " << y;
  for (const int x : {0, 222, 444})
    EXPECT_EQ(surface.Pixel(x, 416), kParent) << "last row, column " << x;
  ExpectDiscs(marquee->GetBulletRects(), [&](int x, int y) { return surface.Pixel(x, y); });
}

TEST_F(MarqueePainting, DialogsWhiteBorderCoversTheLastColumnAndRow) {
  const auto frame = PaintedFrame(*DialogMarquee(0.0f));
  EXPECT_EQ(frame->Pixel(444, 208), kWhite);
  EXPECT_EQ(frame->Pixel(222, 416), kWhite);
  EXPECT_EQ(frame->Pixel(0, 0), kWhite);
}

TEST_F(MarqueePainting, OnScreenSpreadOutWhileLeaving) {
  TBusyMarquee* marquee = DialogMarquee(150.0f);
  Show();
  const auto rects = marquee->GetBulletRects();
  // The two leading discs have left the control; the other four are on it, pushed apart.
  ASSERT_GT(rects[4].X, 445.0f);
  ExpectDiscs(std::vector<TGPRectF>(rects.begin(), rects.begin() + 4), [&](int x, int y) {
    return ClientPixel(*marquee, POINT{x, y});
  });
  for (const POINT p : {POINT{200, 208}, POINT{10, 10}, POINT{444, 100}, POINT{300, 416}})
    EXPECT_EQ(ClientPixel(*marquee, p), kWhite) << p.x << "," << p.y;
}

TEST_F(MarqueePainting, TransparentShowsTheParentBehindTheBullets) {
  TBusyMarquee* marquee = DialogMarquee(0.0f);
  marquee->SetTransparent(true);
  Show();
  EXPECT_EQ(ClientPixel(*marquee, POINT{10, 10}), kParent);
  EXPECT_EQ(ClientPixel(*marquee, POINT{162, 208}), 0x000000u);
}

}  // namespace
