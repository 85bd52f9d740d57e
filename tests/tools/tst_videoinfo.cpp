// The video information record: values derived from the demuxer's facts, the merge with the
// library's half, the stream listing of the pop-up, the short information box, and the library
// report on real files where the rules depend on the file's name.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "model/texts.h"
#include "tools/mediainfo.h"
#include "tools/mediaprobe.h"
#include "tools/moviehash.h"
#include "tools/videoinfo.h"

using namespace tivra;

namespace {

GraphFacts Facts(double rate, qint64 durationMs, QStringList names = {}) {
  GraphFacts f;
  f.fileBytes = 734003200;  // 700 MB
  f.width = 720;
  f.height = 576;
  f.frameRate = rate;
  // Duration is kept in 100 ns units, 10000 of them per millisecond.
  f.duration100ns = durationMs * 10000;
  f.streamNames = names;
  for (qsizetype i = 0; i < names.size(); ++i) f.streamIds.append(i + 10);
  return f;
}

}  // namespace

class TstVideoInfo : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs before every test, so the English set in shortInformation does not carry into later
  // tests. Hungarian numbers use a decimal comma, as in "25,000".
  void init() { SetLanguage(kHungarian); }

  void derivedValues_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("durationMs");
    QTest::addColumn<double>("frameLength");
    QTest::addColumn<qint64>("perMinute");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<QString>("durationText");
    // At 25 fps a frame lasts 40 ms and a minute holds 1500 frames, so 90 minutes (5400000 ms)
    // hold 135000.
    QTest::newRow("25 fps, 90 minutes") << 25.0 << qint64(5400000) << 40.0 << qint64(1500) << qint64(135000)
                                        << "25,000" << "01:30:00,000";
    // 24000/1001 fps gives frames of 1001/24 ≈ 41.708 ms. A minute holds 60 × 23.976 = 1438.56
    // frames, rounded to 1439, and 1001 ms hold exactly 24.
    QTest::newRow("23.976") << 24000.0 / 1001 << qint64(1001) << 1001.0 / 24 << qint64(1439) << qint64(24)
                            << "23,976" << "00:00:01,001";
    // A zero rate falls back to 40 ms frames, so 1000 ms count 25 frames, but the rate text stays
    // empty.
    QTest::newRow("rate unknown: 40 ms frames") << 0.0 << qint64(1000) << 40.0 << qint64(1500) << qint64(25) << ""
                                                << "00:00:01,000";
    // A zero duration still counts one frame.
    QTest::newRow("no duration: at least one frame") << 25.0 << qint64(0) << 40.0 << qint64(1500) << qint64(1)
                                                     << "25,000" << "00:00:00,000";
    // 1000.5 fps prints as "1000,500", which is cut to its first seven characters, "1000,50". A
    // minute holds 60030 frames.
    QTest::newRow("three-digit rate is cut to 7 characters") << 1000.5 << qint64(1000) << 1000.0 / 1000.5
                                                             << qint64(60030) << qint64(1000) << "1000,50"
                                                             << "00:00:01,000";
  }
  void derivedValues() {
    QFETCH(double, rate);
    QFETCH(qint64, durationMs);
    QFETCH(double, frameLength);
    QFETCH(qint64, perMinute);
    QFETCH(qint64, frames);
    QFETCH(QString, rateText);
    QFETCH(QString, durationText);
    const GraphFacts f = Facts(rate, durationMs);
    // No stream names are given, so the listing adds no audio or subtitle counts.
    const VideoInfo v = GraphVideoInfo(f, ListStreams(f, QString(), QString()));
    QCOMPARE(v.frameLengthMs, frameLength);
    QCOMPARE(v.framesPerMinute, perMinute);
    QCOMPARE(v.frameCount, frames);
    QCOMPARE(v.frameRateText, rateText);
    QCOMPARE(v.durationMs, durationMs);
    QCOMPARE(v.durationText, durationText);
    QCOMPARE(v.sizeMb, 700.0);
    // 1048575 bytes is 0.99999 MB, truncated to 0.99. The negative "unknown" size passes through
    // as -1.
    QCOMPARE(SizeInMb(1048575), 0.99);  // truncated, never rounded up
    QCOMPARE(SizeInMb(-1), -1.0);
  }

  void merge() {
    // 6000 ms at 25 fps gives 150 frames. Stream 0 is the video, so one audio stream is counted.
    const GraphFacts f = Facts(25, 6000, {QStringLiteral("V: x"), QStringLiteral("A: a")});
    const VideoInfo graph = GraphVideoInfo(f, ListStreams(f, QStringLiteral("Audió"), QStringLiteral("Felirat")));
    // Without the library report its half stays empty: the graph's values are the record.
    VideoInfo m = MergeVideoInfo(graph, VideoInfo{});
    QCOMPARE(m.frameCount, 150);
    QCOMPARE(m.frameRateText, QStringLiteral("25,000"));
    QCOMPARE(m.audioCount, 1);
    QCOMPARE(m.width, 720);
    QCOMPARE(m.longReport, QString());

    // A library record in which zero means "not read".
    VideoInfo lib;
    lib.sizeMb = 0.5;
    lib.width = 1920;
    lib.height = 0;  // not read: the graph's height stays
    lib.frameRate = 23.976;
    lib.frameRateText = QStringLiteral("23,976");
    // Derives frame length and the per-minute count from the rate: 23.976 × 60 = 1438.56, rounded
    // to 1439.
    SetFrameLength(lib, lib.frameRate);
    lib.frameCount = 143;
    lib.durationMs = 5999;
    lib.duration100ns = 59990000;
    lib.durationText = QStringLiteral("00:00:05,999");
    lib.audioCount = 0;
    lib.subtitleCount = 3;
    lib.longReport = QStringLiteral("General\r\n");
    m = MergeVideoInfo(graph, lib);
    // Size, width, rate text and frame count come from the library when it has them.
    QCOMPARE(m.sizeMb, 0.5);
    QCOMPARE(m.width, 1920);
    QCOMPARE(m.height, 576);
    QCOMPARE(m.frameRateText, QStringLiteral("23,976"));
    QCOMPARE(m.frameCount, 143);
    QCOMPARE(m.framesPerMinute, 1439);
    QCOMPARE(m.durationMs, 6000);  // the graph's duration is kept when it has one
    QCOMPARE(m.audioCount, 1);     // a library count of 0 does not win
    // A non-zero library subtitle count wins over the graph's zero.
    QCOMPARE(m.subtitleCount, 3);
    QCOMPARE(m.longReport, QStringLiteral("General\r\n"));

    // A graph that reports no duration takes the library's, with its text.
    const GraphFacts still = Facts(25, 0);
    m = MergeVideoInfo(GraphVideoInfo(still, ListStreams(still, QString(), QString())), lib);
    QCOMPARE(m.durationMs, 5999);
    QCOMPARE(m.duration100ns, 59990000);
    QCOMPARE(m.durationText, QStringLiteral("00:00:05,999"));
  }

  void streamListing_data() {
    // Each row gives stream names in order and what the pop-up should list: audio captions with
    // their check marks, subtitle captions, and whether the "no subtitle" item is shown.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("audio");
    QTest::addColumn<QList<bool>>("checked");
    QTest::addColumn<QStringList>("subtitles");
    QTest::addColumn<bool>("noSubtitle");
    // A "[default]" flag checks that track and no other.
    QTest::newRow("two audio, the first default")
        << QStringList{"V: video", "A: eng (aac) [default]", "A: hun (ac3)"}
        << QStringList{"A: eng (aac) [default]", "A: hun (ac3)"} << QList<bool>{true, false} << QStringList{} << true;
    // A lone audio track is checked even without flags. Subtitle entries trade their "S" for the
    // subtitle heading's first letter, "F".
    QTest::newRow("one audio is checked; subtitle S becomes F")
        << QStringList{"V: video", "A: eng", "S: hun (subrip)"} << QStringList{"A: eng"} << QList<bool>{true}
        << QStringList{"F: hun (subrip)"} << false;
    QTest::newRow("'S: No subtitles' is not listed")
        << QStringList{"V: video", "A: eng", "S: No subtitles"} << QStringList{"A: eng"} << QList<bool>{true}
        << QStringList{} << true;
    // Without any audio stream, the subtitles are not listed either.
    QTest::newRow("no audio stream: nothing is listed")
        << QStringList{"V: video", "S: hun"} << QStringList{} << QList<bool>{} << QStringList{} << true;
    // The first stream is skipped even when it is audio. With two unflagged tracks left, none is
    // checked.
    QTest::newRow("stream 0 is never examined")
        << QStringList{"A: first", "A: second", "A: third"} << QStringList{"A: second", "A: third"}
        << QList<bool>{false, false} << QStringList{} << true;
    QTest::newRow("a forced track is checked")
        << QStringList{"V", "A: one", "A: two [forced]"} << QStringList{"A: one", "A: two [forced]"}
        << QList<bool>{false, true} << QStringList{} << true;
    // Ten audio and ten subtitle streams; the listing stops at eight and nine. With several audio
    // tracks and no flag, none is checked.
    QStringList many{"V"}, eight, nine;
    QList<bool> eightChecks;
    for (int i = 1; i <= 10; ++i) many << QStringLiteral("A: a%1").arg(i);
    for (int i = 1; i <= 10; ++i) many << QStringLiteral("S: s%1").arg(i);
    for (int i = 1; i <= 8; ++i) eight << QStringLiteral("A: a%1").arg(i), eightChecks << false;
    for (int i = 1; i <= 9; ++i) nine << QStringLiteral("F: s%1").arg(i);
    QTest::newRow("at most 8 audio and 9 subtitle items") << many << eight << eightChecks << nine << false;
  }
  void streamListing() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, audio);
    QFETCH(QList<bool>, checked);
    QFETCH(QStringList, subtitles);
    QFETCH(bool, noSubtitle);
    GraphFacts f;
    f.streamNames = names;
    // Ids start at 100, so the check below can tell which name each id came from.
    for (qsizetype i = 0; i < names.size(); ++i) f.streamIds.append(i + 100);
    // The heading "&Audió" has an accelerator: its first letter is still "A".
    const StreamListing l = ListStreams(f, QStringLiteral("&Audió"), QStringLiteral("Felirat"));
    QCOMPARE(l.audioCaptions, audio);
    QCOMPARE(l.audioChecked, checked);
    QCOMPARE(l.subtitleCaptions, subtitles);
    QCOMPARE(l.showNoSubtitle, noSubtitle);
    QCOMPARE(l.audioIds.size(), audio.size());
    // The first audio id must belong to the stream its name came from: 100 plus that name's index.
    if (!audio.isEmpty()) QCOMPARE(l.audioIds.first(), qint64(100 + names.indexOf(l.audioNames.first())));
    const VideoInfo v = GraphVideoInfo(f, l);
    QCOMPARE(v.audioCount, audio.size());
    QCOMPARE(v.subtitleCount, subtitles.size());
  }

  void menuCaptionsKeepAmpersands() {
    // A single "&" is doubled, so the menu shows it instead of taking it as an accelerator.
    QCOMPARE(MenuCaptionText(QStringLiteral("F: Signs & Songs")), QStringLiteral("F: Signs && Songs"));
    // A doubled "&&" is skipped when taking the heading letter.
    QCOMPARE(HeadingLetter(QStringLiteral("&&Felirat")), QStringLiteral("F"));
    // "Yes" for both gives both flags, default first. Any other value drops that flag, and with no
    // flags the result is empty.
    QCOMPARE(StreamFlags(QStringLiteral("Yes"), QStringLiteral("Yes")), QStringLiteral("[default,forced]"));
    QCOMPARE(StreamFlags(QStringLiteral("No"), QStringLiteral("Yes")), QStringLiteral("[forced]"));
    QCOMPARE(StreamFlags(QStringLiteral("Yes"), QString()), QStringLiteral("[default]"));
    QCOMPARE(StreamFlags(QString(), QString()), QString());
  }

  void shortInformation() {
    // Video plus two audio streams, 90 minutes at 25 fps.
    const GraphFacts f = Facts(25, 5400000, {QStringLiteral("V"), QStringLiteral("A: a"), QStringLiteral("A: b")});
    VideoInfo v = MergeVideoInfo(GraphVideoInfo(f, ListStreams(f, QString(), QString())), VideoInfo{});
    // Size and hash are set by hand to fill the lines below the separator.
    v.sizeMb = 700.5;
    v.fileSizeBytes = 734527488;
    v.hashText = QStringLiteral("0123456789ABCDEF");
    const QStringList hu = ShortVideoInformation(v, QStringLiteral("film.mkv")).split(QStringLiteral("\r\n"));
    // Labels carry tabs and spaces for alignment and are compared exactly. Without a long report,
    // the box ends with the hash line.
    const QStringList expected = {
        "Filenév: \t\tfilm.mkv", "Felbontás: \t720x576 pixel", "Méret: \t\t700,5 MB", "FPS: \t\t25,000",
        "Teljes idő: \t01:30:00,000", "Audio:       \t2", "Felirat:       \t0",
        "---------OpenSubtitles----------", "Méret (byte-ban): \t734527488", "Hash: \t\t0123456789ABCDEF"};
    QCOMPARE(hu, expected);
    SetLanguage(kEnglish);
    // A non-empty long report adds a rule of 36 dashes and a question, bringing the box to 12
    // lines.
    v.longReport = QStringLiteral("General\r\n");
    const QStringList en = ShortVideoInformation(v, QStringLiteral("film.mkv")).split(QStringLiteral("\r\n"));
    QCOMPARE(en.size(), 12);
    QCOMPARE(en[0], QStringLiteral("Filename: \t\tfilm.mkv"));
    QCOMPARE(en[5], QStringLiteral("Audio count:       \t2"));
    QCOMPARE(en[10], QString(36, QLatin1Char('-')));
    QCOMPARE(en[11], QStringLiteral("Would you like to get a longer list of paramters?"));
  }

  void hashEdges() {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& data) -> QString {
      QFile f(dir.filePath(QLatin1String(name)));
      // The test stops at once if a fixture cannot be written.
      if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) qFatal("cannot write %s", name);
      return f.fileName();
    };
    // 65535 bytes is one short of 65536, the smallest size that is hashed, so the result has no
    // size and no text.
    MovieHashResult h = MovieHash(write("short", QByteArray(65535, '\0')));
    QVERIFY(!h.ok);
    QCOMPARE(h.fileSize, 0);
    QCOMPARE(h.text, QString());
    VideoInfo v;
    // Applying a failed hash leaves size 0 and empty text in the record.
    ApplyMovieHash(v, h);
    QCOMPARE(v.fileSizeBytes, 0);
    QCOMPARE(v.hashText, QString());
    // All-zero data adds nothing, so the hash equals the size: 65536 is 0x10000, printed as 16 hex
    // digits.
    h = MovieHash(write("zeros", QByteArray(65536, '\0')));
    QVERIFY(h.ok);
    QCOMPARE(h.text, QStringLiteral("0000000000010000"));
    // Words wrap modulo 2^64: all-ones blocks sum to -2 * 8192 plus the size.
    h = MovieHash(write("ones", QByteArray(65536, '\xff')));
    // Head and tail each cover the whole 65536-byte file. Their 2 × 8192 all-ones words sum to
    // -16384, and adding 65536 gives 49152.
    QCOMPARE(h.hash, quint64(65536) - quint64(2 * 8192));
    QVERIFY(!MovieHash(dir.filePath(QStringLiteral("missing"))).ok);
  }

  // The library on a real clip: a ".m2ts" name lists the subtitle streams, but they are not
  // offered for export.
  void libraryReportByFileName() {
    // The shared library instance; its error text is shown when it cannot be used.
    TMediaInfo& lib = TMediaInfo::Instance();
    QVERIFY2(lib.usable(), qPrintable(lib.error()));
    QTemporaryDir dir;
    const QString m2ts = dir.filePath(QStringLiteral("clip.m2ts"));
    // The same bytes under a ".m2ts" name, so only the name differs.
    QVERIFY(QFile::copy(QStringLiteral(TIVRA_TEST_MEDIA "/clip.mkv"), m2ts));
    const MediaInfoReport r = RunMediaInfoReport(lib, m2ts, HeadingCaptions());
    QVERIFY(r.ran);
    // The .m2ts report lists one subtitle but marks it not exportable, while the .mkv original is
    // exportable.
    QCOMPARE(r.subtitles.size(), 1);
    QVERIFY(!r.exportable);
    QVERIFY(RunMediaInfoReport(lib, QStringLiteral(TIVRA_TEST_MEDIA "/clip.mkv"), HeadingCaptions()).exportable);
    QCOMPARE(r.library.frameRateText, QStringLiteral("25,000"));
    // The frame rate text comes in Hungarian format; a file that is not a video gives an empty
    // string.
    QCOMPARE(MediaInfoFrameRate(lib, m2ts), QStringLiteral("25,000"));
    QCOMPARE(MediaInfoFrameRate(lib, QStringLiteral(TIVRA_TEST_MEDIA "/not_a_video.avi")), QString());
    // A missing file runs no report at all.
    QVERIFY(!RunMediaInfoReport(lib, dir.filePath(QStringLiteral("gone.mkv")), HeadingCaptions()).ran);
    const QList<TextTrack> tracks = MatroskaTextTracks(lib, QStringLiteral(TIVRA_TEST_MEDIA "/clip_amp.mkv"));
    QCOMPARE(tracks.size(), 1);
    // Track lines keep a single "&". The description joins track number, codec id and language
    // with "#".
    QCOMPARE(tracks[0].line, QStringLiteral("Track 4 - English [en] (UTF-8) (Signs & Songs) [default]"));
    QCOMPARE(tracks[0].description, QStringLiteral("4#S_TEXT/UTF8#eng"));
  }

  // The headless probe never plays: it reads the facts and refuses what is not a video.
  void probe() {
    const ProbeResult ok = ProbeMediaFile(QStringLiteral(TIVRA_TEST_MEDIA "/clip.mkv"));
    QVERIFY2(ok.ok, qPrintable(ok.error));
    QVERIFY(ok.hasVideo);
    QCOMPARE(ok.facts.width, 320);
    QCOMPARE(ok.facts.frameRate, 25.0);
    // 60000000 × 100 ns is 6 s.
    QCOMPARE(ok.facts.duration100ns, 60000000);
    QCOMPARE(ok.facts.streamNames.size(), 4);  // video, two audio, one subtitle
    // A non-video, a lone subtitle file and a missing file each fail with an error text and leave
    // the frame rate at zero.
    for (const char* bad : {"/not_a_video.avi", "/subtitle_only.srt", "/missing.mkv"}) {
      const ProbeResult r = ProbeMediaFile(QLatin1String(TIVRA_TEST_MEDIA) + QLatin1String(bad));
      QVERIFY2(!r.ok, bad);
      QVERIFY(!r.error.isEmpty());
      QCOMPARE(r.facts.frameRate, 0.0);
    }
  }
};

QTEST_GUILESS_MAIN(TstVideoInfo)
#include "tst_videoinfo.moc"
