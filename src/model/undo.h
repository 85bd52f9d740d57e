#pragma once
// The undo command and the deletion journal. The table's change log can bring a deleted row
// back, but only as the last row; the journal remembers where each deleted row stood and what
// its texts were, so that undoing a deletion puts the rows back in place.
#include <QString>
#include <deque>

namespace tivra {

class Messages;
class SubtitleDocument;

struct DeletionEntry {
  int row = 0;    // the number the row had just before it was deleted
  QString text;   // its Szoveg
  int count = 1;  // how many rows the same operation deleted
  QString text2;  // its Szoveg2
};

// A stack of the most recent deletions. It keeps at most kCapacity entries: past that the oldest
// ones are dropped, so a long run of deletions never grows it without bound and the newest
// deletions (the ones undo reaches first) stay restorable.
class UndoJournal {
 public:
  static constexpr int kCapacity = 1000;

  // One entry per deleted row, pushed just before the row is deleted.
  void PushDeletion(int row, const QString& text, int count, const QString& text2);
  void Clear() { entries_.clear(); }
  bool IsEmpty() const { return entries_.empty(); }
  int Size() const { return int(entries_.size()); }
  const DeletionEntry& Newest() const { return entries_.back(); }
  DeletionEntry Pop();

 private:
  std::deque<DeletionEntry> entries_;
};

// Takes back the newest change of the table. An undone deletion puts all rows of that deletion
// back at their places and then clears both the change log and the journal. A restored row whose
// text differs from the journal is kept as restored and reported through `messages` (may be
// null) once at the end. Returns false when there was nothing to undo.
bool Undo(SubtitleDocument& doc, Messages* messages);

}  // namespace tivra
