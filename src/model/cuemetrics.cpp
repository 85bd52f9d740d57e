#include "model/cuemetrics.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

#include "model/charscan.h"

namespace tivra {

namespace {

// Position of the markup text `tag` (not empty) in `text` from `from`, or -1. Markup starts with
// a character that is rare in cue texts ("<", "{"): only where that one stands is the rest
// compared.
qsizetype FindMarkup(QStringView text, QStringView tag, qsizetype from = 0) {
  const char16_t first = tag.front().unicode();
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype at = FindAnyOf(p, from, n, first, first, first); at < n;
       at = FindAnyOf(p, at + 1, n, first, first, first)) {
    if (n - at < tag.size()) return -1;
    if (text.mid(at, tag.size()) == tag) return at;
  }
  return -1;
}

// Each removal below takes out every occurrence in one pass over the text, including those that
// earlier removals bring together ("<<i>i>"), which is what repeating first-occurrence removals
// until none is left gives, without its quadratic cost on long texts with many tags.
bool RemoveAll(QString& text, QStringView tag) {
  if (FindMarkup(text, tag) < 0) return false;
  const qsizetype n = text.size();
  const qsizetype t = tag.size();
  const char16_t last = tag.back().unicode();
  QString out(n, Qt::Uninitialized);
  char16_t* w = reinterpret_cast<char16_t*>(out.data());
  const char16_t* r = reinterpret_cast<const char16_t*>(text.constData());
  qsizetype len = 0;
  for (qsizetype i = 0; i < n; ++i) {
    w[len++] = r[i];
    if (r[i] == last && len >= t) {
      bool match = true;
      for (qsizetype k = 0; k < t && match; ++k) match = w[len - t + k] == tag[k].unicode();
      if (match) len -= t;
    }
  }
  out.truncate(len);
  text = std::move(out);
  return true;
}

// Deletes each block from `open` up to and including the next `close`. Nothing is deleted when the
// first `close` of the text stands before the first `open`.
bool RemoveBlocks(QString& text, QStringView open, QStringView close) {
  qsizetype a = FindMarkup(text, open);
  if (a < 0) return false;
  const qsizetype first = FindMarkup(text, close);
  if (first < 0 || first < a) return false;
  QString out;
  out.reserve(text.size());
  qsizetype pos = 0;
  while (a >= 0) {
    const qsizetype b = FindMarkup(text, close, a);
    if (b < 0) break;
    out.append(QStringView(text).mid(pos, a - pos));
    pos = b + close.size();
    a = FindMarkup(text, open, pos);
  }
  out.append(QStringView(text).mid(pos));
  text = std::move(out);
  return true;
}

}  // namespace

namespace {

// The markup VisibleText takes out, in the order it takes it out. Blocks run from their opening
// text up to the next closing text.
struct Markup {
  QStringView open;
  QStringView close;  // empty for a plain tag
};
constexpr Markup kMarkup[] = {
    {QStringView(u"<i>"), {}},
    {QStringView(u"<u>"), {}},
    {QStringView(u"<b>"), {}},
    {QStringView(u"{\\a"), QStringView(u"}")},
    {QStringView(u"{\\pos("), QStringView(u"}")},
    {QStringView(u"<font color=\""), QStringView(u"\">")},
    {QStringView(u"</i>"), {}},
    {QStringView(u"</u>"), {}},
    {QStringView(u"</b>"), {}},
    {QStringView(u"</font>"), {}},
};

qsizetype NextMarkupStart(const char16_t* p, qsizetype from, qsizetype n) {
  return FindAnyOf(p, from, n, u'<', u'{', u'{');
}

// One bit per entry of kMarkup whose opening text occurs in `text`, found in one pass.
unsigned PresentMarkup(const QString& text) {
  const QStringView v(text);
  const char16_t* p = v.utf16();
  unsigned present = 0;
  for (qsizetype i = NextMarkupStart(p, 0, v.size()); i < v.size(); i = NextMarkupStart(p, i + 1, v.size())) {
    const char16_t c = p[i];
    for (size_t k = 0; k < std::size(kMarkup); ++k) {
      const QStringView open = kMarkup[k].open;
      if (open.front().unicode() != c || i + open.size() > v.size()) continue;
      qsizetype j = 1;
      while (j < open.size() && v[i + j] == open[j]) ++j;
      if (j == open.size()) present |= 1u << k;
    }
  }
  return present;
}

}  // namespace

