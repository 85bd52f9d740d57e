/*
 * Drives the pure functions behind the time edit boxes with plain strings and caret positions, so
 * the tests need no widgets. TimeBoxKey filters typed keys, TimeBoxArrowStep steps one digit, and
 * TimeBoxClickCaret moves a click off a separator. TimeBoxChanged decides what an edit stores in
 * the row. SetupTimeEdits and ModeCaptions give the per-mode initial state of the boxes and their
 * captions. Each function takes the TimingMode explicitly, so one test can compare Time and Frame
 * behaviour side by side.
 */
#include <QtTest>

#include "model/texts.h"
#include "model/timeboxes.h"

using namespace tivra;

// Declaring both enums as metatypes lets them serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(tivra::TimingMode)
Q_DECLARE_METATYPE(tivra::TimeBox)

class TimeBoxesTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void keyFilter_data() {
    QTest::addColumn<TimingMode>("mode");
    QTest::addColumn<TimeBox>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("action");
    QTest::addColumn<QChar>("inserted");
    const auto T = TimingMode::Time, F = TimingMode::Frame;
    const auto K = TimeBox::Kezdes, D = TimeBox::Kulonbseg, E = TimeBox::Befejezes;
    const QString z = QStringLiteral("00:00:00,000");
    // Enter and Backspace reach the filter as QChars built from these constants, just like typed
    // characters.
    const QChar enter(kEnterKey), bs(kBackspaceKey);
    // Enter in the first two boxes moves focus to the Befejezes box, in either mode; Enter in that
    // box moves focus to the grid.
    QTest::newRow("enter in start") << T << K << z << 0 << enter << int(KeyDecision::FocusBefejezes) << enter;
    QTest::newRow("enter in duration") << F << D << "5" << 1 << enter << int(KeyDecision::FocusBefejezes) << enter;
    QTest::newRow("enter in end") << T << E << z << 3 << enter << int(KeyDecision::FocusGrid) << enter;
    QTest::newRow("time digit") << T << K << z << 0 << QChar('7') << int(KeyDecision::Accept) << QChar('7');
    QTest::newRow("time letter") << T << K << z << 0 << QChar('a') << int(KeyDecision::Refuse) << QChar('a');
    // In time mode the text is a full fixed-length mask, and Backspace is refused there.
    QTest::newRow("time backspace") << T << K << z << 4 << bs << int(KeyDecision::Refuse) << bs;
    // Caret 3 is the tens digit of the minutes: a 7 there is accepted but rewritten to 5, so the
    // text cannot reach 70 minutes. Caret 6 does the same for seconds, while the units digit at
    // caret 4 passes any digit.
    QTest::newRow("tens of minutes 7 -> 5") << T << K << z << 3 << QChar('7') << int(KeyDecision::Accept) << QChar('5');
    QTest::newRow("tens of seconds 9 -> 5") << T << E << z << 6 << QChar('9') << int(KeyDecision::Accept) << QChar('5');
    QTest::newRow("tens of seconds 5 stays") << T << E << z << 6 << QChar('5') << int(KeyDecision::Accept) << QChar('5');
    QTest::newRow("units of minutes 9 stays") << T << K << z << 4 << QChar('9') << int(KeyDecision::Accept) << QChar('9');
    QTest::newRow("frame digit") << F << K << "12" << 2 << QChar('3') << int(KeyDecision::Accept) << QChar('3');
    // In frame mode Backspace is allowed, except when only one character is left, so the box never
    // ends up empty.
    QTest::newRow("frame backspace") << F << K << "12" << 2 << bs << int(KeyDecision::Accept) << bs;
    QTest::newRow("frame backspace last char") << F << K << "1" << 1 << bs << int(KeyDecision::Refuse) << bs;
    QTest::newRow("frame comma") << F << E << "12" << 2 << QChar(',') << int(KeyDecision::Refuse) << QChar(',');
    // With a leading minus in the duration box, a digit at caret 2 is refused and one at caret 0
    // is accepted. The same text in the Kezdes box accepts the digit, so this rule belongs to the
    // duration box only.
    QTest::newRow("negative duration, caret 2") << F << D << "-12" << 2 << QChar('1') << int(KeyDecision::Refuse) << QChar('1');
    QTest::newRow("negative duration, caret 0") << F << D << "-12" << 0 << QChar('1') << int(KeyDecision::Accept) << QChar('1');
    QTest::newRow("negative start is no rule") << F << K << "-12" << 2 << QChar('1') << int(KeyDecision::Accept) << QChar('1');
  }
  void keyFilter() {
    QFETCH(TimingMode, mode);
    QFETCH(TimeBox, box);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QChar, key);
    QFETCH(int, action);
    QFETCH(QChar, inserted);
    const KeyDecision d = TimeBoxKey(mode, box, text, caret, key);
    QCOMPARE(int(d.action), action);
    // The returned key is compared only on Accept, since the other actions insert nothing.
    if (d.action == KeyDecision::Accept) QCOMPARE(d.key, inserted);
  }

  // The caret names the digit under it: 1 is the units of hours, 3 and 4 the minutes, 6 and 7 the
  // seconds, and 9 to 11 the hundreds, tens and units of milliseconds. Caret 0, the separators at
  // 2, 5 and 8, and the end at 12 step nothing. Steps carry across fields: 00:59 plus one minute
  // gives 01:00. A result past 24 hours shows as 24:00:00,000. A step that would go below zero,
  // such as 999 ms minus one second, or a text still holding "_", changes nothing.
  void arrowStep_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("result");  // empty: nothing changes
    QTest::newRow("hour units up") << "01:00:00,000" << 1 << true << "02:00:00,000";
    QTest::newRow("past 24 hours shows the marker") << "23:30:00,000" << 1 << true << "24:00:00,000";
    QTest::newRow("tens of minutes") << "00:10:00,000" << 3 << false << "00:00:00,000";
    QTest::newRow("minute units carry") << "00:59:00,000" << 4 << true << "01:00:00,000";
    QTest::newRow("tens of seconds") << "00:00:00,000" << 6 << true << "00:00:10,000";
    QTest::newRow("seconds") << "00:00:01,500" << 7 << false << "00:00:00,500";
    QTest::newRow("hundreds of ms") << "00:00:00,900" << 9 << true << "00:00:01,000";
    QTest::newRow("tens of ms") << "00:00:00,000" << 10 << true << "00:00:00,010";
    QTest::newRow("ms") << "00:00:00,001" << 11 << false << "00:00:00,000";
    QTest::newRow("down below the step") << "00:00:00,999" << 7 << false << "";
    QTest::newRow("caret 0") << "01:00:00,000" << 0 << true << "";
    QTest::newRow("caret on a separator") << "01:00:00,000" << 2 << true << "";
    QTest::newRow("caret at the end") << "01:00:00,000" << 12 << true << "";
    QTest::newRow("unfinished text") << "01:0_:00,000" << 1 << true << "";
  }
  void arrowStep() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, up);
    QFETCH(QString, result);
    QCOMPARE(TimeBoxArrowStep(text, caret, up), result);
  }

  // A click on a separator (2, 5, 8) moves the caret one place right onto the next digit. Any
  // other position, including both ends, is kept.
  void clickCaret() {
    const QList<QPair<int, int>> cases{{0, 0}, {1, 1}, {2, 3}, {3, 3}, {5, 6}, {8, 9}, {9, 9}, {12, 12}};
    for (const auto& [in, out] : cases) QCOMPARE(TimeBoxClickCaret(in), out);
  }

  // For the duration box the end is the row start plus the box value: 00:00:01,000 plus
  // 00:00:02,500 stores 00:00:03,500 into Befejezes and asks for the end box to be rewritten. When
  // that sum equals the current end box (1 s + 5 s = 6 s, or 100 + 10 = 110 frames), nothing is
  // stored. In time mode a sum past one day is stored as 24:00:00,000. An unfinished time or an
  // empty frame text stores nothing.
  void change_data() {
    QTest::addColumn<TimingMode>("mode");
    QTest::addColumn<TimeBox>("box");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("rowStart");
    QTest::addColumn<QString>("endBox");
    QTest::addColumn<bool>("store");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("setEnd");
    const auto T = TimingMode::Time, F = TimingMode::Frame;
    const auto K = TimeBox::Kezdes, D = TimeBox::Kulonbseg, E = TimeBox::Befejezes;
    const int kz = int(Field::Kezdes), bf = int(Field::Befejezes);
    QTest::newRow("start stored") << T << K << "00:00:05,000" << "00:00:01,000" << "00:00:06,000" << true << kz
                                  << "00:00:05,000" << false;
    QTest::newRow("unfinished start ignored") << T << K << "00:00:0_,000" << "" << "" << false << kz << "" << false;
    QTest::newRow("end stored") << T << E << "00:00:09,000" << "00:00:01,000" << "00:00:06,000" << true << bf
                                << "00:00:09,000" << false;
    QTest::newRow("duration moves the end") << T << D << "00:00:02,500" << "00:00:01,000" << "00:00:06,000" << true
                                            << bf << "00:00:03,500" << true;
    QTest::newRow("duration matching the end") << T << D << "00:00:05,000" << "00:00:01,000" << "00:00:06,000"
                                               << false << bf << "" << false;
    QTest::newRow("duration past a day") << T << D << "23:59:59,999" << "01:00:00,000" << "" << true << bf
                                         << "24:00:00,000" << true;
    QTest::newRow("frame start") << F << K << "12" << "0" << "10" << true << kz << "12" << false;
    QTest::newRow("frame duration") << F << D << "25" << "100" << "110" << true << bf << "125" << true;
    QTest::newRow("frame duration same end") << F << D << "10" << "100" << "110" << false << bf << "" << false;
    QTest::newRow("frame duration not a number") << F << D << "" << "100" << "110" << false << bf << "" << false;
  }
  void change() {
    QFETCH(TimingMode, mode);
    QFETCH(TimeBox, box);
    QFETCH(QString, boxText);
    QFETCH(QString, rowStart);
    QFETCH(QString, endBox);
    QFETCH(bool, store);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(bool, setEnd);
    const TimeBoxStore s = TimeBoxChanged(mode, box, boxText, rowStart, endBox);
    QCOMPARE(s.store, store);
    // field, value and setEndBox are only checked when store is true; otherwise they are not
    // compared.
    if (!store) return;
    QCOMPARE(int(s.field), field);
    QCOMPARE(s.value, value);
    QCOMPARE(s.setEndBox, setEnd);
  }

  // Both modes set up the same 11 edits. In time mode each edit gets kTimeInputMask, a length of
  // 12 and a zero time, except those named from "Emodositas", which start at 00:00:00,300. In
  // frame mode each edit has no mask, a length of 6 and the text "0". The mode maps to combo item
  // 0 or 1, and the sort-by-start control shows only in time mode.
  void setup() {
    const QList<TimeEditSetup> time = SetupTimeEdits(TimingMode::Time);
    const QList<TimeEditSetup> frame = SetupTimeEdits(TimingMode::Frame);
    QCOMPARE(time.size(), 11);
    QCOMPARE(frame.size(), 11);
    for (const TimeEditSetup& s : time) {
      QCOMPARE(s.inputMask, kTimeInputMask);
      QCOMPARE(s.maxLength, 12);
      const bool offset = s.name.startsWith(QLatin1String("Emodositas"));
      QCOMPARE(s.text, offset ? QStringLiteral("00:00:00,300") : QStringLiteral("00:00:00,000"));
    }
    for (const TimeEditSetup& s : frame) {
      QVERIFY(s.inputMask.isEmpty());
      QCOMPARE(s.maxLength, 6);
      QCOMPARE(s.text, QStringLiteral("0"));
    }
    QCOMPARE(TimingModeItem(TimingMode::Time), 0);
    QCOMPARE(TimingModeItem(TimingMode::Frame), 1);
    QVERIFY(SortByStartVisible(TimingMode::Time));
    QVERIFY(!SortByStartVisible(TimingMode::Frame));
  }

  // Each caption holds two text numbers. Their texts must exist and must differ, and in frame mode
  // ModeCaptionText gives back the frame number.
  void modeCaptions() {
    // Every unit-bearing caption has a text in both modes, and the two differ.
    QCOMPARE(ModeCaptions().size(), 8);
    for (const ModeCaption& c : ModeCaptions()) {
      QVERIFY2(!TxIn(kHungarian, c.timeText, 1).isEmpty(), c.name);
      QVERIFY2(!TxIn(kEnglish, c.frameText, 1).isEmpty(), c.name);
      QVERIFY2(TxIn(kHungarian, c.timeText, 1) != TxIn(kHungarian, c.frameText, 1), c.name);
      QCOMPARE(ModeCaptionText(c, TimingMode::Frame), c.frameText);
    }
    // This pins the first caption's frame text, so a reordering of ModeCaptions or a renumbered
    // text is caught.
    QCOMPARE(TxIn(kHungarian, ModeCaptions().first().frameText, 1), QStringLiteral("Színezés 10 és 13 egység alatt"));
  }
};

QTEST_GUILESS_MAIN(TimeBoxesTest)
#include "tst_timeboxes.moc"
