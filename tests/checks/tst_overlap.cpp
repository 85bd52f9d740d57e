// The overlap check in its modes, the repair strategies, the statistics and the list-line jump:
// the table after the pass, the list entries and the result message, in both time bases and both
// languages; every change can be undone back to the table the pass started from.
#include <QTest>

#include "checks/overlap.h"
#include "formats/saving.h"
#include "checksfixture.h"
#include "model/texts.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// The closing sentence that Hungarian result messages share, pointing the user to the list; the
// expected messages append it after the counts.
const QString kMore = QStringLiteral("További információt a \"Lista\" box (F5) alatt találsz!");

// Turns tokens into overlap options: "repair" changes the table, "min" lengthens cues under the
// minimum, "big" uses the larger step, "stats" collects short-cue counts and "errors" lists only
// the overlaps. Tokens match whole, and the rest keep the OverlapOptions defaults.
OverlapOptions OptionsOf(const QString& words) {
  OverlapOptions o;
  const QStringList w = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  o.repair = w.contains(QLatin1String("repair"));
  o.minLength = w.contains(QLatin1String("min"));
  o.bigStep = w.contains(QLatin1String("big"));
  o.stats = w.contains(QLatin1String("stats"));
  o.errorsOnly = w.contains(QLatin1String("errors"));
  return o;
}

// Reverts changes one by one until RevertLastChange reports that none is left, so the table should
// be back where the first change found it.
void UndoAll(SubtitleDocument& doc) {
  while (doc.RevertLastChange()) {
  }
}

}  // namespace

// Data-driven like the colour test; several slots switch the language, which sets the wording of
// the list lines and messages.
class TestOverlap : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs after each test and sets the language back to Hungarian, so a row that switched to
  // English does not leak into the next one.
  void cleanup() { SetLanguage(kHungarian); }
  void check_data();
  void check();
  void stats_data();
  void stats();
  void repairNeverInverts();
  void repair_data();
  void repair();
  void rowOfLine_data();
  void rowOfLine();
  void saveTimeCheck();
};

