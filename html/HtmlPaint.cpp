// Painting a laid-out document line by line: runs of text on their line's baseline, in the colours the
// document, the override colours and the selection give them; list marks, rules, pictures, input items and
// hosted controls at their place on the line.

#include <algorithm>
#include <string>

#include "HtmlRender.h"

namespace {

struct TOverColors {
  bool Use = false;
  TColor Color = clNone;
  TColor BkColor = clNone;
  TColor SelColor = clNone;
  TColor SelBkColor = clNone;
};

bool IsRun(const THtmlItem& Item) {
  return Item.FItemType == THtmlItemType::hitChar || Item.FItemType == THtmlItemType::hitVar;
}

// Override colours apply to runs that no "font" tag coloured.
bool TakesOverColors(const THtmlItem& Item, const TOverColors& Over) {
  return Over.Use && Item.FFntCnt == 0;
}

TColor RunBackground(const THtmlData& Document, const THtmlItem& Item, const TOverColors& Over) {
  if (&Item == Document.SelectedItem())
    return Over.Use ? Over.SelBkColor : Document.GetHighlightBgColor();
  return TakesOverColors(Item, Over) ? Over.BkColor : Item.FontBgColor;
}

// The text colour before adjusting, and the style it is drawn with.
TColor RunColor(const THtmlData& Document, const THtmlItem& Item, const TOverColors& Over,
                TFontStyles& Style) {
  Style = Item.FontStyle;
  if (&Item == Document.SelectedItem())
    return Over.Use ? Over.SelColor : Document.GetHighlightColor();
  if (Item.IsLink()) {
    Style = Document.GetLinkStyle();
    return Document.GetLinkColor();
  }
  return TakesOverColors(Item, Over) ? Over.Color : Item.FontColor;
}

// How far a run is drawn below its line's common position: superscript up by half its unscaled height,
// subscript down by a quarter. A run marked both counts as subscript, as in the layout.
int RunShift(THtmlItem& Item) {
  if (!Item.IsSub() && !Item.IsSuper())
    return 0;
  int baseLine = 0;
  const int height = Item.GetHeight(baseLine);
  return Item.IsSub() ? height / 4 : -(height / 2);
}

// Where one paint puts things: the surface offset, the scroll offset and the document's line gap.
struct TPlacement {
  THtmlPoint Offset;
  THtmlPoint SrcPoint;
  int LineGap = 0;
};

// The box of a picture, input item or control: FWidth x FHeight standing on the line's bottom.
THtmlRect ObjectBox(const THtmlItem& Item, int X, int LineTop, const THtmlBreakItem& Line,
                    const TPlacement& P) {
  const int left = X - P.SrcPoint.X + P.Offset.X;
  const int bottom = LineTop + Line.FHeight + P.LineGap - P.SrcPoint.Y + P.Offset.Y;
  return {left, bottom - Item.FHeight, left + Item.FWidth, bottom};
}

// A 2-pixel etched band across the middle of the line; without a width of its own it reaches the right end
// of the line or of the target, whichever lies further right.
void PaintRule(IHtmlCanvas& Canvas, const THtmlItem& Item, int X, int LineTop, const THtmlBreakItem& Line,
               const THtmlRect& R, const TPlacement& P) {
  const int top = LineTop + Line.FHeight / 2 - P.SrcPoint.Y + P.Offset.Y;
  const int left = X - P.SrcPoint.X + P.Offset.X;
  const int right =
      Item.FWidth != 0 ? X + Item.FWidth - P.SrcPoint.X : std::max<int>(Line.FWidth, R.Right - R.Left + 1);
  Canvas.Frame3D({left, top, right + P.Offset.X, top + 2}, clBtnShadow, clBtnFace);
}

void PaintPicture(IHtmlCanvas& Canvas, const IHtmlPicture& Picture, const THtmlItem& Item, int X, int LineTop,
                  const THtmlBreakItem& Line, const TPlacement& P) {
  if (Item.FTransparent) {
    // Shown unscaled from the line's top; the box only cuts it.
    const int left = X - P.SrcPoint.X + P.Offset.X;
    const int top = LineTop + P.LineGap - P.SrcPoint.Y + P.Offset.Y;
    Canvas.DrawPicture(Picture, {left, top, left + Item.FWidth, top + Item.FHeight - P.LineGap}, true);
  } else {
    Canvas.DrawPicture(Picture, ObjectBox(Item, X, LineTop, Line, P), false);
  }
}

std::u16string ListNumber(std::int32_t N) {
  std::u16string text;
  for (const char c : std::to_string(N))
    text += static_cast<char16_t>(c);
  text += u'.';
  return text;
}

// The list item's mark left of X: a bullet, or its number, after which the line's text starts further right.
int PaintListMark(IHtmlCanvas& Canvas, IHtmlTextMetrics* Metrics, THtmlBreakItem& Item, int X, int LineTop,
                  const TOverColors& Over, const TPlacement& p) {
  const int h = Item.GetWidth();
  const int descent = Item.LineDescent();
  const int top = LineTop - p.SrcPoint.Y + descent + (Item.FHeight - descent - h) / 2 + p.Offset.Y;
  const int right = X - p.SrcPoint.X - 1 + p.Offset.X;
  if (Item.FListItemN < 1) {
    const TColor color = TakesOverColors(Item, Over) ? Over.Color : Item.FontColor;
    constexpr int BulletShift = 5;
    Canvas.FillEllipse({right - h - BulletShift, top, right - BulletShift, top + h}, color);
    return X;
  }
  const std::u16string number = ListNumber(Item.FListItemN);
  const THtmlFontSpec font = Item.MeasuringFont(true);
  Canvas.SetFont(font);
  Canvas.SetTextColor(Item.FontColor);
  Canvas.SetTextBackground(clNone);
  const int baseLine = LineTop - p.SrcPoint.Y + RunShift(Item) + Item.FHeight - Item.LineDescent();
  Canvas.PaintText(X - p.SrcPoint.X + p.Offset.X, baseLine + p.Offset.Y, number);
  return X + (Metrics ? Metrics->TextExtent(font, number) : 0);
}

}  // namespace

