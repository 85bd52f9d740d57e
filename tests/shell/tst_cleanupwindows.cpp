// The clean-up commands as a user drives them from the Műveletek menu: the table afterwards, the
// list page with its heading, the result message, the second-text column for the dash problems,
// the upper-case items, and the command table's names, captions and keys.
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTableView>
#include <memory>

#include "../cuetable.h"
#include "model/languagebinding.h"
#include "model/texts.h"
#include "shell/commandtable.h"
#include "shell/cuememo.h"
#include "shell/gridmodel.h"
#include "shell/tfelirat.h"
#include "recordingmessages.h"
#include "windowfixture.h"

using namespace tivra;

namespace {

struct Fixture : test::WindowFixture {
  void Load(const QStringList& cues, bool second = false) {
    w->NewSubtitle(TimingMode::Time);
    test::Fill(w->document, cues, TimingMode::Time, second);
    if (second) w->ShowSecondText(true);
    // Trigger refuses a disabled action, so the enabled states of the commands are refreshed to
    // match the filled table first.
    CommandRulesOf(*w).RefreshEnabled();
  }
  // Finds the action by object name and fires it as a menu click would. A missing or disabled
  // action fails the test, but QVERIFY2 only returns from this helper, so the calling test still
  // runs its own checks.
  void Trigger(const char* action) {
    QAction* a = w->findChild<QAction*>(QLatin1String(action));
    QVERIFY2(a, action);
    QVERIFY2(a->isEnabled(), action);
    a->trigger();
  }
};

}  // namespace

class TestCleanupWindows : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void soundWordsFromTheMenu() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:02,000;JOHN: Hello", "00:00:03,000;00:00:04,000;(door slams)",
            "00:00:05,000;00:00:06,000;John: Hi"});
    f.Trigger("MIhanguta");
    // The all-capitals "JOHN:" prefix becomes a dash and the row holding only "(door slams)" is
    // removed. The mixed-case "John: Hi" stays as it was.
    QCOMPARE(test::Rows(f.w->document),
             test::Normalised({"00:00:01,000;00:00:02,000;- Hello", "00:00:05,000;00:00:06,000;John: Hi"}));
    // The boxes show the current row as it is now, not as it was.
    QCOMPARE(f.w->szoveg->toPlainText(), QStringLiteral("- Hello"));
    QCOMPARE(f.w->LHiba->text(), QStringLiteral("Hangutánzó szavak és nevek törlése:"));
    // One command shows exactly one message window, and only its first three lines are compared.
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.shown.last().mid(0, 3),
             (QStringList{"Eredmény", "Ennyi sort módosítottam: 2", "Ennyi kritikus sort találtam: 1"}));
    QVERIFY(f.w->LBhiba->model()->rowCount() > 0);
    // The command marks the document as changed but leaves nothing to undo.
    QVERIFY(f.w->document.saveEnabled());
    QVERIFY(!f.w->document.undoEnabled());
  }

  void dashProblemsFollowTheSelectedColumn() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:02,000;- Egy;- Kettő"}, true);
    // With the second-text column current, the first run touches only the second text: "- Kettő"
    // loses its dash and "- Egy" keeps it.
    f.w->racs->setCurrentIndex(f.w->gridModel->index(0, GridModel::Szoveg2));
    f.Trigger("MIha1db");
    QCOMPARE(test::Rows(f.w->document), test::Normalised({"00:00:01,000;00:00:02,000;- Egy;Kettő"}));
    // Moving to the first-text column makes the same command work on the first text.
    f.w->racs->setCurrentIndex(f.w->gridModel->index(0, GridModel::Szoveg));
    f.Trigger("MIha1db");
    QCOMPARE(test::Rows(f.w->document), test::Normalised({"00:00:01,000;00:00:02,000;Egy;Kettő"}));
    // Checked after the second run, when the second text no longer starts with a dash.
    QCOMPARE(f.messages.shown.last().value(1), QStringLiteral("Ennyit találtam: 1+0"));
  }

  void deletingCommandsAndUpperCase() {
    Fixture f;
    // Rows 1 and 2 are identical, row 3 has empty text, and row 4 has accented letters.
    f.Load({"00:00:01,000;00:00:02,000;a", "00:00:01,000;00:00:02,000;a", "00:00:03,000;00:00:04,000;",
            "00:00:05,000;00:00:06,000;kávé"});
    f.Trigger("MIkettouaz");
    f.Trigger("MIuressor");
    QCOMPARE(f.messages.shown.last().value(1), QStringLiteral("Ennyi üres sort töröltem: 1"));
    // Four rows minus the repeated one and the empty one leave two, so "kávé" is now row 2.
    QCOMPARE(f.w->document.rowCount(), 2);
    // Grid indexes count from 0 and document rows from 1, so grid row 1 is document row 2.
    f.w->racs->setCurrentIndex(f.w->gridModel->index(1, GridModel::Szoveg));
    f.Trigger("MINagybetu2");
    // Accented letters are upper-cased too.
    QCOMPARE(f.w->document.cds.Get(2, Field::Szoveg), QStringLiteral("KÁVÉ"));
    QCOMPARE(f.w->szoveg->toPlainText(), QStringLiteral("KÁVÉ"));
  }

  void commandTableIsConsistent() {
    Fixture f;
    f.Load({"00:00:01,000;00:00:02,000;a"}, true);
    // Seventeen object names whose actions must exist under both languages.
    const char* const names[] = {"MIlgomb2", "MIkezgomb2", "MIosszbetukis", "MIkarelottispa", "MIkarutanispa",
                                 "MIgondolat", "MIKottahelyett", "MIha1db", "MIkettouaz", "Mi0kar", "MIuressor",
                                 "MISzovegClear", "MIsallang", "MIhanguta", "MIhangutane", "MINagybetu2",
                                 "MINagybetus2"};
    for (int language : {kHungarian, kEnglish}) {
      // After each language switch, every name must match exactly one action with a non-empty
      // caption, so a duplicate object name or a missing caption fails here.
      f.w->ApplyLanguage(language);
      for (const char* name : names) {
        const QList<QAction*> found = f.w->findChildren<QAction*>(QLatin1String(name));
        QVERIFY2(found.size() == 1, name);
        QVERIFY2(!found.first()->text().isEmpty(), name);
      }
    }
    QString clash;
    // Shortcuts writes a description into clash when two actions share a key, so an empty string
    // means no key is taken twice.
    const QHash<QKeySequence, QString> keys = f.Shortcuts(&clash);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
    QCOMPARE(keys.value(QKeySequence(Qt::CTRL | Qt::Key_W)), QStringLiteral("MIha1db"));
  }
};

QTEST_MAIN(TestCleanupWindows)
#include "tst_cleanupwindows.moc"
