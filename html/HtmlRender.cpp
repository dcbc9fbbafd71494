/*
 * Manages the renderer's documents and binds each one to it. Bind gives a document the renderer's
 * metrics and forwards its change and input events to the renderer's own events. FData points to
 * the internal document, a created or host-set one, or none. PrepareToData makes its target
 * current, runs a THtmlParser and restores the previous current document on every exit. AsText and
 * FindInputItemByName read the current document.
 */
#include "HtmlRender.h"

#include <algorithm>
#include <exception>

#include "HtmlParser.h"

THtmlRender::THtmlRender(std::unique_ptr<IHtmlTextMetrics> Metrics)
    : FMetrics(std::move(Metrics)), FData(&FIntData) {
  // The internal document is bound from the start, so it is measured before any SetData.
  Bind(FIntData);
}

THtmlRender::~THtmlRender() = default;

void THtmlRender::Bind(THtmlData& Document) {
  Document.SetMetrics(FMetrics.get());
  Document.OnActiveItemChange = [this](TObject*) { Change(); };
  Document.OnChange = [this](TObject*) { Change(); };
  Document.OnInputItemChecked = [this](TObject*, THtmlInputItem* Item) {
    Raise(OnInputItemChecked, this, Item);
  };
  Document.OnInputItemTextChanged = [this](TObject*, THtmlInputItem* Item) {
    Raise(OnInputItemTextChanged, this, Item);
  };
}

void THtmlRender::SetData(THtmlData* NewData) {
  FData = NewData ? NewData : &FIntData;
  Bind(*FData);
}

THtmlData* THtmlRender::CreateData() {
  FCreatedData.push_back(std::make_unique<THtmlData>());
  Bind(*FCreatedData.back());
  return FCreatedData.back().get();
}

// Only documents this renderer created are freed; any other pointer is ignored.
void THtmlRender::DestroyData(THtmlData* Data) {
  const auto created = std::find_if(FCreatedData.begin(), FCreatedData.end(),
                                    [Data](const auto& document) { return document.get() == Data; });
  if (created == FCreatedData.end())
    return;
  // Destroying the current document leaves no current one, so PrepareText and AsText do nothing.
  if (FData == Data)
    FData = nullptr;
  FCreatedData.erase(created);
}

void THtmlRender::PrepareText(const std::u16string& Text, int MaxWidth, bool AutoWrap) {
  if (FData)
    PrepareToData(Text, MaxWidth, AutoWrap, *FData);
}

void THtmlRender::PrepareToData(const std::u16string& Text, int MaxWidth, bool AutoWrap, THtmlData& CurData) {
  // The destructor restores the previous current document even when an exception leaves the
  // function. It is declared before the try, so it runs after the handlers.
  struct TRestoreData {
    THtmlRender& Render;
    THtmlData* Previous;
    ~TRestoreData() { Render.FData = Previous; }
  } restore{*this, FData};
  // Renderer methods called from host events during the parse, such as FindInputItemByName, act on
  // CurData.
  FData = &CurData;
  CurData.SetMaxWidth(MaxWidth);
  try {
    // The parser is a temporary and ends with this statement.
    THtmlParser(*this, CurData, Text, AutoWrap).Run();
  } catch (const std::exception&) {
    // A failing host event (or memory) costs the caption, not the caller.
    CurData.ClearArray();
  } catch (...) {
    // Not an error this code knows how to absorb: the caller decides, but gets no half-built document.
    CurData.ClearArray();
    throw;
  }
}

std::u16string THtmlRender::AsText() const {
  std::u16string text;
  if (!FData)
    return text;
  const auto& items = FData->FArray;
  // For example, items Para, "a", Break, "b" give "a\r\nb"; the leading paragraph adds nothing
  // because it is item 0.
  for (std::size_t i = 0; i < items.size(); ++i) {
    switch (items[i]->FItemType) {
      case THtmlItemType::hitChar:
        text += items[i]->Text();
        break;
      case THtmlItemType::hitBreak:
        text += u"\r\n";
        break;
      case THtmlItemType::hitPara:
        if (i > 0)
          text += u"\r\n\r\n";
        break;
      case THtmlItemType::hitLI:
        text += u"- ";
        break;
      default:
        break;
    }
  }
  return text;
}

std::unique_ptr<IHtmlPicture> THtmlRender::GetImage(const std::u16string& Src) {
  return FImageSource ? FImageSource->GetImage(Src) : nullptr;
}

bool THtmlRender::IsControlClass(std::u16string_view) const {
  return false;
}

std::unique_ptr<IHtmlHostedControl> THtmlRender::CreateControl(std::u16string_view,
                                                               const THtmlAttributeLines&) {
  return nullptr;
}

THtmlInputItem* THtmlRender::FindInputItemByName(const std::u16string& AName,
                                                 const THtmlItem* FindFrom) const {
  if (!FData)
    return nullptr;
  const auto& entries = FData->FControlsArray;
  auto from = std::find(entries.begin(), entries.end(), FindFrom);
  // A FindFrom that is absent starts the search at the first entry; otherwise it starts just after
  // FindFrom.
  from = from == entries.end() ? entries.begin() : from + 1;
  for (auto entry = from; entry != entries.end(); ++entry) {
    if ((*entry)->FItemType != THtmlItemType::hitInput)
      continue;
    // The cast skips any hitInput entry that is not a THtmlInputItem.
    auto* input = dynamic_cast<THtmlInputItem*>(*entry);
    if (input && input->FName == AName)
      return input;
  }
  return nullptr;
}

void THtmlRender::GetVariable(const std::u16string& Name, std::u16string& Value) {
  // The handler may replace Value, which the parser then shows.
  Raise(OnVariableNeeded, this, Name, Value);
}

void THtmlRender::Change() {
  Raise(OnChange, this);
}
