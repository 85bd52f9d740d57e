#include "formats/textdecode.h"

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
    out.encoding = kEncUtf8;
  } else if (StartsWith(bytes, {0xFF, 0xFE})) {
    QStringDecoder d(QStringConverter::Utf16LE, flags);
    out.text = Decode(d, QByteArrayView(bytes).sliced(2));
    out.encoding = kEncUtf16LE;
  } else if (StartsWith(bytes, {0xFE, 0xFF})) {
    QStringDecoder d(QStringConverter::Utf16BE, flags);
    out.text = Decode(d, QByteArrayView(bytes).sliced(2));
    out.encoding = kEncUtf16BE;
  } else if (StartsWith(bytes, {0xD9, 0x02})) {
    // The editor's own "Unicode" files: a four-byte header, then UTF-16LE.
    const qsizetype skip = StartsWith(bytes, {0xD9, 0x02, 0x63, 0x01}) ? 4 : 2;
    QStringDecoder d(QStringConverter::Utf16LE, flags);
    out.text = Decode(d, QByteArrayView(bytes).sliced(skip));
    out.encoding = kEncUtf16LE;
    out.ownHeader = true;
  } else {
    QStringDecoder d(codePage.toLatin1().constData(), flags);
    if (!d.isValid()) d = QStringDecoder(kDefaultCodePage.toLatin1().constData(), flags);
    if (d.isValid()) {
      out.text = Decode(d, bytes);
    } else {
      out.text = QString::fromLatin1(bytes);
    }
    out.encoding = kEncAnsi;
  }
  return out;
}

LineList::LineList(QString text) : text_(std::move(text)) {
  const QChar* p = text_.constData();
  const qsizetype n = text_.size();
  starts_.reserve(size_t(n / 24 + 1));
  qsizetype lineStart = 0;
  qsizetype i = 0;
  while (i < n) {
    const char16_t c = p[i].unicode();
    if (c == u'\n' || c == u'\r') {
      starts_.push_back(Span{lineStart, i - lineStart});
      if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n') ++i;
      ++i;
      lineStart = i;
    } else {
      ++i;
    }
  }
  // Like a text file reader: a final line without a line break is still a line, but a break at
  // the very end does not start an empty one.
  if (lineStart < n) starts_.push_back(Span{lineStart, n - lineStart});
}

}  // namespace tivra
