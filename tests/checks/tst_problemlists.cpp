// The seven problem lists: which cues each one lists, the lines it writes for them, its count
// line, its heading and the message when nothing is found, in both time bases and languages.
#include <QTest>

#include "checks/problemlists.h"
#include "checksfixture.h"
#include "model/texts.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Expected as the only message of a Hungarian row whose list finds nothing; the English rows spell
// out their own sentence.
const QString kNothing = QStringLiteral("Eredmény: Nem találtam ilyen sort!");
const QString kFortyLetters = QStringLiteral("an italic line of forty letters........");  // 39 + "."

}  // namespace

// Data-driven: lists_data builds one row per case and lists runs the same checks on each;
// thresholdChange covers a threshold changed on the document between two runs.
class TestProblemLists : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs after each test, so a row that switches to English does not carry over; thresholdChange
  // sets no language yet compares Hungarian text.
  void cleanup() { SetLanguage(kHungarian); }
  void lists_data();
  void lists();
  void thresholdChange();
};

// Columns: the language as an int, frame or time base, cues in the Fill notation, the list kind as
// an int, the reading time in ms per letter, the expected list lines, the expected heading, and
// the messages expected to be shown.
void TestProblemLists::lists_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<bool>("frames");
  QTest::addColumn<QStringList>("cues");
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("readingMs");
  QTest::addColumn<QStringList>("list");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QStringList>("said");

  // Durations of 500, 499, 799 and 800 ms: the half-second list takes only the 500 ms cue and the
  // short list the first three, so 800 ms does not count as short.
  const QStringList lengths{"00:00:01,000;00:00:01,500;half", "00:00:02,000;00:00:02,499;less",
                            "00:00:03,000;00:00:03,799;short", "00:00:04,000;00:00:04,800;long enough"};
  // The same cases in frames: lengths of 10, 9, 12 and 13 units, and the short list takes those
  // under 13.
  const QStringList frameLengths{"0;10;half", "20;29;less", "40;52;short", "60;73;long enough"};
  // Kept as ints because the language column is an int.
  const int hu = kHungarian, en = kEnglish;

  // The half-second list has no count line: each cue opens with an empty line, then its number,
  // its times and a note.
  QTest::newRow("half second") << hu << false << lengths << int(ProblemList::HalfSecond) << 40
      << QStringList{"", "SOR SZÁMA: 1", "00:00:01,000-->00:00:01,500", "0,5 mp-es sor"}
      << "0.5 mp-es táblák listája" << QStringList();
  QTest::newRow("half second, frames") << hu << true << frameLengths << int(ProblemList::HalfSecond) << 40
      << QStringList{"", "SOR SZÁMA: 1", "0-->10", "0,5 mp-es sor"} << "0.5 mp-es táblák listája" << QStringList();
  // The short list leads with a count line and gives each difference with a decimal comma, e.g.
  // 2,499 − 2,000 = 0,499 mp.
  QTest::newRow("short") << hu << false << lengths << int(ProblemList::Short) << 40
      << QStringList{"Ennyit találtam: 3", "", "SOR SZÁMA: 1", "00:00:01,000-->00:00:01,500", "Különbség: 0,5 mp",
                     "", "SOR SZÁMA: 2", "00:00:02,000-->00:00:02,499", "Különbség: 0,499 mp",
                     "", "SOR SZÁMA: 3", "00:00:03,000-->00:00:03,799", "Különbség: 0,799 mp"}
      << "0.8 mp-nél rövidebb táblák listája" << QStringList();
  // In frames the difference is a plain unit count, and the heading names 13 units instead of 0.8
  // s.
  QTest::newRow("short, frames") << hu << true << frameLengths << int(ProblemList::Short) << 40
      << QStringList{"Ennyit találtam: 3", "", "SOR SZÁMA: 1", "0-->10", "Különbség: 10 egység",
                     "", "SOR SZÁMA: 2", "20-->29", "Különbség: 9 egység",
                     "", "SOR SZÁMA: 3", "40-->52", "Különbség: 12 egység"}
      << "13 egységnél rövidebb táblák listája" << QStringList();
  // The English heading writes 0,8 with a comma where the Hungarian one has 0.8.
  QTest::newRow("short, English") << en << false << QStringList{lengths[2]} << int(ProblemList::Short) << 40
      << QStringList{"Found items: 1", "", "LINE NO.: 1", "00:00:03,000-->00:00:03,799", "Difference: 0,799 sec"}
      << "List of 0,8 sec shorter tables" << QStringList();
  // An end before the start gives a negative difference, 1,750 − 2,000 = −0,25, and such a cue is
  // still listed as short.
  QTest::newRow("short, negative") << hu << false << QStringList{"00:00:02,000;00:00:01,750;x"}
      << int(ProblemList::Short) << 40
      << QStringList{"Ennyit találtam: 1", "", "SOR SZÁMA: 1", "00:00:02,000-->00:00:01,750", "Különbség: -0,25 mp"}
      << "0.8 mp-nél rövidebb táblák listája" << QStringList();
  // The short-cue list keeps its count line when it finds nothing.
  QTest::newRow("short, none") << hu << false << QStringList{lengths[3]} << int(ProblemList::Short) << 40
      << QStringList{"Ennyit találtam: 0"} << "0.8 mp-nél rövidebb táblák listája" << QStringList{kNothing};
  // Only the cue with an empty text field is listed, and again there is no count line.
  QTest::newRow("empty") << hu << false << QStringList{"00:00:01,000;00:00:02,000;", "00:00:03,000;00:00:04,000;x"}
      << int(ProblemList::Empty) << 40
      << QStringList{"", "SOR SZÁMA: 1", "00:00:01,000-->00:00:02,000", "Üres sor"} << "Üres felirattáblák listája"
      << QStringList();
  // Unlike the short list, the empty list stays empty when nothing is found, and the message comes
  // in English.
  QTest::newRow("empty, English, none") << en << false << QStringList{"00:00:03,000;00:00:04,000;x"}
      << int(ProblemList::Empty) << 40 << QStringList() << "List of empty tables"
      << QStringList{"Result: I haven't found a table like this!"};
  // A trailing break makes "a|b|" three lines, so row 2 is listed along with row 3, while
  // "Hello|world" has two and stays out; these entries carry no times.
  QTest::newRow("more than two lines") << hu << false
      << QStringList{"00:00:01,000;00:00:02,000;Hello|world", "00:00:03,000;00:00:04,000;a|b|",
                     "00:00:05,000;00:00:06,000;a|b|c"}
      << int(ProblemList::ManyLines) << 40 << QStringList{"", "SOR SZÁMA: 2", "", "SOR SZÁMA: 3"}
      << "2 sornál hosszab táblák listája" << QStringList();
  // At threshold 37, 38 letters are over it, while 37 letters inside italic tags are not, as the
  // tags are not counted.
  QTest::newRow("over the threshold") << hu << false
      << QStringList{"00:00:01,000;00:00:02,000;Hello|world", "00:00:03,000;00:00:04,000;" + QString(38, 'x'),
                     "00:00:05,000;00:00:06,000;<i>" + QString(37, 'y') + "</i>"}
      << int(ProblemList::Threshold) << 40 << QStringList{"ÖSSZESEN: 1", "", "SOR SZÁMA: 2"}
      << "Küszöbszám feletti táblák listája /37/" << QStringList();
  // No count line and no entries when nothing is over the threshold.
  QTest::newRow("over the threshold, none") << hu << false << QStringList{"00:00:01,000;00:00:02,000;Hello"}
      << int(ProblemList::Threshold) << 40 << QStringList() << "Küszöbszám feletti táblák listája /37/"
      << QStringList{kNothing};
  // 1 s for 30 letters is 33 ms a letter, for 22 letters 45 ms; an empty text counts as none.
  const QStringList reading{"00:00:01,000;00:00:02,000;" + QString(15, 'a') + "|" + QString(15, 'b'),
                            "00:00:03,000;00:00:04,000;<i>" + QString(22, 'c') + "</i>",
                            "00:00:05,000;00:00:06,000;<b></b>|", "00:00:07,000;00:00:08,000;" + QString(19, 'd')};
  // At 40 ms, row 1 (33 ms a letter) and row 3 (tags and a break only) are listed; row 4, 19
  // letters in 1 s or about 52 ms each, is listed at neither setting.
  QTest::newRow("reading 40") << hu << false << reading << int(ProblemList::Reading) << 40
      << QStringList{"ÖSSZESEN: 2", "", "SOR SZÁMA: 1", "", "SOR SZÁMA: 3"}
      << "Kevés olvasási idejű táblák listázása: 40ms/kar." << QStringList();
  // Raising the value to 50 ms adds row 2 at 45 ms a letter.
  QTest::newRow("reading 50") << hu << false << reading << int(ProblemList::Reading) << 50
      << QStringList{"ÖSSZESEN: 3", "", "SOR SZÁMA: 1", "", "SOR SZÁMA: 2", "", "SOR SZÁMA: 3"}
      << "Kevés olvasási idejű táblák listázása: 50ms/kar." << QStringList();
  // The English heading has no closing dot.
  QTest::newRow("reading 50, English") << en << false << QStringList{reading[1]} << int(ProblemList::Reading) << 50
      << QStringList{"ALTOGETHER: 1", "", "LINE NO.: 1"} << "Listing tables of short reading time: 50ms/char"
      << QStringList();
  // 25 frames at 23,976 fps are 1,043 s: 30 letters need more than 1,2 s at 40 ms, 20 letters 0,8 s.
  QTest::newRow("reading, frames") << hu << true
      << QStringList{"0;25;" + QString(30, 'a'), "100;125;" + QString(20, 'b')} << int(ProblemList::Reading) << 40
      << QStringList{"ÖSSZESEN: 1", "", "SOR SZÁMA: 1"} << "Kevés olvasási idejű táblák listázása: 40ms/kar."
      << QStringList();
  // Rows 1 and 3 are listed, row 3 quoted with its tags; two words, an empty second line, a single
  // line and "a|b c|d" all stay out.
  QTest::newRow("one word in the second line") << hu << false
      << QStringList{"00:00:01,000;00:00:02,000;Hello|world", "00:00:03,000;00:00:04,000;Hello|big world",
                     "00:00:05,000;00:00:06,000;<i>Hello|world</i>", "00:00:07,000;00:00:08,000;Hello|",
                     "00:00:09,000;00:00:10,000;single", "00:00:11,000;00:00:12,000;a|b c|d"}
      << int(ProblemList::OneWord) << 40
      << QStringList{"", "SOR SZÁMA: 1", "A sor: Hello|world", "", "SOR SZÁMA: 3", "A sor: <i>Hello|world</i>"}
      << "\"A 2. sorban csak egy szó\" listázása" << QStringList();
  QTest::newRow("one word, English") << en << false << QStringList{"00:00:01,000;00:00:02,000;Hello|world"}
      << int(ProblemList::OneWord) << 40 << QStringList{"", "LINE NO.: 1", "The line: Hello|world"}
      << "List of only 1 word in 2nd line" << QStringList();
}

