/*
 * Shows a label's text either as HTML, laid out and drawn by the FRender renderer, or through the
 * plain label painting of the base class. Property setters, font, enabled and text changes all
 * funnel into RebuildHTML. RebuildHTML pushes the font and link settings into the renderer's
 * document, lays out the source text for the inner width and, with AutoSize, resizes the label.
 * FAlreadyInSetBounds keeps that resize from starting another rebuild. The text can come from an
 * item of a shared container, whose changes reach the label through FChangeLink. Mouse, click and
 * popup handling map client points through GetHTMLTextRect into text coordinates to find links.
 */
#include "ExHTMLLbl.h"

#include "AnsiText.h"
#include "FlagScope.h"
#include "LabelTextRect.h"
#include "WinText.h"

const TClassInfo& TExHTMLLabel::StaticClass() {
  using C = TExHTMLLabel;
  // Built once, on first call, as a function-local static. It derives from TCustomExLabel's class
  // info and lists the properties and events that stored descriptions read and write.
  static const TClassInfo info =
      TClassBuilder<C>("TExHTMLLabel", &TCustomExLabel::StaticClass())
          .Creatable()
          .Reference<TExHTMLContainer>("Container", &C::GetContainer, &C::SetContainer)
          .Property<int>("ContainerIndex", &C::GetContainerIndex, &C::SetContainerIndex)
          .Property<bool>("CheckContainerLinks", &C::GetCheckContainerLinks, &C::SetCheckContainerLinks)
          .Property<bool>("IsHTML", &C::GetIsHTML, &C::SetIsHTML)
          .Property<TColor>("LinkColor", &C::GetLinkColor, &C::SetLinkColor)
          .Reference<TPopupMenu>("LinkPopupMenu", &C::GetLinkPopupMenu, &C::SetLinkPopupMenu)
          .Reference<TPopupMenu>("PopupMenu", &C::GetPopupMenu, &C::SetPopupMenu)
          .Property<TFontStyles>("LinkStyle", &C::GetLinkStyle, &C::SetLinkStyle)
          .Property<bool>("EndEllipsis", &C::GetEndEllipsis, &C::SetEndEllipsis)
          .Reference<TWinControl>("FocusControl", &C::GetFocusControl, &C::SetFocusControl)
          .Event("OnLinkClick", &C::OnLinkClick)
          .Event("OnImageNeeded", &C::OnImageNeeded)
          .Event("OnImageNeededEx", &C::OnImageNeededEx)
          .Event("OnVariableNeeded", &C::OnVariableNeeded)
          .Build();
  return info;
}

TExHTMLLabel::TExHTMLLabel(TComponent* owner) : TCustomExLabel(owner) {
  // Each renderer callback is raised again as a label event with the label as Sender. A change
  // only repaints, while container changes rebuild the layout.
  FRender.OnChange = [this](TObject*) { Invalidate(); };
  FRender.OnVariableNeeded = [this](TObject*, const std::u16string& name, std::u16string& value) {
    Raise(OnVariableNeeded, this, name, value);
  };
  FRender.OnImageNeeded = [this](TObject*, const std::u16string& src, TBitmap*& image) {
    // Cleared first so that a handler assigning nothing leaves no picture.
    image = nullptr;
    Raise(OnImageNeeded, this, src, image);
  };
  FRender.OnImageNeededEx = [this](TObject*, const std::u16string& src, THtmlPicture& image) {
    Raise(OnImageNeededEx, this, src, image);
  };
  FRender.SetControl(this);
  // Click hands clicks to the document in the text's own coordinates.
  FRender.SetHookClicks(false);
  FChangeLink.OnChange = [this](TObject*) { RebuildHTML(); };
}

TExHTMLLabel::~TExHTMLLabel() {
  FRender.SetControl(nullptr);
  // Hosted controls leave while the label is still whole: they tell it, their owner, that they go.
  if (THtmlData* document = FRender.Data())
    document->ClearArray();
}

// The old container loses the change link and free notification before the switch. The rebuild
// runs even when the new container is null, so the label falls back to its own caption.
void TExHTMLLabel::SetContainer(TExHTMLContainer* container) {
  if (container == FContainer)
    return;
  if (FContainer) {
    FContainer->UnRegisterChanges(FChangeLink);
    RemoveFreeNotification(FContainer);
  }
  FContainer = container;
  if (FContainer) {
    FContainer->RegisterChanges(FChangeLink);
    FreeNotification(FContainer);
  }
  RebuildHTML();
}

void TExHTMLLabel::SetContainerIndex(int index) {
  if (index == FIndex)
    return;
  FIndex = index;
  // Without a container the index is only stored, since the source text does not depend on it.
  if (FContainer)
    RebuildHTML();
}

