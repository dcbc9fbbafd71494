/*
 * Shows the exception dialog and runs its modal loop. ShowExceptionBox picks a simple, detail or
 * full box from the show setting and builds a TExceptionBox. Create lays the box out from the
 * exception's settings, measuring text through GDI, then creates the window and its child
 * controls. RunModalLoop pumps messages until a button or closing destroys the window. Button
 * actions go to hooks that SetExceptionBoxHooks stores under a mutex, or else to closing or
 * restarting the application. Show ends the box with FReshow set, and the loop in ShowExceptionBox
 * then reopens it as a full box with a tabbed report view, which kZEReportChanged messages keep in
 * step with the report.
 */
#include "ZEExceptBox.h"

#include <commctrl.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "Clipboard.h"
#include "Handles.h"
#include "WinText.h"
#include "ZEImageWin.h"
#include "ZEReportText.h"
#include "ZEReporter.h"
#include "ZEWindowObject.h"

namespace {

constexpr wchar_t kClassName[] = L"zefExceptWndClass";
// Timer ids for the automatic press countdown and the focus fade; both timers are set to fire
// every 10 ms.
constexpr UINT_PTR kCountdownTimer = 777;
constexpr UINT_PTR kFadeTimer = 778;
// Control ids: the buttons' are kButtonId + TZEButton, clear of IDOK and IDCANCEL.
constexpr int kButtonId = 100;
constexpr int kTextId = 90;
constexpr int kIconId = 91;
constexpr int kTabId = 92;
constexpr int kContentId = 93;
// Number of shading steps between an unfocused button (0) and a focused one (8); the fade, the
// click flash and the countdown gradient all use this scale.
constexpr int kFadeSteps = 8;

// Button indices; they index FButtons, the layout's Captions, Visible and Buttons, and are
// converted to and from TZEButton with static_cast.
constexpr int kSend = 0, kSave = 1, kPrint = 2, kShow = 3, kContinue = 4, kRestart = 5, kClose = 6;

// Loaded into FImages in this order; PaintButton looks an image up by button index, so the first
// seven entries must stay in button order.
const wchar_t* const kImageNames[] = {L"ZEISEND",  L"ZEISAVE",         L"ZEIPRINT",
                                      L"ZEISHOW",  L"ZEICONTINUE",     L"ZEIRESTART",
                                      L"ZEICLOSE", L"ZEICANTCONTINUE", L"ZEIBIG"};

std::mutex gHooksLock;
TZEBoxHooks gHooks;

// Returns a copy taken under the lock, so a hook runs on its own copy even if SetExceptionBoxHooks
// replaces gHooks meanwhile.
TZEBoxHooks Hooks() {
  const std::lock_guard lock(gHooksLock);
  return gHooks;
}

// Measures text with DrawTextW and DT_CALCRECT on the given DC, so results depend on the font
// selected into it; Create selects the dialog font before the layout runs.
class TGdiMetrics final : public IZEBoxTextMetrics {
 public:
  explicit TGdiMetrics(HDC dc) : FDC(dc) {}
  int CaptionWidth(std::u16string_view caption) const override {
    // The view is copied so that the text handed to DrawTextW with length -1 ends in a null.
    std::u16string text(caption);
    RECT rect{0, 0, 0, 0};
    DrawTextW(FDC, WideText(text), -1, &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.right - rect.left;
  }
  TZESize WrappedSize(std::u16string_view text, int width) const override {
    std::u16string copy(text);
    // The width fixes the wrap column; the returned height grows with the number of wrapped lines.
    RECT rect{0, 0, width, 0};
    DrawTextW(FDC, WideText(copy), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    return {rect.right - rect.left, rect.bottom - rect.top};
  }

 private:
  HDC FDC;
};

// The running module's file name without folder or extension: a path ending in tool.exe gives
// tool. A name whose only dot is its first character keeps that dot, because dot > 0 is required.
std::u16string ExecutableTitle() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::u16string name(reinterpret_cast<const char16_t*>(path));
  const std::size_t slash = name.find_last_of(u"\\/");
  if (slash != std::u16string::npos)
    name.erase(0, slash + 1);
  const std::size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos && dot > 0)
    name.erase(dot);
  return name;
}

TZESeconds SystemSeconds() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // FILETIME counts 100-nanosecond units in two 32-bit halves joined high first, so dividing by
  // 10,000,000 gives whole seconds since the FILETIME epoch.
  return static_cast<TZESeconds>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime) /
                                 10'000'000);
}

// One showing of the exception dialog. It owns its window, child controls, fonts, images and
// memory DC, and is destroyed once RunModalLoop returns.
class TExceptionBox final : public TZEWindowObject {
 public:
  TExceptionBox(TIZEException& exception, IZEBoxReport& report, TZEBoxKind kind)
      : FException(exception), FReport(report), FKind(kind) {}
  ~TExceptionBox() override {
    // Clears the report's box handle before the window goes, so the report no longer holds a
    // handle to it.
    FReport.SetBoxWindow(0);
    if (FWindow && IsWindow(FWindow))
      DestroyWindow(FWindow);
  }
  TExceptionBox(const TExceptionBox&) = delete;
  TExceptionBox& operator=(const TExceptionBox&) = delete;

  bool Create(bool makeSound);
  void RunModalLoop();
  bool Reshow() const { return FReshow; }

