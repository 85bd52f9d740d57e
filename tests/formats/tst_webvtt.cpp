// WebVTT: reading the syntax that files in the wild carry, writing what players accept, and a
// round trip through both.
#include <QTemporaryDir>
#include <QTest>

#include "formats/exportcatalogue.h"
#include "formats/saving.h"
#include "formats/webvtt.h"
#include "loadtesting.h"
#include "model/textnumbers.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// What one load leaves behind: the loader's result, the cues as row strings, the document's
// problem list and the timing mode after the load.
struct Read {
  LoadResult result;
  QStringList rows;
  QStringList problems;
  TimingMode mode;
};

Read Load(const QByteArray& bytes) {
  SubtitleDocument doc;
  doc.setTimingMode(TimingMode::Frame);  // the load must switch it
  RecordingMessages messages;
  Read out;
  out.result = ReadSubtitleBytes(doc, bytes, LoadSettings{}, &messages, nullptr);
  out.rows = Rows(doc);
  // Problem groups each begin with an empty string, which read() counts to get the number of
  // groups.
  out.problems = doc.LBhiba;
  out.mode = doc.timingMode();
  return out;
}

}  // namespace

class TestWebVtt : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Fixes the language before any slot runs, so the titles looked up through Tx are the same ones
  // the loader puts into the problem list.
  void initTestCase() { SetLanguage(kEnglish); }

  // Expected rows have the form "start end text", with comma milliseconds and "|" between text
  // lines; the last column is the number of problem groups.
  void read_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("problems");  // problem groups listed
    const QString one = "00:00:01,000 00:00:02,500 Hello";
    QTest::newRow("plain") << QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:02.500\nHello\n") << QStringList{one} << 0;
    // A time without hours such as "00:01.000" reads as 00:00:01,000, and text after the signature
    // and the header lines that follow it are ignored.
    QTest::newRow("BOM, CRLF, header text, no final break")
        << QByteArray("\xEF\xBB\xBFWEBVTT - a title\r\nKind: captions\r\n\r\n00:01.000 --> 00:02.500\r\nHello")
        << QStringList{one} << 0;
    QTest::newRow("identifiers, positions after the times")
        << QByteArray("WEBVTT\n\nintro\n00:00:01.000 --> 00:00:02.500 align:start line:0 position:10%\nHello\n\n"
                      "2\n00:00:03.000 --> 00:00:04.000\nTwo|lines?\nSecond line\n")
        << QStringList{one, "00:00:03,000 00:00:04,000 Two|lines?|Second line"} << 0;
    // Three-digit hours "001" read as 1, and the two-part "59:00.000" is minutes and seconds,
    // giving 00:59:00,000.
    QTest::newRow("hours of three digits, no hours")
        << QByteArray("WEBVTT\n\n001:02:03.004 --> 59:00.000\nx\n")
        << QStringList{"01:02:03,004 00:59:00,000 x"} << 0;
    QTest::newRow("NOTE, STYLE and REGION blocks skipped")
        << QByteArray("WEBVTT\n\nSTYLE\n::cue { color: yellow }\n\nREGION\nid:fred width:40%\n\n"
                      "NOTE a comment\nover two lines\n\n00:00:01.000 --> 00:00:02.500\nHello\n\nNOTE\n\n")
        << QStringList{one} << 0;
    QTest::newRow("no blank lines between cues or after the header")
        << QByteArray("WEBVTT\n00:00:01.000 --> 00:00:02.500\nHello\n00:00:03.000 --> 00:00:04.000\nNext\n")
        << QStringList{one, "00:00:03,000 00:00:04,000 Next"} << 0;
    // i, b and u survive without their classes, voice, class, lang, timestamp and ruby tags go but
    // keep their text, so "tokyo<rt>t</rt>" becomes "tokyot".
    QTest::newRow("markup mapped and reduced")
        << QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:02.500\n<v Roger Bingham><i.loud>We</i> are <b>in <u>New "
                      "York</u></b></v>\n<c.yellow.bg_blue>City</c> <lang en>hall</lang> <00:00:02.000>now "
                      "<ruby>tokyo<rt>t</rt></ruby>\n")
        << QStringList{"00:00:01,000 00:00:02,500 <i>We</i> are <b>in <u>New York</u></b>|City hall now tokyot"} << 0;
    // Decimal and hex references both decode, &nbsp; becomes U+00A0, and an unknown name, a bare
    // "&" and a bare "<" stay as written.
    QTest::newRow("entities decoded, unknown and broken ones kept")
        << QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:02.500\nR&amp;D &lt;3 &gt; &eacute;&#337;&#x171; "
                      "&nbsp;&bogus; & a<b\n")
        << QStringList{QString::fromUtf8("00:00:01,000 00:00:02,500 R&D <3 > éőű \u00A0&bogus; & a<b")} << 0;
    QTest::newRow("the editor's font tags of converted files stay")
        << QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:02.500\n<font color=\"#ff0000\">Red</font>\n")
        << QStringList{"00:00:01,000 00:00:02,500 <font color=\"#ff0000\">Red</font>"} << 0;
    // Two groups: the bad time line, whose text "lost" is not read as a cue, and the stray text
    // block.
    QTest::newRow("unreadable time line and stray text listed, the rest read")
        << QByteArray("WEBVTT\n\n00:00:0x.000 --> 00:00:02.000\nlost\n\njust some text\n\n"
                      "00:00:01.000 --> 00:00:02.500\nHello\n")
        << QStringList{one} << 2;
    // Seconds of 61 make the cue unreadable, so no cue comes out and one group is listed.
    QTest::newRow("seconds out of range")
        << QByteArray("WEBVTT\n\n00:00:61.000 --> 00:01:02.000\nx\n") << QStringList{} << 1;
    // A comma works as the fraction separator, and the fraction is read as a decimal part: "1,5"
    // and "2.50" give 500 ms each.
    QTest::newRow("comma before the milliseconds and short fractions")
        << QByteArray("WEBVTT\n\n00:00:01,5 --> 00:00:02.50\nHello\n")
        << QStringList{"00:00:01,500 00:00:02,500 Hello"} << 0;
    // The blank line right after the time line ends that cue with empty text, and the next cue
    // still reads.
    QTest::newRow("empty cue text")
        << QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:02.500\n\n00:00:03.000 --> 00:00:04.000\nB\n")
        << QStringList{"00:00:01,000 00:00:02,500 ", "00:00:03,000 00:00:04,000 B"} << 0;
  }

  // The document was left in frame mode by Load, so the Time check shows the load switched it.
  void read() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    QFETCH(int, problems);
    const Read r = Load(file);
    QCOMPARE(r.result.formatCode, QString("vtt"));
    QVERIFY(!r.result.fatal);
    QCOMPARE(r.mode, TimingMode::Time);
    QCOMPARE(r.rows, rows);
    QCOMPARE(r.problems.count(QString()), problems);
    // With any problem, the entry after the first group's empty separator is the unreadable-time
    // title.
    if (problems > 0) QCOMPARE(r.problems.at(1), Tx(txt::kUnreadableEventTime));
  }

  // Only a first line that is the signature makes a file WebVTT.
  void detection_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("code");
    // A tab after the signature still counts as a separator.
    QTest::newRow("signature with a tab") << QByteArray("WEBVTT\tx\n\n00:01.000 --> 00:02.000\nA\n") << "vtt";
    // "WEBVTTX" is not the signature, so the file falls to code "2", the same code the
    // SubRip-looking row gets.
    QTest::newRow("glued word is not it") << QByteArray("WEBVTTX\n1\n00:00:01,000 --> 00:00:02,000\nA\n") << "2";
    QTest::newRow("a SubRip cue saying WEBVTT") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nWEBVTT\n") << "2";
  }
  void detection() {
    QFETCH(QByteArray, file);
    QFETCH(QString, code);
    QCOMPARE(Load(file).result.formatCode, code);
  }

  // Text is split at "|", style tags are lowercased, the special characters and the arrow are
  // escaped, font colour and face tags and brace codes are dropped with their text kept, and empty
  // or blank lines are left out.
  void writeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("style tags kept") << "<i>a</i>|<B>b</B> <u>c</u>" << QStringList{"<i>a</i>", "<b>b</b> <u>c</u>"};
    QTest::newRow("specials escaped") << "a & b < c > d --> e" << QStringList{"a &amp; b &lt; c &gt; d --&gt; e"};
    QTest::newRow("colour, face and positions dropped")
        << "{\\an8}<font color=\"#FF0000\">red</font> <font face=\"Arial\">x</font>{\\pos(10,20)}"
        << QStringList{"red x"};
    QTest::newRow("empty lines left out") << "a||  |b" << QStringList{"a", "b"};
  }
  void writeText() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(EditorTextToWebVtt(text), lines);
  }

  // Export is always UTF-8, with CRLF line ends, numeric identifiers from 1, dot milliseconds, and
  // a blank line after every cue, the last one included.
  void exportFile() {
    SubtitleDocument doc;
    Fill(doc, {{"00:00:01,000", "00:00:02,500", "Hello|World"}, {"01:02:03,040", "01:02:04,000", "b"}});
    QCOMPARE(ExportFixedEncoding(kWebVttFormat), kUtf);
    QCOMPARE(BuildExport(doc, kWebVttFormat).bytes,
             QByteArray("WEBVTT\r\n\r\n1\r\n00:00:01.000 --> 00:00:02.500\r\nHello\r\nWorld\r\n\r\n"
                        "2\r\n01:02:03.040 --> 01:02:04.000\r\nb\r\n\r\n"));
  }

  // Read -> write -> read gives the same cues, also for text that needs escaping and letters
  // beyond any code page.
  void roundTrip() {
    SubtitleDocument doc;
    // The text needs escaping, holds letters and symbols outside any code page, and times run to
    // 23:59:59,999.
    Fill(doc, {{"00:00:01,000", "00:00:02,500", "<i>Hello</i>|R&D <3 -->"},
               {"00:00:02,000", "00:00:03,000", QString::fromUtf8("árvíztűrő ♪ 日本 😀")},
               {"00:59:59,999", "23:59:59,999", "<b><u>nested</u></b> &amp; kept"}});
    const QByteArray file = BuildExport(doc, kWebVttFormat).bytes;
    const Read back = Load(file);
    QCOMPARE(back.result.encoding, kUtf);
    QCOMPARE(back.rows, Rows(doc));
    QVERIFY(back.problems.isEmpty());
    // A second load without a message sink, exported again, must give the same bytes, so exporting
    // what was read back is stable.
    SubtitleDocument again;
    ReadSubtitleBytes(again, file, LoadSettings{}, nullptr, nullptr);
    QCOMPARE(BuildExport(again, kWebVttFormat).bytes, file);
  }

  // The ordinary save of a subtitle that came from a .vtt file writes WebVTT back into it
  // without asking for another name.
  void plainSaveKeepsWebVtt() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    Fill(doc, {{"00:00:01,000", "00:00:02,500", "<i>Hello</i>"}});
    // The file name ending in .vtt is what sends the plain save to WebVTT.
    doc.SubtitleFileName = dir.filePath("film.vtt");
    RecordingMessages messages;
    SaveEnv env;
    env.messages = &messages;  // no browser: a question for a name would fail the save
    QVERIFY(SaveSubtitle(doc, env, "nem", false));
    QFile f(doc.SubtitleFileName);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), BuildExport(doc, kWebVttFormat).bytes);
    // After the save the document's encoding is UTF and saving is disabled, so the document counts
    // as saved.
    QCOMPARE(doc.SubtitleEncoding, kUtf);
    QVERIFY(!doc.saveEnabled());
  }
};

QTEST_GUILESS_MAIN(TestWebVtt)
#include "tst_webvtt.moc"
