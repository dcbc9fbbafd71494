/*
 * Keeps the edit's text as paragraphs, the text between line breaks, each cut into display lines
 * whose start offsets it stores. Every paragraph carries the number of its first display line, so
 * a display line can be found by binary search. Each edit changes one paragraph in place and lays
 * it out again. The paragraphs after it are renumbered when its line count changes, and every
 * renumbering is reported through FExEdit.LineStartsChanged. Caret positions (column, display
 * line) and text positions (paragraph, offset) are converted into each other. An empty list reads
 * as one empty paragraph.
 */
#include "ExEditStrings.h"

#include <algorithm>
#include <string>

#include "ExEditCharacters.h"
#include "ExEditError.h"

namespace {

// Pieces of text between line breaks, every break a separator: n breaks give n + 1 pieces.
std::vector<std::u16string> SplitAtEveryBreak(std::u16string_view text) {
  std::vector<std::u16string> pieces;
  std::size_t start = 0;
  // Each break found after start cuts off a piece; the piece after the last break, which may be
  // empty, is added after the loop.
  for (TExLineBreak lineBreak = FindLineBreak(text); lineBreak; lineBreak = FindLineBreak(text, start)) {
    pieces.emplace_back(text.substr(start, lineBreak.Position - start));
    start = lineBreak.Position + lineBreak.Length;
  }
  pieces.emplace_back(text.substr(start));
  return pieces;
}

// Paragraphs of a text given as a whole: like SplitAtEveryBreak, except that a lone CR or LF at the very end
// closes the last paragraph instead of opening an empty one.
std::vector<std::u16string> SplitIntoParagraphs(std::u16string_view text) {
  std::vector<std::u16string> pieces = SplitAtEveryBreak(text);
  // Example: "a\r\nb\n" splits into "a", "b" and "", and the lone LF at the end drops the last
  // piece. "a\r\n" keeps its empty second paragraph, because its final break is a CRLF.
  const bool loneBreakAtEnd = !text.empty() && (text.back() == u'\r' || text.back() == u'\n') &&
                              !(text.size() >= 2 && text.substr(text.size() - 2) == u"\r\n");
  if (loneBreakAtEnd && pieces.size() > 1)
    pieces.pop_back();
  return pieces;
}

}  // namespace

std::u16string_view TExParagraph::Line(int index) const {
  return std::u16string_view(FText).substr(static_cast<std::size_t>(LineStart(index)),
                                           static_cast<std::size_t>(LineLength(index)));
}

int TExParagraph::LineLength(int index) const {
  // The last display line runs to the paragraph's end; every other line ends where the next one
  // starts.
  const int end = index + 1 < Count() ? LineStart(index + 1) : Length();
  return end - LineStart(index);
}

// The string list

void TExEditStrings::Put(int index, std::u16string text) {
  CheckParagraphIndex(index, false);
  EditParagraph(index).FText = std::move(text);
  LayOut(EditParagraph(index));
  ParagraphLengthChanged(index);
  UpdateParagraphStarts(index);
}

int TExEditStrings::Add(std::u16string text) {
  Insert(Count(), std::move(text));
  // Returns the new paragraph's index, which is the last one.
  return Count() - 1;
}

void TExEditStrings::Insert(int index, std::u16string text) {
  CheckParagraphIndex(index, true);
  FParagraphs.insert(FParagraphs.begin() + index, TExParagraph(std::move(text)));
  // The new paragraph is laid out before the longest-line update and the renumbering, since both
  // read its layout.
  LayOut(FParagraphs[static_cast<std::size_t>(index)]);
  ParagraphsInserted(index, 1);
  UpdateParagraphStarts(index);
}

void TExEditStrings::Delete(int index) {
  CheckParagraphIndex(index, false);
  FParagraphs.erase(FParagraphs.begin() + index);
  ParagraphsRemoved(index, 1);
  // Renumbering starts at the paragraph that moved into the removed slot, or at the new last one
  // when the last was removed. An emptied list has nothing to renumber but still reports the
  // change.
  if (!FParagraphs.empty())
    UpdateParagraphStarts(std::min(index, Count() - 1));
  else
    FExEdit.LineStartsChanged();
}

