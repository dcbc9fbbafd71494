/*
 * Runs an edit control's text engine with no window of its own. The text lives in FStrings as
 * paragraphs split into display lines. The caret and selection are kept as display positions
 * (column, line) and are turned into text positions (paragraph, offset) through CaretToParagraph
 * and CaretFromParagraph whenever the text is edited or laid out again. Each edit goes through the
 * store's insert and remove calls and is recorded in FUndoList with its positions and text; group
 * breaks around a record let Undo take several records back as one step. After a change the host
 * hears of it through CaretMoved, DoChange, DoSelectionChange and InvalidateText, and
 * ExecuteCommand maps command codes onto these operations.
 */
#include "ExEditor.h"

#include <algorithm>
#include <string>

#include "ExEditCharacters.h"
#include "ExEditError.h"

namespace {

// True when a comes strictly earlier, line first and then column: (5,1) is before (0,2), and equal
// positions are not before each other.
bool Before(TExCaretPos a, TExCaretPos b) {
  return a.Y < b.Y || (a.Y == b.Y && a.X < b.X);
}

// The first `length` UTF-16 units of text, without the high half of a surrogate pair left at the end.
std::u16string Truncated(std::u16string_view text, int length) {
  // A negative length counts as 0 and gives an empty string; a length at or past the text's size
  // returns the whole text.
  const auto kept = static_cast<std::size_t>(std::max(length, 0));
  if (kept >= text.size())
    return std::u16string(text);
  return std::u16string(text.substr(0, SplitsSurrogatePair(text, kept) ? kept - 1 : kept));
}

}  // namespace

// The engine holds references to the host, metrics and clipboard without owning them, so all three
// must outlive it.
TExEditor::TExEditor(IExEditHost& host, IExTextMetrics& metrics, IExEditClipboard& clipboard)
    : FHost(host), FMetrics(metrics), FClipboard(clipboard) {}

// Settings

void TExEditor::SetMaxLength(int value) {
  // A value of 0 or less means no limit. A longer text is cut through SetText, which also clears
  // undo, puts the caret at the start and notifies: with 10 units and a value of 4, the first 4
  // stay.
  FMaxLength = value;
  if (value > 0 && FStrings.TextLength() > value)
    SetText(Truncated(GetText(), value));
}

void TExEditor::SetCharCase(TExEditCharCase value) {
  // The field is set first so that ApplyCharCase inside SetText uses the new case. Going back to
  // normal leaves the text as it is.
  FCharCase = value;
  if (value != TExEditCharCase::eecNormal)
    SetText(ApplyCharCase(GetText()));
}

void TExEditor::SetMultiline(bool value) {
  if (value == FMultiline)
    return;
  // StoreText here also clears the undo history and puts the scroll position, caret and selection
  // back at the start.
  FMultiline = value;
  // The same text splits into other paragraphs now.
  StoreText(GetText());
}

void TExEditor::SetWordWrap(bool value) {
  if (value == FWordWrap)
    return;
  FWordWrap = value;
  // Only a real change redoes the layout.
  Relayout();
}

void TExEditor::SetTextArea(int left, int right, int leftMargin, int rightMargin) {
  // Only wrapped text depends on the area: WrapLimit and WrapWidth read these fields, so they are
  // assigned before Relayout, and unwrapped text is not laid out again.
  if (left == FTextLeft && right == FTextRight && leftMargin == FLeftMargin && rightMargin == FRightMargin)
    return;
  FTextLeft = left;
  FTextRight = right;
  FLeftMargin = leftMargin;
  FRightMargin = rightMargin;
  if (WrapsLines())
    Relayout();
}

// Positions are saved as paragraph offsets before ReformatAll, because the same place gets another
// column and line once lines rewrap. For example, column 3 of a paragraph's second line after a
// first line of 20 units is offset 23; with wider lines it may turn into column 23 of the first
// line.
void TExEditor::Relayout() {
  const TExTextPos caret = CaretPos();
  const TExTextPos anchor = FStrings.CaretToParagraph(FSelStart);
  const TExTextPos first = FStrings.CaretToParagraph(FSelFirst);
  const TExTextPos last = FStrings.CaretToParagraph(FSelLast);
  FStrings.ReformatAll();
  FSelStart = FStrings.CaretFromParagraph(anchor);
  FSelFirst = FStrings.CaretFromParagraph(first);
  FSelLast = FStrings.CaretFromParagraph(last);
  MoveCaret(caret);
  FHost.InvalidateText();
}

