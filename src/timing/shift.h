#pragma once
// The timing tools that change many cues at once: the quick shift of the whole subtitle, the
// shift from a row walking up or down, the two-point stretch, rounding to 100 ms, the two
// lengthening repairs and the sort by start time. Values are integers in the document's unit
// (milliseconds in time mode, frames in frame mode); ratios are applied in integers with one
// rounding rule, so no result depends on the machine's floating point.
#include <QString>
#include <QStringList>
#include <optional>

#include "model/interfaces.h"
#include "model/timecode.h"

namespace tivra {

class SubtitleDocument;

// A stored start or end in the document's unit: TimeTextToMs in time mode, the integer of the
// field in frame mode (0 when it is not one).
qint64 ModeValue(const QString& text, TimingMode mode);
// A shifted value written back: time mode through MsToModeText (below 0 "00:00:00,000", past a day
// "24:00:00,000"); frame mode below 0 "0", and "999999" once the number needs seven characters.
QString ShiftedText(qint64 value, TimingMode mode);

// The amount check of a shift box (frame mode: message pairs 17 and 18; time mode: CheckTimeText
// with pairs 6 to 9). Returns 0 or the message pair; *value gets the amount.
int CheckShiftAmount(const QString& text, TimingMode mode, qint64* value);
// Shows a message pair with its caption and kind ("Hiba!"/"hiba" or "Figyelem!"/"info").
void ShowPair(Messages* messages, int pair);

// Quick shift: start and end of every cue move by `amount` (signed). Ends with ClearUndo.
void ShiftAll(SubtitleDocument& doc, qint64 amount, Progress* progress = nullptr);

// Shift from a row: the walk starts at `row` and goes up or down; `count` rows (0: to the edge of
// the table); `start`/`end` pick the values that move. Ends with ClearUndo. Returns the rows walked.
struct RowShift {
  int row = 1;
  bool up = false;
  int count = 0;
  bool start = true;
  bool end = true;
  qint64 amount = 0;
};
int ShiftFromRow(SubtitleDocument& doc, const RowShift& shift, Progress* progress = nullptr);
// The extent check of the shift tab with RB4 (message pairs 61 and 62): 0 when `last` may be used.
int CheckShiftExtent(int currentRow, int rowCount, bool up, int last);

// The two-point stretch over rows first..last: the pass "elso" moves the first start to
// `firstStart`, then the pass "utolso" the last start to `lastStart`; a pass runs only when its
// value differs from the stored start. One change-log entry per changed row.
struct Stretch {
  int first = 1;
  int last = 0;  // 0: the last row
  std::optional<qint64> firstStart;
  std::optional<qint64> lastStart;
  bool keepDurations = false;  // CBkulonbseg
};
enum class StretchOutcome { Done, Unchanged, SameValues /* pair 68 */, FirstLater /* pair 69 */, NoSpan /* pair 68 */ };
// The message pair of a refusal, 0 for Done and Unchanged.
int StretchMessagePair(StretchOutcome outcome);
StretchOutcome StretchTimes(SubtitleDocument& doc, const Stretch& stretch);

// Rounding to 100 ms, half to even (time mode). Returns the rows changed.
int RoundTimes(SubtitleDocument& doc);

// The lengthening repairs. With `messages` the result message is shown; they fill the problem
// list and its heading number. Return the count of the message.
struct LengthenResult {
  int count = 0;
  int heading = 0;  // text number of LHiba
};
LengthenResult LengthenToHalfSecond(SubtitleDocument& doc, Messages* messages, Progress* progress = nullptr);
LengthenResult LengthenToThreeQuarters(SubtitleDocument& doc, Messages* messages, Progress* progress = nullptr);

// Sort by start time, in memory and stable; then the check-only overlap run with CBhiba and its
// message. Ends with ClearUndo. Returns the overlaps found.
int SortByStart(SubtitleDocument& doc, Messages* messages);

// Split in two at `row` (2..rowCount): rows before it go to the first file, the rest to the second
// with every value reduced by start(row) - newStart.
struct SplitNames {
  QString first, second;  // full paths, empty when the subtitle has no folder
};
SplitNames SplitFileNames(const SubtitleDocument& doc);
// File images of the two parts in the subtitle's encoding.
struct SplitFiles {
  QByteArray first, second;
};
SplitFiles BuildSplitFiles(const SubtitleDocument& doc, int row, qint64 newStart);

// Join: the cues of `second` appended after those of `doc`, shifted so that the second part starts
// at `secondStart` (clamped at 0). Returns the rows appended.
int AppendJoinedPart(SubtitleDocument& doc, const SubtitleDocument& second, qint64 secondStart);

}  // namespace tivra
