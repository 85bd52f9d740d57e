#include "model/timecode.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tivra {

QString TimingModeName(TimingMode mode) {
  return mode == TimingMode::Frame ? QStringLiteral("Frame") : QStringLiteral("Time");
}

bool TimingModeFromName(const QString& name, TimingMode* mode) {
  if (name == QLatin1String("Time")) { *mode = TimingMode::Time; return true; }
  if (name == QLatin1String("Frame")) { *mode = TimingMode::Frame; return true; }
  return false;
}

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

qint64 TimeTextToMs(const QString& text) {
  // Every row's start and end pass through here on a load and a save: the digits are read
  // straight from the characters. "00:00:00,000" and the empty text give 0 like any zero time.
  const char16_t* p = QStringView(text).utf16();
  const qsizetype n = text.size();
  // A short text is read through a padded copy, so the digits are read without a bounds check;
  // missing characters count as zero.
  char16_t padded[12];
  if (n < 12) {
    std::fill(std::copy(p, p + n, padded), padded + 12, u' ');
    p = padded;
  }
#ifdef __SSE2__
  // Characters 0-7 and 4-11 as digit values, anything else as 0; each field is then summed with
  // its place values, two characters per multiply-add lane.
  const __m128i zeroChar = _mm_set1_epi16(u'0'), nine = _mm_set1_epi16(9), zero = _mm_setzero_si128();
  auto digits = [&](const char16_t* at) {
    const __m128i v = _mm_sub_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), zeroChar);
    const __m128i outside = _mm_or_si128(_mm_cmpgt_epi16(v, nine), _mm_cmplt_epi16(v, zero));
    return _mm_andnot_si128(outside, v);
  };
  // "hh:mm:ss" -> lanes hh, 10*m1, m2, ss; ":ss,mmm" part -> lanes 0, 0, 100*f1, 10*f2 + f3
  alignas(16) qint32 clock[4], fraction[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(clock),
                  _mm_madd_epi16(digits(p), _mm_setr_epi16(10, 1, 0, 10, 1, 0, 10, 1)));
  _mm_store_si128(reinterpret_cast<__m128i*>(fraction),
                  _mm_madd_epi16(digits(p + 4), _mm_setr_epi16(0, 0, 0, 0, 0, 100, 10, 1)));
  return qint64(clock[0]) * 3'600'000 + qint64(clock[1] + clock[2]) * 60'000 + qint64(clock[3]) * 1'000 + fraction[2] +
         fraction[3];
#else
  auto d = [p](int i) -> qint64 {
    const unsigned v = unsigned(p[i]) - u'0';
    return v <= 9 ? v : 0;
  };
  return (10 * d(0) + d(1)) * 3'600'000 + d(3) * 600'000 + d(4) * 60'000 + d(6) * 10'000 + d(7) * 1'000 +
         d(9) * 100 + d(10) * 10 + d(11);
#endif
}

QString MsToTimeText(qint64 ms) {
  if (ms < 0) ms = 0;  // a negative value has no time text; callers pass magnitudes
  qint64 hours = ms / 3'600'000;
  if (hours > 23) hours = 23;
  ms -= hours * 3'600'000;
  qint64 minutes = ms / 60'000;
  if (minutes >= 60) minutes = 59;
  ms -= minutes * 60'000;
  qint64 seconds = ms / 1'000;
  if (seconds >= 60) seconds = 59;
  ms -= seconds * 1'000;
  if (ms >= 1000) ms = 999;
  // Written digit by digit into one buffer: loads and duration updates call this for every row.
  const char16_t text[12] = {char16_t(u'0' + hours / 10),   char16_t(u'0' + hours % 10),   u':',
                             char16_t(u'0' + minutes / 10), char16_t(u'0' + minutes % 10), u':',
                             char16_t(u'0' + seconds / 10), char16_t(u'0' + seconds % 10), u',',
                             char16_t(u'0' + ms / 100),     char16_t(u'0' + ms / 10 % 10), char16_t(u'0' + ms % 10)};
  return QString(reinterpret_cast<const QChar*>(text), 12);
}

QString MsToModeText(qint64 n, TimingMode mode) {
  if (mode == TimingMode::Frame) return QString::number(n);
  if (n < 0) return kZeroTime;
  if (n <= kDayMs) return MsToTimeText(n);
  return QStringLiteral("24:00:00,000");
}

