#pragma once
// The edit control's text engine: the text store, the caret, the selection, editing, undo and the clipboard,
// without a window. The control shows what the engine holds and turns keys and clicks into its operations;
// the engine tells the control through IExEditHost what changed.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ExEditActions.h"
#include "ExEditCmds.h"
#include "ExEditHost.h"
#include "ExEditStrings.h"

class TExEditor final : private IExEditFormat {
 public:
  TExEditor(IExEditHost& host, IExTextMetrics& metrics, IExEditClipboard& clipboard);

  const TExEditStrings& Strings() const { return FStrings; }
  const TExActionList& UndoList() const { return FUndoList; }

  // Settings.
  int GetMaxLength() const { return FMaxLength; }
  void SetMaxLength(int value);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  TExEditCharCase GetCharCase() const { return FCharCase; }
  void SetCharCase(TExEditCharCase value);
  bool HasPasswordChar() const { return FHasPasswordChar; }
  void SetHasPasswordChar(bool value) { FHasPasswordChar = value; }
  bool GetMultiline() const { return FMultiline; }
  void SetMultiline(bool value);
  bool GetWordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  bool GetNotifyUserChangeOnly() const { return FNotifyUserChangeOnly; }
  void SetNotifyUserChangeOnly(bool value) { FNotifyUserChangeOnly = value; }
  int GetMaxUndoLevel() const { return FUndoList.MaxUndo(); }
  void SetMaxUndoLevel(int value) { FUndoList.SetMaxUndo(value); }
  bool GetRightAlignedText() const { return FRightAlignedText; }
  void SetRightAlignedText(bool value) { FRightAlignedText = value; }
  bool GetModified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }
  // The tab key inserts a tab character.
  bool GetWantTabs() const { return FWantTabs; }
  void SetWantTabs(bool value) { FWantTabs = value; }

  // The view's geometry as far as the text depends on it: the text rectangle's sides and the margins (the
  // width lines wrap at), and how many lines fit the view.
  void SetTextArea(int left, int right, int leftMargin, int rightMargin);
  // Measuring changed (another font): every paragraph is laid out again; the caret keeps its text position.
  void MetricsChanged() { Relayout(); }
  void SetLinesInView(int value) { FLinesInView = value; }
  int GetLeftChar() const { return FLeftChar; }
  void SetLeftChar(int value) { FLeftChar = value; }
  int GetTopLine() const { return FTopLine; }
  void SetTopLine(int value) { FTopLine = value; }

  // The text. Set by code: CharCase applies, the undo history is cleared, the caret goes to the start.
  std::u16string GetText() const { return FStrings.Text(); }
  void SetText(const std::u16string& text);
  // Stores a text as it is, as a stored description gives it.
  void StoreText(const std::u16string& text);
  // A display line as the caret's pixel position needs it; raises EExEditorError for a line past the end.
  std::u16string_view CaretLine(int line) const;

  // The caret.
  TExCaretPos GetCaretXY() const { return FCaret; }
  int GetCaretX() const { return FCaret.X; }
  int GetCaretY() const { return FCaret.Y; }
  // A column past the end of a line goes on to the next line, a negative one back to the previous line.
  void SetCaretX(int value);
  // Clamped to the lines; the column to the new line's length.
  void SetCaretY(int value);
  // Moves the caret to a position (clamped to the text) and nothing else.
  void SetCaretXY(TExCaretPos caret);

  // Character indexes count each paragraph break as 2.
  TExCaretPos CaretFromChar(int index) const;
  int CharFromCaret(TExCaretPos caret) const;

  // The selection: the anchor stays where it began, the bounds are ordered.
  bool Selected() const { return FSelected; }
  TExCaretPos SelectionAnchor() const { return FSelStart; }
  TExCaretPos SelectionFirst() const { return FSelFirst; }
  TExCaretPos SelectionLast() const { return FSelLast; }
  void ExtendSelection(TExCaretPos to);
  void CollapseSelection();
  // Moves the anchor (and an empty selection) to the caret.
  void AnchorToCaret();
  void SelectAll();
  std::u16string GetSelText() const;
  std::u16string SelectedText() const { return GetSelText(); }
  int GetSelStart() const;
  void SetSelStart(int value);
  int GetSelLength() const { return static_cast<int>(GetSelText().size()); }
  void SetSelLength(int value);
  // Replaces the selection by text and selects it; undone as one step.
  void SetSelText(const std::u16string& text);

  // Editing by the user.
  void InsertTypedText(std::u16string text);
  void InsertAtCaret(const std::u16string& text);
  void DeleteSelection();
  void Backspace();
  void DeleteChar();
  void DeleteWordBefore();
  void DeleteToNextWord();
  TExCaretPos GetNextWord(TExCaretPos caret) const;
  TExCaretPos GetPrevWord(TExCaretPos position) const;

  void Undo();
  void ClearUndo() { FUndoList.Clear(); }
  bool CanUndo() const { return FUndoList.Count() > 0; }

  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();

  // Runs one of the commands of ExEditCmds.h; data is the text of the typing commands. Other codes do
  // nothing.
  void ExecuteCommand(int command, const std::u16string& data = {});
  // Bookmarks 0 to 9 remember a place in the text.
  void SetBookmark(int index);
  void GotoBookmark(int index);

 private:
  // IExEditFormat, for the store.
  bool IsMultiline() const override { return FMultiline; }
  bool WrapsLines() const override { return FMultiline && FWordWrap; }
  int WrapLimit() const override { return FTextRight - FRightMargin; }
  int WrapWidth() const override { return FTextRight - FTextLeft - FLeftMargin - FRightMargin; }
  int TextWidth(std::u16string_view text) override { return FMetrics.TextWidth(text); }
  int CharsFitRight(int width, std::u16string_view text, int start) override {
    return FMetrics.CharsFitRight(width, text, start);
  }
  void LineStartsChanged() override { FHost.ScrollRangeChanged(); }

  std::u16string ApplyCharCase(std::u16string text);
  TExTextPos CaretPos() const { return FStrings.CaretToParagraph(FCaret); }
  void MoveCaret(TExTextPos pos);
  void MoveCaret(TExCaretPos caret);
  void SetSelectionBounds(TExCaretPos first, TExCaretPos last);
  // Moves the anchor to the caret and empties the selection; true when that changed anything.
  bool SetAnchorToCaret();
  // Removes the selection whether read-only or not, recording it for undo.
  void RemoveSelection();
  void RemoveCharacters(TExTextPos from, TExTextPos to, TExActionType action);
  // Backspace and delete: the selection if there is one, else one character (or paragraph break) by the
  // given rule; true when something was removed.
  void DeleteAtCaret(bool (TExEditor::*removeCharacter)());
  bool RemoveBeforeCaret();
  bool RemoveAtCaret();
  // After backspace and delete, which may have removed nothing.
  void FinishEdit(bool removed);
  void RestoreText(const TExAction& action);
  // Re-stores the text after a change of how it is split or wrapped, keeping the caret's text position.
  void Relayout();
  // The movements of the commands: a plain one collapses the selection and brings the anchor along; an
  // extending one extends the selection from the anchor.
  void MovePlain(TExCaretPos caret);
  void MoveExtending(TExCaretPos caret);
  // Where setting CaretX to value puts the caret.
  TExCaretPos CaretAtColumn(int value) const;
  TExCaretPos LinesDown(int lines) const;
  TExCaretPos LineEnd(int line) const;
  void InsertLineBreak();
  bool HasRoomForOneMore() const;

  IExEditHost& FHost;
  IExTextMetrics& FMetrics;
  IExEditClipboard& FClipboard;
  TExEditStrings FStrings{*this};
  TExActionList FUndoList;

  int FMaxLength = 0;
  bool FReadOnly = false;
  TExEditCharCase FCharCase = TExEditCharCase::eecNormal;
  bool FHasPasswordChar = false;
  bool FMultiline = false;
  bool FWordWrap = false;
  bool FNotifyUserChangeOnly = true;
  bool FRightAlignedText = false;
  bool FModified = false;
  bool FWantTabs = false;
  std::array<std::optional<TExTextPos>, 10> FBookmarks;

  int FTextLeft = 0;
  int FTextRight = 0;
  int FLeftMargin = 1;
  int FRightMargin = 1;
  int FLinesInView = 1;
  int FLeftChar = 0;
  int FTopLine = 0;

  TExCaretPos FCaret;
  TExCaretPos FSelStart;  // the anchor
  TExCaretPos FSelFirst;
  TExCaretPos FSelLast;
  bool FSelected = false;
};
