// Drives the edit's text engine with random sequences of operations, single-line and multi-line, wrapped and
// not, and checks the store's and the selection's invariants after every step: paragraphs number their
// display lines without gaps, each paragraph's lines are the layout a fresh store gives its text, the caret
// and the selection lie inside the text in order, the text reads back as it was stored, and undoing every
// recorded edit restores the text the undo history started from.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "EditPlainHost.h"
#include "ExEditor.h"

// A failed check aborts, which the fuzzer reports as a crash with the input that caused it.
#define FUZZ_CHECK(condition) CheckThat((condition), #condition)

namespace {

void CheckThat(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

class TInput {
 public:
  TInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}
  bool Empty() const { return FPos >= FSize; }
  std::uint8_t Byte() { return FPos < FSize ? FData[FPos++] : 0; }
  int Small() { return static_cast<int>(Byte() % 24) - 4; }
  // A short text of characters that matter to the engine: letters, blanks, every kind of line break and a
  // surrogate pair.
  std::u16string Text() {
    static const std::u16string pieces[] = {u"a",  u"b",    u"Cd",           u" ",  u"\t", u"\r",
                                            u"\n", u"\r\n", u"\xD83D\xDE00", u"xyz"};
    std::u16string text;
    for (int count = Byte() % 8; count > 0; --count)
      text += pieces[Byte() % std::size(pieces)];
    return text;
  }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FPos = 0;
};

bool Before(TExCaretPos a, TExCaretPos b) {
  return a.Y < b.Y || (a.Y == b.Y && a.X < b.X);
}

void CheckCaretInText(const TExEditStrings& strings, TExCaretPos caret) {
  FUZZ_CHECK(caret.Y >= 0 && caret.Y < strings.ParagraphCount());
  FUZZ_CHECK(caret.X >= 0 && caret.X <= static_cast<int>(strings.Line(caret.Y).size()));
}

void CheckInvariants(const TExEditor& edit, bool multiline, bool wrap, int columns) {
  const TExEditStrings& strings = edit.Strings();
  FUZZ_CHECK(multiline || strings.Count() <= 1);
  int line = 0;
  // An empty store reads as one empty paragraph.
  for (int index = 0; index < std::max(strings.Count(), 1); ++index) {
    const TExParagraph& paragraph = strings.Paragraph(index);
    FUZZ_CHECK(paragraph.FirstLine() == line);
    FUZZ_CHECK(paragraph.LineStart(0) == 0);
    for (int inner = 1; inner < paragraph.Count(); ++inner)
      FUZZ_CHECK(paragraph.LineStart(inner) > paragraph.LineStart(inner - 1) &&
                 paragraph.LineStart(inner) < paragraph.Length());
    FUZZ_CHECK(wrap || paragraph.Count() == 1);
    line += paragraph.Count();
  }
  FUZZ_CHECK(strings.ParagraphCount() == line);

  CheckCaretInText(strings, edit.GetCaretXY());
  CheckCaretInText(strings, edit.SelectionAnchor());
  CheckCaretInText(strings, edit.SelectionFirst());
  CheckCaretInText(strings, edit.SelectionLast());
  FUZZ_CHECK(!Before(edit.SelectionLast(), edit.SelectionFirst()));
  FUZZ_CHECK(edit.SelectionAnchor() == edit.SelectionFirst() ||
             edit.SelectionAnchor() == edit.SelectionLast());
  FUZZ_CHECK(edit.Selected() == (strings.CaretToParagraph(edit.SelectionFirst()) !=
                                 strings.CaretToParagraph(edit.SelectionLast())));
  FUZZ_CHECK(static_cast<int>(edit.GetText().size()) == strings.TextLength());

  // Stored again, the text gives the same paragraphs laid out the same way.
  TEditFixedFormat layout(multiline, wrap, columns);
  TExEditStrings fresh(layout);
  fresh.SetText(edit.GetText());
  FUZZ_CHECK(fresh.Text() == edit.GetText());
  FUZZ_CHECK(fresh.ParagraphCount() == strings.ParagraphCount());
  for (int index = 0; index < strings.ParagraphCount(); ++index)
    FUZZ_CHECK(fresh.Line(index) == strings.Line(index));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TInput input(data, size);
  const std::uint8_t setup = input.Byte();
  const bool multiline = (setup & 1) != 0;
  const bool wrap = (setup & 2) != 0;
  int columns = 3 + (setup >> 2) % 12;

  TEditPlainHost host;
  TExEditFixedMetrics metrics;
  TExEditor edit(host, metrics, host);
  edit.SetTextArea(0, columns * 8 + 2, 1, 1);
  edit.SetMultiline(multiline);
  edit.SetWordWrap(wrap);
  std::u16string undoBase = edit.GetText();

  while (!input.Empty()) {
    switch (input.Byte() % 23) {
      case 0:
      case 1:
        edit.InsertTypedText(input.Text().substr(0, 2));
        break;
      case 2:
        edit.Backspace();
        break;
      case 3:
        edit.DeleteChar();
        break;
      case 4:
        edit.SetSelStart(input.Small() * 2);
        break;
      case 5:
        edit.SetSelLength(input.Small());
        break;
      case 6: {
        const int x = input.Small();
        edit.SetCaretXY({x, input.Small()});
        edit.ExtendSelection(edit.GetCaretXY());
        break;
      }
      case 7:
        edit.CollapseSelection();
        break;
      case 8:
        edit.SelectAll();
        break;
      case 9:
        host.Clipboard = input.Text();
        edit.PasteFromClipboard();
        break;
      case 10:
        edit.CopyToClipboard();
        break;
      case 11:
        edit.CutToClipboard();
        break;
      case 12:
        edit.Undo();
        break;
      case 13:
        edit.SetText(input.Text());
        break;
      case 14:
        edit.SetCaretX(edit.GetCaretX() + input.Small() / 4);
        edit.AnchorToCaret();
        break;
      case 15:
        edit.SetCaretY(edit.GetCaretY() + input.Small() / 4);
        edit.AnchorToCaret();
        break;
      case 16:
        edit.SetSelText(input.Text());
        break;
      case 17:
        edit.DeleteWordBefore();
        break;
      case 18:
        edit.DeleteToNextWord();
        break;
      case 19:
        edit.SetCharCase(static_cast<TExEditCharCase>(input.Byte() % 3));
        edit.SetMaxLength(input.Byte() % 4 == 0 ? input.Byte() % 40 : 0);
        break;
      case 20:
        edit.SetReadOnly(!edit.GetReadOnly());
        break;
      case 22: {
        // Every command code the key table binds, and a few it does not.
        const int command = input.Byte() < 128 ? 1 + input.Byte() % 12 : 100 + input.Byte() % 120;
        const bool wantTabs = (input.Byte() & 1) != 0;
        edit.SetWantTabs(wantTabs);
        edit.ExecuteCommand(command, input.Text().substr(0, 2));
        break;
      }
      case 21:
        columns = 3 + input.Byte() % 12;
        edit.SetTextArea(0, columns * 8 + 2, 1, 1);
        break;
    }
    // An empty history starts from the text as it is now.
    if (!edit.CanUndo())
      undoBase = edit.GetText();
    CheckInvariants(edit, multiline, wrap, columns);
  }

  edit.SetReadOnly(false);
  while (edit.CanUndo()) {
    edit.Undo();
    CheckInvariants(edit, multiline, wrap, columns);
  }
  FUZZ_CHECK(edit.GetText() == undoBase);
  return 0;
}
