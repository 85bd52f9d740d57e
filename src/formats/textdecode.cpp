#include "formats/textdecode.h"

#include <QMutex>
#include <QStringDecoder>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "formats/codepageguess.h"
#include "model/charscan.h"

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

#ifdef __SSE2__
// One block of 16 bytes of the UTF-8 check. `carry` holds, from bit 0, the positions of this
// block that the sequences of the blocks before need as continuation bytes; on return it holds
// those of the next block. `next` is the byte after the block (0 past the end). False when the
// block is malformed.
inline bool Utf8Block(const unsigned char* p, unsigned char next, unsigned* carry) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const unsigned high = unsigned(_mm_movemask_epi8(v));
  if (high == 0) return *carry == 0;
  // Bytes as signed numbers: continuations 80-BF are -128..-65, leads C2-DF -62..-33, E0-EF
  // -32..-17, F0-F4 -16..-12. C0, C1 and F5-FF are never part of UTF-8.
  auto below = [&v](int limit) { return _mm_cmplt_epi8(v, _mm_set1_epi8(char(limit))); };
  auto above = [&v](int limit) { return _mm_cmpgt_epi8(v, _mm_set1_epi8(char(limit))); };
  const unsigned cont = unsigned(_mm_movemask_epi8(below(-64)));
  const unsigned two = unsigned(_mm_movemask_epi8(_mm_and_si128(above(-63), below(-32))));
  const unsigned three = unsigned(_mm_movemask_epi8(_mm_and_si128(above(-33), below(-16))));
  const unsigned four = unsigned(_mm_movemask_epi8(_mm_and_si128(above(-17), below(-11))));
  if ((high & ~(cont | two | three | four)) != 0) return false;
  // Every lead asks for its continuations right after it, and every continuation must be asked
  // for.
  const unsigned wanted = *carry | (two << 1) | (three << 1) | (three << 2) | (four << 1) | (four << 2) | (four << 3);
  if ((wanted & 0xFFFF) != cont) return false;
  *carry = wanted >> 16;
  // Overlong forms, surrogates and values beyond U+10FFFF show in the byte after four leads.
  const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xE0))),
                                                    _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xED)))),
                                       _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xF0))),
                                                    _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xF4)))));
  for (unsigned m = unsigned(_mm_movemask_epi8(special)); m != 0; m &= m - 1) {
    const int k = __builtin_ctz(m);
    const unsigned char second = k == 15 ? next : p[k + 1];
    switch (p[k]) {
      case 0xE0: if (second < 0xA0) return false; break;
      case 0xED: if (second > 0x9F) return false; break;
      case 0xF0: if (second < 0x90) return false; break;
      default: if (second > 0x8F) return false; break;  // F4
    }
  }
  return true;
}
#endif

// Whether a file without a byte-order mark is UTF-8: its bytes are well-formed UTF-8 and not all
// ASCII. Text in an 8-bit code page practically never passes (a letter byte followed by ASCII is
// malformed at once, so such files are decided at their first letter); a UTF-8 file is checked to
// its last byte, sixteen bytes at a time, so that the check costs little beside the reading.
bool IsUtf8WithoutMark(QByteArrayView bytes) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
#ifdef __SSE2__
  qsizetype i = 0;
  unsigned carry = 0;
  bool beyondAscii = false;
  for (; i + 16 <= n; i += 16) {
    beyondAscii = beyondAscii || _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i))) != 0;
    if (!Utf8Block(p + i, i + 16 < n ? p[i + 16] : 0, &carry)) return false;
  }
  // The last bytes, padded with zeros: a sequence cut off by the end of the file then misses its
  // continuations and fails like any other.
  unsigned char last[16] = {};
  if (n > i) std::memcpy(last, p + i, size_t(n - i));  // an empty file has no bytes, not even an address
  for (qsizetype k = 0; k < n - i; ++k) beyondAscii = beyondAscii || last[k] >= 0x80;
  return Utf8Block(last, 0, &carry) && carry == 0 && beyondAscii;
#else
  qsizetype i = 0;
  while (i < n && p[i] < 0x80) ++i;
  return i < n && bytes.sliced(i).isValidUtf8();
#endif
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
  } else if (IsUtf8WithoutMark(bytes)) {
    QStringDecoder d(QStringConverter::Utf8, flags);
    out.text = Decode(d, bytes);
    out.encoding = kUtf;
  } else {
    const QString page = IsKnownCodePage(codePage) ? codePage : kDefaultCodePage;
    out.text = IsKnownCodePage(page) ? DecodeAnsi(bytes, page) : QString::fromLatin1(bytes);
    out.encoding = kAnsi;
  }
  return out;
}