// Each row gives the language, the time base, the cues before the pass, the option tokens, the
// cues after it, the expected list lines and the messages shown.
void TestOverlap::check_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<bool>("frames");
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QString>("options");
  QTest::addColumn<QStringList>("after");  // empty: unchanged
  QTest::addColumn<QStringList>("list");
  QTest::addColumn<QStringList>("said");

  // a1 ends at 2,000, exactly where b2 starts: the touching case.
  const QString a1 = "00:00:01,000;00:00:02,000;a", b2 = "00:00:02,000;00:00:03,000;b";
  // The list line for a cue, with its row number and time span, as the pass writes it in
  // Hungarian.
  const QString row1 = "SOR SZÁMA: 1      Idő: 00:00:01,000-->00:00:02,000";
  const QStringList touching{a1, b2};
  // The second cue starts at 2,500, half a second before the first ends at 3,000.
  const QStringList overlap{"00:00:01,000;00:00:03,000;a", "00:00:02,500;00:00:04,000;b"};
  const QString overlapRow1 = "SOR SZÁMA: 1      Idő: 00:00:01,000-->00:00:03,000";
  const QString nothing = "Eredmény: Nem találtam átfedést/hibát!";

  // A touching pair is listed with a closing word instead of a sentence and counted in the first
  // slot of the "1/0" pair.
  QTest::newRow("touching, check only") << int(kHungarian) << false << touching << "" << QStringList()
      << QStringList{"", row1, "SOR SZÁMA: 2      Idő: 00:00:02,000-->00:00:03,000", "Átfedés"}
      << QStringList{"Eredmény: Ennyi átfedést/hibát találtam összesen: | 1/0 | " + kMore};
  // Repair moves the second start to the first end plus one step: 2,000 + 1 ms = 2,001.
  QTest::newRow("touching, repair by 1 ms") << int(kHungarian) << false << touching << "repair"
      << QStringList{a1, "00:00:02,001;00:00:03,000;b"}
      << QStringList{"", row1, "SOR SZÁMA: 2      Idő: 00:00:02,001-->00:00:03,000", "Javítás"}
      << QStringList{"Eredmény: Ennyi átfedést javítottam ki: | 1/0 | " + kMore};
  // A real overlap is listed with a sentence naming both rows and counted in the second slot.
  QTest::newRow("overlap, check only") << int(kHungarian) << false << overlap << "" << QStringList()
      << QStringList{"", overlapRow1, "SOR SZÁMA: 2      Idő: 00:00:02,500-->00:00:04,000",
                     "A/Az 2. sor kezdő értéke kisebb, mint a/az 1. sor befejező értéke!"}
      << QStringList{"Eredmény: Ennyi átfedést/hibát találtam összesen: | 0/1 | " + kMore};
  // With "big" the step is 10 ms: 3,000 + 10 = 3,010. A repaired overlap is counted in the first
  // slot, like a touching pair.
  QTest::newRow("overlap, repair by 10 ms") << int(kHungarian) << false << overlap << "repair big"
      << QStringList{overlap[0], "00:00:03,010;00:00:04,000;b"}
      << QStringList{"", overlapRow1, "SOR SZÁMA: 2      Idő: 00:00:03,010-->00:00:04,000", "Javítás"}
      << QStringList{"Eredmény: Ennyi átfedést javítottam ki: | 1/0 | " + kMore};
  QTest::newRow("overlap, English") << int(kEnglish) << false << overlap << "" << QStringList()
      << QStringList{"", "LINE NO.: 1      Time: 00:00:01,000-->00:00:03,000",
                     "LINE NO.: 2      Time: 00:00:02,500-->00:00:04,000",
                     "The 2. line's start is less than the end of the 1. line!"}
      << QStringList{"Result: Number of overlap/error: | 0/1 | For any further information click on \"List\" or F5"};
  // With "min" a 300 ms cue is lengthened to 500 ms from its start, and the entry shows the times
  // before and after.
  QTest::newRow("last cue lengthened") << int(kHungarian) << false
      << QStringList{a1, "00:00:05,000;00:00:05,300;b"} << "repair min"
      << QStringList{a1, "00:00:05,000;00:00:05,500;b"}
      << QStringList{"", "SOR SZÁMA: 2", "Idő: 00:00:05,000-->00:00:05,300  :Miről",
                     "Idő: 00:00:05,000-->00:00:05,500  :Mire", "0,5 mp-re állítás"}
      << QStringList{"Eredmény: Ennyi 0,5 mp alatti időt javítottam: 1"};
  QTest::newRow("last cue lengthened, English") << int(kEnglish) << false
      << QStringList{a1, "00:00:05,000;00:00:05,300;b"} << "repair min"
      << QStringList{a1, "00:00:05,000;00:00:05,500;b"}
      << QStringList{"", "LINE NO.: 2", "Time: 00:00:05,000-->00:00:05,300  :From what",
                     "Time: 00:00:05,000-->00:00:05,500  :To what", "Expand to 0,5 sec"}
      << QStringList{"Result: Have modified this many lines under 0,5 sec: 1"};
  // Lengthening the first cue to 1,500 lands on the second start, which is then pushed to 1,501;
  // only the lengthening is listed and counted.
  QTest::newRow("lengthening meets the next start") << int(kHungarian) << false
      << QStringList{"00:00:01,000;00:00:01,300;a", "00:00:01,500;00:00:03,000;b"} << "repair min"
      << QStringList{"00:00:01,000;00:00:01,500;a", "00:00:01,501;00:00:03,000;b"}
      << QStringList{"", "SOR SZÁMA: 1", "Idő: 00:00:01,000-->00:00:01,300  :Miről",
                     "Idő: 00:00:01,000-->00:00:01,500  :Mire", "0,5 mp-re állítás"}
      << QStringList{"Eredmény: Ennyi 0,5 mp alatti időt javítottam: 1"};
  // The lengthened end of 1,500 runs past the next start at 1,400, and with "big" that start
  // becomes 1,500 + 10 = 1,510.
  QTest::newRow("lengthening passes the next start") << int(kHungarian) << false
      << QStringList{"00:00:01,000;00:00:01,300;a", "00:00:01,400;00:00:03,000;b"} << "repair min big"
      << QStringList{"00:00:01,000;00:00:01,500;a", "00:00:01,510;00:00:03,000;b"}
      << QStringList{"", "SOR SZÁMA: 1", "Idő: 00:00:01,000-->00:00:01,300  :Miről",
                     "Idő: 00:00:01,000-->00:00:01,500  :Mire", "0,5 mp-re állítás"}
      << QStringList{"Eredmény: Ennyi 0,5 mp alatti időt javítottam: 1"};
  // The second cue is first moved to 3,001, which leaves it 199 ms long, and is then lengthened to
  // 3,501. Both changes are listed, and the message counts each kind.
  QTest::newRow("overlap repaired, then lengthened") << int(kHungarian) << false
      << QStringList{"00:00:01,000;00:00:03,000;a", "00:00:02,500;00:00:03,200;b"} << "repair min"
      << QStringList{"00:00:01,000;00:00:03,000;a", "00:00:03,001;00:00:03,501;b"}
      << QStringList{"", overlapRow1, "SOR SZÁMA: 2      Idő: 00:00:03,001-->00:00:03,200", "Javítás",
                     "", "SOR SZÁMA: 2", "Idő: 00:00:03,001-->00:00:03,200  :Miről",
                     "Idő: 00:00:03,001-->00:00:03,501  :Mire", "0,5 mp-re állítás"}
      << QStringList{"Eredmény: Ennyi átfedést javítottam ki: 1 | Ebből 0,5 mp-es változtatás: 1 | " + kMore};
  // A cue that ends before it starts is listed on its own and counted in the first slot.
  QTest::newRow("inverted, check only") << int(kHungarian) << false
      << QStringList{a1, "00:00:05,000;00:00:04,000;b"} << "" << QStringList()
      << QStringList{"", "SOR SZÁMA: 2      Idő: 00:00:05,000-->00:00:04,000",
                     "A/Az 2. sor kezdő értéke nagyobb, mint a befejező értéke!"}
      << QStringList{"Eredmény: Ennyi átfedést/hibát találtam összesen: | 1/0 | " + kMore};
  // Without CB5 the inverted cue is still lengthened, and that is reported as a repair.
  QTest::newRow("inverted, repaired and reported") << int(kHungarian) << false
      << QStringList{a1, "00:00:05,000;00:00:04,000;b"} << "repair"
      << QStringList{a1, "00:00:05,000;00:00:05,500;b"}
      << QStringList{"", "SOR SZÁMA: 2", "Idő: 00:00:05,000-->00:00:04,000  :Miről",
                     "Idő: 00:00:05,000-->00:00:05,500  :Mire", "0,5 mp-re állítás"}
      << QStringList{"Eredmény: Ennyi 0,5 mp alatti időt javítottam: 1"};
  // With "errors" the table is not changed and only the overlap between rows 2 and 3 is listed.
  // The touching pair and the inverted last cue get no list entry, and the message reads 1/1.
  QTest::newRow("errors only: overlaps listed, the rest counted") << int(kHungarian) << false
      << QStringList{a1, b2, "00:00:02,500;00:00:04,000;c", "00:00:06,000;00:00:05,000;d"} << "errors"
      << QStringList()
      << QStringList{"", "SOR SZÁMA: 2      Idő: 00:00:02,000-->00:00:03,000",
                     "SOR SZÁMA: 3      Idő: 00:00:02,500-->00:00:04,000",
                     "A/Az 3. sor kezdő értéke kisebb, mint a/az 2. sor befejező értéke!"}
      << QStringList{"Eredmény: Ennyi hibát találtam a rendezés után: | 1/1 | " + kMore};
  // A cue that both overlaps the one before and ends before it starts is not repaired, lengthened
  // or listed, and the pass reports nothing found.
  QTest::newRow("inverted cue that overlaps is left alone") << int(kHungarian) << false
      << QStringList{"00:00:01,000;00:00:03,000;a", "00:00:02,000;00:00:01,500;b"} << "repair min"
      << QStringList() << QStringList() << QStringList{nothing};
  // One cue has no neighbour, and an empty table has no cues; both give the nothing-found message
  // and an empty list.
  QTest::newRow("single cue") << int(kHungarian) << false << QStringList{a1} << "" << QStringList()
      << QStringList() << QStringList{nothing};
  QTest::newRow("empty subtitle") << int(kHungarian) << false << QStringList() << "repair min" << QStringList()
      << QStringList() << QStringList{nothing};
  QTest::newRow("empty subtitle, English") << int(kEnglish) << false << QStringList() << "" << QStringList()
      << QStringList() << QStringList{"Result: There is no overlap/error!"};

  // Frame mode works in whole frames: the steps are 1 and 5 frames, the minimum 10 frames.
  QTest::newRow("frames: touching, repair by 5") << int(kHungarian) << true << QStringList{"0;25;a", "25;40;b"}
      << "repair big" << QStringList{"0;25;a", "30;40;b"}
      << QStringList{"", "SOR SZÁMA: 1      Idő: 0-->25", "SOR SZÁMA: 2      Idő: 30-->40", "Javítás"}
      << QStringList{"Eredmény: Ennyi átfedést javítottam ki: | 1/0 | " + kMore};
  // The overlap, a start of 20 under an end of 25, is repaired with the one-frame step to 26.
  QTest::newRow("frames: overlap, repair by 1") << int(kHungarian) << true << QStringList{"0;25;a", "20;40;b"}
      << "repair" << QStringList{"0;25;a", "26;40;b"}
      << QStringList{"", "SOR SZÁMA: 1      Idő: 0-->25", "SOR SZÁMA: 2      Idő: 26-->40", "Javítás"}
      << QStringList{"Eredmény: Ennyi átfedést javítottam ki: | 1/0 | " + kMore};
  // A 5-frame cue is lengthened to the 10-frame minimum: 100 + 10 = 110.
  QTest::newRow("frames: last cue lengthened to 10") << int(kHungarian) << true
      << QStringList{"0;25;a", "100;105;b"} << "repair min" << QStringList{"0;25;a", "100;110;b"}
      << QStringList{"", "SOR SZÁMA: 2", "Idő: 100-->105  :Miről", "Idő: 100-->110  :Mire", "0,5 mp-re állítás"}
      << QStringList{"Eredmény: Ennyi 0,5 mp alatti időt javítottam: 1"};
  // Lengthening to 10 meets the next start of 10, which moves by the five-frame step to 15.
  QTest::newRow("frames: lengthening meets the next start") << int(kHungarian) << true
      << QStringList{"0;5;a", "10;40;b"} << "repair min big" << QStringList{"0;10;a", "15;40;b"}
      << QStringList{"", "SOR SZÁMA: 1", "Idő: 0-->5  :Miről", "Idő: 0-->10  :Mire", "0,5 mp-re állítás"}
      << QStringList{"Eredmény: Ennyi 0,5 mp alatti időt javítottam: 1"};
  // In frames too, a start of 50 after an end of 40 is listed as inverted and counted in the first
  // slot.
  QTest::newRow("frames: inverted, check only") << int(kHungarian) << true << QStringList{"0;25;a", "50;40;b"}
      << "" << QStringList()
      << QStringList{"", "SOR SZÁMA: 2      Idő: 50-->40", "A/Az 2. sor kezdő értéke nagyobb, mint a befejező értéke!"}
      << QStringList{"Eredmény: Ennyi átfedést/hibát találtam összesen: | 1/0 | " + kMore};
  // A frame text that is not a number cannot be compared: it and the cue after it are left alone.
  QTest::newRow("frames: unreadable cue") << int(kHungarian) << true
      << QStringList{"0;25;a", "x;30;b", "20;40;c", "40;50;d"} << "repair" << QStringList{"0;25;a", "x;30;b", "20;40;c", "41;50;d"}
      << QStringList{"", "SOR SZÁMA: 3      Idő: 20-->40", "SOR SZÁMA: 4      Idő: 41-->50", "Javítás"}
      << QStringList{"Eredmény: Ennyi átfedést javítottam ki: | 1/0 | " + kMore};
}

