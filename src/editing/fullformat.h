#pragma once
// Full formatting: the one-command repair of a whole subtitle. It chains the clean-up, the
// sound-word removal, the basic-error formatting, the dash repair, the aggressive line breaking,
// the joining of short lines, the overlap repair and the lengthening of short cues in a fixed
// order, silently, and leaves the change logs of the text steps in the problem list.
#include "checks/overlap.h"
#include "editing/batchpass.h"
#include "editing/rowops.h"

namespace tivra {

// What the run takes from the editor's other controls.
struct FullFormatOptions {
  TextColumn dashColumn = TextColumn::Main;  // the grid's selected column, as the dash repair uses it
  bool bigStep = false;                      // the overlap repair's step (10 ms / 5 frames)
};

// Runs the sequence; ends with ClearUndo and the heading "Teljes formázás". No message.
BatchResult FullFormatting(SubtitleDocument& doc, const FullFormatOptions& options, Progress* progress = nullptr);

}  // namespace tivra
