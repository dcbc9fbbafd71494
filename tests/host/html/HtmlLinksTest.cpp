// The links of a document as one entry each. Fixed metrics: 7 pixels a character at -13 (bold 8), lines 16
// high; a run is one pixel wider than its characters, so the empty run where a link starts or ends a line
// takes a pixel too.

#include <gtest/gtest.h>

#include "HtmlLinks.h"
#include "HtmlTestSupport.h"

namespace {

std::string Narrow(const std::u16string& text) {
  return std::string(text.begin(), text.end());
}

std::vector<std::string> Describe(const std::vector<THtmlLink>& links) {
  std::vector<std::string> described;
  for (const THtmlLink& link : links)
    described.push_back(Narrow(link.Text) + " -> " + Narrow(link.HRef) + " @" +
                        std::to_string(link.Box.Left) + "," + std::to_string(link.Box.Top) + "-" +
                        std::to_string(link.Box.Right) + "," + std::to_string(link.Box.Bottom));
  return described;
}

TEST(HtmlLinks, OneEntryPerLinkInReadingOrder) {
  const struct {
    const char16_t* Caption;
    int MaxWidth;
    THtmlRect Area;
    std::vector<std::string> Expected;
  } cases[] = {
      {u"no links <b>here</b>", 411, {0, 0, 411, 100}, {}},
      // A style change inside the link splits it into runs, not into links.
      {u"Go <a href=\"x\">h<b>er</b>e</a> now", 411, {0, 0, 411, 100}, {"here -> x @22,0-55,16"}},
      // Two links side by side with different targets, and the same target again after plain text.
      {u"<a href=\"a\">one</a><a href=\"b\">two</a> and <a href=\"a\">one</a>",
       411,
       {0, 0, 411, 100},
       {"one -> a @1,0-23,16", "two -> b @24,0-46,16", "one -> a @82,0-104,16"}},
      // Wrapped over three lines ("Read the ", "whole ", "text"): one link whose box spans them.
      {u"Read <a href=\"w\">the whole text</a>", 70, {0, 0, 70, 100}, {"the whole text -> w @0,0-65,48"}},
      // A hard break ends a link even when the same target follows.
      {u"<a href=\"z\">up</a><br><a href=\"z\">down</a>",
       411,
       {0, 0, 411, 100},
       {"up -> z @1,0-16,16", "down -> z @1,16-30,32"}},
      // Centred in 101 pixels: a line of 24 starts at (101 - 24 - 1) / 2 = 38, the link a pixel later; the
      // area's own position does not count.
      {u"<p align=\"center\"><a href=\"c\">mid</a></p>", 0, {10, 20, 110, 120}, {"mid -> c @39,0-61,16"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Narrow(test.Caption));
    THtmlRenderFixture fixture;
    fixture.Parse(test.Caption, test.MaxWidth, test.MaxWidth > 0);
    EXPECT_EQ(Describe(DocumentLinks(fixture.Document(), test.Area)), test.Expected);
  }
}

// Every point a link's box covers on its lines hits a run of that link.
TEST(HtmlLinks, BoxesAgreeWithTheHitTest) {
  THtmlRenderFixture fixture;
  fixture.Parse(u"Go <a href=\"x\">here</a> and <a href=\"y\">there</a>", 411, true);
  const THtmlRect area{0, 0, 411, 100};
  for (const THtmlLink& link : DocumentLinks(fixture.Document(), area)) {
    SCOPED_TRACE(Narrow(link.Text));
    std::u16string href;
    EXPECT_TRUE(fixture.Render.IsCursorOverLink({link.Box.Left + 1, link.Box.Top + 1}, {}, area, href));
    EXPECT_EQ(href, link.HRef);
    EXPECT_TRUE(fixture.Render.IsCursorOverLink({link.Box.Right - 1, link.Box.Bottom - 1}, {}, area, href));
    EXPECT_EQ(href, link.HRef);
    EXPECT_FALSE(fixture.Render.IsCursorOverLink({link.Box.Left - 2, link.Box.Top + 1}, {}, area, href));
  }
}

}  // namespace