 private:
  void Attach(HWND window) override { FWindow = window; }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool Full() const { return FKind == TZEBoxKind::Full; }
  // Only the full box draws its own buttons; simple and detail boxes use plain push buttons.
  bool OwnerDrawn() const { return Full(); }
  HWND Button(int index) const { return FButtons[static_cast<std::size_t>(index)]; }
  int IndexOf(HWND window) const;
  void CreateChildren();
  void OnButton(int index);
  void CloseBox();
  void CopyToClipboard();
  void StopCountdown();
  void OnCountdownTick();
  void OnFadeTick();
  void Flash(int index);
  void DrawButton(const DRAWITEMSTRUCT& item);
  void PaintButton(HWND button, HDC target, int step, bool pressed);
  void PaintLabelLine(HDC dc);
  void OnSize();
  // The report view.
  void CreateTabs();
  void SynchroniseTabs();
  void ShowTab(int index);
  RECT ContentRect() const;

  TIZEException& FException;
  IZEBoxReport& FReport;
  TZEBoxKind FKind;
  // Full box with the report shown at once: this adds the sizing frame, the tabs and resize
  // handling, and leaves the system menu's size entries in place.
  bool FReportView = false;
  HWND FWindow = nullptr;
  HWND FText = nullptr;
  // An entry stays null when the layout gave that button no place, so callers test Button(i)
  // before using it.
  std::array<HWND, kZEButtonCount> FButtons{};
  HWND FIcon = nullptr;
  HWND FTab = nullptr;
  HWND FContent = nullptr;
  std::vector<TZEReportTab> FTabs;
  int FCurrentTab = 0;
  TFontHandle FDialogFont;
  TFontHandle FFixedFont;
  TFontHandle FSmallFont;
  // Off-screen DC shared by the text measuring in Create and by PaintButton, which composes each
  // button in it.
  TMemoryDC FMemoryDC;
  TZEBoxLayout FLayout;
  std::array<std::optional<TZEImage>, 9> FImages;
  std::optional<TZEButton> FFocused;
  // Set when Continue is shown disabled; PaintButton then draws the cant-continue image on it.
  bool FCantContinue = false;
  // Index of the button that presses itself after the automatic delay; FCountdownX is the marker's
  // x inside that button, or -1 while none is drawn.
  std::optional<int> FCountdownButton;
  ULONGLONG FCountdownStart = 0;
  int FCountdownX = -1;
  // Tick count when a focus fade last began; a click within 200 ms of it skips the flash.
  ULONGLONG FLastFocusAnimation = 0;
  // Current shade of each button and whether it is heading to focused (kFadeSteps) or unfocused
  // (0); OnFadeTick moves each one a step per tick.
  std::array<int, kZEButtonCount> FFadeStep{};
  std::array<bool, kZEButtonCount> FFocusTarget{};
  std::optional<std::pair<int, int>> FFlashStep;  // button and step while a click flashes
  // Client size at the last resize, the base from which OnSize computes its deltas.
  SIZE FClient{};
  bool FReshow = false;
};

