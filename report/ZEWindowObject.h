#pragma once
// The reporter's own windows: one object for each window, given to CreateWindowExW as its creation
// parameter (CreationParameter), handles the window's messages. These windows run in the thread that handles
// exceptions, where a fault can be reported nowhere: an exception that escapes a message is dropped there, so
// that it does not take the program's handling down with it.

#include <windows.h>

class TZEWindowObject {
 public:
  virtual ~TZEWindowObject() = default;
  // The window class's procedure.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  void* CreationParameter() { return this; }
  // The window is being created for this object; its first messages follow.
  virtual void Attach(HWND window) = 0;
  virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};
