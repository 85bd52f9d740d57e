// The undo command over the document: edits and deletions taken back, deleted rows put back at
// their places, the controls it switches, the journal's cap and the mismatch message.
#include <QRandomGenerator>
#include <QtTest>

#include "model/document.h"
#include "model/texts.h"
#include "model/undo.h"
#include "../fakemessages.h"

using namespace tivra;

namespace {

using test::FakeMessages;

// Converts whole seconds to the document's time text through milliseconds, so Time(3) formats 3000
// ms; the qint64 cast keeps the multiplication from overflowing an int.
QString Time(int s) { return MsToTimeText(qint64(s) * 1000); }

// Rows "r1".."rN" with one-second cues, nothing left to undo, not modified.
void Fill(SubtitleDocument& doc, int rows) {
  // Starts from a fresh time-mode subtitle; the clears that follow wipe whatever that start left,
  // so every test begins from the same empty state.
  doc.NewSubtitle(TimingMode::Time);
  doc.cds.Clear();
  doc.ResetShowHideList();
  // Row r runs from 2r to 2r+1 seconds, so row 3 is 6 s to 7 s; the two-second step leaves a
  // one-second gap between cues.
  for (int r = 1; r <= rows; ++r) doc.AppendCue(Time(2 * r), Time(2 * r + 1), QStringLiteral("r%1").arg(r), true);
  // The appends above are logged, so the log and the journal are emptied afterwards; the tests
  // then begin with undo off.
  doc.ClearUndo();
  doc.ClearDeletionJournal();
  // Turns the modified state off, so a test that later sees saveEnabled() true knows its own edits
  // switched it on.
  doc.SetSaveEnabled(false);
  doc.setCurrentRow(1);
}

QStringList Texts(const SubtitleDocument& doc) {
  QStringList out;
  // Rows are numbered from 1, and a table with no rows gives an empty list.
  for (int r = 1; r <= doc.rowCount(); ++r) out << doc.cds.Get(r, Field::Szoveg);
  return out;
}

// Deletes rows the way the row operations do: journal entry first, then the deletion.
void DeleteRange(SubtitleDocument& doc, const QList<int>& rows) {
  for (int row : rows) {
    // Every entry carries the size of the whole range, so Undo can put the range back in one step;
    // a forward range repeats the same row number because each deletion moves the rows below it
    // up.
    doc.PushDeletion(row, int(rows.size()));
    doc.DeleteCue(row);
  }
}

// The show/hide list and the counters must equal what a full rebuild and recount give.
void CheckInStep(SubtitleDocument& doc) {
  // The list holds one entry more than there are rows; the copy is taken before the rebuild so the
  // incrementally kept entries can be compared with the rebuilt ones.
  QVERIFY(!doc.showHide.Stale());
  QCOMPARE(doc.showHide.Size(), doc.rowCount() + 1);
  std::vector<TShowHide> kept;
  for (int i = 0; i < doc.showHide.Size(); ++i) kept.push_back(doc.showHide.At(i));
  // Both counters are read before RecountMarks, which would otherwise overwrite the values under
  // test.
  const int longLines = doc.longLineCount(), manyLines = doc.manyLineCount();
  doc.RebuildShowHideList();
  for (int i = 0; i < doc.showHide.Size(); ++i) {
    QCOMPARE(kept[size_t(i)].Showstr(), doc.showHide.At(i).Showstr());
    QCOMPARE(kept[size_t(i)].Hidestr(), doc.showHide.At(i).Hidestr());
  }
  doc.RecountMarks();
  QCOMPARE(longLines, doc.longLineCount());
  QCOMPARE(manyLines, doc.manyLineCount());
}

}  // namespace

