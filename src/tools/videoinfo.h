#pragma once
// The record that describes the opened video. Two sources fill it: what the player's demuxer
// reports (the graph half) and, where the media-information library is there, the library's
// more exact values (the library half). Both halves are VideoInfo records; MergeVideoInfo takes
// each field from the source its rule names. The player reads the merged record: the aspect, the
// position bar, the position label and the frame-rate box all follow it.
#include <QList>
#include <QString>
#include <QStringList>

#include "tools/moviehash.h"

namespace tivra {

struct VideoInfo {
  double sizeMb = 0;          // Trunc(bytes / 1024 / 1024 * 100) / 100; -1 when the file is not found
  int width = 0;
  int height = 0;
  double frameRate = 0;       // 0 when it cannot be read
  double frameLengthMs = 0;   // 1000 / rate, 40 when the rate is unknown (0 while the half is empty)
  qint64 frameCount = 0;
  qint64 framesPerMinute = 0;
  qint64 duration100ns = 0;
  qint64 durationMs = 0;
  QString durationText;       // "hh:mm:ss,zzz"
  QString frameRateText;      // "%8.3f" trimmed with ",", at most 7 characters: "23,976"
  int audioCount = 0;
  int subtitleCount = 0;
  qint64 fileSizeBytes = 0;   // set by the movie hash only
  QString hashText;           // 16 hexadecimal digits, empty for a file too small to hash
  QString longReport;         // the library's complete report; empty without the library
};

// What the demuxer tells about a loaded file, before anything is derived from it.
struct GraphFacts {
  qint64 fileBytes = -1;  // -1: the file is not there
  int width = 0;
  int height = 0;
  double frameRate = 0;
  qint64 duration100ns = 0;
  // The streams as the demuxer names them, in its order. Entry 0 stands for the video stream and
  // is never listed; audio names begin "A:", subtitle names "S:". The names carry "default" or
  // "forced" when the file marks the stream so.
  QStringList streamNames;
  // The demuxer's own id of each entry of streamNames (what switching a stream needs).
  QList<qint64> streamIds;
};

// Size in MB from a byte count: Trunc(bytes / 1024 / 1024 * 100) / 100.
double SizeInMb(qint64 bytes);
// "%8.3f" of the rate, trimmed, "." made ",", cut to 7 characters; empty for a rate that is not > 0.
QString FrameRateText(double rate);
// The frame-related values that follow from a rate: length, frames per minute.
void SetFrameLength(VideoInfo& info, double rate);

// The stream items of the video pop-up as the listing of the demuxer's names gives them.
struct StreamListing {
  QStringList audioNames;       // stored names, at most 8
  QStringList audioCaptions;    // what the items show
  QList<bool> audioChecked;
  QList<qint64> audioIds;       // demuxer id of each listed audio stream
  QStringList subtitleNames;    // at most 9
  QStringList subtitleCaptions;
  bool showNoSubtitle = true;   // "no subtitle" item
};
// audioHeading and subtitleHeading are the captions of the two heading items: their first letter
// (an accelerator "&" skipped) takes the place of the "A"/"S" of a leading "A:"/"S:".
StreamListing ListStreams(const GraphFacts& facts, const QString& audioHeading, const QString& subtitleHeading);
// The first letter of a heading caption, skipping an accelerator "&".
QString HeadingLetter(const QString& heading);

// The graph half: the facts and the listing's counts, with every derived value.
VideoInfo GraphVideoInfo(const GraphFacts& facts, const StreamListing& listing);
// Each field from the source its rule names; file size in bytes, hash and long report stay for
// the hash and the library to fill.
VideoInfo MergeVideoInfo(const VideoInfo& graph, const VideoInfo& library);
void ApplyMovieHash(VideoInfo& info, const MovieHashResult& hash);

// The lines of the short information box, joined with CR LF; the question for the long report is
// added when the record has one.
QString ShortVideoInformation(const VideoInfo& info, const QString& fileName);
// The name of the online subtitle service in the separator line of the information box.
inline constexpr char kSubtitleServiceName[] = "OpenSubtitles";

// A caption shown in a menu: "&" would become an accelerator mark, so it is doubled.
QString MenuCaptionText(const QString& caption);

}  // namespace tivra