std::u16string TExEditor::ApplyCharCase(std::u16string text) {
  // Normal case and empty text come back unchanged without asking the host; every other case is
  // converted by the host.
  if (FCharCase == TExEditCharCase::eecNormal || text.empty())
    return text;
  return FHost.ConvertCase(text, FCharCase);
}

// Text

void TExEditor::SetText(const std::u16string& text) {
  // The comparison uses the text before case conversion. An identical text sends no notification
  // and keeps the undo history.
  if (text == GetText())
    return;
  StoreText(ApplyCharCase(text));
  // DoChange is raised only when changes made by code are reported. DoSelectionChange is always
  // raised because the caret went back to the start.
  if (!FNotifyUserChangeOnly)
    FHost.DoChange();
  FHost.DoSelectionChange();
}

void TExEditor::StoreText(const std::u16string& text) {
  // Undo records name places in the text they were made on.
  FUndoList.Clear();
  // The store is replaced only when the text differs, but the scroll position, caret and selection
  // below are reset either way. No DoChange is raised from here.
  if (text != GetText())
    FStrings.SetText(text);
  FLeftChar = 0;
  FTopLine = 0;
  FSelStart = FSelFirst = FSelLast = {};
  FSelected = false;
  MoveCaret(TExCaretPos{});
  FHost.InvalidateText();
}

std::u16string_view TExEditor::CaretLine(int line) const {
  // Negative lines and lines above ParagraphCount raise EExEditorError with the line in the
  // message; every other line is read from the store.
  if (line < 0 || line > FStrings.ParagraphCount())
    throw EExEditorError("Invalid Y position (" + std::to_string(line) + ")");
  return FStrings.Line(line);
}

// Caret

void TExEditor::MoveCaret(TExTextPos pos) {
  // Converts to a display position, then moves through the overload that notifies the host.
  MoveCaret(FStrings.CaretFromParagraph(pos));
}

void TExEditor::MoveCaret(TExCaretPos caret) {
  // No clamping is done here, so callers pass positions inside the text. Every move reaches the
  // host through CaretMoved.
  FCaret = caret;
  FHost.CaretMoved();
}

void TExEditor::SetCaretX(int value) {
  // An unchanged column does not move the caret, so no CaretMoved is sent.
  if (value != FCaret.X)
    MoveCaret(CaretAtColumn(value));
}

TExCaretPos TExEditor::CaretAtColumn(int value) const {
  const int line = FCaret.Y;
  const int length = static_cast<int>(FStrings.Line(line).size());
  const auto paragraphOf = [this](int index) { return FStrings.IndexToParagraph(index).Paragraph; };
  if (value > length && line + 1 < FStrings.ParagraphCount()) {
    // The end of a wrapped line and the start of the next are one place: going on skips to the next column.
    const bool sameParagraph = paragraphOf(line) == paragraphOf(line + 1);
    return {std::min(sameParagraph ? 1 : 0, static_cast<int>(FStrings.Line(line + 1).size())), line + 1};
  }
  // On the last line a column past the end stops at the end.
  if (value > length)
    return {length, line};
  if (value < 0 && line > 0) {
    const int previousLength = static_cast<int>(FStrings.Line(line - 1).size());
    const bool sameParagraph = paragraphOf(line) == paragraphOf(line - 1);
    return {std::max(sameParagraph ? previousLength - 1 : previousLength, 0), line - 1};
  }
  // A negative column on the first line stays at column 0.
  return {std::max(value, 0), line};
}

void TExEditor::SetCaretY(int value) {
  // The column is kept, and SetCaretXY clamps it to the new line.
  SetCaretXY({FCaret.X, value});
}

void TExEditor::SetCaretXY(TExCaretPos caret) {
  // Assumes at least one display line, because std::clamp needs low <= high.
  const int line = std::clamp(caret.Y, 0, FStrings.ParagraphCount() - 1);
  const int length = static_cast<int>(FStrings.Line(line).size());
  MoveCaret(TExCaretPos{std::clamp(caret.X, 0, length), line});
}

TExCaretPos TExEditor::CaretFromChar(int index) const {
  // Example with paragraphs "ab" and "cde": indexes 0 to 3 map to paragraph 0, with 2 and 3
  // falling inside the break and so at its end (offset 2). Index 4 is (1,0), and any index past
  // the text goes to TextEnd. Negative indexes count as 0.
  index = std::max(index, 0);
  for (int paragraph = 0; paragraph < FStrings.Count(); ++paragraph) {
    const int length = FStrings.Paragraph(paragraph).Length();
    // An index inside a paragraph break stands for the end of the paragraph.
    if (index < length + 2)
      return FStrings.CaretFromParagraph({paragraph, std::min(index, length)});
    index -= length + 2;
  }
  return FStrings.CaretFromParagraph(FStrings.TextEnd());
}

