#pragma once
// The clipboard's Unicode text, read and written in one place for every part of the program.

#include <windows.h>

#include <string>

// The clipboard's text; empty when it holds none or cannot be opened.
std::u16string ClipboardText(HWND owner);
// Replaces the clipboard's contents with `text`; nothing happens when the clipboard cannot be opened.
void PutTextOnClipboard(HWND owner, const std::u16string& text);
