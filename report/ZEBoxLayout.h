#pragma once
// The arithmetic of the exception box, free of the window system: its texts, which buttons it shows and which
// one counts down, where every part goes, how owner-drawn buttons are coloured and faded, and the tabs of the
// report view. The box measures text through IZEBoxTextMetrics, so that all of it runs on the host.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZESettings.h"

enum class TZEBoxKind { Full, Detail, Simple };

// Images 0..6 are the buttons' (TZEButton); these two follow them.
constexpr int kZEImageCantContinue = 7;
constexpr int kZEImageBig = 8;
constexpr int kZEButtonCount = 7;

// The line break of the box's message: after every ". " whose full stop stands at a position from 20 to the
// length minus 10 (counted from 1), the space becomes CR LF.
std::u16string BreakBoxMessage(std::u16string_view message);

// The automatic (countdown) button of a full box, in this order of precedence: close, restart, continue.
struct TZEAutomaticInput {
  bool CloseRuleHolds = false;
  bool CloseEnabled = false;
  bool RestartRuleHolds = false;
  bool RestartEnabled = false;
  bool AutoContinue = false;
  bool ContinueEnabled = false;
  bool CanContinue = false;
};
std::optional<TZEButton> AutomaticButton(const TZEAutomaticInput& input);

// What closing the window (its close button, Alt+F4, Escape) does: the action of a button.
struct TZECloseInput {
  int FocusedBtn = 0;
  TZEBoxKind Kind = TZEBoxKind::Full;
  bool ContinueExists = false;
  bool RestartExists = false;
  bool CloseExists = false;
  bool CanContinue = false;
};
TZEButton ButtonForClosing(const TZECloseInput& input);

struct TZESize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TZESize&, const TZESize&) = default;
};

struct TZERect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return X + Width; }
  int Bottom() const { return Y + Height; }
  friend bool operator==(const TZERect&, const TZERect&) = default;
};

// Text measuring in the box's dialog font.
class IZEBoxTextMetrics {
 public:
  virtual ~IZEBoxTextMetrics() = default;
  // The width of a one-line caption ("&" marks the access key and takes no room).
  virtual int CaptionWidth(std::u16string_view caption) const = 0;
  // The size of `text` word-wrapped to `width`.
  virtual TZESize WrappedSize(std::u16string_view text, int width) const = 0;
};

struct TZEBoxLayoutInput {
  TZEBoxKind Kind = TZEBoxKind::Full;
  bool ReportView = false;
  bool UglyBtns = false;
  bool HasIcon = false;
  // By TZEButton; an invisible button has no caption that counts.
  std::array<bool, kZEButtonCount> Visible{};
  std::array<std::u16string, kZEButtonCount> Captions;
  std::u16string Text;
  TZESize Screen;
  int CaptionHeight = 0;
  // Sizing frame less dialog frame, per side (the report view is resizable).
  int SizingFrameExtra = 0;
};

struct TZEBoxLayout {
  int ButtonHeight = 0;
  bool ColumnMode = false;
  int Rows = 0;
  std::array<std::optional<TZERect>, kZEButtonCount> Buttons;
  std::optional<TZERect> Icon;
  TZERect Text;
  // The window's outer size, and its place centred on the screen; also the smallest size it may be given.
  TZESize Window;
  int Left = 0;
  int Top = 0;
  // The separator line and its label text below the buttons; none in the simple box.
  std::optional<int> LinkLineY;
  // The report view's tab control.
  std::optional<TZERect> Tabs;
};

TZEBoxLayout LayoutExceptionBox(const TZEBoxLayoutInput& input, const IZEBoxTextMetrics& metrics);

// Where a window of the report view goes after the box changed size by (dx, dy): the right-hand buttons and
// the label line move by dx, the tabs grow by both.
void ResizeReportView(TZEBoxLayout& layout, int dx, int dy);

// Colours as 0x00BBGGRR.
// The face of an owner-drawn button: each channel lightened by `amount`, or darkened when at least two
// channels are 241 or more; unchanged on a display of 14 bits per pixel or fewer.
std::uint32_t AdjustButtonFace(std::uint32_t colour, int amount, int bitsPerPixel);
// Step `step` of 8 from `from` to `to`, each channel mixed on its own.
std::uint32_t FadeColour(std::uint32_t from, std::uint32_t to, int step);
// A pixel of an image with alpha (0xAARRGGBB as a DIB holds it) blended onto a background pixel (same layout,
// alpha ignored); the result has alpha 0.
std::uint32_t BlendPixel(std::uint32_t background, std::uint32_t image);
// Where an owner-drawn button's caption starts.
int ButtonCaptionX(int buttonWidth, int textWidth);

// The countdown line's position in a button `width` wide, `elapsed` ms after the start of a countdown of
// `delaySeconds`; system-drawn buttons keep 5 pixels at either side free.
int CountdownPosition(std::int64_t elapsedMs, int width, int delaySeconds, bool ownerDrawn);
// Whether the countdown line reached the end, so that the button fires.
bool CountdownReached(int position, int width, bool ownerDrawn);

// The tabs of the report view and what each one shows.
struct TZEReportItem {
  std::u16string Name;
  std::u16string Value;
  friend bool operator==(const TZEReportItem&, const TZEReportItem&) = default;
};
struct TZEReportTab {
  std::u16string Name;
  // The general tab shows the header fields in two columns; the others show Text.
  bool Columns = false;
  std::vector<TZEReportItem> Rows;
  std::u16string Text;
  // Lined-up content (or a placeholder) reads best in the fixed font.
  bool Monospaced = false;
  friend bool operator==(const TZEReportTab&, const TZEReportTab&) = default;
};
std::vector<TZEReportTab> ReportTabs(const std::vector<TZEReportItem>& header,
                                     const std::vector<TZEReportItem>& sections);

// How the tabs shown change into new ones: which to remove (indexes in the old list, highest first) and which
// to insert (indexes in the new list, lowest first), keeping the tabs that stay.
struct TZETabChanges {
  std::vector<int> Removed;
  std::vector<int> Inserted;
};
TZETabChanges SynchroniseTabs(const std::vector<std::u16string>& shown,
                              const std::vector<std::u16string>& wanted);
