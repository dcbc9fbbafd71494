/*
 * Shows each form of an assistant as its own window in a modal loop. ShowAssistantModal builds one
 * TAssistantPage per form together with that form's action. Run disables the parent, and Create
 * measures the page through GDI and creates one child control per laid-out item. The loop hands
 * key presses to Key before dispatch, and WM_COMMAND writes the user's input back into the form's
 * items. Leave records the first result in both FResult and the form, and that ends the loop.
 * Control IDs are kItemId plus the item index, so notifications map straight back to FForm.Items.
 */
#include "ZEAssistantWin.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Handles.h"
#include "WinText.h"
#include "ZEAssistantPage.h"
#include "ZEImageWin.h"
#include "ZEWindowObject.h"

namespace {

// For example, "Continue" (item 0) gets ID 1000 and the fourth item gets 1003; Handle and Key
// subtract this base again.
constexpr int kItemId = 1000;

// The page's four fonts, selected into a memory DC to measure with.
struct TPageFonts {
  TFontHandle Button = CreateZEFont(L"Arial", -15);
  TFontHandle SystemButton = CreateZEFont(L"Tahoma", -11);
  TFontHandle Heading = CreateZEFont(L"Arial", -15, FW_BOLD);
  TFontHandle Dialog = CreateZEFont(L"Tahoma", -11);

