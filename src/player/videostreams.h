#pragma once
// The video information of the opened video and what the user sees of it: the stream items at
// the end of the video pop-up (video, audio with switching, subtitles with their export items,
// "no subtitle"), the short information box, the frame rate of any video file, and the switch
// of the media-information library's names ("Media Info - Extra").
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "model/interfaces.h"
#include "tools/mediainfo.h"
#include "tools/videoinfo.h"

class QAction;
class QMenu;
class QWidget;

namespace tivra {

class VideoPlayer;
class TMovieInfoLong;

class VideoStreams : public QObject {
  Q_OBJECT
 public:
  // Adds the stream items to the end of `popup` and the three commands to `videoMenu` (the
  // information and the library switch go into the pop-up too). `library` is null when the
  // media-information library cannot be used: its switch is then hidden.
  VideoStreams(VideoPlayer* player, Messages* messages, QMenu* videoMenu, QMenu* popup, const TMediaInfo* library,
               QWidget* dialogParent);

  // Starts every opening: stream names forgotten, items hidden, unchecked, emptied, disabled.
  void ClearItems();
  // After the player opened `path`: the graph half and the listing, the library report while the
  // switch is on, the merge and the movie hash.
  void VideoLoaded(const QString& path);
  const VideoInfo& info() const { return info_; }

  // The export of a subtitle track: called with the video file and the track description
  // ("ID#CodecID#language"). While it is empty the export items stay disabled.
  void SetSubtitleExtractor(std::function<void(const QString&, const QString&)> extractor);
  // Asks for any video file (the browser's frame-rate mode); empty when none was chosen.
  std::function<QString()> askFpsVideoFile;

  void SelectAudioStream(int n);
  void MIFilminfoClick();
  void MIfpsertekClick();
  void MIMediaInfoClick();
  void RetranslateTexts();

  QAction* filmInfoAction() const { return MIFilminfo; }
  TMovieInfoLong* longReportWindow() const { return movieInfoLong_; }

 private:
  QAction* AddItem(QMenu* popup, const char* name, bool heading);
  void ShowGraphStreams(const StreamListing& listing);
  void ShowLibraryStreams(const MediaInfoReport& report);
  void RefreshExportItems();
  bool ExtractorReady() const { return bool(extractor_); }

  VideoPlayer* player_;
  Messages* messages_;
  const TMediaInfo* library_;
  QWidget* dialogParent_;
  TMovieInfoLong* movieInfoLong_ = nullptr;
  std::function<void(const QString&, const QString&)> extractor_;
  QString path_;
  VideoInfo info_;

  // What each source named the streams, kept so that the switch can swap the captions.
  StreamListing graph_;
  MediaInfoReport libraryReport_;
  QList<bool> exportAllowed_;  // per subtitle item: the library gave it a track description

  QAction* MIVideoMain = nullptr;
  QList<QAction*> MIVideo;     // MIVideo1, MIVideo2
  QAction* MIAudioMain = nullptr;
  QList<QAction*> MIAudio;     // MIAudio1 … MIAudio8
  QAction* MISubtitleMain = nullptr;
  QList<QMenu*> MISubtitle;    // MISubtitle1 … MISubtitle9
  QList<QAction*> MIextract;   // MIextract1 … MIextract9
  QAction* MISubtitleN = nullptr;
  QAction* MIFilminfo = nullptr;
  QAction* MIfpsertek = nullptr;
  QAction* MIMediaInfo = nullptr;
};

}  // namespace tivra