// Runs one pass and checks the table, the list, the messages, the result flag and the save state,
// then undoes everything and expects the table as it was before the pass.
void TestOverlap::check() {
  QFETCH(int, language);
  QFETCH(bool, frames);
  QFETCH(QStringList, before);
  QFETCH(QString, options);
  QFETCH(QStringList, after);
  QFETCH(QStringList, list);
  QFETCH(QStringList, said);
  SetLanguage(language);
  SubtitleDocument doc;
  Fill(doc, before, frames ? TimingMode::Frame : TimingMode::Time);
  // A stale list entry: every expected list lacks it, so the pass must replace the list rather
  // than add to it.
  doc.LBhiba = QStringList{"left over"};
  FakeMessages messages;
  const OverlapResult r = RunOverlapCheck(doc, OptionsOf(options), &messages);
  // An empty after column means the table must come out unchanged.
  const QStringList expected = Normalised(after.isEmpty() ? before : after);
  QCOMPARE(Rows(doc), expected);
  QCOMPARE(doc.LBhiba, list);
  QCOMPARE(Said(messages), said);
  // The result flag and the save state both follow whether the table changed, so a check-only run
  // leaves saving off.
  QCOMPARE(r.changed, !after.isEmpty());
  QCOMPARE(doc.saveEnabled(), !after.isEmpty());
  CHECK_SHOWHIDE(doc);
  // Undo must restore every row, including ones a later step of the same pass moved again, such as
  // a start pushed by a lengthening.
  UndoAll(doc);
  QCOMPARE(Rows(doc), Normalised(before));
}

