/*
 * Supplies the routine a page's OnAction names; only the contact-form name, compared in ASCII
 * lower case, yields one. The routine finds items by Name. It fills the name, e-mail and remember
 * items from the store on creation and keeps the e-mail edit's Valid flag current. On Ok it writes
 * or forgets the data according to the remember box.
 */
#include "ZEAssistantActions.h"

#include "AsciiCase.h"
#include "ZEAssistantPage.h"

namespace {

// The first item with exactly this name, or none.
TZEFormItem* Find(TZEAssistantForm& form, std::u16string_view name) {
  for (TZEFormItem& item : form.Items)
    if (item.Name == name)
      return &item;
  return nullptr;
}

class TContactFormAction final : public IZEAssistantAction {
 public:
  explicit TContactFormAction(IZEContactStore& contacts) : FContacts(contacts) {}

  bool Created(TZEAssistantForm& form) override {
    const TZEContact contact = FContacts.Read();
    // Either stored part counts as remembered, and a missing part then leaves its edit empty.
    // Returning true sends the focus to Continue.
    const bool remembered = contact.Name || contact.Email;
    if (remembered) {
      if (TZEFormItem* name = Find(form, u"NameEdit"))
        name->Text = contact.Name.value_or(u"");
      if (TZEFormItem* email = Find(form, u"EmailEdit"))
        email->Text = contact.Email.value_or(u"");
      if (TZEFormItem* remember = Find(form, u"MemCheck"))
        remember->Checked = true;
    }
    // The address may come from the data or the form cache: it is checked as if it had just been typed.
    CheckEmail(form);
    return remembered;
  }

  void Changed(TZEAssistantForm& form, std::size_t item) override {
    // An out-of-range index or a change to any other item is ignored.
    if (item < form.Items.size() && form.Items[item].Name == u"EmailEdit")
      CheckEmail(form);
  }

  void Closed(TZEAssistantForm& form, TNVModalResult result) override {
    if (result != TNVModalResult::nvmOk)
      return;
    const TZEFormItem* remember = Find(form, u"MemCheck");
    const TZEFormItem* name = Find(form, u"NameEdit");
    const TZEFormItem* email = Find(form, u"EmailEdit");
    // A missing edit writes empty text. Leaving by Skip or Cancel changes nothing stored.
    if (remember && remember->Checked)
      FContacts.Write(name ? name->Text : u"", email ? email->Text : u"");
    else
      FContacts.Forget();
  }

 private:
  static void CheckEmail(TZEAssistantForm& form) {
    if (TZEFormItem* email = Find(form, u"EmailEdit"))
      email->Valid = IsValidEmailAddress(email->Text);
  }

  IZEContactStore& FContacts;
};

}  // namespace

std::unique_ptr<IZEAssistantAction> AssistantAction(std::u16string_view name, IZEContactStore& contacts) {
  // Any other name gives no routine.
  if (AsciiLower(name) == AsciiLower(kContactFormAction))
    return std::make_unique<TContactFormAction>(contacts);
  return nullptr;
}
