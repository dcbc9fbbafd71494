// The exception box as a user meets it: shown for a report that the test controls, in a thread of its own as
// the reporter's exception-handling thread runs it, and driven with real keyboard and mouse input.
// Screenshots of the box and of the report view go to the build's screenshots directory.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AnsiText.h"
#include "ChildWindows.h"
#include "Handles.h"
#include "MessagePump.h"
#include "ScreenshotRequest.h"
#include "WinText.h"
#include "ZEExceptBox.h"
#include "ZEPleaseWaitBox.h"
#include "ZESettingsWin.h"

namespace {

// A report in its two lists, as the reporter holds it; every change of a list tells the box.
class TFakeReport {
 public:
  // Five header fields and eight sections. The view test expects nine tabs from these: "general"
  // for the header, both thread sections together under "call stacks", then one tab for each of
  // the other six sections, in order.
  TFakeReport() {
    FHeader.Add(u"date/time", u"2026-12-13, 16:00:00, 5ms");
    FHeader.Add(u"computer name", u"TESTBOX");
    FHeader.Add(u"operating system", u"Windows 10 x64 build 19045");
    FHeader.Add(u"exception class", u"EAccessViolation");
    FHeader.Add(u"exception message", u"Access violation.");
    FSections.Add(u"main thread ($1a4)",
                  u"00401234 +004 Ovanta.exe UnitOvanta 120 +3 TForm1.Button1Click\r\n"
                  u"00402000 +010 Ovanta.exe Forms      800 +9 TApplication.Run");
    FSections.Add(u"thread $2b8", u">> stack not accessible");
    FSections.Add(u"modules",
                  u"00400000 Ovanta.exe    1.0.0.0      C:\\Program Files\\Ovanta\r\n"
                  u"7b000000 kernel32.dll 10.0.19041.1 C:\\windows\\system32");
    FSections.Add(u"processes", u">> will be calculated soon");
    FSections.Add(u"hardware", u"+ Display adapters\r\n  - Wine display");
    FSections.Add(u"cpu registers", u"eax = 00000000\r\nebx = 7ffde000");
    FSections.Add(u"stack dump",
                  u"0012ff00  00 01 02 03 04 05 06 07 - 08 09 0a 0b 0c 0d 0e 0f  ................");
    FSections.Add(u"disassembling",
                  u"public TForm1.Button1Click\r\n00401230      push ebp\r\n00401234   >  mov eax, [0]");
  }
  IZEBoxReport& Box() { return FBox; }
  HWND Window() const { return FBox.BoxWindow(); }
  std::u16string Text() const { return FBox.Text(); }
  void SetSection(const std::u16string& name, const std::u16string& value) {
    FSections.SetContent(name, value);
  }

