// Painting list marks, rules, pictures, input items and hosted controls on a recording surface, and what
// input items and hosted-control items do beyond painting. Fixed metrics at height -13: 7 pixels a character
// (the average width, and the list mark's size), 13 the widest character (a list's indent), cell height 16,
// descent 3; a run is one pixel wider than its text.

#include <gtest/gtest.h>

#include <map>

#include "HtmlAttributes.h"
#include "HtmlRecordingCanvas.h"
#include "HtmlTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

const THtmlRect Area{0, 0, 300, 100};

// The calls of one buffered paint of R between "begin" and "end", without any text when WithRuns is false.
Strings Paint(THtmlRender& Render, THtmlPoint SrcPoint = {}, bool WithRuns = true, bool UseOverColors = false,
              TColor AColor = clNone, const THtmlRect& R = Area) {
  TRecordingCanvas canvas;
  Render.DrawTextEx(canvas, SrcPoint, R, UseOverColors, AColor, clNone, clNone, clNone, clNone);
  Strings calls;
  for (std::size_t i = 1; i + 1 < canvas.Calls.size(); ++i)
    if (WithRuns || canvas.Calls[i].rfind("text", 0) != 0)
      calls.push_back(canvas.Calls[i]);
  return calls;
}

// The text and position of every painted piece of text, without font and colours.
Strings Texts(const Strings& Calls) {
  Strings texts;
  for (const std::string& call : Calls)
    if (call.rfind("text", 0) == 0)
      texts.push_back(call.substr(0, call.find('\'', call.find('\'') + 1) + 1));
  return texts;
}

TEST(HtmlListMarks, NumbersAndBulletsSitLeftOfTheLineOrigin) {
  // Each list line is 16 high with descent 3 and starts at its indent: a mark is 7 x 7, its top
  // 3 + (16 - 3 - 7) / 2 = 6 below the line's top, its right edge one pixel left of the origin; a bullet
  // moves 5 more pixels left. A number ("1." is 14 pixels) pushes the line's text right.
  const struct {
    const char* Markup;
    Strings Calls;
  } cases[] = {
      {"<ol><li>a<li>b<li>c</ol>",
       {"text 13,13 '1.'", "text 27,13 'a'", "text 13,29 '2.'", "text 27,29 'b'", "text 13,45 '3.'",
        "text 27,45 'c'"}},
      {"<ul><li>x<ul><li>y</ul></ul>",
       {"ellipse 0,6,7,13 c=FF000008", "text 13,13 'x'", "ellipse 13,22,20,29 c=FF000008", "text 26,29 'y'"}},
      // After "br" the list starts on the next line, without an empty line between.
      {"x<br><ul><li>a</ul>", {"text 0,13 'x'", "ellipse 0,22,7,29 c=FF000008", "text 13,29 'a'"}},
      {"<font color=red><ul><li>r</ul></font>", {"ellipse 0,6,7,13 c=000000FF", "text 13,13 'r'"}},
  };
  THtmlRenderFixture fixture;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Markup);
    fixture.Parse(U16(test.Markup), 0, false);
    Strings calls = Paint(fixture.Render);
    for (std::string& call : calls)
      if (call.rfind("text", 0) == 0)
        call = call.substr(0, call.find('\'', call.find('\'') + 1) + 1);
    EXPECT_EQ(calls, test.Calls);
  }
}

TEST(HtmlListMarks, BulletsTakeTheOverColourUnlessAFontTagColouredThemScrollAndSurfaceOffsetMoveMarks) {
  THtmlRenderFixture fixture;
  fixture.Parse(u"<ul><li>a<li><font color=red>b</font></ul>", 0, false);
  // The second item's mark is a break in the style before the font tag: it takes the over colour too.
  EXPECT_EQ(Paint(fixture.Render, {}, false, true, clLime)[0], "ellipse 0,6,7,13 c=0000FF00");
  fixture.Parse(u"<font color=red><ol><li>a</ol></font>", 0, false);
  TRecordingCanvas canvas;
  fixture.Render.SetDoubleBuffered(false);
  fixture.Render.DrawTextEx(canvas, {2, 1}, {10, 20, 300, 100}, true, clLime, clNone, clNone, clNone, clNone);
  // Numbers keep the item's own colour; unbuffered, everything moves by the target's corner.
  EXPECT_EQ(canvas.Calls.at(1), "text 21,32 '1.' Verdana/-13/cs0 c=000000FF bg=none");
}

