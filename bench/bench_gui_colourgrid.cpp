// The views of the quality checks on 100 000 rows: painting one screen of the coloured grid (long
// lines, three-line cues, short and too fast cues mixed in, every colour switch on, scrolled to the
// middle), and the problem list taking 100 000 new lines and painting its screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include "checks/colouring.h"
#include "model/document.h"
#include "model/timecode.h"
#include "shell/gridmodel.h"
#include "shell/problemlistmodel.h"

using namespace tivra;

namespace {

constexpr int kRows = 100000;

void FillDocument(SubtitleDocument& doc) {
  doc.setTimingMode(TimingMode::Time);
  for (int i = 0; i < kRows; ++i) {
    const qint64 start = 1000 + qint64(i) * 2500;
    qint64 length = 2000;
    QString text = QStringLiteral("Line %1 of the subtitle|and its second line").arg(i + 1);
    switch (i % 7) {
      case 1: text = QStringLiteral("<i>A line that is a good deal longer than the threshold of letters</i>"); break;
      case 2: text = QStringLiteral("one|two|three"); break;
      case 3: length = 300; break;                  // under half a second
      case 4: length = 700; break;                  // under 0.8 s
      case 5: length = 900; text = QString(40, QLatin1Char('x')); break;  // too little reading time
      default: break;
    }
    doc.AppendCue(MsToTimeText(start), MsToTimeText(start + length), text, true);
  }
  doc.RecountMarks();
}

void BM_PaintColouredGridScreen(benchmark::State& state) {
  SubtitleDocument doc;
  FillDocument(doc);
  // Argument 1: every switch on; 0: the same screen without colours, for comparison.
  const bool on = state.range(0) != 0;
  ColourSwitches switches;
  switches.overThreshold = switches.overTwoLines = switches.shortCues = on;
  switches.readingMs = on ? 50 : 0;
  const bool quiet = false;
  GridModel model(&doc);
  model.SetColouring(&switches, &quiet);
  QTableView view;
  view.setModel(&model);
  view.verticalHeader()->hide();
  view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
  for (int c = 0; c < GridModel::ColumnCount; ++c) view.setColumnWidth(c, GridModel::InitialWidth(c));
  view.resize(1280, 800);
  view.show();
  QCoreApplication::processEvents();
  view.scrollTo(model.index(kRows / 2, 0), QAbstractItemView::PositionAtTop);
  QCoreApplication::processEvents();
  QWidget* viewport = view.viewport();
  QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  int visibleRows = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    viewport->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  visibleRows = view.rowAt(viewport->height() - 1) - view.rowAt(0) + 1;
  state.counters["rows_on_screen"] = visibleRows;
  state.counters["first_row"] = view.rowAt(0) + 1;
}
BENCHMARK(BM_PaintColouredGridScreen)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A pass hands the problem list 100 000 new lines: the list view follows and paints its screen.
void BM_ProblemListOf100000Lines(benchmark::State& state) {
  SubtitleDocument doc;
  QStringList lines;
  lines.reserve(kRows);
  for (int i = 0; i < kRows / 4; ++i)
    lines << QString() << QStringLiteral("SOR SZÁMA: %1      Idő: 00:00:01,000-->00:00:02,000").arg(i + 1)
          << QStringLiteral("SOR SZÁMA: %1      Idő: 00:00:01,500-->00:00:03,000").arg(i + 2)
          << QStringLiteral("Átfedés");
  ProblemListModel model(&doc);
  QObject::connect(&doc, &SubtitleDocument::problemsChanged, &model, &ProblemListModel::Sync);
  QListView view;
  view.setUniformItemSizes(true);
  view.setModel(&model);
  view.resize(400, 600);
  view.show();
  QCoreApplication::processEvents();
  QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    doc.SetProblems({});
    doc.SetProblems(lines);
    view.scrollTo(model.index(kRows / 2, 0));
    QCoreApplication::processEvents();
    view.viewport()->render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["lines"] = model.rowCount();
}
BENCHMARK(BM_ProblemListOf100000Lines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