bool TExceptionBox::Create(bool makeSound) {
  // The class is registered once per process; a class that already exists counts as success too.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &TExceptionBox::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  if (!registered)
    return false;
  // The tab and list-view classes are needed by the report view's controls.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);

  TIZEException& ex = FException;
  FReportView = Full() && ex.GetAutoShowBugReport();
  const bool frozen = ex.Values().ExceptType == TExceptType::etFrozen;
  // Simple and detail boxes show this message unless the exception is a frozen one; the full box
  // shows its configured texts instead.
  const std::u16string message = BreakBoxMessage(ex.GetExceptMessage());
  std::u16string text;
  std::u16string title;
  if (Full()) {
    text = frozen ? ex.GetFrozenMsg() : ex.GetExceptMsg();
    title = ex.GetTitleBar();
  } else {
    text = frozen ? ex.GetFrozenMsg() : message;
    title = ExecutableTitle();
  }

  TZEBoxLayoutInput input;
  input.Kind = FKind;
  input.ReportView = FReportView;
  input.UglyBtns = Full() && ex.GetNoOwnerDrawButtons();
  input.Text = text;
  input.Captions = {ex.GetSendBtnCaption(), ex.GetSaveBtnCaption(),     ex.GetPrintBtnCaption(),
                    ex.GetShowBtnCaption(), ex.GetContinueBtnCaption(), ex.GetRestartBtnCaption(),
                    ex.GetCloseBtnCaption()};
  if (Full()) {
    // Show is hidden when the report is already shown automatically, since it would only reopen
    // the same view.
    input.Visible = {ex.GetSendBtnVisible(),     ex.GetSaveBtnVisible(),
                     ex.GetPrintBtnVisible(),    ex.GetShowBtnVisible() && !ex.GetAutoShowBugReport(),
                     ex.GetContinueBtnVisible(), ex.GetRestartBtnVisible(),
                     ex.GetCloseBtnVisible()};
    // Close and Restart rules are judged against the current time and the exception times;
    // AutomaticButton picks at most one button, which then takes the focus and starts the
    // countdown.
    const TZESeconds now = SystemSeconds();
    const TZEExceptionTimes times = ExceptionTimes();
    const TZEAutomaticInput automatic{AutomaticRuleHolds(ex.GetAutoClose(), times, now),
                                      ex.GetCloseBtnVisible(),
                                      AutomaticRuleHolds(ex.GetAutoRestart(), times, now),
                                      ex.GetRestartBtnVisible(),
                                      ex.GetAutoContinue(),
                                      ex.GetContinueBtnVisible(),
                                      ex.GetCanContinue()};
    const std::optional<TZEButton> chosen = AutomaticButton(automatic);
    FFocused = chosen ? *chosen : ex.GetFocusedButton();
    if (chosen)
      FCountdownButton = static_cast<int>(*chosen);
  } else {
    // Simple and detail boxes reuse Continue as OK and Show as Details, and only the detail box
    // offers Details.
    input.Captions[kContinue] = ex.GetOkBtnCaption();
    input.Captions[kShow] = ex.GetDetailsBtnCaption();
    input.Visible[kContinue] = true;
    input.Visible[kShow] = FKind == TZEBoxKind::Detail;
    FFocused = TZEButton::bContinueApplication;
  }
  for (std::size_t i = 0; i < FImages.size(); ++i)
    FImages[i] = LoadZEImage(kImageNames[i]);
  // The layout leaves room for the icon only when the big image loaded.
  input.HasIcon = FImages[kZEImageBig].has_value();
  input.Screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  input.CaptionHeight = GetSystemMetrics(SM_CYCAPTION);
  input.SizingFrameExtra = GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXDLGFRAME);

  // Without a memory DC nothing can be measured or painted, so Create fails before any window
  // exists.
  FMemoryDC.Reset(CreateCompatibleDC(nullptr));
  if (!FMemoryDC)
    return false;
  FDialogFont = CreateZEDialogFont(FMemoryDC.Get());
  FFixedFont = CreateZEFont(L"Courier New", -11);
  FSmallFont = CreateZEFont(L"Small Fonts", -8);
  // The dialog font must be in the DC before the layout runs, because TGdiMetrics measures with
  // whatever font is selected.
  SelectObject(FMemoryDC.Get(), FDialogFont.Get());
  FLayout = LayoutExceptionBox(input, TGdiMetrics(FMemoryDC.Get()));

  DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (FReportView)
    style |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  FWindow = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kClassName, WideText(title), style,
                            FLayout.Left, FLayout.Top, FLayout.Window.Width, FLayout.Window.Height, nullptr,
                            nullptr, GetModuleHandleW(nullptr), CreationParameter());
  if (!FWindow)
    return false;
  // A fixed-size box drops sizing, minimizing, maximizing and restoring from its system menu.
  if (!FReportView) {
    const HMENU menu = GetSystemMenu(FWindow, FALSE);
    for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
      DeleteMenu(menu, command, MF_BYCOMMAND);
  }

  // The children.
  FText = CreateWindowExW(0, L"STATIC", WideText(text), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                          FLayout.Text.X, FLayout.Text.Y, FLayout.Text.Width, FLayout.Text.Height, FWindow,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTextId)), nullptr, nullptr);
  SendMessageW(FText, WM_SETFONT, reinterpret_cast<WPARAM>(FDialogFont.Get()), FALSE);
  if (FLayout.Icon) {
    FIcon =
        CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW,
                        FLayout.Icon->X, FLayout.Icon->Y, FLayout.Icon->Width, FLayout.Icon->Height, FWindow,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kIconId)), nullptr, nullptr);
    // The icon's user data is kZEImageBig, which tells PaintButton to draw the image instead of a
    // button face.
    SetWindowLongPtrW(FIcon, GWLP_USERDATA, kZEImageBig);
  }
  for (int i = 0; i < kZEButtonCount; ++i) {
    const std::optional<TZERect>& place = FLayout.Buttons[static_cast<std::size_t>(i)];
    if (!place)
      continue;
    const DWORD buttonStyle =
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | (OwnerDrawn() ? BS_OWNERDRAW : BS_PUSHBUTTON);
    const HWND button =
        CreateWindowExW(0, L"BUTTON", WideText(input.Captions[static_cast<std::size_t>(i)]), buttonStyle,
                        place->X, place->Y, place->Width, place->Height, FWindow,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId + i)), nullptr, nullptr);
    // The index stored here is read back by DrawButton and PaintButton to find the button's fade
    // state and image.
    SetWindowLongPtrW(button, GWLP_USERDATA, i);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(FDialogFont.Get()), FALSE);
    FButtons[static_cast<std::size_t>(i)] = button;
  }
  // A program that cannot continue offers its continue button disabled, while restarting or closing is
  // offered.
  if (Button(kContinue) && !ex.GetCanContinue() && (Button(kRestart) || Button(kClose))) {
    EnableWindow(Button(kContinue), FALSE);
    FCantContinue = true;
  }
  // The focused button: the setting's when it is there and can be pressed, else the first one that can.
  if (!FFocused || !Button(static_cast<int>(*FFocused)) ||
      !IsWindowEnabled(Button(static_cast<int>(*FFocused)))) {
    FFocused.reset();
    for (const int i : {kContinue, kSave, kShow, kRestart, kClose, kSend, kPrint})
      if (Button(i) && IsWindowEnabled(Button(i))) {
        FFocused = static_cast<TZEButton>(i);
        break;
      }
  }
  if (FFocused) {
    const auto index = static_cast<std::size_t>(*FFocused);
    // The focused button starts fully shaded with no fade; a push-button box marks it as the
    // default button instead.
    FFadeStep[index] = kFadeSteps;
    FFocusTarget[index] = true;
    if (!OwnerDrawn())
      SendMessageW(FButtons[index], BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
  // A countdown is dropped when its button was not created.
  if (FCountdownButton && !Button(*FCountdownButton))
    FCountdownButton.reset();
  if (FReportView)
    CreateTabs();

  RECT client{};
  GetClientRect(FWindow, &client);
  FClient = {client.right, client.bottom};
  // The report gets the window handle so that report changes can be posted to it.
  FReport.SetBoxWindow(reinterpret_cast<std::uintptr_t>(FWindow));

  if (FCountdownButton) {
    FCountdownStart = GetTickCount64();
    SetTimer(FWindow, kCountdownTimer, 10, nullptr);
  }
  if (makeSound)
    MessageBeep(MB_ICONHAND);
  ShowWindow(FWindow, SW_SHOWNORMAL);
  // A restored, topmost window brought to the foreground makes sure the box is seen even if it
  // started minimized.
  if (IsIconic(FWindow))
    ShowWindow(FWindow, SW_RESTORE);
  BringWindowToTop(FWindow);
  SetForegroundWindow(FWindow);
  if (FFocused)
    SetFocus(Button(static_cast<int>(*FFocused)));
  return true;
}

// Pumps messages until the window is gone, WM_QUIT arrives or GetMessageW fails. Escape becomes
// WM_CLOSE, F1 is swallowed and Ctrl+C copies the report or message.
void TExceptionBox::RunModalLoop() {
  MSG message;
  while (FWindow && IsWindow(FWindow)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1)
      break;
    if (message.message == WM_KEYDOWN) {
      if (message.wParam == VK_ESCAPE) {
        SendMessageW(FWindow, WM_CLOSE, 0, 0);
        continue;
      }
      // Help goes to the action handlers; this program registers none.
      if (message.wParam == VK_F1)
        continue;
      if (message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0) {
        CopyToClipboard();
        continue;
      }
    }
    // Messages for the report content skip IsDialogMessageW, so keys such as Tab and Enter reach
    // the edit or list view instead of being taken as dialog navigation.
    if ((FContent && message.hwnd == FContent) || !IsDialogMessageW(FWindow, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}

LRESULT TExceptionBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // Only buttons that exist and are enabled act; the countdown's posted click passes through
      // the same check.
      if (HIWORD(wParam) == BN_CLICKED && id >= kButtonId && id < kButtonId + kZEButtonCount &&
          Button(id - kButtonId) && IsWindowEnabled(Button(id - kButtonId)))
        OnButton(id - kButtonId);
      return 0;
    }
    case DM_GETDEFID: {
      // Enter presses the focused button.
      const int index = IndexOf(GetFocus());
      // Returns the focused button's id so Enter presses it; 0 when the focus is not on a button.
      return index >= 0 ? MAKELRESULT(kButtonId + index, DC_HASDEFID) : 0;
    }
    case WM_CLOSE: {
      // ButtonForClosing decides which button closing the window stands for; only the full box
      // passes its focused-button setting, the others pass Send. If the choice is Continue but the
      // program cannot continue, Close is pressed instead.
      const TZECloseInput input{
          static_cast<int>(Full() ? FException.GetFocusedButton() : TZEButton::bSendBugReport),
          FKind,
          Button(kContinue) != nullptr,
          Button(kRestart) != nullptr,
          Button(kClose) != nullptr,
          FException.GetCanContinue()};
      const int action = static_cast<int>(ButtonForClosing(input));
      StopCountdown();
      if (action == kContinue && !FException.GetCanContinue())
        OnButton(kClose);
      else
        OnButton(action);
      return 0;
    }
    case kZECloseBox:
      CloseBox();
      return 0;
    case kZEShowDetails:
      OnButton(kShow);
      return 0;
    case kZEReportChanged:
      if (FTab)
        SynchroniseTabs();
      return 0;
    case WM_DRAWITEM:
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == kCountdownTimer)
        OnCountdownTick();
      else if (wParam == kFadeTimer)
        OnFadeTick();
      return 0;
    case WM_PAINT: {
      const TPaintDC paint(FWindow);
      PaintLabelLine(paint.Get());
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintLabelLine(reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SIZE:
      // A minimized window reports a zero client size, which would give OnSize large negative
      // deltas, so that case is ignored.
      if (FReportView && wParam != SIZE_MINIMIZED)
        OnSize();
      return 0;
    case WM_GETMINMAXINFO:
      // The window cannot be dragged smaller than its laid-out size; a zero width means no layout
      // exists yet.
      if (FLayout.Window.Width > 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {FLayout.Window.Width, FLayout.Window.Height};
      }
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Switching tabs rebuilds the content control for the tab now selected.
      if (header->hwndFrom == FTab && header->code == static_cast<UINT>(TCN_SELCHANGE))
        ShowTab(static_cast<int>(SendMessageW(FTab, TCM_GETCURSEL, 0, 0)));
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The read-only report text reads like a document, not like the dialog's face.
      if (reinterpret_cast<HWND>(lParam) == FContent) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_DESTROY:
      // Timers and the report's handle to the window end with the window, so no tick or posted
      // change reaches a dead box.
      KillTimer(FWindow, kCountdownTimer);
      KillTimer(FWindow, kFadeTimer);
      FReport.SetBoxWindow(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(FWindow, message, wParam, lParam);
}

// Returns -1 for a null handle or a window that is not one of the buttons.
int TExceptionBox::IndexOf(HWND window) const {
  for (int i = 0; i < kZEButtonCount; ++i)
    if (window && Button(i) == window)
      return i;
  return -1;
}

void TExceptionBox::CloseBox() {
  if (FWindow && IsWindow(FWindow))
    DestroyWindow(FWindow);
}

// Every press ends the countdown first. An owner-drawn button flashes unless a focus fade began
// under 200 ms ago, and Show always flashes. Show, Continue, Close and Restart destroy the window,
// which ends RunModalLoop. Continue closes the application only when the exception cannot be
// continued. Save, Send and Print leave the box open and do nothing without a hook.
void TExceptionBox::OnButton(int index) {
  StopCountdown();
  if (OwnerDrawn() && Button(index) && (index == kShow || GetTickCount64() - FLastFocusAnimation >= 200))
    Flash(index);
  TIZEException& ex = FException;
  const TZEBoxHooks hooks = Hooks();
  switch (index) {
    case kShow:
      FReshow = true;
      CloseBox();
      break;
    case kContinue:
      CloseBox();
      if (!ex.GetCanContinue()) {
        if (hooks.Close)
          hooks.Close(ex);
        else
          CloseApplication();
      }
      break;
    case kClose:
      CloseBox();
      if (hooks.Close)
        hooks.Close(ex);
      else
        CloseApplication();
      break;
    case kRestart:
      CloseBox();
      if (hooks.Restart)
        hooks.Restart(ex);
      else
        RestartApplication();
      break;
    case kSave:
      if (hooks.SaveBugReport)
        hooks.SaveBugReport(ex, FWindow);
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
      break;
    case kSend:
      if (hooks.SendBugReport)
        hooks.SendBugReport(ex, FWindow);
      break;
    case kPrint:
      if (hooks.PrintBugReport)
        hooks.PrintBugReport(ex, FWindow);
      break;
    default:
      break;
  }
}

// Ctrl+C copies the whole report when it is shown automatically, and otherwise only the exception
// message.
void TExceptionBox::CopyToClipboard() {
  PutTextOnClipboard(FWindow,
                     FException.GetAutoShowBugReport() ? FReport.Text() : FException.GetExceptMessage());
}

// Does nothing once the countdown has ended; otherwise it kills the timer, forgets the button and
// repaints it without the marker.
void TExceptionBox::StopCountdown() {
  if (!FCountdownButton)
    return;
  KillTimer(FWindow, kCountdownTimer);
  const HWND button = Button(*FCountdownButton);
  FCountdownButton.reset();
  FCountdownX = -1;
  if (button)
    InvalidateRect(button, nullptr, FALSE);
}

// CountdownPosition maps elapsed milliseconds, the button width and the automatic delay to the
// marker's x, and the button is repainted only when x moves. The click is posted rather than
// handled here, so it runs after this tick through the same WM_COMMAND checks as a real click.
void TExceptionBox::OnCountdownTick() {
  if (!FCountdownButton)
    return;
  const int index = *FCountdownButton;
  const HWND button = Button(index);
  RECT rect{};
  GetClientRect(button, &rect);
  const bool ownerDrawn = OwnerDrawn() && !FException.GetNoOwnerDrawButtons();
  const int delay = FException.GetAutoDelay();
  const int x = CountdownPosition(static_cast<std::int64_t>(GetTickCount64() - FCountdownStart), rect.right,
                                  delay, ownerDrawn);
  if (x != FCountdownX) {
    FCountdownX = x;
    InvalidateRect(button, nullptr, FALSE);
  }
  if (CountdownReached(x, rect.right, ownerDrawn)) {
    KillTimer(FWindow, kCountdownTimer);
    PostMessageW(FWindow, WM_COMMAND, MAKEWPARAM(kButtonId + index, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
  }
}

// Moves every button still off its target by one step, so a full fade from 8 to 0 takes eight
// ticks, about 80 ms at 10 ms each. The timer stops in the same tick in which the last button
// arrives.
void TExceptionBox::OnFadeTick() {
  bool moving = false;
  for (int i = 0; i < kZEButtonCount; ++i) {
    int& step = FFadeStep[static_cast<std::size_t>(i)];
    const int target = FFocusTarget[static_cast<std::size_t>(i)] ? kFadeSteps : 0;
    if (step == target)
      continue;
    step += step < target ? 1 : -1;
    moving = moving || step != target;
    InvalidateRect(Button(i), nullptr, FALSE);
  }
  if (!moving)
    KillTimer(FWindow, kFadeTimer);
}

// Paints straight into the button's window DC, bypassing WM_DRAWITEM, and sleeps 2 ms between
// steps, so the thread blocks during the flash: about 16 ms for Show's single fade-out and about
// 42 ms for the fade-in, 10 ms pause and fade-out of the others. The final invalidation lets
// normal painting restore the button's real state.
void TExceptionBox::Flash(int index) {
  const HWND button = Button(index);
  const TWindowDC dc(button);
  if (!dc)
    return;
  const auto fade = [&](int from, int to) {
    for (int step = from;; step += from < to ? 1 : -1) {
      PaintButton(button, dc.Get(), step, false);
      GdiFlush();
      if (step == to)
        break;
      Sleep(2);
    }
  };
  if (index == kShow) {
    fade(kFadeSteps, 0);
  } else {
    fade(0, kFadeSteps);
    Sleep(10);
    fade(kFadeSteps, 0);
  }
  InvalidateRect(button, nullptr, FALSE);
}

void TExceptionBox::DrawButton(const DRAWITEMSTRUCT& item) {
  // Buttons carry an index from 0 to kZEButtonCount - 1; any other value, such as the icon's, is
  // painted with step 0.
  const auto index = static_cast<int>(GetWindowLongPtrW(item.hwndItem, GWLP_USERDATA));
  if (index >= 0 && index < kZEButtonCount) {
    const bool focused = GetFocus() == item.hwndItem;
    // Windows redraws owner-drawn buttons when focus changes, so drawing is where a focus change
    // is noticed.
    if (focused != FFocusTarget[static_cast<std::size_t>(index)]) {
      // A change of the keyboard focus starts a fade and ends the countdown.
      FFocusTarget[static_cast<std::size_t>(index)] = focused;
      FLastFocusAnimation = GetTickCount64();
      StopCountdown();
      SetTimer(FWindow, kFadeTimer, 10, nullptr);
    }
    PaintButton(item.hwndItem, item.hDC, FFadeStep[static_cast<std::size_t>(index)],
                (item.itemState & ODS_SELECTED) != 0);
  } else {
    PaintButton(item.hwndItem, item.hDC, 0, false);
  }
}

// Composes the button in a 32-bit DIB selected into the memory DC and copies it to the target with
// one BitBlt, so the button never shows half drawn. The negative height makes the DIB top-down, so
// row 0 of the pixels is the button's top row.
void TExceptionBox::PaintButton(HWND button, HDC target, int step, bool pressed) {
  RECT rect{};
  GetClientRect(button, &rect);
  const int width = rect.right;
  const int height = rect.bottom;
  if (width <= 0 || height <= 0)
    return;
  const auto index = static_cast<int>(GetWindowLongPtrW(button, GWLP_USERDATA));
  if (index == kZEImageBig) {
    PaintZEImage(button, target, FImages[kZEImageBig] ? &*FImages[kZEImageBig] : nullptr,
                 GetSysColor(COLOR_BTNFACE));
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const TBitmapHandle bitmap(CreateDIBSection(FMemoryDC.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits)
    return;
  const HDC dc = FMemoryDC.Get();
  const TSelectedObject selectedBitmap(dc, bitmap.Get());
  const TSelectedObject selectedFont(dc, FDialogFont.Get());
  auto* pixels = static_cast<std::uint32_t*>(bits);
  const auto fill = [&](std::uint32_t colour) {
    const TBrushHandle brush(CreateSolidBrush(colour));
    FillRect(dc, &rect, brush.Get());
  };
  const auto blend = [&](const TZEImage& image, int left, int top) {
    // GDI may batch drawing, so it is flushed before BlendZEImage writes the DIB's pixels
    // directly.
    GdiFlush();
    BlendZEImage(pixels, width, height, image, left, top);
  };

  const bool disabled = !IsWindowEnabled(button);
  const bool ugly = FException.GetNoOwnerDrawButtons();
  const int bitsPerPixel = GetDeviceCaps(target, BITSPIXEL) * GetDeviceCaps(target, PLANES);
  const std::uint32_t face = AdjustButtonFace(GetSysColor(COLOR_BTNFACE), disabled ? 8 : 16, bitsPerPixel);
  const std::uint32_t dark = GetSysColor(COLOR_3DDKSHADOW);
  // Step 0 gives the plain face and black text, step 8 the dark shadow colour and white text;
  // steps in between blend the two.
  std::uint32_t background = FadeColour(face, dark, step);
  std::uint32_t textColour = FadeColour(0x000000, 0xFFFFFF, step);
  int offset = 0;
  // Buttons without owner-drawn styling get the system push-button frame, its colours and a focus
  // rectangle, with the image and caption shifted 2 pixels.
  if (ugly) {
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    if (GetFocus() == button) {
      RECT focus = rect;
      InflateRect(&focus, -3, -3);
      DrawFocusRect(dc, &focus);
    }
    offset = 2;
    background = GetSysColor(COLOR_BTNFACE);
    textColour = GetSysColor(COLOR_BTNTEXT);
  } else {
    fill(background);
  }
  // A disabled Continue shows the cant-continue image instead of its own.
  const int imageIndex = index == kContinue && FCantContinue ? kZEImageCantContinue : index;
  if (imageIndex >= 0 && imageIndex < static_cast<int>(FImages.size()) &&
      FImages[static_cast<std::size_t>(imageIndex)])
    blend(*FImages[static_cast<std::size_t>(imageIndex)], 3 + offset, 3 + offset);

  wchar_t caption[256] = {};
  GetWindowTextW(button, caption, 256);
  RECT measured{0, 0, 0, 0};
  DrawTextW(dc, caption, -1, &measured, DT_CALCRECT | DT_SINGLELINE);
  const int x = ButtonCaptionX(width, measured.right) + offset;
  const int y = 4 + offset;
  SetBkMode(dc, TRANSPARENT);
  const auto drawCaption = [&](int left, int top, std::uint32_t colour) {
    SetTextColor(dc, colour);
    RECT place{left, top, width, height};
    DrawTextW(dc, caption, -1, &place, DT_SINGLELINE | DT_NOCLIP);
  };
  // A disabled caption is embossed: white shifted one pixel, then the dark shadow colour on top.
  if (disabled) {
    drawCaption(x + 1, y + 1, 0xFFFFFF);
    drawCaption(x, y, GetSysColor(COLOR_3DDKSHADOW));
  } else {
    drawCaption(x, y, textColour);
  }

  // The countdown: a line in the face colour with four lines either side fading into the background.
  if (FCountdownButton && *FCountdownButton == index && FCountdownX >= 0) {
    const std::uint32_t line = ugly ? GetSysColor(COLOR_3DDKSHADOW) : GetSysColor(COLOR_BTNFACE);
    for (int distance = 4; distance >= 0; --distance) {
      // Distance 4 gives step 0, the plain background, and distance 0 gives step 8, the full line
      // colour; distance 2 gives step 4, halfway, so the marker is a nine-pixel band.
      const std::uint32_t colour = FadeColour(background, line, kFadeSteps - 2 * distance);
      for (const int lineX : {FCountdownX - distance, FCountdownX + distance}) {
        if (lineX < 0 || lineX >= width)
          continue;
        const TPenHandle pen(CreatePen(PS_SOLID, 1, colour));
        const TSelectedObject selectedPen(dc, pen.Get());
        MoveToEx(dc, lineX, 0, nullptr);
        LineTo(dc, lineX, height);
      }
    }
  }
  BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
}

// Called for WM_PAINT and WM_PRINTCLIENT; the etched line lies 5 pixels below LinkLineY and 3
// pixels in from either side of the client area.
void TExceptionBox::PaintLabelLine(HDC dc) {
  // The label's own text is left out; its line separates the buttons from what follows.
  if (!FLayout.LinkLineY)
    return;
  RECT client{};
  GetClientRect(FWindow, &client);
  const int y = *FLayout.LinkLineY + 5;
  RECT line{3, y, client.right - 3, y + 2};
  DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

// Works from deltas against the previous client size: ResizeReportView shifts the layout by dx and
// dy, only Continue, Restart and Close move, the tab control takes its new size, and the content
// is refitted to the tab control's new display area.
void TExceptionBox::OnSize() {
  RECT client{};
  GetClientRect(FWindow, &client);
  const int dx = client.right - FClient.cx;
  const int dy = client.bottom - FClient.cy;
  if (dx == 0 && dy == 0)
    return;
  FClient = {client.right, client.bottom};
  ResizeReportView(FLayout, dx, dy);
  for (const int i : {kContinue, kRestart, kClose})
    if (Button(i) && FLayout.Buttons[static_cast<std::size_t>(i)])
      SetWindowPos(Button(i), nullptr, FLayout.Buttons[static_cast<std::size_t>(i)]->X,
                   FLayout.Buttons[static_cast<std::size_t>(i)]->Y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (FTab && FLayout.Tabs) {
    SetWindowPos(FTab, nullptr, 0, 0, FLayout.Tabs->Width, FLayout.Tabs->Height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (FContent) {
      const RECT content = ContentRect();
      SetWindowPos(FContent, HWND_TOP, content.left, content.top, content.right - content.left,
                   content.bottom - content.top, SWP_NOACTIVATE);
    }
  }
  InvalidateRect(FWindow, nullptr, TRUE);
}

// The tab control's window rectangle is mapped into the box's client coordinates, then
// TCM_ADJUSTRECT with FALSE shrinks it to the display area below the tab headers.
RECT TExceptionBox::ContentRect() const {
  RECT rect{};
  GetWindowRect(FTab, &rect);
  MapWindowPoints(nullptr, FWindow, reinterpret_cast<POINT*>(&rect), 2);
  SendMessageW(FTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

// Expects FLayout.Tabs to hold a place, which the report view's layout provides; the first tab is
// selected and shown.
void TExceptionBox::CreateTabs() {
  const TZERect& place = *FLayout.Tabs;
  FTab = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP,
                         place.X, place.Y, place.Width, place.Height, FWindow,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabId)), nullptr, nullptr);
  SendMessageW(FTab, WM_SETFONT, reinterpret_cast<WPARAM>(FDialogFont.Get()), FALSE);
  FTabs = ReportTabs(FReport.Header(), FReport.Sections());
  for (std::size_t i = 0; i < FTabs.size(); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(WideText(FTabs[i].Name));
    SendMessageW(FTab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
  FCurrentTab = 0;
  SendMessageW(FTab, TCM_SETCURSEL, 0, 0);
  ShowTab(0);
}

// Rebuilds the wanted tabs from the report and applies only the changes ::SynchroniseTabs reports,
// removals before insertions. The selection follows the current tab's name, with the last match
// winning and tab 0 used when the name is gone. With shown A, B, current B and wanted A, X, B, the
// new index is 2, and ShowTab(2) runs because the index moved even if B's contents are unchanged.
void TExceptionBox::SynchroniseTabs() {
  std::vector<TZEReportTab> wanted = ReportTabs(FReport.Header(), FReport.Sections());
  std::vector<std::u16string> shownNames;
  std::vector<std::u16string> wantedNames;
  for (const TZEReportTab& tab : FTabs)
    shownNames.push_back(tab.Name);
  for (const TZEReportTab& tab : wanted)
    wantedNames.push_back(tab.Name);
  const std::u16string current =
      FCurrentTab >= 0 && FCurrentTab < static_cast<int>(FTabs.size()) ? FTabs[FCurrentTab].Name : u"";
  const TZETabChanges changes = ::SynchroniseTabs(shownNames, wantedNames);
  for (const int index : changes.Removed)
    SendMessageW(FTab, TCM_DELETEITEM, static_cast<WPARAM>(index), 0);
  for (const int index : changes.Inserted) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(WideText(wanted[static_cast<std::size_t>(index)].Name));
    SendMessageW(FTab, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  int newCurrent = 0;
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (wanted[i].Name == current)
      newCurrent = static_cast<int>(i);
  // The range checks come first so the indexing after them stays in bounds; contents are rebuilt
  // when the name was lost or the tab's contents differ.
  const bool changed =
      newCurrent >= static_cast<int>(wanted.size()) || FCurrentTab >= static_cast<int>(FTabs.size()) ||
      wanted[static_cast<std::size_t>(newCurrent)].Name != current ||
      !(wanted[static_cast<std::size_t>(newCurrent)] == FTabs[static_cast<std::size_t>(FCurrentTab)]);
  FTabs = std::move(wanted);
  SendMessageW(FTab, TCM_SETCURSEL, static_cast<WPARAM>(newCurrent), 0);
  if (changed || newCurrent != FCurrentTab)
    ShowTab(newCurrent);
}

// Replaces the content control each time: a two-column list view for tabs with Columns, otherwise
// a read-only multiline edit, monospaced when the tab asks for it.
void TExceptionBox::ShowTab(int index) {
  if (index < 0 || index >= static_cast<int>(FTabs.size()))
    return;
  FCurrentTab = index;
  const TZEReportTab& tab = FTabs[static_cast<std::size_t>(index)];
  if (FContent) {
    DestroyWindow(FContent);
    FContent = nullptr;
  }
  const RECT place = ContentRect();
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kContentId));
  if (tab.Columns) {
    FContent = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_NOSORTHEADER | LVS_SHOWSELALWAYS, place.left,
        place.top, width, height, FWindow, id, nullptr, nullptr);
    SendMessageW(FContent, WM_SETFONT, reinterpret_cast<WPARAM>(FDialogFont.Get()), FALSE);
    SendMessageW(FContent, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT);
    const wchar_t* const titles[] = {L"field", L"value"};
    for (int column = 0; column < 2; ++column) {
      LVCOLUMNW header{};
      header.mask = LVCF_TEXT | LVCF_WIDTH;
      header.pszText = const_cast<wchar_t*>(titles[column]);
      // The value column starts at the width left over, for example 600 - 150 - 17 - 4 = 429 with
      // a 17-pixel scroll bar, and is then auto-sized to fit its header and values.
      header.cx = column == 0 ? 150 : width - 150 - GetSystemMetrics(SM_CXVSCROLL) - 4;
      SendMessageW(FContent, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&header));
    }
    for (std::size_t row = 0; row < tab.Rows.size(); ++row) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(row);
      item.pszText = const_cast<wchar_t*>(WideText(tab.Rows[row].Name));
      // The row is inserted with its name, then its value is set as sub-item 1 of the same row.
      SendMessageW(FContent, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
      item.iSubItem = 1;
      item.pszText = const_cast<wchar_t*>(WideText(tab.Rows[row].Value));
      SendMessageW(FContent, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(FContent, LVM_SETCOLUMNWIDTH, 1, LVSCW_AUTOSIZE_USEHEADER);
  } else {
    FContent = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                   ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                               place.left, place.top, width, height, FWindow, id, nullptr, nullptr);
    // A limit of 0 lifts the edit control's default text limit, so long reports are not cut off.
    SendMessageW(FContent, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(FContent, WM_SETFONT,
                 reinterpret_cast<WPARAM>(tab.Monospaced ? FFixedFont.Get() : FDialogFont.Get()), FALSE);
    SetWindowTextW(FContent, WideText(tab.Text));
  }
  // Raised above its siblings so the tab control does not paint over the content.
  SetWindowPos(FContent, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

// Swaps in new hooks under the lock and returns the ones they replace.
TZEBoxHooks SetExceptionBoxHooks(TZEBoxHooks hooks) {
  const std::lock_guard lock(gHooksLock);
  return std::exchange(gHooks, std::move(hooks));
}

// ssNothing shows nothing, simple and detail settings pick those kinds, and anything else gives a
// full box; only the first full box beeps. The box lives in its own scope so its window and
// resources are gone before any reshow. After Show, a detail box returns as a full box with the
// report shown and every automatic action switched off on the exception itself; a simple box never
// reshows.
void ShowExceptionBox(TIZEException& exception, IZEBoxReport& report) {
  TZEBoxKind kind = TZEBoxKind::Full;
  switch (exception.Switches().ShowSetting) {
    case TZEShowSetting::ssNothing:
      return;
    case TZEShowSetting::ssSimpleBox:
      kind = TZEBoxKind::Simple;
      break;
    case TZEShowSetting::ssDetailBox:
      kind = TZEBoxKind::Detail;
      break;
    default:
      break;
  }
  bool makeSound = kind == TZEBoxKind::Full;
  for (;;) {
    bool reshow = false;
    {
      TExceptionBox box(exception, report, kind);
      if (!box.Create(makeSound))
        return;
      box.RunModalLoop();
      reshow = box.Reshow();
    }
    if (!reshow || kind == TZEBoxKind::Simple)
      return;
    // The report view: shown at once, and nothing counts down in it.
    exception.SetAutoShowBugReport(true);
    exception.SetAutoContinue(false);
    exception.SetAutoRestart(0);
    exception.SetAutoClose(0);
    kind = TZEBoxKind::Full;
    makeSound = false;
  }
}

// Posts rather than sends, so the box handles the change in its own message loop; a null handle,
// as when no box is open, does nothing.
void PostReportChanged(HWND box) {
  if (box)
    PostMessageW(box, kZEReportChanged, kZEReportChangedW, kZEReportChangedL);
}

// Names and values are moved out of the items that Items() yields rather than copied.
std::vector<TZEReportItem> TZEFieldsBoxReport::ItemsOf(const TIZEFields& fields) {
  std::vector<TZEReportItem> items;
  for (TIZEFields::TItem& item : fields.Items())
    items.push_back({std::move(item.Name), std::move(item.Value)});
  return items;
}

// Composes the report text afresh from the stored header and sections on each call.
std::u16string TZEFieldsBoxReport::Text() const {
  return ComposeBugReport(FHeader.Items(), FSections.Items());
}
