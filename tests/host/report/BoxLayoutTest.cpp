/*
 * Pins down, pixel by pixel, the geometry and helper results behind the exception box, the report
 * tabs and the please-wait window. A fixed text metric stands in for real font measurement, so
 * every width and height can be worked out by hand. Each test builds a TZEBoxLayoutInput from the
 * ProgramBox baseline, changes only the fields under test, and compares the result of
 * LayoutExceptionBox against hand-derived rectangles. The remaining tests cover the pure helpers
 * for message breaking, button choice, colour arithmetic, countdown and tab building, plus the
 * please-wait layout and progress.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ZEBoxLayout.h"
#include "ZEPleaseWait.h"

namespace {

// Every character 6 pixels wide (the access-key "&" none), lines 13 pixels high, words wrapped greedily.
class TFixedMetrics final : public IZEBoxTextMetrics {
 public:
  // Sums 6 per character, skipping "&", so "&OK" measures 12 and "&Details" measures 42.
  int CaptionWidth(std::u16string_view caption) const override {
    int width = 0;
    for (const char16_t c : caption)
      width += c == u'&' ? 0 : 6;
    return width;
  }
  // Treats each CRLF-separated paragraph as starting a new line, even an empty one, and returns
  // the widest line together with lines * 13. A word that is wider than the limit on an otherwise
  // empty line is kept whole rather than split.
  TZESize WrappedSize(std::u16string_view text, int width) const override {
    int lines = 0;
    int widest = 0;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find(u"\r\n", start);
      const std::u16string_view paragraph = text.substr(start, end == text.npos ? text.npos : end - start);
      int line = 0;
      ++lines;
      std::size_t word = 0;
      while (word < paragraph.size()) {
        std::size_t next = paragraph.find(u' ', word);
        if (next == paragraph.npos)
          next = paragraph.size();
        const int wordWidth = static_cast<int>(next - word) * 6;
        // A word after the first on a line also costs a 6-pixel space: a 30-pixel line plus a
        // 5-letter word makes 30 + 6 + 30 = 66.
        const int withWord = line == 0 ? wordWidth : line + 6 + wordWidth;
        // Wraps only when the line already holds a word, so the first word of a line is always
        // placed.
        if (line > 0 && withWord > width) {
          ++lines;
          line = wordWidth;
        } else {
          line = withWord;
        }
        widest = std::max(widest, line);
        // Steps past the space; past the end of the paragraph this ends the word loop.
        word = next + 1;
      }
      if (end == text.npos)
        break;
      // Skips the two characters of the CRLF separator.
      start = end + 2;
    }
    return {widest, lines * 13};
  }
};

// Indices into Visible, Captions and Buttons, in the order ProgramBox lists the captions; index 2,
// the print caption, has no constant.
constexpr std::size_t kSend = 0, kSave = 1, kShow = 3, kContinue = 4, kRestart = 5, kClose = 6;

// The baseline box that every layout test copies and then changes: Full kind, with icon, send and
// print hidden, on a 1280 by 1024 screen.
TZEBoxLayoutInput ProgramBox() {
  TZEBoxLayoutInput input;
  input.Kind = TZEBoxKind::Full;
  input.HasIcon = true;
  input.Visible = {false, true, false, true, true, true, true};
  input.Captions = {u"send bug report",      u"save bug report",     u"print bug report", u"show bug report",
                    u"continue application", u"restart application", u"close application"};
  input.Text = u"An error occurred in the application.";
  input.Screen = {1280, 1024};
  input.CaptionHeight = 18;
  input.SizingFrameExtra = 1;
  return input;
}

// Routes every layout through TFixedMetrics so the expected numbers do not depend on real fonts.
TZEBoxLayout Layout(const TZEBoxLayoutInput& input) {
  return LayoutExceptionBox(input, TFixedMetrics());
}

TEST(BoxLayout, ProgramsFullBoxStacksContinueRestartCloseInAColumnBesideTheLeftGroup) {
  const TZEBoxLayout layout = Layout(ProgramBox());
  EXPECT_TRUE(layout.ColumnMode);
  EXPECT_EQ(layout.Rows, 3);
  // The rectangles are 4 narrower than the widths used in the sums (129 becomes 125, 159 becomes
  // 155), and rows are 26 apart (22 + 4).
  EXPECT_EQ(layout.ButtonHeight, 22);
  // Widths: save and show 90 + 39, continue 120 + 39 (the widest of the right group, R = 159).
  // M = 129 + 129 + 159 + 14 = 431; V = 159 + 40 + 40 (icon); text 222 wide: W = 222 + 239.
  EXPECT_EQ(layout.Window, (TZESize{461, 93 + 11 + 18}));
  // Centred on the screen: (1280 - 461) / 2 = 409.
  EXPECT_EQ(layout.Left, (1280 - 461) / 2);
  EXPECT_EQ(layout.Top, (1024 - 122) / 2);
  // Row base 31 beside the icon, less one row for the third row of the column: 5, at least 7.
  EXPECT_EQ(layout.Buttons[kSave], (TZERect{6, 59, 125, 22}));
  EXPECT_EQ(layout.Buttons[kShow], (TZERect{135, 59, 125, 22}));
  // The column starts at 294, right of the left group (6 + 129 + 129 = 264 plus a gap).
  EXPECT_EQ(layout.Buttons[kContinue], (TZERect{294, 7, 155, 22}));
  EXPECT_EQ(layout.Buttons[kRestart], (TZERect{294, 33, 155, 22}));
  EXPECT_EQ(layout.Buttons[kClose], (TZERect{294, 59, 155, 22}));
  EXPECT_FALSE(layout.Buttons[kSend]);
  EXPECT_EQ(layout.Icon, (TZERect{9, 10, 32, 32}));
  EXPECT_EQ(layout.Text, (TZERect{51, 18, 222, 13}));
  EXPECT_EQ(layout.LinkLineY, 85);
  // Only the report view gets a tab area.
  EXPECT_FALSE(layout.Tabs);
}

TEST(BoxLayout, ReportViewIsWiderTallerAndHasTheTabsBelowTheButtons) {
  TZEBoxLayoutInput input = ProgramBox();
  input.ReportView = true;
  input.Visible[kShow] = false;
  const TZEBoxLayout layout = Layout(input);
  // At least 664 wide; the label line 9 high; 491 for the tabs; the sizing frames on both sides.
  EXPECT_EQ(layout.Window, (TZESize{664 + 2, 93 + 9 + 491 + 18 + 2}));
  // The column stays aligned to the right edge: 664 - 159 - 8 = 497.
  EXPECT_EQ(layout.Buttons[kContinue]->X, 664 - 159 - 8);
  EXPECT_EQ(layout.Tabs, (TZERect{5, 102 - 4, 649, 593 - 102 - 6}));

  // Resizes a copy so the original layout remains available for comparison.
  TZEBoxLayout resized = layout;
  // Buttons in the column move right by the width delta while the left group stays put; the tab
  // area grows by both deltas, from 649 by 485 to 689 by 585.
  ResizeReportView(resized, 40, 100);
  EXPECT_EQ(resized.Buttons[kClose]->X, layout.Buttons[kClose]->X + 40);
  EXPECT_EQ(resized.Buttons[kSave], layout.Buttons[kSave]);
  EXPECT_EQ(resized.Tabs, (TZERect{5, 98, 689, 585}));
}

TEST(BoxLayout, ScreenLimitsTheReportViewAndTheHeightOfALongMessage) {
  struct TCase {
    const char* what;
    bool reportView;
    int lines;
    TZESize screen;
    TZESize window;
  };
  const TCase cases[] = {
      {"report view on a low screen", true, 1, {1280, 600}, {666, 600 - 90 + 18 + 2}},
      {"report view on a narrow screen", true, 1, {600, 1024}, {600 - 90 + 2, 611 + 2}},
      {"box with a message of 200 lines", false, 200, {1280, 1024}, {461, 1024 - 90 + 18}},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.what);
    TZEBoxLayoutInput input = ProgramBox();
    input.ReportView = test.reportView;
    input.Screen = test.screen;
    std::u16string text;
    for (int i = 0; i < test.lines; ++i)
      text += i ? u"\r\nAn error occurred in the application." : u"An error occurred in the application.";
    input.Text = text;
    // Low screen: height capped at screen height - 90 plus caption and frames. Narrow screen:
    // width capped at 600 - 90 plus frames. Long message: height capped at 1024 - 90 + 18 = 952.
    EXPECT_EQ(Layout(input).Window, test.window);
  }
}

TEST(BoxLayout, WrapsTheMessageAtTheWidthLeftBesideTheIconAndTheColumn) {
  TZEBoxLayoutInput input = ProgramBox();
  // 100 words of 5 characters: 425 pixels are left for the text (664 - 239), 11 words (390 pixels) a line.
  std::u16string text;
  // Eleven words take 30 + 10 * 36 = 390 pixels, and a twelfth would make 426, more than the 425
  // available. That gives 9 full lines for 99 words plus one line for the last word: 10 lines.
  for (int i = 0; i < 100; ++i)
    text += i ? u" abcde" : u"abcde";
  input.Text = text;
  const TZEBoxLayout layout = Layout(input);
  EXPECT_EQ(layout.Text.Width, 390);
  EXPECT_EQ(layout.Text.Height, 10 * 13);
  EXPECT_EQ(layout.Window.Width, 390 + 239);
  // The row base follows the text: 130 + 5, one row higher for the column's third row.
  EXPECT_EQ(layout.Buttons[kContinue]->Y, 135 - 26);
  EXPECT_EQ(layout.Buttons[kSave]->Y, 135 + 26);
}

TEST(BoxLayout, RowsAndColumnModeByTheButtonsShown) {
  struct TCase {
    const char* what;
    std::array<bool, 7> visible;
    bool ugly;
    bool column;
    int rows;
    TZESize window;
    std::optional<TZERect> save;
    std::optional<TZERect> cont;
    std::optional<TZERect> restart;
    std::optional<TZERect> close;
  };
  const TCase cases[] = {
      // M = 159 + 153 + 141 + 14 = 467; side by side in row 1 from W - 453 - 8.
      {"three right-hand buttons alone",
       {false, false, false, false, true, true, true},
       false,
       false,
       2,
       {467, 2 * 26 + 31 + 8 + 11 + 18},
       std::nullopt,
       TZERect{6, 57, 155, 22},
       TZERect{165, 57, 149, 22},
       TZERect{318, 57, 137, 22}},
      {"ugly buttons are 26 high",
       {false, false, false, false, true, true, true},
       true,
       false,
       2,
       {467, 2 * 30 + 31 + 8 + 11 + 18},
       std::nullopt,
       TZERect{6, 61, 155, 26},
       TZERect{165, 61, 149, 26},
       TZERect{318, 61, 137, 26}},
      // Two in the column: continue in row 0, close in the last row beside the left group.
      {"continue and close with save",
       {false, true, false, false, true, false, true},
       false,
       true,
       2,
       {461, 2 * 26 + 31 + 8 + 11 + 18},
       TZERect{6, 57, 125, 22},
       TZERect{294, 31, 155, 22},
       std::nullopt,
       TZERect{294, 57, 155, 22}},
      // Without continue, restart takes row 0.
      {"restart and close with save",
       {false, true, false, false, false, true, true},
       false,
       true,
       2,
       {455, 2 * 26 + 31 + 8 + 11 + 18},
       TZERect{6, 57, 125, 22},
       std::nullopt,
       TZERect{294, 31, 149, 22},
       TZERect{294, 57, 149, 22}},
      // One right-hand button: no column, two rows all the same.
      {"continue alone with save",
       {false, true, false, false, true, false, false},
       false,
       false,
       2,
       {302, 2 * 26 + 31 + 8 + 11 + 18},
       TZERect{6, 57, 125, 22},
       TZERect{135, 57, 155, 22},
       std::nullopt,
       std::nullopt},
      // None at the right: the left group still sits below the text.
      {"save alone",
       {false, true, false, false, false, false, false},
       false,
       false,
       2,
       {288, 2 * 26 + 31 + 8 + 11 + 18},
       TZERect{6, 57, 125, 22},
       std::nullopt,
       std::nullopt,
       std::nullopt},
  };
  // Each case restarts from ProgramBox and changes only the visibility and the button style.
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.what);
    TZEBoxLayoutInput input = ProgramBox();
    input.Visible = test.visible;
    input.UglyBtns = test.ugly;
    const TZEBoxLayout layout = Layout(input);
    EXPECT_EQ(layout.ColumnMode, test.column);
    EXPECT_EQ(layout.Rows, test.rows);
    EXPECT_EQ(layout.Window, test.window);
    EXPECT_EQ(layout.Buttons[kSave], test.save);
    EXPECT_EQ(layout.Buttons[kContinue], test.cont);
    EXPECT_EQ(layout.Buttons[kRestart], test.restart);
    EXPECT_EQ(layout.Buttons[kClose], test.close);
  }
}

TEST(BoxLayout, SimpleAndDetailBoxCentreTheirButtonsOfAtLeastMessageBoxWidth) {
  TZEBoxLayoutInput input = ProgramBox();
  input.Text = u"Something failed.";
  input.Captions[kContinue] = u"&OK";
  input.Captions[kShow] = u"&Details";
  input.Visible = {false, false, false, false, true, false, false};
  input.Kind = TZEBoxKind::Simple;
  TZEBoxLayout simple = Layout(input);
  // "OK" is 12 + 39 wide, raised to 79; W = 102 + 26 + 40.
  EXPECT_EQ(simple.ButtonHeight, 23);
  // "Something failed." is 17 characters, so the text is 102 wide.
  EXPECT_EQ(simple.Window, (TZESize{168, 31 + 46 + 21 + 18}));
  EXPECT_EQ(simple.Buttons[kContinue], (TZERect{43, 58, 75, 23}));
  // A Simple box has no link line; the Detail box below has one.
  EXPECT_FALSE(simple.LinkLineY);

  input.Kind = TZEBoxKind::Detail;
  input.Visible[kShow] = true;
  const TZEBoxLayout detail = Layout(input);
  // "Details" is 42 + 39 = 81 and stays; M = 79 + 81 + 28.
  EXPECT_EQ(detail.Window, (TZESize{188, 31 + 46 + 21 + 11 + 18}));
  EXPECT_EQ(detail.Buttons[kContinue], (TZERect{12, 58, 75, 23}));
  EXPECT_EQ(detail.Buttons[kShow], (TZERect{93, 58, 77, 23}));
  // 98 is the window's client height here (31 + 46 + 21); the link line sits 8 above it.
  EXPECT_EQ(detail.LinkLineY, 98 - 8);

  // Without the icon the text starts at 11 and the rows follow it.
  input.HasIcon = false;
  const TZEBoxLayout plain = Layout(input);
  // The text moves from 51 to 11 and from 18 to 12 once the icon is gone.
  EXPECT_EQ(plain.Text, (TZERect{11, 12, 102, 13}));
  EXPECT_EQ(plain.Buttons[kContinue]->Y, 18 + 27);
  EXPECT_FALSE(plain.Icon);
}

TEST(BoxTexts, LineBreakAfterFullStopsInTheMiddleOfTheMessage) {
  const struct {
    std::u16string message;
    std::u16string shown;
  } cases[] = {
      {u"Short. Message of twenty-nine", u"Short. Message of twenty-nine"},
      {u"The first part is long. Then ten.", u"The first part is long.\r\nThen ten."},
      // The full stop at 19 is too early, the one at length - 9 too late.
      {u"Eighteen chars ok. The second sentence is here. And the tail part.",
       u"Eighteen chars ok. The second sentence is here.\r\nAnd the tail part."},
      {u"Nineteen characters. and then more than ten.", u"Nineteen characters.\r\nand then more than ten."},
      {u"Eighteen chars ok. and some more words. Then.", u"Eighteen chars ok. and some more words. Then."},
      {u"Ends with a full stop and space at the very end. ",
       u"Ends with a full stop and space at the very end. "},
      {u"One long sentence here. Two long sentences here. Three at end.",
       u"One long sentence here.\r\nTwo long sentences here.\r\nThree at end."},
  };
  // Where a break is made, the space after the full stop becomes CRLF, and several breaks can
  // occur in one message. A full stop followed by a space at the very end causes none.
  for (const auto& test : cases)
    EXPECT_EQ(BreakBoxMessage(test.message), test.shown);
}

TEST(BoxTexts, AutomaticButtonAndClosing) {
  // Visible flags use the same order as the k constants; an empty array gives no automatic button.
  EXPECT_EQ(AutomaticButton({}), std::nullopt);
  EXPECT_EQ(AutomaticButton({true, true, true, true, true, true, true}), TZEButton::bCloseApplication);
  EXPECT_EQ(AutomaticButton({true, false, true, true, true, true, true}), TZEButton::bRestartApplication);
  // The four tables fix which button is chosen for each visibility set; only the last, with close
  // hidden, yields none.
  EXPECT_EQ(AutomaticButton({false, true, false, true, true, true, true}), TZEButton::bContinueApplication);
  EXPECT_EQ(AutomaticButton({false, true, false, true, true, true, false}), std::nullopt);

  const struct {
    TZECloseInput input;
    TZEButton action;
  } closing[] = {
      {{1, TZEBoxKind::Full, true, true, true, true}, TZEButton::bContinueApplication},
      {{1, TZEBoxKind::Full, true, true, true, false}, TZEButton::bCloseApplication},
      {{1, TZEBoxKind::Full, true, true, false, false}, TZEButton::bRestartApplication},
      {{6, TZEBoxKind::Full, true, true, true, true}, TZEButton::bCloseApplication},
      {{5, TZEBoxKind::Full, true, true, true, true}, TZEButton::bRestartApplication},
      {{4, TZEBoxKind::Full, true, true, true, false}, TZEButton::bContinueApplication},
      {{0, TZEBoxKind::Simple, true, false, false, false}, TZEButton::bCloseApplication},
  };
  // A leading 4, 5 or 6 selects continue, restart or close regardless of the flags. With 1, the
  // result depends on the trailing flags.
  for (const auto& test : closing)
    EXPECT_EQ(ButtonForClosing(test.input), test.action);
}

TEST(BoxPainting, FaceAdjustmentFadesBlendingAndCaptionPlace) {
  // Button face 0xF0F0F0: two channels of 241 or more? No (240): lightened.
  EXPECT_EQ(AdjustButtonFace(0xF0F0F0, 16, 32), 0xFFFFFFu);
  // Below the threshold the face is lightened by the first amount, 0xC0 + 16 = 0xD0, and results
  // saturate at 0xFF. When two channels reach 241 it is darkened instead: 0xF1 - 16 = 0xE1.
  EXPECT_EQ(AdjustButtonFace(0xC0C0C0, 16, 32), 0xD0D0D0u);
  EXPECT_EQ(AdjustButtonFace(0xF1F1F0, 16, 32), 0xE1E1E0u);
  EXPECT_EQ(AdjustButtonFace(0x0A0B0C, 16, 32), 0x1A1B1Cu);
  EXPECT_EQ(AdjustButtonFace(0xF5F5F5, 8, 24), 0xEDEDEDu);
  EXPECT_EQ(AdjustButtonFace(0xC0C0C0, 16, 8), 0xC0C0C0u);

  EXPECT_EQ(FadeColour(0x000000, 0xFFFFFF, 0), 0x000000u);
  // Step n of 8 moves each channel n/8 of the way, truncated: 255 * 4 / 8 = 127.5 gives 0x7F. In
  // the last case, 0xFF - 63.75 gives 0xC0 and 127 * 2 / 8 = 31.75 gives 0x1F.
  EXPECT_EQ(FadeColour(0x000000, 0xFFFFFF, 4), 0x7F7F7Fu);
  EXPECT_EQ(FadeColour(0x10FF00, 0x90007F, 8), 0x90007Fu);
  EXPECT_EQ(FadeColour(0x10FF00, 0x90007F, 2), 0x30C01Fu);

  // a = alpha + 1: opaque takes the image, alpha 0 leaves (nearly) the background.
  EXPECT_EQ(BlendPixel(0x00FFFFFF, 0xFF102030), 0x00102030u);
  // Alpha 0 gives a = 1, so 255 * 255 / 256 = 254.0, that is 0xFE. At alpha 0x7F, a = 128 gives
  // 255 * 128 / 256 = 127.
  EXPECT_EQ(BlendPixel(0x00FFFFFF, 0x00000000), 0x00FEFEFEu);
  EXPECT_EQ(BlendPixel(0x00000000, 0x7FFF0000), 0x007F0000u);

  // The expected values equal (width - 90) / 2 + 10 in integer division: 35 / 2 + 10 = 27. At
  // width 60 the result goes negative, to -5.
  EXPECT_EQ(ButtonCaptionX(125, 90), 27);
  EXPECT_EQ(ButtonCaptionX(155, 90), 42);
  EXPECT_EQ(ButtonCaptionX(60, 90), 27 - 32);
}

TEST(BoxCountdown, TheLineCrossesTheButtonInTheDelay) {
  // 60 s over 155 pixels: half-way after 30 s; the end fires.
  EXPECT_EQ(CountdownPosition(0, 155, 60, true), 0);
  // 155 * 30000 / 60000 = 77.5, expected as 78.
  EXPECT_EQ(CountdownPosition(30'000, 155, 60, true), 78);
  EXPECT_FALSE(CountdownReached(CountdownPosition(59'000, 155, 60, true), 155, true));
  EXPECT_TRUE(CountdownReached(CountdownPosition(60'000, 155, 60, true), 155, true));
  // System-drawn: from 5 to the right edge less 6.
  EXPECT_EQ(CountdownPosition(0, 75, 2, false), 5);
  // 75 - 6 = 69 is the end of the system-drawn range, which starts at 5.
  EXPECT_EQ(CountdownPosition(2'000, 75, 2, false), 69);
  EXPECT_TRUE(CountdownReached(69, 75, false));
  EXPECT_FALSE(CountdownReached(68, 75, false));
}

TEST(ReportTabs, GeneralCallStacksAndOneTabPerFurtherSection) {
  const std::vector<TZEReportItem> header = {{u"date/time", u"2026-12-13, 16:00:00, 5ms"},
                                             {u"exception class", u"EAccessViolation"}};
  const std::vector<TZEReportItem> sections = {
      {u"main thread ($1a4)", u"00401000 +000 Ovanta.exe"},
      {u"thread $2b8", u">> stack not accessible"},
      {u"modules", u"00400000 Ovanta.exe  1.0.0.0  C:\\"},
      {u"processes", u">> will be calculated soon"},
      {u"hardware", u"+ Display\r\n  - Wine display"},
      {u"cpu registers", u"eax = 00000000"},
      {u"stack dump", u"0012ff00  00 01"},
      {u"disassembling", u"public main"},
  };
  // The header becomes the "general" tab, both thread sections merge into one tab, and each
  // remaining section gets its own tab under a short name.
  const std::vector<TZEReportTab> tabs = ReportTabs(header, sections);
  std::vector<std::u16string> names;
  for (const TZEReportTab& tab : tabs)
    names.push_back(tab.Name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"general", u"call stacks", u"modules", u"processes",
                                                u"hardware", u"cpu regs", u"stack dump", u"disasm"}));
  EXPECT_TRUE(tabs[0].Columns);
  EXPECT_EQ(tabs[0].Rows, header);
  // Thread sections are joined with ">> " before each title and a blank line between threads.
  EXPECT_EQ(
      tabs[1].Text,
      u">> main thread ($1a4)\r\n00401000 +000 Ovanta.exe\r\n\r\n>> thread $2b8\r\n>> stack not accessible");
  EXPECT_EQ(tabs[2].Text, sections[2].Value);
  EXPECT_TRUE(tabs[2].Monospaced);
  EXPECT_TRUE(tabs[3].Monospaced);
  EXPECT_TRUE(tabs[6].Monospaced);
  // cpu regs is the only tab among those checked here that is not monospaced.
  EXPECT_FALSE(tabs[5].Monospaced);

  // One thread only: "call stack".
  const std::vector<TZEReportItem> one = {sections[0], sections[2]};
  // With a single thread section the merged tab takes the singular name.
  EXPECT_EQ(ReportTabs(header, one)[1].Name, u"call stack");
  // With no sections only the general tab remains.
  EXPECT_EQ(ReportTabs(header, {}).size(), 1u);
}

TEST(ReportTabs, SynchronisingRemovesVanishedTabsAndInsertsNewOnesInPlace) {
  const TZETabChanges changes =
      SynchroniseTabs({u"general", u"call stack", u"modules", u"cpu regs"},
                      {u"general", u"call stacks", u"modules", u"processes", u"cpu regs", u"disasm"});
  // Removed indices refer to the old list ("call stack" at 1); inserted indices refer to the new
  // list ("call stacks" 1, "processes" 3, "disasm" 5).
  EXPECT_EQ(changes.Removed, (std::vector<int>{1}));
  EXPECT_EQ(changes.Inserted, (std::vector<int>{1, 3, 5}));
  const TZETabChanges none = SynchroniseTabs({u"general", u"modules"}, {u"general", u"modules"});
  EXPECT_TRUE(none.Removed.empty());
  EXPECT_TRUE(none.Inserted.empty());
}

}  // namespace

TEST(PleaseWaitLayout, TextBarAndWindowWithAndWithoutTheImage) {
  // In this table, window sizes use 3 per side, 17 and 16 vertically, and the 1024 by 768 screen
  // for centring.
  const TZEPleaseWaitFrame frame{3, 3, 17, 16, {1024, 768}};
  struct TCase {
    int Widest;
    int TextHeight;
    bool Image;
    TZERect Text;
    TZERect Bar;
    TZESize Window;
  };
  // Window: text area + 22 (+ 40 beside the image) + 2 * 3 wide; text block + 17 + 16 + 2 * 3 + 36 high.
  const TCase cases[] = {
      {150, 13, false, {11, 12, 220, 13}, {11, 37, 220, 16}, {248, 88}},  // at least 220 wide
      {300, 39, false, {11, 12, 300, 39}, {11, 63, 300, 16}, {328, 114}},
      // A line beside the image is centred against 26 pixels, and the bar stays below the image.
      {150, 13, true, {51, 18, 220, 13}, {11, 50, 260, 16}, {288, 101}},
      {420, 52, true, {51, 12, 420, 52}, {11, 76, 460, 16}, {488, 127}},
  };
  for (const TCase& c : cases) {
    const TZEPleaseWaitLayout layout = LayoutPleaseWait(c.Widest, c.TextHeight, c.Image, frame);
    SCOPED_TRACE(c.Widest);
    EXPECT_EQ(layout.Text, c.Text);
    EXPECT_EQ(layout.Bar, c.Bar);
    EXPECT_EQ(layout.Window, (TZERect{(1024 - c.Window.Width) / 2, (768 - c.Window.Height) / 2,
                                      c.Window.Width, c.Window.Height}));
    EXPECT_EQ(layout.Image, c.Image ? std::optional<TZERect>(TZERect{9, 9, 32, 32}) : std::nullopt);
  }
}

TEST(PleaseWaitProgress, TextOfTheStepUnderWayAndThePositionClamped) {
  TZEPleaseWaitProgress progress;
  // With no steps added, CurrentText returns the given default.
  EXPECT_EQ(progress.CurrentText(u"Please wait..."), u"Please wait...");
  progress.AddStep(u"first", 0);
  progress.AddStep(u"second", 0);
  EXPECT_EQ(progress.CurrentText(u"Please wait..."), u"first");
  progress.StepDone();
  EXPECT_EQ(progress.CurrentText(u""), u"second");
  // Two zero-weight steps count as equal halves of 1000.
  EXPECT_EQ(progress.Position(), 500) << "steps that weigh nothing count alike";
  progress.StepDone();
  progress.StepDone();
  // Extra StepDone calls beyond the step count leave the position at 1000.
  EXPECT_EQ(progress.CurrentText(u""), u"second") << "the last step's text stays once all are done";
  EXPECT_EQ(progress.Position(), 1000);
  progress.SetPosition(1500);
  // SetPosition clamps to the 0 to 1000 range.
  EXPECT_EQ(progress.Position(), 1000);
}