void TExHTMLLabel::SetIsHTML(bool value) {
  if (value == FIsHTML)
    return;
  FIsHTML = value;
  RebuildHTML();
}

void TExHTMLLabel::SetLinkColor(TColor color) {
  if (color == FLinkColor)
    return;
  FLinkColor = color;
  if (FIsHTML)
    RebuildHTML();
}

void TExHTMLLabel::SetLinkStyle(TFontStyles style) {
  if (style == FLinkStyle)
    return;
  FLinkStyle = style;
  if (FIsHTML)
    RebuildHTML();
}

void TExHTMLLabel::SetLinkPopupMenu(TPopupMenu* menu) {
  if (menu == FLinkPopupMenu)
    return;
  if (FLinkPopupMenu)
    RemoveFreeNotification(FLinkPopupMenu);
  FLinkPopupMenu = menu;
  if (menu)
    FreeNotification(menu);
}

void TExHTMLLabel::SetAutoSize(bool value) {
  if (value == GetAutoSize())
    return;
  TCustomExLabel::SetAutoSize(value);
  RebuildHTML();
}

void TExHTMLLabel::SetWordWrap(bool value) {
  if (value == GetWordWrap())
    return;
  TCustomExLabel::SetWordWrap(value);
  RebuildHTML();
}

void TExHTMLLabel::SetBounds(int left, int top, int width, int height) {
  TCustomExLabel::SetBounds(left, top, width, height);
  // RebuildHTML's own resize runs with FAlreadyInSetBounds set, so it does not trigger a second
  // layout.
  if (GetWordWrap() && FIsHTML && !FAlreadyInSetBounds)
    RebuildHTML();
}

// The displayed cursor is recomputed from the current mouse position even when the cursor is
// unchanged.
void TExHTMLLabel::SetCursor(TCursor cursor) {
  if (cursor != GetCursor())
    TCustomExLabel::SetCursor(cursor);
  POINT mouse{};
  GetCursorPos(&mouse);
  const POINT p = ScreenToClient(mouse);
  std::u16string href;
  SetDisplayedCursor(FIsHTML && LinkAt(p.x, p.y, href) ? crHandPoint : cursor);
}

void TExHTMLLabel::SetDisplayedCursor(TCursor cursor) {
  if (cursor == FDisplayedCursor)
    return;
  FDisplayedCursor = cursor;
  // The window system asks for the cursor only when the mouse moves; show the change now.
  if (MouseInControl())
    ::SetCursor(CursorHandle(cursor));
}

void TExHTMLLabel::SetName(const std::string& name) {
  const bool ownerLoading = Owner() && Owner()->IsLoading();
  // Computed before the rename, because GetName changes afterwards. For example, a label named
  // "Label1" with caption "Label1" renamed to "Title" gets caption "Title". While the label or its
  // owner is loading, the caption is left alone.
  const bool captionFollows = !IsLoading() && !ownerLoading && GetCaption() == Utf8ToUnicode(GetName());
  TCustomExLabel::SetName(name);
  if (captionFollows)
    SetCaption(Utf8ToUnicode(GetName()));
}

// For example, with a container of 3 items, index 3 or -1 falls back to the label's own caption.
bool TExHTMLLabel::UsesOwnCaption() const {
  // A negative index counts as no item.
  return !FContainer || FIndex < 0 || FIndex >= FContainer->ItemCount();
}

std::u16string TExHTMLLabel::GetSourceText() const {
  return UsesOwnCaption() ? GetCaption() : FContainer->Items().Items(FIndex).GetCaption();
}

std::u16string TExHTMLLabel::PlainText() const {
  return FIsHTML ? FRender.AsText() : GetCaption();
}

RECT TExHTMLLabel::TextRect() {
  if (FIsHTML) {
    const THtmlSize size = FRender.Data()->GetTextSize();
    return RECT{0, 0, size.cx, size.cy};
  }
  RECT r{};
  const UINT flags = DT_CALCRECT | DT_EXPANDTABS | (GetWordWrap() ? DT_WORDBREAK : 0) | ReadingOrderFlags();
  WithScreenCanvas([&] {
    Canvas().Font().Assign(*GetFont());
    Canvas().DrawText(GetCaption(), r, flags);
  });
  return r;
}

RECT TExHTMLLabel::GetHTMLTextRect() const {
  TLabelTextPlacement placement;
  placement.ClientWidth = ClientWidth();
  placement.ClientHeight = ClientHeight();
  placement.BorderWidth = GetBorderWidth();
  placement.TextSize = FRender.Data()->GetTextSize();
  placement.Layout = GetLayout();
  placement.Alignment = GetAlignment();
  return ToRect(LabelTextRect(placement));
}

