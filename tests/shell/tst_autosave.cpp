// Keeping the user's work from the main window: the auto-save countdown and what it writes (both
// subtitles, on a worker thread), the recent files of the file menu, the tool bar and
// Directory.dat, the closing questions, and the recovery of unsaved work after the editor was
// killed.
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <csignal>

#include "model/directoryfile.h"
#include "model/recoveryjournal.h"
#include "shell/autosavefeature.h"
#include "shell/cuememo.h"
#include "shell/pageregistry.h"
#include "shell/tfelirat.h"
#include "shell/tfelirat_undo.h"
#include "recordingmessages.h"
#include "windowfixture.h"

using namespace tivra;
using test::WindowFixture;

namespace {

const QByteArray kSrt =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nElső\r\n\r\n"
    "2\r\n00:00:03,000 --> 00:00:04,000\r\nMásodik\r\n\r\n"
    "3\r\n00:00:05,000 --> 00:00:06,000\r\nHarmadik\r\n\r\n"
    "4\r\n00:00:07,000 --> 00:00:08,000\r\nNegyedik\r\n\r\n";

QString WriteFile(const QString& path, const QByteArray& bytes = kSrt) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return QString();
  return path;
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList TableLines(const SubtitleDocument& doc) {
  QStringList out;
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const Cue& c = doc.cds.Row(r);
    out << c.Kezdes + QLatin1Char('\t') + c.Befejezes + QLatin1Char('\t') + c.Szoveg;
  }
  return out;
}

QAction* Item(TFelirat& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }

// A SubRip file of `rows` cues whose texts name their row.
QByteArray ManyCues(int rows) {
  QByteArray out;
  for (int i = 0; i < rows; ++i) {
    const QByteArray t = QByteArray::number(i + 1);
    out += t + "\r\n00:00:" + QByteArray::number(10 + i / 1000 % 50) + "," + QByteArray::number(100 + i % 900) +
           " --> 00:00:" + QByteArray::number(10 + i / 1000 % 50) + "," + QByteArray::number(100 + i % 900) +
           "\r\nSor " + t + "\r\n\r\n";
  }
  return out;
}

// Runs the countdown to its next expiry, which starts a save.
void RunToExpiry(AutoSaveFeature* a) {
  while (a->clock.left() > 1) a->Timer3Timer();
  a->Timer3Timer();
}

// The main subtitle `main` with the second subtitle `second` read into its Fordítás column.
void OpenBoth(TFelirat& w, const QString& main, const QString& second) {
  w.OpenSubtitleFile(main);
  BrowserFeatureOf(w)->openSecond(second);
}

// A window started the way the program starts it, its settings in `folder`, its questions
// answered by `m`.
std::unique_ptr<TFelirat> StartedWindow(const QString& folder, AnsweringMessages& m) {
  ApplyLanguage(kHungarian);
  auto w = std::make_unique<TFelirat>();
  w->paths.configFolder = folder + "/";
  w->paths.settingsIni = folder + "/Settings.ini";
  w->paths.directoryDat = folder + "/Directory.dat";
  m.actions = w->Kiszoveg->actions();
  w->SetMessages(&m);
  w->ReadPersonalSettings();
  w->show();
  return w;
}

}  // namespace

class TestAutoSave : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void countdownWarnsSavesAndReloads() {
    WindowFixture f;
    TFelirat& w = *f.w;
    AutoSaveFeature* a = AutoSaveFeatureOf(w);
    QVERIFY(a);
    const QString path = WriteFile(f.dir.filePath("film.srt"));
    w.OpenSubtitleFile(path);
    QVERIFY(Item(w, "MIamki")->isChecked());
    QVERIFY(w.pages->IsHidden("TSautomata"));

    Item(w, "MIam5")->trigger();
    QVERIFY(Item(w, "MIam5")->isChecked() && !Item(w, "MIamki")->isChecked());
    QVERIFY(a->Timer3->isActive());
    QVERIFY(Item(w, "MIautoment")->isVisible());
    QCOMPARE(a->clock.left(), 300);
    QTabWidget* host = w.pages->HostOf("TSautomata");
    QVERIFY(host->indexOf(w.pages->Page("TSautomata")) >= 0);

    // One minute left: the page comes to the front of its page control.
    host->setCurrentWidget(w.TSlista);
    for (int i = 0; i < 240; ++i) a->Timer3Timer();
    QCOMPARE(a->autoido->text(), QStringLiteral("60"));
    QCOMPARE(host->currentWidget(), w.pages->Page("TSautomata"));

