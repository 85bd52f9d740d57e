// Writing 100 000 cues: the SubRip save and the "Advanced SubStation Alpha" export, the two
// conversions the convert-vs-ffmpeg script compares, and that export from a table in frame mode,
// where every start and end is turned into a time with the frame rate first.
#include <benchmark/benchmark.h>

#include "formats/exportcatalogue.h"
#include "formats/saving.h"
#include "model/timecode.h"

using namespace tivra;

namespace {

SubtitleDocument& BigDocument() {
  static SubtitleDocument* doc = [] {
    auto* d = new SubtitleDocument;
    d->cds.Reserve(100000);
    for (int i = 1; i <= 100000; ++i) {
      const QString text = (i % 10 == 0 ? QStringLiteral("<i>Cue number %1, first line</i>|second line")
                                        : QStringLiteral("Cue number %1, first line|second line")).arg(i);
      d->AppendCue(MsToTimeText(i * 3000LL), MsToTimeText(i * 3000LL + 2000), text, true);
    }
    return d;
  }();
  return *doc;
}

void BM_BuildSrtUtf(benchmark::State& state) {
  SubtitleDocument& doc = BigDocument();
  for (auto _ : state) benchmark::DoNotOptimize(BuildSrt(doc, SubtitleSlot::Main, QStringLiteral("UTF"), false).bytes.size());
}
BENCHMARK(BM_BuildSrtUtf)->Unit(benchmark::kMillisecond);

void BM_BuildSrtAnsi(benchmark::State& state) {
  SubtitleDocument& doc = BigDocument();
  for (auto _ : state) benchmark::DoNotOptimize(BuildSrt(doc, SubtitleSlot::Main, QStringLiteral("ANSI"), false).bytes.size());
}
BENCHMARK(BM_BuildSrtAnsi)->Unit(benchmark::kMillisecond);

void BM_ExportAss(benchmark::State& state) {
  SubtitleDocument& doc = BigDocument();
  for (auto _ : state)
    benchmark::DoNotOptimize(BuildExport(doc, QStringLiteral("Advanced SubStation Alpha")).bytes.size());
}
BENCHMARK(BM_ExportAss)->Unit(benchmark::kMillisecond);

void BM_ExportAssFromFrames(benchmark::State& state) {
  static SubtitleDocument* frames = [] {
    auto* d = new SubtitleDocument;
    d->setTimingMode(TimingMode::Frame);
    d->cds.Reserve(100000);
    for (int i = 1; i <= 100000; ++i)
      d->AppendCue(QString::number(i * 72LL), QString::number(i * 72LL + 48), QStringLiteral("Cue %1|second line").arg(i), true);
    return d;
  }();
  for (auto _ : state)
    benchmark::DoNotOptimize(BuildExport(*frames, QStringLiteral("Advanced SubStation Alpha")).bytes.size());
}
BENCHMARK(BM_ExportAssFromFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
