#pragma once
// The media-information library, loaded at run time through its C interface. Without it the
// program works on the player's own values; with it the video information is more exact, the
// stream items carry the library's names and the track descriptions the Matroska export needs,
// and the long report is offered from the information box.
//
// Where the library comes from: the file named by TIVRA_MEDIAINFO_LIBRARY when that is set (tests
// point it at a file that does not exist to take the missing-library path), else a modutil/
// folder beside the program, else the system's libmediainfo.so.0.
#include <QList>
#include <QString>

#include "tools/videoinfo.h"

namespace tivra {

// Stream kinds of the library.
enum class MediaStream { General = 0, Video = 1, Audio = 2, Text = 3 };

// The library smaller than this is taken for a stub that cannot report.
inline constexpr qint64 kMediaInfoMinimumLibrarySize = 3145728;

class TMediaInfo {
 public:
  // The program's one binding; the library is looked for at the first call.
  static TMediaInfo& Instance();

  bool available() const { return available_; }
  // available and the resolved library file is larger than 3 MiB: what every use requires.
  bool usable() const;
  const QString& filenev() const { return filenev_; }  // the library file (resolved)
  const QString& error() const { return error_; }      // why it is not available

  // One open media file. Every call on a handle whose file did not open answers empty.
  class Handle {
   public:
    explicit Handle(const TMediaInfo& lib);
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool Open(const QString& path);
    QString Get(MediaStream kind, int number, const QString& parameter) const;
    int Count(MediaStream kind) const;
    QString Option(const QString& option, const QString& value);
    QString Inform() const;

   private:
    const TMediaInfo& lib_;
    void* h_ = nullptr;
    bool open_ = false;
  };

 private:
  TMediaInfo();
  bool Bind(const QString& file);
  struct Api;
  Api* api_ = nullptr;
  bool available_ = false;
  QString filenev_;
  QString error_;
};

// One stream item of the pop-up as the library describes it.
struct MediaStreamItem {
  QString text;         // the description without the heading letter
  QString caption;      // heading letter + ": " + text
  bool checked = false;
  QString hint;         // subtitles: "ID#CodecID"
  QString description;  // subtitles: the track description "ID#CodecID#Language/String3"
};

struct MediaInfoReport {
  bool ran = false;     // the library opened the file
  VideoInfo library;    // the library half of the video information
  QList<MediaStreamItem> video;      // the first video stream, when there is one
  QList<MediaStreamItem> audio;      // at most 8
  QList<MediaStreamItem> subtitles;  // at most 9
  bool exportable = false;           // subtitle export items may be enabled (not ".m2ts")
  bool showNoSubtitle = true;
};

// The headings' captions give the letter that begins each stream caption.
struct StreamHeadings {
  QString video;
  QString audio;
  QString subtitle;
};
// The captions of the three heading items in the current language ("Videó", "Audió", "Felirat").
StreamHeadings HeadingCaptions();

// The report of a video: an empty report (ran false) when the library is not usable or the file is
// missing. Errors inside are swallowed: what was not read keeps its reset value.
MediaInfoReport RunMediaInfoReport(const TMediaInfo& lib, const QString& path, const StreamHeadings& headings);
// "FrameRate" of the first video stream as a frame-rate text; empty when there is none.
QString MediaInfoFrameRate(const TMediaInfo& lib, const QString& path);

// Text-stream line of the Matroska track list and its track description.
struct TextTrack {
  QString line;         // "Track " + ID + " - " + description text
  QString description;  // "ID#CodecID#Language/String3"
};
QList<TextTrack> MatroskaTextTracks(const TMediaInfo& lib, const QString& path);

// The stream flags "[default,forced]", "[forced]", "[default]" from the library's Yes/No values.
QString StreamFlags(const QString& isDefault, const QString& isForced);

}  // namespace tivra

namespace tivra {

// Everything known about an opened video, in the order of an opening: the graph half from the
// demuxer's facts and its stream listing, the library report (an empty one when the library is
// switched off), the merge, and the movie hash.
struct VideoDescription {
  GraphFacts facts;
  StreamListing graphStreams;
  VideoInfo graph;
  MediaInfoReport library;
  VideoInfo merged;
  MovieHashResult hash;
};
VideoDescription DescribeVideo(const GraphFacts& facts, const QString& path, const MediaInfoReport& library,
                               const StreamHeadings& headings);

}  // namespace tivra
