/*
 * Reads and writes the Directory.dat record file. Encoding turns DirectoryData into fixed records:
 * first one record for the last folder, then one per recent file. Decoding reverses it, rejecting
 * byte counts that are not whole records and fields that overrun or are not UTF-8.
 * LoadDirectoryFile adds start-up checks against the file system and deletes a file that fails to
 * open, is oversized or does not decode. AddRecentFile maintains the in-memory list that the
 * encoder writes later.
 */
#include "model/directoryfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include "model/configfolder.h"

namespace tivra {

namespace {

// Record layout: a little-endian 32-bit number at bytes 0..3, a length byte at 4 with up to 100
// title bytes after it, a length byte at 105 with up to 200 folder bytes, ending at 306; the last
// two bytes of the 308 stay zero.
constexpr int kTitleOffset = 4;
constexpr int kFolderOffset = kTitleOffset + 1 + kDirectoryTitleBytes;  // 105
// A real file has five records; anything far larger is not ours and is not read into memory.
constexpr qint64 kMaxRecords = 64;

// An empty folder comes back unchanged, so callers can keep testing for an empty name.
QString CleanFolder(const QString& folder) {
  if (folder.isEmpty()) return folder;
  // A doubled separator (written by older copies) reads as one; a trailing one is dropped.
  return QDir::cleanPath(folder);
}

// Length byte and bytes of one field; false when the name does not fit.
bool PutField(QByteArray& record, int offset, int capacity, const QString& text) {
  // The limit counts UTF-8 bytes, not letters: 60 accented letters of two bytes each overrun a
  // 100-byte title. Capacities are at most 200, so the length fits the one byte that GetField
  // reads back as unsigned.
  const QByteArray bytes = text.toUtf8();
  if (bytes.size() > capacity) return false;
  record[offset] = char(bytes.size());
  std::copy(bytes.begin(), bytes.end(), record.begin() + offset + 1);
  return true;
}

// The length is read unsigned, so 128..200 stay positive; a length above the field's capacity
// rejects the record. Stateless decoding of exactly those bytes reports a cut or invalid sequence
// through hasError.
bool GetField(const char* record, int offset, int capacity, QString* text) {
  const int length = quint8(record[offset]);
  if (length > capacity) return false;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  *text = utf8(QByteArrayView(record + offset + 1, length));
  return !utf8.hasError();
}

// The record starts zero-filled, so unused field bytes are zero. When the title does not fit, the
// && skips the folder and fits is false, telling the caller to drop the record.
QByteArray Record(int number, const QString& title, const QString& folder, bool* fits) {
  QByteArray record(kDirectoryRecordSize, '\0');
  qToLittleEndian<qint32>(number, record.data());
  *fits = PutField(record, kTitleOffset, kDirectoryTitleBytes, title) &&
          PutField(record, kFolderOffset, kDirectoryFolderBytes, folder);
  return record;
}

}  // namespace

// Joins without doubling the separator: "C:/subs" with "a.srt" gives "C:/subs/a.srt", and "/"
// gives "/a.srt".
QString RecentFile::path() const {
  return folder.endsWith(QLatin1Char('/')) ? QString(folder + title) : QString(folder + QLatin1Char('/') + title);
}

QByteArray EncodeDirectoryFile(const DirectoryData& data) {
  bool fits = false;
  // Record 0 is always written with an empty title; a last folder too long for 200 bytes is
  // replaced by an empty one rather than cut.
  QByteArray out = Record(0, QString(), CleanFolder(data.lastFolder), &fits);
  if (!fits) out = Record(0, QString(), QString(), &fits);
  QList<RecentFile> written;
  for (const RecentFile& entry : data.recent) {
    const RecentFile clean{entry.title, CleanFolder(entry.folder)};
    // Entries are compared after cleaning, so "a/b" and "a//b" count as one.
    if (clean.title.isEmpty() || clean.folder.isEmpty() || written.contains(clean)) continue;
    // Numbers follow the written count, so a skipped entry leaves no gap.
    const QByteArray record = Record(int(written.size()) + 1, clean.title, clean.folder, &fits);
    if (!fits) continue;
    out += record;
    written.append(clean);
    if (written.size() == kRecentFileCount) break;
  }
  return out;
}

bool DecodeDirectoryFile(const QByteArray& bytes, DirectoryData* data) {
  *data = DirectoryData();
  // 308 bytes is one record and 616 two; 400 is rejected.
  if (bytes.isEmpty() || bytes.size() % kDirectoryRecordSize != 0) return false;
  const int records = int(bytes.size() / kDirectoryRecordSize);
  for (int i = 0; i < records; ++i) {
    const char* rec = bytes.constData() + qsizetype(i) * kDirectoryRecordSize;
    QString title, folder;
    // The record number is not checked: the order of the records is what counts.
    if (!GetField(rec, kTitleOffset, kDirectoryTitleBytes, &title) ||
        !GetField(rec, kFolderOffset, kDirectoryFolderBytes, &folder)) {
      *data = DirectoryData();
      return false;
    }
    folder = CleanFolder(folder);
    // The first record's title is ignored; later records with an empty name or folder are skipped
    // without failing the decode.
    if (i == 0) data->lastFolder = folder;
    else if (!title.isEmpty() && !folder.isEmpty()) data->recent.append({title, folder});
  }
  return true;
}

DirectoryData LoadDirectoryFile(const QString& path) {
  QFile f(path);
  // A missing file is not damaged: it reads as empty and nothing is removed.
  if (!f.exists()) return {};
  DirectoryData stored;
  // The size test runs before readAll, so nothing above 64 records (19 712 bytes) is read into
  // memory.
  const bool read = f.open(QIODevice::ReadOnly) && f.size() <= kMaxRecords * kDirectoryRecordSize &&
                    DecodeDirectoryFile(f.readAll(), &stored);
  f.close();
  if (!read) {
    QFile::remove(path);
    return {};
  }
  DirectoryData data;
  if (!stored.lastFolder.isEmpty() && QFileInfo(stored.lastFolder).isDir()) data.lastFolder = stored.lastFolder;
  for (const RecentFile& entry : stored.recent) {
    if (data.recent.size() == kRecentFileCount) break;
    if (data.recent.contains(entry) || !QFileInfo(entry.path()).isFile()) continue;
    data.recent.append(entry);
  }
  // Falls back to the folder of the newest surviving recent file.
  if (data.lastFolder.isEmpty() && !data.recent.isEmpty()) data.lastFolder = data.recent.first().folder;
  return data;
}

bool WriteDirectoryFile(const QString& path, const DirectoryData& data) {
  const QString folder = QFileInfo(path).absolutePath();
  if (!QDir(folder).exists()) {
    if (!QDir().mkpath(folder)) return false;
    // Permissions are set only on a folder created here; an existing folder keeps its own.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return WriteConfigFile(path, EncodeDirectoryFile(data));
}

bool AddRecentFile(QList<RecentFile>& recent, const RecentFile& file) {
  const RecentFile entry{file.title, CleanFolder(file.folder)};
  if (entry.title.isEmpty() || entry.folder.isEmpty()) return false;
  // The first entry is cleaned before comparing, so a stored "a//b" still matches "a/b" and false
  // comes back.
  if (!recent.isEmpty() && RecentFile{recent.first().title, CleanFolder(recent.first().folder)} == entry) return false;
  // Removing copies before the prepend keeps the list free of repeats; with four entries a new
  // file makes five and the loop drops the oldest.
  recent.removeAll(entry);
  recent.prepend(entry);
  while (recent.size() > kRecentFileCount) recent.removeLast();
  return true;
}

}  // namespace tivra