  // Dialog, and any value outside the enumeration, falls through to the dialog font.
  HFONT Of(TZEAssistantFont font) const {
    switch (font) {
      case TZEAssistantFont::Button:
        return Button.Get();
      case TZEAssistantFont::SystemButton:
        return SystemButton.Get();
      case TZEAssistantFont::Heading:
        return Heading.Get();
      case TZEAssistantFont::Dialog:
        break;
    }
    return Dialog.Get();
  }
};

// Each call selects the requested font only for its own duration and measures with DrawTextW in
// DT_CALCRECT mode. FFonts is a reference, so the TPageFonts must outlive this object; in Create
// the object is a temporary used only inside LayoutAssistantPage.
class TGdiAssistantMetrics final : public IZEAssistantMetrics {
 public:
  TGdiAssistantMetrics(HDC dc, const TPageFonts& fonts) : FDC(dc), FFonts(fonts) {}
  int TextWidth(TZEAssistantFont font, std::u16string_view text) const override {
    const TSelectedObject selected(FDC, FFonts.Of(font));
    // DrawTextW with a length of -1 needs a null-terminated string, which a string_view does not
    // guarantee.
    std::u16string copy(text);
    RECT rect{0, 0, 0, 0};
    DrawTextW(FDC, WideText(copy), -1, &rect, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return rect.right - rect.left;
  }
  int TextHeight(TZEAssistantFont font, std::u16string_view text, int width) const override {
    const TSelectedObject selected(FDC, FFonts.Of(font));
    // An empty text is measured as "Ag", so the result is one line's height rather than zero, as
    // TextHeight promises.
    std::u16string copy(text.empty() ? u"Ag" : text);
    // The right edge bounds the word wrap, and DT_CALCRECT moves only the bottom down to fit the
    // text.
    RECT rect{0, 0, width, 0};
    DrawTextW(FDC, WideText(copy), -1, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return rect.bottom - rect.top;
  }

 private:
  HDC FDC;
  const TPageFonts& FFonts;
};

// A page can be shown when it begins with its three buttons; any other has no way to be left.
bool CanBeShown(const TZEAssistantForm& form) {
  // A form with fewer than three items, or without buttons at indices 0 to 2, would leave
  // kContinueItem, kSkipItem and kCancelItem pointing at the wrong controls.
  if (form.Items.size() < kPageButtons)
    return false;
  for (std::size_t i = 0; i < kPageButtons; ++i)
    if (form.Items[i].Kind != TZEFormItemKind::Button)
      return false;
  return true;
}

// Interpolates each channel part/whole of the way from a to b; a whole of 0 counts as 1. For
// example, a = 0, b = 200, part 1 and whole 4 give 50.
COLORREF Blend(COLORREF a, COLORREF b, int part, int whole) {
  auto mix = [&](int x, int y) { return x + (y - x) * part / std::max(1, whole); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

// One window for one form; it keeps references to the assistant and the form, so copies are
// deleted.
class TAssistantPage final : public TZEWindowObject {
 public:
  TAssistantPage(TZEAssistant& assistant, std::size_t index, IZEAssistantAction* action)
      : FAssistant(assistant), FIndex(index), FForm(assistant.Forms[index]), FAction(action) {}
  TAssistantPage(const TAssistantPage&) = delete;
  TAssistantPage& operator=(const TAssistantPage&) = delete;

  TNVModalResult Run(HWND parent);

 private:
  static bool RegisterPageClass();
  void Attach(HWND window) override { FWindow = window; }
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool Create(HWND parent);
  void CreateItem(std::size_t index, const TZERect& place);
  void Paint();
  void DrawButton(const DRAWITEMSTRUCT& item);
  void ItemChanged(std::size_t index);
  void UpdateContinue();
  void Leave(TNVModalResult result);
  // Handles the page's keys before the focused control sees them; false for a key left to it.
  bool Key(const MSG& message);
  void MoveFocus(bool forward);
  std::optional<std::size_t> IndexOf(HWND control) const;
  HWND Control(std::size_t index) const { return index < FControls.size() ? FControls[index] : nullptr; }
  bool Usable(std::size_t index) const {
    const HWND control = Control(index);
    return control && IsWindowVisible(control) && IsWindowEnabled(control);
  }

  // The whole assistant, read for the window title and for the number of step marks.
  TZEAssistant& FAssistant;
  std::size_t FIndex;
  TZEAssistantForm& FForm;
  IZEAssistantAction* FAction;
  TPageFonts FFonts;
  TZEAssistantLayout FLayout;
  HWND FWindow = nullptr;
  std::vector<HWND> FControls;
  // True while Create builds the controls, so that notifications raised then neither overwrite the
  // items nor reach the action.
  bool FFilling = false;
  // nvmInvalid means the page is still open; Leave sets the value once.
  TNVModalResult FResult = TNVModalResult::nvmInvalid;
};

// The static initialiser registers the class once per process. An ERROR_CLASS_ALREADY_EXISTS
// result still counts as success, and the background is the button-face system colour given as
// index + 1.
bool TAssistantPage::RegisterPageClass() {
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &TAssistantPage::WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kAssistantClassName;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

// The layout is measured first, because the window's size follows from the client size.
// AdjustWindowRectEx grows that client size by the caption and frame, and the window is centred on
// the primary screen. Removing size, minimise, maximise and restore from the system menu leaves
// the page fixed in size.
bool TAssistantPage::Create(HWND parent) {
  const TMemoryDC dc(CreateCompatibleDC(nullptr));
  if (!dc || !RegisterPageClass())
    return false;
  // A memory DC compatible with the screen is enough for measuring; nothing is drawn into it.
  FLayout = LayoutAssistantPage(FForm, FAssistant.Forms.size(), TGdiAssistantMetrics(dc.Get(), FFonts));

  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  RECT frame{0, 0, FLayout.Client.Width, FLayout.Client.Height};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  // For example, a 1920-pixel screen and a 500-pixel frame give a left edge of 710.
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  FWindow = CreateWindowExW(exStyle, kAssistantClassName, WideText(FAssistant.Title), style, left, top, width,
                            height, parent, nullptr, GetModuleHandleW(nullptr), CreationParameter());
  if (!FWindow)
    return false;
  const HMENU menu = GetSystemMenu(FWindow, FALSE);
  for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
    DeleteMenu(menu, command, MF_BYCOMMAND);

  // The routine fills the page before its controls show the items.
  const bool focusContinue = FAction && FAction->Created(FForm);
  // FControls is index-aligned with FForm.Items, and a null entry means the item has no control;
  // FLayout.Items is read with the same indices.
  FControls.assign(FForm.Items.size(), nullptr);
  FFilling = true;
  for (std::size_t i = 0; i < FForm.Items.size(); ++i)
    if (FLayout.Items[i])
      CreateItem(i, *FLayout.Items[i]);
  FFilling = false;
  // Run here because notifications were suppressed while filling; the button now reflects the
  // items as filled.
  UpdateContinue();

  ShowWindow(FWindow, SW_SHOWNORMAL);
  BringWindowToTop(FWindow);
  SetForegroundWindow(FWindow);
  // The InitialFocus choice yields to "Continue" when the action asked for that, or when nothing
  // else can take the focus. It does so only if "Continue" is visible and enabled, which is why
  // UpdateContinue ran first.
  std::optional<std::size_t> focus = InitialFocus(FForm);
  if ((focusContinue || !focus) && Usable(kContinueItem))
    focus = kContinueItem;
  if (focus && Control(*focus))
    SetFocus(Control(*focus));
  return true;
}

// Buttons are owner-drawn by DrawButton unless NoOwnerDraw is set, and they get the font that
// matches the one LayoutAssistantPage measured them with. Edits with more than one line become
// multi-line edits that take Enter. Image and other items get no control, and neither does an item
// whose window fails to be created; its FControls entry then stays null.
void TAssistantPage::CreateItem(std::size_t index, const TZERect& place) {
  const TZEFormItem& item = FForm.Items[index];
  const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kItemId + index));
  HWND control = nullptr;
  HFONT font = FFonts.Dialog.Get();
  switch (item.Kind) {
    case TZEFormItemKind::Button:
      control = CreateWindowExW(
          0, L"BUTTON", WideText(item.Caption),
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | (item.NoOwnerDraw ? BS_PUSHBUTTON : BS_OWNERDRAW), place.X,
          place.Y, place.Width, place.Height, FWindow, id, nullptr, nullptr);
      font = item.NoOwnerDraw ? FFonts.SystemButton.Get() : FFonts.Button.Get();
      break;
    case TZEFormItemKind::Label:
      control =
          CreateWindowExW(0, L"STATIC", WideText(item.Caption), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                          place.X, place.Y, place.Width, place.Height, FWindow, id, nullptr, nullptr);
      break;
    case TZEFormItemKind::Edit: {
      DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
      style |= item.Lines > 1 ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL;
      control = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", WideText(item.Text), style, place.X, place.Y,
                                place.Width, place.Height, FWindow, id, nullptr, nullptr);
      break;
    }
    case TZEFormItemKind::CheckBox:
      control = CreateWindowExW(0, L"BUTTON", WideText(item.Caption),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, place.X, place.Y,
                                place.Width, place.Height, FWindow, id, nullptr, nullptr);
      if (control)
        SendMessageW(control, BM_SETCHECK, item.Checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case TZEFormItemKind::Image:
    case TZEFormItemKind::Other:
      return;
  }
  if (!control)
    return;
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // A disabled item's control is disabled too, which makes Usable and CanTakeFocus agree for it.
  if (!item.Enabled)
    EnableWindow(control, FALSE);
  FControls[index] = control;
}

// A form that cannot be shown is marked skipped, and no window is made for it. The parent is
// disabled for the page's lifetime and re-enabled only if it was enabled before. The loop ends
// when Leave sets FResult or when the window is gone. A page that ends without a result, such as
// on WM_QUIT, a GetMessage failure or a failed Create, is left as cancelled, so the action still
// sees Closed.
TNVModalResult TAssistantPage::Run(HWND parent) {
  if (!CanBeShown(FForm)) {
    FForm.Result = TNVModalResult::nvmSkip;
    return FForm.Result;
  }
  const bool parentEnabled = parent && IsWindowEnabled(parent);
  if (parent)
    EnableWindow(parent, FALSE);
  if (Create(parent)) {
    MSG message;
    while (FResult == TNVModalResult::nvmInvalid && IsWindow(FWindow)) {
      // The loop gets messages for every window of the thread, not only the page's.
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      if (got == 0 || got == -1) {
        // The thread is to end: the quit message stays for the loop that owns the thread.
        if (got == 0)
          PostQuitMessage(static_cast<int>(message.wParam));
        break;
      }
      // Only key presses aimed at the page or one of its children go to Key; a true result
      // swallows the key.
      if (message.message == WM_KEYDOWN && (message.hwnd == FWindow || IsChild(FWindow, message.hwnd)) &&
          Key(message))
        continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  if (FResult == TNVModalResult::nvmInvalid)
    Leave(TNVModalResult::nvmCancel);
  // The parent is enabled before the page goes, so that the activation returns to it and not to another
  // program.
  if (parent && parentEnabled)
    EnableWindow(parent, TRUE);
  if (FWindow && IsWindow(FWindow)) {
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, 0);
    DestroyWindow(FWindow);
  }
  FWindow = nullptr;
  if (parent && parentEnabled) {
    SetActiveWindow(parent);
    SetForegroundWindow(parent);
  }
  return FResult;
}

LRESULT TAssistantPage::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // IDs outside the item range go to DefWindowProcW. A button click counts only while its
    // control is visible and enabled, so a disabled "Continue" cannot be pressed, not even through
    // Enter. Index 0 leaves with nvmOk, index 1 with nvmSkip, and any other button with nvmCancel.
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id < kItemId || static_cast<std::size_t>(id - kItemId) >= FForm.Items.size())
        break;
      const auto index = static_cast<std::size_t>(id - kItemId);
      const TZEFormItem& item = FForm.Items[index];
      const int code = HIWORD(wParam);
      if (item.Kind == TZEFormItemKind::Edit && code == EN_CHANGE)
        ItemChanged(index);
      else if (item.Kind == TZEFormItemKind::CheckBox && code == BN_CLICKED)
        ItemChanged(index);
      else if (item.Kind == TZEFormItemKind::Button && code == BN_CLICKED && Usable(index))
        Leave(index == kContinueItem ? TNVModalResult::nvmOk
              : index == kSkipItem   ? TNVModalResult::nvmSkip
                                     : TNVModalResult::nvmCancel);
      return 0;
    }
    case WM_CLOSE:
      // The close box and Alt+F4 act as "Cancel", where that can be pressed.
      if (Usable(kCancelItem))
        Leave(TNVModalResult::nvmCancel);
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DRAWITEM:
      // WM_DRAWITEM reaches this window only from the owner-drawn buttons it created.
      DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    default:
      break;
  }
  return DefWindowProcW(FWindow, message, wParam, lParam);
}

// Called only for edits and check boxes. The edit's text is read with room for the terminator and
// stored in the item. The action is then told of the change, and "Continue" is re-evaluated,
// because CanContinue depends on the edits' texts.
void TAssistantPage::ItemChanged(std::size_t index) {
  if (FFilling)
    return;
  TZEFormItem& item = FForm.Items[index];
  const HWND control = Control(index);
  if (item.Kind == TZEFormItemKind::Edit) {
    const int length = GetWindowTextLengthW(control);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    item.Text = FromWide(text.data());
  } else {
    item.Checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  if (FAction)
    FAction->Changed(FForm, index);
  UpdateContinue();
}

void TAssistantPage::UpdateContinue() {
  if (const HWND button = Control(kContinueItem))
    EnableWindow(button, ContinueEnabled(FForm) ? TRUE : FALSE);
}

// Only the first call counts, so a Cancel after a Continue cannot change the result or call Closed
// twice.
void TAssistantPage::Leave(TNVModalResult result) {
  if (FResult != TNVModalResult::nvmInvalid)
    return;
  FResult = result;
  FForm.Result = result;
  if (FAction)
    FAction->Closed(FForm, result);
}

bool TAssistantPage::Key(const MSG& message) {
  switch (message.wParam) {
    // Escape is swallowed even when "Cancel" cannot be pressed.
    case VK_ESCAPE:
      if (Usable(kCancelItem))
        Leave(TNVModalResult::nvmCancel);
      return true;
    case VK_TAB:
      // GetKeyState is negative while Shift is down, so Shift+Tab moves backwards.
      MoveFocus(GetKeyState(VK_SHIFT) >= 0);
      return true;
    // Enter on a button clicks it through the same WM_COMMAND path as the mouse. In a multi-line
    // edit it inserts a line break. On any other page control it moves on like Tab, and outside
    // the page's controls it is left to the focused window.
    case VK_RETURN: {
      const std::optional<std::size_t> index = IndexOf(GetFocus());
      if (!index)
        return false;
      const TZEFormItem& item = FForm.Items[*index];
      if (item.Kind == TZEFormItemKind::Button) {
        if (Usable(*index))
          SendMessageW(FWindow, WM_COMMAND, MAKEWPARAM(kItemId + *index, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Control(*index)));
        return true;
      }
      if (item.Kind == TZEFormItemKind::Edit && item.Lines > 1)
        return false;  // a new line
      MoveFocus(true);
      return true;
    }
    default:
      return false;
  }
}

// Walks TabOrder restricted to usable controls and wraps around at both ends. When the focus is on
// no listed control, forward starts at the first and backward at the last. For example, with order
// [3, 4, 0, 1, 2] and the focus on item 2, forward gives (4 + 1) % 5 = 0, which is item 3. An edit
// that gains the focus has all its text selected.
void TAssistantPage::MoveFocus(bool forward) {
  std::vector<std::size_t> order = TabOrder(FForm);
  std::erase_if(order, [this](std::size_t index) { return !Usable(index); });
  if (order.empty())
    return;
  const std::optional<std::size_t> current = IndexOf(GetFocus());
  const auto at = current ? std::find(order.begin(), order.end(), *current) : order.end();
  std::size_t next = 0;
  if (at == order.end())
    next = forward ? 0 : order.size() - 1;
  else if (forward)
    next = (static_cast<std::size_t>(at - order.begin()) + 1) % order.size();
  else
    next = (static_cast<std::size_t>(at - order.begin()) + order.size() - 1) % order.size();
  const HWND control = Control(order[next]);
  SetFocus(control);
  if (FForm.Items[order[next]].Kind == TZEFormItemKind::Edit)
    SendMessageW(control, EM_SETSEL, 0, -1);
}

// A linear search; null, or a window that is none of the page's controls, gives none.
std::optional<std::size_t> TAssistantPage::IndexOf(HWND control) const {
  if (!control)
    return std::nullopt;
  for (std::size_t i = 0; i < FControls.size(); ++i)
    if (FControls[i] == control)
      return i;
  return std::nullopt;
}

// Paints the heading, the step marks and a two-pixel etched rule across the client area, inset 8
// pixels at each side. Each mark is filled according to its index compared with FIndex, and marks
// still to come get the null brush, so only their ring is drawn.
void TAssistantPage::Paint() {
  const TPaintDC paint(FWindow);
  const HDC dc = paint.Get();
  if (!dc)
    return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  {
    const TSelectedObject font(dc, FFonts.Heading.Get());
    RECT heading{FLayout.Heading.X, FLayout.Heading.Y, FLayout.Heading.Right() + 1, FLayout.Heading.Bottom()};
    DrawTextW(dc, WideText(FForm.Message), -1, &heading, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
  }
  // The steps: done ones filled in the shadow colour, the current one in the highlight colour, the ones to
  // come as rings.
  const TPenHandle ring(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  const TBrushHandle done(CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW)));
  const TBrushHandle current(CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT)));
  const TSelectedObject pen(dc, ring.Get());
  for (std::size_t i = 0; i < FLayout.Steps.size(); ++i) {
    const TZERect& mark = FLayout.Steps[i];
    const HGDIOBJ brush = i < FIndex    ? static_cast<HGDIOBJ>(done.Get())
                          : i == FIndex ? static_cast<HGDIOBJ>(current.Get())
                                        : GetStockObject(NULL_BRUSH);
    const TSelectedObject selected(dc, brush);
    Ellipse(dc, mark.X, mark.Y, mark.Right(), mark.Bottom());
  }
  RECT rule{8, 33, FLayout.Client.Width - 8, 35};
  DrawEdge(dc, &rule, EDGE_ETCHED, BF_TOP);
}

