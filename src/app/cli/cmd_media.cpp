// tivra-cli hash and mediainfo: what the editor learns about a video when it opens one.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "app/cli/commands.h"
#include "model/texts.h"
#include "tools/mediainfo.h"
#include "tools/mediaprobe.h"
#include "tools/moviehash.h"

using namespace tivra;

namespace {

// Copies each VideoInfo field under a fixed JSON key; the hash goes out as hashText under "hash".
QJsonObject VideoInfoJson(const VideoInfo& v) {
  return QJsonObject{
      {QStringLiteral("sizeMb"), v.sizeMb},
      {QStringLiteral("width"), v.width},
      {QStringLiteral("height"), v.height},
      {QStringLiteral("frameRate"), v.frameRate},
      {QStringLiteral("frameRateText"), v.frameRateText},
      {QStringLiteral("frameLengthMs"), v.frameLengthMs},
      {QStringLiteral("frameCount"), v.frameCount},
      {QStringLiteral("framesPerMinute"), v.framesPerMinute},
      {QStringLiteral("duration100ns"), v.duration100ns},
      {QStringLiteral("durationMs"), v.durationMs},
      {QStringLiteral("durationText"), v.durationText},
      {QStringLiteral("audioCount"), v.audioCount},
      {QStringLiteral("subtitleCount"), v.subtitleCount},
      {QStringLiteral("fileSizeBytes"), v.fileSizeBytes},
      {QStringLiteral("hash"), v.hashText},
  };
}

// Prints the reason and a hint to --help, then returns the usage status 2.
int Usage(QTextStream& err, const char* command, const QString& why) {
  err << "tivra-cli " << command << ": " << why << " (see tivra-cli --help)\n";
  return 2;
}

}  // namespace

int RunHash(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  // Exactly one argument that does not start with '-'; with none, two, or a flag, the status is 2.
  if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) return Usage(err, "hash", QStringLiteral("one FILE expected"));
  // A missing path and a directory are both refused with status 3 before any hashing starts.
  if (!QFileInfo(args[0]).isFile()) {
    err << "tivra-cli hash: cannot open " << args[0] << "\n";
    return 3;
  }
  const MovieHashResult h = MovieHash(args[0]);
  if (!h.ok) {
    err << "tivra-cli hash: " << h.error << "\n";
    return 1;
  }
  // Only the hash text goes to stdout, with no JSON around it.
  out << h.text << "\n";
  return 0;
}