void TExEditStrings::Exchange(int first, int second) {
  CheckParagraphIndex(first, false);
  CheckParagraphIndex(second, false);
  std::swap(FParagraphs[static_cast<std::size_t>(first)], FParagraphs[static_cast<std::size_t>(second)]);
  // The longest-line index follows its paragraph: with the longest at 2, exchanging 2 and 5 moves
  // the index to 5.
  if (FIdxMaxLen == first || FIdxMaxLen == second)
    FIdxMaxLen = FIdxMaxLen == first ? second : first;
  UpdateParagraphStarts(std::min(first, second));
}

void TExEditStrings::Clear() {
  FParagraphs.clear();
  FMaxLen = 0;
  FIdxMaxLen = 0;
  FExEdit.LineStartsChanged();
}

void TExEditStrings::AddStrings(const std::vector<std::u16string>& strings) {
  for (const std::u16string& text : strings)
    Add(text);
}

int TExEditStrings::Find(std::u16string_view text) const {
  for (int index = 0; index < Count(); ++index)
    if (FParagraphs[static_cast<std::size_t>(index)].Text() == text)
      return index;
  return -1;
}

void TExEditStrings::CheckParagraphIndex(int index, bool allowEnd) const {
  // allowEnd admits index == Count(), for inserting after the last paragraph.
  if (index < 0 || index > Count() || (index == Count() && !allowEnd))
    throw EExEditorError("List index outbound (" + std::to_string(index) + ")");
}

// The whole text

std::u16string TExEditStrings::Text() const {
  std::u16string text;
  // TextLength already counts two characters for each CRLF, so the reserve matches the joined
  // size.
  text.reserve(static_cast<std::size_t>(TextLength()));
  for (std::size_t index = 0; index < FParagraphs.size(); ++index) {
    if (index > 0)
      text += u"\r\n";
    text += FParagraphs[index].Text();
  }
  return text;
}

void TExEditStrings::SetText(std::u16string_view text) {
  FParagraphs.clear();
  if (FExEdit.IsMultiline()) {
    for (std::u16string& piece : SplitIntoParagraphs(text))
      FParagraphs.push_back(TExParagraph(std::move(piece)));
  } else {
    // A single-line box keeps the whole text, line breaks included, as its one paragraph.
    FParagraphs.push_back(TExParagraph(std::u16string(text)));
  }
  ReformatAll();
}

int TExEditStrings::TextLength() const {
  int length = 0;
  for (const TExParagraph& paragraph : FParagraphs)
    length += paragraph.Length() + 2;
  // Example: paragraphs "ab" and "c" give 2 + 2 + 1 + 2 - 2 = 5, the length of "ab\r\nc"; an empty
  // list gives 0.
  return FParagraphs.empty() ? 0 : length - 2;
}

// Display lines

int TExEditStrings::ParagraphCount() const {
  // Counts display lines over all paragraphs; an empty list counts as one empty line.
  if (FParagraphs.empty())
    return 1;
  const TExParagraph& last = FParagraphs.back();
  return last.FirstLine() + last.Count();
}

std::u16string_view TExEditStrings::Line(int index) const {
  if (index < 0 || index >= ParagraphCount())
    return {};
  const TExLineInParagraph place = IndexToParagraph(index);
  return Paragraph(place.Paragraph).Line(place.Line);
}

void TExEditStrings::SetLine(int index, std::u16string_view text) {
  if (index < 0 || index >= ParagraphCount())
    throw EExEditorError("List index outbound (" + std::to_string(index) + ")");
  EnsureParagraph();
  const TExLineInParagraph place = IndexToParagraph(index);
  TExParagraph& paragraph = EditParagraph(place.Paragraph);
  const int start = paragraph.LineStart(place.Line);
  const int oldLength = paragraph.LineLength(place.Line);
  // The line's text is replaced inside its paragraph, which is then laid out again from the edit
  // on, so the new text may wrap differently.
  paragraph.FText.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(oldLength), text);
  LayOutEdited(place.Paragraph, start, oldLength, static_cast<int>(text.size()));
}

