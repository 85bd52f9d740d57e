/*
 * Implements the document that owns the cue table and keeps everything derived from it in step. A
 * row operation stores into cds, then calls NotifyRowChange to adjust the show/hide list and the
 * row's Duration, then UpdateRowMarks to set betu38/sor3 and their counters, then SetSaveEnabled.
 * Whole-table passes (threshold change, mode conversion) freeze the table, reset the counters,
 * mark rows in bulk and emit countersChanged once. When in step, the show/hide list holds one
 * entry more than there are rows, with row r at entry r; otherwise it is flagged stale or rebuilt.
 * Save and undo state come from the table's change counts compared with recorded saved points.
 */
#include "model/document.h"

#include <algorithm>

#include "model/cuemetrics.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

SubtitleDocument::SubtitleDocument(QObject* parent) : QObject(parent) {}

void SubtitleDocument::setTimingMode(TimingMode mode) {
  if (timingMode_ == mode) return;
  timingMode_ = mode;
  Q_EMIT timingModeChanged();
}

// Clamps into 1..rowCount, or 0 on an empty table: on 5 rows, 9 becomes 5 and -2 becomes 1.
void SubtitleDocument::setCurrentRow(int row) {
  if (row > rowCount()) row = rowCount();
  if (row < 1) row = rowCount() > 0 ? 1 : 0;
  if (row == currentRow_) return;
  currentRow_ = row;
  Q_EMIT currentRowChanged(row);
}

TShowHide SubtitleDocument::EntryFor(int row) const {
  const Cue& c = cds.Row(row);
  // The same values RowTimesAsNumbers gives, kept as numbers in time mode.
  if (timingMode_ == TimingMode::Time) return TShowHide::FromMs(TimeTextToMs(c.Kezdes), TimeTextToMs(c.Befejezes));
  return TShowHide{c.Kezdes, c.Befejezes};
}

void SubtitleDocument::NotifyRowChange(char code, int row) {
  const int size = showHide.Size();
  switch (code) {
    case 'A':
      // size is taken before the append; since entry 0 precedes row 1, appending row n keeps the
      // list in step only when size equals n.
      if (row != size) showHide.SetStale(true);
      if (row >= 1 && row <= rowCount()) showHide.Append(EntryFor(row));
      break;
    case 'I':
      // An insert past the list's end cannot be placed, so the list is flagged stale instead of
      // shifted wrongly.
      if (size < row) {
        showHide.SetStale(true);
      } else if (row != -1 && row >= 1 && row <= rowCount()) {
        showHide.InsertAt(row, EntryFor(row));
      }
      break;
    case 'E':
      if (size < row) {
        showHide.SetStale(true);
      } else if (row >= 1 && row <= rowCount()) {
        // Editing the row just past the list's end first adds a placeholder, so ReplaceAt has an
        // entry to overwrite.
        if (row == size) showHide.Append(TShowHide{});
        showHide.ReplaceAt(row, EntryFor(row));
      }
      break;
    case 'D':
      // A list too short to hold the row is rebuilt first, so the removal below hits the right
      // entry; the row is still in cds at this point.
      if (size < row) RebuildShowHideList();
      if (row != -1 && row >= 1 && row < showHide.Size()) showHide.RemoveAt(row);
      break;
    default:
      // Unknown codes return without a signal or a Duration update.
      return;
  }
  Q_EMIT rowsChanged();
  if (row >= 1 && row <= rowCount()) {
    const Cue& c = cds.Row(row);
    QString d;
    // For 'D' the row still exists here, because DeleteCue notifies before removing it.
    if (DurationText(c.Kezdes, c.Befejezes, timingMode_, &d)) cds.SetDerived(row, Field::Duration, d);
  }
}

int SubtitleDocument::AppendCue(const QString& start, const QString& end, const QString& text, bool bulk) {
  Cue cue;
  cue.Kezdes = start;
  cue.Befejezes = end;
  // Given rowCount()+1, the number the new row will get, so a logged problem names the right row.
  cue.Szoveg = LeadingBreakRule(rowCount() + 1, text);
  const int row = cds.Append(std::move(cue));
  NotifyRowChange('A', row);
  UpdateRowMarks(row, bulk);
  return row;
}

void SubtitleDocument::InsertCue(int row, const Cue& cue) {
  cds.Insert(row, cue);
  NotifyRowChange('I', row);
  UpdateRowMarks(row);
  SetSaveEnabled(true);
}

