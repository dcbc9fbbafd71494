// The edit box's client area as the screen shows it: where the text stands for each alignment, the
// selection's place and colours focused and unfocused, a blended selection, the cue banner, password
// characters, the colour rules, a transparent box, and the height AutoSize fits to the font.

#include <gtest/gtest.h>

#include <string>

#include "DialogEditForm.h"
#include "EditFont.h"
#include "Handles.h"

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);

// A window's client area copied from the screen, to read back.
class TClientPicture {
 public:
  explicit TClientPicture(HWND window) : FClient(ClientOf(window)), FSurface(FClient.right, FClient.bottom) {
    const TWindowDC screen(window);
    BitBlt(FSurface.Get(), 0, 0, FClient.right, FClient.bottom, screen.Get(), 0, 0, SRCCOPY);
  }

  COLORREF Pixel(int x, int y) const { return FSurface.Pixel(x, y); }

  int Count(COLORREF color) const {
    int count = 0;
    for (int y = 0; y < FClient.bottom; ++y)
      for (int x = 0; x < FClient.right; ++x)
        count += Pixel(x, y) == color;
    return count;
  }

  // The smallest rectangle holding every pixel for which `is` holds; empty when there is none.
  template <class Predicate>
  RECT Bounds(Predicate is) const {
    RECT bounds{FClient.right, FClient.bottom, 0, 0};
    for (int y = 0; y < FClient.bottom; ++y)
      for (int x = 0; x < FClient.right; ++x)
        if (is(Pixel(x, y))) {
          bounds.left = std::min<LONG>(bounds.left, x);
          bounds.top = std::min<LONG>(bounds.top, y);
          bounds.right = std::max<LONG>(bounds.right, x + 1);
          bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    return bounds;
  }
  RECT BoundsOf(COLORREF color) const {
    return Bounds([color](COLORREF pixel) { return pixel == color; });
  }
  // Where anything but the background is painted.
  RECT Ink(COLORREF background = kBackground) const {
    return Bounds([background](COLORREF pixel) { return pixel != background; });
  }

 private:
  static RECT ClientOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client;
  }
  RECT FClient;
  TMemorySurface FSurface;
};

class EditPaint : public DialogEditFormTest {
 protected:
  EditPaint() {
    FEdit->SetColor(ColorValue(kBackground));
    FEdit->GetFont()->SetColor(ColorValue(kText));
  }

  // Width of text in the box's font, as GDI measures it.
  int Measure(const std::u16string& text) const {
    const TWindowDC screen;
    const TSelectedObject font(screen.Get(), FEdit->GetFont()->Handle());
    SIZE size{};
    GetTextExtentPoint32W(screen.Get(), reinterpret_cast<const wchar_t*>(text.c_str()),
                          static_cast<int>(text.size()), &size);
    return size.cx;
  }

  TEXTMETRICW FontMetrics() const {
    const TWindowDC screen;
    const TSelectedObject font(screen.Get(), FEdit->GetFont()->Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Get(), &metrics);
    return metrics;
  }

  // The box's client area once everything waiting is painted.
  std::unique_ptr<TClientPicture> Picture() {
    PumpMessages();
    return std::make_unique<TClientPicture>(FEdit->Handle());
  }
};

TEST_F(EditPaint, ClientAreaOfTheDialogsBoxIs189By20) {
  ShowWithFocusIn(*FOther);
  const RECT client = FEdit->ClientRect();
  EXPECT_EQ(client.right, 189);
  EXPECT_EQ(client.bottom, 20);
}

struct TAlignmentCase {
  TAlignment Alignment;
  int Width;  // of the whole box
  // Where the text's first and last columns lie: the text's start for left alignment, its end for right
  // alignment, its middle for centred text.
  int ExpectedAnchor;
};