DecodedLines DecodeSubtitleLines(const QByteArray& bytes, const QString& codePage, bool guess) {
  DecodedLines out;
  LineList& l = out.lines;
  const bool utf8Mark = StartsWith(bytes, {0xEF, 0xBB, 0xBF});
  const bool wide = StartsWith(bytes, {0xFF, 0xFE}) || StartsWith(bytes, {0xFE, 0xFF}) || StartsWith(bytes, {0xD9, 0x02});
  if (utf8Mark || (!wide && IsUtf8WithoutMark(bytes))) {
    l.source_ = LineList::Source::Utf8;
    l.bytes_ = bytes;
    l.begin_ = utf8Mark ? 3 : 0;
    out.encoding = kUtf;
  } else if (!wide) {
    QString page = IsKnownCodePage(codePage) ? codePage : kDefaultCodePage;
    if (guess) {
      out.guessedCodePage = GuessCodePage(bytes);
      if (!out.guessedCodePage.isEmpty()) page = out.guessedCodePage;
    }
    const CodePageTable table = TableFor(page);
    // Lines can be split on the bytes only when CR and LF are those bytes and nothing else.
    bool plainBreaks = table.singleByte && table.table[u'\n'] == u'\n' && table.table[u'\r'] == u'\r';
    for (int b = 0; b < 256 && plainBreaks; ++b)
      plainBreaks = (table.table[b] != u'\n' && table.table[b] != u'\r') || b == '\n' || b == '\r';
    if (plainBreaks) {
      l.source_ = LineList::Source::Table;
      l.bytes_ = bytes;
      l.table_.assign(table.table, table.table + 256);
      l.asciiAsIs_ = true;
      for (int b = 0; b < 0x80; ++b) l.asciiAsIs_ = l.asciiAsIs_ && table.table[b] == b;
      out.encoding = kAnsi;
    }
  }
  if (l.source_ == LineList::Source::Text) {
    DecodedText d = DecodeSubtitleBytes(bytes, codePage);
    l = LineList(std::move(d.text));
    out.encoding = d.encoding;
    out.ownHeader = d.ownHeader;
    return out;
  }
  l.CountLines();
  return out;
}

LineList::LineList(QString text) : text_(std::move(text)) { CountLines(); }

LineList LineList::Fed(QByteArray start, qsizetype begin, Feed feed) {
  LineList l;
  l.source_ = Source::Utf8;
  l.bytes_ = std::move(start);
  l.begin_ = begin;
  l.counted_ = begin;
  l.feed_ = std::move(feed);
  l.CountArrived(false);
  return l;
}

void LineList::Grow() const {
  if (!feed_(bytes_)) {
    feed_ = nullptr;
    CountArrived(true);
    return;
  }
  CountArrived(false);
}

void LineList::CountArrived(bool ended) const {
  const char* p = bytes_.constData();
  const qsizetype n = bytes_.size();
  for (qsizetype i = counted_; i < n; ++i) {
    if (p[i] == '\n') {
      ++count_;
      counted_ = i + 1;
    } else if (p[i] == '\r') {
      if (i + 1 == n) break;  // an LF may still follow
      if (p[i + 1] != '\n') {
        ++count_;
        counted_ = i + 1;
      }
    }
  }
  if (!ended || counted_ == n) return;
  // The end of the file: a lone CR there ends a line, and a last line without a break is a line.
  ++count_;
  counted_ = n;
}

void LineList::CountLines() {
  count_ = 0;
  if (source_ == Source::Text) {
    const char16_t* p = reinterpret_cast<const char16_t*>(text_.constData());
    const qsizetype n = text_.size();
    for (qsizetype i = 0; i < n; ++i) {
      if (p[i] == u'\n') ++count_;
      else if (p[i] == u'\r' && (i + 1 == n || p[i + 1] != u'\n')) ++count_;
    }
    // Like a text file reader: a final line without a line break is still a line, but a break at
    // the very end does not start an empty one.
    if (n > 0 && p[n - 1] != u'\n' && p[n - 1] != u'\r') ++count_;
    return;
  }
  // Bytes: every LF ends a line, and so does every CR that is not followed by an LF. The C
  // library's memchr finds them far faster than a loop over every byte.
  const char* p = bytes_.constData() + begin_;
  const qsizetype n = bytes_.size() - begin_;
  for (const char* at = p; (at = static_cast<const char*>(memchr(at, '\n', size_t(p + n - at)))); ++at) ++count_;
  for (const char* at = p; (at = static_cast<const char*>(memchr(at, '\r', size_t(p + n - at)))); ++at)
    if (at + 1 == p + n || at[1] != '\n') ++count_;
  if (n > 0 && p[n - 1] != '\n' && p[n - 1] != '\r') ++count_;
}

namespace {

// The first CR or LF in bytes [from, n), or n. Subtitle lines are short, so one pass over 16 bytes
// at a time for both characters beats two calls of memchr per line.
qsizetype FindBreak(const char* p, qsizetype from, qsizetype n) {
  qsizetype i = from;
#ifdef __SSE2__
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
    if (hits != 0) return i + __builtin_ctz(unsigned(hits));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n') return i;
  return n;
}

}  // namespace

