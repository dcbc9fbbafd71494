#pragma once
// THtmlControlRender: the renderer as a control owns it. It measures with GDI, paints on a control's canvas,
// follows the hosting control's key, mouse-move and left-button-up messages so that links and input items
// react without the control passing them on, asks its host for pictures, and creates the controls of
// "control" tags, owned by the hosting control.

#include <windows.h>

#include <memory>

#include "Controls.h"
#include "HtmlHook.h"
#include "HtmlPicture.h"
#include "HtmlRender.h"
#include "HtmlTextMetricsWin.h"

// Sender, the picture's source, and the bitmap the handler hands back (none on entry); the renderer copies it
// and the handler keeps it.
using TExHTMLImageNeededEvent = TEvent<const std::u16string& /*Src*/, TBitmap*& /*Image*/>;
// Sender, the picture's source, and the picture for the handler to fill.
using THtmlImageNeededEvent = TEvent<const std::u16string& /*SourceName*/, THtmlPicture& /*Image*/>;

class THtmlControlRender : public THtmlRender {
 public:
  THtmlControlRender();
  ~THtmlControlRender() override;

  using THtmlRender::DrawText;
  using THtmlRender::DrawTextEx;
  // Paints on Canvas's device context; nothing when the canvas has none.
  void DrawText(TCanvas& Canvas, POINT SrcPoint, const RECT& R, TColor AdjustFromColor);
  void DrawTextEx(TCanvas& Canvas, POINT SrcPoint, const RECT& R, bool UseOverColors, TColor AColor,
                  TColor ABkColor, TColor ASelColor, TColor ASelBkColor, TColor AAdjustFromColor);

  // The control whose messages reach the key, mouse-move and click handling (none: no control).
  void SetControl(TControl* Control);
  TControl* GetControl() const;
  // Whether the hook hands the hosting control's left-button releases to ClickTransfer (the default). A host
  // that passes clicks on itself switches it off, or a click would reach an input item twice and toggle it
  // back.
  bool GetHookClicks() const { return FHookClicks; }
  void SetHookClicks(bool Value) { FHookClicks = Value; }
  // Measures from now on with a surface compatible with DC; ignored when DC is none.
  void SetDC(HDC DC);

  // OnImageNeeded first; when it hands back no bitmap, OnImageNeededEx, whose exceptions are swallowed. None
  // when neither gives a picture.
  std::unique_ptr<IHtmlPicture> GetImage(const std::u16string& Src) override;
  // A registered, creatable control class.
  bool IsControlClass(std::u16string_view LowerClassName) const override;
  // Owned by the hosting control; none without one.
  std::unique_ptr<IHtmlHostedControl> CreateControl(std::u16string_view LowerClassName,
                                                    const THtmlAttributeLines& Properties) override;

  TExHTMLImageNeededEvent OnImageNeeded;
  THtmlImageNeededEvent OnImageNeededEx;

 private:
  void HookMessage(const TMessage& Message);

  THtmlTextMetricsWin* FMetricsWin;  // owned by the base
  std::unique_ptr<THookComponent> FHook;
  bool FHookClicks = true;
};

THtmlRect ToHtmlRect(const RECT& R);
RECT ToRect(const THtmlRect& R);
