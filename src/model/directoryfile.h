#pragma once
// Directory.dat: the last subtitle folder and the four most recent subtitle files, kept from one
// run to the next in fixed records of 308 bytes. Record 0 holds the last folder; records 1..4 the
// recent files, most recent first. Names are stored as UTF-8 bytes in the records' 8-bit fields.
#include <QByteArray>
#include <QList>
#include <QString>

namespace tivra {

inline constexpr int kDirectoryRecordSize = 308;
inline constexpr int kDirectoryTitleBytes = 100;
inline constexpr int kDirectoryFolderBytes = 200;
inline constexpr int kRecentFileCount = 4;

// One recent file: its name with extension, and its folder without a trailing separator.
struct RecentFile {
  QString title;
  QString folder;
  QString path() const;
  bool operator==(const RecentFile&) const = default;
};

struct DirectoryData {
  QString lastFolder;
  QList<RecentFile> recent;  // at most four, most recent first, no empty entries
  bool operator==(const DirectoryData&) const = default;
};

// The file's bytes. Entries that repeat an earlier one are dropped; an entry (or the last folder)
// whose name does not fit its field is left out whole, never cut.
QByteArray EncodeDirectoryFile(const DirectoryData& data);
// False for bytes that are not a Directory.dat (not whole records, a length past its field, names
// that are not UTF-8). Every recent entry read is returned, in file order;
// whether the files still exist is the loader's business.
bool DecodeDirectoryFile(const QByteArray& bytes, DirectoryData* data);

// The start-up reading: the last folder when it still exists, else the folder of the first
// recent file; recent files that are gone or repeated are skipped, so the list has no gaps. A
// damaged file is deleted and reads as empty.
DirectoryData LoadDirectoryFile(const QString& path);
// Writes the file atomically and owner-only; false when it could not be written.
bool WriteDirectoryFile(const QString& path, const DirectoryData& data);

// Puts a file on top of the recent list: nothing changes when it is already first; a copy of it
// further down the list moves up; the fifth entry falls off. True when the list changed.
bool AddRecentFile(QList<RecentFile>& recent, const RecentFile& file);

}  // namespace tivra