void SubtitleDocument::SetTimes(int row, const QString& start, const QString& end) {
  Cue c = cds.Row(row);
  c.Kezdes = start;
  c.Befejezes = end;
  QString d;
  // Duration goes into the copy before Update, so the stored row already carries it.
  if (DurationText(start, end, timingMode_, &d)) c.Duration = d;
  cds.Update(row, c);
  NotifyRowChange('E', row);
  SetSaveEnabled(true);
}

void SubtitleDocument::DeleteCue(int row) {
  // The notification must precede the removal: 'D' drops the list entry and refreshes Duration
  // while the row still exists.
  NotifyRowChange('D', row);
  const Cue old = cds.Remove(row);
  if (old.betu38 == QLatin1String("t")) --longLines_;
  if (old.sor3 == QLatin1String("t")) --manyLines_;
  Q_EMIT countersChanged();
  if (currentRow_ > rowCount()) setCurrentRow(rowCount());
  SetSaveEnabled(true);
}

void SubtitleDocument::DeleteCues(int first, int count) {
  if (first < 1 || first > rowCount() || count <= 0) return;
  // Trims to the rows that exist: first 8 and count 5 on 10 rows deletes 8..10.
  count = std::min(count, rowCount() - first + 1);
  if (showHide.Size() < first + count - 1) RebuildShowHideList();
  // Limits the entries removed to those the list has from first on; in step with 10 rows (size
  // 11), first 8 and count 3 give min(3, 3).
  const int entries = std::min(count, showHide.Size() - first);
  if (entries > 0) showHide.RemoveRange(first, entries);
  const std::vector<Cue> old = cds.RemoveRange(first, count);
  for (const Cue& c : old) {
    if (c.betu38 == QLatin1String("t")) --longLines_;
    if (c.sor3 == QLatin1String("t")) --manyLines_;
  }
  Q_EMIT countersChanged();
  Q_EMIT rowsChanged();
  if (currentRow_ > rowCount()) setCurrentRow(rowCount());
  SetSaveEnabled(true);
}

void SubtitleDocument::DeleteRows(const std::vector<int>& rows) {
  if (rows.empty()) return;
  // Marks are subtracted while the rows still exist; out-of-range numbers are skipped.
  for (int r : rows) {
    if (r < 1 || r > rowCount()) continue;
    const Cue& c = cds.Row(r);
    if (c.betu38 == QLatin1String("t")) --longLines_;
    if (c.sor3 == QLatin1String("t")) --manyLines_;
  }
  cds.RemoveRows(rows);
  // Scattered removals shift positions unevenly, so the list is rebuilt rather than adjusted.
  RebuildShowHideList();
  Q_EMIT countersChanged();
  if (currentRow_ > rowCount()) setCurrentRow(rowCount());
  SetSaveEnabled(true);
}

QString SubtitleDocument::LeadingBreakRule(int row, QString text) {
  // With MImax2 on, at most two leading '|' are removed: "||Hello" becomes "Hello", and the
  // before/after texts are logged as a problem group naming the row.
  if (!options.MImax2 || !text.startsWith(QLatin1Char('|'))) return text;
  const QString old = text;
  text.remove(0, 1);
  if (text.startsWith(QLatin1Char('|'))) text.remove(0, 1);
  AddProblem({Tx(txt::kProblemCause), Tx(txt::kProblemInRow) + QLatin1Char(' ') + QString::number(row),
              old + QStringLiteral("   :") + Tx(txt::kFrom), text + QStringLiteral("   :") + Tx(txt::kTo)});
  return text;
}

void SubtitleDocument::StoreCueText(int row, QString text, bool loading) {
  cds.Set(row, Field::Szoveg, LeadingBreakRule(row, std::move(text)));
  UpdateRowMarks(row, loading);
  if (!loading) SetSaveEnabled(true);
}

void SubtitleDocument::StoreSecondText(int row, const QString& text) {
  cds.Set(row, Field::Szoveg2, text);
  SetSaveEnabled(true);
}

void SubtitleDocument::SetMark(int row, Field field, bool on, bool bulk, int* counter) {
  // In bulk the pass reset the counter first, so every marked row adds one; otherwise only a
  // change of the mark moves the counter, so a row is never counted twice.
  const bool was = cds.Get(row, field) == QLatin1String("t");
  if (bulk) {
    if (on) ++*counter;
  } else if (on != was) {
    *counter += on ? 1 : -1;
  }
  cds.SetDerived(row, field, on ? QStringLiteral("t") : QString());
}

