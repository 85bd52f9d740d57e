// Row operations: the resulting table (times, texts, second texts), the current row, the message
// of a refusal, the show/hide list, the deletion journal and undo through the change log.
#include <QTest>

#include "editingfixture.h"
#include "editing/rowops.h"
#include "model/textnumbers.h"
#include "model/undo.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Each value names one RowOperations call with fixed arguments; Run maps it to that call, so a
// data row stores only the int value and the dispatch stays in one place.
enum Op {
  InsertAfter, InsertBefore, InsertBeforeNot2, InsertFive, Append, Delete, DeleteKeep2, Dashes, Dashes2,
  Merge, MergeDash, Merge2, MergeDash2, B4, B5, B6, B11, B12, B7, B8, WordDown, WordUp, WordDown2, WordUp2,
  OpenGap2, CloseGap2
};

// Returns whether the operation went ahead: calls that return nothing count as done, and the
// others pass on their own result, where false means refused. An int outside the enum falls
// through the switch and yields false.
bool Run(RowOperations& ops, Op op) {
  switch (op) {
    case InsertAfter: ops.InsertAfter(); return true;
    case InsertBefore: ops.InsertBefore(); return true;
    case InsertBeforeNot2: ops.InsertBeforeNotIntoSecond(); return true;
    case InsertFive: ops.InsertFive(); return true;
    case Append: ops.Append(); return true;
    case Delete: return ops.Delete(false);
    case DeleteKeep2: return ops.Delete(true);
    case Dashes: return ops.DialogueDashes(TextColumn::Main);
    case Dashes2: return ops.DialogueDashes(TextColumn::Second);
    case Merge: return ops.Merge(TextColumn::Main, false);
    case MergeDash: return ops.Merge(TextColumn::Main, true);
    case Merge2: return ops.Merge(TextColumn::Second, false);
    case MergeDash2: return ops.Merge(TextColumn::Second, true);
    case B4: return ops.RatioSplit(1, 3);
    case B5: return ops.RatioSplit(1, 2);
    case B6: return ops.RatioSplit(2, 3);
    case B11: return ops.LetterSplit();
    case B12: return ops.LetterRedistribution();
    case B7: return ops.EndToNextStart();
    case B8: return ops.StartToPreviousEnd();
    case WordDown: return ops.WordDown(TextColumn::Main);
    case WordUp: return ops.WordUp(TextColumn::Main);
    case WordDown2: return ops.WordDown(TextColumn::Second);
    case WordUp2: return ops.WordUp(TextColumn::Second);
    case OpenGap2: ops.OpenSecondGap(); return true;
    case CloseGap2: ops.CloseSecondGap(); return true;
  }
  return false;
}

// These are the operations whose success removes exactly one cue from the table and so writes a
// journal entry. Merge of the main text removes the current row into the previous one, while
// Merge2 and MergeDash2 only move second texts and remove no row.
bool Deletes(Op op) {
  return op == Delete || op == DeleteKeep2 || op == Merge || op == MergeDash;
}

// Time-mode cues in the "start;end;text" form that Rows produces; appending ";x" adds a second
// text, as abc2 does. They sit 10 s apart, so inserted cues can be told apart from them by their
// times alone.
const QString A = QStringLiteral("00:00:10,000;00:00:12,000;one");
const QString B = QStringLiteral("00:00:20,000;00:00:22,000;two");
const QString C = QStringLiteral("00:00:30,000;00:00:31,000;three");

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name reads with QFETCH.
class TestRowOps : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void operations_data();
  void operations();
  void insertTwenty();
  void rangeDelete_data();
  void rangeDelete();
  void wordMoves_data();
  void wordMoves();
  void cueClipboard();
  void pasteRejects_data();
  void pasteRejects();
  void pasteClampsTimes();
  void cutRefusesLastCue();
  void textMoves();
  void splitOffCue();
  void splitOffSecondText();
  void slowShiftWarning();
  void undoPutsDeletedCuesBack_data();
  void undoPutsDeletedCuesBack();
};

