// The grid's colour rule per cell: short cues, reading time, zero durations and pauses, long
// lines and more than two lines, in both time bases; and the exact reading-time comparison.
#include <QTest>

#include "checks/colouring.h"
#include "checksfixture.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Turns space-separated tokens into colour switches. "38" turns on the long-line colour, "3" the
// more-than-two-lines colour, and "58" the short-cue and pause colours. "r50" or "r40" sets the
// milliseconds a letter needs, and "t99" sets the line-length threshold to 99. Tokens match whole,
// so "38" does not also switch on "3". Anything not named keeps its ColourSwitches default.
ColourSwitches SwitchesOf(const QString& words) {
  ColourSwitches s;
  const QStringList w = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  s.overThreshold = w.contains(QLatin1String("38"));
  s.overTwoLines = w.contains(QLatin1String("3"));
  s.shortCues = w.contains(QLatin1String("58"));
  // r50 is tested first; with neither token the reading time is 0, and in every row without r40 or
  // r50 no cell turns pink.
  s.readingMs = w.contains(QLatin1String("r50")) ? 50 : w.contains(QLatin1String("r40")) ? 40 : 0;
  if (w.contains(QLatin1String("t99"))) s.threshold = 99;
  return s;
}

// Marks a cell with no colour, so cells() can put CellColour's empty result into a plain list and
// compare it with the expected one.
constexpr quint32 kNone = 0xFFFFFFFF;

}  // namespace

// Each *_data slot fills a table of rows that QTest feeds one at a time into the slot of the same
// name without the suffix.
class TestColouring : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cells_data();
  void cells();
  void readingTimeIsExact_data();
  void readingTimeIsExact();
};

