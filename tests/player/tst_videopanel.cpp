// The video panel with a real clip under the offscreen platform: the picture is rendered by
// mpv's software renderer, the cue lines are drawn over it, and the timing commands write into
// the document.
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include "fakemessages.h"
#include "model/texts.h"
#include "player/tfilmfull.h"
#include "player/trackbar.h"
#include "player/videopanel.h"
#include "player/videoview.h"
#include "timing/videoposition.h"

using namespace tivra;

namespace {

QString Media(const char* name) { return QStringLiteral(TIVRA_TEST_MEDIA "/") + QLatin1String(name); }

struct Fixture {
  SubtitleDocument doc;
  FakeMessages msgs;
  QWidget window;
  VideoPanel* panel = nullptr;

  Fixture() {
    doc.setTimingMode(TimingMode::Time);
    doc.AppendCue(QStringLiteral("00:00:01,000"), QStringLiteral("00:00:02,000"), QStringLiteral("<i>First|cue</i>"));
    doc.AppendCue(QStringLiteral("00:00:03,000"), QStringLiteral("00:00:04,000"),
                  QStringLiteral("<font color=\"#FF0000\">Red line</font>|Tom & Jerry"));
    doc.cds.MergeChangeLog();
    doc.setCurrentRow(1);
    window.resize(640, 520);
    auto* layout = new QVBoxLayout(&window);
    panel = new VideoPanel(&doc, &msgs, &window);
    layout->addWidget(panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  // Runs the event loop until the condition holds or the time is up.
  template <typename F>
  bool WaitFor(F cond, int ms = 5000) {
    return QTest::qWaitFor(cond, ms);
  }
  qint64 Pos() const { return panel->player()->PositionMs(); }
  // The colour of the clip's background near the bottom-left corner of the picture.
  bool PictureShowsClip() {
    QWidget* top = panel->Panel1->window();
    const QImage shot = top->grab().toImage();
    if (qEnvironmentVariableIsSet("TIVRA_SHOT_DIR") && !shot.isNull())
      shot.save(qEnvironmentVariable("TIVRA_SHOT_DIR") + QLatin1Char('/') + top->objectName() + QStringLiteral(".png"));
    const QColor c(shot.pixel(panel->Panel1->mapTo(top, QPoint(5, panel->Panel1->height() - 5))));
    return qAbs(c.red() - 0x20) < 12 && qAbs(c.green() - 0x40) < 12 && qAbs(c.blue() - 0x60) < 12;
  }
  const SubtitleOverlay::Slot& Line(int i) const { return panel->overlay()->SlotAt(i); }
  void PausedAt(qint64 ms) {
    panel->PauseVideo(true);
    panel->SeekToMs(ms);
    QVERIFY(panel->player()->WaitForSeek(5000));
  }
};

}  // namespace

class TestVideoPanel : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { SetLanguage(kEnglish); }

  void playsWithTheCueOverThePicture() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    QVERIFY(f.panel->player()->flags.Running);
    QVERIFY(f.panel->polling());
    QVERIFY(f.panel->SzunetGomb->isVisible());
    QVERIFY(!f.panel->LejatszasGomb->isVisible());
    QCOMPARE(f.panel->Bar1->maximum(), int(f.panel->player()->FrameCount()));
    QVERIFY(f.doc.frameRate() == (FrameRate{25, 1}));
    // Before the first cue nothing; inside it the two italic lines; then the gap; then cue 2.
    QVERIFY(!f.Line(0).visible);
    QVERIFY(f.WaitFor([&] { return f.Pos() > 1100; }));
    QVERIFY(f.WaitFor([&] { return f.Line(0).visible; }, 500));
    QCOMPARE(f.Line(0).line.text, QStringLiteral("First"));
    QCOMPARE(f.Line(1).line.text, QStringLiteral("cue"));
    QCOMPARE(f.Line(1).line.style, LineStyle::Italic);
    QVERIFY(!f.Line(2).visible);
    QCOMPARE(f.doc.currentRow(), 1);
    QVERIFY(f.WaitFor([&] { return f.Pos() > 2100; }));
    QVERIFY(f.WaitFor([&] { return !f.Line(0).visible; }, 500));
    QVERIFY(f.WaitFor([&] { return f.Pos() > 3100; }));
    QVERIFY(f.WaitFor([&] { return f.Line(0).visible; }, 500));
    QCOMPARE(f.Line(0).line.text, QStringLiteral("Red line"));
    QCOMPARE(f.Line(0).line.color, QColor(255, 0, 0));
    QCOMPARE(f.Line(1).line.text, QStringLiteral("Tom & Jerry"));
    QCOMPARE(f.doc.currentRow(), 2);  // the grid follows the video
    // The label follows the position.
    QVERIFY(f.panel->IdoFrame->text().endsWith(QStringLiteral(" / 00:00:06,000")));

