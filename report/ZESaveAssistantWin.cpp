/*
 * Runs a save assistant before the save dialog and keeps the contact data its forms remember under
 * a per-user registry key. SaveBugReportWithAssistant looks up the assistant and shows it modally
 * with TZERegistryContacts as the contact store, while TBoxAside keeps the parent box disabled and
 * not top-most. Afterwards it copies the form inputs to the cache and, unless the assistant was
 * cancelled, adds the assistant's results to the bug report before the save dialog.
 */
#include "ZESaveAssistantWin.h"

#include <optional>
#include <vector>

#include "Handles.h"
#include "WinText.h"
#include "ZEAssistantPage.h"
#include "ZEAssistantWin.h"
#include "ZEReportSaveWin.h"

namespace {

constexpr wchar_t kRememberName[] = L"RememberName";
constexpr wchar_t kRememberEmail[] = L"RememberEmail";

std::optional<std::u16string> ReadString(HKEY key, const wchar_t* name) {
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size > 64 * 1024)
    return std::nullopt;
  // Example: a 6-byte value gives 3 characters plus one extra zero, so the text ends even when the
  // stored data has no terminator; an odd byte count drops its last byte.
  std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
  DWORD read = size;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &read) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // The value need not end with a zero; the buffer has one more.
  return FromWide(text.data());
}

void WriteString(HKEY key, const wchar_t* name, const std::u16string& value) {
  // The byte count includes the terminating zero: "Ann" is written as (3 + 1) * 2 = 8 bytes.
  RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}

// Holds the box out of the user's reach while the assistant runs, and gives back what it took.
class TBoxAside {
 public:
  explicit TBoxAside(HWND box)
      : FBox(box), FTopMost(box && (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
    if (!FBox)
      return;
    if (FTopMost)
      SetWindowPos(FBox, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(FBox, FALSE);
  }
  ~TBoxAside() {
    if (!FBox)
      return;
    EnableWindow(FBox, TRUE);
    if (FTopMost)
      SetWindowPos(FBox, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  TBoxAside(const TBoxAside&) = delete;
  TBoxAside& operator=(const TBoxAside&) = delete;

 private:
  HWND FBox;
  bool FTopMost;
};

}  // namespace

TZEContact TZERegistryContacts::Read() {
  HKEY opened = nullptr;
  // Opened read-only; a missing key gives a default TZEContact.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kContactKey, 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return {};
  const TRegistryKey key(opened);
  return {ReadString(key.Get(), kRememberName), ReadString(key.Get(), kRememberEmail)};
}

void TZERegistryContacts::Write(const std::u16string& name, const std::u16string& email) {
  HKEY created = nullptr;
  // Created when missing, so the first remembered contact creates the key.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kContactKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created,
                      nullptr) != ERROR_SUCCESS)
    return;
  const TRegistryKey key(created);
  WriteString(key.Get(), kRememberName, name);
  WriteString(key.Get(), kRememberEmail, email);
}

void TZERegistryContacts::Forget() {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kContactKey, 0, KEY_SET_VALUE, &opened) != ERROR_SUCCESS)
    return;
  const TRegistryKey key(opened);
  RegDeleteValueW(key.Get(), kRememberName);
  RegDeleteValueW(key.Get(), kRememberEmail);
}

bool SaveBugReportWithAssistant(TIZEException& exception, HWND box) {
  std::optional<TZEAssistant> assistant = exception.GetAssistant(exception.GetSaveAssistant());
  // Without an assistant, or with no page left after loading, the report goes straight to the save
  // dialog.
  if (assistant && !assistant->Forms.empty()) {
    TZERegistryContacts contacts;
    TNVModalResult result = TNVModalResult::nvmCancel;
    {
      const TBoxAside aside(box);
      result = ShowAssistantModal(*assistant, box, contacts);
    }
    // The inner scope has ended here, so the box is enabled again before it is activated and
    // brought to the front.
    if (box) {
      SetActiveWindow(box);
      SetForegroundWindow(box);
    }
    // Done before the cancel check, so the inputs are kept even when the user cancels.
    exception.FillFormCache(*assistant);
    if (result == TNVModalResult::nvmCancel)
      return false;
    const TZEReportAdditions additions = AssistantAdditions(*assistant);
    TZEBugReport& report = exception.BugReport();
    for (const TZEReportField& field : additions.Header)
      report.Header().SetContent(field.Name, field.Value);
    for (const TZEReportField& section : additions.Sections)
      report.Sections().SetContent(section.Name, section.Value);
    if (additions.ErrorDetails)
      exception.SetErrorDetails(*additions.ErrorDetails);
  }
  return SaveBugReportInteractively(box, exception, [&exception] { return exception.GetBugReport(true); });
}
