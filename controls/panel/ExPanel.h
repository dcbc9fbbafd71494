#pragma once
// TCustomExPanel / TExPanel: a windowed container that paints its own background and takes part in the
// family's theme model; TExPanelGrabHandle describes one of its four edge strips for moving or resizing.

#include <memory>
#include <string>

#include "BackgroundBitmap.h"
#include "Controls.h"
#include "ExStyleMan.h"
#include "FlatBorderTypes.h"
#include "FlatFrame.h"
#include "PanelGeometry.h"
#include "PanelTypes.h"
#include "ThemeResolution.h"
#include "ThemeServices.h"

// The family's refresh message: a control whose see-through parts show its parent asks for them to be painted
// again (lParam: the control that asks).
constexpr UINT CM_EXREFRESHTRANSPARENT = 0x0407;

class TCustomExPanel;

// An edge strip of a panel. A visible and enabled handle takes Size pixels from the panel's child area on its
// side.
class TExPanelGrabHandle : public TPersistent {
  OVANTA_CLASS(TExPanelGrabHandle)

 public:
  explicit TExPanelGrabHandle(TCustomExPanel& panel) : FPanel(panel) {}

  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool value);
  int GetSize() const { return FSize; }
  void SetSize(int value);
  TExPanelGrabHandleKind GetKind() const { return FKind; }
  void SetKind(TExPanelGrabHandleKind value) { FKind = value; }
  TPanelBevelStyle GetBevelKind() const { return FBevelKind; }
  void SetBevelKind(TPanelBevelStyle value);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool value);

  // Visible and enabled: the handle takes its strip.
  bool TakesSpace() const { return FVisible && FEnabled; }
  // Takes its strip and has a bevel kind: the strip is drawn.
  bool IsDrawn() const { return TakesSpace() && FBevelKind != TPanelBevelStyle::bvNone; }

 private:
  TCustomExPanel& FPanel;
  bool FEnabled = false;
  int FSize = 0;
  TExPanelGrabHandleKind FKind = TExPanelGrabHandleKind::ghkNone;
  TPanelBevelStyle FBevelKind = TPanelBevelStyle::bvNone;
  bool FVisible = false;
};

class TCustomExPanel : public TCustomControl {
  OVANTA_CLASS(TCustomExPanel)

 public:
  explicit TCustomExPanel(TComponent* owner);
  // The panel and its graphic children always paint into a memory bitmap of the client size, copied in one
  // go.
  bool PaintsBuffered() const override { return true; }

  std::u16string GetCaption() const { return GetText(); }
  void SetCaption(const std::u16string& caption) { SetText(caption); }

