#pragma once
// The subtitle being edited and the state around it: the table cds, the show/hide list, the
// timing mode and frame rate, the marks and their counters, the problem list and the modified
// state. Windows are views of this object; every operation on cues goes through it.
#include <QObject>
#include <QStringList>

#include "model/framerate.h"
#include "model/interfaces.h"
#include "model/options.h"
#include "model/showhide.h"
#include "model/subtitletable.h"
#include "model/timecode.h"
#include "model/undo.h"

namespace tivra {

class SubtitleDocument : public QObject {
  Q_OBJECT
 public:
  explicit SubtitleDocument(QObject* parent = nullptr);

  SubtitleTable cds;
  ShowHideList showHide;
  FrameRates rates;
  EditorOptions options;
  QStringList LBhiba;  // problem list: groups of lines, each group starting with an empty line

  TimingMode timingMode() const { return timingMode_; }
  void setTimingMode(TimingMode mode);  // plain set, no conversion (loading, new subtitle)
  FrameRate frameRate() const { return rates.rate(); }

  int rowCount() const { return cds.RowCount(); }
  int currentRow() const { return currentRow_; }  // 0 when the table is empty
  void setCurrentRow(int row);

  // Row-change notification: keeps the show/hide list and Duration of the row in step.
  // code is 'A' (appended), 'I' (inserted at row), 'E' (start or end edited), 'D' (about to go).
  void NotifyRowChange(char code, int row);

  // Complete row operations in the expected calling order (store, notify, marks, modified).
  int AppendCue(const QString& start, const QString& end, const QString& text, bool bulk = false);
  void InsertCue(int row, const Cue& cue);
  void SetTimes(int row, const QString& start, const QString& end);
  void DeleteCue(int row);
  // Deletes `count` rows from `first` as that many single deletions at `first` would, but with
  // one pass over the table and the show/hide list.
  void DeleteCues(int first, int count);
  // Deletes scattered rows (ascending, 1-based) in one pass and rebuilds the show/hide list once.
  void DeleteRows(const std::vector<int>& rows);

  // Writes Szoveg of a row with the leading-line-break rule; during a load nothing is marked
  // modified.
  void StoreCueText(int row, QString text, bool loading = false);
  void StoreSecondText(int row, const QString& text);

  // Marks of one row; the bulk variant only counts up (its pass reset the counters first).
  void UpdateRowMarks(int row, bool bulk = false);
  void RecountMarks();
  void ResetCounters();
  int longLineCount() const { return longLines_; }
  int manyLineCount() const { return manyLines_; }

  int threshold() const { return threshold_; }  // SEbetu, 10..99
  void ChangeThreshold(int value, Progress* progress = nullptr);

  void RebuildShowHideList();
  void ResetShowHideList() { showHide.ResetShowHideList(); }

  // Display texts computed on demand.
  QString SorszamText(int row) const;
  QString PauseText(int row) const;

  // Mode switch over the whole table; false when the mode is the current one.
  bool ConvertTimingMode(TimingMode newMode, Progress* progress = nullptr);
  // Values of one row converted into the new mode (the mode switch's per-row rule).
  static void ConvertRowTimes(const QString& start, const QString& end, TimingMode newMode, FrameRate rate,
                              QString* newStart, QString* newEnd);

  // Empties everything for a new or loaded subtitle.
  void Reset();
  // After Reset: takes over what a load into `loaded` produced (rows, show/hide list, problem
  // list, timing mode, code page, mark counters), for a load made beside the window.
  void AdoptLoad(SubtitleDocument& loaded);
  // The two new-subtitle commands: one cue "00:00:00,000"-"00:00:01,000" or "0"-"10".
  void NewSubtitle(TimingMode mode);

  // Modified state and undo controls.
  void SetSaveEnabled(bool enabled);
  void ClearUndo();
  // Reverts the newest change-log entry and keeps the show/hide list, the mark counters and the
  // current row in step with it, touching only the row it concerns. False when the log is empty.
  bool RevertLastChange();

  // Deletion journal: every operation that deletes rows pushes one entry per row just before it
  // deletes that row (count = rows deleted by the operation).
  UndoJournal deletionJournal;
  void PushDeletion(int row, int count = 1);
  void ClearDeletionJournal() { deletionJournal.Clear(); }
  bool saveEnabled() const { return saveEnabled_; }
  bool undoEnabled() const { return undoEnabled_; }
  bool ForceSaveEnabled = false;

  void AddProblem(const QStringList& group);  // appends an empty line and the group
  // Replaces the whole problem list with lines a pass built on its own, with one problemsChanged,
  // so a view rebuilds its list once per pass rather than once per entry.
  void SetProblems(QStringList lines);

  bool secondLoaded = false;  // a second subtitle fills Szoveg2
  // The second subtitle has changes that are not in its file. Edits of Szoveg2 alone leave the
  // main subtitle unmodified while a second subtitle is open, and each save clears only its own.
  bool secondModified() const { return secondLoaded && cds.SecondEdits() != secondSavedAt_; }
  // The subtitle now matches its file (after a load, a new subtitle or a successful write).
  void MarkMainSaved() { mainSavedAt_ = cds.MainEdits(); }
  void MarkSecondSaved();
  // Opens or closes the second subtitle (the flag, its modified state and secondStateChanged).
  // Opening counts the Szoveg2 texts there are now as saved.
  void SetSecondLoaded(bool loaded);

  // Files of the two subtitles. Encodings are "ANSI", "Unicode" or "UTF": the one the file was
  // read in or last saved in. An empty SubtitleFileName means a new subtitle without a file.
  QString SubtitleFileName;
  QString SubtitleTitle;
  QString SubtitleFolder;
  QString SubtitleEncoding;
  // The code page an "ANSI" file was read in when it is not the setting's (a guess, or a reopen
  // with another page), so that saving in "ANSI" writes the letters back as they came. Empty:
  // the setting's page.
  QString SubtitleCodePage;
  const QString& AnsiCodePage() const { return SubtitleCodePage.isEmpty() ? options.ansiCodePage : SubtitleCodePage; }
  QString SecondFileName;
  QString SecondTitle;
  QString SecondEncoding;

 Q_SIGNALS:
  void saveStateChanged();
  void countersChanged();
  void currentRowChanged(int row);
  void timingModeChanged();
  void problemsChanged();
  void saved();  // a subtitle (main or second) was written to its file
  // Rows were appended, inserted, retimed or deleted, or the show/hide list was rebuilt: what
  // stands at a position may have changed. Sent once per row; listeners coalesce.
  void rowsChanged();
  // A second subtitle was opened or closed.
  void secondStateChanged();

 private:
  void SetMark(int row, Field field, bool on, bool bulk, int* counter);
  TShowHide EntryFor(int row) const;
  QString LeadingBreakRule(int row, QString text);

  TimingMode timingMode_ = TimingMode::Time;
  int currentRow_ = 0;
  int threshold_ = 37;
  int longLines_ = 0;
  int manyLines_ = 0;
  bool saveEnabled_ = false;
  bool undoEnabled_ = false;
  bool secondWasModified_ = false;
  quint64 mainSavedAt_ = 0;
  quint64 secondSavedAt_ = 0;
};

}  // namespace tivra
