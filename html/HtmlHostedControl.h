#pragma once
// THtmlHostedControl: a control that a caption's "control" tag created, as its item holds it. The control is
// owned by the hosting control and starts hidden; the first paint places and shows it. A hook follows the
// control, so that a control freed elsewhere (with its owner) is not freed again.

#include <memory>

#include "Controls.h"
#include "HtmlData.h"
#include "HtmlHook.h"

class THtmlHostedControl : public IHtmlHostedControl {
 public:
  // Takes Control, which must be owned by Host.
  THtmlHostedControl(TControl& Control, TControl& Host);
  // Frees the control unless it was shown without a parent (then its owner frees it).
  ~THtmlHostedControl() override;
  THtmlHostedControl(const THtmlHostedControl&) = delete;
  THtmlHostedControl& operator=(const THtmlHostedControl&) = delete;

  std::u16string ClassName() const override;
  THtmlSize Size() const override;
  bool Visible() const override;
  // On the hosting control when that has a window, else beside it on its parent; nothing without either.
  void PlaceAndShow(const THtmlRect& Box) override;
  std::optional<std::u16string> PropertyText(std::u16string_view Name) const override;

  // Sets each published property that a line names (in any case) from the line's text; a line whose text
  // does not fit the property's type, or that names none, is left out.
  void SetProperties(const THtmlAttributeLines& Lines);
  // None once the control is gone.
  TControl* Control() const { return FHook->GetControl(); }

 private:
  TControl& FHost;
  std::unique_ptr<THookComponent> FHook;
};

// A new hidden control of Class owned by Host, without a tab stop, its properties set from Lines.
std::unique_ptr<THtmlHostedControl> CreateHostedControl(const TClassInfo& Class, TControl& Host,
                                                        const THtmlAttributeLines& Lines);

// The classes a "control" tag may name are registered with the program's class registry (once).
void RegisterHtmlControlClasses();