// Each row gives the operation, frame or time mode, whether a second subtitle is loaded, the table
// before, the 1-based current row, the table after, the expected current row and the refusal pair
// (0 when the operation must succeed).
void TestRowOps::operations_data() {
  QTest::addColumn<int>("op");
  QTest::addColumn<bool>("frames");
  QTest::addColumn<bool>("second");
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<int>("current");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<int>("afterCurrent");
  QTest::addColumn<int>("refusal");  // message pair shown instead of a change, or 0

  // abc has no second texts and abc2 has one on every row, so the same three cues can test how
  // each operation treats the second column.
  const QStringList abc{A, B, C};
  const QStringList abc2{A + ";a2", B + ";b2", C + ";c2"};

  // After the last cue, the new cue starts at that cue's end and lasts one second (12,000 to
  // 13,000). Before a following cue it has no length, starting and ending at the previous end,
  // here 12,000. Frames behave the same way, with 10 frames in place of the second: "100;150" is
  // followed by "150;160".
  QTest::newRow("insert after last, time") << int(InsertAfter) << false << false << QStringList{A} << 1
      << QStringList{A, "00:00:12,000;00:00:13,000;"} << 2 << 0;
  QTest::newRow("insert after middle, time") << int(InsertAfter) << false << false << QStringList{A, B} << 1
      << QStringList{A, "00:00:12,000;00:00:12,000;", B} << 2 << 0;
  QTest::newRow("insert after last, frames") << int(InsertAfter) << true << false << QStringList{"100;150;x"} << 1
      << QStringList{"100;150;x", "150;160;"} << 2 << 0;
  QTest::newRow("insert after middle, frames") << int(InsertAfter) << true << false
      << QStringList{"100;150;x", "200;210;y"} << 1 << QStringList{"100;150;x", "150;150;", "200;210;y"} << 2 << 0;
  QTest::newRow("insert after keeps second texts on the cues") << int(InsertAfter) << false << true
      << QStringList{A + ";a2", B + ";b2"} << 1 << QStringList{A + ";a2", "00:00:12,000;00:00:12,000;", B + ";b2"}
      << 2 << 0;
  // Insert before creates a cue of no length at the current cue's start (20,000), and the current
  // row stays 2, which is now the new cue. In frames the new cue ends where the current one starts
  // and begins 10 frames earlier (100 gives 90..100). From frame 7 that start would fall below
  // zero, and the expected row begins at 0.
  QTest::newRow("insert before, time") << int(InsertBefore) << false << false << QStringList{A, B} << 2
      << QStringList{A, "00:00:20,000;00:00:20,000;", B} << 2 << 0;
  QTest::newRow("insert before frame 7") << int(InsertBefore) << true << false << QStringList{"7;20;x"} << 1
      << QStringList{"0;7;", "7;20;x"} << 1 << 0;
  QTest::newRow("insert before frame 100") << int(InsertBefore) << true << false << QStringList{"100;120;x"} << 1
      << QStringList{"90;100;", "100;120;x"} << 1 << 0;
  // The main cue is inserted, but the second texts keep their row numbers. The new row 2 therefore
  // shows b2, and B, now row 3, shows the empty third second text. With no second subtitle this
  // behaves like a plain insert before.
  QTest::newRow("insert before, not into second") << int(InsertBeforeNot2) << false << true
      << QStringList{A + ";a2", B + ";b2"} << 2 << QStringList{A + ";a2", "00:00:20,000;00:00:20,000;;b2", B}
      << 2 << 0;
  QTest::newRow("insert before, not into second, none loaded") << int(InsertBeforeNot2) << false << false
      << QStringList{A, B} << 2 << QStringList{A, "00:00:20,000;00:00:20,000;", B} << 2 << 0;
  // The five inserted cues after the last one chain one second each: 12–13, 13–14 and so on up to
  // 16–17. Between cues all five have no length and sit at 12,000. In frames each one is 10 frames
  // long, starting at the previous end (5).
  QTest::newRow("five after the last") << int(InsertFive) << false << false << QStringList{A} << 1
      << QStringList{A, "00:00:12,000;00:00:13,000;", "00:00:13,000;00:00:14,000;", "00:00:14,000;00:00:15,000;",
                     "00:00:15,000;00:00:16,000;", "00:00:16,000;00:00:17,000;"} << 2 << 0;
  QTest::newRow("five in the middle") << int(InsertFive) << false << false << QStringList{A, B} << 1
      << QStringList{A, "00:00:12,000;00:00:12,000;", "00:00:12,000;00:00:12,000;", "00:00:12,000;00:00:12,000;",
                     "00:00:12,000;00:00:12,000;", "00:00:12,000;00:00:12,000;", B} << 2 << 0;
  QTest::newRow("five after the last, frames") << int(InsertFive) << true << false << QStringList{"0;5;x"} << 1
      << QStringList{"0;5;x", "5;15;", "15;25;", "25;35;", "35;45;", "45;55;"} << 2 << 0;
  // Append ignores the current row and adds a one-second cue after the last cue's end (22,000),
  // then makes it current. On an empty table it adds a cue of no length at zero and the current
  // row becomes 1.
  QTest::newRow("append") << int(Append) << false << false << QStringList{A, B} << 1
      << QStringList{A, B, "00:00:22,000;00:00:23,000;"} << 3 << 0;
  QTest::newRow("append to empty, frames") << int(Append) << true << false << QStringList{} << 0
      << QStringList{"0;0;"} << 1 << 0;
  QTest::newRow("append to empty, time") << int(Append) << false << false << QStringList{} << 0
      << QStringList{"00:00:00,000;00:00:00,000;"} << 1 << 0;

  // After a deletion the current row keeps its number, unless the last row was deleted, in which
  // case it moves to the new last row (3 becomes 2). Deleting the only cue is refused, and the
  // table is left as it was.
  QTest::newRow("delete middle") << int(Delete) << false << false << abc << 2 << QStringList{A, C} << 2 << 0;
  QTest::newRow("delete last") << int(Delete) << false << false << abc << 3 << QStringList{A, B} << 2 << 0;
  QTest::newRow("delete the only cue") << int(Delete) << false << false << QStringList{A} << 1 << QStringList{A}
      << 1 << txt::kPairOneCueLeft;
  // A plain delete removes the row's second text with it. DeleteKeep2 leaves the second texts on
  // their row numbers, so C, moving up to row 2, shows b2.
  QTest::newRow("delete takes its second text along") << int(Delete) << false << true << abc2 << 2
      << QStringList{A + ";a2", C + ";c2"} << 2 << 0;
  QTest::newRow("delete keeping second texts") << int(DeleteKeep2) << false << true << abc2 << 2
      << QStringList{A + ";a2", C + ";b2"} << 2 << 0;
  QTest::newRow("delete keeping, no second subtitle") << int(DeleteKeep2) << false << false << abc << 1
      << QStringList{B, C} << 1 << 0;

  // "|" separates lines. The first two lines get a "- " prefix and a third line (C) is left as it
  // is. A single line is refused with kPairNotTwoLines, and Dashes2 applies the same rule to the
  // second text.
  QTest::newRow("dashes") << int(Dashes) << false << false << QStringList{"1;2;A|B|C"} << 1
      << QStringList{"1;2;- A|- B|C"} << 1 << 0;
  QTest::newRow("dashes on one line") << int(Dashes) << false << false << QStringList{"1;2;A B"} << 1
      << QStringList{"1;2;A B"} << 1 << txt::kPairNotTwoLines;
  QTest::newRow("dashes on second text") << int(Dashes2) << false << true << QStringList{"1;2;A|B;x|y"} << 1
      << QStringList{"1;2;A|B;- x|- y"} << 1 << 0;

  // Merge joins the current cue onto the previous one: the previous start, the current end, and
  // the two texts joined by a line break. The current row moves to the merged row. Merging the
  // first row has nothing before it to join, so it is refused.
  QTest::newRow("merge") << int(Merge) << false << false << abc << 2
      << QStringList{"00:00:10,000;00:00:22,000;one|two", C} << 1 << 0;
  QTest::newRow("merge the last") << int(Merge) << false << false << abc << 3
      << QStringList{A, "00:00:20,000;00:00:31,000;two|three"} << 2 << 0;
  QTest::newRow("merge the first") << int(Merge) << false << false << abc << 1 << abc << 1
      << txt::kPairOnlyFromSecond;
  // With dashes, a "- " is placed after a leading tag ("<i>one" becomes "<i>- one"). A text that
  // already starts with a dash, either directly ("-two") or after a tag ("<b>-one"), is left
  // unchanged.
  QTest::newRow("merge with dashes") << int(MergeDash) << false << false
      << QStringList{"1;2;<i>one</i>", "3;4;-two", "5;6;x"} << 2 << QStringList{"1;4;<i>- one</i>|-two", "5;6;x"} << 1
      << 0;
  QTest::newRow("merge with dashes after a dashed tag") << int(MergeDash) << false << false
      << QStringList{"1;2;<b>-one", "3;4;<u>two"} << 2 << QStringList{"1;4;<b>-one|<u>- two"} << 1 << 0;
  // A main-text merge leaves the second texts on their row numbers, so C now shows b2. Merge2
  // instead joins the second texts (a2|b2), moves the later ones up one row and leaves the last
  // row's second text empty. With dashes both joined lines get "- ".
  QTest::newRow("merge keeps second texts on their rows") << int(Merge) << false << true << abc2 << 2
      << QStringList{"00:00:10,000;00:00:22,000;one|two;a2", C + ";b2"} << 1 << 0;
  QTest::newRow("merge second texts") << int(Merge2) << false << true << abc2 << 2
      << QStringList{A + ";a2|b2", B + ";c2", C + ";"} << 1 << 0;
  QTest::newRow("merge second texts with dashes") << int(MergeDash2) << false << true << abc2 << 3
      << QStringList{A + ";a2", B + ";- b2|- c2", C + ";"} << 2 << 0;
  QTest::newRow("merge second texts on the first") << int(Merge2) << false << true << abc2 << 1 << abc2 << 1
      << txt::kPairOnlyFromSecond;

  // prev lasts 1001 ms. The ratio splits set the boundary to prev start plus prev's length times
  // the ratio, truncated: 1001 × 1/3 = 333.67 gives 10,333. The current cue's start then moves
  // back to that boundary, while its end stays at 13,000.
  const QString prev = QStringLiteral("00:00:10,000;00:00:11,001;p");
  const QString cur = QStringLiteral("00:00:12,000;00:00:13,000;c");
  QTest::newRow("1-2") << int(B4) << false << false << QStringList{prev, cur} << 2
      << QStringList{"00:00:10,000;00:00:10,333;p", "00:00:10,333;00:00:13,000;c"} << 2 << 0;
  QTest::newRow("2-2") << int(B5) << false << false << QStringList{prev, cur} << 2
      << QStringList{"00:00:10,000;00:00:10,500;p", "00:00:10,500;00:00:13,000;c"} << 2 << 0;
  QTest::newRow("2-1") << int(B6) << false << false << QStringList{prev, cur} << 2
      << QStringList{"00:00:10,000;00:00:10,667;p", "00:00:10,667;00:00:13,000;c"} << 2 << 0;
  // In frames the same truncation applies: 10 × 2/3 = 6.67 gives frame 6.
  QTest::newRow("2-1 frames truncates") << int(B6) << true << false << QStringList{"0;10;p", "20;30;c"} << 2
      << QStringList{"0;6;p", "6;30;c"} << 2 << 0;
  QTest::newRow("2-2 on the first") << int(B5) << false << false << QStringList{prev, cur} << 1
      << QStringList{prev, cur} << 1 << txt::kPairOnlyFromSecond;
  // LetterSplit gives prev a share of its own length equal to its share of the letters, and the
  // line break is not counted. "ab" has 2 letters and "cd|ef" has 4, so 3000 × 2/6 = 1000.
  QTest::newRow("AE") << int(B11) << false << false
      << QStringList{"00:00:00,000;00:00:03,000;ab", "00:00:05,000;00:00:06,000;cd|ef"} << 2
      << QStringList{"00:00:00,000;00:00:01,000;ab", "00:00:01,000;00:00:06,000;cd|ef"} << 2 << 0;
  // Half values round to even: 1 × 1/2 = 0.5 gives 0, and 3 × 1/2 = 1.5 gives 2. Texts holding
  // only line breaks or nothing at all have no letters to weigh and are refused.
  QTest::newRow("AE halves to even, down") << int(B11) << true << false << QStringList{"0;1;a", "5;6;b"} << 2
      << QStringList{"0;0;a", "0;6;b"} << 2 << 0;
  QTest::newRow("AE halves to even, up") << int(B11) << true << false << QStringList{"0;3;a", "5;6;b"} << 2
      << QStringList{"0;2;a", "2;6;b"} << 2 << 0;
  QTest::newRow("AE without letters") << int(B11) << false << false << QStringList{"1;2;|", "3;4;"} << 2
      << QStringList{"1;2;|", "3;4;"} << 2 << txt::kPairNothingToModify;
  QTest::newRow("AE on the first") << int(B11) << false << false << QStringList{A, B} << 1 << QStringList{A, B}
      << 1 << txt::kPairOnlyFromSecond;
  // LetterRedistribution applies the letter share to the whole span from prev start to the current
  // end: 6000 × 2/6 = 2000.
  QTest::newRow("AU") << int(B12) << false << false
      << QStringList{"00:00:00,000;00:00:03,000;ab", "00:00:05,000;00:00:06,000;cd|ef"} << 2
      << QStringList{"00:00:00,000;00:00:02,000;ab", "00:00:02,000;00:00:06,000;cd|ef"} << 2 << 0;
  QTest::newRow("AU without letters") << int(B12) << false << false << QStringList{"1;2;", "3;4;"} << 2
      << QStringList{"1;2;", "3;4;"} << 2 << txt::kPairNothingToModify;
  // EndToNextStart on row 1 moves B's start back to A's end (12,000) and makes row 2 current. On
  // the last row there is no next cue, so it is refused. StartToPreviousEnd extends A's end to B's
  // start and makes row 1 current.
  QTest::newRow("end to next start") << int(B7) << false << false << QStringList{A, B} << 1
      << QStringList{A, "00:00:12,000;00:00:22,000;two"} << 2 << 0;
  QTest::newRow("end to next start on the last") << int(B7) << false << false << QStringList{A, B} << 2
      << QStringList{A, B} << 2 << txt::kPairNothingToModify;
  QTest::newRow("start to previous end") << int(B8) << false << false << QStringList{A, B} << 2
      << QStringList{"00:00:10,000;00:00:20,000;one", B} << 1 << 0;
  QTest::newRow("start to previous end on the first") << int(B8) << false << false << QStringList{A, B} << 1
      << QStringList{A, B} << 1 << txt::kPairOnlyFromSecond;

  // Word down moves the last word of the first line to the start of the next line. Word up moves
  // the first word of the second line to the end of the first. A first line without a space, or a
  // text without a line break, is refused with its own pair.
  QTest::newRow("word down") << int(WordDown) << false << false << QStringList{"1;2;Hello big|world"} << 1
      << QStringList{"1;2;Hello|big world"} << 1 << 0;
  QTest::newRow("word down without a space") << int(WordDown) << false << false << QStringList{"1;2;Hello|world"}
      << 1 << QStringList{"1;2;Hello|world"} << 1 << txt::kPairNoBreakPlace;
  QTest::newRow("word up") << int(WordUp) << false << false << QStringList{"1;2;Hello|big world"} << 1
      << QStringList{"1;2;Hello big|world"} << 1 << 0;
  QTest::newRow("word up on one line") << int(WordUp) << false << false << QStringList{"1;2;Hello world"} << 1
      << QStringList{"1;2;Hello world"} << 1 << txt::kPairNoLineBreak;
  // On a one-line second text, word down breaks the line before its last word ("c d" becomes
  // "c|d").
  QTest::newRow("word down on second text") << int(WordDown2) << false << true << QStringList{"1;2;a b;c d"} << 1
      << QStringList{"1;2;a b;c|d"} << 1 << 0;
  QTest::newRow("word up on second text") << int(WordUp2) << false << true << QStringList{"1;2;a|b;c|d"} << 1
      << QStringList{"1;2;a|b;c d"} << 1 << 0;

  // Opening a gap at row 2 moves the second texts from row 2 down one row, which empties row 2.
  // Closing at row 1 moves them up, dropping a2 and emptying the last row. Without a second
  // subtitle, opening a gap changes nothing.
  QTest::newRow("open second gap") << int(OpenGap2) << false << true << abc2 << 2
      << QStringList{A + ";a2", B + ";", C + ";b2"} << 2 << 0;
  QTest::newRow("open second gap, none loaded") << int(OpenGap2) << false << false << abc2 << 2 << abc2 << 2 << 0;
  QTest::newRow("close second gap") << int(CloseGap2) << false << true << abc2 << 1
      << QStringList{A + ";b2", B + ";c2", C + ";"} << 1 << 0;
}