void TExHTMLLabel::RebuildHTML() {
  // Nothing happens during loading or reading; Loaded calls it once loading ends.
  if (IsLoading() || IsReading())
    return;
  if (FIsHTML) {
    THtmlData& document = *FRender.Data();
    const TFont& font = *GetFont();
    document.SetDefaultStyle(font.GetStyle());
    document.SetDefaultFont(font.GetName());
    document.SetCharset(font.GetCharset());
    document.SetDefaultColor(font.GetColor());
    document.SetDefaultHeight(font.GetHeight());
    document.SetLinkColor(FLinkColor);
    document.SetLinkStyle(FLinkStyle);
    // The layout width excludes the border on both sides. For example, width 100 and border 4 give
    // 92.
    FRender.PrepareText(GetSourceText(), GetWidth() - 2 * GetBorderWidth(), GetWordWrap());
    // While this scope lives, FAlreadyInSetBounds keeps the SetBounds inside FitSizeToText from
    // rebuilding again.
    const TFlagScope resizing(FAlreadyInSetBounds);
    if (GetAutoSize())
      FitSizeToText();
  } else if (GetAutoSize()) {
    TCustomExLabel::FitSizeToText();
  }
  Invalidate();
}

void TExHTMLLabel::FitSizeToText() {
  if (!FIsHTML) {
    TCustomExLabel::FitSizeToText();
    return;
  }
  if (IsLoading() || IsReading() || !GetAutoSize())
    return;
  // A width of 0 means no layout yet, so one is made first, unless a rebuild is already running.
  if (FRender.Data()->GetTextSize().cx == 0 && !FAlreadyInSetBounds)
    RebuildHTML();
  const THtmlSize size = FRender.Data()->GetTextSize();
  const int border = 2 * GetBorderWidth();
  // Left and top stay. For example, a text of 80×16 with border 2 gives bounds 84×20.
  SetBounds(GetLeft(), GetTop(), size.cx + border, size.cy + border);
}

void TExHTMLLabel::Loaded() {
  TCustomExLabel::Loaded();
  // Switched off and on, so that the parent's colour of now is taken.
  if (GetParentColor()) {
    SetParentColor(false);
    SetParentColor(true);
  }
  RebuildHTML();
}

void TExHTMLLabel::TextChanged() {
  TCustomExLabel::TextChanged();
  if (FIsHTML)
    RebuildHTML();
}

void TExHTMLLabel::FontChanged() {
  TCustomExLabel::FontChanged();
  RebuildHTML();
}

void TExHTMLLabel::EnabledChanged() {
  TCustomExLabel::EnabledChanged();
  RebuildHTML();
}

void TExHTMLLabel::Paint() {
  if (FIsHTML)
    PaintHTML();
  else
    TCustomExLabel::Paint();
}

void TExHTMLLabel::PaintHTML() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(*GetFont());
  if (IsThemed() && GetParent()) {
    // The parent paints its background into the label's area, as it would under a transparent label.
    const HDC dc = canvas.Handle();
    const int mapMode = GetMapMode(dc);
    POINT origin{};
    // The viewport is moved by the label's position so the parent's erase lands on the label's
    // area. The origin and map mode are restored afterwards, and the clear brush stops later
    // drawing from filling over it.
    OffsetViewportOrgEx(dc, -GetLeft(), -GetTop(), &origin);
    SendMessageW(GetParent()->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    SetMapMode(dc, mapMode);
    canvas.Brush().SetStyle(TBrushStyle::bsClear);
  } else {
    PaintBackground();
  }

  const RECT textRect = GetHTMLTextRect();
  const int width = textRect.right - textRect.left;
  const int height = textRect.bottom - textRect.top;
  // An empty text rectangle, such as borders wider than the client, draws no text.
  if (width <= 0 || height <= 0)
    return;
  // The background already painted under the text is copied into an off-screen bitmap. The text is
  // drawn onto it there, and the result is copied back in one BitBlt.
  TBitmap buffer(canvas.Handle(), width, height);
  BitBlt(buffer.DC(), 0, 0, width, height, canvas.Handle(), textRect.left, textRect.top, SRCCOPY);
  const RECT area{0, 0, width, height};
  if (!RectVisible(buffer.DC(), &area))
    return;
  // A disabled label draws its text through DrawTextEx in clGrayText.
  if (GetEnabled())
    FRender.DrawText(buffer.Canvas(), POINT{0, 0}, area, clNone);
  else
    FRender.DrawTextEx(buffer.Canvas(), POINT{0, 0}, area, true, clGrayText, clNone, clNone, clNone,
                       TColor(0));
  BitBlt(canvas.Handle(), textRect.left, textRect.top, width, height, buffer.DC(), 0, 0, SRCCOPY);
}

