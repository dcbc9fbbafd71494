/*
 * Implements the painter on GDI. It measures on a memory DC that is compatible with the screen and
 * has a 1×1 bitmap selected, selecting the edit's font for each call. It draws through ExtTextOutW
 * on the DC that a TTarget lends it, and DrawString does nothing outside a TTarget's lifetime.
 */
#include "ExEditPainterWin.h"

#include "Graphics.h"

namespace {

const wchar_t* Wide(std::u16string_view text) {
  return reinterpret_cast<const wchar_t*>(text.data());
}

}  // namespace

TExWinTextPainter::TExWinTextPainter(std::function<HFONT()> font)
    : FFont(std::move(font)),
      FMeasureDC(CreateCompatibleDC(TWindowDC().Get())),
      FMeasureBitmap(CreateCompatibleBitmap(TWindowDC().Get(), 1, 1)),
      FMeasureSurface(FMeasureDC.Get(), FMeasureBitmap.Get()) {}

TExWinTextPainter::TTarget::TTarget(TExWinTextPainter& painter, HDC dc) : FPainter(painter), FState(dc) {
  // The font is selected after FState has taken the dc's state, so the selection falls under the
  // saved state.
  SelectObject(dc, painter.FFont());
  painter.FTarget = dc;
}

TExTextSize TExWinTextPainter::TextSize(std::u16string_view text) {
  if (text.empty() || !FMeasureDC)
    return {};
  const TSelectedObject font(FMeasureDC.Get(), FFont());
  SIZE size{};
  if (!GetTextExtentPoint32W(FMeasureDC.Get(), Wide(text), static_cast<int>(text.size()), &size))
    return {};
  return {size.cx, size.cy};
}

TEXTMETRICW TExWinTextPainter::FontMetrics() {
  TEXTMETRICW metrics{};
  if (!FMeasureDC)
    return metrics;
  const TSelectedObject font(FMeasureDC.Get(), FFont());
  // A failed query returns all-zero metrics rather than partly filled ones.
  if (!GetTextMetricsW(FMeasureDC.Get(), &metrics))
    metrics = TEXTMETRICW{};
  return metrics;
}

std::vector<int> TExWinTextPainter::CharExtents(std::u16string_view text) {
  std::vector<int> extents(text.size());
  if (text.empty() || !FMeasureDC)
    return extents;
  const TSelectedObject font(FMeasureDC.Get(), FFont());
  SIZE size{};
  // Without asking for a fit, every character's extent is filled in. Unmeasured, nothing counts as fitting.
  if (!GetTextExtentExPointW(FMeasureDC.Get(), Wide(text), static_cast<int>(text.size()), 0, nullptr,
                             extents.data(), &size))
    extents.clear();
  return extents;
}

void TExWinTextPainter::DrawString(int x, int y, std::u16string_view text, const TExRect& clip) {
  if (!FTarget || text.empty())
    return;
  SetTextColor(FTarget, ColorToRGB(FColor));
  if (FBkColor == clNone) {
    SetBkMode(FTarget, TRANSPARENT);
  } else {
    SetBkMode(FTarget, OPAQUE);
    SetBkColor(FTarget, ColorToRGB(FBkColor));
  }
  // Each character advances by its measured width, so that the text stands exactly where measuring (the
  // caret, the selection, fitting) puts it; some renderers would otherwise place glyphs with overhangs apart.
  std::vector<int> advances = CharExtents(text);
  // Cumulative extents become per-character advances. The loop walks backwards so each subtraction
  // uses an unchanged earlier extent: 7, 14, 22 becomes 7, 7, 8.
  for (std::size_t index = advances.size(); index-- > 1;)
    advances[index] -= advances[index - 1];
  const RECT r{clip.Left, clip.Top, clip.Right, clip.Bottom};
  // When measuring failed, the extents are empty and GDI spaces the glyphs itself.
  ExtTextOutW(FTarget, x, y, ETO_CLIPPED, &r, Wide(text), static_cast<UINT>(text.size()),
              advances.size() == text.size() ? advances.data() : nullptr);
}