// Builds the table with Fill, runs the operation with message and journal recorders attached, and
// compares the normalised rows, the current row and the show/hide list.
void TestRowOps::operations() {
  QFETCH(int, op);
  QFETCH(bool, frames);
  QFETCH(bool, second);
  QFETCH(QStringList, before);
  QFETCH(int, current);
  QFETCH(QStringList, after);
  QFETCH(int, afterCurrent);
  QFETCH(int, refusal);

  SubtitleDocument doc;
  Fill(doc, before, frames ? TimingMode::Frame : TimingMode::Time, second);
  doc.setCurrentRow(current);
  RecordingMessages messages;
  RecordingJournal journal;
  RowOperations ops(doc, messages, &journal);
  const QStringList original = Rows(doc);

  const bool done = Run(ops, Op(op));

  QCOMPARE(Rows(doc), Normalised(after));
  QCOMPARE(doc.currentRow(), afterCurrent);
  CHECK_SHOWHIDE(doc);
  // A refusal must return false and show exactly one message whose first line belongs to the given
  // pair. It must also log no change and write no journal entry, so the refusal leaves nothing to
  // undo.
  if (refusal) {
    QVERIFY(!done);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(refusal));
    QVERIFY(!messages.shown[0].lines[0].isEmpty());
    QCOMPARE(doc.cds.ChangeCount(), 0);
    QVERIFY(journal.entries.isEmpty());
    return;
  }
  QVERIFY(messages.shown.isEmpty());
  // Any change that alters the table must enable saving.
  QVERIFY(doc.saveEnabled() || Rows(doc) == original);

  // For these operations the single entry records the row that was current and a group size of 1.
  if (Deletes(Op(op))) {
    // Each removed cue is journaled with its row number, text, group size and second text.
    QCOMPARE(journal.entries.size(), 1);
    QCOMPARE(journal.entries[0].row, current);
    QCOMPARE(journal.entries[0].count, 1);
    return;
  }
  QVERIFY(journal.entries.isEmpty());
  // Operations that leave the log intact are taken back entirely by reverting it.
  const bool shiftsSecond = (second && (op == InsertBeforeNot2 || op == OpenGap2 || op == CloseGap2 ||
                                        op == Merge2 || op == MergeDash2)) ||
                            (op == CloseGap2);
  if (shiftsSecond) {
    // The shift itself ends the undo history; at most the edit that followed it is logged.
    QVERIFY(doc.cds.ChangeCount() <= 1);
    return;
  }
  // For the remaining operations, RevertLastChange is called until it returns false; each change
  // that is reverted must be one the log holds, and the last revert must restore the original
  // rows.
  QVERIFY(doc.undoEnabled() || Rows(doc) == original);
  while (doc.cds.RevertLastChange()) {}
  QCOMPARE(Rows(doc), original);
}

