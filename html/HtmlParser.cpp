/*
 * Parses one caption into the document. Run clears the document, starts a first character run in
 * the document's default style, then walks the text. It hands each "<" to ReadTag and everything
 * else to ReadTextUnit, whose result becomes a collapsing blank or characters in the current run.
 * FRun is the shared state: EndRun, StartRun and SplitRun move it into the document or park it in
 * FLeftRun. Every removal goes through ReplaceControl and counts in FRemovals, which invalidates
 * the cached scans. Finish stores the last run, puts a paragraph item first and lays out the
 * lines.
 */
#include "HtmlParser.h"

#include <algorithm>

#include "AsciiCase.h"
#include "HtmlEntities.h"
#include "HtmlRender.h"

namespace {

bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

THtmlParser::THtmlParser(THtmlRender& Render, THtmlData& Data, std::u16string_view Text, bool AutoWrap)
    : FRender(Render),
      FData(Data),
      FText(Text),
      FAutoWrap(AutoWrap),
      FWrapRule(Render.WrapRule() ? *Render.WrapRule() : FLookaheadWrap) {}

void THtmlParser::Run() {
  FData.ClearArray();
  // The old items are gone, so the selection is reset along with them.
  FData.SetSelectedItem(nullptr);

  // base only carries the default style for the first run; it never enters the document.
  THtmlItem base(&FData);
  base.FontStyle = FData.GetDefaultStyle();
  FFont = {FData.GetDefaultFont(), FData.GetDefaultHeight(), FData.GetDefaultColor(),
           FData.GetDefaultBgColor()};
  CopyFontSettings(base);
  FRun = NewItem(THtmlItemType::hitChar, base);

  while (FNext < FText.size()) {
    const std::size_t position = FNext;
    if (FText[position] == u'<') {
      // FNext is moved past "<" first; ReadTag gets the tag's start and takes reading on from
      // there.
      FNext = position + 1;
      ReadTag(position);
      continue;
    }
    // For example, "&amp;" at 5 gives the characters "&" with Next 10.
    const TTextUnit unit = ReadTextUnit(position);
    FNext = unit.Next;
    if (unit.Kind == TTextUnit::TKind::Blank)
      AppendBlank(position);
    else if (unit.Kind == TTextUnit::TKind::Characters)
      AppendToRun(unit.Characters(), position);
  }
  Finish();
}

THtmlParser::TTextUnit THtmlParser::ReadTextUnit(std::size_t Position) {
  TTextUnit unit;
  unit.Next = Position + 1;
  const char16_t c = FText[Position];
  // CR and CR LF are consumed together and give nothing.
  if (c == u'\r') {
    if (unit.Next < FText.size() && FText[unit.Next] == u'\n')
      ++unit.Next;
  } else if (c == u'&') {
    unit = ReadReference(Position);
  } else if (c == u' ') {
    unit.Kind = TTextUnit::TKind::Blank;
  } else {
    unit.Kind = TTextUnit::TKind::Characters;
    unit.Units[unit.Length++] = c;
    // A high surrogate without a following low one stays a single unit.
    if (IsHighSurrogate(c) && unit.Next < FText.size() && IsLowSurrogate(FText[unit.Next]))
      unit.Units[unit.Length++] = FText[unit.Next++];  // a pair is one character: wrapping never splits it
  }
  return unit;
}

THtmlParser::TTextUnit THtmlParser::ReadReference(std::size_t Position) {
  TTextUnit unit;
  auto character = [&unit](char16_t c) {
    unit.Kind = TTextUnit::TKind::Characters;
    unit.Units[0] = c;
    unit.Length = 1;
  };
  const std::size_t after = Position + 1;
  unit.Next = after;
  // An ampersand followed by a blank is kept as a literal "&".
  if (after < FText.size() && FText[after] == u' ') {
    character(u'&');
    return unit;
  }
  if (after < FText.size() && FText[after] == u'#') {
    const std::size_t semicolon = FindSemicolon(after + 1);
    const std::size_t end = semicolon == std::u16string_view::npos ? FText.size() : semicolon;
    // The digits run from "#" to the semicolon, or to the end of the text. A value of 32, written
    // or the fallback given to IntegerOr, becomes a blank. Other values keep their low 16 bits:
    // 65601 (0x10041) gives "A", and 0 gives nothing.
    const std::int32_t value = IntegerOr(FText.substr(after + 1, end - after - 1), 32);
    // With no semicolon, end is the text size, so reading ends there.
    unit.Next = std::min(end + 1, FText.size());
    if (value == 32)
      unit.Kind = TTextUnit::TKind::Blank;
    else if (const auto c = static_cast<char16_t>(static_cast<std::uint32_t>(value) & 0xFFFF); c != 0)
      character(c);
    return unit;
  }
  const std::size_t semicolon = FindSemicolon(after);
  if (semicolon == std::u16string_view::npos) {
    character(u'&');  // stays literal; reading goes on right after it
    return unit;
  }
  unit.Next = semicolon + 1;
  const std::u16string_view name = FText.substr(after, semicolon - after);
  // An over-long or unknown name gives nothing, so the whole reference is dropped. The lookup uses
  // the lower-cased name, so case does not matter.
  if (name.size() > LongestEntityName)
    return unit;
  if (const std::optional<char16_t> c = LookupEntity(AsciiLower(name)))
    character(*c);
  return unit;
}

std::size_t THtmlParser::FindSemicolon(std::size_t From) {
  // The cached answer holds when the last search started at or before From and found nothing or
  // something at or after From. For example, in "a&b&c" the search from 2 finds none and the call
  // from 4 reuses it, so repeated "&" without ";" stay linear.
  const bool cached = FSemicolonFrom != std::u16string_view::npos && FSemicolonFrom <= From &&
                      (FSemicolon == std::u16string_view::npos || FSemicolon >= From);
  if (!cached) {
    FSemicolonFrom = From;
    FSemicolon = FText.find(u';', From);
  }
  return FSemicolon;
}

void THtmlParser::AppendBlank(std::size_t SourceStart) {
  const std::u16string& text = FRun->Text();
  // This only collapses blanks within the current run. "a  b" gives "a b".
  if (!text.empty() && text.back() == u' ')
    return;
  AppendToRun(u" ", SourceStart);
}

void THtmlParser::AppendToRun(std::u16string_view Chars, std::size_t SourceStart) {
  FRun->AppendText(Chars);
  if (FAutoWrap)
    WrapCheck(Chars.size(), SourceStart);
}

void THtmlParser::Finish() {
  // An empty last run is dropped, and any control entry it held is removed first.
  if (HasContent(*FRun)) {
    Append(std::move(FRun));
  } else {
    ReplaceControl(FRun.get(), nullptr);
    FRun.reset();
  }
  auto& items = FData.FArray;
  // An empty document gets no paragraph item.
  if (!items.empty() && items.front()->FItemType != THtmlItemType::hitPara) {
    auto paragraph = std::make_unique<THtmlBreakItem>(&FData);
    paragraph->FItemType = THtmlItemType::hitPara;
    items.insert(items.begin(), std::move(paragraph));
  }
  LayoutLines(FData);
}

bool THtmlParser::HasContent(const THtmlItem& Item) {
  // Items other than character runs always count as content.
  return Item.FItemType != THtmlItemType::hitChar || !Item.Text().empty();
}

void THtmlParser::Append(std::unique_ptr<THtmlItem> Item) {
  FData.FArray.push_back(std::move(Item));
}

void THtmlParser::EraseFrom(std::size_t Index) {
  auto& items = FData.FArray;
  // Entries leave FControlsArray before the items are freed by erase. The FRemovals bump
  // invalidates LastPlainItem's and LineOffset's caches.
  for (std::size_t i = Index; i < items.size(); ++i)
    ReplaceControl(items[i].get(), nullptr);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(Index), items.end());
  ++FRemovals;
}

