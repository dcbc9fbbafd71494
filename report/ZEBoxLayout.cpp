/*
 * Computes the exception box without touching any window. This covers line breaks in the message,
 * the button chosen when the box closes by itself or is closed, the pixel layout of buttons, icon,
 * text and report tabs, the report view's resizing, colour arithmetic, countdown progress, and the
 * split of a report into tabs. Text sizes come from IZEBoxTextMetrics, and screen and frame sizes
 * come in as values. Colours keep one channel per byte at shifts 0, 8 and 16, and BlendPixel reads
 * an alpha from the top byte.
 */
#include "ZEBoxLayout.h"

#include <algorithm>

namespace {

constexpr int kSend = static_cast<int>(TZEButton::bSendBugReport);
constexpr int kSave = static_cast<int>(TZEButton::bSaveBugReport);
constexpr int kPrint = static_cast<int>(TZEButton::bPrintBugReport);
constexpr int kShow = static_cast<int>(TZEButton::bShowBugReport);
constexpr int kContinue = static_cast<int>(TZEButton::bContinueApplication);
constexpr int kRestart = static_cast<int>(TZEButton::bRestartApplication);
constexpr int kClose = static_cast<int>(TZEButton::bCloseApplication);

// The width the widest message may take before it wraps.
constexpr int kTextWidth = 664;
// The report view's tabs.
constexpr int kTabsHeight = 491;

// Extracts one 8-bit channel.
std::uint32_t Channel(std::uint32_t colour, int shift) {
  return colour >> shift & 0xFF;
}

}  // namespace

// The space of a ". " is replaced by a CR-LF when it sits at index 20 or later and at least 10
// characters before the end. For example, in "Access violation occurred. Press OK." (36
// characters), the space at index 26 passes both tests and is broken. The loop bound and the end
// test keep the original length, and ++i steps over the inserted pair.
std::u16string BreakBoxMessage(std::u16string_view message) {
  std::u16string text(message);
  const auto length = static_cast<std::ptrdiff_t>(text.size());
  for (std::ptrdiff_t i = 0; i + 1 < length; ++i) {
    const std::ptrdiff_t position = i + 1;
    if (text[static_cast<std::size_t>(i)] == u'.' && text[static_cast<std::size_t>(i + 1)] == u' ' &&
        position >= 20 && position <= length - 10) {
      text.replace(static_cast<std::size_t>(i + 1), 1, u"\r\n");
      ++i;
    }
  }
  return text;
}

// Close takes priority over restart, and restart over continue. Continue also needs AutoContinue
// and CanContinue.
std::optional<TZEButton> AutomaticButton(const TZEAutomaticInput& input) {
  if (input.CloseRuleHolds && input.CloseEnabled)
    return TZEButton::bCloseApplication;
  if (input.RestartRuleHolds && input.RestartEnabled)
    return TZEButton::bRestartApplication;
  if (input.AutoContinue && input.ContinueEnabled && input.CanContinue)
    return TZEButton::bContinueApplication;
  return std::nullopt;
}

// The focused button wins when it is one of the three application buttons. Otherwise the order is
// continue (when it can), then close, then restart, and close is the result even when no button
// exists.
TZEButton ButtonForClosing(const TZECloseInput& input) {
  switch (input.FocusedBtn) {
    case kContinue:
      return TZEButton::bContinueApplication;
    case kRestart:
      return TZEButton::bRestartApplication;
    case kClose:
      return TZEButton::bCloseApplication;
    default:
      break;
  }
  if (input.ContinueExists && input.CanContinue)
    return TZEButton::bContinueApplication;
  if (input.CloseExists)
    return TZEButton::bCloseApplication;
  if (input.RestartExists)
    return TZEButton::bRestartApplication;
  return TZEButton::bCloseApplication;
}

