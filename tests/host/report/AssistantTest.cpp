// The save assistant's portable side: its pages as the program is built with them, their geometry, the
// e-mail test, the contact page's routine, what the pages add to the report, and the inputs remembered from
// one assistant to the next.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeSystem.h"
#include "ResourceBytes.h"
#include "ZEAssistantActions.h"
#include "ZEAssistantForm.h"
#include "ZEAssistantPage.h"
#include "ZEException.h"
#include "ZESettings.h"
#include "stream/BinaryStream.h"

namespace {

using enum TZEFormItemKind;
using enum TNVModalResult;

// Reads one form from the program's built resources. An unreadable resource adds a non-fatal
// failure and returns a default form, so the test carries on and fails on its comparisons.
TZEAssistantForm BuiltForm(const char16_t* resource) {
  const TBytes bytes = BuiltFormResources().at(resource);
  std::optional<TZEAssistantForm> form = ReadAssistantForm(bytes.data(), bytes.size());
  if (!form)
    ADD_FAILURE() << "the built form cannot be read";
  return form.value_or(TZEAssistantForm{});
}

// These helpers set only the fields given, so comparing against them also checks that every other
// property keeps its default.
TZEFormItem ButtonItem(const char16_t* name, const char16_t* caption, bool enabled) {
  return {.Kind = Button, .Name = name, .Caption = caption, .Enabled = enabled};
}
TZEFormItem LabelItem(const char16_t* name, const char16_t* caption) {
  return {.Kind = Label, .Name = name, .Caption = caption};
}

TEST(AssistantForms, TheBuiltPagesHoldTheirItemsWithEveryProperty) {
  // Contact page item indices are 0 Continue, 1 Skip (disabled), 2 Cancel, 3 label, 4 name edit
  // (optional), 5 label, 6 e-mail edit (required) and 7 the remember check box.
  const TZEAssistantForm contact = BuiltForm(u"TZECONTACTFORM");
  EXPECT_EQ(contact.Name, u"ContactForm");
  EXPECT_EQ(contact.ClassName, u"TZEContactForm");
  EXPECT_EQ(contact.Message, u"Contact Information");
  EXPECT_EQ(contact.OnAction, u"zefExcept.HandleContactForm");
  EXPECT_EQ(contact.MinWidth, 0);
  EXPECT_EQ(contact.Timer, 0);
  EXPECT_EQ(contact.Items,
            (std::vector<TZEFormItem>{
                ButtonItem(u"ContinueBtn", u"Continue", true),
                ButtonItem(u"SkipBtn", u"Skip", false),
                ButtonItem(u"CancelBtn", u"Cancel", true),
                LabelItem(u"Label1", u"your name:"),
                {.Kind = Edit, .OutputName = u"contact name", .Name = u"NameEdit", .Optional = true},
                LabelItem(u"Label2", u"your email:"),
                {.Kind = Edit, .OutputName = u"contact email", .Name = u"EmailEdit"},
                {.Kind = CheckBox, .Name = u"MemCheck", .Caption = u"remember me"}}));

  const TZEAssistantForm details = BuiltForm(u"TZEDETAILSFORM");
  EXPECT_EQ(details.ClassName, u"TZEDetailsForm");
  EXPECT_EQ(details.Message, u"Error Details");
  EXPECT_EQ(details.OnAction, u"");
  // The details memo is nine lines tall and writes into its own section rather than the header.
  EXPECT_EQ(details.Items,
            (std::vector<TZEFormItem>{ButtonItem(u"ContinueBtn", u"Continue", true),
                                      ButtonItem(u"SkipBtn", u"Skip", true),
                                      ButtonItem(u"CancelBtn", u"Cancel", true),
                                      LabelItem(u"Label1", u"what were you doing when the error occurred?"),
                                      {.Kind = Edit,
                                       .OutputName = u"error details",
                                       .Name = u"DetailsMemo",
                                       .Lines = 9,
                                       .OutputType = TNVOutputType::nvoOwnSection}}));
}

TEST(AssistantForms, EachClassReadsItsOwnPropertiesAndPassesOverTheRest) {
  // Builds a stream value whose type decides which of its fields matters.
  auto value = [](TValueType type, std::int32_t integer = 0, std::string bytes = {}) {
    TStreamValue v;
    v.Type = type;
    v.Integer = integer;
    v.Bytes = std::move(bytes);
    return v;
  };
  const TStreamValue yes = value(TValueType::vaTrue);
  // Each child carries properties its class reads next to ones it passes over: a button's Lines,
  // an image's Caption, and a TPanel that becomes an Other item keeping only its name. The
  // lower-case "message" still sets Message.
  const TStreamObject description{
      "TZEScreenForm",
      "ScreenForm",
      {{"message", value(TValueType::vaString, 0, "Shot")},
       {"MinWidth", value(TValueType::vaInt16, 420)},
       {"Timer", value(TValueType::vaInt32, 1500)},
       {"OnAction", value(TValueType::vaIdent, 0, "zefExcept.HandleScreenshotForm")},
       {"ActiveControl", value(TValueType::vaIdent, 0, "Check")}},
      {{"INVButton",
        "Go",
        {{"NoOwnerDraw", yes},
         {"Visible", value(TValueType::vaFalse)},
         {"Lines", value(TValueType::vaInt8, 3)}},
        {}},
       {"INVImage", "Picture", {{"Caption", value(TValueType::vaString, 0, "x")}}, {}},
       {"INVCheckBox",
        "Check",
        {{"Checked", yes},
         {"OutputName", value(TValueType::vaString, 0, "copy")},
         {"Spacing", value(TValueType::vaInt8, 6)}},
        {}},
       // A value of the wrong type leaves the default.
       {"INVEdit",
        "Memo",
        {{"Colored", yes},
         {"Valid", value(TValueType::vaFalse)},
         {"Lines", value(TValueType::vaString, 0, "4")},
         {"Text", value(TValueType::vaString, 0, "draft")},
         {"OutputType", value(TValueType::vaIdent, 0, "nvoOwnSection")}},
        {}},
       {"TPanel", "Unknown", {{"Caption", value(TValueType::vaString, 0, "y")}}, {}}}};
  // Reading from a parsed description returns the form directly, with no optional.
  const TZEAssistantForm form = ReadAssistantForm(description);
  EXPECT_EQ(form.Message, u"Shot");
  EXPECT_EQ(form.MinWidth, 420);
  EXPECT_EQ(form.Timer, 1500);
  EXPECT_EQ(form.OnAction, u"zefExcept.HandleScreenshotForm");
  EXPECT_EQ(form.ActiveControl, u"Check");
  EXPECT_EQ(form.Items,
            (std::vector<TZEFormItem>{
                {.Kind = Button, .Name = u"Go", .Visible = false, .NoOwnerDraw = true},
                {.Kind = Image, .Name = u"Picture"},
                {.Kind = CheckBox, .OutputName = u"copy", .Checked = true, .Name = u"Check", .Spacing = 6},
                {.Kind = Edit,
                 .Text = u"draft",
                 .Name = u"Memo",
                 .Valid = false,
                 .Colored = true,
                 .OutputType = TNVOutputType::nvoOwnSection},
                {.Kind = Other, .Name = u"Unknown"}}));

  // Cutting three bytes from the end makes the byte reader fail instead of returning a partial
  // form.
  TBytes damaged = BuiltFormResources().at(u"TZECONTACTFORM");
  damaged.resize(damaged.size() - 3);
  EXPECT_FALSE(ReadAssistantForm(damaged.data(), damaged.size()));
  // Here the resource name is "TZE" followed by the form name in capitals.
  EXPECT_EQ(FormResourceName(u"ContactForm"), u"TZECONTACTFORM");
}

// Every character is as wide as its font says; a text wraps at whole characters; lines are 13 pixels high in
// the dialog font and 17 in the others.
class TFixedMetrics final : public IZEAssistantMetrics {
 public:
  // Character widths are 8 for buttons, 9 for the heading and 6 for everything else.
  static int CharWidth(TZEAssistantFont font) {
    switch (font) {
      case TZEAssistantFont::Button:
        return 8;
      case TZEAssistantFont::Heading:
        return 9;
      default:
        return 6;
    }
  }
  int TextWidth(TZEAssistantFont font, std::u16string_view text) const override {
    return CharWidth(font) * static_cast<int>(text.size());
  }
  int TextHeight(TZEAssistantFont font, std::u16string_view text, int width) const override {
    const int lineHeight = font == TZEAssistantFont::Dialog ? 13 : 17;
    // At least one character fits per line, even when the width is below one character, and an
    // empty text still takes one line. For example, 50 dialog characters in 291 pixels fit 48 per
    // line, so they take 2 lines, or 26 pixels.
    const int perLine = std::max(1, width / CharWidth(font));
    const int lines = std::max<int>(1, (static_cast<int>(text.size()) + perLine - 1) / perLine);
    return lines * lineHeight;
  }
};

TEST(AssistantPages, TheBuiltPagesLayOutTheirItemsFromY40AndTheButtonsAlongTheBottom) {
  const TFixedMetrics metrics;
  const TZEAssistantLayout contact = LayoutAssistantPage(BuiltForm(u"TZECONTACTFORM"), 2, metrics);
  // Items end at y 147 (the check box at 130 plus 17). Buttons start 24 lower at 171, are 32 high,
  // and 9 is left below: 147 + 24 + 32 + 9 = 212.
  EXPECT_EQ(contact.Client, (TZESize{315, 32 + 147 + 33}));
  EXPECT_EQ(contact.ButtonHeight, 32);
  // Labels are 13 high and followed by a 3-pixel gap. One-line edits are 13 + 8 = 21 high and
  // followed by 8. Items span 12 to 303, leaving 12 on each side of the 315 width. The drawn
  // buttons are 85 wide, with Cancel right-aligned at 315 − 8 − 85 = 222.
  EXPECT_EQ(contact.Items, (std::vector<std::optional<TZERect>>{
                               TZERect{8, 171, 85, 32}, TZERect{101, 171, 85, 32}, TZERect{222, 171, 85, 32},
                               TZERect{12, 40, 291, 13}, TZERect{12, 56, 291, 21}, TZERect{12, 85, 291, 13},
                               TZERect{12, 101, 291, 21}, TZERect{12, 130, 291, 17}}));
  // "Contact Information" is 19 characters at 9 pixels each.
  EXPECT_EQ(contact.Heading, (TZERect{12, 12, 19 * 9, 17}));
  // One 13 x 13 box per step. The first sits 12 right of the heading (12 + 171 + 12 = 195), and
  // each next one is 19 further on.
  EXPECT_EQ(contact.Steps, (std::vector<TZERect>{{195, 14, 13, 13}, {214, 14, 13, 13}}));

  const TZEAssistantLayout details = LayoutAssistantPage(BuiltForm(u"TZEDETAILSFORM"), 2, metrics);
  EXPECT_EQ(details.Client, (TZESize{315, 32 + 181 + 33}));
  EXPECT_EQ(details.Items[3], (TZERect{12, 40, 291, 13}));
  // Nine dialog lines of 13 plus 8, so the page grows by 34 over the contact page.
  EXPECT_EQ(details.Items[4], (TZERect{12, 56, 291, 9 * 13 + 8}));
}

TEST(AssistantPages, TheWidthFollowsButtonsMinWidthAndHeadingAndSystemButtonsAreSmaller) {
  const TFixedMetrics metrics;
  struct TCase {
    const char* What;
    void (*Change)(TZEAssistantForm& form);
    std::size_t Steps;
    int Width;
    int Height;
    std::vector<std::optional<TZERect>> Buttons;
  };
  const std::vector<TCase> cases = {
      {"long caption",
       [](TZEAssistantForm& f) { f.Items[0].Caption = u"Continue with the next page"; },
       2,
       438,
       212,
       {TZERect{8, 171, 236, 32}, TZERect{252, 171, 85, 32}, TZERect{345, 171, 85, 32}}},
      {"minimum width",
       [](TZEAssistantForm& f) { f.MinWidth = 500; },
       2,
       500,
       212,
       {TZERect{8, 171, 85, 32}, TZERect{101, 171, 85, 32}, TZERect{407, 171, 85, 32}}},
      {"long heading, three steps",
       [](TZEAssistantForm& f) { f.Message = u"A rather long heading for this page"; },
       3,
       315 + 57 + 36,
       212,
       {TZERect{8, 171, 85, 32}, TZERect{101, 171, 85, 32}, TZERect{315, 171, 85, 32}}},
      {"system buttons, no skip",
       [](TZEAssistantForm& f) {
         f.Items[0].NoOwnerDraw = f.Items[2].NoOwnerDraw = true;
         f.Items[1].Visible = false;
       },
       2,
       315,
       203,
       {TZERect{149, 171, 75, 23}, std::nullopt, TZERect{232, 171, 75, 23}}},
      {"drawn buttons, no skip",
       [](TZEAssistantForm& f) { f.Items[1].Visible = false; },
       2,
       315,
       212,
       {TZERect{8, 171, 85, 32}, std::nullopt, TZERect{222, 171, 85, 32}}},
      {"one system button",
       [](TZEAssistantForm& f) { f.Items[2].NoOwnerDraw = true; },
       2,
       315,
       212,
       {TZERect{8, 171, 85, 32}, TZERect{101, 171, 85, 32}, TZERect{232, 180, 75, 23}}},
      {"spacing",
       [](TZEAssistantForm& f) { f.Items[7].Spacing = 10; },
       2,
       315,
       222,
       {TZERect{8, 181, 85, 32}, TZERect{101, 181, 85, 32}, TZERect{222, 181, 85, 32}}},
  };
  for (const TCase& c : cases) {
    TZEAssistantForm form = BuiltForm(u"TZECONTACTFORM");
    c.Change(form);
    const TZEAssistantLayout layout = LayoutAssistantPage(form, c.Steps, metrics);
    EXPECT_EQ(layout.Client, (TZESize{c.Width, c.Height})) << c.What;
    // Only the first three items are compared, which are the buttons.
    EXPECT_EQ(std::vector<std::optional<TZERect>>(layout.Items.begin(), layout.Items.begin() + 3), c.Buttons)
        << c.What;
  }
}

TEST(AssistantPages, ContinueWaitsForEveryRequiredEditAndTabGoesThroughItemsThenButtons) {
  TZEAssistantForm form = BuiltForm(u"TZECONTACTFORM");
  EXPECT_FALSE(ContinueEnabled(form));  // the address is required
  form.Items[6].Text = u"jo@example.com";
  EXPECT_TRUE(ContinueEnabled(form));  // the name is optional
  form.Items[6].Valid = false;
  EXPECT_FALSE(ContinueEnabled(form));
  form.Items[6].Valid = true;
  // Text that is only blanks counts as empty.
  form.Items[6].Text = u"  \t";
  EXPECT_FALSE(CanContinue(form));
  form.Items[6].Enabled = false;  // an edit the user cannot fill holds nothing up
  EXPECT_TRUE(CanContinue(form));
  form.Items[0].Enabled = false;
  // ContinueEnabled also needs the Continue button itself to be enabled, which CanContinue does
  // not look at.
  EXPECT_FALSE(ContinueEnabled(form));

  const TZEAssistantForm contact = BuiltForm(u"TZECONTACTFORM");
  // Labels 3 and 5 take no focus, and the buttons come after the inputs.
  EXPECT_EQ(TabOrder(contact), (std::vector<std::size_t>{4, 6, 7, 0, 1, 2}));
  // With no ActiveControl, the focus goes to the first item in tab order.
  EXPECT_EQ(InitialFocus(contact), 4u);
  TZEAssistantForm active = contact;
  active.ActiveControl = u"MemCheck";
  EXPECT_EQ(InitialFocus(active), 7u);
  active.ActiveControl = u"Label1";  // a label cannot take the focus
  EXPECT_EQ(InitialFocus(active), 4u);
  active.Items[4].Enabled = false;
  // A disabled item is passed over, so the focus moves on to the e-mail edit.
  EXPECT_EQ(InitialFocus(active), 6u);
}

TEST(AssistantPages, EmailAddresses) {
  // Letters outside ASCII are accepted. Any blank, a line break, an empty part, a stray dot, a
  // second '@', parentheses, an underscore or edge hyphen in the domain, and a one-letter last
  // label are refused.
  const std::vector<std::pair<const char16_t*, bool>> cases = {
      {u"jo@example.com", true},
      {u"first.last+tag@mail.example.org", true},
      {u"o'neil_1@example.co", true},
      {u"j\u00fcrgen@ex\u00e4mple.de", true},
      {u"a@b.cd", true},
      {u"", false},
      {u" jo@example.com", false},
      {u"jo@example.com ", false},
      {u"jo@example.com\r\n", false},
      {u"@example.com", false},
      {u"jo.example.com", false},
      {u"jo@example", false},
      {u"jo.x@example", false},
      {u"jo@.example.com", false},
      {u".jo@example.com", false},
      {u"jo@example.com.", false},
      {u"jo.@example.com", false},
      {u"jo..x@example.com", false},
      {u"jo@example..com", false},
      {u"jo@@example.com", false},
      {u"jo@ex@ample.com", false},
      {u"jo x@example.com", false},
      {u"jo\u00a0x@example.com", false},
      {u"jo(x)@example.com", false},
      {u"jo@exa_mple.com", false},
      {u"jo@-example.com", false},
      {u"jo@example-.com", false},
      {u"jo@example.c", false},
      {u"jo@10.0.0.1", false},
  };
  for (const auto& [address, valid] : cases)
    EXPECT_EQ(IsValidEmailAddress(address), valid)
        << std::string(address, address + std::char_traits<char16_t>::length(address)).size();
}

// Counts writes and forgets so the test can see whether closing the page touched the store.
class TFakeContacts final : public IZEContactStore {
 public:
  TZEContact Stored;
  int Writes = 0;
  int Forgets = 0;
  TZEContact Read() override { return Stored; }
  void Write(const std::u16string& name, const std::u16string& email) override {
    Stored = {name, email};
    ++Writes;
  }
  void Forget() override {
    Stored = {};
    ++Forgets;
  }
};

TEST(ContactPage, FilledFromTheRememberedDataItChecksTheAddressAndRemembersOrForgetsOnContinue) {
  TFakeContacts contacts;
  // An unknown handler name gives no action. The contact handler below is found even though its
  // name's case differs.
  ASSERT_FALSE(AssistantAction(u"zefExcept.HandleScreenshotForm", contacts));
  const std::unique_ptr<IZEAssistantAction> action =
      AssistantAction(u"ZEFEXCEPT.handleContactForm", contacts);
  ASSERT_TRUE(action);

  // Nothing remembered: the page stays empty, the focus goes to its first item.
  TZEAssistantForm empty = BuiltForm(u"TZECONTACTFORM");
  // Created returns false when nothing is remembered.
  EXPECT_FALSE(action->Created(empty));
  EXPECT_EQ(empty.Items[4].Text, u"");
  EXPECT_FALSE(empty.Items[7].Checked);
  EXPECT_FALSE(ContinueEnabled(empty));
  empty.Items[6].Text = u"jo@example";
  // Changed gets the index of the item that changed, and only a change to item 6 revalidates the
  // address.
  action->Changed(empty, 6);
  EXPECT_FALSE(empty.Items[6].Valid);
  empty.Items[6].Text = u"jo@example.com";
  action->Changed(empty, 6);
  EXPECT_TRUE(ContinueEnabled(empty));
  empty.Items[6].Text = u"jo@";
  action->Changed(empty, 4);  // only the address is checked
  EXPECT_TRUE(empty.Items[6].Valid);

  struct TCase {
    TZEContact Stored;
    std::u16string Name;
    std::u16string Email;
    bool ContinueEnabled;
  };
  // Whatever is stored is filled in and the remember box is ticked. A stored address that fails
  // the check is shown but keeps Continue disabled.
  for (const TCase& c : {TCase{{u"Jo", u"jo@example.com"}, u"Jo", u"jo@example.com", true},
                         TCase{{std::nullopt, u"jo@example.com"}, u"", u"jo@example.com", true},
                         TCase{{u"Jo", std::nullopt}, u"Jo", u"", false},
                         TCase{{u"Jo", u"not an address"}, u"Jo", u"not an address", false}}) {
    contacts.Stored = c.Stored;
    TZEAssistantForm form = BuiltForm(u"TZECONTACTFORM");
    // Created returns true even when only one of the two values was stored.
    EXPECT_TRUE(action->Created(form)) << c.Email.size();
    EXPECT_EQ(form.Items[4].Text, c.Name);
    EXPECT_EQ(form.Items[6].Text, c.Email);
    EXPECT_TRUE(form.Items[7].Checked);
    EXPECT_EQ(ContinueEnabled(form), c.ContinueEnabled) << c.Name.size() << " " << c.Email.size();
  }

  TZEAssistantForm form = BuiltForm(u"TZECONTACTFORM");
  form.Items[4].Text = u"Ann";
  form.Items[6].Text = u"ann@example.com";
  // Resets the counters. Skip and Cancel then leave the store untouched.
  contacts = {};
  action->Closed(form, nvmSkip);
  action->Closed(form, nvmCancel);
  EXPECT_EQ(contacts.Writes + contacts.Forgets, 0);
  form.Items[7].Checked = true;
  // OK with the box ticked writes both values. OK with it cleared forgets them.
  action->Closed(form, nvmOk);
  EXPECT_EQ(contacts.Writes, 1);
  EXPECT_EQ(contacts.Stored.Name, u"Ann");
  EXPECT_EQ(contacts.Stored.Email, u"ann@example.com");
  form.Items[7].Checked = false;
  action->Closed(form, nvmOk);
  EXPECT_EQ(contacts.Forgets, 1);
  EXPECT_FALSE(contacts.Stored.Name || contacts.Stored.Email);
}

// Fills the address and the details text, then sets each page's result as given.
TZEAssistant SaveAssistant(TNVModalResult contact, TNVModalResult details) {
  TZEAssistant assistant{
      u"SaveAssistant", u"Save Assistant", {BuiltForm(u"TZECONTACTFORM"), BuiltForm(u"TZEDETAILSFORM")}};
  assistant.Forms[0].Items[6].Text = u"jo@example.com";
  assistant.Forms[1].Items[4].Text = u"I pressed\r\nthe button";
  assistant.Forms[0].Result = contact;
  assistant.Forms[1].Result = details;
  return assistant;
}

TEST(AssistantAdditions, PagesLeftWithContinueAddHeaderFieldsAndSections) {
  const TZEReportField email{u"contact email", u"jo@example.com"};
  const TZEReportField details{u"error details", u"I pressed\r\nthe button"};
  struct TCase {
    TNVModalResult Contact;
    TNVModalResult Details;
    TZEReportAdditions Expected;
  };
  const std::u16string typed = details.Value;
  // Only pages left with OK contribute. The e-mail becomes a header field. The details memo, meant
  // for its own section, becomes a section, and its text is also returned as the last part.
  for (const TCase& c :
       {TCase{nvmOk, nvmOk, {{email}, {details}, typed}}, TCase{nvmOk, nvmSkip, {{email}, {}, std::nullopt}},
        TCase{nvmSkip, nvmOk, {{}, {details}, typed}}, TCase{nvmSkip, nvmSkip, {}}})
    EXPECT_EQ(AssistantAdditions(SaveAssistant(c.Contact, c.Details)), c.Expected)
        << static_cast<int>(c.Contact) << " " << static_cast<int>(c.Details);

  // A name; a check box with an output name says yes or no, one without says nothing; a blank text and a
  // multi-line edit meant for the header.
  TZEAssistant more = SaveAssistant(nvmOk, nvmOk);
  more.Forms[0].Items[4].Text = u"Jo";
  more.Forms[0].Items[7].Checked = true;
  TZEFormItem copy{.Kind = CheckBox, .OutputName = u"send a copy", .Name = u"CopyCheck"};
  more.Forms[0].Items.push_back(copy);
  more.Forms[1].Items[4].Text = u" \r\n ";
  TZEFormItem note{.Kind = Edit, .OutputName = u"note", .Text = u"one\r\ntwo", .Name = u"Note", .Lines = 2};
  more.Forms[1].Items.push_back(note);
  // Fields come in page and item order. The blank details text adds neither a section nor the last
  // part. A multi-line text meant for the header keeps its line breaks.
  EXPECT_EQ(AssistantAdditions(more),
            (TZEReportAdditions{
                {{u"contact name", u"Jo"}, email, {u"send a copy", u"no"}, {u"note", u"one\r\ntwo"}},
                {},
                std::nullopt}));
}

TEST(AssistantAdditions, GetAssistantLoadsThePagesAndRestoresTheInputsOfTheLastOne) {
  // A fake system whose executable carries the built settings and form resources.
  TFakeSystem system;
  system.Modules[kExecutable].Resource = BuiltSettingsResource();
  system.Modules[kExecutable].RcData = BuiltFormResources();
  const auto registry = std::make_shared<TZESettingsRegistry>(system);
  const auto main = TIZESettings::CreateMain(system, registry);

  std::optional<TZEAssistant> first = main->GetAssistant(u"SaveAssistant");
  ASSERT_TRUE(first);
  ASSERT_EQ(first->Forms.size(), 2u);
  EXPECT_EQ(first->Forms[0], BuiltForm(u"TZECONTACTFORM"));
  EXPECT_EQ(first->Forms[1].Name, u"DetailsForm");
  EXPECT_EQ(first->Forms[1].Items, BuiltForm(u"TZEDETAILSFORM").Items);

  first->Forms[0].Items[4].Text = u"Jo";
  first->Forms[0].Items[6].Text = u"jo@example.com";
  first->Forms[1].Items[4].Text = u"clicked";
  // FillFormCache remembers the inputs through the shared main settings, so a second exception
  // created from main gets them back in GetAssistant.
  TIZEException::Create(main, u"E", u"first")->FillFormCache(*first);
  const std::optional<TZEAssistant> again =
      TIZEException::Create(main, u"E", u"second")->GetAssistant(u"SaveAssistant");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Forms[0].Items[4].Text, u"Jo");
  EXPECT_EQ(again->Forms[0].Items[6].Text, u"jo@example.com");
  EXPECT_EQ(again->Forms[1].Items[4].Text, u"clicked");

