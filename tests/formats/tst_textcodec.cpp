// Line-by-line decoding against decoding the whole file, and the byte writer of the output
// encodings against Qt's own converters. The fast paths (memchr line breaks, 16-byte ASCII
// blocks, 8-character ASCII blocks) must give exactly what the plain conversions give.
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

#include "formats/textdecode.h"
#include "formats/textencoding.h"

using namespace tivra;

namespace {

// Random bytes that favour line breaks, ASCII runs longer than a block and high bytes.
QByteArray Noise(quint32 seed, int size) {
  // A fixed seed gives the same bytes on every run, so a failing row can be repeated from its seed
  // alone.
  QRandomGenerator rng(seed);
  QByteArray b;
  // The three break forms come first, so that picks 0 to 2 choose CRLF, LF or a lone CR and the
  // other four picks add one ASCII byte.
  static const char kPieces[][4] = {"\r\n", "\n", "\r", "a", "Z", " ", "0"};
  // Pieces and runs append more than one byte, so the result can run past size; the loop only
  // ensures at least size bytes.
  while (b.size() < size) {
    // Of the ten values, 0 to 6 append a piece, 7 appends a run of 0 to 39 'x' bytes that can
    // cover a whole 16-byte block, and 8 or 9 append one byte of any value, about half of them
    // with the high bit set.
    const int pick = rng.bounded(10);
    if (pick < 7) b += kPieces[pick];
    else if (pick == 7) b += QByteArray(rng.bounded(40), 'x');
    else b += char(rng.bounded(256));
  }
  return b;
}

// Copies the text of every line, from index 0 to Count()-1 in order, into a QStringList, so two
// line lists can be compared with QCOMPARE and printed when they differ.
QStringList AllLines(const LineList& l) {
  QStringList out;
  for (qsizetype i = 0; i < l.Count(); ++i) out << l.At(i).toString();
  return out;
}

}  // namespace