    // Nothing changed: the file is not rewritten.
    QFile::remove(path);
    for (int i = 0; i < 60; ++i) a->Timer3Timer();
    QCOMPARE(a->clock.left(), 300);
    QVERIFY(!QFile::exists(path));

    // A change: the next expiry writes it, silently, and the row stays where it was.
    w.SetCurrentRow(3);
    w.szoveg->setPlainText("Javított");
    QVERIFY(w.document.saveEnabled());
    const int shown = f.messages.shown.size();
    for (int i = 0; i < 300; ++i) a->Timer3Timer();
    QVERIFY(a->WriteInFlight());
    a->WaitForWorker();
    QVERIFY(Read(path).contains("Javított"));
    // The window takes the outcome over through its event loop.
    QTRY_VERIFY(!w.document.saveEnabled());
    QVERIFY(!a->WriteInFlight());
    QCOMPARE(w.document.currentRow(), 3);
    QCOMPARE(f.messages.shown.size(), shown);

    // "1 perc hozzáadása" at 30 seconds left gives 90.
    for (int i = 0; i < 270; ++i) a->Timer3Timer();
    QCOMPARE(a->clock.left(), 30);
    w.pages->Page("TSautomata")->findChild<QPushButton*>("Bhozzaad1perc")->click();
    QCOMPARE(a->clock.left(), 90);

    // In the basic layout the tool window holding the page is wider while auto-save is on; a
    // change of interval does not widen it again.
    TOthers* others = w.pages->others();
    const int wide = others->width();
    Item(w, "MIam10")->trigger();
    QCOMPARE(others->width(), wide);
    QCOMPARE(a->clock.left(), 600);
    Item(w, "MIamki")->trigger();
    QCOMPARE(others->width(), wide - kAutoSaveWidening);
    Item(w, "MIam15")->trigger();
    QCOMPARE(others->width(), wide);