// Twenty cues are inserted after A: the table ends with 21 rows and row 2 is current. The expected
// times show the first new cue at 12–13 and the last at 16–17. Each insertion is its own logged
// change, so twenty reverts return the table to A alone.
void TestRowOps::insertTwenty() {
  SubtitleDocument doc;
  Fill(doc, {A});
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  ops.InsertTwenty();
  QCOMPARE(doc.rowCount(), 21);
  QCOMPARE(doc.currentRow(), 2);
  QCOMPARE(Rows(doc).at(1), QStringLiteral("00:00:12,000;00:00:13,000;;"));
  QCOMPARE(Rows(doc).last(), QStringLiteral("00:00:16,000;00:00:17,000;;"));
  CHECK_SHOWHIDE(doc);
  QCOMPARE(doc.cds.ChangeCount(), 20);
  while (doc.cds.RevertLastChange()) {}
  QCOMPARE(Rows(doc), Normalised({A}));
}

// The first and last rows are 1-based and inclusive. The done pair is shown on success as well,
// which is why every row expects one message. Deleting all four rows, giving a reversed range or
// reaching past the end is refused.
void TestRowOps::rangeDelete_data() {
  QTest::addColumn<bool>("keep");
  QTest::addColumn<bool>("second");
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("last");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<int>("pair");

  const QString D = QStringLiteral("00:00:40,000;00:00:41,000;four");
  QTest::newRow("middle") << false << false << 2 << 3 << QStringList{A, D} << txt::kPairDone;
  QTest::newRow("to the end") << false << false << 3 << 4 << QStringList{A, B} << txt::kPairDone;
  QTest::newRow("one row") << false << false << 1 << 1 << QStringList{B, C, D} << txt::kPairDone;
  QTest::newRow("with second texts") << false << true << 2 << 3 << QStringList{A + ";a2", D + ";d2"}
      << txt::kPairDone;
  // When keeping, the second texts stay on their row numbers, so D, now row 2, shows b2.
  QTest::newRow("keeping second texts") << true << true << 2 << 3 << QStringList{A + ";a2", D + ";b2"}
      << txt::kPairDone;
  QTest::newRow("every row") << false << false << 1 << 4 << QStringList{A, B, C, D} << txt::kPairOneCueLeft;
  QTest::newRow("reversed") << false << false << 3 << 2 << QStringList{A, B, C, D} << txt::kPairInvalidInput;
  QTest::newRow("beyond the end") << false << false << 3 << 5 << QStringList{A, B, C, D} << txt::kPairInvalidInput;
}