TEST(HtmlRules, ABandAcrossTheMiddleOfItsLine) {
  // "a" is line 1 (16 high); the rule's line is 0 high at top 16; "b" follows on line 3.
  const struct {
    const char* Markup;
    THtmlPoint SrcPoint;
    THtmlRect R;
    const char* Band;
  } cases[] = {
      {"a<hr>b", {}, Area, "frame3d 0,16,301,18 FF000010/FF00000F"},
      {"a<hr width=40>b", {}, Area, "frame3d 0,16,40,18 FF000010/FF00000F"},
      {"a<hr width=40>b", {3, 4}, Area, "frame3d -3,12,37,14 FF000010/FF00000F"},
      // Inside a list the rule starts at the indent; the target is narrower than the line: the line's width.
      {"<ul><li>a<hr width=20></ul>", {}, Area, "frame3d 13,16,33,18 FF000010/FF00000F"},
      {"<ul><li>a<hr></ul>", {}, {0, 0, 5, 50}, "frame3d 13,16,13,18 FF000010/FF00000F"},
  };
  THtmlRenderFixture fixture;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Markup);
    fixture.Parse(U16(test.Markup), 0, false);
    Strings bands;
    for (const std::string& call : Paint(fixture.Render, test.SrcPoint, true, false, clNone, test.R))
      if (call.rfind("frame3d", 0) == 0)
        bands.push_back(call);
    EXPECT_EQ(bands, Strings{test.Band});
  }
}

class TPictures : public IHtmlImageSource {
 public:
  std::unique_ptr<IHtmlPicture> GetImage(const std::u16string& Src) override {
    ++Requests[Utf8(Src)];
    return Src == u"pic" ? std::make_unique<TSizedPicture>(40, 30) : nullptr;
  }
  std::map<std::string, int> Requests;
};

TEST(HtmlPictures, TransparentFromTheLineTopSolidStretchedOnTheLineBottomFetchedForEveryPaint) {
  THtmlRenderFixture fixture;
  TPictures pictures;
  fixture.Render.SetImageSource(&pictures);
  const char16_t* caption = u"a<img src=pic>b<img src=pic transparent=solid>c<img src=none width=10>d";
  // Line gap 0: "a" 0-8, the pictures 40 x 30, each followed by one pixel more than its width.
  fixture.Parse(caption, 0, false);
  EXPECT_EQ(Texts(Paint(fixture.Render)),
            (Strings{"text 0,27 'a'", "text 49,27 'b'", "text 98,27 'c'", "text 117,27 'd'"}));
  // With a line gap of 2 every height grows by 2: the transparent picture shows 30 rows from 2 below the
  // line's top, the solid one fills its 32 rows up to 2 below the line's bottom.
  fixture.Document().SetLineGap(2);
  fixture.Parse(caption, 0, false);
  Strings pictureCalls;
  for (const std::string& call : Paint(fixture.Render, {1, 0}))
    if (call.rfind("picture", 0) == 0)
      pictureCalls.push_back(call);
  EXPECT_EQ(pictureCalls,
            (Strings{"picture 7,2,47,32 40x30 transparent", "picture 56,2,96,34 40x30 stretched"}));
  // Asked once for each picture by each parse and each paint.
  EXPECT_EQ(pictures.Requests, (std::map<std::string, int>{{"pic", 8}, {"none", 4}}));
}

