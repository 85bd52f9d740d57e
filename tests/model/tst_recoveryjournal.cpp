// The recovery journal: what is replayed from the files equals the table after the edits, a
// clean point forgets them, and a damaged log gives back what came before the damage.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "model/document.h"
#include "model/recoveryjournal.h"

using namespace tivra;

namespace {

// Rows are 1-based, so the loop runs from 1 up to rowCount inclusive to copy every cue in table
// order.
std::vector<Cue> Rows(const SubtitleDocument& doc) {
  std::vector<Cue> out;
  for (int r = 1; r <= doc.rowCount(); ++r) out.push_back(CueTexts(doc.cds.Row(r)));
  return out;
}

// Start, end and text joined per row give QCOMPARE a readable difference; the second text is not
// included and is compared row by row in the test.
QStringList Texts(const std::vector<Cue>& rows) {
  QStringList out;
  for (const Cue& c : rows) out << c.Kezdes + QLatin1Char(' ') + c.Befejezes + QLatin1Char(' ') + c.Szoveg;
  return out;
}

// Cues are two seconds apart: i = 2 gives 00:00:04,000 to 00:00:05,500 with text cue 3. Undo is
// cleared and the file name fields set, since the recovery metadata must carry the name.
void Fill(SubtitleDocument& doc, int n) {
  for (int i = 0; i < n; ++i)
    doc.AppendCue(QStringLiteral("00:00:%1,000").arg(i * 2, 2, 10, QLatin1Char('0')),
                  QStringLiteral("00:00:%1,500").arg(i * 2 + 1, 2, 10, QLatin1Char('0')), QStringLiteral("cue %1").arg(i + 1));
  doc.ClearUndo();
  doc.SubtitleFileName = QStringLiteral("/films/a.srt");
  doc.SubtitleTitle = QStringLiteral("a.srt");
  doc.SubtitleFolder = QStringLiteral("/films");
}

}  // namespace

