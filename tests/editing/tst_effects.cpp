// Typewriter and karaoke effects: the step texts of a cue text, the rows they become in a table
// (times, placement, the stored end of the last step), texts without letters, frame mode and undo.
#include <QTest>

#include "editingfixture.h"
#include "editing/effects.h"
#include "model/cuemetrics.h"
#include "model/undo.h"

using namespace tivra;
using namespace tivra::test;

namespace {
// The opening tag Karaoke writes for "FF0000"; the tests swap it and "</font>" for brackets to
// keep the expected steps short.
const QString kRed = QStringLiteral("<font color=\"#FF0000\">");
}

// Checks the step texts on their own, then the rows Typewriter and Karaoke write into a table.
class TestEffects : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Set once, before the first test of the class.
  void initTestCase() { SetLanguage(kHungarian); }

  // Each step adds one visible letter: a break joins the next letter's step, an opening tag goes
  // with the letter after it, and a closing tag appears only at the last step; texts with no
  // letters give no steps.
  void texts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("typewriter");
    QTest::addColumn<QStringList>("karaoke");  // "[" and "]" stand for the colour's opening and closing tags
    QTest::newRow("plain") << "abc" << QStringList{"a", "ab", "abc"} << QStringList{"[a]bc", "[ab]c", "[abc]"};
    QTest::newRow("break is no step") << "ab|cd" << QStringList{"a", "ab", "ab|c", "ab|cd"}
                                      << QStringList{"[a]b|cd", "[ab]|cd", "[ab|c]d", "[ab|cd]"};
    QTest::newRow("italic goes with letters") << "<i>ab</i>" << QStringList{"<i>a", "<i>ab</i>"}
                                              << QStringList{"[<i>a]b</i>", "[<i>ab]</i>"};
    QTest::newRow("tag in the middle") << "a<b>c</b>" << QStringList{"a", "a<b>c</b>"}
                                       << QStringList{"[a]<b>c</b>", "[a<b>c]</b>"};
    QTest::newRow("alignment block") << "{\\an8}xy" << QStringList{"{\\an8}x", "{\\an8}xy"}
                                     << QStringList{"[{\\an8}x]y", "[{\\an8}xy]"};
    QTest::newRow("unclosed angle is a letter") << "a<b" << QStringList{"a", "a<", "a<b"}
                                                << QStringList{"[a]<b", "[a<]b", "[a<b]"};
    QTest::newRow("tags only") << "<i></i>" << QStringList{} << QStringList{};
    QTest::newRow("empty") << "" << QStringList{} << QStringList{};
  }
  void texts() {
    QFETCH(QString, text);
    QFETCH(QStringList, typewriter);
    QFETCH(QStringList, karaoke);
    QCOMPARE(TypewriterTexts(text), typewriter);
    QStringList k = KaraokeTexts(text, QStringLiteral("FF0000"));
    for (QString& s : k) s.replace(kRed, QStringLiteral("[")).replace(QStringLiteral("</font>"), QStringLiteral("]"));
    QCOMPARE(k, karaoke);
    // EffectLetters must equal the number of typewriter steps.
    QCOMPARE(EffectLetters(text), int(typewriter.size()));
  }

  // On texts of up to five lines with the usual tags, the letters are the visible ones the line
  // measuring counts.
  void lettersAsMeasured() {
    for (const QString& t : {QStringLiteral("Hello|world"), QStringLiteral("<i>Hi</i> <b>x</b>|- Yes"),
                             QStringLiteral("<font color=\"#00FF00\">zöld</font>"), QStringLiteral("{\\an8}a|b|c")}) {
      // MeasureLines gives five line lengths in L, and their sum must equal the letter count.
      const LineLengths l = MeasureLines(t);
      QCOMPARE(EffectLetters(t), l.L[0] + l.L[1] + l.L[2] + l.L[3] + l.L[4]);
    }
  }

  void table_data() {
    QTest::addColumn<QStringList>("cues");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("karaoke");
    QTest::addColumn<QStringList>("after");
    const QString tail = QStringLiteral("00:00:09,000;00:00:10,000;next");
    // Five letters in 1000 ms give 200 ms a step; text2 stays on the first step only, and the
    // following cue is untouched.
    QTest::newRow("five letters, 1000 ms, mid-table")
        << QStringList{"00:00:01,000;00:00:02,000;abcde;second", tail} << false << 1 << false
        << QStringList{"00:00:01,000;00:00:01,200;a;second", "00:00:01,200;00:00:01,400;ab", "00:00:01,400;00:00:01,600;abc",
                       "00:00:01,600;00:00:01,800;abcd", "00:00:01,800;00:00:02,000;abcde", tail};
    // 1003 ms over five letters is 200 ms a step in integers; the remaining 3 ms go to the last
    // step, which ends at the stored 2,003.
    QTest::newRow("1003 ms: the last step still ends at the stored end")
        << QStringList{"00:00:01,000;00:00:02,003;ab|cde"} << false << 1 << false
        << QStringList{"00:00:01,000;00:00:01,200;a", "00:00:01,200;00:00:01,400;ab", "00:00:01,400;00:00:01,600;ab|c",
                       "00:00:01,600;00:00:01,800;ab|cd", "00:00:01,800;00:00:02,003;ab|cde"};
    QTest::newRow("karaoke too") << QStringList{"00:00:01,000;00:00:02,003;abcde"} << false << 1 << true
                                 << QStringList{"00:00:01,000;00:00:01,200;[a]bcde", "00:00:01,200;00:00:01,400;[ab]cde",
                                                "00:00:01,400;00:00:01,600;[abc]de", "00:00:01,600;00:00:01,800;[abcd]e",
                                                "00:00:01,800;00:00:02,003;[abcde]"};
    // Fifty frames over five letters make 10 frames a step; row 1 before it is left as it was.
    QTest::newRow("frames: 100-150, five letters")
        << QStringList{"0;50;x", "100;150;abcde"} << true << 2 << false
        << QStringList{"0;50;x", "100;110;a", "110;120;ab", "120;130;abc", "130;140;abcd", "140;150;abcde"};
    // Three letters in 900 ms give 300 ms a step, the tags not counted.
    QTest::newRow("markup does not lengthen the run")
        << QStringList{"00:00:01,000;00:00:01,900;<i>abc</i>"} << false << 1 << false
        << QStringList{"00:00:01,000;00:00:01,300;<i>a", "00:00:01,300;00:00:01,600;<i>ab",
                       "00:00:01,600;00:00:01,900;<i>abc</i>"};
    // Nothing is written, so no row changes and saving stays off.
    QTest::newRow("no letters: unchanged") << QStringList{"00:00:01,000;00:00:02,000;<i></i>", tail} << false << 1 << false
                                           << QStringList{"00:00:01,000;00:00:02,000;<i></i>", tail};
  }
  void table() {
    QFETCH(QStringList, cues);
    QFETCH(bool, frames);
    QFETCH(int, row);
    QFETCH(bool, karaoke);
    QFETCH(QStringList, after);
    SubtitleDocument doc;
    Fill(doc, cues, frames ? TimingMode::Frame : TimingMode::Time);
    const QStringList before = Rows(doc);
    // Both return the number of rows written.
    const int written = karaoke ? Karaoke(doc, row, QStringLiteral("FF0000")) : Typewriter(doc, row);
    QStringList rows = Rows(doc);
    for (QString& s : rows) s.replace(kRed, QStringLiteral("[")).replace(QStringLiteral("</font>"), QStringLiteral("]"));
    QCOMPARE(rows, Normalised(after));
    CHECK_SHOWHIDE(doc);
    // Saving is enabled exactly when at least one row was written.
    QCOMPARE(doc.saveEnabled(), written > 0);
    // Each written row is one change: as many undos give the table back.
    for (int i = 0; i < written; ++i) QVERIFY(Undo(doc, nullptr));
    QCOMPARE(Rows(doc), before);
  }

  void marksFollowTheSteps() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:05,000;a|b|c"});
    // Before the run, the single cue has three lines, so the count is 1.
    QCOMPARE(doc.manyLineCount(), 1);
    Typewriter(doc, 1);
    // "a", "a|b" and "a|b|c": only the last has three lines.
    QCOMPARE(doc.rowCount(), 3);
    QCOMPARE(doc.manyLineCount(), 1);
    // The third-line field of row 3, the last step, holds "t".
    QCOMPARE(doc.cds.Get(3, Field::sor3), QStringLiteral("t"));
  }
};

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestEffects)
#include "tst_effects.moc"