TEST(HtmlInputPainting, ThePartFollowsTypeCheckStateAndTheActiveItemTheSelectedItemIsFocused) {
  THtmlRenderFixture fixture;
  THtmlData& document =
      fixture.Parse(u"<input type=checkbox checked=true>x<input type=radio name=g>", 0, false);
  auto& checkBox = dynamic_cast<THtmlInputItem&>(fixture.Item(1));
  auto& radio = dynamic_cast<THtmlInputItem&>(fixture.Item(3));
  // One line 17 high: the check box at 0-17, "x" at 17-25, the radio button at 25-42.
  EXPECT_EQ(Paint(fixture.Render, {}, false),
            (Strings{"button 0,0,17,17 checkbox checked", "button 25,0,42,17 radio"}));
  document.SetActiveItem(&radio);
  document.SetSelectedItem(&checkBox);
  EXPECT_EQ(
      Paint(fixture.Render, {2, 3}, false),
      (Strings{"button -2,-3,15,14 checkbox checked", "focus -2,-3,15,14", "button 23,-3,40,14 radio hot"}));
  radio.Click();
  checkBox.Click();
  document.SetActiveItem(&checkBox);
  EXPECT_EQ(Paint(fixture.Render, {}, false),
            (Strings{"button 0,0,17,17 checkbox hot", "focus 0,0,17,17", "button 25,0,42,17 radio checked"}));

  const struct {
    THtmlInputType Type;
    bool Checked, Hot;
    THtmlButtonPart Part;
  } table[] = {
      {THtmlInputType::itCheckBox, false, false, THtmlButtonPart::tbCheckBoxUncheckedNormal},
      {THtmlInputType::itCheckBox, false, true, THtmlButtonPart::tbCheckBoxUncheckedHot},
      {THtmlInputType::itCheckBox, true, false, THtmlButtonPart::tbCheckBoxCheckedNormal},
      {THtmlInputType::itCheckBox, true, true, THtmlButtonPart::tbCheckBoxCheckedHot},
      {THtmlInputType::itRadioButton, false, false, THtmlButtonPart::tbRadioButtonUncheckedNormal},
      {THtmlInputType::itRadioButton, false, true, THtmlButtonPart::tbRadioButtonUncheckedHot},
      {THtmlInputType::itRadioButton, true, false, THtmlButtonPart::tbRadioButtonCheckedNormal},
      {THtmlInputType::itRadioButton, true, true, THtmlButtonPart::tbRadioButtonCheckedHot},
  };
  for (const auto& row : table)
    EXPECT_EQ(THtmlCheckBoxPainter::PartFor(row.Type, row.Checked, row.Hot), row.Part);
}

TEST(HtmlInputItems, ValuesAnnounceTheirChangeAndItemsAreFoundByName) {
  THtmlRenderFixture fixture;
  fixture.Parse(
      u"<input type=radio name=g><input type=checkbox name=c><a href=x>l</a><input type=radio name=g>"
      u"<input type=radio name=G>");
  const auto& controls = fixture.Document().FControlsArray;
  ASSERT_EQ(controls.size(), 5u);
  auto* first = dynamic_cast<THtmlInputItem*>(controls[0]);
  auto* box = dynamic_cast<THtmlInputItem*>(controls[1]);
  auto* second = dynamic_cast<THtmlInputItem*>(controls[3]);
  auto* third = dynamic_cast<THtmlInputItem*>(controls[4]);
  THtmlRender& render = fixture.Render;
  EXPECT_EQ(render.FindInputItemByName(u"g"), first);
  EXPECT_EQ(render.FindInputItemByName(u"g", first), second);
  EXPECT_EQ(render.FindInputItemByName(u"g", second), third) << "names are lower-cased when parsed";
  EXPECT_EQ(render.FindInputItemByName(u"g", third), nullptr);
  EXPECT_EQ(render.FindInputItemByName(u"c", controls[2]), nullptr);
  EXPECT_EQ(render.FindInputItemByName(u"C"), nullptr) << "found by the exact name";
  EXPECT_EQ(render.FindInputItemByName(u"l"), nullptr) << "links are no input items";

  std::vector<THtmlInputItem*> changed;
  int changes = 0;
  render.OnInputItemTextChanged = [&](TObject* sender, THtmlInputItem* item) {
    EXPECT_EQ(sender, &render);
    changed.push_back(item);
  };
  render.OnChange = [&](TObject*) { ++changes; };
  box->SetValue(u"v");
  box->SetValue(u"v");
  first->SetValue(u"w");
  EXPECT_EQ(changed, (std::vector<THtmlInputItem*>{box, first}));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(box->FValue, u"v");
}

// A control as a host framework would make it: sized by its "width" line, its properties as given.
class TFakeControl : public IHtmlHostedControl {
 public:
  TFakeControl(std::vector<std::string>& Log, const THtmlAttributeLines& Lines) : FLog(Log) {
    for (const auto& [name, value] : Lines)
      if (name != u"vclclass" && name != u"bogus")
        FProperties[name] = value;
    if (FProperties.count(u"width"))
      FSize.cx = IntegerOr(FProperties[u"width"], 0);
  }
  ~TFakeControl() override { FLog.push_back("freed"); }
  std::u16string ClassName() const override { return u"TButton"; }
  THtmlSize Size() const override { return FSize; }
  bool Visible() const override { return FVisible; }
  void PlaceAndShow(const THtmlRect& Box) override {
    FLog.push_back("shown at " + std::to_string(Box.Left) + "," + std::to_string(Box.Top) + "," +
                   std::to_string(Box.Right) + "," + std::to_string(Box.Bottom));
    FVisible = true;
  }
  std::optional<std::u16string> PropertyText(std::u16string_view Name) const override {
    const auto found = FProperties.find(std::u16string(Name));
    if (found == FProperties.end())
      return std::nullopt;
    return found->second == u"red" ? u"clRed" : found->second;
  }

