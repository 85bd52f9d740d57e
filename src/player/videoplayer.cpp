#include "player/videoplayer.h"

#include <mpv/client.h>

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <clocale>
#include <cmath>

#include "model/texts.h"
#include "model/timecode.h"
#include "player/playertexts.h"

namespace tivra {

namespace {

// Opening a file takes the demuxer a moment; anything beyond this is a hung source.
constexpr int kLoadTimeoutMs = 20000;

double GetDouble(mpv_handle* mpv, const char* name, double fallback = 0) {
  double v = fallback;
  if (!mpv || mpv_get_property(mpv, name, MPV_FORMAT_DOUBLE, &v) < 0) return fallback;
  return v;
}

qint64 GetInt(mpv_handle* mpv, const char* name, qint64 fallback = 0) {
  int64_t v = fallback;
  if (!mpv || mpv_get_property(mpv, name, MPV_FORMAT_INT64, &v) < 0) return fallback;
  return v;
}

QString GetString(mpv_handle* mpv, const char* name) {
  if (!mpv) return QString();
  char* s = mpv_get_property_string(mpv, name);
  if (!s) return QString();
  QString r = QString::fromUtf8(s);
  mpv_free(s);
  return r;
}

// The decimal text mpv's seek command takes for a whole millisecond: "8.040", never 8.0399….
QByteArray SecondsArgument(qint64 ms) {
  return QByteArray::number(ms / 1000) + '.' + QByteArray::number(1000 + ms % 1000).mid(1);
}

void WakeUp(void* ctx) {
  // Called on one of mpv's threads: hand the work to the object's own thread.
  QMetaObject::invokeMethod(static_cast<QObject*>(ctx), "DrainEvents", Qt::QueuedConnection);
}

}  // namespace

qint64 PlayerSecondsToMs(double seconds) {
  if (!(seconds > 0)) return 0;  // negative and NaN readings count as 0
  // A position is a whole count of 100 ns in the player interface this engine stands in for,
  // and milliseconds are taken from that count by truncation (p div 10000). mpv gives the same
  // instant as a double, where a frame at 8,04 s arrives as 8,0399999…: rounding to the nearest
  // 100 ns first removes that representation error (it is many orders smaller), so truncating
  // then yields 8 040 and not 8 039, while a frame that really starts inside a millisecond
  // (41,708 ms at 24000/1001 fps) still counts in the millisecond it started in.
  return std::llround(std::min(seconds, 1e9) * 1e7) / 10'000;
}

VideoPlayer::VideoPlayer(Messages* messages, Output output, QObject* parent)
    : QObject(parent), messages_(messages), output_(output) {}

VideoPlayer::~VideoPlayer() {
  if (mpv_) {
    Q_EMIT closing();
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_terminate_destroy(mpv_);
    mpv_ = nullptr;
  }
}

void VideoPlayer::ShowPairError(int pair, const QString& line2) {
  if (!messages_) return;
  messages_->ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(pair),
                       line2.isEmpty() ? MessagePairLine2(pair) : line2);
}

bool VideoPlayer::Initialise() {
  if (mpv_) return true;
  // mpv refuses to start under a locale whose decimal point is not ".".
  std::setlocale(LC_NUMERIC, "C");
  mpv_handle* mpv = mpv_create();
  if (!mpv) {
    ShowPairError(txt::kPairPlayerCreate, QStringLiteral("libmpv: mpv_create"));
    return false;
  }
  const bool headless = output_ == Output::Headless;
  // TIVRA_AUDIO picks the audio output (benchmarks and machines without sound use "null").
  const QByteArray audio = qgetenv("TIVRA_AUDIO");
  const std::pair<const char*, const char*> options[] = {
      {"vo", headless ? "null" : "libmpv"},
      {"ao", headless ? "null" : (audio.isEmpty() ? "pulse,alsa,null" : audio.constData())},
      {"hwdec", "no"},
      {"keep-open", "yes"},
      {"idle", "yes"},
      {"sub-auto", "no"},
      {"gpu-hwdec-interop", "no"},
      // The cues of the editor are drawn by the editor; the file's own tracks stay off.
      {"sid", "no"},
      {"osd-level", "0"},
      {"hr-seek", "yes"},
      // The picture panel is sized to the chosen aspect; the picture fills it.
      {"keepaspect", "no"},
      {"input-default-bindings", "no"},
      {"input-vo-keyboard", "no"},
      {"config", "no"},
      {"terminal", "no"},
      {"pause", "yes"},
  };
  for (const auto& [name, value] : options) mpv_set_option_string(mpv, name, value);
  const int rc = mpv_initialize(mpv);
  if (rc < 0) {
    ShowPairError(txt::kPairPlayerCreate, QString::fromUtf8(mpv_error_string(rc)));
    mpv_terminate_destroy(mpv);
    return false;
  }
  mpv_ = mpv;
  mpv_set_wakeup_callback(mpv_, WakeUp, this);
  Q_EMIT initialised();
  return true;
}

