/*
 * Writes the video position into the current cue's start or end, after clamping negative positions
 * to 0 and converting them with PositionText in the document's timing mode and frame rate. Each
 * setter does nothing and reports failure when there are no rows or no current row.
 * SetEndAndNextStart also starts the next cue, appending one after the last row, and returns where
 * to seek. RowSeekTargetMs turns a row's start back into milliseconds, and EnsureShowHideEntry
 * rebuilds the show/hide list when a row's entry no longer matches its times.
 */
#include "timing/positiontiming.h"

#include "timing/videoposition.h"

namespace tivra {

namespace {
qint64 NonNegative(qint64 ms) { return ms < 0 ? 0 : ms; }
}  // namespace

bool SetStartFromPosition(SubtitleDocument& doc, qint64 positionMs, bool playing) {
  const int row = doc.currentRow();
  if (doc.rowCount() == 0 || row < 1) return false;
  qint64 ms = NonNegative(positionMs);
  // The reaction time is taken off only while playing in time mode, and only from positions above
  // kReactionMs, so the result stays positive and frame-mode starts are never moved.
  if (doc.timingMode() == TimingMode::Time && playing && ms > kReactionMs) ms -= kReactionMs;
  doc.SetTimes(row, PositionText(ms, doc.timingMode(), doc.frameRate()), doc.cds.Row(row).Befejezes);
  return true;
}

bool SetEndFromPosition(SubtitleDocument& doc, qint64 positionMs) {
  const int row = doc.currentRow();
  if (doc.rowCount() == 0 || row < 1) return false;
  const qint64 ms = NonNegative(positionMs);
  doc.SetTimes(row, doc.cds.Row(row).Kezdes, PositionText(ms, doc.timingMode(), doc.frameRate()));
  // Moving to the next row lets the next press time the following cue; on the last row the current
  // row stays.
  if (row < doc.rowCount()) doc.setCurrentRow(row + 1);
  return true;
}

EndAndNextResult SetEndAndNextStart(SubtitleDocument& doc, qint64 positionMs) {
  EndAndNextResult r;
  const int row = doc.currentRow();
  if (doc.rowCount() == 0 || row < 1) return r;
  const qint64 ms = NonNegative(positionMs);
  const TimingMode mode = doc.timingMode();
  const FrameRate fps = doc.frameRate();
  const bool gap = doc.options.MIbefkezd;
  const QString end = PositionText(ms, mode, fps);
  doc.SetTimes(row, doc.cds.Row(row).Kezdes, end);
  // With MIbefkezd on, the next start lies kNextStartGapMs after the end; otherwise it is the same
  // text as the end.
  const QString nextStart = gap ? PositionText(ms + kNextStartGapMs, mode, fps) : end;
  if (row == doc.rowCount()) {
    // The appended cue starts at ms or ms plus the gap and ends kNewCueMs after that start, so its
    // length is the same with or without the option.
    const qint64 newEnd = ms + kNewCueMs + (gap ? kNextStartGapMs : 0);
    r.nextRow = doc.AppendCue(nextStart, PositionText(newEnd, mode, fps), QString());
    r.appended = true;
    doc.SetSaveEnabled(true);
  } else {
    r.nextRow = row + 1;
    doc.SetTimes(r.nextRow, nextStart, doc.cds.Row(r.nextRow).Befejezes);
  }
  doc.setCurrentRow(r.nextRow);
  // The seek target always adds kNextStartGapMs, even when the option is off and the next start
  // equals the end.
  r.seekMs = ms + kNextStartGapMs;
  r.done = true;
  return r;
}

qint64 RowSeekTargetMs(const SubtitleDocument& doc, int row) {
  if (row < 1 || row > doc.rowCount()) return 0;
  const QString& start = doc.cds.Row(row).Kezdes;
  if (doc.timingMode() == TimingMode::Time) return TimeTextToMs(start);
  qint64 frames = 0;
  // A start that cannot be parsed counts as frame 0; an invalid frame rate gives 0 ms below.
  if (!FrameTextToInt(start, &frames)) frames = 0;
  const FrameRate rate = doc.frameRate();
  if (!rate.valid()) return 0;
  // The seek lands one millisecond past the converted frame time, because the frame comparison
  // truncates fps*ms/1000; if the conversion rounds down, this keeps the seek from counting as the
  // previous frame.
  return FramesToMs(frames, rate) + 1;
}

bool EnsureShowHideEntry(SubtitleDocument& doc, int row) {
  if (row < 1 || row > doc.rowCount()) return false;
  const Cue& c = doc.cds.Row(row);
  const RowNumbers want = RowTimesAsNumbers(c.Kezdes, c.Befejezes, doc.timingMode());
  // Size() includes the unused entry 0, so row is in the list only when it is below Size().
  if (row < doc.showHide.Size()) {
    const TShowHide& have = doc.showHide.At(row);
    if (have.Showstr() == want.show && have.Hidestr() == want.hide) return false;
  }
  // A mismatched or missing entry rebuilds the whole list rather than a single entry; true tells
  // the caller that a rebuild happened.
  doc.RebuildShowHideList();
  return true;
}

}  // namespace tivra
