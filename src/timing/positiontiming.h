#pragma once
// Timing from the video: the playing position becomes the start or the end of the current cue.
// Every write goes through the document, so each one is an undoable change of the table.
#include <QtGlobal>

#include "model/document.h"

namespace tivra {

// A start set while the video plays lands this much earlier, to make up for the reaction time.
inline constexpr qint64 kReactionMs = 100;
// "+ 0.010 mp": the gap between an end and the next start, and the seek after that command.
inline constexpr qint64 kNextStartGapMs = 10;
inline constexpr qint64 kNewCueMs = 2000;

// Set start: writes the position into Kezdes of the current row. `playing` is the player's polling
// flag; in time mode a start set during playback beyond 0,1 s is moved 100 ms earlier. False when
// the table has no rows.
bool SetStartFromPosition(SubtitleDocument& doc, qint64 positionMs, bool playing);

// Set end: writes the position into Befejezes of the current row, then moves to the next row.
bool SetEndFromPosition(SubtitleDocument& doc, qint64 positionMs);

// Set end and next start: ends the current row at the position and starts the next one (a new row
// when the current one is the last). The caller seeks the video to seekMs.
struct EndAndNextResult {
  bool done = false;
  int nextRow = 0;
  bool appended = false;
  qint64 seekMs = 0;
};
EndAndNextResult SetEndAndNextStart(SubtitleDocument& doc, qint64 positionMs);

// Where the video goes for a row: its start, or one millisecond into its start frame.
qint64 RowSeekTargetMs(const SubtitleDocument& doc, int row);

// Rebuilds the show/hide list when the row's entry no longer matches its times; true when it did.
bool EnsureShowHideEntry(SubtitleDocument& doc, int row);

}  // namespace tivra