// A chain of overlaps pushes a start past the cue's own end: the end follows it.
void TestOverlap::repairNeverInverts() {
  // The cues 0–25, 10–20 and 21–23 overlap in a chain. Moving the second start past 25, to 26 or
  // to 30 with big, puts it after its own end of 20, so that end must follow, and the third start
  // must then clear the new end.
  SetLanguage(kHungarian);
  for (const char* options : {"repair", "repair min", "repair big"}) {
    SubtitleDocument doc;
    Fill(doc, {"0;25;a", "10;20;b", "21;23;c"}, TimingMode::Frame);
    RunOverlapCheck(doc, OptionsOf(QLatin1String(options)), nullptr);
    // Rows are read as frame numbers. Each cue must have a positive length and start strictly
    // after the previous end, so a touching pair fails too.
    for (int row = 1; row <= doc.rowCount(); ++row) {
      const int s = doc.cds.Get(row, Field::Kezdes).toInt(), e = doc.cds.Get(row, Field::Befejezes).toInt();
      QVERIFY2(s < e, qPrintable(QStringLiteral("%1: row %2 %3-->%4").arg(QLatin1String(options)).arg(row).arg(s).arg(e)));
      if (row > 1) QVERIFY2(doc.cds.Get(row - 1, Field::Befejezes).toInt() < s, options);
    }
    CHECK_SHOWHIDE(doc);
  }
}

