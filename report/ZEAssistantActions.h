#pragma once
// The pages' action routines, named by a form's OnAction: told when their page is created, when one of its
// items changes and when it is left. The contact page's routine ("zefExcept.HandleContactForm") fills the
// page from the remembered contact data, checks the e-mail address and remembers or forgets the data when the
// page is left with "Continue". Where the data is kept is the store's business (the registry on Windows).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ZEAssistant.h"

struct TZEContact {
  std::optional<std::u16string> Name;
  std::optional<std::u16string> Email;
};

// A store that cannot be read gives an empty contact; one that cannot be written forgets silently.
class IZEContactStore {
 public:
  virtual ~IZEContactStore() = default;
  virtual TZEContact Read() = 0;
  virtual void Write(const std::u16string& name, const std::u16string& email) = 0;
  virtual void Forget() = 0;
};

class IZEAssistantAction {
 public:
  virtual ~IZEAssistantAction() = default;
  // True when the focus is to go to "Continue" (when that is enabled) instead of the page's first item.
  virtual bool Created(TZEAssistantForm& form) = 0;
  // The item with index `item` changed its text or state (already in the form).
  virtual void Changed(TZEAssistantForm& form, std::size_t item) = 0;
  virtual void Closed(TZEAssistantForm& form, TNVModalResult result) = 0;
};

inline constexpr char16_t kContactFormAction[] = u"zefExcept.HandleContactForm";

// The routine named `name` (letter case does not count), none for a name that names none.
std::unique_ptr<IZEAssistantAction> AssistantAction(std::u16string_view name, IZEContactStore& contacts);
