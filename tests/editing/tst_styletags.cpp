// Style tags: the markup each command writes, the check marks per text column, the removal
// commands on one cue and on every cue, and undo through the change log.
#include <QTest>

#include "editingfixture.h"
#include "editing/styletags.h"
#include "model/textnumbers.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// The style commands under test. commands_data stores each one as an int, and commands() casts it
// back before calling Run.
enum Op {
  ToggleItalic, ToggleBold, ToggleUnderline, SelectItalic, Red, Blue, SelectRed, RemoveColour, Face, RemoveFace,
  Position, PositionZero, RemovePosition, Align2, Align0, RemoveAll
};

// Maps each Op to exactly one StyleOperations call with fixed arguments. The selection commands
// receive the cue with | turned into a newline and select 3 characters from index 2. PositionZero
// passes an x of 0 and Align0 passes an alignment of 0.
void Run(StyleOperations& ops, Op op, TextColumn col, const QString& text) {
  switch (op) {
    case ToggleItalic: ops.ToggleStyle(col, StyleTag::Italic); break;
    case ToggleBold: ops.ToggleStyle(col, StyleTag::Bold); break;
    case ToggleUnderline: ops.ToggleStyle(col, StyleTag::Underline); break;
    case SelectItalic: ops.StyleSelection(col, QString(text).replace('|', '\n'), 2, 3, StyleTag::Italic); break;
    case Red: ops.SetColour(col, 255, 0, 0); break;
    case Blue: ops.SetColour(col, 0, 0, 255); break;
    case SelectRed: ops.ColourSelection(col, QString(text).replace('|', '\n'), 2, 3, 255, 0, 0); break;
    case RemoveColour: ops.RemoveColour(col); break;
    case Face: ops.SetFace(col, QStringLiteral("DejaVu Sans")); break;
    case RemoveFace: ops.RemoveFace(col); break;
    case Position: ops.SetPosition(col, 120, 40); break;
    case PositionZero: ops.SetPosition(col, 0, 40); break;
    case RemovePosition: ops.RemovePosition(col); break;
    case Align2: ops.SetAlignment(col, 2); break;
    case Align0: ops.SetAlignment(col, 0); break;
    case RemoveAll: ops.RemoveAllFormatting(col); break;
  }
}

}  // namespace

class TestStyleTags : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void marks_data();
  void marks();
  void commands_data();
  void commands();
  void toggleTwiceRestores();
  void selectionTwiceNests();
  void toggleFollowsTheMark();
  void colourDigits();
  void attributeWithoutClosedTag();
  void removeEverywhere();
  void removeEverywhereFindsNothing();
};

// The on column lists the marks expected to be set: i italic, b bold, u underline, c colour, f
// face, p position, a alignment.
void TestStyleTags::marks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("on");  // letters: i b u c f p a
  QTest::newRow("plain") << "hello" << "";
  QTest::newRow("italic pair") << "<i>a</i>" << "i";
  // A mark needs both the opening and the closing tag. Either tag alone leaves every mark off.
  QTest::newRow("opening only") << "<i>a" << "";
  QTest::newRow("closing only") << "a</b>" << "";
  QTest::newRow("pair in the middle") << "x <u>a</u> y" << "u";
  QTest::newRow("all styles") << "<b><i><u>a</u></i></b>" << "ibu";
  QTest::newRow("colour") << "<font color=\"#FF0000\">a</font>" << "c";
  QTest::newRow("face") << "<font face=\"Arial\">a</font>" << "f";
  // Only the attribute that opens the font tag gives a mark. Face comes first here, so the colour
  // mark stays off.
  QTest::newRow("face with colour") << "<font face=\"Arial\" color=\"#00FF00\">a</font>" << "f";
  // {\an8} sets the alignment mark and {\pos(...)} sets the position mark.
  QTest::newRow("position and alignment") << "{\\an8}{\\pos(1,2)}a" << "pa";
}

void TestStyleTags::marks() {
  QFETCH(QString, text);
  QFETCH(QString, on);
  // Each mark must equal whether its letter appears in on, so every unlisted mark is checked to be
  // off.
  const StyleMarks m = MarksOfText(text);
  QCOMPARE(m.italic, on.contains('i'));
  QCOMPARE(m.bold, on.contains('b'));
  QCOMPARE(m.underline, on.contains('u'));
  QCOMPARE(m.colour, on.contains('c'));
  QCOMPARE(m.face, on.contains('f'));
  QCOMPARE(m.position, on.contains('p'));
  QCOMPARE(m.alignment, on.contains('a'));
}