void TestOverlap::stats_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<bool>("frames");
  QTest::addColumn<QStringList>("cues");
  QTest::addColumn<QStringList>("said");
  // Six cues, one per band: below zero, zero, 249, 250, 499 and 500 ms; the frame list mirrors
  // them with -5, 0, 5, 6, 9 and 10 frames.
  const QStringList times{"00:00:01,000;00:00:00,900;negative", "00:00:02,000;00:00:02,000;zero",
                          "00:00:03,000;00:00:03,249;a", "00:00:04,000;00:00:04,250;b",
                          "00:00:05,000;00:00:05,499;c", "00:00:06,000;00:00:06,500;d"};
  const QStringList frames{"10;5;n", "20;20;z", "30;35;a", "40;46;b", "50;59;c", "60;70;d"};
  // Bands: zero or less, up to 249 ms, and 250 to 499 ms; the 500 ms cue falls in none.
  QTest::newRow("time") << int(kHungarian) << false << times
                        << QStringList{"Eredmény: 0 mp alatt: 2 | 0 - 0.249 mp: 1 | 0.250 - 0.499 mp: 2"};
  // In frames the bands run up to 5 and up to 9 frames, and the 10-frame cue is not counted.
  QTest::newRow("frames") << int(kHungarian) << true << frames
                          << QStringList{"Eredmény: 0 egység alatt: 2 | 1 - 5 egység: 1 | 6 - 9 egység: 2"};
  // The English text uses "unit" for the first two bands and "units" for the last.
  QTest::newRow("frames, English") << int(kEnglish) << true << frames
                                   << QStringList{"Result: Under 0 unit: 2 | 1 - 5 unit: 1 | 6 - 9 units: 2"};
}