void VideoPlayer::ClearMediaFacts() {
  durationMs_ = 0;
  fps_ = 0;
  frameCount_ = 0;
  videoSize_ = QSize();
  pendingSeekMs_ = -1;
}

void VideoPlayer::ReadMediaFacts() {
  const double duration = GetDouble(mpv_, "duration");
  durationMs_ = duration > 0 ? qint64(std::llround(duration * 1000.0)) : 0;
  fps_ = GetDouble(mpv_, "container-fps");
  if (fps_ <= 0) fps_ = GetDouble(mpv_, "estimated-vf-fps");
  frameCount_ = GetInt(mpv_, "estimated-frame-count");
  if (frameCount_ <= 0 && fps_ > 0) frameCount_ = Trunc(duration * fps_);
  videoSize_ = QSize(int(GetInt(mpv_, "width")), int(GetInt(mpv_, "height")));
}

void VideoPlayer::AdoptMediaFacts(qint64 durationMs, double fps, qint64 frameCount, QSize size) {
  if (durationMs > 0) durationMs_ = durationMs;
  if (fps > 0) fps_ = fps;
  if (frameCount > 0) frameCount_ = frameCount;
  if (size.width() > 0 && size.height() > 0) videoSize_ = size;
}

QString VideoPlayer::FpsText() const {
  if (fps_ <= 0) return QString();
  QString t = QString::asprintf("%8.3f", fps_).trimmed();
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

bool VideoPlayer::LoadVideo(const QString& path) {
  if (!Initialise()) return false;
  if (flags.Loaded) StopAndRewind();
  flags = PlayerFlags{false, false, false, false, flags.FullScreen};
  ClearMediaFacts();
  lastError_.clear();
  loadState_ = 0;
  loadError_ = 0;
  // Whatever a previous file left in the queue belongs to that file.
  DrainEvents();
  loadState_ = 0;

  const QByteArray file = QFile::encodeName(path);
  const char* cmd[] = {"loadfile", file.constData(), "replace", nullptr};
  int rc = mpv_command(mpv_, cmd);
  if (rc >= 0) {
    QDeadlineTimer deadline(kLoadTimeoutMs);
    // Wait for the file, then for the first picture at 0: that first restart must not be taken
    // for the end of a seek the user makes right after opening.
    while ((loadState_ == 0 || loadState_ == 1) && !deadline.hasExpired()) {
      mpv_event* e = mpv_wait_event(mpv_, double(qMax<qint64>(1, deadline.remainingTime())) / 1000.0);
      if (e->event_id != MPV_EVENT_NONE) HandleEvent(e);
    }
    if (loadState_ == 0) rc = MPV_ERROR_LOADING_FAILED;
    else if (loadState_ < 0) rc = loadError_ < 0 ? loadError_ : MPV_ERROR_LOADING_FAILED;
    loadState_ = 2;
  }
  if (rc >= 0) {
    ReadMediaFacts();
    // A file mpv opens but that holds neither picture nor sound (a text file, a subtitle) is not a video.
    if (GetString(mpv_, "current-tracks/video/id").isEmpty() && GetString(mpv_, "current-tracks/audio/id").isEmpty())
      rc = MPV_ERROR_NOTHING_TO_PLAY;
  }
  if (rc < 0) {
    lastError_ = QString::fromUtf8(mpv_error_string(rc));
    const char* stop[] = {"stop", nullptr};
    mpv_command(mpv_, stop);
    ClearMediaFacts();
    flags.Loaded = false;
    flags.Polling = false;
    const QString failed = QFileInfo(path).fileName();
    fileName_.clear();
    PauseAndRewind();
    if (messages_)
      messages_->ShowMessage(MessageCaption(1), MessageKind::Error, txt::kMessageVideoOpenFailed,
                             {failed, lastError_.left(255)});
    Q_EMIT unloaded();
    return false;
  }
  fileName_ = path;
  rendererMode = '2';
  flags.Loaded = true;
  flags.Polling = true;
  mpv_set_property_string(mpv_, "speed", QByteArray::number(rate_).constData());
  Q_EMIT loaded();
  return true;
}

bool VideoPlayer::SetPause(bool pause) {
  if (!mpv_ || !flags.Loaded) return false;
  int flag = pause ? 1 : 0;
  return mpv_set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag) >= 0;
}

