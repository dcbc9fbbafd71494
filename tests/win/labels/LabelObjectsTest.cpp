// The objects of an HTML label's caption on GDI: list numbers and bullets, rules, pictures from the label's
// picture events, variables, check boxes and radio buttons under the mouse and the space key, and hosted
// controls, read back from what the label paints.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "HtmlHostedControl.h"
#include "LabelSurface.h"
#include "ShownForm.h"
#include "StdCtrls.h"
#include "WinText.h"

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Key = RGB(0, 255, 0);

// Where an item of a one-line-per-break document starts: its line's top and origin, and its x on the line.
struct TItemPlace {
  const THtmlBreakItem* Line = nullptr;
  int LineTop = 0;
  int X = 0;
};

TItemPlace PlaceOf(const THtmlData& document, const THtmlItem& target, const THtmlRect& area) {
  TItemPlace place;
  for (const auto& item : document.FArray) {
    if (const THtmlBreakItem* line = item->AsBreak()) {
      if (place.Line)
        place.LineTop += place.Line->FHeight;
      place.Line = line;
      place.X = LineOrigin(*line, area);
      if (item.get() == &target)
        return place;
      continue;
    }
    if (item.get() == &target)
      return place;
    place.X += item->FWidth;
  }
  ADD_FAILURE() << "item not in the document";
  return place;
}

// The label's items of one kind, in document order.
std::vector<THtmlItem*> ItemsOf(TExHTMLLabel& label, THtmlItemType kind) {
  std::vector<THtmlItem*> items;
  for (const auto& item : label.Render().Data()->FArray)
    if (item->FItemType == kind)
      items.push_back(item.get());
  return items;
}

THtmlRect AreaOf(TExHTMLLabel& label) {
  return THtmlRect{0, 0, label.GetWidth(), label.GetHeight()};
}

class LabelObjects : public ShownFormTest {
 protected:
  TExHTMLLabel& NewLabel(const char16_t* caption, int width = 400, int height = 200) {
    auto* label = AddControl<TExHTMLLabel>();
    MakeDialogLabel(*label, width, height);
    label->SetLeft(20);
    label->SetTop(30);
    label->SetCaption(caption);
    return *label;
  }
};

// A bitmap that is red but for its left column, which has the colour Key, bottom-left pixel included.
class TKeyedPicture {
 public:
  TKeyedPicture() : Bitmap(nullptr, 12, 10) {
    FillSolidRect(Bitmap.DC(), RECT{0, 0, 12, 10}, ColorValue(Red));
    FillSolidRect(Bitmap.DC(), RECT{0, 0, 1, 10}, ColorValue(Key));
  }
  TBitmap Bitmap;
};

TEST_F(LabelObjects, PicturesComeFromEitherEventTransparentByTheirBottomLeftPixelOrSolid) {
  TKeyedPicture picture;
  std::vector<std::string> asked;
  TExHTMLLabel& label = NewLabel(u"");
  label.OnImageNeeded = [&](TObject* sender, const std::u16string& src, TBitmap*& image) {
    EXPECT_EQ(sender, &label);
    EXPECT_EQ(image, nullptr);
    asked.push_back("bitmap " + UnicodeToUtf8(src));
    if (src == u"first")
      image = &picture.Bitmap;
  };
  label.OnImageNeededEx = [&](TObject* sender, const std::u16string& src, THtmlPicture& image) {
    EXPECT_EQ(sender, &label);
    asked.push_back("picture " + UnicodeToUtf8(src));
    if (src == u"second")
      image.Assign(picture.Bitmap);
    else
      throw std::runtime_error("no such picture");  // swallowed: the picture is missing, the caption stays
  };
  label.SetCaption(u"<img src=first><img src=second transparent=solid><img src=third width=5>x");
  ASSERT_EQ(label.PlainText(), u"x");
  EXPECT_EQ(asked, (std::vector<std::string>{"bitmap first", "bitmap second", "picture second",
                                             "bitmap third", "picture third"}));

  // One line as high as the text after the pictures: the transparent picture hangs from the line's top at
  // 0-12, the solid one stands on its bottom at 13-25.
  const int lineHeight = label.Render().Data()->FArray.front()->FHeight;
  ASSERT_GT(lineHeight, 10);
  const TPaintedLabel painted(label);
  const struct {
    int X, Y;
    COLORREF Expected;
  } pixels[] = {
      {0, 0, kUntouched},
      {0, 9, kUntouched},
      {1, 0, Red},
      {11, 9, Red},
      {5, 10, kUntouched},
      {12, 5, kUntouched},
      {13, lineHeight - 10, Key},
      {14, lineHeight - 10, Red},
      {24, lineHeight - 1, Red},
      {14, lineHeight - 11, kUntouched},
  };
  for (const auto& pixel : pixels) {
    SCOPED_TRACE(std::to_string(pixel.X) + "," + std::to_string(pixel.Y));
    EXPECT_EQ(painted.Pixel(pixel.X, pixel.Y), pixel.Expected);
  }
  EXPECT_EQ(asked.size(), 10u) << "painting asks for each picture again";
}