// Visible buttons are as wide as their caption plus 39. In the simple and detail boxes, "continue"
// and "show" under 75 are raised to 79. The height h is 23 outside the full box, and in the full
// box 26 with UglyBtns, otherwise 22.
TZEBoxLayout LayoutExceptionBox(const TZEBoxLayoutInput& input, const IZEBoxTextMetrics& metrics) {
  TZEBoxLayout layout;
  const bool full = input.Kind == TZEBoxKind::Full;
  const bool reportView = full && input.ReportView;
  const int h = input.Kind != TZEBoxKind::Full ? 23 : input.UglyBtns ? 26 : 22;
  layout.ButtonHeight = h;

  // 1. Button widths.
  std::array<int, kZEButtonCount> w{};
  for (int i = 0; i < kZEButtonCount; ++i)
    if (input.Visible[static_cast<std::size_t>(i)])
      w[static_cast<std::size_t>(i)] = metrics.CaptionWidth(input.Captions[static_cast<std::size_t>(i)]) + 39;
  auto& wc = w[kContinue];
  auto& wd = w[kShow];
  if (!full) {
    if (wc > 0 && wc < 75)
      wc = 79;
    if (wd > 0 && wd < 75)
      wd = 79;
  }
  const int R = std::max({w[kContinue], w[kRestart], w[kClose]});

  // 2. Column mode and rows.
  const int n = static_cast<int>(input.Visible[kContinue]) + static_cast<int>(input.Visible[kRestart]) +
                static_cast<int>(input.Visible[kClose]);
  const bool anyLeft =
      input.Visible[kSend] || input.Visible[kSave] || input.Visible[kPrint] || input.Visible[kShow];
  // Column mode stacks the right-hand buttons in a column beside the left group. It needs a full
  // box, two or more right-hand buttons and at least one left-hand one.
  layout.ColumnMode = full && n > 1 && anyLeft;
  int E = n;
  // Buttons always sit below the text in row 1 at least, also when none of the right-hand ones is shown.
  if (n <= 1 || (n == 3 && !layout.ColumnMode))
    E = 2;
  layout.Rows = E;

  // 3. Minimum width M and right reserve V.
  int M = 0;
  int V = 26;
  if (full && layout.ColumnMode) {
    M = w[kSend] + w[kSave] + w[kPrint] + w[kShow] + R + 14;
    V = R + 40;
  } else if (full) {
    for (const int width : w)
      M += width;
    M += 14;
  } else if (input.Kind == TZEBoxKind::Simple) {
    M = wc + 26;
  } else {
    M = wc + wd + 28;
  }

  // 4. The icon.
  if (input.HasIcon) {
    V += 40;
    layout.Icon = TZERect{9, 10, 32, 32};
  }

  // 5., 6. The text and the width.
  const TZESize text = metrics.WrappedSize(input.Text, std::max(M, kTextWidth) - V);
  int W = std::max(M, text.Width + V);
  if (reportView)
    W = std::max(W, std::min(kTextWidth, input.Screen.Width - 5 * input.CaptionHeight));

  // 7. Row base.
  int y0 = input.HasIcon && text.Height < 26 ? 31 : text.Height + 5;
  if (layout.ColumnMode && E == 3)
    y0 = std::max(y0 - h - 4, 7);
  const auto rowY = [&](int row) { return y0 + row * (h + 4); };

  if (full) {
    // 8. Left group, right group.
    int x = 6;
    for (const int i : {kSend, kSave, kPrint, kShow}) {
      if (!input.Visible[static_cast<std::size_t>(i)])
        continue;
      layout.Buttons[static_cast<std::size_t>(i)] =
          TZERect{x, rowY(E - 1), w[static_cast<std::size_t>(i)] - 4, h};
      x += w[static_cast<std::size_t>(i)];
    }
    if (layout.ColumnMode) {
      const int right = W - R - 8;
      if (input.Visible[kContinue])
        layout.Buttons[kContinue] = TZERect{right, rowY(0), R - 4, h};
      if (input.Visible[kRestart])
        layout.Buttons[kRestart] = TZERect{right, rowY(input.Visible[kContinue] ? 1 : 0), R - 4, h};
      if (input.Visible[kClose])
        layout.Buttons[kClose] = TZERect{right, rowY(E - 1), R - 4, h};
    } else {
      // Hidden buttons have width 0, so the visible right-hand buttons end 12 pixels from the
      // right edge: 8 of margin plus the last button's 4-pixel gap.
      x = W - w[kContinue] - w[kRestart] - w[kClose] - 8;
      for (const int i : {kContinue, kRestart, kClose}) {
        if (!input.Visible[static_cast<std::size_t>(i)])
          continue;
        layout.Buttons[static_cast<std::size_t>(i)] =
            TZERect{x, rowY(1), w[static_cast<std::size_t>(i)] - 4, h};
        x += w[static_cast<std::size_t>(i)];
      }
    }
  } else {
    // 9. The centred buttons of the simple and the detail box.
    int x = input.Kind == TZEBoxKind::Simple ? (W + 4 - wc) / 2 - 3 : (W + 2 - wc - wd) / 2 - 3;
    if (input.Visible[kContinue]) {
      layout.Buttons[kContinue] = TZERect{x, rowY(1), wc - 4, h};
      x += wc + 2;
    }
    if (input.Kind == TZEBoxKind::Detail && input.Visible[kShow])
      layout.Buttons[kShow] = TZERect{x, rowY(1), wd - 4, h};
  }

  // 10. Height.
  int c = full ? E * (h + 4) + y0 + 8 : y0 + 2 * h + 21;
  if (input.Kind != TZEBoxKind::Simple) {
    layout.LinkLineY = c - 8;
    c += reportView ? 9 : 11;
  }
  const int tabsY = c;
  if (reportView)
    c += kTabsHeight;
  c = std::min(c, input.Screen.Height - 5 * input.CaptionHeight);
  const int content = c;
  c += input.CaptionHeight;
  if (reportView) {
    W += 2 * input.SizingFrameExtra;
    c += 2 * input.SizingFrameExtra;
  }

  // 11. The text, beside the icon and centred against it when it is lower.
  layout.Text = TZERect{input.HasIcon ? 51 : 11, 12, text.Width, text.Height};
  // For example, text 16 high beside the icon moves down (26 - 16) / 2 = 5, to y = 17.
  if (input.HasIcon && text.Height < 26)
    layout.Text.Y += (26 - text.Height) / 2;

  // 12. Centred on the screen.
  layout.Window = TZESize{W, c};
  layout.Left = (input.Screen.Width - W) / 2;
  layout.Top = (input.Screen.Height - c) / 2;

  // 15. The tabs fill the rest of the client area, 4 pixels from its edges.
  if (reportView)
    layout.Tabs = TZERect{5, tabsY - 4, W - 2 * input.SizingFrameExtra - 15, content - tabsY - 6};
  return layout;
}

