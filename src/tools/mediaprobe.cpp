/*
 * Reads what the mpv demuxer reports about a media file, either from a core that already holds the
 * file or from a headless core made for one look. The libmpv entry points are bound once, on first
 * use, through Api(), and the property getters and StreamName all call through that binding.
 * ProbeMediaFile creates a core with picture, sound, subtitles and scripts switched off, loads the
 * file, and waits until the load succeeds, fails or times out. It then passes the core to
 * ReadGraphFacts and destroys it, so ReadGraphFacts reads the properties of a file that is still
 * loaded.
 */
#include "tools/mediaprobe.h"

#include <dlfcn.h>
#include <mpv/client.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <cmath>

namespace tivra {

namespace {

// libmpv is opened when a file is first looked at, not linked: the command line's other
// commands then start without loading the player and the two hundred libraries behind it. In the
// editor, which links the player, this finds the library already loaded.
struct Mpv {
  // False when no libmpv could be opened or any of the ten entry points is missing; error then
  // says why, and both callers below check it before calling any pointer.
  bool ok = false;
  QString error;
  decltype(&::mpv_create) create = nullptr;
  decltype(&::mpv_initialize) initialize = nullptr;
  decltype(&::mpv_set_option_string) set_option_string = nullptr;
  decltype(&::mpv_command) command = nullptr;
  decltype(&::mpv_wait_event) wait_event = nullptr;
  decltype(&::mpv_get_property) get_property = nullptr;
  decltype(&::mpv_get_property_string) get_property_string = nullptr;
  decltype(&::mpv_free) free = nullptr;
  decltype(&::mpv_terminate_destroy) terminate_destroy = nullptr;
  decltype(&::mpv_error_string) error_string = nullptr;

