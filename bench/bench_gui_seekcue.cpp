// Seek to a cue and show its frame: from the command (a double click on a row) to the moment the
// picture of the cue's start is on screen and its text is drawn. The clip comes from
// TIVRA_BENCH_CLIP (bench/player_vs_mpv.sh makes a 720p one).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <clocale>
#include <vector>

#include "player/videopanel.h"
#include "player/videoview.h"

using namespace tivra;

namespace {

class SilentMessages : public Messages {
 public:
  void ShowLines(const QString&, MessageKind, const QString& l1, const QString&, const QString&) override {
    fprintf(stderr, "%s\n", qPrintable(l1));
  }
  void ShowMessage(const QString&, MessageKind, int n, const QStringList& args) override {
    fprintf(stderr, "message %d %s\n", n, qPrintable(args.join(QLatin1Char(' '))));
  }
};

void BM_SeekToCueAndShow(benchmark::State& state) {
  const QString clip = qEnvironmentVariable("TIVRA_BENCH_CLIP");
  if (clip.isEmpty()) {
    state.SkipWithError("TIVRA_BENCH_CLIP is not set");
    return;
  }
  SubtitleDocument doc;
  // A cue every 2,3 s over the first 50 s, so each seek goes to a different place.
  for (int i = 0; i < 20; ++i) {
    const qint64 start = 1000 + i * 2300;
    doc.AppendCue(MsToTimeText(start), MsToTimeText(start + 1500), QStringLiteral("Cue %1|second line").arg(i + 1));
  }
  SilentMessages msgs;
  QWidget window;
  window.resize(1280, 800);
  auto* layout = new QVBoxLayout(&window);
  auto* panel = new VideoPanel(&doc, &msgs, &window);
  layout->addWidget(panel);
  window.show();
  if (!panel->LoadVideo(clip)) {
    state.SkipWithError("the clip did not open");
    return;
  }
  panel->PauseVideo(true);
  QObject* view = panel->pictureView();
  int row = 0;
  std::vector<double> times;
  for (auto _ : state) {
    row = row % doc.rowCount() + 1;
    // Alternate far jumps: forward half the table, then back.
    const int target = (row % 2) ? row : doc.rowCount() + 1 - row;
    doc.setCurrentRow(target);
    QEventLoop loop;
    bool landed = false;
    int frames = 0;
    // Done when mpv says the seek landed and a new picture has been drawn (in either order).
    auto c1 = QObject::connect(panel->player(), &VideoPlayer::seekLanded, &loop, [&] {
      landed = true;
      loop.quit();
    });
    auto c2 = QObject::connect(view, SIGNAL(frameShown()), &loop, SLOT(quit()));
    QMetaObject::Connection c4;
    if (auto* sw = qobject_cast<SoftwareVideoView*>(view))
      c4 = QObject::connect(sw, &SoftwareVideoView::frameShown, &loop, [&] { ++frames; });
    else if (auto* gl = qobject_cast<GlVideoView*>(view))
      c4 = QObject::connect(gl, &GlVideoView::frameShown, &loop, [&] { ++frames; });
    QElapsedTimer t;
    t.start();
    panel->racsDblClick();
    while (!(landed && frames > 0) && t.elapsed() < 5000) {
      QTimer::singleShot(100, &loop, &QEventLoop::quit);
      loop.exec();
    }
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    times.push_back(double(t.nsecsElapsed()) / 1e6);
    for (const auto& c : {c1, c2, c4}) QObject::disconnect(c);
    if (!panel->overlay()->AnyVisible(0)) {
      state.SkipWithError("the cue was not drawn");
      break;
    }
  }
  // The median of single seeks (the mean hides how often a seek is slow) and the slowest one.
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
  }
}
BENCHMARK(BM_SeekToCueAndShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