  TPanelBackgroundType GetBackgroundType() const { return FBackgroundType; }
  // A bitmap kind without a Background picture becomes bgtColorFill.
  void SetBackgroundType(TPanelBackgroundType value);
  TBackgroundBitmap* GetBackground() { return &FBackground; }
  const TBackgroundBitmap* GetBackground() const { return &FBackground; }
  void SetBackground(const TBackgroundBitmap& value) { FBackground.Assign(value); }
  TColor GetGradientStartColor() const { return FGradientStartColor; }
  void SetGradientStartColor(TColor value);
  TColor GetGradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(TColor value);
  int GetGradientSteps() const { return FGradientSteps; }
  void SetGradientSteps(int value);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool GetTransparentXPThemes() const { return FTransparentXPThemes; }
  void SetTransparentXPThemes(bool value);
  std::uint8_t GetAlphaLevel() const { return FAlphaLevel; }
  void SetAlphaLevel(std::uint8_t value);
  bool GetAlwaysPaintBackground() const { return FAlwaysPaintBackground; }
  void SetAlwaysPaintBackground(bool value);
  bool GetOwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value);

  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TExFlatBorderType GetBorderType() const { return FBorderType; }
  void SetBorderType(TExFlatBorderType value);
  TExBorderSides GetBorderSides() const { return FBorderSides; }
  void SetBorderSides(TExBorderSides value);
  TColor GetBorderColorDkShadow() const { return FBorderColors.DkShadow; }
  void SetBorderColorDkShadow(TColor value);
  TColor GetBorderColorFace() const { return FBorderColors.Face; }
  void SetBorderColorFace(TColor value);
  TColor GetBorderColorShadow() const { return FBorderColors.Shadow; }
  void SetBorderColorShadow(TColor value);
  TColor GetBorderColorHighlight() const { return FBorderColors.Highlight; }
  void SetBorderColorHighlight(TColor value);
  TColor GetBorderColorWindow() const { return FBorderColors.Window; }
  void SetBorderColorWindow(TColor value);

  TPanelBevelStyle GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevelStyle value);
  TPanelBevelStyle GetBevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevelStyle value);
  int GetBevelWidth() const { return FBevelWidth; }
  // At least 1.
  void SetBevelWidth(int value);
  TColor GetBevelSpaceColor() const { return FBevelSpaceColor; }
  void SetBevelSpaceColor(TColor value);

  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TTextLayout GetLayout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  bool GetShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool value);

  TExPanelGrabHandle* GetTopGrabHandle() { return &FTopGrabHandle; }
  TExPanelGrabHandle* GetRightGrabHandle() { return &FRightGrabHandle; }
  TExPanelGrabHandle* GetLeftGrabHandle() { return &FLeftGrabHandle; }
  TExPanelGrabHandle* GetBottomGrabHandle() { return &FBottomGrabHandle; }

  bool GetResizable() const { return FResizable; }
  virtual void SetResizable(bool value);
  bool GetMovable() const { return FMovable; }
  virtual void SetMovable(bool value) { FMovable = value; }
  bool GetSizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool value);
  // The rectangle of the size grip drawn last (client coordinates); empty before one was drawn.
  const RECT& SizeGripRect() const { return FSizeGripRect; }
  // Kept for stored descriptions; it changes nothing.
  bool GetLocked() const { return FLocked; }
  void SetLocked(bool value) { FLocked = value; }

  TThemeMode GetThemeMode() const { return FThemeMode; }
  virtual void SetThemeMode(TThemeMode value);
  bool GetThemeGlobalMode() const { return FThemeGlobalMode; }
  virtual void SetThemeGlobalMode(bool value);
  // Reads True exactly when ThemeMode is ttmPlatform; writing the other value selects ttmPlatform (True) or
  // ttmNone (False). Stored descriptions of older forms carry it.
  bool GetUseXPThemes() const { return UseXPThemesOf(FThemeMode); }
  virtual void SetUseXPThemes(bool value);
  // The mode the panel draws with: its own or the application's, as this process resolves it.
  TThemeMode UseThemeMode() const;
  bool IsThemed() const { return UseThemeMode() != TThemeMode::ttmNone; }
  // The manager the panel takes its style from, and the style's name.
  TExStyleManager* GetStyleManager() const { return FStyle.Manager(); }
  void SetStyleManager(TExStyleManager* manager) { FStyle.SetManager(manager); }
  const std::u16string& GetStyleName() const { return FStyle.StyleName(); }
  void SetStyleName(const std::u16string& value) { FStyle.SetStyleName(value); }

  TNotifyEvent OnPaint;
  TNotifyEvent OnMove;

 protected:
  // Paints the area the canvas is clipped to (the whole panel without a clip).
  void Paint() override;
  // Background, flat border, outer and inner bevel, grab handles, caption (or OnPaint) and size grip, in that
  // order; `area` is what needs painting, in client coordinates.
  virtual void PaintPanel(const RECT& area);
  // The child area: the client rectangle less BorderWidth, the bevels the framework knows and the strips of
  // the visible and enabled grab handles.
  void AdjustClientRect(RECT& rect) override;
  void CreateParams(TCreateParams& params) override;
  // The theme settings changed: a themed, showing panel is made again with its new look; any other panel is
  // invalidated.
  virtual void ThemeModeChanged();
  // Lets the see-through parts of the family's children show this panel's new picture.
  virtual void UpdateTransparentChildren();
  virtual void DoMove();
  virtual void DoPaint();
  // Called after every bevel setting; nothing by default.
  virtual void BevelChanged() {}
  void WndProc(TMessage& message) override;
  // A grouping of the controls it holds.
  TAccessible* CreateAccessible() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  void EnabledChanged() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  friend class TExPanelGrabHandle;
  // The child area changed (grab handles): the children are laid out again and the panel repainted.
  void ChildAreaChanged();
  // Stores a changed setting that affects only the look, and repaints.
  template <class V>
  void ChangeLook(V& field, V value) {
    if (field == value)
      return;
    field = value;
    Invalidate();
  }
  // Stores a changed setting that the window is made with, and makes the window again.
  template <class V>
  void ChangeWindow(V& field, V value) {
    if (field == value)
      return;
    field = value;
    RecreateWnd();
  }
  bool IsTransparentNow() const;
  bool IsFamilyControl(const TControl& control) const;

  // Painting (ExPanelPaint.cpp).
  void PaintBackground(HDC dc, const RECT& area);
  // Themed: the parent's background with TransparentXPThemes, else Color.
  void PaintThemedBackground(HDC dc, const RECT& area);
  void PaintClassicBackground(HDC dc, const RECT& area);
  void PaintSeeThrough(HDC dc, const RECT& area);
  void DrawParentBackground(HDC dc, const RECT& area);
  void ComposeBackground(HDC dc, const RECT& area);
  void PaintBevel(HDC dc, RECT& rect, TPanelBevelStyle style, bool outer, bool themed);
  void PaintGrabHandles(HDC dc, RECT& rect, bool themed);
  void PaintCaption(const RECT& rect);
  void PaintSizeGrip(HDC dc, bool themed);
  // The tiled or stretched picture over the client area, made again when the size or picture changed.
  const TBitmap& CachedBackground(HDC dc);
  void BackgroundChanged();
  // The erase of WM_ERASEBKGND.
  void EraseBackground(HDC dc);

  // The client rectangle less BorderWidth and the bevels the framework knows.
  RECT InsideBevels(RECT rect);

  // Messages.
  LRESULT HitTest(POINT screen);
  void Resized();
  void Moved();
  void ExitSizeMove();
  void Refresh(TControl* sender);
  // The grab handle of each side in the order of kGrabHandleOrder.
  std::array<TExPanelGrabHandle*, 4> GrabHandles();
  // The strips of the visible and enabled grab handles within `area`; `area` keeps the rest.
  std::vector<TGrabHandleStrip> GrabHandleStrips(RECT& area, bool drawnOnly);
  // The start of the platform's window move for `window`, with the mouse.
  void StartWindowMove(HWND window);

  TThemeMode FThemeMode = TThemeMode::ttmPlatform;
  bool FThemeGlobalMode = false;
  bool FWordWrap = false;
  bool FIsUpdated = false;
  TFlatFrameColors FBorderColors;
  TExFlatBorderType FBorderType = TExFlatBorderType::fbtSunken;
  TExBorderSides FBorderSides = AllBorderSides;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  TPanelBevelStyle FBevelInner = TPanelBevelStyle::bvNone;
  TPanelBevelStyle FBevelOuter = TPanelBevelStyle::bvRaised;
  int FBevelWidth = 1;
  // The bevels as the framework's panel knows them, which lay out the children.
  TBevelCut FFrameworkBevelInner = TBevelCut::bvNone;
  TBevelCut FFrameworkBevelOuter = TBevelCut::bvRaised;
  bool FOwnerDraw = false;
  bool FAlwaysPaintBackground = false;
  TTextLayout FLayout = TTextLayout::tlCenter;
  TAlignment FAlignment = TAlignment::taCenter;
  int FGradientSteps = 16;
  TColor FGradientStartColor = clBlack;
  TColor FGradientEndColor = clBlack;
  std::unique_ptr<TBitmap> FTmpBmp;
  bool FTransparent = false;
  TBackgroundBitmap FBackground;
  TPanelBackgroundType FBackgroundType = TPanelBackgroundType::bgtColorFill;
  bool FResizable = false;
  bool FMovable = false;
  RECT FSizeMoveRect{};
  TExPanelGrabHandle FTopGrabHandle{*this};
  TExPanelGrabHandle FRightGrabHandle{*this};
  TExPanelGrabHandle FLeftGrabHandle{*this};
  TExPanelGrabHandle FBottomGrabHandle{*this};
  bool FPressed = false;
  // The window the press on a handle of kind ghkMoveParent (or on a movable panel) will move.
  HWND FMoveWindow = nullptr;
  std::uint8_t FAlphaLevel = 0;
  bool FTransparentXPThemes = true;
  bool FSizeGrip = false;
  RECT FSizeGripRect{};
  TColor FBevelSpaceColor = clBtnFace;
  bool FShowFocus = false;
  bool FLocked = false;
  SIZE FSize{};
  TExStyleHook FStyle{*this};
  int FCreating = 0;
};

class TExPanel : public TCustomExPanel {
  OVANTA_CLASS(TExPanel)

 public:
  explicit TExPanel(TComponent* owner) : TCustomExPanel(owner) {}
};

// Makes the panel known to the readers of stored descriptions.
void RegisterPanelClasses();
