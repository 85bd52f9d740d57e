// SubRip and MicroDVD saving: byte layouts per encoding, skip rules, messages, atomic writes.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fakes.h"
#include "formats/exportcatalogue.h"
#include "formats/saving.h"
#include "formats/tagremoval.h"
#include "formats/textencoding.h"
#include "model/texts.h"

using namespace tivra;

namespace {

// Encodes as UTF-16LE. The Unicode expectations below prepend kUnicodeHeader themselves, so this
// helper is used only for the body.
QByteArray Utf16(const char* ascii) { return EncodeUtf16Le(QString::fromUtf8(ascii)); }

QByteArray Cat(std::initializer_list<QByteArray> parts) {
  QByteArray out;
  for (const QByteArray& p : parts) out += p;
  return out;
}

// Messages may be null, as in the second-subtitle test. The browser is needed only by tests that
// go through a save dialog.
SaveEnv Env(Messages* messages, SaveBrowser* browser = nullptr) {
  SaveEnv env;
  env.messages = messages;
  env.browser = browser;
  return env;
}

// "<missing>" marks a file that cannot be opened, such as an absent path or a directory. This
// keeps it distinct from an empty file in comparisons.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

class SavingTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Hungarian is set once for all tests, so message texts, the dialog filter string and the
  // "igen"/"nem" answers match what the saving code expects.
  void initTestCase() { SetLanguage(kHungarian); }
  void srtLayout_data();
  void srtLayout();
  void microDvdLayout_data();
  void microDvdLayout();
  void skippedRowsKeepNumbersConsecutive();
  void ansiLosesOnlyWhatThePageLacks();
  void leadingBreakIsLoggedAndReported();
  void overlapHookCountsAndReports();
  void successfulSaveClearsModifiedState();
  void failedSaveKeepsOldFileAndModifiedState();
  void mismatchedExtensionAsksForName();
  void cancelledBrowserRestoresSaveState();
  void secondSubtitleWritesSecondColumn();
  void textOnlyExportLeavesDocumentAlone();
  void emptyTableWritesNothing();
};

void SavingTest::srtLayout_data() {
  QTest::addColumn<QList<QStringList>>("rows");
  QTest::addColumn<QString>("encoding");
  QTest::addColumn<QByteArray>("expected");
  const QList<QStringList> two{{"00:00:01,000", "00:00:02,000", "Hello|World"}, {"00:00:03,000", "00:00:04,000", "Bye"}};
  // Cues are separated by one empty line, every line ends in CRLF and ANSI adds no break after the
  // last cue.
  const char* body = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\nWorld\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nBye";
  QTest::newRow("two cues ANSI") << two << "ANSI" << QByteArray(body);
  // Unicode likewise ends without a final break, while UTF adds one CRLF after the last cue.
  QTest::newRow("two cues Unicode") << two << "Unicode" << Cat({kUnicodeHeader, Utf16(body)});
  QTest::newRow("two cues UTF") << two << "UTF" << Cat({kUtf8Bom, body, "\r\n"});
  // An encoding word the writer does not know produces exactly the ANSI bytes.
  QTest::newRow("unknown word writes ANSI") << two << "" << QByteArray(body);

  // The empty middle line of "a||b" is kept as an empty line between "a" and "b".
  const QList<QStringList> empty{{"00:00:01,000", "00:00:02,000", "a||b"}};
  const char* ab = "1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\nb";
  QTest::newRow("a||b ANSI") << empty << "ANSI" << QByteArray(ab);
  QTest::newRow("a||b Unicode") << empty << "Unicode" << Cat({kUnicodeHeader, Utf16(ab)});

  const QList<QStringList> trailing{{"00:00:01,000", "00:00:02,000", "a|"}, {"00:00:03,000", "00:00:04,000", "b"}};
  const char* head = "1\r\n00:00:01,000 --> 00:00:02,000\r\na";
  const char* tail = "2\r\n00:00:03,000 --> 00:00:04,000\r\nb";
  // One empty line in ANSI, two in the others, then the separating empty line.
  QTest::newRow("trailing break ANSI") << trailing << "ANSI" << Cat({head, "\r\n\r\n\r\n", tail});
  // The trailing bar gives an empty line plus an extra one in Unicode and UTF, compared with the
  // single empty line in ANSI.
  QTest::newRow("trailing break Unicode")
      << trailing << "Unicode" << Cat({kUnicodeHeader, Utf16(head), Utf16("\r\n\r\n\r\n\r\n"), Utf16(tail)});
  QTest::newRow("trailing break UTF") << trailing << "UTF" << Cat({kUtf8Bom, head, "\r\n\r\n\r\n\r\n", tail, "\r\n"});

  // An empty text still writes its empty line, so the ANSI file ends in two CRLFs here.
  const QList<QStringList> emptyText{{"00:00:01,000", "00:00:02,000", ""}};
  QTest::newRow("empty text is one empty line") << emptyText << "ANSI" << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n");
  // A 300-character line is written in one piece, with no wrapping.
  const QString longText(300, QLatin1Char('x'));
  QTest::newRow("long text whole") << QList<QStringList>{{"00:00:01,000", "00:00:02,000", longText}} << "UTF"
                                   << Cat({kUtf8Bom, "1\r\n00:00:01,000 --> 00:00:02,000\r\n", longText.toLatin1(), "\r\n"});
}

