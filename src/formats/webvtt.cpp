// WebVTT: the reader of the load path, the timestamps and the cue-text conversions both ways.
#include "formats/webvtt.h"

#include <algorithm>
#include <cstring>

#include "formats/readers.h"
#include "formats/tagremoval.h"
#include "model/textnumbers.h"
#include "model/texts.h"
#include "model/timecode.h"

namespace tivra {

namespace {

// Digits from *pos on, at most `most` of them; false when there is none.
bool Digits(QStringView s, qsizetype* pos, int most, qint64* value, int* count) {
  qsizetype i = *pos;
  qint64 v = 0;
  while (i < s.size() && i - *pos < most && IsAsciiDigit(s[i])) v = v * 10 + (s[i++].unicode() - u'0');
  *count = int(i - *pos);
  if (*count == 0) return false;
  *pos = i;
  *value = v;
  return true;
}

void SkipBlanks(QStringView s, qsizetype* pos) {
  while (*pos < s.size() && (s[*pos] == QLatin1Char(' ') || s[*pos] == QLatin1Char('\t'))) ++*pos;
}

// Named character references that subtitle files use: the markup's own, the Latin letters of the
// interface languages' users and Western Europe, and typographic quotes and dashes. Sorted by
// name for the binary search.
struct Entity {
  const char* name;
  char16_t ch;
};
constexpr Entity kEntities[] = {
    {"AElig", 0x00C6},
    {"AElig", 0x00C6}, {"Aacute", 0x00C1}, {"Acirc", 0x00C2}, {"Agrave", 0x00C0}, {"Aring", 0x00C5}, {"Atilde", 
    0x00C3}, {"Auml", 0x00C4}, {"Ccedil", 0x00C7}, {"ETH", 0x00D0}, {"Eacute", 0x00C9}, {"Ecirc", 0x00CA}, 
    {"Egrave", 0x00C8}, {"Euml", 0x00CB}, {"Iacute", 0x00CD}, {"Icirc", 0x00CE}, {"Igrave", 0x00CC}, {"Iuml", 
    0x00CF}, {"Ntilde", 0x00D1}, {"OElig", 0x0152}, {"Oacute", 0x00D3}, {"Ocirc", 0x00D4}, {"Odblac", 0x0150}, 
    {"Ograve", 0x00D2}, {"Oslash", 0x00D8}, {"Otilde", 0x00D5}, {"Ouml", 0x00D6}, {"Scaron", 0x0160}, {"THORN", 
    0x00DE}, {"Uacute", 0x00DA}, {"Ucirc", 0x00DB}, {"Udblac", 0x0170}, {"Ugrave", 0x00D9}, {"Uuml", 0x00DC}, 
    {"Yacute", 0x00DD}, {"Yuml", 0x0178}, {"aacute", 0x00E1}, {"acirc", 0x00E2}, {"acute", 0x00B4}, {"aelig", 
    0x00E6}, {"agrave", 0x00E0}, {"amp", 0x0026}, {"apos", 0x0027}, {"aring", 0x00E5}, {"atilde", 0x00E3}, 
    {"auml", 0x00E4}, {"bdquo", 0x201E}, {"brvbar", 0x00A6}, {"bull", 0x2022}, {"ccedil", 0x00E7}, {"cedil", 
    0x00B8}, {"cent", 0x00A2}, {"copy", 0x00A9}, {"curren", 0x00A4}, {"deg", 0x00B0}, {"divide", 0x00F7}, 
    {"eacute", 0x00E9}, {"ecirc", 0x00EA}, {"egrave", 0x00E8}, {"eth", 0x00F0}, {"euml", 0x00EB}, {"euro", 
    0x20AC}, {"frac12", 0x00BD}, {"frac14", 0x00BC}, {"frac34", 0x00BE}, {"gt", 0x003E}, {"hellip", 0x2026}, 
    {"iacute", 0x00ED}, {"icirc", 0x00EE}, {"iexcl", 0x00A1}, {"igrave", 0x00EC}, {"iquest", 0x00BF}, {"iuml", 
    0x00EF}, {"laquo", 0x00AB}, {"ldquo", 0x201C}, {"lrm", 0x200E}, {"lsaquo", 0x2039}, {"lsquo", 0x2018}, 
    {"lt", 0x003C}, {"macr", 0x00AF}, {"mdash", 0x2014}, {"micro", 0x00B5}, {"middot", 0x00B7}, {"nbsp", 
    0x00A0}, {"ndash", 0x2013}, {"not", 0x00AC}, {"ntilde", 0x00F1}, {"oacute", 0x00F3}, {"ocirc", 0x00F4}, 
    {"odblac", 0x0151}, {"oelig", 0x0153}, {"ograve", 0x00F2}, {"ordf", 0x00AA}, {"ordm", 0x00BA}, {"oslash", 
    0x00F8}, {"otilde", 0x00F5}, {"ouml", 0x00F6}, {"para", 0x00B6}, {"plusmn", 0x00B1}, {"pound", 0x00A3}, 
    {"quot", 0x0022}, {"raquo", 0x00BB}, {"rdquo", 0x201D}, {"reg", 0x00AE}, {"rlm", 0x200F}, {"rsaquo", 
    0x203A}, {"rsquo", 0x2019}, {"sbquo", 0x201A}, {"scaron", 0x0161}, {"sect", 0x00A7}, {"shy", 0x00AD}, 
    {"sup1", 0x00B9}, {"sup2", 0x00B2}, {"sup3", 0x00B3}, {"szlig", 0x00DF}, {"thorn", 0x00FE}, {"times", 
    0x00D7}, {"trade", 0x2122}, {"uacute", 0x00FA}, {"ucirc", 0x00FB}, {"udblac", 0x0171}, {"ugrave", 0x00F9}, 
    {"uml", 0x00A8}, {"uuml", 0x00FC}, {"yacute", 0x00FD}, {"yen", 0x00A5}, {"yuml", 0x00FF}
};

// The reference at s[at] ("&...;"): its character(s) and length, or 0 when it is not one.
qsizetype Reference(QStringView s, qsizetype at, QString* out) {
  const qsizetype semi = s.mid(at, 34).indexOf(QLatin1Char(';'));
  if (semi < 2) return 0;
  const QStringView body = s.mid(at + 1, semi - 1);
  if (body[0] == QLatin1Char('#')) {
    bool ok = false;
    const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
    const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    const char32_t c = code;
    out->append(QString::fromUcs4(&c, 1));
    return semi + 1;
  }
  const auto* end = std::end(kEntities);
  const auto* it = std::lower_bound(std::begin(kEntities), end, body, [](const Entity& e, QStringView name) {
    return QLatin1StringView(e.name).compare(name) < 0;
  });
  if (it == end || QLatin1StringView(it->name) != body) return 0;
  out->append(QChar(it->ch));
  return semi + 1;
}

}  // namespace

bool ParseWebVttTimestamp(QStringView s, qsizetype* pos, qint64* ms) {
  qsizetype i = *pos;
  qint64 a = 0, b = 0, c = 0, frac = 0;
  int n = 0;
  if (!Digits(s, &i, 9, &a, &n) || !CharIs(s, i, u':')) return false;
  ++i;
  if (!Digits(s, &i, 2, &b, &n) || n != 2) return false;
  bool hours = false;
  if (CharIs(s, i, u':')) {
    ++i;
    if (!Digits(s, &i, 2, &c, &n) || n != 2) return false;
    hours = true;
  }
  if (!CharIs(s, i, u'.') && !CharIs(s, i, u',')) return false;
  ++i;
  if (!Digits(s, &i, 3, &frac, &n)) return false;
  for (; n < 3; ++n) frac *= 10;
  const qint64 h = hours ? a : 0, m = hours ? b : a, sec = hours ? c : b;
  if (m > 59 || sec > 59 || (!hours && a > 59)) return false;
  *ms = ((h * 60 + m) * 60 + sec) * 1000 + frac;
  *pos = i;
  return true;
}

bool ParseWebVttTiming(QStringView line, qint64* startMs, qint64* endMs) {
  qsizetype i = 0;
  SkipBlanks(line, &i);
  if (!ParseWebVttTimestamp(line, &i, startMs)) return false;
  SkipBlanks(line, &i);
  if (!line.mid(i).startsWith(QLatin1String("-->"))) return false;
  i += 3;
  SkipBlanks(line, &i);
  if (!ParseWebVttTimestamp(line, &i, endMs)) return false;
  // Settings follow after a blank; anything glued to the time makes it unreadable.
  return i == line.size() || line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t');
}

bool IsWebVttNonCueBlock(QStringView line) {
  for (const char* word : {"NOTE", "STYLE", "REGION"}) {
    const qsizetype n = qsizetype(std::strlen(word));
    if (line.startsWith(QLatin1StringView(word)) &&
        (line.size() == n || line[n] == QLatin1Char(' ') || line[n] == QLatin1Char('\t')))
      return true;
  }
  return false;
}

void AppendWebVttLine(QString& out, QStringView line) {
  const qsizetype n = line.size();
  qsizetype i = 0;
  while (i < n && line[i] != QLatin1Char('<') && line[i] != QLatin1Char('&')) ++i;
  out.append(line.left(i));
  while (i < n) {
    const QChar c = line[i];
    if (c == QLatin1Char('&')) {
      const qsizetype used = Reference(line, i, &out);
      if (used == 0) out.append(c);
      i += used == 0 ? 1 : used;
      continue;
    }
    if (c != QLatin1Char('<')) {
      out.append(c);
      ++i;
      continue;
    }
    const qsizetype close = line.mid(i).indexOf(QLatin1Char('>'));
    if (close < 0) {  // not a tag: the rest is text
      out.append(line.mid(i));
      return;
    }
    const QStringView tag = line.mid(i + 1, close - 1);
    const bool ending = tag.startsWith(QLatin1Char('/'));
    QStringView name = ending ? tag.mid(1) : tag;
    qsizetype cut = 0;
    while (cut < name.size() && name[cut] != QLatin1Char('.') && name[cut] != QLatin1Char(' ') &&
           name[cut] != QLatin1Char('\t'))
      ++cut;
    name = name.left(cut);
    if (name == QLatin1String("i") || name == QLatin1String("b") || name == QLatin1String("u")) {
      out.append(ending ? QLatin1String("</") : QLatin1String("<"));
      out.append(name);
      out.append(QLatin1Char('>'));
    } else if (name.compare(QLatin1String("font"), Qt::CaseInsensitive) == 0) {
      out.append(line.mid(i, close + 1));
    }
    i += close + 1;
  }
}

QString WebVttLineToEditor(QStringView line) {
  QString out;
  out.reserve(line.size());
  AppendWebVttLine(out, line);
  return out;
}

QStringList EditorTextToWebVtt(const QString& text) {
  QStringList lines;
  // Most cues carry no markup and nothing to escape: their lines go as they are.
  if (std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') || c == QLatin1Char('{');
      })) {
    for (QStringView line : QStringView(text).split(QLatin1Char('|')))
      if (!line.trimmed().isEmpty()) lines.append(line.toString());
    return lines;
  }
  const QString plain = StripAlignment(StripPositions(StripFontClosings(StripFontFace(StripFontColour(text)))));
  for (QStringView line : QStringView(plain).split(QLatin1Char('|'))) {
    QString out;
    out.reserve(line.size() + 8);
    for (qsizetype i = 0; i < line.size(); ++i) {
      const QChar c = line[i];
      if (c == QLatin1Char('<')) {
        const QStringView rest = line.mid(i);
        bool kept = false;
        for (const char* tag : {"<i>", "</i>", "<b>", "</b>", "<u>", "</u>"}) {
          if (rest.startsWith(QLatin1StringView(tag), Qt::CaseInsensitive)) {
            out.append(QLatin1StringView(tag));
            i += qsizetype(std::strlen(tag)) - 1;
            kept = true;
            break;
          }
        }
        if (!kept) out.append(QLatin1String("&lt;"));
      } else if (c == QLatin1Char('&')) {
        out.append(QLatin1String("&amp;"));
      } else if (c == QLatin1Char('>')) {
        out.append(QLatin1String("&gt;"));
      } else {
        out.append(c);
      }
    }
    // A line of blanks alone would read as the end of the cue to some players.
    if (!out.trimmed().isEmpty()) lines.append(out);
  }
  return lines;
}