// The right-hand buttons move by the width change and the left group stays; the tabs and the
// window grow by both changes.
void ResizeReportView(TZEBoxLayout& layout, int dx, int dy) {
  for (const int i : {kContinue, kRestart, kClose})
    if (auto& button = layout.Buttons[static_cast<std::size_t>(i)])
      button->X += dx;
  if (layout.Tabs) {
    layout.Tabs->Width += dx;
    layout.Tabs->Height += dy;
  }
  layout.Window.Width += dx;
  layout.Window.Height += dy;
}

// At 14 bits per pixel or fewer, the colour is returned unchanged. When two or more channels are
// 241 or above, every channel is darkened by amount, down to no less than 0; otherwise every
// channel is lightened, up to no more than 255. For example, 240 in each channel with amount 10
// gives 250. The top byte comes back as zero.
std::uint32_t AdjustButtonFace(std::uint32_t colour, int amount, int bitsPerPixel) {
  if (bitsPerPixel <= 14)
    return colour;
  const std::uint32_t channels[3] = {Channel(colour, 0), Channel(colour, 8), Channel(colour, 16)};
  const int light = static_cast<int>(channels[0] >= 241) + static_cast<int>(channels[1] >= 241) +
                    static_cast<int>(channels[2] >= 241);
  std::uint32_t result = 0;
  for (int i = 0; i < 3; ++i) {
    const int value = static_cast<int>(channels[i]);
    const int adjusted = light >= 2 ? std::max(value - amount, 0) : std::min(value + amount, 255);
    result |= static_cast<std::uint32_t>(adjusted) << (8 * i);
  }
  return result;
}

// Moves step eighths of the way from from to to, so step 0 gives from and step 8 gives to. For
// example, a channel of 200 fading to 100 at step 3 gives 200 + (-300 / 8) = 163. The top byte
// comes back as zero.
std::uint32_t FadeColour(std::uint32_t from, std::uint32_t to, int step) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>(Channel(from, shift));
    const int b = static_cast<int>(Channel(to, shift));
    result |= static_cast<std::uint32_t>(a + (b - a) * step / 8) << shift;
  }
  return result;
}

// The top byte plus one weighs the image out of 256, so 255 gives the image alone and 127 gives an
// even mix; the result has no alpha.
std::uint32_t BlendPixel(std::uint32_t background, std::uint32_t image) {
  const std::uint32_t a = (image >> 24) + 1;
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    result |= (Channel(background, shift) * (256 - a) + Channel(image, shift) * a) / 256 << shift;
  return result;
}

