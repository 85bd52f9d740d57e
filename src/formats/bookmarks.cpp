/*
 * Converts the three favourite folders to and from BookMark.dat records and keeps the Favourites
 * slots in step with that file. Load decodes the file, cleans each path and packs the existing
 * folders into the first slots. Add and Remove change folders_ and then call Write, which rewrites
 * the whole file or deletes it when no slot is set. Add restores the old slot value when writing
 * fails.
 */
#include "formats/bookmarks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>

#include "model/configfolder.h"
#include "model/interfaces.h"
#include "model/texts.h"

namespace tivra {

namespace {
constexpr int kPairUseMenu = 123;     // "Használja a legördülő menüt, hogy egy kedvencet adjon!"
constexpr int kMessageSaveFailed = 4;  // "A kért mentés nem sikerült!"

// An empty folder stays empty, so IsSet still sees the slot as unset.
QString CleanFolder(const QString& folder) { return folder.isEmpty() ? folder : QDir::cleanPath(folder); }
}  // namespace

bool EncodeBookmarks(const std::array<QString, 3>& folders, QByteArray* out) {
  out->clear();
  // Encoding stops at the first empty slot, so only the set prefix is written, numbered 1, 2, 3 in
  // slot order.
  for (int i = 0; i < 3 && !folders[size_t(i)].isEmpty(); ++i) {
    const QByteArray path = folders[size_t(i)].toUtf8();
    if (path.size() > kBookmarkMaxPathBytes) return false;
    QByteArray record(kBookmarkRecordSize, '\0');
    qToLittleEndian<qint32>(i + 1, record.data());
    record[4] = char(path.size());
    std::copy(path.begin(), path.end(), record.begin() + 5);
    out->append(record);
  }
  return true;
}

bool DecodeBookmarks(const QByteArray& bytes, std::array<QString, 3>* folders) {
  *folders = {};
  // The size must be zero to three whole records. An empty file decodes to no favourites.
  if (bytes.size() % kBookmarkRecordSize != 0 || bytes.size() > 3 * kBookmarkRecordSize) return false;
  for (int i = 0; i < bytes.size() / kBookmarkRecordSize; ++i) {
    const char* rec = bytes.constData() + i * kBookmarkRecordSize;
    const qint32 number = qFromLittleEndian<qint32>(rec);
    const int length = quint8(rec[4]);
    // The stored number is only range-checked; records are placed by their position in the file.
    if (number < 1 || number > 3 || length > kBookmarkMaxPathBytes) return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8(QByteArrayView(rec + 5, length));
    if (utf8.hasError()) return false;
    (*folders)[size_t(i)] = path;
  }
  return true;
}

Favourites::Favourites(QString filePath) : path_(std::move(filePath)) {}

QString Favourites::DefaultPath() { return ConfigFilePath(QStringLiteral("BookMark.dat")); }

void Favourites::Load() {
  folders_ = {};
  QFile f(path_);
  if (!f.exists()) return;
  std::array<QString, 3> stored;
  // An unreadable or damaged file is closed and deleted, leaving every slot empty.
  if (!f.open(QIODevice::ReadOnly) || !DecodeBookmarks(f.readAll(), &stored)) {
    f.close();
    QFile::remove(path_);
    return;
  }
  int next = 0;
  for (const QString& folder : stored) {
    const QString clean = CleanFolder(folder);
    // next packs the kept folders. Example: stored A, a folder that is gone, and C give slots A, C
    // and an empty third slot.
    if (!clean.isEmpty() && QFileInfo(clean).isDir()) folders_[size_t(next++)] = clean;
  }
}

bool Favourites::ButtonEnabled(int slot) const {
  // slot == 1 is tested first, so IsSet(slot - 1) never asks for slot 0.
  return slot == 1 || IsSet(slot) || IsSet(slot - 1);
}

bool Favourites::Write(Messages* messages) {
  bool ok = true;
  bool any = false;
  for (const QString& f : folders_) any = any || !f.isEmpty();
  if (!any) {
    // With no favourites the file is deleted. A file that is already missing also counts as
    // success.
    ok = !QFile::exists(path_) || QFile::remove(path_);
  } else {
    QByteArray bytes;
    ok = EncodeBookmarks(folders_, &bytes) && WriteConfigFile(path_, bytes);
  }
  if (!ok && messages)
    messages->ShowLines(MessageCaption(1), MessageKind::Error, MessageText(kMessageSaveFailed),
                        QDir::toNativeSeparators(path_));
  return ok;
}

bool Favourites::Add(int slot, const QString& folder, Messages* messages) {
  if (slot < 1 || slot > kSlots || !ButtonEnabled(slot) || folder.isEmpty()) return false;
  const QString old = folders_[size_t(slot - 1)];
  folders_[size_t(slot - 1)] = CleanFolder(folder);
  if (Write(messages)) return true;
  folders_[size_t(slot - 1)] = old;  // what is shown stays what the file holds
  return false;
}

bool Favourites::Remove(int slot, Messages* messages) {
  if (slot < 1 || slot > kSlots || !IsSet(slot)) return false;
  // Example: removing slot 1 of A, B, C leaves B, C and an empty slot 3.
  for (int i = slot; i < kSlots; ++i) folders_[size_t(i - 1)] = folders_[size_t(i)];
  folders_[kSlots - 1].clear();
  return Write(messages);
}

QString Favourites::Choose(int slot, Messages* messages) const {
  if (slot < 1 || slot > kSlots) return QString();
  if (!IsSet(slot)) {
    if (messages)
      messages->ShowLines(MessageCaption(slot == 3 ? 3 : 2), MessageKind::Info, MessagePairLine1(kPairUseMenu),
                          MessagePairLine2(kPairUseMenu));
    return QString();
  }
  // A folder that no longer exists gives an empty result without any message.
  return QFileInfo(Folder(slot)).isDir() ? Folder(slot) : QString();
}

}  // namespace tivra