// For example, with the text rectangle at left 10, top 5, client point (15, 8) becomes (5, 3).
THtmlPoint TExHTMLLabel::TextPoint(int x, int y) const {
  const RECT textRect = GetHTMLTextRect();
  return THtmlPoint{x - textRect.left, y - textRect.top};
}

THtmlRect TExHTMLLabel::TextArea() const {
  const RECT textRect = GetHTMLTextRect();
  return THtmlRect{0, 0, textRect.right - textRect.left, textRect.bottom - textRect.top};
}

bool TExHTMLLabel::LinkAt(int x, int y, std::u16string& href) const {
  return FRender.IsCursorOverLink(TextPoint(x, y), THtmlPoint{}, TextArea(), href);
}

void TExHTMLLabel::MouseMove(TShiftState shift, int x, int y) {
  if (FIsHTML) {
    std::u16string href;
    // Over a link only the hand is shown, and the move is not passed to the document.
    if (LinkAt(x, y, href)) {
      SetDisplayedCursor(crHandPoint);
    } else {
      SetDisplayedCursor(GetCursor());
      const THtmlPoint p = TextPoint(x, y);
      FRender.MouseMoveTransfer(shift, p.X, p.Y, TextArea());
    }
  }
  TCustomExLabel::MouseMove(shift, x, y);
}

void TExHTMLLabel::MouseLeave() {
  SetDisplayedCursor(GetCursor());
  TCustomExLabel::MouseLeave();
}

void TExHTMLLabel::Click() {
  if (!FIsHTML) {
    TCustomExLabel::Click();
    return;
  }
  // Click carries no position, so the current mouse position is read.
  POINT mouse{};
  GetCursorPos(&mouse);
  const POINT p = ScreenToClient(mouse);
  std::u16string href;
  if (LinkAt(p.x, p.y, href)) {
    LinkClicked(href);
  } else {
    const THtmlPoint textPoint = TextPoint(p.x, p.y);
    FRender.ClickTransfer(textPoint.X, textPoint.Y, TextArea());
  }
}

void TExHTMLLabel::WndProc(TMessage& message) {
  TCustomExLabel::WndProc(message);
  // A nonzero Result means the base processing already handled the release.
  if (message.Msg != WM_RBUTTONUP || message.Result != 0)
    return;
  const POINT p = PointFromLParam(message.LParam);
  if (LinkMenuAt(p) && ShowPopupMenu(*FLinkPopupMenu, ClientToScreen(p)))
    message.Result = 1;
}

void TExHTMLLabel::DoContextPopup(POINT mousePos, bool& handled) {
  TCustomExLabel::DoContextPopup(mousePos, handled);
  if (handled || !LinkMenuAt(mousePos))
    return;
  ShowPopupMenu(*FLinkPopupMenu, ClientToScreen(mousePos));
  handled = true;
}

bool TExHTMLLabel::LinkMenuAt(POINT p) const {
  std::u16string href;
  return FLinkPopupMenu && FIsHTML && LinkAt(p.x, p.y, href);
}

// Only when links are checked and the text comes from a container item: the first item whose name
// equals the link target becomes the shown item, and OnLinkClick is not raised.
void TExHTMLLabel::LinkClicked(const std::u16string& href) {
  if (FCheck && !UsesOwnCaption()) {
    TExHTMLListItems& items = FContainer->Items();
    for (int i = 0; i < items.Count(); ++i) {
      if (items.Items(i).GetName() == href) {
        SetContainerIndex(i);
        return;
      }
    }
  }
  Raise(OnLinkClick, this, href);
}

void TExHTMLLabel::Notification(TComponent* component, TOperation operation) {
  TCustomExLabel::Notification(component, operation);
  if (operation != TOperation::opRemove)
    return;
  if (component == FLinkPopupMenu)
    FLinkPopupMenu = nullptr;
  // SetContainer unregisters the change link and rebuilds from the label's own caption.
  if (component == FContainer)
    SetContainer(nullptr);
}

// Makes the label, its container and popup menu classes known to the readers of stored
// descriptions.
void RegisterHtmlLabelClasses() {
  RegisteredClasses().Register(TExHTMLLabel::StaticClass());
  RegisteredClasses().Register(TExHTMLContainer::StaticClass());
  RegisteredClasses().Register(TPopupMenu::StaticClass());
}
