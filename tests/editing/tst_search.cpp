// Search, replace and jump: the match rules on strings, the three searches over a table (rows
// reached, messages), replace all (texts after, count, change-log entries, termination, undo) and
// the jumps to a cue number or a time.
#include <QTest>

#include "editingfixture.h"
#include "editing/search.h"
#include "model/messagetemplates.h"
#include "model/undo.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Reads the main text of every row in order, from row 1 to rowCount(), so the result lines up
// index for index with the list given to Table and can be compared with it after an edit.
QStringList Texts(const SubtitleDocument& doc) {
  QStringList out;
  for (int r = 1; r <= doc.rowCount(); ++r) out << doc.cds.Get(r, Field::Szoveg);
  return out;
}

// Builds one "start;end;text" cue per text, starting at 10 + 2i seconds and ending at 11 + 2i
// seconds plus 500 ms, with both second fields zero-padded to two digits. For i = 2 that gives
// 00:00:14,000;00:00:15,500, which are the times listSearch expects for its third row.
QStringList Table(const QStringList& texts) {
  QStringList cues;
  for (int i = 0; i < texts.size(); ++i)
    cues << QStringLiteral("00:00:%1,000;00:00:%2,500;%3").arg(10 + 2 * i, 2, 10, QLatin1Char('0')).arg(11 + 2 * i, 2, 10, QLatin1Char('0')).arg(texts[i]);
  return cues;
}

// Turns the flag letters of the data tables into a MatchRule. The letters c, w, b and s each
// switch on one option. Any other letter, q included, is ignored here.
MatchRule Rule(const QString& flags) {
  MatchRule r;
  r.caseSensitive = flags.contains(QLatin1Char('c'));
  r.wholeWord = flags.contains(QLatin1Char('w'));
  r.ignoreBreaks = flags.contains(QLatin1Char('b'));
  r.atStart = flags.contains(QLatin1Char('s'));
  return r;
}

}  // namespace

