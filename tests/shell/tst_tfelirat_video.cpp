// The player inside the main window: a video named on the command line opens at the first
// activation and plays with the cue of the table over the picture; the timing commands write into
// the grid's table; closing releases the player.
#include <QtTest>

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include "model/texts.h"
#include "player/subtitleoverlay.h"
#include "player/videopanel.h"
#include "player/trackbar.h"
#include "shell/tfelirat.h"
#include "shell/tkereses.h"
#include "recordingmessages.h"

using namespace tivra;

namespace {

QString Media(const char* name) { return QStringLiteral(TIVRA_TEST_MEDIA "/") + QLatin1String(name); }

struct Fixture {
  QTemporaryDir dir;
  RecordingMessages messages;
  std::unique_ptr<TFelirat> w;
  VideoPanel* panel = nullptr;

  explicit Fixture(const QString& video) {
    CommandLine cl;
    cl.fileName = video;
    w = std::make_unique<TFelirat>(cl);
    w->SetMessages(&messages);
    w->paths.configFolder = dir.path() + "/";
    w->paths.settingsIni = dir.filePath("Settings.ini");
    w->paths.directoryDat = dir.filePath("Directory.dat");
    panel = w->findChild<VideoPanel*>(QStringLiteral("Pfelso"));
    w->document.AppendCue(QStringLiteral("00:00:01,000"), QStringLiteral("00:00:02,000"), QStringLiteral("One|first cue"));
    w->document.AppendCue(QStringLiteral("00:00:03,000"), QStringLiteral("00:00:04,000"), QStringLiteral("<b>Two</b>"));
    w->document.cds.MergeChangeLog();
    w->SetCurrentRow(1);
  }
  qint64 Pos() const { return panel->player()->PositionMs(); }
  // A picture of the window for whoever looks at the run (TIVRA_SHOT_DIR).
  void Shot(const QString& name) {
    const QImage img = w->grab().toImage();
    if (qEnvironmentVariableIsSet("TIVRA_SHOT_DIR"))
      img.save(qEnvironmentVariable("TIVRA_SHOT_DIR") + QLatin1Char('/') + name + QStringLiteral(".png"));
  }
};

}  // namespace

class TFeliratVideoTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init() { SetLanguage(kEnglish); }

  void commandLineVideoPlaysWithTheCues() {
    Fixture f(Media("clip.mkv"));
    QVERIFY(f.panel);
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    QVERIFY(QTest::qWaitFor([&] { return f.panel->player()->flags.Running; }, 5000));
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return f.Pos() > 1300; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return f.panel->overlay()->SlotAt(0).visible; }, 500));
    QCOMPARE(f.panel->overlay()->SlotAt(0).line.text, QStringLiteral("One"));
    QCOMPARE(f.panel->overlay()->SlotAt(1).line.text, QStringLiteral("first cue"));
    f.Shot(QStringLiteral("tivra-cue1"));
    QVERIFY(QTest::qWaitFor([&] { return f.Pos() > 3300; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return f.panel->overlay()->SlotAt(0).visible; }, 500));
    QCOMPARE(f.panel->overlay()->SlotAt(0).line.text, QStringLiteral("Two"));
    QCOMPARE(f.panel->overlay()->SlotAt(0).line.style, LineStyle::Bold);
    QVERIFY(!f.panel->overlay()->SlotAt(1).visible);
    // The grid follows the video.
    QCOMPARE(f.w->racs->currentIndex().row() + 1, 2);
    f.Shot(QStringLiteral("tivra-cue2"));
  }

  // The open command goes through the program's own browser in its video mode; the next browse
  // starts in the folder of the video that plays; going back hides the video area.
  void openCommandUsesTheBrowser() {
    Fixture f{QString()};
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    auto* dlg = f.w->findChild<TKereses*>(QStringLiteral("TKereses"));
    QVERIFY(dlg);
    QAction* open = f.panel->videoMenu()->findChild<QAction*>(QStringLiteral("MIFmegnyit"));
    QVERIFY(open);
    // A failed check inside the callbacks leaves the window open: close it so the test ends.
    QTimer guard;
    guard.setInterval(5000);
    QObject::connect(&guard, &QTimer::timeout, dlg, [dlg] { dlg->reject(); });
    guard.start();
    const QString media = QStringLiteral(TIVRA_TEST_MEDIA);
    QString caption;
    QStringList listed;
    QTimer::singleShot(0, dlg, [&] {
      caption = dlg->windowTitle();
      QVERIFY(dlg->setFolder(media));
      auto* files = dlg->findChild<QListWidget*>(QStringLiteral("Filelistbox"));
      for (int i = 0; i < files->count(); ++i) listed << files->item(i)->text();
      const QList<QListWidgetItem*> clip = files->findItems(QStringLiteral("clip.mkv"), Qt::MatchExactly);
      QCOMPARE(clip.size(), 1);
      files->setCurrentItem(clip.first());
      QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("BopenFilm")), Qt::LeftButton);
    });
    open->trigger();
    QCOMPARE(caption, Tx(browser::CaptionText(QStringLiteral("avimeg"))));
    QVERIFY(listed.contains(QStringLiteral("clip.mkv")));
    QVERIFY(!listed.contains(QStringLiteral("clip.srt")));  // videos only
    QVERIFY(f.panel->player()->flags.Loaded);
    QCOMPARE(f.panel->player()->FileName(), Media("clip.mkv"));
    QVERIFY(f.messages.shown.isEmpty());

    QString startedIn;
    QTimer::singleShot(0, dlg, [&] {
      startedIn = dlg->currentFolder();
      QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Bvissza")), Qt::LeftButton);
    });
    // This time from the keyboard, as a user opens the next one.
    // The offscreen platform leaves the closed browser as the active window; a window manager
    // hands activation back to the main window.
    QApplication::setActiveWindow(f.w.get());
    QTest::keyClick(f.w->racs, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(startedIn, QDir(media).absolutePath());
    QVERIFY(!f.panel->showVideoAction()->isChecked());
    QVERIFY(!f.panel->player()->flags.Running);
    QVERIFY(guard.isActive());
  }

  // The subtitle position kept in the settings file places the first line when a video opens.
  void storedSubtitlePositionFromTheSettingsFile() {
    Fixture f{QString()};
    QString flags(kFlagPositions, QLatin1Char(' '));
    flags.replace(12, 4, QStringLiteral("0120"));
    QFile ini(f.w->paths.settingsIni);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(flags.toLatin1() + "\r\n");
    ini.close();
    f.w->ReadPersonalSettings();
    QCOMPARE(f.w->settings.subtitlePosition, 120);
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.w->OpenVideoFile(Media("clip.mkv"));
    QVERIFY(f.panel->player()->flags.Loaded);
    QVERIFY(f.panel->TBfilm->maximum() >= 120);
    QCOMPARE(f.panel->TBfilm->value(), 120);
    QVERIFY(f.messages.shown.isEmpty());
  }

  void menusAndTimingThroughTheWindow() {
    Fixture f{QString()};
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.w->OpenVideoFile(Media("clip.mkv"));
    QVERIFY(f.panel->player()->flags.Loaded);
    // The video menu of the window holds the player's commands.
    QVERIFY(f.w->menuVideo->actions().contains(f.panel->showVideoAction()));
    QVERIFY(f.w->MIBeallitasok->actions().contains(f.panel->endAndNextGapAction()));
    f.panel->PauseVideo(true);
    f.panel->SeekToMs(2200);
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    f.w->SetCurrentRow(2);
    f.panel->MIBeKezdoErClick();
    QCOMPARE(f.w->document.cds.Row(2).Kezdes, QStringLiteral("00:00:02,200"));
    QVERIFY(f.w->document.saveEnabled());
    // A double click on the first row takes the video there.
    f.w->SetCurrentRow(1);
    Q_EMIT f.w->racs->doubleClicked(f.w->racs->currentIndex());
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QVERIFY(qAbs(f.Pos() - 1000) <= 2);
    // Closing releases the player.
    f.w->close();
    QVERIFY(!f.panel->player()->flags.Running);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  TFeliratVideoTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_tfelirat_video.moc"
