#pragma once
// Measuring the edit's text with GDI in the edit's font, on a memory device context of its own. Tabs are
// measured as TabSpaces spaces, as the edit paints them.

#include <functional>

#include <windows.h>

#include "ExEditHost.h"
#include "Handles.h"

class TExGdiTextMetrics final : public IExTextMetrics {
 public:
  // font gives the font to measure in at the time of measuring.
  explicit TExGdiTextMetrics(std::function<HFONT()> font) : FFont(std::move(font)) {}
  void SetTabSpaces(int value) { FTabSpaces = value; }

  int TextWidth(std::u16string_view text) override;
  int CharsFitRight(int width, std::u16string_view text, int start) override;
  int CharsFitLeft(int width, std::u16string_view text, int end) override;

 private:
  std::u16string Expanded(std::u16string_view text) const;

  std::function<HFONT()> FFont;
  int FTabSpaces = 4;
  TMemoryDC FDC{CreateCompatibleDC(nullptr)};
};
