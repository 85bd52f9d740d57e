// The search places as a user drives them: the quick search with the word selected in the text
// box, the search tab (down, back, the list), the replace tab (find, replace one, replace all, its
// refusals, the second text), the jumps and the first/last-row buttons, and the two effects from
// the grid's pop-up menu.
#include <QtTest>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "../cuetable.h"
#include "editing/search.h"
#include "model/texts.h"
#include "model/undo.h"
#include "shell/commandtable.h"
#include "shell/cuememo.h"
#include "shell/gridmodel.h"
#include "shell/pageregistry.h"
#include "shell/search/searchfeature.h"
#include "shell/tfelirat.h"
#include "windowfixture.h"

using namespace tivra;

namespace {

// Wraps the shared window fixture so that every test here loads its cues in time mode and starts
// searching from the first row.
struct Fixture : test::WindowFixture {
  // The second flag is passed through to the base loader; SetCurrentRow(1) afterwards puts every
  // search at the top of the document, so the rows the tests expect count from row 1.
  void Load(const QStringList& cues, bool second = false) {
    WindowFixture::Load(cues, TimingMode::Time, second);
    w->SetCurrentRow(1);
  }
  // Document rows are numbered from 1 to rowCount inclusive, so the loop reads the text field of
  // every row in order.
  QStringList Texts() const {
    QStringList out;
    for (int r = 1; r <= w->document.rowCount(); ++r) out << w->document.cds.Get(r, Field::Szoveg);
    return out;
  }
  // Gives the second entry of the last shown message, or an empty string when no message has been
  // shown yet.
  QString LastLine() const { return messages.shown.isEmpty() ? QString() : messages.shown.last().value(1); }
};

// Each cue is "start;end;text". In the text a "|" marks a line break, which the memo shows as a
// newline. The last row holds the same word in two cases.
const QStringList kRows{"00:00:01,000;00:00:02,000;Az első sor", "00:00:03,000;00:00:04,000;Nem van|ma",
                        "00:00:50,000;00:00:52,000;Egy Nagy|élet", "00:01:05,000;00:01:06,000;alma ALMA"};

}  // namespace

