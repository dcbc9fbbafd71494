/*
 * Finds a module's RCDATA resource named by kSymbolResourceName and parses it. ProgramSymbols
 * keeps the executable's result in a function-local static, so the resource is read once and every
 * later call shares it.
 */
#include "ZESymbolsWin.h"

#include "ZESymbolData.h"

TZESymbols ModuleSymbols(HMODULE module) {
  TZESymbols symbols;
  const wchar_t* name = reinterpret_cast<const wchar_t*>(kSymbolResourceName);
  HRSRC resource = FindResourceW(module, name, RT_RCDATA);
  if (resource == nullptr)
    return symbols;
  const DWORD size = SizeofResource(module, resource);
  HGLOBAL loaded = LoadResource(module, resource);
  const void* data = loaded == nullptr ? nullptr : LockResource(loaded);
  // Any failure along the way leaves `symbols` empty.
  if (data != nullptr)
    symbols.Parse(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size));
  return symbols;
}

const TZESymbols& ProgramSymbols() {
  static const TZESymbols symbols = ModuleSymbols(GetModuleHandleW(nullptr));
  return symbols;
}

std::uint64_t ProgramBase() {
  return reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
}
