#pragma once
// Removal of speaker labels («JOHN: …») and sound descriptions («(door slams)», «[music]») from
// cue texts: the basic rule set and the extra one.
#include <QString>

#include "editing/batchpass.h"

namespace tivra {

enum class SoundOutcome { None, Modified, Delete, Critical };

// One cue's text through the rules until none fires. `dashEnd` is set when a removal left a
// trailing "|-" (and took it away).
SoundOutcome SoundWordRule(QString& text, bool extra, bool* dashEnd);

// The commands over the whole subtitle; with `withMessages` off only the table and the list change
// (full formatting runs the basic set this way). Both clear the undo controls afterwards.
BatchResult RemoveSoundWords(SubtitleDocument& doc, bool extra, bool withMessages = true,
                             Progress* progress = nullptr);

}  // namespace tivra
