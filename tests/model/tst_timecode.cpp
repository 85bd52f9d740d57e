#include <QtTest>
#include <limits>

#include "model/framerate.h"
#include "model/timecode.h"

using namespace tivra;

class TimecodeTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void timeTextToMs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("empty") << "" << qint64(0);
    QTest::newRow("zero") << "00:00:00,000" << qint64(0);
    QTest::newRow("max hours") << "99:59:59,999" << qint64(359'999'999);
    QTest::newRow("plain") << "01:10:34,567" << qint64(4'234'567);
    QTest::newRow("cut short") << "01:10:34,5" << qint64(4'234'500);
    QTest::newRow("hours only") << "1" << qint64(36'000'000);
    QTest::newRow("letters count as zero") << "0x:10:34,5y7" << qint64(634'507);
    QTest::newRow("next to the digits count as zero")
        << QStringView(u"0\uFF11:/0:3:,45\u00B9").toString() << qint64(30'450);
  }
  void timeTextToMs() {
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    QCOMPARE(TimeTextToMs(text), ms);
  }

  void msToText_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("timeText");
    QTest::addColumn<QString>("modeText");
    QTest::newRow("zero") << qint64(0) << "00:00:00,000" << "00:00:00,000";
    QTest::newRow("day") << qint64(86'400'000) << "23:59:59,999" << "23:59:59,999";
    QTest::newRow("past day") << qint64(86'400'001) << "23:59:59,999" << "24:00:00,000";
    QTest::newRow("negative") << qint64(-5) << "00:00:00,000" << "00:00:00,000";
    QTest::newRow("plain") << qint64(4'234'567) << "01:10:34,567" << "01:10:34,567";
  }
  void msToText() {
    QFETCH(qint64, ms);
    QFETCH(QString, timeText);
    QFETCH(QString, modeText);
    QCOMPARE(MsToTimeText(ms), timeText);
    QCOMPARE(MsToModeText(ms, TimingMode::Time), modeText);
    QCOMPARE(MsToModeText(ms, TimingMode::Frame), QString::number(ms));
  }

  void frameRateText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("23,976") << "23,976" << qint64(2997) << qint64(125);
    QTest::newRow("25") << "25" << qint64(25) << qint64(1);
    QTest::newRow("29,997") << "29,997" << qint64(29997) << qint64(1000);
    QTest::newRow("measured 29,97") << "29,97" << qint64(2997) << qint64(100);
    QTest::newRow("point and zeros") << " 29.970 " << qint64(2997) << qint64(100);
    QTest::newRow("nine decimals") << "0,000000001" << qint64(1) << qint64(1'000'000'000);
    // Not a positive decimal: no rate, and every conversion with it gives 0.
    QTest::newRow("empty") << "" << qint64(0) << qint64(1);
    QTest::newRow("zero") << "0,00" << qint64(0) << qint64(1);
    QTest::newRow("negative") << "-25" << qint64(-25) << qint64(1);
    QTest::newRow("exponent") << "2.5e1" << qint64(0) << qint64(1);
    QTest::newRow("ten decimals") << "25,0000000001" << qint64(0) << qint64(1);
    QTest::newRow("ten digits") << "1234567890" << qint64(0) << qint64(1);
    QTest::newRow("twenty digits") << "12345678901234567890" << qint64(0) << qint64(1);
    QTest::newRow("separator only") << "," << qint64(0) << qint64(1);
  }
  void frameRateText() {
    QFETCH(QString, text);
    QFETCH(qint64, frames);
    QFETCH(qint64, seconds);
    const FrameRate rate = FrameRate::FromText(text);
    QCOMPARE(rate.frames, frames);
    QCOMPARE(rate.seconds, seconds);
    QCOMPARE(rate.valid(), frames > 0);
  }

  // Trunc(fps × seconds) and Trunc(frames ÷ fps × 1000) at the cases where a binary double
  // lands just below the whole number and truncation then loses a frame or a millisecond.
  void frameConversions_data() {
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("frames");
    QTest::addColumn<qint64>("frame");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("1,160 at 25 is frame 29") << "25" << "00:00:01,160" << "29" << qint64(29) << qint64(1160);
    QTest::newRow("frame 201 at 25 is 8 040 ms") << "25" << "00:00:08,040" << "201" << qint64(201) << qint64(8040);
    QTest::newRow("1,039 at 25 stays in frame 25") << "25" << "00:00:01,039" << "25" << qint64(25) << qint64(1000);
    QTest::newRow("frame 250 at 25") << "25" << "00:00:10,000" << "250" << qint64(250) << qint64(10'000);
    QTest::newRow("frame 969 at 15") << "15" << "00:01:04,600" << "969" << qint64(969) << qint64(64'600);
    QTest::newRow("frame 323 at 20") << "20" << "00:00:16,150" << "323" << qint64(323) << qint64(16'150);
    QTest::newRow("4,100 at 30") << "30" << "00:00:04,100" << "123" << qint64(123) << qint64(4100);
    // One second at 23,976 truncates to 23 frames, and 23 frames truncate to 959 ms
    // (Trunc(23 ÷ 23,976 × 1000) = Trunc(959,27)).
    QTest::newRow("1 s at 23,976") << "23,976" << "00:00:01,000" << "23" << qint64(23) << qint64(959);
    QTest::newRow("frame 1 at 23,976") << "23,976" << "00:00:00,041" << "0" << qint64(1) << qint64(41);
    QTest::newRow("frame 2997 at 23,976") << "23,976" << "00:02:05,000" << "2997" << qint64(2997) << qint64(125'000);
    QTest::newRow("99 hours at 29,997") << "29,997" << "99:59:59,999" << "10798919" << qint64(10'798'919)
                                        << qint64(359'999'966);
    QTest::newRow("zero needs no rate") << "0" << "00:00:00,000" << "0" << qint64(0) << qint64(0);
    QTest::newRow("empty needs no rate") << "0" << "" << "0" << qint64(0) << qint64(0);
    QTest::newRow("no rate") << "x" << "00:00:01,000" << "0" << qint64(25) << qint64(0);
  }
  void frameConversions() {
    QFETCH(QString, fps);
    QFETCH(QString, time);
    QFETCH(QString, frames);
    QFETCH(qint64, frame);
    QFETCH(qint64, ms);
    const FrameRate rate = FrameRate::FromText(fps);
    QCOMPARE(TimeTextToFrames(time, rate), frames);
    QCOMPARE(FramesToMs(frame, rate), ms);
  }

  void negativeAndHugeFrames() {
    const FrameRate pal{25, 1}, film = FrameRate::FromText(u"23,976");
    // Trunc goes toward zero: -1 frame is -41,7 ms at 23,976, so -41.
    QCOMPARE(FramesToMs(-1, film), qint64(-41));
    QCOMPARE(FramesToMs(-201, pal), qint64(-8040));
    QCOMPARE(MsToFrames(-41, film), qint64(0));
    QCOMPARE(MsToFrames(-1160, pal), qint64(-29));
    // A frame number of a file far beyond any video still converts without wrapping round.
    const qint64 far = std::numeric_limits<qint64>::max() / 100;  // far × 1000 needs more than 64 bits
    QCOMPARE(FramesToMs(far, pal), far * 40);
    QCOMPARE(FramesToMs(std::numeric_limits<qint64>::max(), pal), std::numeric_limits<qint64>::max());
    QCOMPARE(FramesToMs(std::numeric_limits<qint64>::min(), pal), std::numeric_limits<qint64>::min());
    QCOMPARE(MulDivRound(5, 1, 2), qint64(2));   // 2,5 -> 2
    QCOMPARE(MulDivRound(7, 1, 2), qint64(4));   // 3,5 -> 4
    QCOMPARE(MulDivRound(-5, 1, 2), qint64(-2));
    QCOMPARE(MulDivRound(-7, 1, 2), qint64(-4));
    QCOMPARE(MulDivRound(-8, 1, 3), qint64(-3));  // -2,67
    QCOMPARE(MulDivRound(std::numeric_limits<qint64>::max(), 3, 3), std::numeric_limits<qint64>::max());
  }

  // Every frame of the first hour, and every millisecond of it, at the rates of the list and at a
  // measured 29,97. The expected values come from the rate written as a fraction here and a walk
  // over the frames by repeated addition, so they share no arithmetic with the conversions.
  //
  // Both conversions truncate, so frame -> ms -> frame gives the frame back only when the frame
  // starts on a whole millisecond; otherwise the millisecond lies before the frame's true start
  // and belongs to the frame before it. With a frame length of whole milliseconds (20, 25 fps)
  // that is every frame, at 15, 24 and 30 fps every third, at 23,976 and 29,97 every 2997th and
  // at 29,997 every 29 997th.
  void everyFrameOfAnHour_data() {
    QTest::addColumn<QString>("fps");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("frameCount");  // frames starting in the first hour
    QTest::addColumn<qint64>("wholeMs");     // of these, frames starting on a whole millisecond
    QTest::newRow("15") << "15" << qint64(15) << qint64(1) << qint64(54'000) << qint64(18'000);
    QTest::newRow("20") << "20" << qint64(20) << qint64(1) << qint64(72'000) << qint64(72'000);
    QTest::newRow("23,976") << "23,976" << qint64(23'976) << qint64(1000) << qint64(86'314) << qint64(29);
    QTest::newRow("24") << "24" << qint64(24) << qint64(1) << qint64(86'400) << qint64(28'800);
    QTest::newRow("25") << "25" << qint64(25) << qint64(1) << qint64(90'000) << qint64(90'000);
    QTest::newRow("29,97") << "29,97" << qint64(2997) << qint64(100) << qint64(107'892) << qint64(36);
    QTest::newRow("29,997") << "29,997" << qint64(29'997) << qint64(1000) << qint64(107'990) << qint64(4);
    QTest::newRow("30") << "30" << qint64(30) << qint64(1) << qint64(108'000) << qint64(36'000);
  }
  void everyFrameOfAnHour() {
    QFETCH(QString, fps);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(qint64, frameCount);
    QFETCH(qint64, wholeMs);
    const FrameRate rate = FrameRate::FromText(fps);
    constexpr qint64 kHourMs = 3'600'000;
    // Frame f starts at f × step ÷ numerator ms; start·numerator + remainder = f·step.
    const qint64 step = 1000 * denominator;
    const qint64 wholePart = step / numerator, fractionPart = step % numerator;
    qint64 start = 0, remainder = 0, frames = 0, onWholeMs = 0;
    QStringList faults;
    auto fault = [&faults](const QString& what) {
      if (faults.size() < 5) faults << what;
      else if (faults.size() == 5) faults << QStringLiteral("…");
    };
    for (qint64 f = 0; start < kHourMs; ++f) {
      qint64 nextStart = start + wholePart, nextRemainder = remainder + fractionPart;
      if (nextRemainder >= numerator) {
        nextRemainder -= numerator;
        ++nextStart;
      }
      ++frames;
      const bool whole = remainder == 0;
      onWholeMs += whole ? 1 : 0;
      // frame -> ms: the millisecond the frame starts in.
      const qint64 ms = FramesToMs(f, rate);
      if (ms != start) fault(QStringLiteral("frame %1 -> %2 ms, not %3").arg(f).arg(ms).arg(start));
      // -> time text -> frame: the same frame, or the one before when the start is not whole.
      const qint64 back = TimeTextToFrames(MsToTimeText(start), rate).toLongLong();
      const qint64 want = whole ? f : f - 1;
      if (back != want) fault(QStringLiteral("frame %1 -> %2 -> frame %3, not %4").arg(f).arg(start).arg(back).arg(want));
      // Every millisecond from the first whole one inside the frame to the last: ms -> frame
      // gives this frame, and back to ms its start.
      for (qint64 m = whole ? start : start + 1; m <= (nextRemainder == 0 ? nextStart - 1 : nextStart); ++m) {
        const qint64 g = MsToFrames(m, rate);
        if (g != f || FramesToMs(g, rate) != start)
          fault(QStringLiteral("%1 ms -> frame %2 -> %3 ms, not frame %4 at %5 ms")
                    .arg(m).arg(g).arg(FramesToMs(g, rate)).arg(f).arg(start));
      }
      start = nextStart;
      remainder = nextRemainder;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(frames, frameCount);
    QCOMPARE(onWholeMs, wholeMs);
  }

  void compact_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("seconds") << "00:00:02,500" << "2,500";
    QTest::newRow("zero") << "00:00:00,000" << "0,000";
    QTest::newRow("minutes") << "00:01:02,500" << "1:02,500";
    QTest::newRow("negative") << "-0:00:01,500" << "-1,500";
    QTest::newRow("first anywhere") << "01:00:00,000" << "1:00,000";
  }
  void compact() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(CompactTimeText(in), out);
  }

  void check_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pair");
    QTest::newRow("ok") << "23:59:59,999" << 0;
    QTest::newRow("hour") << "24:00:00,000" << 9;
    QTest::newRow("minute") << "12:60:00,000" << 8;
    QTest::newRow("second") << "12:00:60,000" << 7;
    QTest::newRow("short") << "1:00:00,000" << 6;
    QTest::newRow("dot") << "01:00:00.000" << 6;
    QTest::newRow("letter") << "01:0a:00,000" << 6;
    // Every position with the characters just outside what it allows, and one above 0x8000.
    const QString good = QStringLiteral("01:02:03,456");
    for (int i = 0; i < good.size(); ++i) {
      for (const char16_t c :
           {char16_t(good[i].unicode() == u':' || good[i].unicode() == u',' ? good[i].unicode() - 1 : u'/'),
            char16_t(good[i].unicode() == u':' || good[i].unicode() == u',' ? good[i].unicode() + 1 : u':'),
            char16_t(0xFF10)}) {
        QString bad = good;
        bad[i] = QChar(c);
        QTest::addRow("position %d, U+%04X", i, unsigned(c)) << bad << 6;
      }
    }
  }
  void check() {
    QFETCH(QString, text);
    QFETCH(int, pair);
    QCOMPARE(CheckTimeText(text), pair);
  }

  void digits() {
    QVERIFY(IsTimeTextDigits("12:34:56,789"));
    QVERIFY(IsTimeTextDigits("12x34y56z789"));  // separators are not looked at
    QVERIFY(!IsTimeTextDigits("12:3_:56,789"));
    QVERIFY(!IsTimeTextDigits("12:34"));
  }

  void numbers() {
    QCOMPARE(MsToSecondsText(0), QString("0"));
    QCOMPARE(MsToSecondsText(61'500), QString("61,5"));
    QCOMPARE(MsToSecondsText(3'723'040), QString("3723,04"));
    qint64 ms = 0;
    QVERIFY(SecondsTextToMs("3723,04", &ms));
    QCOMPARE(ms, qint64(3'723'040));
    QVERIFY(!SecondsTextToMs("1,2x", &ms));
    QCOMPARE(FormatDecimal(23.976), QString("23,976"));
    QCOMPARE(ParseDecimal("1,5"), 1.5);
    QCOMPARE(RoundHalfEven(2.5), qint64(2));
    QCOMPARE(RoundHalfEven(3.5), qint64(4));
    QCOMPARE(Trunc(-1.7), qint64(-1));
    const RowNumbers n = RowTimesAsNumbers("00:01:01,500", "01:02:03,040", TimingMode::Time);
    QCOMPARE(n.show, QString("61,5"));
    QCOMPARE(n.hide, QString("3723,04"));
  }

  void applyFps_data() {
    QTest::addColumn<QString>("measured");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<bool>("added");
    QTest::newRow("whole listed") << "25" << "25" << false << false;
    QTest::newRow("whole unlisted") << "12" << "23,976" << false << false;
    QTest::newRow("too short") << "7" << "23,976" << true << false;
    QTest::newRow("empty") << "" << "23,976" << true << false;
    QTest::newRow("ntsc kept") << "29,997" << "29,997" << false << false;
    QTest::newRow("rounded new") << "29.970029" << "29,97" << false << true;
    QTest::newRow("rounded listed") << "25.000" << "25" << false << false;
    QTest::newRow("cut to six") << "59,9401" << "59,94" << false << true;
  }
  void applyFps() {
    QFETCH(QString, measured);
    QFETCH(QString, text);
    QFETCH(bool, failed);
    QFETCH(bool, added);
    FrameRates rates;
    rates.select("23,976");
    const int before = rates.items().size();
    QCOMPARE(rates.ApplyFpsValue(measured), failed);
    QCOMPARE(rates.text(), text);
    QCOMPARE(rates.items().size(), before + (added ? 1 : 0));
    QCOMPARE(rates.items().first(), QString("15"));
  }

  void fpsList() {
    FrameRates rates;
    QCOMPARE(rates.items(), QStringList({"15", "20", "23,976", "24", "25", "29,997", "30"}));
    QCOMPARE(rates.text(), QString("23,976"));
    QVERIFY(rates.rate() == (FrameRate{2997, 125}));
    QVERIFY(!rates.select("26"));
    QVERIFY(rates.select("29,997"));
    QVERIFY(rates.rate() == (FrameRate{29997, 1000}));
    QVERIFY(!rates.ApplyFpsValue("29.970029"));  // a measured rate is the exact value of its text
    QVERIFY(rates.rate() == (FrameRate{2997, 100}));
  }
};

QTEST_GUILESS_MAIN(TimecodeTest)
#include "tst_timecode.moc"