TExLineInParagraph TExEditStrings::IndexToParagraph(int line) const {
  int low = 0;
  int high = Count() - 1;
  // Binary search over the paragraphs by the range of display lines each one covers; a line in
  // none of them gives a default TExLineInParagraph.
  while (low <= high) {
    const int middle = (low + high) / 2;
    const TExParagraph& paragraph = FParagraphs[static_cast<std::size_t>(middle)];
    if (line < paragraph.FirstLine())
      high = middle - 1;
    else if (line > paragraph.FirstLine() + paragraph.Count() - 1)
      low = middle + 1;
    else
      return {middle, line - paragraph.FirstLine()};
  }
  return {};
}

const TExParagraph& TExEditStrings::Paragraph(int index) const {
  // Reading an empty list returns a shared empty paragraph instead of creating one.
  if (FParagraphs.empty() && index == 0)
    return EmptyParagraph();
  CheckParagraphIndex(index, false);
  return FParagraphs[static_cast<std::size_t>(index)];
}

TExParagraph& TExEditStrings::EditParagraph(int index) {
  // Writing creates the one empty paragraph first, so index 0 is valid on an empty list.
  EnsureParagraph();
  CheckParagraphIndex(index, false);
  return FParagraphs[static_cast<std::size_t>(index)];
}

void TExEditStrings::EnsureParagraph() {
  if (FParagraphs.empty()) {
    FParagraphs.push_back(TExParagraph({}));
    FExEdit.LineStartsChanged();
  }
}

TExTextPos TExEditStrings::CaretToParagraph(TExCaretPos caret) const {
  const TExLineInParagraph place = IndexToParagraph(caret.Y);
  const TExParagraph& paragraph = Paragraph(place.Paragraph);
  // Example: in a paragraph whose lines start at 0 and 20, caret X 5 on the second line gives
  // offset 25, clamped to the paragraph's length.
  const int offset = std::clamp(paragraph.LineStart(place.Line) + caret.X, 0, paragraph.Length());
  return {place.Paragraph, offset};
}

TExCaretPos TExEditStrings::CaretFromParagraph(TExTextPos pos) const {
  const TExParagraph& paragraph = Paragraph(pos.Paragraph);
  const int offset = std::clamp(pos.Offset, 0, paragraph.Length());
  int line = 0;
  // Takes the first line whose end is not before the offset, so an offset at a wrap point belongs
  // to the line above. With lines at 0 and 20 in a 30-character paragraph, offset 20 gives X 20 on
  // the first line.
  while (line + 1 < paragraph.Count() && paragraph.LineStart(line) + paragraph.LineLength(line) < offset)
    ++line;
  return {offset - paragraph.LineStart(line), paragraph.FirstLine() + line};
}

TExTextPos TExEditStrings::TextEnd() const {
  // On an empty list this is the start of the empty paragraph, (0, 0).
  const int last = std::max(Count() - 1, 0);
  return {last, Paragraph(last).Length()};
}

// Editing

TExCaretPos TExEditStrings::InsertText(TExCaretPos at, std::u16string_view text) {
  return CaretFromParagraph(InsertText(CaretToParagraph(at), text));
}

TExTextPos TExEditStrings::RestoreText(TExTextPos at, std::u16string_view text) {
  // Single-line text is put back unchanged, line breaks included, whereas InsertText would keep
  // only its first line.
  if (FExEdit.IsMultiline())
    return InsertText(at, text);
  return InsertInLine(at, text);
}

TExTextPos TExEditStrings::InsertInLine(TExTextPos at, std::u16string_view text) {
  TExParagraph& paragraph = EditParagraph(at.Paragraph);
  const auto offset = static_cast<std::size_t>(std::clamp(at.Offset, 0, paragraph.Length()));
  paragraph.FText.insert(offset, text);
  LayOutEdited(at.Paragraph, static_cast<int>(offset), 0, static_cast<int>(text.size()));
  return {at.Paragraph, static_cast<int>(offset + text.size())};
}

