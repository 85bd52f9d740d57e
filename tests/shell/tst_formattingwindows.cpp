// The line-breaking and formatting commands as a user drives them: the keys of the Műveletek menu
// and its Formázás submenu, Ctrl+A in a text box, the list page with its heading, the result
// message, the save that follows the full formatting, and the command table's names and keys.
#include <QtTest>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>

#include "../cuetable.h"
#include "model/texts.h"
#include "shell/commandtable.h"
#include "shell/cuememo.h"
#include "shell/tfelirat.h"
#include "windowfixture.h"

using namespace tivra;

namespace {

const QString kLong = QStringLiteral("Ez egy nagyon hosszú sor volt itt, amelyet két felirattáblára kell osztani ma.");

// A single line long enough that the aggressive breaking splits it into two cues, the first ending
// at the comma.
struct Fixture : test::WindowFixture {
  // The window must be active before any key click, or the Ctrl shortcuts would not reach its
  // actions.
  Fixture() {
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
  }
  // Starts a new time-based subtitle, so each call replaces what an earlier call loaded, and makes
  // row 1 current. The refresh enables the commands for the filled rows, and the grid gets the
  // focus so that Ctrl+A runs the command instead of selecting text.
  void Load(const QStringList& cues) {
    w->NewSubtitle(TimingMode::Time);
    test::Fill(w->document, cues, TimingMode::Time);
    w->SetCurrentRow(1);
    CommandRulesOf(*w).RefreshEnabled();
    w->racs->setFocus();
  }
  // Sends Ctrl plus `key` to `to`, or to the grid when no widget is given.
  void Key(int key, QWidget* to = nullptr) { QTest::keyClick(to ? to : w->racs, Qt::Key(key), Qt::ControlModifier); }
};

}  // namespace