template <typename Unit>
void LineList::NextLine(const Unit* p, qsizetype n, qsizetype* start, qsizetype* length, bool first) {
  qsizetype pos = 0;
  if (!first) {
    // Step over the current line and its break.
    pos = *start + *length;
    if (pos < n && p[pos] == '\r') {
      ++pos;
      if (pos < n && p[pos] == '\n') ++pos;
    } else if (pos < n) {
      ++pos;  // "\n"
    }
  }
  qsizetype end = pos;
  if constexpr (sizeof(Unit) == 1) {
    end = FindBreak(reinterpret_cast<const char*>(p), pos, n);
  } else {
    end = FindAnyOf(p, pos, n, u'\n', u'\r', u'\r');
  }
  *start = pos;
  *length = end - pos;
}

#ifdef __SSE2__
namespace {

// Sixteen bytes at `s` widened to sixteen characters at `d`, as if every byte were ASCII. Returns
// the mask of the bytes that are not (bit k for byte k); their characters still need decoding.
inline unsigned Widen16(const unsigned char* s, char16_t* d) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(chunk, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 8), _mm_unpackhi_epi8(chunk, zero));
  return unsigned(_mm_movemask_epi8(chunk));
}

}  // namespace
#endif

bool LineList::DecodeUtf8Line(const unsigned char* s, qsizetype length) const {
  // Subtitle text is ASCII with letters of two or three bytes. Those are decoded here; a line with
  // anything else (a four-byte sequence, a malformed one) is left to Qt's decoder as a whole, so
  // the replacement characters come out exactly as Qt makes them.
  char16_t* d = LineRoom(length);
  qsizetype i = 0, w = 0;
  while (i < length) {
#ifdef __SSE2__
    // The ASCII run up to the next letter is widened sixteen bytes at a time. UTF-8 never takes
    // fewer bytes than UTF-16 units, so w <= i and the sixteen characters stay inside the line.
    if (i + 16 <= length) {
      const unsigned high = Widen16(s + i, d + w);
      const int run = high ? __builtin_ctz(high) : 16;
      i += run;
      w += run;
      if (run == 16) continue;
    }
#endif
    const unsigned char b = s[i];
    if (b < 0x80) {
      d[w++] = b;
      ++i;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < length && (s[i + 1] & 0xC0) == 0x80) {
      d[w++] = char16_t(((b & 0x1F) << 6) | (s[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xE0 && b <= 0xEF && i + 2 < length && (s[i + 1] & 0xC0) == 0x80 && (s[i + 2] & 0xC0) == 0x80) {
      const char16_t c = char16_t(((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
      // Overlong forms and UTF-16 surrogates are malformed.
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return false;
      d[w++] = c;
      i += 3;
    } else {
      return false;
    }
  }
  lineLength_ = w;
  return true;
}

void LineList::DecodeLine(qsizetype start, qsizetype length) const {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes_.constData()) + begin_ + start;
  if (source_ == Source::Table) {
    char16_t* d = LineRoom(length);
    lineLength_ = length;
    qsizetype i = 0;
#ifdef __SSE2__
    // Blocks of 16 bytes are widened at once when the page leaves ASCII as it is, which every
    // "ANSI" page does; only the other bytes then go through the table.
    if (asciiAsIs_) {
      for (; i + 16 <= length; i += 16) {
        for (unsigned high = Widen16(s + i, d + i); high != 0; high &= high - 1) {
          const int k = __builtin_ctz(high);
          d[i + k] = table_[s[i + k]];
        }
      }
    }
#endif
    for (; i < length; ++i) d[i] = table_[s[i]];
    return;
  }
  if (DecodeUtf8Line(s, length)) return;
  // Qt's decoder takes the rest: four-byte sequences and anything malformed. Stateless: a sequence cut
  // off at the end of a line becomes a replacement character, as it does when the whole file is
  // decoded at once (a line break is never part of a sequence).
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QChar* begin = reinterpret_cast<QChar*>(LineRoom(decoder.requiredSpace(length)));
  lineLength_ = decoder.appendToBuffer(begin, QByteArrayView(s, length)) - begin;
}

QStringView LineList::At(qsizetype i) const {
  if (i < 0 || i >= count_) return QStringView();
  if (i < index_) index_ = -1;
  if (index_ == i)
    return source_ == Source::Text ? QStringView(text_).mid(start_, length_) : QStringView(line_.data(), lineLength_);
  while (index_ < i) {
    if (source_ == Source::Text) {
      NextLine(reinterpret_cast<const char16_t*>(text_.constData()), text_.size(), &start_, &length_, index_ < 0);
    } else {
      NextLine(reinterpret_cast<const unsigned char*>(bytes_.constData()) + begin_, bytes_.size() - begin_, &start_,
               &length_, index_ < 0);
    }
    ++index_;
  }
  if (source_ == Source::Text) return QStringView(text_).mid(start_, length_);
  DecodeLine(start_, length_);
  return QStringView(line_.data(), lineLength_);
}

}  // namespace tivra