// "H" has straight stems at both sides, so its ink starts and ends within a pixel or two of its cell.
TEST_F(EditPaint, TextStandsWhereTheAlignmentPutsItOnTheBaseline) {
  const std::u16string text = u"HHHH";
  const TAlignmentCase cases[] = {
      {TAlignment::taLeftJustify, kEditWidth, 1},
      // The client's right side, less the right margin and 2 pixels.
      {TAlignment::taRightJustify, kEditWidth, 189 - 1 - 2},
      {TAlignment::taRightJustify, kEditWidth + 100, 289 - 1 - 2},
      {TAlignment::taCenter, kEditWidth, (189 - 1) / 2},
  };
  ShowWithFocusIn(*FOther);
  FEdit->SetText(text);
  const int width = Measure(text);
  for (const TAlignmentCase& c : cases) {
    FEdit->SetAlignment(c.Alignment);
    FEdit->SetBounds(10, 10, c.Width, kEditHeight);
    const RECT ink = Picture()->Ink();
    switch (c.Alignment) {
      case TAlignment::taLeftJustify:
        EXPECT_GE(ink.left, c.ExpectedAnchor) << "left";
        EXPECT_LE(ink.left, c.ExpectedAnchor + 2) << "left";
        break;
      case TAlignment::taRightJustify:
        EXPECT_LE(ink.right, c.ExpectedAnchor) << "right, width " << c.Width;
        EXPECT_GE(ink.right, c.ExpectedAnchor - 2) << "right, width " << c.Width;
        break;
      case TAlignment::taCenter:
        EXPECT_NEAR((ink.left + ink.right) / 2, c.ExpectedAnchor, 2) << "centre";
        break;
    }
    EXPECT_NEAR(ink.right - ink.left, width, 3);
    // The baseline of the first line is one line height (the font's 13 pixels and 2) below the top.
    EXPECT_GE(ink.bottom, 14);
    EXPECT_LE(ink.bottom, 15);
  }
}

constexpr COLORREF kFocusedSelect = RGB(200, 0, 0);
constexpr COLORREF kFocusedSelectText = RGB(0, 200, 0);
constexpr COLORREF kHideSelect = RGB(0, 0, 200);
constexpr COLORREF kHideSelectText = RGB(200, 200, 0);

struct TSelectionCase {
  bool Focused;
  bool HideSelection;
  bool FocusedColours;
  bool HiddenColours;
};

TEST_F(EditPaint, SelectionColoursFollowFocusAndHideSelection) {
  const TSelectionCase cases[] = {
      {true, true, true, false},
      {true, false, true, false},
      {false, true, false, false},
      {false, false, false, true},
  };
  FEdit->SetFocusedSelectColor(ColorValue(kFocusedSelect));
  FEdit->SetFocusedSelectTextColor(ColorValue(kFocusedSelectText));
  FEdit->SetHideSelectColor(ColorValue(kHideSelect));
  FEdit->SetHideSelectTextColor(ColorValue(kHideSelectText));
  FEdit->SetText(u"MMMMMMMM");
  ShowWithFocusIn(*FOther);
  for (const TSelectionCase& c : cases) {
    FEdit->SetHideSelection(c.HideSelection);
    (c.Focused ? FEdit : FOther)->SetFocus();
    FEdit->SetSelStart(2);
    FEdit->SetSelLength(4);
    const auto picture = Picture();
    const std::string name = std::string(c.Focused ? "focused" : "unfocused") +
                             (c.HideSelection ? ", HideSelection" : ", not HideSelection");
    EXPECT_EQ(picture->Count(kFocusedSelect) > 0, c.FocusedColours) << name;
    EXPECT_EQ(picture->Count(kFocusedSelectText) > 0, c.FocusedColours) << name;
    EXPECT_EQ(picture->Count(kHideSelect) > 0, c.HiddenColours) << name;
    EXPECT_EQ(picture->Count(kHideSelectText) > 0, c.HiddenColours) << name;
    EXPECT_GT(picture->Count(kText), 0) << name << ": the unselected text";
  }
}