// Runs the pass with only "stats", checks the three counts and that the table is untouched, then
// formats the counts for the document's time base.
void TestOverlap::stats() {
  QFETCH(int, language);
  QFETCH(bool, frames);
  QFETCH(QStringList, cues);
  QFETCH(QStringList, said);
  SetLanguage(language);
  SubtitleDocument doc;
  Fill(doc, cues, frames ? TimingMode::Frame : TimingMode::Time);
  const OverlapResult r = RunOverlapCheck(doc, OptionsOf(QStringLiteral("stats")), nullptr);
  QCOMPARE(r.stats.zeroOrLess, 2);
  QCOMPARE(r.stats.veryShort, 1);
  QCOMPARE(r.stats.short_, 2);
  QCOMPARE(Rows(doc), Normalised(cues));
  FakeMessages messages;
  ShowShortCueStats(r.stats, doc.timingMode(), messages);
  QCOMPARE(Said(messages), said);
}

// Each row gives a strategy and the table and list that RepairOverlaps should leave.
void TestOverlap::repair_data() {
  QTest::addColumn<bool>("frames");
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<int>("strategy");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<QStringList>("list");
  const QStringList overlap{"00:00:01,000;00:00:03,000;a", "00:00:02,500;00:00:04,000;b"};
  // The list entry for a repaired pair of rows 1 and 2, showing both cues as they stand right
  // after that fix.
  auto entry = [](const QString& first, const QString& second) {
    return QStringList{"", "SOR SZÁMA: 1      Idő: " + first, "SOR SZÁMA: 2      Idő: " + second, "Javítás"};
  };
  // End moves the later start to the earlier end: 3,000.
  QTest::newRow("end") << false << overlap << int(RepairStrategy::End)
      << QStringList{overlap[0], "00:00:03,000;00:00:04,000;b"}
      << entry("00:00:01,000-->00:00:03,000", "00:00:03,000-->00:00:04,000");
  // Middle puts both at the midpoint of the overlap: (2,500 + 3,000) / 2 = 2,750.
  QTest::newRow("middle") << false << overlap << int(RepairStrategy::Middle)
      << QStringList{"00:00:01,000;00:00:02,750;a", "00:00:02,750;00:00:04,000;b"}
      << entry("00:00:01,000-->00:00:02,750", "00:00:02,750-->00:00:04,000");
  // Start pulls the earlier end in to the later start: 2,500.
  QTest::newRow("start") << false << overlap << int(RepairStrategy::Start)
      << QStringList{"00:00:01,000;00:00:02,500;a", overlap[1]}
      << entry("00:00:01,000-->00:00:02,500", "00:00:02,500-->00:00:04,000");
  // In frames the midpoint of 20 and 25 is 22.5, and 22 is kept.
  QTest::newRow("frames, middle") << true << QStringList{"0;25;a", "20;40;b"} << int(RepairStrategy::Middle)
      << QStringList{"0;22;a", "22;40;b"} << entry("0-->22", "22-->40");
  QTest::newRow("frames, end") << true << QStringList{"0;25;a", "20;40;b"} << int(RepairStrategy::End)
      << QStringList{"0;25;a", "25;40;b"} << entry("0-->25", "25-->40");
  // The first fix ends a at 20. Then b at 20–60 still overlaps c from 30 and is cut to end at 30,
  // so the list gets two entries, the first showing b still ending at 60.
  QTest::newRow("chain, start") << true << QStringList{"10;50;a", "20;60;b", "30;70;c"} << int(RepairStrategy::Start)
      << QStringList{"10;20;a", "20;30;b", "30;70;c"}
      << entry("10-->20", "20-->60") + QStringList{"", "SOR SZÁMA: 2      Idő: 20-->30", "SOR SZÁMA: 3      Idő: 30-->70", "Javítás"};
  // Unlike the overlap check, these repairs leave an inverted cue and a touching pair alone;
  // touching is what End and Start themselves produce.
  QTest::newRow("inverted cue untouched") << false
      << QStringList{"00:00:01,000;00:00:03,000;a", "00:00:02,000;00:00:01,500;b"} << int(RepairStrategy::Middle)
      << QStringList() << QStringList();
  QTest::newRow("touching cues untouched") << false
      << QStringList{"00:00:01,000;00:00:02,000;a", "00:00:02,000;00:00:03,000;b"} << int(RepairStrategy::End)
      << QStringList() << QStringList();
}