// ---------------------------------------------------------------------------------------------
// The reader

namespace {

class WebVttReader {
 public:
  explicit WebVttReader(ReaderContext& ctx) : ctx_(ctx) {}

  void Run() {
    // The deciding line is the "WEBVTT" line; header lines follow until the first empty line.
    state_ = State::Header;
    QString storage;
    for (qsizetype i = ctx_.next; ctx_.lines.Has(i); ++i) Handle(ctx_.Line(i, &storage));
    if (state_ == State::Text) Complete();
    else if (state_ == State::AfterFirst) Unread(pending_);
  }

 private:
  enum class State { Header, Between, AfterFirst, Text, Skip };

  static bool Blank(QStringView line) {
    for (QChar c : line)
      if (c != QLatin1Char(' ') && c != QLatin1Char('\t')) return false;
    return true;
  }
  // "-->" anywhere in the line. Every line of the file is asked, and lines are short.
  static bool HasArrow(QStringView line) {
    const char16_t* p = line.utf16();
    for (qsizetype i = 2; i < line.size(); ++i)
      if (p[i] == u'>' && p[i - 1] == u'-' && p[i - 2] == u'-') return true;
    return false;
  }

  void Handle(QStringView line) {
    const bool blank = Blank(line);
    switch (state_) {
      case State::Header:
        // Files that leave out the empty line after the header begin their first cue here.
        if (blank) state_ = State::Between;
        else if (HasArrow(line)) Timing(line);
        return;
      case State::Between:
        if (blank) return;
        if (HasArrow(line)) {
          Timing(line);
        } else {
          // An identifier, or the first line of a block that is not a cue.
          pending_.resize(0);  // keeps its room from block to block
          pending_.append(line);
          state_ = State::AfterFirst;
        }
        return;
      case State::AfterFirst:
        if (HasArrow(line)) {
          Timing(line);  // the pending line was the cue's identifier
        } else {
          Unread(pending_);
          state_ = blank ? State::Between : State::Skip;
        }
        return;
      case State::Skip:
        if (blank) state_ = State::Between;
        else if (HasArrow(line)) Timing(line);
        return;
      case State::Text:
        if (blank) {
          Complete();
          state_ = State::Between;
        } else if (HasArrow(line)) {
          // A cue whose empty line was left out: the time line begins the next one.
          Complete();
          Timing(line);
        } else {
          if (lines_ > 0) text_ += QLatin1Char('|');
          AppendWebVttLine(text_, line);
          ++lines_;
        }
        return;
    }
  }

