#pragma once
// Finding cues by their text, replacing text across the subtitle and jumping to a cue number or a
// time. Texts are searched in their stored form ("|" between lines). The text rules are plain
// functions over one string; the operations walk the table and report through Messages the way
// the search places of the editor do, so the window and tivra-cli share them.
#include <QString>
#include <QStringList>

#include "editing/batchpass.h"
#include "editing/rowops.h"
#include "model/document.h"
#include "model/interfaces.h"

namespace tivra {

// Only A-Z change: accented capitals stay as they are.
QString AsciiLower(QString text);
// The quick search's folding of the Hungarian accented capitals (after AsciiLower).
QString FoldAccents(QString text);
// The 70 letters of the whole-word test (a-z, the Hungarian accented letters, and their capitals).
bool IsWordLetter(QChar c);
// Whether the occurrence at 0-based `at` of a needle of `length` characters stands as a whole word.
bool IsWholeWord(const QString& text, qsizetype at, qsizetype length);

// The options of one search place.
struct MatchRule {
  bool caseSensitive = false;
  bool wholeWord = false;
  bool ignoreBreaks = false;  // every "|" counts as a space
  bool atStart = false;       // only an occurrence at the very beginning counts
};

// The 0-based position of the first occurrence of `needle` in `text` at or after `from`, when
// that occurrence satisfies the rule; -1 otherwise. A later occurrence is never looked at: a text
// whose first occurrence fails the rule does not match. An empty needle matches nothing.
qsizetype MatchPosition(const QString& text, const QString& needle, const MatchRule& rule, qsizetype from = 0);
// The quick search: case-insensitive with the accented capitals folded too.
qsizetype QuickMatchPosition(const QString& text, const QString& needle, bool ignoreBreaks);

// The first row after `from` (before it with `back`) whose text of `column` holds the needle under
// the rule; 0 when none. `from` may be 0 (before the first row) or rowCount()+1.
int FindRow(const SubtitleDocument& doc, TextColumn column, const QString& needle, const MatchRule& rule, int from,
            bool back);
// "Nincs (több) ilyen:" with the needle.
void ShowNoMoreFound(Messages& messages, const QString& needle);

// ---- The editor's search commands: each moves the current row or shows why it did not. -----

struct QuickSearchResult {
  int row = 0;            // the row found (0: none)
  qsizetype select = -1;  // where the needle stands in the stored text (0-based; -1: nowhere)
  qsizetype length = 0;
};
// The quick search box: from the row after the current one to the last.
QuickSearchResult QuickSearch(SubtitleDocument& doc, const QString& needle, bool ignoreBreaks, Messages& messages);

// The search tab: from the next row down, or with `back` from the previous row up.
int TabSearch(SubtitleDocument& doc, TextColumn column, const QString& needle, const MatchRule& rule, bool back,
              Messages& messages);

// The list search: every matching row into the problem list; returns the number of rows found.
// The current row stays; the caller opens the list and shows the closing message (ShowListSearchDone).
int ListSearch(SubtitleDocument& doc, TextColumn column, const QString& needle, const MatchRule& rule,
               QList<int>* rows = nullptr);
void ShowListSearchDone(Messages& messages);
inline constexpr int kListSearchHeading = 1027;  // "Listás keresés eredménye:"
inline constexpr int kReplaceHeading = 1028;     // "Keresés és csere végeredménye"

// The replace tab. The message pair that refuses the two texts (57 empty, 58 identical), or 0.
int ReplaceRefusal(const QString& find, const QString& with);
void ShowReplaceRefusal(int pair, Messages& messages);
// Find: the first row after the current one that matches; moves there, or says nothing was found.
int ReplaceFind(SubtitleDocument& doc, TextColumn column, const QString& find, const MatchRule& rule,
                Messages& messages);
// Replaces the first occurrence (compared in lower case) in the row's text; false when there is none.
bool ReplaceOne(SubtitleDocument& doc, TextColumn column, int row, const QString& find, const QString& with);
// Replace all, with one change-log entry per replacement in the problem list. Every search of a
// text starts after the text the previous replacement put in, so the pass ends whatever the two
// texts are. The result carries the count, the heading and the message.
BatchResult ReplaceAll(SubtitleDocument& doc, TextColumn column, const QString& find, const QString& with,
                       const MatchRule& rule, Progress* progress = nullptr);

// ---- Jumps ---------------------------------------------------------------------------------

// The row a cue-number box asks for: n itself, the last row past the end, the first for 0;
// 0 when the text is not a number or the table is empty.
int RowForNumber(const SubtitleDocument& doc, const QString& text);
// The row whose start equals `value`, else the last row starting before it (the first row when
// it lies before every cue). Time mode compares time texts, frame mode frame numbers.
int RowForTime(const SubtitleDocument& doc, const QString& value);

}  // namespace tivra
