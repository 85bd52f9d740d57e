#pragma once
// The three favourite folders of the open/save browser and their file BookMark.dat: fixed
// 256-byte records, one per favourite in favourite order (bytes 0-3 favourite number, byte 4 path
// length 0-250, bytes 5-254 the path as UTF-8, byte 255 unused).
#include <QByteArray>
#include <QString>
#include <array>

namespace tivra {

class Messages;

inline constexpr int kBookmarkRecordSize = 256;
inline constexpr int kBookmarkMaxPathBytes = 250;

// Encodes the favourites that are set (a prefix of the slots) as records. False when a path
// does not fit a record.
bool EncodeBookmarks(const std::array<QString, 3>& folders, QByteArray* out);
// Decodes a whole file; false when it is damaged (size, numbers, lengths or UTF-8 wrong).
bool DecodeBookmarks(const QByteArray& bytes, std::array<QString, 3>* folders);

class Favourites {
 public:
  static constexpr int kSlots = 3;

  explicit Favourites(QString filePath);
  static QString DefaultPath();  // BookMark.dat in the configuration folder

  // Start-up: fills the slots from the file in order, skipping folders that no longer exist.
  // A damaged file is deleted.
  void Load();

  const QString& Folder(int slot) const { return folders_[size_t(slot - 1)]; }  // slot 1..3
  bool IsSet(int slot) const { return !Folder(slot).isEmpty(); }
  // A slot's button is usable when the slot is set or it is the first empty one.
  bool ButtonEnabled(int slot) const;
  bool DeleteEnabled(int slot) const { return IsSet(slot); }

  // "Jelenlegi könyvtár hozzáadása": the slot takes the folder and the file is written. On a
  // write failure the error is shown through `messages` and false is returned.
  bool Add(int slot, const QString& folder, Messages* messages);
  // "Kedvenc törlése": later slots move up; the file is rewritten, or deleted when none is left.
  bool Remove(int slot, Messages* messages);
  // Clicking a favourite button: the folder to go to, or empty. An empty slot shows how to add
  // one; a folder that disappeared is ignored.
  QString Choose(int slot, Messages* messages) const;

  const QString& filePath() const { return path_; }

 private:
  bool Write(Messages* messages);

  QString path_;
  std::array<QString, 3> folders_;
};

}  // namespace tivra