void TestStyleTags::commands_data() {
  QTest::addColumn<int>("op");
  QTest::addColumn<bool>("second");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");

  QTest::newRow("italic on") << int(ToggleItalic) << false << "a|b" << "<i>a|b</i>";
  // Switching a style off removes every pair of that tag, including the pairs on both sides of the
  // break.
  QTest::newRow("bold off") << int(ToggleBold) << false << "<b>a</b>|<b>b</b>" << "a|b";
  QTest::newRow("underline on second text") << int(ToggleUnderline) << true << "x" << "<u>x</u>";
  // An opening tag without its closing one sets no mark. So the toggle takes italic as off and
  // wraps the whole cue again.
  QTest::newRow("italic off, unpaired opening stays wrapped") << int(ToggleItalic) << false << "<i>a" << "<i><i>a</i>";
  // Selections count the break as one newline character. 3 characters from index 2 of "ab\ncdef"
  // cover "\ncd", and the stored text shows the break as |.
  QTest::newRow("italic on a selection over the break") << int(SelectItalic) << false << "ab|cdef" << "ab<i>|cd</i>ef";
  QTest::newRow("red on plain") << int(Red) << false << "a" << "<font color=\"#FF0000\">a</font>";
  QTest::newRow("blue on plain") << int(Blue) << true << "a" << "<font color=\"#0000FF\">a</font>";
  // A colour added to a cue whose font tag already has a face goes into that tag as a second
  // attribute, rather than into a new tag.
  QTest::newRow("red joins a face tag") << int(Red) << false << "<font face=\"Arial\">a</font>"
                                        << "<font face=\"Arial\" color=\"#FF0000\">a</font>";
  QTest::newRow("red on a selection") << int(SelectRed) << false << "abcdef" << "ab<font color=\"#FF0000\">cde</font>f";
  QTest::newRow("colour removed") << int(RemoveColour) << false << "<font color=\"#FF0000\">a</font>" << "a";
  QTest::newRow("colour removed, face stays") << int(RemoveColour) << false
                                              << "<font face=\"Arial\" color=\"#FF0000\">a</font>"
                                              << "<font face=\"Arial\">a</font>";
  QTest::newRow("face on plain") << int(Face) << false << "a" << "<font face=\"DejaVu Sans\">a</font>";
  QTest::newRow("face joins a colour tag") << int(Face) << true << "<font color=\"#00FF00\">a</font>"
                                           << "<font color=\"#00FF00\" face=\"DejaVu Sans\">a</font>";
  QTest::newRow("face removed") << int(RemoveFace) << false << "<font face=\"Arial\">a</font>" << "a";
  QTest::newRow("position") << int(Position) << false << "a" << "{\\pos(120,40)}a";
  // An x of 0 writes no position, so the text and the change log stay as they were.
  QTest::newRow("position with a zero") << int(PositionZero) << false << "a" << "a";
  // Every position tag is removed, wherever it stands in the cue.
  QTest::newRow("position removed") << int(RemovePosition) << true << "{\\pos(1,2)}a{\\pos(3,4)}" << "a";
  QTest::newRow("alignment") << int(Align2) << false << "a" << "{\\an2}a";
  // The new alignment replaces the old one, and the space that followed the old tag is dropped.
  QTest::newRow("alignment replaces") << int(Align2) << false << "{\\an8} a" << "{\\an2}a";
  QTest::newRow("alignment dialog closed") << int(Align0) << false << "{\\an8}a" << "{\\an8}a";
  // Remove all strips the alignment, position, style and font tags, and the note sign with its
  // following space, while keeping the break.
  QTest::newRow("remove all") << int(RemoveAll) << false
                              << "{\\an8} {\\pos(1,2)}<i><font face=\"A\" color=\"#FF0000\">\u266A a</font></i>|<b>b</b>"
                              << "a|b";
  QTest::newRow("remove all, second text") << int(RemoveAll) << true << "<u>x</u> \u266A" << "x";
}