// A row names the time base, the cues as "start;end;text" lines, the 1-based row to look at, the
// switch tokens for SwitchesOf and one expected colour per column, kNone where the cell stays
// plain.
void TestColouring::cells_data() {
  QTest::addColumn<bool>("frames");
  QTest::addColumn<QStringList>("cues");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("switches");
  // Expected colours of Sorszam, Pause, Kezdes, Befejezes, Duration, Szoveg, Szoveg2.
  QTest::addColumn<QList<quint32>>("colours");
  const quint32 o = kNone;
  using L = QList<quint32>;
  // Builds a one-cue table and writes the text into both text fields, so the rows show which of
  // the two columns the line colours land on; the default text is a single letter, too few to trip
  // the reading time.
  auto cue = [](const QString& start, const QString& end, const QString& text = QStringLiteral("x")) {
    return QStringList{start + ";" + end + ";" + text + ";" + text};
  };
  const QString all = "38 3 58 r40";

  // The short-cue bands, each row with only "58": under 500 ms the start, end and duration cells
  // turn silver, from 500 through 799 ms orange, and at 800 ms nothing, even with every switch on.
  QTest::newRow("499 ms: silver") << false << cue("00:00:01,000", "00:00:01,499") << 1 << "58"
                                  << L{o, o, kSilver, kSilver, kSilver, o, o};
  QTest::newRow("500 ms: orange") << false << cue("00:00:01,000", "00:00:01,500") << 1 << "58"
                                  << L{o, o, kOrange, kOrange, kOrange, o, o};
  QTest::newRow("799 ms: orange") << false << cue("00:00:01,000", "00:00:01,799") << 1 << "58"
                                  << L{o, o, kOrange, kOrange, kOrange, o, o};
  QTest::newRow("800 ms: none") << false << cue("00:00:01,000", "00:00:01,800") << 1 << all
                                << L{o, o, o, o, o, o, o};
  // A 100 ms cue stays plain without "58": the short-cue colours need their own switch.
  QTest::newRow("short, switch off") << false << cue("00:00:01,000", "00:00:01,100") << 1 << "38 3"
                                     << L{o, o, o, o, o, o, o};
  // A cue of no length counts as short too, so start and end stay silver while the duration cell
  // alone turns dark red; a start after the end is treated the same way.
  QTest::newRow("zero length: dark red duration") << false << cue("00:00:01,000", "00:00:01,000") << 1 << "58"
                                                  << L{o, o, kSilver, kSilver, kDarkRed, o, o};
  QTest::newRow("negative length") << false << cue("00:00:02,000", "00:00:01,000") << 1 << "58"
                                   << L{o, o, kSilver, kSilver, kDarkRed, o, o};
  // Frame mode uses the same bands counted in frames: under 10 silver, 10 through 12 orange, 13
  // and up plain, and a zero-frame cue again dark red in the duration cell.
  QTest::newRow("frames: 9 silver") << true << cue("100", "109") << 1 << "58" << L{o, o, kSilver, kSilver, kSilver, o, o};
  QTest::newRow("frames: 10 orange") << true << cue("100", "110") << 1 << "58" << L{o, o, kOrange, kOrange, kOrange, o, o};
  QTest::newRow("frames: 12 orange") << true << cue("100", "112") << 1 << "58" << L{o, o, kOrange, kOrange, kOrange, o, o};
  QTest::newRow("frames: 13 none") << true << cue("100", "113") << 1 << "58" << L{o, o, o, o, o, o, o};
  QTest::newRow("frames: zero") << true << cue("100", "100") << 1 << "58" << L{o, o, kSilver, kSilver, kDarkRed, o, o};

  // 1 s with 30 letters: 33 ms a letter; with 22 letters 45 ms.
  const QString thirty = QString(15, 'a') + "|" + QString(15, 'b');
  // The italic tags are not letters, so this text counts 22.
  const QString twentyTwo = "<i>" + QString(22, 'c') + "</i>";
  QTest::newRow("30 letters a second, 40 ms") << false << cue("00:00:01,000", "00:00:02,000", thirty) << 1 << "r40"
                                              << L{o, o, kPink, kPink, kPink, o, o};
  QTest::newRow("22 letters a second, 40 ms") << false << cue("00:00:01,000", "00:00:02,000", twentyTwo) << 1 << "r40"
                                              << L{o, o, o, o, o, o, o};
  QTest::newRow("22 letters a second, 50 ms") << false << cue("00:00:01,000", "00:00:02,000", twentyTwo) << 1 << "r50"
                                              << L{o, o, kPink, kPink, kPink, o, o};
  // At 700 ms the cue would be orange, but 700 ms over 30 letters is about 23 ms a letter, under
  // 40, so pink takes the three cells instead.
  QTest::newRow("pink over orange") << false << cue("00:00:01,000", "00:00:01,700", thirty) << 1 << "58 r40"
                                    << L{o, o, kPink, kPink, kPink, o, o};
  // The tags and the line break leave no letters, so the 10 ms are not measured against 50 ms a
  // letter; the short-cue colours are off in this row.
  QTest::newRow("empty text has no reading time") << false << cue("00:00:01,000", "00:00:01,010", "<i></i>|") << 1
                                                  << "r50" << L{o, o, o, o, o, o, o};
  // With no length the start and end cells turn pink, not silver, while the duration cell keeps
  // dark red.
  QTest::newRow("dark red over pink") << false << cue("00:00:01,000", "00:00:01,000", thirty) << 1 << "58 r40"
                                      << L{o, o, kPink, kPink, kDarkRed, o, o};
  // 25 frames at 23,976 fps: 1,043 s.
  QTest::newRow("frames: reading time") << true << cue("0", "25", QString(30, 'a')) << 1 << "r40"
                                        << L{o, o, kPink, kPink, kPink, o, o};
  // 30 letters need 30 × 40 = 1200 ms, more than the 1043 ms the 25 frames last, so the row above
  // is pink; 20 letters need only 800 ms, so this one stays plain.
  QTest::newRow("frames: enough reading time") << true << cue("0", "25", QString(20, 'a')) << 1 << "r40"
                                               << L{o, o, o, o, o, o, o};

  // Four one-line cues. The second starts exactly when the first ends. The third starts at 2,500,
  // before the second ends at 3,000. The fourth starts a second after the third ends.
  const QStringList three{"00:00:01,000;00:00:02,000;a", "00:00:02,000;00:00:03,000;b",
                          "00:00:02,500;00:00:04,000;c", "00:00:05,000;00:00:06,000;d"};
  // The pause cell compares a row with the one before it, so row 1 never gets a pause colour.
  QTest::newRow("first row has no pause") << false << three << 1 << "58" << L{o, o, o, o, o, o, o};
  QTest::newRow("touching: dark red pause") << false << three << 2 << "58" << L{o, kDarkRed, o, o, o, o, o};
  QTest::newRow("overlap: dark red pause") << false << three << 3 << "58" << L{o, kDarkRed, o, o, o, o, o};
  QTest::newRow("gap: no pause colour") << false << three << 4 << "58" << L{o, o, o, o, o, o, o};
  // Touching rows stay plain without "58", even with the other switches on: the pause colour
  // shares the short-cue switch.
  QTest::newRow("pause, switch off") << false << three << 2 << "38 3 r50" << L{o, o, o, o, o, o, o};
  // In frames, a start of 20 after an end of 20 counts as touching as well.
  QTest::newRow("frames: touching pause") << true << QStringList{"0;20;a", "20;40;b"} << 2 << "58"
                                          << L{o, kDarkRed, o, o, o, o, o};

  // Two short lines with time to spare trip nothing even with every switch on: 10 letters need 400
  // ms of the 2000.
  QTest::newRow("Hello|world") << false << cue("00:00:01,000", "00:00:03,000", "Hello|world") << 1 << all
                               << L{o, o, o, o, o, o, o};
  // With the default threshold a 38-letter line turns the Szoveg cell red. Szoveg2 holds the same
  // text yet stays plain, so line colours go to Szoveg only.
  QTest::newRow("38 letters: red") << false << cue("00:00:01,000", "00:00:05,000", QString(38, 'x')) << 1 << "38"
                                   << L{o, o, o, o, o, kRed, o};
  // Only the text between the tags counts, which keeps this line under the length that turns red.
  QTest::newRow("tags do not count") << false
      << cue("00:00:01,000", "00:00:05,000", "<i>an italic line of thirty-seven chars</i>") << 1 << "38"
      << L{o, o, o, o, o, o, o};
  // The trailing line break makes a third, empty line, and that already counts as more than two
  // lines.
  QTest::newRow("a|b|: green") << false << cue("00:00:01,000", "00:00:05,000", "a|b|") << 1 << "3"
                               << L{o, o, o, o, o, kGreen, o};
  // When a line is too long and there are more than two lines, green wins over red.
  QTest::newRow("both: green wins") << false << cue("00:00:01,000", "00:00:05,000", QString(38, 'x') + "|b|c") << 1
                                    << "38 3" << L{o, o, o, o, o, kGreen, o};
  // Without "38" the long line stays plain: the lines switch does not cover length.
  QTest::newRow("long line, lines switch only") << false << cue("00:00:01,000", "00:00:05,000", QString(38, 'x')) << 1
                                                << "3" << L{o, o, o, o, o, o, o};
  // Long texts are measured whole: the long second line and the third line lie past 255 characters.
  QTest::newRow("long text, long line past 255") << false
      << cue("00:00:01,000", "00:00:30,000", QStringList(4, QString(70, 'a')).join('|') + "|" + QString(100, 'b'))
      << 1 << "38 t99" << L{o, o, o, o, o, kRed, o};
  // As in the row above, where the 100-letter fifth line starts after 4 × 70 + 4 = 284 characters
  // and alone exceeds the threshold of 99, the third line here starts after 20 + 1 + 260 + 1 = 282
  // characters. With only "3" on, the 260-letter line adds no red and the cell turns green.
  QTest::newRow("long text, third line past 255") << false
      << cue("00:00:01,000", "00:00:30,000", QString(20, 'a') + "|" + QString(260, 'b') + "|c") << 1 << "3"
      << L{o, o, o, o, o, kGreen, o};
  // An empty text has no lines and no letters, so nothing is coloured even with every switch on.
  QTest::newRow("empty text") << false << cue("00:00:01,000", "00:00:05,000", "") << 1 << all
                              << L{o, o, o, o, o, o, o};
}

