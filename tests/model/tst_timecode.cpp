#include <QtTest>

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

  void frames() {
    QCOMPARE(TimeTextToFrames("00:00:00,000", 0.0), QString("0"));
    QCOMPARE(TimeTextToFrames("00:00:01,039", 25.0), QString("25"));
    QCOMPARE(TimeTextToFrames("00:00:01,000", 23.976), QString("23"));
    QCOMPARE(FramesToMs(0, 23.976), qint64(0));
    QCOMPARE(FramesToMs(1, 23.976), qint64(41));
    // Truncation both ways: one second becomes 23 frames, and 23 frames less than a second.
    QCOMPARE(FramesToMs(23, 23.976), qint64(959));
    QCOMPARE(FramesToMs(250, 25.0), qint64(10'000));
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
    QVERIFY(!rates.select("26"));
    QVERIFY(rates.select("29,997"));
    QCOMPARE(rates.fps(), 29.997);
  }
};

QTEST_GUILESS_MAIN(TimecodeTest)
#include "tst_timecode.moc"