int TExEditor::CharFromCaret(TExCaretPos caret) const {
  // Adds 2 for each earlier paragraph's break. Offset 1 in "cde" after "ab" gives 1 + 2 + 2 = 5.
  const TExTextPos pos = FStrings.CaretToParagraph(caret);
  int index = pos.Offset;
  for (int paragraph = 0; paragraph < pos.Paragraph; ++paragraph)
    index += FStrings.Paragraph(paragraph).Length() + 2;
  return index;
}

// Selection

void TExEditor::SetSelectionBounds(TExCaretPos first, TExCaretPos last) {
  const bool changed = first != FSelFirst || last != FSelLast;
  FSelFirst = first;
  FSelLast = last;
  // Emptiness is judged on text positions: the end of one wrapped line and the start of the next
  // are different display bounds but the same place, so they select nothing.
  FSelected = FStrings.CaretToParagraph(first) != FStrings.CaretToParagraph(last);
  // The host hears only when a bound actually moved.
  if (changed)
    FHost.DoSelectionChange();
}

void TExEditor::ExtendSelection(TExCaretPos to) {
  // Orders the bounds so that the earlier position comes first; when the target equals the anchor,
  // it is taken as first.
  if (Before(FSelStart, to))
    SetSelectionBounds(FSelStart, to);
  else
    SetSelectionBounds(to, FSelStart);
}

void TExEditor::CollapseSelection() {
  const bool wasSelected = FSelected;
  // The bounds fall to the anchor, not to the caret. Notification and repaint happen only if
  // something was selected.
  FSelFirst = FSelLast = FSelStart;
  FSelected = false;
  if (!wasSelected)
    return;
  FHost.DoSelectionChange();
  FHost.InvalidateText();
}

bool TExEditor::SetAnchorToCaret() {
  // Does not notify the host; callers decide. Returns true if a selection existed or the anchor
  // stood elsewhere.
  const bool changed = FSelected || FSelStart != FCaret;
  FSelStart = FSelFirst = FSelLast = FCaret;
  FSelected = false;
  return changed;
}

void TExEditor::AnchorToCaret() {
  if (SetAnchorToCaret())
    FHost.DoSelectionChange();
}

void TExEditor::SelectAll() {
  const int lastLine = FStrings.ParagraphCount() - 1;
  // The caret goes to the end of the last line and the anchor to the start, so the extension
  // covers everything from (0,0) to that end.
  MoveCaret(TExCaretPos{static_cast<int>(FStrings.Line(lastLine).size()), lastLine});
  FSelStart = {};
  ExtendSelection(FCaret);
  FHost.InvalidateText();
}

std::u16string TExEditor::GetSelText() const {
  // With nothing selected the result is empty, so GetSelLength is 0. Otherwise the length counts
  // UTF-16 units of whatever TextBetween returns.
  if (!FSelected)
    return {};
  return FStrings.TextBetween(FStrings.CaretToParagraph(FSelFirst), FStrings.CaretToParagraph(FSelLast));
}

int TExEditor::GetSelStart() const {
  // As a character index: the first bound when there is a selection, otherwise the caret.
  return CharFromCaret(FSelected ? FSelFirst : FCaret);
}

void TExEditor::SetSelStart(int value) {
  const bool wasSelected = FSelected;
  // The caret goes to the index and the selection collapses there. A repaint is needed only if a
  // selection was shown.
  MoveCaret(CaretFromChar(value));
  AnchorToCaret();
  if (wasSelected)
    FHost.InvalidateText();
}

void TExEditor::SetSelLength(int value) {
  // A length of 0 collapses onto the anchor and brings the caret there.
  if (value == 0) {
    CollapseSelection();
    MoveCaret(FSelStart);
    return;
  }
  // The end is counted from GetSelStart and may be negative, which selects backwards; the
  // selection then runs from the anchor to that end.
  const TExCaretPos end = CaretFromChar(GetSelStart() + value);
  ExtendSelection(end);
  MoveCaret(end);
  FHost.InvalidateText();
}

