#pragma once
// Which cue belongs on screen for a playing position. The polling tick asks this every 10-20 ms,
// so the show/hide list is kept as integers (milliseconds in time mode, frames in frame mode)
// and refreshed only when the list changes; the tick itself reads a handful of entries and a
// full search is a binary search.
#include <QtGlobal>
#include <vector>

#include "model/showhide.h"
#include "model/timecode.h"

namespace tivra {

// The show/hide list as numbers. Row i (1-based) has start(i) and end(i); the values are in the
// unit of the position value: milliseconds in time mode, frame numbers in frame mode.
class CueTimes {
 public:
  // Refreshes the copy when the list or the mode changed since the last call.
  void Sync(const ShowHideList& list, TimingMode mode);
  // Fills the copy directly (tests, and callers that have numbers already).
  void Assign(std::vector<qint64> starts, std::vector<qint64> ends);

  int Count() const { return int(starts_.size()); }
  qint64 Start(int row) const { return starts_[size_t(row - 1)]; }
  qint64 End(int row) const { return ends_[size_t(row - 1)]; }

  // The first row i for which v < start(i) or start(i) <= v <= end(i); 0 when none qualifies.
  // Exact for any table, also unsorted or overlapping ones.
  int FirstRowFor(qint64 v) const;

 private:
  void BuildIndex();

  std::vector<qint64> starts_;
  std::vector<qint64> ends_;
  // reach_[i] = the largest "v still qualifies" bound among rows 1..i+1; never decreases, so the
  // first qualifying row is a lower_bound on it.
  std::vector<qint64> reach_;
  quint64 revision_ = ~quint64(0);
  int size_ = -1;
  TimingMode mode_ = TimingMode::Time;
};

// The position value the cue times are compared with: ms in time mode, Trunc(fps * ms / 1000) in
// frame mode.
qint64 CueCompareValue(qint64 ms, TimingMode mode, FrameRate rate);

// The display's follow state for one current cue: searching, shown or in the gap after it.
class CueTracker {
 public:
  enum class Action {
    None,     // nothing to draw or hide
    Hide,     // hide the texts (both windows)
    Show,     // draw `row`; `mark` says whether it counts as shown
  };
  struct Step {
    Action action = Action::None;
    int row = 0;
    bool mark = false;
    bool relocated = false;  // a full search ran (the texts are hidden by it)
  };

  void Reset() {
    current = 1;
    shown = false;
    gap = false;
  }
  // Finds the current cue for v (the texts are hidden first, so nothing counts as shown); keeps
  // the current cue when v lies after every cue.
  void LocateCue(const CueTimes& t, qint64 v);
  // One polling tick. `displayOff` is true while the user has switched the subtitle display off.
  Step CueStep(const CueTimes& t, qint64 v, bool displayOff);

  int current = 1;
  bool shown = false;
  bool gap = false;

 private:
  Step Advance(const CueTimes& t, qint64 v, bool displayOff);
};

}  // namespace tivra