void SubtitleDocument::UpdateRowMarks(int row, bool bulk) {
  if (row < 1 || row > rowCount()) return;
  const LineLengths l = MeasureLines(cds.Get(row, Field::Szoveg));
  const int beforeLong = longLines_, beforeMany = manyLines_;
  SetMark(row, Field::betu38, HasLongLine(l, threshold_), bulk, &longLines_);
  SetMark(row, Field::sor3, HasManyLines(l), bulk, &manyLines_);
  // In bulk no signal is sent here; the pass emits once at its end.
  if (!bulk && (beforeLong != longLines_ || beforeMany != manyLines_)) Q_EMIT countersChanged();
}

void SubtitleDocument::ResetCounters() {
  longLines_ = 0;
  manyLines_ = 0;
}

// Counts the stored marks without measuring the texts again; ChangeThreshold is what re-measures
// them.
void SubtitleDocument::RecountMarks() {
  ResetCounters();
  for (int r = 1; r <= rowCount(); ++r) {
    const Cue& c = cds.Row(r);
    if (!c.betu38.isEmpty()) ++longLines_;
    if (!c.sor3.isEmpty()) ++manyLines_;
  }
  Q_EMIT countersChanged();
}

void SubtitleDocument::ChangeThreshold(int value, Progress* progress) {
  // 5 becomes 10 and 120 becomes 99; every row is then re-measured in bulk from zeroed counters.
  value = qBound(10, value, 99);
  threshold_ = value;
  ResetCounters();
  FreezeScope freeze(cds);
  ProgressStepper gauge(progress, rowCount());
  for (int r = 1; r <= rowCount(); ++r) {
    UpdateRowMarks(r, /*bulk=*/true);
    gauge.Advance(r);
  }
  Q_EMIT countersChanged();
}

void SubtitleDocument::RebuildShowHideList() {
  showHide.ResetShowHideList();
  // Room for the entry kept before row 1 plus one per row.
  showHide.Reserve(rowCount() + 1);
  for (int r = 1; r <= rowCount(); ++r) showHide.Append(EntryFor(r));
  showHide.SetStale(false);
  Q_EMIT rowsChanged();
}

QString SubtitleDocument::SorszamText(int row) const {
  if (rowCount() == 0 || row < 1) return QString();
  return QString::number(row);
}

QString SubtitleDocument::PauseText(int row) const {
  if (rowCount() == 0) return QString();
  // Row 1 has no previous row, and a row without an entry cannot be measured, so both show "---".
  if (row <= 1 || row >= showHide.Size()) return QStringLiteral("---");
  const TShowHide& cur = showHide.At(row);
  const TShowHide& prev = showHide.At(row - 1);
  // Pause is this row's show minus the previous row's hide: frames 250 and 200 give "50".
  if (timingMode_ == TimingMode::Frame) {
    qint64 s = 0, h = 0;
    FrameTextToInt(cur.Showstr(), &s);
    FrameTextToInt(prev.Hidestr(), &h);
    return QString::number(s - h);
  }
  qint64 s = cur.ShowMs(), h = prev.HideMs();
  // Values kept in ms are used directly; the others are parsed from their seconds text.
  if (!cur.InMs()) SecondsTextToMs(cur.Showstr(), &s);
  if (!prev.InMs()) SecondsTextToMs(prev.Hidestr(), &h);
  return CompactTimeText(MsToModeText(s - h, TimingMode::Time));
}

void SubtitleDocument::ConvertRowTimes(const QString& start, const QString& end, TimingMode newMode, FrameRate rate,
                                       QString* newStart, QString* newEnd) {
  // An empty start borrows the end, an empty end borrows the new start, and both empty give zero,
  // so each converted row has two values.
  if (newMode == TimingMode::Time) {
    auto toTime = [rate](const QString& frames) {
      qint64 f = 0;
      FrameTextToInt(frames, &f);
      return MsToTimeText(FramesToMs(f, rate));
    };
    if (!start.isEmpty()) *newStart = toTime(start);
    else if (!end.isEmpty()) *newStart = toTime(end);
    else *newStart = kZeroTime;
    *newEnd = !end.isEmpty() ? toTime(end) : *newStart;
  } else {
    if (!start.isEmpty()) *newStart = TimeTextToFrames(start, rate);
    else if (!end.isEmpty()) *newStart = TimeTextToFrames(end, rate);
    else *newStart = QStringLiteral("0");
    *newEnd = !end.isEmpty() ? TimeTextToFrames(end, rate) : *newStart;
  }
}

