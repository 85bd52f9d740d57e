/*
 * Builds the video record from what the demuxer reports and turns it into display text.
 * ListStreams sorts the demuxer's stream names into capped audio and subtitle items.
 * GraphVideoInfo derives size, frame length, frame count and the texts from the facts and the
 * listing's counts, and MergeVideoInfo lays the library half's known values over that. The merge
 * clears byte size and hash, so ApplyMovieHash has to run after it. ShortVideoInformation then
 * formats the finished record into the lines of the information box.
 */
#include "tools/videoinfo.h"

#include <cmath>

#include "model/texts.h"
#include "model/timecode.h"

namespace tivra {

namespace {

// Caps on the listed audio and subtitle items; names past a cap are skipped.
constexpr int kMaxAudio = 8;
constexpr int kMaxSubtitle = 9;
// Frame length used when the rate is unknown: 1000 / 40 gives 25 frames per second.
constexpr double kUnknownFrameLengthMs = 40;

// Text numbers of the short information box.
constexpr int kLabelFileName = 996, kLabelResolution = 997, kLabelSize = 998, kLabelFps = 999,
              kLabelDuration = 1000, kLabelAudio = 1001, kLabelSubtitle = 1002, kLabelBytes = 1003,
              kLabelHash = 1004, kLongReportQuestion = 915;

// Any name starting with 'A' is listed, but only an "A:" prefix gets its letter replaced and
// counts as offering audio.
bool IsListedAudio(const QString& name) { return name.startsWith(QLatin1Char('A')); }
bool IsListedSubtitle(const QString& name) {
  return name.startsWith(QLatin1Char('S')) && name != QLatin1String("S: No subtitles");
}

}  // namespace

double SizeInMb(qint64 bytes) {
  // Truncates rather than rounds to two decimals: 1,000,000 bytes is 0.9537 MB, times 100 is
  // 95.37, truncated to 95, so 0.95. A negative count (the missing-file -1) gives -1.
  if (bytes < 0) return -1;
  return double(Trunc(double(bytes) / 1024.0 / 1024.0 * 100.0)) / 100.0;
}

QString FrameRateText(double rate) {
  // The negated test also rejects NaN. Example: 23.976023 prints as "  23.976", trims to "23.976"
  // and becomes "23,976"; the 7-character cut only matters from 1000 fps, where "1000,000" becomes
  // "1000,00".
  if (!(rate > 0)) return QString();
  QString t = QString::asprintf("%8.3f", rate).trimmed();
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t.left(7);
}

void SetFrameLength(VideoInfo& info, double rate) {
  // A rate of 23.976 gives 41.708 ms, and 60000 / 41.708 = 1438.56 rounds to 1439 frames per
  // minute; rate 0 gives 40 ms and 1500.
  info.frameLengthMs = rate > 0 ? 1000.0 / rate : kUnknownFrameLengthMs;
  info.framesPerMinute = RoundHalfEven(60000.0 / info.frameLengthMs);
}

QString HeadingLetter(const QString& heading) {
  // "&Audio" gives "A"; a caption that is empty or only ampersands gives an empty string, which
  // then deletes the letter from the stream caption.
  for (const QChar c : heading)
    if (c != QLatin1Char('&')) return QString(c);
  return QString();
}

QString MenuCaptionText(const QString& caption) {
  QString t = caption;
  t.replace(QLatin1Char('&'), QLatin1String("&&"));
  return t;
}

StreamListing ListStreams(const GraphFacts& facts, const QString& audioHeading, const QString& subtitleHeading) {
  StreamListing r;
  const QStringList& names = facts.streamNames;
  // Only a demuxer that offers more than one stream and at least one audio stream is listed.
  bool offersAudio = false;
  // Index 0 is the video stream, so the scan starts at 1.
  for (qsizetype i = 1; i < names.size(); ++i) offersAudio = offersAudio || names[i].startsWith(QLatin1String("A:"));
  if (names.size() > 1 && offersAudio) {
    for (qsizetype i = 1; i < names.size(); ++i) {
      const QString& name = names[i];
      const qint64 id = facts.streamIds.value(i, -1);
      if (IsListedAudio(name) && r.audioNames.size() < kMaxAudio) {
        QString caption = name;
        if (caption.startsWith(QLatin1String("A:"))) caption.replace(0, 1, HeadingLetter(audioHeading));
        r.audioNames.append(name);
        r.audioCaptions.append(caption);
        r.audioChecked.append(name.contains(QLatin1String("forced")) || name.contains(QLatin1String("default")));
        r.audioIds.append(id);
      } else if (IsListedSubtitle(name) && r.subtitleNames.size() < kMaxSubtitle) {
        QString caption = name;
        if (caption.startsWith(QLatin1String("S:"))) caption.replace(0, 1, HeadingLetter(subtitleHeading));
        r.subtitleNames.append(name);
        r.subtitleCaptions.append(caption);
      }
    }
  }
  // A lone audio stream is checked even when the file marks it neither default nor forced.
  if (r.audioNames.size() == 1) r.audioChecked[0] = true;
  r.showNoSubtitle = r.subtitleNames.isEmpty();
  return r;
}

VideoInfo GraphVideoInfo(const GraphFacts& facts, const StreamListing& listing) {
  VideoInfo v;
  v.sizeMb = SizeInMb(facts.fileBytes);
  v.width = facts.width;
  v.height = facts.height;
  // Negative or NaN rates become 0, so SetFrameLength falls back to 40 ms.
  v.frameRate = facts.frameRate > 0 ? facts.frameRate : 0;
  SetFrameLength(v, v.frameRate);
  v.duration100ns = facts.duration100ns;
  // 100 ns units, 10,000 per millisecond: 1,234,567,890 becomes 123,456 ms.
  v.durationMs = facts.duration100ns / 10000;
  // At least one frame: 90,000 ms at 40 ms gives 2250, and a zero duration gives 1.
  v.frameCount = qMax<qint64>(1, RoundHalfEven(double(v.durationMs) / v.frameLengthMs));
  v.durationText = MsToTimeText(v.durationMs);
  v.frameRateText = FrameRateText(v.frameRate);
  v.audioCount = int(listing.audioNames.size());
  v.subtitleCount = int(listing.subtitleNames.size());
  return v;
}

VideoInfo MergeVideoInfo(const VideoInfo& graph, const VideoInfo& library) {
  VideoInfo m = graph;
  // A library value replaces the graph value only when it is known (positive or nonzero); zero
  // means the library could not read it.
  if (library.sizeMb > 0) m.sizeMb = library.sizeMb;
  if (library.width > 0) m.width = library.width;
  if (library.height > 0) m.height = library.height;
  if (library.frameRate > 0) m.frameRate = library.frameRate;
  if (library.frameLengthMs > 0) m.frameLengthMs = library.frameLengthMs;
  if (library.frameCount != 0) m.frameCount = library.frameCount;
  if (library.framesPerMinute > 0) m.framesPerMinute = library.framesPerMinute;
  // The duration fields move as a group, taken from the library when the graph has no duration or
  // no text, even if the library's are empty too.
  if (graph.durationMs == 0 || graph.durationText.isEmpty()) {
    m.duration100ns = library.duration100ns;
    m.durationMs = library.durationMs;
    m.durationText = library.durationText;
  }
  if (!library.frameRateText.isEmpty()) m.frameRateText = library.frameRateText;
  if (library.audioCount != 0) m.audioCount = library.audioCount;
  if (library.subtitleCount != 0) m.subtitleCount = library.subtitleCount;
  // Cleared so that only ApplyMovieHash fills them; the long report always comes from the library.
  m.fileSizeBytes = 0;
  m.hashText.clear();
  m.longReport = library.longReport;
  return m;
}

void ApplyMovieHash(VideoInfo& info, const MovieHashResult& hash) {
  info.fileSizeBytes = hash.ok ? hash.fileSize : 0;
  info.hashText = hash.ok ? hash.text : QString();
}

QString ShortVideoInformation(const VideoInfo& info, const QString& fileName) {
  const QString colon = QStringLiteral(": ");
  const QString tab = QStringLiteral("\t");
  const QString seven = QStringLiteral(":       ");  // a colon and seven spaces
  // Up to 15 significant digits with a decimal comma: 1.5 shows as "1,5", the missing-file -1 as
  // "-1".
  QString size = QString::number(info.sizeMb, 'g', 15);
  size.replace(QLatin1Char('.'), QLatin1Char(','));
  QStringList lines = {
      Tx(kLabelFileName) + colon + tab + tab + fileName,
      Tx(kLabelResolution) + colon + tab + QString::number(info.width) + QLatin1Char('x') +
          QString::number(info.height) + QStringLiteral(" pixel"),
      Tx(kLabelSize) + colon + tab + tab + size + QStringLiteral(" MB"),
      Tx(kLabelFps) + colon + tab + tab + info.frameRateText,
      Tx(kLabelDuration) + colon + tab + info.durationText,
      Tx(kLabelAudio) + seven + tab + QString::number(info.audioCount),
      Tx(kLabelSubtitle) + seven + tab + QString::number(info.subtitleCount),
      QString(9, QLatin1Char('-')) + QLatin1String(kSubtitleServiceName) + QString(10, QLatin1Char('-')),
      Tx(kLabelBytes) + colon + tab + QString::number(info.fileSizeBytes),
      Tx(kLabelHash) + colon + tab + tab + info.hashText,
  };
  if (!info.longReport.isEmpty()) {
    lines.append(QString(36, QLatin1Char('-')));
    lines.append(Tx(kLongReportQuestion));
  }
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace tivra
