// Matroska export: the rules for names, descriptions and progress; the track list and the export
// with the real mkvmerge and mkvextract; failures, slow progress, pause and abort with the fake
// extractor script.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "model/interfaces.h"
#include "model/texts.h"
#include "formats/subtitleload.h"
#include "tools/mkvextraction.h"

using namespace tivra;

namespace {

// The media folder comes from the TIVRA_TEST_MEDIA build definition; kMulti's name holds blanks
// and "&", which must reach the tools as one argument.
const QString kMedia = QStringLiteral(TIVRA_TEST_MEDIA);
QString Media(const char* name) { return kMedia + QLatin1Char('/') + QString::fromUtf8(name); }
const QString kMulti = Media("multi & tracks.mkv");

// Answers every question with the queued answer ("igen" / "nem") and keeps what was shown.
struct AnsweringMessages : Messages {
  // Each question copies answer into valasz; shown collects every message as caption and lines, or
  // caption, number and arguments, joined with '|', and tests compare these strings literally.
  QString answer;
  QStringList shown;
  void ShowLines(const QString& c, MessageKind, const QString& l1, const QString& l2, const QString& l3) override {
    shown << c + QLatin1Char('|') + l1 + QLatin1Char('|') + l2 + QLatin1Char('|') + l3;
    valasz = answer;
  }
  void ShowMessage(const QString& c, MessageKind, int number, const QStringList& args) override {
    shown << c + QLatin1Char('|') + QString::number(number) + QLatin1Char('|') + args.join(QLatin1Char('|'));
    valasz = answer;
  }
};

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// RealTools uses what FindMkvExtractor located; FakeTools keeps that result, mkvmerge and status
// included, and only points filenev at the fake script, whose behaviour each test picks through
// FAKE_MKVEXTRACT_MODE.
TMKVext RealTools() { return FindMkvExtractor(); }

TMKVext FakeTools() {
  TMKVext t = FindMkvExtractor();
  t.filenev = QStringLiteral(TIVRA_FAKE_MKVEXTRACT);
  return t;
}

// Runs the export to its end, as the windows' timer would.
TMkvExtractor::Outcome RunToEnd(TMkvExtractor& x) {
  // Polls every 20 ms for at most 30 s while events are processed, so the extractor's console can
  // read output; Finish is called in either case and gives the outcome.
  QElapsedTimer t;
  t.start();
  while (x.IsProcessActive() && t.elapsed() < 30000) QTest::qWait(20);
  return x.Finish();
}

// Reads the state letter two bytes after the last ')' of /proc/PID/stat, or 0 when the process has
// no entry any more.
char ProcessState(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray stat = f.readAll();
  const qsizetype close = stat.lastIndexOf(')');
  return close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : 0;
}

// Hidden files are listed too, so a leftover hidden ".part-" file shows up in the checks that a
// folder holds only the final file or nothing.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class TestMkvExtraction : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    SetLanguage(kHungarian);
    // Without both tools the whole test program fails here at once instead of in every test.
    QVERIFY2(RealTools().status, "mkvextract and mkvmerge are needed");
    QVERIFY(QFile::exists(kMulti));
  }
  // Runs after each test function, so a fake mode or log set by one test does not reach the next.
  void cleanup() {
    qunsetenv("FAKE_MKVEXTRACT_MODE");
    qunsetenv("FAKE_MKVEXTRACT_LOG");
  }

  // The rows show that only the end of the output counts: the last "Progress: N%" with a trailing
  // CR or LF allowed; an earlier value followed by other text, a non-number or no output gives 0.
  void progress_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("percent");
    QTest::newRow("last") << QStringLiteral("Extracting track 0\nProgress: 37%") << 37;
    QTest::newRow("carriage return") << QStringLiteral("Progress: 12%\rProgress: 93%\r") << 93;
    QTest::newRow("done") << QStringLiteral("Progress: 93%\rProgress: 100%\n") << 100;
    QTest::newRow("none") << QStringLiteral("Extracting track 0 with the CodecID") << 0;
    QTest::newRow("too far back") << QStringLiteral("Progress: 50%\nthen a long line of text") << 0;
    QTest::newRow("not a number") << QStringLiteral("Progress: abc%") << 0;
    QTest::newRow("empty") << QString() << 0;
  }
  void progress() {
    QFETCH(QString, output);
    QTEST(ParseProgress(output), "percent");
  }

  // A description is number#codec#language; the rows show the language taken after the last '#',
  // so "5#S_X#Y#fre" keeps "S_X#Y" as codec, and a language that is not two or three lowercase
  // letters becomes "unn".
  void descriptions_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("lang");
    QTest::newRow("usual") << "3#S_TEXT/UTF8#eng" << true << 3 << "S_TEXT/UTF8" << "eng";
    QTest::newRow("no language") << "4#S_TEXT/ASS#" << true << 4 << "S_TEXT/ASS" << "unn";
    QTest::newRow("two letters") << "2#S_TEXT/UTF8#hu" << true << 2 << "S_TEXT/UTF8" << "hu";
    QTest::newRow("upper case") << "2#S_TEXT/UTF8#ENG" << true << 2 << "S_TEXT/UTF8" << "unn";
    QTest::newRow("path in language") << "2#S_TEXT/UTF8#../x" << true << 2 << "S_TEXT/UTF8" << "unn";
    QTest::newRow("four letters") << "2#S_TEXT/UTF8#engl" << true << 2 << "S_TEXT/UTF8" << "unn";
    QTest::newRow("hash in codec") << "5#S_X#Y#fre" << true << 5 << "S_X#Y" << "fre";
    QTest::newRow("number only") << "7" << true << 7 << "" << "unn";
    QTest::newRow("not a number") << "3a#S_TEXT/UTF8#eng" << false << 0 << "" << "";
    QTest::newRow("negative") << "-1#S_TEXT/UTF8#eng" << false << 0 << "" << "";
    QTest::newRow("zero") << "0#S_TEXT/UTF8#eng" << false << 0 << "" << "";
    QTest::newRow("option") << "--help#S_TEXT/UTF8#eng" << false << 0 << "" << "";
    QTest::newRow("empty") << "" << false << 0 << "" << "";
    // The number must be a positive int: "99999999999" is above 2147483647 and is refused like
    // zero, a minus sign, letters or an option-like "--help".
    QTest::newRow("huge") << "99999999999#S_TEXT/UTF8#eng" << false << 0 << "" << "";
  }
  void descriptions() {
    QFETCH(QString, description);
    QFETCH(bool, valid);
    const std::optional<TrackDescription> d = ParseTrackDescription(description);
    QCOMPARE(d.has_value(), valid);
    if (!d) return;
    QTEST(d->number, "number");
    QTEST(d->codecId, "codec");
    QTEST(d->lang, "lang");
  }

  // The name is the video's base name without its last extension ("my.film & co.mkv" gives
  // "my.film & co"), then _track, the number and the language or "unn", and an extension picked
  // from the codec; unknown codecs such as S_VOBSUB get .srt.
  void outputNames_data() {
    QTest::addColumn<QString>("mkv");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("name");
    QTest::newRow("srt") << "/m/movie.mkv" << 3 << "eng" << "S_TEXT/UTF8" << "movie_track3_eng.srt";
    QTest::newRow("ssa") << "movie.mkv" << 2 << "hun" << "S_TEXT/SSA" << "movie_track2_hun.ssa";
    QTest::newRow("ass") << "movie.mkv" << 2 << "hun" << "S_TEXT/ASS" << "movie_track2_hun.ass";
    QTest::newRow("usf") << "movie.mkv" << 2 << "hun" << "S_TEXT/USF" << "movie_track2_hun.usf";
    QTest::newRow("pgs") << "movie.mkv" << 5 << "eng" << "S_HDMV/PGS" << "movie_track5_eng.sup";
    QTest::newRow("other") << "movie.mkv" << 6 << "eng" << "S_VOBSUB" << "movie_track6_eng.srt";
    QTest::newRow("no language") << "movie.mkv" << 3 << "" << "S_TEXT/UTF8" << "movie_track3_unn.srt";
    QTest::newRow("dots and spaces") << "/a/my.film & co.mkv" << 4 << "hu" << "S_TEXT/UTF8"
                                     << "my.film & co_track4_hu.srt";
  }
  void outputNames() {
    QFETCH(QString, mkv);
    QFETCH(int, number);
    QFETCH(QString, lang);
    QFETCH(QString, codec);
    QTEST(OutputFileName(mkv, number, lang, codec), "name");
  }

  void notJson() {
    // Text that is not JSON and a JSON array both give no result.
    QVERIFY(!ParseMkvmergeJson("not json"));
    QVERIFY(!ParseMkvmergeJson("[1, 2]"));
    const std::optional<MatroskaInfo> odd = ParseMkvmergeJson(
        R"({"container": {"recognized": true, "type": "Matroska"},
            "tracks": [{"id": "x", "type": "subtitles"}, {"id": 1, "type": "subtitles", "properties": {"number": 2}}]})");
    QVERIFY(odd);
    QCOMPARE(odd->tracks.size(), 1);  // a track without a usable id is left out
  }

  void trackListOfARealFile() {
    const TrackListResult r = ReadMatroskaTracks(RealTools().mkvmerge, kMulti);
    QCOMPARE(r.error, TrackListError::None);
    QStringList lines;
    // Each subtitle track becomes its caption and its description text, the form ExtractDescribed
    // takes back in.
    for (const MatroskaTrack& t : r.info.SubtitleTracks()) lines << TrackCaption(t) + QLatin1Char('\t') + TrackDescriptionText(t);
    // The track without a language gives an empty name in its caption and a description ending in
    // '#'.
    QCOMPARE(lines, (QStringList{QStringLiteral("Track 1 - Hungarian [hu] (UTF-8) [default]\t1#S_TEXT/UTF8#hun"),
                                 QStringLiteral("Track 2 -  (ASS) (Signs & songs) \t2#S_TEXT/ASS#"),
                                 QStringLiteral("Track 3 - English [en] (UTF-8) [default,forced]\t3#S_TEXT/UTF8#eng")}));
    // The player's clip: one video, two audio tracks, the subtitle is track number 4.
    const TrackListResult clip = ReadMatroskaTracks(RealTools().mkvmerge, Media("clip.mkv"));
    // clip.mkv has one subtitle track, described by its track number 4, not by the extractor's id.
    QCOMPARE(clip.info.SubtitleTracks().size(), 1);
    QCOMPARE(TrackDescriptionText(clip.info.SubtitleTracks()[0]), QStringLiteral("4#S_TEXT/UTF8#hun"));
    QCOMPARE(ReadMatroskaTracks(RealTools().mkvmerge, Media("clip_av.mkv")).info.SubtitleTracks().size(), 0);
    // A file that is not Matroska and an empty mkvmerge path come back as errors, not as an empty
    // list.
    QCOMPARE(ReadMatroskaTracks(RealTools().mkvmerge, Media("not_a_video.avi")).error, TrackListError::NotMatroska);
    QCOMPARE(ReadMatroskaTracks(QString(), kMulti).error, TrackListError::ToolMissing);
  }

  void realExtraction() {
    QTemporaryDir dir;
    TMkvExtractor x(RealTools(), nullptr);
    // The output lands in the given folder under the name OutputFileName builds.
    const TMkvExtractor::Start s = x.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path());
    QCOMPARE(s.error, TMkvExtractor::StartError::None);
    QCOMPARE(s.output, dir.filePath(QStringLiteral("clip_track4_hun.srt")));
    // The extractor's id of track number 4 is 3; the file goes to a hidden name first.
    const QStringList args = x.Arguments();
    // The tool's interface language is fixed to en_US, the language of the "Progress:" lines the
    // parser reads.
    QCOMPARE(args.mid(0, 4), (QStringList{QStringLiteral("--ui-language"), QStringLiteral("en_US"),
                                          QStringLiteral("tracks"), Media("clip.mkv")}));
    // The track argument is the extractor id, a colon and the hidden target: a dot before the
    // final name and ".part-" with a varying suffix after it.
    QVERIFY(args[4].startsWith(QStringLiteral("3:") + dir.path() + QStringLiteral("/.clip_track4_hun.srt.part-")));
    SubtitleDocument like;
    // Asks for the subtitle to be read while it is written; TakeLoad hands that load over after
    // the export.
    x.LoadAlong(like);
    QCOMPARE(RunToEnd(x), TMkvExtractor::Outcome::Done);
    QCOMPARE(x.ErrorCode(), quint32(TConsoleRedirector::kFinished));
    QCOMPARE(x.Progress(), 100);
    const QByteArray text = Read(s.output);
    QVERIFY(text.contains("Track cue one"));
    QVERIFY(text.contains("00:00:03,000 --> 00:00:04,000"));
    // The hidden part file has become the final name and nothing else is left.
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("clip_track4_hun.srt")});
    // Read along the export: the rows are those of the file it left.
    const std::unique_ptr<GrowingFileLoad> along = x.TakeLoad();
    QVERIFY(along);
    SubtitleDocument taken, read;
    OpenLoadedSubtitle(taken, s.output, *along, nullptr);
    OpenSubtitle(read, s.output, LoadSettings{}, nullptr, nullptr);
    QVERIFY(taken.rowCount() > 0);
    QCOMPARE(taken.rowCount(), read.rowCount());
    // Rows are numbered from 1, so the loop runs up to rowCount inclusive; every row read along
    // must equal the row read from the finished file.
    for (int r = 1; r <= read.rowCount(); ++r) QCOMPARE(taken.cds.Row(r), read.cds.Row(r));

    // A track without a language, from a file whose name has spaces and "&".
    TMkvExtractor y(RealTools(), nullptr);
    const TMkvExtractor::Start ass = y.ExtractDescribed(QStringLiteral("2#S_TEXT/ASS#"), kMulti, dir.path());
    QCOMPARE(ass.output, dir.filePath(QStringLiteral("multi & tracks_track2_unn.ass")));
    QCOMPARE(RunToEnd(y), TMkvExtractor::Outcome::Done);
    QVERIFY(Read(ass.output).contains("ASS line"));
  }

  void existingFileIsReplacedOnlyWhenTheAnswerIsYes() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("clip_track4_hun.srt"));
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    f.close();

    TMkvExtractor silent(RealTools(), nullptr);  // nobody to ask: kept
    QCOMPARE(silent.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::Declined);

    AnsweringMessages no;
    no.answer = QStringLiteral("nem");
    TMkvExtractor kept(RealTools(), &no);
    QCOMPARE(kept.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::Declined);
    // The replace question is message 21 under caption 5, with the target path as its only
    // argument.
    QCOMPARE(no.shown, QStringList{MessageCaption(5) + QStringLiteral("|21|") + target});
    // Declining starts no process, so no console exists.
    QVERIFY(!kept.Console);
    QCOMPARE(Read(target), QByteArray("keep me"));

    AnsweringMessages yes;
    yes.answer = QStringLiteral("igen");
    TMkvExtractor replaced(RealTools(), &yes);
    QCOMPARE(replaced.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::None);
    QCOMPARE(RunToEnd(replaced), TMkvExtractor::Outcome::Done);
    QVERIFY(Read(target).contains("Track cue one"));

    // A failed export after a Yes leaves the old file as it was.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("keep me");
    f.close();
    // In "partial" mode the fake extractor writes part of a file and then fails.
    qputenv("FAKE_MKVEXTRACT_MODE", "partial");
    TMkvExtractor failing(FakeTools(), &yes);
    QCOMPARE(failing.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::None);
    QCOMPARE(RunToEnd(failing), TMkvExtractor::Outcome::Failed);
    QCOMPARE(Read(target), QByteArray("keep me"));
    // The part file is removed too, leaving only the old file.
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("clip_track4_hun.srt")});
  }

  void refusedRequests_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<int>("error");
    using E = TMkvExtractor::StartError;
    // Each row is refused before any process starts; the error tells whether the description, the
    // track list, the source file or the target folder stopped it.
    QTest::newRow("not an integer") << "x#S_TEXT/UTF8#hun" << Media("clip.mkv") << true << int(E::TrackNotFound);
    QTest::newRow("no such track") << "9#S_TEXT/UTF8#hun" << Media("clip.mkv") << true << int(E::TrackNotFound);
    QTest::newRow("no subtitles") << "4#S_TEXT/UTF8#hun" << Media("clip_av.mkv") << true << int(E::TrackNotFound);
    QTest::newRow("not a video") << "1#S_TEXT/UTF8#hun" << Media("not_a_video.avi") << true << int(E::NoTrackList);
    QTest::newRow("missing file") << "1#S_TEXT/UTF8#hun" << Media("missing.mkv") << true << int(E::NoSource);
    QTest::newRow("missing folder") << "4#S_TEXT/UTF8#hun" << Media("clip.mkv") << false << int(E::NoFolder);
  }
  void refusedRequests() {
    QFETCH(QString, description);
    QFETCH(QString, file);
    QFETCH(bool, folderExists);
    QTemporaryDir dir;
    const QString folder = folderExists ? dir.path() : dir.filePath(QStringLiteral("nowhere"));
    TMkvExtractor x(RealTools(), nullptr);
    QTEST(int(x.ExtractDescribed(description, file, folder).error), "error");
    QVERIFY(!x.Console);
    // Nothing is written into the folder for a refused request.
    QVERIFY(Entries(dir.path()).isEmpty());
  }

  void missingExtractor() {
    // The variable steers where FindMkvExtractor looks; it is removed right away so no later test
    // sees it.
    qputenv("TIVRA_MKVEXTRACT", "/no/such/mkvextract");
    const TMKVext missing = FindMkvExtractor();
    qunsetenv("TIVRA_MKVEXTRACT");
    QVERIFY(!missing.status);
    QTemporaryDir dir;
    TMkvExtractor x(missing, nullptr);
    QCOMPARE(x.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::NoExtractor);

    // Found once, gone when it is started: a process error, and no file.
    TMKVext vanished = RealTools();
    // A path inside the empty temporary folder: the start passes its checks but the process cannot
    // run, which comes back as ProcessError.
    vanished.filenev = dir.filePath(QStringLiteral("mkvextract"));
    TMkvExtractor y(vanished, nullptr);
    QCOMPARE(y.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::None);
    QCOMPARE(RunToEnd(y), TMkvExtractor::Outcome::ProcessError);
    QCOMPARE(y.ErrorCode(), quint32(TConsoleRedirector::kProcessError));
    QVERIFY(Entries(dir.path()).isEmpty());
  }

  void extractorFailures_data() {
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("error status") << QByteArray("fail") << QStringLiteral("Error: the fake extractor was told to fail.");
    // "nofile" reports 100% yet leaves no file, and this still counts as a failure.
    QTest::newRow("no file") << QByteArray("nofile") << QStringLiteral("Progress: 100%");
    QTest::newRow("half a file") << QByteArray("partial") << QStringLiteral("Error: write error.");
  }
  void extractorFailures() {
    QFETCH(QByteArray, mode);
    qputenv("FAKE_MKVEXTRACT_MODE", mode);
    QTemporaryDir dir;
    TMkvExtractor x(FakeTools(), nullptr);
    QCOMPARE(x.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::None);
    QCOMPARE(RunToEnd(x), TMkvExtractor::Outcome::Failed);
    // LastOutputLine gives the last line the fake extractor printed.
    QTEST(x.LastOutputLine(), "lastLine");
    QVERIFY(Entries(dir.path()).isEmpty());
  }

  void slowProgressPauseAndResume() {
    qputenv("FAKE_MKVEXTRACT_MODE", "slow");
    QTemporaryDir dir;
    TMkvExtractor x(FakeTools(), nullptr);
    const TMkvExtractor::Start s = x.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path());
    QCOMPARE(s.error, TMkvExtractor::StartError::None);
    QTRY_VERIFY(x.Progress() >= 20);
    QVERIFY(x.IsProcessActive());
    // A second request while the first runs starts nothing.
    QCOMPARE(x.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::Busy);

    x.Pause();
    QVERIFY(x.Paused());
    const qint64 pid = x.Console->ChildPid();
    QTRY_COMPARE(ProcessState(pid), 'T');
    // The 200 ms let output sent before the stop be read; over the next 800 ms the progress must
    // not move.
    QTest::qWait(200);
    const int paused = x.Progress();
    QTest::qWait(800);
    QCOMPARE(x.Progress(), paused);
    QVERIFY(paused < 100);
    QVERIFY(x.IsProcessActive());

    x.Resume();
    QVERIFY(!x.Paused());
    QCOMPARE(RunToEnd(x), TMkvExtractor::Outcome::Done);
    QCOMPARE(x.Progress(), 100);
    // The fake writes this one cue with CR LF line ends.
    QCOMPARE(Read(s.output), QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nFake cue\r\n\r\n"));
  }

  void abortWhilePausedLeavesNothing() {
    qputenv("FAKE_MKVEXTRACT_MODE", "slow");
    QTemporaryDir dir;
    TMkvExtractor x(FakeTools(), nullptr);
    QCOMPARE(x.ExtractDescribed(QStringLiteral("4#S_TEXT/UTF8#hun"), Media("clip.mkv"), dir.path()).error,
             TMkvExtractor::StartError::None);
    SubtitleDocument like;
    x.LoadAlong(like);
    QTRY_VERIFY(x.Progress() >= 10);
    x.Pause();
    const qint64 pid = x.Console->ChildPid();
    QTRY_COMPARE(ProcessState(pid), 'T');
    x.Abort();
    // Abort clears the paused state as well.
    QVERIFY(!x.Paused());
    QVERIFY(!x.IsProcessActive());
    QCOMPARE(x.Finish(), TMkvExtractor::Outcome::Aborted);
    QVERIFY(!x.TakeLoad());  // what was read along is dropped with the export
    const char state = ProcessState(pid);
    // The child may still be an unreaped zombie, so 'Z' is accepted next to no entry at all.
    QVERIFY(state == 0 || state == 'Z');
    QVERIFY(Entries(dir.path()).isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestMkvExtraction)
#include "tst_mkvextraction.moc"
