/*
 * Passes each message of a reporter window to the object given as its creation parameter, which
 * WM_NCCREATE stores in the window's user data.
 */
#include "ZEWindowObject.h"

LRESULT CALLBACK TZEWindowObject::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<TZEWindowObject*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    created->Attach(window);
  }
  auto* object = reinterpret_cast<TZEWindowObject*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that arrive before WM_NCCREATE find no object yet and get the default handling.
  if (!object)
    return DefWindowProcW(window, message, wParam, lParam);
  try {
    return object->Handle(message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}
