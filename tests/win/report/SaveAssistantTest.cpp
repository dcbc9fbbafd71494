// The save assistant as a user meets it: the box's save path run in a thread of its own, as the reporter's
// exception-handling thread runs it, with a stand-in box window, driven with real keyboard and mouse input;
// the report saved through the system's save dialog. A later run of the program is this program started
// again. Screenshots of the pages go to the build's screenshots directory.

#include <windows.h>

#include <dlgs.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "ChildWindows.h"
#include "FailingRun.h"
#include "Handles.h"
#include "MessagePump.h"
#include "ScreenshotRequest.h"
#include "WinText.h"
#include "ZEAssistantWin.h"
#include "ZESaveAssistantWin.h"
#include "ZESettingsWin.h"
#include "ZESystemWin.h"

namespace {

HWND ChildWithText(HWND window, const std::u16string& text) {
  for (const TChild& child : Children(window))
    if (child.Text == text && child.Class != u"Edit")
      return child.Window;
  return nullptr;
}

std::vector<HWND> Edits(HWND window) {
  std::vector<HWND> edits;
  for (const TChild& child : Children(window))
    if (child.Class == u"Edit")
      edits.push_back(child.Window);
  return edits;
}

void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpMessagesFor(150);
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void Key(WORD key) {
  Send({KeyInput(key, false), KeyInput(key, true)});
}

void ShiftTab() {
  Send(
      {KeyInput(VK_SHIFT, false), KeyInput(VK_TAB, false), KeyInput(VK_TAB, true), KeyInput(VK_SHIFT, true)});
}

// Typed character by character as the keyboard would give them.
void Type(const std::u16string& text) {
  std::vector<INPUT> inputs;
  for (const char16_t c : text) {
    for (const bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  Send(std::move(inputs));
}

void Click(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  Send({inputs[0], inputs[1]});
}

std::u16string SavedPath(const char16_t* name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return FromWide(temp) + u"ovanta-assistant-" + name + u".txt";
}

std::string FileText(const std::u16string& path) {
  const TFileHandle file(CreateFileW(WideText(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (file && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
    text.append(buffer, read);
  return text;
}

// The save button's path in a thread of its own, with a top-most stand-in for the exception box, for an
// exception whose report holds a few header fields and one section.
class TSaveRun {
 public:
  explicit TSaveRun(std::shared_ptr<TIZEException> exception) : FException(std::move(exception)) {
    FThread.Reset(CreateThread(nullptr, 0, &TSaveRun::Run, this, 0, &FThreadId));
    PumpMessagesUntil([&] { return FBox.load() != nullptr; });
  }
  ~TSaveRun() { Finish(); }
  TSaveRun(const TSaveRun&) = delete;
  TSaveRun& operator=(const TSaveRun&) = delete;

  HWND Box() const { return FBox; }
  bool BoxTopMost() const { return (GetWindowLongPtrW(FBox, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(FThreadId, &info) ? info.hwndFocus : nullptr;
  }
  // The page that holds a control captioned `text`, once it is shown and has the focus.
  HWND WaitPage(const std::u16string& text) {
    HWND page = nullptr;
    PumpMessagesUntil([&] {
      page = FindWindowW(kAssistantClassName, nullptr);
      return page && IsWindowVisible(page) && ChildWithText(page, text) && Focus() && IsChild(page, Focus());
    });
    return page && ChildWithText(page, text) ? page : nullptr;
  }
  // Saves to `path` in the save dialog; false when no dialog came.
  bool SaveTo(const std::u16string& path) {
    HWND dialog = nullptr;
    PumpMessagesUntil([&] {
      dialog = FindWindowW(nullptr, L"save bug report");
      return dialog && IsWindowVisible(dialog) && FileNameBox(dialog);
    });
    if (!dialog)
      return false;
    SetWindowTextW(FileNameBox(dialog), WideText(path));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }
  // Whether something was written; the box's state afterwards.
  bool Finish() {
    if (FThread) {
      const TWatchdog watchdog("the save assistant");
      PumpMessagesUntil([&] { return WaitForSingleObject(FThread.Get(), 0) == WAIT_OBJECT_0; });
      FThread.Reset();
    }
    return FSaved;
  }
  bool BoxEnabledAfter() const { return FEnabledAfter; }
  bool BoxTopMostAfter() const { return FTopMostAfter; }

 private:
  static HWND FileNameBox(HWND dialog) {
    const HWND box = GetDlgItem(dialog, cmb13);
    return box ? box : GetDlgItem(dialog, edt1);
  }
  static DWORD WINAPI Run(LPVOID parameter) {
    auto* self = static_cast<TSaveRun*>(parameter);
    const HWND box = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"exception box stand-in",
                                     WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 300, 120, nullptr, nullptr,
                                     nullptr, nullptr);
    self->FBox = box;
    self->FSaved = SaveBugReportWithAssistant(*self->FException, box);
    self->FEnabledAfter = IsWindowEnabled(box) != FALSE;
    self->FTopMostAfter = (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    DestroyWindow(box);
    return 0;
  }

  std::shared_ptr<TIZEException> FException;
  TKernelHandle FThread;
  DWORD FThreadId = 0;
  std::atomic<HWND> FBox{nullptr};
  std::atomic<bool> FSaved{false};
  std::atomic<bool> FEnabledAfter{false};
  std::atomic<bool> FTopMostAfter{false};
};

// An exception whose report has the fields around the place where added ones go, and one section.
std::shared_ptr<TIZEException> MakeException() {
  auto exception = TIZEException::Create(CreateMainSettings(), u"EAccessViolation", u"Access violation");
  TIZEFields& header = exception->BugReport().Header();
  header.Add(u"date/time", u"2026-12-13, 20:00:00, 1ms");
  header.Add(u"exception message", u"Access violation");
  header.Add(u"callstack crc", u"12345678, 9abcdef0, 11111111");
  header.SetAddIndex(2);
  exception->BugReport().Sections().Add(u"main thread ($1a4)", u"00401234 +004 Ovanta.exe Main 1 +0 Run");
  return exception;
}

bool Enabled(HWND page, const char16_t* caption) {
  const HWND button = ChildWithText(page, caption);
  return button && IsWindowEnabled(button);
}

bool Checked(HWND page, const char16_t* caption) {
  return SendMessageW(ChildWithText(page, caption), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The pages are found by their resource names in any letter case, and the save assistant has both.
TEST(SaveAssistant, ThePagesAreResourcesOfTheProgram) {
  const IZESystem& system = WindowsSystem();
  const auto contact = system.RcDataResource(system.ExecutableModule(), u"TZECONTACTFORM");
  ASSERT_TRUE(contact);
  EXPECT_EQ(system.RcDataResource(system.ExecutableModule(), u"tzeContactForm"), contact);
  EXPECT_TRUE(system.RcDataResource(system.ExecutableModule(), u"TZEDETAILSFORM"));
  EXPECT_FALSE(system.RcDataResource(system.ExecutableModule(), u"TZESCRSHOTFORM"));
  const std::optional<TZEAssistant> assistant = CreateMainSettings()->GetAssistant(u"SaveAssistant");
  ASSERT_TRUE(assistant);
  ASSERT_EQ(assistant->Forms.size(), 2u);
  EXPECT_EQ(assistant->Forms[0].Message, u"Contact Information");
  EXPECT_EQ(assistant->Forms[1].Message, u"Error Details");
}

TEST(SaveAssistant, FirstSaveWantsAValidAddressAndAddsContactAndDetailsToTheSavedReport) {
  // Data remembered once and forgotten since leaves nothing behind.
  TZERegistryContacts().Write(u"Old", u"old@example.com");
  TZERegistryContacts().Forget();
  const std::u16string path = SavedPath(u"first");
  DeleteFileW(WideText(path));
  const std::shared_ptr<TIZEException> exception = MakeException();
  TSaveRun run(exception);

  const HWND contact = run.WaitPage(u"remember me");
  ASSERT_TRUE(contact);
  EXPECT_EQ(TextOf(contact), u"Save Assistant");
  EXPECT_FALSE(IsWindowEnabled(run.Box()));
  EXPECT_FALSE(run.BoxTopMost());
  EXPECT_TRUE(ChildWithText(contact, u"your name:"));
  EXPECT_TRUE(ChildWithText(contact, u"your email:"));
  const std::vector<HWND> edits = Edits(contact);
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(run.Focus(), edits[0]);
  EXPECT_EQ(TextOf(edits[0]), u"");
  EXPECT_FALSE(Enabled(contact, u"Continue"));
  EXPECT_FALSE(Enabled(contact, u"Skip"));
  EXPECT_TRUE(Enabled(contact, u"Cancel"));
  EXPECT_FALSE(Checked(contact, u"remember me"));
  const HMENU menu = GetSystemMenu(contact, FALSE);
  EXPECT_EQ(GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  Screenshot(contact, "assistant-contact-empty");

  Type(u"Jo Tester");
  Key(VK_RETURN);  // on to the next item
  EXPECT_EQ(run.Focus(), edits[1]);
  for (const char16_t* part : {u"jo", u"@example", u".com"}) {
    EXPECT_FALSE(Enabled(contact, u"Continue")) << "before " << UnicodeToUtf8(part);
    Type(part);
  }
  EXPECT_TRUE(Enabled(contact, u"Continue"));
  ShiftTab();
  EXPECT_EQ(run.Focus(), edits[0]);
  Key(VK_TAB);
  Key(VK_TAB);
  EXPECT_EQ(run.Focus(), ChildWithText(contact, u"remember me"));
  Key(VK_SPACE);
  EXPECT_TRUE(Checked(contact, u"remember me"));
  Screenshot(contact, "assistant-contact-filled");
  Key(VK_RETURN);
  EXPECT_EQ(run.Focus(), ChildWithText(contact, u"Continue"));
  Key(VK_RETURN);

  const HWND details = run.WaitPage(u"what were you doing when the error occurred?");
  ASSERT_TRUE(details);
  ASSERT_EQ(Edits(details).size(), 1u);
  EXPECT_EQ(run.Focus(), Edits(details)[0]);
  EXPECT_FALSE(Enabled(details, u"Continue"));
  EXPECT_TRUE(Enabled(details, u"Skip"));
  Type(u"I pressed");
  Key(VK_RETURN);  // a new line in the memo
  Type(u"the button");
  EXPECT_EQ(TextOf(Edits(details)[0]), u"I pressed\r\nthe button");
  Screenshot(details, "assistant-details");
  Click(ChildWithText(details, u"Continue"));

  ASSERT_TRUE(run.SaveTo(path));
  EXPECT_TRUE(run.Finish());
  EXPECT_TRUE(run.BoxEnabledAfter());
  EXPECT_TRUE(run.BoxTopMostAfter());
  const std::string saved = FileText(path);
  EXPECT_NE(saved.find("exception message : Access violation\r\n"
                       "contact name      : Jo Tester\r\n"
                       "contact email     : jo@example.com\r\n"
                       "callstack crc     : 12345678"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("\r\n\r\nerror details:\r\nI pressed\r\nthe button"), std::string::npos) << saved;
  // The details are the user's error details in the settings' texts.
  EXPECT_EQ(exception->GetPropStr("BugTrDescr"), u"error details: \r\nI pressed\r\nthe button");
  EXPECT_EQ(TZERegistryContacts().Read().Email, u"jo@example.com");
  EXPECT_EQ(TZERegistryContacts().Read().Name, u"Jo Tester");
  DeleteFileW(WideText(path));
}

// Run by the next test in a process of its own: the contact page of a later run.
TEST(SaveAssistant, DISABLED_LaterRun) {
  const std::u16string path = SavedPath(u"later");
  DeleteFileW(WideText(path));
  {
    TSaveRun run(MakeException());
    const HWND contact = run.WaitPage(u"remember me");
    ASSERT_TRUE(contact);
    const std::vector<HWND> edits = Edits(contact);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(TextOf(edits[0]), u"Ann Later");
    EXPECT_EQ(TextOf(edits[1]), u"ann@example.org");
    EXPECT_TRUE(Checked(contact, u"remember me"));
    EXPECT_EQ(run.Focus(), ChildWithText(contact, u"Continue"));
    Screenshot(contact, "assistant-contact-remembered");
    Key(VK_RETURN);
    const HWND details = run.WaitPage(u"what were you doing when the error occurred?");
    ASSERT_TRUE(details);
    Type(u"typed, then skipped");
    Click(ChildWithText(details, u"Skip"));
    ASSERT_TRUE(run.SaveTo(path));
    EXPECT_TRUE(run.Finish());
  }
  const std::string saved = FileText(path);
  EXPECT_NE(saved.find("contact email     : ann@example.org"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("error details"), std::string::npos) << saved;
  DeleteFileW(WideText(path));

  // Escape on the details page cancels the whole save: no dialog, nothing written, the box given back.
  TSaveRun run(MakeException());
  ASSERT_TRUE(run.WaitPage(u"remember me"));
  Key(VK_RETURN);
  const HWND details = run.WaitPage(u"what were you doing when the error occurred?");
  ASSERT_TRUE(details);
  Key(VK_ESCAPE);
  EXPECT_FALSE(run.Finish());
  EXPECT_FALSE(FindWindowW(nullptr, L"save bug report"));
  EXPECT_FALSE(FindWindowW(kAssistantClassName, nullptr));
  EXPECT_TRUE(run.BoxEnabledAfter());
  EXPECT_TRUE(run.BoxTopMostAfter());
  EXPECT_EQ(GetFileAttributesW(WideText(path)), INVALID_FILE_ATTRIBUTES);
}

TEST(SaveAssistant, ALaterRunOpensTheRememberedContactPageAndSkipOrEscapeOnTheDetailsPage) {
  TZERegistryContacts().Write(u"Ann Later", u"ann@example.org");
  wchar_t program[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(program) +
                         L"\" --gtest_also_run_disabled_tests --gtest_filter=SaveAssistant.DISABLED_LaterRun";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &started));
  const TKernelHandle process(started.hProcess);
  const TKernelHandle thread(started.hThread);
  {
    const TWatchdog watchdog("the later run");
    PumpMessagesUntil([&] { return WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0; });
  }
  DWORD exitCode = 1;
  GetExitCodeProcess(process.Get(), &exitCode);
  EXPECT_EQ(exitCode, 0u);
  TZERegistryContacts().Forget();
}

// The reporter's own box in a failing program: its save button brings the assistant up in front of the box,
// which cannot be used meanwhile; Escape gives the box back as it was, and the program continues from it.
TEST(SaveAssistant, TheBoxsSaveButtonRunsTheAssistantAndCancellingLeavesTheBoxOpen) {
  TFailingProcess process("cpp", "box", FailingProgram());
  HWND box = nullptr;
  EXPECT_TRUE(PumpMessagesUntil([&] {
    box = FindWindowW(L"zefExceptWndClass", nullptr);
    return box && IsWindowVisible(box) && ChildWithText(box, u"save bug report");
  }));
  if (box) {
    EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    Click(ChildWithText(box, u"save bug report"));
    HWND page = nullptr;
    EXPECT_TRUE(PumpMessagesUntil([&] {
      page = FindWindowW(kAssistantClassName, nullptr);
      return page && IsWindowVisible(page) && GetForegroundWindow() == page;
    }));
    EXPECT_EQ(TextOf(page), u"Save Assistant");
    EXPECT_EQ(GetWindow(page, GW_OWNER), box);
    EXPECT_FALSE(IsWindowEnabled(box));
    EXPECT_FALSE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    Screenshot(page, "assistant-from-the-box");
    Key(VK_ESCAPE);
    EXPECT_TRUE(PumpMessagesUntil([&] { return !FindWindowW(kAssistantClassName, nullptr); }));
    EXPECT_TRUE(PumpMessagesUntil([&] { return IsWindowEnabled(box) != FALSE; }));
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_TRUE(GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(FindWindowW(nullptr, L"save bug report"));
    Click(ChildWithText(box, u"continue application"));
  }
  const TRun run = process.Finish();
  EXPECT_TRUE(run.Has("ended normally")) << run.Text();
}

}  // namespace
