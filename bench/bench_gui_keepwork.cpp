// Keeping the user's work on a 100 000-row subtitle: how long an auto-save holds the window (from
// the timer's tick until the event loop runs again), what recording one edit in the recovery
// journal costs, how long a layout switch takes, and how long the main window takes from nothing
// to a painted window with a small subtitle (in a running process: the part of a cold start that
// is the program's own).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "model/document.h"
#include "model/recoveryjournal.h"
#include "model/timecode.h"
#include "shell/autosavefeature.h"
#include "shell/cuememo.h"
#include "shell/layoutfeature.h"
#include "shell/tfelirat.h"

using namespace tivra;

namespace {

constexpr int kRows = 100000;

QByteArray LargeSrt(int rows) {
  QByteArray out;
  out.reserve(rows * 70);
  for (int i = 0; i < rows; ++i) {
    const qint64 start = 1000 + qint64(i) * 2500;
    out += QByteArray::number(i + 1) + "\r\n" + MsToTimeText(start).toLatin1() + " --> " +
           MsToTimeText(start + 2000).toLatin1() + "\r\nLine " + QByteArray::number(i + 1) +
           " of the subtitle\r\nand its second line\r\n\r\n";
  }
  return out;
}

struct Window {
  QTemporaryDir dir;
  std::unique_ptr<TFelirat> w;
  explicit Window(int rows) {
    qputenv("TIVRA_CONFIG_DIR", dir.filePath("conf").toLocal8Bit());
    w = std::make_unique<TFelirat>();
    w->paths.configFolder = dir.filePath("conf") + "/";
    w->paths.settingsIni = dir.filePath("conf/Settings.ini");
    w->paths.directoryDat = dir.filePath("conf/Directory.dat");
    QDir().mkpath(dir.filePath("conf"));
    w->ReadPersonalSettings();
    w->show();
    QFile f(dir.filePath("film.srt"));
    f.open(QIODevice::WriteOnly);
    f.write(LargeSrt(rows));
    f.close();
    w->OpenSubtitleFile(f.fileName());
    QApplication::processEvents();
  }
};

void BM_AutoSaveBlocksWindow(benchmark::State& state) {
  Window win(kRows);
  TFelirat& w = *win.w;
  AutoSaveFeature* a = AutoSaveFeatureOf(w);
  a->ChooseInterval(1);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.SetCurrentRow(50000);
    w.szoveg->setPlainText(QStringLiteral("edit %1").arg(++n));
    while (a->clock.left() > 1) a->clock.Step();
    state.ResumeTiming();
    a->Timer3Timer();  // the tick that saves: copies the table and hands it to the worker
    QApplication::processEvents();
    // The worker formats and writes while the window goes on; the time the window spends taking
    // over the outcome counts again, so the sum bounds both of the window's waits.
    state.PauseTiming();
    a->WaitForWorker();
    state.ResumeTiming();
    QApplication::processEvents();
  }
  a->FinishPendingWrite();
  if (w.document.saveEnabled()) state.SkipWithError("the auto-save did not write the subtitle");
}
BENCHMARK(BM_AutoSaveBlocksWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JournalRecordsOneEdit(benchmark::State& state) {
  QTemporaryDir dir;
  SubtitleDocument doc;
  for (int i = 0; i < kRows; ++i)
    doc.AppendCue(MsToTimeText(1000 + qint64(i) * 2500), MsToTimeText(3000 + qint64(i) * 2500),
                  QStringLiteral("Line %1 of the subtitle|and its second line").arg(i + 1), true);
  doc.ClearUndo();
  RecoveryJournal journal(doc, dir.path());
  journal.CleanPoint();
  journal.WaitForBase();
  doc.StoreCueText(1, QStringLiteral("first change opens the log"));
  int n = 0;
  for (auto _ : state) {
    ++n;
    doc.StoreCueText(1 + (n * 7919) % kRows, QStringLiteral("edit %1|second line").arg(n));
  }
  if (!journal.Recording()) state.SkipWithError("the journal is not recording");
}
BENCHMARK(BM_JournalRecordsOneEdit)->Unit(benchmark::kMicrosecond);

void BM_LayoutSwitch(benchmark::State& state) {
  Window win(kRows);
  LayoutFeature* l = LayoutFeatureOf(*win.w);
  const WindowLayout targets[] = {WindowLayout::Translator, WindowLayout::ThirdView, WindowLayout::Basic};
  int i = 0;
  for (auto _ : state) {
    l->Switch(targets[i++ % 3]);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_LayoutSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToPaintedWindow(benchmark::State& state) {
  QTemporaryDir dir;
  QFile f(dir.filePath("small.srt"));
  f.open(QIODevice::WriteOnly);
  f.write(LargeSrt(20));
  f.close();
  qputenv("TIVRA_CONFIG_DIR", dir.filePath("conf").toLocal8Bit());
  for (auto _ : state) {
    CommandLine cl;
    cl.fileName = f.fileName();
    auto w = std::make_unique<TFelirat>(cl);
    w->ReadPersonalSettings();
    w->show();
    // The first activation opens the file; the window is painted once the loop has run.
    QApplication::processEvents();
    QApplication::processEvents();
    w->repaint();
    if (w->document.rowCount() != 20) state.SkipWithError("the subtitle was not opened");
    state.PauseTiming();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToPaintedWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
