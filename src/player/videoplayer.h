#pragma once
// The playback engine: one libmpv core per program, standing where a media graph would stand.
// It opens a file, plays, pauses, rewinds, seeks, reports position, duration and frame rate, and
// keeps the player flags every other part of the player reads. Failures are shown through the
// Messages interface with mpv's own error text where the user needs the reason.
#include <QObject>
#include <QSize>
#include <QString>

#include "model/interfaces.h"

struct mpv_handle;
struct mpv_event;

namespace tivra {

struct PlayerFlags {
  bool Running = false;     // told to play
  bool Paused = false;      // the user paused; the cue under the still picture is shown
  bool Polling = false;     // while false the next tick switches the polling timer off
  bool Loaded = false;      // a video is ready
  bool FullScreen = false;  // the picture is in the full-screen window
};

// mpv reports positions as seconds in a double. They become whole milliseconds here, once, and
// every later step (labels, frame numbers, cue look-up, timing) works in integers.
qint64 PlayerSecondsToMs(double seconds);

class VideoPlayer : public QObject {
  Q_OBJECT
 public:
  enum class Output {
    Render,    // pictures go to a render context (the video widget)
    Headless,  // no picture and no sound: tests and batch use
  };
  VideoPlayer(Messages* messages, Output output, QObject* parent = nullptr);
  ~VideoPlayer() override;

  // Creates the core at the first opening; false (after the message) when that fails.
  bool Initialise();
  bool Initialised() const { return mpv_ != nullptr; }
  mpv_handle* handle() const { return mpv_; }

  // Opens a file and waits until it is ready or refused. The picture stays at 0 until PlayVideo.
  // On failure shows the opening-failure message with mpv's reason and returns false.
  bool LoadVideo(const QString& path);
  const QString& FileName() const { return fileName_; }
  // mpv's reason for the last failed load ("" when it loaded).
  const QString& LastError() const { return lastError_; }

  bool PlayVideo();
  bool PauseVideo(bool clearPolling);
  void PauseAndRewind();
  void StopAndRewind();
  void SeekToMs(qint64 ms);
  // direction < 0 back, > 0 forward, by whole seconds.
  void SeekRelative(int direction, int seconds);

  // Position in whole ms (PlayerSecondsToMs); while a seek is on its way the target counts as
  // the position.
  qint64 PositionMs() const;
  qint64 DurationMs() const { return durationMs_; }
  double Fps() const { return fps_; }
  QString FpsText() const;  // "%8.3f" trimmed, "," as separator: what the frame-rate box adopts
  qint64 FrameCount() const { return frameCount_; }
  QSize VideoSize() const { return videoSize_; }

  // The video information record's merged values (the media-information library may know the
  // frame count or the rate better than the demuxer): what the display reads from now on. A value
  // that is not above 0 leaves the demuxer's.
  void AdoptMediaFacts(qint64 durationMs, double fps, qint64 frameCount, QSize size);

  void SetRate(double factor);
  double Rate() const { return rate_; }
  // Per-player volume 0..100 and mute stand in for the system mixer.
  void SetVolume(int level);
  int Volume() const;
  void SetMute(bool mute);
  bool Muted() const;

  // Waits (processing mpv's events) until a pending seek has landed; for tests and the
  // seek-and-show benchmark. False on timeout.
  bool WaitForSeek(int timeoutMs);

  PlayerFlags flags;
  // Renderer mode of the media graph this engine replaces; kept for whatever reads it.
  char rendererMode = ' ';

 Q_SIGNALS:
  void seekLanded();        // a seek finished and the picture at the target is ready
  void playbackChanged();   // flags changed (buttons follow)
  void initialised();       // the core is up: picture panels make their render contexts
  void closing();           // the core goes away: render contexts must be freed now
  void loaded();
  void unloaded();

 private Q_SLOTS:
  void DrainEvents();

 private:
  void HandleEvent(const mpv_event* event);
  void ReadMediaFacts();
  void ClearMediaFacts();
  bool SetPause(bool pause);
  void ShowPairError(int pair, const QString& line2 = QString());

  Messages* messages_;
  Output output_;
  mpv_handle* mpv_ = nullptr;
  QString fileName_;
  QString lastError_;
  qint64 durationMs_ = 0;
  double fps_ = 0;
  qint64 frameCount_ = 0;
  QSize videoSize_;
  double rate_ = 1.0;
  qint64 pendingSeekMs_ = -1;
  // Load handshake, filled by HandleEvent while LoadVideo waits.
  int loadState_ = 2;  // 0 waiting, 1 file open, 2 first picture ready (or idle), -1 failed
  int loadError_ = 0;
};

}  // namespace tivra
