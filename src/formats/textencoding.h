#pragma once
// Byte forms of the three output encodings of subtitle files ("ANSI", "Unicode", "UTF") and the
// 8-bit code page behind "ANSI".
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringEncoder>

namespace tivra {

inline const QString kAnsi = QStringLiteral("ANSI");
inline const QString kUnicode = QStringLiteral("Unicode");
inline const QString kUtf = QStringLiteral("UTF");
inline const QString kDefaultCodePage = QStringLiteral("windows-1250");

// The program's own "Unicode" files start with these four bytes instead of a byte-order mark.
inline const QByteArray kUnicodeHeader = QByteArray::fromRawData("\xD9\x02\x63\x01", 4);
inline const QByteArray kUtf8Bom = QByteArray::fromRawData("\xEF\xBB\xBF", 3);

enum class OutputEncoding { Ansi, Unicode, Utf };
// "UTF" and "Unicode" select those; every other word (an empty one too) means ANSI. A file read
// as big-endian UTF-16 is saved as "UTF" so nothing is lost silently.
OutputEncoding OutputEncodingFromName(const QString& name);
QString OutputEncodingName(OutputEncoding encoding);

// Encodes text into an 8-bit code page. A character the page cannot hold is written as "?" and
// remembered, so the caller can tell the user what was lost.
class AnsiEncoder {
 public:
  explicit AnsiEncoder(const QString& codePage = kDefaultCodePage);
  bool isValid() const { return valid_; }
  const QString& codePage() const { return codePage_; }

  void Append(QStringView text, QByteArray* out);
  QByteArray Encode(QStringView text) {
    QByteArray out;
    Append(text, &out);
    return out;
  }
  // Distinct characters that could not be encoded, in order of first appearance (a character
  // outside the basic plane is one entry of two units).
  const QStringList& lost() const { return lost_; }
  void clearLost() {
    lost_.clear();
    lostSet_.clear();
  }

 private:
  void NoteLost(const QString& ch);

  QString codePage_;
  bool valid_ = false;
  bool singleByte_ = false;
  QHash<char16_t, char> table_;  // single-byte pages: character -> byte
  QStringEncoder encoder_;       // other pages, one character at a time
  QStringList lost_;
  QHash<QString, bool> lostSet_;
};

QByteArray EncodeUtf16Le(QStringView text);

}  // namespace tivra
