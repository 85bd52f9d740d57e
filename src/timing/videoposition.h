#pragma once
// The arithmetic around a playing video that needs no player: the position label, the position
// bar in frames, the end-of-video rule, the aspect choice and fitting, and the playback rates.
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "model/timecode.h"

namespace tivra {

// The position label IdoFrame: "hh:mm:ss,zzz / <duration text>" in time mode,
// "<frame> / <frame count>" in frame mode.
QString PositionLabel(qint64 ms, qint64 durationMs, qint64 frameCount, TimingMode mode, FrameRate rate);
// The label before a video is playing.
QString EmptyPositionLabel(TimingMode mode);
// The label right after a load: position 0 and the length.
QString LoadedPositionLabel(qint64 durationMs, qint64 frameCount, TimingMode mode);

// Bar1 works in frames: 0 .. frame count. Both directions round half to even, exactly.
qint64 BarPositionForMs(qint64 ms, qint64 durationMs, qint64 frameCount);
qint64 MsForBarPosition(qint64 position, qint64 durationMs, qint64 frameCount);
// Bar position under a point x pixels from the bar's left edge; the groove leaves 11 pixels at each
// end for the thumb.
qint64 BarPositionAtX(int x, int barWidth, qint64 minimum, qint64 maximum);
// Frames per minute, the page size and tick spacing of the bar.
qint64 FramesPerMinute(double fps);

// The video stops and rewinds once the position is within 200 ms of the end.
inline constexpr qint64 kEndGuardMs = 200;
bool EndOfVideoReached(qint64 ms, qint64 durationMs);

// Aspect modes: 0 auto, 1 the video's own ratio, 43, 169, 1851, 2351.
enum AspectMode { kAspectAuto = 0, kAspectOriginal = 1, kAspect43 = 43, kAspect169 = 169, kAspect1851 = 1851,
                  kAspect2351 = 2351 };
// The aspect item picked for a picture size when the mode is not "own ratio".
int AspectForPictureSize(int width, int height);
// Bounds of the picture panel inside a container of W x H whose top is containerTop.
QRect FitPicture(int mode, int containerWidth, int containerHeight, int containerTop, int videoWidth,
                 int videoHeight);

// Playback rate items: "10%" .. "200%" and the factor each stands for.
struct RateItem {
  const char* name;  // MI10 .. MI200
  int percent;
  double factor;
};
const RateItem* RateItems(int* count);

// Writing a player position into the table (timing from the video): time text of the
// milliseconds, or the frame number Trunc(fps * ms / 1000).
QString PositionText(qint64 ms, TimingMode mode, FrameRate rate);

}  // namespace tivra