class TestSearchWindows : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The quick search is first run without the line-break option, so "NAGY ÉLET" does not match
  // "Nagy|élet" and the row stays at 1. With CBsortores checked, the search finds row 3 and
  // selects the words across the break.
  void quickSearchSelectsTheWord() {
    Fixture f;
    f.Load(kRows);
    f.w->pages->Show(QStringLiteral("TSintezo"));
    f.Find<QLineEdit>("Ekereses")->setText(QStringLiteral("NAGY ÉLET"));
    f.Find<QCheckBox>("CBugras")->setChecked(true);
    QTest::keyClick(f.Find<QLineEdit>("Ekereses"), Qt::Key_Return);
    QCOMPARE(f.w->document.currentRow(), 1);  // "|" is not a space without the option
    QCOMPARE(f.LastLine(), QStringLiteral("10"));
    f.Find<QCheckBox>("CBsortores")->setChecked(true);
    f.Find<QToolButton>("Bkeresok")->click();
    QCOMPARE(f.w->document.currentRow(), 3);
    // The grid view counts rows from zero, so document row 3 is view row 2.
    QCOMPARE(f.w->racs->currentIndex().row(), 2);
    QCOMPARE(f.w->szoveg->toPlainText(), QStringLiteral("Egy Nagy\nélet"));
    // QTextCursor::selectedText reports the line break as U+2029 rather than "\n".
    QCOMPARE(f.w->szoveg->textCursor().selectedText(), QStringLiteral("Nagy\u2029élet"));
    QCOMPARE(f.w->editTabs->currentWidget()->objectName(), QStringLiteral("TSsor"));
    // A needle with "|" while breaks are ignored is refused.
    f.Find<QLineEdit>("Ekereses")->setText(QStringLiteral("a|b"));
    f.Find<QToolButton>("Bkeresok")->click();
    QCOMPARE(f.LastLine(), MessagePairLine1(29));
  }

  // "alma" first appears in row 4, so a forward search from row 1 lands there. Searching backwards
  // from row 4 for the whole word "az" passes rows 3 and 2 and matches "Az" in row 1, which shows
  // that the search ignores case.
  void searchTab() {
    Fixture f;
    f.Load(kRows);
    f.w->pages->Show(QStringLiteral("TSintezo"));
    f.Find<QLineEdit>("Ekereses")->setText(QStringLiteral("alma"));
    f.Find<QAction>("MIKereses")->trigger();
    auto* box = f.Find<QLineEdit>("ERkereses");
    QCOMPARE(box->text(), QStringLiteral("alma"));  // taken over from the quick search
    f.Find<QPushButton>("Bkereses")->click();
    QCOMPARE(f.w->document.currentRow(), 4);
    box->setText(QStringLiteral("az"));
    f.Find<QCheckBox>("cbvissza")->setChecked(true);
    f.Find<QCheckBox>("cbteljes")->setChecked(true);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(f.w->document.currentRow(), 1);
    // The list search: every hit into the list, the current row kept, backwards switched off.
    box->setText(QStringLiteral("a"));
    f.Find<QCheckBox>("cbteljes")->setChecked(false);
    // Every row contains an "a" when case is ignored. The list search leaves the current row at 1
    // and is expected to put exactly four empty entries into LBhiba.
    f.Find<QPushButton>("Blistaskereses")->click();
    QVERIFY(!f.Find<QCheckBox>("cbvissza")->isChecked());
    QCOMPARE(f.w->document.currentRow(), 1);
    QCOMPARE(f.w->LHiba->text(), Tx(kListSearchHeading));
    QCOMPARE(f.w->document.LBhiba.count(QString()), 4);
    QCOMPARE(f.LastLine(), QStringLiteral("A találatokat a Lista fül alatt találod."));
  }

  // The replace-one button stays disabled until a find has hit. An empty search text is refused,
  // and so are identical search and replacement texts.
  void replaceTab() {
    Fixture f;
    f.Load(kRows);
    f.Find<QAction>("MICsere")->trigger();
    auto* find = f.Find<QLineEdit>("Emit");
    auto* with = f.Find<QLineEdit>("Emire");
    auto* one = f.Find<QPushButton>("Bcsere");
    QVERIFY(!one->isEnabled());
    f.Find<QPushButton>("Bkskereses")->click();
    QCOMPARE(f.LastLine(), QStringLiteral("Üsse be a keresendő szöveget!"));
    find->setText(QStringLiteral("alma"));
    with->setText(QStringLiteral("alma"));
    f.Find<QPushButton>("Bosszes")->click();
    QCOMPARE(f.LastLine(), QStringLiteral("Ugyanaz a két érték szerepel a mezőkben!"));
    // Whole word is offered only for a text without spaces.
    find->setText(QStringLiteral("a b"));
    QVERIFY(!f.Find<QCheckBox>("CBteljesszo")->isEnabled());
    find->setText(QStringLiteral("alma"));
    QVERIFY(f.Find<QCheckBox>("CBteljesszo")->isEnabled());
    with->setText(QStringLiteral("szilva alma"));
    f.Find<QPushButton>("Bkskereses")->click();
    QCOMPARE(f.w->document.currentRow(), 4);
    QVERIFY(one->isEnabled());
    // Only the first match in the row is replaced, and the button is disabled again until the next
    // find.
    one->click();
    QVERIFY(!one->isEnabled());
    QCOMPARE(f.w->document.cds.Get(4, Field::Szoveg), QStringLiteral("szilva alma ALMA"));
    QCOMPARE(f.w->szoveg->toPlainText(), QStringLiteral("szilva alma ALMA"));
    // Replace all ends although the replacement holds the searched text, and lists each change.
    f.Find<QPushButton>("Bosszes")->click();
    // Trace: "szilva alma ALMA" has two case-insensitive matches. Replacing "alma" gives "szilva
    // szilva alma ALMA", then replacing "ALMA" gives the expected text. The inserted "alma" is not
    // searched again, so the run stops after 2 replacements.
    QCOMPARE(f.Texts().last(), QStringLiteral("szilva szilva alma szilva alma"));
    QCOMPARE(f.LastLine(), QStringLiteral("Ennyit találtam és cseréltem le: 2"));
    QCOMPARE(f.w->LHiba->text(), Tx(kReplaceHeading));
    QVERIFY(f.w->document.saveEnabled());
    QVERIFY(f.Find<QPushButton>("Bosszes")->isEnabled());
    // Each replacement is undone on its own.
    for (int i = 0; i < 3; ++i) QVERIFY(Undo(f.w->document, nullptr));
    QCOMPARE(f.Texts(), (QStringList{"Az első sor", "Nem van|ma", "Egy Nagy|élet", "alma ALMA"}));
  }

  // The checkbox for the second text is visible only when a second text was loaded. Replace all
  // then changes only the fourth column, and the "cat" in the first text stays.
  void replaceInTheSecondText() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:02,000;cat;cat", "00:00:03,000;00:00:04,000;dog;a cat"}, true);
    f.Find<QAction>("MICsere")->trigger();
    auto* second = f.Find<QCheckBox>("CBsecondText2");
    QVERIFY(second->isVisible());
    second->setChecked(true);
    f.Find<QLineEdit>("Emit")->setText(QStringLiteral("cat"));
    f.Find<QLineEdit>("Emire")->setText(QStringLiteral("macska"));
    f.Find<QPushButton>("Bosszes")->click();
    QCOMPARE(test::Rows(f.w->document), test::Normalised({"00:00:01,000;00:00:02,000;cat;macska",
                                                           "00:00:03,000;00:00:04,000;dog;a macska"}));
  }

  // The number box drops non-digits, so "9x9" becomes "99". A row number past the end lands on the
  // last row, row 4.
  void jumps() {
    Fixture f;
    f.Load(kRows);
    f.w->pages->Show(QStringLiteral("TSintezo"));
    auto* number = f.Find<QLineEdit>("Eugras");
    auto* time = f.Find<QLineEdit>("MEugras");
    QTest::keyClicks(number, QStringLiteral("9x9"));
    QCOMPARE(number->text(), QStringLiteral("99"));  // digits only
    f.Find<QPushButton>("Bok")->click();
    QCOMPARE(f.w->document.currentRow(), 4);
    // Clicking the time box empties the number box; a time between two starts lands on the earlier.
    QTest::mouseClick(time, Qt::LeftButton);
    QVERIFY(number->text().isEmpty());
    // 00:01:00 lies between the start of row 3 (00:00:50) and the start of row 4 (00:01:05), so
    // the jump picks row 3.
    time->setText(QStringLiteral("00:01:00,000"));
    QTest::keyClick(time, Qt::Key_Return);
    QCOMPARE(f.w->document.currentRow(), 3);
    // The tens of minutes stop at 5.
    time->setCursorPosition(3);
    QTest::keyClick(time, Qt::Key_8);
    QCOMPARE(time->text().mid(3, 1), QStringLiteral("5"));
    QTest::mouseClick(number, Qt::LeftButton);
    QCOMPARE(time->text(), kZeroTime);
    f.Find<QToolButton>("Belso")->click();
    QCOMPARE(f.w->document.currentRow(), 1);
    f.Find<QAction>("ButsoMI")->trigger();
    QCOMPARE(f.w->document.currentRow(), 4);
  }

  // The typewriter effect replaces "abcde" so that the document grows from 2 to 6 rows. Row 5
  // keeps the original end time, and the memo shows only "a" for the current row.
  void effects() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:02,000;abcde", "00:00:05,000;00:00:06,000;vége"});
    f.Find<QAction>("MItypewriter")->trigger();
    QCOMPARE(f.w->document.rowCount(), 6);
    QCOMPARE(f.w->document.cds.Get(5, Field::Befejezes), QStringLiteral("00:00:02,000"));
    QCOMPARE(f.w->gridModel->rowCount(), 6);
    QCOMPARE(f.w->szoveg->toPlainText(), QStringLiteral("a"));
    auto* effects = f.w->findChild<EffectCommands*>(QStringLiteral("effectCommands"));
    QVERIFY(effects);
    // chooseKaraokeColour is the hook that asks for the colour. Returning false cancels the
    // effect, so the row count stays at 6.
    effects->chooseKaraokeColour = [](QColor*) { return false; };  // cancelled: nothing happens
    f.w->SetCurrentRow(6);
    f.Find<QAction>("MIkarakoke")->trigger();
    QCOMPARE(f.w->document.rowCount(), 6);
    effects->chooseKaraokeColour = [](QColor* c) {
      *c = QColor(0, 0, 255);
      return true;
    };
    f.Find<QAction>("MIkarakoke")->trigger();
    // With blue chosen, the karaoke effect on row 6 adds three rows, and row 7 colours the first
    // two letters of "vége".
    QCOMPARE(f.w->document.rowCount(), 9);
    QCOMPARE(f.w->document.cds.Get(7, Field::Szoveg), QStringLiteral("<font color=\"#0000FF\">vé</font>ge"));
    QVERIFY(f.w->document.undoEnabled());
  }
};

// QTEST_MAIN builds the application and runs each private slot in order. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSearchWindows)
#include "tst_searchwindows.moc"
