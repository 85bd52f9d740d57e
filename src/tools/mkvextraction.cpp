/*
 * Lists the tracks of a Matroska file from mkvmerge's JSON output and extracts one subtitle track
 * with mkvextract into a chosen folder. FindMkvExtractor locates both tools; ReadMatroskaTracks
 * and ParseMkvmergeJson turn the listing into MatroskaInfo, from which TrackCaption and
 * TrackDescriptionText build the list lines and the "number#codec#language" descriptions that come
 * back to ExtractDescribed. Extract maps the track number to mkvmerge's id, asks before
 * overwriting, and starts mkvextract writing into a hidden temporary file beside the target. The
 * caller then polls Progress and Finish; Finish puts the temporary file under the target name only
 * on success and removes it in every case.
 */
#include "tools/mkvextraction.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "model/interfaces.h"
#include "model/texts.h"

namespace tivra {

namespace {

constexpr int kCaptionExistingFile = 5;  // "Létező file"
constexpr int kMessageFileExists = 21;   // "Már létezik a file: A" / "Felülírjam?"
// mkvmerge -J gets one minute to list a file before it is killed.
constexpr int kListTimeoutMs = 60000;

// An executable file named by the variable wins; a value containing a slash that is not one gives
// an empty result without trying the default; an unset or empty variable searches the default name
// on PATH.
QString FindTool(const char* variable, const char* name) {
  const QString given = qEnvironmentVariable(variable);
  if (!given.isEmpty()) {
    const QFileInfo info(given);
    if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
    // A bare name in the variable is looked up on the PATH like the default.
    return given.contains(QLatin1Char('/')) ? QString() : QStandardPaths::findExecutable(given);
  }
  return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The format names of the media-information library, which the track list has always shown.
QString FormatName(const MatroskaTrack& t) {
  // Known codec IDs map to the library's format names, with two IDs sharing UTF-8; anything else
  // falls back to mkvmerge's codec name, then to the raw codec ID.
  static const struct {
    const char* codecId;
    const char* format;
  } kFormats[] = {
      {"S_TEXT/UTF8", "UTF-8"},  {"S_TEXT/ASCII", "UTF-8"},     {"S_TEXT/SSA", "SSA"},
      {"S_TEXT/ASS", "ASS"},     {"S_SSA", "SSA"},              {"S_ASS", "ASS"},
      {"S_TEXT/USF", "USF"},     {"S_TEXT/WEBVTT", "WebVTT"},   {"S_HDMV/PGS", "PGS"},
      {"S_VOBSUB", "VobSub"},    {"S_DVBSUB", "DVB Subtitle"},  {"S_KATE", "Kate"},
      {"S_HDMV/TEXTST", "TextST"},
  };
  for (const auto& f : kFormats)
    if (t.codecId == QLatin1String(f.codecId)) return QString::fromLatin1(f.format);
  return t.codec.isEmpty() ? t.codecId : t.codec;
}

// Gives the English name of an ISO 639-2 code, e.g. "hun" to "Hungarian"; empty or "und" gives an
// empty name, and a code Qt does not know is returned unchanged.
QString LanguageName(const QString& code) {
  if (code.isEmpty() || code == QLatin1String("und")) return QString();
  const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::ISO639Part2);
  if (language == QLocale::AnyLanguage || language == QLocale::C) return code;
  return QLocale::languageToString(language);
}

bool IsUndefined(const QString& tag) { return tag.isEmpty() || tag == QLatin1String("und"); }

// Draws random 32-bit hexadecimal suffixes until a name is free, e.g.
// ".movie_track3_ger.ass.part-1a2b3c4d"; the leading dot hides it, and being in the target folder
// lets Finish rename or link it within one file system.
QString PartialName(const QString& folder, const QString& name) {
  for (;;) {
    const QString candidate = QDir(folder).filePath(
        QLatin1Char('.') + name + QStringLiteral(".part-") +
        QString::number(QRandomGenerator::global()->generate(), 16));
    if (!QFileInfo::exists(candidate)) return candidate;
  }
}

}  // namespace

// status is true only when both tools were found; Extract refuses to start otherwise.
TMKVext FindMkvExtractor() {
  TMKVext t;
  t.filenev = FindTool("TIVRA_MKVEXTRACT", "mkvextract");
  t.mkvmerge = FindTool("TIVRA_MKVMERGE", "mkvmerge");
  t.status = !t.filenev.isEmpty() && !t.mkvmerge.isEmpty();
  return t;
}

QList<MatroskaTrack> MatroskaInfo::SubtitleTracks() const {
  QList<MatroskaTrack> out;
  for (const MatroskaTrack& t : tracks)
    if (t.type == QLatin1String("subtitles")) out.append(t);
  return out;
}

// Looks up by the Matroska track number, not by mkvmerge's id; the pointer points into tracks and
// stays valid only while this info is alive and unchanged.
const MatroskaTrack* MatroskaInfo::TrackByNumber(int number) const {
  for (const MatroskaTrack& t : tracks)
    if (t.number == number) return &t;
  return nullptr;
}

// Invalid JSON or a non-object root gives nullopt; missing fields keep empty, false, -1 or 0
// values, so a file mkvmerge does not recognise still parses with recognized false.
std::optional<MatroskaInfo> ParseMkvmergeJson(const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonObject root = doc.object();
  MatroskaInfo info;
  const QJsonObject container = root.value(QLatin1String("container")).toObject();
  info.recognized = container.value(QLatin1String("recognized")).toBool();
  info.containerType = container.value(QLatin1String("type")).toString();
  for (const QJsonValue& v : root.value(QLatin1String("tracks")).toArray()) {
    const QJsonObject o = v.toObject();
    const QJsonObject p = o.value(QLatin1String("properties")).toObject();
    MatroskaTrack t;
    t.id = o.value(QLatin1String("id")).toInt(-1);
    t.type = o.value(QLatin1String("type")).toString();
    t.codec = o.value(QLatin1String("codec")).toString();
    t.codecId = p.value(QLatin1String("codec_id")).toString();
    t.number = p.value(QLatin1String("number")).toInt(0);
    t.language = p.value(QLatin1String("language")).toString();
    t.languageIetf = p.value(QLatin1String("language_ietf")).toString();
    t.name = p.value(QLatin1String("track_name")).toString();
    t.isDefault = p.value(QLatin1String("default_track")).toBool();
    t.forced = p.value(QLatin1String("forced_track")).toBool();
    if (t.id < 0 || t.number <= 0) continue;  // nothing could address it
    info.tracks.append(t);
  }
  return info;
}

TrackListResult ReadMatroskaTracks(const QString& mkvmerge, const QString& file) {
  TrackListResult r;
  if (mkvmerge.isEmpty()) {
    r.error = TrackListError::ToolMissing;
    return r;
  }
  QProcess process;
  process.setProcessChannelMode(QProcess::SeparateChannels);
  // Output and error channels stay apart: the JSON is read from standard output, and standard
  // error serves only as the detail of an unreadable listing.
  process.start(mkvmerge, {QStringLiteral("--ui-language"), QStringLiteral("en_US"), QStringLiteral("-J"),
                           QFileInfo(file).absoluteFilePath()});
  // A start failure, a run past the timeout or a crash all become CannotRun; kill plus the
  // unbounded wait ensure the process has ended before QProcess is destroyed.
  if (!process.waitForStarted(-1) || !process.waitForFinished(kListTimeoutMs) ||
      process.exitStatus() != QProcess::NormalExit) {
    process.kill();
    process.waitForFinished(-1);
    r.error = TrackListError::CannotRun;
    r.detail = process.errorString();
    return r;
  }
  // The exit code is not looked at: whatever mkvmerge printed is parsed, and only unparsable
  // output falls back to standard error for the detail.
  const std::optional<MatroskaInfo> info = ParseMkvmergeJson(process.readAllStandardOutput());
  if (!info) {
    r.error = TrackListError::CannotRun;
    r.detail = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return r;
  }
  r.info = *info;
  // The info is kept even for NotMatroska, so the caller still sees what the tool recognised.
  if (!info->recognized || !info->containerType.startsWith(QLatin1String("Matroska"))) {
    r.error = TrackListError::NotMatroska;
  }
  return r;
}

// E.g. number 3, language "eng", languageIetf "en", codec ID "S_TEXT/UTF8", name "Full", default
// only: "Track 3 - English [en] (UTF-8) (Full) [default]".
QString TrackCaption(const MatroskaTrack& t) {
  QString line = LanguageName(t.language) + QLatin1Char(' ');
  if (!IsUndefined(t.languageIetf)) line += QLatin1Char('[') + t.languageIetf + QStringLiteral("] ");
  line += QLatin1Char('(') + FormatName(t) + QStringLiteral(") ");
  if (!t.name.isEmpty()) line += QLatin1Char('(') + t.name + QStringLiteral(") ");
  if (t.isDefault && t.forced) line += QStringLiteral("[default,forced]");
  else if (t.forced) line += QStringLiteral("[forced]");
  else if (t.isDefault) line += QStringLiteral("[default]");
  return QStringLiteral("Track ") + QString::number(t.number) + QStringLiteral(" - ") + line;
}

// The language is kept only when it is three lowercase letters, e.g. 3, "S_TEXT/ASS", "ger" gives
// "3#S_TEXT/ASS#ger"; otherwise the description ends in "#".
QString TrackDescriptionText(const MatroskaTrack& t) {
  static const QRegularExpression kCode(QStringLiteral("^[a-z]{3}$"));
  const QString lang = !IsUndefined(t.language) && kCode.match(t.language).hasMatch() ? t.language : QString();
  return QString::number(t.number) + QLatin1Char('#') + t.codecId + QLatin1Char('#') + lang;
}

// Two or three lowercase letters pass; anything else, empty included, becomes "unn".
QString ValidLanguage(const QString& lang) {
  static const QRegularExpression kCode(QStringLiteral("^[a-z]{2,3}$"));
  return kCode.match(lang).hasMatch() ? lang : QStringLiteral("unn");
}

// The number is the text before the first '#', one to nine digits so it fits an int, and above
// zero; the codec ID lies between the first and last '#', the language after the last. E.g.
// "3#S_TEXT/ASS#ger" gives 3, "S_TEXT/ASS", "ger"; "3#S_VOBSUB" gives codec "S_VOBSUB" and
// language "unn"; "3" alone gives an empty codec.
std::optional<TrackDescription> ParseTrackDescription(const QString& description) {
  const qsizetype first = description.indexOf(QLatin1Char('#'));
  const QString numberText = first < 0 ? description : description.left(first);
  static const QRegularExpression kNumber(QStringLiteral("^[0-9]{1,9}$"));
  if (!kNumber.match(numberText).hasMatch()) return std::nullopt;
  TrackDescription d;
  d.number = numberText.toInt();
  if (d.number <= 0) return std::nullopt;
  if (first >= 0) {
    const qsizetype last = description.lastIndexOf(QLatin1Char('#'));
    if (last > first) {
      d.codecId = description.mid(first + 1, last - first - 1);
      d.lang = description.mid(last + 1);
    } else {
      d.codecId = description.mid(first + 1);
    }
  }
  d.lang = ValidLanguage(d.lang);
  return d;
}

// Only these four codec IDs have their own extension; every other ID is written with srt.
QString CodecExtension(const QString& codecId) {
  if (codecId == QLatin1String("S_TEXT/SSA")) return QStringLiteral("ssa");
  if (codecId == QLatin1String("S_TEXT/ASS")) return QStringLiteral("ass");
  if (codecId == QLatin1String("S_TEXT/USF")) return QStringLiteral("usf");
  if (codecId == QLatin1String("S_HDMV/PGS")) return QStringLiteral("sup");
  return QStringLiteral("srt");
}

// E.g. "/v/movie.mkv", track 3, "ger", "S_TEXT/ASS" gives "movie_track3_ger.ass"; completeBaseName
// keeps inner dots of the source name.
QString OutputFileName(const QString& mkvFile, int trackNumber, const QString& lang, const QString& codecId) {
  return QStringLiteral("%1_track%2_%3.%4")
      .arg(QFileInfo(mkvFile).completeBaseName())
      .arg(trackNumber)
      .arg(ValidLanguage(lang.isEmpty() ? QStringLiteral("unn") : lang), CodecExtension(codecId));
}

// Only the last 19 characters are searched, where a line such as "Progress: 42%" ends; after
// trimming, the percent sign is chopped and the rest read as an integer, giving 42. Anything that
// does not parse gives 0.
int ParseProgress(const QString& output) {
  const QString tail = output.right(19);
  const qsizetype at = tail.indexOf(QLatin1String("Progress:"));
  if (at < 0) return 0;
  QString value = tail.mid(at + 9, 255).trimmed();
  value.chop(1);  // the percent sign
  bool ok = false;
  const int percent = value.toInt(&ok);
  return ok ? percent : 0;
}

TMkvExtractor::TMkvExtractor(TMKVext tools, Messages* messages) : tools_(std::move(tools)), messages_(messages) {}

// A run still undecided when the extractor goes away is stopped and waited for, and its temporary
// file removed; once Finish has recorded an outcome it has already cleaned up.
TMkvExtractor::~TMkvExtractor() {
  if (Console && !outcome_) {
    Console->Abort();
    Console->WaitForDone();
    if (!partial_.isEmpty()) QFile::remove(partial_);
  }
}

// A description that does not parse is reported as TrackNotFound before any other check.
TMkvExtractor::Start TMkvExtractor::ExtractDescribed(const QString& description, const QString& fileName,
                                                    const QString& path) {
  const std::optional<TrackDescription> d = ParseTrackDescription(description);
  if (!d) return Start{StartError::TrackNotFound, QString(), description};
  return Extract(d->number, d->lang, d->codecId, fileName, path);
}

TMkvExtractor::Start TMkvExtractor::Extract(int trackOrig, const QString& lang, const QString& codecId,
                                            const QString& fileName, const QString& path) {
  Start s;
  // One run at a time: while the previous process is still going, Busy is returned with that run's
  // target.
  if (Console && !Console->Terminated()) {
    s.error = StartError::Busy;
    s.output = output_;
    return s;
  }
  if (!tools_.status) {
    s.error = StartError::NoExtractor;
    return s;
  }
  const QFileInfo source(fileName);
  if (!source.isFile()) {
    s.error = StartError::NoSource;
    return s;
  }
  const QFileInfo folderInfo(path);
  if (path.isEmpty() || !folderInfo.isDir()) {
    s.error = StartError::NoFolder;
    return s;
  }
  // Made absolute so that the folder comparison below is between paths of the same form.
  const QString folder = QDir(folderInfo.absoluteFilePath()).absolutePath();
  const QString name = OutputFileName(fileName, trackOrig, lang, codecId);
  const QString target = QDir(folder).absoluteFilePath(name);
  s.output = target;
  // A generated name containing a slash, or a target that resolves outside the chosen folder, is
  // refused; s.output already carries the target for the message.
  if (name.contains(QLatin1Char('/')) || QFileInfo(target).absolutePath() != folder) {
    s.error = StartError::OutsideFolder;
    return s;
  }

  // The extractor counts its tracks from 0 over the whole file; the track number names the track.
  const TrackListResult list = ReadMatroskaTracks(tools_.mkvmerge, source.absoluteFilePath());
  if (list.error != TrackListError::None) {
    s.error = StartError::NoTrackList;
    s.detail = list.detail;
    return s;
  }
  // The description's number is the Matroska track number, but mkvextract is addressed by
  // mkvmerge's id, which the fresh listing supplies.
  const MatroskaTrack* track = list.info.TrackByNumber(trackOrig);
  if (!track) {
    s.error = StartError::TrackNotFound;
    return s;
  }

  // The question box leaves its answer in valasz; it is preset to "semmit" so any answer other
  // than "igen" declines. Without a message sink an existing target is never replaced.
  replace_ = false;
  if (QFileInfo::exists(target)) {
    if (messages_) {
      messages_->valasz = QStringLiteral("semmit");
      messages_->ShowMessage(MessageCaption(kCaptionExistingFile), MessageKind::Question, kMessageFileExists,
                             {target});
      replace_ = messages_->valasz == QLatin1String("igen");
    }
    if (!replace_) {
      s.error = StartError::Declined;
      return s;
    }
  }

  // State of the previous run is reset only after all checks passed, so a refused start leaves the
  // last outcome as it was.
  output_ = target;
  partial_ = PartialName(folder, name);
  FPaused = false;
  outcome_.reset();
  load_.reset();
  // mkvextract takes "id:file" and writes to the temporary name; the real target appears only in
  // Finish.
  arguments_ = {QStringLiteral("--ui-language"), QStringLiteral("en_US"), QStringLiteral("tracks"),
                source.absoluteFilePath(), QString::number(track->id) + QLatin1Char(':') + partial_};
  // Replacing Console destroys the previous redirector, which the Busy check has shown to be
  // terminated.
  Console = std::make_unique<TConsoleRedirector>();
  Console->Run(TConsoleRedirector::Job{QStringLiteral("Tivra"), tools_.filenev, arguments_});
  return s;
}

// Only the last 64 bytes are decoded; ParseProgress then looks at their last 19 characters.
int TMkvExtractor::Progress() const {
  if (!Console) return 0;
  // The last line is all that is looked at; the whole output need not be decoded each tick.
  return ParseProgress(QString::fromLocal8Bit(Console->OutputBytes().right(64)));
}

bool TMkvExtractor::IsProcessActive() const { return Console && !Console->Terminated(); }

void TMkvExtractor::Pause() {
  // FPaused is set only when the suspend succeeded.
  if (Console && Console->SuspendProcess()) FPaused = true;
}

void TMkvExtractor::Resume() {
  if (Console) Console->ResumeProcess();
  FPaused = false;
}

// Abort only stops the process; Finish later reports Aborted and removes the temporary file.
void TMkvExtractor::Abort() {
  FPaused = false;
  if (Console) Console->Abort();
}

QString TMkvExtractor::LastOutputLine() const {
  if (!Console) return QString();
  // Runs of CR or LF both end a line and empty pieces are dropped, so the last piece is the latest
  // progress or message text.
  const QStringList lines =
      Console->Output().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
  return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// Returns NotStarted or Running without side effects; the first call after the process ended
// decides the outcome, cleans up and caches it, and later calls return the cached value.
TMkvExtractor::Outcome TMkvExtractor::Finish() {
  if (outcome_) return *outcome_;
  if (!Console) return Outcome::NotStarted;
  if (!Console->Terminated()) return Outcome::Running;
  Console->WaitForDone();
  Outcome result;
  if (Console->Aborted()) result = Outcome::Aborted;
  else if (Console->ErrorCode() == TConsoleRedirector::kPipeError) result = Outcome::PipeError;
  else if (Console->ErrorCode() == TConsoleRedirector::kProcessError) result = Outcome::ProcessError;
  else if (Console->ErrorCode() != TConsoleRedirector::kFinished) result = Outcome::Failed;
  else {
    // mkvextract: 0 done, 1 done with warnings, 2 error.
    const bool ok = !Console->Crashed() && (Console->ExitCode() == 0 || Console->ExitCode() == 1) &&
                    QFileInfo(partial_).isFile();
    // Stays Failed unless the file ends up under the target name.
    result = Outcome::Failed;
    if (ok) {
      const QByteArray from = QFile::encodeName(partial_);
      const QByteArray to = QFile::encodeName(output_);
      // With overwriting agreed, rename replaces the target in one step.
      if (replace_) {
        if (::rename(from.constData(), to.constData()) == 0) result = Outcome::Done;
      } else if (::link(from.constData(), to.constData()) == 0) {
        // A hard link never replaces a file that appeared meanwhile.
        result = Outcome::Done;
      } else if (errno != EEXIST && !QFileInfo::exists(output_) &&
                 ::rename(from.constData(), to.constData()) == 0) {
        result = Outcome::Done;  // a file system without hard links
      }
    }
  }
  // After a link the temporary name is a second name of the output, after a failure a leftover;
  // either way it is removed.
  if (QFileInfo::exists(partial_)) QFile::remove(partial_);
  outcome_ = result;
  // A load begun by LoadAlong is kept only when the run succeeded and Complete accepts the final
  // file; otherwise it is dropped.
  if (load_ && !(result == Outcome::Done && load_->Complete(output_))) load_.reset();
  return result;
}

// Takes effect only while a run is active and undecided; the load is given the temporary file's
// name.
void TMkvExtractor::LoadAlong(const SubtitleDocument& like) {
  if (IsProcessActive() && !outcome_) load_ = std::make_unique<GrowingFileLoad>(partial_, like);
}

}  // namespace tivra