    Item(w, "MIamki")->trigger();
    QVERIFY(!a->Timer3->isActive());
    QVERIFY(!Item(w, "MIautoment")->isVisible());
    QVERIFY(w.pages->IsHidden("TSautomata"));
    QVERIFY(host->indexOf(w.pages->Page("TSautomata")) < 0);
  }

  void timerNeverAsksForAName() {
    WindowFixture f;
    TFelirat& w = *f.w;
    AutoSaveFeature* a = AutoSaveFeatureOf(w);
    w.NewSubtitle(TimingMode::Time);  // no file yet
    w.szoveg->setPlainText("új");
    Item(w, "MIam5")->trigger();
    for (int i = 0; i < 300; ++i) a->Timer3Timer();
    QVERIFY(w.document.saveEnabled());
    QVERIFY(f.messages.shown.isEmpty());
    QCOMPARE(a->clock.left(), 300);
  }

  void recentFilesFollowOpeningAndSurviveTheRestart() {
    QTemporaryDir files;
    QStringList paths;
    // Letter case is kept as it is: "Film.SRT" and "film.srt" are different files here.
    for (const char* name : {"a.srt", "B.srt", "Film.srt", "d.srt", "e & f.srt"})
      paths << WriteFile(files.filePath(QLatin1String(name)));
    // Both runs share one configuration folder.
    auto useFolder = [&files](TFelirat& w) {
      w.paths.configFolder = files.path() + "/";
      w.paths.settingsIni = files.filePath("Settings.ini");
      w.paths.directoryDat = files.filePath("Directory.dat");
    };
    {
      WindowFixture f;
      TFelirat& w = *f.w;
      useFolder(w);
      for (const QString& p : paths.mid(0, 4)) w.OpenSubtitleFile(p);
      AutoSaveFeatureOf(w)->RefreshRecentItems();
      QCOMPARE(Item(w, "MIfile1")->text(), QStringLiteral("d.srt"));
      QCOMPARE(Item(w, "MIfile1")->toolTip(), paths[3]);
      QCOMPARE(Item(w, "MIfile4")->text(), QStringLiteral("a.srt"));
      QCOMPARE(Item(w, "MIfile1")->shortcut(), QKeySequence(QKeyCombination(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_1)));
      // The tool bar's menu shows the same files by their whole path.
      QCOMPARE(Item(w, "MIfile11")->text(), paths[3]);
      QCOMPARE(Item(w, "MIfile44")->text(), paths[0]);
      Item(w, "MIfile22")->trigger();
      QCOMPARE(w.document.SubtitleFileName, paths[2]);
      QCOMPARE(Item(w, "MIfile11")->text(), paths[2]);
      QCOMPARE(Item(w, "MIfile22")->text(), paths[3]);
      Item(w, "MIfile22")->trigger();
      // Entry 3 moves to the top, 1 and 2 down.
      Item(w, "MIfile3")->trigger();
      QCOMPARE(w.document.SubtitleTitle, QStringLiteral("B.srt"));
      QCOMPARE(Item(w, "MIfile1")->text(), QStringLiteral("B.srt"));
      QCOMPARE(Item(w, "MIfile2")->text(), QStringLiteral("d.srt"));
      QCOMPARE(Item(w, "MIfile3")->text(), QStringLiteral("Film.srt"));
      w.OpenSubtitleFile(paths[4]);
      AutoSaveFeatureOf(w)->RefreshRecentItems();
      QCOMPARE(Item(w, "MIfile1")->text(), QStringLiteral("e && f.srt"));
      QCOMPARE(Item(w, "MIfile11")->text(), QString(paths[4]).replace("&", "&&"));
      QVERIFY(w.close());
    }
    QFile::remove(paths[2]);  // a file that is gone leaves no gap at the next start
    {
      WindowFixture f;
      TFelirat& w = *f.w;
      useFolder(w);
      w.ReadPersonalSettings();
      AutoSaveFeatureOf(w)->RefreshRecentItems();
      QCOMPARE(w.directory.recent.size(), 3);
      QCOMPARE(Item(w, "MIfile1")->toolTip(), paths[4]);
      QCOMPARE(Item(w, "MIfile2")->toolTip(), paths[1]);
      QCOMPARE(Item(w, "MIfile3")->toolTip(), paths[3]);
      QVERIFY(!Item(w, "MIfile4")->isVisible());
      // A chosen file that has gone since the start is reported, nothing else changes.
      QFile::remove(paths[1]);
      Item(w, "MIfile2")->trigger();
      QCOMPARE(f.messages.shown.size(), 1);
      QCOMPARE(f.messages.shown[0].value(1), MessagePairLine1(4));
      QCOMPARE(w.document.SubtitleFileName, QString());
      QVERIFY(!Item(w, "MIfile44")->isVisible());
      Item(w, "MIclear2")->trigger();
      for (const char* n : {"MIfile1", "MIfile2", "MIfile3", "MIfile4", "MIfile11", "MIfile22", "MIfile33", "MIfile44"})
        QVERIFY(!Item(w, n)->isVisible());
      QVERIFY(!Item(w, "MIclear")->isEnabled());
      QVERIFY(w.close());
      DirectoryData stored;
      QVERIFY(DecodeDirectoryFile(Read(w.paths.directoryDat), &stored));
      QVERIFY(stored.recent.isEmpty());
    }
  }

  void closingAsksAboutUnsavedWork() {
    QTemporaryDir files;
    const QString path = WriteFile(files.filePath("a.srt"));
    {
      // Cancel keeps the window and the table.
      QTemporaryDir dir;
      AnsweringMessages m;
      auto window = StartedWindow(dir.path(), m);
      TFelirat& w = *window;
      w.OpenSubtitleFile(path);
      w.SetCurrentRow(1);
      w.szoveg->setPlainText("módosítva");
      m.buttons = {DialogButton::Cancel};
      QVERIFY(!w.close());
      QVERIFY(w.isVisible());
      QCOMPARE(w.document.cds.Row(1).Szoveg, QStringLiteral("módosítva"));
      QCOMPARE(m.shown.last().value(1), MessagePairLine1(30));
      QVERIFY(QFile::exists(dir.filePath("Recovery.log")));
      // No: closes without saving, and the journal of the dropped work goes.
      m.buttons = {DialogButton::No};
      QVERIFY(w.close());
      QVERIFY(!Read(path).contains("módosítva"));
      QVERIFY(!QFile::exists(dir.filePath("Recovery.log")));
      QVERIFY(!QFile::exists(dir.filePath("Recovery.base")));
    }
    {
      // "Kilépésnél nincs kérdés": no question even with unsaved changes.
      WindowFixture f;
      f.w->OpenSubtitleFile(path);
      f.w->szoveg->setPlainText("más");
      Item(*f.w, "MICbki")->setChecked(true);
      QVERIFY(f.w->close());
      QVERIFY(f.messages.shown.isEmpty());
    }
  }

  void unsavedWorkComesBackAfterAKill() {
    QTemporaryDir dir;
    const QString path = WriteFile(dir.filePath("film.srt"));
    const QString config = dir.filePath("conf");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TIVRA_CONFIG_DIR", config);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QStringLiteral(TIVRA_BIN_DIR "/recovery_child"), {path});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    QElapsedTimer t;
    t.start();
    while (!out.contains("READY\n") && t.elapsed() < 60000) {
      child.waitForReadyRead(500);
      out += child.readAllStandardOutput();
    }
    QVERIFY2(out.contains("READY\n"), out.constData());
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    const QStringList expected = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts).mid(0, 4);
    QCOMPARE(expected.size(), 4);
    QVERIFY(expected.join('\n').contains(QStringLiteral("Átírt szöveg|második sor")));
    QVERIFY(expected.join('\n').contains(QStringLiteral("00:00:05,250")));

    // The next start offers the work back and restores exactly those edits.
    AnsweringMessages m;
    m.buttons = {DialogButton::Yes};
    auto window = StartedWindow(config, m);
    TFelirat& w = *window;
    QTRY_VERIFY(!m.shown.isEmpty());
    QCOMPARE(m.shown[0].value(1), Tx(1200));
    QCOMPARE(m.shown[0].value(2), path);
    QCOMPARE(TableLines(w.document), expected);
    QCOMPARE(w.document.SubtitleFileName, path);
    QVERIFY(w.document.saveEnabled());
    QCOMPARE(w.Caption(), QStringLiteral("film.srt"));

    // Editing goes on in the same journal; a save ends it.
    w.SetCurrentRow(1);
    w.szoveg->setPlainText("még egy");
    RecoveredWork work;
    QVERIFY(ReadRecovery(config, &work));
    QCOMPARE(work.rows[0].Szoveg, QStringLiteral("még egy"));
    QCOMPARE(work.rows[1].Szoveg, expected[1].section('\t', 2));
    Item(w, "MIBmentes2")->trigger();
    QVERIFY(!w.document.saveEnabled());
    QTRY_VERIFY(!QFile::exists(config + "/Recovery.log"));
    QVERIFY(Read(path).contains("még egy"));
    QVERIFY(Read(path).contains("00:00:05,250"));
  }

  // A file name too long for its record stays out of Directory.dat whole, the others keep their
  // letters as they are; a damaged file is dropped at the start, which goes on with an empty list.
  void recentFilesTooLongOrDamaged() {
    QTemporaryDir files;
    const QString deep = files.filePath(QString(120, 'd') + "/" + QString(100, 'e'));
    QVERIFY(QDir().mkpath(deep));
    const QString longOne = WriteFile(deep + "/a.srt");  // folder of more than 200 bytes
    const QString shortOne = WriteFile(files.filePath("Kis Film.SRT"));
    QVERIFY(!longOne.isEmpty() && !shortOne.isEmpty());
    {
      WindowFixture f;
      f.w->paths.directoryDat = files.filePath("Directory.dat");
      f.w->OpenSubtitleFile(shortOne);
      f.w->OpenSubtitleFile(longOne);
      AutoSaveFeatureOf(*f.w)->RefreshRecentItems();
      QCOMPARE(Item(*f.w, "MIfile11")->text(), longOne);  // in memory the list holds it
      QVERIFY(f.w->close());
    }
    {
      WindowFixture f;
      f.w->paths.directoryDat = files.filePath("Directory.dat");
      f.w->ReadPersonalSettings();
      AutoSaveFeatureOf(*f.w)->RefreshRecentItems();
      QCOMPARE(f.w->directory.recent.size(), 1);
      QCOMPARE(Item(*f.w, "MIfile1")->text(), QStringLiteral("Kis Film.SRT"));
      QCOMPARE(Item(*f.w, "MIfile11")->text(), shortOne);
      QVERIFY(!Item(*f.w, "MIfile22")->isVisible());
    }
    // Not whole records: the start goes on without a list and the file is gone.
    QVERIFY(test::Write(files.filePath("Directory.dat"), QByteArray(kDirectoryRecordSize + 5, '\x7f')));
    {
      WindowFixture f;
      f.w->paths.directoryDat = files.filePath("Directory.dat");
      f.w->ReadPersonalSettings();
      AutoSaveFeatureOf(*f.w)->RefreshRecentItems();
      QVERIFY(f.w->directory.recent.isEmpty());
      QVERIFY(!Item(*f.w, "MIfile1")->isVisible() && !Item(*f.w, "MIfile11")->isVisible());
      QVERIFY(!QFile::exists(files.filePath("Directory.dat")));
    }
  }

  // The second subtitle has a modified state of its own: the same expiry writes each subtitle
  // with unsaved changes into its own file, and only those.
  void secondSubtitleIsAutoSavedWithTheMain() {
    WindowFixture f;
    TFelirat& w = *f.w;
    AutoSaveFeature* a = AutoSaveFeatureOf(w);
    const QString main = WriteFile(f.dir.filePath("film.srt"));
    const QString second = WriteFile(f.dir.filePath("tr.srt"), QByteArray(kSrt).replace("Első", "First"));
    OpenBoth(w, main, second);
    QVERIFY(w.document.secondLoaded);
    Item(w, "MIam5")->trigger();

    // Only the translation changed: the main file stays as it was.
    QFile::remove(main);
    w.document.StoreSecondText(2, "Second");
    QVERIFY(w.document.secondModified() && !w.document.saveEnabled());
    RunToExpiry(a);
    a->FinishPendingWrite();
    QVERIFY(!QFile::exists(main));
    QVERIFY(Read(second).contains("Second"));
    QVERIFY(Read(second).contains("First"));
    QVERIFY(!Read(second).contains("Második"));
    QVERIFY(!w.document.secondModified());

    // Both changed: both files in the one expiry, each with its own column.
    WriteFile(main);
    w.document.StoreCueText(3, "Third main");
    w.document.StoreSecondText(3, "Third");
    QVERIFY(w.document.saveEnabled() && w.document.secondModified());
    RunToExpiry(a);
    QVERIFY(a->WriteInFlight());
    a->WaitForWorker();
    QTRY_VERIFY(!w.document.saveEnabled() && !w.document.secondModified());
    QVERIFY(Read(main).contains("Third main") && !Read(main).contains("Second"));
    QVERIFY(Read(second).contains("Third") && !Read(second).contains("Third main"));
    QVERIFY(f.messages.shown.isEmpty());
  }

  // Leaving with unsaved second texts asks about them with the second subtitle's own question:
  // Yes writes them into its file without the browser, No lets them go.
  void leavingAsksAboutTheSecondSubtitle() {
    QTemporaryDir files;
    const QString main = WriteFile(files.filePath("film.srt"));
    const QString second = WriteFile(files.filePath("tr.srt"));
    for (const DialogButton button : {DialogButton::Yes, DialogButton::No}) {
      WriteFile(second);
      QTemporaryDir dir;
      AnsweringMessages m;
      auto window = StartedWindow(dir.path(), m);
      TFelirat& w = *window;
      OpenBoth(w, main, second);
      w.document.StoreSecondText(1, "Fordítás");
      QVERIFY(w.document.secondModified());
      m.buttons = {button};
      QVERIFY(w.close());
      QCOMPARE(m.shown.size(), 1);
      QCOMPARE(m.shown[0].value(0), MessageCaption(10));
      QCOMPARE(m.shown[0].value(1), MessagePairLine1(30));
      QCOMPARE(m.shown[0].value(2), second);
      QCOMPARE(Read(second).contains("Fordítás"), button == DialogButton::Yes);
      QVERIFY(!Read(main).contains("Fordítás"));
      // The save among the questions does not bring the journal back once the program has left.
      QCoreApplication::processEvents();
      QVERIFY(!QFile::exists(dir.filePath("Recovery.base")));
      QVERIFY(!QFile::exists(dir.filePath("Recovery.log")));
    }
  }

  // The table edited while the worker writes: the file gets the copy, the table stays modified
  // and the next expiry writes the edit. A menu save meanwhile waits for the worker and lands last.
  void editDuringABackgroundWrite() {
    WindowFixture f;
    TFelirat& w = *f.w;
    AutoSaveFeature* a = AutoSaveFeatureOf(w);
    const QString path = WriteFile(f.dir.filePath("film.srt"));
    w.OpenSubtitleFile(path);
    Item(w, "MIam5")->trigger();
    w.document.StoreCueText(1, "első változat");
    RunToExpiry(a);
    QVERIFY(a->WriteInFlight());
    w.document.StoreCueText(2, "közben írva");  // the window goes on before the worker is over
    a->WaitForWorker();
    QVERIFY(Read(path).contains("első változat"));
    QVERIFY(!Read(path).contains("közben írva"));
    QTRY_VERIFY(!a->WriteInFlight());
    QVERIFY(w.document.saveEnabled());
    RunToExpiry(a);
    a->FinishPendingWrite();
    QVERIFY(Read(path).contains("közben írva"));
    QVERIFY(!w.document.saveEnabled());

    w.document.StoreCueText(3, "automatikus");
    RunToExpiry(a);
    QVERIFY(a->WriteInFlight());
    w.document.StoreCueText(4, "kézi mentés");
    Item(w, "MIBmentes2")->trigger();
    QVERIFY(Read(path).contains("kézi mentés"));
    QVERIFY(!w.document.saveEnabled());
    a->FinishPendingWrite();
    QVERIFY(Read(path).contains("kézi mentés"));
    QVERIFY(!w.document.saveEnabled());
  }

  // A write the disk refuses: told on the status bar as before, no dialog, the table still
  // modified and the next expiry tries again.
  void aFailedBackgroundWriteIsReported() {
    WindowFixture f;
    TFelirat& w = *f.w;
    AutoSaveFeature* a = AutoSaveFeatureOf(w);
    QVERIFY(QDir().mkpath(f.dir.filePath("gone")));
    const QString path = WriteFile(f.dir.filePath("gone/film.srt"));
    w.OpenSubtitleFile(path);
    Item(w, "MIam5")->trigger();
    w.document.StoreCueText(1, "nem fér el");
    QVERIFY(QDir(f.dir.filePath("gone")).removeRecursively());
    RunToExpiry(a);
    a->FinishPendingWrite();
    QVERIFY(w.statusBar()->currentMessage().startsWith(Tx(1201) + " " + path));
    QVERIFY(w.document.saveEnabled());
    QVERIFY(f.messages.shown.isEmpty());
    QVERIFY(QDir().mkpath(f.dir.filePath("gone")));
    RunToExpiry(a);
    a->FinishPendingWrite();
    QVERIFY(Read(path).contains("nem fér el"));
    QVERIFY(!w.document.saveEnabled());
  }

  // Leaving while the worker writes a large subtitle: the program waits for the file, which is
  // whole, and then has nothing to ask.
  void leavingWaitsForAWriteInFlight() {
    constexpr int kRows = 20000;
    QTemporaryDir dir;
    AnsweringMessages m;
    auto window = StartedWindow(dir.path(), m);
    TFelirat& w = *window;
    AutoSaveFeature* a = AutoSaveFeatureOf(w);
    const QString path = WriteFile(dir.filePath("big.srt"), ManyCues(kRows));
    w.OpenSubtitleFile(path);
    QCOMPARE(w.document.rowCount(), kRows);
    Item(w, "MIam5")->trigger();
    w.document.StoreCueText(kRows, "utolso sor");
    RunToExpiry(a);
    QVERIFY(a->WriteInFlight());
    QVERIFY(w.close());
    QVERIFY(m.shown.isEmpty());
    QVERIFY(!a->WriteInFlight());
    const QByteArray written = Read(path);
    QCOMPARE(written.count(" --> "), kRows);
    QVERIFY(written.endsWith("utolso sor"));
    QCOMPARE(QDir(dir.path()).entryList({"big.srt*"}, QDir::Files), QStringList{"big.srt"});
  }

  void declinedWorkIsDropped() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    doc.AppendCue("00:00:01,000", "00:00:02,000", "a");
    {
      RecoveryJournal j(doc, dir.path());
      j.CleanPoint();
      doc.StoreCueText(1, "b");
    }
    AnsweringMessages m;
    m.buttons = {DialogButton::No};
    auto window = StartedWindow(dir.path(), m);
    QTRY_COMPARE(m.shown.size(), 1);
    QCOMPARE(window->document.rowCount(), 0);
    RecoveredWork work;
    QVERIFY(!ReadRecovery(dir.path(), &work, "RecoveryHeld"));
    QVERIFY(!ReadRecovery(dir.path(), &work));
  }
};

QTEST_MAIN(TestAutoSave)
#include "tst_autosave.moc"
