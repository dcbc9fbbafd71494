#pragma once
// The character height GDI gives a font, which a single-line edit box with AutoSize fits its height to. The
// tests' Wine prefix has no Verdana: Wine draws the dialog's Verdana with a substitute (Liberation Sans here)
// whose character height at 13 pixels is 15 where Verdana's is 16.

#include <windows.h>

#include "Graphics.h"
#include "Handles.h"

inline int CharacterHeight(const TFont& font) {
  const TWindowDC screen;
  const TSelectedObject selected(screen.Get(), font.Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.Get(), &metrics);
  return metrics.tmHeight;
}

// The height AutoSize gives a single-line box in this font: its character height and the frame, four edge
// widths with Ctl3D and six border widths without.
inline int FittedHeight(const TFont& font, bool ctl3D) {
  return CharacterHeight(font) +
         (ctl3D ? 4 * GetSystemMetrics(SM_CYEDGE) : 6 * GetSystemMetrics(SM_CYBORDER));
}