void TExEditor::SetSelText(const std::u16string& text) {
  const std::u16string inserted = ApplyCharCase(text);
  // Recorded like typing over a selection, so that one undo takes the whole replacement back.
  FUndoList.AddAction(TExActionType::atGroupBreak, {}, {});
  // RemoveSelection works even on read-only text and records its own atDeleteSel inside the group.
  RemoveSelection();
  const TExTextPos start = CaretPos();
  const TExTextPos end = FStrings.InsertText(start, inserted);
  FUndoList.AddAction(TExActionType::atInsert, start, end, inserted);
  FUndoList.AddAction(TExActionType::atGroupBreak, {}, {});
  // Laid out again, the paragraph may have moved the place the insertion began to another line.
  FSelStart = FStrings.CaretFromParagraph(start);
  // With the caret at the insertion's end and the anchor at its start, the inserted text is left
  // selected.
  MoveCaret(end);
  ExtendSelection(FCaret);
  if (!FNotifyUserChangeOnly)
    FHost.DoChange();
  FHost.InvalidateText();
}

// Insertion

void TExEditor::InsertTypedText(std::u16string text) {
  if (FReadOnly)
    return;
  text = ApplyCharCase(std::move(text));
  // The text goes to the host by reference after case conversion; a handler may change it or clear
  // it, and an empty result inserts nothing.
  FHost.DoKeyPressEx(text);
  if (text.empty())
    return;
  if (FMaxLength > 0) {
    // What does not fit the limit is dropped; a selection makes room, since typing replaces it.
    const int room = FMaxLength - (FStrings.TextLength() - GetSelLength());
    if (room <= 0)
      return;
    text = Truncated(text, room);
  }
  // Breaks before and after make one Undo take back both the replaced selection and the insertion.
  FUndoList.AddAction(TExActionType::atGroupBreak, {}, {});
  DeleteSelection();
  const TExTextPos old = CaretPos();
  TExTextPos at = old;
  if (FRightAlignedText) {
    // Right-aligned text counts the caret's column from the line's end.
    const TExLineInParagraph place = FStrings.IndexToParagraph(FCaret.Y);
    const TExParagraph& paragraph = FStrings.Paragraph(place.Paragraph);
    // A line beginning at offset 10 with 6 units and the caret at X 2 inserts at offset 14.
    at.Offset = paragraph.LineStart(place.Line) + paragraph.LineLength(place.Line) - FCaret.X;
  }
  const TExTextPos end = FStrings.InsertText(at, text);
  // For right-aligned text the caret keeps its earlier text position instead of moving past the
  // insertion.
  MoveCaret(FRightAlignedText ? old : end);
  const bool anchorMoved = SetAnchorToCaret();
  FUndoList.AddAction(TExActionType::atInsert, at, end, text);
  FModified = true;
  // Typing always raises DoChange, whatever FNotifyUserChangeOnly says.
  FHost.DoChange();
  if (anchorMoved)
    FHost.DoSelectionChange();
  FHost.InvalidateText();
  FUndoList.AddAction(TExActionType::atGroupBreak, {}, {});
}

void TExEditor::InsertAtCaret(const std::u16string& text) {
  // Does not check read-only state, the length limit or case, and adds no group breaks. It records
  // a single atInsert, which Undo removes by itself.
  const TExTextPos old = CaretPos();
  const TExTextPos end = FStrings.InsertText(old, text);
  MoveCaret(end);
  if (!FNotifyUserChangeOnly)
    FHost.DoChange();
  FHost.InvalidateText();
  AnchorToCaret();
  FUndoList.AddAction(TExActionType::atInsert, old, end, text);
}

// Deletion

void TExEditor::DeleteSelection() {
  // RemoveSelection is the version without the read-only check.
  if (!FReadOnly)
    RemoveSelection();
}

void TExEditor::RemoveSelection() {
  if (!FSelected)
    return;
  const TExTextPos from = FStrings.CaretToParagraph(FSelFirst);
  const TExTextPos to = FStrings.CaretToParagraph(FSelLast);
  const TExTextPos anchor = FStrings.CaretToParagraph(FSelStart);
  std::u16string removed = FStrings.TextBetween(from, to);
  FStrings.RemoveText(from, to);
  MoveCaret(from);
  // The anchor and the start of the removed span are recorded; RestoreText uses them to select the
  // text again on undo.
  FUndoList.AddAction(TExActionType::atDeleteSel, anchor, from, std::move(removed));
  // The anchor moves to the caret first, because CollapseSelection moves the bounds onto the
  // anchor, which may now lie past the shortened text.
  FSelStart = FCaret;
  CollapseSelection();
}

