#pragma once
// Turning the bytes of a subtitle file into text: the byte-order marks decide the encoding; a
// file without one is UTF-8 ("UTF") when its bytes are well-formed UTF-8 and not all ASCII, as
// most files passed around today are, and otherwise in the "ANSI" code page of the settings. The
// file is decoded once, as a whole, into one string with a table of line starts, so that readers
// can walk millions of lines without a string allocation per line.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

#include "formats/textencoding.h"

namespace tivra {

// Encoding names as the editor shows them: kAnsi, kUtf, kUnicode and this one, which is only
// ever read.
inline const QString kBigEndian = QStringLiteral("bigendian");

struct DecodedText {
  QString text;      // the whole file without its byte-order mark
  QString encoding;  // "ANSI", "UTF", "Unicode" or "bigendian"
  bool ownHeader = false;  // the editor's own "Unicode" header D9 02 63 01 was found
};

// False when the code page name is not known to the converters.
bool IsKnownCodePage(const QString& name);

// Decodes a file image. An unknown code page falls back to windows-1250 and then Latin-1, so
// decoding itself never fails.
DecodedText DecodeSubtitleBytes(const QByteArray& bytes, const QString& codePage);

// The decoded lines of a file (the hidden list ListSub). Line breaks are CR LF, LF or a lone CR.
// Readers walk it front to back, so no table of line starts is kept: a cursor remembers where the
// last line fetched ended, and fetching the next one only looks at that line. Going back restarts
// from the top.
//
// Files in UTF-8 or in a single-byte code page are not decoded as a whole: each line is decoded
// when it is fetched, into one buffer that the next fetch reuses. A large file then never exists
// twice in memory (as bytes and as text), and a view returned by At() is valid until the next
// call of At().
class LineList {
 public:
  LineList() = default;
  explicit LineList(QString text);

  // Lines known so far: all of them, unless the list is still being fed (see Has).
  qsizetype Count() const { return count_; }
  // Whether line i exists. A list that is fed while its file is written waits here for more of the
  // file until line i is complete or the file has ended; readers test their position with this.
  bool Has(qsizetype i) const {
    while (i >= count_ && feed_) Grow();
    return i < count_;
  }
  QStringView At(qsizetype i) const;

  // Appends what is there of a file being written to `buffer` and returns true, waiting for more
  // when nothing is there yet; returns false once the file has ended (nothing appended).
  using Feed = std::function<bool(QByteArray& buffer)>;
  // A UTF-8 line list over a file that is still being written, from the bytes after its mark: the
  // lines are counted as their breaks arrive, so a reader can start on the first ones while the
  // writer produces the rest.
  static LineList Fed(QByteArray start, qsizetype begin, Feed feed);
  // The whole file image once the list has been read to the end (the list is left empty).
  QByteArray TakeBytes() { return std::move(bytes_); }

  // Files the line list takes at most; larger ones are refused before decoding.
  static constexpr qsizetype kMaxBytes = qsizetype(1) << 30;

 private:
  friend struct DecodedLines DecodeSubtitleLines(const QByteArray& bytes, const QString& codePage, bool guess);
  enum class Source { Text, Utf8, Table };

  // Start and length of the line after the one at [start, start + length) of a buffer of n units.
  template <typename Unit>
  static void NextLine(const Unit* p, qsizetype n, qsizetype* start, qsizetype* length, bool first);
  void CountLines();
  // Fed lists: counts the lines that are complete in bytes [counted_, size), keeping a CR at the
  // very end open until the next byte shows whether an LF follows; at the end of the file the
  // rest counts as CountLines would count it.
  void CountArrived(bool ended) const;
  void Grow() const;
  void DecodeLine(qsizetype start, qsizetype length) const;
  bool DecodeUtf8Line(const unsigned char* s, qsizetype length) const;

  Source source_ = Source::Text;
  QString text_;       // Source::Text: the whole decoded file
  mutable QByteArray bytes_;  // Utf8 and Table: the file's bytes from `begin_` on
  qsizetype begin_ = 0;
  std::vector<char16_t> table_;  // Table: the character of every byte
  bool asciiAsIs_ = false;       // Table: bytes below 0x80 are those characters
  // Utf8 and Table: the line last fetched. A plain buffer that only ever grows, so fetching a
  // line costs no call into the string class.
  char16_t* LineRoom(qsizetype length) const {
    if (qsizetype(line_.size()) < length) line_.resize(size_t(length));
    return line_.data();
  }
  mutable std::vector<char16_t> line_;
  mutable qsizetype lineLength_ = 0;
  mutable qsizetype count_ = 0;
  // Fed lists: the file so far, where counting goes on, and the source of more.
  mutable qsizetype counted_ = 0;
  mutable Feed feed_;
  // The cursor: line `index_` starts at `start_` and is `length_` long (in units of the source).
  mutable qsizetype index_ = -1;
  mutable qsizetype start_ = 0;
  mutable qsizetype length_ = 0;
};

struct DecodedLines {
  LineList lines;
  QString encoding;
  bool ownHeader = false;
  QString guessedCodePage;  // the page the guess chose for an "ANSI" file, or empty
};

// The same decoding as DecodeSubtitleBytes, as a line list. `bytes` is shared, not copied. With
// `guess`, an "ANSI" file is read in the page GuessCodePage chooses, when it chooses one;
// files with a mark and UTF-8 files are never guessed.
DecodedLines DecodeSubtitleLines(const QByteArray& bytes, const QString& codePage, bool guess = false);

}  // namespace tivra