void TestRowOps::rangeDelete() {
  QFETCH(bool, keep);
  QFETCH(bool, second);
  QFETCH(int, first);
  QFETCH(int, last);
  QFETCH(QStringList, after);
  QFETCH(int, pair);

  const QString D = QStringLiteral("00:00:40,000;00:00:41,000;four");
  SubtitleDocument doc;
  const QStringList before = second ? QStringList{A + ";a2", B + ";b2", C + ";c2", D + ";d2"} : QStringList{A, B, C, D};
  Fill(doc, before, TimingMode::Time, second);
  doc.setCurrentRow(2);
  RecordingMessages messages;
  RecordingJournal journal;
  RowOperations ops(doc, messages, &journal);
  const QStringList original = Rows(doc);

  const bool done = ops.DeleteRange(first, last, keep);

  if (!second) after = Normalised(after);
  QCOMPARE(Rows(doc), Normalised(after));
  CHECK_SHOWHIDE(doc);
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(pair));
  if (pair != txt::kPairDone) {
    QVERIFY(!done);
    QVERIFY(journal.entries.isEmpty());
    return;
  }
  // Deleting rows 2..3 gives n = 2. Every entry records row 2, because each removal takes place at
  // the same row number, and a count of 2, the size of the group.
  const int n = last - first + 1;
  QCOMPARE(journal.entries.size(), n);
  for (int i = 0; i < n; ++i) {
    const Cue removed = CueOf(keep ? QString() : original[first - 1 + i]);
    QCOMPARE(journal.entries[i].row, first);
    QCOMPARE(journal.entries[i].count, n);
    if (!keep) {
      QCOMPARE(journal.entries[i].text, removed.Szoveg);
      QCOMPARE(journal.entries[i].text2, removed.Szoveg2);
    } else {
      QVERIFY(journal.entries[i].text2.isEmpty());  // the gap left the removed rows without one
    }
  }
  // The log holds one deletion per row; reverting them brings the rows back at the end, newest
  // first, which is what undo expects before it moves them into place with the journal.
  QCOMPARE(doc.cds.ChangeCount(), n);
  // Reverting the n deletions brings the table back to 4 rows, with the restored cues at the end.
  // For 2..3, row 3 holds the text of the newest journal entry.
  for (int i = 0; i < n; ++i) QVERIFY(doc.cds.RevertLastChange());
  QCOMPARE(doc.rowCount(), 4);
  QCOMPARE(doc.cds.Get(doc.rowCount() - n + 1, Field::Szoveg), journal.entries.last().text);
}

