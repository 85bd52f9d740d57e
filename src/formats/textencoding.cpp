#include "formats/textencoding.h"

#include <QStringDecoder>
#include <cstring>

namespace tivra {

OutputEncoding OutputEncodingFromName(const QString& name) {
  if (name == kUtf || name.compare(QLatin1String("bigendian"), Qt::CaseInsensitive) == 0)
    return OutputEncoding::Utf;
  if (name == kUnicode) return OutputEncoding::Unicode;
  return OutputEncoding::Ansi;
}

QString OutputEncodingName(OutputEncoding encoding) {
  switch (encoding) {
    case OutputEncoding::Unicode: return kUnicode;
    case OutputEncoding::Utf: return kUtf;
    case OutputEncoding::Ansi: break;
  }
  return kAnsi;
}

AnsiEncoder::AnsiEncoder(const QString& codePage)
    : codePage_(codePage), encoder_(codePage.toLatin1().constData()) {
  valid_ = encoder_.isValid();
  if (!valid_) return;
  // For a single-byte page the decoder gives the exact character of every byte; building the
  // reverse table avoids guessing which output byte stood for "could not encode".
  QStringDecoder decoder(codePage.toLatin1().constData());
  if (!decoder.isValid()) return;
  bool single = true;
  for (int b = 0; b < 256 && single; ++b) {
    const char byte = char(b);
    const QString ch = decoder.decode(QByteArrayView(&byte, 1));
    if (decoder.hasError()) {
      decoder.resetState();
      continue;
    }
    if (ch.size() != 1) {
      single = false;
      break;
    }
    if (ch[0] == QChar(0xFFFD)) continue;
    if (!table_.contains(ch[0].unicode())) table_.insert(ch[0].unicode(), byte);
  }
  singleByte_ = single && table_.size() >= 128;
}

void AnsiEncoder::NoteLost(const QString& ch) {
  if (lostSet_.contains(ch)) return;
  lostSet_.insert(ch, true);
  lost_.append(ch);
}

void AnsiEncoder::Append(QStringView text, QByteArray* out) {
  // One byte per character at most: write straight into the buffer and trim at the end.
  const qsizetype start = out->size();
  out->resize(start + text.size());
  char* p = out->data() + start;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text[i].unicode();
    if (u < 0x80) {
      *p++ = char(u);
      continue;
    }
    const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    if (!pair && singleByte_) {
      const auto it = table_.constFind(u);
      if (it != table_.constEnd()) {
        *p++ = *it;
        continue;
      }
    } else if (!pair && valid_) {
      const QByteArray bytes = encoder_.encode(text.mid(i, 1));
      if (!encoder_.hasError() && !bytes.isEmpty() && bytes != "\x1A" && bytes != "?") {
        // A multi-byte page may need more room than one byte per character.
        const qsizetype at = p - out->data();
        out->resize(out->size() + bytes.size());
        p = out->data() + at;
        memcpy(p, bytes.constData(), size_t(bytes.size()));
        p += bytes.size();
        continue;
      }
      encoder_.resetState();
    }
    NoteLost(text.mid(i, pair ? 2 : 1).toString());
    *p++ = '?';
    if (pair) ++i;
  }
  out->resize(p - out->data());
}

QByteArray EncodeUtf16Le(QStringView text) {
  QByteArray out;
  out.resize(text.size() * 2);
  char* p = out.data();
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    *p++ = char(u & 0xFF);
    *p++ = char(u >> 8);
  }
  return out;
}

}  // namespace tivra