void TestStyleTags::commands() {
  QFETCH(int, op);
  QFETCH(bool, second);
  QFETCH(QString, text);
  QFETCH(QString, expected);

  SubtitleDocument doc;
  const QString other = QStringLiteral("<i>other</i>");
  // Builds one cue with frames 1 and 2 and two texts: the command's text in its column and an
  // italic other text in the other column. A command that touched the wrong column would therefore
  // show up.
  Fill(doc, {second ? "1;2;" + other + ";" + text : "1;2;" + text + ";" + other}, TimingMode::Frame, true);
  RecordingMessages messages;
  StyleOperations ops(doc, messages);
  // Marks are read from the current row before the command runs, since toggles act on the marks
  // rather than on the text.
  ops.RefreshMarks();
  const TextColumn col = second ? TextColumn::Second : TextColumn::Main;
  const TextColumn otherCol = second ? TextColumn::Main : TextColumn::Second;
  const StyleMarks otherMarks = ops.marks(otherCol);
  const QStringList original = Rows(doc);

  Run(ops, Op(op), col, text);

  const Field field = second ? Field::Szoveg2 : Field::Szoveg;
  QCOMPARE(doc.cds.Get(1, field), expected);
  QCOMPARE(doc.cds.Get(1, second ? Field::Szoveg : Field::Szoveg2), other);
  // The command's own column marks follow the text; the other column's marks are untouched.
  // A colour or face added to the other attribute's tag sets the command's mark although the text
  // does not begin that tag: the refresh on the next row change sees only the tag that opens it.
  StyleMarks expectedMarks = MarksOfText(expected);
  if (op == Red || op == Blue) expectedMarks.colour = true;
  if (op == Face) expectedMarks.face = true;
  // Marks are compared only for the whole-cue commands.
  if (op != SelectItalic && op != SelectRed) QCOMPARE(ops.marks(col), expectedMarks);
  QCOMPARE(ops.marks(otherCol), otherMarks);
  QVERIFY(messages.shown.isEmpty());
  // A command that changes the text adds exactly one change-log entry, and one that leaves it
  // alone adds none.
  QCOMPARE(doc.cds.ChangeCount(), expected == text ? 0 : 1);
  if (expected != text) QVERIFY(doc.saveEnabled());
  // RevertLastChange returns false once the log is empty. After undoing every entry, the rows must
  // equal the snapshot taken before the command.
  while (doc.cds.RevertLastChange()) {}
  QCOMPARE(Rows(doc), original);
}

void TestStyleTags::toggleTwiceRestores() {
  SubtitleDocument doc;
  Fill(doc, {"1;2;a <b>b</b>|c"});
  RecordingMessages messages;
  StyleOperations ops(doc, messages);
  ops.RefreshMarks();
  // Each pass starts from the text the previous pass left, so underline works on "<b>a b|c</b>".
  // Italic and underline wrap first and then unwrap.
  for (StyleTag t : {StyleTag::Italic, StyleTag::Bold, StyleTag::Underline}) {
    const QString before = doc.cds.Get(1, Field::Szoveg);
    ops.ToggleStyle(TextColumn::Main, t);
    QVERIFY(doc.cds.Get(1, Field::Szoveg) != before);
    ops.ToggleStyle(TextColumn::Main, t);
    // Bold was on to begin with: the first toggle removed it and the second wraps the cue.
    QCOMPARE(doc.cds.Get(1, Field::Szoveg),
             t == StyleTag::Bold ? QStringLiteral("<b>a b|c</b>") : before);
  }
}

void TestStyleTags::selectionTwiceNests() {
  SubtitleDocument doc;
  Fill(doc, {"1;2;abcdef"});
  RecordingMessages messages;
  StyleOperations ops(doc, messages);
  ops.StyleSelection(TextColumn::Main, QStringLiteral("abcdef"), 2, 3, StyleTag::Italic);
  // After the first call the text is "ab<i>cde</i>f". 10 characters from index 2 cover
  // "<i>cde</i>", which gets wrapped again rather than unwrapped.
  ops.StyleSelection(TextColumn::Main, doc.cds.Get(1, Field::Szoveg), 2, 10, StyleTag::Italic);
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("ab<i><i>cde</i></i>f"));
}

void TestStyleTags::toggleFollowsTheMark() {
  // The mark, not the text, decides: typing tags into the box does not flip the command until
  // the marks are refreshed on the next row change.
  SubtitleDocument doc;
  Fill(doc, {"1;2;a", "3;4;<i>b</i>"});
  RecordingMessages messages;
  StyleOperations ops(doc, messages);
  ops.RefreshMarks();
  // StoreCueText changes the text without refreshing the marks. Italic is therefore still off, and
  // the toggle wraps a second time.
  doc.StoreCueText(1, QStringLiteral("<i>a</i>"));
  ops.ToggleStyle(TextColumn::Main, StyleTag::Italic);
  QCOMPARE(doc.cds.Get(1, Field::Szoveg), QStringLiteral("<i><i>a</i></i>"));
  doc.setCurrentRow(2);
  ops.RefreshMarks();
  // After the move to row 2, the refresh reads <i>b</i> and sets italic. The toggle then unwraps
  // the text and clears the mark.
  QVERIFY(ops.marks(TextColumn::Main).italic);
  ops.ToggleStyle(TextColumn::Main, StyleTag::Italic);
  QCOMPARE(doc.cds.Get(2, Field::Szoveg), QStringLiteral("b"));
  QVERIFY(!ops.marks(TextColumn::Main).italic);
}