// Colours one cell per column of the chosen row, in the order of the expected list, then checks
// that rows outside 1 to rowCount() get no colour at all.
void TestColouring::cells() {
  QFETCH(bool, frames);
  QFETCH(QStringList, cues);
  QFETCH(int, row);
  QFETCH(QString, switches);
  QFETCH(QList<quint32>, colours);
  SubtitleDocument doc;
  Fill(doc, cues, frames ? TimingMode::Frame : TimingMode::Time);
  const ColourSwitches s = SwitchesOf(switches);
  const ColourColumn columns[] = {ColourColumn::Sorszam, ColourColumn::Pause,    ColourColumn::Kezdes,
                                  ColourColumn::Befejezes, ColourColumn::Duration, ColourColumn::Szoveg,
                                  ColourColumn::Szoveg2};
  QList<quint32> got;
  // value_or turns an uncoloured cell into kNone, so both lists hold seven entries.
  for (ColourColumn c : columns) got << CellColour(doc, row, c, s).value_or(kNone);
  QCOMPARE(got, colours);
  // Row numbers are 1-based: row 0 and the row after the last one return no value rather than a
  // colour.
  QVERIFY(!CellColour(doc, 0, ColourColumn::Kezdes, SwitchesOf(QStringLiteral("58"))).has_value());
  QVERIFY(!CellColour(doc, doc.rowCount() + 1, ColourColumn::Kezdes, SwitchesOf(QStringLiteral("58"))).has_value());
}