TExTextPos TExEditStrings::InsertText(TExTextPos at, std::u16string_view text) {
  const TExLineBreak lineBreak = FindLineBreak(text);
  // A single-line store takes the first line of the text only; what follows the caret stays where it is.
  if (!lineBreak || !FExEdit.IsMultiline())
    return InsertInLine(at, text.substr(0, lineBreak.Position));
  const int index = at.Paragraph;
  TExParagraph& paragraph = EditParagraph(index);
  const auto offset = static_cast<std::size_t>(std::clamp(at.Offset, 0, paragraph.Length()));
  // Example: for the paragraph "abXY", caret offset 2 and text "1\r\n2\r\n3", the paragraph
  // becomes "ab1", the pieces "2" and "3" follow it, and the last piece becomes "3XY".
  std::u16string tail = paragraph.FText.substr(offset);
  const std::u16string_view head = text.substr(0, lineBreak.Position);
  paragraph.FText.replace(offset, std::u16string::npos, head);
  std::vector<std::u16string> pieces = SplitAtEveryBreak(text.substr(lineBreak.Position + lineBreak.Length));
  // The end is taken before the tail is appended, so it falls at the end of the inserted text: two
  // paragraphs on, at offset 1 in the example.
  const TExTextPos end{index + static_cast<int>(pieces.size()), static_cast<int>(pieces.back().size())};
  pieces.back() += tail;

  // For the layout, the tail after the caret was replaced by the head of the text.
  LayOutEdited(index, static_cast<int>(offset), static_cast<int>(tail.size()), static_cast<int>(head.size()));
  std::vector<TExParagraph> added;
  added.reserve(pieces.size());
  for (std::u16string& piece : pieces) {
    added.push_back(TExParagraph(std::move(piece)));
    LayOut(added.back());
  }
  // The new paragraphs are laid out before they are inserted, all in one step after the edited
  // paragraph.
  FParagraphs.insert(FParagraphs.begin() + index + 1, std::make_move_iterator(added.begin()),
                     std::make_move_iterator(added.end()));
  ParagraphsInserted(index + 1, static_cast<int>(added.size()));
  UpdateParagraphStarts(index);
  return end;
}

std::u16string TExEditStrings::TextBetween(TExTextPos from, TExTextPos to) const {
  if (to <= from)
    return {};
  const std::u16string& first = Paragraph(from.Paragraph).Text();
  if (from.Paragraph == to.Paragraph)
    return first.substr(static_cast<std::size_t>(from.Offset),
                        static_cast<std::size_t>(to.Offset - from.Offset));
  // Whole paragraphs in between are joined with CRLF, as Text does.
  std::u16string text = first.substr(static_cast<std::size_t>(from.Offset));
  for (int index = from.Paragraph + 1; index < to.Paragraph; ++index)
    text.append(u"\r\n").append(Paragraph(index).Text());
  text.append(u"\r\n").append(Paragraph(to.Paragraph).Text().substr(0, static_cast<std::size_t>(to.Offset)));
  return text;
}

void TExEditStrings::RemoveText(TExTextPos from, TExTextPos to) {
  if (to <= from)
    return;
  TExParagraph& first = EditParagraph(from.Paragraph);
  if (from.Paragraph == to.Paragraph) {
    first.FText.erase(static_cast<std::size_t>(from.Offset),
                      static_cast<std::size_t>(to.Offset - from.Offset));
    LayOutEdited(from.Paragraph, from.Offset, to.Offset - from.Offset, 0);
    return;
  }
  const int removed = first.Length() - from.Offset;
  const std::u16string_view rest = Paragraph(to.Paragraph).Text();
  // rest views the text of the `to` paragraph, which must still exist while it is copied; the
  // merged paragraphs are erased only after the replace.
  first.FText.replace(static_cast<std::size_t>(from.Offset), std::u16string::npos,
                      rest.substr(static_cast<std::size_t>(to.Offset)));
  // For the layout, the first paragraph lost its tail and gained the text after to's offset.
  LayOutEdited(from.Paragraph, from.Offset, removed, static_cast<int>(rest.size()) - to.Offset);
  FParagraphs.erase(FParagraphs.begin() + from.Paragraph + 1, FParagraphs.begin() + to.Paragraph + 1);
  ParagraphsRemoved(from.Paragraph + 1, to.Paragraph - from.Paragraph);
  UpdateParagraphStarts(from.Paragraph);
}

