#pragma once
// The edit's painter on GDI: measuring in the edit's font on a memory device context of its own (one extent
// query a line), and drawing with ExtTextOutW, clipped, on the device context a paint gives it.

#include <windows.h>

#include <functional>

#include "ExEditPainter.h"
#include "Handles.h"

class TExWinTextPainter : public TExTextPainter {
 public:
  // font gives the edit's font at the time of measuring or drawing.
  explicit TExWinTextPainter(std::function<HFONT()> font);

  TExTextSize TextSize(std::u16string_view text) override;
  // The metrics of the edit's font (all zero when GDI cannot tell).
  TEXTMETRICW FontMetrics();

  // For its lifetime the painter draws on dc in the edit's font; the dc's state is restored afterwards.
  class TTarget {
   public:
    TTarget(TExWinTextPainter& painter, HDC dc);
    ~TTarget() { FPainter.FTarget = nullptr; }
    TTarget(const TTarget&) = delete;
    TTarget& operator=(const TTarget&) = delete;

   private:
    TExWinTextPainter& FPainter;
    TSavedDCState FState;
  };

 protected:
  void DrawString(int x, int y, std::u16string_view text, const TExRect& clip) override;
  std::vector<int> CharExtents(std::u16string_view text) override;

 private:
  std::function<HFONT()> FFont;
  // Measured on the screen's colour depth: a monochrome context places glyphs differently from the one the
  // text is painted on.
  TMemoryDC FMeasureDC;
  TBitmapHandle FMeasureBitmap;
  TSelectedObject FMeasureSurface;
  HDC FTarget = nullptr;
};
