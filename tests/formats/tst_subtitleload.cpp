// The load path: encodings, format detection, the per-line repairs, the readers and their
// problem-list entries, the load-time deletions and what bad input ends in.
#include <QStringDecoder>
#include <QTemporaryDir>
#include <string_view>
#include <QTest>

#include "formats/textdecode.h"
#include "loadtesting.h"
#include "model/textnumbers.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Everything one load leaves behind, gathered so each row can compare plain lists: the reader's
// result, the table rows in the "start end text" form the expected strings use (line breaks shown
// as "|"), the cause heads of the problem entries, the raw problem list, the recorded messages and
// the timing mode the document ended in.
struct Loaded {
  LoadResult result;
  QStringList rows;
  QStringList heads;
  QStringList problems;
  QStringList shown;
  // The timing mode is Frame after a MicroDVD load and Time after the other formats, as
  // lineReaders checks row by row.
  TimingMode mode;
};

// Switches for the five load options that Load copies into the document. subRip builds them from
// the bit mask 1 and 2 in its data rows, and removeUnwanted from 1, 2 and 4.
struct Opts {
  bool max2 = false, space = false, empty = false, stars = false, note = false;
};

// Reads the bytes into a fresh document through ReadSubtitleBytes with default LoadSettings, so
// each call starts from an empty table and touches no file. codePage is the page used for bytes
// that are neither UTF-8 nor UTF-16.
Loaded Load(const QByteArray& bytes, Opts o = {}, const QString& codePage = kDefaultCodePage) {
  SubtitleDocument doc;
  doc.options.MImax2 = o.max2;
  doc.options.MIszokoz = o.space;
  doc.options.MIuressortorles = o.empty;
  doc.options.MIkettocsillag = o.stars;
  doc.options.MIkottajel = o.note;
  doc.options.ansiCodePage = codePage;
  RecordingMessages messages;
  LoadSettings settings;
  Loaded out;
  out.result = ReadSubtitleBytes(doc, bytes, settings, &messages, nullptr);
  out.rows = Rows(doc);
  out.heads = ProblemHeads(doc);
  // LBhiba is the whole problem list, and each entry opens with an empty line, as subRipEntryLines
  // spells out. heads keeps only the cause lines.
  out.problems = doc.LBhiba;
  out.shown = Described(messages);
  out.mode = doc.timingMode();
  return out;
}

// Builds UTF-16 bytes without any mark, one code unit at a time, so each row can put its own mark
// or header in front. For example, 'ő' (U+0151) gives 51 01 in little endian and 01 51 in big
// endian.
QByteArray Utf16(const QString& s, bool bigEndian) {
  QByteArray out;
  for (QChar c : s) {
    const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
    if (bigEndian) out.append(hi).append(lo);
    else out.append(lo).append(hi);
  }
  return out;
}

// Hungarian text with accented letters in both cases, including ő and ű, which windows-1252 lacks,
// so a wrong decoding shows in the compared row.
const QString kHu = QStringLiteral("árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ");
// One complete SubRip cue with CR LF endings and a closing blank line. Whatever encoding stores
// it, its single row must read "00:00:01,000 00:00:02,000 " followed by kHu.
const QString kSrt = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n") + kHu + QStringLiteral("\r\n\r\n");

// Heads are compared with the localised cause text for a message number, so the expectations
// follow the language set in initTestCase.
QString HeadOf(int n) { return Tx(n); }

// Text with NUL characters inside.
QString Chars(std::u16string_view s) { return QString::fromUtf16(s.data(), qsizetype(s.size())); }
using namespace std::string_view_literals;

}  // namespace

