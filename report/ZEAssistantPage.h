#pragma once
// The rules of an assistant's page that need no window: its geometry, measured through IZEAssistantMetrics;
// when "Continue" can be pressed; the order the focus moves in; the e-mail address test; and what the pages
// left with "Continue" add to the bug report.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ZEAssistant.h"
#include "ZEBoxLayout.h"

// The first three items of every page.
inline constexpr std::size_t kContinueItem = 0;
inline constexpr std::size_t kSkipItem = 1;
inline constexpr std::size_t kCancelItem = 2;
inline constexpr std::size_t kPageButtons = 3;

enum class TZEAssistantFont {
  Button,        // drawn buttons: "Arial" at 15 pixels
  SystemButton,  // system buttons: "Tahoma" at 11 pixels
  Heading,       // bold "Arial" at 15 pixels
  Dialog         // labels, edits and check boxes: "Tahoma" at 11 pixels
};

class IZEAssistantMetrics {
 public:
  virtual ~IZEAssistantMetrics() = default;
  // The width of one line of text.
  virtual int TextWidth(TZEAssistantFont font, std::u16string_view text) const = 0;
  // The height of the text word-wrapped to `width`; one line's height for an empty text.
  virtual int TextHeight(TZEAssistantFont font, std::u16string_view text, int width) const = 0;
};

// The page's client area and what lies in it, in client coordinates.
struct TZEAssistantLayout {
  TZESize Client;
  // By item index; none for an item that takes no room (an invisible button, an item of an unknown class).
  std::vector<std::optional<TZERect>> Items;
  TZERect Heading;
  // The step indicator beside the heading, one mark per page.
  std::vector<TZERect> Steps;
  int ButtonHeight = 0;
};

inline constexpr int kButtonHeight = 32;
inline constexpr int kSystemButtonHeight = 23;
inline constexpr int kStepPitch = 19;
inline constexpr int kStepMark = 13;
// Left and right margin of the heading and the items.
inline constexpr int kPageMargin = 12;
inline constexpr int kItemsTop = 40;

// The layout of `form` as one of `steps` pages.
TZEAssistantLayout LayoutAssistantPage(const TZEAssistantForm& form, std::size_t steps,
                                       const IZEAssistantMetrics& metrics);

// A required edit (enabled, not optional) that is empty, blank or not valid keeps the page from being
// continued.
bool CanContinue(const TZEAssistantForm& form);
// Whether "Continue" is enabled: its own Enabled and the rule above.
bool ContinueEnabled(const TZEAssistantForm& form);

// Whether an item can take the keyboard focus as stored (shown buttons, edits and check boxes, enabled).
bool CanTakeFocus(const TZEFormItem& item);
// The order Tab moves through the items: the page's items top to bottom, then the buttons.
std::vector<std::size_t> TabOrder(const TZEAssistantForm& form);
// The item that gets the focus when the page is shown: the form's active control when it names one that can
// take the focus, else the first item after "Cancel" that can; none when no such item exists.
std::optional<std::size_t> InitialFocus(const TZEAssistantForm& form);

// The e-mail test: the text equals its trimmed form; one "@", not the first character; a "." after it, but
// not directly; no "." at either end, none before the "@" and no two in a row; the local part of letters,
// digits and !#$%&'*+-/=?^_`{|}~, the domain of labels of letters, digits and "-" (not at a label's ends) and
// a top label of two or more characters that is not all digits; letters beyond ASCII are allowed on both
// sides.
bool IsValidEmailAddress(std::u16string_view text);

struct TZEReportField {
  std::u16string Name;
  std::u16string Value;
  friend bool operator==(const TZEReportField&, const TZEReportField&) = default;
};

inline constexpr char16_t kErrorDetailsOutput[] = u"error details";

// What the pages add to the bug report, and the user's error details for the placeholder %errorDetails%.
struct TZEReportAdditions {
  std::vector<TZEReportField> Header;
  std::vector<TZEReportField> Sections;
  std::optional<std::u16string> ErrorDetails;
  friend bool operator==(const TZEReportAdditions&, const TZEReportAdditions&) = default;
};

// Of every page left with "Continue": a one-line edit with an output name and a text becomes a header field;
// a multi-line edit of output type nvoOwnSection becomes a section (a multi-line edit meant for the header is
// a header field); a check box with an output name becomes a header field "yes" or "no". The text given
// under the output name "error details" is also the error details.
TZEReportAdditions AssistantAdditions(const TZEAssistant& assistant);
