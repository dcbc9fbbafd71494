#pragma once
// Where the edit's text stands on screen, without a window: the pixel position of a caret, the caret under a
// point, and the horizontal scrolling that keeps the caret in view. The text is measured as it is shown,
// password characters and expanded tabs included.

#include <string>

#include "ExEditHost.h"
#include "ExEditor.h"
#include "Types.h"

// Text as it is shown: every character but CR and LF as passwordChar, unless that is 0.
std::u16string ShownText(std::u16string_view text, char16_t passwordChar);

struct TExViewGeometry {
  // The text rectangle, in client coordinates.
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int LeftMargin = 1;
  int RightMargin = 1;
  int TopMargin = 0;
  int LineHeight = 1;  // the font's character height + 2
  int Ascent = 0;
  int LinesInView = 1;
  TAlignment Alignment = TAlignment::taLeftJustify;
  // W: the width the text is shown in.
  int TextWidth() const { return Right - Left - LeftMargin - RightMargin; }
};

struct TExPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TExPoint&, const TExPoint&) = default;
};

class TExEditView {
 public:
  TExEditView(TExEditor& editor, IExTextMetrics& metrics) : FEditor(editor), FMetrics(metrics) {}

  const TExViewGeometry& Geometry() const { return FGeometry; }
  void SetGeometry(const TExViewGeometry& geometry) { FGeometry = geometry; }
  // 0: the text is shown as it is.
  void SetPasswordChar(char16_t value) { FPasswordChar = value; }

  // A display line as shown: every character but CR and LF as the password character when one is set.
  std::u16string DisplayLine(int line) const;
  // Centred and right-aligned text is scrolled like left-aligned text while the caret's line is wider than W.
  bool ForceLeftAlignment() const { return FForceLeftAlignment; }
  // The x where the shown part of a line (from LeftChar) begins.
  int LineLeft(int line) const;
  // The caret's pixel position: x is -2 for a caret outside the text rectangle. Raises EExEditorError for a
  // line past the text.
  TExPoint PosFromCaret(TExCaretPos caret) const;
  // The caret position under a client point: before the first character whose middle lies right of it.
  TExCaretPos CaretFromPos(int x, int y) const;
  // Scrolls so that the caret is in view: TopLine for the line, LeftChar for the column (the caret lands
  // three quarters across the view). True when the view moved.
  bool KeepCaretVisible();

 private:
  int Width(std::u16string_view text) const { return FMetrics.TextWidth(text); }
  bool AlignedLeft() const;

  TExEditor& FEditor;
  IExTextMetrics& FMetrics;
  TExViewGeometry FGeometry;
  char16_t FPasswordChar = 0;
  bool FForceLeftAlignment = false;
};