void TExEditor::RemoveCharacters(TExTextPos from, TExTextPos to, TExActionType action) {
  std::u16string removed = FStrings.TextBetween(from, to);
  FStrings.RemoveText(from, to);
  MoveCaret(from);
  // The anchor follows the caret without notifying; FinishEdit reports afterwards.
  SetAnchorToCaret();
  // A backspace moved the caret from the end of what it removed; a delete leaves it in place.
  FUndoList.AddAction(action, action == TExActionType::atBackSpace ? to : from, from, std::move(removed));
}

void TExEditor::Backspace() {
  DeleteAtCaret(&TExEditor::RemoveBeforeCaret);
}

void TExEditor::DeleteChar() {
  DeleteAtCaret(&TExEditor::RemoveAtCaret);
}

void TExEditor::DeleteAtCaret(bool (TExEditor::*removeCharacter)()) {
  // A selection, when there is one, is removed instead of a single character and always counts as
  // something removed.
  if (FReadOnly)
    return;
  bool removed = true;
  if (FSelected)
    DeleteSelection();
  else
    removed = (this->*removeCharacter)();
  FinishEdit(removed);
}

bool TExEditor::RemoveBeforeCaret() {
  const TExTextPos pos = CaretPos();
  if (pos.Offset > 0) {
    const std::u16string& text = FStrings.Paragraph(pos.Paragraph).Text();
    // When cutting before the previous unit would split a surrogate pair, both units go. With the
    // caret at 5 after a pair at 3 and 4, offsets 3 to 5 are removed.
    const int length = SplitsSurrogatePair(text, static_cast<std::size_t>(pos.Offset - 1)) ? 2 : 1;
    RemoveCharacters({pos.Paragraph, pos.Offset - length}, pos, TExActionType::atBackSpace);
    // Once every line fits the view, scrolling goes back to the top.
    if (FStrings.ParagraphCount() <= FLinesInView)
      FTopLine = 0;
    return true;
  }
  // At the very start of the text nothing is removed.
  if (pos.Paragraph == 0)
    return false;
  // At the start of any other paragraph, the break is removed from the previous paragraph's end to
  // the caret, joining the two.
  RemoveCharacters({pos.Paragraph - 1, FStrings.Paragraph(pos.Paragraph - 1).Length()}, pos,
                   TExActionType::atBackSpace);
  return true;
}

bool TExEditor::RemoveAtCaret() {
  const TExTextPos pos = CaretPos();
  const std::u16string& text = FStrings.Paragraph(pos.Paragraph).Text();
  if (pos.Offset < static_cast<int>(text.size())) {
    // Checks the cut after the next unit, so a pair starting at the caret is removed whole.
    const int length = SplitsSurrogatePair(text, static_cast<std::size_t>(pos.Offset + 1)) ? 2 : 1;
    RemoveCharacters(pos, {pos.Paragraph, pos.Offset + length}, TExActionType::atDelete);
    return true;
  }
  // Count() counts paragraphs, so at the end of the last paragraph there is nothing to remove.
  if (pos.Paragraph + 1 >= FStrings.Count())
    return false;
  // Removes the break, joining the next paragraph onto this one.
  RemoveCharacters(pos, {pos.Paragraph + 1, 0}, TExActionType::atDelete);
  return true;
}

void TExEditor::DeleteWordBefore() {
  if (FReadOnly)
    return;
  // Any selection goes first. Then the anchor moves to the start of the word before the caret, the
  // span up to the caret is selected, and it is removed as atDeleteSel.
  DeleteSelection();
  FSelStart = GetPrevWord({FCaret.X - 1, FCaret.Y});
  ExtendSelection(FCaret);
  DeleteSelection();
}

void TExEditor::DeleteToNextWord() {
  if (FReadOnly)
    return;
  ExtendSelection(GetNextWord(FCaret));
  DeleteSelection();
}

void TExEditor::FinishEdit(bool removed) {
  // A repaint happens always; the notifications below are raised whatever FNotifyUserChangeOnly
  // says.
  FHost.InvalidateText();
  // A text held at its limit reports no change unless something was taken from it.
  if (!removed && FMaxLength > 0 && FStrings.TextLength() >= FMaxLength)
    return;
  FModified = true;
  FHost.DoChange();
  FHost.DoSelectionChange();
}

// Words: runs of characters other than blanks (space and tab).

