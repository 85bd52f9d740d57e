// The player inside the main window: a video named on the command line opens at the first
// activation and plays with the cue of the table over the picture; the timing commands write into
// the grid's table; closing releases the player.
#include <QtTest>

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "model/texts.h"
#include "player/subtitleoverlay.h"
#include "player/tfilmfull.h"
#include "player/videopanel.h"
#include "player/trackbar.h"
#include "shell/cuememo.h"
#include "shell/editingcommands.h"
#include "shell/tfelirat.h"
#include "shell/timeedit.h"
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

  explicit Fixture(const QString& video, bool withCues = true) {
    CommandLine cl;
    cl.fileName = video;
    w = std::make_unique<TFelirat>(cl);
    w->SetMessages(&messages);
    w->paths.configFolder = dir.path() + "/";
    w->paths.settingsIni = dir.filePath("Settings.ini");
    w->paths.directoryDat = dir.filePath("Directory.dat");
    panel = w->findChild<VideoPanel*>(QStringLiteral("Pfilm"));
    if (!withCues) return;
    w->document.AppendCue(QStringLiteral("00:00:01,000"), QStringLiteral("00:00:02,000"), QStringLiteral("One|first cue"));
    w->document.AppendCue(QStringLiteral("00:00:03,000"), QStringLiteral("00:00:04,000"), QStringLiteral("<b>Two</b>"));
    w->document.cds.MergeChangeLog();
    w->SetCurrentRow(1);
  }
  qint64 Pos() const { return panel->player()->PositionMs(); }
  const SubtitleOverlay::Slot& Line(int i) const { return panel->overlay()->SlotAt(i); }
  // The first subtitle's lines as they stand over the picture ("" for a hidden line).
  QStringList Shown() const {
    QStringList lines;
    for (int i = 0; i < 3; ++i) lines << (Line(i).visible ? Line(i).line.text : QString());
    return lines;
  }
  void ShowWindow() {
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
  }
  void OpenClip() {
    w->OpenVideoFile(Media("clip.mkv"));
    QVERIFY(panel->player()->flags.Loaded);
  }
  void PausedAt(qint64 ms) {
    panel->PauseVideo(true);
    panel->SeekToMs(ms);
    QVERIFY(panel->player()->WaitForSeek(5000));
    // The tick after the pause stops the polling timer, as it does long before a user's next key.
    QVERIFY(QTest::qWaitFor([&] { return !panel->polling(); }, 1000));
  }
  // A click on the position bar at a time: the still picture shows the cue there.
  void ClickBarAt(qint64 ms) {
    Q_EMIT panel->Bar1->clickedAt(qint64(panel->Bar1->maximum()) * ms / panel->player()->DurationMs());
    QVERIFY(panel->player()->WaitForSeek(5000));
  }
  QAction* Action(const char* name) const {
    auto* editing = w->findChild<EditingCommands*>(QStringLiteral("EditingCommands"));
    return editing ? editing->action(QLatin1String(name)) : nullptr;
  }
  void Select(QPlainTextEdit* memo, int from, int to) {
    QTextCursor c = memo->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
  }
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

  // "FPS value from video" asks the browser in its frame-rate mode and reports the rate of the
  // chosen file once; the frame-rate box keeps its value and the playing video is not touched.
  void fpsQueryThroughTheBrowser() {
    Fixture f{QString()};
    f.ShowWindow();
    f.OpenClip();
    auto* dlg = f.w->findChild<TKereses*>(QStringLiteral("TKereses"));
    QAction* query = nullptr;
    for (QAction* a : f.w->menuVideo->actions())
      if (a->objectName() == QLatin1String("MIfpsertek")) query = a;
    QVERIFY(dlg && query);
    QTimer guard;
    guard.setInterval(5000);
    QObject::connect(&guard, &QTimer::timeout, dlg, [dlg] { dlg->reject(); });
    guard.start();
    const QString fpsBefore = f.w->cbFps->currentText();
    QString caption;
    QTimer::singleShot(0, dlg, [&] {
      caption = dlg->windowTitle();
      QVERIFY(dlg->setFolder(QStringLiteral(TIVRA_TEST_MEDIA)));
      auto* files = dlg->findChild<QListWidget*>(QStringLiteral("Filelistbox"));
      const QList<QListWidgetItem*> clip = files->findItems(QStringLiteral("clip_av.mkv"), Qt::MatchExactly);
      QCOMPARE(clip.size(), 1);
      files->setCurrentItem(clip.first());
      QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Bfps")), Qt::LeftButton);
    });
    f.messages.shown.clear();
    query->trigger();
    QCOMPARE(caption, Tx(browser::CaptionText(QStringLiteral("allfps"))));
    QCOMPARE(f.messages.shown, (QList<QStringList>{{QStringLiteral("FPS"), QStringLiteral("1"), QStringLiteral("25,000")}}));
    QCOMPARE(f.w->cbFps->currentText(), fpsBefore);
    QCOMPARE(f.panel->player()->FileName(), Media("clip.mkv"));
    // Back without a file: nothing is shown.
    QTimer::singleShot(0, dlg, [&] { QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Bvissza")), Qt::LeftButton); });
    f.messages.shown.clear();
    query->trigger();
    QVERIFY(f.messages.shown.isEmpty());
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
    // The subtitle stream's export item is wired to the export window (mkvextract is installed).
    auto* extract = f.w->findChild<QAction*>(QStringLiteral("MIextract1"));
    QVERIFY(extract && extract->isEnabled());
    f.PausedAt(2200);
    f.w->SetCurrentRow(2);
    QTest::mouseClick(f.panel->SBkezdo, Qt::LeftButton);
    QCOMPARE(f.w->document.cds.Row(2).Kezdes, QStringLiteral("00:00:02,200"));
    QVERIFY(f.w->document.saveEnabled());
    // The boxes of the current cue show the new values at once.
    QCOMPARE(f.w->kezdes->BoxText(), QStringLiteral("00:00:02,200"));
    QCOMPARE(f.w->kulonbseg->BoxText(), QStringLiteral("00:00:01,800"));
    QCOMPARE(f.w->befejezes->BoxText(), QStringLiteral("00:00:04,000"));
    // Set end on the last row: the grid has nowhere to go, the boxes still follow.
    f.PausedAt(4600);
    QTest::mouseClick(f.panel->SBbefejezes, Qt::LeftButton);
    QCOMPARE(f.w->document.currentRow(), 2);
    QCOMPARE(f.w->befejezes->BoxText(), QStringLiteral("00:00:04,600"));
    QCOMPARE(f.w->kulonbseg->BoxText(), QStringLiteral("00:00:02,400"));
    // A double click on the first row takes the video there.
    f.w->SetCurrentRow(1);
    Q_EMIT f.w->racs->doubleClicked(f.w->racs->currentIndex());
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    QVERIFY(qAbs(f.Pos() - 1000) <= 2);
    // Closing releases the player.
    f.w->close();
    QVERIFY(!f.panel->player()->flags.Running);
  }

  // The subtitle after the video, or a new one while a video is open, gives the editor the
  // other order gives: timing buttons, subtitle buttons, the display item, the cue on the picture.
  void subtitleAfterTheVideo() {
    Fixture f{QString(), false};
    f.ShowWindow();
    f.OpenClip();
    QAction* display = f.panel->videoMenu()->findChild<QAction*>(QStringLiteral("MIFeliratshow"));
    QVERIFY(display);
    QVERIFY(!f.panel->PfilmSB->isVisibleTo(f.panel));
    QVERIFY(!f.panel->SBSub->isVisibleTo(f.panel));
    QVERIFY(!display->isEnabled());
    auto editorReady = [&] {
      return f.panel->PfilmSB->isVisibleTo(f.panel) && f.panel->SBSub->isVisibleTo(f.panel) &&
             !f.panel->SBNonSub->isVisibleTo(f.panel) && display->isEnabled() && display->isChecked();
    };
    f.w->NewSubtitle(TimingMode::Time);
    QVERIFY(QTest::qWaitFor(editorReady, 2000));
    // The new cue's start comes from the video like any other.
    f.PausedAt(720);
    QTest::mouseClick(f.panel->SBkezdo, Qt::LeftButton);
    QCOMPARE(f.w->document.cds.Row(1).Kezdes, QStringLiteral("00:00:00,720"));

    // A subtitle read from a file replaces it; the still picture at 1,5 s shows its cue.
    f.w->confirmReplaceSubtitle = [] { return true; };
    f.PausedAt(1500);
    f.w->OpenSubtitleFile(Media("subtitle_only.srt"));
    QCOMPARE(f.w->document.rowCount(), 1);
    QVERIFY(QTest::qWaitFor([&] { return f.Shown() == QStringList({"hello", "", ""}); }, 2000));
    QVERIFY(editorReady());
    f.Shot(QStringLiteral("tivra-subtitle-after-video"));
    // Played from the start, the cue comes and goes with its times.
    f.ClickBarAt(0);
    QCOMPARE(f.Shown(), QStringList({"", "", ""}));
    f.panel->PlayVideo();
    QVERIFY(QTest::qWaitFor([&] { return f.Pos() > 1100; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return f.Shown().first() == QLatin1String("hello"); }, 1000));
    QVERIFY(QTest::qWaitFor([&] { return f.Pos() > 2100; }, 5000));
    QVERIFY(QTest::qWaitFor([&] { return f.Shown().first().isEmpty(); }, 1000));
    QVERIFY(f.messages.shown.isEmpty());
    // A file opened while the video plays: the picture stops first and stays still after the read.
    QVERIFY(f.panel->player()->flags.Running);
    f.w->OpenSubtitleFile(Media("subtitle_only.srt"));
    QVERIFY(!f.panel->player()->flags.Running);
    QVERIFY(QTest::qWaitFor([&] { return !f.panel->polling(); }, 1000));
    QVERIFY(!f.panel->player()->flags.Running);
  }

  // A second subtitle opened beside a video: its switches start hidden, the second line comes on
  // the picture when asked for, and closing it takes both away.
  void secondSubtitleOnThePicture() {
    Fixture f{QString()};
    f.ShowWindow();
    f.OpenClip();
    f.w->findChild<QAction*>(QStringLiteral("MIuresmasodik"))->trigger();
    QVERIFY(f.w->document.secondLoaded);
    f.w->document.StoreSecondText(1, QStringLiteral("Egy|első"));
    QAction* second = f.panel->videoMenu()->findChild<QAction*>(QStringLiteral("MI2feliratmutat"));
    QVERIFY(second);
    QVERIFY(second->isEnabled() && !second->isChecked());
    QVERIFY(f.panel->SBNonSub2->isVisibleTo(f.panel) && !f.panel->SBSub2->isVisibleTo(f.panel));
    second->trigger();
    QVERIFY(f.panel->SBSub2->isVisibleTo(f.panel));
    f.PausedAt(500);
    f.ClickBarAt(1500);
    QVERIFY(QTest::qWaitFor([&] { return f.Shown().first() == QLatin1String("One"); }, 2000));
    QVERIFY(QTest::qWaitFor([&] { return f.Line(3).visible && f.Line(3).line.text == QLatin1String("Egy"); }, 2000));
    QCOMPARE(f.Line(4).line.text, QStringLiteral("első"));

    f.messages.valasz.clear();
    f.w->confirmReplaceSubtitle = [] { return true; };
    f.w->document.MarkSecondSaved();  // nothing to ask about
    f.w->findChild<QAction*>(QStringLiteral("MIMasikfeliratbezar"))->trigger();
    QVERIFY(!f.w->document.secondLoaded);
    QVERIFY(!second->isEnabled() && !second->isChecked());
    QVERIFY(!f.panel->SBSub2->isVisibleTo(f.panel) && !f.panel->SBNonSub2->isVisibleTo(f.panel));
    QVERIFY(!f.Line(3).visible);
  }

  // Left and right arrows on the position bar of a still picture: the cue of the new place.
  void arrowKeysOnAStillPicture() {
    Fixture f{QString()};
    f.ShowWindow();
    f.OpenClip();
    f.PausedAt(1200);
    f.ClickBarAt(1200);
    QCOMPARE(f.Shown(), QStringList({"One", "first cue", ""}));
    QTest::keyClick(f.panel->Bar1, Qt::Key_Right);  // 4,2 s: after every cue
    QVERIFY(qAbs(f.Pos() - 4200) <= 2);
    QCOMPARE(f.Shown(), QStringList({"", "", ""}));
    QTest::keyClick(f.panel->Bar1, Qt::Key_Left);  // back in the first cue
    QCOMPARE(f.Shown(), QStringList({"One", "first cue", ""}));
    f.PausedAt(500);
    f.ClickBarAt(500);
    QCOMPARE(f.Shown(), QStringList({"", "", ""}));
    QTest::keyClick(f.panel->Bar1, Qt::Key_Right);  // 3,5 s: inside the second cue
    QCOMPARE(f.Shown(), QStringList({"Two", "", ""}));
    QCOMPARE(f.Line(0).line.style, LineStyle::Bold);
    QVERIFY(f.panel->player()->WaitForSeek(5000));
    // The tick that follows the seek leaves it there.
    QVERIFY(QTest::qWaitFor([&] { return !f.panel->polling(); }, 1000));
    QCOMPARE(f.Shown(), QStringList({"Two", "", ""}));
    QVERIFY(!f.panel->player()->flags.Running);
  }

  // Commands that change the text of the cue on the picture draw it again, whichever row is
  // current: style commands, word moves, the text box's cut, moving text to the next cue, undo
  // and a pass over the whole table.
  void commandsRedrawTheCueOnThePicture() {
    Fixture f{QString()};
    f.ShowWindow();
    f.OpenClip();
    f.PausedAt(1500);
    f.ClickBarAt(1500);
    QCOMPARE(f.Shown(), QStringList({"One", "first cue", ""}));
    f.w->SetCurrentRow(1);
    f.w->racs->setFocus();
    QAction* italic = f.Action("MIdolt");
    QVERIFY(italic);
    italic->trigger();
    QCOMPARE(f.w->document.cds.Row(1).Szoveg, QStringLiteral("<i>One|first cue</i>"));
    QVERIFY(QTest::qWaitFor([&] { return f.Line(0).line.style == LineStyle::Italic; }, 2000));
    QCOMPARE(f.Shown(), QStringList({"One", "first cue", ""}));
    italic->trigger();
    QVERIFY(QTest::qWaitFor([&] { return f.Line(0).line.style == LineStyle::None; }, 2000));

    f.Action("MI2sor")->trigger();  // the first word of line 2 goes up
    QCOMPARE(f.w->document.cds.Row(1).Szoveg, QStringLiteral("One first|cue"));
    QVERIFY(QTest::qWaitFor([&] { return f.Shown() == QStringList({"One first", "cue", ""}); }, 2000));
    f.w->findChild<QAction*>(QStringLiteral("MIundo"))->trigger();
    QVERIFY(QTest::qWaitFor([&] { return f.Shown() == QStringList({"One", "first cue", ""}); }, 2000));

    // The text box's own cut: " cue" leaves the second line.
    f.w->szoveg->setFocus();
    f.Select(f.w->szoveg, 9, 13);
    f.Action("MISzPK")->trigger();
    QCOMPARE(f.w->document.cds.Row(1).Szoveg, QStringLiteral("One|first"));
    QVERIFY(QTest::qWaitFor([&] { return f.Shown() == QStringList({"One", "first", ""}); }, 2000));

    // The picture stands in the second cue while the grid is on the first: "first" moves to the
    // front of the cue on the picture.
    f.PausedAt(3500);
    f.ClickBarAt(3500);
    QCOMPARE(f.Shown(), QStringList({"Two", "", ""}));
    f.w->SetCurrentRow(1);
    f.w->szoveg->setFocus();
    f.Select(f.w->szoveg, 4, 9);
    f.Action("MIKivagKovBeElejeSpace")->trigger();
    QCOMPARE(f.w->document.cds.Row(2).Szoveg, QStringLiteral("first <b>Two</b>"));
    QVERIFY(QTest::qWaitFor([&] { return f.Shown() == QStringList({"first Two", "", ""}); }, 2000));

    QVERIFY(f.messages.shown.isEmpty());
    // A pass over every row (one reset of the grid at its end).
    f.Action("MIsallang")->trigger();
    QCOMPARE(f.w->document.cds.Row(2).Szoveg, QStringLiteral("first Two"));
    QVERIFY(QTest::qWaitFor([&] { return f.Line(0).line.style == LineStyle::None; }, 2000));
    QCOMPARE(f.Shown(), QStringList({"first Two", "", ""}));
  }

  // The frame-rate box turns red for about three seconds after a video gave it its value.
  void frameRateBoxFlashesAfterALoad() {
    Fixture f{QString()};
    f.ShowWindow();
    auto red = [&] {
      const QImage img = f.w->cbFps->grab().toImage();
      int n = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
          const QColor c = img.pixelColor(x, y);
          if (c.red() > 120 && c.green() < c.red() / 2 && c.blue() < c.red() / 2) ++n;
        }
      return n > img.width() * img.height() / 3;
    };
    QVERIFY(!red());
    auto* timer = f.w->findChild<QTimer*>(QStringLiteral("TimerFPS"));
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    f.OpenClip();
    QCOMPARE(f.w->cbFps->currentText(), QStringLiteral("25"));
    QVERIFY(timer->isActive());
    QVERIFY(red());
    QTest::qWait(1500);
    QVERIFY(red());
    QVERIFY(QTest::qWaitFor([&] { return !red(); }, 3000));
    QVERIFY(!timer->isActive());
  }

  // A caret the user put into the text boxes stays where it is while playback draws the same
  // cue again.
  void caretSurvivesPlayback() {
    Fixture f{QString()};
    f.w->document.StoreSecondText(1, QStringLiteral("Egy|első"));
    f.w->ShowSecondText(true);
    f.ShowWindow();
    f.OpenClip();
    f.PausedAt(1100);
    f.w->SetCurrentRow(1);
    f.w->szoveg->setFocus();
    QTextCursor c = f.w->szoveg->textCursor();
    c.setPosition(7);  // "One\nfir|st cue"
    f.w->szoveg->setTextCursor(c);
    QTextCursor c2 = f.w->szoveg2->textCursor();
    c2.setPosition(2);
    f.w->szoveg2->setTextCursor(c2);
    f.panel->PlayVideo();
    QVERIFY(QTest::qWaitFor([&] { return f.Line(0).visible; }, 2000));
    QTest::keyClick(f.w->szoveg, Qt::Key_X);  // typing while the cue plays
    QVERIFY(QTest::qWaitFor([&] { return f.Shown().value(1) == QLatin1String("firxst cue"); }, 1000));
    QTest::qWait(300);
    QCOMPARE(f.w->szoveg->textCursor().position(), 8);
    QCOMPARE(f.w->szoveg2->textCursor().position(), 2);
    QVERIFY(f.w->szoveg->hasFocus());
  }

  // Full screen: the bars take the black of the window, their label turns white; back in the
  // main window they have their own colours again.
  void fullScreenStripColours() {
    Fixture f{QString()};
    f.ShowWindow();
    f.OpenClip();
    f.PausedAt(1500);
    const QColor ownText = f.panel->IdoFrame->palette().color(QPalette::WindowText);
    f.panel->MIFilmTeljesKClick();
    QVERIFY(f.panel->player()->flags.FullScreen);
    f.panel->fullScreenWindow()->PictureClicked();  // the strip shows
    auto lightPixels = [&] {
      const QImage img = f.panel->IdoFrame->grab().toImage();
      int n = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (QColor(img.pixel(x, y)).lightness() > 200) ++n;
      return n;
    };
    QCOMPARE(f.panel->Pgombok->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(f.panel->PfilmSB->palette().color(QPalette::Window), QColor(Qt::black));
    QVERIFY(lightPixels() > 20);
    f.panel->MIFilmTeljesKClick();
    QVERIFY(!f.panel->player()->flags.FullScreen);
    QCOMPARE(f.panel->IdoFrame->palette().color(QPalette::WindowText), ownText);
    QCOMPARE(f.panel->Pgombok->palette().color(QPalette::Window), f.w->palette().color(QPalette::Window));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  TFeliratVideoTest t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_tfelirat_video.moc"
