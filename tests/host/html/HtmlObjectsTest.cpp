// The list, rule, indent, picture, input and variable tags (fixed metrics: a list indents by the font's
// maximum character width, 13 pixels at height -13).

#include <gtest/gtest.h>

#include <map>

#include "HtmlTestSupport.h"

namespace {

using Items = std::vector<std::string>;

struct TMarkupCase {
  const char* Markup;
  Items Expected;
};

void ExpectItems(THtmlRenderFixture& fixture, const std::vector<TMarkupCase>& cases) {
  for (const TMarkupCase& test : cases) {
    SCOPED_TRACE(test.Markup);
    EXPECT_EQ(DescribeItems(fixture.Parse(U16(test.Markup), 0, false)), test.Expected);
  }
}

// Each list level indents by the widest character, so a nested list sits at 26 and a bold list at
// 14. Bullet items carry n=-1, numbered items count from 1, and a list item outside any list gets
// n=0 at level 0. Closing a list adds a break, and text after it has no indent.
TEST(HtmlLists, BulletsNumbersAndNesting) {
  THtmlRenderFixture fixture;
  ExpectItems(
      fixture,
      {
          {"<ul><li>one<li>two</ul>after",
           {"para", "ul ind=13", "li ind=13 n=-1 level=1", "text 'one' ind=13", "li ind=13 n=-1 level=1",
            "text 'two' ind=13", "br", "text 'after'"}},
          {"<ol><li>a<li>b<li>c</ol>",
           {"para", "ol ind=13", "li ind=13 n=1 level=1", "text 'a' ind=13", "li ind=13 n=2 level=1",
            "text 'b' ind=13", "li ind=13 n=3 level=1", "text 'c' ind=13", "br"}},
          {"<ol><li>a<ul><li>b</ul><li>c</ol>",
           {"para", "ol ind=13", "li ind=13 n=1 level=1", "text 'a' ind=13", "ul ind=26",
            "li ind=26 n=-1 level=2", "text 'b' ind=26", "li ind=13 n=-1 level=1", "text 'c' ind=13", "br"}},
          {"<b><ul><li>x</ul></b>",
           {"para", "ul b ind=14", "li b ind=14 n=-1 level=1", "text 'x' b ind=14", "br b"}},
          {"<li>loose", {"para", "li n=0 level=0", "text 'loose'"}},
      });
}

// A break directly before a list or list item is dropped, even across blank runs that only change
// the style. A plain blank between them stays as text, and text after the break keeps it. A
// paragraph before a list stays, and a break before a list's end is kept once.
TEST(HtmlLists, BreaksBeforeListsAndItemsAreRemoved) {
  THtmlRenderFixture fixture;
  ExpectItems(fixture,
              {
                  {"x<br><ul><li>a</ul>",
                   {"para", "text 'x'", "ul ind=13", "li ind=13 n=-1 level=1", "text 'a' ind=13", "br"}},
                  {"x<br> <b> </b><ul>", {"para", "text 'x'", "ul ind=13"}},
                  {"x<br> <ul>", {"para", "text 'x'", "text ' '", "ul ind=13"}},
                  {"x<br>y <ul>", {"para", "text 'x'", "br", "text 'y '", "ul ind=13"}},
                  {"x<p><ul>", {"para", "text 'x'", "para", "ul ind=13"}},
                  {"<ul><li>a<br><li>b</ul>",
                   {"para", "ul ind=13", "li ind=13 n=-1 level=1", "text 'a' ind=13",
                    "li ind=13 n=-1 level=1", "text 'b' ind=13", "br"}},
                  {"<ul><li>a<br></ul>x",
                   {"para", "ul ind=13", "li ind=13 n=-1 level=1", "text 'a' ind=13", "br", "text 'x'"}},
              });
}

// The first parse leaves its numbered list open. The second parse still treats a bare item as
// standing outside any list, so no list state carries over between parses.
TEST(HtmlLists, ListItemsAfterAListRestartTheLoop) {
  THtmlRenderFixture fixture;
  fixture.Parse(u"<ol><li>a<li>b", 0, false);
  // A new parse numbers from the start again and knows no list.
  ExpectItems(fixture, {{"<li>x", {"para", "li n=0 level=0", "text 'x'"}}});
}

// A rule is framed by a break on each side. A width that is not a number leaves 0, and pos=abs
// marks an indent as absolute. An indent without a width adds no item, so the text on both sides
// merges into one run.
TEST(HtmlObjects, RulesAndIndents) {
  THtmlRenderFixture fixture;
  ExpectItems(fixture, {
                           {"a<hr>b", {"para", "text 'a'", "br", "hr 0x0", "br", "text 'b'"}},
                           {"<hr width=200>", {"para", "br", "hr 200x0", "br"}},
                           {"<hr width=wide>", {"para", "br", "hr 0x0", "br"}},
                           {"a<ind width=20>b", {"para", "text 'a'", "ind 20x0", "text 'b'"}},
                           {"<ind width=30 pos=ABS>b<ind width=5>c",
                            {"para", "ind abs 30x0", "text 'b'", "ind 5x0", "text 'c'"}},
                           {"<ind width=x>b", {"para", "ind 0x0", "text 'b'"}},
                           {"a<ind>b<ind pos=abs>c", {"para", "text 'abc'"}},
                       });
}

// Records every source it is asked for. Only "pic" yields a picture, 40 x 30; every other name
// yields none.
class TPictures : public IHtmlImageSource {
 public:
  std::unique_ptr<IHtmlPicture> GetImage(const std::u16string& Src) override {
    Requested.push_back(Src);
    if (Src == u"pic")
      return std::make_unique<TSizedPicture>(40, 30);
    return nullptr;
  }
  std::vector<std::u16string> Requested;
};

// A picture's size comes from its source, and a width or height attribute replaces only that one
// side. A missing picture leaves 0 for any side not given. An img without src adds no item.
TEST(HtmlObjects, PicturesTakeTheirSizeFromTheSourceOrTheAttributes) {
  THtmlRenderFixture fixture;
  TPictures pictures;
  fixture.Render.SetImageSource(&pictures);
  ExpectItems(fixture, {
                           {"a<img src=pic>b", {"para", "text 'a'", "img 'pic' 40x30", "text 'b'"}},
                           {"<img src='pic' width=10>", {"para", "img 'pic' 10x30"}},
                           {"<img src=none height=7>", {"para", "img 'none' 0x7"}},
                           {"a<img>b<img width=3>c", {"para", "text 'abc'"}},
                       });
  // One request per img with a src across the four parses. The two tags without src are never
  // asked for.
  EXPECT_EQ(pictures.Requested, (std::vector<std::u16string>{u"pic", u"pic", u"none"}));

  // Only the exact lower-case value "solid" makes a picture opaque; "Solid" leaves it transparent.
  const struct {
    const char* Markup;
    bool Transparent;
  } transparency[] = {{"<img src=pic>", true},
                      {"<img src=pic transparent=solid>", false},
                      {"<img src=pic transparent=Solid>", true}};
  for (const auto& test : transparency) {
    SCOPED_TRACE(test.Markup);
    // Item 0 is the opening paragraph, so the picture is item 1.
    EXPECT_EQ(fixture.Parse(U16(test.Markup), 0, false).FArray.at(1)->FTransparent, test.Transparent);
  }

  // Without an image source nothing is asked for, and a picture without size attributes is 0 x 0.
  fixture.Render.SetImageSource(nullptr);
  ExpectItems(fixture, {{"<img src=pic>", {"para", "img 'pic' 0x0"}}});
}

// Types are matched without regard to case, and names are lower-cased, so "Opt" becomes "opt" and
// "G" joins group "g". A text input and an input without a type add no item. That is why six tags
// give five items, counting the paragraph.
TEST(HtmlObjects, InputItems) {
  THtmlRenderFixture fixture;
  THtmlData& document = fixture.Parse(
      u"<input type=checkbox name=Opt checked=true value=V>"
      u"<input type=RADIO name=g><input type=radio name=h checked=1><input type=radio name=G>"
      u"<input type=text><input>",
      0, false);
  ASSERT_EQ(document.GetItemCount(), 5);
  ASSERT_EQ(document.FControlsArray.size(), 4u);
  const struct {
    THtmlInputType Type;
    const char16_t* Name;
    bool Checked;
    const char16_t* Value;
    // The check box has group 0. Radio groups are numbered from 1 by the first appearance of their
    // name, so the second "g" reuses 1.
    int Group;
  } expected[] = {{THtmlInputType::itCheckBox, u"opt", true, u"V", 0},
                  {THtmlInputType::itRadioButton, u"g", false, u"", 1},
                  {THtmlInputType::itRadioButton, u"h", true, u"", 2},
                  {THtmlInputType::itRadioButton, u"g", false, u"", 1}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // The offset of one skips the paragraph. The controls array holds the same objects in the same
    // order.
    auto* input = dynamic_cast<THtmlInputItem*>(document.FArray[i + 1].get());
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(document.FControlsArray[i], input);
    EXPECT_EQ(input->FItemType, THtmlItemType::hitInput);
    EXPECT_EQ(input->InputType(), expected[i].Type);
    EXPECT_EQ(input->FName, expected[i].Name);
    EXPECT_EQ(input->FChecked, expected[i].Checked);
    EXPECT_EQ(input->FValue, expected[i].Value);
    EXPECT_EQ(input->FTag, expected[i].Group);
    EXPECT_EQ(input->FWidth, 17);
    EXPECT_EQ(input->FHeight, 17);
  }
  // One entry per distinct radio name, in order of first appearance.
  EXPECT_EQ(document.FRadioList, (std::vector<std::u16string>{u"g", u"h"}));
}

// The cases fit attributes read in the order checked, value, width, height, whatever their order
// in the tag, with the first unreadable one ending the reading. "FALSE" reads as false and "-1" as
// true.
TEST(HtmlObjects, InputAttributesStopAtTheFirstUnreadableValue) {
  THtmlRenderFixture fixture;
  const struct {
    const char* Markup;
    bool Checked;
    const char16_t* Value;
    int Width, Height;
  } cases[] = {
      {"<input type=checkbox height=5 width=30>", false, u"", 30, 5},
      {"<input type=checkbox width=x height=5 value=v>", false, u"v", 17, 17},
      {"<input type=checkbox checked=maybe value=v width=3>", false, u"", 17, 17},
      {"<input type=checkbox checked=FALSE value=v>", false, u"v", 17, 17},
      {"<input type=checkbox checked='-1'>", true, u"", 17, 17},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Markup);
    THtmlData& document = fixture.Parse(U16(test.Markup), 0, false);
    ASSERT_EQ(document.GetItemCount(), 2);
    const auto& input = dynamic_cast<const THtmlInputItem&>(*document.FArray[1]);
    EXPECT_EQ(input.FChecked, test.Checked);
    EXPECT_EQ(input.FValue, test.Value);
    EXPECT_EQ(input.FWidth, test.Width);
    EXPECT_EQ(input.FHeight, test.Height);
  }
}

