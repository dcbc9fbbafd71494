// The edit box's own flat frame, read back from the pixels of its window: the dialog's blue and white rings
// focused, unfocused and under the mouse, the ring colours of each frame kind, the active kind while focused
// or hovered, and the non-client area of the sides without a frame.

#include <gtest/gtest.h>

#include "DialogEditForm.h"

namespace {

class EditFrame : public DialogEditFormTest {
 protected:
  // Shows the form with the focus in the other edit box and the pointer far from both.
  void ShowUnfocused() {
    SetCursorPos(1200, 1000);
    ShowWithFocusIn(*FOther);
  }

  COLORREF Pixel(int x, int y) { return WindowPixel(*FEdit, x, y); }

  // Puts the pointer over the edit box, unfocused, as a user moving the mouse there does.
  void Hover() {
    POINT centre{kEditWidth / 2, kEditHeight / 2};
    ::ClientToScreen(FEdit->Handle(), &centre);
    SetCursorPos(centre.x, centre.y);
    PostMessageW(FEdit->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(kEditWidth / 2, kEditHeight / 2));
    ASSERT_TRUE(PumpMessagesUntil([this] { return FEdit->GetMouseOver(); }));
  }
};

constexpr COLORREF kDarkBlue = 0x00BB6F00;
constexpr COLORREF kWhite = 0x00FFFFFF;

void ApplyDialogColours(TExEdit& edit) {
  edit.SetBorderColorDkShadow(clWhite);
  edit.SetBorderColorFace(clWhite);
  edit.SetBorderColorShadow(ColorValue(kDarkBlue));
  edit.SetBorderColorHighlight(ColorValue(kDarkBlue));
  edit.SetBorderColorWindow(ColorValue(kDarkBlue));
}

// Where the client area starts in the whole window.
POINT ClientOffset(TExEdit& edit) {
  POINT origin{0, 0};
  ClientToScreen(edit.Handle(), &origin);
  RECT window{};
  GetWindowRect(edit.Handle(), &window);
  return {origin.x - window.left, origin.y - window.top};
}

TEST_F(EditFrame, FrameTakesTwoPixelsOnEverySide) {
  ShowUnfocused();
  const RECT client = FEdit->ClientRect();
  EXPECT_EQ(client.right, kEditWidth - 4);
  EXPECT_EQ(client.bottom, kEditHeight - 4);
  const POINT offset = ClientOffset(*FEdit);
  EXPECT_EQ(offset.x, 2);
  EXPECT_EQ(offset.y, 2);
}

// Every pixel of the outer ring is dark blue and every pixel of the inner ring white, focused or not.
void ExpectDialogRings(TExEdit& edit, const char* state) {
  for (int x = 0; x < kEditWidth; ++x) {
    EXPECT_EQ(WindowPixel(edit, x, 0), kDarkBlue) << state << " top x=" << x;
    EXPECT_EQ(WindowPixel(edit, x, kEditHeight - 1), kDarkBlue) << state << " bottom x=" << x;
  }
  for (int y = 0; y < kEditHeight; ++y) {
    EXPECT_EQ(WindowPixel(edit, 0, y), kDarkBlue) << state << " left y=" << y;
    EXPECT_EQ(WindowPixel(edit, kEditWidth - 1, y), kDarkBlue) << state << " right y=" << y;
  }
  for (int x = 1; x < kEditWidth - 1; ++x) {
    EXPECT_EQ(WindowPixel(edit, x, 1), kWhite) << state << " inner top x=" << x;
    EXPECT_EQ(WindowPixel(edit, x, kEditHeight - 2), kWhite) << state << " inner bottom x=" << x;
  }
  for (int y = 1; y < kEditHeight - 1; ++y) {
    EXPECT_EQ(WindowPixel(edit, 1, y), kWhite) << state << " inner left y=" << y;
    EXPECT_EQ(WindowPixel(edit, kEditWidth - 2, y), kWhite) << state << " inner right y=" << y;
  }
}

TEST_F(EditFrame, DialogColoursGiveBlueOuterAndWhiteInnerRingFocusedUnfocusedAndHovered) {
  ApplyDialogColours(*FEdit);
  ShowUnfocused();
  ASSERT_EQ(FEdit->GetHeight(), kEditHeight);
  ExpectDialogRings(*FEdit, "unfocused");
  Hover();
  ExpectDialogRings(*FEdit, "hovered");
  FEdit->SetFocus();
  PumpMessages();
  ASSERT_TRUE(FEdit->Focused());
  ExpectDialogRings(*FEdit, "focused");
}

// Distinct colours for the five frame colours, the line colours and the background.
constexpr COLORREF kDkShadow = 0x00000080;
constexpr COLORREF kFace = 0x00008000;
constexpr COLORREF kShadow = 0x00800000;
constexpr COLORREF kHighlight = 0x00008080;
constexpr COLORREF kWindow = 0x00800080;
constexpr COLORREF kBackground = 0x00404040;
constexpr COLORREF kActiveLine = 0x000080FF;
constexpr COLORREF kInactiveLine = 0x00FF8000;

void ApplyDistinctColours(TExEdit& edit) {
  edit.SetColor(ColorValue(kBackground));
  edit.SetBorderColorDkShadow(ColorValue(kDkShadow));
  edit.SetBorderColorFace(ColorValue(kFace));
  edit.SetBorderColorShadow(ColorValue(kShadow));
  edit.SetBorderColorHighlight(ColorValue(kHighlight));
  edit.SetBorderColorWindow(ColorValue(kWindow));
  edit.SetLineBorderActiveColor(ColorValue(kActiveLine));
  edit.SetLineBorderInactiveColor(ColorValue(kInactiveLine));
}

struct TRingCase {
  TExFlatBorderType Kind;
  COLORREF OuterTopLeft, OuterBottomRight, InnerTopLeft, InnerBottomRight;
};

class FrameKinds : public EditFrame, public testing::WithParamInterface<TRingCase> {};

TEST_P(FrameKinds, RingColours) {
  const TRingCase& c = GetParam();
  ApplyDistinctColours(*FEdit);
  FEdit->SetActiveBorderType(c.Kind);
  FEdit->SetInactiveBorderType(c.Kind);
  ShowUnfocused();
  const int w = kEditWidth;
  const int h = kEditHeight;
  EXPECT_EQ(Pixel(w / 2, 0), c.OuterTopLeft) << "outer top";
  EXPECT_EQ(Pixel(0, h / 2), c.OuterTopLeft) << "outer left";
  EXPECT_EQ(Pixel(0, 0), c.OuterTopLeft) << "outer top-left corner";
  EXPECT_EQ(Pixel(w - 1, h / 2), c.OuterBottomRight) << "outer right";
  EXPECT_EQ(Pixel(w / 2, h - 1), c.OuterBottomRight) << "outer bottom";
  // The bottom and right lines own the corners they share with the top and left ones.
  EXPECT_EQ(Pixel(w - 1, 0), c.OuterBottomRight) << "outer top-right corner";
  EXPECT_EQ(Pixel(0, h - 1), c.OuterBottomRight) << "outer bottom-left corner";
  EXPECT_EQ(Pixel(w / 2, 1), c.InnerTopLeft) << "inner top";
  EXPECT_EQ(Pixel(1, h / 2), c.InnerTopLeft) << "inner left";
  EXPECT_EQ(Pixel(w - 2, h / 2), c.InnerBottomRight) << "inner right";
  EXPECT_EQ(Pixel(w / 2, h - 2), c.InnerBottomRight) << "inner bottom";
}

using enum TExFlatBorderType;
INSTANTIATE_TEST_SUITE_P(
    Table, FrameKinds,
    testing::Values(TRingCase{fbtSunken, kShadow, kHighlight, kDkShadow, kFace},
                    TRingCase{fbtSunkenOuter, kShadow, kWindow, kFace, kFace},
                    TRingCase{fbtSunkenInner, kDkShadow, kFace, kBackground, kBackground},
                    TRingCase{fbtRaised, kFace, kDkShadow, kHighlight, kShadow},
                    TRingCase{fbtRaisedOuter, kFace, kDkShadow, kBackground, kBackground},
                    TRingCase{fbtRaisedInner, kHighlight, kShadow, kBackground, kBackground},
                    TRingCase{fbtBump, kFace, kDkShadow, kDkShadow, kFace},
                    TRingCase{fbtBigBump, kFace, kDkShadow, kDkShadow, kFace},
                    TRingCase{fbtFramed, kFace, kDkShadow, kDkShadow, kFace},
                    TRingCase{fbtEtched, kShadow, kHighlight, kHighlight, kShadow},
                    TRingCase{fbtFlat, kBackground, kBackground, kBackground, kBackground},
                    TRingCase{fbtLine, kInactiveLine, kInactiveLine, kBackground, kBackground},
                    TRingCase{fbtLineBorder, kInactiveLine, kInactiveLine, kInactiveLine, kInactiveLine},
                    TRingCase{fbtColorLineBorder, kBackground, kBackground, kInactiveLine, kInactiveLine},
                    TRingCase{fbtNone, kBackground, kBackground, kBackground, kBackground}));

TEST_F(EditFrame, FocusAndHoverShowTheActiveKindAndLineColour) {
  ApplyDistinctColours(*FEdit);
  FEdit->SetActiveBorderType(fbtRaised);
  FEdit->SetInactiveBorderType(fbtLine);
  ShowUnfocused();
  EXPECT_EQ(Pixel(kEditWidth / 2, 0), kInactiveLine) << "unfocused";
  Hover();
  EXPECT_EQ(Pixel(kEditWidth / 2, 0), kFace) << "hovered: raised outer ring";
  EXPECT_EQ(Pixel(kEditWidth / 2, 1), kHighlight) << "hovered: raised inner ring";
  FEdit->SetActiveBorderType(fbtLine);
  EXPECT_EQ(Pixel(kEditWidth / 2, 0), kActiveLine) << "hovered: the active line colour";
  FEdit->SetEnabled(false);
  PumpMessages();
  EXPECT_EQ(Pixel(kEditWidth / 2, 0), kShadow) << "a disabled box's line is in the shadow colour";
}

TEST_F(EditFrame, WithoutFlatTheFrameIsSunkenInTheControlsColours) {
  ApplyDistinctColours(*FEdit);
  FEdit->SetFlat(false);
  FEdit->SetActiveBorderType(fbtLine);
  FEdit->SetInactiveBorderType(fbtRaised);
  ShowUnfocused();
  EXPECT_EQ(Pixel(kEditWidth / 2, 0), kShadow);
  EXPECT_EQ(Pixel(kEditWidth / 2, 1), kDkShadow);
  EXPECT_EQ(Pixel(kEditWidth - 1, kEditHeight / 2), kHighlight);
  EXPECT_EQ(Pixel(kEditWidth - 2, kEditHeight / 2), kFace);
}

// The sides without a frame give their width to the client area, whether the frame is the control's own or
// the system's edge.
TEST_F(EditFrame, MissingSideHasNoFrame) {
  for (const bool flat : {true, false}) {
    ApplyDialogColours(*FEdit);
    FEdit->SetFlat(flat);
    FEdit->SetBorderSides(
        TExBorderSides{TExBorderSide::ebsTop, TExBorderSide::ebsBottom, TExBorderSide::ebsRight});
    ShowUnfocused();
    const RECT client = FEdit->ClientRect();
    EXPECT_EQ(client.right, kEditWidth - 2) << (flat ? "flat" : "system edge");
    EXPECT_EQ(client.bottom, kEditHeight - 4) << (flat ? "flat" : "system edge");
    EXPECT_EQ(ClientOffset(*FEdit).x, 0) << (flat ? "flat" : "system edge");
    if (flat) {
      EXPECT_EQ(Pixel(kEditWidth / 2, 0), kDarkBlue);
      EXPECT_EQ(Pixel(kEditWidth - 1, kEditHeight / 2), kDarkBlue);
    }
  }
}

}  // namespace
