// Deleting through the row operations and undoing through the document's journal: the deleted
// cues come back at their places with their times and both texts, whichever command removed them.
#include <QTest>

#include "editing/documentjournal.h"
#include "editing/rowops.h"
#include "editingfixture.h"
#include "model/undo.h"

using namespace tivra;
using namespace tivra::test;

namespace {
const QStringList kCues{"00:00:01,000;00:00:02,000;one;egy",      "00:00:03,000;00:00:04,000;two;ketto",
                        "00:00:05,000;00:00:06,000;three|3|drei;harom", "00:00:07,000;00:00:08,000;four;negy",
                        "00:00:09,000;00:00:10,000;five;ot",      "00:00:11,000;00:00:12,000;six;hat"};
enum Command { Delete, DeleteRange, Cut, Merge };
}  // namespace

class TestUndoDeletions : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void deletedCuesComeBack_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("undos");  // a merge also edited the cue before: two steps back
    // With a second subtitle a merge keeps the second texts in place, which makes what came
    // before it final; without one it can be taken back whole.
    QTest::addColumn<bool>("second");
    QTest::newRow("delete middle") << int(Delete) << 3 << 1 << true;
    QTest::newRow("delete last") << int(Delete) << 6 << 1 << true;
    QTest::newRow("range 2-4") << int(DeleteRange) << 2 << 1 << true;
    QTest::newRow("range 4-6") << int(DeleteRange) << 4 << 1 << false;
    QTest::newRow("cut first") << int(Cut) << 1 << 1 << true;
    QTest::newRow("merge into previous") << int(Merge) << 4 << 2 << false;
  }

  void deletedCuesComeBack() {
    QFETCH(int, command);
    QFETCH(int, row);
    QFETCH(int, undos);
    QFETCH(bool, second);
    SubtitleDocument doc;
    Fill(doc, kCues, TimingMode::Time, second);
    doc.RecountMarks();
    doc.setCurrentRow(row);
    RecordingMessages messages;
    DocumentDeletionJournal journal(doc);
    RowOperations ops(doc, messages, &journal);
    const QStringList original = Rows(doc);

    QString clip;
    switch (Command(command)) {
      case Delete: QVERIFY(ops.Delete(false)); break;
      case DeleteRange: QVERIFY(ops.DeleteRange(row, row + 2, false)); break;
      case Cut: QVERIFY(ops.CutCue(&clip)); break;
      case Merge: QVERIFY(ops.Merge(TextColumn::Main, false)); break;
    }
    QVERIFY(Rows(doc) != original);
    QVERIFY(doc.undoEnabled());
    for (int i = 0; i < undos; ++i) QVERIFY(Undo(doc, &messages));
    QCOMPARE(Rows(doc), original);
    CHECK_SHOWHIDE(doc);
    QCOMPARE(doc.manyLineCount(), 1);
    QVERIFY(!doc.undoEnabled());
    QVERIFY(doc.deletionJournal.IsEmpty());
    // Only the range command reports its result; nothing about undo went wrong.
    for (const auto& m : messages.shown) QVERIFY(m.lines.value(0) != MessagePairLine1(67));
  }
};

QTEST_GUILESS_MAIN(TestUndoDeletions)
#include "tst_undodeletions.moc"