TExCaretPos TExEditor::GetNextWord(TExCaretPos caret) const {
  const int lineLength = static_cast<int>(FStrings.Line(caret.Y).size());
  // At or past the end of a line that has a following line, the result is that line's start.
  if (caret.X >= lineLength && caret.Y + 1 < FStrings.ParagraphCount())
    return {0, caret.Y + 1};
  const TExTextPos pos = FStrings.CaretToParagraph(caret);
  const std::u16string& text = FStrings.Paragraph(pos.Paragraph).Text();
  auto offset = static_cast<std::size_t>(pos.Offset);
  // Skips the run the caret is in, then any blanks. In "ab  cd", offset 0 goes to 2 and then to 4,
  // and offset 2 goes straight to 4. At the text's end the caret stays.
  if (offset < text.size()) {
    const bool blank = IsEditBlank(text[offset]);
    while (offset < text.size() && IsEditBlank(text[offset]) == blank)
      ++offset;
    while (offset < text.size() && IsEditBlank(text[offset]))
      ++offset;
  }
  return FStrings.CaretFromParagraph({pos.Paragraph, static_cast<int>(offset)});
}

TExCaretPos TExEditor::GetPrevWord(TExCaretPos position) const {
  // Callers pass the column one left of the caret, so X = -1 stands for the character before the
  // line's start.
  TExTextPos pos = FStrings.CaretToParagraph({std::max(position.X, 0), position.Y});
  // A column left of the line's start is the character before it in the text.
  pos.Offset += std::min(position.X, 0);
  // Before a paragraph's start the result is the previous paragraph's end, or (0,0) at the text's
  // start.
  if (pos.Offset < 0) {
    if (pos.Paragraph == 0)
      return {};
    return FStrings.CaretFromParagraph({pos.Paragraph - 1, FStrings.Paragraph(pos.Paragraph - 1).Length()});
  }
  const std::u16string& text = FStrings.Paragraph(pos.Paragraph).Text();
  if (text.empty())
    return FStrings.CaretFromParagraph({pos.Paragraph, 0});
  // Clamped to the last unit so that the end of the paragraph reads its final character.
  auto offset = std::min(static_cast<std::size_t>(pos.Offset), text.size() - 1);
  const bool blank = IsEditBlank(text[offset]);
  // Walks back over the run of the character found, and if that run is blanks, also over the word
  // before it. In "ab  cd" a caret at 4 reads offset 3 and lands on 0; a caret at 6 reads 'd' and
  // lands on 4.
  while (offset > 0 && IsEditBlank(text[offset - 1]) == blank)
    --offset;
  if (blank)
    while (offset > 0 && !IsEditBlank(text[offset - 1]))
      --offset;
  return FStrings.CaretFromParagraph({pos.Paragraph, static_cast<int>(offset)});
}

// Undo

void TExEditor::Undo() {
  if (FReadOnly)
    return;
  // Items are popped newest first, and a group break toggles withinGroup, so everything between
  // two breaks is undone together. Typing over a selection gives break, atInsert, atDeleteSel,
  // break: the first break opens the group, the insertion is removed, the selection is restored,
  // and the second break ends the loop.
  bool withinGroup = false;
  do {
    std::optional<TExAction> action = FUndoList.PopItem();
    if (!action)
      break;
    switch (action->FAction) {
      case TExActionType::atInsert:
        // An insertion is undone by removing its span and leaving the caret, with an empty
        // selection, at its start.
        FStrings.RemoveText(action->FStartPos, action->FEndPos);
        MoveCaret(action->FStartPos);
        SetAnchorToCaret();
        break;
      case TExActionType::atGroupBreak:
        withinGroup = !withinGroup;
        break;
      case TExActionType::atDelete:
      case TExActionType::atBackSpace:
      case TExActionType::atDeleteSel:
        RestoreText(*action);
        break;
      case TExActionType::atLineBreak:
      case TExActionType::atPaste:
      case TExActionType::atInsertSel:
        break;
    }
    FHost.InvalidateText();
  } while (withinGroup && CanUndo());
  // Once the history is empty, the text counts as unmodified again.
  FModified = CanUndo();
  if (!FNotifyUserChangeOnly)
    FHost.DoChange();
  FHost.DoSelectionChange();
}

void TExEditor::RestoreText(const TExAction& action) {
  // FEndPos is where the removal began; the text goes back in there.
  const TExTextPos restoredEnd = FStrings.RestoreText(action.FEndPos, action.FStr);
  MoveCaret(action.FStartPos);
  SetAnchorToCaret();
  if (action.FAction != TExActionType::atDeleteSel)
    return;
  // The anchor stood at one end of the removed selection; the selection comes back from there.
  const TExTextPos otherEnd = action.FStartPos == action.FEndPos ? restoredEnd : action.FEndPos;
  MoveCaret(otherEnd);
  ExtendSelection(FCaret);
}