namespace {

qint64 Clamped(__int128 v) {
  if (v > std::numeric_limits<qint64>::max()) return std::numeric_limits<qint64>::max();
  if (v < std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::min();
  return qint64(v);
}

}  // namespace

qint64 MulDivTrunc(qint64 a, qint64 b, qint64 c) {
  // Every frame and time of a table fits the 64-bit product; the 128-bit one is there for
  // absurd frame numbers read from a file. Integer division truncates toward zero, as Trunc does.
  qint64 product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product / c;
  return Clamped(__int128(a) * b / c);
}

qint64 MulDivRound(qint64 a, qint64 b, qint64 c) {
  const __int128 n = __int128(a) * b;
  __int128 q = n / c;
  const __int128 r = n % c;  // carries the sign of n
  const __int128 away = r < 0 ? -r : r, rest = c - away;
  if (away > rest || (away == rest && (q & 1) != 0)) q += r < 0 ? -1 : 1;
  return Clamped(q);
}

FrameRate FrameRate::FromText(QStringView text) {
  text = text.trimmed();
  qsizetype i = 0;
  const qsizetype n = text.size();
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  // Nine digits on each side keep numerator and denominator within 64 bits; a rate from the list
  // or from a video has at most six characters, so its conversions stay on the 64-bit path.
  qint64 value = 0, scale = 1;
  int whole = 0, decimals = 0;
  for (; i < n && IsDigit(text[i]); ++i) {
    if (++whole > 9) return {};
    value = value * 10 + (text[i].unicode() - u'0');
  }
  if (i < n && (text[i] == u',' || text[i] == u'.')) {
    for (++i; i < n && IsDigit(text[i]); ++i) {
      if (++decimals > 9) return {};
      value = value * 10 + (text[i].unicode() - u'0');
      scale *= 10;
    }
  }
  if (i != n || whole + decimals == 0) return {};
  const qint64 common = value == 0 ? scale : std::gcd(value, scale);
  return {negative ? -value / common : value / common, scale / common};
}

qint64 MsToFrames(qint64 ms, FrameRate rate) {
  if (!rate.valid()) return 0;
  return MulDivTrunc(ms, rate.frames, 1000 * rate.seconds);
}

QString TimeTextToFrames(const QString& text, FrameRate rate) {
  // The zero time needs no rate: it is frame 0 whatever the rate.
  if (text.isEmpty() || text == kZeroTime) return QStringLiteral("0");
  return QString::number(MsToFrames(TimeTextToMs(text), rate));
}

qint64 FramesToMs(qint64 frames, FrameRate rate) {
  if (!rate.valid()) return 0;
  return MulDivTrunc(frames, 1000 * rate.seconds, rate.frames);
}

QString CompactTimeText(QString text) {
  // Worked on a copy in a small buffer: every row's duration passes through here on a load.
  const char16_t* chars = QStringView(text).utf16();
  QVarLengthArray<char16_t, 32> b(chars, chars + text.size());
  auto startsWith = [&b](std::u16string_view p) {
    return b.size() >= qsizetype(p.size()) && std::u16string_view(b.data(), p.size()) == p;
  };
  for (int pass = 0; pass < 2; ++pass) {
    const std::u16string_view all(b.data(), size_t(b.size()));
    const size_t p = all.find(u"00:");
    if (p != std::u16string_view::npos) b.erase(b.begin() + p, b.begin() + p + 3);
  }
  if (startsWith(u"0")) b.erase(b.begin());
  if (startsWith(u"-0:")) b.erase(b.begin() + 1, b.begin() + 3);
  if (startsWith(u"-0")) b.erase(b.begin() + 1);
  return QString(reinterpret_cast<const QChar*>(b.data()), b.size());
}

int CheckTimeText(const QString& text) {
  if (text.size() != 12) return 6;
  // All twelve positions are tested together: loads, saves and exports check two times per row.
  const char16_t* p = QStringView(text).utf16();
#ifdef __SSE2__
  // Characters 0-7 and 4-11 against the lowest and highest character each position allows.
  // Signed comparisons do: a character from 0x8000 on compares as negative, below every bound.
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
  const __m128i low0 = _mm_setr_epi16('0', '0', ':', '0', '0', ':', '0', '0');
  const __m128i high0 = _mm_setr_epi16('9', '9', ':', '9', '9', ':', '9', '9');
  const __m128i low1 = _mm_setr_epi16('0', ':', '0', '0', ',', '0', '0', '0');
  const __m128i high1 = _mm_setr_epi16('9', ':', '9', '9', ',', '9', '9', '9');
  const __m128i outside = _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(first, low0), _mm_cmpgt_epi16(first, high0)),
                                       _mm_or_si128(_mm_cmplt_epi16(last, low1), _mm_cmpgt_epi16(last, high1)));
  if (_mm_movemask_epi8(outside) != 0) return 6;
