// Removal rules for inline markup: every case is one row of input and expected output.
#include <QTest>

#include "formats/tagremoval.h"

using namespace tivra;

using Rule = QString (*)(QString);
// Registering the function-pointer type lets QTest::addColumn and QFETCH store each rule in a row
// and hand it back to rules().
Q_DECLARE_METATYPE(Rule)

class TagRemovalTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt pairs this with rules() by the _data suffix, so rules() runs once for every row added here.
  void rules_data();
  void rules();
};

void TagRemovalTest::rules_data() {
  QTest::addColumn<Rule>("rule");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("expected");
  const QString red = QStringLiteral("<font color=\"#FF0000\">");
  const QString arial = QStringLiteral("<font face=\"Arial\">");
  const QString both = QStringLiteral("<font color=\"#FF0000\" face=\"Arial\">");
  // Same attributes as both but in the opposite order, so the colour and face rules are checked
  // for not depending on attribute order.
  const QString faceFirst = QStringLiteral("<font face=\"Arial\" color=\"#FF0000\">");
  const QString note = kNoteSign;

  QTest::newRow("style: all pairs") << Rule(StripStyleTags) << "<i>a</i>|<b>b</b> <u>c</u>" << "a|b c";
  QTest::newRow("style: unpaired") << Rule(StripStyleTags) << "<i>a|</b>b" << "a|b";
  // Deleting the inner <i> leaves "<i>x", which must also go, so the expected "x" requires the
  // rule to repeat until no style tag is left.
  QTest::newRow("style: tag formed by a removal") << Rule(StripStyleTags) << "<<i>i>x" << "x";
  QTest::newRow("style: other tags stay") << Rule(StripStyleTags) << red + "<i>x</i></font>" << red + "x</font>";
  QTest::newRow("closing: openings stay") << Rule(StripClosingTags) << "<i>a</i> <b>b</b>" << "<i>a <b>b";
  QTest::newRow("closing: unpaired closing") << Rule(StripClosingTags) << "a</i>" << "a";

  QTest::newRow("colour: whole tag") << Rule(StripFontColour) << red + "a</font>|b" << "a|b";
  QTest::newRow("colour: two tags") << Rule(StripFontColour) << red + "a</font> " + red + "b</font>" << "a b";
  QTest::newRow("colour: with face keeps tag") << Rule(StripFontColour) << both + "a</font>" << arial + "a</font>";
  QTest::newRow("colour: face first") << Rule(StripFontColour) << faceFirst + "a</font>" << arial + "a</font>";
  QTest::newRow("colour: face tag untouched") << Rule(StripFontColour) << arial + "a</font>" << arial + "a</font>";
  // The first </font> belongs to the face tag and stays; only the red tag's closing is dropped, so
  // each closing must be matched to its own opening.
  QTest::newRow("colour: closing of a later face tag kept")
      << Rule(StripFontColour) << arial + "a</font>" + red + "b</font>" << arial + "a</font>b";
  // Without quotes around the value the tag is not recognised, so the text comes back unchanged.
  QTest::newRow("colour: unfinished tag left") << Rule(StripFontColour) << "<font color=#FF0000>a" << "<font color=#FF0000>a";
  QTest::newRow("face: whole tag") << Rule(StripFontFace) << arial + "a</font>" << "a";
  QTest::newRow("face: with colour keeps tag") << Rule(StripFontFace) << both + "a</font>" << red + "a</font>";
  // QString(red) is a copy, so replace() leaves red intact for the expected value; the face value
  // holds a space to check that quoted values may contain blanks.
  QTest::newRow("face: colour first") << Rule(StripFontFace) << QString(red).replace(">", " face=\"X Y\">") + "a</font>" << red + "a</font>";

  QTest::newRow("position: blocks") << Rule(StripPositions) << "{\\pos(10,20)}a{\\pos(1,2)}b" << "ab";
  QTest::newRow("position: unclosed stays") << Rule(StripPositions) << "{\\pos(10,20 a" << "{\\pos(10,20 a";
  QTest::newRow("alignment: with its blank") << Rule(StripAlignment) << "{\\an8} a" << "a";
  // Only a leading alignment takes its following blank; inside the text both neighbouring spaces
  // remain, giving two.
  QTest::newRow("alignment: inner blank kept") << Rule(StripAlignment) << "x {\\an8} a" << "x  a";
  QTest::newRow("alignment: two at start") << Rule(StripAlignment) << "{\\an8}{\\an2} a" << "a";
  QTest::newRow("note: space after") << Rule(StripNoteSigns) << note + " la la " + note + " x" << "la la x";
  // A sign at the end takes the blank before it, just as one at the start takes the blank after
  // it.
  QTest::newRow("note: at the end") << Rule(StripNoteSigns) << "la la " + note << "la la";
  QTest::newRow("note: alone") << Rule(StripNoteSigns) << note << "";
  QTest::newRow("note: glued") << Rule(StripNoteSigns) << "a" + note + "b" << "ab";

  // Every kind of markup at once, including the blanks next to the alignment and the note sign,
  // must leave only "la".
  QTest::newRow("all: everything")
      << Rule(StripAllFormatting) << "{\\an8} {\\pos(1,2)}" + both + "<i>" + note + " la</i></font>" << "la";
  QTest::newRow("all: stray closing font") << Rule(StripAllFormatting) << "a</font>b" << "ab";
  // Angle brackets and a bar that do not form known tags are plain text.
  QTest::newRow("all: plain text untouched") << Rule(StripAllFormatting) << "a < b | c > d" << "a < b | c > d";
}

void TagRemovalTest::rules() {
  QFETCH(Rule, rule);
  QFETCH(QString, input);
  QFETCH(QString, expected);
  QCOMPARE(rule(input), expected);
}

// Builds a QCoreApplication without a GUI; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_GUILESS_MAIN(TagRemovalTest)
#include "tst_tagremoval.moc"