// Clipboard

void TExEditor::CopyToClipboard() {
  // Nothing is copied with a password character set or with no selection.
  if (!FHasPasswordChar && FSelected)
    FClipboard.SetText(GetSelText());
}

void TExEditor::CutToClipboard() {
  if (FHasPasswordChar)
    return;
  CopyToClipboard();
  // Read-only text is copied but not removed.
  if (FReadOnly)
    return;
  DeleteSelection();
  FHost.DoChange();
  FHost.DoSelectionChange();
}

void TExEditor::PasteFromClipboard() {
  if (FReadOnly)
    return;
  std::u16string text = FClipboard.GetText();
  if (text.empty())
    return;
  const int selLength = GetSelLength();
  const int textLength = FStrings.TextLength();
  // With a limit of 10, a text of 8, a selection of 2 and 6 units on the clipboard, 6 + 8 - 2 = 12
  // is too long, so the clipboard text is cut to 10 + 2 - 8 = 4 units.
  if (FMaxLength > 0 && static_cast<int>(text.size()) + textLength - selLength > FMaxLength)
    text = Truncated(text, FMaxLength + selLength - textLength);
  // Case is applied after cutting, and the host may change the text by reference before it is
  // inserted.
  text = ApplyCharCase(std::move(text));
  DeleteSelection();
  FHost.DoPasteClipboardText(text);
  // InsertAtCaret and DeleteSelection record without group breaks, so one Undo takes back the
  // insertion and a second one restores the replaced selection.
  InsertAtCaret(text);
  FHost.DoAfterPasteClipboardText();
  FHost.DoChange();
}

// Commands

void TExEditor::MovePlain(TExCaretPos caret) {
  MoveCaret(caret);
  AnchorToCaret();
  FHost.InvalidateText();
}

void TExEditor::MoveExtending(TExCaretPos caret) {
  MoveCaret(caret);
  // The selection is extended to the caret after it has moved, from the anchor that stays put.
  ExtendSelection(FCaret);
  FHost.InvalidateText();
}

TExCaretPos TExEditor::LinesDown(int lines) const {
  const int line = std::clamp(FCaret.Y + lines, 0, FStrings.ParagraphCount() - 1);
  return {std::min(FCaret.X, static_cast<int>(FStrings.Line(line).size())), line};
}

TExCaretPos TExEditor::LineEnd(int line) const {
  return {static_cast<int>(FStrings.Line(line).size()), line};
}

bool TExEditor::HasRoomForOneMore() const {
  // A limit of 0 or less always leaves room.
  return FMaxLength <= 0 || FStrings.TextLength() < FMaxLength;
}

void TExEditor::InsertLineBreak() {
  if (!FMultiline || FReadOnly || !HasRoomForOneMore())
    return;
  // Recorded as typed text, so that undo takes the break back out.
  FUndoList.AddAction(TExActionType::atGroupBreak, {}, {});
  DeleteSelection();
  const TExTextPos start = CaretPos();
  // Inserted as the two units of a paragraph break, wherever the caret stands after the selection
  // is removed.
  const TExTextPos end = FStrings.InsertText(start, u"\r\n");
  MoveCaret(end);
  SetAnchorToCaret();
  FUndoList.AddAction(TExActionType::atInsert, start, end, u"\r\n");
  FUndoList.AddAction(TExActionType::atGroupBreak, {}, {});
  FModified = true;
  FHost.DoChange();
  FHost.DoSelectionChange();
  FHost.InvalidateText();
}

void TExEditor::SetBookmark(int index) {
  // An index outside 0 to 9 is ignored. The place is stored as a text position so that it survives
  // rewrapping.
  if (index >= 0 && index < static_cast<int>(FBookmarks.size()))
    FBookmarks[static_cast<std::size_t>(index)] = CaretPos();
}

void TExEditor::GotoBookmark(int index) {
  if (index < 0 || index >= static_cast<int>(FBookmarks.size()) ||
      !FBookmarks[static_cast<std::size_t>(index)])
    return;
  // The text may have changed since: a place past its end is its end.
  const TExTextPos mark = *FBookmarks[static_cast<std::size_t>(index)];
  // MovePlain also collapses any selection at the bookmark.
  MovePlain(FStrings.CaretFromParagraph(mark.Paragraph < FStrings.Count() ? mark : FStrings.TextEnd()));
}