  // A page whose resource is missing or damaged is left out; the names are found regardless of case.
  system.Modules[kExecutable].RcData.erase(u"TZECONTACTFORM");
  system.Modules[kExecutable].RcData[u"TZEDETAILSFORM"].resize(10);
  // The setting is read here as the assistant name, its caption and its pages, separated by '|'.
  main->SetPropStr("Assistant4", u"OwnAssistant|Own|contactform|detailsForm|ScrShotForm");
  system.Modules[kExecutable].RcData = BuiltFormResources();
  // At this point the contact page's resource is gone and the details resource is intact.
  system.Modules[kExecutable].RcData.erase(u"TZECONTACTFORM");
  const std::optional<TZEAssistant> own = main->GetAssistant(u"OwnAssistant");
  ASSERT_TRUE(own);
  ASSERT_EQ(own->Forms.size(), 1u);
  // The page keeps its name as written in the setting.
  EXPECT_EQ(own->Forms[0].Name, u"detailsForm");
  system.Modules[kExecutable].RcData[u"TZEDETAILSFORM"].resize(10);
  // Once the details resource is damaged as well, the assistant is still returned but has no
  // pages.
  EXPECT_TRUE(main->GetAssistant(u"OwnAssistant")->Forms.empty());
}

}  // namespace
