#pragma once
// The reporter's windows as their tests look at them: texts and child windows.

#include <windows.h>

#include <string>
#include <vector>

#include "WinText.h"

inline std::u16string TextOf(HWND window) {
  wchar_t text[4096] = {};
  GetWindowTextW(window, text, 4096);
  return FromWide(text);
}

struct TChild {
  HWND Window;
  std::u16string Class;
  std::u16string Text;
  RECT Rect;  // in the parent's client area
};

inline std::vector<TChild> Children(HWND parent) {
  std::vector<TChild> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    children.push_back({child, FromWide(name), TextOf(child), rect});
  }
  return children;
}