 private:
  std::vector<std::string>& FLog;
  std::map<std::u16string, std::u16string> FProperties;
  THtmlSize FSize{75, 25};
  bool FVisible = false;
};

class TControlRender : public THtmlRender {
 public:
  TControlRender() : THtmlRender(std::make_unique<THtmlFixedMetrics>()) {}
  bool IsControlClass(std::u16string_view LowerClassName) const override {
    return LowerClassName == u"tbutton";
  }
  std::unique_ptr<IHtmlHostedControl> CreateControl(std::u16string_view LowerClassName,
                                                    const THtmlAttributeLines& Properties) override {
    Log.push_back("create " + Utf8(std::u16string(LowerClassName)));
    if (Properties.size() > 1 && Properties[1].first == u"fail")
      throw std::runtime_error("cannot create");
    if (!HasHost)
      return nullptr;
    return std::make_unique<TFakeControl>(Log, Properties);
  }
  bool HasHost = true;
  std::vector<std::string> Log;
};

TEST(HtmlControls, CreatedHiddenSizedByTheControlShownOnceAtTheirBoxAndWrittenBack) {
  TControlRender render;
  render.Data()->SetDefaultFont(u"Verdana");
  render.Data()->SetDefaultHeight(-13);
  render.PrepareText(u"a<control vclclass=TButton caption='Go on' color=red bogus=1 width=60>b", 0, false);
  THtmlData& document = *render.Data();
  ASSERT_EQ(document.GetItemCount(), 4);
  auto& item = dynamic_cast<THtmlControlItem&>(*document.FArray[2]);
  EXPECT_EQ(item.FItemType, THtmlItemType::hitControl);
  EXPECT_EQ(document.FControlsArray, std::vector<THtmlItem*>{&item});
  EXPECT_EQ(item.FWidth, 60);
  EXPECT_EQ(item.FHeight, 25);
  EXPECT_EQ(render.Log, Strings{"create tbutton"});
  // The line is 25 high; the control stands on its bottom after "a" (0-8), and "b" follows at 68.
  TRecordingCanvas canvas;
  render.DrawText(canvas, {1, 2}, Area, clNone);
  render.DrawText(canvas, {}, Area, clNone);
  EXPECT_EQ(render.Log, (Strings{"create tbutton", "shown at 7,-2,67,23"}));
  EXPECT_EQ(Texts({canvas.Calls[2]}), Strings{"text 67,20 'b'"});

  EXPECT_EQ(
      document.GenerateHTML(),
      u"<html>a<control vclclass=\"TButton\" caption=\"Go on\" color=\"clRed\" width=\"60\">\r\nb</html>");
  render.PrepareText(u"x", 0, false);
  EXPECT_EQ(render.Log.back(), "freed") << "the control lives as long as its item";
}

TEST(HtmlControls, UnknownClassesAreSkippedAFailingCreationEmptiesTheDocumentNoHostNoControl) {
  TControlRender render;
  render.PrepareText(u"a<control vclclass=TPanel>b<control>c", 0, false);
  EXPECT_EQ(render.AsText(), u"abc");
  EXPECT_TRUE(render.Log.empty());

  render.PrepareText(u"a<control vclclass=tbutton fail=1>b", 0, false);
  EXPECT_EQ(render.Data()->GetItemCount(), 0);

  render.HasHost = false;
  render.PrepareText(u"<control vclclass=TBUTTON caption=Go>", 0, false);
  ASSERT_EQ(render.Data()->GetItemCount(), 2);
  auto& item = dynamic_cast<THtmlControlItem&>(*render.Data()->FArray[1]);
  EXPECT_EQ(item.FControl, nullptr);
  EXPECT_EQ(item.FWidth, 0);
  std::u16string html;
  item.AsHTML(html);
  EXPECT_EQ(html, u"<control vclclass=\"tbutton\" caption=\"Go\">");
}

}  // namespace
