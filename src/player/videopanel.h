#pragma once
// The video area of the main window: the picture with the subtitle lines over it, the position
// bar, the buttons, the position label, the timing buttons and the volume, and the commands of the
// video menu. It works on the document the main window owns and follows the playing position with
// a polling timer.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "model/document.h"
#include "model/interfaces.h"
#include "player/subtitleoverlay.h"
#include "player/videoplayer.h"
#include "player/videostreams.h"
#include "timing/cuelookup.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;

namespace tivra {

class TrackBar;
class TFilmFull;

class VideoPanel : public QWidget {
  Q_OBJECT
 public:
  VideoPanel(SubtitleDocument* doc, Messages* messages, QWidget* parent = nullptr,
             VideoPlayer::Output output = VideoPlayer::Output::Render);
  ~VideoPanel() override;

  VideoPlayer* player() const { return player_; }
  // Adopts the frame rate measured from a loaded video; true when it could not be used. The main
  // window sets this so its frame-rate box follows; by default the document's rates take it.
  std::function<bool(const QString&)> applyFpsValue;
  // Asks for a video file in the program's own browser; empty when none was chosen. Set by the
  // main window (the browser lives there); without it the open command chooses nothing.
  std::function<QString()> askVideoFile;
  // The video information and the stream items of the pop-up.
  VideoStreams* streams() const { return streams_; }
  // Captions and hints again from the text table (after a language switch).
  void RetranslateTexts();
  SubtitleOverlay* overlay() const { return overlay_; }
  SubtitleOverlay* fullOverlay() const;
  QWidget* pictureView() const { return Panel1; }
  TFilmFull* fullScreenWindow() const { return full_; }

  // Menus for the main window: the video menu, the subtitle-timing menu and the picture's pop-up.
  QMenu* videoMenu() const { return MIVideo; }
  QMenu* subtitleMenu() const { return MIFilmFelirat; }
  QMenu* popupMenu() const { return PMVideo; }
  QAction* endAndNextGapAction() const { return MIbefkezd; }
  QAction* showVideoAction() const { return MIFshow; }

  // --- playback ---
  void MIFmegnyitClick();  // asks for a file and loads it
  bool LoadVideo(const QString& path);
  void PlayVideo();
  void PauseVideo(bool clearPolling);
  void PauseAndRewind();
  void StopAndRewind();
  void SeekToMs(qint64 ms);
  void SeekRelative(int direction, int seconds);
  void Timer2Timer();
  void ApplyPlaybackRate();
  void SetAspectMode(int mode);
  int aspectMode() const { return aspect_; }
  void VideoPozEsMeretBeallitas();
  void ToggleVideoArea();  // MIFshow
  bool videoAreaShown() const;
  void ReleaseGraph();
  bool polling() const { return Timer2.isActive(); }

  // --- subtitles over the picture ---
  void ShowCue(int row, bool markShown, bool moveGrid);
  void HideCueTexts();
  void HideFullCueTexts();
  void LocateCue(qint64 v);
  void RefreshCueIfPaused();
  // The same when the picture moves to or from the full-screen window: the cue at the paused
  // position is drawn again whichever row the grid is on.
  void RedrawCueAfterMove();
  void ShowCueIfInside();
  void SBSubClick();
  void SBNonSubClick();
  void MIFeliratshowClick();
  void MI2feliratmutatClick();
  void MIFelirathelyClick();
  void SetStoredSubtitlePosition(int position) { storedPosition_ = position; }
  bool subtitleDisplayOn() const;
  // Rows first..last (1-based) changed their text or times: the cue on screen is drawn again
  // when it is one of them. Any number of calls before the event loop runs costs one redraw.
  void CueRowsEdited(int first, int last);
  const CueTracker& tracker() const { return tracker_; }
  qint64 CompareValue(qint64 ms) const;

  // --- timing from the video ---
  void MIBeKezdoErClick();
  void MIBeBefejezoErClick();
  void SBbefejezkezdClick();
  void SBvissza1mpClick();
  // Left or right arrow on the position bar or in full screen: 3 seconds back or on.
  void ArrowSeek(int direction);
  void racsDblClick();
  void SBvisszaClick();
  void SBeloreClick();

  // --- full screen and volume ---
  void MIFilmTeljesKClick();
  void ChangeVolume(int delta);
  void hangkepLClick();  // mute
  void hangkepNClick();  // unmute

