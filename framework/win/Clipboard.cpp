#include "Clipboard.h"

#include <cstring>

#include "Handles.h"

std::u16string ClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT))
    return {};
  const TOpenClipboard clipboard(owner);
  if (!clipboard)
    return {};
  const TGlobalLock data(GetClipboardData(CF_UNICODETEXT));
  if (!data.Data())
    return {};
  // The text ends at its terminating zero, or with the memory when another program left that out.
  const auto* text = static_cast<const char16_t*>(data.Data());
  const std::size_t capacity = data.Size() / sizeof(char16_t);
  std::size_t length = 0;
  while (length < capacity && text[length] != 0)
    ++length;
  return std::u16string(text, length);
}

void PutTextOnClipboard(HWND owner, const std::u16string& text) {
  const TOpenClipboard clipboard(owner);
  if (!clipboard || !EmptyClipboard())
    return;
  TGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t)));
  {
    const TGlobalLock data(memory.Get());
    if (!data.Data())
      return;
    std::memcpy(data.Data(), text.c_str(), (text.size() + 1) * sizeof(char16_t));
  }
  // The clipboard owns the memory once it took it.
  if (SetClipboardData(CF_UNICODETEXT, memory.Get()))
    memory.Release();
}
