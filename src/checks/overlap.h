#pragma once
// The overlap check and its repairs over the whole table: equal starts, overlaps, inverted cues,
// the lengthening of cues under the minimum length, the short-cue statistics, and the repair of
// listed overlaps with one of three strategies. Results go to the document's problem list; the
// caller shows the returned messages (the window through the message dialog, tivra-cli as JSON).
// Values are integers in the document's time base: milliseconds in time mode, frame numbers in
// frame mode, so a frame-mode subtitle is checked and repaired in whole frames.
#include <QString>
#include <QStringList>

#include "model/interfaces.h"
#include "model/timecode.h"

namespace tivra {

class SubtitleDocument;

// The window never offers CBhiba together with a repair, nor CB5 or the step without one; here
// errorsOnly counts only without `repair`, minLength and bigStep only with it.
struct OverlapOptions {
  bool repair = false;      // RBV "Vizsgálat+javítás" (false: RbCsak "Csak vizsgálat")
  bool errorsOnly = false;  // CBhiba: count equal starts and inverted cues without listing them
  bool stats = false;       // CBstat: collect the short-cue statistics
  bool minLength = false;   // CB5: lengthen cues shorter than the minimum
  bool bigStep = false;     // RB010: step 10 ms / 5 frames (false: RB001, step 1)
};

// Text numbers of the list heading LHiba after the check and after the repair.
inline constexpr int kOverlapCheckHeading = 1029;   // "Az átfedés vizsgálatának eredménye"
inline constexpr int kOverlapRepairHeading = 1030;  // "Átfedés javítása"

// The three statistics counters, kept for BStat until the next run.
struct ShortCueStats {
  int zeroOrLess = 0;
  int veryShort = 0;  // 1-249 ms, 1-5 frames
  int short_ = 0;     // 250-499 ms, 6-9 frames
};

struct OverlapResult {
  int errors = 0;      // equal starts, inverted cues and repairs
  int overlaps = 0;    // check only: starts before the previous end
  int minLength = 0;   // minimum-length repairs
  bool changed = false;
  ShortCueStats stats;
  int heading = kOverlapCheckHeading;
};

// Runs the check with the given options. With `messages` the result message is shown (caption
// "Eredmény", kind info) and the modified state set as the window's check does; full formatting
// and the sort pass null and get no message. The heading LHiba becomes "Az átfedés vizsgálatának eredménye".
OverlapResult RunOverlapCheck(SubtitleDocument& doc, const OverlapOptions& options, Messages* messages,
                              Progress* progress = nullptr);

// The statistics message of BStat for the counters of the last run.
void ShowShortCueStats(const ShortCueStats& stats, TimingMode mode, Messages& messages);

enum class RepairStrategy { End /* RBb */, Middle /* RBko */, Start /* RBke */ };
// Bjavitas: repairs every overlap with a well-formed cue; returns the number repaired.
int RepairOverlaps(SubtitleDocument& doc, RepairStrategy strategy, Messages* messages,
                   Progress* progress = nullptr);

// The save path's check of one written cue against the one before it, as a check-only run
// lists it (equal starts, overlaps, inverted cues), appended to the problem list that the save
// is filling. Returns how many findings it listed for this row (0 or 1).
int CheckOverlapAtRow(SubtitleDocument& doc, int row);
// Hands CheckOverlapAtRow to the save path, so that a SubRip save with MIMentAt on lists what it
// meets. The editor and tivra-cli call it once at start.
void InstallSaveTimeOverlapCheck();

// The row a line of the problem list points at (double click), or 0 when the line names none.
// A number beyond the table gives the last row. `english` picks which leading word of a
// ". sor" sentence is dropped.
int RowOfProblemLine(const QString& line, int rowCount, bool english);

}  // namespace tivra