// The returned count must equal the number of "Javítás" entries in the list, and a message appears
// only when something changed.
void TestOverlap::repair() {
  QFETCH(bool, frames);
  QFETCH(QStringList, before);
  QFETCH(int, strategy);
  QFETCH(QStringList, after);
  QFETCH(QStringList, list);
  SubtitleDocument doc;
  Fill(doc, before, frames ? TimingMode::Frame : TimingMode::Time);
  FakeMessages messages;
  const int count = RepairOverlaps(doc, RepairStrategy(strategy), &messages);
  QCOMPARE(Rows(doc), Normalised(after.isEmpty() ? before : after));
  QCOMPARE(doc.LBhiba, list);
  const int expected = int(list.count(QStringLiteral("Javítás")));
  QCOMPARE(count, expected);
  QCOMPARE(Said(messages), expected == 0 ? QStringList()
                                         : QStringList{"Eredmény: Ennyi sort módosítottam: " +
                                                       QString::number(expected) + " | " + kMore});
  CHECK_SHOWHIDE(doc);
  UndoAll(doc);
  QCOMPARE(Rows(doc), Normalised(before));
}

// Each row gives a list line, the table size and the row a jump from that line should reach, with
// 0 for none.
void TestOverlap::rowOfLine_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("line");
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("row");
  QTest::newRow("row line") << int(kHungarian) << "SOR SZÁMA: 12      Idő: 00:00:01,000-->00:00:02,000" << 50 << 12;
  QTest::newRow("bare row line") << int(kHungarian) << "SOR SZÁMA: 7" << 50 << 7;
  // Rows past the table are clamped to its last row, even when the number is too big for an int.
  QTest::newRow("beyond the table") << int(kHungarian) << "SOR SZÁMA: 9999      Idő: 1-->2" << 50 << 50;
  QTest::newRow("beyond any int") << int(kHungarian) << "SOR SZÁMA: 99999999999999999999999" << 50 << 50;
  // The problem-row label yields its number as well.
  QTest::newRow("problem in row") << int(kHungarian) << "Ebben a sorban fordult elő a hiba: 8" << 50 << 8;
  // In the sentence the first number, the later row, is taken.
  QTest::newRow("sentence") << int(kHungarian) << "A/Az 3. sor kezdő értéke kisebb, mint a/az 2. sor befejező értéke!"
                            << 50 << 3;
  // A line with no row number, a number with trailing letters, row 0, an empty line or an empty
  // table all give 0.
  QTest::newRow("closing word") << int(kHungarian) << "Átfedés" << 50 << 0;
  QTest::newRow("not a number") << int(kHungarian) << "SOR SZÁMA: 1a" << 50 << 0;
  QTest::newRow("row zero") << int(kHungarian) << "SOR SZÁMA: 0" << 50 << 0;
  QTest::newRow("empty line") << int(kHungarian) << "" << 50 << 0;
  QTest::newRow("empty table") << int(kHungarian) << "SOR SZÁMA: 3" << 0 << 0;
  QTest::newRow("English row line") << int(kEnglish) << "LINE NO.: 12      Time: 00:00:01,000-->00:00:02,000" << 50 << 12;
  // Labels are matched only in the selected language.
  QTest::newRow("English: Hungarian label is no label") << int(kEnglish) << "SOR SZÁMA: 12" << 50 << 0;
  QTest::newRow("English sentence") << int(kEnglish) << "The 3. line's start is less than the end of the 2. line!" << 50
                                    << 3;
}

