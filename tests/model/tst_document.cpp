/*
 * Checks the subtitle document model through its public calls: markup stripping and line
 * measurement, the long-line and many-line marks with their counters, the show/hide time list kept
 * beside the rows, pauses, the leading-break option, switching between time and frame timing, the
 * change log, observer notifications under a freeze, the character count label and a new subtitle.
 * Rows are numbered from 1, and the show/hide list has an extra entry 0, so it holds one more item
 * than there are rows. Two recording helpers capture what the document reports to a progress gauge
 * and to a table observer, so the counts can be checked afterwards.
 */
#include <QtTest>

#include "model/cuemetrics.h"
#include "model/document.h"
#include "model/texts.h"

using namespace tivra;

namespace {

struct CountingProgress : Progress {
  int begins = 0, ends = 0;
  QList<int> percents;
  // Counts begin and end calls and keeps every percent that was set, in order.
  void Begin() override { ++begins; }
  void SetPercent(int p) override { percents << p; }
  void End() override { ++ends; }
};

struct RecordingObserver : TableObserver {
  int inserts = 0, removes = 0, changes = 0, resets = 0;
  void BeginInsertRow(int) override {}
  // Only the end calls count, so each insert, remove or reset counts once.
  void EndInsertRow() override { ++inserts; }
  void BeginRemoveRow(int) override {}
  void EndRemoveRow() override { ++removes; }
  void RowChanged(int) override { ++changes; }
  void BeginReset() override {}
  void EndReset() override { ++resets; }
};

QStringList ShowHideDump(const SubtitleDocument& doc) {
  QStringList out;
  // Entry 0 is included, and times print as seconds with a comma and no trailing zeros, so
  // 00:00:02,500 shows as "2,5".
  for (int i = 0; i < doc.showHide.Size(); ++i) out << doc.showHide.At(i).Showstr() + "-" + doc.showHide.At(i).Hidestr();
  return out;
}

void Fill(SubtitleDocument& doc, const QList<QStringList>& rows) {
  // r.value(2) gives empty text for rows with only two columns.
  for (const QStringList& r : rows) doc.AppendCue(r[0], r[1], r.value(2), true);
}

}  // namespace

class DocumentTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void visibleText_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("italic") << "<i>abc</i>" << "abc";
    QTest::newRow("nested repeat") << "<i><i>a</i></i><b>b</b><u>c</u>" << "abc";
    QTest::newRow("colour") << "<font color=\"#FF0000\">red</font>" << "red";
    QTest::newRow("alignment") << "{\\an8}top" << "top";
    QTest::newRow("position") << "{\\pos(10,20)}here" << "here";
    // A closing brace before an opening one is not a code, so the text stays as it is.
    QTest::newRow("close before open") << "a}b{\\an8" << "a}b{\\an8";
    // A face tag stays while its closing </font> is removed.
    QTest::newRow("face stays") << "<font face=\"Arial\">x</font>" << "<font face=\"Arial\">x";
    // Removing the inner tags joins the outer pieces into new <i> and </i> tags, which are removed
    // too, leaving "a".
    QTest::newRow("tags brought together") << "<<i>i>a</</i>i>" << "a";
    QTest::newRow("several colours") << "<font color=\"#1\">a</font>|<font color=\"#2\">b</font>" << "a|b";
    // 200000 tags in one text, all removed.
    QTest::newRow("many tags") << QString("<i>x</i>").repeated(100000) << QString("x").repeated(100000);
  }
  void visibleText() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(VisibleText(in), out);
  }

  // Lengths and dashes across blocks of eight characters, with markup before and after the first
  // block.
  void measureLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("lengths");
    QTest::addColumn<int>("dashes");
    // Five lengths are always reported, and dashes counts every "-" in the measured lines: 1 + 2 +
    // 1 = 4 here.
    QTest::newRow("three lines") << "a-b|cd-ef-gh|ijklmnopq-r" << QList<int>{3, 8, 11, 0, 0} << 4;
    QTest::newRow("break at the block end") << "0123456789abcdef|" << QList<int>{16, 0, 0, 0, 0} << 0;
    // An empty third line made by a trailing "|" reports -1, while the next row, with a fourth
    // line after it, reports 0.
    QTest::newRow("empty third line") << "aaaaaaaa|bbbbbbbb|" << QList<int>{8, 8, -1, 0, 0} << 0;
    QTest::newRow("empty third and fourth") << "abcdefgh|ijklmnop||" << QList<int>{8, 8, 0, 0, 0} << 0;
    QTest::newRow("sixth not measured") << "a|b|c|d|e|ffffffffff" << QList<int>{1, 1, 1, 1, 1} << 0;
    QTest::newRow("dashes everywhere") << "----------|--" << QList<int>{10, 2, 0, 0, 0} << 12;
    // Markup is not counted: ten letters plus "k-l" gives 13.
    QTest::newRow("markup in the second block") << "abcdefghij<i>k-l</i>|m" << QList<int>{13, 1, 0, 0, 0} << 1;
    QTest::newRow("markup at the start") << "{\\an8}x-y|z" << QList<int>{3, 1, 0, 0, 0} << 1;
  }
  void measureLines() {
    QFETCH(QString, text);
    QFETCH(QList<int>, lengths);
    QFETCH(int, dashes);
    const LineLengths l = MeasureLines(text);
    QCOMPARE(QList<int>(std::begin(l.L), std::end(l.L)), lengths);
    QCOMPARE(l.dashes, dashes);
  }

  void marks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("longLine");
    QTest::addColumn<bool>("manyLines");
    QTest::newRow("37 letters") << QString(37, 'a') << false << false;
    // 37 letters leave no mark, 38 set it, so lines of 38 or more count as long at the default
    // threshold.
    QTest::newRow("38 letters") << QString(38, 'a') << true << false;
    QTest::newRow("markup not counted") << "<i>" + QString(37, 'a') + "</i>" << false << false;
    // Like the -1 from MeasureLines, a trailing empty third line sets the many-lines mark, but
    // "a|b||" does not.
    QTest::newRow("empty third line") << "a|b|" << false << true;
    QTest::newRow("empty third and fourth") << "a|b||" << false << false;
    QTest::newRow("three lines") << "a|b|c" << false << true;
    QTest::newRow("long fifth") << "a|b|c|d|" + QString(38, 'x') << true << true;
    // Only five lines are measured, so the 60 letters of the sixth set no long-line mark.
    QTest::newRow("sixth not measured") << "a|b|c|d|e|" + QString(60, 'x') << false << true;
  }
  void marks() {
    QFETCH(QString, text);
    QFETCH(bool, longLine);
    QFETCH(bool, manyLines);
    SubtitleDocument doc;
    doc.AppendCue("00:00:01,000", "00:00:02,000", "x");
    QCOMPARE(doc.longLineCount(), 0);
    doc.StoreCueText(1, text);
    // Marks are stored in the row as the string "t".
    QCOMPARE(doc.cds.Row(1).betu38 == "t", longLine);
    QCOMPARE(doc.cds.Row(1).sor3 == "t", manyLines);
    QCOMPARE(doc.longLineCount(), longLine ? 1 : 0);
    QCOMPARE(doc.manyLineCount(), manyLines ? 1 : 0);
    doc.StoreCueText(1, "short");  // clearing a mark counts down
    QCOMPARE(doc.longLineCount(), 0);
    QCOMPARE(doc.manyLineCount(), 0);
  }

  void thresholdChange() {
    SubtitleDocument doc;
    // Both lines, at 40 and 45 letters, are long at the default threshold.
    Fill(doc, {{"00:00:01,000", "00:00:02,000", QString(40, 'a')}, {"00:00:03,000", "00:00:04,000", QString(45, 'b')}});
    QCOMPARE(doc.longLineCount(), 2);
    // The marks are recomputed at once: at 42 only the 45-letter row stays long.
    doc.ChangeThreshold(42);
    QCOMPARE(doc.longLineCount(), 1);
    QCOMPARE(doc.cds.Row(1).betu38, QString());
    doc.ChangeThreshold(5);  // held in 10..99
    QCOMPARE(doc.threshold(), 10);
    QCOMPARE(doc.longLineCount(), 2);
    // A full recount gives the same number, so the running counter matches the rows.
    doc.RecountMarks();
    QCOMPARE(doc.longLineCount(), 2);
  }

  void notifications() {
    SubtitleDocument doc;
    Fill(doc, {{"00:00:01,000", "00:00:02,500"}, {"00:00:03,000", "00:00:04,000"}});
    // Entry 0 is "0-0", and the duration is 2,500 - 1,000 = 1,500.
    QCOMPARE(ShowHideDump(doc), QStringList({"0-0", "1-2,5", "3-4"}));
    QCOMPARE(doc.cds.Row(1).Duration, QString("1,500"));

    Cue c;
    c.Kezdes = "00:00:02,600";
    c.Befejezes = "00:00:02,900";
    doc.InsertCue(2, c);
    // The insert at row 2 keeps the list in row order; the new duration is 2,900 - 2,600 = 0,300.
    QCOMPARE(ShowHideDump(doc), QStringList({"0-0", "1-2,5", "2,6-2,9", "3-4"}));
    QCOMPARE(doc.cds.Row(2).Duration, QString("0,300"));

    // An end before the start is stored as given, so the duration is 2,000 - 3,500 = -1,500.
    doc.SetTimes(3, "00:00:03,500", "00:00:02,000");  // inverted cue
    QCOMPARE(doc.showHide.At(3).Showstr(), QString("3,5"));
    QCOMPARE(doc.cds.Row(3).Duration, QString("-1,500"));

    doc.DeleteCue(3);  // the last row: list stays row count + 1
    QCOMPARE(doc.showHide.Size(), doc.rowCount() + 1);
    QVERIFY(!doc.showHide.Stale());

    // An append whose number does not match the list marks the list stale; a rebuild mends it.
    doc.showHide.RemoveAt(2);
    doc.AppendCue("00:00:05,000", "00:00:06,000", "x");
    QVERIFY(doc.showHide.Stale());
    doc.RebuildShowHideList();
    QVERIFY(!doc.showHide.Stale());
    // Rows are now 1, 2 and the appended 5 to 6, and the rebuilt list matches them.
    QCOMPARE(ShowHideDump(doc), QStringList({"0-0", "1-2,5", "2,6-2,9", "5-6"}));
  }

  void pauses() {
    SubtitleDocument doc;
    QCOMPARE(doc.PauseText(1), QString());
    QCOMPARE(doc.SorszamText(1), QString());
    Fill(doc, {{"00:00:01,000", "00:00:02,500"}, {"00:00:03,000", "00:00:04,000"}, {"00:00:03,500", "00:00:05,000"}});
    // Row 1 has no earlier cue, and neither does a row past the end, so both show "---".
    QCOMPARE(doc.PauseText(1), QString("---"));
    // Row 2 starts at 3,000 and row 1 ends at 2,500, leaving 0,500.
    QCOMPARE(doc.PauseText(2), QString("0,500"));
    QCOMPARE(doc.PauseText(3), QString("0,000"));  // overlap shows as no gap
    QCOMPARE(doc.PauseText(9), QString("---"));
    QCOMPARE(doc.SorszamText(3), QString("3"));

    SubtitleDocument frames;
    frames.setTimingMode(TimingMode::Frame);
    Fill(frames, {{"10", "50"}, {"40", "60"}});
    // In frame mode an overlap shows as a negative pause, 40 - 50 = -10, unlike the 0,000 in time
    // mode.
    QCOMPARE(frames.PauseText(2), QString("-10"));
    QCOMPARE(frames.cds.Row(1).Duration, QString("40"));
  }

  void leadingBreaks() {
    // Sets Hungarian before the problem texts are written into LBhiba.
    SetLanguage(kHungarian);
    SubtitleDocument doc;
    doc.AppendCue("00:00:01,000", "00:00:02,000", "a");
    doc.StoreCueText(1, "||x");
    QCOMPARE(doc.cds.Row(1).Szoveg, QString("||x"));  // option off: kept
    QVERIFY(doc.LBhiba.isEmpty());

    doc.options.MImax2 = true;
    doc.StoreCueText(1, "|||x");
    QCOMPARE(doc.cds.Row(1).Szoveg, QString("|x"));  // at most two are removed
    // One group is added: the empty separator first, then lines that show the text before and
    // after the change.
    QCOMPARE(doc.LBhiba.size(), 5);
    QCOMPARE(doc.LBhiba[0], QString());
    QVERIFY(doc.LBhiba[2].endsWith(" 1"));
    QVERIFY(doc.LBhiba[3].startsWith("|||x   :"));
    QVERIFY(doc.LBhiba[4].startsWith("|x   :"));
  }

  void modeSwitch() {
    SubtitleDocument doc;
    Fill(doc, {{"00:00:01,000", "00:00:02,000", "a"}, {"", "00:00:04,000", "b"}, {"", "", "c"}});
    // Merging the log first keeps the filled rows out of the change count.
    doc.cds.MergeChangeLog();
    CountingProgress gauge;
    QVERIFY(doc.ConvertTimingMode(TimingMode::Frame, &gauge));
    QCOMPARE(doc.timingMode(), TimingMode::Frame);
    // 1 s gives frame 23 and 2 s frame 47; frame 23 later converts back to 00:00:00,959, so times
    // off a frame boundary do not survive the round trip.
    QCOMPARE(doc.cds.Row(1).Kezdes, QString("23"));
    QCOMPARE(doc.cds.Row(1).Befejezes, QString("47"));
    // The empty start takes the end, 4 s, which gives frame 95.
    QCOMPARE(doc.cds.Row(2).Kezdes, QString("95"));  // empty start takes the end
    QCOMPARE(doc.cds.Row(3).Kezdes, QString("0"));
    QCOMPARE(doc.cds.Row(3).Befejezes, QString("0"));
    QCOMPARE(doc.showHide.At(1).Showstr(), QString("23"));
    QVERIFY(gauge.percents.isEmpty());  // fewer than 100 rows: the gauge never moves
    QCOMPARE(gauge.begins, 1);
    // The conversion leaves no change in the log and nothing to undo.
    QVERIFY(!doc.undoEnabled());
    QCOMPARE(doc.cds.ChangeCount(), 0);

    QVERIFY(!doc.ConvertTimingMode(TimingMode::Frame));  // same mode: nothing happens
    QVERIFY(doc.ConvertTimingMode(TimingMode::Time));
    QCOMPARE(doc.cds.Row(1).Kezdes, QString("00:00:00,959"));
    QCOMPARE(doc.cds.Row(3).Befejezes, QString("00:00:00,000"));
  }

  // At 25 fps every frame starts on a whole millisecond, so a switch to frames and back must
  // give every frame-boundary time of the first hour back unchanged (00:00:01,160 is frame 29,
  // 00:00:08,040 frame 201).
  void modeSwitchKeepsFrameBoundaries() {
    SubtitleDocument doc;
    QVERIFY(doc.rates.select("25"));
    QStringList times;
    // A time every 40 ms for an hour gives 90000 times; taken in pairs they make 45000 cues, and
    // row r should hold frames 2(r-1) and 2(r-1)+1.
    for (qint64 ms = 0; ms < 3'600'000; ms += 40) times << MsToTimeText(ms);
    for (int i = 0; i + 1 < times.size(); i += 2) doc.AppendCue(times[i], times[i + 1], QString(), true);
    QVERIFY(doc.ConvertTimingMode(TimingMode::Frame));
    QStringList wrong;
    // At most five mismatches are collected, so a failure message stays readable.
    for (int r = 1; r <= doc.rowCount() && wrong.size() < 5; ++r) {
      const Cue& c = doc.cds.Row(r);
      const QString want = QString::number(2 * (r - 1)) + "-" + QString::number(2 * (r - 1) + 1);
      if (c.Kezdes + "-" + c.Befejezes != want) wrong << times[2 * (r - 1)] + " -> " + c.Kezdes + "-" + c.Befejezes;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    QVERIFY(doc.ConvertTimingMode(TimingMode::Time));
    for (int r = 1; r <= doc.rowCount() && wrong.size() < 5; ++r) {
      const Cue& c = doc.cds.Row(r);
      if (c.Kezdes != times[2 * (r - 1)] || c.Befejezes != times[2 * (r - 1) + 1])
        wrong << times[2 * (r - 1)] + " -> " + c.Kezdes + ", " + times[2 * (r - 1) + 1] + " -> " + c.Befejezes;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join("; ")));
    QCOMPARE(doc.rowCount(), 45'000);
  }

  void changeLogReverts() {
    SubtitleDocument doc;
    Fill(doc, {{"00:00:01,000", "00:00:02,000", "a"}, {"00:00:03,000", "00:00:04,000", "b"}});
    doc.cds.MergeChangeLog();
    const Cue second = doc.cds.Row(2);
    doc.StoreCueText(1, "changed");
    doc.DeleteCue(2);
    // The text change and the deletion are the only two entries, since filling was merged away.
    QCOMPARE(doc.cds.ChangeCount(), 2);
    QVERIFY(doc.undoEnabled());
    // Reverts the newest change first: the deleted row comes back, then the text.
    QVERIFY(doc.cds.RevertLastChange());
    QCOMPARE(doc.cds.Row(2), second);  // a deletion comes back as the last row
    QVERIFY(doc.cds.RevertLastChange());
    QCOMPARE(doc.cds.Row(1).Szoveg, QString("a"));
    // With the log empty, a revert reports false.
    QVERIFY(!doc.cds.RevertLastChange());
  }

  void freezeGivesOneReset() {
    SubtitleDocument doc;
    RecordingObserver obs;
    doc.cds.SetObserver(&obs);
    doc.AppendCue("00:00:01,000", "00:00:02,000", "a");
    QCOMPARE(obs.inserts, 1);
    {
      FreezeScope freeze(doc.cds);
      // Inside the freeze, 50 appends and one delete send no row notices.
      for (int i = 0; i < 50; ++i) doc.AppendCue("00:00:01,000", "00:00:02,000", "a", true);
      doc.DeleteCue(3);
    }
    // Leaving the scope sends one reset in place of all the row notices.
    QCOMPARE(obs.inserts, 1);
    QCOMPARE(obs.removes, 0);
    QCOMPARE(obs.resets, 1);
    // obs is destroyed before doc, so the observer is detached while both still exist.
    doc.cds.SetObserver(nullptr);
  }

  void countLabel() {
    // An empty text shows "0=0".
    QCOMPARE(CharacterCountLabel("", "Karakterszám:", "betű"), QString("Karakterszám: 0=0 betű"));
    QCOMPARE(CharacterCountLabel("<i>Hello</i>", "Karakterszám:", "betű"), QString("Karakterszám: 5 betű"));
    // Per-line counts are joined with "+", and markup and the brace code are not counted.
    QCOMPARE(CharacterCountLabel(QString(30, 'a') + "|{\\an8}" + QString(28, 'b'), "Text:", "characters"),
             QString("Text: 30+28=58 characters"));
    // The nine-character text counts as 5.
    QCOMPARE(CharacterCountLabel(QString::fromUtf8("♪ la la ♪"), "T:", "c"), QString("T: 5 c"));
  }

  void newSubtitle() {
    SubtitleDocument doc;
    // Replaces any content with one row from 0 to 10 frames and makes it current.
    doc.NewSubtitle(TimingMode::Frame);
    QCOMPARE(doc.rowCount(), 1);
    QCOMPARE(doc.cds.Row(1).Kezdes, QString("0"));
    QCOMPARE(doc.cds.Row(1).Befejezes, QString("10"));
    QCOMPARE(doc.currentRow(), 1);
    doc.NewSubtitle(TimingMode::Time);
    // In time mode the row runs from 0 to 1 s, and the log starts empty.
    QCOMPARE(doc.cds.Row(1).Befejezes, QString("00:00:01,000"));
    QCOMPARE(doc.cds.Row(1).Duration, QString("1,000"));
    QCOMPARE(doc.timingMode(), TimingMode::Time);
    QCOMPARE(doc.cds.ChangeCount(), 0);
  }
};

QTEST_GUILESS_MAIN(DocumentTest)
#include "tst_document.moc"
