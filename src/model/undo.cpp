#include "model/undo.h"

#include <algorithm>

#include "model/document.h"
#include "model/interfaces.h"
#include "model/texts.h"

namespace tivra {

namespace {
constexpr int kUndoErrorPair = 67;  // "A visszavonás során hiba lépett fel!" / "Ellenőrizze le a sor(oroka)t!"
constexpr int kErrorCaption = 1;    // "Hiba!"

// Moves the restored row at `pos` (rows of an undone deletion come back at the end of the table)
// to the place the journal remembers and gives it the journal's texts. True when its text
// differed from the journal's.
bool PlaceRestoredRow(SubtitleDocument& doc, int pos, const DeletionEntry& entry) {
  SubtitleTable& t = doc.cds;
  Cue cue = t.Row(pos);
  const bool differs = cue.Szoveg != entry.text;
  cue.Szoveg = entry.text;
  if (doc.secondLoaded) cue.Szoveg2 = entry.text2;
  int row = pos;
  if (doc.rowCount() == entry.row) {
    t.Update(pos, cue);
    doc.NotifyRowChange('E', pos);
  } else {
    doc.NotifyRowChange('D', pos);
    t.Remove(pos);
    row = std::clamp(entry.row, 1, doc.rowCount() + 1);
    t.Insert(row, cue);
    doc.NotifyRowChange('I', row);
  }
  if (differs) doc.UpdateRowMarks(row);
  return differs;
}
}  // namespace

void UndoJournal::PushDeletion(int row, const QString& text, int count, const QString& text2) {
  if (int(entries_.size()) >= kCapacity) entries_.pop_front();
  entries_.push_back(DeletionEntry{row, text, count, text2});
}

DeletionEntry UndoJournal::Pop() {
  DeletionEntry e = std::move(entries_.back());
  entries_.pop_back();
  return e;
}

bool Undo(SubtitleDocument& doc, Messages* messages) {
  SubtitleTable& t = doc.cds;
  if (t.ChangeCount() == 0) {
    doc.ClearUndo();  // nothing left: the controls go off
    return false;
  }
  bool mismatch = false;
  {
    FreezeScope freeze(t);
    const int rowsBefore = doc.rowCount();
    const bool listInStep = !doc.showHide.Stale() && doc.showHide.Size() == rowsBefore + 1;

    const int logBefore = t.ChangeCount();
    while (t.ChangeCount() >= logBefore && doc.RevertLastChange()) {
    }

    if (doc.rowCount() > rowsBefore) {
      // A deletion came back. All rows of that operation are restored together; only deletions
      // are taken back here, so a journal that does not match the log cannot undo other edits.
      UndoJournal& journal = doc.deletionJournal;
      const int n = journal.IsEmpty() ? 1 : std::max(1, journal.Newest().count);
      for (int i = 1; i < n && t.ChangeCount() > 0 && t.LastChange().kind == SubtitleTable::Change::Delete; ++i)
        doc.RevertLastChange();
      const int restored = doc.rowCount() - rowsBefore;
      for (int k = 1; k <= restored; ++k) {
        if (journal.IsEmpty()) {
          // Nothing says where these rows stood: they stay at the end, and the user is told.
          mismatch = true;
          break;
        }
        if (PlaceRestoredRow(doc, rowsBefore + k, journal.Newest())) mismatch = true;
        journal.Pop();
      }
      doc.ClearUndo();
      doc.ClearDeletionJournal();
    }

    // Each revert kept the show/hide list in step, so a full rebuild is needed only when the list
    // was out of step to begin with or ended up so.
    if (!listInStep || doc.showHide.Stale() || doc.showHide.Size() != doc.rowCount() + 1)
      doc.RebuildShowHideList();
    if (t.ChangeCount() == 0) doc.ClearUndo();
    else Q_EMIT doc.saveStateChanged();
  }
  if (mismatch && messages)
    messages->ShowLines(MessageCaption(kErrorCaption), MessageKind::Error, MessagePairLine1(kUndoErrorPair),
                        MessagePairLine2(kUndoErrorPair));
  return true;
}

}  // namespace tivra
