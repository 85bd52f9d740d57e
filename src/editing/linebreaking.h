#pragma once
// Keeping lines within the threshold T and cues within two lines: the aggressive line breaking
// (rebreaking, splitting a cue into several with its time divided by the share of characters),
// the split of four-line cues, the halving of long one-line cues and the joining of short
// two-line cues. The text rules are plain functions so they can be tested on strings; the
// operations walk the subtitle and report through a BatchResult.
//
// Shares and split points are integers (p = 100·a div b, X = S + (E − S)·p div 100): a share of
// 29 % must give 29, never the 28 a binary fraction would truncate to.
#include <QString>
#include <QStringList>

#include "editing/batchpass.h"

namespace tivra {

// Balanced break of one line too long for T (T < L < 2T − 1): a "|" after the break mark or on
// the space nearest the middle; a whole-line font wrapper stays around both lines. False when no
// break was made. Never breaks inside markup.
bool BalancedBreak(QString& line, int threshold);
// Balanced rebreak of two or three lines already joined with spaces into one.
bool RebreakJoined(QString& text, int threshold);
// Split of a text in two at a mark or a space near the middle (within 54 − T characters); the
// leading space of the rest is dropped. False when there is no such place.
bool SplitAtMiddle(const QString& text, int threshold, QString* first, QString* rest);

// The point that divides [start, end] by the share a/b, with the 500 ms (10 frames) minimum of
// each side where the cue is long enough for it. Values in the document's unit.
qint64 DivisionPoint(qint64 start, qint64 end, qint64 a, qint64 b, bool frames);

// The rules of the three text commands; each returns 1 when it changed the text.
int HalveRule(QString& text);      // 38-72 characters without "|": one break near the middle
int JoinShortRule(QString& text);  // at most 36 characters, two lines, no dialogue: one line

// The commands over the whole subtitle. Aggressive line breaking and the split of four-line cues
// end with ClearUndo; halving and joining leave each stored text undoable.
BatchResult AggressiveLineBreak(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult SplitFourLineCues(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult HalveLongLines(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult JoinShortLines(SubtitleDocument& doc, Progress* progress = nullptr);

// Replaces every row of the table with `cues` in one pass (marks, show/hide list and counters
// recomputed once): the passes that insert cues build the new table beside the old one, because
// inserting into a table of 100 000 rows one cue at a time would move the rows behind each time.
void ReplaceAllCues(SubtitleDocument& doc, std::vector<Cue>&& cues);

}  // namespace tivra
