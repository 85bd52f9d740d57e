// How cue texts turn into the lines drawn over the picture.
#include <QtTest>

#include "player/overlaytext.h"

using namespace tivra;

// Registers OverlayLine as a metatype so it can serve as a QTest column type for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(tivra::OverlayLine)

namespace {
// Builds an expected line; the defaults of no style, an invalid QColor and an empty face are what
// a line without markup is expected to carry.
OverlayLine L(const QString& text, LineStyle style = LineStyle::None, QColor color = QColor(),
              const QString& face = QString()) {
  return OverlayLine{text, style, color, face};
}
}  // namespace

class TestOverlayText : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void layout_data() {
    QTest::addColumn<QString>("cue");
    QTest::addColumn<OverlayLine>("l1");
    QTest::addColumn<OverlayLine>("l2");
    QTest::addColumn<OverlayLine>("l3");
    const QColor red(255, 0, 0), blue(0, 0, 255);
    // '|' separates cue lines, and a slot the cue does not fill is expected to be an empty line.
    QTest::newRow("plain two lines") << "Hello|world" << L("Hello") << L("world") << L(QString());
    QTest::newRow("italic over two lines") << "<i>Hello|world</i>" << L("Hello", LineStyle::Italic)
                                           << L("world", LineStyle::Italic) << L(QString());
    QTest::newRow("bold over two lines") << "<b>A|B</b>" << L("A", LineStyle::Bold) << L("B", LineStyle::Bold)
                                         << L(QString());
    QTest::newRow("first line alone italic") << "<i>Hello</i>|world" << L("Hello", LineStyle::Italic) << L("world")
                                             << L(QString());
    // Only three slots exist, so the fourth line "d" is dropped.
    QTest::newRow("four lines show three") << "a|b|c|d" << L("a") << L("b") << L("c");
    QTest::newRow("ampersand stays") << "Tom & Jerry" << L("Tom & Jerry") << L(QString()) << L(QString());
    // Colours preview as written: 0000FF is blue, FF0000 red.
    QTest::newRow("colour line") << "<font color=\"#0000FF\">Blue</font>" << L("Blue", LineStyle::None, blue)
                                 << L(QString()) << L(QString());
    // The colour opened on the first line carries over to the second line until the closing tag.
    QTest::newRow("colour over two lines") << "<font color=\"#FF0000\">Red|still red</font>"
                                           << L("Red", LineStyle::None, red) << L("still red", LineStyle::None, red)
                                           << L(QString());
    QTest::newRow("colour then face") << "<font color=\"#FF0000\" face=\"Serif\">x</font>"
                                      << L("x", LineStyle::None, red, "Serif") << L(QString()) << L(QString());
    QTest::newRow("face then colour") << "<font face=\"Serif\" color=\"#0000FF\">x</font>"
                                      << L("x", LineStyle::None, blue, "Serif") << L(QString()) << L(QString());
    QTest::newRow("face only") << "<font face=\"Mono\">x</font>" << L("x", LineStyle::None, QColor(), "Mono")
                               << L(QString()) << L(QString());
    QTest::newRow("colour and italic") << "<font color=\"#FF0000\"><i>x</i></font>"
                                       << L("x", LineStyle::Italic, red) << L(QString()) << L(QString());
    // A colour that does not parse leaves the line's colour at the invalid default.
    QTest::newRow("not a colour keeps the default") << "<font color=\"#GGHHII\">x</font>" << L("x") << L(QString())
                                                    << L(QString());
    // Brace blocks and tags are removed from the text, leaving only the words.
    QTest::newRow("markup inside is taken out") << "{\\an8}Top <b>bold</b> word" << L("Top bold word")
                                                << L(QString()) << L(QString());
    QTest::newRow("position block") << "{\\pos(10,20)}Here" << L("Here") << L(QString()) << L(QString());
    QTest::newRow("empty middle line") << "a||c" << L("a") << L(QString()) << L("c");
    QTest::newRow("empty") << "" << L(QString()) << L(QString()) << L(QString());
    // Tags with nothing between them still give the empty first line the italic style.
    QTest::newRow("bare tags") << "<i></i>" << L(QString(), LineStyle::Italic) << L(QString()) << L(QString());
  }
  void layout() {
    QFETCH(QString, cue);
    QFETCH(OverlayLine, l1);
    QFETCH(OverlayLine, l2);
    QFETCH(OverlayLine, l3);
    // LayoutCueText gives three lines, indexed 0 to 2.
    const OverlayLines got = LayoutCueText(cue);
    // The first line is compared field by field so a failure names the field that differs; the
    // other two lines are compared whole with operator==.
    QCOMPARE(got[0].text, l1.text);
    QCOMPARE(got[0].style, l1.style);
    QCOMPARE(got[0].color, l1.color);
    QCOMPARE(got[0].face, l1.face);
    QCOMPARE(got[1], l2);
    QCOMPARE(got[2], l3);
  }
};

QTEST_GUILESS_MAIN(TestOverlayText)
#include "tst_overlaytext.moc"