void SavingTest::srtLayout() {
  QFETCH(QList<QStringList>, rows);
  QFETCH(QString, encoding);
  QFETCH(QByteArray, expected);
  SubtitleDocument doc;
  Fill(doc, rows);
  // Only the built bytes are checked; nothing is written to disk.
  QCOMPARE(BuildSrt(doc, SubtitleSlot::Main, encoding, false).bytes, expected);
}

void SavingTest::microDvdLayout_data() {
  QTest::addColumn<QList<QStringList>>("rows");
  QTest::addColumn<QString>("encoding");
  QTest::addColumn<QByteArray>("expected");
  const QList<QStringList> two{{"10", "20", "a|b"}, {"30", "40", "c"}};
  // In MicroDVD the bar stays in the text as the line separator. ANSI and Unicode end without a
  // break, UTF ends with one.
  QTest::newRow("ANSI, no break after last") << two << "ANSI" << QByteArray("{10}{20}a|b\r\n{30}{40}c");
  QTest::newRow("Unicode, no break after last") << two << "Unicode" << Cat({kUnicodeHeader, Utf16("{10}{20}a|b\r\n{30}{40}c")});
  QTest::newRow("UTF ends with break") << two << "UTF" << Cat({kUtf8Bom, "{10}{20}a|b\r\n{30}{40}c\r\n"});
  const QList<QStringList> lastSkipped{{"10", "20", "a"}, {"30", "", "c"}};
  // The second row has no end frame and is skipped, but the break written after the first row
  // stays.
  QTest::newRow("skipped last row leaves the break") << lastSkipped << "ANSI" << QByteArray("{10}{20}a\r\n");
}

void SavingTest::microDvdLayout() {
  QFETCH(QList<QStringList>, rows);
  QFETCH(QString, encoding);
  QFETCH(QByteArray, expected);
  SubtitleDocument doc;
  // Frame mode makes the timing cells frame numbers, as MicroDVD requires.
  Fill(doc, rows, TimingMode::Frame);
  QCOMPARE(BuildMicroDvd(doc, SubtitleSlot::Main, encoding), expected);
}

// Row 2 lacks a start and is always skipped. Row 3 has empty text. With MIUresNe on, the
// empty-text row is dropped too and "b" becomes cue 2. With it off, the empty row is written, so
// "b" becomes cue 3.
void SavingTest::skippedRowsKeepNumbersConsecutive() {
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a"},
             {"", "00:00:02,500", "no start"},
             {"00:00:03,000", "00:00:04,000", ""},
             {"00:00:05,000", "00:00:06,000", "b"}});
  doc.options.MIUresNe = true;
  QCOMPARE(BuildSrt(doc, SubtitleSlot::Main, "ANSI", false).bytes,
           QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\na\r\n\r\n2\r\n00:00:05,000 --> 00:00:06,000\r\nb"));
  doc.options.MIUresNe = false;
  QVERIFY(BuildSrt(doc, SubtitleSlot::Main, "ANSI", false).bytes.contains("3\r\n00:00:05,000"));
}