// The selected part starts where the text before it ends and covers the font's cell around the baseline.
TEST_F(EditPaint, SelectionCoversTheCellsOfTheSelectedCharacters) {
  FEdit->SetFocusedSelectColor(ColorValue(kFocusedSelect));
  FEdit->SetText(u"MMMMMMMM");
  ShowWithFocusIn(*FEdit);
  FEdit->SetSelStart(2);
  FEdit->SetSelLength(4);
  const RECT selection = Picture()->BoundsOf(kFocusedSelect);
  const TEXTMETRICW metrics = FontMetrics();
  const int baseline = 15;
  EXPECT_EQ(selection.left, 1 + Measure(u"MM"));
  EXPECT_EQ(selection.right, 1 + Measure(u"MMMMMM"));
  EXPECT_EQ(selection.top, baseline - metrics.tmAscent);
  EXPECT_EQ(selection.bottom, baseline + metrics.tmDescent);
}

struct TAlphaCase {
  int Level;
  COLORREF Expected;
};

// Blue blended into white: a level of 128 leaves 127 of 255 of the white.
TEST_F(EditPaint, HighlightAlphaLevelBlendsTheSelectionIntoTheBackground) {
  const TAlphaCase cases[] = {
      {255, RGB(0, 0, 255)},
      {128, RGB(127, 127, 255)},
      {0, kBackground},
  };
  FEdit->SetFocusedSelectColor(ColorValue(RGB(0, 0, 255)));
  FEdit->SetText(u"a    b");
  ShowWithFocusIn(*FEdit);
  FEdit->SetSelStart(1);
  FEdit->SetSelLength(4);
  // Between the two letters, on the baseline's row: only the selection's background is there.
  const int x = 1 + Measure(u"a  ");
  for (const TAlphaCase& c : cases) {
    FEdit->SetHighlightAlphaLevel(c.Level);
    const COLORREF pixel = Picture()->Pixel(x, 12);
    EXPECT_NEAR(GetRValue(pixel), GetRValue(c.Expected), 2) << "level " << c.Level;
    EXPECT_NEAR(GetGValue(pixel), GetGValue(c.Expected), 2) << "level " << c.Level;
    EXPECT_NEAR(GetBValue(pixel), GetBValue(c.Expected), 2) << "level " << c.Level;
  }
}

constexpr COLORREF kCue = RGB(0, 160, 0);

TEST_F(EditPaint, CueBannerOnlyWhileUnfocusedAndEmpty) {
  FEdit->SetDisabledFontColor(ColorValue(kCue));
  FEdit->SetCueBanner(u"Kundennummer");
  ShowWithFocusIn(*FOther);
  const RECT cue = Picture()->BoundsOf(kCue);
  EXPECT_FALSE(IsRectEmpty(&cue)) << "unfocused and empty";
  // Its reference point is (1, 1): the text's top-left corner.
  EXPECT_GE(cue.left, 1);
  EXPECT_LE(cue.left, 3);
  EXPECT_GE(cue.top, 1);
  FEdit->SetFocus();
  EXPECT_EQ(Picture()->Count(kCue), 0) << "focused";
  FOther->SetFocus();
  FEdit->SetText(u"4711");
  EXPECT_EQ(Picture()->Count(kCue), 0) << "unfocused with text";
}

// Every character is painted and measured as the password character: narrow letters take a wide one's room,
// and as many are shown as whole password characters fit the text rectangle.
TEST_F(EditPaint, PasswordCharactersArePaintedAndMeasuredInPlaceOfTheText) {
  ShowWithFocusIn(*FOther);
  FEdit->SetText(u"WWWW");
  const RECT plain = Picture()->Ink();
  FEdit->SetText(u"iiii");
  FEdit->SetPasswordChar(u"W");
  const RECT hidden = Picture()->Ink();
  EXPECT_EQ(hidden.left, plain.left);
  EXPECT_EQ(hidden.right, plain.right);

  FEdit->SetText(std::u16string(60, u'i'));
  const int textWidth = 189 - 2;
  int fitting = 0;
  while (Measure(std::u16string(static_cast<std::size_t>(fitting) + 1, u'W')) <= textWidth)
    ++fitting;
  const RECT ink = Picture()->Ink();
  // A glyph's ink may overhang its cell by a pixel; the next one would reach the clip at 188.
  const int end = 1 + Measure(std::u16string(static_cast<std::size_t>(fitting), u'W'));
  EXPECT_NEAR(ink.right, end, 2);
  EXPECT_LT(ink.right, 188);
}