// Reading time is compared exactly: a duration of exactly readingMs × letters is enough, one unit
// less is not; frame mode goes through the exact rate, and a rate of 0 never divides.
void TestColouring::readingTimeIsExact_data() {
  // Each row gives the time base, the frame rate as text, the end of a cue that starts at zero,
  // the letter count, and whether 40 ms a letter is more than the cue lasts.
  QTest::addColumn<bool>("frames");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("end");
  QTest::addColumn<int>("letters");
  QTest::addColumn<bool>("tooLittle");
  // 30 letters at 40 ms need 1200 ms: exactly 1200 ms is enough, 1199 ms is not.
  QTest::newRow("1200 ms, 30 letters") << false << "" << "00:00:01,200" << 30 << false;
  QTest::newRow("1199 ms, 30 letters") << false << "" << "00:00:01,199" << 30 << true;
  // 30 frames at 25 fps are exactly 1,2 s; at 23,976 fps more than that.
  QTest::newRow("30 frames at 25, 30 letters") << true << "25" << "30" << 30 << false;
  // 29 frames at 25 fps last 1160 ms, 40 short of the 1200 needed.
  QTest::newRow("29 frames at 25, 30 letters") << true << "25" << "29" << 30 << true;
  // 29 frames at 23,976 fps last about 1209.5 ms, enough for 29 × 40 = 1160 ms.
  QTest::newRow("29 frames at 23,976, 29 letters") << true << "23,976" << "29" << 29 << false;
  // At 29,97 fps, 35 frames last about 1167.8 ms and 36 about 1201.2 ms, so the line between too
  // little and enough for 1200 ms falls between them.
  QTest::newRow("35 frames at 29,97, 30 letters") << true << "29,97" << "35" << 30 << true;
  QTest::newRow("36 frames at 29,97, 30 letters") << true << "29,97" << "36" << 30 << false;
  // With a rate of 0 the frame count cannot become a duration, and the check reports enough time
  // rather than dividing.
  QTest::newRow("rate 0") << true << "0" << "1" << 30 << false;
}

// The start is zero in either time base, so the end alone sets the duration that the letters at 40
// ms each are weighed against.
void TestColouring::readingTimeIsExact() {
  QFETCH(bool, frames);
  QFETCH(QString, rate);
  QFETCH(QString, end);
  QFETCH(int, letters);
  QFETCH(bool, tooLittle);
  const TimingMode mode = frames ? TimingMode::Frame : TimingMode::Time;
  const QString start = frames ? QStringLiteral("0") : QStringLiteral("00:00:00,000");
  QCOMPARE(TooLittleReadingTime(start, end, QString(letters, 'a'), mode, FrameRate::FromText(rate), 40), tooLittle);
}

QTEST_GUILESS_MAIN(TestColouring)
#include "tst_colouring.moc"