void THtmlControlPainter::PaintTo(IHtmlCanvas&, const THtmlRect&) {}

THtmlButtonPart THtmlCheckBoxPainter::PartFor(THtmlInputType Type, bool Checked, bool Hot) {
  static constexpr THtmlButtonPart Parts[2][2][2] = {
      {{THtmlButtonPart::tbCheckBoxUncheckedNormal, THtmlButtonPart::tbCheckBoxUncheckedHot},
       {THtmlButtonPart::tbCheckBoxCheckedNormal, THtmlButtonPart::tbCheckBoxCheckedHot}},
      {{THtmlButtonPart::tbRadioButtonUncheckedNormal, THtmlButtonPart::tbRadioButtonUncheckedHot},
       {THtmlButtonPart::tbRadioButtonCheckedNormal, THtmlButtonPart::tbRadioButtonCheckedHot}}};
  return Parts[Type == THtmlInputType::itRadioButton][Checked][Hot];
}

void THtmlCheckBoxPainter::PaintTo(IHtmlCanvas& Canvas, const THtmlRect& ARect) {
  const THtmlData* document = FInputItem->FOwner;
  const bool hot = document && document->ActiveItem() == FInputItem;
  Canvas.DrawButtonPart(PartFor(FInputItem->InputType(), FInputItem->FChecked, hot), ARect);
  if (document && document->SelectedItem() == FInputItem)
    Canvas.DrawFocusRect(ARect);
}

void THtmlRender::PaintDocument(IHtmlCanvas& Canvas, THtmlPoint SrcPoint, const THtmlRect& R,
                                bool UseOverColors, TColor AColor, TColor ABkColor, TColor ASelColor,
                                TColor ASelBkColor, TColor AAdjustFromColor) {
  if (!FData)
    return;
  THtmlData& document = *FData;
  const TOverColors over{UseOverColors, AColor, ABkColor, ASelColor, ASelBkColor};
  const THtmlPoint offset = Canvas.BeginPaint(R, FDoubleBuffered);
  struct TEndPaint {
    IHtmlCanvas& Canvas;
    ~TEndPaint() { Canvas.EndPaint(); }
  } endPaint{Canvas};
  document.FRect = R;

  const int visibleBottom = R.Bottom - R.Top + 1 + SrcPoint.Y;
  const TPlacement placement{offset, SrcPoint, document.GetLineGap()};
  THtmlBreakItem* line = nullptr;
  int lineTop = 0;
  int x = 0;
  for (const auto& entry : document.FArray) {
    THtmlItem& item = *entry;
    if (THtmlBreakItem* lineStart = item.AsBreak()) {
      if (line)
        lineTop += line->FHeight;
      if (visibleBottom < lineTop)
        break;  // this line and all after it lie below the visible area
      line = lineStart;
      x = LineOrigin(*line, R);
      if (line->FItemType == THtmlItemType::hitLI)
        x = PaintListMark(Canvas, FMetrics.get(), *line, x, lineTop, over, placement);
      continue;
    }
    if (!line)
      continue;  // only a document that was not parsed has items before its first line
    switch (item.FItemType) {
      case THtmlItemType::hitIndent:
        x = (item.FBoolState & HtmlAbsolutePositionBit) ? item.FWidth : x + item.FWidth;
        continue;
      case THtmlItemType::hitHR:
        PaintRule(Canvas, item, x, lineTop, *line, R, placement);
        continue;
      case THtmlItemType::hitBitmap:
        // Fetched anew: the host may have changed the picture since the parse.
        if (const std::unique_ptr<IHtmlPicture> picture = GetImage(item.Text()))
          PaintPicture(Canvas, *picture, item, x, lineTop, *line, placement);
        x += item.FWidth + 1;
        continue;
      case THtmlItemType::hitInput:
        if (THtmlControlPainter* painter = static_cast<THtmlInputItem&>(item).ControlPainter())
          painter->PaintTo(Canvas, ObjectBox(item, x, lineTop, *line, placement));
        x += item.FWidth;
        continue;
      case THtmlItemType::hitControl: {
        // A hosted control paints itself; it only needs to be put in its place once.
        IHtmlHostedControl* control = static_cast<THtmlControlItem&>(item).FControl.get();
        if (control && !control->Visible())
          control->PlaceAndShow(ObjectBox(item, x, lineTop, *line, placement));
        x += item.FWidth;
        continue;
      }
      default:
        break;
    }
    if (IsRun(item)) {
      Canvas.SetTextBackground(RunBackground(document, item, over));
      THtmlFontSpec font = item.MeasuringFont(true);
      TColor color = RunColor(document, item, over, font.Style);
      if (AAdjustFromColor != clNone)
        color = AdjustColor(color, AAdjustFromColor, Canvas);
      Canvas.SetTextColor(color);
      Canvas.SetFont(font);
      const int baseLine = lineTop - SrcPoint.Y + RunShift(item) + line->FHeight - line->LineDescent();
      Canvas.PaintText(x - SrcPoint.X + offset.X, baseLine + offset.Y, item.Text());
    }
    x += item.FWidth;
  }
}
