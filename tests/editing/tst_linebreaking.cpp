// Line breaking, the basic-error formatting and full formatting: the text rules on strings, then
// the commands over small tables (rows after, times divided in integers, list, message, undo).
#include <QTest>

#include "editing/basicerrors.h"
#include "editing/fullformat.h"
#include "editing/linebreaking.h"
#include "editingfixture.h"
#include "model/cuemetrics.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Picks one of the four text functions; data rows store it as an int.
enum Rule { Balanced, Rebreak, Halve, Join };

// Returns whether the text changed: the break functions return a bool, while HalveRule and
// JoinShortRule return a count, so more than zero means changed; the threshold reaches only the
// first two.
bool ApplyRule(Rule rule, QString& t, int threshold) {
  switch (rule) {
    case Balanced: return BalancedBreak(t, threshold);
    case Rebreak: return RebreakJoined(t, threshold);
    case Halve: return HalveRule(t) > 0;
    case Join: return JoinShortRule(t) > 0;
  }
  // Reached only by an int outside the enum, which reports no change.
  return false;
}

// Letters a..z repeated, without spaces or marks: a text with nowhere to break.
QString Unbreakable(int n) {
  // 'a' + i % 26 cycles a..z, so Unbreakable(28) ends in "ab".
  QString s;
  for (int i = 0; i < n; ++i) s += QChar(u'a' + i % 26);
  return s;
}

}  // namespace