// For example, a 100-pixel button with 40-pixel text gives (100 - 40 - 35) / 2 + 27 = 39.
int ButtonCaptionX(int buttonWidth, int textWidth) {
  return (buttonWidth - textWidth - 35) / 2 + 27;
}

// Scales the elapsed share of the delay to the bar and rounds to the nearest pixel, because delay
// * 500 is half the divisor; a delay under one second counts as one. For example, width 200, delay
// 5 s and 2500 ms give 100 owner-drawn. Otherwise the same values give (472500 + 2500) / 5000 + 5
// = 100, because that bar runs from 5 to width - 6.
int CountdownPosition(std::int64_t elapsedMs, int width, int delaySeconds, bool ownerDrawn) {
  const std::int64_t delay = std::max(delaySeconds, 1);
  if (ownerDrawn)
    return static_cast<int>((elapsedMs * width + delay * 500) / (delay * 1000));
  return static_cast<int>((elapsedMs * (width - 11) + delay * 500) / (delay * 1000)) + 5;
}

// The two ends match CountdownPosition at elapsed = delay: width when owner-drawn, else width - 11
// + 5.
bool CountdownReached(int position, int width, bool ownerDrawn) {
  return position >= (ownerDrawn ? width : width - 6);
}

namespace {

std::u16string TabName(const std::u16string& section) {
  if (section == u"cpu registers")
    return u"cpu regs";
  if (section == u"disassembling")
    return u"disasm";
  return section;
}

// Thread sections are recognised by a "$" in their name.
bool NamesThread(const std::u16string& section) {
  return section.find(u'$') != std::u16string::npos;
}

// Columns lined up with runs of spaces, and the placeholders, read best in the fixed font.
bool LinedUp(const std::u16string& text) {
  return text.find(u"  ") != std::u16string::npos || text.rfind(u">> ", 0) == 0;
}

}  // namespace

// The header always becomes the "general" tab, laid out in columns. Section 0, plus every section
// straight after it whose name has a "$", goes into one monospaced stack tab. Each section there
// opens with ">> name", and blank lines separate them. The remaining sections get a tab each,
// which is monospaced when LinedUp holds. With no sections, only "general" is returned.
std::vector<TZEReportTab> ReportTabs(const std::vector<TZEReportItem>& header,
                                     const std::vector<TZEReportItem>& sections) {
  std::vector<TZEReportTab> tabs;
  TZEReportTab general;
  general.Name = u"general";
  general.Columns = true;
  general.Rows = header;
  tabs.push_back(std::move(general));
  if (sections.empty())
    return tabs;
  // The thread sections lead: the crashed thread (with its inner exceptions) and the threads after it.
  std::size_t threads = 1;
  while (threads < sections.size() && NamesThread(sections[threads].Name))
    ++threads;
  TZEReportTab stacks;
  stacks.Name = sections.size() > 1 && NamesThread(sections[1].Name) ? u"call stacks" : u"call stack";
  for (std::size_t i = 0; i < threads; ++i) {
    if (i > 0)
      stacks.Text += u"\r\n\r\n";
    stacks.Text += u">> ";
    stacks.Text += sections[i].Name;
    stacks.Text += u"\r\n";
    stacks.Text += sections[i].Value;
  }
  stacks.Monospaced = true;
  tabs.push_back(std::move(stacks));
  for (std::size_t i = threads; i < sections.size(); ++i) {
    TZEReportTab tab;
    tab.Name = TabName(sections[i].Name);
    tab.Text = sections[i].Value;
    tab.Monospaced = LinedUp(tab.Text);
    tabs.push_back(std::move(tab));
  }
  return tabs;
}

// Removed holds the shown indices whose name is not wanted, in descending order, so removing them
// one by one keeps the rest valid. Inserted holds the wanted indices, ascending, whose name
// survived in none of the kept tabs. For example, shown [a, b, c] and wanted [a, c, d] give
// Removed [1] and Inserted [2].
TZETabChanges SynchroniseTabs(const std::vector<std::u16string>& shown,
                              const std::vector<std::u16string>& wanted) {
  TZETabChanges changes;
  std::vector<std::u16string> kept;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (std::find(wanted.begin(), wanted.end(), shown[i]) == wanted.end())
      changes.Removed.insert(changes.Removed.begin(), static_cast<int>(i));
    else
      kept.push_back(shown[i]);
  }
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (std::find(kept.begin(), kept.end(), wanted[i]) == kept.end())
      changes.Inserted.push_back(static_cast<int>(i));
  return changes;
}