// Layout

void TExEditStrings::ReformatParagraph(int index) {
  LayOut(EditParagraph(index));
  ParagraphLengthChanged(index);
  UpdateParagraphStarts(index);
}

void TExEditStrings::LayOutEdited(int index, int offset, int removed, int inserted) {
  TExParagraph& paragraph = EditParagraph(index);
  const int lines = paragraph.Count();
  LayOutAfterEdit(paragraph, offset, removed, inserted);
  ParagraphLengthChanged(index);
  // Typing mostly keeps a paragraph's number of lines: then the lines after it keep their numbers.
  if (paragraph.Count() != lines)
    UpdateParagraphStarts(index);
}

void TExEditStrings::UpdateParagraphStarts(int index) {
  // Each paragraph's first display line follows the previous paragraph's last; paragraphs before
  // index keep their numbers.
  for (auto paragraph = FParagraphs.begin() + std::max(index, 0); paragraph != FParagraphs.end(); ++paragraph)
    paragraph->FPCount =
        paragraph == FParagraphs.begin() ? 0 : (paragraph - 1)->FirstLine() + (paragraph - 1)->Count();
  FExEdit.LineStartsChanged();
}

void TExEditStrings::ReformatAll() {
  for (TExParagraph& paragraph : FParagraphs)
    LayOut(paragraph);
  FindLongestLine();
  UpdateParagraphStarts(0);
}

int TExEditStrings::CutString(std::u16string_view text, int fit) {
  const int length = static_cast<int>(text.size());
  // fit is kept below the length, so a line is never cut exactly at the text's end here.
  fit = std::clamp(fit, 0, std::max(length - 1, 0));
  int cut = fit;
  const std::size_t carriageReturn = text.substr(0, static_cast<std::size_t>(fit)).find(u'\r');
  // A CR before the fitting point ends the line right after that CR.
  if (carriageReturn != std::u16string_view::npos) {
    cut = static_cast<int>(carriageReturn) + 1;
  } else {
    // Otherwise the line is cut after the last blank before the fitting point, and a blank at
    // index 0 is not considered. Example: "hello world foo" with fit 13 is cut at 12, so the next
    // line starts at "foo". Without a blank, the cut stays at fit.
    for (int blank = fit - 1; blank >= 1; --blank) {
      if (IsEditBlank(text[static_cast<std::size_t>(blank)])) {
        cut = blank + 1;
        break;
      }
    }
  }
  // Every display line takes at least one character, so that laying out always ends, and never half of one.
  cut = std::max(cut, 1);
  if (SplitsSurrogatePair(text, static_cast<std::size_t>(cut)))
    cut += cut > 1 ? -1 : 1;
  return std::min(cut, length);
}

void TExEditStrings::LayOut(TExParagraph& paragraph) {
  // Without wrapping, a paragraph is a single line starting at 0.
  paragraph.FLineStarts.assign(1, 0);
  if (!FExEdit.WrapsLines())
    return;
  for (int next = NextLineStart(paragraph.FText, 0); next >= 0; next = NextLineStart(paragraph.FText, next))
    paragraph.FLineStarts.push_back(next);
}