void SavingTest::ansiLosesOnlyWhatThePageLacks() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  // One cue holding a note sign, two Hungarian letters, then on a second line an ideograph and an
  // emoji.
  Fill(doc, {{"00:00:01,000", "00:00:02,000", QString::fromUtf8("\u266A őű|漢\U0001F600")}});
  RecordingMessages messages;
  SaveEnv env = Env(&messages);
  const QString path = dir.filePath("a.srt");
  QVERIFY(WriteSrtFile(doc, SubtitleSlot::Main, {path, "ANSI"}, env));
  // windows-1250 holds ő and ű (F5, FB); the note sign, the ideograph and the emoji become "?".
  QVERIFY(ReadAll(path).endsWith(QByteArray("? \xF5\xFB\r\n??")));
  // Two reports follow the ANSI save. The first names the note sign. The second lists the
  // remaining lost characters joined by a space.
  QCOMPARE(messages.shown.size(), 2);
  QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(124).replace("%s", kNoteSign));
  QCOMPARE(messages.shown[1].lines[0], Tx(949).replace("%s", QString::fromUtf8("漢 \U0001F600")));

  // The same document saved as UTF loses nothing, so no message appears and the characters are
  // kept.
  messages.shown.clear();
  QVERIFY(WriteSrtFile(doc, SubtitleSlot::Main, {path, "UTF"}, env));
  QVERIFY(messages.shown.isEmpty());
  QVERIFY(ReadAll(path).contains(QString::fromUtf8("\u266A őű").toUtf8()));
}

void SavingTest::leadingBreakIsLoggedAndReported() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  // Row 2 starts with a line break and row 3 with a space. Row 1 is clean.
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "ok"}, {"00:00:03,000", "00:00:04,000", "|x"}, {"00:00:05,000", "00:00:06,000", " y"}});
  doc.LBhiba << "old entry";
  RecordingMessages messages;
  SaveEnv env = Env(&messages);
  QVERIFY(WriteSrtFile(doc, SubtitleSlot::Main, {dir.filePath("a.srt"), "ANSI"}, env));
  // The save rebuilds the log, so the earlier entry is gone. Only the first five entries and the
  // seventh are pinned: row 2's problem, its timing and its text.
  QCOMPARE(doc.LBhiba.size(), 10);
  QCOMPARE(doc.LBhiba.mid(0, 5), QStringList({"", ProblemText(8), ProblemText(1) + " 2", "00:00:03,000-->00:00:04,000", "|x"}));
  QCOMPARE(doc.LBhiba[6], ProblemText(7));
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].number, 5);
  QCOMPARE(messages.shown[0].lines, QStringList{"2"});

  // A clean save empties the problem list.
  doc.cds.Set(2, Field::Szoveg, "x");
  // With both rows cleaned the next save finds nothing and leaves the log empty.
  doc.cds.Set(3, Field::Szoveg, "y");
  QVERIFY(WriteSrtFile(doc, SubtitleSlot::Main, {dir.filePath("a.srt"), "ANSI"}, env));
  QVERIFY(doc.LBhiba.isEmpty());
}

void SavingTest::overlapHookCountsAndReports() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:03,000", "a"}, {"00:00:02,000", "00:00:04,000", " b"}});
  QList<int> checked;
  // The hook receives the row and returns how many overlaps it found. Only row 2 reports one and
  // adds its own log lines.
  SetOverlapCheckHook([&](SubtitleDocument& d, int row) {
    checked << row;
    if (row != 2) return 0;
    d.LBhiba << "" << "overlap at 2";
    return 1;
  });
  RecordingMessages messages;
  bool panel = false;
  SaveEnv env = Env(&messages);
  env.showOverlapPanel = [&](bool on) { panel = on; };
  QVERIFY(WriteSrtFile(doc, SubtitleSlot::Main, {dir.filePath("a.srt"), "ANSI"}, env));
  // MIMentAt is off by default in this document, so the first save never calls the hook.
  QVERIFY(checked.isEmpty());  // MIMentAt off: no check
  doc.options.MIMentAt = true;
  QVERIFY(WriteSrtFile(doc, SubtitleSlot::Main, {dir.filePath("a.srt"), "ANSI"}, env));
  SetOverlapCheckHook(nullptr);
  // The hook is cleared before the checks so that a failing check does not leave it set for later
  // tests. Rows 1 and 2 were each checked once, by the second save only.
  QCOMPARE(checked, QList<int>({1, 2}));
  QCOMPARE(messages.shown.last().number, 4);
  QCOMPARE(messages.shown.last().lines, QStringList({"1", "1"}));
  // The overlap found on the second save switched the overlap panel on through the env callback.
  QVERIFY(panel);
  QVERIFY(doc.LBhiba.contains("overlap at 2"));
}