  void Timing(QStringView line) {
    qint64 start = 0, end = 0;
    if (!ParseWebVttTiming(line, &start, &end)) {
      ctx_.doc.AddProblem({Tx(txt::kUnreadableEventTime), Tx(txt::kTheLine) + line.toString()});
      state_ = State::Skip;
      return;
    }
    start_ = MsToTimeText(start);
    end_ = MsToTimeText(end);
    text_.resize(0);
    lines_ = 0;
    state_ = State::Text;
  }

  // A block with no time line: a NOTE, STYLE or REGION block goes quietly, anything else is
  // listed so that no text disappears without a word.
  void Unread(const QString& first) {
    if (!IsWebVttNonCueBlock(first))
      ctx_.doc.AddProblem({Tx(txt::kUnreadableEventTime), Tx(txt::kTheLine) + first});
  }

  void Complete() {
    // Cues may overlap in WebVTT (two speakers at once), so overlaps are not problems of reading.
    const int row = ctx_.doc.AppendCue(start_, end_, QString(text_.constData(), text_.size()), /*bulk=*/true);
    ctx_.RemoveUnwanted(row);
  }

  ReaderContext& ctx_;
  State state_ = State::Header;
  QString pending_;
  QString start_, end_, text_;
  int lines_ = 0;
};

}  // namespace

void ReadWebVtt(ReaderContext& ctx) { WebVttReader(ctx).Run(); }

}  // namespace tivra
