#pragma once
// The clean-up operations of the Műveletek menu: each a rule over one stored text ("|" between
// lines) and an operation that runs it over the subtitle through the batch frame.
#include <QString>
#include <vector>

#include "editing/batchpass.h"

namespace tivra {

// Rules; each returns how many changes it made.
int LtoIRule(QString& text);
int RemoveAccentsRule(QString& text);
int LowerCaseRule(QString& text);
int UpperCaseRule(QString& text);
int NoSpaceBeforeMarksRule(QString& text);
int SpaceAfterMarksRule(QString& text);
int SpaceAfterDashRule(QString& text);
struct DashCounts {
  int first = 0;   // line-initial dashes and single-dash fixes
  int second = 0;  // dashes moved from a line end to the next line
};
DashCounts DashProblemsRule(QString& text);
int MusicNoteRule(QString& text);
// The three steps of the stray line-break removal; `reasons` gets the text number of each that fired.
int StrayBreaksRule(QString& text, std::vector<int>* reasons = nullptr);
int RemoveFormattingRule(QString& text);

// The operations over the whole subtitle. The result carries the message and the heading; the
// list lines are set on the document in one go.
BatchResult LtoI(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult RemoveAccents(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult LowerCase(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult NoSpaceBeforeMarks(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult SpaceAfterMarks(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult SpaceAfterDash(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult DashProblems(SubtitleDocument& doc, TextColumn column, Progress* progress = nullptr);
BatchResult MusicNoteToStar(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult DeleteDuplicates(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult DeleteStrayBreaks(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult DeleteEmptyCues(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult ClearAllTexts(SubtitleDocument& doc, Progress* progress = nullptr);
BatchResult RemoveAllFormatting(SubtitleDocument& doc, Progress* progress = nullptr);
// The current cue's text in upper case (main through the cue-text store, second directly).
bool UpperCaseCue(SubtitleDocument& doc, int row, TextColumn column);

}  // namespace tivra