void SavingTest::successfulSaveClearsModifiedState() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a"}, {"00:00:03,000", "00:00:04,000", "b"}});
  doc.SubtitleFileName = dir.filePath("a.srt");
  doc.SubtitleEncoding = "ANSI";
  doc.cds.Set(1, Field::Szoveg, "changed");
  doc.SetSaveEnabled(true);
  QVERIFY(doc.saveEnabled());
  RecordingMessages messages;
  FakeBrowser browser;
  // The browser answer sets a new name and encoding. The assertions below show that the document
  // adopts both after the write.
  browser.answer = SaveBrowserAnswer{dir.filePath("b.srt"), "Unicode"};
  int recent = 0;
  SaveEnv env = Env(&messages, &browser);
  env.addRecentFile = [&] { ++recent; };
  QSignalSpy savedSpy(&doc, &SubtitleDocument::saved);
  QVERIFY(SaveSubtitle(doc, env, "igen", true));
  QCOMPARE(savedSpy.count(), 1);
  QVERIFY(ReadAll(dir.filePath("b.srt")).startsWith(Cat({kUnicodeHeader, Utf16("1\r\n")})));
  QCOMPARE(doc.SubtitleFileName, dir.filePath("b.srt"));
  QCOMPARE(doc.SubtitleTitle, QString("b.srt"));
  QCOMPARE(doc.SubtitleEncoding, QString("Unicode"));
  // A successful save resets the change count, disables save, adds a recent file once and emits
  // saved once.
  QCOMPARE(doc.cds.ChangeCount(), 0);
  QVERIFY(!doc.saveEnabled());
  QCOMPARE(recent, 1);
  QCOMPARE(messages.shown.last().lines[0], MessagePairLine1(23));
  QCOMPARE(browser.requests[0].filter, QString("Feliratok (*.srt)|*.srt|Minden file (*.*)|*.*"));
  // The dialog was offered the document's current ANSI encoding, not the answer's.
  QCOMPARE(browser.requests[0].encoding, QString("ANSI"));
  QCOMPARE(doc.showHide.Size(), 3);
}