struct TColourCase {
  bool Enabled;
  bool UseDisabledColors;
  COLORREF Background;
  COLORREF Text;
};

TEST_F(EditPaint, BackgroundAndTextColoursFollowTheEnabledState) {
  constexpr COLORREF kDisabled = RGB(220, 220, 160);
  constexpr COLORREF kDisabledText = RGB(160, 0, 160);
  const TColourCase cases[] = {
      {true, true, kBackground, kText},
      {false, true, kDisabled, kDisabledText},
      {false, false, kBackground, GetSysColor(COLOR_GRAYTEXT)},
  };
  FEdit->SetDisabledColor(ColorValue(kDisabled));
  FEdit->SetDisabledFontColor(ColorValue(kDisabledText));
  FEdit->SetText(u"MMMM");
  ShowWithFocusIn(*FOther);
  for (const TColourCase& c : cases) {
    FEdit->SetUseDisabledColors(c.UseDisabledColors);
    FEdit->SetEnabled(c.Enabled);
    const auto picture = Picture();
    const std::string name = std::string(c.Enabled ? "enabled" : "disabled") +
                             (c.UseDisabledColors ? " with disabled colours" : "");
    EXPECT_EQ(picture->Pixel(180, 10), c.Background) << name;
    EXPECT_GT(picture->Count(c.Text), 0) << name;
  }
}

TEST_F(EditPaint, TransparentBoxShowsItsParent) {
  constexpr COLORREF kForm = RGB(10, 120, 200);
  FForm->SetColor(ColorValue(kForm));
  FEdit->SetTransparent(true);
  ShowWithFocusIn(*FOther);
  EXPECT_EQ(Picture()->Pixel(180, 10), kForm);
  FEdit->SetTransparent(false);
  EXPECT_EQ(Picture()->Pixel(180, 10), kBackground);
}

struct THeightCase {
  int FontHeight;
  bool Ctl3D;
  bool AutoSize;
  bool Multiline;
};

// Whatever height the box is given, a single-line box with AutoSize takes its font's character height plus
// its frame (with Verdana at 13 pixels and Ctl3D: 16 and 8 pixels). The text's baseline follows the font.
TEST_F(EditPaint, AutoSizeFitsASingleLineBoxToItsFont) {
  const THeightCase cases[] = {
      {-13, true, true, false},  {-13, false, true, false}, {-20, true, true, false},
      {-13, true, false, false}, {-13, true, true, true},
  };
  ShowWithFocusIn(*FOther);
  FEdit->SetText(u"HHHH");
  for (const THeightCase& c : cases) {
    FEdit->SetAutoSize(false);
    FEdit->SetMultiline(c.Multiline);
    FEdit->SetCtl3D(c.Ctl3D);
    FEdit->GetFont()->SetHeight(c.FontHeight);
    FEdit->SetAutoSize(c.AutoSize);
    FEdit->SetBounds(10, 10, kEditWidth, 50);
    const bool fits = c.AutoSize && !c.Multiline;
    const std::string name = "font " + std::to_string(c.FontHeight) + (c.Ctl3D ? ", Ctl3D" : "") +
                             (c.AutoSize ? ", AutoSize" : "") + (c.Multiline ? ", multi-line" : "");
    EXPECT_EQ(FEdit->GetHeight(), fits ? FittedHeight(*FEdit->GetFont(), c.Ctl3D) : 50) << name;
    const RECT ink = Picture()->Ink();
    EXPECT_GE(ink.bottom, -c.FontHeight + 2 - 1) << name;
    EXPECT_LE(ink.bottom, -c.FontHeight + 2) << name;
  }
}

}  // namespace