  // The sonames are tried from newest to the unversioned link and the first that opens is kept; if
  // the player is already linked into the process, dlopen hands back that loaded copy.
  Mpv() {
    void* module = nullptr;
    for (const char* name : {"libmpv.so.2", "libmpv.so.1", "libmpv.so"})
      if ((module = dlopen(name, RTLD_LAZY | RTLD_GLOBAL))) break;
    if (!module) {
      // dlerror holds only the last failure, so the message is about the final name tried,
      // libmpv.so.
      const char* why = dlerror();
      error = why ? QString::fromLocal8Bit(why) : QStringLiteral("libmpv not found");
      return;
    }
    // The && chain stops at the first missing symbol and leaves the later pointers null; ok is
    // then false, so the partly bound struct is not called through.
    ok = Bind(module, "mpv_create", create) && Bind(module, "mpv_initialize", initialize) &&
         Bind(module, "mpv_set_option_string", set_option_string) && Bind(module, "mpv_command", command) &&
         Bind(module, "mpv_wait_event", wait_event) && Bind(module, "mpv_get_property", get_property) &&
         Bind(module, "mpv_get_property_string", get_property_string) && Bind(module, "mpv_free", free) &&
         Bind(module, "mpv_terminate_destroy", terminate_destroy) && Bind(module, "mpv_error_string", error_string);
    if (!ok) error = QStringLiteral("libmpv: an entry point is missing");
  }
  template <typename F>
  static bool Bind(void* module, const char* name, F& target) {
    // dlsym returns void*; casting to the exact type taken from the mpv header keeps every call
    // checked against the real signature.
    target = reinterpret_cast<F>(dlsym(module, name));
    return target != nullptr;
  }
};

// A function-local static: the library is looked for once, on the first call, with thread-safe
// initialisation; a failed load is not retried.
const Mpv& Api() {
  static const Mpv api;
  return api;
}

// mpv allocates the returned string, so it is copied into a QString and released with mpv_free; a
// missing property gives a null QString, which callers treat as absent.
QString GetString(mpv_handle* mpv, const QByteArray& name) {
  char* s = Api().get_property_string(mpv, name.constData());
  if (!s) return QString();
  QString r = QString::fromUtf8(s);
  Api().free(s);
  return r;
}

// Any error, such as an unknown property or one without a value, returns the fallback;
// ReadGraphFacts passes -1 so a track without an id reads as -1.
qint64 GetInt(mpv_handle* mpv, const QByteArray& name, qint64 fallback = 0) {
  int64_t v = fallback;
  if (Api().get_property(mpv, name.constData(), MPV_FORMAT_INT64, &v) < 0) return fallback;
  return v;
}

double GetDouble(mpv_handle* mpv, const QByteArray& name, double fallback = 0) {
  double v = fallback;
  if (Api().get_property(mpv, name.constData(), MPV_FORMAT_DOUBLE, &v) < 0) return fallback;
  return v;
}

// An unreadable flag counts as false, so a missing "default" or "albumart" property means not set.
bool GetFlag(mpv_handle* mpv, const QByteArray& name) {
  int v = 0;
  if (Api().get_property(mpv, name.constData(), MPV_FORMAT_FLAG, &v) < 0) return false;
  return v != 0;
}

// The name a stream gets in the pop-up: type letter, language, title, codec and the flags the
// file sets, e.g. "A: [eng] Commentary (aac) [default]".
QString StreamName(mpv_handle* mpv, const QByteArray& base, char letter) {
  // E.g. language "eng", no title, codec "aac", default only: "A: " + "[eng] " + "(aac) " +
  // "[default]" gives "A: [eng] (aac) [default]"; without flags the trailing space is removed by
  // trimmed.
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

// fileBytes is -1 when the path is not a regular file; with no core or no libmpv only that field
// is filled and the rest keep their reset values.
GraphFacts ReadGraphFacts(mpv_handle* mpv, const QString& path) {
  GraphFacts f;
  const QFileInfo file(path);
  f.fileBytes = file.isFile() ? file.size() : -1;
  if (!mpv || !Api().ok) return f;
  const double duration = GetDouble(mpv, "duration");
  // Seconds become 100-nanosecond units: 1.5 s gives 15000000; a missing, zero or negative
  // duration stays 0.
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
    // Cover pictures come as video tracks with albumart set and are skipped; only the first real
    // video track is taken and later ones are passed over.
    if (type == QLatin1String("video") && !GetFlag(mpv, base + "/albumart")) {
      if (videoId >= 0) continue;
      video = StreamName(mpv, base, 'V');
      videoId = id;
      // When the container gives no frame rate or size, the first video track's demuxer values
      // fill them in.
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
  // The two lists line up: streamNames[i] and streamIds[i] are the same stream. Without a video
  // track entry 0 is an empty name with id -1, so audio always begins at index 1.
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
  const Mpv& api = Api();
  if (!api.ok) {
    r.error = api.error;
    return r;
  }
  // mpv refuses to start under a locale whose decimal point is not ".".
  std::setlocale(LC_NUMERIC, "C");
  // The numeric locale must already be "C" here; setting it after mpv_create would be too late for
  // the check.
  mpv_handle* mpv = api.create();
  if (!mpv) {
    r.error = QStringLiteral("libmpv: mpv_create");
    return r;
  }
  const std::pair<const char*, const char*> options[] = {
      {"vo", "null"},     {"ao", "null"},       {"idle", "yes"},          {"pause", "yes"},
      {"config", "no"},   {"terminal", "no"},   {"sub-auto", "no"},       {"audio-file-auto", "no"},
      {"hwdec", "no"},    {"input-default-bindings", "no"},              {"osd-level", "0"},
      // Only the demuxer's answers are wanted: no subtitle renderer (and its font scan), no
      // scripts, no auto profiles.
      {"sid", "no"},      {"sub-font-provider", "none"},                  {"load-scripts", "no"},
      {"ytdl", "no"},     {"osc", "no"},        {"load-stats-overlay", "no"}, {"load-osd-console", "no"},
      {"load-auto-profiles", "no"},
  };
  // Options are set before initialize; their return codes are not looked at.
  for (const auto& [name, value] : options) api.set_option_string(mpv, name, value);
  int rc = api.initialize(mpv);
  if (rc >= 0) {
    const QByteArray file = QFile::encodeName(path);
    // The command only queues the load; rc says it was accepted, and whether the file opened
    // arrives later as an event.
    const char* cmd[] = {"loadfile", file.constData(), "replace", nullptr};
    rc = api.command(mpv, cmd);
  }
  if (rc >= 0) {
    // Loaded: FILE_LOADED. Refused: END_FILE with an error, before any FILE_LOADED.
    QDeadlineTimer deadline(timeoutMs);
    int state = 0;
    // Waits in slices no longer than the time left, but at least 1 ms so that a remaining time of
    // 0 is not a zero-timeout poll; events other than the two below are skipped.
    while (state == 0 && !deadline.hasExpired()) {
      mpv_event* e = api.wait_event(mpv, double(qMax<qint64>(1, deadline.remainingTime())) / 1000.0);
      if (e->event_id == MPV_EVENT_FILE_LOADED) {
        state = 1;
      } else if (e->event_id == MPV_EVENT_END_FILE) {
        const auto* end = static_cast<const mpv_event_end_file*>(e->data);
        state = -1;
        // The end-file event's own negative error is kept when it carries one; otherwise a generic
        // loading failure is reported.
        rc = end && end->error < 0 ? end->error : MPV_ERROR_LOADING_FAILED;
      }
    }
    // Neither event before the deadline: counted as a loading failure.
    if (state == 0) rc = MPV_ERROR_LOADING_FAILED;
  }
  if (rc >= 0) {
    r.facts = ReadGraphFacts(mpv, path);
    // current-tracks/<type>/id is empty when mpv selected no track of that type, so this reflects
    // what would play, not merely what the file lists.
    r.hasVideo = !GetString(mpv, "current-tracks/video/id").isEmpty();
    const bool hasAudio = !GetString(mpv, "current-tracks/audio/id").isEmpty();
    // A file mpv opens but that holds neither picture nor sound (a subtitle, a text) is no video.
    if (!r.hasVideo && !hasAudio) rc = MPV_ERROR_NOTHING_TO_PLAY;
  }
  // Any failure throws away the partly read facts but still reports the file's size, so fileBytes
  // is set even when ok is false.
  if (rc < 0) {
    r.error = QString::fromUtf8(api.error_string(rc));
    r.facts = GraphFacts{};
    r.facts.fileBytes = QFileInfo(path).size();
  }
  r.ok = rc >= 0;
  // The core is destroyed on every path where mpv_create succeeded, after all properties were
  // read.
  api.terminate_destroy(mpv);
  return r;
}

}  // namespace tivra
