// Text clean-up and sound-word removal: each rule on strings (text before, text after, count),
// then the operations over a table: the rows left, the list entries, the message and undo.
#include <QTest>

#include "editingfixture.h"
#include "editing/soundwords.h"
#include "editing/textcleanup.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Picks the rule that Apply runs. The table stores it as an int column, so the casts in rules_data
// and rules must use this same order.
enum Rule { LtoI_, Accents, Lower, Upper, Before, After, Dash, DashProb, Note, Breaks, Sound, SoundExtra };

// Runs one rule on t in place and returns its count. DashProb returns the sum of its two counts.
// The two sound rules return their SoundOutcome cast to int, so their rows hold 0 to 3. Any value
// outside the enum gives -1.
int Apply(Rule rule, QString& t) {
  // Only the sound rules use this out flag, and its value is never checked here.
  bool dashEnd = false;
  switch (rule) {
    case LtoI_: return LtoIRule(t);
    case Accents: return RemoveAccentsRule(t);
    case Lower: return LowerCaseRule(t);
    case Upper: return UpperCaseRule(t);
    case Before: return NoSpaceBeforeMarksRule(t);
    case After: return SpaceAfterMarksRule(t);
    case Dash: return SpaceAfterDashRule(t);
    case DashProb: {
      const DashCounts c = DashProblemsRule(t);
      // Only the total is compared, so the table does not show which of the two counts a change is
      // added to.
      return c.first + c.second;
    }
    case Note: return MusicNoteRule(t);
    case Breaks: return StrayBreaksRule(t);
    case Sound: return int(SoundWordRule(t, false, &dashEnd));
    // The true flag widens the rule. Rows "extra short label" and "extra round inside" show it
    // also removes a mixed-case label such as "Tom:" and round brackets inside the text, which the
    // plain rule leaves alone.
    case SoundExtra: return int(SoundWordRule(t, true, &dashEnd));
  }
  return -1;
}

}  // namespace