void SavingTest::failedSaveKeepsOldFileAndModifiedState() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Fill(doc, {{"0", "10", "a"}}, TimingMode::Frame);
  const QString locked = dir.filePath("locked");
  QVERIFY(QDir(dir.path()).mkdir("locked"));
  QString path = locked + "/a.sub";
  { QFile f(path); QVERIFY(f.open(QIODevice::WriteOnly)); f.write("old"); }
  // The folder is made read- and execute-only, so a.sub inside it cannot be replaced.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QByteArray oldBytes = "old";
  // For a user whom folder permissions do not stop, the target becomes an existing directory,
  // which ReadAll reports as "<missing>".
  if (QFileInfo(locked).isWritable()) {
    // Folder permissions do not stop this user: make the target a folder instead, which no
    // file can replace.
    path = dir.filePath("dir.sub");
    QVERIFY(QDir(dir.path()).mkpath("dir.sub/inner"));
    oldBytes = "<missing>";
  }
  doc.SubtitleFileName = path;
  doc.cds.Set(1, Field::Szoveg, "new");
  RecordingMessages messages;
  SaveEnv env = Env(&messages);
  QSignalSpy savedSpy(&doc, &SubtitleDocument::saved);
  const bool saved = SaveSubtitle(doc, env, "nem", true);
  QCOMPARE(savedSpy.count(), 0);
  // Write permission is restored before any check, so the temporary folder can still be removed if
  // a check returns early.
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QVERIFY(!saved);
  QCOMPARE(ReadAll(path), oldBytes);
  QVERIFY(QFileInfo(path).isDir() || QFileInfo(path).size() == 3);
  // The failed save leaves the edit count and the save action as they were. It raises exactly one
  // error message, number 2.
  QVERIFY(doc.cds.ChangeCount() > 0);
  QVERIFY(doc.saveEnabled());
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].caption, MessageCaption(11));
  QCOMPARE(messages.shown[0].number, 2);
  QCOMPARE(messages.shown[0].lines, QStringList{QFileInfo(path).fileName()});  // without folder

  // A new subtitle whose first save fails asks for a name again next time.
  SubtitleDocument fresh;
  Fill(fresh, {{"00:00:01,000", "00:00:02,000", "a"}});
  FakeBrowser browser;
  // The chosen folder does not exist, so the first save of a new subtitle fails.
  browser.answer = SaveBrowserAnswer{dir.filePath("missing/x.srt"), "ANSI"};
  SaveEnv env2 = Env(&messages, &browser);
  QVERIFY(!SaveSubtitle(fresh, env2, "igen", true));
  // The failed name is not adopted, and message 6 shows the full path.
  QVERIFY(fresh.SubtitleFileName.isEmpty());
  QCOMPARE(messages.shown.last().number, 6);
  QCOMPARE(messages.shown.last().lines, QStringList{dir.filePath("missing/x.srt")});
  QVERIFY(fresh.saveEnabled());
}

// The document was opened as .ass. Saving as SubRip asks for a new name with the .srt extension
// and leaves the .ass file untouched.
void SavingTest::mismatchedExtensionAsksForName() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a"}});
  doc.SubtitleFileName = dir.filePath("opened.ass");
  { QFile f(doc.SubtitleFileName); QVERIFY(f.open(QIODevice::WriteOnly)); f.write("ass"); }
  RecordingMessages messages;
  FakeBrowser browser;
  browser.answer = SaveBrowserAnswer{dir.filePath("opened.srt"), "UTF"};
  SaveEnv env = Env(&messages, &browser);
  QVERIFY(SaveSubtitle(doc, env, "nem", true));
  QCOMPARE(messages.shown[0].caption, MessageCaption(4));
  QCOMPARE(messages.shown[0].lines[0], MessagePairLine1(22));
  QCOMPARE(browser.requests.size(), 1);
  QCOMPARE(browser.requests[0].extension, QString(".srt"));
  QCOMPARE(ReadAll(dir.filePath("opened.ass")), QByteArray("ass"));
  QVERIFY(ReadAll(dir.filePath("opened.srt")).startsWith(kUtf8Bom));
}

// The last argument is false here and no message is shown, even though the browser closes without
// an answer.
void SavingTest::cancelledBrowserRestoresSaveState() {
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "a"}});
  doc.SubtitleFileName = "/nowhere/opened.ass";
  doc.cds.Set(1, Field::Szoveg, "b");
  doc.SetSaveEnabled(true);
  FakeBrowser browser;  // no answer: closed without saving
  RecordingMessages messages;
  SaveEnv env = Env(&messages, &browser);
  QVERIFY(!SaveSubtitle(doc, env, "nem", false));
  QVERIFY(messages.shown.isEmpty());  // no report asked for
  QVERIFY(doc.saveEnabled());
  QCOMPARE(doc.SubtitleFileName, QString("/nowhere/opened.ass"));
  SubtitleDocument empty;
  // An empty document returns false without opening the browser, so the request count stays at 1.
  QVERIFY(!SaveSubtitle(empty, env, "igen", true));
  QCOMPARE(browser.requests.size(), 1);  // an empty table does not even ask
}

void SavingTest::secondSubtitleWritesSecondColumn() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "main"}});
  doc.StoreSecondText(1, "second");
  doc.SecondTitle = "old.srt";
  FakeBrowser browser;
  browser.answer = SaveBrowserAnswer{dir.filePath("two.srt"), "UTF"};
  // No message sink is given, so the second-subtitle save must work without one.
  SaveEnv env = Env(nullptr, &browser);
  QVERIFY(SaveSecondSubtitle(doc, env, false));
  // The suggested name is the old second title without its extension.
  QCOMPARE(browser.requests[0].name, QString("old"));
  QCOMPARE(ReadAll(dir.filePath("two.srt")), Cat({kUtf8Bom, "1\r\n00:00:01,000 --> 00:00:02,000\r\nsecond\r\n"}));
  QCOMPARE(doc.SecondEncoding, QString("UTF"));
  QCOMPARE(doc.SecondFileName, dir.filePath("two.srt"));
}