// A plain movement takes the caret from where it is, even out of a selection, and leaves nothing selected.
void TExEditor::ExecuteCommand(int command, const std::u16string& data) {
  // The caret is copied first, so each movement starts from where it was when the command came.
  const int lastLine = FStrings.ParagraphCount() - 1;
  const TExCaretPos caret = FCaret;
  switch (command) {
    case ecLeft:
      MovePlain(CaretAtColumn(caret.X - 1));
      break;
    case ecRight:
      MovePlain(CaretAtColumn(caret.X + 1));
      break;
    case ecUp:
    case ecDown:
      // Single-line text ignores up and down, and page up and down, but the selecting variants
      // below still run and stay clamped to the lines.
      if (FMultiline)
        MovePlain(LinesDown(command == ecUp ? -1 : 1));
      break;
    case ecLineStart:
      MovePlain({0, caret.Y});
      break;
    case ecLineEnd:
      MovePlain(LineEnd(caret.Y));
      break;
    case ecWordRight:
      MovePlain(GetNextWord(caret));
      break;
    case ecWordLeft:
      MovePlain(GetPrevWord({caret.X - 1, caret.Y}));
      break;
    case ecPageUp:
    case ecPageDown:
      if (FMultiline)
        MovePlain(LinesDown(command == ecPageUp ? -FLinesInView : FLinesInView));
      break;
    case ecEditorTop:
      MovePlain({});
      break;
    case ecEditorBottom:
      MovePlain(LineEnd(lastLine));
      break;
    case ecUndo:
      Undo();
      break;
    case ecCut:
      CutToClipboard();
      FModified = true;
      break;
    case ecCopy:
      CopyToClipboard();
      break;
    case ecPaste:
      PasteFromClipboard();
      FModified = true;
      break;
    case ecDeleteLastChar:
      Backspace();
      break;
    case ecDeleteChar:
      DeleteChar();
      break;
    case ecDeleteLastWord:
      DeleteWordBefore();
      break;
    case ecDeleteWord:
      DeleteToNextWord();
      break;
    case ecChar:
    case ecString:
      InsertTypedText(data);
      break;
    case ecLineBreak:
      InsertLineBreak();
      break;
    case ecTab:
      // Without WantTabs or room, the key only goes through FinishEdit with nothing removed: a
      // repaint, plus change notifications unless the text is at its limit.
      if (FWantTabs && HasRoomForOneMore())
        InsertTypedText(u"\t");
      else
        FinishEdit(false);
      break;
    case ecSelLeft:
      MoveExtending(CaretAtColumn(caret.X - 1));
      break;
    case ecSelRight:
      MoveExtending(CaretAtColumn(caret.X + 1));
      break;
    case ecSelLineStart:
      MoveExtending({0, caret.Y});
      break;
    case ecSelLineEnd:
      MoveExtending(LineEnd(caret.Y));
      break;
    case ecSelEditorTop:
      MoveExtending({});
      break;
    case ecSelEditorBottom:
      MoveExtending(LineEnd(lastLine));
      break;
    case ecSelWordLeft:
      MoveExtending(GetPrevWord({caret.X - 1, caret.Y}));
      break;
    case ecSelWordRight:
      MoveExtending(GetNextWord(caret));
      break;
    case ecSelUp:
    case ecSelDown:
      MoveExtending(LinesDown(command == ecSelUp ? -1 : 1));
      break;
    case ecSelPageUp:
    case ecSelPageDown:
      MoveExtending(LinesDown(command == ecSelPageUp ? -FLinesInView : FLinesInView));
      break;
    case ecSelectAll:
      SelectAll();
      break;
    case ecDeleteSelection:
      DeleteSelection();
      // Here DoChange is raised only when changes made by code are not reported.
      if (FNotifyUserChangeOnly)
        FHost.DoChange();
      break;
    case ecCollapseSelection:
      CollapseSelection();
      break;
    default:
      // Each range covers 10 codes; ecGotoBookmark0 + 3, for example, goes to bookmark 3.
      if (command >= ecSetBookmark0 && command < ecSetBookmark0 + 10)
        SetBookmark(command - ecSetBookmark0);
      else if (command >= ecGotoBookmark0 && command < ecGotoBookmark0 + 10)
        GotoBookmark(command - ecGotoBookmark0);
      break;
  }
}