bool SubtitleDocument::ConvertTimingMode(TimingMode newMode, Progress* progress) {
  if (newMode == timingMode_) return false;
  // Set before the loop, because EntryFor and the Duration in NotifyRowChange read timingMode_ to
  // produce values in the new mode; the signal is sent below, as setTimingMode would return early
  // now.
  timingMode_ = newMode;
  const FrameRate rate = frameRate();
  {
    FreezeScope freeze(cds);
    ProgressStepper gauge(progress, rowCount());
    ResetCounters();
    for (int r = 1; r <= rowCount(); ++r) {
      Cue c = cds.Row(r);
      ConvertRowTimes(c.Kezdes, c.Befejezes, newMode, rate, &c.Kezdes, &c.Befejezes);
      cds.Update(r, c);
      NotifyRowChange('E', r);
      UpdateRowMarks(r, /*bulk=*/true);
      gauge.Advance(r);
    }
  }
  // The freeze scope has closed, so listeners see the finished table.
  setCurrentRow(1);
  Q_EMIT timingModeChanged();
  Q_EMIT countersChanged();
  SetSaveEnabled(true);
  // Clearing undo after the pass means the conversion cannot be reverted row by row through the
  // change log.
  ClearUndo();
  return true;
}

void SubtitleDocument::Reset() {
  cds.Clear();
  showHide.ResetShowHideList();
  ResetCounters();
  LBhiba.clear();
  deletionJournal.Clear();
  currentRow_ = 0;
  ForceSaveEnabled = false;
  undoEnabled_ = false;
  saveEnabled_ = false;
  // Taken after the table is cleared, so the empty document does not count as modified.
  MarkMainSaved();
  Q_EMIT countersChanged();
  Q_EMIT problemsChanged();
  Q_EMIT saveStateChanged();
  Q_EMIT currentRowChanged(0);
}

void SubtitleDocument::AdoptLoad(SubtitleDocument& loaded) {
  // Everything is moved out of loaded and its list and problem list are emptied, so it holds
  // nothing afterwards; counters are copied, not recounted.
  cds.TakeRowsOf(loaded.cds);
  showHide = std::move(loaded.showHide);
  loaded.showHide.ResetShowHideList();
  LBhiba = std::move(loaded.LBhiba);
  loaded.LBhiba.clear();
  setTimingMode(loaded.timingMode());
  SubtitleCodePage = loaded.SubtitleCodePage;
  longLines_ = loaded.longLines_;
  manyLines_ = loaded.manyLines_;
  Q_EMIT countersChanged();
  Q_EMIT problemsChanged();
  Q_EMIT rowsChanged();
}

void SubtitleDocument::NewSubtitle(TimingMode mode) {
  Reset();
  setTimingMode(mode);
  // Only a name: the file the previous subtitle came from must never receive the new one, so the
  // first save asks where it goes.
  SubtitleFileName.clear();
  SubtitleFolder.clear();
  SubtitleTitle = mode == TimingMode::Time ? QStringLiteral("NewSub.srt") : QStringLiteral("NewSub.sub");
  if (mode == TimingMode::Time) AppendCue(kZeroTime, QStringLiteral("00:00:01,000"), QString());
  else AppendCue(QStringLiteral("0"), QStringLiteral("10"), QString());
  // After the append, so the starting cue is neither an undoable change nor unsaved.
  ClearUndo();
  MarkMainSaved();
  setCurrentRow(1);
  Q_EMIT countersChanged();
}

void SubtitleDocument::SetSaveEnabled(bool enabled) {
  const bool wasSave = saveEnabled_, wasUndo = undoEnabled_, wasSecond = secondWasModified_;
  // Enabling turns save on only when the table has changes or ForceSaveEnabled is set and never
  // turns it off; disabling turns save off but leaves undo as it was.
  if (enabled) {
    if (cds.ChangeCount() > 0 || ForceSaveEnabled) {
      undoEnabled_ = cds.ChangeCount() > 0;
      // Changes of the second texts alone do not make the main subtitle need a save.
      if (ForceSaveEnabled || !secondLoaded || cds.MainEdits() != mainSavedAt_) saveEnabled_ = true;
    } else {
      undoEnabled_ = false;
    }
  } else {
    saveEnabled_ = false;
  }
  secondWasModified_ = secondModified();
  // Batch passes call this once per stored row; the windows only need to hear of a change, and a
  // signal per row would refresh every command's enabled state 100 000 times.
  if (saveEnabled_ != wasSave || undoEnabled_ != wasUndo || secondWasModified_ != wasSecond) Q_EMIT saveStateChanged();
}