int RunMediaInfo(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  QString path;
  bool useLibrary = true;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--no-library")) {
      useLibrary = false;
    } else if (a == QLatin1String("--lang") && i + 1 < args.size()) {
      const QString code = args[++i];
      // Changes the language before any captions are requested below.
      if (code == QLatin1String("hu")) SetLanguage(kHungarian);
      else if (code == QLatin1String("en")) SetLanguage(kEnglish);
      else return Usage(err, "mediainfo", QStringLiteral("unknown language '") + code + QStringLiteral("' (hu or en)"));
    } else if (a.startsWith(QLatin1Char('-')) || !path.isEmpty()) {
      return Usage(err, "mediainfo", QStringLiteral("unexpected argument '") + a + QLatin1Char('\''));
    } else {
      path = a;
    }
  }
  if (path.isEmpty()) return Usage(err, "mediainfo", QStringLiteral("VIDEO expected"));
  if (!QFileInfo(path).isFile()) {
    err << "tivra-cli mediainfo: cannot open " << path << "\n";
    return 3;
  }
  const TMediaInfo* library = nullptr;
  // The library is used only when --no-library is absent and the instance reports itself usable.
  if (useLibrary && TMediaInfo::Instance().usable()) library = &TMediaInfo::Instance();
  // Without the library the report stays default-constructed, so report.ran is false and the probe
  // always runs.
  const MediaInfoReport report = library ? RunMediaInfoReport(*library, path, HeadingCaptions()) : MediaInfoReport{};
  // Loading the player core costs several times what the library's whole report does (libmpv
  // brings two hundred libraries along), so the command asks it only when the library is off or
  // cannot describe a picture; the library's values are the ones the merge keeps then anyway.
  const VideoInfo& l = report.library;
  // All four values must be positive; a file whose report has width 0, for example one with no
  // picture, still goes to the probe.
  const bool libraryAnswers = report.ran && l.durationMs > 0 && l.width > 0 && l.height > 0 && l.frameRate > 0;
  ProbeResult probe;
  if (libraryAnswers) {
    // Marked as a successful video probe without running it; probe.facts stays default-constructed
    // for DescribeVideo.
    probe.ok = true;
    probe.hasVideo = true;
  } else {
    probe = ProbeMediaFile(path);
  }
  // Status 1 only when the probe itself ran and failed, because the library path always sets ok.
  if (!probe.ok) {
    err << "tivra-cli mediainfo: not a video: " << path << ": " << probe.error << "\n";
    return 1;
  }
  const VideoDescription d = DescribeVideo(probe.facts, path, report, HeadingCaptions());

  QJsonObject o;
  o.insert(QStringLiteral("file"), path);
  o.insert(QStringLiteral("library"), d.library.ran);
  // True exactly when ProbeMediaFile ran.
  o.insert(QStringLiteral("playerCore"), !libraryAnswers);
  o.insert(QStringLiteral("videoInfo"), VideoInfoJson(d.merged));
  // The stream items as the video pop-up shows them: the library's names when it reported, the
  // demuxer's otherwise.
  QJsonArray video, audio, subtitles;
  if (d.library.ran) {
    for (const MediaStreamItem& s : d.library.video) video.append(s.caption);
    for (const MediaStreamItem& s : d.library.audio)
      audio.append(QJsonObject{{QStringLiteral("caption"), s.caption}, {QStringLiteral("checked"), s.checked}});
    for (const MediaStreamItem& s : d.library.subtitles)
      subtitles.append(QJsonObject{{QStringLiteral("caption"), s.caption},
                                   {QStringLiteral("hint"), s.hint},
                                   {QStringLiteral("description"), s.description},
                                   {QStringLiteral("exportable"), d.library.exportable}});
  } else {
    // audioChecked is read with the same index, so it must be at least as long as audioCaptions.
    for (qsizetype i = 0; i < d.graphStreams.audioCaptions.size(); ++i)
      audio.append(QJsonObject{{QStringLiteral("caption"), d.graphStreams.audioCaptions[i]},
                               {QStringLiteral("checked"), d.graphStreams.audioChecked[i]}});
    for (const QString& caption : d.graphStreams.subtitleCaptions)
      subtitles.append(QJsonObject{{QStringLiteral("caption"), caption}});
  }
  o.insert(QStringLiteral("streams"), QJsonObject{{QStringLiteral("video"), video},
                                                  {QStringLiteral("audio"), audio},
                                                  {QStringLiteral("subtitles"), subtitles},
                                                  {QStringLiteral("noSubtitle"), d.library.ran ? d.library.showNoSubtitle
                                                                                                : d.graphStreams.showNoSubtitle}});
  // Added only when the library was wanted but could not be used; available() separates a library
  // file that was found but is too small from one with a recorded error.
  if (useLibrary && !TMediaInfo::Instance().usable())
    o.insert(QStringLiteral("libraryError"), TMediaInfo::Instance().available()
                                                 ? QStringLiteral("library file too small: ") + TMediaInfo::Instance().filenev()
                                                 : TMediaInfo::Instance().error());
  if (!d.hash.ok) o.insert(QStringLiteral("hashError"), d.hash.error);
  if (d.library.ran) o.insert(QStringLiteral("longReport"), d.merged.longReport);
  // Indented JSON; QJsonObject keeps its keys in sorted order.
  out << QJsonDocument(o).toJson(QJsonDocument::Indented);
  return 0;
}