class TestSearch : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The expected message texts are Hungarian, and initTestCase runs once before every other slot,
  // so every row is compared in the same language.
  void initTestCase() { SetLanguage(kHungarian); }

  void match_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("flags");  // c case, w whole word, b breaks ignored, s at start, q quick search
    QTest::addColumn<int>("position");   // 0-based, -1 none
    // Quick search also folds accented capitals, so ÉLET matches élet at index 3. The next row
    // shows that the table search lowers only A to Z, and the same pair gives -1 there.
    QTest::newRow("quick folds accented capitals") << "Az élet szép" << "ÉLET" << "q" << 3;
    QTest::newRow("tab search lowers A-Z only") << "Az élet szép" << "ÉLET" << "" << -1;
    QTest::newRow("tab search lowers") << "Az ELET szép" << "elet" << "" << 3;
    QTest::newRow("case counts") << "Az ELET szép" << "elet" << "c" << -1;
    QTest::newRow("whole word ab.") << "ab." << "ab" << "w" << 0;
    QTest::newRow("whole word (ab)") << "(ab)" << "ab" << "w" << 1;
    QTest::newRow("whole word ab") << "ab" << "ab" << "w" << 0;
    QTest::newRow("whole word abc") << "abc" << "ab" << "w" << -1;
    QTest::newRow("whole word xab") << "xab" << "ab" << "w" << -1;
    QTest::newRow("accented letter is a letter") << "őab" << "ab" << "w" << -1;
    // Only the first occurrence is tried. The ab at index 0 fails the whole-word test because c
    // follows it, and the whole word at index 4 is never reached.
    QTest::newRow("only the first occurrence") << "abc ab" << "ab" << "w" << -1;
    // With breaks ignored, the | counts as a space, so "van ma" is found at index 4, right after
    // "Nem ". Without b (next row) it is not found.
    QTest::newRow("break as space, quick") << "Nem van|ma" << "van ma" << "qb" << 4;
    QTest::newRow("break kept, quick") << "Nem van|ma" << "van ma" << "q" << -1;
    QTest::newRow("break as space, tab") << "Nem van|ma" << "van ma" << "b" << 4;
    // A break sign bounds a word just as a space does, so ab between two | signs is found at index
    // 2.
    QTest::newRow("break is a word boundary") << "x|ab|y" << "ab" << "w" << 2;
    QTest::newRow("at start") << "aa" << "a" << "s" << 0;
    QTest::newRow("not at start") << "ba" << "a" << "s" << -1;
    // An empty needle is never found, whatever the text.
    QTest::newRow("empty needle") << "abc" << "" << "" << -1;
  }
  void match() {
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(QString, flags);
    QFETCH(int, position);
    // The q flag selects the quick matcher, which takes only the break option. Every other row
    // goes through MatchPosition with the full rule, and the qsizetype result is narrowed to int
    // to compare with the column.
    const qsizetype p = flags.contains(QLatin1Char('q')) ? QuickMatchPosition(text, needle, flags.contains(QLatin1Char('b')))
                                                        : MatchPosition(text, needle, Rule(flags));
    QCOMPARE(int(p), position);
  }

  // The three searches walk from the current row and leave it where it was when nothing is found.
  void searches_data() {
    QTest::addColumn<QString>("kind");  // quick, down, up, list
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("row");       // current row afterwards
    QTest::addColumn<QString>("message");  // first line shown, if any
    // First line of the message shown when a search finds nothing, for quick and table searches
    // alike.
    const QString none = QStringLiteral("Nincs (több) ilyen:");
    // The table used by searches() is: 1 "Az első sor", 2 "Nem van|ma", 3 "Az élet szép", 4 "Itt a
    // vége". Quick search folds ÉLET onto row 3.
    QTest::newRow("quick finds after current") << "quick" << "ÉLET" << "" << 1 << 3 << "";
    // Row 3 holds the only hit, but the search starts after the current row. So nothing is found
    // and row 3 stays current.
    QTest::newRow("quick skips the current row") << "quick" << "élet" << "" << 3 << 3 << none;
    QTest::newRow("quick on the last row") << "quick" << "x" << "" << 4 << 4 << none;
    // A needle that holds the break sign is refused when breaks are ignored. The refusal is shown
    // as a plain, unnumbered line and the row does not move.
    QTest::newRow("quick break sign refused") << "quick" << "a|b" << "b" << 1 << 1
                                              << "Ha be van kapcsolva a \"Sortörés figyelmen kívül hagyása\"";
    QTest::newRow("quick empty does nothing") << "quick" << "" << "" << 1 << 1 << "";
    QTest::newRow("down finds the last row") << "down" << "vége" << "" << 1 << 4 << "";
    QTest::newRow("up finds the first row") << "up" << "első" << "" << 4 << 1 << "";
    QTest::newRow("down without hit") << "down" << "nincs" << "" << 2 << 2 << none;
    // The table search lowers only A to Z, so ÉLET never reaches élet in row 3 and the current row
    // stays 1.
    QTest::newRow("tab search keeps accents") << "down" << "ÉLET" << "" << 1 << 1 << none;
  }
  void searches() {
    QFETCH(QString, kind);
    QFETCH(QString, needle);
    QFETCH(QString, flags);
    QFETCH(int, from);
    QFETCH(int, row);
    QFETCH(QString, message);
    SubtitleDocument doc;
    Fill(doc, Table({"Az első sor", "Nem van|ma", "Az élet szép", "Itt a vége"}));
    doc.setCurrentRow(from);
    RecordingMessages m;
    // Quick search receives only the break option. The table search receives the main column, the
    // rule, and the up direction when kind is "up".
    if (kind == QLatin1String("quick")) QuickSearch(doc, needle, flags.contains(QLatin1Char('b')), m);
    else TabSearch(doc, TextColumn::Main, needle, Rule(flags), kind == QLatin1String("up"), m);
    QCOMPARE(doc.currentRow(), row);
    if (message.isEmpty()) {
      QCOMPARE(m.shown.size(), 0);
    } else {
      QCOMPARE(m.shown.size(), 1);
      const Shown& s = m.shown[0];
      // A numbered message is expanded through its template, and its second line must repeat the
      // needle. An unnumbered message is compared by its first raw line.
      QCOMPARE(s.number ? BuildMessageLines(s.number, s.lines).line1 : s.lines.value(0), message);
      if (s.number) QCOMPARE(BuildMessageLines(s.number, s.lines).line2, needle);
    }
  }

  void quickSelection() {
    SubtitleDocument doc;
    Fill(doc, Table({"x", "Egy|Nagy ÉLET", "van|ma"}));
    RecordingMessages m;
    // Row 2 is "Egy|Nagy ÉLET". "Egy|" is 4 characters long, so Nagy is selected from index 4 for
    // 4 characters.
    QuickSearchResult r = QuickSearch(doc, QStringLiteral("nagy"), false, m);
    QCOMPARE(r.row, 2);
    QCOMPARE(int(r.select), 4);
    QCOMPARE(int(r.length), 4);
    // Found only through folding: selected where the folded text has it.
    doc.setCurrentRow(1);
    // "Egy|Nagy " is 9 characters long, so the folded match of élet is selected from index 9.
    r = QuickSearch(doc, QStringLiteral("élet"), false, m);
    QCOMPARE(int(r.select), 9);
    // With breaks ignored, "van|ma" in row 3 matches "van ma" from its first character.
    r = QuickSearch(doc, QStringLiteral("van ma"), true, m);
    QCOMPARE(r.row, 3);
    QCOMPARE(int(r.select), 0);
  }

  void listSearch() {
    SubtitleDocument doc;
    // The rows are ab (a whole word), xab (x touches it), AB|c (lowered, and the break ends the
    // word) and nem. The list search counts the hits without moving the current row.
    Fill(doc, Table({"ab", "xab", "AB|c", "nem"}));
    doc.setCurrentRow(4);
    QList<int> rows;
    QCOMPARE(ListSearch(doc, TextColumn::Main, QStringLiteral("ab"), Rule(QStringLiteral("w")), &rows), 2);
    QCOMPARE(rows, (QList<int>{1, 3}));
    QCOMPARE(doc.currentRow(), 4);
    // Each hit adds three log lines: an empty line, the row number with its start-->end times, and
    // the row's stored text.
    QCOMPARE(doc.LBhiba, (QStringList{"", "SOR SZÁMA: 1      Idő: 00:00:10,000-->00:00:11,500", "ab", "",
                                      "SOR SZÁMA: 3      Idő: 00:00:14,000-->00:00:15,500", "AB|c"}));
    RecordingMessages m;
    // The closing message that points to the list tab is shown by a separate call, not by
    // ListSearch.
    ShowListSearchDone(m);
    QCOMPARE(m.shown[0].lines.value(0), QStringLiteral("A találatokat a Lista fül alatt találod."));
  }

  void replaceAll_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("count");
    QTest::newRow("two in one row") << QStringList{"xx"} << "x" << "y" << "" << QStringList{"yy"} << 2;
    // The replaced text is not searched again. "a a" gives "ba ba" with 2 replacements, instead of
    // a loop on the a at the end of ba.
    QTest::newRow("replacement ends with the needle") << QStringList{"a a"} << "a" << "ba" << "" << QStringList{"ba ba"} << 2;
    QTest::newRow("replacement begins with the needle") << QStringList{"a a"} << "a" << "ab" << "" << QStringList{"ab ab"} << 2;
    // "a" gives one replacement and "aa" gives two, 3 in all. The a inside each inserted "bab" is
    // never replaced again.
    QTest::newRow("needle inside the replacement") << QStringList{"a", "aa"} << "a" << "bab" << "" << QStringList{"bab", "babbab"} << 3;
    // With s, only a needle at the very start counts. "aa" becomes "ba" and "ba" is left alone,
    // giving 1 replacement.
    QTest::newRow("only position 1") << QStringList{"aa", "ba"} << "a" << "b" << "s" << QStringList{"ba", "ba"} << 1;
    QTest::newRow("lower-cased compare") << QStringList{"Alma ALMA"} << "alma" << "körte" << "" << QStringList{"körte körte"} << 2;
    QTest::newRow("case counts") << QStringList{"Alma alma"} << "alma" << "körte" << "c" << QStringList{"Alma körte"} << 1;
    // After the first ab is replaced, the next occurrence sits inside abc and fails the whole-word
    // test. The whole run stops there, so neither the trailing ab nor the second row is touched.
    QTest::newRow("whole word stops at first failing") << QStringList{"ab abc ab", "abc ab"} << "ab" << "X" << "w"
                                                      << QStringList{"X abc ab", "abc ab"} << 1;
    QTest::newRow("nothing found") << QStringList{"abc"} << "q" << "r" << "" << QStringList{"abc"} << 0;
  }
  void replaceAll() {
    QFETCH(QStringList, texts);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(QString, flags);
    QFETCH(QStringList, after);
    QFETCH(int, count);
    SubtitleDocument doc;
    Fill(doc, Table(texts));
    const BatchResult r = ReplaceAll(doc, TextColumn::Main, find, with, Rule(flags));
    QCOMPARE(Texts(doc), after);
    QCOMPARE(r.count, count);
    // Each replacement writes four log lines, as replaceAllLog spells out, so the log holds 4 ×
    // count lines.
    QCOMPARE(doc.LBhiba.size(), 4 * count);
    // Saving becomes enabled only when something was replaced.
    QCOMPARE(doc.saveEnabled(), count > 0);
    // When nothing is found, only the message comes back, with heading 0 and no undo steps to
    // check.
    if (count == 0) {
      QCOMPARE(r.message.value(0), QStringLiteral("Nem találtam semmit a megadott szó alapján!"));
      QCOMPARE(r.heading, 0);
      return;
    }
    QCOMPARE(r.message.value(0), QStringLiteral("Ennyit találtam és cseréltem le: %1").arg(count));
    QCOMPARE(r.heading, kReplaceHeading);
    // Every replacement is one change: undo takes them back one by one.
    for (int i = 0; i < count; ++i) QVERIFY(Undo(doc, nullptr));
    QCOMPARE(Texts(doc), texts);
  }

  void replaceAllLog() {
    SubtitleDocument doc;
    Fill(doc, Table({"nem", "xx"}));
    // With the default rule, one occurrence is replaced per step: "xx" becomes "yx" and then "yy".
    // Each step logs an empty line, the row number, the text before (Miről) and the text after
    // (Mire). Row 1 has no x and writes nothing.
    ReplaceAll(doc, TextColumn::Main, QStringLiteral("x"), QStringLiteral("y"), MatchRule());
    QCOMPARE(doc.LBhiba, (QStringList{"", "SOR SZÁMA: 2", "xx   :Miről", "yx   :Mire", "", "SOR SZÁMA: 2",
                                      "yx   :Miről", "yy   :Mire"}));
  }

  void replaceSecondColumn() {
    SubtitleDocument doc;
    // Each cue carries a second text after the first. Only the second column is searched and
    // replaced, so the cat in the first column remains.
    Fill(doc, {"00:00:01,000;00:00:02,000;cat;cat", "00:00:03,000;00:00:04,000;dog;a cat"}, TimingMode::Time, true);
    const BatchResult r = ReplaceAll(doc, TextColumn::Second, QStringLiteral("cat"), QStringLiteral("macska"), MatchRule());
    QCOMPARE(r.count, 2);
    QCOMPARE(Rows(doc), Normalised({"00:00:01,000;00:00:02,000;cat;macska", "00:00:03,000;00:00:04,000;dog;a macska"}));
    RecordingMessages m;
    doc.setCurrentRow(1);
    // The table search compares in lower case, skips current row 1, and returns row 2, whose
    // second text now holds macska.
    QCOMPARE(TabSearch(doc, TextColumn::Second, QStringLiteral("MACSKA"), MatchRule(), false, m), 2);
  }

  void findAndReplaceOne() {
    SubtitleDocument doc;
    Fill(doc, Table({"Alma", "körte", "Egy ALMA meg egy alma"}));
    RecordingMessages m;
    // Refusal codes are 57 for an empty search text, 58 when search text and replacement are
    // identical, and 0 when they differ only in case. Code 57's caption and text are checked just
    // below.
    QCOMPARE(ReplaceRefusal(QString(), QStringLiteral("x")), 57);
    QCOMPARE(ReplaceRefusal(QStringLiteral("x"), QStringLiteral("x")), 58);
    QCOMPARE(ReplaceRefusal(QStringLiteral("x"), QStringLiteral("X")), 0);
    ShowReplaceRefusal(57, m);
    QCOMPARE(m.shown.last().caption, QStringLiteral("Hiba!"));
    QCOMPARE(m.shown.last().lines.value(0), QStringLiteral("Üsse be a keresendő szöveget!"));
    // Find starts after the current row.
    QCOMPARE(ReplaceFind(doc, TextColumn::Main, QStringLiteral("alma"), MatchRule(), m), 3);
    // Replace one compares in lower case whatever the case option said.
    QVERIFY(ReplaceOne(doc, TextColumn::Main, 3, QStringLiteral("alma"), QStringLiteral("szilva")));
    // Only the first occurrence changes. ALMA matches once lowered, and the closing alma stays.
    QCOMPARE(doc.cds.Get(3, Field::Szoveg), QStringLiteral("Egy szilva meg egy alma"));
    // Row 2 holds no alma, so nothing is replaced and false comes back.
    QVERIFY(!ReplaceOne(doc, TextColumn::Main, 2, QStringLiteral("alma"), QStringLiteral("szilva")));
    const int shown = m.shown.size();
    // Row 3 still holds alma, but it is the current row and no row follows it. So the find returns
    // 0, keeps row 3 and shows one more message.
    QCOMPARE(ReplaceFind(doc, TextColumn::Main, QStringLiteral("alma"), MatchRule(), m), 0);
    QCOMPARE(doc.currentRow(), 3);
    QCOMPARE(m.shown.size(), shown + 1);
  }

  void jumps_data() {
    QTest::addColumn<QStringList>("starts");
    QTest::addColumn<bool>("frames");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("row");
    const QStringList times{"00:00:10,000", "00:00:50,000", "00:01:05,000"};
    // The cues start at 10 s, 50 s and 65 s. 60 s falls between the second and third start, and
    // the jump takes the last cue starting at or before it, which is row 2.
    QTest::newRow("time between lands before") << times << false << "" << "00:01:00,000" << 2;
    QTest::newRow("time equal") << times << false << "" << "00:01:05,000" << 3;
    // A time before every cue lands on row 1, and a time after all of them lands on the last row.
    QTest::newRow("time before every cue") << times << false << "" << "00:00:01,000" << 1;
    QTest::newRow("time after all") << times << false << "" << "01:00:00,000" << 3;
    // As numbers, 95 lies between 90 and 100, so the jump lands on row 2. Compared as strings,
    // "95" would sort after "100".
    QTest::newRow("frames compared as numbers") << QStringList{"5", "90", "100"} << true << "" << "95" << 2;
    QTest::newRow("number") << times << false << "2" << "" << 2;
    // Cue numbers are clamped to 1..rowCount, so 999 lands on row 3 and 0 on row 1. Text that is
    // not a number gives 0.
    QTest::newRow("number past the end") << times << false << "999" << "" << 3;
    QTest::newRow("number 0") << times << false << "0" << "" << 1;
    QTest::newRow("not a number") << times << false << "x" << "" << 0;
  }
  void jumps() {
    QFETCH(QStringList, starts);
    QFETCH(bool, frames);
    QFETCH(QString, number);
    QFETCH(QString, time);
    QFETCH(int, row);
    SubtitleDocument doc;
    QStringList cues;
    // Each cue's start and end are the same value with text x, so only the start decides the jump.
    for (const QString& s : starts) cues << s + QLatin1Char(';') + s + QStringLiteral(";x");
    Fill(doc, cues, frames ? TimingMode::Frame : TimingMode::Time);
    // An empty time column means the row tests a jump by cue number.
    QCOMPARE(time.isEmpty() ? RowForNumber(doc, number) : RowForTime(doc, time), row);
  }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
