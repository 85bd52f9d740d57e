// The code page guess for 8-bit files without a mark: Hungarian, German and French texts written
// in each page that holds their letters come back with the right letters; files with a mark and
// UTF-8 files are never guessed; the guess is off by default; a page the user chooses wins.
#include <QStringEncoder>
#include <QTest>

#include "formats/codepageguess.h"
#include "formats/saving.h"
#include "loadtesting.h"
#include "model/languagebinding.h"
#include "model/textnumbers.h"

using namespace tivra;
using namespace tivra::test;

namespace {

// Each sample line holds accented letters, so reading it with a page that lacks them or places
// them elsewhere changes the text that rightLetters compares.
const QStringList kHungarianText{QStringLiteral("Árvíztűrő tükörfúrógép. Ő is megérkezett a hűvös őszi estén,"),
                             QStringLiteral("és elmondta, hogy a gyűlés előtt még beszélni szeretne önnel."),
                             QStringLiteral("Szőke hölgy, fülbevaló, különös öröm.")};
// The German sample is listed under four pages below, so the guess may settle on any page that
// reads its bytes back to the same letters.
const QStringList kGermanText{QStringLiteral("Schöne Grüße aus München! Die Straße führt über die Brücke."),
                          QStringLiteral("Ärger über größere Gebühren, während Jürgen früh aufsteht."),
                          QStringLiteral("Öffnungszeiten für Bürger.")};
const QStringList kFrenchText{QStringLiteral("Où est la bibliothèque ? Je suis allé à l'école très tôt ce matin."),
                          QStringLiteral("Ça va bien, merci. Le garçon a mangé une crêpe près du château."),
                          QStringLiteral("Noël, été, forêt, même à côté.")};

// Writes one SubRip cue per line, numbered from 1, with cue n running from second n to n and a
// half and CRLF line ends. Only the subtitle text goes through the encoder; the numbers and times
// stay ASCII. The third line, for example, becomes "3", "00:00:03,000 --> 00:00:03,500", its
// encoded text and an empty line. The seconds have a single digit, so the times stay well formed
// only up to nine lines.
QByteArray SubRipIn(const QStringList& lines, const char* page) {
  QStringEncoder encode(page);
  QByteArray out;
  for (int i = 0; i < lines.size(); ++i)
    out += QByteArray::number(i + 1) + "\r\n00:00:0" + QByteArray::number(i + 1) + ",000 --> 00:00:0" +
           QByteArray::number(i + 1) + ",500\r\n" + QByteArray(encode(lines[i])) + "\r\n\r\n";
  return out;
}

// Rows are numbered from 1, so the loop runs to rowCount inclusive and returns the text of every
// row in order.
QStringList Texts(const SubtitleDocument& doc) {
  QStringList out;
  for (int r = 1; r <= doc.rowCount(); ++r) out << doc.cds.Row(r).Szoveg;
  return out;
}

}  // namespace

