/*
 * Lays out an assistant's page and rules on its buttons and focus. LayoutAssistantPage sizes the
 * three buttons from their captions and takes the widest of several minimum widths. It places the
 * heading and step marks, stacks the remaining items downward and sets the buttons along the
 * bottom. CanContinue and ContinueEnabled gate Continue on the page's edits, and TabOrder and
 * InitialFocus order the focus. AssistantAdditions turns the inputs of pages left with Ok into
 * report additions.
 */
#include "ZEAssistantPage.h"

#include <algorithm>

namespace {

constexpr int kButtonPadding = 20;
constexpr int kMinButtonWidth = 85;
constexpr int kMinSystemButtonWidth = 75;
constexpr int kButtonGap = 8;
constexpr int kButtonBottomGap = 9;
// The client's bottom lies this much plus the button height below the lowest item, and the buttons
// sit kButtonBottomGap above it, leaving 24 between that item and the tallest button.
constexpr int kBelowItems = 33;
constexpr int kMinPageWidth = 315;
constexpr int kHeadingTop = 12;
constexpr int kSingleLineEdit = 21;
constexpr int kCheckBoxHeight = 17;
constexpr int kImageSize = 32;
// Room below an item before the next one; a label sits close to the item it names.
constexpr int kGapAfterLabel = 3;
constexpr int kGapAfterItem = 8;

// Empty text and text of only spaces or control characters count as blank.
bool IsBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= u' '; });
}

// Caption width plus padding, raised to the minimum for the kind: a caption 40 wide gives 60,
// raised to 85 for a drawn button or 75 for a system one. An invisible button gets none.
std::optional<int> ButtonWidth(const TZEFormItem& button, const IZEAssistantMetrics& metrics) {
  if (!button.Visible)
    return std::nullopt;
  if (button.NoOwnerDraw)
    return std::max(metrics.TextWidth(TZEAssistantFont::SystemButton, button.Caption) + kButtonPadding,
                    kMinSystemButtonWidth);
  return std::max(metrics.TextWidth(TZEAssistantFont::Button, button.Caption) + kButtonPadding,
                  kMinButtonWidth);
}

// Only a button at a valid index counts, so any other item in the first three places is treated as
// missing.
const TZEFormItem* ItemAt(const TZEAssistantForm& form, std::size_t index) {
  return index < form.Items.size() && form.Items[index].Kind == TZEFormItemKind::Button ? &form.Items[index]
                                                                                        : nullptr;
}

}  // namespace