    // Pixels: the picture is the clip's blue-grey, the first line sits on its grey box.
    f.panel->PauseVideo(true);
    QVERIFY(f.WaitFor([&] { return !f.panel->polling(); }, 500));
    const QImage shot = f.window.grab().toImage();
    const QRect box = f.Line(0).rect.translated(f.panel->Panel3->mapTo(&f.window, QPoint(0, 0)));
    QCOMPARE(QColor(shot.pixel(box.left() + 1, box.top() + 1)), QColor(0xB9, 0xB9, 0xB9));
    QVERIFY(f.PictureShowsClip());
  }

  void pausedSeeksShowTheCueUnderThePosition() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.panel->PauseVideo(true);
    // A click on the position bar while paused: 3,5 s is inside cue 2.
    const int frames = f.panel->Bar1->maximum();
    Q_EMIT f.panel->Bar1->clickedAt(qint64(frames) * 3500 / 6000);
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QVERIFY(f.Line(0).visible);
    QCOMPARE(f.Line(0).line.text, QStringLiteral("Red line"));
    QCOMPARE(f.doc.currentRow(), 2);
    // Into the gap: nothing.
    Q_EMIT f.panel->Bar1->clickedAt(qint64(frames) * 2500 / 6000);
    QVERIFY(!f.Line(0).visible);
    // Switching the display off hides the lines and keeps them off.
    Q_EMIT f.panel->Bar1->clickedAt(qint64(frames) * 1500 / 6000);
    QVERIFY(f.Line(0).visible);
    f.panel->SBSubClick();
    QVERIFY(!f.Line(0).visible);
    QVERIFY(f.panel->SBNonSub->isVisibleTo(f.panel));
    f.panel->SBNonSubClick();
    QVERIFY(f.Line(0).visible);
  }

  void secondSubtitleAndFrameMode() {
    Fixture f;
    f.doc.StoreSecondText(1, QStringLiteral("Second|text"));
    f.doc.secondLoaded = true;
    f.doc.rates.select(QStringLiteral("25"));
    f.doc.ConvertTimingMode(TimingMode::Frame);  // cue 1 covers frames 25..50
    QCOMPARE(f.doc.cds.Row(1).Kezdes, QStringLiteral("25"));
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.PausedAt(1200);
    QCOMPARE(f.panel->IdoFrame->text(), QStringLiteral("30 / %1").arg(f.panel->player()->FrameCount()));
    f.panel->MI2feliratmutatClick();  // the second subtitle on
    QVERIFY(f.panel->Pfilmcsuszka2->isVisibleTo(f.panel));
    Q_EMIT f.panel->Bar1->clickedAt(30);
    QVERIFY(f.Line(0).visible);
    QCOMPARE(f.Line(3).line.text, QStringLiteral("Second"));
    QCOMPARE(f.Line(4).line.text, QStringLiteral("text"));
    // The second lines follow their own position bar.
    f.panel->TBfilm2->setValue(40);
    QCOMPARE(f.Line(3).rect.top(), 40);
    QCOMPARE(f.Line(4).rect.top(), f.Line(3).rect.bottom() + 2);
    f.panel->MI2feliratmutatClick();
    QVERIFY(!f.Line(3).visible);
    QVERIFY(f.Line(0).visible);
  }

  void timingFromThePosition() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.PausedAt(2520);
    f.doc.setCurrentRow(2);
    f.panel->MIBeKezdoErClick();
    QCOMPARE(f.doc.cds.Row(2).Kezdes, QStringLiteral("00:00:02,520"));  // paused: no correction
    f.PausedAt(4480);
    f.panel->MIBeBefejezoErClick();
    QCOMPARE(f.doc.cds.Row(2).Befejezes, QStringLiteral("00:00:04,480"));
    QVERIFY(f.doc.saveEnabled());
    QVERIFY(f.doc.cds.RevertLastChange());
    QCOMPARE(f.doc.cds.Row(2).Befejezes, QStringLiteral("00:00:04,000"));
    // End and next start on the last row appends a cue and moves the video 10 ms on.
    f.doc.options.MIbefkezd = true;
    f.doc.setCurrentRow(2);
    f.PausedAt(5000);
    f.panel->SBbefejezkezdClick();
    QCOMPARE(f.doc.rowCount(), 3);
    QCOMPARE(f.doc.cds.Row(3).Kezdes, QStringLiteral("00:00:05,010"));
    QCOMPARE(f.doc.cds.Row(3).Befejezes, QStringLiteral("00:00:07,010"));
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QVERIFY(qAbs(f.Pos() - 5010) <= 40);  // the frame that holds 5,010 s
    // Double click on a row seeks to its start and shows it.
    f.doc.setCurrentRow(1);
    f.panel->racsDblClick();
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QVERIFY(qAbs(f.Pos() - 1000) <= 2);
    QVERIFY(f.Line(0).visible);
    QCOMPARE(f.Line(0).line.text, QStringLiteral("First"));
    f.panel->SBeloreClick();
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QCOMPARE(f.doc.currentRow(), 2);
    QVERIFY(qAbs(f.Pos() - 2520) <= 2);
  }

  void playingIntoTheEndRewinds() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.panel->SeekToMs(5500);
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    f.panel->PlayVideo();
    QVERIFY(f.WaitFor([&] { return !f.panel->player()->flags.Running; }, 3000));
    QVERIFY(!f.panel->polling());
    QVERIFY(f.panel->LejatszasGomb->isVisible());
    QCOMPARE(f.panel->Bar1->value(), 0);
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QVERIFY(f.Pos() <= 2);
    QCOMPARE(f.panel->IdoFrame->text(), QStringLiteral("00:00:00,000 / 00:00:06,000"));
  }

  // Inserting, deleting and retiming rows changes which cue stands under a still picture.
  void rowChangesRedrawTheCueUnderAStillPicture() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.PausedAt(1500);
    Cue inserted;
    inserted.Kezdes = QStringLiteral("00:00:01,200");
    inserted.Befejezes = QStringLiteral("00:00:01,800");
    inserted.Szoveg = QStringLiteral("Inserted");
    f.doc.InsertCue(1, inserted);
    QVERIFY(f.WaitFor([&] { return f.Line(0).visible && f.Line(0).line.text == QLatin1String("Inserted"); }, 2000));
    // The grid stays where the user works.
    QCOMPARE(f.doc.currentRow(), 1);
    f.doc.setCurrentRow(2);
    f.doc.DeleteCue(1);
    QVERIFY(f.WaitFor([&] { return f.Line(0).visible && f.Line(0).line.text == QLatin1String("First"); }, 2000));
    QCOMPARE(f.Line(0).line.style, LineStyle::Italic);
    f.doc.SetTimes(1, QStringLiteral("00:00:05,000"), QStringLiteral("00:00:05,500"));
    QVERIFY(f.WaitFor([&] { return !f.Line(0).visible && !f.Line(1).visible; }, 2000));
    // Shifting the second cue under the position brings it up; deleting every row clears the picture.
    f.doc.SetTimes(1, QStringLiteral("00:00:00,500"), QStringLiteral("00:00:01,000"));
    f.doc.SetTimes(2, QStringLiteral("00:00:01,400"), QStringLiteral("00:00:01,600"));
    QVERIFY(f.WaitFor([&] { return f.Line(0).visible && f.Line(0).line.text == QLatin1String("Red line"); }, 2000));
    f.doc.DeleteCues(1, 2);
    QVERIFY(f.WaitFor([&] { return !f.Line(0).visible && !f.Line(1).visible; }, 2000));
  }

  // A still picture follows the window: moving it refits the picture to the aspect and draws the
  // same frame again.
  void movingTheWindowRefitsTheStillPicture() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.PausedAt(1500);
    const qint64 at = f.Pos();
    f.panel->SetAspectMode(kAspect169);
    const QRect fitted = f.panel->Panel1->geometry();
    f.panel->Panel1->setGeometry(0, 0, 20, 20);  // what a lost layout would leave behind
    f.window.move(f.window.pos() + QPoint(30, 20));
    QVERIFY(f.WaitFor([&] { return f.panel->Panel1->geometry() == fitted; }, 2000));
    QVERIFY(f.WaitFor([&] { return f.PictureShowsClip(); }, 2000));
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QCOMPARE(f.Pos(), at);
    QVERIFY(!f.panel->player()->flags.Running);
    // Resizing while paused refits as well.
    const QSize before = f.panel->Panel3->size();
    f.window.resize(f.window.width() + 120, f.window.height() + 60);
    QVERIFY(f.WaitFor([&] { return f.panel->Panel3->size() != before; }, 2000));
    QCOMPARE(f.panel->Panel1->geometry(),
             FitPicture(kAspect169, f.panel->Panel3->width(), f.panel->Panel3->height(), 0, 320, 240));
  }

  // The lines on a still picture stay centred when the container changes width, and a two-line cue
  // put at the very bottom is lifted so its second line stays whole.
  void linesFollowTheContainer() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.PausedAt(1500);
    f.panel->ShowCue(1, true, false);
    QVERIFY(f.Line(0).visible && f.Line(1).visible);
    const QSize before = f.panel->Panel3->size();
    f.window.resize(f.window.width() + 200, f.window.height());
    QVERIFY(f.WaitFor([&] { return f.panel->Panel3->size() != before; }, 2000));
    for (int i : {0, 1}) QVERIFY(qAbs(f.Line(i).rect.center().x() - f.panel->Panel3->width() / 2) <= 2);
    f.panel->TBfilm->setValue(f.panel->TBfilm->maximum());
    const SubtitleOverlay* overlay = f.panel->overlay();
    QVERIFY(f.Line(1).rect.bottom() <= overlay->height() - 1);
    QVERIFY(f.Line(0).rect.bottom() < f.Line(1).rect.top());
    // A position that leaves room keeps its place.
    f.panel->TBfilm->setValue(10);
    QCOMPARE(f.Line(0).rect.top(), 10);
  }

  void openCommandAsksTheBrowserAndCancelHidesTheArea() {
    Fixture f;
    QString chosen;
    int asked = 0;
    f.panel->askVideoFile = [&] {
      ++asked;
      return chosen;
    };
    QAction* open = f.panel->videoMenu()->findChild<QAction*>(QStringLiteral("MIFmegnyit"));
    QVERIFY(open);
    chosen = Media("clip.mkv");
    open->trigger();
    QCOMPARE(asked, 1);
    QVERIFY(f.panel->player()->flags.Loaded);
    QCOMPARE(f.panel->player()->FileName(), chosen);
    chosen.clear();
    open->trigger();
    QCOMPARE(asked, 2);
    QVERIFY(!f.panel->showVideoAction()->isChecked());
    QVERIFY(!f.panel->player()->flags.Running);
  }

  // Which OpenGL drivers draw on the processor (the picture is then drawn by the software
  // renderer): a hardware driver taken for one would lose its speed, and the other way round.
  void softwareOpenGlIsRecognised_data() {
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("software");
    QTest::newRow("llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("windows") << QByteArray("GDI Generic Software Rasterizer") << true;
    QTest::newRow("none") << QByteArray() << true;
    QTest::newRow("intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("nvidia") << QByteArray("NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2") << false;
    QTest::newRow("amd") << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)") << false;
  }
  void softwareOpenGlIsRecognised() {
    QFETCH(QByteArray, renderer);
    QFETCH(bool, software);
    QCOMPARE(SoftwareRasterizer(renderer), software);
  }

  void aspectRateAndVolume() {
    Fixture f;
    // The volume bar starts at 10; a load reads the player's level into it.
    QCOMPARE(f.panel->hangosito->value(), 10);
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    QCOMPARE(f.panel->hangosito->value(), f.panel->player()->Volume());
    const QRect container = f.panel->Panel3->rect();
    f.panel->SetAspectMode(kAspect169);
    QCOMPARE(f.panel->Panel1->geometry(), FitPicture(kAspect169, container.width(), container.height(), 0, 320, 240));
    f.panel->SetAspectMode(kAspectAuto);
    QCOMPARE(f.panel->Panel1->width(), container.width());
    // Half speed is kept across another opening.
    QAction* half = f.panel->videoMenu()->findChild<QAction*>(QStringLiteral("MI50"));
    QVERIFY(half);
    half->trigger();
    QCOMPARE(f.panel->player()->Rate(), 0.5);
    QVERIFY(f.panel->LoadVideo(Media("clip_av.mkv")));
    QCOMPARE(f.panel->player()->Rate(), 0.5);
    // The volume bar sets the player's volume; a click at its left end mutes.
    f.panel->hangosito->setValue(30);
    QCOMPARE(f.panel->player()->Volume(), 30);
    Q_EMIT f.panel->hangosito->clickedAt(0);
    QVERIFY(f.panel->player()->Muted());
    QVERIFY(f.panel->hangkepN->isVisibleTo(f.panel));
    QVERIFY(!f.panel->hangkepL->isVisibleTo(f.panel));
    f.panel->hangkepNClick();
    QVERIFY(!f.panel->player()->Muted());
  }

  void fullScreenTakesTheControlsAndGivesThemBack() {
    Fixture f;
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    f.PausedAt(1500);
    // Letter colours of the window's own (the settings give every label one).
    QPalette own = f.panel->IdoFrame->palette();
    own.setColor(QPalette::WindowText, QColor(0x10, 0x20, 0x80));
    f.panel->IdoFrame->setPalette(own);
    f.panel->MIFilmTeljesKClick();
    QVERIFY(f.panel->player()->flags.FullScreen);
    TFilmFull* full = f.panel->fullScreenWindow();
    QVERIFY(full->isVisible());
    QCOMPARE(f.panel->Bar1->window(), full);
    QCOMPARE(f.panel->Panel1->window(), full);
    // The cue under the still picture is drawn on the full-screen window, white, at the bottom.
    QVERIFY(f.WaitFor([&] { return full->overlay()->SlotAt(0).visible; }, 1000));
    QVERIFY(full->overlay()->SlotAt(1).rect.bottom() <= f.panel->Panel1->geometry().bottom());
    QVERIFY(!f.panel->overlay()->AnyVisible(0));
    QVERIFY(f.WaitFor([&] { return f.PictureShowsClip(); }, 3000));
    QTest::qWait(500);
    QVERIFY(f.PictureShowsClip());
    // The arrows move the still picture and its cue: 4,5 s is after every cue, 1,5 s in the first.
    QTest::keyClick(full, Qt::Key_Right);
    QVERIFY(!full->overlay()->AnyVisible(0));
    QTest::keyClick(full, Qt::Key_Left);
    QVERIFY(full->overlay()->SlotAt(0).visible);
    QCOMPARE(full->overlay()->SlotAt(0).line.text, QStringLiteral("First"));
    QVERIFY(!f.panel->overlay()->AnyVisible(0));
    // Up raises the volume by 5 and stops at 100; "f" leaves.
    f.panel->hangosito->setValue(98);
    QTest::keyClick(full, Qt::Key_Up);
    QCOMPARE(f.panel->hangosito->value(), 100);
    // The strip's panels and label take the window's black and white letters.
    QCOMPARE(f.panel->Pgombok->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(f.panel->IdoFrame->palette().color(QPalette::WindowText), QColor(Qt::white));
    // The stop glyph is drawn in white there, and the button gets its own icon back afterwards.
    const auto lightest = [](const QIcon& icon) {
      const QImage img = icon.pixmap(QSize(16, 16)).toImage();
      int best = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (qAlpha(img.pixel(x, y)) > 200) best = std::max(best, qGray(img.pixel(x, y)));
      return best;
    };
    QCOMPARE(lightest(f.panel->LeallitasGomb->icon()), 255);
    QTest::keyClick(full, Qt::Key_F);
    QVERIFY(lightest(f.panel->LeallitasGomb->icon()) < 200);
    QVERIFY(!f.panel->player()->flags.FullScreen);
    QCOMPARE(f.panel->IdoFrame->palette().color(QPalette::WindowText), QColor(0x10, 0x20, 0x80));
    QVERIFY(!f.panel->Pgombok->autoFillBackground());
    QCOMPARE(f.panel->Pgombok->palette().color(QPalette::Window), f.window.palette().color(QPalette::Window));
    QVERIFY(!full->isVisible());
    QCOMPARE(f.panel->Bar1->window(), &f.window);
    QCOMPARE(f.panel->Panel1->parentWidget(), f.panel->Panel3);
    QVERIFY(!full->overlay()->AnyVisible(0));
    QVERIFY(f.panel->overlay()->AnyVisible(0));
    // The picture comes back into the main window (a new render context on a real display).
    QVERIFY(f.WaitFor([&] { return f.PictureShowsClip(); }, 3000));

    // With the grid on another row the cue under the still picture is still drawn both ways.
    f.doc.setCurrentRow(2);
    f.panel->MIFilmTeljesKClick();
    QVERIFY(full->overlay()->SlotAt(0).visible);
    QCOMPARE(full->overlay()->SlotAt(0).line.text, QStringLiteral("First"));
    QTest::keyClick(full, Qt::Key_F);
    QVERIFY(f.Line(0).visible);
    QCOMPARE(f.Line(0).line.text, QStringLiteral("First"));
    QCOMPARE(f.doc.currentRow(), 2);
  }

  void refusedFileLeavesThePanelUsable() {
    Fixture f;
    QVERIFY(!f.panel->LoadVideo(Media("not_a_video.avi")));
    QCOMPARE(f.msgs.shown.size(), 1);
    QCOMPARE(f.msgs.shown[0].number, 33);
    QVERIFY(!f.panel->Bar1->isEnabled());
    QCOMPARE(f.panel->IdoFrame->text(), QStringLiteral("00:00:00,000 / 00:00:00,000"));
    QVERIFY(!f.panel->polling());
    // The panel is hidden after a failed open, as after a cancelled one; a good file shows it.
    QVERIFY(f.panel->LoadVideo(Media("clip.mkv")));
    QVERIFY(f.panel->isVisible());
    QVERIFY(f.panel->Bar1->isEnabled());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  TestVideoPanel t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_videopanel.moc"
