#pragma once
// The basic-error formatting: a table of small typographic repairs (stray spaces before marks,
// broken ellipses, curly quotes, italics tags, one-letter words at a line end, common Hungarian
// misspellings) applied to every main text until none of them fires, and the deletion of cues
// whose text is markup or noise only.
#include <QString>
#include <vector>

#include "editing/batchpass.h"

namespace tivra {

struct BasicErrorOutcome {
  int changes = 0;        // rule firings
  bool deleteCue = false;  // the text is one of the noise texts, or a script block emptied it
  // Text before and after each firing, for the change log.
  std::vector<std::pair<QString, QString>> steps;
};

// Runs the rules over one text until a whole pass changes nothing. The rules marked Hungarian in
// the table apply only with `hungarian` (the interface language).
BasicErrorOutcome BasicErrorRules(QString& text, bool hungarian);

// The command over the whole subtitle; ends with ClearUndo. The Hungarian rules follow the
// interface language.
BatchResult FormatBasicErrors(SubtitleDocument& doc, Progress* progress = nullptr);

}  // namespace tivra
