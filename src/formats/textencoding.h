#pragma once
// Byte forms of the three output encodings of subtitle files ("ANSI", "Unicode", "UTF") and the
// 8-bit code page behind "ANSI".
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringEncoder>
#include <optional>
#include <vector>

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
  // Bytes that `length` characters can need at most.
  qsizetype MaxBytes(qsizetype length) const { return singleByte_ ? length : 4 * length; }
  // Writes the bytes of `text` at `out`, which has room for MaxBytes(text.size()); returns the
  // end of what was written.
  char* AppendTo(char* out, QStringView text);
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
  // Single-byte pages: the byte of every character, 0 for "not in the page" (the character 0
  // itself is plain ASCII and never looked up). A flat table, because saving looks up every
  // character of the file.
  std::vector<unsigned char> table_;
  QStringEncoder encoder_;  // other pages, one character at a time
  QStringList lost_;
  QHash<QString, bool> lostSet_;
};

// Text appended piece by piece straight into the bytes of an output encoding ("ANSI" through the
// code page, "UTF" as UTF-8, "Unicode" as UTF-16LE), so that a large file never exists twice,
// once as text and once as bytes. Headers and byte-order marks are the caller's.
class EncodedText {
 public:
  EncodedText(OutputEncoding encoding, const QString& codePage);
  void Reserve(qsizetype bytes);
  void Append(QStringView text);
  void Append(QLatin1StringView ascii);  // 7-bit text only: copied byte for byte
  void Append(char16_t c) { Append(QStringView(&c, 1)); }
  void AppendNumber(qint64 n);
  void AppendBytes(QByteArrayView bytes);  // a header or mark, as it is
  // Bytes another EncodedText of this encoding produced; a streamed one passes them straight on.
  void AppendBlock(const QByteArray& block);
  QByteArray Take();
  // Streaming: from now on the bytes go to `device` whenever a megabyte has gathered, so a large
  // file never sits in memory as a whole. Flush() writes the rest; false when any write failed.
  void SetSink(QIODevice* device) { sink_ = device; }
  bool Flush();
  // Characters the "ANSI" code page could not hold.
  QStringList Lost() const { return ansi_ ? ansi_->lost() : QStringList(); }

 private:
  char* Room(qsizetype bytes);
  static constexpr qsizetype kChunk = qsizetype(1) << 20;

  OutputEncoding encoding_;
  std::optional<AnsiEncoder> ansi_;
  QStringEncoder utf8_{QStringConverter::Utf8, QStringConverter::Flag::Stateless};
  QByteArray bytes_;
  qsizetype used_ = 0;
  QIODevice* sink_ = nullptr;
  bool sinkFailed_ = false;
};

QByteArray EncodeUtf16Le(QStringView text);

}  // namespace tivra
