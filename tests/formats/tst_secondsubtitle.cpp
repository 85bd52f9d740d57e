// A second subtitle read into Szoveg2 of the rows there are, refused when its format cannot be
// matched to them, and saved on its own without hiding the main subtitle's changes.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "fakes.h"
#include "formats/subtitleload.h"
#include "formats/saving.h"
#include "model/textnumbers.h"
#include "model/texts.h"

using namespace tivra;

namespace {

// Five main rows, each with a second text left over from earlier, so that emptying shows.
void FiveRows(SubtitleDocument& doc) {
  QList<QStringList> rows;
  for (int i = 1; i <= 5; ++i)
    rows << QStringList{QStringLiteral("00:00:0%1,000").arg(i), QStringLiteral("00:00:0%1,500").arg(i),
                        QStringLiteral("main %1").arg(i)};
  Fill(doc, rows);
  for (int i = 1; i <= 5; ++i) doc.cds.Set(i, Field::Szoveg2, QStringLiteral("old %1").arg(i));
  doc.ClearUndo();
  doc.SetSaveEnabled(false);
  doc.MarkMainSaved();
}

QStringList Seconds(const SubtitleDocument& doc) {
  QStringList out;
  for (int r = 1; r <= doc.rowCount(); ++r) out << doc.cds.Row(r).Szoveg2;
  return out;
}

QStringList MainRows(const SubtitleDocument& doc) {
  QStringList out;
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const Cue& c = doc.cds.Row(r);
    out << c.Kezdes + QLatin1Char(' ') + c.Befejezes + QLatin1Char(' ') + c.Szoveg;
  }
  return out;
}

QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
  const QString path = dir.filePath(QLatin1String(name));
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

SaveEnv Env(Messages* messages, SaveBrowser* browser) {
  SaveEnv env;
  env.messages = messages;
  env.browser = browser;
  return env;
}

}  // namespace

class SecondSubtitleTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { SetLanguage(kHungarian); }

  // Texts go to the rows by order; the second file's times, row count and mode change nothing.
  void fillsByOrder_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("filled");
    QTest::newRow("SubRip, 3 cues on 5 rows")
        << QByteArray("1\r\n00:10:00,000 --> 00:10:01,000\r\nEgy\r\n\r\n2\r\n00:10:02,000 --> 00:10:03,000\r\nKet  ,\r\n"
                      "sor\r\n\r\n3\r\n00:10:04,000 --> 00:10:05,000\r\nHarom\r\n")
        << QStringList{"Egy", "Ket,|sor", "Harom", "", ""} << 3;
    QTest::newRow("SubRip, 7 cues on 5 rows: 6 and 7 not read")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\na\n\n2\n00:00:03,000 --> 00:00:04,000\nb\n\n"
                      "3\n00:00:05,000 --> 00:00:06,000\nc\n\n4\n00:00:07,000 --> 00:00:08,000\nd\n\n"
                      "5\n00:00:09,000 --> 00:00:10,000\ne\n\n6\n00:00:11,000 --> 00:00:12,000\nf\n\n"
                      "7\n00:00:13,000 --> 00:00:14,000\ng\n")
        << QStringList{"a", "b", "c", "d", "e"} << 5;
    // After a number the next line counts as the time line, whatever it holds.
    QTest::newRow("SubRip, broken time lines")
        << QByteArray("1\nnot a time\nfirst\n\n2\n00:00:03,000 --> 00:00:04,000\nsecond\nmore\n")
        << QStringList{"first", "second|more", "", "", ""} << 2;
    QTest::newRow("SubRip, missing numbers")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n00:00:03,000 --> 00:00:04,000\ny\n\n"
                      "00:00:05,000 --> 00:00:06,000\nz\n")
        << QStringList{"x", "y", "z", "", ""} << 3;
    QTest::newRow("MicroDVD on a time-based table")
        << QByteArray("{100}{200}Elso|sor\r\n\r\n{300}{400}\r\n{500}{600}Harmadik\r\n")
        << QStringList{"Elso|sor", "", "Harmadik", "", ""} << 3;
    QTest::newRow("MicroDVD, more cues than rows")
        << QByteArray("{1}{2}a\n{3}{4}b\n{5}{6}c\n{7}{8}d\n{9}{10}e\n{11}{12}f\nnot a cue line\n")
        << QStringList{"a", "b", "c", "d", "e"} << 5;
  }
  void fillsByOrder() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QFETCH(int, filled);
    QTemporaryDir dir;
    SubtitleDocument doc;
    FiveRows(doc);
    const QStringList mainBefore = MainRows(doc);
    RecordingMessages messages;
    LoadSettings s;
    s.target = LoadTarget::Second;
    const OpenOutcome out = OpenSubtitle(doc, WriteFile(dir, "second.srt", file), s, &messages, nullptr);
    QVERIFY(!out.load.fatal);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(out.load.secondRows, filled);
    QCOMPARE(Seconds(doc), expected);
    QCOMPARE(MainRows(doc), mainBefore);
    QCOMPARE(doc.timingMode(), TimingMode::Time);
    QVERIFY(doc.secondLoaded);
    QCOMPARE(doc.SecondTitle, QString("second.srt"));
    QVERIFY(!doc.secondModified());
    QVERIFY(!doc.saveEnabled());
    QCOMPARE(doc.cds.ChangeCount(), 0);
  }

  // A format without a cue order to match (or none at all) is refused with the load message, and
  // the table, its undo history and the main subtitle's state stay exactly as they were.
  void refusedFormatsChangeNothing_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("recognised");
    QTest::newRow("SubStation Alpha")
        << QByteArray("[Script Info]\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                      "Effect, Text\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hello\n")
        << true;
    QTest::newRow("transcript") << QByteArray("00:00:05\tFirst\n00:00:08\tSecond\n") << true;
    QTest::newRow("SubViewer-style") << QByteArray("00:00:01.00,00:00:02.00\nHello\n") << true;
    QTest::newRow("WebVTT") << QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nHello\n") << true;
    QTest::newRow("nothing recognisable") << QByteArray("just some words\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
  }
  void refusedFormatsChangeNothing() {
    QFETCH(QByteArray, file);
    QFETCH(bool, recognised);
    QTemporaryDir dir;
    SubtitleDocument doc;
    FiveRows(doc);
    doc.StoreCueText(2, QStringLiteral("edited"));  // an unsaved main edit with undo history
    const QStringList mainBefore = MainRows(doc);
    const int changes = doc.cds.ChangeCount();
    RecordingMessages messages;
    LoadSettings s;
    s.target = LoadTarget::Second;
    const OpenOutcome out = OpenSubtitle(doc, WriteFile(dir, "other.txt", file), s, &messages, nullptr);
    QVERIFY(out.load.fatal);
    QCOMPARE(out.load.refused, recognised);
    QCOMPARE(out.load.formatCode, QString());
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(txt::kPairUnreadable));
    QCOMPARE(MainRows(doc), mainBefore);
    QCOMPARE(Seconds(doc), (QStringList{"old 1", "old 2", "old 3", "old 4", "old 5"}));
    QCOMPARE(doc.rowCount(), 5);
    QCOMPARE(doc.cds.ChangeCount(), changes);
    QVERIFY(doc.saveEnabled());
    QVERIFY(!doc.secondLoaded);
    QVERIFY(doc.SecondFileName.isEmpty());
  }

  // Each subtitle has its own modified state: edits of the second texts alone leave the main one
  // saved, and saving either one keeps the other's unsaved changes visible.
  void modifiedStatesStaySeparate() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    FiveRows(doc);
    LoadSettings s;
    s.target = LoadTarget::Second;
    OpenSubtitle(doc, WriteFile(dir, "tr.srt", "1\n00:00:01,000 --> 00:00:02,000\nEins\n"), s, nullptr, nullptr);
    QVERIFY(doc.secondLoaded && !doc.secondModified() && !doc.saveEnabled());

    doc.StoreSecondText(1, QStringLiteral("One"));
    QVERIFY(doc.secondModified());
    QVERIFY(!doc.saveEnabled());
    QVERIFY(doc.undoEnabled());

    doc.StoreCueText(3, QStringLiteral("main three"));
    QVERIFY(doc.saveEnabled());
    FakeBrowser browser;
    SaveEnv env = Env(nullptr, &browser);
    doc.SubtitleFileName = dir.filePath("film.srt");
    QVERIFY(SaveSubtitle(doc, env, QStringLiteral("nem"), false));
    QVERIFY(!doc.saveEnabled());
    QVERIFY(doc.secondModified());  // the main save did not write the second texts

    doc.StoreCueText(4, QStringLiteral("main four"));
    browser.answer = SaveBrowserAnswer{dir.filePath("tr.srt"), QStringLiteral("UTF")};
    QVERIFY(SaveSecondSubtitle(doc, env, false));
    QVERIFY(!doc.secondModified());
    QVERIFY(doc.saveEnabled());  // the main edit is still unsaved
    QCOMPARE(ReadAll(dir.filePath("tr.srt")),
             QByteArray("\xEF\xBB\xBF"
                        "1\r\n00:00:01,000 --> 00:00:01,500\r\nOne\r\n\r\n"
                        "2\r\n00:00:02,000 --> 00:00:02,500\r\n\r\n\r\n"
                        "3\r\n00:00:03,000 --> 00:00:03,500\r\n\r\n\r\n"
                        "4\r\n00:00:04,000 --> 00:00:04,500\r\n\r\n\r\n"
                        "5\r\n00:00:05,000 --> 00:00:05,500\r\n\r\n"));

    // A row that comes or goes changes both subtitles.
    QVERIFY(SaveSubtitle(doc, env, QStringLiteral("nem"), false));
    doc.DeleteCue(5);
    doc.SetSaveEnabled(true);
    QVERIFY(doc.saveEnabled());
    QVERIFY(doc.secondModified());
  }

  // The second subtitle is written in the encoding it was read in, and the texts come back.
  void savesInItsOwnEncoding() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    FiveRows(doc);
    doc.SubtitleEncoding = QStringLiteral("ANSI");
    // The editor's own "Unicode" file: its header, then UTF-16LE text.
    const QString text = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nŐrült ∞ szöveg\r\n\r\n"
                                        "2\r\n00:00:03,000 --> 00:00:04,000\r\nMásodik");
    QByteArray file("\xD9\x02\x63\x01");
    for (QChar c : text) file.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    LoadSettings s;
    s.target = LoadTarget::Second;
    const QString path = WriteFile(dir, "hu.srt", file);
    OpenSubtitle(doc, path, s, nullptr, nullptr);
    QCOMPARE(doc.SecondEncoding, QString("Unicode"));
    QCOMPARE(Seconds(doc), (QStringList{"Őrült ∞ szöveg", "Második", "", "", ""}));

    FakeBrowser browser;
    browser.answer = SaveBrowserAnswer{dir.filePath("hu2.srt"), doc.SecondEncoding};
    SaveEnv env = Env(nullptr, &browser);
    QVERIFY(SaveSecondSubtitle(doc, env, false));
    QCOMPARE(browser.requests[0].encoding, QString("Unicode"));
    QCOMPARE(browser.requests[0].name, QString("hu"));
    QVERIFY(ReadAll(dir.filePath("hu2.srt")).startsWith("\xD9\x02\x63\x01"));

    SubtitleDocument again;
    FiveRows(again);
    OpenSubtitle(again, dir.filePath("hu2.srt"), s, nullptr, nullptr);
    QCOMPARE(Seconds(again), Seconds(doc));
  }

  // A new main subtitle closes the second one: the flag and its file go.
  void mainLoadClosesSecond() {
    QTemporaryDir dir;
    SubtitleDocument doc;
    FiveRows(doc);
    LoadSettings second;
    second.target = LoadTarget::Second;
    OpenSubtitle(doc, WriteFile(dir, "tr.sub", "{1}{2}x\n"), second, nullptr, nullptr);
    QVERIFY(doc.secondLoaded);
    OpenSubtitle(doc, WriteFile(dir, "main.srt", "1\n00:00:01,000 --> 00:00:02,000\nA\n"), LoadSettings{}, nullptr,
                 nullptr);
    QVERIFY(!doc.secondLoaded);
    QVERIFY(doc.SecondFileName.isEmpty());
    QCOMPARE(Seconds(doc), QStringList{""});
    QVERIFY(!doc.saveEnabled());
  }
};

QTEST_GUILESS_MAIN(SecondSubtitleTest)
#include "tst_secondsubtitle.moc"