bool VideoPlayer::PlayVideo() {
  if (!SetPause(false)) {
    ShowPairError(txt::kPairCannotPlay);
    return false;
  }
  flags.Polling = true;
  flags.Running = true;
  flags.Paused = false;
  Q_EMIT playbackChanged();
  return true;
}

bool VideoPlayer::PauseVideo(bool clearPolling) {
  if (!SetPause(true)) {
    ShowPairError(txt::kPairCannotPause);
    return false;
  }
  flags.Running = false;
  flags.Paused = true;
  if (clearPolling) flags.Polling = false;
  Q_EMIT playbackChanged();
  return true;
}

void VideoPlayer::PauseAndRewind() {
  if (SetPause(true) || !flags.Loaded) {
    flags.Running = false;
    flags.Paused = false;
    flags.Polling = false;
    if (flags.Loaded) SeekToMs(0);
    Q_EMIT playbackChanged();
  }
}

void VideoPlayer::StopAndRewind() {
  if (mpv_) {
    const char* stop[] = {"stop", nullptr};
    mpv_command(mpv_, stop);
  }
  flags.Running = false;
  flags.Paused = false;
  flags.Polling = false;
  pendingSeekMs_ = -1;
  Q_EMIT playbackChanged();
}

void VideoPlayer::SeekToMs(qint64 ms) {
  if (!mpv_ || !flags.Loaded) return;
  // A jump back from near the start would ask for a negative time; the start is what is meant.
  if (ms < 0) ms = 0;
  const QByteArray target = SecondsArgument(ms);
  const char* cmd[] = {"seek", target.constData(), "absolute+exact", nullptr};
  if (mpv_command(mpv_, cmd) >= 0) pendingSeekMs_ = ms;
}

void VideoPlayer::SeekRelative(int direction, int seconds) {
  if (!flags.Loaded) return;
  const qint64 current = qMax<qint64>(0, PositionMs());
  const qint64 step = qint64(seconds) * 1000;
  SeekToMs(direction < 0 ? current - step : current + step);
}

qint64 VideoPlayer::PositionMs() const {
  if (pendingSeekMs_ >= 0) return pendingSeekMs_;
  if (!mpv_ || !flags.Loaded) return 0;
  return PlayerSecondsToMs(GetDouble(mpv_, "time-pos", 0));
}

void VideoPlayer::SetRate(double factor) {
  if (factor <= 0) return;
  rate_ = factor;
  if (mpv_) mpv_set_property(mpv_, "speed", MPV_FORMAT_DOUBLE, &factor);
}

void VideoPlayer::SetVolume(int level) {
  if (!mpv_) return;
  double v = qBound(0, level, 100);
  mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &v);
}

int VideoPlayer::Volume() const {
  if (!mpv_) return 100;
  return int(std::lround(GetDouble(mpv_, "volume", 100)));
}

void VideoPlayer::SetMute(bool mute) {
  if (!mpv_) return;
  int flag = mute ? 1 : 0;
  mpv_set_property(mpv_, "mute", MPV_FORMAT_FLAG, &flag);
}

bool VideoPlayer::Muted() const {
  if (!mpv_) return false;
  int flag = 0;
  mpv_get_property(mpv_, "mute", MPV_FORMAT_FLAG, &flag);
  return flag != 0;
}

bool VideoPlayer::WaitForSeek(int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (mpv_ && pendingSeekMs_ >= 0 && !deadline.hasExpired()) {
    mpv_event* e = mpv_wait_event(mpv_, double(qMax<qint64>(1, deadline.remainingTime())) / 1000.0);
    if (e->event_id != MPV_EVENT_NONE) HandleEvent(e);
  }
  return pendingSeekMs_ < 0;
}

void VideoPlayer::DrainEvents() {
  while (mpv_) {
    mpv_event* e = mpv_wait_event(mpv_, 0);
    if (e->event_id == MPV_EVENT_NONE) break;
    HandleEvent(e);
  }
}

void VideoPlayer::HandleEvent(const mpv_event* e) {
  switch (e->event_id) {
    case MPV_EVENT_FILE_LOADED:
      if (loadState_ == 0) loadState_ = 1;
      break;
    case MPV_EVENT_END_FILE: {
      const auto* end = static_cast<const mpv_event_end_file*>(e->data);
      if (loadState_ == 0 && end && end->reason == MPV_END_FILE_REASON_ERROR) {
        loadState_ = -1;
        loadError_ = end->error;
      } else if (loadState_ == 1) {
        loadState_ = 2;  // opened but nothing to play: no first picture will come
      }
      break;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
      if (loadState_ == 1) {
        loadState_ = 2;
      } else if (pendingSeekMs_ >= 0) {
        pendingSeekMs_ = -1;
        Q_EMIT seekLanded();
      }
      break;
    default:
      break;
  }
}

}  // namespace tivra
