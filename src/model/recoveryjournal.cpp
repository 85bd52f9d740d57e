/*
 * Keeps a crash-recovery copy of the cue table as a base file plus an append-only log of row
 * changes, and rebuilds a document from the pair. CleanPoint writes the base in the background
 * under a new generation. The first later change waits for that write, then starts the log with a
 * header record carrying the same generation and the metadata. The journal observes the table:
 * each insert, delete, update or reset becomes one framed record, preceded by a metadata record
 * when names, rate or timing mode have changed. ReadRecovery replays base and log up to the first
 * damaged record, RestoreRecoveredWork loads the result, and Adopt resumes appending.
 */
#include "model/recoveryjournal.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QtEndian>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "model/document.h"

namespace tivra {

namespace {

// Each magic is written without its terminating zero, so exactly kMagicSize bytes.
const char kBaseMagic[] = "TIVRAJB1";
const char kLogMagic[] = "TIVRAJL1";
constexpr int kMagicSize = 8;
// A record: length (4 bytes), checksum of the payload (2 bytes), payload.
constexpr int kRecordHead = 6;
// Nothing the journal writes comes near this; a larger length is a damaged file.
constexpr quint32 kMaxRecord = 1u << 30;

// The first byte of every log payload; a header is valid only as the log's first record.
enum Kind : quint8 { kHeader = 'H', kMeta = 'M', kInsert = 'I', kDelete = 'D', kUpdate = 'U', kSnapshot = 'S' };

// Only the two times and the two texts are stored, in the same order that GetCue reads them.
void PutCue(QDataStream& s, const Cue& c) { s << c.Kezdes << c.Befejezes << c.Szoveg << c.Szoveg2; }

Cue GetCue(QDataStream& s) {
  Cue c;
  s >> c.Kezdes >> c.Befejezes >> c.Szoveg >> c.Szoveg2;
  return c;
}

// The field order must match GetMeta exactly; the timing mode travels as a qint32.
void PutMeta(QDataStream& s, const JournalMeta& m) {
  s << m.fileName << m.title << m.folder << m.encoding << m.codePage << m.secondFileName << m.secondTitle
    << m.secondEncoding << m.fps << qint32(m.timingMode) << m.secondLoaded;
}

JournalMeta GetMeta(QDataStream& s) {
  JournalMeta m;
  qint32 mode = 0;
  s >> m.fileName >> m.title >> m.folder >> m.encoding >> m.codePage >> m.secondFileName >> m.secondTitle >>
      m.secondEncoding >> m.fps >> mode >> m.secondLoaded;
  m.timingMode = mode;
  return m;
}

// Example: a 20-byte payload gets a head of 20 as a four-byte little-endian length, then its
// 16-bit checksum, so the log reads the same on any host.
QByteArray Framed(const QByteArray& payload) {
  QByteArray out(kRecordHead, '\0');
  qToLittleEndian<quint32>(quint32(payload.size()), out.data());
  qToLittleEndian<quint16>(qChecksum(payload), out.data() + 4);
  return out + payload;
}

// Every payload uses the Qt 6.0 stream format, which every reader sets as well.
template <typename F>
QByteArray Payload(F fill) {
  QByteArray payload;
  QDataStream s(&payload, QIODevice::WriteOnly);
  s.setVersion(QDataStream::Qt_6_0);
  fill(s);
  return payload;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any previous base in place. The file is readable and writable by its owner only.
bool WriteBase(const QString& path, quint64 generation, const std::vector<Cue>& rows) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QDataStream s(&f);
  s.setVersion(QDataStream::Qt_6_0);
  s.writeRawData(kBaseMagic, kMagicSize);
  s << generation << qint64(rows.size());
  for (const Cue& c : rows) PutCue(s, c);
  // A stream error discards the temporary file instead of committing a cut-off base.
  if (s.status() != QDataStream::Ok) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool ReadBase(const QString& path, quint64* generation, std::vector<Cue>* rows) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QDataStream s(&f);
  s.setVersion(QDataStream::Qt_6_0);
  char magic[kMagicSize];
  if (s.readRawData(magic, kMagicSize) != kMagicSize || memcmp(magic, kBaseMagic, kMagicSize) != 0) return false;
  qint64 count = 0;
  s >> *generation >> count;
  // Each row takes at least 16 bytes; a count the file cannot hold is a damaged file.
  if (s.status() != QDataStream::Ok || count < 0 || count > f.size() / 16) return false;
  rows->clear();
  rows->reserve(size_t(count));
  // The status is checked once, at the end: a file that ends early turns the stream bad, and the
  // whole read fails.
  for (qint64 i = 0; i < count; ++i) rows->push_back(GetCue(s));
  return s.status() == QDataStream::Ok;
}

// Applies one record to the rows; false for a record that does not fit them (a damaged log).
bool Apply(QDataStream& s, quint8 kind, RecoveredWork* w) {
  // Record row numbers are 1-based. An insert may name one past the end to append, while a delete
  // or update must name an existing row. Example: with 3 rows, an insert at 4 appends, and a
  // delete at 4 is rejected.
  std::vector<Cue>& rows = w->rows;
  qint32 row = 0;
  switch (kind) {
    case kMeta:
      w->meta = GetMeta(s);
      return s.status() == QDataStream::Ok;
    case kInsert: {
      s >> row;
      Cue c = GetCue(s);
      if (s.status() != QDataStream::Ok || row < 1 || row > qint32(rows.size()) + 1) return false;
      rows.insert(rows.begin() + (row - 1), std::move(c));
      return true;
    }
    case kDelete:
      s >> row;
      if (s.status() != QDataStream::Ok || row < 1 || row > qint32(rows.size())) return false;
      rows.erase(rows.begin() + (row - 1));
      return true;
    case kUpdate: {
      s >> row;
      Cue c = GetCue(s);
      if (s.status() != QDataStream::Ok || row < 1 || row > qint32(rows.size())) return false;
      rows[size_t(row - 1)] = std::move(c);
      return true;
    }
    case kSnapshot: {
      qint64 count = 0;
      s >> count;
      // The count is bounded by the payload size, as in ReadBase. The rows are replaced only once
      // every cue has been read.
      if (s.status() != QDataStream::Ok || count < 0 || count > s.device()->size() / 16) return false;
      std::vector<Cue> fresh;
      fresh.reserve(size_t(count));
      for (qint64 i = 0; i < count; ++i) fresh.push_back(GetCue(s));
      if (s.status() != QDataStream::Ok) return false;
      rows = std::move(fresh);
      return true;
    }
    default:
      // An unknown kind, a second header included, ends the replay.
      return false;
  }
}

}  // namespace

// The document's names as the journal keeps them, one row per name.
constexpr std::pair<QString JournalMeta::*, QString SubtitleDocument::*> kNames[] = {
    {&JournalMeta::fileName, &SubtitleDocument::SubtitleFileName},
    {&JournalMeta::title, &SubtitleDocument::SubtitleTitle},
    {&JournalMeta::folder, &SubtitleDocument::SubtitleFolder},
    {&JournalMeta::encoding, &SubtitleDocument::SubtitleEncoding},
    {&JournalMeta::codePage, &SubtitleDocument::SubtitleCodePage},
    {&JournalMeta::secondFileName, &SubtitleDocument::SecondFileName},
    {&JournalMeta::secondTitle, &SubtitleDocument::SecondTitle},
    {&JournalMeta::secondEncoding, &SubtitleDocument::SecondEncoding},
};

// Copies only the four stored fields into a new Cue, so whatever else a Cue holds starts at its
// default.
Cue CueTexts(const Cue& c) {
  Cue k;
  k.Kezdes = c.Kezdes;
  k.Befejezes = c.Befejezes;
  k.Szoveg = c.Szoveg;
  k.Szoveg2 = c.Szoveg2;
  return k;
}

// The rate comes from CurrentFpsText, not from the selected list item. The timing mode is 1 for
// frames and 0 otherwise.
JournalMeta MetaOf(const SubtitleDocument& doc) {
  JournalMeta m;
  for (const auto& [meta, document] : kNames) m.*meta = doc.*document;
  m.fps = doc.rates.CurrentFpsText;
  m.timingMode = doc.timingMode() == TimingMode::Frame ? 1 : 0;
  m.secondLoaded = doc.secondLoaded;
  return m;
}

bool ReadRecovery(const QString& folder, RecoveredWork* work, const QString& name) {
  *work = RecoveredWork();
  if (folder.isEmpty()) return false;
  QFile log(QDir(folder).filePath(name + QStringLiteral(".log")));
  if (!log.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = log.readAll();
  if (bytes.size() < kMagicSize || !bytes.startsWith(kLogMagic)) return false;
  qint64 at = kMagicSize;
  bool header = false;
  while (at + kRecordHead <= bytes.size()) {
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + at);
    const quint16 sum = qFromLittleEndian<quint16>(bytes.constData() + at + 4);
    // A framing fault ends the replay at the last whole record instead of failing it: a zero or
    // oversized length, or a record that runs past the end of the file, as a kill during a write
    // leaves behind.
    if (length == 0 || length > kMaxRecord || at + kRecordHead + qint64(length) > bytes.size()) break;
    const QByteArray payload = bytes.mid(at + kRecordHead, length);
    // A checksum mismatch is treated the same way: the replay keeps what came before it.
    if (qChecksum(payload) != sum) break;
    QDataStream s(payload);
    s.setVersion(QDataStream::Qt_6_0);
    quint8 kind = 0;
    s >> kind;
    if (!header) {
      // The first record names the base the changes apply to.
      if (kind != kHeader) return false;
      s >> work->generation;
      work->meta = GetMeta(s);
      quint64 baseGeneration = 0;
      // The base must carry the generation that the header names; a base from another clean point
      // cannot take this log.
      if (s.status() != QDataStream::Ok ||
          !ReadBase(QDir(folder).filePath(name + QStringLiteral(".base")), &baseGeneration, &work->rows) ||
          baseGeneration != work->generation)
        return false;
      header = true;
    } else {
      if (!Apply(s, kind, work)) break;
      // Metadata records are not counted, so a log holding only a header and metadata reports
      // nothing to recover.
      if (kind != kMeta) ++work->records;
    }
    at += kRecordHead + length;
    // Ends just after the last record that was applied; Adopt cuts the log back to this length.
    work->validLength = at;
  }
  // Example: a header plus one update gives true with records 1; a header alone gives false.
  return header && work->records > 0;
}

// Both removal results are ignored, so files that are already missing do no harm.
void RemoveRecovery(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return;
  QFile::remove(QDir(folder).filePath(name + QStringLiteral(".log")));
  QFile::remove(QDir(folder).filePath(name + QStringLiteral(".base")));
}

// Each target is removed first because QFile::rename does not overwrite an existing file. Both
// renames are tried, and the result is false if either one fails.
bool MoveRecovery(const QString& folder, const QString& from, const QString& to) {
  const QDir dir(folder);
  bool ok = true;
  // The base first: a log is only ever read together with the base of its own generation.
  for (const char* ext : {".base", ".log"}) {
    const QString target = dir.filePath(to + QLatin1String(ext));
    QFile::remove(target);
    ok = QFile::rename(dir.filePath(from + QLatin1String(ext)), target) && ok;
  }
  return ok;
}

void RestoreRecoveredWork(SubtitleDocument& doc, const RecoveredWork& work) {
  const JournalMeta& m = work.meta;
  // The rate item is selected only when the recovered text is one of the list's items, while
  // CurrentFpsText takes the text as it is.
  doc.Reset();
  doc.setTimingMode(m.timingMode == 1 ? TimingMode::Frame : TimingMode::Time);
  if (!m.fps.isEmpty()) {
    doc.rates.select(m.fps);
    doc.rates.CurrentFpsText = m.fps;
  }
  for (const auto& [meta, document] : kNames) doc.*document = m.*meta;
  doc.secondLoaded = m.secondLoaded;
  {
    FreezeScope frozen(doc.cds);
    doc.cds.Reserve(int(work.rows.size()));
    for (const Cue& c : work.rows) {
      const int row = doc.cds.Append(CueTexts(c));
      doc.NotifyRowChange('A', row);
      doc.UpdateRowMarks(row, true);
    }
  }
  // Cleared after the rows are in, so undo cannot step back through the appends.
  doc.ClearUndo();
  // Nothing of this is on disk yet: the save commands stay on until it is saved.
  doc.ForceSaveEnabled = true;
  doc.SetSaveEnabled(true);
  // Row 1 becomes current, or 0 when nothing was recovered.
  doc.setCurrentRow(doc.rowCount() > 0 ? 1 : 0);
  Q_EMIT doc.countersChanged();
}

// Registering as an observer routes every row change of the table to the handlers below.
RecoveryJournal::RecoveryJournal(SubtitleDocument& doc, const QString& folder) : doc_(doc), folder_(folder) {
  doc_.cds.AddObserver(this);
}

// Unregisters first so that no change arrives while closing, then waits for a base write that is
// still running.
RecoveryJournal::~RecoveryJournal() {
  doc_.cds.RemoveObserver(this);
  WaitForBase();
  CloseLog();
}

QString RecoveryJournal::LogPath() const { return QDir(folder_).filePath(QStringLiteral("Recovery.log")); }
QString RecoveryJournal::BasePath() const { return QDir(folder_).filePath(QStringLiteral("Recovery.base")); }

void RecoveryJournal::WaitForBase() {
  // get() may be called only once per future, and valid() turns false after it, so further waits
  // do nothing. A failed write clears haveBase_; a successful one leaves it as it was.
  if (baseWriter_.valid()) haveBase_ = baseWriter_.get() && haveBase_;
}

void RecoveryJournal::CloseLog() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// An empty folder turns the journal off; every entry point checks for it.
void RecoveryJournal::CleanPoint() {
  if (folder_.isEmpty()) return;
  WaitForBase();
  CloseLog();
  // The log goes first: a log must never stand beside a base it was not written against.
  QFile::remove(LogPath());
  // The new generation ties the coming base to the log that will be written against it. No log is
  // opened here: the first change opens it, in Ready.
  ++generation_;
  written_ = MetaOf(doc_);
  std::vector<Cue> rows;
  rows.reserve(size_t(doc_.rowCount()));
  for (int r = 1; r <= doc_.rowCount(); ++r) rows.push_back(CueTexts(doc_.cds.Row(r)));
  // Set before the write finishes; Ready waits for the result before it opens a log.
  haveBase_ = true;
  // The copies share their text with the table; the worker only reads them.
  baseWriter_ = std::async(std::launch::async, [path = BasePath(), g = generation_, rows = std::move(rows)] {
    return WriteBase(path, g, rows);
  });
}

// Continues a recovered log instead of starting a clean point, keeping the generation that the log
// and its base already share.
void RecoveryJournal::Adopt(const RecoveredWork& work) {
  if (folder_.isEmpty()) return;
  WaitForBase();
  CloseLog();
  generation_ = work.generation;
  haveBase_ = true;
  // A record cut off by the kill is dropped, so that new records follow whole ones.
  QFile log(LogPath());
  if (log.exists() && log.size() > work.validLength) log.resize(work.validLength);
  // Without O_CREAT the log must already exist. If opening fails, fd_ stays negative, and Ready
  // later starts a new, truncated log under this generation.
  fd_ = ::open(QFile::encodeName(LogPath()).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  written_ = work.meta;
  // Adds a metadata record only if the document's names now differ from the recovered ones.
  RecordMeta();
}

void RecoveryJournal::Discard() {
  if (folder_.isEmpty()) return;
  WaitForBase();
  CloseLog();
  // With haveBase_ cleared, no change reopens a log until the next CleanPoint.
  haveBase_ = false;
  RemoveRecovery(folder_);
}

bool RecoveryJournal::Ready() {
  // Nothing is recorded while paused_ is above zero.
  if (folder_.isEmpty() || paused_ > 0) return false;
  if (fd_ >= 0) return true;
  if (!haveBase_) return false;
  // The base of this clean point must be on disk before a log names it.
  WaitForBase();
  if (!haveBase_) return false;
  // O_TRUNC starts an empty log, and O_APPEND keeps every later write at its end.
  fd_ = ::open(QFile::encodeName(LogPath()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
  if (fd_ < 0) return false;
  // The magic and the header record go out in the same write.
  const QByteArray head = QByteArray(kLogMagic, kMagicSize) + Framed(Payload([&](QDataStream& s) {
                            s << quint8(kHeader) << generation_;
                            PutMeta(s, written_);
                          }));
  // A short header write closes the log but leaves haveBase_ set, so the next change tries again.
  if (::write(fd_, head.constData(), size_t(head.size())) != head.size()) {
    CloseLog();
    return false;
  }
  return true;
}

void RecoveryJournal::Write(const QByteArray& payload) {
  const QByteArray record = Framed(payload);
  // One write per record: once it returns, the record is the kernel's and survives a kill.
  if (::write(fd_, record.constData(), size_t(record.size())) != record.size()) {
    // A full disk or a removed folder: stop rather than write a log with holes in it.
    CloseLog();
    // Clearing haveBase_ keeps Ready from reopening, and so truncating, the log until the next
    // clean point.
    haveBase_ = false;
  }
}

void RecoveryJournal::RecordMeta() {
  if (!Ready()) return;
  const JournalMeta now = MetaOf(doc_);
  // Compared with the last metadata written, so an unchanged document adds no record.
  if (now == written_) return;
  written_ = now;
  Write(Payload([&](QDataStream& s) {
    s << quint8(kMeta);
    PutMeta(s, now);
  }));
}

void RecoveryJournal::BeginInsertRow(int row) {
  // Kept for EndInsertRow, which records the cue once it is in the table.
  pendingInsert_ = row;
  Ready();  // a first change opens the log while the table is still the base
}

void RecoveryJournal::EndInsertRow() {
  const int row = pendingInsert_;
  // The row must exist in the table, because the replay inserts the cue at that same 1-based
  // position.
  if (!Ready() || row < 1 || row > doc_.rowCount()) return;
  RecordMeta();
  // RecordMeta may have closed the log after a failed write, so this is checked again before
  // writing.
  if (fd_ < 0) return;
  Write(Payload([&](QDataStream& s) {
    s << quint8(kInsert) << qint32(row);
    PutCue(s, doc_.cds.Row(row));
  }));
}

// Recorded before the row goes, while its number still names it.
void RecoveryJournal::BeginRemoveRow(int row) {
  if (!Ready()) return;
  RecordMeta();
  if (fd_ < 0) return;
  Write(Payload([&](QDataStream& s) { s << quint8(kDelete) << qint32(row); }));
}

void RecoveryJournal::RowChanged(int row) {
  if (!Ready() || row < 1 || row > doc_.rowCount()) return;
  RecordMeta();
  if (fd_ < 0) return;
  Write(Payload([&](QDataStream& s) {
    s << quint8(kUpdate) << qint32(row);
    PutCue(s, doc_.cds.Row(row));
  }));
}

// After a reset the whole table goes into one snapshot record, which replaces every row on replay.
void RecoveryJournal::EndReset() {
  if (!Ready()) return;
  RecordMeta();
  if (fd_ < 0) return;
  Write(Payload([&](QDataStream& s) {
    s << quint8(kSnapshot) << qint64(doc_.rowCount());
    for (int r = 1; r <= doc_.rowCount(); ++r) PutCue(s, doc_.cds.Row(r));
  }));
}

}  // namespace tivra