TZEAssistantLayout LayoutAssistantPage(const TZEAssistantForm& form, std::size_t steps,
                                       const IZEAssistantMetrics& metrics) {
  TZEAssistantLayout layout;
  layout.Items.resize(form.Items.size());

  // The three buttons' widths and heights; a missing or invisible one takes no room.
  int widths[kPageButtons] = {};
  int heights[kPageButtons] = {};
  bool shown[kPageButtons] = {};
  for (std::size_t i = 0; i < kPageButtons; ++i) {
    const TZEFormItem* button = ItemAt(form, i);
    if (!button)
      continue;
    if (const std::optional<int> width = ButtonWidth(*button, metrics)) {
      widths[i] = *width;
      heights[i] = button->NoOwnerDraw ? kSystemButtonHeight : kButtonHeight;
      shown[i] = true;
      layout.ButtonHeight = std::max(layout.ButtonHeight, heights[i]);
    }
  }

  const int headingWidth = metrics.TextWidth(TZEAssistantFont::Heading, form.Message);
  // Three buttons 85 wide give 287, so the 315 minimum wins unless the heading with its step marks
  // or MinWidth needs more.
  const int width =
      std::max({kMinPageWidth, widths[0] + widths[1] + widths[2] + 32, static_cast<int>(form.MinWidth),
                headingWidth + kStepPitch * static_cast<int>(steps) + 36});
  const int itemWidth = width - 2 * kPageMargin;

  layout.Heading = {kPageMargin, kHeadingTop, headingWidth,
                    metrics.TextHeight(TZEAssistantFont::Heading, form.Message, headingWidth + 1)};
  // Step marks start one margin right of the heading and are kStepPitch apart. They are centred on
  // the heading's height, or level with its top when a mark is taller.
  const int stepsLeft = kPageMargin + headingWidth + kPageMargin;
  const int stepTop = layout.Heading.Y + std::max(0, (layout.Heading.Height - kStepMark) / 2);
  for (std::size_t i = 0; i < steps; ++i)
    layout.Steps.push_back({stepsLeft + kStepPitch * static_cast<int>(i), stepTop, kStepMark, kStepMark});

  int y = kItemsTop;
  int reached = kItemsTop;
  // The height of one Dialog line, measured on empty text.
  const int lineHeight = metrics.TextHeight(TZEAssistantFont::Dialog, u"", itemWidth);
  for (std::size_t i = kPageButtons; i < form.Items.size(); ++i) {
    const TZEFormItem& item = form.Items[i];
    int height = 0;
    int gap = kGapAfterItem;
    int itemLeft = kPageMargin;
    int itemRight = width - kPageMargin;
    switch (item.Kind) {
      case TZEFormItemKind::Label:
        height = metrics.TextHeight(TZEAssistantFont::Dialog, item.Caption, itemWidth);
        gap = kGapAfterLabel;
        break;
      case TZEFormItemKind::Edit:
        height = item.Lines > 1 ? std::min(item.Lines, 100) * lineHeight + 8 : kSingleLineEdit;
        break;
      case TZEFormItemKind::CheckBox:
        height = std::max(kCheckBoxHeight, lineHeight + 2);
        break;
      case TZEFormItemKind::Image:
        height = kImageSize;
        itemRight = itemLeft + kImageSize;
        break;
      case TZEFormItemKind::Button:
      case TZEFormItemKind::Other:
        // Extra buttons and unknown items get no rect and leave y unchanged.
        continue;
    }
    y += std::max(0, static_cast<int>(item.Spacing));
    layout.Items[i] = TZERect{itemLeft, y, itemRight - itemLeft, height};
    // reached is the last placed item's bottom, so the gap after it is not counted.
    reached = y + height;
    y = reached + gap;
  }

  layout.Client = {width, layout.ButtonHeight + reached + kBelowItems};
  // All buttons share this bottom edge, so a shorter system button has a lower top.
  const int buttonBottom = layout.Client.Height - kButtonBottomGap;
  std::optional<TZERect> buttons[kPageButtons];
  for (std::size_t i = 0; i < kPageButtons; ++i)
    if (shown[i])
      buttons[i] = TZERect{0, buttonBottom - heights[i], widths[i], heights[i]};
  // Continue sits at the left, and Skip right after it or at the left when Continue is absent.
  // Cancel sits at the right.
  if (buttons[0])
    buttons[0]->X = kButtonGap;
  if (buttons[1])
    buttons[1]->X = buttons[0] ? buttons[0]->Right() + kButtonGap : kButtonGap;
  if (buttons[2])
    buttons[2]->X = width - kButtonGap - widths[2];
  // Without Skip, two system buttons Continue and Cancel are grouped on the right. Both rects
  // being set means both items exist.
  if (buttons[0] && buttons[2] && !buttons[1] && form.Items[kContinueItem].NoOwnerDraw &&
      form.Items[kCancelItem].NoOwnerDraw)
    buttons[0]->X = buttons[2]->X - kButtonGap - widths[0];
  // Slots of missing or invisible buttons stay as resize left them.
  for (std::size_t i = 0; i < kPageButtons && i < form.Items.size(); ++i)
    layout.Items[i] = buttons[i];
  return layout;
}

// Any enabled, non-optional edit whose text is blank or marked invalid blocks Continue. Disabled
// and optional edits never do.
bool CanContinue(const TZEAssistantForm& form) {
  return std::none_of(form.Items.begin(), form.Items.end(), [](const TZEFormItem& item) {
    return item.Kind == TZEFormItemKind::Edit && item.Enabled && !item.Optional &&
           (IsBlank(item.Text) || !item.Valid);
  });
}

bool ContinueEnabled(const TZEAssistantForm& form) {
  const TZEFormItem* button = ItemAt(form, kContinueItem);
  return button && button->Enabled && CanContinue(form);
}

// Buttons must be visible and enabled, and edits and check boxes enabled. Labels, images and
// unknown items never take focus.
bool CanTakeFocus(const TZEFormItem& item) {
  switch (item.Kind) {
    case TZEFormItemKind::Button:
      return item.Visible && item.Enabled;
    case TZEFormItemKind::Edit:
    case TZEFormItemKind::CheckBox:
      return item.Enabled;
    default:
      return false;
  }
}

