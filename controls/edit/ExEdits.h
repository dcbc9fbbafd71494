#pragma once
// TCustomExEdit / TExEdit: the family's text box. Its text, caret, selection and undo history live in its own
// text engine (TExEditor); the control shows them, draws its own flat frame in the non-client area and turns
// input into the engine's operations. TExEdit publishes the settings. Painting, the text rectangle and the
// frame are in ExEditPaint.cpp and ExEditFrame.cpp.

#include <memory>
#include <string>

#include "ExEditClipboardWin.h"
#include "ExEditPainterWin.h"
#include "ExEditView.h"
#include "ExEditor.h"
#include "ExInputProcessor.h"
#include "ExXPThemedControl.h"
#include "FlatBorderTypes.h"
#include "FlatFrame.h"

enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
template <>
struct TEnumNames<TScrollStyle> {
  static constexpr std::array<std::string_view, 4> Names{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
  static_assert(NamesEveryValue(Names, TScrollStyle::ssBoth));
};

// Sender and the typed text, which the handler may change (empty: nothing is inserted).
using TExKeyPressExEvent = TEvent<std::u16string& /*Key*/>;
// Sender and the clipboard text about to be pasted, which the handler may change.
using TExPasteClipboardEvent = TEvent<std::u16string& /*AClipboardText*/>;

class TCustomExEdit : public TExXPThemedControl, private IExEditHost {
  OVANTA_CLASS(TCustomExEdit)

 public:
  explicit TCustomExEdit(TComponent* owner);
  // The text and the cue text are drawn over the background: buffered, the box never flickers.
  bool PaintsBuffered() const override { return true; }