void SubtitleDocument::MarkSecondSaved() {
  secondSavedAt_ = cds.SecondEdits();
  secondWasModified_ = false;
  Q_EMIT saveStateChanged();
}

void SubtitleDocument::SetSecondLoaded(bool loaded) {
  const bool changed = secondLoaded != loaded;
  secondLoaded = loaded;
  if (!loaded) {
    SecondFileName.clear();
    SecondTitle.clear();
  }
  // Runs on open and close, so the Szoveg2 texts there are now count as saved and secondModified
  // reads false.
  MarkSecondSaved();
  if (changed) Q_EMIT secondStateChanged();
}

void SubtitleDocument::ClearUndo() {
  cds.MergeChangeLog();
  undoEnabled_ = false;
  // Emits even when undo was already off.
  Q_EMIT saveStateChanged();
}

bool SubtitleDocument::RevertLastChange() {
  if (cds.ChangeCount() == 0) return false;
  const SubtitleTable::Change& change = cds.LastChange();
  const SubtitleTable::Change::Kind kind = change.kind;
  const int rowsBefore = rowCount();
  const bool listInStep = !showHide.Stale() && showHide.Size() == rowsBefore + 1;
  int row = 0;
  // The row is fixed before reverting: an append concerns the last row; a delete uses
  // rowsBefore+1, which is no existing row, so no marks are subtracted.
  switch (kind) {
    case SubtitleTable::Change::Append: row = rowsBefore; break;
    case SubtitleTable::Change::Insert:
    case SubtitleTable::Change::Edit: row = change.row; break;
    case SubtitleTable::Change::Delete: row = rowsBefore + 1; break;
  }
  auto marks = [this](int r, int sign) {
    const Cue& c = cds.Row(r);
    if (c.betu38 == QLatin1String("t")) longLines_ += sign;
    if (c.sor3 == QLatin1String("t")) manyLines_ += sign;
  };
  const bool rowExisted = row >= 1 && row <= rowsBefore;
  // Marks come off before the revert, since it may change or remove the row's values.
  if (rowExisted) marks(row, -1);
  cds.RevertLastChange();
  const int rowsAfter = rowCount();
  if (rowsAfter < rowsBefore) {
    if (listInStep) showHide.RemoveAt(row);
  } else if (rowsAfter > rowsBefore) {
    // A revert that adds a row adds it at the end, so its marks and list entry are taken there.
    marks(rowsAfter, +1);
    if (listInStep) showHide.Append(EntryFor(rowsAfter));
  } else if (rowExisted) {
    marks(row, +1);  // an edit put the old values back, or nothing could be reverted
    if (listInStep && kind == SubtitleTable::Change::Edit) showHide.ReplaceAt(row, EntryFor(row));
  }
  // A list that was already out of step cannot be adjusted, so it stays flagged stale.
  if (!listInStep) showHide.SetStale(true);
  // Re-clamps the current row when the table shrank below it or filled from empty.
  if (currentRow_ > rowsAfter || (currentRow_ == 0 && rowsAfter > 0)) setCurrentRow(currentRow_);
  Q_EMIT countersChanged();
  return true;
}

void SubtitleDocument::PushDeletion(int row, int count) {
  // Rows outside the table are ignored, so the journal gets no entry for them.
  if (row < 1 || row > rowCount()) return;
  const Cue& c = cds.Row(row);
  deletionJournal.PushDeletion(row, c.Szoveg, count, c.Szoveg2);
}

void SubtitleDocument::AddProblem(const QStringList& group) {
  // The empty line opens the group, as the problem list expects.
  LBhiba.append(QString());
  LBhiba.append(group);
  Q_EMIT problemsChanged();
}

void SubtitleDocument::SetProblems(QStringList lines) {
  LBhiba = std::move(lines);
  Q_EMIT problemsChanged();
}

}  // namespace tivra