class TestTextCleanup : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The whole class runs in Hungarian, because the batch messages and list entries below are
  // compared as Hungarian text.
  void initTestCase() { SetLanguage(kHungarian); }

  void rules_data() {
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("count");  // sound rules: the outcome (0 none, 1 modified, 2 delete, 3 critical)
    // A "|" in these strings is a line break, as the stray-breaks rows show. Each line here starts
    // with a lone l, so the count is 2; the l inside "help" and "he'll" is not touched.
    QTest::newRow("l to I") << int(LtoI_) << "l'm here|l think so" << "I'm here|I think so" << 2;
    QTest::newRow("l inside words") << int(LtoI_) << "help, he'll go" << "help, he'll go" << 0;
    // Four letters carry accents (á, é, Ő, Ü), so the count is 4.
    QTest::newRow("accents") << int(Accents) << "kávé ŐRÜLT" << "kave ORULT" << 4;
    QTest::newRow("lower") << int(Lower) << "<I>ÁLMOS</I>" << "<i>álmos</i>" << 7;
    // Same idea the other way round: i, á, l, m, o, s, ű and i make 8.
    QTest::newRow("upper") << int(Upper) << "<i>álmos ű</i>" << "<I>ÁLMOS Ű</I>" << 8;
    QTest::newRow("space before ?") << int(Before) << "Mi ez ?" << "Mi ez?" << 1;
    QTest::newRow("ellipsis keeps space") << int(Before) << "Várj ..." << "Várj ..." << 0;
    // A no-break space before the mark is removed like a normal space. There are two marks, so the
    // count is 2.
    QTest::newRow("no-break space and !") << int(Before) << "Jó\u00A0! Most !" << "Jó! Most!" << 2;
    // Each of ".", "," and "!" gets one space after it, so the count is 3.
    QTest::newRow("space after marks") << int(After) << "Igen.Nem,most!Jó" << "Igen. Nem, most! Jó" << 3;
    // A comma between digits and the dots in a run of capitals do not get a space.
    QTest::newRow("numbers and abbreviations") << int(After) << "3,5 U.S.A" << "3,5 U.S.A" << 0;
    QTest::newRow("address") << int(After) << "lásd www.tivra, a.b@c" << "lásd www.tivra, a.b@c" << 0;
    QTest::newRow("dash space") << int(Dash) << "-Igen|-Nem" << "- Igen|- Nem" << 2;
    QTest::newRow("dash inside word") << int(Dash) << "jó-e|x-y" << "jó-e|x-y" << 0;
    QTest::newRow("lone dash") << int(DashProb) << "- Egyedül vagyok" << "Egyedül vagyok" << 1;
    QTest::newRow("italic lone dash") << int(DashProb) << "<i>- Egyedül</i>" << "<i>Egyedül</i>" << 1;
    QTest::newRow("dash at line end") << int(DashProb) << "Hello. -|Hi" << "Hello.|- Hi" << 1;
    // The same text gives 2 under the Dash rule but only 1 here, so this rule counts a row once,
    // not once per line.
    QTest::newRow("dash without space") << int(DashProb) << "-Igen|-Nem" << "- Igen|- Nem" << 1;
    QTest::newRow("second line dash") << int(DashProb) << "- Igen|-Nem" << "- Igen|- Nem" << 1;
    // Dialogue that is already spaced correctly counts 0 and stays as it is.
    QTest::newRow("dialogue left alone") << int(DashProb) << "- Igen|- Nem" << "- Igen|- Nem" << 0;
    // Each of the two three-character sequences becomes one "*", so the count is 2.
    QTest::newRow("music note") << int(Note) << QStringLiteral("\u00E2\u2122\u015E la \u00E2\u2122\u015E") << "* la *" << 2;
    // A leading, a doubled and a trailing break are each removed: 3 in all.
    QTest::newRow("stray breaks") << int(Breaks) << "|Szia||Hello|" << "Szia|Hello" << 3;
    QTest::newRow("only a break") << int(Breaks) << "|" << "" << 1;
    // A speaker label in capitals becomes "- ". Outcome 1 means the text was modified.
    QTest::newRow("speaker") << int(Sound) << "JOHN: Hello" << "- Hello" << 1;
    QTest::newRow("speaker line 2") << int(Sound) << "Hello|MARY: Hi" << "Hello|- Hi" << 1;
    QTest::newRow("italic speaker") << int(Sound) << "<i>JOHN: Hello</i>" << "<i>- Hello</i>" << 1;
    // A label that is not all capitals, and a time (next row), are left in place and reported as
    // critical (3).
    QTest::newRow("not capitals") << int(Sound) << "John: Hello" << "John: Hello" << 3;
    QTest::newRow("a time") << int(Sound) << "10:30 today" << "10:30 today" << 3;
    QTest::newRow("MAN 1") << int(Sound) << "MAN 1: Run!" << "- Run!" << 1;
    // A lowercase l among capitals still counts as a capital label.
    QTest::newRow("OCR l") << int(Sound) << "NlCK: Go" << "- Go" << 1;
    // A text that is only a sound description is emptied, with outcome 2 (delete).
    QTest::newRow("bracket alone") << int(Sound) << "(door slams)" << "" << 2;
    QTest::newRow("bracket first") << int(Sound) << "(sighs) I know" << "I know" << 1;
    QTest::newRow("bracket last") << int(Sound) << "I know (sighs)" << "I know" << 1;
    QTest::newRow("dashed bracket") << int(Sound) << "- (laughs) Yes|- No" << "- Yes|- No" << 1;
    QTest::newRow("square alone") << int(Sound) << "[music]" << "" << 2;
    QTest::newRow("square inside") << int(Sound) << "Wait [beep] here" << "Wait here" << 1;
    QTest::newRow("italic bracket") << int(Sound) << "<i>(music)</i>" << "" << 2;
    QTest::newRow("extra short label") << int(SoundExtra) << "Tom: Hi" << "Hi" << 1;
    QTest::newRow("extra round inside") << int(SoundExtra) << "Wait (beep) here" << "Wait here" << 1;
    QTest::newRow("basic keeps round inside") << int(Sound) << "Wait (beep) here" << "Wait (beep) here" << 0;
    // Only the text up to the bracket run is removed here; the trailing "[[[" is left and the
    // outcome is 1.
    QTest::newRow("unclosed bracket") << int(Sound) << "((((:[[[" << "[[[" << 1;
  }
  // The rule runs on a copy of before, and the count is compared before the text.
  void rules() {
    QFETCH(int, rule);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, count);
    QString t = before;
    QCOMPARE(Apply(Rule(rule), t), count);
    QCOMPARE(t, after);
  }

  // A text far past 255 characters is handled whole: the change at its far end is made and
  // nothing is cut.
  void longText() {
    QString t = QString(300, QLatin1Char('x')) + QStringLiteral(" (sighs)");
    bool dashEnd = false;
    QCOMPARE(SoundWordRule(t, false, &dashEnd), SoundOutcome::Modified);
    QCOMPARE(t, QString(300, QLatin1Char('x')));
    QString u = QString(300, QLatin1Char('y')) + QStringLiteral("Mi ez ?");
    QCOMPARE(NoSpaceBeforeMarksRule(u), 1);
    // 300 letters plus "Mi ez?" make 306, so the removed space is the only change.
    QCOMPARE(u.size(), 306);
  }

  void duplicatesCollapse() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:02,000;A", "00:00:01,000;00:00:02,000;A", "00:00:01,000;00:00:02,000;A",
               "00:00:03,000;00:00:04,000;B"});
    // Three identical rows collapse to one, so 2 are deleted.
    const BatchResult r = DeleteDuplicates(doc);
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,000;A", "00:00:03,000;00:00:04,000;B"}));
    QCOMPARE(r.deleted, 2);
    QCOMPARE(r.message, QStringList{QStringLiteral("Ennyi üres sort töröltem: 2")});
    // Each deleted row adds a group to the list: a blank line, the row number, the times, the
    // text, the reason and another blank line.
    QCOMPARE(doc.LBhiba.mid(0, 6), (QStringList{QString(), QStringLiteral("SOR SZÁMA: 2"),
                                                  QStringLiteral("00:00:01,000-->00:00:02,000"), QStringLiteral("A"),
                                                  QStringLiteral("Dupla felirattábla miatt: felirattábla törlése"),
                                                  QString()}));
    QString why;
    // ShowHideMatches puts its reason into why, and QVERIFY2 prints it on failure.
    QVERIFY2(ShowHideMatches(doc, &why), qPrintable(why));
    // Undo through the change log brings both rows back (the log puts undeleted rows last).
    while (doc.RevertLastChange()) {
    }
    QCOMPARE(doc.rowCount(), 4);
    // Rows 4 and 3 are the two restored copies. Both texts are "A", so together they read "AA".
    QCOMPARE(doc.cds.Get(4, Field::Szoveg) + doc.cds.Get(3, Field::Szoveg), QStringLiteral("AA"));
    SubtitleDocument single;
    Fill(single, {"00:00:01,000;00:00:02,000;A"});
    // A lone row has no duplicate, so nothing is deleted.
    QCOMPARE(DeleteDuplicates(single).deleted, 0);
    QCOMPARE(single.rowCount(), 1);
  }

  void emptyCuesAndSoundWordsDeleteInOnePass() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:02,000;", "00:00:03,000;00:00:04,000;B", "00:00:05,000;00:00:06,000;",
               "00:00:07,000;00:00:08,000;C"});
    BatchResult r = DeleteEmptyCues(doc);
    QCOMPARE(r.deleted, 2);
    QCOMPARE(Rows(doc), Normalised({"00:00:03,000;00:00:04,000;B", "00:00:07,000;00:00:08,000;C"}));
    // The second deleted cue is listed under the number it had after the first one went.
    QVERIFY(doc.LBhiba.contains(QStringLiteral("SOR SZÁMA: 2      Idő: 00:00:05,000-->00:00:06,000")));
    QString why;
    QVERIFY2(ShowHideMatches(doc, &why), qPrintable(why));

    Fill(doc, {"00:00:01,000;00:00:02,000;(door slams)", "00:00:03,000;00:00:04,000;[music]",
               "00:00:05,000;00:00:06,000;JOHN: Hi", "00:00:07,000;00:00:08,000;John: Hi"});
    r = RemoveSoundWords(doc, false);
    QCOMPARE(Rows(doc), Normalised({"00:00:05,000;00:00:06,000;- Hi", "00:00:07,000;00:00:08,000;John: Hi"}));
    // The count of 3 includes the two deleted bracket rows and the changed label. "John: Hi" stays
    // as a critical row.
    QCOMPARE(r.count, 3);
    QCOMPARE(r.critical, 1);
    QCOMPARE(r.message.value(0), QStringLiteral("Ennyi sort módosítottam: 3"));
    QCOMPARE(r.message.value(1), QStringLiteral("Ennyi kritikus sort találtam: 1"));
    QVERIFY(doc.LBhiba.contains(QStringLiteral("Törölve: [music]")));
    QVERIFY(doc.LBhiba.contains(QStringLiteral("Kritikus sor: John: Hi")));
    // After sound-word removal, undo is expected to be off while save is on.
    QVERIFY(!doc.undoEnabled());
    QVERIFY(doc.saveEnabled());
    QVERIFY2(ShowHideMatches(doc, &why), qPrintable(why));
  }

  void dashProblemsOnSecondText() {
    SubtitleDocument doc;
    // The trailing true adds a second text column, filled from the part after the second ";".
    Fill(doc, {"00:00:01,000;00:00:02,000;- Egy;- Kettő", "00:00:03,000;00:00:04,000;B;-X|-Y"}, TimingMode::Time, true);
    const BatchResult r = DashProblems(doc, TextColumn::Second);
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,000;- Egy;Kettő", "00:00:03,000;00:00:04,000;B;- X|- Y"}));
    // The message shows the rule's two counts as first+second.
    QCOMPARE(r.message.value(0), QStringLiteral("Ennyit találtam: 2+0"));
    QVERIFY(doc.LBhiba.contains(QStringLiteral("- Kettő   :Miről")));
  }

  void messagesWhenNothingFound() {
    SubtitleDocument doc;
    Fill(doc, {"00:00:01,000;00:00:02,000;Semmi"});
    QCOMPARE(LtoI(doc).message, QStringList{QStringLiteral("Nem találtam módosítandó táblát!")});
    QCOMPARE(DeleteEmptyCues(doc).message, QStringList{QStringLiteral("Nem volt üres sor!")});
    QCOMPARE(DeleteStrayBreaks(doc).message, QStringList{QStringLiteral("Nincs találat!")});
    QCOMPARE(MusicNoteToStar(doc).message, QStringList{QStringLiteral("Nem találtam ilyen sort!")});
    QCOMPARE(RemoveSoundWords(doc, true).message, QStringList{QStringLiteral("Nem találtam módosítandó táblát!")});
    // None of these operations found anything, so the document stays unmodified.
    QVERIFY(!doc.saveEnabled());
  }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestTextCleanup)
#include "tst_textcleanup.moc"