// Runs one row: fills the table, calls RunProblemList, checks list, heading, count and messages,
// then checks that the cues and the current row are left as they were.
void TestProblemLists::lists() {
  QFETCH(int, language);
  QFETCH(bool, frames);
  QFETCH(QStringList, cues);
  QFETCH(int, kind);
  QFETCH(int, readingMs);
  QFETCH(QStringList, list);
  QFETCH(QString, heading);
  QFETCH(QStringList, said);
  SetLanguage(language);
  SubtitleDocument doc;
  Fill(doc, cues, frames ? TimingMode::Frame : TimingMode::Time);
  // A stale line that no expected list contains, so the run must replace the list, not append to
  // it.
  doc.LBhiba = QStringList{"left over"};
  // One past the last row, a position Fill never sets, so the final check shows the run did not
  // move the current row.
  doc.setCurrentRow(doc.rowCount());
  FakeMessages messages;
  const ProblemListResult r = RunProblemList(doc, ProblemList(kind), readingMs, &messages);
  QCOMPARE(doc.LBhiba, list);
  QCOMPARE(r.headingText, heading);
  // The heading id, translated, must match the heading text up to " /", so the threshold suffix is
  // added after translation.
  QCOMPARE(Tx(r.heading), heading.section(QStringLiteral(" /"), 0, 0));
  // Each listed cue opens with exactly one empty line, so the count equals the number of empty
  // lines in the list.
  QCOMPARE(r.count, int(list.count(QString())));
  QCOMPARE(Said(messages), said);
  // Normalised fills in the missing text2 field, so this proves the run changed no cue.
  QCOMPARE(Rows(doc), Normalised(cues));
  QCOMPARE(doc.currentRow(), doc.rowCount());
}

// A new threshold re-marks every cue: the list follows it.
void TestProblemLists::thresholdChange() {
  SubtitleDocument doc;
  // 38 and 43 letters, both over 37, the threshold the heading shows when none has been set.
  Fill(doc, {"00:00:01,000;00:00:02,000;" + QString(38, 'x'), "00:00:03,000;00:00:04,000;" + QString(43, 'y')});
  // No message sink is passed here.
  QCOMPARE(RunProblemList(doc, ProblemList::Threshold, 40, nullptr).count, 2);
  // At 42 only the 43-letter row 2 is still over it; the count line and the heading follow the new
  // value.
  doc.ChangeThreshold(42);
  const ProblemListResult r = RunProblemList(doc, ProblemList::Threshold, 40, nullptr);
  QCOMPARE(doc.LBhiba, (QStringList{"ÖSSZESEN: 1", "", "SOR SZÁMA: 2"}));
  QCOMPARE(r.headingText, QStringLiteral("Küszöbszám feletti táblák listája /42/"));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestProblemLists)
#include "tst_problemlists.moc"