 private:
  // FBox holds references to both lists, so they are declared before it. Their change callbacks
  // reach FBox only when a list changes, and the constructor body's Add calls run after every
  // member exists.
  TIZEFields FHeader{[this] { FBox.Changed(); }};
  TIZEFields FSections{[this] { FBox.Changed(); }};
  TZEFieldsBoxReport FBox{FHeader, FSections, [] { return false; }};
};

// One line with no break. Ctrl+C in the full box must copy it unchanged. The simple box must show
// it on two lines, broken after "'Ovanta.exe'.".
constexpr wchar_t kMessage[] =
    L"Access violation at address 00401234 in module 'Ovanta.exe'. Read of address 00000000";

// CanContinue decides whether the continue button is enabled. ShowSetting picks the full box (the
// default) or the simple box.
std::shared_ptr<TIZEException> MakeException(bool canContinue,
                                             TZEShowSetting show = TZEShowSetting::ssFullBox) {
  auto exception = TIZEException::Create(CreateMainSettings(), u"EAccessViolation", FromWide(kMessage));
  TZEExceptionValues values;
  values.CanContinue = canContinue;
  exception->SetValues(values);
  TZEExceptSwitches switches;
  switches.ShowSetting = show;
  exception->SetSwitches(switches);
  return exception;
}

// What the hooks were asked to do.
struct TActions {
  // Atomic because the hooks run on the box's thread while the test thread reads these counters.
  std::atomic<int> Restarts{0};
  std::atomic<int> Closes{0};
  std::atomic<int> Saves{0};
  std::atomic<HWND> SaveParent{nullptr};
};

// The box in a thread of its own, as the reporter runs it.
class TShownBox {
 public:
  TShownBox(std::shared_ptr<TIZEException> exception, TFakeReport& report)
      : FException(std::move(exception)), FReport(report) {
    // The hooks only count and record, so restart, close and save end or affect nothing beyond the
    // box itself. They are installed before the thread starts, so the box sees them from its first
    // message.
    TZEBoxHooks hooks;
    hooks.Restart = [this](TIZEException&) { ++Actions.Restarts; };
    hooks.Close = [this](TIZEException&) { ++Actions.Closes; };
    hooks.SaveBugReport = [this](TIZEException&, HWND box) {
      Actions.SaveParent = box;
      ++Actions.Saves;
    };
    SetExceptionBoxHooks(std::move(hooks));
    // The thread gets this object and reads FException and FReport through it, so the destructor
    // must outlive the thread or give up waiting after five seconds.
    FThread.Reset(CreateThread(nullptr, 0, &TShownBox::Run, this, 0, &FThreadId));
  }
  // A box still running, for example after a failed assertion, gets WM_QUIT posted to its thread's
  // queue. The destructor waits at most five seconds and always clears the hooks for the next
  // test.
  ~TShownBox() {
    if (!Ended()) {
      PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
      WaitForSingleObject(FThread.Get(), 5000);
    }
    SetExceptionBoxHooks({});
  }
  TShownBox(const TShownBox&) = delete;
  TShownBox& operator=(const TShownBox&) = delete;

  // A zero-timeout wait on the thread handle. It is true once ShowExceptionBox has returned and
  // Run has ended the thread.
  bool Ended() const { return WaitForSingleObject(FThread.Get(), 0) == WAIT_OBJECT_0; }
  bool WaitEnded() {
    return PumpMessagesUntil([&] { return Ended(); });
  }
  // The box's window once it is shown and has the keyboard focus on one of its buttons.
  HWND WaitWindow(HWND other = nullptr) {
    // `other` excludes a window already found. After "show bug report", the report view is found
    // and not the box it replaces, which may still be closing.
    HWND window = nullptr;
    PumpMessagesUntil([&] {
      window = FindWindowW(L"zefExceptWndClass", nullptr);
      return window && window != other && IsWindowVisible(window) && Focus() && IsChild(window, Focus());
    });
    return window;
  }
  // The focus belongs to the box's thread, not to the caller's, so it is read through
  // GetGUIThreadInfo for that thread. The result is nullptr if that call fails.
  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(FThreadId, &info) ? info.hwndFocus : nullptr;
  }
  TActions Actions;

 private:
  // ShowExceptionBox returns only when the box or view is finished, so the thread's end is how the
  // tests learn that the user's choice was made.
  static DWORD WINAPI Run(LPVOID parameter) {
    auto* self = static_cast<TShownBox*>(parameter);
    ShowExceptionBox(*self->FException, self->FReport.Box());
    return 0;
  }
  std::shared_ptr<TIZEException> FException;
  TFakeReport& FReport;
  TKernelHandle FThread;
  DWORD FThreadId = 0;
};

// Matches the exact window text, captions included, and returns the first match in z-order or
// nullptr.
const TChild* Find(const std::vector<TChild>& children, const std::u16string& text) {
  for (const TChild& child : children)
    if (child.Text == text)
      return &child;
  return nullptr;
}

// Presses the keys in the order given and releases them in reverse, all in one SendInput batch.
// For example, {VK_CONTROL, 'C'} sends Ctrl down, C down, C up, Ctrl up. Real input goes to the
// foreground window, which is why WaitWindow requires the box to hold the focus.
void Keys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  // Walks from the end back to the first key. `key` is decremented before use because end() points
  // past the last key.
  for (auto key = keys.end(); key != keys.begin();) {
    --key;
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  // Gives the box's thread time to handle the input, while this thread's own windows keep
  // answering.
  PumpMessagesFor(100);
}

// Converts client coordinates to screen ones and moves the cursor there. The mouse inputs carry no
// MOUSEEVENTF_MOVE, so the click lands at the cursor.
void Click(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
  PumpMessagesFor(100);
}

