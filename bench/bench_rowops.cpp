// Row operations on large tables: one insert or delete in the middle of the table, and a range
// deletion of 10 000 rows. The counters show how often a grid would have been reset (a rebuild of
// the whole view) per operation; one-row edits must not reset at all, a range deletion once.
#include <benchmark/benchmark.h>

#include "editing/rowops.h"
#include "model/document.h"

using namespace tivra;

namespace {

class NullMessages : public Messages {
 public:
  void ShowLines(const QString&, MessageKind, const QString&, const QString&, const QString&) override {}
  void ShowMessage(const QString&, MessageKind, int, const QStringList&) override {}
};

class NullJournal : public DeletionJournal {
 public:
  void PushDeletion(int, const QString&, int, const QString&) override {}
};

// Counts what a grid model would have to do.
class CountingObserver : public TableObserver {
 public:
  void BeginInsertRow(int) override { ++rowCalls; }
  void EndInsertRow() override {}
  void BeginRemoveRow(int) override { ++rowCalls; }
  void EndRemoveRow() override {}
  void RowChanged(int) override {}
  void BeginReset() override { ++resets; }
  void EndReset() override {}
  long long resets = 0;
  long long rowCalls = 0;
};

void Fill(SubtitleDocument& doc, int rows) {
  doc.Reset();
  doc.setTimingMode(TimingMode::Time);
  doc.cds.Reserve(rows + 16);
  doc.showHide.Reserve(rows + 16);
  for (int i = 0; i < rows; ++i) {
    const qint64 start = qint64(i) * 3000;
    doc.AppendCue(MsToTimeText(start), MsToTimeText(start + 2000), QStringLiteral("Line %1|second line").arg(i),
                  /*bulk=*/true);
  }
  doc.cds.MergeChangeLog();
}

void BM_InsertAndDeleteOneRow(benchmark::State& state) {
  SubtitleDocument doc;
  Fill(doc, int(state.range(0)));
  NullMessages messages;
  NullJournal journal;
  RowOperations ops(doc, messages, &journal);
  CountingObserver observer;
  doc.cds.SetObserver(&observer);
  const int middle = doc.rowCount() / 2;
  for (auto _ : state) {
    doc.setCurrentRow(middle);
    ops.InsertAfter();
    ops.Delete(false);
    state.PauseTiming();
    doc.cds.MergeChangeLog();  // the log would otherwise grow with every iteration
    state.ResumeTiming();
  }
  state.counters["resets/op"] = benchmark::Counter(double(observer.resets) / double(state.iterations()));
  state.counters["showhide_ok"] = doc.showHide.Size() == doc.rowCount() + 1 && !doc.showHide.Stale();
  doc.cds.SetObserver(nullptr);
}
BENCHMARK(BM_InsertAndDeleteOneRow)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_RangeDelete10000(benchmark::State& state) {
  SubtitleDocument doc;
  NullMessages messages;
  NullJournal journal;
  RowOperations ops(doc, messages, &journal);
  CountingObserver observer;
  const int rows = int(state.range(0));
  const int first = rows > 10'000 ? rows / 2 - 5'000 : 2;
  const int last = rows > 10'000 ? first + 9'999 : rows;  // a 10 000-row table keeps its first cue
  for (auto _ : state) {
    state.PauseTiming();
    doc.cds.SetObserver(nullptr);
    Fill(doc, rows);
    doc.cds.SetObserver(&observer);
    state.ResumeTiming();
    ops.DeleteRange(first, last, false);
  }
  state.counters["resets/op"] = benchmark::Counter(double(observer.resets) / double(state.iterations()));
  state.counters["rowcalls/op"] = benchmark::Counter(double(observer.rowCalls) / double(state.iterations()));
  state.counters["showhide_ok"] = doc.showHide.Size() == doc.rowCount() + 1 && !doc.showHide.Stale();
  doc.cds.SetObserver(nullptr);
}
BENCHMARK(BM_RangeDelete10000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same range removed one row at a time, as a plain loop of single deletions would: the
// quadratic baseline the one-pass range deletion replaces.
void BM_RangeDelete10000RowByRow(benchmark::State& state) {
  SubtitleDocument doc;
  NullMessages messages;
  NullJournal journal;
  RowOperations ops(doc, messages, &journal);
  const int rows = int(state.range(0));
  const int first = rows > 10'000 ? rows / 2 - 5'000 : 2;
  const int count = rows > 10'000 ? 10'000 : rows - 1;
  for (auto _ : state) {
    state.PauseTiming();
    Fill(doc, rows);
    state.ResumeTiming();
    FreezeScope freeze(doc.cds);
    for (int i = 0; i < count; ++i) {
      doc.setCurrentRow(first);
      ops.Delete(false);
    }
  }
}
BENCHMARK(BM_RangeDelete10000RowByRow)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenSecondGap(benchmark::State& state) {
  SubtitleDocument doc;
  Fill(doc, int(state.range(0)));
  doc.secondLoaded = true;
  NullMessages messages;
  RowOperations ops(doc, messages);
  for (auto _ : state) {
    doc.setCurrentRow(1);
    ops.OpenSecondGap();
  }
}
BENCHMARK(BM_OpenSecondGap)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
