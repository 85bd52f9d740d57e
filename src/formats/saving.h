#pragma once
// Saving the subtitle in the program's own formats: SubRip in time mode, MicroDVD in frame mode,
// in "ANSI", "Unicode" or "UTF". Every write goes to a temporary file that replaces the target
// only once it is complete, so a failed save keeps the old file and the modified state.
#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "model/document.h"
#include "model/interfaces.h"

namespace tivra {

enum class SubtitleSlot { Main, Second };  // "1": Szoveg, "2": Szoveg2

// What the save browser is shown with. The browser (a window) answers with the chosen path,
// which already carries `extension`, and the encoding picked in its encoding box; it asks before
// replacing an existing file. Core code reaches it only through SaveBrowser.
struct SaveBrowserRequest {
  QString purpose;  // "Felirat" ordinary save, "MentesMaskent" export
  SubtitleSlot slot = SubtitleSlot::Main;
  QString mode;     // "mentes", or "mentesD" for the UTF-8 only export
  TimingMode timingMode = TimingMode::Time;
  QString name;       // preset of the name box (without extension)
  QString extension;  // ".srt", ".sub", or the export format's extension
  QString filter;     // "Feliratok (*.srt)|*.srt|Minden file (*.*)|*.*"
  QString encoding;   // preset of the encoding box: "ANSI", "Unicode" or "UTF"
  QString formatName; // the export format, for purpose "MentesMaskent"
};

struct SaveBrowserAnswer {
  QString path;
  QString encoding;
};

class SaveBrowser {
 public:
  virtual ~SaveBrowser() = default;
  // Empty when the user closed the browser without saving.
  virtual std::optional<SaveBrowserAnswer> AskSaveTarget(const SaveBrowserRequest& request) = 0;
};

// The overlap check run on every written cue while MIMentAt is on: it writes its findings into
// the problem list and returns how many overlaps it found at this row. Until the overlap checker
// is installed nothing is checked.
using OverlapCheckHook = std::function<int(SubtitleDocument& doc, int row)>;
void SetOverlapCheckHook(OverlapCheckHook hook);

struct SaveEnv {
  Messages* messages = nullptr;
  SaveBrowser* browser = nullptr;
  Progress* progress = nullptr;
  std::function<void()> addRecentFile;           // after a successful save of the main subtitle
  std::function<void(bool)> showOverlapPanel;    // the overlap-repair panel Patfedesjav
};

struct WriteTarget {
  QString path;
  QString encoding;  // "ANSI", "Unicode", "UTF"
};

// The writers: each walks the table, writes the file atomically and, on success, clears the
// modified state and remembers the encoding. On a write error they show the write-protection
// message, keep the modified state and return false. A table without rows is not written at all:
// they return false and leave the file as it is.
bool WriteSrtFile(SubtitleDocument& doc, SubtitleSlot slot, const WriteTarget& target, SaveEnv& env);
bool WriteMicroDvdFile(SubtitleDocument& doc, SubtitleSlot slot, const WriteTarget& target, SaveEnv& env);

// Both do nothing for a table without rows. ask "igen" shows the browser first, "nem" writes to
// the current file (the browser still comes when the file's extension does not fit the timing
// mode).
bool SaveSubtitle(SubtitleDocument& doc, SaveEnv& env, const QString& ask, bool report);
bool SaveSecondSubtitle(SubtitleDocument& doc, SaveEnv& env, bool report);

// Saving from a copy of the table, so that the formatting and the write can run on a worker
// thread while the window goes on. The copy is taken on the window's thread (the strings are
// shared, not copied); the write touches nothing but the copy and the file.
struct WriteSnapshot {
  std::vector<Cue> rows;  // start, end and both texts of every row
  EditorOptions options;
  QString codePage;
  TimingMode mode = TimingMode::Time;
};
// False when a write of `slot` needs the table itself: the save-time overlap check repairs rows
// and fills the problem list, and so do rows that begin with a space or a line break.
bool CanWriteFromSnapshot(const SubtitleDocument& doc, SubtitleSlot slot);
WriteSnapshot TakeWriteSnapshot(const SubtitleDocument& doc);
// A file's turn to be written. Every write here takes one for its file, and a second write of
// the same file waits until the turn is given back, so writes land in the order they took their
// turns: a write prepared on the window's thread and done by a worker takes it when prepared,
// and a menu save started meanwhile lands after it.
class FileWriteTurn {
 public:
  explicit FileWriteTurn(const QString& path);
  ~FileWriteTurn();
  FileWriteTurn(const FileWriteTurn&) = delete;
  FileWriteTurn& operator=(const FileWriteTurn&) = delete;

 private:
  QString key_;
};

// Writes `slot` of the copy atomically in the format of its timing mode; any thread. The caller
// holds the file's turn.
bool WriteSnapshotFile(const WriteSnapshot& snapshot, SubtitleSlot slot, const WriteTarget& target,
                       QString* error = nullptr);
// A write from a copy that still matches the table: the steps the writers take after their own
// successful write (first row, clean change log, recounted marks, the slot's saved state).
void CompleteWrite(SubtitleDocument& doc, SubtitleSlot slot, const QString& encoding);

// The text-only export: the cue texts separated by empty lines, into "<name>Wenla.srt" beside
// the subtitle. The document's file name and modified state stay as they are.
bool ExportTextOnly(SubtitleDocument& doc, SaveEnv& env, QString* writtenPath = nullptr);
QString TextOnlyExportPath(const QString& subtitleFileName);

// File bytes without touching the disk, for the writers and for checks.
struct SrtBuildResult {
  QByteArray bytes;
  int overlapCount = 0;
  int otherProblemCount = 0;
  QStringList lost;  // characters the "ANSI" code page could not hold
};
// With a `sink` the bytes are written there as they are made (and `bytes` stays empty); a failed
// write of the sink is left for the caller to find on the device.
SrtBuildResult BuildSrt(SubtitleDocument& doc, SubtitleSlot slot, const QString& encoding, bool textOnly,
                        Progress* progress = nullptr, QIODevice* sink = nullptr);
QByteArray BuildMicroDvd(const SubtitleDocument& doc, SubtitleSlot slot, const QString& encoding,
                         QStringList* lost = nullptr, QIODevice* sink = nullptr);

// Replaces `path` with `bytes` through a temporary file; false (with the reason) when it fails.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The same with the bytes streamed into the temporary file by `fill`, which returns false when
// its writes failed. Nothing replaces `path` unless every write succeeded.
bool WriteStreamAtomically(const QString& path, const std::function<bool(QFileDevice*)>& fill,
                           QString* error = nullptr);

// The messages to report through: the given ones, or ones that show nothing.
Messages& MessagesOrSilent(Messages* messages);
// Tells the user which characters an "ANSI" file could not hold. The note sign gets the message
// of its own when noteSignMessage is set; the rest are listed together.
void ReportLostCharacters(Messages& messages, QStringList lost, bool noteSignMessage);

// The browser filter of the ordinary save for a timing mode.
QString SubtitleSaveFilter(TimingMode mode);

}  // namespace tivra
