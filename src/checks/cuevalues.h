#pragma once
// What the checks, the lists and the colour rule read from a cue: its times as integers of the
// document's time base (milliseconds in time mode, frame numbers in frame mode), the limits that
// depend on that base, and the character count of its reading time.
#include <QString>

#include "model/cuemetrics.h"
#include "model/timecode.h"

namespace tivra::checks {

// A time or frame text as a number. Time texts always read (a damaged one counts its digits);
// a frame text that is not a whole number cannot be compared and gives false.
inline bool ReadTime(const QString& text, TimingMode mode, qint64* value) {
  if (mode == TimingMode::Time) {
    *value = TimeTextToMs(text);
    return true;
  }
  return FrameTextToInt(text, value);
}

inline bool ReadTimes(const QString& start, const QString& end, TimingMode mode, qint64* s, qint64* e) {
  return ReadTime(start, mode, s) && ReadTime(end, mode, e);
}

// Half a second: 500 ms, or 10 frames.
inline qint64 MinimumLength(TimingMode mode) { return mode == TimingMode::Frame ? 10 : 500; }
// The short-cue limit: 800 ms, or 13 frames.
inline qint64 ShortLength(TimingMode mode) { return mode == TimingMode::Frame ? 13 : 800; }

// Characters of a text with its markup and its line separators "|" removed. Most texts carry no
// markup, and those are counted without building the visible text.
inline int ReadingChars(const QString& text) {
  if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('{')))
    return int(text.size() - text.count(QLatin1Char('|')));
  const QString visible = VisibleText(text);
  return int(visible.size() - visible.count(QLatin1Char('|')));
}

}  // namespace tivra::checks
