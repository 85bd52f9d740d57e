/*
 * Keeps a subtitle's cues as a vector of rows, records posted edits in a change log that
 * RevertLastChange pops newest first, and tells observers of each change. When observed and not
 * frozen, structural changes are bracketed with Begin/End calls; otherwise most of them only set
 * dirtyWhileFrozen_, which the outermost Unfreeze turns into one reset. Mutators also advance the
 * main and second edit counters, so each subtitle's modified state is judged on its own. Row
 * numbers taken and returned are 1-based.
 */
#include "model/subtitletable.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tivra {

const QString& FieldOf(const Cue& cue, Field f) {
  switch (f) {
    case Field::Kezdes: return cue.Kezdes;
    case Field::Befejezes: return cue.Befejezes;
    case Field::Szoveg: return cue.Szoveg;
    case Field::Szoveg2: return cue.Szoveg2;
    case Field::sor3: return cue.sor3;
    case Field::betu38: return cue.betu38;
    case Field::Duration: return cue.Duration;
    case Field::Pause: return cue.Pause;
  }
  // Reached only for a value outside the enumerators; it falls back to Kezdes.
  return cue.Kezdes;
}

// The cast removes only the const this call added, since the cue passed in is itself mutable.
QString& FieldOf(Cue& cue, Field f) { return const_cast<QString&>(FieldOf(std::as_const(cue), f)); }

void SubtitleTable::Log(Change::Kind kind, int row, const Cue& before) {
  // With logging off the change is not recorded, so undo cannot revert it.
  if (logging_) log_.push_back(Change{kind, row, before});
}

void SubtitleTable::CountEdit(const Cue& before, const Cue& after) {
  // Changes to Duration, the marks or Pause advance neither counter.
  if (before.Kezdes != after.Kezdes || before.Befejezes != after.Befejezes || before.Szoveg != after.Szoveg) ++mainEdits_;
  if (before.Szoveg2 != after.Szoveg2) ++secondEdits_;
}

void SubtitleTable::NotifyChanged(int row) {
  if (!Observed()) return;
  // While frozen, only the fact of a change is kept; Unfreeze later sends one reset instead of
  // per-row calls.
  if (freeze_ > 0) dirtyWhileFrozen_ = true;
  else Notify([&](TableObserver* o) { o->RowChanged(row); });
}

int SubtitleTable::Append(const Cue& cue) { return Append(Cue(cue)); }

int SubtitleTable::Append(Cue&& cue) {
  // Taken before the push, so it is the new row's number: a 5-row table gets row 6.
  const int row = RowCount() + 1;
  const bool live = Observed() && freeze_ == 0;
  if (live) Notify([&](TableObserver* o) { o->BeginInsertRow(row); });
  rows_.push_back(std::move(cue));
  if (live) Notify([&](TableObserver* o) { o->EndInsertRow(); });
  else dirtyWhileFrozen_ = true;
  CountRowsChanged();
  Log(Change::Append, row);
  return row;
}

void SubtitleTable::Insert(int row, const Cue& cue) {
  // Out-of-range rows are clamped: 0 becomes 1, and 99 in a 5-row table becomes 6, an append at
  // the end.
  if (row < 1) row = 1;
  if (row > RowCount() + 1) row = RowCount() + 1;
  const bool live = Observed() && freeze_ == 0;
  if (live) Notify([&](TableObserver* o) { o->BeginInsertRow(row); });
  rows_.insert(rows_.begin() + (row - 1), cue);
  if (live) Notify([&](TableObserver* o) { o->EndInsertRow(); });
  else dirtyWhileFrozen_ = true;
  CountRowsChanged();
  Log(Change::Insert, row);
}

void SubtitleTable::Update(int row, const Cue& cue) {
  Cue& slot = rows_[size_t(row - 1)];
  // An identical cue adds no log entry, counts nothing and notifies no one.
  if (slot == cue) return;
  // The old row is logged before it is overwritten, so undo can restore it.
  Log(Change::Edit, row, slot);
  CountEdit(slot, cue);
  slot = cue;
  NotifyChanged(row);
}

void SubtitleTable::Set(int row, Field f, const QString& value) {
  Cue& slot = rows_[size_t(row - 1)];
  if (FieldOf(slot, f) == value) return;
  Log(Change::Edit, row, slot);
  // Counted by field; derived fields advance neither counter.
  if (f == Field::Szoveg2) ++secondEdits_;
  else if (f == Field::Kezdes || f == Field::Befejezes || f == Field::Szoveg) ++mainEdits_;
  FieldOf(slot, f) = value;
  NotifyChanged(row);
}

void SubtitleTable::SetDerived(int row, Field f, const QString& value) {
  QString& slot = FieldOf(rows_[size_t(row - 1)], f);
  if (slot == value) return;
  slot = value;
  NotifyChanged(row);
}

// No bounds check: the row must lie in 1..RowCount().
Cue SubtitleTable::Remove(int row) {
  const bool live = Observed() && freeze_ == 0;
  if (live) Notify([&](TableObserver* o) { o->BeginRemoveRow(row); });
  Cue old = std::move(rows_[size_t(row - 1)]);
  rows_.erase(rows_.begin() + (row - 1));
  if (live) Notify([&](TableObserver* o) { o->EndRemoveRow(); });
  else dirtyWhileFrozen_ = true;
  CountRowsChanged();
  Log(Change::Delete, row, old);
  return old;
}