// For a 100 × 22 client area, the click goes to (50, 11).
void ClickCentre(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  Click(window, rect.right / 2, rect.bottom / 2);
}

// Returns an empty string if the clipboard cannot be opened or holds no CF_UNICODETEXT.
std::u16string Clipboard() {
  std::u16string text;
  const TOpenClipboard clipboard(nullptr);
  if (!clipboard)
    return text;
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  const TGlobalLock locked(data);
  if (locked.Data())
    text = static_cast<const char16_t*>(locked.Data());
  return text;
}

// Emptied before Ctrl+C, so a later wait for the expected text cannot be met by what an earlier
// step left on the clipboard.
void EmptyTheClipboard() {
  const TOpenClipboard clipboard(nullptr);
  EmptyClipboard();
}

TEST(ExceptionBox, ProgramsBoxOffersItsFiveButtonsAndCopiesTheMessageAndEscapeContinues) {
  TWatchdog watchdog("the exception box");
  TFakeReport report;
  TShownBox shown(MakeException(true), report);
  const HWND box = shown.WaitWindow();
  ASSERT_TRUE(box);
  EXPECT_EQ(report.Window(), box);
  const LONG style = GetWindowLongW(box, GWL_STYLE);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // GetMenuState returns -1 for a missing item. The size command is removed while close stays
  // enabled.
  EXPECT_EQ(GetMenuState(GetSystemMenu(box, FALSE), SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_DISABLED, 0u);
  // The box is titled with the running program's file name.
  EXPECT_EQ(TextOf(box), u"report_box_win.exe");

  const std::vector<TChild> children = Children(box);
  const TChild* text = Find(children, u"An error occurred in the application.");
  const TChild* save = Find(children, u"save bug report");
  const TChild* show = Find(children, u"show bug report");
  const TChild* cont = Find(children, u"continue application");
  const TChild* restart = Find(children, u"restart application");
  const TChild* close = Find(children, u"close application");
  ASSERT_TRUE(text && save && show && cont && restart && close);
  EXPECT_FALSE(Find(children, u"send bug report"));
  EXPECT_FALSE(Find(children, u"print bug report"));
  // Save and show at the left of the bottom row; continue, restart, close stacked at the right, close in the
  // bottom row; every button 22 high.
  EXPECT_EQ(save->Rect.top, show->Rect.top);
  EXPECT_LT(save->Rect.right, show->Rect.left);
  EXPECT_EQ(close->Rect.top, save->Rect.top);
  EXPECT_EQ(cont->Rect.left, restart->Rect.left);
  EXPECT_EQ(restart->Rect.left, close->Rect.left);
  // Continue, restart and close are stacked 26 pixels apart. With 22-pixel buttons, that leaves a
  // 4-pixel gap.
  EXPECT_EQ(restart->Rect.top - cont->Rect.top, 26);
  EXPECT_EQ(close->Rect.top - restart->Rect.top, 26);
  EXPECT_GT(cont->Rect.left, show->Rect.right);
  EXPECT_EQ(close->Rect.bottom - close->Rect.top, 22);
  EXPECT_GE(text->Rect.left, 51);  // beside the icon
  EXPECT_TRUE(IsWindowEnabled(cont->Window));
  EXPECT_EQ(shown.Focus(), save->Window);
  Screenshot(box, "exception-box");

  EmptyTheClipboard();
  // In the box, Ctrl+C copies only the exception message. In the report view, it copies the whole
  // report.
  Keys({VK_CONTROL, 'C'});
  EXPECT_TRUE(PumpMessagesUntil([] { return Clipboard() == FromWide(kMessage); }))
      << UnicodeToUtf8(Clipboard());

  // Tab moves the focus on, as in a dialog.
  Keys({VK_TAB});
  EXPECT_EQ(shown.Focus(), show->Window);

  // Escape continues. The thread ends without the close or restart hook being called.
  Keys({VK_ESCAPE});
  ASSERT_TRUE(shown.WaitEnded());
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(shown.Actions.Closes, 0);
  EXPECT_EQ(shown.Actions.Restarts, 0);
}

TEST(ExceptionBox, AfterARuntimeErrorContinueIsDisabledAndAltF4Closes) {
  TWatchdog watchdog("the exception box");
  TFakeReport report;
  TShownBox shown(MakeException(false), report);
  const HWND box = shown.WaitWindow();
  ASSERT_TRUE(box);
  const TChild* cont = Find(Children(box), u"continue application");
  ASSERT_TRUE(cont);
  EXPECT_FALSE(IsWindowEnabled(cont->Window));
  Screenshot(box, "exception-box-cant-continue");
  // With save focused, closing the window continues where the program can, and closes it here.
  Keys({VK_MENU, VK_F4});
  ASSERT_TRUE(shown.WaitEnded());
  EXPECT_EQ(shown.Actions.Closes, 1);
}

TEST(ExceptionBox, SaveKeepsTheBoxOpenAndRestartClosesIt) {
  TWatchdog watchdog("the exception box");
  TFakeReport report;
  TShownBox shown(MakeException(true), report);
  const HWND box = shown.WaitWindow();
  ASSERT_TRUE(box);
  // Enter presses the focused button, save.
  Keys({VK_RETURN});
  EXPECT_TRUE(PumpMessagesUntil([&] { return shown.Actions.Saves == 1; }));
  // The save hook receives the box's window, so a save dialog can be owned by it.
  EXPECT_EQ(shown.Actions.SaveParent.load(), box);
  EXPECT_TRUE(IsWindow(box));
  EXPECT_FALSE(shown.Ended());
  // Dereferenced without a check: the button was found in the earlier tests' layout.
  ClickCentre(Find(Children(box), u"restart application")->Window);
  ASSERT_TRUE(shown.WaitEnded());
  EXPECT_EQ(shown.Actions.Restarts, 1);
  EXPECT_EQ(shown.Actions.Closes, 0);
}

std::vector<std::u16string> TabNames(HWND tabs) {
  std::vector<std::u16string> names;
  // Reads the item count, then each item's text into a 64-character buffer. Longer names are cut.
  const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t name[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = name;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    names.push_back(FromWide(name));
  }
  return names;
}

void ClickTab(HWND tabs, int index) {
  RECT rect{};
  // TCM_GETITEMRECT gives the tab's rectangle in the tab control's client coordinates, which is
  // what Click expects.
  SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  Click(tabs, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The tests treat control 93 as the current tab's content, and 92 as the tab control. On the
// general tab, the content is a list view.
HWND Content(HWND box) {
  return GetDlgItem(box, 93);
}

TEST(ExceptionBox, ShowButtonOpensTheReportViewWithTheReportInTabs) {
  TWatchdog watchdog("the report view");
  TFakeReport report;
  TShownBox shown(MakeException(true), report);
  const HWND box = shown.WaitWindow();
  ASSERT_TRUE(box);
  RECT first{};
  GetWindowRect(box, &first);
  ClickCentre(Find(Children(box), u"show bug report")->Window);
  // The box is replaced by a new window of the same class, hence the exclusion of `box`.
  const HWND view = shown.WaitWindow(box);
  ASSERT_TRUE(view);
  EXPECT_FALSE(IsWindow(box));
  EXPECT_EQ(report.Window(), view);
  EXPECT_TRUE(GetWindowLongW(view, GWL_STYLE) & WS_THICKFRAME);
  RECT rect{};
  GetWindowRect(view, &rect);
  EXPECT_GE(rect.right - rect.left, 664);
  // The view must be at least 664 pixels wide and at least 491 pixels taller than the box it
  // replaced.
  EXPECT_GE((rect.bottom - rect.top) - (first.bottom - first.top), 491);
  const std::vector<TChild> children = Children(view);
  EXPECT_FALSE(Find(children, u"show bug report"));
  ASSERT_TRUE(Find(children, u"continue application"));
  const HWND tabs = GetDlgItem(view, 92);
  ASSERT_TRUE(tabs);
  EXPECT_EQ(TabNames(tabs),
            (std::vector<std::u16string>{u"general", u"call stacks", u"modules", u"processes", u"hardware",
                                         u"cpu regs", u"stack dump", u"disasm"}));
  // The general tab: the header fields in two columns.
  wchar_t name[64] = {};
  GetClassNameW(Content(view), name, 64);
  EXPECT_EQ(FromWide(name), u"SysListView32");
  // One list item for each of the five header fields.
  EXPECT_EQ(SendMessageW(Content(view), LVM_GETITEMCOUNT, 0, 0), 5);
  Screenshot(view, "report-view");

  ClickTab(tabs, 1);
  // The call stacks tab starts with ">> " and the first thread's section name, followed by its
  // lines.
  EXPECT_TRUE(
      PumpMessagesUntil([&] { return TextOf(Content(view)).rfind(u">> main thread ($1a4)\r\n", 0) == 0; }));
  Screenshot(view, "report-view-call-stacks");

  // The report view copies the whole report.
  EmptyTheClipboard();
  Keys({VK_CONTROL, 'C'});
  EXPECT_TRUE(PumpMessagesUntil([&] { return Clipboard() == report.Text(); }));

  // A section completed in the background replaces what its tab shows; a new section gets a tab in its place.
  ClickTab(tabs, 3);
  EXPECT_TRUE(PumpMessagesUntil([&] { return TextOf(Content(view)) == u">> will be calculated soon"; }));
  // Tab 3, "processes", is selected. Replacing that section's text changes what the tab shows once
  // the box's thread handles the change.
  report.SetSection(u"processes", u"0004 Ovanta.exe  normal  C:\\Ovanta.exe");
  EXPECT_TRUE(
      PumpMessagesUntil([&] { return TextOf(Content(view)) == u"0004 Ovanta.exe  normal  C:\\Ovanta.exe"; }));
  report.SetSection(u"extra", u"one more section");
  EXPECT_TRUE(PumpMessagesUntil([&] { return TabNames(tabs).size() == 9; }));
  EXPECT_EQ(TabNames(tabs).back(), u"extra");
  // The new tab is appended at the end and leaves the selection on tab 3.
  EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 3);

  // Resizing moves the right-hand buttons and widens the tabs.
  const HWND cont = Find(Children(view), u"continue application")->Window;
  RECT before{};
  GetWindowRect(cont, &before);
  RECT tabsBefore{};
  GetWindowRect(tabs, &tabsBefore);
  // Width grows by 100 and height by 50. The continue button must move right by 100, and the tab
  // control must grow by exactly 100 and 50.
  SetWindowPos(view, nullptr, 0, 0, rect.right - rect.left + 100, rect.bottom - rect.top + 50,
               SWP_NOMOVE | SWP_NOZORDER);
  RECT after{};
  GetWindowRect(cont, &after);
  RECT tabsAfter{};
  GetWindowRect(tabs, &tabsAfter);
  EXPECT_EQ(after.left - before.left, 100);
  EXPECT_EQ((tabsAfter.right - tabsAfter.left) - (tabsBefore.right - tabsBefore.left), 100);
  EXPECT_EQ((tabsAfter.bottom - tabsAfter.top) - (tabsBefore.bottom - tabsBefore.top), 50);

  ClickCentre(cont);
  ASSERT_TRUE(shown.WaitEnded());
  EXPECT_EQ(shown.Actions.Closes, 0);
  // Once the view has ended, the report holds no window.
  EXPECT_EQ(report.Window(), nullptr);
}

TEST(ExceptionBox, CountdownButtonFiresByItself) {
  TWatchdog watchdog("the countdown");
  TFakeReport report;
  const auto exception = MakeException(true);
  // Auto-continue after one second. The focus starts on continue instead of save, and the thread
  // ends with no input. The watchdog bounds the wait.
  exception->SetAutoContinue(true);
  exception->SetAutoDelay(1);
  TShownBox shown(exception, report);
  const HWND box = shown.WaitWindow();
  ASSERT_TRUE(box);
  const TChild* cont = Find(Children(box), u"continue application");
  ASSERT_TRUE(cont);
  EXPECT_EQ(shown.Focus(), cont->Window);
  ASSERT_TRUE(shown.WaitEnded());
  EXPECT_EQ(shown.Actions.Closes, 0);
  EXPECT_EQ(shown.Actions.Restarts, 0);
}

TEST(ExceptionBox, SimpleBoxShowsTheMessageWithItsLineBreakAndOk) {
  TWatchdog watchdog("the simple box");
  TFakeReport report;
  TShownBox shown(MakeException(true, TZEShowSetting::ssSimpleBox), report);
  const HWND box = shown.WaitWindow();
  ASSERT_TRUE(box);
  // The simple box's title is the file name without its ".exe".
  EXPECT_EQ(TextOf(box), u"report_box_win");
  const std::vector<TChild> children = Children(box);
  ASSERT_TRUE(Find(children, u"&OK"));
  EXPECT_FALSE(Find(children, u"&Details"));
  EXPECT_TRUE(Find(children,
                   u"Access violation at address 00401234 in module 'Ovanta.exe'.\r\n"
                   u"Read of address 00000000"));
  EXPECT_EQ(shown.Focus(), Find(children, u"&OK")->Window);
  Screenshot(box, "exception-box-simple");
  Keys({VK_RETURN});
  ASSERT_TRUE(shown.WaitEnded());
  EXPECT_EQ(shown.Actions.Closes, 0);
}

TEST(PleaseWaitBox, ShowsTheStepTextBesideTheHourglassAndTheWeightedProgress) {
  TWatchdog watchdog("the please-wait box");
  // Weights 300 and 100 over a progress range of 1000. Finishing the first step puts the bar at
  // 300 / (300 + 100) × 1000 = 750.
  TZEPleaseWaitBox box(u"Information");
  box.AddStep(u"Please wait a moment...", 300);
  box.AddStep(u"Please wait a moment...", 100);
  ASSERT_TRUE(box.Show(nullptr, true));
  // A second Show is refused.
  EXPECT_FALSE(box.Show(nullptr, true)) << "shown once";
  const HWND window = FindWindowW(L"prgrAlertWndClass", L"Information");
  ASSERT_TRUE(window);
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  const DWORD wanted = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  EXPECT_EQ(exStyle & wanted, wanted);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & WS_CAPTION, DWORD{WS_CAPTION});

  const std::vector<TChild> children = Children(window);
  ASSERT_EQ(children.size(), 3u);
  const TChild* found = Find(children, u"Please wait a moment...");
  ASSERT_TRUE(found);
  const TChild text = *found;
  // The text is a Static as well, so it is excluded when looking for the hourglass. find_if's
  // result is dereferenced without a check.
  const auto ofClass = [&](const std::u16string& name) {
    return *std::find_if(children.begin(), children.end(), [&](const TChild& child) {
      return child.Class == name && child.Window != text.Window;
    });
  };
  const TChild image = ofClass(u"Static");
  const TChild bar = ofClass(u"msctls_progress32");
  EXPECT_EQ(image.Rect.left, 9);
  EXPECT_EQ(image.Rect.top, 9);
  EXPECT_EQ(image.Rect.right - image.Rect.left, 32);
  EXPECT_EQ(text.Text, u"Please wait a moment...");
  EXPECT_EQ(text.Rect.left, 51) << "moved right of the hourglass";
  EXPECT_EQ(bar.Rect.left, 11);
  EXPECT_GE(bar.Rect.top, 9 + 32) << "below the hourglass";
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right - bar.Rect.right, 11);
  EXPECT_EQ(client.bottom - bar.Rect.bottom, 12);
  EXPECT_GE(text.Rect.right - text.Rect.left, 220);
  RECT outer{};
  GetWindowRect(window, &outer);
  // Centred means left + right equals the screen width, within a pixel of rounding. For example, a
  // 300-wide box on a 1024-wide screen spans 362 to 662, summing to 1024.
  EXPECT_LE(std::abs(outer.left + outer.right - GetSystemMetrics(SM_CXSCREEN)), 1) << "centred";
  EXPECT_EQ(SendMessageW(bar.Window, PBM_GETRANGE, FALSE, 0), 1000);
  EXPECT_EQ(SendMessageW(bar.Window, PBM_GETPOS, 0, 0), 0);

  // The completion thread advances it; the window follows once its thread dispatches.
  std::thread([&] { box.StepDone(); }).join();
  EXPECT_TRUE(PumpMessagesUntil([&] { return SendMessageW(bar.Window, PBM_GETPOS, 0, 0) == 750; }))
      << "the first step weighs three quarters";
  Screenshot(window, "please-wait-box");
  box.Close();
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
