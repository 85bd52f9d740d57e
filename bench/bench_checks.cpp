// The quality checks inside the editor, without the file and the JSON around them: the overlap
// check and repair and every problem list on 100 000 cues with problems at fixed intervals (the
// same pattern as bench/make_dirty_srt.py), each of which must finish well under a second; and the
// colour rule over one screen of the grid (40 rows × 7 columns, every switch on), which runs on
// every paint and must stay far below a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "checks/colouring.h"
#include "checks/overlap.h"
#include "checks/problemlists.h"
#include "model/document.h"

using namespace tivra;

namespace {

// Every 7th cue overlaps the one before, every 11th touches it, every 13th lasts 300 ms, every
// 17th is empty, every 19th has a line of 45 letters, every 23rd three lines, every 29th packs 60
// letters into 700 ms.
void FillDirty(SubtitleDocument& doc, int rows) {
  doc.Reset();
  doc.setTimingMode(TimingMode::Time);
  doc.cds.Reserve(rows + 16);
  doc.showHide.Reserve(rows + 16);
  qint64 t = 1000, prevEnd = 0;
  for (int i = 1; i <= rows; ++i) {
    qint64 start = t, length = 700;
    QString text = QStringLiteral("alma körte szőlő öröm|tűz hegy víz");
    if (i % 7 == 0) start = prevEnd - 200;
    else if (i % 11 == 0) start = prevEnd;
    if (i % 13 == 0) length = 300;
    if (i % 17 == 0) text.clear();
    else if (i % 19 == 0) text = QString(45, QLatin1Char('x')) + QStringLiteral("|fut lát");
    else if (i % 23 == 0) text = QStringLiteral("a és hogy|nem igen az|csillag fut lát");
    else if (i % 29 == 0) text = QString(30, QLatin1Char('y')) + QLatin1Char('|') + QString(30, QLatin1Char('z'));
    doc.AppendCue(MsToTimeText(start), MsToTimeText(start + length), text, /*bulk=*/true);
    prevEnd = start + length;
    t += 850;
  }
  doc.cds.MergeChangeLog();
  doc.ClearUndo();
}

class NullMessages : public Messages {
 public:
  void ShowLines(const QString&, MessageKind, const QString&, const QString&, const QString&) override {}
  void ShowMessage(const QString&, MessageKind, int, const QStringList&) override {}
};

constexpr int kRows = 100'000;

// The check only lists, so the same document serves every iteration.
void BM_OverlapCheck(benchmark::State& state) {
  SubtitleDocument doc;
  FillDirty(doc, kRows);
  NullMessages messages;
  OverlapOptions options;
  options.stats = true;
  for (auto _ : state) benchmark::DoNotOptimize(RunOverlapCheck(doc, options, &messages).overlaps);
  state.counters["listLines"] = double(doc.LBhiba.size());
}
BENCHMARK(BM_OverlapCheck)->Unit(benchmark::kMillisecond);

// The repair changes the table: each iteration starts from a fresh copy (not timed).
void BM_OverlapRepairMinLength(benchmark::State& state) {
  NullMessages messages;
  OverlapOptions options;
  options.repair = options.minLength = options.bigStep = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<SubtitleDocument>();
    FillDirty(*doc, kRows);
    state.ResumeTiming();
    benchmark::DoNotOptimize(RunOverlapCheck(*doc, options, &messages).errors);
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OverlapRepairMinLength)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RepairOverlapsMiddle(benchmark::State& state) {
  NullMessages messages;
  for (auto _ : state) {
    state.PauseTiming();
    auto doc = std::make_unique<SubtitleDocument>();
    FillDirty(*doc, kRows);
    state.ResumeTiming();
    benchmark::DoNotOptimize(RepairOverlaps(*doc, RepairStrategy::Middle, &messages));
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RepairOverlapsMiddle)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ProblemList(benchmark::State& state) {
  SubtitleDocument doc;
  FillDirty(doc, kRows);
  NullMessages messages;
  const auto kind = ProblemList(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(RunProblemList(doc, kind, 40, &messages).count);
  state.counters["listed"] = double(RunProblemList(doc, kind, 40, &messages).count);
}
BENCHMARK(BM_ProblemList)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("kind")
    ->DenseRange(int(ProblemList::HalfSecond), int(ProblemList::OneWord));

// One paint of a screen: every cell of 40 rows asks for its colour with every switch on.
void BM_CellColourScreen(benchmark::State& state) {
  SubtitleDocument doc;
  FillDirty(doc, 1000);
  ColourSwitches all;
  all.overThreshold = all.overTwoLines = all.shortCues = true;
  all.readingMs = 40;
  const ColourColumn columns[] = {ColourColumn::Sorszam, ColourColumn::Pause,    ColourColumn::Kezdes,
                                  ColourColumn::Befejezes, ColourColumn::Duration, ColourColumn::Szoveg,
                                  ColourColumn::Szoveg2};
  int first = 1;
  for (auto _ : state) {
    quint32 mix = 0;
    for (int row = first; row < first + 40; ++row)
      for (ColourColumn c : columns) mix += CellColour(doc, row, c, all).value_or(0);
    benchmark::DoNotOptimize(mix);
    first = first % 900 + 40;  // scroll on, so each paint sees other rows
  }
  state.counters["cells"] = benchmark::Counter(double(state.iterations()) * 280, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CellColourScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