class TestCodePageGuess : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs once before the first test function, ahead of every Tx lookup in the rows below.
  void initTestCase() { SetLanguage(kEnglish); }

  void rightLetters_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("page");
    const struct {
      const char* language;
      const QStringList* lines;
      QStringList pages;  // the pages that hold every letter of the sample
    } samples[] = {
        {"Hungarian", &kHungarianText, {"windows-1250", "ISO-8859-2"}},
        {"German", &kGermanText, {"windows-1250", "windows-1252", "ISO-8859-2", "ISO-8859-1"}},
        {"French", &kFrenchText, {"windows-1252", "ISO-8859-1"}},
    };
    // Adds one row per language and page, named as in "German in ISO-8859-1"; two, four and two
    // pages give eight rows.
    for (const auto& s : samples)
      for (const QString& page : s.pages) QTest::addRow("%s in %s", s.language, qPrintable(page)) << *s.lines << page;
  }

  void rightLetters() {
    QFETCH(QStringList, lines);
    QFETCH(QString, page);
    SubtitleDocument doc;
    // Guessing is switched on here through MIkodlap; neverGuessed shows that without it the file
    // is read in the setting's page.
    doc.options.MIkodlap = true;
    // QStringEncoder takes a C string, so the page name goes through Latin-1; every page name in
    // the table is plain ASCII.
    const QByteArray file = SubRipIn(lines, page.toLatin1().constData());
    const LoadResult r = ReadSubtitleBytes(doc, file, LoadSettings{}, nullptr, nullptr);
    // kAnsi means the file was read as an 8-bit page, not as UTF-8 and not by a mark.
    QCOMPARE(r.encoding, kAnsi);
    QVERIFY(r.guessed);
    // The guessed page need not be the one the file was written in, because German comes back
    // right from any of four pages. The test therefore only asks for a page from the guessable
    // list and then compares the letters.
    QVERIFY2(GuessableCodePages().contains(r.codePage), qPrintable(r.codePage));
    QCOMPARE(Texts(doc), lines);
    // The problem list names the page, and saving in "ANSI" writes the letters in it again.
    QCOMPARE(doc.LBhiba.mid(0, 3), QStringList({QString(), FillSign(Tx(1135), r.codePage), Tx(1136)}));
    // Saving in "ANSI" must lose no character and must write the first line back as the very bytes
    // the input file held for it.
    QStringEncoder encode(page.toLatin1().constData());
    const SrtBuildResult saved = BuildSrt(doc, SubtitleSlot::Main, kAnsi, false);
    QVERIFY(saved.lost.isEmpty());
    QVERIFY(saved.bytes.contains(QByteArray(encode(lines[0]))));
  }

  void neverGuessed_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("guessOn");
    QTest::addColumn<QString>("chosen");    // LoadSettings::codePage
    QTest::addColumn<QString>("codePage");  // LoadResult::codePage
    QTest::addColumn<QString>("firstText");
    const QByteArray french1252 = SubRipIn(kFrenchText, "windows-1252");
    // With guessing off, the French windows-1252 bytes are read in windows-1250, so ù, è and à
    // come out as other letters; only the first 20 characters are compared.
    QTest::newRow("off by default: the setting's page") << french1252 << false << "" << "windows-1250"
                                                        << QString::fromUtf8("Oů est la bibliothčque ? Je suis allé ŕ l'école tr\u00E8s").left(20);
    // A page set in LoadSettings is used even with guessing on, and it is the page reported back.
    QTest::newRow("a page the user chose wins") << french1252 << true << "ISO-8859-2" << "ISO-8859-2"
                                                << QString::fromUtf8("Oů est la bibliothčque").left(20);
    // Valid UTF-8, with or without the three-byte mark, is read as UTF-8 and reports an empty
    // page.
    QTest::newRow("valid UTF-8") << SubRipIn(kHungarianText, "UTF-8") << true << "" << "" << kHungarianText[0].left(20);
    QTest::newRow("UTF-8 with a mark") << "\xEF\xBB\xBF" + SubRipIn(kGermanText, "UTF-8") << true << "" << ""
                                       << kGermanText[0].left(20);
    // Pure ASCII has no 8-bit byte to guess from, so it is read in the setting's page,
    // windows-1250, and is not marked as guessed.
    QTest::newRow("plain ASCII") << SubRipIn({"Hello"}, "windows-1250") << true << "" << "windows-1250" << "Hello";
  }

  void neverGuessed() {
    QFETCH(QByteArray, file);
    QFETCH(bool, guessOn);
    QFETCH(QString, chosen);
    QFETCH(QString, codePage);
    QFETCH(QString, firstText);
    SubtitleDocument doc;
    doc.options.MIkodlap = guessOn;
    LoadSettings settings;
    settings.codePage = chosen;
    const LoadResult r = ReadSubtitleBytes(doc, file, settings, nullptr, nullptr);
    QVERIFY(!r.guessed);
    QCOMPARE(r.codePage, codePage);
    // The guess message is filled with an empty page and cut to 20 characters, so the check
    // matches its fixed start whatever page a guess would name.
    QVERIFY(!doc.LBhiba.join('\n').contains(FillSign(Tx(1135), QString()).left(20)));
    // Only the first 20 characters of the first row are compared, which is enough to reach the
    // first accented letters of each sample.
    QCOMPARE(doc.cds.Row(1).Szoveg.left(20), firstText);
  }
};

// Builds a main that runs these tests without a GUI application.
QTEST_GUILESS_MAIN(TestCodePageGuess)
#include "tst_codepageguess.moc"
