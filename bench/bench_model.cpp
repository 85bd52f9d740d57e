// Filling the table through the public row API ("A" notifications, marks, show/hide list).
// Time per row must stay flat between 10 000 and 100 000 rows. Also the frame <-> time
// conversions on their own and the mode switch of a 100 000-cue table that runs them per row.
#include <benchmark/benchmark.h>

#include "model/document.h"

using namespace tivra;

static void BM_FillTable(benchmark::State& state) {
  const int rows = int(state.range(0));
  QStringList texts;
  for (int i = 0; i < 16; ++i)
    texts << QStringLiteral("<i>Árvíztűrő tükörfúrógép %1</i>|második sor egy kicsit hosszabb szöveggel").arg(i);
  for (auto _ : state) {
    SubtitleDocument doc;
    doc.cds.Reserve(rows);
    for (int r = 0; r < rows; ++r) {
      const qint64 start = qint64(r) * 2000;
      doc.AppendCue(MsToTimeText(start), MsToTimeText(start + 1500), texts[r % 16], true);
    }
    doc.RecountMarks();
    benchmark::DoNotOptimize(doc.showHide.Size());
  }
  state.counters["ns_per_row"] =
      benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FillTable)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

static void BM_EditTimes(benchmark::State& state) {
  const int rows = int(state.range(0));
  SubtitleDocument doc;
  for (int r = 0; r < rows; ++r) doc.AppendCue(MsToTimeText(r * 2000), MsToTimeText(r * 2000 + 1500), "a|b", true);
  doc.cds.MergeChangeLog();
  int r = 1;
  for (auto _ : state) {
    doc.SetTimes(r, MsToTimeText((r - 1) * 2000 + 10), MsToTimeText((r - 1) * 2000 + 1400));
    r = r % rows + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EditTimes)->Arg(10'000)->Arg(100'000);

// One conversion each way per item, over the times and frames of about three hours.
static void BM_FrameConversions(benchmark::State& state) {
  const FrameRate rate = FrameRate::FromText(u"23,976");
  qint64 i = 0;
  for (auto _ : state) {
    const qint64 ms = (i * 7919) % 10'000'000;
    benchmark::DoNotOptimize(MsToFrames(ms, rate));
    benchmark::DoNotOptimize(FramesToMs(ms / 41, rate));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameConversions);

// Time -> frames -> time over 100 000 cues at 23,976 fps.
static void BM_SwitchTimingMode(benchmark::State& state) {
  SubtitleDocument doc;
  doc.cds.Reserve(100'000);
  for (int r = 0; r < 100'000; ++r) doc.AppendCue(MsToTimeText(r * 2000LL + 7), MsToTimeText(r * 2000LL + 1500), "a|b", true);
  for (auto _ : state) {
    doc.ConvertTimingMode(TimingMode::Frame);
    doc.ConvertTimingMode(TimingMode::Time);
  }
  state.counters["ns_per_row"] = benchmark::Counter(2.0 * 100'000, benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_SwitchTimingMode)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