void TestStyleTags::colourDigits() {
  // Each channel becomes two uppercase hex digits, zero-padded: 10 gives 0A, 171 gives AB and 205
  // gives CD.
  QCOMPARE(ColourDigits(255, 0, 0), QStringLiteral("FF0000"));
  QCOMPARE(ColourDigits(0, 0, 255), QStringLiteral("0000FF"));
  QCOMPARE(ColourDigits(10, 171, 205), QStringLiteral("0AABCD"));
}

void TestStyleTags::attributeWithoutClosedTag() {
  // No quotation mark followed by ">": the attribute goes in at the 21st character, or at the end
  // of a shorter text.
  QCOMPARE(WithColour(QStringLiteral("<font face=Arial>abcdefgh"), QStringLiteral("FF0000")),
           QStringLiteral("<font face=Arial>abc color=\"#FF0000\"defgh"));
  // "<font color=x" is only 13 characters long, so the face attribute is appended at its end.
  QCOMPARE(WithFace(QStringLiteral("<font color=x"), QStringLiteral("A")),
           QStringLiteral("<font color=x face=\"A\""));
}

void TestStyleTags::removeEverywhere() {
  SubtitleDocument doc;
  // The rows are an italic main text with a bold second text, a plain row, and an alignment tag
  // followed by a space. Only main texts are processed, so the second text keeps its bold.
  Fill(doc, {"1;2;<i>a</i>;<b>keep</b>", "3;4;plain", "5;6;{\\an8} b"});
  // This entry is written before the command. The log comparison below shows that it is gone
  // afterwards.
  doc.LBhiba << "old entry";
  doc.setCurrentRow(1);
  RecordingMessages messages;
  StyleOperations ops(doc, messages);
  ops.RefreshMarks();
  QVERIFY(ops.marks(TextColumn::Main).italic);
  const QStringList original = Rows(doc);

  // Rows 1 and 3 change and row 2 is already plain. The return value counts the changed rows.
  QCOMPARE(ops.RemoveAllFormattingEverywhere(), 2);

  QCOMPARE(Rows(doc), Normalised({"1;2;a;<b>keep</b>", "3;4;plain", "5;6;b"}));
  // Each changed row logs its new main text, three spaces, a colon and the kTo text.
  QCOMPARE(doc.LBhiba, (QStringList{"a   :" + Tx(txt::kTo), "b   :" + Tx(txt::kTo)}));
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].caption, MessageCaption(txt::kCaptionResult));
  QCOMPARE(messages.shown[0].number, txt::kMessageChangedRows);
  // The result message carries the changed-row count as its only line.
  QCOMPARE(messages.shown[0].lines, QStringList{"2"});
  // Marks are refreshed after the command: main italic is now off, and the second column's bold
  // still shows.
  QVERIFY(!ops.marks(TextColumn::Main).italic);
  QVERIFY(ops.marks(TextColumn::Second).bold);
  QVERIFY(doc.saveEnabled());
  // There is one change-log entry per changed row, so reverting both restores the snapshot.
  QCOMPARE(doc.cds.ChangeCount(), 2);
  while (doc.cds.RevertLastChange()) {}
  QCOMPARE(Rows(doc), original);
}

void TestStyleTags::removeEverywhereFindsNothing() {
  SubtitleDocument doc;
  Fill(doc, {"1;2;a", "3;4;b"});
  RecordingMessages messages;
  StyleOperations ops(doc, messages);
  // No row carries formatting. The command returns 0, shows only the nothing-to-modify message,
  // logs no change and leaves saving disabled.
  QCOMPARE(ops.RemoveAllFormattingEverywhere(), 0);
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(txt::kPairNothingToModify));
  QCOMPARE(doc.cds.ChangeCount(), 0);
  QVERIFY(!doc.saveEnabled());
}

QTEST_GUILESS_MAIN(TestStyleTags)
#include "tst_styletags.moc"