QString VisibleText(QString text) {
  if (NextMarkupStart(QStringView(text).utf16(), 0, text.size()) == text.size()) return text;
  // Passes over the whole list until one removes nothing. Which markup is present is worked out
  // once and again after each removal, so absent markup costs no search of its own.
  bool removed = true;
  while (removed) {
    removed = false;
    unsigned present = PresentMarkup(text);
    for (size_t k = 0; k < std::size(kMarkup) && present; ++k) {
      if (!(present & (1u << k))) continue;
      const Markup& m = kMarkup[k];
      const bool changed = m.close.isEmpty() ? RemoveAll(text, m.open) : RemoveBlocks(text, m.open, m.close);
      if (changed) {
        removed = true;
        present = PresentMarkup(text);
      }
    }
    if (present == 0) break;  // nothing left that another pass could remove
  }
  return text;
}

namespace {

// Counts the line lengths of `v` into *out. With `plainOnly` it gives up (false) at the first
// character that can start markup, which must be removed before counting. Cue texts are short
// lines with a break or two, so eight characters are looked at together and only the breaks are
// visited one by one.
bool CountLengths(QStringView v, bool plainOnly, LineLengths* out) {
  const char16_t* p = v.utf16();
  const qsizetype n = v.size();
  qsizetype lineStart = 0;
  int k = 0;
  auto lineBreak = [&](qsizetype at) {
    ++k;
    if (k <= 5) out->L[k - 1] = int(at - lineStart);
    lineStart = at + 1;
  };
  qsizetype i = 0;
#ifdef __SSE2__
  const __m128i bar = _mm_set1_epi16(u'|'), dash = _mm_set1_epi16(u'-');
  const __m128i angle = _mm_set1_epi16(u'<'), brace = _mm_set1_epi16(u'{');
  for (; i + 8 <= n; i += 8) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    if (plainOnly && _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(chunk, angle), _mm_cmpeq_epi16(chunk, brace))) != 0)
      return false;
    // Two mask bits per character; dashes are rare, so they are counted one by one.
    for (unsigned dashes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, dash))); dashes != 0;
         dashes &= dashes - 1) {
      ++out->dashes;
      dashes &= dashes - 1;
    }
    for (unsigned bars = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(chunk, bar))); bars != 0; bars &= bars - 1) {
      lineBreak(i + __builtin_ctz(bars) / 2);
      bars &= bars - 1;
    }
  }
#endif
  for (; i < n; ++i) {
    const char16_t c = p[i];
    if (c == u'|') lineBreak(i);
    else if (plainOnly && (c == u'<' || c == u'{')) return false;
    else if (c == u'-') ++out->dashes;
  }
  const int j = int(n - lineStart);
  if (k <= 4) out->L[k] = j;  // L(k+1) for k <= 4; a sixth line is never measured
  if (k == 2 && j == 0) out->L[2] = -1;
  return true;
}

}  // namespace

LineLengths MeasureLines(const QString& text) {
  // Most cue texts carry no markup and are counted as they are, in one pass.
  LineLengths out;
  if (CountLengths(text, true, &out)) return out;
  out = LineLengths{};
  CountLengths(VisibleText(text), false, &out);
  return out;
}

bool HasLongLine(const LineLengths& l, int threshold) {
  for (int v : l.L) {
    if (v > threshold) return true;
  }
  return false;
}

bool HasManyLines(const LineLengths& l) { return l.L[2] > 0 || l.L[2] == -1 || l.L[3] > 0 || l.L[4] > 0; }

