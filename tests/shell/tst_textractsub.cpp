// The export window and the Matroska track list inside the main window, driven by their buttons:
// a real export that opens the subtitle, a slow one (fake extractor) paused, resumed, aborted and
// closed with the question, the unsaved-changes rule, a missing extractor, and the track list.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "model/texts.h"
#include "recordingmessages.h"
#include "shell/textbinding.h"
#include "shell/textractsub.h"
#include "shell/tfelirat.h"
#include "tools/mkvextraction.h"

using namespace tivra;

namespace {

QString Media(const char* name) { return QStringLiteral(TIVRA_TEST_MEDIA "/") + QString::fromUtf8(name); }
const QString kFake = QStringLiteral(TIVRA_FAKE_MKVEXTRACT);

struct Fixture {
  QTemporaryDir dir;
  AnsweringMessages messages;
  std::unique_ptr<TFelirat> w;
  TExtractSub* x = nullptr;
  TMkvTrackList* list = nullptr;

  Fixture() {
    w = std::make_unique<TFelirat>();
    w->SetMessages(&messages);
    w->paths.configFolder = dir.path() + "/";
    w->paths.settingsIni = dir.filePath("Settings.ini");
    w->paths.directoryDat = dir.filePath("Directory.dat");
    x = w->findChild<TExtractSub*>(QStringLiteral("TExtractSub"));
    list = w->findChild<TMkvTrackList*>(QStringLiteral("TMkvTrackList"));
  }
  QString Status(QDialog* d) const { return d->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->currentMessage(); }
  QString Out() const { return dir.filePath("out"); }
  // The export window for the clip's subtitle track, into a folder of the test.
  void ShowExport(const QString& description = QStringLiteral("4#S_TEXT/UTF8#hun")) {
    QVERIFY(x->Prepare(Media("clip.mkv"), description));
    QDir().mkpath(Out());
    x->Edirsub->setText(Out());
    x->show();
    QVERIFY(QTest::qWaitForWindowExposed(x));
  }
  QStringList OutFiles() const { return QDir(Out()).entryList(QDir::Files | QDir::Hidden); }
};

// Writes an executable stand-in for mkvmerge that lists one PGS track, number 3, id 2.
QString FakeMkvmergeWithPgs(const QString& folder) {
  const QString path = folder + QStringLiteral("/mkvmerge");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return QString();
  f.write("#!/usr/bin/env python3\n"
          "print('{\"container\": {\"recognized\": true, \"type\": \"Matroska\"}, \"tracks\": ["
          "{\"id\": 2, \"type\": \"subtitles\", \"codec\": \"HDMV PGS\", \"properties\": "
          "{\"number\": 3, \"codec_id\": \"S_HDMV/PGS\", \"language\": \"eng\", \"language_ietf\": \"en\"}}]}')\n");
  f.close();
  f.setPermissions(f.permissions() | QFile::ExeOwner);
  return path;
}

}  // namespace

class TExtractSubTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { ApplyLanguage(kHungarian); }
  void cleanup() {
    qunsetenv("TIVRA_MKVEXTRACT");
    qunsetenv("TIVRA_MKVMERGE");
    qunsetenv("FAKE_MKVEXTRACT_MODE");
  }

  void exportsAndOpensTheTrack() {
    Fixture f;
    QVERIFY(f.x->Prepare(Media("clip.mkv"), QStringLiteral("4#S_TEXT/UTF8#hun")));
    QCOMPARE(f.x->Edirsub->text(), QFileInfo(Media("clip.mkv")).absolutePath());  // the video's folder
    QCOMPARE(f.x->Edirsub->toolTip(), QStringLiteral("4#S_TEXT/UTF8#hun"));
    f.ShowExport();
    QCOMPARE(f.x->windowTitle(), QStringLiteral("Felirat exportálása"));
    QCOMPARE(f.Status(f.x), QStringLiteral("Folytatás"));
    QCOMPARE(f.x->BPause->text(), QStringLiteral("Szünet"));
    QVERIFY(f.x->CBopen->isVisible());
    QVERIFY(!f.x->CBopen->isChecked());
    f.x->CBopen->setChecked(true);

    QTest::mouseClick(f.x->BExtract, Qt::LeftButton);
    QVERIFY(!f.x->BExtract->isEnabled());
    QCOMPARE(f.Status(f.x), QStringLiteral("A kibontás elindult..."));
    QTRY_COMPARE_WITH_TIMEOUT(f.Status(f.x), QStringLiteral("Kibontás: Kész"), 20000);
    QVERIFY(f.x->BExtract->isEnabled());
    const QString out = f.Out() + QStringLiteral("/clip_track4_hun.srt");
    QCOMPARE(f.OutFiles(), QStringList{QStringLiteral("clip_track4_hun.srt")});
    QCOMPARE(f.w->document.SubtitleFileName, out);
    QCOMPARE(f.w->document.cds.RowCount(), 2);
    QVERIFY(f.messages.shown.isEmpty());

    // The same again: the file exists now, and "No" keeps it; the window may start again.
    f.messages.buttons = {DialogButton::No};
    QTest::mouseClick(f.x->BExtract, Qt::LeftButton);
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown[0].value(0), MessageCaption(5));
    QVERIFY(f.x->BExtract->isEnabled());
    QVERIFY(!f.x->Timer1->isActive());

    // And once more with Yes: the file open in the editor was written over, which is reported.
    f.messages.buttons = {DialogButton::Yes};
    QTest::mouseClick(f.x->BExtract, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(f.Status(f.x), QStringLiteral("Kibontás: Kész"), 20000);
    QCOMPARE(f.messages.shown.size(), 3);
    QCOMPARE(f.messages.shown[2], (QStringList{QStringLiteral("Hiba!"), QStringLiteral("A file betöltése nem lehetséges!"),
                                               QStringLiteral("Ez a felirat(file) már be van töltve:"), out}));
  }

  void slowExportPausesResumesAndAborts() {
    qputenv("TIVRA_MKVEXTRACT", kFake.toLocal8Bit());
    qputenv("FAKE_MKVEXTRACT_MODE", "slow");
    Fixture f;
    f.ShowExport();
    QTest::mouseClick(f.x->BExtract, Qt::LeftButton);
    QVERIFY(f.x->BPause->hasFocus());  // not the abort button
    QTRY_VERIFY_WITH_TIMEOUT(f.x->extractor()->Progress() >= 20, 10000);
    QTRY_VERIFY(QRegularExpression(QStringLiteral("^Kibontás: [1-9][0-9]%  \\(clip_track4_hun\\.srt\\)$"))
                    .match(f.Status(f.x))
                    .hasMatch());

    QTest::mouseClick(f.x->BPause, Qt::LeftButton);
    QCOMPARE(f.x->BPause->text(), QStringLiteral("Folytatás"));
    QVERIFY(f.Status(f.x).contains(QStringLiteral("% Szünet (clip_track4_hun.srt)")));
    const QString paused = f.Status(f.x);
    QTest::qWait(1200);
    QCOMPARE(f.Status(f.x), paused);
    QTest::mouseClick(f.x->BPause, Qt::LeftButton);
    QCOMPARE(f.x->BPause->text(), QStringLiteral("Szünet"));

    // Escape while it runs asks; No keeps the window and the export.
    f.messages.buttons = {DialogButton::No};
    QTest::keyClick(f.x, Qt::Key_Escape);
    QVERIFY(f.x->isVisible());
    QVERIFY(f.x->Timer1->isActive());
    QCOMPARE(f.messages.shown.value(0),
             (QStringList{QStringLiteral("Figyelmeztetés"), QStringLiteral("A kibontási folyamat meg lesz szakítva!"),
                          QStringLiteral("Tényleg ki szeretne lépni?"), QString()}));

    QTest::mouseClick(f.x->BAbort, Qt::LeftButton);
    QVERIFY(f.x->BExtract->isEnabled());
    QTRY_COMPARE(f.Status(f.x), QStringLiteral("Megszakítva."));
    QVERIFY(!f.x->Timer1->isActive());
    QVERIFY(f.OutFiles().isEmpty());

    // Started again and closed with Yes: aborted, nothing left behind.
    QTest::mouseClick(f.x->BExtract, Qt::LeftButton);
    QTRY_VERIFY(f.Status(f.x).startsWith(QStringLiteral("Kibontás: ")));
    f.messages.buttons = {DialogButton::Yes};
    QTest::mouseClick(f.x->Bclose, Qt::LeftButton);
    QVERIFY(!f.x->isVisible());
    QVERIFY(!f.x->Timer1->isActive());
    QVERIFY(!f.x->extractor()->IsProcessActive());
    QVERIFY(f.OutFiles().isEmpty());
  }

  void failedExportSaysError() {
    qputenv("TIVRA_MKVEXTRACT", kFake.toLocal8Bit());
    qputenv("FAKE_MKVEXTRACT_MODE", "fail");
    Fixture f;
    f.ShowExport();
    QTest::mouseClick(f.x->BExtract, Qt::LeftButton);
    QTRY_COMPARE(f.Status(f.x), QStringLiteral("Error."));
    QCOMPARE(f.x->StatusBar1->toolTip(), QStringLiteral("Error: the fake extractor was told to fail."));
    QVERIFY(f.OutFiles().isEmpty());
    QVERIFY(f.w->document.SubtitleFileName.isEmpty());

    // A description whose track number is not a number never reaches the extractor.
    f.x->hide();
    f.ShowExport(QStringLiteral("4 --help#S_TEXT/UTF8#hun"));
    QTest::mouseClick(f.x->BExtract, Qt::LeftButton);
    QCOMPARE(f.Status(f.x), QStringLiteral("Error."));
    QVERIFY(!f.x->extractor()->Console);
    QVERIFY(f.x->BExtract->isEnabled());
  }

  void unsavedChangesHideTheOpenBox() {
    Fixture f;
    f.w->document.NewSubtitle(TimingMode::Time);
    f.w->document.ForceSaveEnabled = true;
    f.w->document.SetSaveEnabled(true);
    QVERIFY(f.w->document.saveEnabled());
    f.ShowExport();
    QVERIFY(!f.x->CBopen->isVisible());
    QVERIFY(!f.x->Lopen->isVisible());
  }

  void ownColoursWhenSwitchedOn() {
    Fixture f;
    f.w->settings.colouring = f.w->settings.ownColours = f.w->settings.hasColours = true;
    f.w->settings.background = 0x00FF0000;  // $00BBGGRR: blue
    f.w->settings.letter = 0x000000FF;      // red
    f.ShowExport();
    QCOMPARE(f.x->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(f.x->Lopen->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    f.x->hide();
    f.w->settings.ownColours = false;
    f.x->show();
    QVERIFY(f.x->palette().color(QPalette::Window) != QColor(0, 0, 255));
  }

  void missingExtractor() {
    qputenv("TIVRA_MKVEXTRACT", "/no/such/mkvextract");
    Fixture f;
    QVERIFY(!f.w->findChild<QAction*>(QStringLiteral("MIopenMKVsub"))->isVisible());
    QVERIFY(!f.x->Prepare(Media("clip.mkv"), QStringLiteral("4#S_TEXT/UTF8#hun")));
    QCOMPARE(f.messages.shown.value(0), (QStringList{QStringLiteral("Hiba!"), QStringLiteral("File nem található:"),
                                                    QStringLiteral("mkvextract"), QString()}));
    qunsetenv("TIVRA_MKVEXTRACT");
    Fixture g;
    QAction* item = g.w->findChild<QAction*>(QStringLiteral("MIopenMKVsub"));
    QVERIFY(item->isVisible());
    QCOMPARE(item->text(), QStringLiteral("Felirat megnyitása MKV file-ból"));
  }

  void trackListOpensTheChosenTrack() {
    Fixture f;
    const QString mkv = f.dir.filePath("multi & tracks.mkv");
    QVERIFY(QFile::copy(Media("multi & tracks.mkv"), mkv));
    QVERIFY(f.list->Fill(mkv));
    QCOMPARE(f.list->windowTitle(), QStringLiteral("Felirat megnyitása MKV file-ból"));
    QCOMPARE(f.list->LB->count(), 3);
    QCOMPARE(f.list->LB->item(1)->text(), QStringLiteral("Track 2 -  (ASS) (Signs & songs) "));
    QCOMPARE(f.list->LBhidden, (QStringList{QStringLiteral("1#S_TEXT/UTF8#hun"), QStringLiteral("2#S_TEXT/ASS#"),
                                            QStringLiteral("3#S_TEXT/UTF8#eng")}));
    f.list->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.list));
    const QRect row = f.list->LB->visualItemRect(f.list->LB->item(0));
    QTest::mouseClick(f.list->LB->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(f.list->LB->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_VERIFY_WITH_TIMEOUT(!f.list->isVisible(), 20000);
    QCOMPARE(f.Status(f.list), QStringLiteral("Done"));
    QCOMPARE(f.w->document.SubtitleFileName, f.dir.filePath("multi & tracks_track1_hun.srt"));
    QCOMPARE(f.w->document.cds.RowCount(), 2);
  }

  void trackListWithoutSubtitles() {
    Fixture f;
    QVERIFY(!f.list->Fill(Media("clip_av.mkv")));
    QVERIFY(!f.list->Fill(Media("not_a_video.avi")));
    const QStringList none{QStringLiteral("Információ"), QStringLiteral("Nincs megnyitható felirat!"), QString(), QString()};
    QCOMPARE(f.messages.shown, (QList<QStringList>{none, none}));
  }

  void pictureTrackIsWrittenButNotOpened() {
    Fixture f;
    qputenv("TIVRA_MKVMERGE", FakeMkvmergeWithPgs(f.dir.path()).toLocal8Bit());
    qputenv("TIVRA_MKVEXTRACT", kFake.toLocal8Bit());
    const QString mkv = f.dir.filePath("film.mkv");
    QVERIFY(QFile::copy(Media("clip.mkv"), mkv));
    QVERIFY(f.list->Fill(mkv));
    QCOMPARE(f.list->LB->item(0)->text(), QStringLiteral("Track 3 - English [en] (PGS) "));
    f.list->show();
    QTest::mouseClick(f.list->Bopen, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!f.list->isVisible(), 20000);
    QVERIFY(QFile::exists(f.dir.filePath("film_track3_eng.sup")));
    QVERIFY(f.w->document.SubtitleFileName.isEmpty());
    QCOMPARE(f.messages.shown.value(0), (QStringList{QStringLiteral("Eredmény"), QStringLiteral("A felirat beolvasása nem lehetséges."),
                                                    QStringLiteral("Nem karakter alapú file."), QString()}));
  }
};

QTEST_MAIN(TExtractSubTest)
#include "tst_textractsub.moc"