class TestFormattingWindows : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The same Ctrl+A only selects inside the text box, but in the grid it runs the aggressive
  // breaking.
  void aggressiveBreakingFromTheKey() {
    Fixture f;
    f.Load({"00:00:10,000;00:00:13,000;" + kLong});
    // In a text box Ctrl+A only selects its text.
    f.w->szoveg->setFocus();
    f.Key(Qt::Key_A, f.w->szoveg);
    QCOMPARE(f.w->szoveg->textCursor().selectedText(), kLong);
    QCOMPARE(f.w->document.rowCount(), 1);
    QVERIFY(f.messages.shown.isEmpty());
    f.w->racs->setFocus();
    f.Key(Qt::Key_A);
    // The long cue becomes two: the second starts where the first ends, and its text gets a line
    // break, written as "|".
    QCOMPARE(test::Rows(f.w->document),
             test::Normalised({"00:00:10,000;00:00:11,290;Ez egy nagyon hosszú sor volt itt,",
                               "00:00:11,290;00:00:13,000;amelyet két felirattáblára|kell osztani ma."}));
    QCOMPARE(f.w->LHiba->text(), QStringLiteral("Aggresszív sortörés"));
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.last().mid(0, 3),
             (QStringList{"Eredmény", "Ennyi sort módosítottam:", "Egysoros: 1;       Kétsoros: 0;       Háromsoros: 0"}));
    // The breaking fills the list page, and the document needs saving but offers no undo.
    QVERIFY(f.w->LBhiba->model()->rowCount() > 0);
    QVERIFY(f.w->document.saveEnabled());
    QVERIFY(!f.w->document.undoEnabled());
    QCOMPARE(f.w->racs->model()->rowCount(), 2);
  }

  // Ctrl+3 drops the speaker label, breaks after the comma, and joins "Hol vagy|most ?" while
  // removing the space before the question mark. It lengthens the 200 ms cue to 750 ms and removes
  // the "(door slams)" cue.
  void fullFormattingAndBasicErrors() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:04,000;JOHN: Ez egy elég hosszú mondat,ami most itt eltörhető.",
            "00:00:05,000;00:00:05,200;Hol vagy|most ?", "00:00:06,000;00:00:07,000;(door slams)"});
    f.Key(Qt::Key_3);
    QCOMPARE(test::Rows(f.w->document),
             test::Normalised({"00:00:01,000;00:00:04,000;Ez egy elég hosszú mondat,|ami most itt eltörhető.",
                               "00:00:05,000;00:00:05,750;Hol vagy most?"}));
    QCOMPARE(f.w->LHiba->text(), QStringLiteral("Teljes formázás"));
    // The text box of the current cue shows the formatted text.
    QCOMPARE(f.w->szoveg->toPlainText(), QStringLiteral("Ez egy elég hosszú mondat,\nami most itt eltörhető."));
    QVERIFY(f.messages.shown.isEmpty());  // the full formatting runs without messages
    QVERIFY(f.w->LBhiba->model()->rowCount() > 20);
    QVERIFY(!f.w->document.undoEnabled());
    // A fresh document for Ctrl+4, which fixes the missing dot after "Dr" and the space before
    // "?". The message counts these two fixes.
    f.Load({"00:00:01,000;00:00:02,000;Dr Smith ?"});
    f.Key(Qt::Key_4);
    QCOMPARE(f.w->document.cds.Get(1, Field::Szoveg), QStringLiteral("Dr. Smith?"));
    QCOMPARE(f.w->szoveg->toPlainText(), QStringLiteral("Dr. Smith?"));
    QCOMPARE(f.w->LHiba->text(), QStringLiteral("Alaphibák formázása"));
    QCOMPARE(f.messages.shown.last().mid(0, 2), (QStringList{"Eredmény", "Ennyit találtam: 2"}));
  }

  // Ctrl+2 formats and then saves the opened file in place. The "* *" cue is gone from the saved
  // bytes, which end without a trailing line break.
  void fullFormattingWithSave() {
    Fixture f;
    const QString path = f.dir.filePath("film.srt");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello ?\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n* *\r\n");
    out.close();
    f.w->OpenSubtitleFile(path);
    QCOMPARE(f.w->document.rowCount(), 2);
    f.w->racs->setFocus();
    f.Key(Qt::Key_2);
    QFile in(path);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QCOMPARE(in.readAll(), QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello?"));
    QCOMPARE(f.w->LHiba->text(), QStringLiteral("Teljes formázás - mentéssel"));
    // Save is off after the save, because the document now matches the file.
    QVERIFY(!f.w->document.saveEnabled());
    QVERIFY(f.w->LBhiba->model()->rowCount() > 0);
  }

  // Each of the eight actions must exist exactly once, have a caption and be enabled in both
  // languages. The loop ends in English, so the menu title is checked in English first.
  void commandTableIsConsistent() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:02,000;a"});
    const char* const names[] = {"MIagresz", "MIN4soros1", "MISorfelezs3872bet2", "MI36kar2", "MIFeliratTeljes1",
                                 "MIFeliratTeljesM1", "MIFelTeljFormMenTal", "MIFelMajdemTelForm"};
    for (int language : {kHungarian, kEnglish}) {
      f.w->ApplyLanguage(language);
      for (const char* name : names) {
        const QList<QAction*> found = f.w->findChildren<QAction*>(QLatin1String(name));
        QVERIFY2(found.size() == 1, name);
        QVERIFY2(!found.first()->text().isEmpty(), name);
        QVERIFY2(found.first()->isEnabled(), name);
      }
    }
    auto* menu = f.w->findChild<QMenu*>(QStringLiteral("MIFormazas"));
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Formatting"));
    f.w->ApplyLanguage(kHungarian);
    QCOMPARE(menu->title(), QStringLiteral("Formázás"));
    // The hint of the aggressive breaking names the threshold and follows it.
    auto* agresz = f.w->findChild<QAction*>(QStringLiteral("MIagresz"));
    // 37 is the threshold at start. Setting the spin box to 42 must rewrite the hint without any
    // other step.
    QVERIFY(agresz->toolTip().contains(QLatin1String("(37)")));
    f.w->SEbetu->setValue(42);
    QVERIFY2(agresz->toolTip().contains(QLatin1String("(42)")), qPrintable(agresz->toolTip()));
    QString clash;
    // Shortcuts() reports any key sequence that two actions share in `clash`.
    const QHash<QKeySequence, QString> keys = f.Shortcuts(&clash);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
    QCOMPARE(keys.value(QKeySequence(Qt::CTRL | Qt::Key_A)), QStringLiteral("MIagresz"));
    QCOMPARE(keys.value(QKeySequence(Qt::CTRL | Qt::Key_1)), QStringLiteral("MIFelTeljFormMenTal"));
    QCOMPARE(keys.value(QKeySequence(Qt::CTRL | Qt::Key_4)), QStringLiteral("MIFelMajdemTelForm"));
  }
};

QTEST_MAIN(TestFormattingWindows)
#include "tst_formattingwindows.moc"