std::vector<Cue> SubtitleTable::RemoveRange(int first, int count) {
  std::vector<Cue> removed;
  // Invalid input changes nothing, notifies nothing and returns an empty vector.
  if (first < 1 || count <= 0 || first > RowCount()) return removed;
  // Clipped to the rows that exist: with 10 rows, first 8 and count 5 removes 3.
  count = std::min(count, RowCount() - first + 1);
  const auto begin = rows_.begin() + (first - 1);
  removed.assign(std::make_move_iterator(begin), std::make_move_iterator(begin + count));
  rows_.erase(begin, begin + count);
  CountRowsChanged();
  // Each entry is logged at `first`, because after each single removal the next row moves up to
  // that number.
  for (const Cue& c : removed) Log(Change::Delete, first, c);
  if (Observed()) {
    if (freeze_ > 0) {
      dirtyWhileFrozen_ = true;
    } else {
      Notify([&](TableObserver* o) { o->BeginReset(); });
      Notify([&](TableObserver* o) { o->EndReset(); });
    }
  }
  return removed;
}

void SubtitleTable::RemoveRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  // Compacts in place: `next` walks the sorted list of rows to drop, `kept` is where the next
  // surviving row is written.
  size_t next = 0, kept = 0;
  int removed = 0;
  for (size_t i = 0; i < rows_.size(); ++i) {
    // Rows {2,4} in a 5-row table log deletions at 2 and at 4-1=3, where row 4 stands once row 2
    // is gone.
    if (next < rows.size() && rows[next] == int(i) + 1) {
      Log(Change::Delete, rows[next] - removed, rows_[i]);
      ++next;
      ++removed;
      continue;
    }
    if (kept != i) rows_[kept] = std::move(rows_[i]);
    ++kept;
  }
  // Drops the moved-from tail left by the compaction.
  rows_.resize(kept);
  // Counters move only when a row was actually removed, but observers still get a reset.
  if (removed > 0) CountRowsChanged();
  if (Observed()) {
    if (freeze_ > 0) {
      dirtyWhileFrozen_ = true;
    } else {
      Notify([&](TableObserver* o) { o->BeginReset(); });
      Notify([&](TableObserver* o) { o->EndReset(); });
    }
  }
}

void SubtitleTable::Clear() {
  const bool live = Observed() && freeze_ == 0;
  if (live) Notify([&](TableObserver* o) { o->BeginReset(); });
  rows_.clear();
  // The log is emptied too, so undo cannot bring cleared rows back.
  log_.clear();
  CountRowsChanged();
  if (live) Notify([&](TableObserver* o) { o->EndReset(); });
  else dirtyWhileFrozen_ = true;
}

void SubtitleTable::TakeRowsOf(SubtitleTable& other) {
  const bool live = Observed() && freeze_ == 0;
  if (live) Notify([&](TableObserver* o) { o->BeginReset(); });
  rows_ = std::move(other.rows_);
  // Emptied explicitly because a moved-from vector's contents are not specified.
  other.rows_.clear();
  log_.clear();
  CountRowsChanged();
  if (live) Notify([&](TableObserver* o) { o->EndReset(); });
  else dirtyWhileFrozen_ = true;
}

bool SubtitleTable::RevertLastChange() {
  if (log_.empty()) return false;
  Change c = std::move(log_.back());
  log_.pop_back();
  // Undoing an append, insert or delete changes the row set, so both counters move; an undone edit
  // is counted by CountEdit below.
  if (c.kind != Change::Edit) CountRowsChanged();
  const bool live = Observed() && freeze_ == 0;
  switch (c.kind) {
    case Change::Append:
    case Change::Insert: {
      // An append is undone by removing the last row, an insert by removing its recorded row; if
      // that row no longer exists nothing is removed but the entry is still consumed.
      const int row = c.kind == Change::Append ? RowCount() : c.row;
      if (row < 1 || row > RowCount()) break;
      if (live) Notify([&](TableObserver* o) { o->BeginRemoveRow(row); });
      rows_.erase(rows_.begin() + (row - 1));
      if (live) Notify([&](TableObserver* o) { o->EndRemoveRow(); });
      else dirtyWhileFrozen_ = true;
      break;
    }
    case Change::Edit:
      if (c.row >= 1 && c.row <= RowCount()) {
        // Counted with the current row as before and the logged row as after.
        CountEdit(rows_[size_t(c.row - 1)], c.before);
        rows_[size_t(c.row - 1)] = c.before;
        NotifyChanged(c.row);
      }
      break;
    case Change::Delete: {
      // A deleted row always comes back as the last row, not at its old number.
      const int row = RowCount() + 1;
      if (live) Notify([&](TableObserver* o) { o->BeginInsertRow(row); });
      rows_.push_back(c.before);
      if (live) Notify([&](TableObserver* o) { o->EndInsertRow(); });
      else dirtyWhileFrozen_ = true;
      break;
    }
  }
  return true;
}

void SubtitleTable::AddObserver(TableObserver* observer) {
  // Null and already-registered observers are ignored.
  if (observer && std::find(extra_.begin(), extra_.end(), observer) == extra_.end()) extra_.push_back(observer);
}

void SubtitleTable::RemoveObserver(TableObserver* observer) {
  extra_.erase(std::remove(extra_.begin(), extra_.end(), observer), extra_.end());
}

void SubtitleTable::Freeze() { ++freeze_; }

void SubtitleTable::Unfreeze() {
  // An unmatched Unfreeze is ignored, so the counter never goes below zero.
  if (freeze_ == 0) return;
  // Only the outermost Unfreeze sends the reset: after two Freeze calls, the first Unfreeze only
  // decrements.
  if (--freeze_ == 0 && dirtyWhileFrozen_) {
    dirtyWhileFrozen_ = false;
    if (Observed()) {
      Notify([&](TableObserver* o) { o->BeginReset(); });
      Notify([&](TableObserver* o) { o->EndReset(); });
    }
  }
}

}  // namespace tivra
