#pragma once
// The one frame of the batch text operations: walk the cues, apply a rule to each text, store
// what changed, write the change log, enable saving. A rule is a plain function over one text, so
// it can be tested on strings and chained silently; the operations that delete cues use the
// sibling frame, which collects the rows first and deletes them in one pass.
#include <QStringList>
#include <functional>
#include <vector>

#include "editing/rowops.h"
#include "model/document.h"
#include "model/interfaces.h"

namespace tivra {

// What a pass did, for the result message, the list heading and tivra-cli.
struct BatchResult {
  int count = 0;     // the operation's own count (changes, rows or deletions, as its message says)
  int second = 0;    // the second counter where an operation keeps two
  int rows = 0;      // rows whose text was stored
  int deleted = 0;   // rows deleted
  int critical = 0;  // rows listed as critical
  bool changed = false;
  int heading = 0;        // text number of the list heading (0: the list is left alone)
  bool headingColon = false;  // the heading is the caption followed by ":"
  QStringList message;    // the result message's lines (empty: no message)
  bool showList = false;  // the list page is worth showing
  QString HeadingText() const;
};

// Changes one text; returns how many changes it made (0: the text is left as it was).
using TextRule = std::function<int(QString& text)>;

enum class LogKind { None, Change };

// Applies `rule` to the chosen text of every row, storing and (with LogKind::Change) listing each
// changed one. The list lines are appended to `list`; the caller hands them to the document.
BatchResult RunCueRule(SubtitleDocument& doc, TextColumn column, const TextRule& rule, LogKind log,
                       QStringList* list, Progress* progress = nullptr);

// The deleting frame: `decide` looks at a row (numbered as it stands after the deletions so far)
// and either keeps it or says to delete it, writing the list entries itself. The rows go in one
// pass at the end, then the show/hide list is rebuilt once.
using RowDecision = std::function<bool(const Cue& cue, int row, QStringList& list)>;
BatchResult RunDeleteRule(SubtitleDocument& doc, const RowDecision& decide, QStringList* list,
                          Progress* progress = nullptr);

// Shows a result on the message dialog ("Eredmény", info) when it has lines.
void ShowBatchResult(const BatchResult& result, Messages& messages);

}  // namespace tivra
