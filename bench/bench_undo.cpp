// Undo of one edit must cost the same on a small and on a big table: it reverts one log entry
// and updates only the touched row's show/hide entry and marks, never rescanning the table.
// Compare the 1000-row and the 100000-row figures.
#include <benchmark/benchmark.h>

#include "model/document.h"
#include "model/undo.h"

namespace {

void FillDocument(tivra::SubtitleDocument& doc, int rows) {
  doc.NewSubtitle(tivra::TimingMode::Time);
  doc.cds.Clear();
  doc.ResetShowHideList();
  doc.cds.Reserve(rows);
  for (int r = 1; r <= rows; ++r)
    doc.AppendCue(tivra::MsToTimeText(qint64(r) * 2000), tivra::MsToTimeText(qint64(r) * 2000 + 1500),
                  QStringLiteral("Cue number %1|second line").arg(r), true);
  doc.ClearUndo();
}

// One text edit and its undo per iteration, so the table stays the same size throughout.
void BM_UndoOneTextEdit(benchmark::State& state) {
  tivra::SubtitleDocument doc;
  FillDocument(doc, int(state.range(0)));
  const int row = doc.rowCount() / 2;
  for (auto _ : state) {
    doc.StoreCueText(row, QStringLiteral("Edited text|with two lines"));
    benchmark::DoNotOptimize(tivra::Undo(doc, nullptr));
  }
  state.SetLabel(std::to_string(doc.rowCount()) + " rows");
}
BENCHMARK(BM_UndoOneTextEdit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_UndoOneTimeEdit(benchmark::State& state) {
  tivra::SubtitleDocument doc;
  FillDocument(doc, int(state.range(0)));
  const int row = doc.rowCount() / 2;
  const QString start = doc.cds.Get(row, tivra::Field::Kezdes);
  for (auto _ : state) {
    doc.SetTimes(row, start, QStringLiteral("23:00:00,000"));
    benchmark::DoNotOptimize(tivra::Undo(doc, nullptr));
  }
}
BENCHMARK(BM_UndoOneTimeEdit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
