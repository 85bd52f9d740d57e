#include "formats/textdecode.h"

#include <QMutex>
#include <QStringDecoder>

namespace tivra {

namespace {

bool StartsWith(const QByteArray& b, std::initializer_list<unsigned char> mark) {
  if (b.size() < qsizetype(mark.size())) return false;
  qsizetype i = 0;
  for (unsigned char c : mark) {
    if (static_cast<unsigned char>(b[i++]) != c) return false;
  }
  return true;
}

// Stateless decoding turns a truncated sequence at the very end (odd-length UTF-16, cut UTF-8)
// into a replacement character instead of dropping it silently.
QString Decode(QStringDecoder& decoder, QByteArrayView bytes) { return decoder.decode(bytes); }

// Single-byte code pages are decoded through a table taken from the converter, which is several
// times faster than the converter on a large file. Pages with multi-byte characters keep the
// converter.
bool SingleByteTable(const QString& codePage, char16_t table[256]) {
  QStringDecoder probe(codePage.toLatin1().constData());
  if (!probe.isValid()) return false;
  char all[256];
  for (int i = 0; i < 256; ++i) all[i] = char(i);
  const QString decoded = probe.decode(QByteArrayView(all, 256));
  if (decoded.size() != 256) return false;
  for (int i = 0; i < 256; ++i) {
    QStringDecoder one(codePage.toLatin1().constData());
    const QString c = one.decode(QByteArrayView(all + i, 1));
    if (c.size() != 1 || c[0] != decoded[i]) return false;
    table[i] = decoded[i].unicode();
  }
  return true;
}

struct CodePageTable {
  QString name;
  bool singleByte = false;
  char16_t table[256];
};

// The table of the page in use, worked out once and kept while the page stays the same.
CodePageTable TableFor(const QString& codePage) {
  static QMutex lock;
  static CodePageTable cached;
  QMutexLocker locker(&lock);
  if (cached.name != codePage) {
    cached.name = codePage;
    cached.singleByte = SingleByteTable(codePage, cached.table);
  }
  return cached;
}

QString DecodeAnsi(const QByteArray& bytes, const QString& codePage) {
  const CodePageTable page = TableFor(codePage);
  if (page.singleByte) {
    const char16_t* table = page.table;
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i) d[i] = table[s[i]];
    return out;
  }
  QStringDecoder d(codePage.toLatin1().constData(), QStringConverter::Flag::Stateless);
  if (d.isValid()) return d.decode(bytes);
  return QString();
}

}  // namespace

bool IsKnownCodePage(const QString& name) {
  QStringDecoder d(name.toLatin1().constData());
  return d.isValid();
}

DecodedText DecodeSubtitleBytes(const QByteArray& bytes, const QString& codePage) {
  DecodedText out;
  using F = QStringConverter::Flag;
  const auto flags = F::Stateless | F::ConvertInitialBom;  // the mark is cut off here, not by Qt
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) {
    QStringDecoder d(QStringConverter::Utf8, flags);
    out.text = Decode(d, QByteArrayView(bytes).sliced(3));
    out.encoding = kUtf;
  } else if (StartsWith(bytes, {0xFF, 0xFE})) {
    QStringDecoder d(QStringConverter::Utf16LE, flags);
    out.text = Decode(d, QByteArrayView(bytes).sliced(2));
    out.encoding = kUnicode;
  } else if (StartsWith(bytes, {0xFE, 0xFF})) {
    QStringDecoder d(QStringConverter::Utf16BE, flags);
    out.text = Decode(d, QByteArrayView(bytes).sliced(2));
    out.encoding = kBigEndian;
  } else if (StartsWith(bytes, {0xD9, 0x02})) {
    // The editor's own "Unicode" files: a four-byte header, then UTF-16LE.
    const qsizetype skip = StartsWith(bytes, {0xD9, 0x02, 0x63, 0x01}) ? 4 : 2;
    QStringDecoder d(QStringConverter::Utf16LE, flags);
    out.text = Decode(d, QByteArrayView(bytes).sliced(skip));
    out.encoding = kUnicode;
    out.ownHeader = true;
  } else {
    const QString page = IsKnownCodePage(codePage) ? codePage : kDefaultCodePage;
    out.text = IsKnownCodePage(page) ? DecodeAnsi(bytes, page) : QString::fromLatin1(bytes);
    out.encoding = kAnsi;
  }
  return out;
}

LineList::LineList(QString text) : text_(std::move(text)) {
  const char16_t* p = reinterpret_cast<const char16_t*>(text_.constData());
  const qsizetype n = text_.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (p[i] == u'\n') ++count_;
    else if (p[i] == u'\r' && (i + 1 == n || p[i + 1] != u'\n')) ++count_;
  }
  // Like a text file reader: a final line without a line break is still a line, but a break at
  // the very end does not start an empty one.
  if (n > 0 && p[n - 1] != u'\n' && p[n - 1] != u'\r') ++count_;
}

QStringView LineList::At(qsizetype i) const {
  if (i < 0 || i >= count_) return QStringView();
  if (i < index_) index_ = -1;
  const char16_t* p = reinterpret_cast<const char16_t*>(text_.constData());
  const qsizetype n = text_.size();
  while (index_ < i) {
    qsizetype pos = 0;
    if (index_ >= 0) {
      // Step over the current line and its break.
      pos = start_ + length_;
      if (pos < n && p[pos] == u'\r') {
        ++pos;
        if (pos < n && p[pos] == u'\n') ++pos;
      } else if (pos < n) {
        ++pos;  // "\n"
      }
    }
    qsizetype end = pos;
    while (end < n && p[end] != u'\n' && p[end] != u'\r') ++end;
    ++index_;
    start_ = pos;
    length_ = end - pos;
  }
  return QStringView(text_).mid(start_, length_);
}

}  // namespace tivra
