// The phases of reading and writing a large SubRip file, one at a time, so that a change to one
// of them shows in its own figure: decoding, walking the line list, the whole read into the
// table, the SubRip save and the "Advanced SubStation Alpha" export.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "formats/exportcatalogue.h"
#include "formats/saving.h"
#include "formats/subtitleload.h"
#include "formats/textdecode.h"
#include "model/document.h"
#include "model/timecode.h"

using namespace tivra;

namespace {

// 100 000 two-line cues with Hungarian letters and every fifth in italics, as UTF-8 with CR LF.
QByteArray LargeSubRip(bool bom) {
  static const char* words[] = {"alma", "körte", "szőlő", "űrhajó", "öröm", "Ádám", "éjjel", "tűz", "hegy",
                                "víz", "fut", "lát", "csillag", "a", "az", "és", "hogy", "nem", "ÁRVÍZTŰRŐ"};
  QRandomGenerator rng(7);
  auto line = [&](int n) {
    QString s;
    for (int i = 0; i < n; ++i) {
      if (i) s += QLatin1Char(' ');
      s += QString::fromUtf8(words[rng.bounded(int(std::size(words)))]);
    }
    return s;
  };
  QString text;
  qint64 t = 1000;
  for (int i = 1; i <= 100000; ++i) {
    QString l1 = line(5);
    if (i % 5 == 0) l1 = QStringLiteral("<i>") + l1 + QStringLiteral("</i>");
    text += QString::number(i) + QStringLiteral("\r\n") + MsToTimeText(t) + QStringLiteral(" --> ") +
            MsToTimeText(t + 700) + QStringLiteral("\r\n") + l1 + QStringLiteral("\r\n") + line(4) +
            QStringLiteral("\r\n\r\n");
    t += 850;
  }
  return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

const QByteArray& File(bool bom) {
  static const QByteArray withBom = LargeSubRip(true);
  static const QByteArray without = LargeSubRip(false);
  return bom ? withBom : without;
}

void BM_Decode(benchmark::State& state) {
  const QByteArray& bytes = File(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(DecodeSubtitleBytes(bytes, kDefaultCodePage).text.size());
}
BENCHMARK(BM_Decode)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The line list as the readers get it: UTF-8 and "ANSI" files decoded a line at a time.
void BM_WalkLines(benchmark::State& state) {
  const QByteArray& bytes = File(state.range(0));
  for (auto _ : state) {
    const DecodedLines decoded = DecodeSubtitleLines(bytes, kDefaultCodePage);
    const LineList& lines = decoded.lines;
    qsizetype total = 0;
    for (qsizetype i = 0; i < lines.Count(); ++i) total += lines.At(i).size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_WalkLines)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ReadIntoTable(benchmark::State& state) {
  const QByteArray& bytes = File(state.range(0));
  for (auto _ : state) {
    SubtitleDocument doc;
    doc.cds.SetLogging(false);
    const LoadResult r = ReadSubtitleBytes(doc, bytes, LoadSettings{}, nullptr, nullptr);
    if (doc.rowCount() != 100000 || r.formatCode != QLatin1String("2")) state.SkipWithError("file not read whole");
  }
}
BENCHMARK(BM_ReadIntoTable)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

SubtitleDocument& LoadedDocument() {
  static SubtitleDocument* doc = [] {
    auto* d = new SubtitleDocument;
    d->cds.SetLogging(false);
    ReadSubtitleBytes(*d, File(true), LoadSettings{}, nullptr, nullptr);
    return d;
  }();
  return *doc;
}

void BM_ExportAss(benchmark::State& state) {
  const SubtitleDocument& doc = LoadedDocument();
  for (auto _ : state) benchmark::DoNotOptimize(BuildExport(doc, QStringLiteral("Advanced SubStation Alpha")).bytes.size());
}
BENCHMARK(BM_ExportAss)->Unit(benchmark::kMillisecond);

void BM_SaveSubRip(benchmark::State& state) {
  SubtitleDocument& doc = LoadedDocument();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("out.srt"));
  SaveEnv env;
  for (auto _ : state) {
    if (!WriteSrtFile(doc, SubtitleSlot::Main, WriteTarget{path, kUtf}, env)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SaveSubRip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