// The text-only export writes to the main file name with "Wenla" inserted before the extension. It
// writes only the text lines, with a blank line between cues.
void SavingTest::textOnlyExportLeavesDocumentAlone() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,000", "Hello|World"}, {"00:00:03,000", "00:00:04,000", "Bye"}});
  doc.SubtitleFileName = dir.filePath("film.srt");
  doc.SubtitleEncoding = "ANSI";
  doc.cds.Set(2, Field::Szoveg, "Bye!");
  RecordingMessages messages;
  SaveEnv env = Env(&messages);
  QString written;
  QVERIFY(ExportTextOnly(doc, env, &written));
  QCOMPARE(written, dir.filePath("filmWenla.srt"));
  QCOMPARE(ReadAll(written), QByteArray("Hello\r\nWorld\r\n\r\nBye!"));
  QCOMPARE(doc.SubtitleFileName, dir.filePath("film.srt"));
  // The export leaves the document's file name and pending changes as they were. The path written
  // is shown on the second line of the report.
  QVERIFY(doc.cds.ChangeCount() > 0);
  QCOMPARE(messages.shown.last().lines[1], written);
}

// A table without rows is never written: every writer refuses and the existing file keeps its
// bytes, instead of being replaced by an empty one.
void SavingTest::emptyTableWritesNothing() {
  QTemporaryDir dir;
  SubtitleDocument doc;
  Fill(doc, {});
  RecordingMessages messages;
  FakeBrowser browser;
  SaveEnv env = Env(&messages, &browser);
  const QByteArray old("1\r\n00:00:01,000 --> 00:00:02,000\r\nold");
  // Each call rewrites the old bytes, so every check starts from the same existing file.
  auto existing = [&](const char* name) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(old);
    return path;
  };
  for (const char* encoding : {"ANSI", "Unicode", "UTF"}) {
    const QString srt = existing("a.srt");
    QVERIFY(!WriteSrtFile(doc, SubtitleSlot::Main, {srt, encoding}, env));
    QCOMPARE(ReadAll(srt), old);
    const QString sub = existing("a.sub");
    QVERIFY(!WriteMicroDvdFile(doc, SubtitleSlot::Main, {sub, encoding}, env));
    QCOMPARE(ReadAll(sub), old);
  }
  const QString ass = existing("a.ass");
  QVERIFY(!WriteExport(doc, "Advanced SubStation Alpha", ass));
  QCOMPARE(ReadAll(ass), old);
  browser.answer = SaveBrowserAnswer{ass, "UTF"};
  QVERIFY(!ExportSubtitle(doc, "Advanced SubStation Alpha", env));
  QCOMPARE(ReadAll(ass), old);
  // Each writer in turn refuses an empty table: the SubRip and MicroDVD writers, the catalogue
  // export with and without the dialog, and the second-subtitle save.
  browser.answer = SaveBrowserAnswer{existing("two.srt"), "UTF"};
  QVERIFY(!SaveSecondSubtitle(doc, env, true));
  QCOMPARE(ReadAll(dir.filePath("two.srt")), old);
  doc.SubtitleFileName = existing("film.srt");
  QVERIFY(!ExportTextOnly(doc, env));
  // The text-only export must not even create its file.
  QVERIFY(!QFileInfo::exists(dir.filePath("filmWenla.srt")));
  // Refusing an empty table raises no message and never opens the save dialog.
  QVERIFY(messages.shown.isEmpty());
  QVERIFY(browser.requests.isEmpty());
  // Exactly the five prepared files remain: a.srt, a.sub, a.ass, two.srt and film.srt.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 5);  // no temporary file left behind
}

QTEST_GUILESS_MAIN(SavingTest)
#include "tst_saving.moc"