void THtmlParser::RemoveItem(std::size_t Index, THtmlItem* Successor) {
  auto& items = FData.FArray;
  ReplaceControl(items[Index].get(), Successor);
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(Index));
  ++FRemovals;
}

void THtmlParser::ReplaceControl(const THtmlItem* Item, THtmlItem* Successor) {
  // Only links, inputs and controls have entries in FControlsArray.
  if (!Item->IsLink() && Item->FItemType != THtmlItemType::hitInput &&
      Item->FItemType != THtmlItemType::hitControl)
    return;
  auto& controls = FData.FControlsArray;
  const auto found = std::find(controls.rbegin(), controls.rend(), Item);
  if (found == controls.rend())
    return;
  if (Successor)
    *found = Successor;
  else
    controls.erase(std::next(found).base());
}

THtmlBreakItem* THtmlParser::LastBreakItem() const {
  const auto& items = FData.FArray;
  for (auto item = items.rbegin(); item != items.rend(); ++item)
    if (THtmlBreakItem* lineStart = (*item)->AsBreak())
      return lineStart;
  return nullptr;
}

const THtmlItem* THtmlParser::LastPlainItem() {
  const auto& items = FData.FArray;
  // After a removal, or when the array shrank, the last plain item is found again by a full
  // backward scan.
  if (FPlainRemovals != FRemovals || FPlainScanned > items.size()) {
    const auto plain =
        std::find_if(items.rbegin(), items.rend(), [](const auto& item) { return !item->IsLink(); });
    FLastPlain = plain != items.rend() ? plain->get() : nullptr;
    FPlainScanned = items.size();
    FPlainRemovals = FRemovals;
  }
  // Otherwise only the newly appended items are checked. With 10 scanned and 12 present, only
  // items 10 and 11 are looked at.
  for (; FPlainScanned < items.size(); ++FPlainScanned)
    if (!items[FPlainScanned]->IsLink())
      FLastPlain = items[FPlainScanned].get();
  return FLastPlain;
}

THtmlItem& THtmlParser::EndRun() {
  // The returned run stays alive, either in the document or in FLeftRun, so the caller may still
  // read its style.
  THtmlItem& run = *FRun;
  if (HasContent(run))
    Append(std::move(FRun));
  else
    FLeftRun = std::move(FRun);
  return run;
}

THtmlItem& THtmlParser::StartRun(const THtmlItem& Style, bool TakesLinkPlace) {
  // The new run copies Style before FLeftRun is freed, because Style may be that parked run (as in
  // SplitRun).
  FRun = NewItem(THtmlItemType::hitChar, Style);
  if (FLeftRun) {
    ReplaceControl(FLeftRun.get(), TakesLinkPlace ? FRun.get() : nullptr);
    FLeftRun.reset();
  }
  return *FRun;
}

THtmlItem& THtmlParser::SplitRun() {
  return StartRun(EndRun());
}

std::unique_ptr<THtmlItem> THtmlParser::NewItem(THtmlItemType Kind, const THtmlItem& Style) {
  auto item = std::make_unique<THtmlItem>(&FData);
  // Assign copies the whole style item; the kind is set afterwards so that it is not overwritten.
  item->Assign(Style);
  item->FItemType = Kind;
  return item;
}

std::unique_ptr<THtmlBreakItem> THtmlParser::NewBreak(THtmlItemType Kind, const THtmlItem& Style) {
  auto item = std::make_unique<THtmlBreakItem>(&FData);
  item->Assign(Style);
  item->FItemType = Kind;
  return item;
}