// Data-driven checks of the load path. Each row feeds bytes through Load, or a file through
// OpenSubtitle, and compares the rows, the problem entries and the outcome flags.
class TestSubtitleLoad : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // The expected problem lines and message texts are Hungarian, so the language has to be set
  // before any row runs.
  void initTestCase() { SetLanguage(kHungarian); }

  // --- encodings ------------------------------------------------------------------------------

  void encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    const QByteArray utf8 = kSrt.toUtf8();
    // A UTF-8 byte-order mark makes the reported encoding "UTF" outright.
    QTest::newRow("utf8 with mark") << QByteArray("\xEF\xBB\xBF") + utf8 << kDefaultCodePage << "UTF" << kHu;
    // Without a mark, bytes that are valid UTF-8 beyond ASCII are UTF-8; anything else is the
    // code page, whose Hungarian letters the letter repair still restores.
    QTest::newRow("utf8 without mark") << utf8 << kDefaultCodePage << "UTF" << kHu;
    // Texts whose letters lie beyond ASCII. Each one is tried with CR LF and with LF endings, to
    // show that telling UTF-8 apart does not depend on the line ending.
    const QStringList languages{
        QStringLiteral("¿Dónde está el niño? ¡Señor, mañana!"),           // Spanish
        QStringLiteral("Zażółć gęślą jaźń. Łódź, Świętokrzyskie"),       // Polish
        QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy"),        // Czech
        QStringLiteral("Съешь же ещё этих мягких французских булок"),    // Russian
        QStringLiteral("Ľúbostná pieseň, Ĺadová ťava; Dobrá nálada"),   // Slovak
        QStringLiteral("Árvíztűrő tükörfúrógép – „idézet” … ♪"),       // Hungarian with punctuation
    };
    for (const QString& text : languages) {
      const QString srt = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n") + text + QStringLiteral("\r\n");
      QTest::newRow(qPrintable(QStringLiteral("utf8 without mark, CR LF: ") + text.left(12))) << srt.toUtf8()
                                                                                       << kDefaultCodePage << "UTF" << text;
      // Dropping every CR turns the same cue into LF-only input.
      QString unix = srt;
      unix.remove(QLatin1Char('\r'));
      QTest::newRow(qPrintable(QStringLiteral("utf8 without mark, LF: ") + text.left(12))) << unix.toUtf8()
                                                                                    << kDefaultCodePage << "UTF" << text;
    }
    // Pure ASCII bytes give no sign of UTF-8, so the file is reported as "ANSI".
    QTest::newRow("ascii only") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nplain\n") << kDefaultCodePage << "ANSI"
                                << QStringLiteral("plain");
    // Hungarian in windows-1250 (é, ő, ű, á) is not valid UTF-8 and stays "ANSI".
    QTest::newRow("cp1250 hungarian") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nk\xE9s\xF5 t\xFBz \xE1g\r\n")
                                      << kDefaultCodePage << "ANSI" << QStringLiteral("késő tűz ág");
    // One stray byte late in an otherwise UTF-8 file makes the file "ANSI" as a whole.
    QTest::newRow("mostly utf8") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xC3\xA9\xFF\n") << kDefaultCodePage
                                 << "ANSI" << QStringLiteral("é˙");
    // FF FE selects little-endian UTF-16 and FE FF big-endian UTF-16; they are reported as
    // "Unicode" and "bigendian".
    QTest::newRow("utf16 le") << QByteArray("\xFF\xFE") + Utf16(kSrt, false) << kDefaultCodePage << "Unicode" << kHu;
    QTest::newRow("utf16 be") << QByteArray("\xFE\xFF") + Utf16(kSrt, true) << kDefaultCodePage << "bigendian" << kHu;
    // A music note and a CJK letter, which windows-1250 lacks, prove the text was decoded as
    // UTF-16 and not through the code page.
    const QString note = QStringLiteral("\u266A Ő ű \u20AC \u4E2D");
    // The editor's own header is followed by UTF-16LE text and reported as "Unicode", just like a
    // FF FE mark. The text begins with a line break before the cue number.
    QTest::newRow("own unicode header")
        << QByteArray("\xD9\x02\x63\x01") + Utf16(QStringLiteral("\r\n1\r\n00:00:01,000 --> 00:00:02,000\r\n") + note, false)
        << kDefaultCodePage << "Unicode" << note;
    // The same bytes F5 and FB give ő and ű under the default page. Under windows-1252 they give õ
    // and û, and the row keeps those letters.
    QTest::newRow("cp1250 bytes") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xF5r \xFBz\n") << kDefaultCodePage
                                  << "ANSI" << QStringLiteral("őr űz");
    QTest::newRow("other code page") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xF5r \xFBz\n")
                                     << QStringLiteral("windows-1252") << "ANSI" << QStringLiteral("õr ûz");
  }
  // Every row is a one-cue SubRip file, so the format code must be "2" and the single row carries
  // the decoded text.
  void encodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, codePage);
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    const Loaded l = Load(bytes, {}, codePage);
    QCOMPARE(l.result.encoding, encoding);
    QCOMPARE(l.result.formatCode, QStringLiteral("2"));
    QCOMPARE(l.rows, QStringList{QStringLiteral("00:00:01,000 00:00:02,000 ") + text});
  }

  // IsKnownCodePage tells a known page setting from an unknown one, yet the load still goes ahead
  // with an unknown page. The byte F5 then decodes under the default page to ő.
  void codePageSetting() {
    QVERIFY(IsKnownCodePage(QStringLiteral("windows-1250")));
    QVERIFY(!IsKnownCodePage(QStringLiteral("no-such-page")));
    // An unknown page falls back to the default instead of failing the load.
    const Loaded l = Load(QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\xF5\n"), {}, QStringLiteral("no-such-page"));
    QCOMPARE(l.rows, QStringList{QStringLiteral("00:00:01,000 00:00:02,000 ő")});
  }

  // --- detection ------------------------------------------------------------------------------

  void detect_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("after");
    // Each row gives a line, the code DetectFormat must return for it, and the line as it must
    // read afterwards.
    QTest::newRow("microdvd") << "{1}{25}Hello" << "1" << "{1}{25}Hello";
    QTest::newRow("binary") << Chars(u"\0\x03rest"sv) << "9" << Chars(u"\0\x03rest"sv);
    QTest::newRow("ssa") << "[Script Info]" << "6" << "[Script Info]";
    // A trailing blank is enough to stop the SubStation match, and that line is left untrimmed.
    QTest::newRow("ssa with blank") << "[Script Info] " << "" << "[Script Info] ";
    QTest::newRow("transcript word") << "Transcript" << "8" << "Transcript";
    QTest::newRow("transcript tab") << "00:00:05\tFirst" << "8" << "00:00:05\tFirst";
    QTest::newRow("transcript colon") << "00:00:05: First" << "8" << "00:00:05: First";
    QTest::newRow("subviewer") << "00:00:01.50,00:00:03.00" << "4" << "00:00:01.50,00:00:03.00";
    QTest::newRow("arrow variant") << "00:00:01,000 -> 00:00:02,000" << "5" << "00:00:01,000 -> 00:00:02,000";
    QTest::newRow("number") << "1" << "2" << "1";
    QTest::newRow("signed number") << "-7" << "2" << "-7";
    // A number with a trailing blank gets code "5", not "2". DetectFormat also trims the caller's
    // line in place, so after is "12".
    QTest::newRow("number with blank") << "12 " << "5" << "12";
    // A number too large to read is not taken as a cue number, so no code is returned.
    QTest::newRow("too big") << "99999999999" << "" << "99999999999";
    // A SubRip time line on its own returns no code, though files that open with one are still
    // read as SubRip, as cuesBeforeDecidingLine shows.
    QTest::newRow("srt time line") << "00:00:01,000 --> 00:00:02,000" << "" << "00:00:01,000 --> 00:00:02,000";
    QTest::newRow("text") << "Hello" << "" << "Hello";
    // Two characters in front of a digit and a NUL still give code "2", and the line is not
    // changed.
    QTest::newRow("utf16 read as bytes") << Chars(u"\u02D9\u0163" "1\0"sv) << "2" << Chars(u"\u02D9\u0163" "1\0"sv);
    // A NUL inside ordinary text decides nothing and stays where it is.
    QTest::newRow("nul text") << Chars(u"ab\0c"sv) << "" << Chars(u"ab\0c"sv);
  }
  // DetectFormat takes the line by reference. Comparing it afterwards catches any change in place,
  // which only the trimmed number row expects.
  void detect() {
    QFETCH(QString, line);
    QFETCH(QString, code);
    QFETCH(QString, after);
    QCOMPARE(DetectFormat(line).code, code);
    QCOMPARE(line, after);
  }

  // --- line repairs ---------------------------------------------------------------------------

  void cleanLine_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    // A line of exactly one blank becomes empty, while two blanks stay as they are.
    QTest::newRow("one blank") << " " << "";
    QTest::newRow("two blanks") << "  " << "  ";
    // The blank after "</" in a closing font tag is removed.
    QTest::newRow("closing font") << "a</ font>" << "a</font>";
    QTest::newRow("font colour") << "<font color=#FF0000>x</font> <font color=#00FF00>y"
                                 << "<font color=\"#FF0000\">x</font> <font color=\"#00FF00\">y";
    // The value is quoted only where it ends (at ">" or a blank), so the quotes always balance.
    QTest::newRow("short colour") << "<font color=#F00>x" << "<font color=\"#F00\">x";
    QTest::newRow("colour before another attribute") << "<font color=#ff0000 size=9>x</font>"
                                                     << "<font color=\"#ff0000\" size=9>x</font>";
    // Nothing follows the value, neither ">" nor a blank, so it has no end and is left unquoted.
    QTest::newRow("colour without an end") << "a <font color=#ff0000" << "a <font color=#ff0000";
    // Only the closing quote is there, so the opening one is added before "#", leaving a single
    // balanced pair.
    QTest::newRow("colour with only its closing quote") << "<font color=#ff0000\">x" << "<font color=\"#ff0000\">x";
    // The value need not be hex digits: whatever follows "#" up to where it ends is quoted.
    QTest::newRow("colour name after the hash") << "<font color=#red>x <font color=#00ff00>y"
                                                << "<font color=\"#red\">x <font color=\"#00ff00\">y";
    // A value that is already quoted gets no second pair of quotes.
    QTest::newRow("quoted colour stays") << "<font color=\"#FF0000\">x" << "<font color=\"#FF0000\">x";
  }
  void cleanLine() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    const LineCleaner cleaner;
    QCOMPARE(cleaner.Clean(in), out);
  }

  // Simulates UTF-8 text decoded as windows-1250, as happens when a file without a mark fails the
  // UTF-8 check, and expects Clean to turn each misread sequence back into its letter.
  void utf8LetterRepair() {
    // Every letter of the repair table, as its UTF-8 bytes read in windows-1250, amid text.
    const QString letters = QStringLiteral("éÉáÁóÓöÖőŐúÚíÍüÜűŰ");
    QStringDecoder cp1250("windows-1250");
    // õ, Õ and û are encoded and misread in the same way, and they come back as ő, Ő and ű, so
    // Clean maps them onto the Hungarian letters instead of restoring them unchanged.
    const QString misread = cp1250.decode((QStringLiteral("x ") + letters + QStringLiteral("õÕû y")).toUtf8());
    QCOMPARE(LineCleaner().Clean(misread), QStringLiteral("x ") + letters + QStringLiteral("őŐű y"));

    // The ASCII runs between repairs are skipped in blocks: every offset of a letter in a block,
    // with and without a tag to repair, and a line that already lives in the storage buffer.
    const LineCleaner cleaner;
    // The buffer lives across iterations: the first call of each iteration meets whatever the
    // previous one left in it, and the second call gets its own input inside it.
    QString storage;
    // Prefixes of 0 to 19 'a's move the misread ő and é through every position, for each of the
    // three tag cases.
    for (int prefix = 0; prefix < 20; ++prefix) {
      for (const int tag : {0, 1, 2}) {  // none, after the letters, before them
        const QString ascii = QString(prefix, QLatin1Char('a'));
        const QString tail = tag == 1 ? QStringLiteral(" b</ font> ") + ascii : QStringLiteral(" b ") + ascii;
        const QString head = tag == 2 ? QStringLiteral("</ font><x>") : QString();
        const QString original = head + ascii + QStringLiteral("ő") + ascii + QStringLiteral("é") + tail;
        // The repair changes only the closing font tag; "<x>" and the letters come back as
        // written.
        const QString expected =
            tag ? QString(original).replace(QLatin1String("</ font>"), QLatin1String("</font>")) : original;
        const QString in = cp1250.decode(original.toUtf8());
        QCOMPARE(cleaner.Clean(in, &storage).toString(), expected);
        storage = in;
        // Here the input view points into storage, the same buffer Clean is handed for its output.
        QCOMPARE(cleaner.Clean(QStringView(storage), &storage).toString(), expected);
      }
    }
  }

  // --- SubRip ---------------------------------------------------------------------------------

  void subRip_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("options");  // 1 MImax2, 2 MIszokoz
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("heads");
    // A second cue after a blank line, so the rows show where the first cue's text stops.
    const QString cue2 = QStringLiteral("2\n00:00:03,000 --> 00:00:04,000\nB\n");
    // The text lines of one cue are joined with "|".
    QTest::newRow("plain") << "1\n00:00:01,000 --> 00:00:02,000\nA\nA2\n\n" + cue2 << 0
                           << QStringList{"00:00:01,000 00:00:02,000 A|A2", "00:00:03,000 00:00:04,000 B"} << QStringList{};
    // "." and ":" before the milliseconds are read like ",", written back with a comma, and list
    // no problem.
    QTest::newRow("dot and colon fractions") << "1\n00:00:01.500 --> 00:00:02:000\nA\n" << 0
                                             << QStringList{"00:00:01,500 00:00:02,000 A"} << QStringList{};
    // A single fraction digit counts as tenths, so ",5" becomes 500 ms; in the next row two
    // digits, ",50", also give 500.
    QTest::newRow("one fraction digit") << "1\n00:00:01,5 --> 00:00:02,000\nA\n" << 0
                                        << QStringList{"00:00:01,500 00:00:02,000 A"} << QStringList{};
    QTest::newRow("two fraction digits") << "1\n00:00:01,50 --> 00:00:02,000\nA\n" << 0
                                         << QStringList{"00:00:01,500 00:00:02,000 A"} << QStringList{};
    // A blank line inside the text, followed by more text rather than a number, stays a break:
    // "l1||l2".
    QTest::newRow("blank inside text") << "1\n00:00:01,000 --> 00:00:02,000\nl1\n\nl2\n\n" + cue2 << 0
                                       << QStringList{"00:00:01,000 00:00:02,000 l1||l2", "00:00:03,000 00:00:04,000 B"}
                                       << QStringList{};
    // Three blank lines in a row still give a single empty line: "l1||l2".
    QTest::newRow("three blanks inside text") << "1\n00:00:01,000 --> 00:00:02,000\nl1\n\n\n\nl2\n" << 0
                                              << QStringList{"00:00:01,000 00:00:02,000 l1||l2"} << QStringList{};
    // Blank lines just after the time line stay as leading breaks and are listed as a separator
    // problem. With MImax2 (next row) they are dropped and a different cause is listed.
    QTest::newRow("blanks after time line") << "1\n00:00:01,000 --> 00:00:02,000\n\n\nA\n\n" + cue2 << 0
                                            << QStringList{"00:00:01,000 00:00:02,000 ||A", "00:00:03,000 00:00:04,000 B"}
                                            << QStringList{HeadOf(txt::kSeparatorCause)};
    QTest::newRow("blanks after time line, max2") << "1\n00:00:01,000 --> 00:00:02,000\n\n\nA\n\n" + cue2 << 1
                                                  << QStringList{"00:00:01,000 00:00:02,000 A",
                                                                 "00:00:03,000 00:00:04,000 B"}
                                                  << QStringList{HeadOf(txt::kProblemCause)};
    // "2012" is followed by a blank line and then a real cue, not by a time line, so it stays text
    // and is not taken as a cue number.
    QTest::newRow("year inside text") << "1\n00:00:01,000 --> 00:00:02,000\nIn\n2012\n\n" + cue2 << 0
                                      << QStringList{"00:00:01,000 00:00:02,000 In|2012", "00:00:03,000 00:00:04,000 B"}
                                      << QStringList{};
    // 61 minutes carry into the hour, so 00:61:00 becomes 01:01:00, and a time-format problem is
    // listed.
    QTest::newRow("minutes carry over") << "1\n00:61:00,000 --> 01:02:00,000\nA\n" << 0
                                        << QStringList{"01:01:00,000 01:02:00,000 A"}
                                        << QStringList{HeadOf(txt::kTimeFormatCause)};
    // 99:99:99,999 does not fit in a day, so both times clamp to 23:59:59,999, and each gets its
    // own time-format entry.
    QTest::newRow("hours clamp") << "1\n99:99:99,999 --> 99:99:99,999\nA\n" << 0
                                 << QStringList{"23:59:59,999 23:59:59,999 A"}
                                 << QStringList{HeadOf(txt::kTimeFormatCause), HeadOf(txt::kTimeFormatCause)};
    // A time line after a blank line with no number before it still starts a new cue and is
    // listed. The next row shows that without the blank line it is taken silently.
    QTest::newRow("missing number") << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n" << 0
                                    << QStringList{"00:00:01,000 00:00:02,000 A", "00:00:03,000 00:00:04,000 B"}
                                    << QStringList{HeadOf(txt::kLineNumberCause)};
    QTest::newRow("missing number and blank") << "1\n00:00:01,000 --> 00:00:02,000\nA\n00:00:03,000 --> 00:00:04,000\nB\n"
                                              << 0
                                              << QStringList{"00:00:01,000 00:00:02,000 A", "00:00:03,000 00:00:04,000 B"}
                                              << QStringList{};
    // A number with text but no time line takes the previous cue's end for both of its times:
    // 00:00:02,000 twice.
    QTest::newRow("number without time line") << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\nB\n" << 0
                                              << QStringList{"00:00:01,000 00:00:02,000 A", "00:00:02,000 00:00:02,000 B"}
                                              << QStringList{HeadOf(txt::kNumberFormatCause)};
    // A single leading blank stays in the text with a warning. With MIszokoz (option 2, next row)
    // two leading blanks are cut to one and listed as deleted.
    QTest::newRow("space kept") << "1\n00:00:01,000 --> 00:00:02,000\n A\n" << 0
                                << QStringList{"00:00:01,000 00:00:02,000  A"}
                                << QStringList{HeadOf(txt::kSpaceWarningCause)};
    QTest::newRow("space deleted") << "1\n00:00:01,000 --> 00:00:02,000\n  A\n" << 2
                                   << QStringList{"00:00:01,000 00:00:02,000  A"}
                                   << QStringList{HeadOf(txt::kSpaceDeletedCause)};
    // Double blanks become one, the blank before a comma and the blank at the line end go, giving
    // "A b, c|d".
    QTest::newRow("text clean-up") << "1\n00:00:01,000 --> 00:00:02,000\nA  b , c \nd\n\n" << 0
                                   << QStringList{"00:00:01,000 00:00:02,000 A b, c|d"} << QStringList{};
    // Each kind of pair past the first eight characters of a long text, and a clean long text.
    struct CleanUp {
      // Name, input and expected text of one late clean-up row; all of them are Latin-1.
      const char *name, *in, *out;
    };
    // Each pair sits after nine letters, past the first eight characters, to show the clean-up
    // covers the whole text and not only its start.
    for (const CleanUp& c :
         {CleanUp{"two blanks", "abcdefghi  jklmnopqrstuvwxyz", "abcdefghi jklmnopqrstuvwxyz"},
          CleanUp{"blank comma", "abcdefghi ,jklmnopqrstuvwxyz", "abcdefghi,jklmnopqrstuvwxyz"},
          CleanUp{"blank break", "abcdefghi \njklmnopqrstuvwxyz", "abcdefghi|jklmnopqrstuvwxyz"},
          CleanUp{"break blank", "abcdefghi\n jklmnopqrstuvwxyz", "abcdefghi|jklmnopqrstuvwxyz"},
          CleanUp{"nothing to do", "a b c d e f g h i j, k l m n o p", "a b c d e f g h i j, k l m n o p"}})
      QTest::newRow(qPrintable(QStringLiteral("text clean-up late: ") + QLatin1String(c.name)))
          << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n%1\n\n").arg(QString::fromLatin1(c.in)) << 0
          << QStringList{QStringLiteral("00:00:01,000 00:00:02,000 ") + QString::fromLatin1(c.out)} << QStringList{};
    // An end time before its start is kept as read and only listed.
    QTest::newRow("end before start") << "1\n00:00:05,000 --> 00:00:04,000\nA\n" << 0
                                      << QStringList{"00:00:05,000 00:00:04,000 A"}
                                      << QStringList{HeadOf(txt::kEndBeforeStartCause)};
    // The first cue ends at 3.5 s, after the second one starts at 3 s, so an overlap is listed and
    // both times stay.
    QTest::newRow("overlap") << "1\n00:00:01,000 --> 00:00:03,500\nA\n\n" + cue2 << 0
                             << QStringList{"00:00:01,000 00:00:03,500 A", "00:00:03,000 00:00:04,000 B"}
                             << QStringList{HeadOf(txt::kOverlapCause)};
    // Blank lines before the first number are skipped without any entry.
    QTest::newRow("leading blank lines") << "\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n" << 0
                                         << QStringList{"00:00:01,000 00:00:02,000 A"} << QStringList{};
    // With the "->" arrow and a trailing blank on every line, the blanks are trimmed and no
    // problem is listed.
    QTest::newRow("arrow variant, number first") << "1 \n00:00:01,000 -> 00:00:02,000 \nA \n\n2 \n00:00:03,000 -> 00:00:04,000 \nB \n"
                                                 << 0
                                                 << QStringList{"00:00:01,000 00:00:02,000 A",
                                                                "00:00:03,000 00:00:04,000 B"}
                                                 << QStringList{};
    // The same arrow layout without its first number still gives both cues.
    QTest::newRow("arrow variant, time first") << "00:00:01,000 -> 00:00:02,000\nA\n\n2\n00:00:03,000 -> 00:00:04,000\nB\n"
                                               << 0
                                               << QStringList{"00:00:01,000 00:00:02,000 A",
                                                              "00:00:03,000 00:00:04,000 B"}
                                               << QStringList{};
    // "ab:cd:ef,ghi" reads as zero and, unlike the overflow rows, lists nothing.
    QTest::newRow("garbage times") << "1\nab:cd:ef,ghi --> 00:00:02,000\nA\n" << 0
                                   << QStringList{"00:00:00,000 00:00:02,000 A"} << QStringList{};
    // ",0" leaves the end time unreadable as a whole, so it becomes zero, and the row is listed as
    // ending before its 5 s start.
    QTest::newRow("short end fraction") << "1\n00:00:05,000 --> 00:00:02,0\nA\n" << 0
                                     << QStringList{"00:00:05,000 00:00:00,000 A"}
                                     << QStringList{HeadOf(txt::kEndBeforeStartCause)};
  }
  // problems in the result is true exactly when some head was listed, and every SubRip load ends
  // in Time mode.
  void subRip() {
    QFETCH(QString, file);
    QFETCH(int, options);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, heads);
    Opts o;
    o.max2 = options & 1;
    o.space = options & 2;
    const Loaded l = Load(file.toUtf8(), o);
    QCOMPARE(l.rows, rows);
    QCOMPARE(l.heads, heads);
    QVERIFY(!l.result.fatal);
    QCOMPARE(l.result.problems, !heads.isEmpty());
    QCOMPARE(l.mode, TimingMode::Time);
  }

  // The exact lines of the entries whose layout the list readers rely on.
  void subRipEntryLines_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("entry");
    // An entry opens with an empty line, then the cause, then lines naming the row and the time
    // before and after the repair.
    QTest::newRow("wrong time format")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:61:00,000 --> 01:02:00,000\nB\n"
        << QStringList{"", "Hiba oka: Rossz időformátum", "Ebben a sorban fordult elő a hiba: 2",
                       "Eredeti idő:00:61:00,000", "Javított idő:      01:01:00,000"};
    // An overlap on the second row names the two rows with "1." and "2." in front.
    QTest::newRow("overlap, second row")
        << "1\n00:00:01,000 --> 00:00:03,500\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"", "Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
                       "Az 1. sor Befejező ideje:00:00:03,500", "A 2. sor Kezdő ideje:00:00:03,000"};
    // For a later row the layout differs: the time comes first, padded with blanks, then ":" and a
    // row text with "A/Az".
    QTest::newRow("overlap, later row")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:05,000\nB\n\n3\n00:00:04,000 --> 00:00:06,000\nC\n"
        << QStringList{"", "Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
                       "00:00:05,000    :A/Az 2. sor Befejező ideje", "00:00:04,000    :A/Az 3. sor Kezdő ideje"};
    // An end time with letters in it becomes zero, so the entry adds a number-format line and
    // shows both the original and the repaired line.
    QTest::newRow("end zero from a bad time")
        << "1\n00:00:05,000 --> xx:00:02,000\nA\n"
        << QStringList{"", "Hiba oka: a kezdő idő nagyobb mint a befejező idő",
                       "A hiba abból is adódhat, hogy rossz a számformátum!", "A sor:00:00:05,000 --> xx:00:02,000",
                       "Ebben a sorban fordult elő a hiba: 1", "A hibás sor:00:00:05,000 --> 00:00:00,000"};
    // The repaired line uses the previous cue's end, 00:00:02,000, for both times.
    QTest::newRow("number format")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\nB\n"
        << QStringList{"", "Hiba oka: számformátumhiba", "Ebben a sorban fordult elő a hiba: 2",
                       "Rossz számformátum /Pl.:0:00:01,135/:B", "Javított sor:00:00:02,000 --> 00:00:02,000"};
    QTest::newRow("line number")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"", "Hiba oka: sorszámprobléma", "Ebben a sorban fordult elő a hiba: 2",
                       "Ezelőtt a sor előtt nem volt sorszám:00:00:03,000 --> 00:00:04,000"};
    // The text is shown with its leading break as "|A".
    QTest::newRow("separator")
        << "1\n00:00:01,000 --> 00:00:02,000\n\nA\n"
        << QStringList{"", "Hiba oka: sorelválasztó probléma", "Ebben a sorban fordult elő a hiba: 1", "A sor:|A"};
  }
  void subRipEntryLines() {
    QFETCH(QString, file);
    QFETCH(QStringList, entry);
    const Loaded l = Load(file.toUtf8());
    QCOMPARE(l.problems, entry);
  }

  // Row 1 ends before it starts, and row 2 starts at 3 s, before row 1's end at 4 s, so two timing
  // problems are counted.
  void timingProblemsCounted() {
    const Loaded l = Load(QByteArray("1\n00:00:05,000 --> 00:00:04,000\nA\n\n2\n00:00:03,000 --> 00:00:06,000\nB\n"));
    QCOMPARE(l.result.timingProblems, 2);
  }

  // --- load-time deletions --------------------------------------------------------------------

  void removeUnwanted_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("options");  // 1 empty, 2 stars, 4 note
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("problems");
    // A third cue follows each case, so a deletion shows as a missing first or middle row.
    const QByteArray tail("\n\n3\n00:00:05,000 --> 00:00:06,000\nC\n");
    // The second cue has a time line but no text.
    const QByteArray emptyCue("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\n");
    // Without the option the empty cue stays as a row with empty text.
    QTest::newRow("empty kept") << emptyCue + tail << 0
                                << QStringList{"00:00:01,000 00:00:02,000 A", "00:00:03,000 00:00:04,000 ",
                                               "00:00:05,000 00:00:06,000 C"}
                                << QStringList{};
    // With option 1 the empty cue is deleted, and the deletion is listed with the row number.
    QTest::newRow("empty deleted") << emptyCue + tail << 1
                                   << QStringList{"00:00:01,000 00:00:02,000 A", "00:00:05,000 00:00:06,000 C"}
                                   << QStringList{"", "Üres felirattábla miatt: felirattábla törlése",
                                                  "A/Az 2. sor lett törölve."};
    // An empty cue that is last in the file is kept even with the option on, and nothing is
    // listed.
    QTest::newRow("last cue stays") << emptyCue << 1
                                    << QStringList{"00:00:01,000 00:00:02,000 A", "00:00:03,000 00:00:04,000 "}
                                    << QStringList{};
    const QByteArray stars("1\n00:00:01,000 --> 00:00:02,000\n* *\n");
    // With option 2 a cue whose whole text is "* *" is deleted and listed.
    QTest::newRow("stars") << stars + tail << 2 << QStringList{"00:00:05,000 00:00:06,000 C"}
                           << QStringList{"", "Felirattábla törlése emiatt:* *", "A/Az 1. sor lett törölve."};
    // With only option 1 set, the "* *" cue stays.
    QTest::newRow("stars not ticked") << stars + tail << 1
                                      << QStringList{"00:00:01,000 00:00:02,000 * *", "00:00:05,000 00:00:06,000 C"}
                                      << QStringList{};
    const QByteArray note("1\n00:00:01,000 --> 00:00:02,000\n\xE2\x99\xAA\n");
    // A file with another windows-1250 letter is read in the code page, where the note sign's
    // UTF-8 bytes come out as "â™Ş".
    QTest::newRow("misread note sign") << note + "\n\n3\n00:00:05,000 --> 00:00:06,000\nC\xE9\n" << 4 << QStringList{"00:00:05,000 00:00:06,000 Cé"}
                                       << QStringList{"", "Felirattábla törlése emiatt:â™Ş", "A/Az 1. sor lett törölve."};
    // The same cue in a UTF-8 file without a mark is read as the sign itself and still goes.
    QTest::newRow("note sign, utf8 without mark") << note + tail << 4 << QStringList{"00:00:05,000 00:00:06,000 C"}
                                                  << QStringList{"", "Felirattábla törlése emiatt:♪", "A/Az 1. sor lett törölve."};
    // Behind a UTF-8 mark the same note cue is kept, and nothing is listed.
    QTest::newRow("note sign, utf8 with mark stays") << "\xEF\xBB\xBF" + note + tail << 4
                                                     << QStringList{"00:00:01,000 00:00:02,000 ♪", "00:00:05,000 00:00:06,000 C"}
                                                     << QStringList{};
    // An empty MicroDVD cue is deleted in the same way; its rows show frame numbers, not times.
    QTest::newRow("microdvd empty") << QByteArray("{1}{2}A\n{10}{20}\n{30}{40}C\n") << 1
                                    << QStringList{"1 2 A", "30 40 C"}
                                    << QStringList{"", "Üres felirattábla miatt: felirattábla törlése",
                                                   "A/Az 2. sor lett törölve."};
  }
  void removeUnwanted() {
    QFETCH(QByteArray, file);
    QFETCH(int, options);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, problems);
    Opts o;
    o.empty = options & 1;
    o.stars = options & 2;
    o.note = options & 4;
    const Loaded l = Load(file, o);
    QCOMPARE(l.rows, rows);
    QCOMPARE(l.problems, problems);
  }

  // --- the one-line readers -------------------------------------------------------------------

  void lineReaders_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("fatal");
    QTest::addColumn<QStringList>("rows");
    // An empty cue, a numeric text such as "23.976" and a "{y:i}" code all stay as text; only the
    // first two braces give the frames.
    QTest::newRow("microdvd") << "{0}{25}A\n{100}{200}Első sor|Második sor\n{10}{20}\n{1}{1}23.976\n{5}{6}{y:i}x" << "1"
                              << false
                              << QStringList{"0 25 A", "100 200 Első sor|Második sor", "10 20 ", "1 1 23.976",
                                             "5 6 {y:i}x"};
    // Blank lines before and between cues are skipped.
    QTest::newRow("microdvd, blank lines first") << "\n\n{0}{25}A\n\n{30}{40}B\n" << "1" << false
                                                 << QStringList{"0 25 A", "30 40 B"};
    // Missing numbers and a missing closing brace leave fields empty instead of failing: "{}{}"
    // gives two empty frames.
    QTest::newRow("microdvd, odd braces") << "{}{}\n{7}{8\n{9}" << "1" << false << QStringList{"  ", "7 8 ", "9  "};
    // A line that is not a cue ends the read: the load is fatal, the cues before it stay and the
    // later ones are lost.
    QTest::newRow("microdvd stops") << "{0}{25}A\nnot a cue\n{30}{40}B\n" << "1" << true << QStringList{"0 25 A"};
    // A header shared by the SubStation rows, ending with a ten-field Format line.
    const QString events = QStringLiteral(
        "[Script Info]\nTitle: x\n\n[V4+ Styles]\nStyle: Default,Arial,20\n\n[Events]\n"
        "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");
    // Only layer-0 Dialogue lines become rows, so layer 1 and the Comment line are skipped. "\N"
    // and "\n" both become "|". The comma in "Yes, sir" stays inside the last field, override
    // codes are kept, and "Marked=0" counts as layer 0.
    QTest::newRow("ssa") << events + "Dialogue: 0,0:00:01.50,0:00:03.00,Default,,0000,0000,0000,,Hello\\NWorld\n"
                                     "Dialogue: 1,0:00:04.00,0:00:05.00,Default,,0,0,0,,other layer\n"
                                     "Comment: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,comment\n"
                                     "Dialogue: 0,0:00:06.00,0:00:07.00,Default,,0,0,0,,Yes, sir\\nline\n"
                                     "Dialogue: Marked=0,0:00:08.00,0:00:09.00,Default,,0,0,0,,{\\i1}tilted{\\i0}\n"
                         << "6" << false
                         << QStringList{"00:00:01,500 00:00:03,000 Hello|World", "00:00:06,000 00:00:07,000 Yes, sir|line",
                                        "00:00:08,000 00:00:09,000 {\\i1}tilted{\\i0}"};
    // A text that begins with "\N" keeps its leading break as "|A".
    QTest::newRow("ssa, no leading break rule") << "[Script Info]\nDialogue: 0,0:00:01.50,0:00:03.00,D,,0,0,0,,\\NA\n"
                                                << "6" << false << QStringList{"00:00:01,500 00:00:03,000 |A"};
    // A Dialogue line with too few fields stops the read: the first cue stays and the good third
    // one is lost.
    QTest::newRow("ssa, too few fields") << "[Script Info]\nDialogue: 0,0:00:01.50,0:00:03.00,D,,0,0,0,,A\n"
                                            "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0\n"
                                            "Dialogue: 0,0:00:06.00,0:00:07.00,D,,0,0,0,,C\n"
                                         << "6" << true << QStringList{"00:00:01,500 00:00:03,000 A"};
    // Bracketed header lines are skipped, and "[br]" becomes a break. The fractions are
    // hundredths, so .25 becomes 250 ms.
    QTest::newRow("subviewer") << "[INFORMATION]\n[TITLE]x\n00:00:01.50,00:00:03.00\nHello[br]World\n\n"
                                  "00:00:04.00,00:00:05.25\nSecond\n\n\n"
                               << "4" << false
                               << QStringList{"00:00:01,500 00:00:03,000 Hello|World", "00:00:04,000 00:00:05,250 Second"};
    // A time line at the very end with no text gives a cue with empty text.
    QTest::newRow("subviewer, text missing") << "00:00:01.50,00:00:03.00" << "4" << false
                                             << QStringList{"00:00:01,500 00:00:03,000 "};
    // After a blank line the next line must be a time line, and "nonsense" there ends the read.
    QTest::newRow("subviewer stops") << "00:00:01.50,00:00:03.00\nA\n\nnonsense\nB\n" << "4" << true
                                     << QStringList{"00:00:01,500 00:00:03,000 A"};
    // A transcript cue ends 10 ms before the next one starts: 00:00:08 minus 10 ms gives
    // 00:00:07,990. The last cue gets 2 s, ending at 00:00:10,000.
    QTest::newRow("transcript") << "Transcript\n00:00:05 First\n\n00:00:08 Second\n" << "8" << false
                                << QStringList{"00:00:05,000 00:00:07,990 First", "00:00:08,000 00:00:10,000 Second"};
    // A tab or ": " may follow the time. When the next cue starts in the same second, the end
    // stays at the start, 00:00:08,000, instead of dropping 10 ms below it.
    QTest::newRow("transcript, timed first line") << "00:00:05\tFirst\n00:00:08: Second\n00:00:08 Same\n" << "8" << false
                                                  << QStringList{"00:00:05,000 00:00:07,990 First",
                                                                 "00:00:08,000 00:00:08,000 Second",
                                                                 "00:00:08,000 00:00:10,000 Same"};
    // A line without a time ends the read, and the cue before it then ends at its own start,
    // 00:00:05,000.
    QTest::newRow("transcript stops") << "Transcript\n00:00:05 First\nno time\n00:00:09 Later\n" << "8" << true
                                      << QStringList{"00:00:05,000 00:00:05,000 First"};
  }
  // Only MicroDVD ("1") loads in Frame mode. A fatal read shows exactly one message, the
  // partial-load text below, whose parts are joined with "/".
  void lineReaders() {
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(bool, fatal);
    QFETCH(QStringList, rows);
    const Loaded l = Load(file.toUtf8());
    QCOMPARE(l.result.formatCode, code);
    QCOMPARE(l.result.fatal, fatal);
    QCOMPARE(l.rows, rows);
    QCOMPARE(l.mode, code == QLatin1String("1") ? TimingMode::Frame : TimingMode::Time);
    const QString partly = QStringLiteral("Hiba!/hiba/Hiba a file-ban!/Csak eddig tudtam betölteni a file-t!/");
    QCOMPARE(l.shown, fatal ? QStringList{partly} : QStringList{});
  }

  // Events are read through the field list of the [Events] section's Format line, as real files
  // write them; times may have any number of hour digits.
  void subStationFields_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<bool>("fatal");
    // A script header with a styles section and CR LF endings. It ends at "[Events]", so each row
    // adds its own Format line.
    const QString head = QStringLiteral(
        "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, Bold\r\nStyle: Default,Arial,20,&H00FFFFFF,0\r\n\r\n"
        "[Events]\r\n");
    // With six fields, Text is the sixth and keeps its comma, and layer 1 is still skipped.
    QTest::newRow("six fields") << head + "Format: Layer, Start, End, Style, Name, Text\r\n"
                                          "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,Hello, there\\NFriend\r\n"
                                          "Dialogue: 1,0:00:03.00,0:00:04.00,Default,,other layer\r\n"
                                << QStringList{"00:00:01,000 00:00:02,500 Hello, there|Friend"} << QStringList{} << false;
    // Hours may have one digit or two, and a cue earlier than the one before it is kept in file
    // order.
    QTest::newRow("ten fields, long hours")
        << head + "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
                  "Dialogue: 0,10:00:01.00,10:00:02.00,Default,,0,0,0,,Late\r\n"
                  "Dialogue: 0,0:59:59.99,01:00:00.00,Default,,0,0,0,,Early\r\n"
        << QStringList{"10:00:01,000 10:00:02,000 Late", "00:59:59,990 01:00:00,000 Early"} << QStringList{} << false;
    // The Format line names Marked where Layer would be, and "Marked=1" is then skipped like a
    // layer-1 line.
    QTest::newRow("marked instead of layer")
        << QStringLiteral("[Script Info]\n[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                          "Effect, Text\nDialogue: Marked=0,0:00:01.00,0:00:02.00,Default,NTP,0000,0000,0000,!Effect,A\n"
                          "Dialogue: Marked=1,0:00:03.00,0:00:04.00,Default,NTP,0000,0000,0000,!Effect,B\n")
        << QStringList{"00:00:01,000 00:00:02,000 A"} << QStringList{} << false;
    // Without a Layer field the first field is the start time.
    QTest::newRow("no layer field") << head + "Format: Start, End, Style, Name, Text\r\n"
                                              "Dialogue: 0:00:01.00,0:00:02.00,Default,,A\r\n"
                                    << QStringList{"00:00:01,000 00:00:02,000 A"} << QStringList{} << false;
    // With no Format line, a Dialogue line whose first field is already a time is read without a
    // layer.
    QTest::newRow("no format line, no layer") << QStringLiteral("[Script Info]\nDialogue: 0:00:01.00,0:00:02.00,D,,0,0,0,,A\n")
                                              << QStringList{"00:00:01,000 00:00:02,000 A"} << QStringList{} << false;
    // Fields are found by their names, so a Format line in another order still gives the right
    // start, end and text.
    QTest::newRow("fields in another order")
        << head + "Format: Layer, Style, Name, Start, End, Text\r\nDialogue: 0,Default,,0:00:05.00,0:00:06.00,X\r\n"
        << QStringList{"00:00:05,000 00:00:06,000 X"} << QStringList{} << false;
    const QString unreadable = Tx(txt::kUnreadableEventTime);
    // A time that cannot be read drops its cue and is listed under its own cause, while the rest
    // of the file still loads.
    QTest::newRow("unreadable time is listed, not stored")
        << head + "Format: Layer, Start, End, Style, Name, Text\r\n"
                  "Dialogue: 0,000:01:3,.00,0:00:02.00,Default,,Broken\r\n"
                  "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,Fine\r\n"
        << QStringList{"00:00:03,000 00:00:04,000 Fine"} << QStringList{unreadable} << false;
    // 100 hours is more than a day, so both times clamp to 23:59:59,999 with one entry each, as in
    // the SubRip overflow row.
    QTest::newRow("day overflow is clamped and listed")
        << head + "Format: Layer, Start, End, Style, Name, Text\r\nDialogue: 0,100:00:00.00,100:00:01.00,Default,,A\r\n"
        << QStringList{"23:59:59,999 23:59:59,999 A"} << QStringList{Tx(txt::kTimeFormatCause), Tx(txt::kTimeFormatCause)}
        << false;
    // A Dialogue line with fewer fields than the Format line names is fatal, even as the first
    // event.
    QTest::newRow("too few fields stops") << head + "Format: Layer, Start, End, Style, Name, Text\r\n"
                                                    "Dialogue: 0,0:00:01.00,0:00:02.00,Default\r\n"
                                          << QStringList{} << QStringList{} << true;
  }
  void subStationFields() {
    QFETCH(QString, file);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, problems);
    QFETCH(bool, fatal);
    const Loaded l = Load(file.toUtf8());
    QCOMPARE(l.result.formatCode, QStringLiteral("6"));
    QCOMPARE(l.rows, rows);
    QCOMPARE(l.heads, problems);
    QCOMPARE(l.result.fatal, fatal);
    // For the unreadable-time row the problem list must also carry the whole offending line after
    // its line prefix text.
    if (!problems.isEmpty() && problems[0] == Tx(txt::kUnreadableEventTime)) {
      QVERIFY(l.problems.contains(Tx(txt::kTheLine) + QStringLiteral("Dialogue: 0,000:01:3,.00,0:00:02.00,Default,,Broken")));
    }
  }

  // A cue that comes before the line that decided the format is read like the rest, or listed
  // when it cannot be read; none is lost and none is read twice.
  void cuesBeforeDecidingLine_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("problems");
    // A SubViewer header with its information tags; none of them decides the format.
    const QString info = QStringLiteral(
        "[INFORMATION]\r\n[TITLE]Film\r\n[AUTHOR]\r\n[DELAY]0\r\n[CD TRACK]0\r\n[END INFORMATION]\r\n[SUBTITLE]\r\n"
        "[COLF]&HFFFFFF,[STYLE]bd,[SIZE]18,[FONT]Arial\r\n");
    // The first two cues have one-digit hours and come before the two-digit lines that decide the
    // format; all four come out once each, in order.
    QTest::newRow("subviewer, short hours first") << info + "0:00:01.50,0:00:03.00\r\nFirst\r\n\r\n"
                                                            "0:00:04.00,0:00:05.00\r\nSecond[br]cue\r\n\r\n"
                                                            "00:00:06.00,00:00:07.00\r\nThird\r\n\r\n"
                                                            "00:00:08.00,00:00:09.00\r\nFourth\r\n"
                                                  << "4"
                                                  << QStringList{"00:00:01,500 00:00:03,000 First",
                                                                 "00:00:04,000 00:00:05,000 Second|cue",
                                                                 "00:00:06,000 00:00:07,000 Third",
                                                                 "00:00:08,000 00:00:09,000 Fourth"}
                                                  << QStringList{};
    // A first cue with commas in place of dots cannot be read, so it is listed under its own cause
    // and only the second cue becomes a row.
    QTest::newRow("subviewer, unreadable first") << info + "00:00:01,50,00:00:03,00\r\nFirst\r\n\r\n"
                                                           "00:00:04.00,00:00:05.00\r\nSecond\r\n"
                                                 << "4" << QStringList{"00:00:04,000 00:00:05,000 Second"}
                                                 << QStringList{Tx(txt::kCueBeforeFormatLine)};
    // A first SubRip cue without its number is still read once the "2" line has decided the
    // format.
    QTest::newRow("subrip without its first number") << "00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
                                                     << "2"
                                                     << QStringList{"00:00:01,000 00:00:02,000 A", "00:00:03,000 00:00:04,000 B"}
                                                     << QStringList{};
    // A title line and a blank line before the first cue are skipped.
    QTest::newRow("subrip after a title line") << "Film title\n\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n"
                                                  "00:00:03,000 --> 00:00:04,000\nB\n"
                                               << "2"
                                               << QStringList{"00:00:01,000 00:00:02,000 A", "00:00:03,000 00:00:04,000 B"}
                                               << QStringList{};
    // A first time line in another layout, "0:00:01.0", cannot be read and is listed.
    QTest::newRow("subrip, unreadable first") << "0:00:01.0 --> 0:00:02.0\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
                                              << "2" << QStringList{"00:00:03,000 00:00:04,000 B"}
                                              << QStringList{Tx(txt::kCueBeforeFormatLine)};
    // The first cue is timed with a blank and the second with a tab; both are transcript cues, and
    // the first ends 10 ms before the second starts.
    QTest::newRow("transcript, blank after the first time") << "00:00:05 First\n00:00:08\tSecond\n"
                                                            << "8"
                                                            << QStringList{"00:00:05,000 00:00:07,990 First",
                                                                           "00:00:08,000 00:00:10,000 Second"}
                                                            << QStringList{};
  }
  void cuesBeforeDecidingLine() {
    QFETCH(QString, file);
    QFETCH(QString, code);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, problems);
    const Loaded l = Load(file.toUtf8());
    QCOMPARE(l.result.formatCode, code);
    QVERIFY(!l.result.fatal);
    QCOMPARE(l.rows, rows);
    QCOMPARE(l.heads, problems);
  }

  // --- bad input ------------------------------------------------------------------------------

  void badInput_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("rows");
    // No format code means a fatal load, as badInput derives. A code with zero rows, as in the
    // blank-lines-after-a-number row, is not fatal.
    QTest::newRow("empty") << QByteArray() << "" << 0;
    // The length is given because the data holds a NUL byte that would otherwise end it.
    QTest::newRow("binary") << QByteArray("\0\x03\x10\xFF\xFEgarbage\n1\n", 14) << "" << 0;
    // A mark or header with nothing after it leaves nothing to detect.
    QTest::newRow("lone utf8 mark") << QByteArray("\xEF\xBB\xBF") << "" << 0;
    QTest::newRow("lone utf16 mark") << QByteArray("\xFF\xFE") << "" << 0;
    QTest::newRow("lone own header") << QByteArray("\xD9\x02\x63\x01") << "" << 0;
    // A stray odd byte after the UTF-16 text does not stop the one cue from loading.
    QTest::newRow("odd utf16") << QByteArray("\xFF\xFE") + Utf16(kSrt, false) + QByteArray("\x41") << "2" << 1;
    // UTF-16 without a mark is not recognised at all.
    QTest::newRow("utf16 without mark") << Utf16(kSrt, false) << "" << 0;
    // Invalid UTF-8 behind a UTF-8 mark still loads the cue.
    QTest::newRow("invalid utf8") << QByteArray("\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\n\xC3\x28\xFF\xFE\n") << "2"
                                  << 1;
    // The length of 35 keeps the NUL inside the text line.
    QTest::newRow("nul in text") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\0B\n", 35) << "2" << 1;
    QTest::newRow("only text") << QByteArray("just some words\nand more\n") << "" << 0;
    // CR alone also ends lines, so two cues are read.
    QTest::newRow("cr only") << QByteArray("1\r00:00:01,000 --> 00:00:02,000\rA\r\r2\r00:00:03,000 --> 00:00:04,000\rB\r")
                             << "2" << 2;
    // A million blank lines decide nothing. After a number they give the SubRip code but no row.
    QTest::newRow("blank lines") << QByteArray(1'000'000, '\n') << "" << 0;
    QTest::newRow("blank lines after a number") << QByteArray("1\n") + QByteArray(1'000'000, '\n') << "2" << 0;
    QByteArray longLine("1\n00:00:01,000 --> 00:00:02,000\n");
    // A 50 MB text line still loads as one row. A 50 MB line of digits is too large for a number
    // and decides nothing, as the "too big" detection row shows.
    longLine += QByteArray(50 * 1024 * 1024, 'x');
    QTest::newRow("50 MB line") << longLine << "2" << 1;
    QTest::newRow("50 MB first line") << QByteArray(50 * 1024 * 1024, '7') << "" << 0;
    QByteArray tags;
    // 200000 unquoted font colours, each followed by é in UTF-8, on one MicroDVD line, so the
    // cleaner meets a very long line full of repairs.
    for (int i = 0; i < 200000; ++i) tags += "<font color=#FF0000>\xC3\xA9";
    QTest::newRow("long repair line") << QByteArray("{1}{2}") + tags << "1" << 1;
  }
  // fatal is expected exactly when no format code was found.
  void badInput() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, code);
    QFETCH(int, rows);
    const Loaded l = Load(bytes);
    QCOMPARE(l.result.formatCode, code);
    QCOMPARE(l.rows.size(), rows);
    QCOMPARE(l.result.fatal, code.isEmpty());
  }

  // --- the open driver ------------------------------------------------------------------------

  void openUnreadableKeepsDocument() {
    // A path that cannot be opened sets unreadable, keeps the new document's single row and shows
    // one message that names the path.
    SubtitleDocument doc;
    doc.NewSubtitle(TimingMode::Time);
    RecordingMessages messages;
    const OpenOutcome o =
        OpenSubtitle(doc, QStringLiteral("/nonexistent/dir/x.srt"), LoadSettings{}, &messages, nullptr);
    QVERIFY(o.load.unreadable);
    QCOMPARE(doc.rowCount(), 1);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(Described(messages)[0].contains(QStringLiteral("/nonexistent/dir/x.srt")));
  }

  void openOutcome_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("quietList");  // MIBeolvas
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("showList");
    QTest::addColumn<bool>("overlapPanel");
    QTest::addColumn<QStringList>("shown");
    // The message for files whose format cannot be found, with its parts joined by "/".
    const QString unreadable = QStringLiteral(
        "Hiba!/hiba/Hiba a file-ban! Lehet, hogy nincs a file-ban semmi!/Vagy a file értelmezhetetlen típust "
        "tartalmaz!/");
    const QByteArray overlap("1\n00:00:01,000 --> 00:00:03,000\nA\n\n2\n00:00:02,000 --> 00:00:04,000\nB\n");
    // A clean file enables editing and opens no list or panel.
    QTest::newRow("clean") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n") << false << true << false << false
                           << QStringList{};
    // Binary input is refused with the unreadable message, and editing stays off.
    QTest::newRow("binary") << QByteArray("\0\x03junk", 6) << false << false << false << false
                            << QStringList{unreadable};
    // An overlap shows the problem list and the overlap panel unless MIBeolvas keeps them back, as
    // in the next row.
    QTest::newRow("problems shown") << overlap << false << true << true << true << QStringList{};
    QTest::newRow("problems kept back") << overlap << true << true << false << false << QStringList{};
    // A SubStation header without events gives no editing and no message.
    QTest::newRow("ssa without events") << QByteArray("[Script Info]\n") << false << false << false << false
                                        << QStringList{};
    // SubViewer input opens for editing.
    QTest::newRow("subviewer opens") << QByteArray("00:00:01.50,00:00:03.00\nA\n") << false << true << false << false
                                     << QStringList{};
  }
  // The document starts with an edited row in Frame mode, so the checks after the load show it was
  // replaced.
  void openOutcome() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, quietList);
    QFETCH(bool, editing);
    QFETCH(bool, showList);
    QFETCH(bool, overlapPanel);
    QFETCH(QStringList, shown);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("in.srt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    SubtitleDocument doc;
    doc.options.MIBeolvas = quietList;
    doc.NewSubtitle(TimingMode::Frame);
    doc.StoreCueText(1, QStringLiteral("old"));
    RecordingMessages messages;
    const OpenOutcome o = OpenSubtitle(doc, path, LoadSettings{}, &messages, nullptr);
    QCOMPARE(o.editingEnabled, editing);
    QCOMPARE(o.showProblemList, showList);
    QCOMPARE(o.showOverlapPanel, overlapPanel);
    QCOMPARE(Described(messages), shown);
    // Whatever the file, the old subtitle is gone, the journal is empty and nothing counts as
    // modified.
    for (int r = 1; r <= doc.rowCount(); ++r) QVERIFY(doc.cds.Row(r).Szoveg != QLatin1String("old"));
    QVERIFY(!doc.saveEnabled());
    QVERIFY(!doc.undoEnabled());
    QCOMPARE(doc.cds.ChangeCount(), 0);
    // The current row is 1 when any row loaded, and 0 otherwise.
    QCOMPARE(doc.currentRow(), doc.rowCount() > 0 ? 1 : 0);
    // showHide holds one more entry than the table has rows.
    QCOMPARE(doc.showHide.Size(), doc.rowCount() + 1);
  }

  // Loading counts the marks: row 1 has a single 68-character line and row 2 has three lines, so
  // each count is 1.
  void marksCountedOnLoad() {
    SubtitleDocument doc;
    const QByteArray file("1\n00:00:01,000 --> 00:00:02,000\n"
                          "A line that is much longer than the thirty-seven character threshold\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\na\nb\nc\n");
    ReadSubtitleBytes(doc, file, LoadSettings{}, nullptr, nullptr);
    QCOMPARE(doc.longLineCount(), 1);
    QCOMPARE(doc.manyLineCount(), 1);
    // The duration is stored as text with a decimal comma: 2 s minus 1 s gives "1,000".
    QCOMPARE(doc.cds.Row(1).Duration, QStringLiteral("1,000"));
  }
};

// Runs without a GUI application object; the moc include supplies the Q_OBJECT code for the class
// above.
QTEST_GUILESS_MAIN(TestSubtitleLoad)
#include "tst_subtitleload.moc"
