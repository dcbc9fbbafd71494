/*
 * Connects the renderer to GDI and the control framework. The constructor gives the base GDI text
 * metrics, keeps a typed pointer to them for SetDC, and installs a hook whose messages go to
 * HookMessage. Painting on a control canvas wraps its device context in a THtmlGdiCanvas for the
 * base DrawTextEx. Pictures come from the host's two events, and "control" tags are matched
 * against the registered classes and built on the hosting control.
 */
#include "HtmlControlRender.h"

#include "HtmlGdiCanvas.h"
#include "HtmlHostedControl.h"
#include "WinText.h"

RECT ToRect(const THtmlRect& R) {
  return RECT{R.Left, R.Top, R.Right, R.Bottom};
}

THtmlRect ToHtmlRect(const RECT& R) {
  return {R.left, R.top, R.right, R.bottom};
}

THtmlControlRender::THtmlControlRender()
    : THtmlRender(std::make_unique<THtmlTextMetricsWin>()),
      FMetricsWin(static_cast<THtmlTextMetricsWin*>(Metrics())),
      FHook(std::make_unique<THookComponent>([this](const TMessage& Message) { HookMessage(Message); })) {
  RegisterHtmlControlClasses();
}

THtmlControlRender::~THtmlControlRender() = default;

void THtmlControlRender::DrawText(TCanvas& Canvas, POINT SrcPoint, const RECT& R, TColor AdjustFromColor) {
  DrawTextEx(Canvas, SrcPoint, R, false, TColor(0), TColor(0), TColor(0), TColor(0), AdjustFromColor);
}

void THtmlControlRender::DrawTextEx(TCanvas& Canvas, POINT SrcPoint, const RECT& R, bool UseOverColors,
                                    TColor AColor, TColor ABkColor, TColor ASelColor, TColor ASelBkColor,
                                    TColor AAdjustFromColor) {
  if (!Canvas.HandleAllocated())
    return;
  // The GDI wrapper lives only for this call, and the control's POINT and RECT are turned into the
  // renderer's own point and rectangle types.
  THtmlGdiCanvas canvas(Canvas.Handle());
  THtmlRender::DrawTextEx(canvas, {SrcPoint.x, SrcPoint.y}, ToHtmlRect(R), UseOverColors, AColor, ABkColor,
                          ASelColor, ASelBkColor, AAdjustFromColor);
}

void THtmlControlRender::SetControl(TControl* Control) {
  FHook->SetControl(Control);
}

TControl* THtmlControlRender::GetControl() const {
  return FHook->GetControl();
}

void THtmlControlRender::SetDC(HDC DC) {
  FMetricsWin->SetDC(DC);
}

void THtmlControlRender::HookMessage(const TMessage& Message) {
  // Without a parsed document there are no items to react to, so every message is ignored.
  if (!Data())
    return;
  switch (Message.Msg) {
    case WM_KEYDOWN: {
      auto key = static_cast<std::uint16_t>(Message.WParam);
      KeyDownTransfer(key, KeyDataToShiftState(Message.LParam));
      break;
    }
    case WM_MOUSEMOVE: {
      const POINT p = PointFromLParam(Message.LParam);
      MouseMoveTransfer(KeysToShiftState(Message.WParam), p.x, p.y, Data()->FRect);
      break;
    }
    case WM_LBUTTONUP: {
      // A host that forwards clicks itself turns FHookClicks off, and the release is dropped here
      // so that an input item is not toggled twice.
      if (!FHookClicks)
        break;
      const POINT p = PointFromLParam(Message.LParam);
      ClickTransfer(p.x, p.y, Data()->FRect);
      break;
    }
    default:
      break;
  }
}

std::unique_ptr<IHtmlPicture> THtmlControlRender::GetImage(const std::u16string& Src) {
  auto picture = std::make_unique<THtmlPicture>();
  if (OnImageNeeded) {
    TBitmap* image = nullptr;
    OnImageNeeded(this, Src, image);
    if (image)
      picture->Assign(*image);
  }
  // The second event runs only when the first left the picture empty, because no handler is set or
  // it handed back no bitmap.
  if (picture->Empty() && OnImageNeededEx) {
    try {
      OnImageNeededEx(this, Src, *picture);
    } catch (...) {
      // A picture the host fails to give is a missing picture, not a failed caption.
    }
  }
  if (picture->Empty())
    return nullptr;
  return picture;
}

bool THtmlControlRender::IsControlClass(std::u16string_view LowerClassName) const {
  // The tag's class name arrives lower-cased, so the lookup ignores case; a class counts only if
  // it is creatable and derives from TControl.
  const TClassInfo* info = RegisteredClasses().FindIgnoringCase(LowerClassName);
  return info && info->IsCreatable() && info->InheritsFrom(TControl::StaticClass());
}

std::unique_ptr<IHtmlHostedControl> THtmlControlRender::CreateControl(std::u16string_view LowerClassName,
                                                                      const THtmlAttributeLines& Properties) {
  TControl* host = GetControl();
  const TClassInfo* info = RegisteredClasses().FindIgnoringCase(LowerClassName);
  // A control needs the hosting control as its owner, so nothing is made without one or for an
  // unknown class.
  if (!host || !info)
    return nullptr;
  return CreateHostedControl(*info, *host, Properties);
}
