/*
 * Maps caret positions to pixels and back, and scrolls the view to follow the caret. Every
 * measurement goes through DisplayLine, so password masking affects the widths. LineLeft gives the
 * x where each line's shown part begins, and both PosFromCaret and CaretFromPos build on it.
 * KeepCaretVisible sets TopLine and LeftChar on the editor and updates FForceLeftAlignment, which
 * AlignedLeft then reads, so it should run before positions are computed again.
 */
#include "ExEditView.h"

#include <algorithm>
#include <cstdlib>

std::u16string ShownText(std::u16string_view text, char16_t passwordChar) {
  std::u16string shown(text);
  if (passwordChar != 0)
    for (char16_t& c : shown)
      if (c != u'\r' && c != u'\n')
        c = passwordChar;
  return shown;
}

std::u16string TExEditView::DisplayLine(int line) const {
  return ShownText(FEditor.CaretLine(line), FPasswordChar);
}

bool TExEditView::AlignedLeft() const {
  // Once the text is scrolled sideways, or left alignment is forced, every line starts at the left
  // margin whatever its alignment.
  return FGeometry.Alignment == TAlignment::taLeftJustify || FForceLeftAlignment || FEditor.GetLeftChar() > 0;
}

int TExEditView::LineLeft(int line) const {
  if (AlignedLeft())
    return FGeometry.Left + FGeometry.LeftMargin;
  const int lineWidth = Width(DisplayLine(line));
  if (FGeometry.Alignment == TAlignment::taRightJustify)
    return FGeometry.Right - FGeometry.RightMargin - lineWidth - 2;
  return (FGeometry.Right - FGeometry.RightMargin) / 2 - lineWidth / 2;
}

TExPoint TExEditView::PosFromCaret(TExCaretPos caret) const {
  const std::u16string shown = DisplayLine(caret.Y);
  const int row = caret.Y - FEditor.GetTopLine();
  // With Ascent 12, LineHeight 16, row 3 and TopMargin 1, y is 4 + 48 + 1 = 53.
  int y =
      std::abs(FGeometry.Ascent - FGeometry.LineHeight) + FGeometry.LineHeight * row + FGeometry.TopMargin;
  // Rows below the view are pushed past Bottom, so their caret falls outside the rectangle.
  if (row >= FGeometry.LinesInView)
    y += FGeometry.Bottom;
  const int leftChar = std::min(FEditor.GetLeftChar(), static_cast<int>(shown.size()));
  const int column = std::min(caret.X, static_cast<int>(shown.size()));
  // A column left of LeftChar is scrolled out of view and gets x = -2.
  const int offset =
      column < leftChar
          ? -2
          : Width(std::u16string_view(shown).substr(static_cast<std::size_t>(leftChar),
                                                    static_cast<std::size_t>(column - leftChar)));
  int x = LineLeft(caret.Y) + offset;
  if (column < leftChar || x > FGeometry.Right - FGeometry.RightMargin)
    x = -2;
  return {x, y};
}

TExCaretPos TExEditView::CaretFromPos(int x, int y) const {
  const int lines = FEditor.Strings().ParagraphCount();
  // The row counts from Top in steps of LineHeight (at least 1, so never a division by zero) and
  // is clamped to the existing display lines.
  const int line = std::clamp(FEditor.GetTopLine() + (y - FGeometry.Top) / std::max(FGeometry.LineHeight, 1),
                              0, lines - 1);
  const std::u16string shown = DisplayLine(line);
  const int leftChar = std::min(FEditor.GetLeftChar(), static_cast<int>(shown.size()));
  const int left = LineLeft(line);
  const std::u16string_view visible = std::u16string_view(shown).substr(static_cast<std::size_t>(leftChar));
  int before = 0;
  for (std::size_t count = 1; count <= visible.size(); ++count) {
    const int after = Width(visible.substr(0, count));
    // Character count-1 is chosen when x lies left of its middle: with left 5 and a first
    // character 10 wide, the middle is 5 + 5 = 10, so x = 8 gives column LeftChar.
    if (left + (before + after) / 2 > x)
      return {leftChar + static_cast<int>(count) - 1, line};
    before = after;
  }
  // Right of every character's middle, the caret goes to the line's end.
  return {static_cast<int>(shown.size()), line};
}

bool TExEditView::KeepCaretVisible() {
  const int topLine = FEditor.GetTopLine();
  const int leftChar = FEditor.GetLeftChar();
  const TExCaretPos caret = FEditor.GetCaretXY();
  if (caret.Y < topLine)
    FEditor.SetTopLine(caret.Y);
  else if (caret.Y >= topLine + FGeometry.LinesInView)
    FEditor.SetTopLine(caret.Y - FGeometry.LinesInView + 1);

  // A wrapping edit never scrolls sideways.
  if (!(FEditor.GetMultiline() && FEditor.GetWordWrap())) {
    const std::u16string shown = DisplayLine(caret.Y);
    const int w = FGeometry.TextWidth();
    const int column = std::min(caret.X, static_cast<int>(shown.size()));
    const bool aligned = FGeometry.Alignment != TAlignment::taLeftJustify;
    // Centred or right-aligned text wider than W scrolls like left-aligned text.
    FForceLeftAlignment = aligned && Width(shown) > w;
    if (aligned && !FForceLeftAlignment) {
      FEditor.SetLeftChar(0);
    } else {
      const int current = std::min(FEditor.GetLeftChar(), column);
      // The caret is at or left of the first shown column while the text is scrolled.
      const bool pastLeft = column <= FEditor.GetLeftChar() && FEditor.GetLeftChar() > 0;
      const bool pastRight =
          Width(std::u16string_view(shown).substr(static_cast<std::size_t>(current),
                                                  static_cast<std::size_t>(column - current))) >= w;
      if (pastLeft || pastRight) {
        // The caret lands three quarters across the view; aligned text running past the right side, at it.
        const int room = aligned && pastRight ? w : (w / 4) * 3;
        // The new LeftChar is the column less CharsFitLeft's count for the room, never below 0.
        FEditor.SetLeftChar(std::max(column - FMetrics.CharsFitLeft(room, shown, column), 0));
      } else if (aligned && FEditor.GetLeftChar() > 0) {
        // Aligned text shows as much of its end as fits.
        const int length = static_cast<int>(shown.size());
        // endLeft is the column from which the line's end fills W; it is taken only if the caret
        // stays at or right of it.
        const int endLeft = length - FMetrics.CharsFitLeft(w, shown, length);
        if (endLeft <= column)
          FEditor.SetLeftChar(std::max(endLeft, 0));
      }
    }
  }
  return FEditor.GetTopLine() != topLine || FEditor.GetLeftChar() != leftChar;
}
