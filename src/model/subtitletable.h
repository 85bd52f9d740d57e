#pragma once
// The subtitle table cds: one row per cue, in cue order, with a change log that the undo command
// reverts newest first. Row numbers are 1-based, as the grid shows them.
#include <QString>
#include <QtGlobal>
#include <vector>

namespace tivra {

struct Cue {
  QString Kezdes;     // start, time text or frame text
  QString Befejezes;  // end
  QString Szoveg;     // cue text, lines joined by "|"
  QString Szoveg2;    // second (translation) text
  QString sor3;       // "t" when the cue has more than two lines
  QString betu38;     // "t" when a line is longer than the threshold
  QString Duration;   // compact end - start
  QString Pause;      // stored but never used: the displayed pause is computed

  bool operator==(const Cue&) const = default;
};

enum class Field { Kezdes, Befejezes, Szoveg, Szoveg2, sor3, betu38, Duration, Pause };
const QString& FieldOf(const Cue& cue, Field f);
QString& FieldOf(Cue& cue, Field f);

// Receives the table's structural changes, so a grid model can follow them. While a bulk pass
// holds the table frozen, observers get a single reset at the end instead of per-row calls.
class TableObserver {
 public:
  virtual ~TableObserver() = default;
  virtual void BeginInsertRow(int row) = 0;
  virtual void EndInsertRow() = 0;
  virtual void BeginRemoveRow(int row) = 0;
  virtual void EndRemoveRow() = 0;
  virtual void RowChanged(int row) = 0;
  virtual void BeginReset() = 0;
  virtual void EndReset() = 0;
};

class SubtitleTable {
 public:
  struct Change {
    enum Kind { Append, Insert, Edit, Delete };
    Kind kind;
    int row;     // row number the change applied to
    Cue before;  // Edit and Delete: the row as it was
  };

  int RowCount() const { return int(rows_.size()); }
  bool IsEmpty() const { return rows_.empty(); }
  const Cue& Row(int row) const { return rows_[size_t(row - 1)]; }
  const QString& Get(int row, Field f) const { return FieldOf(Row(row), f); }

  // Posted changes: each adds one change-log entry while logging is on.
  int Append(const Cue& cue);
  int Append(Cue&& cue);  // same, taking the strings over (bulk loads)
  void Insert(int row, const Cue& cue);  // the new row takes number `row` (1..RowCount()+1)
  void Update(int row, const Cue& cue);
  void Set(int row, Field f, const QString& value);  // one-field edit, posted
  Cue Remove(int row);
  // Removes `count` rows from `first` in one pass. The change log gets the same entries as
  // `count` single removals at `first`, so undo cannot tell the two apart; observers see one reset.
  std::vector<Cue> RemoveRange(int first, int count);
  // Removes the given rows (ascending, 1-based) in one pass; the change log gets the entries of
  // deleting them one after another from the first, so undo puts each back where it stood.
  void RemoveRows(const std::vector<int>& rows);
  // Derived fields (Duration, marks) written in place: no log entry of their own, because the
  // log entry of the change that caused them already restores them.
  void SetDerived(int row, Field f, const QString& value);

  void Clear();  // empties the table and its change log
  // Takes over every row of `other` (a table a load filled elsewhere) in place of its own, as one
  // reset; `other` is left empty.
  void TakeRowsOf(SubtitleTable& other);

  // Change log.
  void SetLogging(bool on) { logging_ = on; }
  bool Logging() const { return logging_; }
  int ChangeCount() const { return int(log_.size()); }
  const Change& LastChange() const { return log_.back(); }
  // Reverts the newest entry; a reverted deletion comes back as the last row. False when empty.
  bool RevertLastChange();
  void MergeChangeLog() { log_.clear(); }

  // Freezing: observers see one reset when the outermost freeze ends.
  // The grid's observer; further observers (the recovery journal) hear the same calls after it.
  void SetObserver(TableObserver* observer) { observer_ = observer; }
  void AddObserver(TableObserver* observer);
  void RemoveObserver(TableObserver* observer);
  void Freeze();
  void Unfreeze();
  bool Frozen() const { return freeze_ > 0; }

  void Reserve(int rows) { rows_.reserve(size_t(rows)); }

  // How often the main subtitle (times, Szoveg) and the second one (Szoveg2) have changed; a row
  // that comes or goes changes both. The modified state of each compares these with the value at
  // its last save, so that saving one subtitle never hides unsaved changes of the other.
  quint64 MainEdits() const { return mainEdits_; }
  quint64 SecondEdits() const { return secondEdits_; }

 private:
  void CountEdit(const Cue& before, const Cue& after);
  void CountRowsChanged() {
    ++mainEdits_;
    ++secondEdits_;
  }

  void Log(Change::Kind kind, int row, const Cue& before = Cue());
  void NotifyChanged(int row);

  std::vector<Cue> rows_;
  std::vector<Change> log_;
  bool logging_ = true;
  TableObserver* observer_ = nullptr;
  std::vector<TableObserver*> extra_;
  // Calls `f` on every observer, the grid's first.
  template <typename F>
  void Notify(F f) {
    if (observer_) f(observer_);
    for (TableObserver* o : extra_) f(o);
  }
  bool Observed() const { return observer_ || !extra_.empty(); }
  int freeze_ = 0;
  bool dirtyWhileFrozen_ = false;
  quint64 mainEdits_ = 0;
  quint64 secondEdits_ = 0;
};

// Holds the table frozen for a scope, the way bulk passes freeze the grid.
class FreezeScope {
 public:
  explicit FreezeScope(SubtitleTable& t) : t_(t) { t_.Freeze(); }
  ~FreezeScope() { t_.Unfreeze(); }
  FreezeScope(const FreezeScope&) = delete;
  FreezeScope& operator=(const FreezeScope&) = delete;

 private:
  SubtitleTable& t_;
};

}  // namespace tivra