// The English flag passed on is taken from the row's language.
void TestOverlap::rowOfLine() {
  QFETCH(int, language);
  QFETCH(QString, line);
  QFETCH(int, rows);
  QFETCH(int, row);
  SetLanguage(language);
  QCOMPARE(RowOfProblemLine(line, rows, language == kEnglish), row);
}

// A SubRip save with MIMentAt on lists what a check-only run would list for every written cue:
// the equal start, the overlap and the inverted cue, each once, and counts them.
void TestOverlap::saveTimeCheck() {
  // Installs the overlap check that a save runs, before the first build.
  InstallSaveTimeOverlapCheck();
  SubtitleDocument doc;
  // Five cues: 1 and 2 touch, 3 starts before 2 ends, 4 ends before it starts, and 5 is clear.
  Fill(doc, {"00:00:01,000;00:00:02,000;a", "00:00:02,000;00:00:03,000;b", "00:00:02,500;00:00:04,000;c",
             "00:00:05,000;00:00:04,500;d", "00:00:06,000;00:00:07,000;e"});
  doc.options.MIMentAt = true;
  const SrtBuildResult built = BuildSrt(doc, SubtitleSlot::Main, QStringLiteral("UTF"), false);
  // Three problems, each listed once, in the same format as a check-only pass.
  QCOMPARE(built.overlapCount, 3);
  QCOMPARE(doc.LBhiba, (QStringList{
                           "", "SOR SZÁMA: 1      Idő: 00:00:01,000-->00:00:02,000",
                           "SOR SZÁMA: 2      Idő: 00:00:02,000-->00:00:03,000", "Átfedés",
                           "", "SOR SZÁMA: 2      Idő: 00:00:02,000-->00:00:03,000",
                           "SOR SZÁMA: 3      Idő: 00:00:02,500-->00:00:04,000",
                           "A/Az 3. sor kezdő értéke kisebb, mint a/az 2. sor befejező értéke!",
                           "", "SOR SZÁMA: 4      Idő: 00:00:05,000-->00:00:04,500",
                           "A/Az 4. sor kezdő értéke nagyobb, mint a befejező értéke!"}));
  // Switched off, the save counts nothing, and a save that found nothing empties the list.
  doc.options.MIMentAt = false;
  // With the switch off, the same cues give 0.
  QCOMPARE(BuildSrt(doc, SubtitleSlot::Main, QStringLiteral("UTF"), false).overlapCount, 0);
  QVERIFY(doc.LBhiba.isEmpty());
}

QTEST_GUILESS_MAIN(TestOverlap)
#include "tst_overlap.moc"
