#pragma once
// The recovery journal: every change of the subtitle table since the last save, appended to a
// file of the per-user configuration folder as it happens, so that a crash or a kill loses
// nothing. It is two files:
//   Recovery.base  the table as it was at the last clean point (open, save, new subtitle), written
//                  atomically by a worker thread from a copy, so the editor never waits for it;
//   Recovery.log   created at the first change after that point: a header naming the base, then
//                  one small record per change (row inserted, row deleted, row now reads ..., the
//                  whole table after a bulk pass, the file names and timing mode when they change).
// Each record goes to the operating system with one write() as soon as it is made; a kill of the
// process cannot lose it. A normal save or close removes both files.
#include <QByteArray>
#include <QString>
#include <future>
#include <vector>

#include "model/subtitletable.h"

namespace tivra {

class SubtitleDocument;

// What the journal keeps besides the rows: enough to put the subtitle back under its own name.
struct JournalMeta {
  QString fileName, title, folder, encoding, codePage;
  QString secondFileName, secondTitle, secondEncoding;
  QString fps;
  int timingMode = 0;  // 0 time, 1 frame
  bool secondLoaded = false;
  bool operator==(const JournalMeta&) const = default;
};

JournalMeta MetaOf(const SubtitleDocument& doc);
// The part of a row the journal keeps: start, end and the two texts (the rest is derived).
Cue CueTexts(const Cue& c);

// The unsaved work a journal holds.
struct RecoveredWork {
  JournalMeta meta;
  std::vector<Cue> rows;  // Kezdes, Befejezes, Szoveg, Szoveg2 of every row
  int records = 0;        // changes replayed over the base
  qint64 validLength = 0; // bytes of the log up to its last whole record
  quint64 generation = 0;
};

// Reads the journal of a folder. False when there is no unsaved work to offer: no log, a log
// without a single change, or a base that is missing or belongs to another log. A damaged tail
// (a record cut off by the kill) ends the replay; what came before it is kept.
// `name` is the files' base name: "Recovery" for the journal being written; the start-up moves
// the work of an earlier run aside under another name until the user has answered.
bool ReadRecovery(const QString& folder, RecoveredWork* work, const QString& name = QStringLiteral("Recovery"));
// Removes both files.
void RemoveRecovery(const QString& folder, const QString& name = QStringLiteral("Recovery"));
// Renames both files (replacing what stood under the new name); false when one could not move.
bool MoveRecovery(const QString& folder, const QString& from, const QString& to);
// Fills the document with the recovered rows and names, marked as modified.
void RestoreRecoveredWork(SubtitleDocument& doc, const RecoveredWork& work);

class RecoveryJournal : public TableObserver {
 public:
  // `folder` empty: the journal records nothing.
  RecoveryJournal(SubtitleDocument& doc, const QString& folder);
  ~RecoveryJournal() override;

  // The document's table is the saved (or freshly opened) state: forget the log and keep a copy
  // of the table as the new base.
  void CleanPoint();
  // While paused (a file is being read into the table) changes are not recorded; Resume without a
  // clean point keeps recording on top of the state before the pause.
  void Pause() { ++paused_; }
  void Resume() {
    if (paused_ > 0) --paused_;
  }
  bool Paused() const { return paused_ > 0; }
  // Continues an existing journal after its work was restored into the document.
  void Adopt(const RecoveredWork& work);
  // The program closes normally: both files go.
  void Discard();
  // Records the names and timing mode when they changed since the last record (called by every
  // record; public for changes that touch no row, such as a mode switch).
  void RecordMeta();

  bool Recording() const { return fd_ >= 0; }
  QString LogPath() const;
  QString BasePath() const;
  // Waits until the base copy of the last clean point is on disk (tests and benchmarks).
  void WaitForBase();

  // TableObserver
  void BeginInsertRow(int row) override;
  void EndInsertRow() override;
  void BeginRemoveRow(int row) override;
  void EndRemoveRow() override {}
  void RowChanged(int row) override;
  void BeginReset() override {}
  void EndReset() override;

 private:
  bool Ready();  // opens the log on the first change after a clean point
  void Write(const QByteArray& payload);
  void CloseLog();

  SubtitleDocument& doc_;
  QString folder_;
  int fd_ = -1;
  int paused_ = 0;
  int pendingInsert_ = 0;
  bool haveBase_ = false;
  quint64 generation_ = 0;
  JournalMeta written_;
  std::future<bool> baseWriter_;
};

}  // namespace tivra