class TestRecoveryJournal : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row picks one kind of edit made after the clean point; the replay must match the live
  // table for every one.
  void replaysEveryKindOfChange_data() {
    QTest::addColumn<int>("edit");
    QTest::newRow("text") << 0;
    QTest::newRow("times") << 1;
    QTest::newRow("insert and delete") << 2;
    QTest::newRow("bulk deletion") << 3;
    QTest::newRow("undo") << 4;
    QTest::newRow("mode switch") << 5;
    QTest::newRow("second text") << 6;
  }
  void replaysEveryKindOfChange() {
    QFETCH(int, edit);
    QTemporaryDir dir;
    SubtitleDocument doc;
    Fill(doc, 6);
    RecoveryJournal journal(doc, dir.path());
    // WaitForBase is called before any edit so the base is in place before edits are logged
    // against it.
    journal.CleanPoint();
    journal.WaitForBase();
    switch (edit) {
      case 0:
        // Two stores to one row: the replay must end on the later text.
        doc.StoreCueText(2, QStringLiteral("changed|two lines"));
        doc.StoreCueText(2, QStringLiteral("changed again"));
        break;
      case 1: doc.SetTimes(4, QStringLiteral("00:00:06,100"), QStringLiteral("00:00:07,900")); break;
      case 2: {
        Cue c;
        c.Kezdes = QStringLiteral("00:00:20,000");
        c.Befejezes = QStringLiteral("00:00:21,000");
        c.Szoveg = QStringLiteral("new");
        // Insert in the middle, delete the first row, then append past the end, so the replay must
        // follow shifting row numbers.
        doc.InsertCue(3, c);
        doc.DeleteCue(1);
        doc.InsertCue(doc.rowCount() + 1, c);
        break;
      }
      case 3: doc.DeleteCues(2, 3); break;
      case 4:
        doc.StoreCueText(5, QStringLiteral("typo"));
        doc.DeleteCue(2);
        // The revert has to be logged too, or the replay would differ from the table after it.
        doc.RevertLastChange();
        break;
      // Frame timing is kept in the metadata, checked below as timingMode 1.
      case 5: doc.ConvertTimingMode(TimingMode::Frame); break;
      case 6:
        doc.secondLoaded = true;
        // The second text is in Szoveg2, which Texts leaves out, so the loop below compares it per
        // row.
        doc.StoreSecondText(3, QStringLiteral("fordítás"));
        break;
    }
    RecoveredWork work;
    // ReadRecovery gives true only when there is work to offer.
    QVERIFY(ReadRecovery(dir.path(), &work));
    QCOMPARE(Texts(work.rows), Texts(Rows(doc)));
    QCOMPARE(work.rows.size(), size_t(doc.rowCount()));
    for (size_t i = 0; i < work.rows.size(); ++i) QCOMPARE(work.rows[i].Szoveg2, doc.cds.Row(int(i) + 1).Szoveg2);
    QCOMPARE(work.meta.fileName, QStringLiteral("/films/a.srt"));
    QCOMPARE(work.meta.timingMode, edit == 5 ? 1 : 0);

    // Restoring puts exactly that into a fresh document, marked as unsaved.
    SubtitleDocument back;
    RestoreRecoveredWork(back, work);
    QCOMPARE(Texts(Rows(back)), Texts(Rows(doc)));
    QCOMPARE(back.SubtitleFileName, doc.SubtitleFileName);
    QCOMPARE(back.timingMode(), doc.timingMode());
    // The restored document must be marked for saving and must rebuild derived counts such as long
    // lines, not only the rows.
    QVERIFY(back.saveEnabled());
    QCOMPARE(back.longLineCount(), doc.longLineCount());
  }

  void cleanPointAndPauseLeaveNothingToOffer() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    Fill(doc, 3);
    RecoveryJournal journal(doc, dir.path());
    journal.CleanPoint();
    RecoveredWork work;
    // Right after a clean point there is nothing to offer, although the base exists.
    QVERIFY(!ReadRecovery(dir.path(), &work));  // no change yet
    doc.StoreCueText(1, QStringLiteral("edit"));
    QVERIFY(ReadRecovery(dir.path(), &work));
    journal.CleanPoint();  // saved
    // A clean point after edits removes the log file.
    QVERIFY(!QFile::exists(journal.LogPath()));
    QVERIFY(!ReadRecovery(dir.path(), &work));
    // Reading a file: nothing is recorded, and the table it leaves is the new base.
    journal.Pause();
    doc.StoreCueText(2, QStringLiteral("loading"));
    // While paused, edits are not logged, so still nothing is offered.
    QVERIFY(!ReadRecovery(dir.path(), &work));
    journal.Resume();
    // Resuming does not log the paused change; the clean point takes the table, row 2 included, as
    // the new base, so only row 3 becomes a record.
    journal.CleanPoint();
    doc.StoreCueText(3, QStringLiteral("after"));
    QVERIFY(ReadRecovery(dir.path(), &work));
    QCOMPARE(work.records, 1);
    QCOMPARE(work.rows[1].Szoveg, QStringLiteral("loading"));
    QCOMPARE(work.rows[2].Szoveg, QStringLiteral("after"));
    // Discard removes both the log and the base.
    journal.Discard();
    QVERIFY(!QFile::exists(journal.LogPath()));
    QVERIFY(!QFile::exists(journal.BasePath()));
  }

  void damagedLogKeepsWhatCameBefore() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    Fill(doc, 3);
    {
      RecoveryJournal journal(doc, dir.path());
      journal.CleanPoint();
      doc.StoreCueText(1, QStringLiteral("one"));
      doc.StoreCueText(2, QStringLiteral("two"));
    }
    QFile log(dir.filePath(QStringLiteral("Recovery.log")));
    // Length of the log holding only whole records; validLength must come back as exactly this.
    const qint64 whole = log.size();
    // A kill in the middle of a record leaves part of it.
    QVERIFY(log.open(QIODevice::Append));
    // Appends 13 bytes that do not make up a whole record.
    log.write(QByteArray("\x40\x00\x00\x00\x12\x34partial", 13));
    log.close();
    RecoveredWork work;
    QVERIFY(ReadRecovery(dir.path(), &work));
    QCOMPARE(work.rows[0].Szoveg, QStringLiteral("one"));
    QCOMPARE(work.rows[1].Szoveg, QStringLiteral("two"));
    QCOMPARE(work.validLength, whole);

    // Adopting the journal drops the broken tail, so new records follow whole ones.
    SubtitleDocument back;
    RestoreRecoveredWork(back, work);
    RecoveryJournal journal(back, dir.path());
    // Adopt cuts the log back to validLength, so the record for row 3 follows the whole records
    // instead of the broken tail.
    journal.Adopt(work);
    back.StoreCueText(3, QStringLiteral("three"));
    QVERIFY(ReadRecovery(dir.path(), &work));
    QCOMPARE(work.rows[2].Szoveg, QStringLiteral("three"));
    QCOMPARE(work.rows[0].Szoveg, QStringLiteral("one"));

    // A flipped byte inside a record stops the replay there.
    QVERIFY(log.open(QIODevice::ReadWrite));
    QByteArray bytes = log.readAll();
    // The changed byte lies in the last record, the one for row 3, so the replay stops before it
    // and row 3 keeps its base text cue 3.
    bytes[bytes.size() - 3] = char(bytes[bytes.size() - 3] ^ 0x55);
    log.seek(0);
    log.write(bytes);
    log.close();
    QVERIFY(ReadRecovery(dir.path(), &work));
    QCOMPARE(work.rows[2].Szoveg, QStringLiteral("cue 3"));
  }

  // A log whose base file is missing, or replaced by a file that is not a valid base, is refused.
  void baseOfAnotherLogIsRefused() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    Fill(doc, 2);
    RecoveryJournal journal(doc, dir.path());
    journal.CleanPoint();
    doc.StoreCueText(1, QStringLiteral("x"));
    QFile::remove(journal.BasePath());
    RecoveredWork work;
    QVERIFY(!ReadRecovery(dir.path(), &work));
    QFile garbage(journal.BasePath());
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("TIVRAJB1 not a base at all");
    garbage.close();
    QVERIFY(!ReadRecovery(dir.path(), &work));
  }

  void movingAsideKeepsTheWork() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    Fill(doc, 2);
    {
      RecoveryJournal journal(doc, dir.path());
      journal.CleanPoint();
      doc.StoreCueText(2, QStringLiteral("kept"));
    }
    // MoveRecovery renames the files from the Recovery prefix to another; the default read then
    // finds nothing, and reading with the new prefix gives the work back.
    QVERIFY(MoveRecovery(dir.path(), QStringLiteral("Recovery"), QStringLiteral("RecoveryHeld")));
    RecoveredWork work;
    QVERIFY(!ReadRecovery(dir.path(), &work));
    QVERIFY(ReadRecovery(dir.path(), &work, QStringLiteral("RecoveryHeld")));
    QCOMPARE(work.rows[1].Szoveg, QStringLiteral("kept"));
  }
};

QTEST_GUILESS_MAIN(TestRecoveryJournal)
#include "tst_recoveryjournal.moc"