  // The whole text, paragraphs joined by CR LF. Set by code: CharCase applies, the undo history is cleared,
  // and OnChange is raised only without NotifyUserChangeOnly; while loading it is stored as it is.
  std::u16string GetText() const override { return FEditor.GetText(); }
  void SetText(const std::u16string& text) override;
  // 0: no limit. A shorter limit truncates the text.
  int GetMaxLength() const { return FEditor.GetMaxLength(); }
  void SetMaxLength(int value) { FEditor.SetMaxLength(value); }
  bool GetReadOnly() const { return FEditor.GetReadOnly(); }
  void SetReadOnly(bool value) { FEditor.SetReadOnly(value); }
  TExEditCharCase GetCharCase() const { return FEditor.GetCharCase(); }
  void SetCharCase(TExEditCharCase value) { FEditor.SetCharCase(value); }
  // Empty, or the one character every character is shown as.
  const std::u16string& GetPasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(const std::u16string& value);
  bool GetMultiline() const { return FEditor.GetMultiline(); }
  void SetMultiline(bool value) { FEditor.SetMultiline(value); }
  bool GetWordWrap() const { return FEditor.GetWordWrap(); }
  void SetWordWrap(bool value) { FEditor.SetWordWrap(value); }
  bool GetWantTabs() const { return FWantTabs; }
  void SetWantTabs(bool value) { FWantTabs = value; }
  bool GetWantReturns() const { return FWantReturns; }
  void SetWantReturns(bool value) { FWantReturns = value; }
  int GetTabSpaces() const { return FTabSpaces; }
  void SetTabSpaces(int value);
  int GetMaxUndoLevel() const { return FEditor.GetMaxUndoLevel(); }
  void SetMaxUndoLevel(int value) { FEditor.SetMaxUndoLevel(value); }
  bool GetNotifyUserChangeOnly() const { return FEditor.GetNotifyUserChangeOnly(); }
  void SetNotifyUserChangeOnly(bool value) { FEditor.SetNotifyUserChangeOnly(value); }
  bool GetAutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool value) { FAutoSelect = value; }
  bool GetHideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value) { SetAndRepaint(FHideSelection, value); }
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  int GetLeftMargin() const { return FLeftMargin; }
  void SetLeftMargin(int value);
  int GetRightMargin() const { return FRightMargin; }
  void SetRightMargin(int value);
  // Kept at 0 while AlignBottom is set.
  int GetTopMargin() const { return FTopMargin; }
  void SetTopMargin(int value);
  bool GetAlignBottom() const { return FAlignBottom; }
  void SetAlignBottom(bool value);
  // A single-line control fits its height to the font.
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);

  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  // The frame is drawn by the control itself (unthemed, bsSingle).
  bool GetFlat() const { return FFlat; }
  void SetFlat(bool value);
  bool GetCtl3D() const { return FCtl3D; }
  void SetCtl3D(bool value);
  // The flat frame's kind while focused or under the mouse, and otherwise.
  TExFlatBorderType GetActiveBorderType() const { return FActiveBorderType; }
  void SetActiveBorderType(TExFlatBorderType value) { SetAndRedrawFrame(FActiveBorderType, value); }
  TExFlatBorderType GetInactiveBorderType() const { return FInactiveBorderType; }
  void SetInactiveBorderType(TExFlatBorderType value) { SetAndRedrawFrame(FInactiveBorderType, value); }
  TExBorderSides GetBorderSides() const { return FBorderSides; }
  void SetBorderSides(TExBorderSides value);
  TColor GetBorderColorDkShadow() const { return FBorderColors.DkShadow; }
  void SetBorderColorDkShadow(TColor value) { SetAndRedrawFrame(FBorderColors.DkShadow, value); }
  TColor GetBorderColorFace() const { return FBorderColors.Face; }
  void SetBorderColorFace(TColor value) { SetAndRedrawFrame(FBorderColors.Face, value); }
  TColor GetBorderColorShadow() const { return FBorderColors.Shadow; }
  void SetBorderColorShadow(TColor value) { SetAndRedrawFrame(FBorderColors.Shadow, value); }
  TColor GetBorderColorHighlight() const { return FBorderColors.Highlight; }
  void SetBorderColorHighlight(TColor value) { SetAndRedrawFrame(FBorderColors.Highlight, value); }
  TColor GetBorderColorWindow() const { return FBorderColors.Window; }
  void SetBorderColorWindow(TColor value) { SetAndRedrawFrame(FBorderColors.Window, value); }
  TColor GetLineBorderActiveColor() const { return FLineBorderActiveColor; }
  void SetLineBorderActiveColor(TColor value) { SetAndRedrawFrame(FLineBorderActiveColor, value); }
  TColor GetLineBorderInactiveColor() const { return FLineBorderInactiveColor; }
  void SetLineBorderInactiveColor(TColor value) { SetAndRedrawFrame(FLineBorderInactiveColor, value); }

  TColor GetFocusedSelectColor() const { return FFocusedSelectColor; }
  void SetFocusedSelectColor(TColor value) { SetAndRepaint(FFocusedSelectColor, value); }
  TColor GetFocusedSelectTextColor() const { return FFocusedSelectTextColor; }
  void SetFocusedSelectTextColor(TColor value) { SetAndRepaint(FFocusedSelectTextColor, value); }
  TColor GetHideSelectColor() const { return FHideSelectColor; }
  void SetHideSelectColor(TColor value) { SetAndRepaint(FHideSelectColor, value); }
  TColor GetHideSelectTextColor() const { return FHideSelectTextColor; }
  void SetHideSelectTextColor(TColor value) { SetAndRepaint(FHideSelectTextColor, value); }
  int GetHighlightAlphaLevel() const { return FHighlightAlphaLevel; }
  void SetHighlightAlphaLevel(int value) { SetAndRepaint(FHighlightAlphaLevel, value); }
  bool GetUseDisabledColors() const { return FUseDisabledColors; }
  void SetUseDisabledColors(bool value) { SetAndRepaint(FUseDisabledColors, value); }
  TColor GetDisabledColor() const { return FDisabledColor; }
  void SetDisabledColor(TColor value) { SetAndRepaint(FDisabledColor, value); }
  TColor GetDisabledFontColor() const { return FDisabledFontColor; }
  void SetDisabledFontColor(TColor value) { SetAndRepaint(FDisabledFontColor, value); }
  // Shown while the control is empty and unfocused.
  const std::u16string& GetCueBanner() const { return FCueBanner; }
  void SetCueBanner(const std::u16string& value) { SetAndRepaint(FCueBanner, value); }
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value) { SetAndRepaint(FTransparent, value); }
  bool GetUseSystemMenu() const { return FUseSystemMenu; }
  void SetUseSystemMenu(bool value) { FUseSystemMenu = value; }
  bool GetLocalizedSystemMenu() const { return FLocalizedSystemMenu; }
  void SetLocalizedSystemMenu(bool value) { FLocalizedSystemMenu = value; }
  // Ask the dialog manager for every key.
  bool GetHandleDialogKeys() const { return FHandleDialogKeys; }
  void SetHandleDialogKeys(bool value) { FHandleDialogKeys = value; }
  bool GetUseCustomScrollBars() const { return FUseCustomScrollBars; }
  void SetUseCustomScrollBars(bool value) { FUseCustomScrollBars = value; }
  TScrollStyle GetScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value) { FScrollBars = value; }
  bool GetRightAlignedText() const { return FEditor.GetRightAlignedText(); }
  void SetRightAlignedText(bool value);
  bool GetRightAlignedView() const { return FRightAlignedView; }
  void SetRightAlignedView(bool value) { SetAndRepaint(FRightAlignedView, value); }

  // Set by every user edit.
  bool GetModified() const { return FEditor.GetModified(); }
  void SetModified(bool value) { FEditor.SetModified(value); }
  bool GetMouseOver() const { return FMouseOver; }

  // The selection, in character indexes that count a paragraph break as two.
  int GetSelStart() const { return FEditor.GetSelStart(); }
  void SetSelStart(int value) { FEditor.SetSelStart(value); }
  int GetSelLength() const { return FEditor.GetSelLength(); }
  void SetSelLength(int value) { FEditor.SetSelLength(value); }
  std::u16string GetSelText() const { return FEditor.GetSelText(); }
  void SetSelText(const std::u16string& value) { FEditor.SetSelText(value); }
  std::u16string SelectedText() const { return FEditor.SelectedText(); }
  void SelectAll() { FEditor.SelectAll(); }
  // The caret: a column in a display line. Set, it is scrolled into view.
  int GetCaretX() const { return FEditor.GetCaretX(); }
  void SetCaretX(int value) { FEditor.SetCaretX(value); }
  int GetCaretY() const { return FEditor.GetCaretY(); }
  void SetCaretY(int value) { FEditor.SetCaretY(value); }
  TExCaretPos GetCaretXY() const { return FEditor.GetCaretXY(); }
  void SetCaretXY(TExCaretPos value) { FEditor.SetCaretXY(value); }
  // The first line shown, and the first column shown (0 .. the longest line; a wrapping edit keeps 0).
  int GetTopLine() const { return FEditor.GetTopLine(); }
  void SetTopLine(int value);
  void SetLeftChar(int value);
  int GetLinesCount() const { return FEditor.Strings().ParagraphCount(); }

  void Undo() { FEditor.Undo(); }
  bool CanUndo() const { return FEditor.CanUndo(); }
  void ClearUndo() { FEditor.ClearUndo(); }
  // Runs a command of ExEditCmds.h, as a key of the command table does.
  virtual void CommandCenter(int command, const std::u16string& data = {}) { ExecuteCommand(command, data); }
  virtual void ExecuteCommand(int command, const std::u16string& data) {
    FEditor.ExecuteCommand(command, data);
  }
  TExKeyCommandList& KeyCommands() { return FKeyCommands; }
  // The caret's pixel position in the client area, and the caret position under a client point.
  TExPoint PosFromCaret(TExCaretPos caret);
  TExCaretPos CaretFromPos(POINT point);
  int GetLeftChar() const { return FEditor.GetLeftChar(); }

  virtual void CutToClipboard() { FEditor.CutToClipboard(); }
  virtual void CopyToClipboard() { FEditor.CopyToClipboard(); }
  virtual void PasteFromClipboard() { FEditor.PasteFromClipboard(); }

  TNotifyEvent OnChange;
  TNotifyEvent OnSelectionChange;
  TExKeyPressExEvent OnKeyPressEx;
  TExPasteClipboardEvent OnPasteClipboardText;
  TNotifyEvent OnAfterPasteClipboardText;

 protected:
  void Paint() override;
  void WndProc(TMessage& message) override;
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Loaded() override;
  void FontChanged() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoContextPopup(POINT mousePos, bool& handled) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Resize() override;
  void ThemeModeChanged() override;

  // Editable text named by its label (ExEditAccessible.cpp).
  TAccessible* CreateAccessible() override;
  // Raise OnChange, OnSelectionChange and OnKeyPressEx; changes of the text and of the selection are
  // announced to assistive technology.
  void DoChange() override;
  void DoSelectionChange() override;
  void DoKeyPressEx(std::u16string& key) override;
  // The display lines in view, from TopLine, each through PaintLine.
  virtual void PaintText(TCanvas& canvas);
  // One display line's visible text (from LeftChar) with its baseline at y, starting at x: the selection in
  // its colours, the rest in the text colour.
  virtual void PaintLine(TCanvas& canvas, int line, int y, int x, const std::u16string& text);
  virtual void PaintCueBanner(TCanvas& canvas);
  virtual TColor GetBackgroundColor() const;
  virtual TColor GetTextColor() const;
  // The text rectangle, in client coordinates: the engine lays the text out to it.
  virtual void SetEditRect(const RECT& rect);
  // Created once, on first use.
  virtual std::unique_ptr<TExWinTextPainter> CreateTextPainter();
  // A single-line control with AutoSize takes the font's character height plus its frame.
  virtual void AdjustHeight();
  // Paints the frame into the non-client area, in the kind of the current focus and hover state.
  void DrawFlatBorder();
  TExWinTextPainter& Painter();
  // The edit's context menu (its first pop-up) with the items enabled as the text and the clipboard allow.
  TMenuHandle CreateContextMenu();

 private:
  template <class V>
  void SetAndRepaint(V& field, const V& value) {
    if (field == value)
      return;
    field = value;
    Invalidate();
  }
  template <class V>
  void SetAndRedrawFrame(V& field, const V& value) {
    if (field == value)
      return;
    field = value;
    DrawFlatBorder();
  }

  // The frame is the control's own: flat, bsSingle and not themed.
  bool HasOwnFlatFrame() const;
  // The non-client area: the own frame's widths, or the default less the sides not framed.
  void NonClientSize(TMessage& message);
  int FrameWidth() const;
  int FrameHeight() const;
  void ReserveFrame(RECT& windowRect) const;
  LRESULT DialogCode(LRESULT defaultCode) const;
  // The border styles of the window for the frame settings: the system's edge unless the frame is our own.
  void ApplyFrameStyles(DWORD& style, DWORD& exStyle) const;
  // Brings the window's border styles and non-client area in line with the frame settings.
  void FrameStyleChanged();

  // What the text engine asks of its control.
  void DoPasteClipboardText(std::u16string& text) override;
  void DoAfterPasteClipboardText() override;
  void InvalidateText() override;
  void CaretMoved() override;
  // A single-line box has no scroll bars to follow the number of lines.
  void ScrollRangeChanged() override {}
  std::u16string ConvertCase(std::u16string_view text, TExEditCharCase charCase) override;

  // The text rectangle follows the client area.
  void UpdateTextArea();
  // Line height, ascent, descent and lines in view for the current font.
  void UpdateFontMetrics();
  void UpdateLinesInRect();
  // The background of the client area: the parent's picture when transparent, else the theme's or Color.
  void PaintBackground(HDC dc);
  void CopyParentPicture(HDC dc);
  // Paints a selected part on its background blended in at HighlightAlphaLevel.
  void BlendSelection(HDC dc, const RECT& rect, TColor color) const;

  int LineHeight() const { return FLineHeight; }
  // The text rectangle less the margins: all text is clipped to it.
  RECT TextClipRect() const;

  // Input and caret (ExEditInput.cpp).
  // The standard edit messages: the text, the selection and the clipboard; true when handled.
  bool EditMessage(TMessage& message);
  void FocusGained();
  void FocusLost();
  void CreateEditCaret();
  void DestroyEditCaret();
  void PlaceCaret();
  // The view's geometry from the text rectangle, the margins and the font, before the view is asked.
  void UpdateView();
  void RunMenuCommand(UINT id);
  // The double-click time and distance the user set.
  static TExClickCounter::TSettings SystemClickSettings();

  std::u16string FPasswordChar;
  bool FWantTabs = false;
  bool FWantReturns = false;
  int FTabSpaces = 4;
  bool FAutoSelect = false;
  bool FHideSelection = true;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  int FLeftMargin = 1;
  int FRightMargin = 1;
  int FTopMargin = 0;
  bool FAlignBottom = true;
  bool FAutoSize = true;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  bool FFlat = false;
  bool FCtl3D = true;
  TExFlatBorderType FActiveBorderType = TExFlatBorderType::fbtSunken;
  TExFlatBorderType FInactiveBorderType = TExFlatBorderType::fbtSunkenOuter;
  TExBorderSides FBorderSides = AllBorderSides;
  TFlatFrameColors FBorderColors;
  TColor FLineBorderActiveColor = clBtnFace;
  TColor FLineBorderInactiveColor = clBtnFace;
  TColor FFocusedSelectColor = clHighlight;
  TColor FFocusedSelectTextColor = clHighlightText;
  TColor FHideSelectColor = clBtnFace;
  TColor FHideSelectTextColor = clBtnShadow;
  int FHighlightAlphaLevel = 255;
  bool FUseDisabledColors = false;
  TColor FDisabledColor = clBtnFace;
  TColor FDisabledFontColor = clGrayText;
  std::u16string FCueBanner;
  bool FTransparent = false;
  bool FUseSystemMenu = true;
  bool FLocalizedSystemMenu = false;
  bool FHandleDialogKeys = false;
  bool FUseCustomScrollBars = true;
  TScrollStyle FScrollBars = TScrollStyle::ssNone;
  bool FRightAlignedView = false;
  bool FMouseOver = false;
  bool FCaretCreated = false;
  bool FConstructing = false;

  RECT FEditRect{};
  int FLineHeight = 0;
  int FAscent = 0;
  int FDescent = 0;
  int FLinesInRect = 1;
  // Characters of the line last painted that fit the text rectangle's width.
  int FCharsInView = 0;

  // The engine measures the text as it is shown: password characters in place of the text.
  class TShownTextMetrics final : public IExTextMetrics {
   public:
    explicit TShownTextMetrics(TCustomExEdit& edit) : FEdit(edit) {}
    int TextWidth(std::u16string_view text) override;
    int CharsFitRight(int width, std::u16string_view text, int start) override;
    int CharsFitLeft(int width, std::u16string_view text, int end) override;

   private:
    std::u16string Shown(std::u16string_view text) const;
    TCustomExEdit& FEdit;
  };

  std::unique_ptr<TExWinTextPainter> FPainter;
  TShownTextMetrics FShownMetrics{*this};
  TExWinClipboard FClipboard{[this] { return HandleAllocated() ? Handle() : nullptr; }};
  TExEditor FEditor{*this, FShownMetrics, FClipboard};
  TExEditView FView{FEditor, FShownMetrics};
  TExKeyCommandList FKeyCommands;
  TExInputProcessor FInput{FKeyCommands};
  TExClickCounter FClicks{SystemClickSettings()};
  // A mouse selection runs from a left press to its release; keys and characters wait meanwhile.
  bool FSelecting = false;
};

class TExEdit : public TCustomExEdit {
  OVANTA_CLASS(TExEdit)

 public:
  explicit TExEdit(TComponent* owner) : TCustomExEdit(owner) {}
};

void RegisterEditClasses();
