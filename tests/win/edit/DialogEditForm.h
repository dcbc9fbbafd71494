#pragma once
// A shown form in the dialog's font (Verdana, 13 pixels) with two edit boxes of the dialog's size, flat and
// unthemed: the one a test looks at and another to take the focus.

#include "ExEdits.h"
#include "ShownForm.h"

inline constexpr int kEditWidth = 193;
inline constexpr int kEditHeight = 24;

class DialogEditFormTest : public ShownFormTest {
 protected:
  DialogEditFormTest() {
    FForm->GetFont()->SetName(u"Verdana");
    FForm->GetFont()->SetHeight(-13);
    FEdit = AddEdit(10, 10);
    FOther = AddEdit(10, 100);
  }

  TExEdit* AddEdit(int left, int top) {
    auto* edit = AddControl<TExEdit>();
    // The dialog's box is 24 pixels high with Verdana; the font Wine draws Verdana with is a pixel lower.
    edit->SetAutoSize(false);
    edit->SetBounds(left, top, kEditWidth, kEditHeight);
    edit->SetThemeMode(TThemeMode::ttmNone);
    edit->SetFlat(true);
    return edit;
  }

  void ShowWithFocusIn(TExEdit& edit) {
    Show();
    edit.SetFocus();
    PumpMessages();
    ASSERT_TRUE(edit.Focused());
  }

  TExEdit* FEdit = nullptr;
  TExEdit* FOther = nullptr;
};
