#pragma once
// The box's save button on Windows: the save assistant named by SaveAssis first (contact data and error
// details, added to the bug report), then the save dialog and the file. The contact data the user asks to be
// remembered lives in HKEY_CURRENT_USER "Software\Torvik\ContactForm".

#include <windows.h>

#include "ZEAssistantActions.h"
#include "ZEException.h"

inline constexpr wchar_t kContactKey[] = L"Software\\Torvik\\ContactForm";

// The contact data in the registry. A key or value that cannot be read counts as missing; a failed write or
// delete is passed over.
class TZERegistryContacts final : public IZEContactStore {
 public:
  TZEContact Read() override;
  void Write(const std::u16string& name, const std::u16string& email) override;
  void Forget() override;
};

// Runs the exception's save assistant with `box` as its parent (the box loses its top-most state and is
// disabled meanwhile); unless it is cancelled, adds what its pages give to the bug report and saves the
// report through the save dialog. The inputs stay in the form cache for the rest of the process. False when
// nothing was written.
bool SaveBugReportWithAssistant(TIZEException& exception, HWND box);
