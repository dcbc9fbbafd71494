#pragma once
// The edit's text store. The text is a list of paragraphs (the text between line breaks); each paragraph is
// laid out into display lines, which are what the view shows one below the other. A display line is a slice
// of its paragraph's text, so the lines of a paragraph joined are always exactly its text.
//
// Without wrapping every paragraph is one display line. With wrapping a paragraph is cut where its text no
// longer fits the width the edit gives; only the paragraph an edit touches is laid out again.

#include <string>
#include <string_view>
#include <vector>

#include "ExEditTypes.h"

// What the store asks its edit when it lays paragraphs out.
class IExEditFormat {
 public:
  virtual ~IExEditFormat() = default;
  // A multi-line store splits text at line breaks into paragraphs; a single-line store keeps one paragraph.
  virtual bool IsMultiline() const = 0;
  // Paragraphs are cut into several display lines (a multi-line edit with word wrap).
  virtual bool WrapsLines() const = 0;
  // A remaining text is cut again while its width plus 2 reaches this x: the text rectangle's right side
  // less the right margin.
  virtual int WrapLimit() const = 0;
  // The width a display line is fitted into: the text rectangle's width less both margins.
  virtual int WrapWidth() const = 0;
  virtual int TextWidth(std::u16string_view text) = 0;
  // How many characters of text from column start fit width.
  virtual int CharsFitRight(int width, std::u16string_view text, int start) = 0;
  // The number or the starts of the display lines changed: the scroll range follows them.
  virtual void LineStartsChanged() = 0;
};

class TExParagraph {
 public:
  const std::u16string& Text() const { return FText; }
  int Length() const { return static_cast<int>(FText.size()); }
  // Display lines: at least one, the last possibly empty.
  int Count() const { return static_cast<int>(FLineStarts.size()); }
  std::u16string_view Line(int index) const;
  int LineStart(int index) const { return FLineStarts[static_cast<std::size_t>(index)]; }
  int LineLength(int index) const;
  // The number of this paragraph's first display line in the whole text.
  int FirstLine() const { return FPCount; }

 private:
  friend class TExEditStrings;
  explicit TExParagraph(std::u16string text) : FText(std::move(text)) {}

  std::u16string FText;
  std::vector<int> FLineStarts{0};
  int FPCount = 0;
};

using TExParagraphList = std::vector<TExParagraph>;

// A display line as a paragraph and the line's index in it.
struct TExLineInParagraph {
  int Paragraph = 0;
  int Line = 0;
};

class TExEditStrings {
 public:
  explicit TExEditStrings(IExEditFormat& format) : FExEdit(format) {}

  // The store as a list of strings, one per paragraph. Count is 0 only after Clear; every other reading
  // treats an empty store as one empty paragraph, so that the caret always has a line.
  int Count() const { return static_cast<int>(FParagraphs.size()); }
  const std::u16string& Strings(int index) const { return Paragraph(index).Text(); }
  void Put(int index, std::u16string text);
  int Add(std::u16string text);
  void Insert(int index, std::u16string text);
  void Delete(int index);
  void Exchange(int first, int second);
  void Clear();
  void AddStrings(const std::vector<std::u16string>& strings);
  // The index of the first paragraph equal to text, or -1.
  int Find(std::u16string_view text) const;

  // The paragraphs joined by CR LF, without a break after the last.
  std::u16string Text() const;
  // Replaces the whole text: a multi-line store splits it at CR LF, lone CR and lone LF (a CR LF at the very
  // end adds an empty last paragraph, a lone CR or LF there does not); a single-line store keeps it as is.
  void SetText(std::u16string_view text);
  // The length of Text, each paragraph break counted as 2.
  int TextLength() const;

  // Display lines over the whole text.
  int ParagraphCount() const;
  std::u16string_view Line(int index) const;
  // Stores a display line back: its paragraph's text takes it in place of the old line and is laid out
  // again. Raises EExEditorError for a line that does not exist.
  void SetLine(int index, std::u16string_view text);

  // The paragraph that holds display line `line`, and the line's index in it; paragraph 0, line 0 when no
  // paragraph holds it.
  TExLineInParagraph IndexToParagraph(int line) const;
  const TExParagraph& Paragraph(int index) const;
  // Caret position to text position; the offset is clamped to the paragraph.
  TExTextPos CaretToParagraph(TExCaretPos caret) const;
  // Text position to caret position; an offset at a wrap point lies at the end of the earlier display line.
  TExCaretPos CaretFromParagraph(TExTextPos pos) const;
  // The first and last places of the text.
  TExTextPos TextStart() const { return {}; }
  TExTextPos TextEnd() const;

  // Inserts text at a place and returns the place just after it. A line break in a multi-line store starts a
  // new paragraph; a single-line store takes only the part before the first line break and keeps the rest of
  // its line.
  TExTextPos InsertText(TExTextPos at, std::u16string_view text);
  TExCaretPos InsertText(TExCaretPos at, std::u16string_view text);
  // Puts text back that TextBetween took out: a single-line store takes it whole, line breaks included, since
  // its one line may hold them.
  TExTextPos RestoreText(TExTextPos at, std::u16string_view text);
  // The text between two places (from not after to), paragraphs joined by CR LF; and removing it.
  std::u16string TextBetween(TExTextPos from, TExTextPos to) const;
  void RemoveText(TExTextPos from, TExTextPos to);

  // Layout.
  void ReformatParagraph(int index);
  void UpdateParagraphStarts(int index);
  void ReformatAll();
  // How many characters of text make the first display line when `fit` of them fit the width.
  static int CutString(std::u16string_view text, int fit);
  // The longest display line while lines are not wrapped: the horizontal scroll limit.
  int LongestLineLength() const { return FMaxLen; }
  int LongestLineParagraph() const { return FIdxMaxLen; }

 private:
  TExParagraph& EditParagraph(int index);
  void EnsureParagraph();
  void CheckParagraphIndex(int index, bool allowEnd) const;
  // Inserts text into one paragraph as it is.
  TExTextPos InsertInLine(TExTextPos at, std::u16string_view text);
  // Lays out a paragraph after `removed` characters at `offset` were replaced by `inserted` ones; the line
  // numbers after it move only when its number of lines changed.
  void LayOutEdited(int index, int offset, int removed, int inserted);
  // Lays out one paragraph, whole or again after such an edit, without touching the others' line numbers.
  void LayOut(TExParagraph& paragraph);
  void LayOutAfterEdit(TExParagraph& paragraph, int offset, int removed, int inserted);
  // Where the display line after the one starting at `start` starts, or -1 when that one is the last.
  int NextLineStart(std::u16string_view text, int start);
  void ParagraphsInserted(int first, int count);
  void ParagraphsRemoved(int first, int count);
  void ParagraphLengthChanged(int index);
  void FindLongestLine();
  static const TExParagraph& EmptyParagraph();

  IExEditFormat& FExEdit;
  TExParagraphList FParagraphs;
  int FMaxLen = 0;
  int FIdxMaxLen = 0;
};
