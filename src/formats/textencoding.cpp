#include "formats/textencoding.h"

#include <QStringDecoder>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
  std::vector<unsigned char> table(0x10000, 0);
  int mapped = 0;
  bool single = true;
  for (int b = 1; b < 256 && single; ++b) {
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
    const char16_t u = ch[0].unicode();
    if (u == 0xFFFD || u < 0x80) {
      mapped += u < 0x80;
      continue;  // ASCII is written as it is
    }
    if (table[u] == 0) {
      table[u] = static_cast<unsigned char>(b);
      ++mapped;
    }
  }
  singleByte_ = single && mapped >= 127;
  if (singleByte_) table_ = std::move(table);
}

void AnsiEncoder::NoteLost(const QString& ch) {
  if (lostSet_.contains(ch)) return;
  lostSet_.insert(ch, true);
  lost_.append(ch);
}

char* AnsiEncoder::AppendTo(char* p, QStringView text) {
  const qsizetype n = text.size();
  const char16_t* s = text.utf16();
  qsizetype i = 0;
#ifdef __SSE2__
  const __m128i high = _mm_set1_epi16(short(0xFF80));
#endif
  qsizetype blockEnd = 0;  // the character steps below run up to here before blocks are tried again
  for (; i < n; ++i) {
#ifdef __SSE2__
    // Eight ASCII characters at a time are narrowed as a block; a block with anything else goes
    // through the character steps below as a whole.
    if (i >= blockEnd) {
      while (i + 8 <= n) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const int ascii = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(chunk, high), _mm_setzero_si128()));
        if (ascii != 0xFFFF) {
          // A block with a few letters: the ASCII lanes are narrowed together and the letters the
          // page holds are put in from the table, visiting only their lanes. Anything else takes
          // the character steps; no surrogate is in the table, so neither is a character outside
          // the basic plane.
          if (!singleByte_) break;
          _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(chunk, chunk));
          bool simple = true;
          for (unsigned others = ~unsigned(ascii) & 0xFFFF; others != 0 && simple; others &= others - 1) {
            const int k = __builtin_ctz(others) / 2;
            others &= others - 1;  // two mask bits per lane
            p[k] = char(table_[s[i + k]]);
            simple = p[k] != 0;
          }
          if (!simple) break;  // what was stored is written again by the character steps
          p += 8;
          i += 8;
          continue;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(chunk, chunk));
        p += 8;
        i += 8;
      }
      if (i == n) break;
      blockEnd = i + 8;
    }
#endif
    const char16_t u = s[i];
    if (u < 0x80) {
      *p++ = char(u);
      continue;
    }
    const bool pair = QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1]);
    if (!pair && singleByte_) {
      if (const unsigned char b = table_[u]) {
        *p++ = char(b);
        continue;
      }
    } else if (!pair && valid_) {
      const QByteArray bytes = encoder_.encode(text.mid(i, 1));
      if (!encoder_.hasError() && !bytes.isEmpty() && bytes.size() <= 4 && bytes != "\x1A" && bytes != "?") {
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
  return p;
}

void AnsiEncoder::Append(QStringView text, QByteArray* out) {
  const qsizetype start = out->size();
  out->resize(start + MaxBytes(text.size()));
  char* end = AppendTo(out->data() + start, text);
  out->resize(end - out->constData());
}

EncodedText::EncodedText(OutputEncoding encoding, const QString& codePage) : encoding_(encoding) {
  if (encoding_ != OutputEncoding::Ansi) return;
  ansi_.emplace(codePage);
  if (!ansi_->isValid()) ansi_.emplace(kDefaultCodePage);
}

void EncodedText::Reserve(qsizetype bytes) {
  if (sink_) bytes = qMin(bytes, kChunk + 4096);  // streamed: one chunk is all it holds
  if (bytes > bytes_.size()) bytes_.resize(bytes);
}

char* EncodedText::Room(qsizetype bytes) {
  if (sink_ && used_ >= kChunk) Flush();
  if (used_ + bytes > bytes_.size()) bytes_.resize(qMax(used_ + bytes, bytes_.size() * 2 + 256));
  return bytes_.data() + used_;
}

bool EncodedText::Flush() {
  if (!sink_) return true;
  if (used_ > 0 && !sinkFailed_) sinkFailed_ = sink_->write(bytes_.constData(), used_) != used_;
  used_ = 0;
  return !sinkFailed_;
}

void EncodedText::Append(QStringView text) {
  if (text.isEmpty()) return;
  switch (encoding_) {
    case OutputEncoding::Utf: {
      char* p = Room(utf8_.requiredSpace(text.size()));
      used_ = utf8_.appendToBuffer(p, text) - bytes_.constData();
      return;
    }
    case OutputEncoding::Unicode: {
      char* p = Room(2 * text.size());
      for (const QChar c : text) {
        *p++ = char(c.unicode() & 0xFF);
        *p++ = char(c.unicode() >> 8);
      }
      used_ = p - bytes_.constData();
      return;
    }
    case OutputEncoding::Ansi:
      used_ = ansi_->AppendTo(Room(ansi_->MaxBytes(text.size())), text) - bytes_.constData();
      return;
  }
}

void EncodedText::Append(QLatin1StringView ascii) {
  const qsizetype n = ascii.size();
  if (n == 0) return;
  if (encoding_ == OutputEncoding::Unicode) {
    char* p = Room(2 * n);
    for (qsizetype i = 0; i < n; ++i) {
      *p++ = ascii.data()[i];
      *p++ = 0;
    }
  } else {
    memcpy(Room(n), ascii.data(), size_t(n));
  }
  used_ += encoding_ == OutputEncoding::Unicode ? 2 * n : n;
}

void EncodedText::AppendNumber(qint64 n) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  const bool negative = n < 0;
  quint64 v = negative ? quint64(0) - quint64(n) : quint64(n);
  do {
    *--p = char('0' + v % 10);
    v /= 10;
  } while (v);
  if (negative) *--p = '-';
  Append(QLatin1StringView(p, end - p));
}

void EncodedText::AppendBytes(QByteArrayView bytes) {
  if (bytes.isEmpty()) return;  // an "ANSI" file has no header, and no pointer to copy from
  memcpy(Room(bytes.size()), bytes.data(), size_t(bytes.size()));
  used_ += bytes.size();
}

void EncodedText::AppendBlock(const QByteArray& block) {
  if (!sink_) {
    AppendBytes(block);
    return;
  }
  Flush();
  if (!block.isEmpty() && !sinkFailed_) sinkFailed_ = sink_->write(block) != block.size();
}

QByteArray EncodedText::Take() {
  bytes_.resize(used_);
  used_ = 0;
  return std::move(bytes_);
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