TEST_F(LabelObjects, NumbersBulletsAndRulesAreDrawnWhereTheLayoutPutsThem) {
  TExHTMLLabel& label =
      NewLabel(u"Steps:<br><ol><li>one<li>two<li>three</ol><ul><li>a<ul><li>b</ul></ul><hr>end");
  const THtmlData& document = *label.Render().Data();
  const THtmlRect area = AreaOf(label);
  const TPaintedLabel painted(label);

  // Each number as the system draws it in the label's font, on its line's baseline at the line's origin.
  const TFontHandle font(
      CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Verdana"));
  const std::vector<THtmlItem*> items = ItemsOf(label, THtmlItemType::hitLI);
  ASSERT_EQ(items.size(), 5u);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const TItemPlace place = PlaceOf(document, *items[n - 1], area);
    const std::u16string number = std::u16string(1, static_cast<char16_t>(u'0' + n)) + u".";
    TMemorySurface reference(label.GetWidth(), label.GetHeight());
    FillSolidRect(reference.Get(), RECT{0, 0, label.GetWidth(), label.GetHeight()}, ColorValue(kUntouched));
    const TSelectedObject selection(reference.Get(), font.Get());
    SetBkMode(reference.Get(), TRANSPARENT);
    SetTextAlign(reference.Get(), TA_BASELINE);
    const int baseline = place.LineTop + place.Line->FHeight - place.Line->LineDescent();
    TextOutW(reference.Get(), place.X, baseline, WideText(number), 2);
    SIZE extent{};
    GetTextExtentPoint32W(reference.Get(), WideText(number), 2, &extent);
    int differing = 0;
    int ink = 0;
    for (int y = place.LineTop; y < place.LineTop + place.Line->FHeight; ++y)
      for (int x = place.X; x < place.X + extent.cx; ++x) {
        differing += painted.Pixel(x, y) != reference.Pixel(x, y) ? 1 : 0;
        ink += reference.Pixel(x, y) != kUntouched ? 1 : 0;
      }
    EXPECT_GT(ink, 10);
    EXPECT_EQ(differing, 0) << "the number is drawn as the system draws it there";
  }

  // Bullets: a disc of the average character width, right of which (up to the text) nothing is drawn;
  // the nested one sits one list indent further right.
  TEXTMETRICW metrics{};
  {
    TMemorySurface surface(1, 1);
    const TSelectedObject selection(surface.Get(), font.Get());
    GetTextMetricsW(surface.Get(), &metrics);
  }
  const int h = metrics.tmAveCharWidth;
  int previousCentre = 0;
  for (int i = 3; i < 5; ++i) {
    SCOPED_TRACE(i);
    const TItemPlace place = PlaceOf(document, *items[i], area);
    const int descent = place.Line->LineDescent();
    const int top = place.LineTop + descent + (place.Line->FHeight - descent - h) / 2;
    const int right = place.X - 1 - 5;
    const POINT centre{right - h / 2 - 1, top + h / 2};
    EXPECT_EQ(painted.Pixel(centre.x, centre.y), RGB(0, 0, 0));
    for (int x = right + 1; x < place.X; ++x)
      EXPECT_EQ(painted.Pixel(x, centre.y), kUntouched) << x;
    EXPECT_EQ(centre.x - previousCentre, i == 3 ? centre.x : metrics.tmMaxCharWidth);
    previousCentre = centre.x;
  }

  // The rule without a width: a shadow row over a face row across the middle of its (empty) line, up to the
  // right end of the label.
  const std::vector<THtmlItem*> rules = ItemsOf(label, THtmlItemType::hitHR);
  ASSERT_EQ(rules.size(), 1u);
  const TItemPlace rule = PlaceOf(document, *rules[0], area);
  const int bandTop = rule.LineTop + rule.Line->FHeight / 2;
  for (const int x : {rule.X + 1, label.GetWidth() / 2, label.GetWidth() - 2}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(painted.Pixel(x, bandTop), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(painted.Pixel(x, bandTop + 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(painted.Pixel(x, bandTop + 2), kUntouched);
  }
}

TEST_F(LabelObjects, AVariableWithoutAHandlerShowsTwoTildesAndABlank) {
  TExHTMLLabel& label = NewLabel(u"Hello <~~UserName>!");
  const std::vector<THtmlItem*> variables = ItemsOf(label, THtmlItemType::hitVar);
  ASSERT_EQ(variables.size(), 1u);
  EXPECT_EQ(variables[0]->Text(), u"~~");
  EXPECT_EQ(label.Render().Data()->GenerateHTML(), u"<html>Hello <~~~~> !</html>");

  std::u16string askedFor;
  label.OnVariableNeeded = [&](TObject* sender, const std::u16string& name, std::u16string& value) {
    EXPECT_EQ(sender, &label);
    askedFor = name;
    value = u"Anna";
  };
  label.RebuildHTML();
  EXPECT_EQ(askedFor, u"UserName");
  EXPECT_EQ(label.Render().Data()->GenerateHTML(), u"<html>Hello <~~Anna> !</html>");
}

class LabelInputs : public LabelObjects {
 protected:
  void SetUp() override {
    FLabel = &NewLabel(
        u"<input type=radio name=a checked=true>A1 <input type=radio name=a>A2 "
        u"<input type=radio name=b>B1 <input type=radio name=b checked=1>B2 <input type=checkbox name=c>C");
    FLabel->Render().OnInputItemChecked = [this](TObject*, THtmlInputItem* item) {
      FEvents.push_back(Name(item));
    };
    Show();
    for (THtmlItem* item : ItemsOf(*FLabel, THtmlItemType::hitInput))
      FInputs.push_back(dynamic_cast<THtmlInputItem*>(item));
    ASSERT_EQ(FInputs.size(), 5u);
  }

  std::string Name(const THtmlInputItem* item) const {
    static const char* const names[] = {"A1", "A2", "B1", "B2", "C"};
    for (std::size_t i = 0; i < FInputs.size(); ++i)
      if (FInputs[i] == item)
        return names[i];
    return "?";
  }

  std::string Checked() const {
    std::string text;
    for (const THtmlInputItem* input : FInputs)
      text += input->FChecked ? "x" : "-";
    return text;
  }

  // The middle of the input's box, in label coordinates.
  POINT CentreOf(const THtmlInputItem& input) const {
    const TItemPlace place = PlaceOf(*FLabel->Render().Data(), input, AreaOf(*FLabel));
    return POINT{place.X + input.FWidth / 2, place.LineTop + place.Line->FHeight - input.FHeight / 2};
  }

  // A left click as the user makes it: the mouse moves there, presses and releases.
  void ClickOn(const THtmlInputItem& input) {
    const POINT p = CentreOf(input);
    const POINT screen = FLabel->ClientToScreen(p);
    SetCursorPos(screen.x, screen.y);
    const LPARAM at = PointToLParam(FLabel->GetLeft() + p.x, FLabel->GetTop() + p.y);
    PostMessageW(FForm->Handle(), WM_MOUSEMOVE, 0, at);
    PostMessageW(FForm->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(FForm->Handle(), WM_LBUTTONUP, 0, at);
    PumpMessages();
  }

  // A key reaches the label as any message of the window system does: its watchers, the renderer's hook
  // among them, see it first.
  void Space() {
    TMessage message{WM_KEYDOWN, VK_SPACE, 0, 0};
    FLabel->DeliverMessage(message);
  }

  TExHTMLLabel* FLabel = nullptr;
  std::vector<THtmlInputItem*> FInputs;
  std::vector<std::string> FEvents;
};

TEST_F(LabelInputs, ClicksAndTheSpaceKeyCheckInGroupsAndToggle) {
  ASSERT_EQ(Checked(), "x--x-");
  enum class TAction { Click, Space };
  const struct {
    TAction Action;
    int Input;  // for clicks
    const char* Checked;
    std::vector<std::string> Events;
  } steps[] = {
      {TAction::Click, 1, "-x-x-", {"A2"}},  // the group's other button goes quietly
      {TAction::Click, 2, "-xx--", {"B1"}}, {TAction::Click, 4, "-xx-x", {"C"}},
      {TAction::Space, 0, "-xx--", {"C"}},   // the clicked item is selected: space toggles the check box
      {TAction::Click, 1, "--x--", {"A2"}},  // a checked radio button that is clicked becomes unchecked
      {TAction::Space, 0, "-xx--", {"A2"}},  // space checks a radio button
      {TAction::Space, 0, "-xx--", {}},      // and leaves it checked
      {TAction::Click, 0, "x-x--", {"A1"}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    FEvents.clear();
    if (steps[i].Action == TAction::Click)
      ClickOn(*FInputs[static_cast<std::size_t>(steps[i].Input)]);
    else
      Space();
    EXPECT_EQ(Checked(), steps[i].Checked);
    EXPECT_EQ(FEvents, steps[i].Events);
  }
}

TEST_F(LabelInputs, TheCheckBoxPaintsItsStateAndItsFocusAndWritesItselfBack) {
  THtmlInputItem& box = *FInputs[4];
  const TItemPlace place = PlaceOf(*FLabel->Render().Data(), box, AreaOf(*FLabel));
  const int top = place.LineTop + place.Line->FHeight - box.FHeight;
  auto boxPixels = [&] {
    const TPaintedLabel painted(*FLabel);
    std::vector<COLORREF> pixels;
    for (int y = top; y < top + box.FHeight; ++y)
      for (int x = place.X; x < place.X + box.FWidth; ++x)
        pixels.push_back(painted.Pixel(x, y));
    return pixels;
  };
  const std::vector<COLORREF> unchecked = boxPixels();
  box.SetChecked(true);
  const std::vector<COLORREF> checked = boxPixels();
  EXPECT_NE(checked, unchecked);
  FLabel->Render().Data()->SetSelectedItem(&box);
  const std::vector<COLORREF> focused = boxPixels();
  EXPECT_NE(focused, checked) << "the selected item has a focus rectangle";
  FLabel->Render().Data()->SetSelectedItem(nullptr);
  box.SetChecked(false);
  EXPECT_EQ(boxPixels(), unchecked);

  std::u16string html;
  box.SetValue(u"yes");
  box.AsHTML(html);
  FInputs[0]->AsHTML(html);
  EXPECT_EQ(html,
            u"<input type=\"checkbox\" name=\"c\" value=\"yes\" >"
            u"<input type=\"radio\" name=\"a\" checked=\"True\" >");
}

TEST_F(LabelObjects, AHostedButtonIsCreatedHiddenAndShownAtItsBoxByTheFirstPaint) {
  TExHTMLLabel& label = NewLabel(
      u"Press <control vclclass=tbutton caption='Go on' width=90 Bogus=1> now<br>"
      u"<control vclclass=TEdit text=abc><control vclclass=TPanel>");
  const std::vector<THtmlItem*> items = ItemsOf(label, THtmlItemType::hitControl);
  ASSERT_EQ(items.size(), 2u) << "TPanel is no class a caption may name";
  auto& buttonItem = dynamic_cast<THtmlControlItem&>(*items[0]);
  auto* hosted = dynamic_cast<THtmlHostedControl*>(buttonItem.FControl.get());
  ASSERT_NE(hosted, nullptr);
  auto* button = dynamic_cast<TButton*>(hosted->Control());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Owner(), &label);
  EXPECT_FALSE(button->GetVisible());
  EXPECT_EQ(button->GetParent(), nullptr);
  EXPECT_FALSE(button->GetTabStop());
  EXPECT_EQ(button->GetCaption(), u"Go on");
  EXPECT_EQ(buttonItem.FWidth, 90);
  EXPECT_EQ(buttonItem.FHeight, 25);

  Show();
  const TItemPlace place = PlaceOf(*label.Render().Data(), buttonItem, AreaOf(label));
  EXPECT_TRUE(button->GetVisible());
  EXPECT_EQ(button->GetParent(), FForm.get()) << "beside the label, which has no window";
  EXPECT_EQ(button->GetLeft(), label.GetLeft() + place.X);
  EXPECT_EQ(button->GetTop(), label.GetTop() + place.LineTop + place.Line->FHeight - 25);
  EXPECT_TRUE(IsWindowVisible(button->Handle()));

  auto* edit = dynamic_cast<TEdit*>(
      dynamic_cast<THtmlHostedControl&>(*dynamic_cast<THtmlControlItem&>(*items[1]).FControl).Control());
  ASSERT_NE(edit, nullptr);
  edit->SetText(u"typed");
  EXPECT_EQ(label.Render().Data()->GenerateHTML(),
            u"<html>Press <control vclclass=\"TButton\" caption=\"Go on\" width=\"90\">\r\n now<br>\r\n"
            u"<control vclclass=\"TEdit\" text=\"typed\">\r\n</html>");

  // A new caption frees the controls of the old one.
  label.SetCaption(u"plain");
  EXPECT_EQ(label.ComponentCount(), 0);
}

// Every kind of object in one caption, as a user would see it on a form: each kind is in the document, and
// the first paint shows each hosted control.
TEST_F(LabelObjects, EveryKindOfObjectInOneCaption) {
  TKeyedPicture picture;
  TExHTMLLabel& label = NewLabel(u"", 430, 380);
  label.OnImageNeeded = [&](TObject*, const std::u16string&, TBitmap*& image) { image = &picture.Bitmap; };
  label.SetCaption(
      u"<b>Options</b> for <~~User><br><ol><li>first<li>second<li>third</ol>"
      u"<ul><li>bullet<ul><li>nested bullet</ul></ul><hr>"
      u"<img src=keyed> transparent <img src=keyed transparent=solid width=24 height=20> solid<br>"
      u"<input type=radio name=size checked=true> small <input type=radio name=size> large "
      u"<ind width=20><input type=radio name=speed> slow <input type=radio name=speed checked=true> fast<br>"
      u"<input type=checkbox name=agree checked=true> I agree <ind width=250 pos=abs>at 250<br>"
      u"<control vclclass=TButton caption='Go on'> <control vclclass=TEdit text='typed here'><br>"
      u"<control vclclass=TCheckBox caption='hosted check box' checked=true width=140>"
      u"<control vclclass=TRadioButton caption='hosted radio' width=120><hr width=100>end");
  for (const THtmlItemType kind :
       {THtmlItemType::hitLI, THtmlItemType::hitUL, THtmlItemType::hitOL, THtmlItemType::hitHR,
        THtmlItemType::hitBitmap, THtmlItemType::hitInput, THtmlItemType::hitIndent,
        THtmlItemType::hitControl, THtmlItemType::hitVar})
    EXPECT_FALSE(ItemsOf(label, kind).empty()) << static_cast<int>(kind);
  Show();
  const std::vector<THtmlItem*> controls = ItemsOf(label, THtmlItemType::hitControl);
  ASSERT_EQ(controls.size(), 4u);
  for (THtmlItem* item : controls) {
    TControl* control =
        dynamic_cast<THtmlHostedControl&>(*dynamic_cast<THtmlControlItem&>(*item).FControl).Control();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->GetVisible());
    EXPECT_EQ(control->GetParent(), FForm.get());
  }
}

}  // namespace