// Text rules on plain strings first, then the batch commands on small tables, checking the rows,
// show/hide list, list lines, messages and undo state.
class TestLineBreaking : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs before each test, because aggressiveMessages switches to English.
  void init() { SetLanguage(kHungarian); }

  // Each row names the rule, its threshold, and the text before and after.
  void textRules_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("threshold");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");  // equal to before: left alone
    // 50 characters, the comma at 26: the mark beats the spaces further from the middle.
    QTest::newRow("after the comma") << int(Balanced) << 37 << "Ez egy elég hosszú mondat, ami most itt eltörhető."
                                     << "Ez egy elég hosszú mondat,|ami most itt eltörhető.";
    // In 47 characters the break takes the space after "hogy", the 25th character, rather than the
    // comma at 19.
    QTest::newRow("nearer space first") << int(Balanced) << 37 << "Nem tudom pontosan, hogy ki volt az a férfi ott"
                                        << "Nem tudom pontosan, hogy|ki volt az a férfi ott";
    // With no mark in the text, the space nearest the middle is used.
    QTest::newRow("space at the middle") << int(Balanced) << 37 << "Ez egy nagyon hosszú sor amit el kell törni most"
                                         << "Ez egy nagyon hosszú sor|amit el kell törni most";
    // The dots give the space after them no preference, so the break lands nearer the middle.
    QTest::newRow("ellipsis is no mark") << int(Balanced) << 20 << "Aztán... talán majd holnap"
                                         << "Aztán... talán|majd holnap";
    // The break goes before the reply dash, so the dash opens the second line.
    QTest::newRow("reply dash starts the line") << int(Balanced) << 20 << "Jössz velem? - Nem most"
                                                << "Jössz velem?|- Nem most";
    // Two 40-letter words leave a line over 37 whichever way they are split, so the text is left
    // alone.
    QTest::newRow("too long for two lines") << int(Balanced) << 37 << Unbreakable(40) + " " + Unbreakable(40)
                                            << Unbreakable(40) + " " + Unbreakable(40);
    QTest::newRow("within the threshold") << int(Balanced) << 37 << "Rövid sor" << "Rövid sor";
    // The visible text is 14 long, but its only spaces are inside the tag, so there is nowhere to
    // break.
    QTest::newRow("never inside markup") << int(Balanced) << 12 << "<font color=\"#FF0000\">piros</font>xxxxxxxxx"
                                         << "<font color=\"#FF0000\">piros</font>xxxxxxxxx";
    // The break goes inside the font wrapper, and the tags stay around the whole text.
    QTest::newRow("font wrapper kept") << int(Balanced) << 10 << "<font color=\"#FF0000\">egy ketto harom</font>"
                                       << "<font color=\"#FF0000\">egy ketto|harom</font>";
    QTest::newRow("rebreak at the middle") << int(Rebreak) << 20 << "Ezt nem kellene megint elmondani"
                                           << "Ezt nem kellene|megint elmondani";
    // "Ezt nem kellene mostmegint elmondani" is 36 long; the nearest space to the middle is after
    // "kellene", at 16.
    QTest::newRow("rebreak searches outward") << int(Rebreak) << 20 << "Ezt nem kellene mostmegint elmondani"
                                              << "Ezt nem kellene|mostmegint elmondani";
    // Halve ignores the threshold column.
    QTest::newRow("halve at the middle") << int(Halve) << 37 << "Valami nagyon hosszú szöveg, amit meg kell felezni"
                                         << "Valami nagyon hosszú|szöveg, amit meg kell felezni";
    // 45 characters with the only middle space at position 22.
    QTest::newRow("halve 45") << int(Halve) << 37 << "abcdefghijklmnopqrstu abcdefghijklmnopqrstuvw"
                              << "abcdefghijklmnopqrstu|abcdefghijklmnopqrstuvw";
    // 20 + 1 + 16 = 37 characters, one short of the 38 halving needs.
    QTest::newRow("halve needs 38") << int(Halve) << 37 << Unbreakable(20) + " " + Unbreakable(16)
                                    << Unbreakable(20) + " " + Unbreakable(16);
    // A text that already has two lines is not halved again.
    QTest::newRow("halve leaves two lines") << int(Halve) << 37 << "Valami nagyon hosszú|szöveg, amit meg kell felezni"
                                            << "Valami nagyon hosszú|szöveg, amit meg kell felezni";
    // A 39-letter word would leave a line over 38, so nothing is halved.
    QTest::newRow("halve: no line over 38") << int(Halve) << 37 << Unbreakable(39) + " " + Unbreakable(10)
                                            << Unbreakable(39) + " " + Unbreakable(10);
    QTest::newRow("join") << int(Join) << 37 << "Hol vagy|most?" << "Hol vagy most?";
    // A line ending a sentence is not joined to the next.
    QTest::newRow("join: sentence end") << int(Join) << 37 << "Itt.|Ott." << "Itt.|Ott.";
    // Two dialogue lines stay apart.
    QTest::newRow("join: dialogue") << int(Join) << 37 << "- Igen|- Nem" << "- Igen|- Nem";
    // Leading dots do not count as a sentence end, so these lines are joined.
    QTest::newRow("join: ellipsis is no end") << int(Join) << 37 << "...és akkor|ment" << "...és akkor ment";
    // A line ending in a colon is not joined to the next.
    QTest::newRow("join: credit") << int(Join) << 37 << "Fordította:|Valaki" << "Fordította:|Valaki";
    // Joined, this would be 29 + 1 + 8 = 38 characters, so the break stays.
    QTest::newRow("join: too long") << int(Join) << 37 << "Ez a sor már túl hosszú ahhoz|hogy egy" << "Ez a sor már túl hosszú ahhoz|hogy egy";
    // One letter has no break to remove.
    QTest::newRow("join: one letter") << int(Join) << 37 << "a" << "a";
    QTest::newRow("empty") << int(Balanced) << 37 << "" << "";
  }
  // The changed flag must agree with whether the text differs.
  void textRules() {
    QFETCH(int, rule);
    QFETCH(int, threshold);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QString t = before;
    const bool changed = ApplyRule(Rule(rule), t, threshold);
    QCOMPARE(t, after);
    // The flag and the text must tell the same story.
    QCOMPARE(changed, before != after);
  }

  // DivisionPoint places a cut at a/b of the way from start to end, in integers.
  void divisionIsInteger_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<qint64>("x");
    // 10000 × 29 / 100 = 2900 exactly in integer arithmetic.
    QTest::newRow("0,29 is 29 %, not 28") << 0ll << 10000ll << 29ll << 100ll << false << 2900ll;
    // 1000 + 4000 × 2 / 5 = 2600.
    QTest::newRow("40 % of 4 s") << 1000ll << 5000ll << 2ll << 5ll << false << 2600ll;
    // 3000 × 1 / 100 = 30, raised to 500 so the first part lasts at least 0,5 s.
    QTest::newRow("first part at least 0,5 s") << 0ll << 3000ll << 1ll << 100ll << false << 500ll;
    // 3000 × 99 / 100 = 2970, lowered to 3000 − 500 = 2500.
    QTest::newRow("last part at least 0,5 s") << 0ll << 3000ll << 99ll << 100ll << false << 2500ll;
    // 900 ms cannot hold 0,5 s on both sides, so the plain 900 × 1 / 100 = 9 stays.
    QTest::newRow("too short for the minimum") << 0ll << 900ll << 1ll << 100ll << false << 9ll;
    // 50 × 1 / 10 = 5 frames, raised to 10 after the start, giving 110.
    QTest::newRow("frames: 10 each side") << 100ll << 150ll << 1ll << 10ll << true << 110ll;
    // With a zero whole the result is 500, the minimum after the start.
    QTest::newRow("empty whole") << 0ll << 3000ll << 5ll << 0ll << false << 500ll;
  }
  void divisionIsInteger() {
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(bool, frames);
    QFETCH(qint64, x);
    QCOMPARE(DivisionPoint(start, end, a, b, frames), x);
  }

  // Each row gives the table before and after, and the kind line the list must contain; an empty
  // kind means nothing is changed.
  void aggressive_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("kind");  // the "Javítás jellege" line of the list, or the unbreakable reason
    QTest::newRow("one line rebroken")
        << QStringList{"00:00:01,000;00:00:04,000;Ez egy elég hosszú mondat, ami most itt eltörhető."}
        << QStringList{"00:00:01,000;00:00:04,000;Ez egy elég hosszú mondat,|ami most itt eltörhető."}
        << "Javítás jellege: 1 soros";
    // 78 characters, split after the comma at 34: the first cue takes 43 % of the time.
    QTest::newRow("one line split in two")
        << QStringList{"00:00:10,000;00:00:13,000;Ez egy nagyon hosszú sor volt itt, amelyet két felirattáblára kell osztani ma."}
        << QStringList{"00:00:10,000;00:00:11,290;Ez egy nagyon hosszú sor volt itt,",
                       "00:00:11,290;00:00:13,000;amelyet két felirattáblára|kell osztani ma."}
        << "Javítás jellege: 1 soros";
    // An 80-letter text with no break point in 600 ms is left as it is, and the list carries this
    // reason line instead of a kind line.
    QTest::newRow("600 ms is not breakable")
        << QStringList{"00:00:01,000;00:00:01,600;" + Unbreakable(80)}
        << QStringList{"00:00:01,000;00:00:01,600;" + Unbreakable(80)}
        << "A kezdési idő és a befejezési idő különbsége kevesebb mint 0.5 mp!";
    // The cut is at the middle, and each part is wrapped in its own italic tags.
    QTest::newRow("italics kept on every part")
        << QStringList{"00:00:00,000;00:00:04,000;<i>Ez egy nagyon hosszú dőlt sor volt itt, amelyet két táblára kell osztani most.</i>"}
        << QStringList{"00:00:00,000;00:00:02,000;<i>Ez egy nagyon hosszú|dőlt sor volt itt,</i>",
                       "00:00:02,000;00:00:04,000;<i>amelyet két táblára|kell osztani most.</i>"}
        << "Javítás jellege: 1 soros";
    // The break moves from after "Ez" to near the middle of the joined text.
    QTest::newRow("two lines rebalanced")
        << QStringList{"00:00:01,000;00:00:04,000;Ez|egy nagyon hosszú második sor lett itt most"}
        << QStringList{"00:00:01,000;00:00:04,000;Ez egy nagyon hosszú|második sor lett itt most"}
        << "Javítás jellege: 2 soros";
    // Line 1 holds 52 of the 94 letters and blanks: 55 %.
    QTest::newRow("dialogue lines become two cues")
        << QStringList{"00:00:00,000;00:00:02,000;- Igen, ezt most nagyon jól megmondtad nekem barátom|- Nem, dehogy mondtam meg semmit sem neked"}
        << QStringList{"00:00:00,000;00:00:01,100;Igen, ezt most nagyon jól|megmondtad nekem barátom",
                       "00:00:01,100;00:00:02,000;Nem, dehogy mondtam|meg semmit sem neked"}
        << "Javítás jellege: 2 soros";
    // Three short lines become a single line.
    QTest::newRow("three short lines joined")
        << QStringList{"00:00:01,000;00:00:03,000;Egy|kettő|három"} << QStringList{"00:00:01,000;00:00:03,000;Egy kettő három"}
        << "Javítás jellege: 3 soros";
    // The first two lines are joined, and the third stays on its own line.
    QTest::newRow("three lines into two")
        << QStringList{"00:00:01,000;00:00:03,000;Ez az első sor|ez a második|és ez a harmadik"}
        << QStringList{"00:00:01,000;00:00:03,000;Ez az első sor ez a második|és ez a harmadik"}
        << "Javítás jellege: 3 soros";
    // A dialogue is never joined: the long first line is rebroken on its own and the two short
    // replies share the second cue (49 of 62 characters: 79 %).
    QTest::newRow("three lines, the first too long")
        << QStringList{"00:00:00,000;00:00:03,000;- Ez az első sor, ami nagyon hosszú lett itt most|- Igen|- Nem"}
        << QStringList{"00:00:00,000;00:00:02,370;- Ez az első sor, ami|nagyon hosszú lett itt most",
                       "00:00:02,370;00:00:03,000;- Igen|- Nem"}
        << "Javítás jellege: 3 soros";
    // Three fitting lines that cannot be joined: the cut follows the sentence end of line A
    // (23 of 53 letters: 43 %).
    QTest::newRow("three lines split at the sentence end")
        << QStringList{"00:00:00,000;00:00:03,000;- Egy kettő három négy.|- Öt hat hét nyolc kilenc|- Tíz"}
        << QStringList{"00:00:00,000;00:00:01,290;- Egy kettő három négy.",
                       "00:00:01,290;00:00:03,000;- Öt hat hét nyolc kilenc|- Tíz"}
        << "Javítás jellege: 3 soros";
    // Nothing needs changing, so the list stays empty and the "not found" message is shown.
    QTest::newRow("fitting lines left alone")
        << QStringList{"00:00:01,000;00:00:03,000;Rövid|sorok"} << QStringList{"00:00:01,000;00:00:03,000;Rövid|sorok"} << QString();
    // A four-line cue is skipped here even though it has a 50-letter line; SplitFourLineCues
    // handles such cues.
    QTest::newRow("four lines skipped")
        << QStringList{"00:00:01,000;00:00:03,000;" + Unbreakable(50) + "|b|c|d"}
        << QStringList{"00:00:01,000;00:00:03,000;" + Unbreakable(50) + "|b|c|d"} << QString();
    // The same 43 % in integers: 75 × 43 / 100 = 32 frames, so the cut is at 132.
    QTest::newRow("frame mode")
        << QStringList{"100;175;Ez egy nagyon hosszú sor volt itt, amelyet két felirattáblára kell osztani ma."}
        << QStringList{"100;132;Ez egy nagyon hosszú sor volt itt,", "132;175;amelyet két felirattáblára|kell osztani ma."}
        << "Javítás jellege: 1 soros";
  }
  // Runs AggressiveLineBreak on one row, then checks the rows, the show/hide list, the list or the
  // empty-run message, the heading and the undo state.
  void aggressive() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, kind);
    SubtitleDocument doc;
    // A first cue that starts with "00:" is written as time text; otherwise the frame base is
    // used.
    Fill(doc, before, before[0].startsWith(QLatin1String("00:")) ? TimingMode::Time : TimingMode::Frame);
    const BatchResult r = AggressiveLineBreak(doc);
    QCOMPARE(Rows(doc), Normalised(after));
    QString why;
    QVERIFY2(ShowHideMatches(doc, &why), qPrintable(why));
    if (kind.isEmpty()) {
      QVERIFY(doc.LBhiba.isEmpty());
      QCOMPARE(r.message, QStringList{"Nem találtam módosítandó táblát!"});
    } else {
      QVERIFY2(doc.LBhiba.contains(kind), qPrintable(doc.LBhiba.join(QLatin1Char('\n'))));
    }
    QCOMPARE(r.HeadingText(), QStringLiteral("Aggresszív sortörés"));
    // After the batch run, undo is not enabled.
    QVERIFY(!doc.undoEnabled());
  }

  // Three cues: one line rebroken, one unbreakable in 500 ms, and one three-line cue joined, so
  // the one-line and three-line counts are both 1.
  void aggressiveMessages() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:04,000;Ez egy elég hosszú mondat, ami most itt eltörhető.",
               "00:00:05,000;00:00:05,500;" + Unbreakable(80), "00:00:06,000;00:00:09,000;Egy|kettő|három"});
    BatchResult r = AggressiveLineBreak(doc);
    QCOMPARE(r.message, (QStringList{"Ennyi sort módosítottam:",
                                     "Egysoros: 1;       Kétsoros: 0;       Háromsoros: 1",
                                     "További információt a \"Lista\" box (F5) alatt találsz! De volt 1 darab nem törhető sor!"}));
    // The list of a split names the row, the kind, and both cues with their times.
    Fill(doc, {"00:00:10,000;00:00:13,000;Ez egy nagyon hosszú sor volt itt, amelyet két felirattáblára kell osztani ma."});
    AggressiveLineBreak(doc);
    QCOMPARE(doc.LBhiba, (QStringList{"", "SOR SZÁMA: 1", "Javítás jellege: 1 soros", "Miről:",
                                      "00:00:10,000-->00:00:13,000",
                                      "Ez egy nagyon hosszú sor volt itt, amelyet két felirattáblára kell osztani ma.",
                                      "Mire:", "00:00:10,000-->00:00:11,290", "Ez egy nagyon hosszú sor volt itt,",
                                      "00:00:11,290-->00:00:13,000", "amelyet két felirattáblára|kell osztani ma."}));
    // Only the unbreakable cue is left, so nothing is changed and the message names the one
    // unbreakable cue.
    Fill(doc, {"00:00:05,000;00:00:05,500;" + Unbreakable(80)});
    r = AggressiveLineBreak(doc);
    QCOMPARE(r.message, (QStringList{"Nem találtam módosítandó sort!", "De volt 1 darab nem törhető sor!"}));
    SetLanguage(kEnglish);
    // The same unchanged table, run again after switching to English.
    r = AggressiveLineBreak(doc);
    QCOMPARE(r.message, (QStringList{"Could not find lines to be modified!", "There was/were 1 unbreakable table(s)!"}));
    QCOMPARE(r.HeadingText(), QStringLiteral("Aggressive linebreak"));
  }

  // Every reapply ends and nothing is lost: the letters of the table survive a run.
  void aggressiveKeepsLetters() {
    SubtitleDocument doc;
    QStringList rows;
    // Thirty cues, 5 s apart, lasting 200 + i × 170 ms, with varied word counts and lengths,
    // commas, italics on every fourth and a break on every fifth.
    for (int i = 0; i < 30; ++i) {
      QString t;
      for (int w = 0; w < i % 17 + 1; ++w) t += Unbreakable(i % 11 + 1) + (w % 3 == 1 ? QStringLiteral(", ") : QStringLiteral(" "));
      if (i % 4 == 0) t = QStringLiteral("<i>") + t.trimmed() + QStringLiteral("</i>");
      if (i % 5 == 0) t.replace(10, 1, QStringLiteral("|"));
      rows << QStringLiteral("%1;%2;%3").arg(MsToTimeText(i * 5000), MsToTimeText(i * 5000 + 200 + i * 170), t);
    }
    Fill(doc, rows);
    // Visible letters of every row with spaces and breaks removed, since breaking may only move or
    // change those.
    auto letters = [](const SubtitleDocument& d) {
      QString all;
      for (int r = 1; r <= d.rowCount(); ++r) all += VisibleText(d.cds.Row(r).Szoveg);
      all.remove(QLatin1Char(' ')).remove(QLatin1Char('|'));
      return all;
    };
    const QString before = letters(doc);
    AggressiveLineBreak(doc);
    QCOMPARE(letters(doc), before);
    // No cut may put a start after its end.
    for (int r = 1; r <= doc.rowCount(); ++r)
      QVERIFY(TimeTextToMs(doc.cds.Row(r).Kezdes) <= TimeTextToMs(doc.cds.Row(r).Befejezes));
  }

  void fourLines() {
    SubtitleDocument doc;
    // Lines 1-2 hold 40 % of the 20 characters (with the separators): 1,6 s and 2,4 s.
    Fill(doc, {"00:00:01,000;00:00:05,000;abc|defg|hijkl|mnopq;second", "00:00:06,000;00:00:07,000;a|b|c|d|e"});
    // The five-line cue is left alone, and text2 stays with the first part.
    const BatchResult r = SplitFourLineCues(doc);
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,600;abc|defg;second", "00:00:02,600;00:00:05,000;hijkl|mnopq",
                                    "00:00:06,000;00:00:07,000;a|b|c|d|e"}));
    QCOMPARE(r.message, (QStringList{"Ennyi sort módosítottam: 1", "További információt a \"Lista\" box (F5) alatt találsz!"}));
    QCOMPARE(r.HeadingText(), QStringLiteral("4 soros táblák törése"));
    // Row 1's stored duration is kept in step with its new times.
    QCOMPARE(doc.cds.Row(1).Duration, QStringLiteral("1,600"));
    QVERIFY(!doc.undoEnabled());
    // A two-line cue gives the "not found" message.
    Fill(doc, {"00:00:01,000;00:00:05,000;a|b"});
    QCOMPARE(SplitFourLineCues(doc).message, QStringList{"Nem találtam módosítandó táblát!"});
  }

  // Each command is recorded as one change, so two reverts undo the join and then the halving.
  void halveAndJoinAreUndoable() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:02,000;abcdefghijklmnopqrstu abcdefghijklmnopqrstuvw", "00:00:03,000;00:00:04,000;Hol vagy|most?"});
    BatchResult r = HalveLongLines(doc);
    QCOMPARE(r.message, (QStringList{"Ennyit találtam: 1", "További információt a \"Lista\" box (F5) alatt találsz!"}));
    // The heading carries the letter range halving covers.
    QCOMPARE(r.HeadingText(), QStringLiteral("Felirattábla-felezés /38-72 betű/:"));
    r = JoinShortLines(doc);
    // Only "Hol vagy|most?" is joined, because the halved row ends its first line without a mark.
    QCOMPARE(r.count, 1);
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,000;abcdefghijklmnopqrstu|abcdefghijklmnopqrstuvw",
                                    "00:00:03,000;00:00:04,000;Hol vagy most?"}));
    QVERIFY(doc.RevertLastChange());
    QVERIFY(doc.RevertLastChange());
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,000;abcdefghijklmnopqrstu abcdefghijklmnopqrstuvw",
                                    "00:00:03,000;00:00:04,000;Hol vagy|most?"}));
  }

  // The hungarian flag switches on the rules that apply only to Hungarian text.
  void basicErrors_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("hungarian");
    QTest::newRow("space before ?") << "Hello ?" << "Hello?" << true;
    // After a dash, the space before the question mark is kept.
    QTest::newRow("dash keeps it") << "- ?" << "- ?" << true;
    QTest::newRow("Dr") << "Dr Smith" << "Dr. Smith" << true;
    QTest::newRow("mr.") << "mr. Jones" << "Mr. Jones" << true;
    QTest::newRow("four dots") << "Várj...." << "Várj..." << true;
    QTest::newRow("two dots") << "Várj.." << "Várj..." << true;
    QTest::newRow("ellipsis sign") << "Várj\u2026" << "Várj..." << true;
    QTest::newRow("hogy moves up") << "Nem tudom|hogy miért nem jössz velünk" << "Nem tudom hogy|miért nem jössz velünk" << true;
    // The "hogy" move does not apply when the flag is off.
    QTest::newRow("hogy stays in English") << "Nem tudom|hogy miért nem jössz velünk" << "Nem tudom|hogy miért nem jössz velünk" << false;
    QTest::newRow("italic runs merge") << "<i>Egy</i> <i>kettő</i>" << "<i>Egy kettő</i>" << true;
    QTest::newRow("curly quotes") << "\u201CIgen\u201D, it\u2019s" << "\"Igen\", it's" << true;
    QTest::newRow("every occurrence") << "Mi ? Ki ? Hol !" << "Mi? Ki? Hol!" << true;
    QTest::newRow("misspellings") << "Mindíg elöbb" << "Mindig előbb" << true;
    QTest::newRow("glued ellipsis") << "Nos...igen" << "Nos... igen" << true;
    // A leading ellipsis is removed.
    QTest::newRow("leading ellipsis") << "...és aztán" << "és aztán" << true;
    QTest::newRow("broken closing tag") << "<i>Igen{/i>" << "<i>Igen</i>" << true;
    // The script and the line it was on are removed.
    QTest::newRow("script removed") << "Jó|<script>alert(1)</script>" << "Jó" << true;
    // A lone "a" at the end of the first line moves down to the second.
    QTest::newRow("a moves down") << "Ez egy nagyon hosszú sor és a|kurta" << "Ez egy nagyon hosszú sor és|a kurta" << true;
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("one letter") << "x" << "x" << true;
  }
  // Applies the rules to one text; every change must come with one recorded step, and none of
  // these texts asks for its cue to be deleted.
  void basicErrors() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, hungarian);
    QString t = before;
    const BasicErrorOutcome o = BasicErrorRules(t, hungarian);
    QCOMPARE(t, after);
    QCOMPARE(o.changes > 0, before != after);
    QCOMPARE(int(o.steps.size()), o.changes);
    QVERIFY(!o.deleteCue);
  }

  // Two cues are deleted; the list names the script cue as row 2 because the "* *" cue before it
  // is already gone, and its text is emptied before it is deleted.
  void basicErrorsCommand() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:02,000;Hello ?", "00:00:03,000;00:00:04,000;* *", "00:00:05,000;00:00:06,000;<script>x</script>",
               "00:00:07,000;00:00:08,000;Jó"});
    const BatchResult r = FormatBasicErrors(doc);
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,000;Hello?", "00:00:07,000;00:00:08,000;Jó"}));
    QCOMPARE(r.message, (QStringList{"Ennyit találtam: 3", "További információt a \"Lista\" box (F5) alatt találsz!"}));
    QCOMPARE(r.HeadingText(), QStringLiteral("Alaphibák formázása"));
    QCOMPARE(doc.LBhiba, (QStringList{"", "SOR SZÁMA: 1", "Hello ?   :Miről", "Hello?   :Mire", "", "SOR SZÁMA: 2",
                                      "Törölve: * *", "", "SOR SZÁMA: 2", "<script>x</script>   :Miről", "   :Mire", "",
                                      "SOR SZÁMA: 2", "Törölve: <script>x</script>"}));
    QString why;
    QVERIFY2(ShowHideMatches(doc, &why), qPrintable(why));
    QVERIFY(!doc.undoEnabled());
  }

  // Full formatting with empty options on three cues: a labelled long line, an overlapping short
  // cue, and a sound note.
  void fullFormatting() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:04,000;JOHN: Nem tudom pontosan ,hogy ki volt az a férfi ott",
               "00:00:03,500;00:00:03,700;Hol vagy|most ?", "00:00:06,000;00:00:07,000;(door slams)"});
    // The empty braces pass no options.
    const BatchResult r = FullFormatting(doc, {});
    QCOMPARE(r.HeadingText(), QStringLiteral("Teljes formázás"));
    // Full formatting shows no message of its own.
    QVERIFY(r.message.isEmpty());
    // The label goes, and so does the dash it leaves on a cue without a reply; the overlap repair
    // moves the second cue behind the first and the lengthening takes it to 0,75 s.
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:04,000;Nem tudom pontosan , hogy|ki volt az a férfi ott",
                                    "00:00:04,001;00:00:04,751;Hol vagy most?"}));
    // The logs of the text steps are collected in order, the lengthening's last; the overlap
    // check's own list is not among them.
    const QString log = doc.LBhiba.join(QLatin1Char('\n'));
    QVERIFY2(log.contains(QStringLiteral("Javítás jellege: 1 soros")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("Törölve: (door slams)")), qPrintable(log));
    QVERIFY2(log.indexOf(QStringLiteral("Törölve:")) < log.indexOf(QStringLiteral("Javítás jellege")), qPrintable(log));
    QVERIFY2(log.endsWith(QStringLiteral("0,75 mp-re állítás")), qPrintable(log));
    QVERIFY2(!log.contains(QStringLiteral("átfed")), qPrintable(log));
    // Undo stays off after the run, while saving is on because rows changed.
    QVERIFY(!doc.undoEnabled());
    QVERIFY(doc.saveEnabled());
  }
};

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(TestLineBreaking)
#include "tst_linebreaking.moc"
