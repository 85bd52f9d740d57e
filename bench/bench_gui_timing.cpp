// The timing tools in the editor on 100 000 rows, from the click to the window showing the result:
// the quick shift, the shift from the current cue, the two-point re-timing, rounding, both
// lengthenings and the sort. Run with QT_QPA_PLATFORM=offscreen; the target is half a second each.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "model/document.h"
#include "model/timecode.h"
#include "shell/pageregistry.h"
#include "shell/tfelirat.h"

using namespace tivra;

namespace {

constexpr int kRows = 100000;

class SilentMessages : public Messages {
 public:
  void ShowLines(const QString&, MessageKind, const QString&, const QString&, const QString&) override {}
  void ShowMessage(const QString&, MessageKind, int, const QStringList&) override {}
};

// Short cues close together, so the lengthenings have work on every row; `shuffled` puts every
// pair of rows out of order for the sort.
void Fill(SubtitleDocument& doc, bool shuffled) {
  doc.Reset();
  doc.setTimingMode(TimingMode::Time);
  for (int i = 0; i < kRows; ++i) {
    const int at = shuffled ? (i ^ 1) : i;
    const qint64 start = 1000 + qint64(at) * 800;
    doc.AppendCue(MsToTimeText(start), MsToTimeText(start + 300), QStringLiteral("Line %1").arg(at + 1), true);
  }
  doc.RebuildShowHideList();
  doc.RecountMarks();
  doc.ClearUndo();
}

template <class T>
T* Find(TFelirat& w, const char* name) {
  return w.findChild<T*>(QLatin1String(name));
}

void RunInWindow(benchmark::State& state, bool shuffled, const std::function<void(TFelirat&)>& prepare,
                 const std::function<void(TFelirat&)>& run) {
  QTemporaryDir dir;
  SilentMessages messages;
  TFelirat w;
  w.SetMessages(&messages);
  w.paths.configFolder = dir.path() + QLatin1Char('/');
  w.paths.settingsIni = dir.filePath(QStringLiteral("Settings.ini"));
  w.paths.directoryDat = dir.filePath(QStringLiteral("Directory.dat"));
  w.show();
  w.NewSubtitle(TimingMode::Time);
  for (auto _ : state) {
    state.PauseTiming();
    Fill(w.document, shuffled);
    w.SetCurrentRow(1);
    if (prepare) prepare(w);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    run(w);
    QCoreApplication::processEvents();
  }
}

void Trigger(TFelirat& w, const char* action) { Find<QAction>(w, action)->trigger(); }

void BM_QuickShift(benchmark::State& state) {
  RunInWindow(
      state, false,
      [](TFelirat& w) {
        w.pages->Show(QStringLiteral("TSintezo"));
        Find<QLineEdit>(w, "Emodositas")->setText(QStringLiteral("00:00:01,500"));
      },
      [](TFelirat& w) { Find<QPushButton>(w, "Bmodok")->click(); });
}
void BM_ShiftFromRow(benchmark::State& state) {
  RunInWindow(
      state, false,
      [](TFelirat& w) {
        Trigger(w, "MImod");
        Find<QLineEdit>(w, "Emodositas2")->setText(QStringLiteral("00:00:00,500"));
      },
      [](TFelirat& w) { Find<QPushButton>(w, "Bmodok2")->click(); });
}
void BM_Retime(benchmark::State& state) {
  RunInWindow(
      state, false,
      [](TFelirat& w) {
        Trigger(w, "MImod");
        Find<QLineEdit>(w, "MEutso")->setText(QStringLiteral("23:00:00,000"));
      },
      [](TFelirat& w) { Find<QPushButton>(w, "Beltolas")->click(); });
}
void BM_Round(benchmark::State& state) {
  RunInWindow(state, false, nullptr, [](TFelirat& w) { Trigger(w, "MIKerekites"); });
}
void BM_LengthenHalf(benchmark::State& state) {
  RunInWindow(state, false, nullptr, [](TFelirat& w) { Trigger(w, "MI05kisebb"); });
}
void BM_LengthenThreeQuarters(benchmark::State& state) {
  RunInWindow(state, false, nullptr, [](TFelirat& w) { Trigger(w, "MI075"); });
}
void BM_Sort(benchmark::State& state) {
  RunInWindow(state, true, nullptr, [](TFelirat& w) { Trigger(w, "MIrendKezdIdo"); });
}

}  // namespace

BENCHMARK(BM_QuickShift)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShiftFromRow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Retime)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Round)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LengthenHalf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LengthenThreeQuarters)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  // Offscreen unless a display is asked for: the window is built, not looked at.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