bool DurationText(const QString& start, const QString& end, TimingMode mode, QString* out) {
  if (mode == TimingMode::Frame) {
    qint64 s = 0, e = 0;
    if (!FrameTextToInt(start, &s) || !FrameTextToInt(end, &e)) return false;
    *out = MsToModeText(e - s, mode);
    return true;
  }
  if (start.isEmpty() || end.isEmpty() || CheckTimeText(start) != 0 || CheckTimeText(end) != 0) return false;
  const qint64 d = TimeTextToMs(end) - TimeTextToMs(start);
  // Most cues last one of a few common lengths. The texts of recent durations are kept, so equal
  // durations share one string: a large table then holds no copy per row, and a load does not
  // format the same text a hundred thousand times.
  struct Recent {
    qint64 d = -1;
    QString text;
  };
  thread_local std::array<Recent, 256> recent;
  Recent& slot = recent[size_t(d < 0 ? -d : d) % recent.size()];
  if (slot.d != d || slot.text.isEmpty()) {
    QString t = MsToTimeText(d < 0 ? -d : d);
    if (d < 0) t[0] = QLatin1Char('-');
    slot.text = CompactTimeText(t);
    slot.d = d;
  }
  *out = slot.text;
  return true;
}

DurationBox DurationBoxText(const QString& start, const QString& end, TimingMode mode) {
  DurationBox box;
  if (start.isEmpty() || end.isEmpty()) return box;
  if (mode == TimingMode::Frame) {
    qint64 s = 0, e = 0;
    if (!FrameTextToInt(start, &s) || !FrameTextToInt(end, &e)) return box;
    box.text = QString::number(e - s);
    box.red = e - s <= 0;
    return box;
  }
  const qint64 d = TimeTextToMs(end) - TimeTextToMs(start);
  box.text = MsToTimeText(d < 0 ? -d : d);
  if (d < 0) box.text.prepend(QLatin1Char('-'));
  box.red = d <= 0;
  return box;
}

QString CountedText(const QString& text) {
  static const QRegularExpression kFont(QStringLiteral("</?font[^>]*>"));
  QString t = text;
  for (const char* tag : {"<i>", "</i>", "<b>", "</b>", "<u>", "</u>"}) t.remove(QLatin1String(tag));
  t.remove(kFont);
  for (;;) {
    const qsizetype a = t.indexOf(QLatin1String("{\\pos("));
    if (a < 0) break;
    const qsizetype b = t.indexOf(QLatin1String(")}"), a);
    if (b < 0) break;
    t.remove(a, b + 2 - a);
  }
  for (;;) {
    const qsizetype a = t.indexOf(QLatin1String("{\\an"));
    if (a < 0) break;
    const qsizetype b = t.indexOf(QLatin1Char('}'), a);
    if (b < 0) break;
    t.remove(a, b + 1 - a);
  }
  t.remove(QStringLiteral("\u266A "));
  t.remove(QStringLiteral(" \u266A"));
  t.remove(QChar(0x266A));
  return t;
}

QString CharacterCountLabel(const QString& cueText, const QString& labelWord, const QString& unitWord) {
  if (cueText.isEmpty()) return labelWord + QStringLiteral(" 0=0 ") + unitWord;
  const QStringList lines = cueText.split(QLatin1Char('|'));
  if (lines.size() == 1) {
    return labelWord + QLatin1Char(' ') + QString::number(CountedText(cueText).size()) + QLatin1Char(' ') + unitWord;
  }
  QStringList counts;
  int total = 0;
  for (const QString& line : lines) {
    const int n = int(CountedText(line).size());
    counts << QString::number(n);
    total += n;
  }
  return labelWord + QLatin1Char(' ') + counts.join(QLatin1Char('+')) + QLatin1Char('=') + QString::number(total) +
         QLatin1Char(' ') + unitWord;
}

}  // namespace tivra
