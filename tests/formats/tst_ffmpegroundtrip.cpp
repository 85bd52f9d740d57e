// Our exports read back by ffmpeg: the same non-empty cues in order, with the same start times
// within what each format can express. Skipped where ffmpeg is not installed.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "fakes.h"
#include "formats/exportcatalogue.h"
#include "formats/saving.h"

using namespace tivra;

namespace {

// A cue as read back from ffmpeg's SubRip output. End times are not kept, so only the text and the
// start are compared against the exported document.
struct ReadCue {
  qint64 startMs;
  QString text;
};

// Tags, override blocks and line breaks removed, blanks collapsed: what a viewer would read.
QString Plain(QString text) {
  // Removes angle-bracket tags such as <i> and brace blocks such as override codes. Each match
  // stops at the first closing bracket, so neighbouring tags are removed one by one rather than
  // swallowing the text between them.
  static const QRegularExpression tags(QStringLiteral("<[^>]*>|\\{[^}]*\\}"));
  // Both break spellings are the literal two-character sequences backslash-N and backslash-n, not
  // newline characters.
  text.replace(QLatin1String("\\N"), QLatin1String(" ")).replace(QLatin1String("\\n"), QLatin1String(" "));
  // The bar is the in-cue line separator and &nbsp; is an HTML entity. Turning both into spaces
  // lets "Hello|World" and "Hello\NWorld" both end up as "Hello World" after simplified() below.
  text.remove(tags).replace(QLatin1Char('|'), QLatin1Char(' ')).replace(QLatin1String("&nbsp;"), QLatin1String(" "));
  return text.simplified();
}

QList<ReadCue> ParseSrt(const QString& srt) {
  // Anchored at line start, so only the timing line of a block matches. It accepts any number of
  // hour digits and either a comma or a dot before the milliseconds.
  static const QRegularExpression time(QStringLiteral("^(\\d+):(\\d\\d):(\\d\\d)[,.](\\d\\d\\d) -->"));
  QList<ReadCue> cues;
  // CRLF is normalised first because otherwise blocks separated by "\r\n\r\n" would never split on
  // the blank line.
  const QStringList blocks = QString(srt).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1String("\n\n"));
  for (const QString& block : blocks) {
    QStringList lines = block.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && !time.match(lines.first()).hasMatch()) lines.removeFirst();
    // A block with no timing line, such as the empty piece after the final separator, yields
    // nothing.
    if (lines.isEmpty()) continue;
    // takeFirst leaves only the text lines in the list, which are then joined with spaces.
    const auto m = time.match(lines.takeFirst());
    // Example: "00:01:05,120 -->" gives 0*3600000 + 1*60000 + 5*1000 + 120 = 65120 ms, the start
    // of the third cue.
    const qint64 ms = m.captured(1).toLongLong() * 3'600'000 + m.captured(2).toLongLong() * 60'000 +
                      m.captured(3).toLongLong() * 1000 + m.captured(4).toLongLong();
    const QString text = Plain(lines.join(QLatin1Char(' ')));
    if (!text.isEmpty()) cues.append({ms, text});  // end markers and headers come back empty
  }
  return cues;
}

}  // namespace

class FfmpegRoundTripTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase();
  void readBack_data();
  void readBack();

 private:
  // Path of the ffmpeg executable, found once in initTestCase and used by every readBack row.
  QString ffmpeg_;
};

void FfmpegRoundTripTest::initTestCase() {
  ffmpeg_ = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  // QSKIP in initTestCase skips every row of the test, not just one.
  if (ffmpeg_.isEmpty()) QSKIP("ffmpeg is not installed");
}