void TExEditStrings::LayOutAfterEdit(TExParagraph& paragraph, int offset, int removed, int inserted) {
  if (!FExEdit.WrapsLines()) {
    paragraph.FLineStarts.assign(1, 0);
    return;
  }
  // A line's cut depends only on the text from its start on, as far as the line's width reaches. An edit can
  // therefore pull words back onto the line before it, and that one's width can reach the line before it
  // again, but no further: the layout starts over two lines before the edit's line.
  const std::vector<int> old = std::move(paragraph.FLineStarts);
  // editLine is the old line that holds the offset, and the starts up to editLine - 2 are kept.
  // Example: with old starts 0, 20, 40, 60, 80 and an edit at 65, editLine is 3, so 0 and 20 stay
  // and layout resumes at 20.
  const auto editLine = std::upper_bound(old.begin(), old.end(), offset) - old.begin() - 1;
  paragraph.FLineStarts.assign(old.begin(), old.begin() + std::max<std::ptrdiff_t>(editLine - 2, 0) + 1);
  // Behind the edit the text is the old one moved by delta: once a line starts where an old line started
  // there, every line after it is the old line moved as well.
  const int delta = inserted - removed;
  for (int next = NextLineStart(paragraph.FText, paragraph.FLineStarts.back()); next >= 0;
       next = NextLineStart(paragraph.FText, next)) {
    paragraph.FLineStarts.push_back(next);
    // A line that starts inside the inserted text cannot match an old one.
    if (next < offset + inserted)
      continue;
    // Example: with 3 characters inserted, delta is 3. A new start of 83 matches the old 80, and
    // the old starts after 80 are copied, each moved by 3.
    const auto same = std::lower_bound(old.begin(), old.end(), next - delta);
    if (same != old.end() && *same == next - delta) {
      for (auto moved = same + 1; moved != old.end(); ++moved)
        paragraph.FLineStarts.push_back(*moved + delta);
      return;
    }
  }
}

int TExEditStrings::NextLineStart(std::u16string_view text, int start) {
  const std::u16string_view rest = text.substr(static_cast<std::size_t>(start));
  if (rest.empty())
    return -1;
  // Measure a growing piece of the rest rather than the whole rest: a long paragraph is laid out in time
  // proportional to its length, not to its length times its number of lines.
  int fit = 0;
  // Probes of 64, 128, 256 and so on characters stop at the first piece that does not fit whole,
  // or at the whole rest.
  for (std::size_t probe = 64;; probe *= 2) {
    const std::u16string_view piece = rest.substr(0, probe);
    fit = FExEdit.CharsFitRight(FExEdit.WrapWidth(), piece, 0);
    if (fit < static_cast<int>(piece.size()) || piece.size() == rest.size())
      break;
  }
  // When everything fits and its width plus 2 stays under WrapLimit, the rest is the last line.
  if (fit >= static_cast<int>(rest.size()) && FExEdit.TextWidth(rest) + 2 < FExEdit.WrapLimit())
    return -1;
  const int next = start + CutString(rest, fit);
  // A cut at the text's end starts no new line.
  return next < static_cast<int>(text.size()) ? next : -1;
}

// The longest line: kept while lines are not wrapped, for the horizontal scroll limit.

void TExEditStrings::ParagraphsInserted(int first, int count) {
  // The longest paragraph moves down when the insertion lies at or before it; when the list held
  // nothing before, there is nothing to shift.
  if (Count() > count && FIdxMaxLen >= first)
    FIdxMaxLen += count;
  for (int index = first; index < first + count; ++index)
    ParagraphLengthChanged(index);
}

void TExEditStrings::ParagraphsRemoved(int first, int count) {
  // Paragraphs removed before the longest shift its index up; removing the longest itself calls
  // for a new search.
  if (FIdxMaxLen >= first + count)
    FIdxMaxLen -= count;
  else if (FIdxMaxLen >= first)
    FindLongestLine();
}

void TExEditStrings::ParagraphLengthChanged(int index) {
  if (FExEdit.WrapsLines())
    return;
  const int length = Paragraph(index).Length();
  if (index == FIdxMaxLen && length < FMaxLen) {
    // The longest line got shorter: another one may be the longest now.
    FindLongestLine();
  } else if (length >= FMaxLen) {
    FMaxLen = length;
    FIdxMaxLen = index;
  }
}

void TExEditStrings::FindLongestLine() {
  FMaxLen = 0;
  FIdxMaxLen = 0;
  if (FExEdit.WrapsLines())
    return;
  for (int index = 0; index < Count(); ++index) {
    // Only a strictly longer paragraph takes over, so among equals the first one stays.
    if (FParagraphs[static_cast<std::size_t>(index)].Length() > FMaxLen) {
      FMaxLen = FParagraphs[static_cast<std::size_t>(index)].Length();
      FIdxMaxLen = index;
    }
  }
}

const TExParagraph& TExEditStrings::EmptyParagraph() {
  // One shared empty paragraph serves every read of an empty list.
  static const TExParagraph empty({});
  return empty;
}