  // Controls, by their names.
  QWidget* Panel3 = nullptr;      // the picture container
  QWidget* Panel1 = nullptr;      // the picture
  QWidget* PfeliratAlatt = nullptr;
  QWidget* Pfilmcsuszka2 = nullptr;
  QWidget* Pbar = nullptr;
  QWidget* Pgombok = nullptr;
  QWidget* PfilmSB = nullptr;
  QWidget* Pse = nullptr;
  TrackBar* Bar1 = nullptr;
  TrackBar* TBfilm = nullptr;
  TrackBar* TBfilm2 = nullptr;
  TrackBar* hangosito = nullptr;
  QLabel* IdoFrame = nullptr;
  QSpinBox* SEf = nullptr;
  QToolButton* LejatszasGomb = nullptr;
  QToolButton* SzunetGomb = nullptr;
  QToolButton* LeallitasGomb = nullptr;
  QToolButton* SBSub = nullptr;
  QToolButton* SBNonSub = nullptr;
  QToolButton* SBSub2 = nullptr;
  QToolButton* SBNonSub2 = nullptr;
  QToolButton* hangkepL = nullptr;
  QToolButton* hangkepN = nullptr;
  QToolButton* SBfull = nullptr;
  QToolButton* SBkezdo = nullptr;
  QToolButton* SBbefejezes = nullptr;
  QToolButton* SBbefejezkezd = nullptr;
  QToolButton* SBvissza1mp = nullptr;
  QToolButton* SBvissza = nullptr;
  QToolButton* SBelore = nullptr;

 Q_SIGNALS:
  void videoLoaded(const QString& path);
  void videoLoadFailed(const QString& path);  // the file name and folder are to be forgotten
  void videoAreaToggled(bool shown);
  void gridFocusWanted();
  // A timing command wrote the position into the table (the current-cue boxes follow).
  void cueTimesWritten();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void BuildMenus();
  void SetVideoCommandsEnabled(bool on);
  void UpdateButtons();
  void UpdatePositionDisplay(qint64 ms);
  void PrepareCueDisplay();
  void LayoutPicture();
  void PlaceSubtitleBars();
  void Bar1Clicked(qint64 position);
  void Bar1Hover(qint64 position, const QPoint& globalPos);
  void VolumeClicked(qint64 value);
  void SeekToRow(int row);
  void QueueCueRefresh(bool relocate);
  void RefreshCueAfterChange();
  void FollowRowCount();
  void ShowCueUnderStillPicture(qint64 ms);
  void WindowMoved();
  QString PositionFrameText() const;
  qint64 PlayerPositionMs() const;
  bool HandleBarKey(int key);

  SubtitleDocument* doc_;
  Messages* messages_;
  VideoPlayer* player_;
  VideoStreams* streams_ = nullptr;
  SubtitleOverlay* overlay_ = nullptr;
  TFilmFull* full_ = nullptr;
  CueTimes cueTimes_;
  CueTracker tracker_;
  QTimer Timer2;
  QTimer ClickTimer;
  QTimer stillRepaint_;  // after the window stopped moving, the still frame is drawn again
  bool cueRefreshQueued_ = false;
  bool relocateQueued_ = false;
  int aspect_ = 1;
  int storedPosition_ = 0;
  int TBfilmOffset_ = 35;
  bool secondOffByHide_ = false;
  bool barHint_ = false;

  QMenu* MIVideo = nullptr;
  QMenu* MIFilmFelirat = nullptr;
  QMenu* PMVideo = nullptr;
  QMenu* playbackMenu_ = nullptr;
  QMenu* aspectMenu_ = nullptr;
  QMenu* rateMenu_ = nullptr;
  QAction* MIFmegnyit = nullptr;
  QAction* MIlejatsz = nullptr;
  QAction* MISzuneteles = nullptr;
  QAction* MIleall = nullptr;
  QAction* MIFshow = nullptr;
  QAction* MIFilmTeljesK = nullptr;
  QAction* MIFeliratshow = nullptr;
  QAction* MI2feliratmutat = nullptr;
  QAction* MIFelirathely = nullptr;
  QAction* MIBeKezdoEr = nullptr;
  QAction* MIBeBefejezoEr = nullptr;
  QAction* MIbefkezd = nullptr;
  QActionGroup* rates_ = nullptr;
  QActionGroup* aspects_ = nullptr;
  QList<QAction*> videoCommands_;

  friend class TFilmFull;
};

}  // namespace tivra
