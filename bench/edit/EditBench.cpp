// Typing and pasting into a multi-line edit that wraps at 400 pixels (fixed metrics, 8 pixels a character):
// 10,000 characters typed one by one into an empty text, at the start and in the middle of a 1 MB text, and
// as one paragraph that grows to 10,000 characters; and one paste of 1 MB. A keystroke lays out the paragraph
// it changes, so typing into short paragraphs should cost the same whatever the length of the text around
// them.

#include <benchmark/benchmark.h>

#include <string>

#include "EditPlainHost.h"
#include "ExEditor.h"

namespace {

struct TWrappingEdit {
  TEditPlainHost Host;
  TExEditFixedMetrics Metrics;
  TExEditor Edit{Host, Metrics, Host};
  TWrappingEdit() {
    Edit.SetTextArea(0, 400, 1, 1);
    Edit.SetMultiline(true);
    Edit.SetWordWrap(true);
  }
};

constexpr int kTyped = 10000;
constexpr std::size_t kLargeText = 1 << 20;

// Prose-like text: words of 2 to 9 letters, a line break about every 70 characters when asked for.
std::u16string Prose(std::size_t length, bool lineBreaks) {
  std::u16string text;
  text.reserve(length);
  unsigned seed = 12345;
  std::size_t lineLength = 0;
  while (text.size() < length) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t word = 2 + (seed >> 16) % 8;
    text.append(word, static_cast<char16_t>(u'a' + (seed >> 8) % 26));
    lineLength += word + 1;
    if (lineBreaks && lineLength > 70) {
      text += u"\r\n";
      lineLength = 0;
    } else {
      text += u' ';
    }
  }
  text.resize(length);
  return text;
}

void TypeInto(benchmark::State& state, const std::u16string& existing, int at, bool lineBreaks) {
  const std::u16string typed = Prose(kTyped, lineBreaks);
  for (auto _ : state) {
    state.PauseTiming();
    TWrappingEdit edit;
    edit.Edit.SetText(existing);
    edit.Edit.SetSelStart(at);
    state.ResumeTiming();
    for (std::size_t index = 0; index < typed.size(); ++index) {
      // A CR LF is typed as the one key that breaks the line.
      if (typed[index] == u'\n')
        continue;
      edit.Edit.InsertTypedText(std::u16string(1, typed[index]));
    }
    benchmark::DoNotOptimize(edit.Edit.GetCaretXY());
  }
  state.SetItemsProcessed(state.iterations() * kTyped);
}

void PasteLargeText(benchmark::State& state) {
  const std::u16string text = Prose(kLargeText, true);
  for (auto _ : state) {
    state.PauseTiming();
    TWrappingEdit edit;
    edit.Host.Clipboard = text;
    state.ResumeTiming();
    edit.Edit.PasteFromClipboard();
    benchmark::DoNotOptimize(edit.Edit.Strings().ParagraphCount());
  }
}

const std::u16string& LargeText() {
  static const std::u16string text = Prose(kLargeText, true);
  return text;
}

const bool Registered = [] {
  benchmark::RegisterBenchmark("Type10000/IntoEmptyText", TypeInto, std::u16string(), 0, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Type10000/AtStartOf1MB", TypeInto, LargeText(), 0, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Type10000/InMiddleOf1MB", TypeInto, LargeText(),
                               static_cast<int>(kLargeText / 2), true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Type10000/AsOneParagraph", TypeInto, std::u16string(), 0, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Type10000/AsOneParagraphAtStartOf1MB", TypeInto, LargeText(), 0, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Paste1MB", PasteLargeText)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
