// The timing tools as a user drives them: the quick shift on the side page, the shift from the
// current cue and the re-timing on the page TSmodositas, and the items of the "Műveletek" menu.
#include <QtTest>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>

#include "../cuetable.h"
#include "model/languagebinding.h"
#include "model/texts.h"
#include "shell/commandtable.h"
#include "shell/pageregistry.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "recordingmessages.h"
#include "windowfixture.h"

using namespace tivra;

namespace {

using Fixture = test::WindowFixture;

// Three one-second cues starting at 1, 3 and 5 s, in the "start;end;text" form that Load reads;
// the expected rows in the tests below are derived from these times.
const QStringList kRows{"00:00:01,000;00:00:02,000;a", "00:00:03,000;00:00:04,000;b", "00:00:05,000;00:00:06,000;c"};

}  // namespace

class TestTimingPages : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // With RBm the shift subtracts 1,5 s from every time: b goes from 3,000–4,000 to 1,500–2,500,
  // while a's start would fall to -0,5 s and is expected at 00:00:00,000, its end at 0,500.
  void quickShift() {
    Fixture f;
    f.Load(kRows);
    f.w->pages->Show(QStringLiteral("TSintezo"));
    auto* amount = f.Find<QLineEdit>("Emodositas");
    QVERIFY(amount);
    amount->setText(QStringLiteral("00:00:01,500"));
    f.Find<QRadioButton>("RBm")->setChecked(true);
    f.Find<QPushButton>("Bmodok")->click();
    QCOMPARE(test::Rows(f.w->document),
             test::Normalised({"00:00:00,000;00:00:00,500;a", "00:00:01,500;00:00:02,500;b", "00:00:03,500;00:00:04,500;c"}));
    // A zero amount is refused with its message.
    amount->setText(kZeroTime);
    f.Find<QPushButton>("Bmodok")->click();
    QCOMPARE(f.messages.shown.last().value(1), QStringLiteral("0-val nem lenne értelme módosítani!"));
  }

  // Row 2 is current, so only rows from there on may move; RB4 asks for an end row in SEsor and
  // RB3 shifts from the current row onwards.
  void shiftFromCurrent() {
    Fixture f;
    f.Load(kRows);
    f.w->SetCurrentRow(2);
    f.Find<QAction>("MImod")->trigger();
    f.Find<QLineEdit>("Emodositas2")->setText(QStringLiteral("00:00:00,500"));
    f.Find<QRadioButton>("RB4")->setChecked(true);
    auto* until = f.Find<QSpinBox>("SEsor");
    QCOMPARE(until->value(), 3);  // downwards: the row count
    // An end row of 2 is not past current row 2, so the click is refused and the table stays as
    // kRows.
    until->setValue(2);  // not past the current row: refused
    until->setMinimum(0);
    f.Find<QPushButton>("Bmodok2")->click();
    QCOMPARE(f.messages.shown.last().value(1), QStringLiteral("Kérem nagyobb számot üssön be a darabhoz!"));
    QCOMPARE(test::Rows(f.w->document), test::Normalised(kRows));
    // RB3 moves rows 2 and 3 by +0,5 s: b becomes 3,500–4,500 and c 5,500–6,500, and row 1 stays
    // as it was.
    f.Find<QRadioButton>("RB3")->setChecked(true);
    f.Find<QPushButton>("Bmodok2")->click();
    QCOMPARE(test::Rows(f.w->document),
             test::Normalised({kRows[0], "00:00:03,500;00:00:04,500;b", "00:00:05,500;00:00:06,500;c"}));
  }

  // MEutso starts at the last cue's start (5,000). Moving it to 9,000 while the first stays at
  // 1,000 stretches times by (9−1)/(5−1) = 2 from the first start: b's 3,000 becomes 1+2·2 =
  // 5,000, and ends such as 6,000 become 11,000.
  void retime() {
    Fixture f;
    f.Load(kRows);
    f.Find<QAction>("MImod")->trigger();
    auto* last = f.Find<QLineEdit>("MEutso");
    QCOMPARE(last->text(), QStringLiteral("00:00:05,000"));
    last->setText(QStringLiteral("00:00:09,000"));
    f.Find<QPushButton>("Beltolas")->click();
    QCOMPARE(test::Rows(f.w->document),
             test::Normalised({"00:00:01,000;00:00:03,000;a", "00:00:05,000;00:00:07,000;b", "00:00:09,000;00:00:11,000;c"}));
    // Equal values are refused with message pair 68.
    f.Find<QLineEdit>("MEelso")->setText(QStringLiteral("00:00:09,000"));
    f.Find<QPushButton>("Beltolas")->click();
    QCOMPARE(f.messages.shown.last().value(1), QStringLiteral("Ugyanaz a két érték, kérem változtassa meg az egyiket!"));
  }

  // The rows are loaded out of order, so sorting by start time must bring "a" to row 1 before the
  // later steps read rows 1 and 2.
  void menuItems() {
    Fixture f;
    f.Load({"00:00:05,000;00:00:05,100;b", "00:00:01,250;00:00:01,350;a"});
    f.Find<QAction>("MIrendKezdIdo")->trigger();
    QCOMPARE(f.w->document.cds.Get(1, Field::Szoveg), QStringLiteral("a"));
    f.Find<QAction>("MIKerekites")->trigger();
    QCOMPARE(f.w->document.cds.Get(1, Field::Kezdes), QStringLiteral("00:00:01,200"));
    QAction* quarter = f.Find<QAction>("MI075");
    QCOMPARE(quarter->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    quarter->trigger();
    // Row 2's new end, 5,750, is its start of 5,000 plus 750 ms.
    QCOMPARE(f.w->document.cds.Get(2, Field::Befejezes), QStringLiteral("00:00:05,750"));
    QCOMPARE(f.messages.shown.last().value(1), QStringLiteral("12"));
  }

  // Frame mode takes digits only; the row-number box keeps its last digit.
  void keyFilters() {
    // The keys are typed one by one, so the page's key filter sees each letter and the minus sign
    // and drops them.
    Fixture f;
    f.Load({"10;20;a", "30;40;b"}, TimingMode::Frame);
    f.Find<QAction>("MImod")->trigger();
    auto* amount = f.Find<QLineEdit>("Emodositas2");
    amount->clear();
    QTest::keyClicks(amount, QStringLiteral("1x2-"));
    QCOMPARE(amount->text(), QStringLiteral("12"));
    f.Find<QRadioButton>("RB4")->setChecked(true);
    auto* until = f.Find<QSpinBox>("SEsor");
    QCOMPARE(until->text(), QStringLiteral("2"));
    // End then Backspace tries to delete the only digit; the box must still read 2.
    QTest::keyClick(until, Qt::Key_End);
    QTest::keyClick(until, Qt::Key_Backspace);
    QCOMPARE(until->text(), QStringLiteral("2"));
  }

  void languageSwitch() {
    Fixture f;
    f.Find<QAction>("MImod")->trigger();
    auto* tabs = f.Find<QTabWidget>("PCmodositas");
    QCOMPARE(tabs->tabText(1), QStringLiteral("Időzítés igazítása"));
    // Switching the language must retitle the tabs that are already on screen.
    ApplyLanguage(kEnglish);
    QCOMPARE(tabs->tabText(0), TxIn(kEnglish, 464, 1));
    QVERIFY(!tabs->tabText(1).isEmpty() && tabs->tabText(1) != QStringLiteral("Időzítés igazítása"));
    QCOMPARE(tabs->tabText(1), TxIn(kEnglish, 473, 1));
    // The language goes back to Hungarian because the other tests compare Hungarian message texts.
    ApplyLanguage(kHungarian);
  }
};

QTEST_MAIN(TestTimingPages)
#include "tst_timingpages.moc"