class TestUndo : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { SetLanguage(kHungarian); }

  void editsComeBackNewestFirst() {
    SubtitleDocument doc;
    Fill(doc, 5);
    // Fill leaves nothing to undo, so the three edits below are the whole log.
    QVERIFY(!doc.undoEnabled());
    doc.StoreCueText(2, QStringLiteral("first"));
    doc.SetTimes(3, Time(100), Time(101));
    doc.StoreCueText(2, QStringLiteral("second|line|three"));
    QVERIFY(doc.undoEnabled());
    QVERIFY(doc.saveEnabled());
    // Three lines separated by '|' are counted as one many-line row.
    QCOMPARE(doc.manyLineCount(), 1);

    FakeMessages msg;
    // Undo takes back the newest change first, so row 2 returns to "first" and the many-line count
    // drops to 0.
    QVERIFY(Undo(doc, &msg));
    QCOMPARE(doc.cds.Get(2, Field::Szoveg), QStringLiteral("first"));
    QCOMPARE(doc.manyLineCount(), 0);
    QVERIFY(doc.undoEnabled());
    QVERIFY(Undo(doc, &msg));
    // Time(6) is row 3's start from Fill (2·3 s), and the one-second duration is written with a
    // decimal comma.
    QCOMPARE(doc.cds.Get(3, Field::Kezdes), Time(6));
    QCOMPARE(doc.cds.Get(3, Field::Duration), QStringLiteral("1,000"));
    CheckInStep(doc);
    QVERIFY(Undo(doc, &msg));
    QCOMPARE(Texts(doc), (QStringList{"r1", "r2", "r3", "r4", "r5"}));
    QVERIFY(!doc.undoEnabled());
    QVERIFY(doc.saveEnabled());  // undo does not take back the modified state
    // With an empty log Undo returns false and shows no message.
    QVERIFY(!Undo(doc, &msg));
    QVERIFY(msg.shown.isEmpty());
  }

  void insertsAndAppendsAreTakenBack() {
    SubtitleDocument doc;
    Fill(doc, 4);
    Cue c;
    c.Kezdes = Time(50);
    c.Befejezes = Time(51);
    c.Szoveg = QStringLiteral("new");
    // After the insert at row 2 and the append there are 6 rows.
    doc.InsertCue(2, c);
    doc.AppendCue(Time(90), Time(91), QStringLiteral("tail"));
    doc.setCurrentRow(6);
    QVERIFY(Undo(doc, nullptr));
    QCOMPARE(doc.rowCount(), 5);
    // Taking back the append removes row 6, and the current row moves to the new last row, 5.
    QCOMPARE(doc.currentRow(), 5);
    CheckInStep(doc);
    QVERIFY(Undo(doc, nullptr));
    QCOMPARE(Texts(doc), (QStringList{"r1", "r2", "r3", "r4"}));
    CheckInStep(doc);
    QVERIFY(!doc.undoEnabled());
  }

  void deletionsComeBackInPlace_data() {
    QTest::addColumn<int>("rows");
    // The range examples below delete the same three rows, 4 to 6, either at one place or from the
    // bottom up.
    QTest::addColumn<QList<int>>("deleted");  // row numbers in the order the operation deletes
    QTest::addColumn<QStringList>("after");
    QTest::newRow("single middle") << 10 << QList<int>{5} << QStringList{"r1", "r2", "r3", "r4", "r6", "r7", "r8", "r9", "r10"};
    QTest::newRow("single first") << 3 << QList<int>{1} << QStringList{"r2", "r3"};
    QTest::newRow("single last") << 3 << QList<int>{3} << QStringList{"r1", "r2"};
    QTest::newRow("range forward") << 10 << QList<int>{4, 4, 4} << QStringList{"r1", "r2", "r3", "r7", "r8", "r9", "r10"};
    QTest::newRow("range backward") << 10 << QList<int>{6, 5, 4} << QStringList{"r1", "r2", "r3", "r7", "r8", "r9", "r10"};
    QTest::newRow("range at end forward") << 10 << QList<int>{8, 8, 8} << QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7"};
    QTest::newRow("range at end backward") << 10 << QList<int>{10, 9, 8} << QStringList{"r1", "r2", "r3", "r4", "r5", "r6", "r7"};
    // Deleting row 1 three times on a three-row table empties it.
    QTest::newRow("everything") << 3 << QList<int>{1, 1, 1} << QStringList{};
  }

  void deletionsComeBackInPlace() {
    QFETCH(int, rows);
    QFETCH(QList<int>, deleted);
    QFETCH(QStringList, after);
    SubtitleDocument doc;
    Fill(doc, rows);
    doc.StoreCueText(1, QStringLiteral("r1"));  // no change: nothing logged
    doc.SetTimes(2, Time(4), Time(5));          // a change that the deletion's undo makes final
    DeleteRange(doc, deleted);
    QCOMPARE(Texts(doc), after);
    QVERIFY(doc.undoEnabled());

    FakeMessages msg;
    // One Undo puts back every row of the range, because every journal entry carries the range
    // size.
    QVERIFY(Undo(doc, &msg));
    QStringList expected;
    for (int r = 1; r <= rows; ++r) expected << QStringLiteral("r%1").arg(r);
    QCOMPARE(Texts(doc), expected);
    for (int r = 1; r <= rows; ++r) {
      // Row 2 is checked on its own below, because SetTimes touched it before the deletion.
      if (r == 2) continue;
      QCOMPARE(doc.cds.Get(r, Field::Kezdes), Time(2 * r));
      QCOMPARE(doc.cds.Get(r, Field::Befejezes), Time(2 * r + 1));
    }
    QCOMPARE(doc.cds.Get(2, Field::Kezdes), Time(4));
    QVERIFY(!doc.undoEnabled());
    // After the undo both the change log and the journal are empty.
    QCOMPARE(doc.cds.ChangeCount(), 0);
    QVERIFY(doc.deletionJournal.IsEmpty());
    QVERIFY(msg.shown.isEmpty());
    CheckInStep(doc);
  }

  void secondTextsComeBackWithTheirRows() {
    SubtitleDocument doc;
    Fill(doc, 4);
    // The flag is set before the second texts are stored; ClearUndo then leaves the deletion as
    // the only thing to undo.
    doc.secondLoaded = true;
    for (int r = 1; r <= 4; ++r) doc.StoreSecondText(r, QStringLiteral("t%1").arg(r));
    doc.ClearUndo();
    // Deletes rows 2 and 3, which both carry second texts that the undo has to put back.
    DeleteRange(doc, {2, 2});
    QVERIFY(Undo(doc, nullptr));
    for (int r = 1; r <= 4; ++r) QCOMPARE(doc.cds.Get(r, Field::Szoveg2), QStringLiteral("t%1").arg(r));
  }

  void textMismatchIsReportedAndRowsStay() {
    SubtitleDocument doc;
    Fill(doc, 5);
    // The journal text differs from row 3's "r3", so the undo finds a mismatch.
    doc.deletionJournal.PushDeletion(3, QStringLiteral("something else|two|three"), 1, QString());
    doc.DeleteCue(3);
    FakeMessages msg;
    QVERIFY(Undo(doc, &msg));
    QCOMPARE(Texts(doc), (QStringList{"r1", "r2", "something else|two|three", "r4", "r5"}));
    QCOMPARE(doc.manyLineCount(), 1);  // the journal text is what the row now holds
    QCOMPARE(msg.shown.size(), 1);
    // The caption is in Hungarian because initTestCase chose that language; only the first two
    // message lines are compared.
    QCOMPARE(msg.shown[0].caption, QStringLiteral("Hiba!"));
    QCOMPARE(msg.shown[0].kind, MessageKind::Error);
    QCOMPARE(msg.shown[0].lines.mid(0, 2),
             (QStringList{"A visszavonás során hiba lépett fel!", "Ellenőrizze le a sor(oroka)t!"}));
    CheckInStep(doc);

    // A deletion that nobody journaled cannot be placed: the row stays last and the user is told.
    doc.DeleteCue(1);
    // Checks that the message follows the current language, then switches back so the tests that
    // follow still see Hungarian.
    SetLanguage(kEnglish);
    QVERIFY(Undo(doc, &msg));
    SetLanguage(kHungarian);
    // With no journal entry, the row that comes back is put last.
    QCOMPARE(doc.cds.Get(doc.rowCount(), Field::Szoveg), QStringLiteral("r1"));
    QCOMPARE(msg.shown.size(), 2);
    QCOMPARE(msg.shown[1].caption, QStringLiteral("Error!"));
    QCOMPARE(msg.shown[1].lines.mid(0, 2), (QStringList{"Error occured during UNDO procedure!", "Check tables!"}));
  }

  void savingModeSwitchAndNewSubtitleEndUndo() {
    SubtitleDocument doc;
    Fill(doc, 3);
    doc.StoreCueText(1, QStringLiteral("x"));
    QVERIFY(doc.undoEnabled());
    doc.ClearUndo();  // what a save does once the file is written
    QVERIFY(!doc.undoEnabled());
    QVERIFY(!Undo(doc, nullptr));
    QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("x"));

    doc.StoreCueText(1, QStringLiteral("y"));
    QVERIFY(doc.undoEnabled());
    // Converting the timing mode empties the log, so the earlier "y" edit can no longer be undone.
    QVERIFY(doc.ConvertTimingMode(TimingMode::Frame));
    QVERIFY(!doc.undoEnabled());
    QVERIFY(!Undo(doc, nullptr));
    QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("y"));

    doc.StoreCueText(1, QStringLiteral("z"));
    // A journal entry without a deletion, left so the test can check that NewSubtitle also empties
    // the journal.
    doc.PushDeletion(2);
    doc.NewSubtitle(TimingMode::Time);
    QVERIFY(!doc.undoEnabled());
    QVERIFY(doc.deletionJournal.IsEmpty());
  }

  void saveEnabledFollowsTheLogOrTheForceFlag() {
    SubtitleDocument doc;
    Fill(doc, 2);
    // Without the force flag and with an empty log, switching the save state on has no effect.
    doc.SetSaveEnabled(true);
    QVERIFY(!doc.saveEnabled());
    QVERIFY(!doc.undoEnabled());
    doc.ForceSaveEnabled = true;
    doc.SetSaveEnabled(true);
    QVERIFY(doc.saveEnabled());
    QVERIFY(!doc.undoEnabled());  // nothing in the log to take back
    // Switching it off works even while the force flag is set.
    doc.SetSaveEnabled(false);
    QVERIFY(!doc.saveEnabled());
  }

  void journalKeepsTheNewestThousand() {
    UndoJournal j;
    // Pushes kCapacity+5 entries, so the five oldest (rows 1 to 5) are pushed out.
    for (int i = 1; i <= UndoJournal::kCapacity + 5; ++i) j.PushDeletion(i, QString::number(i), 1, QString());
    QCOMPARE(j.Size(), UndoJournal::kCapacity);
    QCOMPARE(j.Newest().row, UndoJournal::kCapacity + 5);
    DeletionEntry last;
    while (!j.IsEmpty()) last = j.Pop();
    QCOMPARE(last.row, 6);
    QCOMPARE(last.text, QStringLiteral("6"));
  }

  // Random edits, inserts and deletions undone one by one: the incrementally kept list and
  // counters always equal a full rebuild. Without deletions the table ends exactly where it began.
  void randomHistory_data() {
    QTest::addColumn<bool>("withDeletions");
    QTest::newRow("edits and inserts") << false;
    QTest::newRow("with deletions") << true;
  }

  void randomHistory() {
    QFETCH(bool, withDeletions);
    SubtitleDocument doc;
    Fill(doc, 30);
    // A long line in row 7 makes the long-line counter start above 0; ClearUndo makes that line
    // part of the starting table.
    doc.StoreCueText(7, QStringLiteral("a very long line that is surely longer than the threshold"));
    doc.ClearUndo();
    std::vector<Cue> start;
    for (int r = 1; r <= doc.rowCount(); ++r) start.push_back(doc.cds.Row(r));
    // A fixed seed repeats the same history on every run.
    QRandomGenerator rng(1234);
    int deletions = 0;
    for (int step = 0; step < 60; ++step) {
      const int row = 1 + int(rng.bounded(doc.rowCount()));
      // Case 3 (deletion) can only be drawn when withDeletions is set.
      switch (rng.bounded(withDeletions ? 4 : 3)) {
        // "a|b|c" changes the many-line count, and 60 'x' characters change the long-line count.
        case 0: doc.StoreCueText(row, rng.bounded(2) ? QStringLiteral("a|b|c") : QString(60, QLatin1Char('x'))); break;
        case 1: doc.SetTimes(row, Time(500 + step), Time(501 + step)); break;
        case 2: {
          Cue c;
          c.Kezdes = Time(700 + step);
          c.Befejezes = Time(701 + step);
          c.Szoveg = QStringLiteral("ins%1").arg(step);
          doc.InsertCue(row, c);
          break;
        }
        case 3:
          DeleteRange(doc, {row});
          ++deletions;
          break;
      }
    }
    // Undoes one step at a time and checks the list and the counters after each step, until
    // nothing is left to undo.
    while (doc.undoEnabled()) {
      QVERIFY(Undo(doc, nullptr));
      CheckInStep(doc);
    }
    QCOMPARE(doc.cds.ChangeCount(), 0);
    // With deletions the test does not compare the table with its start; it only confirms that
    // deletions happened.
    if (withDeletions) {
      QVERIFY(deletions > 0);
    } else {
      QCOMPARE(doc.rowCount(), int(start.size()));
      for (int r = 1; r <= doc.rowCount(); ++r) QVERIFY(doc.cds.Row(r) == start[size_t(r - 1)]);
    }
  }
};

QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
