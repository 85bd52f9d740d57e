/*
 * Turns the show/hide list into integer start and end tables in the position's unit, and skips the
 * rebuild while the list revision, size and timing mode stay the same. BuildIndex adds a running
 * maximum, reach_, so that a full search for a position is one lower_bound. CueTracker keeps the
 * current row and the shown and gap flags across polling ticks. CueStep calls Advance, which
 * usually compares the position only with the current cue, the cue before it and the cue after it,
 * stepping forward one row during normal playback. After a jump, Advance falls back to LocateCue.
 */
#include "timing/cuelookup.h"

#include <algorithm>

namespace tivra {

namespace {

// When the strict parsers fail, the text is read as a decimal: frame mode truncates it toward
// zero, and time mode takes seconds times 1000, rounded so that an exact half goes to the even
// millisecond.
qint64 EntryValue(const QString& text, TimingMode mode) {
  qint64 v = 0;
  if (mode == TimingMode::Frame) {
    if (!FrameTextToInt(text, &v)) v = qint64(ParseDecimal(text));
  } else if (!SecondsTextToMs(text, &v)) {
    v = RoundHalfEven(ParseDecimal(text) * 1000.0);
  }
  return v;
}

}  // namespace

void CueTimes::Sync(const ShowHideList& list, TimingMode mode) {
  if (list.Revision() == revision_ && list.Size() == size_ && mode == mode_) return;
  revision_ = list.Revision();
  size_ = list.Size();
  mode_ = mode;
  // Entry 0 of the list is not used: entries 1..Size()-1 land at indexes 0..n-1, and a list of
  // size 0 or 1 gives empty tables.
  const int n = list.Size() - 1;
  starts_.assign(size_t(std::max(n, 0)), 0);
  ends_.assign(size_t(std::max(n, 0)), 0);
  for (int i = 1; i <= n; ++i) {
    const TShowHide& e = list.At(i);
    // Entries that already hold milliseconds are taken as they are only in time mode; frame mode
    // always parses the texts.
    if (e.InMs() && mode == TimingMode::Time) {
      starts_[size_t(i - 1)] = e.ShowMs();
      ends_[size_t(i - 1)] = e.HideMs();
    } else {
      starts_[size_t(i - 1)] = EntryValue(e.Showstr(), mode);
      ends_[size_t(i - 1)] = EntryValue(e.Hidestr(), mode);
    }
  }
  BuildIndex();
}

void CueTimes::Assign(std::vector<qint64> starts, std::vector<qint64> ends) {
  starts_ = std::move(starts);
  ends_ = std::move(ends);
  // Missing ends become 0 and extra ends are dropped, so both tables always have the same length.
  ends_.resize(starts_.size(), 0);
  // These values can never match a real list, so the next Sync always rebuilds from the list.
  revision_ = ~quint64(0);
  size_ = -1;
  BuildIndex();
}

void CueTimes::BuildIndex() {
  reach_.resize(starts_.size());
  qint64 best = std::numeric_limits<qint64>::min();
  for (size_t i = 0; i < starts_.size(); ++i) {
    // The values are integers, so "v < start" is "v <= start - 1".
    best = std::max(best, std::max(starts_[i] - 1, ends_[i]));
    reach_[i] = best;
  }
}

int CueTimes::FirstRowFor(qint64 v) const {
  const auto it = std::lower_bound(reach_.begin(), reach_.end(), v);
  if (it == reach_.end()) return 0;
  return int(it - reach_.begin()) + 1;
}

qint64 CueCompareValue(qint64 ms, TimingMode mode, FrameRate rate) {
  if (mode == TimingMode::Time) return ms;
  return MsToFrames(ms, rate);
}

void CueTracker::LocateCue(const CueTimes& t, qint64 v) {
  shown = false;  // the search starts from hidden texts
  if (t.Count() == 0) return;
  // A position at or before the first start needs no search: row 1 is the next cue to come.
  if (v <= t.Start(1)) {
    current = 1;
    return;
  }
  const int row = t.FirstRowFor(v);
  if (row > 0) current = row;
}

CueTracker::Step CueTracker::CueStep(const CueTimes& t, qint64 v, bool displayOff) {
  Step step = Advance(t, v, displayOff);
  // Hiding the texts always ends "cue shown", so the next cue is drawn when its time comes.
  if (step.action == Action::Hide) shown = false;
  return step;
}

CueTracker::Step CueTracker::Advance(const CueTimes& t, qint64 v, bool displayOff) {
  Step step;
  const int n = t.Count();
  if (n == 0) return step;
  // The table may have shrunk since the last tick, so current is clamped into 1..n before any
  // entry is read.
  if (current > n) current = n;
  if (current < 1) current = 1;
  const int c = current;
  const qint64 S = t.Start(c), E = t.End(c);
  const qint64 Ep = c > 1 ? t.End(c - 1) : 0;
  // Past the last cue "next" is a point just after its end; with integer values one unit.
  const qint64 Sn = c < n ? t.Start(c + 1) : t.End(n) + 1;
  const qint64 En = c < n ? t.End(c + 1) : t.End(n) + 1;
  // A full search replaces the single-row step after a jump; the texts are hidden and the row
  // found is reported.
  auto relocate = [&] {
    LocateCue(t, v);
    step.action = Action::Hide;
    step.relocated = true;
    step.row = current;
  };

  // Past the last end, the texts are hidden and the gap flag is cleared, whatever the current row
  // is.
  if (v > t.End(n)) {
    gap = false;
    step.action = Action::Hide;
    return step;
  }
  if (gap) {
    if (S <= v && v <= E) {
      // Entering the current cue only leaves the gap; the next tick then takes the not-shown path
      // below and draws the cue.
      gap = false;
    } else if (c < 2 || c >= n) {
      // At the first or last cue there is no usable neighbour pair; only row 1, passed both at its
      // end and at the next start, triggers a search.
      if (c == 1 && v > E && v > Sn) relocate();
      else step.action = Action::Hide;
    } else if (v >= Sn) {
      gap = false;
      // Normal playback reached the next start, so the row moves on by one and is drawn on a later
      // tick.
      current = c + 1;
    } else if (v < Ep) {
      relocate();
    } else {
      step.action = Action::Hide;
    }
    return step;
  }
  if (shown) {
    if (displayOff) shown = false;
    // Passing the next cue's end as well means the position jumped forward past it, so only a
    // search can find the row.
    if (v > E && v >= Sn && v > En) {
      relocate();
    } else if (v > E && v >= Sn) {
      // The next cue is drawn at once, without a gap tick; mark is false and shown stays set.
      current = c + 1;
      if (current > n) {
        step.action = Action::Hide;
      } else if (!displayOff) {
        step.action = Action::Show;
        step.row = current;
        step.mark = false;
      }
      gap = false;
    } else if (E < v && v < Sn) {
      gap = true;
      step.action = Action::Hide;
    } else if (v < S) {
      relocate();
    }
    return step;
  }
  // Here the end is exclusive, while the gap test above is inclusive. Outside the cue, a position
  // between the previous end and this end only waits in the gap; anywhere else a search is needed.
  if (v < S || v >= E) {
    if (c < 2 || (Ep <= v && v <= E)) gap = true;
    else relocate();
    return step;
  }
  // For example, with cue 2 at 1000..2000 and v=1500 while the display is on, row 2 is drawn and
  // marked as shown.
  if (!displayOff) {
    shown = true;
    step.action = Action::Show;
    step.row = c;
    step.mark = true;
  }
  return step;
}

}  // namespace tivra
