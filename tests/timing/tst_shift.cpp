// The timing tools on small tables: shifts and their limits, the two-point stretch, rounding,
// the two lengthening repairs, the sort, and the split and join files.
#include <QTemporaryDir>
#include <QTest>

#include "../cuetable.h"
#include "../fakemessages.h"
#include "model/texts.h"
#include "timing/shift.h"

using namespace tivra;
using namespace tivra::test;

class TestShift : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Rows use the test notation "start;end;text". The amount is in milliseconds in time mode and in
  // frames in frame mode. Each field is clamped on its own, so duration is not kept. For example,
  // 0,500 - 1 s stops at 0,000 while the end 2,000 becomes 1,000. Shifts past a day stop at
  // 24:00:00,000, and frames stop at 999999 (999995 + 10 gives 999999).
  void shiftAll_data() {
    QTest::addColumn<bool>("frames");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("time -1 s clamps at zero")
        << false << QStringList{"00:00:00,500;00:00:02,000;a"} << qint64(-1000) << QStringList{"00:00:00,000;00:00:01,000;a"};
    QTest::newRow("time past a day") << false << QStringList{"23:59:59,000;23:59:59,900;a"} << qint64(2000)
                                     << QStringList{"24:00:00,000;24:00:00,000;a"};
    QTest::newRow("frames below zero") << true << QStringList{"5;20;a"} << qint64(-10) << QStringList{"0;10;a"};
    QTest::newRow("frames seven digits") << true << QStringList{"999995;999999;a"} << qint64(10)
                                         << QStringList{"999999;999999;a"};
  }
  void shiftAll() {
    QFETCH(bool, frames);
    QFETCH(QStringList, before);
    QFETCH(qint64, amount);
    QFETCH(QStringList, after);
    SubtitleDocument doc;
    Fill(doc, before, frames ? TimingMode::Frame : TimingMode::Time);
    ShiftAll(doc, amount);
    QCOMPARE(Rows(doc), Normalised(after));
    // A shift marks the document as needing a save but records no undo entry.
    QVERIFY(doc.saveEnabled());
    QVERIFY(!doc.RevertLastChange());  // the quick shift cannot be taken back
  }

  void shiftFromRow() {
    const QStringList rows{"00:00:01,000;00:00:02,000;a", "00:00:03,000;00:00:04,000;b", "00:00:05,000;00:00:06,000;c",
                           "00:00:07,000;00:00:08,000;d"};
    SubtitleDocument doc;
    Fill(doc, rows);
    // Up from row 3, count 2, start only.
    QCOMPARE(ShiftFromRow(doc, {3, true, 2, true, false, 500}), 2);
    QCOMPARE(Rows(doc), Normalised({rows[0], "00:00:03,500;00:00:04,000;b", "00:00:05,500;00:00:06,000;c", rows[3]}));
    // Down from row 2 to the edge, end only, minus.
    Fill(doc, rows);
    // Down from row 2 "to the edge" reaches rows 2, 3 and 4, hence a count of 3.
    QCOMPARE(ShiftFromRow(doc, {2, false, 0, false, true, -500}), 3);
    QCOMPARE(Rows(doc), Normalised({rows[0], "00:00:03,000;00:00:03,500;b", "00:00:05,000;00:00:05,500;c",
                                    "00:00:07,000;00:00:07,500;d"}));
    QVERIFY(!doc.RevertLastChange());
    // The extent check of RB4: up to the current row changes only it; down to it is refused.
    QCOMPARE(CheckShiftExtent(3, 4, true, 3), 0);
    QCOMPARE(CheckShiftExtent(3, 4, true, 4), 62);
    QCOMPARE(CheckShiftExtent(3, 4, false, 3), 61);
    QCOMPARE(CheckShiftExtent(3, 4, false, 0), 61);
    QCOMPARE(MessagePairLine1(61), QStringLiteral("Kérem nagyobb számot üssön be a darabhoz!"));
  }

  void amountCheck() {
    qint64 v = 0;
    // An empty amount and a frame count with a leading zero each get their own message pair. A
    // valid frame count is written to v unchanged.
    QCOMPARE(CheckShiftAmount(QString(), TimingMode::Frame, &v), 17);
    QCOMPARE(CheckShiftAmount("05", TimingMode::Frame, &v), 18);
    QCOMPARE(CheckShiftAmount("25", TimingMode::Frame, &v), 0);
    QCOMPARE(v, 25);
    // In time mode the amount is converted to milliseconds, so 00:00:01,250 gives 1250. A minute
    // field of 61 is refused.
    QCOMPARE(CheckShiftAmount("00:00:01,250", TimingMode::Time, &v), 0);
    QCOMPARE(v, 1250);
    QVERIFY(CheckShiftAmount("00:61:00,000", TimingMode::Time, &v) != 0);
  }

  void stretch() {
    const QStringList rows{"00:00:10,000;00:00:11,000;a", "00:00:15,000;00:00:16,000;b", "00:00:20,000;00:00:21,000;c"};
    SubtitleDocument doc;
    // Only the last start: the middle cue, halfway between F and L, goes halfway between F and N.
    Fill(doc, rows);
    Stretch st;
    st.lastStart = 30000;
    // The first start stays at F = 10 s, so the factor is (30 - 10) / (20 - 10) = 2. For example,
    // start 15 s goes to 10 + 5 × 2 = 20 s and end 16 s goes to 10 + 6 × 2 = 22 s.
    QCOMPARE(StretchTimes(doc, st), StretchOutcome::Done);
    // Without keep every end scales too, the first row's included (factor 2 here).
    QCOMPARE(Rows(doc), Normalised({"00:00:10,000;00:00:12,000;a", "00:00:20,000;00:00:22,000;b",
                                    "00:00:30,000;00:00:32,000;c"}));
    QCOMPARE(doc.cds.ChangeCount(), 3);  // one entry per changed row, and undo takes it back
    // Undoes every entry; each call returns false once the log is empty.
    while (doc.RevertLastChange()) {
    }
    QCOMPARE(Rows(doc), Normalised(rows));
    // Keeping durations.
    st.keepDurations = true;
    QCOMPARE(StretchTimes(doc, st), StretchOutcome::Done);
    // Starts move as before, but each end stays one second after its new start.
    QCOMPARE(Rows(doc), Normalised({rows[0], "00:00:20,000;00:00:21,000;b", "00:00:30,000;00:00:31,000;c"}));
    // Both boxes: "elso" first, then "utolso"; the ends are where the boxes say.
    Fill(doc, rows);
    Stretch both;
    both.firstStart = 5000;
    both.lastStart = 25000;
    // 10 s maps to 5 s and 20 s maps to 25 s, again a factor of 2, so the middle start at 15 s
    // does not move.
    QCOMPARE(StretchTimes(doc, both), StretchOutcome::Done);
    QCOMPARE(doc.cds.Get(1, Field::Kezdes), QStringLiteral("00:00:05,000"));
    QCOMPARE(doc.cds.Get(2, Field::Kezdes), QStringLiteral("00:00:15,000"));
    QCOMPARE(doc.cds.Get(3, Field::Kezdes), QStringLiteral("00:00:25,000"));
    // Half to even: 1/3 of the way in frames.
    Fill(doc, {"0;3;a", "1;2;b", "3;4;c"}, TimingMode::Frame);
    Stretch f;
    f.lastStart = 4;
    QCOMPARE(StretchTimes(doc, f), StretchOutcome::Done);
    // s' = 1 * 4 / 3 = 1,33 -> 1; row 1 end 3 * 4/3 = 4; last end 4 * 4/3 = 5,33 -> 5
    QCOMPARE(Rows(doc), Normalised({"0;4;a", "1;3;b", "4;5;c"}));
  }

  void stretchRefusals() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:10,000;00:00:11,000;a", "00:00:10,000;00:00:12,000;b"});
    Stretch st;
    st.lastStart = 20000;
    // Rows with equal first and last starts leave nothing to divide by, and that outcome maps to
    // message pair 68.
    QCOMPARE(StretchTimes(doc, st), StretchOutcome::NoSpan);  // equal starts: no factor
    QCOMPARE(StretchMessagePair(StretchOutcome::NoSpan), 68);
    Fill(doc, {"00:00:10,000;00:00:11,000;a", "00:00:20,000;00:00:21,000;b"});
    st.firstStart = 20000;
    // The same value for the first and last new starts is refused, and so is a first start later
    // than the last start.
    QCOMPARE(StretchTimes(doc, st), StretchOutcome::SameValues);
    st.firstStart = 30000;
    QCOMPARE(StretchTimes(doc, st), StretchOutcome::FirstLater);
    Stretch one;
    one.first = 2;
    one.last = 2;
    one.lastStart = 1;
    // A range of a single row has no span either. Row 388 checks that none of the refusals above
    // changed the table.
    QCOMPARE(StretchTimes(doc, one), StretchOutcome::NoSpan);
    QCOMPARE(Rows(doc), Normalised({"00:00:10,000;00:00:11,000;a", "00:00:20,000;00:00:21,000;b"}));
    // A first start moved far earlier than the rows before it never goes below zero.
    Fill(doc, {"00:00:01,000;00:00:01,500;a", "00:00:00,500;00:00:00,600;b", "00:00:10,000;00:00:11,000;c"});
    Stretch neg;
    neg.firstStart = 0;
    QCOMPARE(StretchTimes(doc, neg), StretchOutcome::Done);
    for (const QString& r : Rows(doc)) QVERIFY2(!r.contains('-'), qPrintable(r));
  }

  void rounding() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,250;00:00:01,350;a", "00:00:01,150;00:00:00,050;b"});
    // Times round to tenths of a second, with ties to even: 1,250 → 1,200, 1,350 → 1,400, 1,150 →
    // 1,200 and 0,050 → 0,000. The count and the undo entries are per changed row.
    QCOMPARE(RoundTimes(doc), 2);
    QCOMPARE(Rows(doc), Normalised({"00:00:01,200;00:00:01,400;a", "00:00:01,200;00:00:00,000;b"}));
    QCOMPARE(doc.cds.ChangeCount(), 2);
  }

  void halfSecond() {
    SubtitleDocument doc;
    FakeMessages said;
    Fill(doc, {"00:00:05,000;00:00:05,100;a", "00:00:05,300;00:00:05,400;b"});
    // Row 1's end is pushed to 5,500. That passes row 2's start of 5,300, so row 2 is moved to
    // 5,500-6,000.
    const LengthenResult r = LengthenToHalfSecond(doc, &said);
    QCOMPARE(r.count, 3);
    QCOMPARE(Rows(doc), Normalised({"00:00:05,000;00:00:05,500;a", "00:00:05,500;00:00:06,000;b"}));
    // Each repair is logged as a blank line, the row number, the original times and the repaired
    // times.
    QCOMPARE(doc.LBhiba.mid(0, 4), (QStringList{"", "SOR SZÁMA: 1", "Eredeti idő: 00:00:05,000-->00:00:05,100",
                                                "Javított idő: 00:00:05,000-->00:00:05,500"}));
    QCOMPARE(said.shown.size(), 1);
    QCOMPARE(said.shown[0].number, 14);
    QCOMPARE(said.shown[0].lines.value(1), QStringLiteral("3"));
    said.shown.clear();
    // On a second run nothing is left to change, so the message says no table needed changing.
    LengthenToHalfSecond(doc, &said);
    QCOMPARE(said.shown[0].lines.value(0), QStringLiteral("Nem találtam módosítandó táblát!"));
  }

  void threeQuarters_data() {
    QTest::addColumn<bool>("frames");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // The middle cue gets a length of 0,75 s that ends at the next cue's start, so 10,000 is
    // pulled back to 9,850. With no next cue, the end moves to start + 750. In frames the length
    // becomes 13: 20 + 13 = 33.
    QTest::newRow("between neighbours")
        << false << QStringList{"00:00:08,000;00:00:09,000;p", "00:00:10,000;00:00:10,200;x", "00:00:10,600;00:00:12,000;n"}
        << QStringList{"00:00:08,000;00:00:09,000;p", "00:00:09,850;00:00:10,600;x", "00:00:10,600;00:00:12,000;n"};
    QTest::newRow("last cue") << false << QStringList{"00:00:01,000;00:00:02,000;p", "00:00:05,000;00:00:05,300;x"}
                              << QStringList{"00:00:01,000;00:00:02,000;p", "00:00:05,000;00:00:05,750;x"};
    QTest::newRow("frames") << true << QStringList{"0;15;p", "20;25;x", "40;55;n"}
                            << QStringList{"0;15;p", "20;33;x", "40;55;n"};
  }
  void threeQuarters() {
    QFETCH(bool, frames);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    SubtitleDocument doc;
    FakeMessages said;
    Fill(doc, before, frames ? TimingMode::Frame : TimingMode::Time);
    const LengthenResult r = LengthenToThreeQuarters(doc, &said);
    QCOMPARE(Rows(doc), Normalised(after));
    QCOMPARE(r.count, 1);
    QCOMPARE(said.shown[0].number, 12);
    QCOMPARE(doc.LBhiba.last(), frames ? QStringLiteral("13 egységre állítás") : QStringLiteral("0,75 mp-re állítás"));
    QVERIFY(doc.LBhiba.value(2).endsWith(QStringLiteral("  :Miről")));
  }

  void sort() {
    SubtitleDocument doc;
    FakeMessages said;
    Fill(doc, {"00:00:05,000;00:00:06,000;c", "00:00:01,000;00:00:02,000;a", "00:00:05,000;00:00:05,500;d",
               "00:00:01,500;00:00:03,000;b"});
    // Equal starts keep their input order, so c stays ahead of d.
    QCOMPARE(SortByStart(doc, &said), 2);  // b overlaps a, d starts with c
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,000;a", "00:00:01,500;00:00:03,000;b",
                                    "00:00:05,000;00:00:06,000;c", "00:00:05,000;00:00:05,500;d"}));
    QCOMPARE(said.shown.size(), 1);
    QCOMPARE(said.shown[0].number, 16);  // "Ennyi hibát találtam a rendezés után:"
    QVERIFY(!doc.RevertLastChange());
    QString why;
    // After the sort the show/hide list must still match the rows; why says where it does not.
    QVERIFY2(ShowHideMatches(doc, &why), qPrintable(why));
  }

  void split() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:02,000;a", "00:00:10,000;00:00:11,000;b|c", "00:00:12,000;00:00:13,000;d"});
    doc.SubtitleFileName = QStringLiteral("/x/film.srt");
    doc.SubtitleEncoding = QStringLiteral("UTF");
    // The names insert " cd1" and " cd2" before the extension, in the same folder.
    const SplitNames names = SplitFileNames(doc);
    QCOMPARE(names.first, QStringLiteral("/x/film cd1.srt"));
    QCOMPARE(names.second, QStringLiteral("/x/film cd2.srt"));
    // Row 2 begins the second part at 1000 ms. The shift is -9 s, so d moves from 12 s to 3 s.
    // With UTF encoding both parts start with a BOM, and "|" becomes a line break.
    const SplitFiles files = BuildSplitFiles(doc, 2, 1000);
    QCOMPARE(files.first, QByteArray("\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\n"));
    QCOMPARE(files.second, QByteArray("\xEF\xBB\xBF" "1\r\n00:00:01,000 --> 00:00:02,000\r\nb\r\nc\r\n\r\n"
                                      "2\r\n00:00:03,000 --> 00:00:04,000\r\nd\r\n\r\n"));
    doc.SubtitleFileName.clear();
    QVERIFY(SplitFileNames(doc).first.isEmpty());  // no folder yet: no names
    Fill(doc, {"0;10;a", "100;120;b|c"}, TimingMode::Frame);
    doc.SubtitleEncoding = QStringLiteral("ANSI");
    // In frame mode the output is MicroDVD with no BOM under ANSI: 100-120 shifts to 0-20 and the
    // "|" is kept.
    QCOMPARE(BuildSplitFiles(doc, 2, 0).second, QByteArray("{0}{20}b|c\r\n"));
  }

  void join() {
    SubtitleDocument doc, second;
    Fill(doc, {"00:00:01,000;00:00:02,000;a"});
    Fill(second, {"00:00:00,500;00:00:01,000;b", "00:00:03,000;00:00:04,000;c"});
    // The second document's first start is placed at 60 s and all its cues move by the same +59,5
    // s. The return value is the number of appended rows.
    QCOMPARE(AppendJoinedPart(doc, second, 60000), 2);
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,000;a", "00:01:00,000;00:01:00,500;b",
                                    "00:01:02,500;00:01:03,500;c"}));
    Fill(doc, {"0;5;a"}, TimingMode::Frame);
    Fill(second, {"100;110;b", "120;130;c"}, TimingMode::Frame);
    // In frames the joined part moves by -100, so 100 → 0 and 120 → 20.
    AppendJoinedPart(doc, second, 0);
    QCOMPARE(Rows(doc), Normalised({"0;5;a", "0;10;b", "20;30;c"}));
  }
};

QTEST_GUILESS_MAIN(TestShift)
#include "tst_shift.moc"