#else
  auto digit = [p](int i) { return unsigned(p[i]) - u'0' <= 9u; };
  const bool shape = digit(0) & digit(1) & (p[2] == u':') & digit(3) & digit(4) & (p[5] == u':') & digit(6) &
                     digit(7) & (p[8] == u',') & digit(9) & digit(10) & digit(11);
  if (!shape) return 6;
#endif
  auto two = [p](int i) { return 10 * (p[i] - u'0') + (p[i + 1] - u'0'); };
  if (two(0) > 23) return 9;
  if (two(3) >= 60) return 8;
  if (two(6) >= 60) return 7;
  return 0;
}

bool IsTimeTextDigits(const QString& text) {
  static constexpr int kPositions[] = {0, 1, 3, 4, 6, 7, 9, 10, 11};
  for (int p : kPositions) {
    if (p >= text.size() || !IsDigit(text.at(p))) return false;
  }
  return true;
}

double ParseDecimal(const QString& text, bool* ok) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool good = false;
  const double v = t.isEmpty() ? 0.0 : t.toDouble(&good);
  if (ok) *ok = good;
  return good ? v : 0.0;
}

QString FormatDecimal(double value) {
  QString s = QString::number(value, 'g', 15);
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s;
}

QString MsToSecondsText(qint64 ms) {
  const bool negative = ms < 0;
  quint64 a = negative ? quint64(0) - quint64(ms) : quint64(ms);
  // Built backwards in one buffer (sign, up to 20 digits, comma, 3 decimals).
  char16_t buf[32];
  int pos = 32;
  quint64 frac = a % 1000;
  a /= 1000;
  if (frac != 0) {
    int digits = 3;
    while (frac % 10 == 0) {
      frac /= 10;
      --digits;
    }
    for (int i = 0; i < digits; ++i, frac /= 10) buf[--pos] = char16_t(u'0' + frac % 10);
    buf[--pos] = u',';
  }
  do {
    buf[--pos] = char16_t(u'0' + a % 10);
    a /= 10;
  } while (a != 0);
  if (negative) buf[--pos] = u'-';
  return QString(reinterpret_cast<const QChar*>(buf + pos), 32 - pos);
}

bool SecondsTextToMs(const QString& text, qint64* ms) {
  int i = 0;
  const int n = text.size();
  bool negative = false;
  if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  qint64 whole = 0;
  int digits = 0;
  for (; i < n && IsDigit(text.at(i)); ++i, ++digits) {
    if (whole > (qint64(1) << 50)) return false;
    whole = whole * 10 + (text.at(i).unicode() - '0');
  }
  qint64 frac = 0;
  int fracDigits = 0;
  if (i < n && (text.at(i) == QLatin1Char(',') || text.at(i) == QLatin1Char('.'))) {
    ++i;
    int extra = -1;
    for (; i < n && IsDigit(text.at(i)); ++i, ++digits) {
      if (fracDigits < 3) {
        frac = frac * 10 + (text.at(i).unicode() - '0');
        ++fracDigits;
      } else if (extra < 0) {
        extra = text.at(i).unicode() - '0';
      }
    }
    while (fracDigits < 3) { frac *= 10; ++fracDigits; }
    if (extra > 5 || (extra == 5 && (frac % 2) == 1)) ++frac;  // half to even on the 4th decimal
  }
  if (i != n || digits == 0) return false;
  const qint64 v = whole * 1000 + frac;
  *ms = negative ? -v : v;
  return true;
}

qint64 RoundHalfEven(double value) { return qint64(std::nearbyint(value)); }

qint64 Trunc(double value) { return qint64(std::trunc(value)); }

bool FrameTextToInt(const QString& text, qint64* value) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok);
  if (ok && value) *value = v;
  return ok && !text.trimmed().isEmpty();
}

RowNumbers RowTimesAsNumbers(const QString& start, const QString& end, TimingMode mode) {
  if (mode == TimingMode::Frame) return {start, end};
  return {MsToSecondsText(TimeTextToMs(start)), MsToSecondsText(TimeTextToMs(end))};
}

}  // namespace tivra