// An empty expected value means the function must return false. On a single line, word down breaks
// before the last word. On several lines, only the first line's last word moves, and a leading
// space counts as the break place, which leaves an empty first line.
void TestRowOps::wordMoves_data() {
  QTest::addColumn<bool>("down");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");  // empty: refused
  QTest::newRow("down one line") << true << "Hello big world" << "Hello big|world";
  QTest::newRow("down two lines") << true << "Hello big|world" << "Hello|big world";
  QTest::newRow("down three lines") << true << "a b|c|d" << "a|b c|d";
  QTest::newRow("down one word") << true << "Hello" << "";
  QTest::newRow("down space only after the break") << true << "Hello|big world" << "";
  QTest::newRow("down leading space") << true << " x|y" << "|x y";
  QTest::newRow("up joins a one-word line") << false << "Hello|world" << "Hello world";
  QTest::newRow("up moves the first word") << false << "Hello|big world" << "Hello big|world";
  // Word up removes a trailing space when it joins the lines, but an empty second line leaves one
  // behind ("Hello|" becomes "Hello ").
  QTest::newRow("up drops a trailing break") << false << "Hello|world " << "Hello world";
  QTest::newRow("up without a break") << false << "Hello world" << "";
  QTest::newRow("up empty second line") << false << "Hello|" << "Hello ";
}

void TestRowOps::wordMoves() {
  QFETCH(bool, down);
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QString out;
  const bool ok = down ? WordDownText(text, &out) : WordUpText(text, &out);
  QCOMPARE(ok, !expected.isEmpty());
  if (ok) QCOMPARE(out, expected);
}

// The clipboard form is start||end||text||second text. Time mode writes milliseconds (1,500
// becomes 1500), frame mode writes frame numbers, and a line break becomes "\~". A paste goes in
// after the current row and becomes current.
void TestRowOps::cueClipboard() {
  for (bool frames : {false, true}) {
    SubtitleDocument doc;
    Fill(doc, {frames ? "10;20;a|b;x|y" : "00:00:01,500;00:00:02,250;a|b;x|y", frames ? "30;40;c" : "00:00:03,000;00:00:04,000;c"},
         frames ? TimingMode::Frame : TimingMode::Time, true);
    RecordingMessages messages;
    RecordingJournal journal;
    RowOperations ops(doc, messages, &journal);
    const QString clip = ops.CopyCue();
    QCOMPARE(clip, frames ? QStringLiteral("10||20||a\\~b||x\\~y") : QStringLiteral("1500||2250||a\\~b||x\\~y"));
    doc.setCurrentRow(2);
    QVERIFY(ops.PasteCue(clip));
    QCOMPARE(doc.rowCount(), 3);
    QCOMPARE(doc.currentRow(), 3);
    QCOMPARE(Rows(doc)[2], Rows(doc)[0]);
    CHECK_SHOWHIDE(doc);
    // Undo of a paste removes the pasted cue.
    QVERIFY(doc.cds.RevertLastChange());
    QCOMPARE(doc.rowCount(), 2);

    // Cut removes the cue like a deletion, journaled, without touching the second texts.
    doc.setCurrentRow(1);
    QString cut;
    QVERIFY(ops.CutCue(&cut));
    QCOMPARE(cut, clip);
    QCOMPARE(doc.rowCount(), 1);
    // The entry reads row 1, text "a|b", group size 1, second text "x|y". The cut text matches
    // what CopyCue returned for the same row.
    QCOMPARE(journal.entries, (QList<JournalEntry>{{1, "a|b", 1, "x|y"}}));
  }
  // Without a second subtitle the second text is neither copied nor pasted.
  SubtitleDocument doc;
  // With no second subtitle loaded, the stored second text "hidden" is left out of the copy. A
  // pasted second field is dropped, and 5 and 6 are read as milliseconds.
  Fill(doc, {"00:00:01,000;00:00:02,000;a;hidden"});
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  QCOMPARE(ops.CopyCue(), QStringLiteral("1000||2000||a||"));
  QVERIFY(ops.PasteCue(QStringLiteral("5||6||p\\~q||second")));
  QCOMPARE(Rows(doc)[1], QStringLiteral("00:00:00,005;00:00:00,006;p|q;"));
}