// Without a handler a variable shows "~~". A blank always follows the variable, either opening the
// next run or as a run of its own.
TEST(HtmlObjects, VariablesAskTheHostAndAreFollowedByABlank) {
  THtmlRenderFixture fixture;
  ExpectItems(fixture, {{"Hallo <~~UserName>!", {"para", "text 'Hallo '", "var '~~'", "text ' !'"}}});

  std::map<std::u16string, std::u16string> values{{u"UserName", u"Anna"}, {u"Who", u"Ben"}};
  std::vector<std::u16string> asked;
  // The handler finds the value preset to "~~" and keeps it for names it does not know.
  fixture.Render.OnVariableNeeded = [&](TObject* sender, const std::u16string& name, std::u16string& value) {
    EXPECT_EQ(sender, &fixture.Render);
    EXPECT_EQ(value, u"~~");
    asked.push_back(name);
    if (values.count(name))
      value = values[name];
  };
  ExpectItems(fixture, {
                           {"Hallo <~~UserName>!", {"para", "text 'Hallo '", "var 'Anna'", "text ' !'"}},
                           {"<~~ name=Who p1=x>", {"para", "var 'Ben'", "text ' '"}},
                           {"<~~>", {"para", "var '~~'", "text ' '"}},
                           {"<~~X name=Who>", {}},
                       });
  // The name comes from the tag or from its name attribute, and "<~~>" asks with an empty name.
  // "<~~X name=Who>" yields an empty document without any question.
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"UserName", u"Who", u""}));
}

}  // namespace
