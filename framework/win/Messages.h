#pragma once
// Window messages as the controls see them, and the framework's own notification messages.

#include <windows.h>

// The client-area mouse messages that the controls route to the control under the mouse.
inline bool IsMouseMessage(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// The framework's messages; they never leave the process.
constexpr UINT CM_BASE = WM_APP + 0x3C00;
constexpr UINT CM_MOUSEENTER = CM_BASE + 1;  // sent to a control when the mouse enters it
constexpr UINT CM_MOUSELEAVE = CM_BASE + 2;  // ... and when it leaves
// A character typed with Alt, offered to each showing control of the form in turn (WParam: the character)
// until one takes it as its accelerator by answering 1.
constexpr UINT CM_DIALOGCHAR = CM_BASE + 3;
// Notifications of a child control (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM) reflected back to it.
constexpr UINT CN_BASE = WM_APP + 0x3D00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