// Qt Test runs each slot ending in _data first and then the slot of the same name once per row it
// added.
class TstTextCodec : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Rows that start with the byte order mark take the UTF-8 path, and rows without it take the
  // default code page.
  void linesMatchWholeDecoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("codePage");
    const QByteArray bom("\xEF\xBB\xBF");
    // CRLF, LF and lone CR are mixed, and the doubled "\r\r" and "\n\n" each leave an empty line
    // between two breaks.
    const QByteArray breaks("one\r\ntwo\nthree\rfour\r\rsix\n\nnine");
    QTest::newRow("mixed breaks ansi") << breaks << kDefaultCodePage;
    QTest::newRow("mixed breaks utf8") << bom + breaks << kDefaultCodePage;
    // A lone CR as the very last byte, with no LF after it to pair with.
    QTest::newRow("final cr") << QByteArray("a\r") << kDefaultCodePage;
    QTest::newRow("final crlf") << QByteArray("a\r\nb\r\n") << kDefaultCodePage;
    QTest::newRow("only breaks") << QByteArray("\r\n\r\r\n\n") << kDefaultCodePage;
    QTest::newRow("empty") << QByteArray() << kDefaultCodePage;
    // A multi-byte sequence is cut short just before a line break and another at the end of the
    // file, so both decoders meet broken sequences at a line end.
    QTest::newRow("utf8 cut before break") << bom + QByteArray("ab\xE2\x80\ncd\xC3") << kDefaultCodePage;
    // The mark's three bytes also appear mid-line and at the start of the second line, where the
    // per-line decoder must treat them as the whole-file decoder does.
    QTest::newRow("utf8 edge sequences")
        << bom + QByteArray("a\xEF\xBF\xBF b\xEF\xBF\xBE c\xED\xA0\x80 d\xE0\x80\x80 e\xC0\x80 f\xF0\x9F\x98\x80 g\xEF\xBB\xBF\n"
                            "\xEF\xBB\xBFh\xDF\xBF\xE0\xA0\x80\xC2\x80\xC2\r\n\xE2\x82")
        << kDefaultCodePage;
    QTest::newRow("utf8 letters in long line")
        << bom + QString::fromUtf8("árvíztűrő tükörfúrógép ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP \u266A\r\n").repeated(5).toUtf8()
        << kDefaultCodePage;
    // Each line is 57 bytes (32 ASCII, 3 high, 3 ASCII, 16 ASCII, 1 high, CRLF), and 57 mod 16 is
    // 9, so the first high byte of the four copies falls at block offsets 0, 9, 2 and 11.
    QTest::newRow("high bytes at every offset")
        << QByteArray("0123456789abcdef0123456789abcdef\xF5\xFB\xE9xyz0123456789abcdef\xAA\r\n").repeated(4)
        << kDefaultCodePage;
    // The size drops the NUL the literal ends with; building the array from the pointer alone
    // would stop at the first embedded NUL.
    static const char kNuls[] = "a\0b\r\n\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\n";
    QTest::newRow("nul bytes") << QByteArray(kNuls, sizeof kNuls - 1) << kDefaultCodePage;
    // One seed gives the same bytes to all three rows, so the ANSI, marked UTF-8 and windows-1252
    // paths see identical input.
    for (quint32 seed = 1; seed <= 6; ++seed) {
      QTest::newRow(qPrintable(QStringLiteral("noise %1 ansi").arg(seed))) << Noise(seed, 4000) << kDefaultCodePage;
      QTest::newRow(qPrintable(QStringLiteral("noise %1 utf8").arg(seed))) << bom + Noise(seed, 4000) << kDefaultCodePage;
      QTest::newRow(qPrintable(QStringLiteral("noise %1 1252").arg(seed)))
          << Noise(seed, 4000) << QStringLiteral("windows-1252");
    }
  }
  // The whole-file decode is the reference: the detected encoding must match, and so must every
  // line the line splitter makes from the whole text.
  void linesMatchWholeDecoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, codePage);
    const DecodedText whole = DecodeSubtitleBytes(bytes, codePage);
    const DecodedLines byLine = DecodeSubtitleLines(bytes, codePage);
    QCOMPARE(byLine.encoding, whole.encoding);
    const LineList reference(whole.text);
    QCOMPARE(AllLines(byLine.lines), AllLines(reference));
    // Fetching a line twice, and going back, gives the same text.
    if (byLine.lines.Count() > 2) {
      QCOMPARE(byLine.lines.At(2).toString(), reference.At(2).toString());
      QCOMPARE(byLine.lines.At(2).toString(), reference.At(2).toString());
      QCOMPARE(byLine.lines.At(0).toString(), reference.At(0).toString());
    }
  }

  // A file without a mark is UTF-8 exactly when its bytes are well-formed UTF-8 and not all ASCII;
  // both decoders decide the same and decode the same.
  void utf8WithoutMark_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    // Pure ASCII is also well-formed UTF-8, but the rule asks for a byte above 0x7F, so this stays
    // ANSI.
    QTest::newRow("ascii") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nplain\r\n") << "ANSI";
    QTest::newRow("two-byte letters") << QString::fromUtf8("ó ł ž ñ\r\n").toUtf8() << "UTF";
    QTest::newRow("cyrillic") << QString::fromUtf8("Привет\n").toUtf8() << "UTF";
    QTest::newRow("three bytes") << QByteArray("\xE2\x99\xAA \xE2\x80\x94\n") << "UTF";
    QTest::newRow("four bytes") << QByteArray("smile \xF0\x9F\x98\x80\n") << "UTF";
    // The only non-ASCII sequence comes after 100000 ASCII bytes, so the whole input has to be
    // scanned before UTF can be chosen.
    QTest::newRow("letter after a long ascii run") << QByteArray(100000, 'a') + "\xC3\xA9" << "UTF";
    // 10000 valid repeats followed by one lone byte: a single bad byte at the very end makes the
    // whole file ANSI.
    QTest::newRow("bad byte after a long utf8 run")
        << QString::fromUtf8("árvíztűrő ").repeated(10000).toUtf8() + "\xE9" << "ANSI";
    QTest::newRow("cp1250 letters") << QByteArray("k\xE9s\xF5 \xFB\n") << "ANSI";
    QTest::newRow("overlong") << QByteArray("a\xC0\x80" "b") << "ANSI";
    QTest::newRow("surrogate") << QByteArray("a\xED\xA0\x80" "b") << "ANSI";
    QTest::newRow("beyond U+10FFFF") << QByteArray("a\xF4\x90\x80\x80" "b") << "ANSI";
    QTest::newRow("cut at the end") << QByteArray("\xC3\xA9\xC3") << "ANSI";
    QTest::newRow("lone continuation") << QByteArray("a\x80") << "ANSI";
  }
  // Only UTF rows are checked against Qt's own UTF-8 decode; for ANSI rows the lines must still
  // agree between the two decoders.
  void utf8WithoutMark() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    const DecodedText whole = DecodeSubtitleBytes(bytes, kDefaultCodePage);
    const DecodedLines byLine = DecodeSubtitleLines(bytes, kDefaultCodePage);
    QCOMPARE(whole.encoding, encoding);
    QCOMPARE(byLine.encoding, encoding);
    if (encoding == QLatin1String("UTF")) QCOMPARE(whole.text, QString::fromUtf8(bytes));
    QCOMPARE(AllLines(byLine.lines), AllLines(LineList(whole.text)));
  }

  // The block-wise check against Qt's: random text of every sequence length (the leads with
  // their own limits E0, ED, F0 and F4 included) at every offset of a block, intact and with one
  // byte changed.
  void utf8CheckMatchesQt() {
    // Seed 11 fixes all 3000 rounds, so a failure repeats on every run.
    QRandomGenerator rng(11);
    // 0x80 and 0x7FF bound the two-byte range; 0xFFF and 0x1000 sit either side of the E0 lead's
    // limit; 0xD7FF and 0xE000 sit either side of the surrogates under ED; 0x10000, 0x3FFFF,
    // 0x40000 and 0x10FFFF do the same for F0, F1 and F4.
    static const char32_t kSamples[] = {u'a', u'\n', 0x80, 0xE9, 0x7FF, 0x800, 0xFFF, 0x1000, 0xD7FF, 0xE000,
                                        0xFFFD, 0x10000, 0x3FFFF, 0x40000, 0x10FFFF, 0x266A, 0x0151};
    for (int round = 0; round < 3000; ++round) {
      QString text;
      const int length = rng.bounded(1, 60);
      for (int k = 0; k < length; ++k) {
        // About one character in three is printable ASCII, so ASCII and multi-byte runs mix inside
        // each block.
        const char32_t c = rng.bounded(3) == 0 ? char32_t(rng.bounded(0x20, 0x7F)) : kSamples[rng.bounded(int(std::size(kSamples)))];
        text += QString::fromUcs4(&c, 1);
      }
      QByteArray bytes = text.toUtf8();
      // Odd rounds overwrite one byte with any value, which may keep the text valid or break it;
      // the expected answer is computed from the changed bytes, so either outcome is tested.
      if (round % 2 == 1) bytes[rng.bounded(int(bytes.size()))] = char(rng.bounded(256));
      // Rounds 3, 10, 17 and so on also drop the last byte, which often cuts a trailing sequence.
      if (round % 7 == 3) bytes.chop(1);
      bool beyondAscii = false;
      for (char b : bytes) beyondAscii = beyondAscii || (b & 0x80);
      // The same rule as in utf8WithoutMark: UTF exactly when some byte has its top bit set and Qt
      // finds the whole array valid.
      const bool utf8 = beyondAscii && QByteArrayView(bytes).isValidUtf8();
      QCOMPARE(DecodeSubtitleLines(bytes, kDefaultCodePage).encoding == QLatin1String("UTF"), utf8);
    }
  }

  void encodedTextMatchesConverters_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codePage");
    // The 37 characters span several 8-character blocks, so the all-ASCII fast path runs more than
    // once.
    QTest::newRow("ascii longer than a block") << QStringLiteral("Hello, this line is plain ASCII text.") << kDefaultCodePage;
    QTest::newRow("letters between blocks")
        << QStringLiteral("abcdefgh\u0151ijklmnopqrst\u0171uvwxyzABCDEFGHIJ\u00E9") << kDefaultCodePage;
    QTest::newRow("unknown characters") << QStringLiteral("abcdefghij\u4E2D\u266Aklmnopqrstu\u4E2D") << kDefaultCodePage;
    QTest::newRow("known and unknown in one block")
        << QStringLiteral("abc\u0151d\u4E2Def\u00E9ghijklmnop\u00E1\u00E9\u0151\u0171\u00F6\u00FC\u00F3\u00FAxyz") << kDefaultCodePage;
    // A character outside the BMP takes two UTF-16 units but must count as one character: one "?"
    // and one entry in the lost list.
    QTest::newRow("surrogate pair") << QStringLiteral("abcdefghijk\U0001F600lmnopqrstuvw") << kDefaultCodePage;
    QTest::newRow("western page") << QStringLiteral("caf\u00E9 na\u00EFve \u0151 \u00FC\u00FC\u00FC\u00FC\u00FC\u00FC\u00FC\u00FC\u00FC")
                                  << QStringLiteral("windows-1252");
  }
  void encodedTextMatchesConverters() {
    QFETCH(QString, text);
    QFETCH(QString, codePage);
    // "ANSI": every character the page holds as its byte, anything else as "?" and listed.
    QByteArray expected;
    QStringList lost;
    for (qsizetype i = 0; i < text.size(); ++i) {
      // A high surrogate is paired only if another unit follows it; one at the very end is taken
      // alone.
      const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
      const QString ch = text.mid(i, pair ? 2 : 1);
      // Fresh converters for each character keep an error or partial state from one character from
      // reaching the next.
      QStringEncoder one(codePage.toLatin1().constData());
      QStringDecoder back(codePage.toLatin1().constData());
      const QByteArray b = one.encode(ch);
      // A character counts as held only if encoding raises no error and the bytes decode back to
      // the same character; a byte that decodes to something else counts as lost.
      if (!one.hasError() && back.decode(b) == ch) {
        expected += b;
      } else {
        expected += '?';
        // Each lost character is listed once, in the order it first appears.
        if (!lost.contains(ch)) lost << ch;
      }
      if (pair) ++i;
    }
    EncodedText ansi(OutputEncoding::Ansi, codePage);
    // The text is split after five UTF-16 units, so the expected bytes must not depend on where
    // Append calls cut the text.
    ansi.Append(QStringView(text).left(5));
    ansi.Append(QStringView(text).mid(5));
    QCOMPARE(ansi.Lost(), lost);
    QCOMPARE(ansi.Take(), expected);

    // UTF output ignores the code page; the number is written as its decimal digits with the minus
    // sign.
    EncodedText utf(OutputEncoding::Utf, codePage);
    utf.Append(text);
    utf.Append(QLatin1StringView("\r\n"));
    utf.AppendNumber(-1203);
    QCOMPARE(utf.Take(), text.toUtf8() + "\r\n-1203");

    EncodedText wide(OutputEncoding::Unicode, codePage);
    wide.Append(text);
    wide.AppendNumber(42);
    QByteArray le;
    const QString all = text + QStringLiteral("42");
    // Low byte first, then high byte, for each UTF-16 unit, with no mark: the '4' of 42 becomes
    // 0x34 0x00.
    for (QChar c : all) le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
    QCOMPARE(wide.Take(), le);
  }
};

// Builds a main that runs the test slots without creating a GUI application.
QTEST_GUILESS_MAIN(TstTextCodec)
#include "tst_textcodec.moc"
