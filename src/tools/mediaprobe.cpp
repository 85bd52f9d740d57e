#include "tools/mediaprobe.h"

#include <mpv/client.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <cmath>

namespace tivra {

namespace {

QString GetString(mpv_handle* mpv, const QByteArray& name) {
  char* s = mpv_get_property_string(mpv, name.constData());
  if (!s) return QString();
  QString r = QString::fromUtf8(s);
  mpv_free(s);
  return r;
}

qint64 GetInt(mpv_handle* mpv, const QByteArray& name, qint64 fallback = 0) {
  int64_t v = fallback;
  if (mpv_get_property(mpv, name.constData(), MPV_FORMAT_INT64, &v) < 0) return fallback;
  return v;
}

double GetDouble(mpv_handle* mpv, const QByteArray& name, double fallback = 0) {
  double v = fallback;
  if (mpv_get_property(mpv, name.constData(), MPV_FORMAT_DOUBLE, &v) < 0) return fallback;
  return v;
}

bool GetFlag(mpv_handle* mpv, const QByteArray& name) {
  int v = 0;
  if (mpv_get_property(mpv, name.constData(), MPV_FORMAT_FLAG, &v) < 0) return false;
  return v != 0;
}

// The name a stream gets in the pop-up: type letter, language, title, codec and the flags the
// file sets, e.g. "A: [eng] Commentary (aac) [default]".
QString StreamName(mpv_handle* mpv, const QByteArray& base, char letter) {
  QString name = QLatin1Char(letter) + QStringLiteral(": ");
  const QString lang = GetString(mpv, base + "/lang");
  const QString title = GetString(mpv, base + "/title");
  const QString codec = GetString(mpv, base + "/codec");
  if (!lang.isEmpty()) name += QLatin1Char('[') + lang + QStringLiteral("] ");
  if (!title.isEmpty()) name += title + QLatin1Char(' ');
  if (!codec.isEmpty()) name += QLatin1Char('(') + codec + QStringLiteral(") ");
  const bool isDefault = GetFlag(mpv, base + "/default"), isForced = GetFlag(mpv, base + "/forced");
  if (isDefault && isForced) name += QStringLiteral("[default,forced]");
  else if (isForced) name += QStringLiteral("[forced]");
  else if (isDefault) name += QStringLiteral("[default]");
  return name.trimmed();
}

}  // namespace

GraphFacts ReadGraphFacts(mpv_handle* mpv, const QString& path) {
  GraphFacts f;
  const QFileInfo file(path);
  f.fileBytes = file.isFile() ? file.size() : -1;
  if (!mpv) return f;
  const double duration = GetDouble(mpv, "duration");
  f.duration100ns = duration > 0 ? std::llround(duration * 1e7) : 0;
  f.frameRate = GetDouble(mpv, "container-fps");
  f.width = int(GetInt(mpv, "width"));
  f.height = int(GetInt(mpv, "height"));
  // Entry 0 is the video stream; audio and subtitle streams follow in the file's order.
  QStringList audio, subtitles;
  QList<qint64> audioIds, subtitleIds;
  QString video;
  qint64 videoId = -1;
  const qint64 count = GetInt(mpv, "track-list/count");
  for (qint64 i = 0; i < count; ++i) {
    const QByteArray base = "track-list/" + QByteArray::number(i);
    const QString type = GetString(mpv, base + "/type");
    const qint64 id = GetInt(mpv, base + "/id", -1);
    if (type == QLatin1String("video") && !GetFlag(mpv, base + "/albumart")) {
      if (videoId >= 0) continue;
      video = StreamName(mpv, base, 'V');
      videoId = id;
      if (f.frameRate <= 0) f.frameRate = GetDouble(mpv, base + "/demux-fps");
      if (f.width <= 0 || f.height <= 0) {
        f.width = int(GetInt(mpv, base + "/demux-w"));
        f.height = int(GetInt(mpv, base + "/demux-h"));
      }
    } else if (type == QLatin1String("audio")) {
      audio.append(StreamName(mpv, base, 'A'));
      audioIds.append(id);
    } else if (type == QLatin1String("sub")) {
      subtitles.append(StreamName(mpv, base, 'S'));
      subtitleIds.append(id);
    }
  }
  if (f.frameRate < 0) f.frameRate = 0;
  f.streamNames = QStringList{video} + audio + subtitles;
  f.streamIds = QList<qint64>{videoId} + audioIds + subtitleIds;
  return f;
}

ProbeResult ProbeMediaFile(const QString& path, int timeoutMs) {
  ProbeResult r;
  if (!QFileInfo(path).isFile()) {
    r.error = QStringLiteral("file not found");
    r.facts.fileBytes = -1;
    return r;
  }
  // mpv refuses to start under a locale whose decimal point is not ".".
  std::setlocale(LC_NUMERIC, "C");
  mpv_handle* mpv = mpv_create();
  if (!mpv) {
    r.error = QStringLiteral("libmpv: mpv_create");
    return r;
  }
  const std::pair<const char*, const char*> options[] = {
      {"vo", "null"},     {"ao", "null"},       {"idle", "yes"},          {"pause", "yes"},
      {"config", "no"},   {"terminal", "no"},   {"sub-auto", "no"},       {"audio-file-auto", "no"},
      {"hwdec", "no"},    {"input-default-bindings", "no"},              {"osd-level", "0"},
  };
  for (const auto& [name, value] : options) mpv_set_option_string(mpv, name, value);
  int rc = mpv_initialize(mpv);
  if (rc >= 0) {
    const QByteArray file = QFile::encodeName(path);
    const char* cmd[] = {"loadfile", file.constData(), "replace", nullptr};
    rc = mpv_command(mpv, cmd);
  }
  if (rc >= 0) {
    // Loaded: FILE_LOADED. Refused: END_FILE with an error, before any FILE_LOADED.
    QDeadlineTimer deadline(timeoutMs);
    int state = 0;
    while (state == 0 && !deadline.hasExpired()) {
      mpv_event* e = mpv_wait_event(mpv, double(qMax<qint64>(1, deadline.remainingTime())) / 1000.0);
      if (e->event_id == MPV_EVENT_FILE_LOADED) {
        state = 1;
      } else if (e->event_id == MPV_EVENT_END_FILE) {
        const auto* end = static_cast<const mpv_event_end_file*>(e->data);
        state = -1;
        rc = end && end->error < 0 ? end->error : MPV_ERROR_LOADING_FAILED;
      }
    }
    if (state == 0) rc = MPV_ERROR_LOADING_FAILED;
  }
  if (rc >= 0) {
    r.facts = ReadGraphFacts(mpv, path);
    r.hasVideo = !GetString(mpv, "current-tracks/video/id").isEmpty();
    const bool hasAudio = !GetString(mpv, "current-tracks/audio/id").isEmpty();
    // A file mpv opens but that holds neither picture nor sound (a subtitle, a text) is no video.
    if (!r.hasVideo && !hasAudio) rc = MPV_ERROR_NOTHING_TO_PLAY;
  }
  if (rc < 0) {
    r.error = QString::fromUtf8(mpv_error_string(rc));
    r.facts = GraphFacts{};
    r.facts.fileBytes = QFileInfo(path).size();
  }
  r.ok = rc >= 0;
  mpv_terminate_destroy(mpv);
  return r;
}

}  // namespace tivra
