/*
 * Shows a captioned, top-most tool window with an optional image, a wrapped text and a progress
 * bar, sized once from every step text it may show. Show builds the window on the calling thread.
 * AddStep, StepDone and SetPosition change FProgress and then only post kStepsChanged, so the
 * window's own thread updates the text and bar in Handle through Update. The user cannot close the
 * box from its caption; it goes only through Close or the destructor.
 */
#include "ZEPleaseWaitBox.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "WinText.h"

namespace {

constexpr wchar_t kClassName[] = L"prgrAlertWndClass";
constexpr UINT kStepsChanged = WM_APP + 1;
constexpr int kImageId = 1;
constexpr char16_t kNoStepText[] = u"Please wait...";

// Registers the class only when it does not exist yet. An existing class counts as success and is
// left untouched, so the procedure from the first registration stays in use.
bool RegisterBoxClass(WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &windowClass))
    return true;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Windows accepts a system color index plus one in place of a brush. This is the face color that
  // Handle also passes to the image painter.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

// The dialog frame sizes, small caption height, scroll bar height and screen size, handed to
// LayoutPleaseWait together with the measured text sizes.
TZEPleaseWaitFrame SystemFrame() {
  return {GetSystemMetrics(SM_CXDLGFRAME),
          GetSystemMetrics(SM_CYDLGFRAME),
          GetSystemMetrics(SM_CYSMCAPTION),
          GetSystemMetrics(SM_CYVSCROLL),
          {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}};
}

// The size a text takes in the box's font, wrapped at the box's wrap width.
SIZE WrappedTextSize(HDC dc, const std::u16string& text) {
  // With DT_CALCRECT, DrawTextW only measures. It moves the bottom edge down to fit the wrapped
  // lines, and the right edge follows the longest line, which may exceed the wrap width for a
  // single unbreakable word.
  RECT rect{0, 0, kZEPleaseWaitWrap, 0};
  DrawTextW(dc, WideText(text), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

HWND CreateChild(const wchar_t* className, DWORD style, const TZERect& rect, HWND parent, int id) {
  return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, rect.X, rect.Y, rect.Width,
                         rect.Height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

TZEPleaseWaitBox::TZEPleaseWaitBox(std::u16string title) : FTitle(std::move(title)) {}

TZEPleaseWaitBox::~TZEPleaseWaitBox() {
  Close();
}

bool TZEPleaseWaitBox::Show(HWND parent, bool activate) {
  // A box that is already shown is not shown again, and the caller gets false.
  if (FWindow.load())
    return false;
  if (!RegisterBoxClass(&TZEPleaseWaitBox::WindowProc))
    return false;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);

  const TWindowDC screen;
  FFont = CreateZEDialogFont(screen.Get());
  FImage = LoadZEImage(L"ZEIPLWAIT");
  const std::u16string text = FProgress.CurrentText(kNoStepText);
  int widest = 0;
  int textHeight = 0;
  {
    const TSelectedObject selected(screen.Get(), FFont.Get());
    // The width comes from the widest of all step texts and the current one, so later steps fit
    // without resizing the window. The height comes only from the current text.
    std::vector<std::u16string> texts = FProgress.StepTexts();
    texts.push_back(text);
    for (const std::u16string& step : texts)
      widest = std::max<int>(widest, WrappedTextSize(screen.Get(), step).cx);
    textHeight = WrappedTextSize(screen.Get(), text).cy;
  }
  const TZEPleaseWaitLayout layout = LayoutPleaseWait(widest, textHeight, FImage.has_value(), SystemFrame());

  const HWND window =
      CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, WideText(FTitle),
                      WS_POPUP | WS_CAPTION, layout.Window.X, layout.Window.Y, layout.Window.Width,
                      layout.Window.Height, parent, nullptr, GetModuleHandleW(nullptr), CreationParameter());
  if (!window) {
    // Clearing the handle lets a later Show try again instead of being refused by the check at the
    // top.
    FWindow = nullptr;
    return false;
  }
  // Without these entries, the system menu offers no sizing, minimizing, maximizing or restoring
  // of the fixed-size box.
  if (HMENU menu = GetSystemMenu(window, FALSE))
    for (const UINT entry : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
      DeleteMenu(menu, entry, MF_BYCOMMAND);
  if (layout.Image)
    CreateChild(L"STATIC", SS_OWNERDRAW, *layout.Image, window, kImageId);
  FText = CreateChild(L"STATIC", SS_LEFT | SS_NOPREFIX, layout.Text, window, 0);
  FBar = CreateChild(PROGRESS_CLASSW, 0, layout.Bar, window, 0);
  SendMessageW(FText, WM_SETFONT, reinterpret_cast<WPARAM>(FFont.Get()), FALSE);
  // The bar runs from 0 to TZEPleaseWaitProgress::kFull, the scale FProgress.Position is sent on.
  SendMessageW(FBar, PBM_SETRANGE32, 0, TZEPleaseWaitProgress::kFull);
  // Emptied so that Update sets the text even when it equals what an earlier window showed.
  FShownText.clear();
  // Filled before the window appears, so it never shows an empty text or a stale bar.
  Update();
  ShowWindow(window, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
  BringWindowToTop(window);
  if (activate)
    SetForegroundWindow(window);
  UpdateWindow(window);
  return true;
}

void TZEPleaseWaitBox::AddStep(std::u16string text, std::uint64_t weight) {
  FProgress.AddStep(std::move(text), weight);
  Changed();
}

void TZEPleaseWaitBox::StepDone() {
  FProgress.StepDone();
  Changed();
}

void TZEPleaseWaitBox::SetPosition(int position) {
  FProgress.SetPosition(position);
  Changed();
}

void TZEPleaseWaitBox::ProcessMessages() {
  MSG message;
  // Dispatches every message queued for this thread and any of its windows, the posted
  // kStepsChanged included.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void TZEPleaseWaitBox::Close() {
  // Destroyed while it is still known: its last messages go to the window's own default handling.
  if (const HWND window = FWindow.load())
    DestroyWindow(window);
  FWindow = nullptr;
  // The child windows are destroyed with their parent, so their handles are only forgotten here.
  FText = FBar = nullptr;
}

void TZEPleaseWaitBox::Changed() {
  // Posted: the completion thread must never wait for the window's thread, which may be waiting for it.
  if (const HWND window = FWindow.load())
    PostMessageW(window, kStepsChanged, 0, 0);
}

void TZEPleaseWaitBox::Update() {
  const std::u16string text = FProgress.CurrentText(kNoStepText);
  // The text is set only when it changed, so a change that moves only the bar does not redraw the
  // text.
  if (text != FShownText) {
    FShownText = text;
    SetWindowTextW(FText, WideText(text));
  }
  SendMessageW(FBar, PBM_SETPOS, static_cast<WPARAM>(FProgress.Position()), 0);
}

LRESULT TZEPleaseWaitBox::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kStepsChanged:
      Update();
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.CtlID == kImageId)
        PaintZEImage(item.hwndItem, item.hDC, FImage ? &*FImage : nullptr, GetSysColor(COLOR_BTNFACE));
      // TRUE for any owner-drawn item; the image is the only child created owner-drawn.
      return TRUE;
    }
    case WM_CLOSE:
      // It goes when the report is complete, not before.
      return 0;
    default:
      return DefWindowProcW(FWindow.load(), message, wParam, lParam);
  }
}