void FfmpegRoundTripTest::readBack_data() {
  QTest::addColumn<QString>("format");     // catalogue entry, or "MicroDVD" for the frame-mode save
  QTest::addColumn<QString>("extension");
  QTest::addColumn<int>("precisionMs");
  QTest::addColumn<QString>("firstText");  // how the two-line first cue reads in that format
  QTest::newRow("SubRip") << "SubRip" << ".srt" << 0 << "Hello World";
  QTest::newRow("MicroDVD") << "MicroDVD" << ".sub" << 42 << "Hello World";  // one frame at 23,976
  QTest::newRow("Advanced SubStation Alpha") << "Advanced SubStation Alpha" << ".ass" << 10 << "Hello World";
  QTest::newRow("SubStation Alpha") << "SubStation Alpha" << ".ssa" << 10 << "Hello World";
  QTest::newRow("SAMI Captioning") << "SAMI Captioning" << ".smi" << 0 << "Hello World";
  QTest::newRow("SubViewer 1.0") << "SubViewer 1.0" << ".sub" << 1000 << "Hello World";
  QTest::newRow("SubViewer 2.0") << "SubViewer 2.0" << ".sub" << 10 << "Hello World";
  QTest::newRow("MPlayer2") << "MPlayer2" << ".mpl" << 100 << "Hello World";
  QTest::newRow("JACOSub 2.7+") << "JACOSub 2.7+" << ".js" << 10 << "Hello World";
  QTest::newRow("RealTime") << "RealTime" << ".rt" << 1000 << "Hello World";  // ffmpeg reads ".d" as hundredths
  QTest::newRow("WebVTT") << "WebVTT" << ".vtt" << 0 << "Hello World";
  QTest::newRow("Karaoke Lyrics LRC") << "Karaoke Lyrics LRC" << ".lrc" << 10 << "HelloWorld";  // lines joined as they are
}

void FfmpegRoundTripTest::readBack() {
  QFETCH(QString, format);
  QFETCH(QString, extension);
  QFETCH(int, precisionMs);
  QFETCH(QString, firstText);
  // The starts match the Fill rows below: 00:00:01,000, 00:00:03,250 and 00:01:05,120. The italic
  // tags of the second cue are expected to vanish through Plain().
  const QList<ReadCue> expected{{1000, firstText}, {3250, "Second cue"}, {65120, "Third"}};
  SubtitleDocument doc;
  Fill(doc, {{"00:00:01,000", "00:00:02,500", "Hello|World"},
             {"00:00:03,250", "00:00:04,000", "<i>Second</i> cue"},
             {"00:01:05,120", "00:01:07,000", "Third"}});
  QTemporaryDir dir;
  const QString path = dir.filePath("out" + extension);
  SaveEnv env;
  if (format == "SubRip") {
    QVERIFY(WriteSrtFile(doc, SubtitleSlot::Main, {path, "UTF"}, env));
  } else if (format == "MicroDVD") {
    // The rate is selected before the switch to frame timing, so the frames written to the .sub
    // file are counted at 23,976 and ffmpeg's default MicroDVD rate lines up within one frame.
    QVERIFY(doc.rates.select("23,976"));
    QVERIFY(doc.ConvertTimingMode(TimingMode::Frame));
    QVERIFY(WriteMicroDvdFile(doc, SubtitleSlot::Main, {path, "ANSI"}, env));
  } else {
    // Every other format goes through the shared export catalogue by its name and is written
    // atomically. Both the export and the write must succeed.
    QVERIFY(WriteFileAtomically(path, BuildExport(doc, format).bytes));
  }
  QProcess p;
  // ffmpeg converts whatever it read into SubRip on stdout ("-"), so one parser checks every
  // format. -nostdin keeps it from waiting on the terminal, and "-v error" leaves only real errors
  // on stderr.
  p.start(ffmpeg_, {"-nostdin", "-v", "error", "-i", path, "-f", "srt", "-"});
  // Fails the row if ffmpeg has not finished within 30 seconds.
  QVERIFY(p.waitForFinished(30000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  // A non-zero exit shows ffmpeg's error text as the failure message.
  QVERIFY2(p.exitCode() == 0, qPrintable(err));
  const QList<ReadCue> got = ParseSrt(QString::fromUtf8(p.readAllStandardOutput()));
  // The counts are compared first so that the indexing in the loop below stays in range.
  QCOMPARE(got.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    QCOMPARE(got[i].text, expected[i].text);
    // The tolerance is the format's own resolution. Example: at 1000 ms precision, 3250 read back
    // as 3000 is off by 250 and passes. At 0 ms precision the start must be exact.
    QVERIFY2(qAbs(got[i].startMs - expected[i].startMs) <= precisionMs,
             qPrintable(QString("cue %1 starts at %2 ms").arg(i + 1).arg(got[i].startMs)));
  }
}

QTEST_GUILESS_MAIN(FfmpegRoundTripTest)
#include "tst_ffmpegroundtrip.moc"