// Page edits and check boxes in item order come first, then the buttons among the first three.
// Enabled and visible states are not consulted.
std::vector<std::size_t> TabOrder(const TZEAssistantForm& form) {
  std::vector<std::size_t> order;
  for (std::size_t i = kPageButtons; i < form.Items.size(); ++i)
    if (form.Items[i].Kind == TZEFormItemKind::Edit || form.Items[i].Kind == TZEFormItemKind::CheckBox)
      order.push_back(i);
  for (std::size_t i = 0; i < kPageButtons && i < form.Items.size(); ++i)
    if (form.Items[i].Kind == TZEFormItemKind::Button)
      order.push_back(i);
  return order;
}

// ActiveControl is matched by exact name among all items, buttons included. Failing that, the
// first focusable item after the buttons is used, so the fallback never picks a button.
std::optional<std::size_t> InitialFocus(const TZEAssistantForm& form) {
  if (!form.ActiveControl.empty())
    for (std::size_t i = 0; i < form.Items.size(); ++i)
      if (form.Items[i].Name == form.ActiveControl && CanTakeFocus(form.Items[i]))
        return i;
  for (std::size_t i = kPageButtons; i < form.Items.size(); ++i)
    if (CanTakeFocus(form.Items[i]))
      return i;
  return std::nullopt;
}

namespace {

bool IsAsciiLetterOrDigit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Letters beyond ASCII; the Latin-1 controls and punctuation, the no-break space, the general punctuation
// block (spaces, separators, directional marks) and the byte order mark are none.
bool IsWideLetter(char16_t c) {
  return c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x206F) && c != 0xFEFF && c != 0x3000;
}

bool IsLocalCharacter(char16_t c) {
  return IsAsciiLetterOrDigit(c) || IsWideLetter(c) ||
         std::u16string_view(u"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u16string_view::npos;
}

// Each dot-separated label must be 1 to 63 letters, digits, wide letters or hyphens, with no
// hyphen at either end. "mail.example.com" passes, but "host.123" and "a.b.c" fail on the top
// label.
bool IsValidDomain(std::u16string_view domain) {
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = domain.find(u'.', start);
    const std::u16string_view label = domain.substr(start, dot - start);
    if (label.empty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
      return false;
    for (const char16_t c : label)
      if (!IsAsciiLetterOrDigit(c) && !IsWideLetter(c) && c != u'-')
        return false;
    if (dot == std::u16string_view::npos) {
      // The top label names a domain, not a number.
      return label.size() >= 2 &&
             !std::all_of(label.begin(), label.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    }
    start = dot + 1;
  }
}

}  // namespace

// The whole text may hold at most 254 characters, with no blank or control character at either
// end, and exactly one '@' that is not first.
bool IsValidEmailAddress(std::u16string_view text) {
  if (text.empty() || text.size() > 254 || text.front() <= u' ' || text.back() <= u' ')
    return false;
  const std::size_t at = text.find(u'@');
  if (at == std::u16string_view::npos || at == 0 || text.find(u'@', at + 1) != std::u16string_view::npos)
    return false;
  const std::u16string_view local = text.substr(0, at);
  const std::u16string_view domain = text.substr(at + 1);
  if (domain.find(u'.') == std::u16string_view::npos || text.front() == u'.' || text.back() == u'.' ||
      domain.front() == u'.' || local.back() == u'.' || local.size() > 64 ||
      text.find(u"..") != std::u16string_view::npos)
    return false;
  return std::all_of(local.begin(), local.end(), IsLocalCharacter) && IsValidDomain(domain);
}

TZEReportAdditions AssistantAdditions(const TZEAssistant& assistant) {
  TZEReportAdditions additions;
  for (const TZEAssistantForm& form : assistant.Forms) {
    // Only forms left with Ok count, and only their items after the buttons.
    if (form.Result != TNVModalResult::nvmOk)
      continue;
    for (std::size_t i = kPageButtons; i < form.Items.size(); ++i) {
      const TZEFormItem& item = form.Items[i];
      if (item.OutputName.empty())
        continue;
      if (item.Kind == TZEFormItemKind::CheckBox) {
        // A check box always adds a header line, "yes" or "no", but an edit adds one only when its
        // text is not blank.
        additions.Header.push_back({item.OutputName, item.Checked ? u"yes" : u"no"});
      } else if (item.Kind == TZEFormItemKind::Edit && !IsBlank(item.Text)) {
        if (item.OutputName == kErrorDetailsOutput)
          additions.ErrorDetails = item.Text;
        // A single-line edit with nvoOwnSection still goes to the header.
        if (item.Lines > 1 && item.OutputType == TNVOutputType::nvoOwnSection)
          additions.Sections.push_back({item.OutputName, item.Text});
        else
          additions.Header.push_back({item.OutputName, item.Text});
      }
    }
  }
  return additions;
}
