#pragma once
// The standard static label (a graphic control drawing its caption), push button, edit box, check box and
// radio button (the system's controls).

#include "Controls.h"

class TCustomLabel : public TGraphicControl {
  OVANTA_CLASS(TCustomLabel)

 public:
  explicit TCustomLabel(TComponent* owner);

  std::u16string GetCaption() const { return GetText(); }
  void SetCaption(const std::u16string& caption) { SetText(caption); }
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  bool GetAutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool value);
  TTextLayout GetLayout() const { return FLayout; }
  void SetLayout(TTextLayout layout);
  bool GetWordWrap() const { return FWordWrap; }
  virtual void SetWordWrap(bool value);
  bool GetTransparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool GetShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  TWinControl* GetFocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* control);

 protected:
  void Paint() override;
  // Draws (or with DT_CALCRECT measures) the caption in `rect` with the label's font.
  virtual void DoDrawText(RECT& rect, UINT flags);
  // With AutoSize, fits the bounds to the caption (the right edge stays for taRightJustify).
  virtual void AdjustBounds();
  void TextChanged() override;
  void FontChanged() override;
  void Loaded() override;
  void Notification(TComponent* component, TOperation operation) override;
  // Static text named by the caption.
  TAccessible* CreateAccessible() override;

 private:
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FAutoSize = true;
  TTextLayout FLayout = TTextLayout::tlTop;
  bool FWordWrap = false;
  bool FTransparent = false;
  bool FShowAccelChar = true;
  TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
  OVANTA_CLASS(TLabel)

 public:
  explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

class TButton : public TWinControl {
  OVANTA_CLASS(TButton)

 public:
  explicit TButton(TComponent* owner);

  std::u16string GetCaption() const { return GetText(); }
  void SetCaption(const std::u16string& caption) { SetText(caption); }
  bool GetDefault() const { return FDefault; }
  void SetDefault(bool value);
  bool GetCancel() const { return FCancel; }
  void SetCancel(bool value) { FCancel = value; }
  int GetModalResult() const { return FModalResult; }
  void SetModalResult(int value) { FModalResult = value; }
  // Clicks the button as the user would (BM_CLICK).
  void ClickButton();

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& message) override;

 private:
  bool FDefault = false;
  bool FCancel = false;
  int FModalResult = 0;
};

// The system's single-line edit box.
class TEdit : public TWinControl {
  OVANTA_CLASS(TEdit)

 public:
  explicit TEdit(TComponent* owner);

  // Typing in the window reaches Text at once.

 protected:
  void CreateParams(TCreateParams& params) override;
  void TextChanged() override;
  void WndProc(TMessage& message) override;
};

// The system's check box and radio button: a caption beside a mark that the button's window toggles itself.
class TButtonControl : public TWinControl {
  OVANTA_CLASS(TButtonControl)

 public:
  explicit TButtonControl(TComponent* owner);

  std::u16string GetCaption() const { return GetText(); }
  void SetCaption(const std::u16string& caption) { SetText(caption); }
  // The window's check state once it exists, so that the user's clicks count.
  bool GetChecked() const;
  void SetChecked(bool value);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void WndProc(TMessage& message) override;
  virtual DWORD ButtonStyle() const = 0;

 private:
  bool FChecked = false;
};

class TCheckBox : public TButtonControl {
  OVANTA_CLASS(TCheckBox)

 public:
  explicit TCheckBox(TComponent* owner) : TButtonControl(owner) {}

 protected:
  DWORD ButtonStyle() const override { return BS_AUTOCHECKBOX; }
};

class TRadioButton : public TButtonControl {
  OVANTA_CLASS(TRadioButton)

 public:
  explicit TRadioButton(TComponent* owner) : TButtonControl(owner) {}

 protected:
  DWORD ButtonStyle() const override { return BS_AUTORADIOBUTTON; }
};