// Only exactly four fields split by "||", with whole-number times, are accepted. A rejected paste
// changes nothing and shows no message.
void TestRowOps::pasteRejects_data() {
  QTest::addColumn<QString>("clip");
  QTest::newRow("plain text") << "hello";
  QTest::newRow("leading bar") << "|1||2||a||b";
  QTest::newRow("seven bars") << "1||2||a|||b";
  QTest::newRow("five bars") << "1||2||a|b";
  QTest::newRow("split wrongly") << "1|||2|a||b";
  QTest::newRow("start not a number") << "x||2||a||b";
  QTest::newRow("end not a number") << "1||2.5||a||b";
  QTest::newRow("empty") << "";
}

void TestRowOps::pasteRejects() {
  QFETCH(QString, clip);
  SubtitleDocument doc;
  Fill(doc, {A});
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  QVERIFY(!ops.PasteCue(clip));
  QCOMPARE(Rows(doc), Normalised({A}));
  QVERIFY(messages.shown.isEmpty());
}

// -5 is raised to 0, and 90,000,000 ms (25 hours) is lowered to 24:00:00,000.
void TestRowOps::pasteClampsTimes() {
  SubtitleDocument doc;
  Fill(doc, {A});
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  QVERIFY(ops.PasteCue(QStringLiteral("-5||90000000||t||")));
  QCOMPARE(Rows(doc)[1], QStringLiteral("00:00:00,000;24:00:00,000;t;"));
}

// Cutting the only cue is refused with the same pair as deleting it.
void TestRowOps::cutRefusesLastCue() {
  SubtitleDocument doc;
  Fill(doc, {A});
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  QString clip;
  QVERIFY(!ops.CutCue(&clip));
  QCOMPARE(doc.rowCount(), 1);
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(txt::kPairOneCueLeft));
}

// The memo text uses "\n" where the rows use "|". Position 11 is just after "first part" and its
// line feed, and 5 letters select "moved". The line break before the moved text goes with it.
void TestRowOps::textMoves() {
  SubtitleDocument doc;
  Fill(doc, {"1;2;first part|moved;x1", "3;4;next;x2"}, TimingMode::Frame, true);
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  // Forward: "moved" (after the line feed) goes to the front of the next cue, with a space.
  const QString memo = QStringLiteral("first part\nmoved");
  QCOMPARE(ops.MoveTextForward(TextColumn::Main, memo, 11, 5), QStringLiteral("moved "));
  QCOMPARE(Rows(doc), Normalised({"1;2;first part;x1", "3;4;moved next;x2"}));
  QCOMPARE(doc.currentRow(), 2);
  // Forward from the last cue first inserts a cue after it.
  QCOMPARE(ops.MoveTextForward(TextColumn::Second, QStringLiteral("x2"), 0, 2), QStringLiteral("x2 "));
  QCOMPARE(Rows(doc), Normalised({"1;2;first part;x1", "3;4;moved next;", "4;14;;x2 "}));
  // Back: a second text goes to the end of the previous one with a leading space.
  QCOMPARE(ops.MoveTextBack(QStringLiteral("x2 "), 0, 2), QStringLiteral(" x2"));
  QCOMPARE(Rows(doc), Normalised({"1;2;first part;x1", "3;4;moved next; x2", "4;14;; "}));
  QCOMPARE(doc.currentRow(), 2);
  // Back on the first row and an empty selection change nothing.
  doc.setCurrentRow(1);
  QCOMPARE(ops.MoveTextBack(QStringLiteral("x1"), 0, 2), QString());
  QCOMPARE(ops.MoveTextForward(TextColumn::Main, QStringLiteral("first part"), 3, 0), QString());
  QCOMPARE(Rows(doc), Normalised({"1;2;first part;x1", "3;4;moved next; x2", "4;14;; "}));
  // Undo takes the last move back: the text edits of both cues revert.
  doc.cds.MergeChangeLog();
  doc.setCurrentRow(1);
  ops.MoveTextForward(TextColumn::Main, QStringLiteral("first part"), 6, 4);
  QCOMPARE(Rows(doc)[1], QStringLiteral("3;4;part moved next; x2"));
  while (doc.cds.RevertLastChange()) {}
  QCOMPARE(Rows(doc), Normalised({"1;2;first part;x1", "3;4;moved next; x2", "4;14;; "}));
}

// The split creates a new row 2 that holds the cut text, and makes that row current. With a second
// subtitle loaded, the second texts keep their row numbers, so s2 now sits on the new row. Without
// one, s2 moves down with its cue.
void TestRowOps::splitOffCue() {
  for (bool second : {false, true}) {
    SubtitleDocument doc;
    Fill(doc, {"00:00:00,000;00:00:06,000;ab cdef;s1", "00:00:07,000;00:00:08,000;z;s2"}, TimingMode::Time, second);
    RecordingMessages messages;
    RowOperations ops(doc, messages);
    QCOMPARE(ops.SplitOffCue(QStringLiteral("ab cdef"), 3, 4), QStringLiteral("cdef"));
    // "ab " (3 letters) and "cdef" (4) share 0..6 s: the split falls at 3 x 6000 / 7 = 2571.43 ms.
    const QString s2 = second ? QStringLiteral("s2") : QString();
    QCOMPARE(Rows(doc), Normalised({"00:00:00,000;00:00:02,571;ab ;s1", "00:00:02,571;00:00:06,000;cdef;" + QString(second ? s2 : ""),
                                    "00:00:07,000;00:00:08,000;z;" + QString(second ? "" : "s2")}));
    QCOMPARE(doc.currentRow(), 2);
    CHECK_SHOWHIDE(doc);
  }
}