// Fills the button face, then clips to a rounded rectangle with corners of 7 and paints one-pixel
// rows. Each row blends from the highlight colour to a colour a quarter of the way from face to
// shadow. For example, at a height of 32, row 0 is the highlight colour and row 31 is 31/32 of the
// way along; while pressed, the rows run the other way. The focused border is 2 pixels wide, and
// coloured with the highlight only when enabled. The caption is read back from the control and
// shifted by one pixel while pressed.
void TAssistantPage::DrawButton(const DRAWITEMSTRUCT& item) {
  const HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shade = GetSysColor(COLOR_BTNSHADOW);
  // The face: a vertical gradient from light to the button colour, turned over while pressed.
  const TBrushHandle background(CreateSolidBrush(face));
  FillRect(dc, &r, background.Get());
  const TRegionHandle shape(CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, 7, 7));
  SelectClipRgn(dc, shape.Get());
  const int height = r.bottom - r.top;
  for (int y = 0; y < height; ++y) {
    const int part = pressed ? height - 1 - y : y;
    const TBrushHandle line(CreateSolidBrush(Blend(light, Blend(face, shade, 1, 4), part, height)));
    RECT row{r.left, r.top + y, r.right, r.top + y + 1};
    FillRect(dc, &row, line.Get());
  }
  SelectClipRgn(dc, nullptr);
  const TPenHandle border(
      CreatePen(PS_SOLID, focused ? 2 : 1, focused && !disabled ? GetSysColor(COLOR_HIGHLIGHT) : shade));
  const TSelectedObject pen(dc, border.Get());
  const TSelectedObject brush(dc, GetStockObject(NULL_BRUSH));
  RoundRect(dc, r.left + (focused ? 1 : 0), r.top + (focused ? 1 : 0), r.right, r.bottom, 7, 7);

  const int length = GetWindowTextLengthW(item.hwndItem);
  std::vector<wchar_t> caption(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(item.hwndItem, caption.data(), length + 1);
  const TSelectedObject font(dc, FFonts.Button.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  RECT text = r;
  if (pressed)
    OffsetRect(&text, 1, 1);
  DrawTextW(dc, caption.data(), -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace

// Pages run in order, each with an action built from its OnAction and destroyed after its page.
// Skip and Continue both go on to the next page. A page that returns nvmCancel stops the
// assistant, so later pages are never shown and keep their earlier Result.
TNVModalResult ShowAssistantModal(TZEAssistant& assistant, HWND parent, IZEContactStore& contacts) {
  for (std::size_t i = 0; i < assistant.Forms.size(); ++i) {
    const std::unique_ptr<IZEAssistantAction> action = AssistantAction(assistant.Forms[i].OnAction, contacts);
    TAssistantPage page(assistant, i, action.get());
    if (page.Run(parent) == TNVModalResult::nvmCancel)
      return TNVModalResult::nvmCancel;
  }
  return TNVModalResult::nvmOk;
}
