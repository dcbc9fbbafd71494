#pragma once
// An assistant's pages on Windows: each page a window of the class "zefNVAssistantWnd" with its heading and
// step indicator, its items as labels, edits and check boxes, and its buttons "Continue", "Skip" and
// "Cancel", run in its own modal loop in the calling thread (the reporter's exception-handling thread) while
// the parent window is disabled.

#include <windows.h>

#include "ZEAssistant.h"
#include "ZEAssistantActions.h"

inline constexpr wchar_t kAssistantClassName[] = L"zefNVAssistantWnd";

// Shows the pages one after the other; nvmCancel as soon as one is left with "Cancel" (or Escape), else
// nvmOk. Every page shown keeps how it was left in its Result and the user's inputs in its items.
TNVModalResult ShowAssistantModal(TZEAssistant& assistant, HWND parent, IZEContactStore& contacts);