// "two" (from 4, 3 letters) is cut from row 1's second text and put on row 2, and the later second
// texts move down one row. "last" has no row left to go to and disappears from the three-row
// table.
void TestRowOps::splitOffSecondText() {
  SubtitleDocument doc;
  Fill(doc, {"1;2;a;one two", "3;4;b;next", "5;6;c;last"}, TimingMode::Frame, true);
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  QCOMPARE(ops.SplitOffSecondText(QStringLiteral("one two"), 4, 3), QStringLiteral("two"));
  QCOMPARE(Rows(doc), Normalised({"1;2;a;one ", "3;4;b;two", "5;6;c;next"}));
  QCOMPARE(doc.currentRow(), 2);
  // On the last row the text would fall off the end: refused, nothing cut.
  doc.setCurrentRow(3);
  QCOMPARE(ops.SplitOffSecondText(QStringLiteral("next"), 0, 2), QString());
  QCOMPARE(Rows(doc)[2], QStringLiteral("5;6;c;next"));
  QCOMPARE(messages.shown.size(), 1);
}

// A limit of -1 ms makes every shift count as slow. Both shifts are counted, but only one warning
// appears until ResetSlowShiftCounter allows the next. The warning has three lines, and its last
// line is in parentheses.
void TestRowOps::slowShiftWarning() {
  SubtitleDocument doc;
  Fill(doc, {A + ";a2", B + ";b2", C + ";c2"}, TimingMode::Time, true);
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  ops.slowShiftLimitMs = -1;  // every shift counts as slow
  ops.OpenSecondGap();
  ops.CloseSecondGap();
  QCOMPARE(ops.slowShiftCount(), 2);
  QCOMPARE(messages.shown.size(), 1);  // once until the next save
  QCOMPARE(messages.shown[0].caption, MessageCaption(txt::kCaptionWarning));
  QCOMPARE(messages.shown[0].lines,
           (QStringList{MessagePairLine1(txt::kPairSlowShift), MessagePairLine1(txt::kPairSaveSecondHint),
                        MessagePairLine2(txt::kPairSlowShift)}));
  QVERIFY(messages.shown[0].lines[2].startsWith(QLatin1Char('(')));
  ops.ResetSlowShiftCounter();
  ops.OpenSecondGap();
  QCOMPARE(messages.shown.size(), 2);
  // A fast shift is not counted.
  ops.slowShiftLimitMs = 4000;
  ops.ResetSlowShiftCounter();
  ops.CloseSecondGap();
  QCOMPARE(ops.slowShiftCount(), 0);
}

// The current row is where the operation starts. Range cases delete current..current+2, so 3..5,
// and 8..10 reaches the end.
void TestRowOps::undoPutsDeletedCuesBack_data() {
  QTest::addColumn<int>("what");  // 0 delete, 1 range, 2 merge, 3 cut, 4 merge with dashes
  QTest::addColumn<int>("current");
  QTest::newRow("delete row 5 of 10") << 0 << 5;
  QTest::newRow("delete the last") << 0 << 10;
  QTest::newRow("range 3..5") << 1 << 3;
  QTest::newRow("range to the end") << 1 << 8;
  QTest::newRow("merge") << 2 << 4;
  QTest::newRow("merge the last") << 2 << 10;
  QTest::newRow("cut") << 3 << 7;
  QTest::newRow("merge with dashes") << 4 << 2;
}

// With the document's own journal, the undo command brings every deleted cue back in place.
void TestRowOps::undoPutsDeletedCuesBack() {
  QFETCH(int, what);
  QFETCH(int, current);
  SubtitleDocument doc;
  QStringList cues;
  // Ten frame cues, cue i running from i×100 to i×100+50 with the text "text i|line", so that
  // every restored row can be told apart.
  for (int i = 1; i <= 10; ++i) cues << QStringLiteral("%1;%2;text %3|line").arg(i * 100).arg(i * 100 + 50).arg(i);
  Fill(doc, cues, TimingMode::Frame);
  doc.setCurrentRow(current);
  RecordingMessages messages;
  RowOperations ops(doc, messages);
  const QStringList original = Rows(doc);
  switch (what) {
    case 0: QVERIFY(ops.Delete(false)); break;
    case 1: QVERIFY(ops.DeleteRange(current, current + 2, false)); break;
    case 2: QVERIFY(ops.Merge(TextColumn::Main, false)); break;
    case 4: QVERIFY(ops.Merge(TextColumn::Main, true)); break;
    // Code 3 falls into the default branch, which cuts the current cue.
    default: {
      QString clip;
      QVERIFY(ops.CutCue(&clip));
    }
  }
  QVERIFY(Rows(doc) != original);
  messages.shown.clear();
  int undos = 0;
  while (Undo(doc, &messages)) ++undos;
  QCOMPARE(Rows(doc), original);
  QVERIFY(messages.shown.isEmpty());  // no text differed from the journal
  QCOMPARE(undos, what == 2 || what == 4 ? 2 : 1);
  CHECK_SHOWHIDE(doc);
}

QTEST_GUILESS_MAIN(TestRowOps)
#include "tst_rowops.moc"
