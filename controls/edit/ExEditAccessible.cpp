// The edit box for assistive technology: editable text named by the label before it, its text as value
// (withheld while a password character hides it), with the focus, read-only and protected states.

#include <vector>

#include "AccessibleLayout.h"
#include "ExEdits.h"
#include "LabelAccessible.h"
#include "StdCtrls.h"

namespace {

class TExEditAccessible : public TAccessible {
 public:
  explicit TExEditAccessible(TCustomExEdit& edit) : TAccessible(edit) {}

  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    // As the system's password boxes: the text stays with the box.
    if (Control() && child.vt == VT_I4 && child.lVal == CHILDID_SELF && !Edit().GetPasswordChar().empty()) {
      if (value)
        *value = nullptr;
      return E_ACCESSDENIED;
    }
    return TAccessible::get_accValue(child, value);
  }

 protected:
  TCustomExEdit& Edit() const { return static_cast<TCustomExEdit&>(*Control()); }

  long Role() const override { return ROLE_SYSTEM_TEXT; }
  std::u16string Name() const override;
  std::optional<std::u16string> Value() const override { return Edit().GetText(); }
  bool SetValue(const std::u16string& value) override {
    if (Edit().GetReadOnly() || !Edit().GetEnabled())
      return false;
    Edit().SetText(value);
    return true;
  }
  DWORD State() const override {
    DWORD state = TAccessible::State() | STATE_SYSTEM_FOCUSABLE;
    if (Edit().GetReadOnly())
      state |= STATE_SYSTEM_READONLY;
    if (!Edit().GetPasswordChar().empty())
      state |= STATE_SYSTEM_PROTECTED;
    return state;
  }
};

// What a screen reader reads for a label (an HTML label's plain text, not its markup).
std::u16string ReadText(TCustomLabel& label) {
  auto* object = dynamic_cast<TLabelAccessible*>(label.Accessible());
  return object ? object->ReadText() : label.GetCaption();
}

// The label that names the box: one that says so (its FocusControl), else the one the layout rule picks among
// the box's sibling labels.
std::u16string TExEditAccessible::Name() const {
  TCustomExEdit& edit = Edit();
  TWinControl* parent = edit.GetParent();
  if (!parent)
    return {};
  std::vector<TCustomLabel*> labels;
  std::vector<TAccessibleBox> boxes;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* label = dynamic_cast<TCustomLabel*>(parent->Controls(i));
    if (!label || !label->GetVisible())
      continue;
    if (label->GetFocusControl() == &edit)
      return ReadText(*label);
    const RECT r = label->BoundsRect();
    labels.push_back(label);
    boxes.push_back(TAccessibleBox{r.left, r.top, r.right, r.bottom});
  }
  const RECT r = edit.BoundsRect();
  const std::optional<std::size_t> found = LabelFor(TAccessibleBox{r.left, r.top, r.right, r.bottom}, boxes);
  return found ? ReadText(*labels[*found]) : std::u16string();
}

}  // namespace

TAccessible* TCustomExEdit::CreateAccessible() {
  return new TExEditAccessible(*this);
}
