// An HTML label for assistive technology: static text named by its plain text, with one element per link of
// its text; a plain label with a click handler is itself a link.

#include "ExHTMLLbl.h"
#include "HtmlLinks.h"
#include "LabelAccessible.h"

namespace {

constexpr char16_t kClickAction[] = u"Click";

class TExHTMLLabelAccessible : public TLabelAccessible {
 public:
  explicit TExHTMLLabelAccessible(TExHTMLLabel& label) : TLabelAccessible(label) {}

 protected:
  TExHTMLLabel& HtmlLabel() const { return static_cast<TExHTMLLabel&>(*Control()); }
  // A plain caption that reacts to clicks is a link, the way the dialog's sign-up label is one.
  bool IsLink() const { return !HtmlLabel().GetIsHTML() && HtmlLabel().OnClick; }

  long Role() const override { return IsLink() ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_STATICTEXT; }
  std::u16string Name() const override { return HtmlLabel().PlainText(); }
  DWORD State() const override {
    const DWORD state = TAccessible::State();
    return IsLink() ? state | STATE_SYSTEM_LINKED : state | STATE_SYSTEM_READONLY;
  }
  std::u16string DefaultAction() const override {
    return IsLink() && HtmlLabel().GetEnabled() ? kClickAction : std::u16string();
  }
  void DoDefaultAction() override { HtmlLabel().ClickFromAccessibility(); }

  long ElementCount() const override { return static_cast<long>(Links().size()); }
  std::u16string ElementName(long id) const override { return Link(id).Text; }
  std::optional<std::u16string> ElementValue(long id) const override { return Link(id).HRef; }
  DWORD ElementState(long id) const override {
    return TAccessible::ElementState(id) | STATE_SYSTEM_LINKED | STATE_SYSTEM_READONLY;
  }
  std::u16string ElementDefaultAction(long) const override {
    return HtmlLabel().GetEnabled() ? kClickAction : std::u16string();
  }
  void DoElementDefaultAction(long id) override { HtmlLabel().FollowLinkFromAccessibility(Link(id).HRef); }
  RECT ElementBox(long id) const override {
    const THtmlRect box = Link(id).Box;
    const RECT text = HtmlLabel().GetHTMLTextRect();
    return RECT{text.left + box.Left, text.top + box.Top, text.left + box.Right, text.top + box.Bottom};
  }

 private:
  std::vector<THtmlLink> Links() const {
    TExHTMLLabel& label = HtmlLabel();
    if (!label.GetIsHTML() || !label.Render().Data())
      return {};
    const RECT text = label.GetHTMLTextRect();
    return DocumentLinks(*label.Render().Data(),
                         THtmlRect{0, 0, text.right - text.left, text.bottom - text.top});
  }
  // Asked for by a valid id only (the base checks it against ElementCount).
  THtmlLink Link(long id) const { return Links().at(static_cast<std::size_t>(id - 1)); }
};

}  // namespace

TAccessible* TExHTMLLabel::CreateAccessible() {
  return new TExHTMLLabelAccessible(*this);
}

void TExHTMLLabel::ClickFromAccessibility() {
  TCustomExLabel::Click();
}

void TExHTMLLabel::FollowLinkFromAccessibility(const std::u16string& href) {
  LinkClicked(href);
}
