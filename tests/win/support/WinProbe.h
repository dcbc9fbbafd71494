/*
 * Converts between UTF-8 and UTF-16 for winprobe's arguments and output. Finds a visible top-level
 * window by its title or class. Declares the remote commands that main dispatches to.
 */
#pragma once
// What winprobe's commands share.

#include <windows.h>

#include <cstdint>
#include <string>

inline std::wstring Widen(const char* text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  // The measured length includes the terminating null, so the string is sized one less and the
  // second call writes that null into the string's final slot; a failed measure yields an empty
  // string.
  std::wstring result(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), length);
  return result;
}

inline std::string Narrow(const std::wstring& text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), length, nullptr, nullptr);
  return result;
}

// The visible top-level window titled `title`, or of the window class NAME for a title "class=NAME".
inline HWND FindVisible(const std::wstring& title) {
  const std::wstring classPrefix = L"class=";
  HWND wnd = title.rfind(classPrefix, 0) == 0 ? FindWindowW(title.substr(classPrefix.size()).c_str(), nullptr)
                                              : FindWindowW(nullptr, title.c_str());
  // FindWindowW can return a hidden window, and such a result counts as not found.
  return wnd && IsWindowVisible(wnd) ? wnd : nullptr;
}

// WinProbeRemote.cpp
int Fault(const std::wstring& title, std::uint64_t rva);
int Style(const std::wstring& title);
int Tabs(const std::wstring& title);
