/*
 * Converts player positions in milliseconds to bar positions in frames and back, and maps pixels
 * to bar positions. It formats the position label and the table text in time or frame mode. It
 * also picks an aspect item for a picture size and centres a picture of a given ratio in a
 * container. The only stored data is the constant rate table.
 */
#include "timing/videoposition.h"

#include <algorithm>
#include <iterator>

namespace tivra {

namespace {
const QString kSlash = QStringLiteral(" / ");
}

QString PositionLabel(qint64 ms, qint64 durationMs, qint64 frameCount, TimingMode mode, FrameRate rate) {
  if (durationMs <= 0) return EmptyPositionLabel(mode);
  if (mode == TimingMode::Frame) return QString::number(MsToFrames(ms, rate)) + kSlash + QString::number(frameCount);
  return MsToTimeText(ms) + kSlash + MsToTimeText(durationMs);
}

QString EmptyPositionLabel(TimingMode mode) {
  return mode == TimingMode::Frame ? QStringLiteral("0 / 0") : kZeroTime + kSlash + kZeroTime;
}

QString LoadedPositionLabel(qint64 durationMs, qint64 frameCount, TimingMode mode) {
  if (mode == TimingMode::Frame) return QStringLiteral("0") + kSlash + QString::number(frameCount);
  return kZeroTime + kSlash + MsToTimeText(durationMs);
}

qint64 BarPositionForMs(qint64 ms, qint64 durationMs, qint64 frameCount) {
  if (durationMs <= 0 || frameCount <= 0) return 0;
  // Example: 30,000 ms of a 60,000 ms video with 1,500 frames is bar position 750.
  return MulDivRound(ms, frameCount, durationMs);
}

qint64 MsForBarPosition(qint64 position, qint64 durationMs, qint64 frameCount) {
  if (frameCount <= 0) return 0;
  return MulDivRound(position, durationMs, frameCount);
}

qint64 BarPositionAtX(int x, int barWidth, qint64 minimum, qint64 maximum) {
  const int groove = barWidth - 22;
  if (groove <= 0) return minimum;
  // Round((x - 11) / groove × (max - min) + min) over one denominator: the minimum is inside the
  // rounding, where it decides which way a tie goes.
  const qint64 p = MulDivRound(qint64(x - 11) * (maximum - minimum) + minimum * groove, 1, groove);
  return std::clamp(p, minimum, maximum);
}

// Truncated and at least 1: 23.976 fps gives 1438.
qint64 FramesPerMinute(double fps) { return std::max<qint64>(1, Trunc(fps * 60.0)); }

bool EndOfVideoReached(qint64 ms, qint64 durationMs) { return durationMs > 0 && ms >= durationMs - kEndGuardMs; }

int AspectForPictureSize(int width, int height) {
  if (width <= 0 || height <= 0) return kAspect43;
  // The ratio in thousandths, truncated, so the bounds below compare exactly.
  const qint64 r = qint64(width) * 1000 / height;
  if (r <= 1333) return kAspect43;
  // 1920x1080 gives 1777 and 720x576 gives 1250, which is 4:3. A 2:1 picture, 2000, is below 2099
  // and gets 18.5:1.
  if (r == 1777) return kAspect169;
  if (r == 1850) return kAspect1851;
  if (r >= 2350) return kAspect2351;
  if (r < 1777) return r < 1554 ? kAspect43 : kAspect169;
  if (r < 1850) return r * 10 < 18125 ? kAspect169 : kAspect1851;
  return r < 2099 ? kAspect1851 : kAspect2351;
}

QRect FitPicture(int mode, int W, int H, int containerTop, int videoWidth, int videoHeight) {
  double a = 4, b = 3;
  switch (mode) {
    case kAspect169: a = 16; b = 9; break;
    case kAspect1851: a = 18.5; b = 10; break;
    case kAspect2351: a = 23.5; b = 10; break;
    case kAspectOriginal:
      if (videoWidth > 0 && videoHeight > 0) {
        // The video's ratio is truncated to hundredths over 10: 1920x1080 gives 17.7:10.
        a = double(Trunc(double(videoWidth) / double(videoHeight) * 100.0)) / 10.0;
        b = 10;
      }
      break;
    default: break;
  }
  qint64 w = W, h = H;
  const qint64 fullHeight = RoundHalfEven(double(W) / a * b);
  // A container too short for the full width keeps its height and narrows the picture. Otherwise
  // the width is kept and the height is one less than the ratio gives: 800x600 at 16:9 gives
  // 800x449, with the top 76 below containerTop.
  if (H < fullHeight) w = RoundHalfEven(double(H) / b * a);
  else h = fullHeight - 1;
  const qint64 left = RoundHalfEven(double(W - w) / 2.0);
  const qint64 top = RoundHalfEven(double(H - h) / 2.0) + containerTop;
  return QRect(int(left), int(top), int(w), int(h));
}

const RateItem* RateItems(int* count) {
  static const RateItem items[] = {
      {"MI10", 10, 0.1},   {"MI25", 25, 0.25},   {"MI50", 50, 0.5},   {"MI75", 75, 0.75},  {"MI100", 100, 1.0},
      {"MI125", 125, 1.25}, {"MI150", 150, 1.5}, {"MI175", 175, 1.75}, {"MI200", 200, 2.0},
  };
  *count = int(std::size(items));
  return items;
}

QString PositionText(qint64 ms, TimingMode mode, FrameRate rate) {
  if (ms < 0) ms = 0;
  if (mode == TimingMode::Frame) return QString::number(MsToFrames(ms, rate));
  return MsToTimeText(ms);
}

}  // namespace tivra
