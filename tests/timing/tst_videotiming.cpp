// Position arithmetic, the cue lookup and timing from the video position, without a player.
#include <QRandomGenerator>
#include <QtTest>

#include "model/document.h"
#include "timing/cuelookup.h"
#include "timing/positiontiming.h"
#include "timing/videoposition.h"

using namespace tivra;

namespace {

constexpr FrameRate kFps25{25, 1};

// The reference search: the first row where v lies before the start or inside the cue.
int LinearFirstRow(const std::vector<qint64>& s, const std::vector<qint64>& e, qint64 v) {
  for (size_t i = 0; i < s.size(); ++i)
    if (v < s[i] || (s[i] <= v && v <= e[i])) return int(i) + 1;
  return 0;
}

void Fill(SubtitleDocument& doc, TimingMode mode, const QList<QPair<QString, QString>>& rows) {
  doc.Reset();
  doc.setTimingMode(mode);
  for (const auto& r : rows) doc.AppendCue(r.first, r.second, QStringLiteral("x"));
  doc.cds.MergeChangeLog();
  doc.setCurrentRow(1);
}

}  // namespace

class TestVideoTiming : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void aspectChoice_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("mode");
    QTest::newRow("1080p") << 1920 << 1080 << int(kAspect169);
    QTest::newRow("720p") << 1280 << 720 << int(kAspect169);
    QTest::newRow("PAL") << 720 << 576 << int(kAspect43);
    QTest::newRow("2.4") << 1920 << 800 << int(kAspect2351);
    QTest::newRow("1.85") << 1998 << 1080 << int(kAspect1851);
    QTest::newRow("1.55") << 1550 << 1000 << int(kAspect43);
    QTest::newRow("1.56") << 1560 << 1000 << int(kAspect169);
    // The ratio is cut to three decimals before the 1,8125 bound is applied.
    QTest::newRow("1.8129") << 18129 << 10000 << int(kAspect169);
    QTest::newRow("1.813") << 1813 << 1000 << int(kAspect1851);
    QTest::newRow("2.098") << 2098 << 1000 << int(kAspect1851);
    QTest::newRow("2.099") << 2099 << 1000 << int(kAspect2351);
    QTest::newRow("no picture") << 0 << 0 << int(kAspect43);
  }
  void aspectChoice() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, mode);
    QCOMPARE(AspectForPictureSize(w, h), mode);
  }

  void fitPicture_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<QRect>("rect");
    // 800 x 450 fits, one pixel less in height, top rounds 75,5 half to even.
    QTest::newRow("16:9 in 800x600") << int(kAspect169) << 800 << 600 << QRect(0, 76 + 20, 800, 449);
    // Too wide: the height decides and the width follows.
    QTest::newRow("4:3 in 800x300") << int(kAspect43) << 800 << 300 << QRect(200, 20, 400, 300);
    QTest::newRow("2.35 in 940x600") << int(kAspect2351) << 940 << 600 << QRect(0, 100 + 20, 940, 399);
    // The video's own ratio: 320x240 -> 13,3 : 10.
    QTest::newRow("own 4:3") << int(kAspectOriginal) << 665 << 1000 << QRect(0, 250 + 20, 665, 499);
  }
  void fitPicture() {
    QFETCH(int, mode);
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(QRect, rect);
    QCOMPARE(FitPicture(mode, W, H, 20, 320, 240), rect);
  }

  void labelsAndBar() {
    QCOMPARE(PositionLabel(61500, 120000, 3000, TimingMode::Frame, kFps25), QStringLiteral("1537 / 3000"));
    QCOMPARE(PositionLabel(61500, 120000, 3000, TimingMode::Time, kFps25),
             QStringLiteral("00:01:01,500 / 00:02:00,000"));
    QCOMPARE(PositionLabel(500, 0, 0, TimingMode::Time, kFps25), QStringLiteral("00:00:00,000 / 00:00:00,000"));
    QCOMPARE(PositionLabel(500, 0, 0, TimingMode::Frame, kFps25), QStringLiteral("0 / 0"));
    QCOMPARE(LoadedPositionLabel(4000, 100, TimingMode::Frame), QStringLiteral("0 / 100"));
    QCOMPARE(LoadedPositionLabel(4000, 100, TimingMode::Time), QStringLiteral("00:00:00,000 / 00:00:04,000"));
    QCOMPARE(BarPositionForMs(2000, 4000, 100), qint64(50));
    QCOMPARE(BarPositionForMs(2000, 0, 100), qint64(0));
    QCOMPARE(MsForBarPosition(25, 4000, 100), qint64(1000));
    // 11 pixels of margin at each end of a 222 pixel bar: 200 pixels for 0..100.
    QCOMPARE(BarPositionAtX(11, 222, 0, 100), qint64(0));
    QCOMPARE(BarPositionAtX(111, 222, 0, 100), qint64(50));
    QCOMPARE(BarPositionAtX(500, 222, 0, 100), qint64(100));
    QCOMPARE(BarPositionAtX(5, 10, 0, 100), qint64(0));
    // Ties round half to even on the exact quotient: 420 ms of 6 s over 150 frames is 10,5, which
    // a double sees as 10,500000000000002. 1100 ms gives 27,5.
    QCOMPARE(BarPositionForMs(420, 6000, 150), qint64(10));
    QCOMPARE(BarPositionForMs(1100, 6000, 150), qint64(28));
    QCOMPARE(MsForBarPosition(1, 3, 2), qint64(2));  // 1,5
    QCOMPARE(MsForBarPosition(1, 1, 2), qint64(0));  // 0,5
    // The minimum of the range takes part in the tie: 0,5 + 1 rounds to 2, not 1 + 0.
    QCOMPARE(BarPositionAtX(12, 24, 1, 2), qint64(2));
    QCOMPARE(BarPositionAtX(12, 24, 0, 1), qint64(0));
    QVERIFY(!EndOfVideoReached(3799, 4000));
    QVERIFY(EndOfVideoReached(3800, 4000));
    QVERIFY(!EndOfVideoReached(0, 0));
  }

  // The binary search must pick the same row as the plain scan, for sorted, overlapping and
  // unsorted tables.
  void firstRowMatchesScan() {
    QRandomGenerator rng(42);
    for (int table = 0; table < 200; ++table) {
      const int n = 1 + int(rng.bounded(30));
      std::vector<qint64> s(static_cast<size_t>(n)), e(static_cast<size_t>(n));
      qint64 t = 0;
      for (int i = 0; i < n; ++i) {
        if (table % 3 == 0) t = rng.bounded(5000);  // unsorted
        else t += rng.bounded(300);                 // sorted, sometimes overlapping
        s[size_t(i)] = t;
        e[size_t(i)] = t + qint64(rng.bounded(600)) - (table % 5 == 0 ? 100 : 0);
      }
      CueTimes ct;
      ct.Assign(s, e);
      for (qint64 v = -10; v < 6000; v += 7) QCOMPARE(ct.FirstRowFor(v), LinearFirstRow(s, e, v));
    }
  }

  void cueTimesFollowTheList() {
    SubtitleDocument doc;
    Fill(doc, TimingMode::Time, {{"00:00:01,000", "00:00:02,500"}, {"00:00:03,000", "00:00:04,000"}});
    CueTimes ct;
    ct.Sync(doc.showHide, doc.timingMode());
    QCOMPARE(ct.Count(), 2);
    QCOMPARE(ct.End(1), qint64(2500));
    doc.SetTimes(2, QStringLiteral("00:00:03,250"), QStringLiteral("00:00:05,000"));
    ct.Sync(doc.showHide, doc.timingMode());
    QCOMPARE(ct.Start(2), qint64(3250));
    Fill(doc, TimingMode::Frame, {{"250", "300"}});
    ct.Sync(doc.showHide, doc.timingMode());
    QCOMPARE(ct.Start(1), qint64(250));
    QCOMPARE(ct.End(1), qint64(300));
  }

  // Playing through a table tick by tick: what the display shows at each position.
  void cueStepPlaysThrough() {
    CueTimes ct;
    ct.Assign({1000, 3000, 5000, 5600}, {2000, 4000, 5500, 7000});
    CueTracker tr;
    tr.Reset();
    int onScreen = 0;
    QMap<qint64, int> seen;
    for (qint64 v = 0; v <= 8000; v += 20) {
      const CueTracker::Step s = tr.CueStep(ct, v, false);
      if (s.action == CueTracker::Action::Hide) onScreen = 0;
      if (s.action == CueTracker::Action::Show) onScreen = s.row;
      seen[v] = onScreen;
    }
    // Before the first cue, in gaps and after the last nothing; inside each cue that cue (one
    // tick of delay is allowed when a gap ends).
    QCOMPARE(seen[500], 0);
    QCOMPARE(seen[1500], 1);
    QCOMPARE(seen[2500], 0);
    QCOMPARE(seen[3500], 2);
    QCOMPARE(seen[4500], 0);
    QCOMPARE(seen[5200], 3);
    QCOMPARE(seen[5580], 0);
    QCOMPARE(seen[6000], 4);
    QCOMPARE(seen[7500], 0);
  }

  void cueStepRelocatesAfterJumps() {
    CueTimes ct;
    ct.Assign({1000, 3000, 5000, 7000}, {2000, 4000, 6000, 8000});
    CueTracker tr;
    tr.Reset();
    auto shownAt = [&](qint64 v) {
      int row = -1;
      for (int i = 0; i < 4; ++i) {  // a few ticks at the same position settle the state
        const CueTracker::Step s = tr.CueStep(ct, v, false);
        if (s.action == CueTracker::Action::Show) row = s.row;
        if (s.action == CueTracker::Action::Hide) row = 0;
      }
      return row;
    };
    QCOMPARE(shownAt(1500), 1);
    QCOMPARE(shownAt(7500), 4);  // forward jump over two cues
    QCOMPARE(shownAt(3500), 2);  // backward jump into an earlier cue
    QCOMPARE(shownAt(9000), 0);  // after the last cue
    QCOMPARE(shownAt(5500), 3);
    // Display off: the state follows but nothing is drawn.
    tr.Reset();
    for (int i = 0; i < 4; ++i) QVERIFY(tr.CueStep(ct, 1500, true).action != CueTracker::Action::Show);
  }

  void cueStepInFrames() {
    // Frames 250..300 at 25 fps cover 10 s to 12 s.
    CueTimes ct;
    ct.Assign({250}, {300});
    CueTracker tr;
    tr.Reset();
    bool shownBefore = false, shownInside = false;
    for (qint64 ms = 9000; ms < 13000; ms += 40) {
      const CueTracker::Step s = tr.CueStep(ct, CueCompareValue(ms, TimingMode::Frame, kFps25), false);
      if (s.action == CueTracker::Action::Show) (ms < 10000 ? shownBefore : shownInside) = true;
    }
    QVERIFY(!shownBefore);
    QVERIFY(shownInside);
    QCOMPARE(CueCompareValue(61500, TimingMode::Frame, kFps25), qint64(1537));
  }

  void setStart_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("start");
    QTest::newRow("playing") << int(TimingMode::Time) << qint64(10000) << true << "00:00:09,900";
    QTest::newRow("paused") << int(TimingMode::Time) << qint64(10000) << false << "00:00:10,000";
    QTest::newRow("near zero") << int(TimingMode::Time) << qint64(50) << true << "00:00:00,050";
    QTest::newRow("exactly 0,1") << int(TimingMode::Time) << qint64(100) << true << "00:00:00,100";
    QTest::newRow("negative") << int(TimingMode::Time) << qint64(-40) << true << "00:00:00,000";
    QTest::newRow("frames") << int(TimingMode::Frame) << qint64(10000) << true << "250";
  }
  void setStart() {
    QFETCH(int, mode);
    QFETCH(qint64, ms);
    QFETCH(bool, playing);
    QFETCH(QString, start);
    SubtitleDocument doc;
    doc.rates.select(QStringLiteral("25"));
    if (TimingMode(mode) == TimingMode::Time) Fill(doc, TimingMode::Time, {{"00:00:20,000", "00:00:21,000"}});
    else Fill(doc, TimingMode::Frame, {{"500", "525"}});
    QVERIFY(SetStartFromPosition(doc, ms, playing));
    QCOMPARE(doc.cds.Row(1).Kezdes, start);
    QCOMPARE(doc.showHide.At(1).Showstr(), RowTimesAsNumbers(start, start, TimingMode(mode)).show);
    QVERIFY(doc.saveEnabled());
    // The write is one change of the table, and undo puts the old start back.
    QVERIFY(doc.cds.RevertLastChange());
    QCOMPARE(doc.cds.Row(1).Kezdes, TimingMode(mode) == TimingMode::Time ? QStringLiteral("00:00:20,000")
                                                                         : QStringLiteral("500"));
  }

  void setEndMovesOn() {
    SubtitleDocument doc;
    Fill(doc, TimingMode::Time, {{"00:00:01,000", "00:00:02,000"}, {"00:00:05,000", "00:00:06,000"}});
    QVERIFY(SetEndFromPosition(doc, 2345));
    QCOMPARE(doc.cds.Row(1).Befejezes, QStringLiteral("00:00:02,345"));
    QCOMPARE(doc.cds.Row(1).Duration, QStringLiteral("1,345"));
    QCOMPARE(doc.currentRow(), 2);
    QVERIFY(SetEndFromPosition(doc, 7000));
    QCOMPARE(doc.currentRow(), 2);  // the last row stays current
    SubtitleDocument empty;
    QVERIFY(!SetEndFromPosition(empty, 1000));
    QVERIFY(!SetStartFromPosition(empty, 1000, true));
    QVERIFY(!SetEndAndNextStart(empty, 1000).done);
    QVERIFY(!empty.saveEnabled());
  }

  void endAndNextStart_data() {
    QTest::addColumn<bool>("gap");
    QTest::addColumn<bool>("last");
    QTest::addColumn<QString>("nextStart");
    QTest::addColumn<QString>("nextEnd");
    QTest::newRow("last row, +0,010") << true << true << "00:01:00,010" << "00:01:02,010";
    QTest::newRow("last row, no gap") << false << true << "00:01:00,000" << "00:01:02,000";
    QTest::newRow("middle row, +0,010") << true << false << "00:01:00,010" << "00:01:30,000";
    QTest::newRow("middle row, no gap") << false << false << "00:01:00,000" << "00:01:30,000";
  }
  void endAndNextStart() {
    QFETCH(bool, gap);
    QFETCH(bool, last);
    QFETCH(QString, nextStart);
    QFETCH(QString, nextEnd);
    SubtitleDocument doc;
    doc.options.MIbefkezd = gap;
    Fill(doc, TimingMode::Time, {{"00:00:50,000", "00:00:55,000"}, {"00:01:20,000", "00:01:30,000"}});
    doc.setCurrentRow(last ? 2 : 1);
    const int row = doc.currentRow();
    const EndAndNextResult r = SetEndAndNextStart(doc, 60000);
    QVERIFY(r.done);
    QCOMPARE(r.seekMs, qint64(60010));  // also without the gap option
    QCOMPARE(r.appended, last);
    QCOMPARE(doc.rowCount(), last ? 3 : 2);
    QCOMPARE(doc.cds.Row(row).Befejezes, QStringLiteral("00:01:00,000"));
    QCOMPARE(doc.currentRow(), row + 1);
    QCOMPARE(doc.cds.Row(row + 1).Kezdes, nextStart);
    QCOMPARE(doc.cds.Row(row + 1).Befejezes, nextEnd);
    QCOMPARE(doc.showHide.Size(), doc.rowCount() + 1);
    QCOMPARE(doc.showHide.At(row + 1).Showstr(), RowTimesAsNumbers(nextStart, nextEnd, TimingMode::Time).show);
    // Both writes are undoable, newest first.
    QCOMPARE(doc.cds.ChangeCount(), 2);
  }

  void endAndNextStartInFrames() {
    SubtitleDocument doc;
    doc.rates.select(QStringLiteral("25"));
    doc.options.MIbefkezd = true;
    Fill(doc, TimingMode::Frame, {{"100", "200"}});
    const EndAndNextResult r = SetEndAndNextStart(doc, 10000);
    QCOMPARE(doc.cds.Row(1).Befejezes, QStringLiteral("250"));
    QCOMPARE(doc.cds.Row(2).Kezdes, QStringLiteral("250"));  // Trunc(25 * 10,01)
    QCOMPARE(doc.cds.Row(2).Befejezes, QStringLiteral("300"));
    QCOMPARE(r.seekMs, qint64(10010));
  }

  void rowSeekTarget() {
    SubtitleDocument doc;
    Fill(doc, TimingMode::Time, {{"00:01:02,345", "00:01:03,000"}});
    QCOMPARE(RowSeekTargetMs(doc, 1), qint64(62345));
    QCOMPARE(RowSeekTargetMs(doc, 9), qint64(0));
  }

  // In frame mode a row's video position is one millisecond into the millisecond its start frame
  // begins in.
  void rowSeekTargetInFrames_data() {
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QString>("start");
    QTest::addColumn<qint64>("target");
    QTest::newRow("frame 250 at 25") << "25" << "250" << qint64(10'001);
    QTest::newRow("not a number") << "25" << "abc" << qint64(1);
    QTest::newRow("frame 201 at 25") << "25" << "201" << qint64(8041);
    QTest::newRow("frame 969 at 15") << "15" << "969" << qint64(64'601);
    QTest::newRow("frame 1 at 23,976") << "23,976" << "1" << qint64(42);
    QTest::newRow("frame 2997 at 23,976") << "23,976" << "2997" << qint64(125'001);
  }
  void rowSeekTargetInFrames() {
    QFETCH(QString, fps);
    QFETCH(QString, start);
    QFETCH(qint64, target);
    SubtitleDocument doc;
    QVERIFY(doc.rates.select(fps));
    Fill(doc, TimingMode::Frame, {{start, "99999"}});
    QCOMPARE(RowSeekTargetMs(doc, 1), target);
  }

  // The frame of a position, for the label, the cue look-up and timing from the video, is
  // Trunc(fps × ms ÷ 1000) of the exact rate.
  void positionFrames_data() {
    QTest::addColumn<QString>("fps");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("frame");
    QTest::newRow("61,5 s at 25") << "25" << qint64(61'500) << qint64(1537);
    QTest::newRow("1,160 s at 25") << "25" << qint64(1160) << qint64(29);
    QTest::newRow("125 s at 23,976") << "23,976" << qint64(125'000) << qint64(2997);
    QTest::newRow("just before at 23,976") << "23,976" << qint64(124'999) << qint64(2996);
    QTest::newRow("100 s at 29,97") << "29,97" << qint64(100'000) << qint64(2997);
    QTest::newRow("4,1 s at 30") << "30" << qint64(4100) << qint64(123);
  }
  void positionFrames() {
    QFETCH(QString, fps);
    QFETCH(qint64, ms);
    QFETCH(qint64, frame);
    SubtitleDocument doc;
    QVERIFY(doc.rates.select(fps) || !doc.rates.ApplyFpsValue(fps));
    QCOMPARE(doc.rates.text(), fps);
    QCOMPARE(PositionText(ms, TimingMode::Frame, doc.frameRate()), QString::number(frame));
    QCOMPARE(CueCompareValue(ms, TimingMode::Frame, doc.frameRate()), frame);
    QCOMPARE(PositionLabel(ms, 7'200'000, 1, TimingMode::Frame, doc.frameRate()), QString::number(frame) + " / 1");
    Fill(doc, TimingMode::Frame, {{"0", "0"}});
    QVERIFY(SetStartFromPosition(doc, ms, true));  // no reaction-time correction in frames
    QCOMPARE(doc.cds.Row(1).Kezdes, QString::number(frame));
  }

  void staleEntryIsRebuilt() {
    SubtitleDocument doc;
    Fill(doc, TimingMode::Time, {{"00:00:01,000", "00:00:02,000"}});
    QVERIFY(!EnsureShowHideEntry(doc, 1));
    doc.showHide.ReplaceAt(1, TShowHide{QStringLiteral("9"), QStringLiteral("9")});
    QVERIFY(EnsureShowHideEntry(doc, 1));
    QCOMPARE(doc.showHide.At(1).Showstr(), QStringLiteral("1"));
  }
};

QTEST_GUILESS_MAIN(TestVideoTiming)
#include "tst_videotiming.moc"
