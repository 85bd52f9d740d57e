// The playback engine on real media, without picture or sound.
#include <mpv/client.h>

#include <QtTest>
#include <cmath>

#include "fakemessages.h"
#include "player/videoplayer.h"

using namespace tivra;

namespace {

QString Media(const char* name) { return QStringLiteral(TIVRA_TEST_MEDIA "/") + QLatin1String(name); }

QString Property(VideoPlayer& p, const char* name) {
  char* s = mpv_get_property_string(p.handle(), name);
  const QString r = s ? QString::fromUtf8(s) : QString();
  mpv_free(s);
  return r;
}

// Lets the player run for a stretch of wall time while its events are handled.
void Run(int ms) { QTest::qWait(ms); }

}  // namespace

class TestVideoPlayer : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void opensAndDescribesTheClip() {
    FakeMessages msgs;
    VideoPlayer p(&msgs, VideoPlayer::Output::Headless);
    QVERIFY(p.LoadVideo(Media("clip.mkv")));
    QVERIFY(msgs.shown.isEmpty());
    QVERIFY(p.flags.Loaded);
    QVERIFY(p.flags.Polling);
    QVERIFY(!p.flags.Running);
    QVERIFY(qAbs(p.DurationMs() - 6000) <= 50);
    QCOMPARE(p.Fps(), 25.0);
    QCOMPARE(p.FpsText(), QStringLiteral("25,000"));
    QVERIFY(qAbs(p.FrameCount() - 150) <= 1);
    QCOMPARE(p.VideoSize(), QSize(320, 240));
    QCOMPARE(p.PositionMs(), qint64(0));
    // Picture, two sounds and the muxed subtitle track; the file's own subtitles stay off
    // because the editor draws its own cues.
    QCOMPARE(Property(p, "track-list/count"), QStringLiteral("4"));
    QCOMPARE(Property(p, "sid"), QStringLiteral("no"));
  }

  void refusesWhatIsNotAVideo_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("random bytes") << Media("not_a_video.avi");
    QTest::newRow("missing") << Media("no_such_file.mkv");
    QTest::newRow("subtitle only") << Media("subtitle_only.srt");
  }
  void refusesWhatIsNotAVideo() {
    QFETCH(QString, file);
    FakeMessages msgs;
    VideoPlayer p(&msgs, VideoPlayer::Output::Headless);
    QVERIFY(p.LoadVideo(Media("clip.mkv")));
    QVERIFY(!p.LoadVideo(file));
    QVERIFY(!p.flags.Loaded);
    QVERIFY(!p.flags.Polling);
    QVERIFY(p.FileName().isEmpty());
    QCOMPARE(p.DurationMs(), qint64(0));
    QCOMPARE(msgs.shown.size(), 1);
    QCOMPARE(msgs.shown[0].number, 33);
    QCOMPARE(msgs.shown[0].kind, MessageKind::Error);
    QCOMPARE(msgs.shown[0].lines.value(0), QFileInfo(file).fileName());
    QVERIFY(!msgs.shown[0].lines.value(1).isEmpty());  // mpv's reason
    QCOMPARE(msgs.shown[0].lines.value(1), p.LastError());
    // The engine is still usable: the good file opens again.
    QVERIFY(p.LoadVideo(Media("clip.mkv")));
    QVERIFY(p.flags.Loaded);
  }

  void seeksExactly_data() {
    QTest::addColumn<qint64>("target");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("frame 63") << qint64(2520) << qint64(2520);
    QTest::newRow("frame 100") << qint64(4000) << qint64(4000);
    QTest::newRow("back to 1 s") << qint64(1000) << qint64(1000);
    QTest::newRow("before the start") << qint64(-3000) << qint64(0);
  }
  void seeksExactly() {
    QFETCH(qint64, target);
    QFETCH(qint64, expected);
    FakeMessages msgs;
    VideoPlayer p(&msgs, VideoPlayer::Output::Headless);
    QVERIFY(p.LoadVideo(Media("clip.mkv")));
    p.SeekToMs(3000);
    QVERIFY(p.WaitForSeek(5000));
    p.SeekToMs(target);
    QCOMPARE(p.PositionMs(), expected);  // the target shows at once
    QVERIFY(p.WaitForSeek(5000));
    QVERIFY2(qAbs(p.PositionMs() - expected) <= 2, qPrintable(QString::number(p.PositionMs())));
  }

  // mpv's seconds become whole milliseconds once: rounded to 100 ns, which takes away the binary
  // representation error, then truncated to the millisecond the instant lies in.
  void positionsBecomeWholeMilliseconds_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("ms");
    QTest::newRow("8,04 s") << 8.04 << qint64(8040);  // the double is 8,0399999999999991
    QTest::newRow("1,16 s") << 1.16 << qint64(1160);
    QTest::newRow("an hour and 3,04 s") << 3723.04 << qint64(3'723'040);
    QTest::newRow("frame 1 at 24000/1001") << 1001.0 / 24000.0 << qint64(41);  // 41,708 ms
    QTest::newRow("inside a millisecond") << 0.0419 << qint64(41);
    QTest::newRow("zero") << 0.0 << qint64(0);
    QTest::newRow("negative") << -0.5 << qint64(0);
    QTest::newRow("not a number") << std::nan("") << qint64(0);
  }
  void positionsBecomeWholeMilliseconds() {
    QFETCH(double, seconds);
    QFETCH(qint64, ms);
    QCOMPARE(PlayerSecondsToMs(seconds), ms);
  }

  void relativeSeek() {
    FakeMessages msgs;
    VideoPlayer p(&msgs, VideoPlayer::Output::Headless);
    QVERIFY(p.LoadVideo(Media("clip.mkv")));
    // The jump is counted in whole milliseconds: 0,236 s + 3 s is 3 236 ms, where seconds as
    // doubles would give 3,2359999… and truncate to 3 235.
    p.SeekToMs(236);
    p.SeekRelative(+1, 3);
    QCOMPARE(p.PositionMs(), qint64(3236));
    p.SeekRelative(-1, 3);
    QCOMPARE(p.PositionMs(), qint64(236));
    p.SeekToMs(2000);
    QVERIFY(p.WaitForSeek(5000));
    p.SeekRelative(+1, 3);
    QVERIFY(p.WaitForSeek(5000));
    QVERIFY(qAbs(p.PositionMs() - 5000) <= 2);
    p.SeekRelative(-1, 3);
    QVERIFY(p.WaitForSeek(5000));
    QVERIFY(qAbs(p.PositionMs() - 2000) <= 2);
    p.SeekRelative(-1, 5);  // before the start: lands at 0
    QVERIFY(p.WaitForSeek(5000));
    QVERIFY(p.PositionMs() <= 2);
  }

  void playPauseAndRate() {
    FakeMessages msgs;
    VideoPlayer p(&msgs, VideoPlayer::Output::Headless);
    QVERIFY(p.LoadVideo(Media("clip.mkv")));
    QVERIFY(p.PlayVideo());
    QVERIFY(p.flags.Running && p.flags.Polling && !p.flags.Paused);
    Run(600);
    QVERIFY(p.PauseVideo(true));
    QVERIFY(!p.flags.Running && p.flags.Paused && !p.flags.Polling);
    const qint64 atPause = p.PositionMs();
    QVERIFY2(atPause > 300 && atPause < 1500, qPrintable(QString::number(atPause)));
    Run(300);
    QCOMPARE(p.PositionMs(), atPause);  // paused means paused

    // Double speed covers more video than wall time, which normal speed never can.
    p.SetRate(2.0);
    QElapsedTimer wall;
    wall.start();
    QVERIFY(p.PlayVideo());
    Run(1200);
    QVERIFY(p.PauseVideo(false));
    const qint64 elapsed = wall.elapsed();
    QVERIFY(p.flags.Polling);
    const qint64 advanced = p.PositionMs() - atPause;
    QVERIFY2(advanced > elapsed + 300, qPrintable(QStringLiteral("%1 in %2").arg(advanced).arg(elapsed)));
    // The rate survives opening another file.
    QVERIFY(p.LoadVideo(Media("clip_av.mkv")));
    QCOMPARE(Property(p, "speed").left(4), QStringLiteral("2.00"));
  }

  void runsOutAndRewinds() {
    FakeMessages msgs;
    VideoPlayer p(&msgs, VideoPlayer::Output::Headless);
    QVERIFY(p.LoadVideo(Media("clip.mkv")));
    p.SeekToMs(5500);
    QVERIFY(p.WaitForSeek(5000));
    QVERIFY(p.PlayVideo());
    Run(1200);
    // keep-open holds the last picture: the position stays within the end guard of the tick rule.
    QVERIFY(p.PositionMs() >= p.DurationMs() - 200);
    p.PauseAndRewind();
    QVERIFY(!p.flags.Running && !p.flags.Paused && !p.flags.Polling);
    QVERIFY(p.WaitForSeek(5000));
    QVERIFY(p.PositionMs() <= 2);
    QVERIFY(p.PlayVideo());  // plays again from the start
    Run(300);
    QVERIFY(p.PositionMs() > 100);
  }

  void volumeAndMute() {
    FakeMessages msgs;
    VideoPlayer p(&msgs, VideoPlayer::Output::Headless);
    QVERIFY(p.LoadVideo(Media("clip.mkv")));
    p.SetVolume(40);
    QCOMPARE(p.Volume(), 40);
    p.SetVolume(130);
    QCOMPARE(p.Volume(), 100);
    QVERIFY(!p.Muted());
    p.SetMute(true);
    QVERIFY(p.Muted());
    p.SetMute(false);
    QVERIFY(!p.Muted());
  }

  void commandsWithoutVideoAreHarmless() {
    FakeMessages msgs;
    VideoPlayer p(&msgs, VideoPlayer::Output::Headless);
    p.SeekToMs(1000);
    p.SeekRelative(1, 3);
    p.PauseAndRewind();
    QCOMPARE(p.PositionMs(), qint64(0));
    QVERIFY(!p.PlayVideo());
    QCOMPARE(msgs.shown.size(), 1);
    QCOMPARE(msgs.shown[0].kind, MessageKind::Error);
    QVERIFY(!p.flags.Running);
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  TestVideoPlayer t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_videoplayer.moc"
