/*
 * Loads the media-information shared library at run time and reads stream facts from video files
 * through its C interface. TMediaInfo::Instance binds the library once: each candidate file is
 * opened with dlopen and its entry points are resolved into an Api table. A Handle then wraps one
 * library handle for one opened file, and its getters return empty values when no library is bound
 * or the open failed. RunMediaInfoReport turns the general, video, audio and text streams into
 * list items and a full text report. DescribeVideo merges such a report with the graph facts and
 * the movie hash.
 */
#include "tools/mediainfo.h"

#include <dlfcn.h>
#include <langinfo.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <cstring>
#include <string>

#include "model/texts.h"
#include "model/timecode.h"

namespace tivra {

// The wide-character entry points of the library's C interface.
struct TMediaInfo::Api {
  // The dlopen handle. Every pointer below is set by Resolve in Bind, and all of them must be
  // non-null before api_ is set.
  void* module = nullptr;
  void* (*New)() = nullptr;
  void (*Delete)(void*) = nullptr;
  size_t (*Open)(void*, const wchar_t*) = nullptr;
  void (*Close)(void*) = nullptr;
  const wchar_t* (*Inform)(void*, size_t) = nullptr;
  // Arguments are handle, stream kind, stream number, parameter name, info kind and search kind,
  // as Handle::Get passes them.
  const wchar_t* (*Get)(void*, int, size_t, const wchar_t*, int, int) = nullptr;
  const wchar_t* (*GetI)(void*, int, size_t, size_t, int) = nullptr;
  const wchar_t* (*Option)(void*, const wchar_t*, const wchar_t*) = nullptr;
  size_t (*State_Get)(void*) = nullptr;
  size_t (*Count_Get)(void*, int, size_t) = nullptr;
};

namespace {

constexpr int kInfoText = 1;    // info kind: the value as text
constexpr int kSearchName = 0;  // search kind: the parameter by name
// Caps on the audio and subtitle items in a report; both loops take qMin with the library's stream
// count.
constexpr int kMaxAudio = 8, kMaxSubtitle = 9;
// A title longer than 50 characters is cut to 49 plus "...", so a 60-character title shows 52
// characters.
constexpr int kTitleShown = 49, kTitleLimit = 50;

std::wstring Wide(const QString& s) { return s.toStdWString(); }
QString FromWide(const wchar_t* s) { return s ? QString::fromWCharArray(s) : QString(); }

// Casts the dlsym result to the function-pointer type F. It returns false on a missing symbol, so
// the && chain in Bind stops at the first one.
template <typename F>
bool Resolve(void* module, const char* name, F& target) {
  target = reinterpret_cast<F>(dlsym(module, name));
  return target != nullptr;
}

// The library turns wide file names into the multibyte form of the C locale; under "C" every
// name outside ASCII would fail to open.
void EnsureUtf8Filenames() {
  // The codeset of the current LC_CTYPE. The locale is changed only when it is not UTF-8. That
  // change affects the whole process, and if neither UTF-8 locale exists LC_CTYPE stays as it was.
  const char* codeset = nl_langinfo(CODESET);
  if (codeset && std::strcmp(codeset, "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

QStringList Candidates() {
  // When the variable is set, only that path is tried, with no fallback to the bundled or system
  // copy.
  const QByteArray named = qgetenv("TIVRA_MEDIAINFO_LIBRARY");
  if (!named.isEmpty()) return {QString::fromLocal8Bit(named)};
  QStringList c;
  // applicationDirPath needs an application object. Without one only the bare soname is tried,
  // which the dynamic loader looks up in its usual search paths.
  if (QCoreApplication::instance()) {
    const QString own = QCoreApplication::applicationDirPath() + QStringLiteral("/modutil/libmediainfo.so.0");
    if (QFileInfo::exists(own)) c.append(own);
  }
  c.append(QStringLiteral("libmediainfo.so.0"));
  return c;
}

// "5025.3" gives "5025"; text without a dot is returned whole.
QString BeforeDot(const QString& s) {
  const qsizetype dot = s.indexOf(QLatin1Char('.'));
  return dot < 0 ? s : s.left(dot);
}

}  // namespace

// A function-local static, built once on first use; C++ makes that initialization thread-safe.
TMediaInfo& TMediaInfo::Instance() {
  static TMediaInfo lib;
  return lib;
}

TMediaInfo::TMediaInfo() {
  // The first candidate that binds wins. If none binds, available_ stays false and error_ holds
  // the last candidate's failure.
  for (const QString& file : Candidates()) {
    if (Bind(file)) break;
  }
}

bool TMediaInfo::Bind(const QString& file) {
  // RTLD_NOW resolves every symbol at load, so a broken library fails here rather than at a later
  // call.
  void* module = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    error_ = why ? QString::fromLocal8Bit(why) : QStringLiteral("cannot load ") + file;
    return false;
  }
  auto* api = new Api;
  api->module = module;
  const bool all = Resolve(module, "MediaInfo_New", api->New) && Resolve(module, "MediaInfo_Delete", api->Delete) &&
                   Resolve(module, "MediaInfo_Open", api->Open) && Resolve(module, "MediaInfo_Close", api->Close) &&
                   Resolve(module, "MediaInfo_Inform", api->Inform) && Resolve(module, "MediaInfo_Get", api->Get) &&
                   Resolve(module, "MediaInfo_GetI", api->GetI) && Resolve(module, "MediaInfo_Option", api->Option) &&
                   Resolve(module, "MediaInfo_State_Get", api->State_Get) &&
                   Resolve(module, "MediaInfo_Count_Get", api->Count_Get);
  if (!all) {
    error_ = file + QStringLiteral(": not the media-information library (an entry point is missing)");
    dlclose(module);
    delete api;
    return false;
  }
  // The size rule is about the library itself, so the file behind a symbolic link is measured.
  Dl_info where{};
  QString path = file;
  // dladdr gives the file that really holds MediaInfo_New. canonicalFilePath then resolves links,
  // and it is empty for a path that does not exist, hence the fallback to path.
  if (dladdr(reinterpret_cast<void*>(api->New), &where) && where.dli_fname) path = QFile::decodeName(where.dli_fname);
  const QString resolved = QFileInfo(path).canonicalFilePath();
  filenev_ = resolved.isEmpty() ? path : resolved;
  // Runs before the first handle is created, so opens through every handle use the UTF-8 locale.
  EnsureUtf8Filenames();
  // A throwaway handle that checks the library can actually create one before api_ is published.
  void* probe = api->New();
  if (!probe) {
    error_ = file + QStringLiteral(": the library cannot create a handle");
    dlclose(module);
    delete api;
    return false;
  }
  api->Close(probe);
  api->Delete(probe);
  api_ = api;
  available_ = true;
  error_.clear();
  return true;
}

// Both conditions are checked on every call, so the file size is measured each time.
bool TMediaInfo::usable() const { return available_ && QFileInfo(filenev_).size() > kMediaInfoMinimumLibrarySize; }

// With no bound library h_ stays null. Open then returns false, Option returns empty, and the
// other getters see open_ false.
TMediaInfo::Handle::Handle(const TMediaInfo& lib) : lib_(lib) {
  if (lib_.api_) h_ = lib_.api_->New();
}

TMediaInfo::Handle::~Handle() {
  if (!h_) return;
  lib_.api_->Close(h_);
  lib_.api_->Delete(h_);
}

bool TMediaInfo::Handle::Open(const QString& path) {
  if (!h_) return false;
  // The library returns nonzero on success. open_ gates Get, Count and Inform, while Option needs
  // only h_.
  open_ = lib_.api_->Open(h_, Wide(path).c_str()) != 0;
  return open_;
}

QString TMediaInfo::Handle::Get(MediaStream kind, int number, const QString& parameter) const {
  if (!open_) return QString();
  return FromWide(lib_.api_->Get(h_, int(kind), size_t(number), Wide(parameter).c_str(), kInfoText, kSearchName));
}

int TMediaInfo::Handle::Count(MediaStream kind) const {
  if (!open_) return 0;
  // (size_t)-1: the number of streams of the kind.
  return int(lib_.api_->Count_Get(h_, int(kind), size_t(-1)));
}

QString TMediaInfo::Handle::Option(const QString& option, const QString& value) {
  if (!h_) return QString();
  return FromWide(lib_.api_->Option(h_, Wide(option).c_str(), Wide(value).c_str()));
}

QString TMediaInfo::Handle::Inform() const {
  if (!open_) return QString();
  return FromWide(lib_.api_->Inform(h_, 0));
}

StreamHeadings HeadingCaptions() { return {Tx(587), Tx(590), Tx(591)}; }

// Only the exact text "Yes" counts: ("Yes","Yes") gives "[default,forced]", ("No","Yes") gives
// "[forced]".
QString StreamFlags(const QString& isDefault, const QString& isForced) {
  const bool d = isDefault == QLatin1String("Yes"), f = isForced == QLatin1String("Yes");
  if (d && f) return QStringLiteral("[default,forced]");
  if (f) return QStringLiteral("[forced]");
  if (d) return QStringLiteral("[default]");
  return QString();
}

namespace {

// "Language/String1 [Language/String4] ": the language part that begins audio and text lines.
QString LanguagePart(const TMediaInfo::Handle& h, MediaStream kind, int i) {
  // The trailing space is always added, so an unknown language still yields " ". With a code the
  // result reads like "English [en] ".
  QString t = h.Get(kind, i, QStringLiteral("Language/String1")) + QLatin1Char(' ');
  const QString code = h.Get(kind, i, QStringLiteral("Language/String4"));
  if (!code.isEmpty()) t += QLatin1Char('[') + code + QStringLiteral("] ");
  return t;
}

// A text stream described as the subtitle items and the Matroska track list show it.
QString TextStreamText(const TMediaInfo::Handle& h, int i) {
  QString t = LanguagePart(h, MediaStream::Text, i);
  // The format and the optional title each add "(…) ", and the flags come last.
  t += QLatin1Char('(') + h.Get(MediaStream::Text, i, QStringLiteral("Format")) + QStringLiteral(") ");
  const QString title = h.Get(MediaStream::Text, i, QStringLiteral("Title"));
  if (!title.isEmpty()) t += QLatin1Char('(') + title + QStringLiteral(") ");
  t += StreamFlags(h.Get(MediaStream::Text, i, QStringLiteral("Default")),
                   h.Get(MediaStream::Text, i, QStringLiteral("Forced")));
  return t;
}

QString TrackDescription(const TMediaInfo::Handle& h, int i) {
  // ID, codec id and three-letter language joined by '#', e.g. "3#S_TEXT/UTF8#eng".
  return h.Get(MediaStream::Text, i, QStringLiteral("ID")) + QLatin1Char('#') +
         h.Get(MediaStream::Text, i, QStringLiteral("CodecID")) + QLatin1Char('#') +
         h.Get(MediaStream::Text, i, QStringLiteral("Language/String3"));
}

// "25.000" → 25; the library writes a point whatever the locale.
double ParseRate(const QString& text) {
  bool ok = false;
  // Replacing a comma accepts either decimal separator. Unparseable or non-positive text gives 0.
  const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok && v > 0 ? v : 0;
}

}  // namespace

MediaInfoReport RunMediaInfoReport(const TMediaInfo& lib, const QString& path, const StreamHeadings& headings) {
  MediaInfoReport r;
  // On an unusable library, a non-file or a failed open, the report comes back with ran false and
  // default values.
  if (!lib.usable() || !QFileInfo(path).isFile()) return r;
  TMediaInfo::Handle h(lib);
  if (!h.Open(path)) return r;
  r.ran = true;
  VideoInfo& v = r.library;
  bool ok = false;
  // sizeMb keeps its default when FileSize is missing or not a number.
  const qint64 bytes = h.Get(MediaStream::General, 0, QStringLiteral("FileSize")).toLongLong(&ok);
  if (ok) v.sizeMb = SizeInMb(bytes);
  v.width = h.Get(MediaStream::Video, 0, QStringLiteral("Width")).toInt();
  v.height = h.Get(MediaStream::Video, 0, QStringLiteral("Height")).toInt();
  const QString rate = h.Get(MediaStream::Video, 0, QStringLiteral("FrameRate"));
  if (!rate.isEmpty()) {
    v.frameRate = ParseRate(rate);
    v.frameRateText = FrameRateText(v.frameRate);
  }
  // Runs even when no rate was read, with frameRate at its default.
  SetFrameLength(v, v.frameRate);
  // Duration is in milliseconds and may carry a fraction: "5025.3" gives 5025 ms and 50,250,000
  // units of 100 ns.
  v.durationMs = BeforeDot(h.Get(MediaStream::General, 0, QStringLiteral("Duration"))).toLongLong();
  v.duration100ns = v.durationMs * 10000;
  const QString frames = h.Get(MediaStream::Video, 0, QStringLiteral("FrameCount"));
  v.frameCount = frames.isEmpty() ? 0 : frames.toLongLong();
  // frameCount is never 0 after this; a missing or zero count becomes 1.
  if (v.frameCount == 0) v.frameCount = 1;
  const QString audioCount = h.Get(MediaStream::General, 0, QStringLiteral("AudioCount"));
  if (!audioCount.isEmpty()) v.audioCount = audioCount.toInt();
  const QString textCount = h.Get(MediaStream::General, 0, QStringLiteral("TextCount"));
  if (!textCount.isEmpty()) v.subtitleCount = textCount.toInt();
  v.durationText = MsToTimeText(v.durationMs);

  // The video item.
  if (h.Count(MediaStream::Video) > 0) {
    QString t;
    const QString title = h.Get(MediaStream::Video, 0, QStringLiteral("Title"));
    if (!title.isEmpty()) t += title + QLatin1Char(' ');
    const QString language = h.Get(MediaStream::Video, 0, QStringLiteral("Language/String3"));
    if (!language.isEmpty()) t += QLatin1Char('[') + language + QStringLiteral("] ");
    const QString mime = h.Get(MediaStream::Video, 0, QStringLiteral("InternetMediaType"));
    // Keeps the part after '/', so "video/mp4" gives "mp4". Without a slash indexOf returns -1, so
    // the whole string is kept.
    t += QLatin1Char('(') + mime.mid(mime.indexOf(QLatin1Char('/')) + 1) + QLatin1Char(' ') +
         h.Get(MediaStream::Video, 0, QStringLiteral("Format_Profile")) + QStringLiteral(", ") +
         QString::number(v.width) + QLatin1Char('x') + QString::number(v.height) + QStringLiteral(") ");
    if (h.Get(MediaStream::Video, 0, QStringLiteral("Default")) == QLatin1String("Yes")) t += QStringLiteral("[default]");
    MediaStreamItem item;
    item.text = t;
    item.caption = HeadingLetter(headings.video) + QStringLiteral(": ") + t;
    item.checked = true;
    r.video.append(item);
  }

  // Audio items.
  const int audio = qMin(h.Count(MediaStream::Audio), kMaxAudio);
  // At most kMaxAudio items, however many audio streams the file has.
  for (int i = 0; i < audio; ++i) {
    QString t = LanguagePart(h, MediaStream::Audio, i);
    t += QLatin1Char('(') + h.Get(MediaStream::Audio, i, QStringLiteral("Codec")) + QStringLiteral(", ") +
         h.Get(MediaStream::Audio, i, QStringLiteral("SamplingRate/String")) + QStringLiteral(", ") +
         h.Get(MediaStream::Audio, i, QStringLiteral("BitRate/String")) + QStringLiteral(") ");
    const QString title = h.Get(MediaStream::Audio, i, QStringLiteral("Title"));
    // A title of exactly "Forced" is left out; any other title is shown in brackets.
    if (!title.isEmpty() && title != QLatin1String("Forced"))
      t += QLatin1Char('[') + (title.size() > kTitleLimit ? title.left(kTitleShown) + QStringLiteral("...") : title) +
           QStringLiteral("] ");
    t += StreamFlags(h.Get(MediaStream::Audio, i, QStringLiteral("Default")),
                     h.Get(MediaStream::Audio, i, QStringLiteral("Forced")));
    MediaStreamItem item;
    item.text = t;
    item.caption = HeadingLetter(headings.audio) + QStringLiteral(": ") + t;
    // A substring test over the whole text, so a title or codec text containing "forced" or
    // "default" also checks the item.
    item.checked = t.contains(QLatin1String("forced")) || t.contains(QLatin1String("default"));
    r.audio.append(item);
  }
  // A file with a single audio stream always has it checked.
  if (r.audio.size() == 1) r.audio[0].checked = true;

  // Subtitle items with the track descriptions of the export.
  r.exportable = QFileInfo(path).suffix().compare(QLatin1String("m2ts"), Qt::CaseInsensitive) != 0;
  // exportable is false only for a ".m2ts" suffix (any case); at most kMaxSubtitle subtitle items
  // follow.
  const int text = qMin(h.Count(MediaStream::Text), kMaxSubtitle);
  for (int i = 0; i < text; ++i) {
    MediaStreamItem item;
    item.text = TextStreamText(h, i);
    item.caption = HeadingLetter(headings.subtitle) + QStringLiteral(": ") + item.text;
    // hint is ID#CodecID, while description also adds the language.
    item.hint = h.Get(MediaStream::Text, i, QStringLiteral("ID")) + QLatin1Char('#') +
                h.Get(MediaStream::Text, i, QStringLiteral("CodecID"));
    item.description = TrackDescription(h, i);
    r.subtitles.append(item);
  }
  r.showNoSubtitle = r.subtitles.isEmpty();

  // The complete report: every parameter the library knows, not only the common ones.
  h.Option(QStringLiteral("Complete"), QStringLiteral("1"));
  // The Complete option is set just before Inform so the report lists every parameter, and a CR LF
  // ends it.
  v.longReport = h.Inform() + QStringLiteral("\r\n");
  return r;
}

QString MediaInfoFrameRate(const TMediaInfo& lib, const QString& path) {
  if (!lib.usable() || !QFileInfo(path).isFile()) return QString();
  TMediaInfo::Handle h(lib);
  if (!h.Open(path)) return QString();
  // A missing or unparseable rate reaches FrameRateText as 0.
  return FrameRateText(ParseRate(h.Get(MediaStream::Video, 0, QStringLiteral("FrameRate"))));
}

QList<TextTrack> MatroskaTextTracks(const TMediaInfo& lib, const QString& path) {
  QList<TextTrack> tracks;
  if (!lib.usable() || !QFileInfo(path).isFile()) return tracks;
  TMediaInfo::Handle h(lib);
  if (!h.Open(path)) return tracks;
  // Unlike the report, every text stream is listed, with no kMaxSubtitle cap.
  const int n = h.Count(MediaStream::Text);
  for (int i = 0; i < n; ++i)
    tracks.append({QStringLiteral("Track ") + h.Get(MediaStream::Text, i, QStringLiteral("ID")) + QStringLiteral(" - ") +
                       TextStreamText(h, i),
                   TrackDescription(h, i)});
  return tracks;
}

}  // namespace tivra

namespace tivra {

VideoDescription DescribeVideo(const GraphFacts& facts, const QString& path, const MediaInfoReport& library,
                               const StreamHeadings& headings) {
  VideoDescription d;
  d.facts = facts;
  // The stream list is built first because GraphVideoInfo takes it. The merge uses the graph info
  // and the library's VideoInfo, and the movie hash is applied to the merged result last.
  d.graphStreams = ListStreams(facts, headings.audio, headings.subtitle);
  d.graph = GraphVideoInfo(facts, d.graphStreams);
  d.library = library;
  d.merged = MergeVideoInfo(d.graph, d.library.library);
  d.hash = MovieHash(path);
  ApplyMovieHash(d.merged, d.hash);
  return d;
}

}  // namespace tivra
