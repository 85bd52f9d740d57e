/*
 * Reshapes the line breaks of cue texts, with '|' as the stored line break. BalancedBreak finds a
 * break point in one line, RebreakJoined rebreaks a joined text and SplitAtMiddle cuts a line in
 * two. DivisionPoint shares a cue's time between the parts. Breaker applies these to a cue of one,
 * two or three lines, either changing its text in place or splitting it into timed cues, and logs
 * each change. AggressiveLineBreak and SplitFourLineCues rebuild the whole table through
 * ReplaceAllCues when cues are split and clear undo. HalveLongLines and JoinShortLines run a
 * single text rule over every main text.
 */
#include "editing/linebreaking.h"

#include <deque>

#include "model/cuemetrics.h"
#include "model/problemlines.h"
#include "model/textnumbers.h"
#include "model/texts.h"
#include "timing/shift.h"

namespace tivra {

namespace {

constexpr int kCaptionHalve = 102;
constexpr int kCaptionJoin = 103;
constexpr int kSeeList = 951;            // "További információt a "Lista" box (F5) alatt találsz!"
constexpr int kFound = 960;              // "Ennyit találtam:"
constexpr int kNoRowToModify = 961;      // "Nem találtam módosítandó sort!"
constexpr int kThereWere = 962;          // "De volt"
constexpr int kUnbreakable = 963;        // "darab nem törhető sor!"
constexpr int kChangedRows = 966;        // "Ennyi sort módosítottam:"
constexpr int kOneLine = 991;            // "Egysoros:"
constexpr int kTwoLines = 992;           // "Kétsoros:"
constexpr int kThreeLines = 993;         // "Háromsoros:"
constexpr int kNothingToModify = 856;    // "Nem találtam módosítandó táblát!"
constexpr int kFourLineHeading = 1026;   // "4 soros táblák törése"
constexpr int kKindOne = 1106;           // "Javítás jellege: 1 soros"
constexpr int kKindTwo = 1107;           // "Javítás jellege: 2 soros"
constexpr int kKindThree = 1108;         // "Javítás jellege: 3 soros"
constexpr int kTooShort = 1109;          // "A kezdési idő és a befejezési idő különbsége kevesebb mint 0.5 mp!"
constexpr int kCannotSplit = 1110;       // "Emiatt nem tudtam szétszedni a sort!"
constexpr int kAggressiveHeading = 1140; // "Aggresszív sortörés"

const QChar kBar = QLatin1Char('|');
const QChar kSpace = QLatin1Char(' ');

bool IsBreakMark(QChar c) {
  return c == QLatin1Char('!') || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('?');
}

// True when index i lies inside a tag ("<font color=...>", "{\pos(1,2)}"): a break there would
// tear the markup apart.
bool InsideMarkup(const QString& s, qsizetype i) {
  static const std::pair<QChar, QChar> kPairs[] = {{QLatin1Char('<'), QLatin1Char('>')},
                                                   {QLatin1Char('{'), QLatin1Char('}')}};
  for (const auto& [open, close] : kPairs) {
    const qsizetype o = s.lastIndexOf(open, i);
    // A block counts as closed when a closing character at or before i follows its last opening. i
    // lies inside only if an unclosed opening precedes it and a close follows, so a closing
    // character is never inside its own kind of block.
    if (o < 0 || s.lastIndexOf(close, i) > o) continue;
    if (s.indexOf(close, i) >= 0) return true;
  }
  return false;
}

int VisibleLength(const QString& s) { return int(VisibleText(s).size()); }

// Every line of a stored text within T (tags not counted).
bool AllLinesFit(const QString& text, int t) {
  for (const QString& line : text.split(kBar))
    if (VisibleLength(line) > t) return false;
  return true;
}

// A style wrapper ("<i>…</i>", "<b>…</b>", "<u>…</u>") or a font colour wrapper around a whole
// text, taken off before breaking and put around every resulting line group again.
struct Wrapper {
  QString open, close;
};

bool TakeStyleWrapper(QString& s, QList<Wrapper>& taken) {
  for (const char* tag : {"i", "b", "u"}) {
    const QString open = QStringLiteral("<%1>").arg(QLatin1String(tag));
    const QString close = QStringLiteral("</%1>").arg(QLatin1String(tag));
    // count(close) == 1 keeps a text like "<i>a</i> b <i>c</i>", whose tags wrap only parts of it,
    // from losing them; 7 is the two tags with nothing between.
    if (s.size() >= 7 && s.startsWith(open) && s.endsWith(close) && s.count(close) == 1) {
      taken.append({open, close});
      s = s.mid(3, s.size() - 7);
      return true;
    }
  }
  return false;
}

// `<font color="#RRGGBB">` is exactly 22 characters.
bool TakeFontWrapper(QString& s, QList<Wrapper>& taken) {
  static const QString kOpen = QStringLiteral("<font color=\"");
  static const QString kClose = QStringLiteral("</font>");
  // The opening tag is 13 characters, the "#RRGGBB" value fills indices 13 to 19, and the quote
  // and '>' must sit at 20 and 21; 29 is that tag plus the 7 of "</font>".
  if (s.size() >= 29 && s.startsWith(kOpen) && s[20] == QLatin1Char('"') && s[21] == QLatin1Char('>') &&
      s.endsWith(kClose)) {
    taken.append({s.left(22), kClose});
    s = s.mid(22, s.size() - 29);
    return true;
  }
  return false;
}

QList<Wrapper> Unwrap(QString& s) {
  QList<Wrapper> taken;
  bool style = false, font = false;
  // At most one style and one font wrapper are taken, in either nesting order, and the loop
  // repeats while something was taken. Example: a font tag around "<i>Hi</i>" gives taken = [font,
  // i] and leaves "Hi".
  for (bool again = true; again;) {
    again = false;
    if (!style && TakeStyleWrapper(s, taken)) again = style = true;
    if (!font && TakeFontWrapper(s, taken)) again = font = true;
  }
  return taken;
}

QString Rewrap(QString s, const QList<Wrapper>& taken) {
  // Wrappers go back in reverse order of taking, so the first one taken ends outermost again.
  for (qsizetype k = taken.size() - 1; k >= 0; --k) s = taken[k].open + s + taken[k].close;
  return s;
}

// A break mark that may end a line (1-based position p): not the last character, not the start
// of "..." or followed by ".", not followed directly by "</i>".
bool QualifyingMark(const QString& s, qsizetype p) {
  // p is 1-based, so the mark is s[p - 1], and p < size keeps it from being the last character. At
  // the first two dots of "..." the next character is '.', so only the third can qualify.
  if (p < 1 || p >= s.size() || !IsBreakMark(s[p - 1])) return false;
  if (s[p] == QLatin1Char('.')) return false;
  if (QStringView(s).mid(p).startsWith(QLatin1String("</i>"))) return false;
  return !InsideMarkup(s, p - 1);
}

bool SpaceAt(const QString& s, qsizetype p) { return p >= 1 && p <= s.size() && s[p - 1] == kSpace && !InsideMarkup(s, p - 1); }

void BreakAfterMark(QString& s, qsizetype p) {
  s.insert(p, kBar);
  // Example: "Yes, go" with p = 4 becomes "Yes,|go": the bar goes after the mark and the space
  // that followed is dropped.
  if (p + 1 < s.size() && s[p + 1] == kSpace) s.remove(p + 1, 1);
}

// The space at p becomes the break; a space that follows a reply dash (" -") moves the break in
// front of the dash, so the reply starts the new line.
void BreakAtSpace(QString& s, qsizetype p) {
  // Example: "Go - now", with the space after the dash at p = 5, becomes "Go|- now".
  if (p >= 3 && s[p - 2] == QLatin1Char('-') && s[p - 3] == kSpace) s[p - 3] = kBar;
  else s[p - 1] = kBar;
}

bool BothLinesFit(QString s, qsizetype p, int t) {
  s[p - 1] = kBar;
  return AllLinesFit(s, t);
}

bool IsWordChar(QChar c) { return c.isLetterOrNumber(); }

// Line lengths of a stored text without tags.
struct Lines {
  QStringList raw;
  std::vector<int> visible;
  int M() const {
    int m = 0;
    // Sums at most the first three visible lengths; ThreeLines uses it as the length of the text
    // joined.
    for (size_t k = 0; k < visible.size() && k < 3; ++k) m += visible[k];
    return m;
  }
};

Lines SplitLines(const QString& text) {
  Lines l;
  l.raw = text.split(kBar);
  for (const QString& r : l.raw) l.visible.push_back(VisibleLength(r));
  return l;
}

}  // namespace

bool BalancedBreak(QString& line, int t) {
  QList<Wrapper> font;
  QString s = line;
  TakeFontWrapper(s, font);
  const qsizetype len = s.size();
  // Only texts longer than t and shorter than 2t − 1 raw characters, tags included and font
  // wrapper excluded, are broken. For t = 10 that is lengths 11 to 18.
  if (!(t < len && len < 2 * t - 1)) return false;
  // A left break at i leaves about len − i characters for the second line, so i ≥ len − t. A right
  // break at j leaves about j in the first, so j ≤ t.
  const qsizetype lo = len - t;
  // The search steps outward from the middle one position each side at a time. At each distance a
  // mark beats a space and the left side beats the right, so the nearest candidate wins over a
  // better kind further away.
  for (qsizetype i = len / 2, j = i + 1; i >= lo || j <= t; --i, ++j) {
    const bool left = i >= lo && i >= 1, right = j <= t && j <= len;
    if (left && QualifyingMark(s, i)) BreakAfterMark(s, i);
    else if (right && QualifyingMark(s, j)) BreakAfterMark(s, j);
    else if (left && SpaceAt(s, i)) BreakAtSpace(s, i);
    else if (right && SpaceAt(s, j)) BreakAtSpace(s, j);
    else continue;
    line = Rewrap(s, font);
    return true;
  }
  return false;
}

bool RebreakJoined(QString& s, int t) {
  const qsizetype a = s.size();
  const qsizetype b = VisibleLength(s);
  // The limits use the visible length b, but mid and the bounds index the raw text of a
  // characters, so tags widen the range by a − b.
  if (!(t < b && b < 2 * t - 1)) return false;
  const qsizetype mid = b / 2;
  if (SpaceAt(s, mid)) {
    s[mid - 1] = kBar;
    return true;
  }
  const qsizetype lowest = std::max<qsizetype>(1, b - t - (a - b));
  qsizetype highest = a - t;
  if (highest < t) highest = a - b + t;
  highest = std::min(highest, a);
  // Where both sides offer a space, the one whose break makes every line fit is taken, left first;
  // if neither fits, the walk goes on. A lone space on one side is taken unchecked, so callers
  // test AllLinesFit afterwards. Example: t = 10, "aaaa bbbbb cccc" gives "aaaa|bbbbb cccc".
  for (qsizetype g = mid - 1, h = mid + 1; g >= lowest || h <= highest; --g, ++h) {
    const bool gs = g >= lowest && SpaceAt(s, g), hs = h <= highest && SpaceAt(s, h);
    qsizetype use = 0;
    if (gs && hs) {
      if (BothLinesFit(s, g, t)) use = g;
      else if (BothLinesFit(s, h, t)) use = h;
    } else if (gs) {
      use = g;
    } else if (hs) {
      use = h;
    }
    if (use > 0) {
      s[use - 1] = kBar;
      return true;
    }
  }
  return false;
}

bool SplitAtMiddle(const QString& s, int t, QString* first, QString* rest) {
  const qsizetype len = s.size();
  const qsizetype mid = len / 2;
  // The search reaches at most 54 − t positions either side of the middle, only the middle itself
  // when t ≥ 54. It tries every break mark in range before any space.
  const qsizetype window = std::max(0, 54 - t);
  // A mark stays at the end of the first part, while at a space the space is dropped from both
  // parts. A blank part rejects the position and the search goes on.
  auto take = [&](qsizetype firstEnd, qsizetype restFrom) {
    QString r = s.mid(restFrom);
    if (r.startsWith(kSpace)) r.remove(0, 1);
    const QString f = s.left(firstEnd);
    if (f.trimmed().isEmpty() || r.trimmed().isEmpty()) return false;
    *first = f;
    *rest = r;
    return true;
  };
  for (qsizetype d = 0; d <= window; ++d)
    for (qsizetype p : {mid - d, mid + d}) {
      if (p < 1 || p >= len || !IsBreakMark(s[p - 1]) || s[p] == QLatin1Char('.')) continue;
      if (QStringView(s).mid(p).startsWith(QLatin1String("</i>")) || InsideMarkup(s, p - 1)) continue;
      if (take(p, p)) return true;
    }
  for (qsizetype d = 0; d <= window; ++d)
    for (qsizetype p : {mid - d, mid + d})
      if (SpaceAt(s, p) && take(p - 1, p)) return true;
  return false;
}

qint64 DivisionPoint(qint64 start, qint64 end, qint64 a, qint64 b, bool frames) {
  // a/b as a whole percentage, truncated: a = 1, b = 3 gives 33; b ≤ 0 puts the point at start.
  const qint64 p = b > 0 ? std::clamp<qint64>(100 * a / b, 0, 100) : 0;
  qint64 x = start + (end - start) * p / 100;
  const qint64 m = frames ? 10 : 500;
  // Each part is kept at least 10 frames or 500 ms long when the cue has room for both. Example: 0
  // to 3000 ms at 5% gives 150, which moves to 500.
  if (x - start < m && end - (start + m) > m) x = start + m;
  else if (end - x < m && (end - m) - start > m) x = end - m;
  return x;
}

namespace {

// What the aggressive pass counts.
struct BreakCounts {
  int one = 0, two = 0, three = 0, unbreakable = 0;
};

// Decides, cue by cue, how to rebreak a text of one to three lines against the threshold t_,
// writing log lines into the shared list_ and the resulting cues into the caller's vector.
class Breaker {
 public:
  Breaker(int threshold, TimingMode mode, QStringList& list) : t_(threshold), mode_(mode), list_(list) {}

  // Handles one cue (`row` as the grid numbers it now). `out` gets the resulting cues, the first
  // of which stays in the row; empty when nothing changed.
  void Handle(const Cue& cue, int row, std::vector<Cue>& out, BreakCounts& counts) {
    out.clear();
    QString t = cue.Szoveg;
    Lines l = SplitLines(t);
    // A text ending in '|' is treated as two lines once the empty third line is chopped off.
    if (l.raw.size() == 3 && l.raw[2].isEmpty()) {
      t.chop(1);
      l = SplitLines(t);
    }
    // Four or more lines are left alone; a three-line text always goes to ThreeLines, even when
    // every line fits.
    if (l.raw.size() >= 4) return;
    if (l.raw.size() == 1 && l.visible[0] > t_) OneLine(cue, t, l, row, out, counts);
    else if (l.raw.size() == 2 && (l.visible[0] > t_ || l.visible[1] > t_)) TwoLines(cue, t, l, row, out, counts);
    else if (l.raw.size() == 3) ThreeLines(cue, t, l, row, out, counts);
  }

 private:
  bool Frames() const { return mode_ == TimingMode::Frame; }
  qint64 Value(const QString& text) const { return ModeValue(text, mode_); }
  bool LongEnoughToSplit(const Cue& c) const {
    // Only cues longer than 13 frames or 750 ms may be split; shorter ones that cannot be rebroken
    // in place are logged as unbreakable.
    return Value(c.Befejezes) - Value(c.Kezdes) > (Frames() ? 13 : 750);
  }

  void BreakIfLong(QString& part) const {
    if (VisibleLength(part) > t_) BalancedBreak(part, t_);
  }

  // Changes only the text: the cue keeps its times and row, and the log shows the old and new
  // text.
  void Stored(const Cue& c, const QString& text, int row, int kind, std::vector<Cue>& out) {
    list_ << QString() << RowNumberLine(row) << Tx(kind) << FromLabelled(c.Szoveg) << ToLabelled(text);
    Cue n = c;
    n.Szoveg = text;
    out.push_back(std::move(n));
  }

  void Unbreakable(const Cue& c, int row, BreakCounts& counts) {
    ++counts.unbreakable;
    list_ << QString() << RowNumberLine(row) << Tx(kTooShort) << Tx(kCannotSplit) << TimePair(c.Kezdes, c.Befejezes)
          << c.Szoveg;
  }

  // The cue split into the given texts at the given points (values in the document's unit).
  void Split(const Cue& c, const QStringList& texts, const std::vector<qint64>& points, int row, int kind,
             std::vector<Cue>& out) {
    list_ << QString() << RowNumberLine(row) << Tx(kind) << Tx(txt::kFrom) + QLatin1Char(':')
          << TimePair(c.Kezdes, c.Befejezes) << c.Szoveg << Tx(txt::kTo) + QLatin1Char(':');
    for (qsizetype k = 0; k < texts.size(); ++k) {
      Cue n;
      // points holds one value fewer than texts: part k runs from points[k − 1] to points[k]. The
      // first part keeps the original start text and the last the original end text, so only inner
      // boundaries are reformatted.
      n.Kezdes = k == 0 ? c.Kezdes : ShiftedText(points[size_t(k - 1)], mode_);
      n.Befejezes = k + 1 == texts.size() ? c.Befejezes : ShiftedText(points[size_t(k)], mode_);
      n.Szoveg = texts[k];
      // Only the first part keeps Szoveg2; the others start from an empty Cue apart from times,
      // text and Duration.
      if (k == 0) n.Szoveg2 = c.Szoveg2;
      QString d;
      if (DurationText(n.Kezdes, n.Befejezes, mode_, &d)) n.Duration = d;
      list_ << TimePair(n.Kezdes, n.Befejezes) << n.Szoveg;
      out.push_back(std::move(n));
    }
  }

  void SplitTwo(const Cue& c, const QString& first, const QString& second, qint64 a, qint64 b, int row, int kind,
                std::vector<Cue>& out) {
    const qint64 s = Value(c.Kezdes), e = Value(c.Befejezes);
    Split(c, {first, second}, {DivisionPoint(s, e, a, b, Frames())}, row, kind, out);
  }

  void OneLine(const Cue& c, const QString& t, const Lines& l, int row, std::vector<Cue>& out, BreakCounts& counts) {
    QString inner = t;
    const QList<Wrapper> wrap = Unwrap(inner);
    QString broken = inner;
    // First choice is a break inside the cue, kept only if every line then fits.
    if (BalancedBreak(broken, t_) && AllLinesFit(broken, t_)) {
      Stored(c, Rewrap(broken, wrap), row, kKindOne, out);
      ++counts.one;
      return;
    }
    if (!LongEnoughToSplit(c)) {
      Unbreakable(c, row, counts);
      return;
    }
    QString first, rest;
    if (SplitAtMiddle(inner, t_, &first, &rest)) {
      // The time is shared by raw lengths taken before the parts are rebroken, so the division
      // follows where the text was cut.
      const qint64 a = first.size(), b = inner.size();
      BreakIfLong(first);
      BreakIfLong(rest);
      SplitTwo(c, Rewrap(first, wrap), Rewrap(rest, wrap), a, b, row, kKindOne, out);
      ++counts.one;
      return;
    }
    // Reached only when the cue may be split but no cut point was found. The dash break is stored
    // without checking line lengths, and when no dash qualifies the cue stays as it was and is
    // counted nowhere.
    if (l.visible[0] <= 2 * t_) {
      // A reply dash near the middle starts a new line; the dash repair moves it to the line start.
      const qsizetype at = ReplyDashNearMiddle(inner);
      if (at >= 0) {
        inner.insert(at + 1, kBar);
        const QString text = Rewrap(inner, wrap);
        list_ << QString() << RowNumberLine(row) << Tx(txt::kFrom) + QLatin1Char(':') << TimePair(c.Kezdes, c.Befejezes)
              << c.Szoveg << Tx(txt::kTo) + QLatin1Char(':') << text;
        Cue n = c;
        n.Szoveg = text;
        out.push_back(std::move(n));
        ++counts.one;
      }
    }
  }

  // The "-" nearest the middle within 54 − T characters, the left one first; a hyphen inside a
  // word is not a reply dash and is passed over, so no word is cut in two.
  qsizetype ReplyDashNearMiddle(const QString& s) const {
    const qsizetype mid = s.size() / 2, window = std::max(0, 54 - t_);
    for (qsizetype d = 0; d <= window; ++d)
      for (qsizetype p : {mid - d, mid + d}) {
        // p is 1-based here, as in QualifyingMark, while the returned index i is 0-based.
        const qsizetype i = p - 1;
        if (i < 0 || i + 1 >= s.size() || s[i] != QLatin1Char('-') || InsideMarkup(s, i)) continue;
        if (i > 0 && IsWordChar(s[i - 1]) && IsWordChar(s[i + 1])) continue;
        return i;
      }
    return -1;
  }

  void TwoLines(const Cue& c, const QString& t, const Lines& l, int row, std::vector<Cue>& out, BreakCounts& counts) {
    // Lines shorter together than 2t are first joined with spaces and rebroken once within the
    // same cue.
    if (l.visible[0] + l.visible[1] < 2 * t_) {
      QString joined = t;
      joined.replace(kBar, kSpace);
      if (RebreakJoined(joined, t_) && AllLinesFit(joined, t_)) {
        Stored(c, joined, row, kKindTwo, out);
        ++counts.two;
        return;
      }
    }
    if (!LongEnoughToSplit(c)) {
      Unbreakable(c, row, counts);
      return;
    }
    QString inner = t;
    const QList<Wrapper> wrap = Unwrap(inner);
    QStringList parts = inner.split(kBar);
    if (parts.size() != 2) parts = t.split(kBar);  // a wrapper that held no whole line pair
    // Two dialogue lines lose their leading dash and the spaces after it, since each becomes a cue
    // of its own.
    if (parts[0].startsWith(QLatin1Char('-')) && parts[1].startsWith(QLatin1Char('-')))
      for (QString& p : parts) {
        qsizetype k = 1;
        while (k < p.size() && p[k] == kSpace) ++k;
        p.remove(0, k);
      }
    for (QString& p : parts) {
      BreakIfLong(p);
      p = Rewrap(p, wrap);
    }
    // Time is shared by the raw first line over the whole text without its bar. Example: a
    // 20-character first line in a 41-character text gives 50%.
    SplitTwo(c, parts[0], parts[1], t.split(kBar)[0].size(), t.size() - 1, row, kKindTwo, out);
    ++counts.two;
  }

  static bool EndsSentence(const QString& line) {
    if (line.isEmpty()) return false;
    const QChar e = line.back();
    return e == QLatin1Char('.') || e == QLatin1Char('!') || e == QLatin1Char('?') || e == QLatin1Char('"') ||
           e == QLatin1Char('>');
  }

  void ThreeLines(const Cue& c, const QString& t, const Lines& l, int row, std::vector<Cue>& out, BreakCounts& counts) {
    const int la = l.visible[0], lb = l.visible[1], lc = l.visible[2], m = l.M();
    const bool ta = la > t_, tb = lb > t_, tc = lc > t_;
    // A text starting with '-' counts as dialogue: it skips the join-and-rebreak and the partial
    // joins, but still becomes one line when all three fit together.
    const bool dialogue = t.startsWith(QLatin1Char('-'));
    QString inner = t;
    const QList<Wrapper> wrap = Unwrap(inner);
    QStringList abc = inner.split(kBar);
    if (abc.size() != 3) abc = t.split(kBar);
    const qint64 s = Value(c.Kezdes), e = Value(c.Befejezes), whole = t.size();
    if (ta || tb || tc) {
      if (m <= 2 * t_ && !dialogue) {
        QString joined = t;
        joined.replace(kBar, kSpace);
        if (RebreakJoined(joined, t_) && AllLinesFit(joined, t_)) {
          Stored(c, joined, row, kKindThree, out);
          ++counts.three;
          return;
        }
      }
      const QString A = ta ? Broken(abc[0]) : abc[0], B = tb ? Broken(abc[1]) : abc[1], C = tc ? Broken(abc[2]) : abc[2];
      // If only the first line is too long, it becomes a cue of its own and the other two stay
      // together; if only the last, the reverse. Any other mix gives three cues.
      if (ta && !tb && !tc) {
        SplitTwo(c, Rewrap(A, wrap), Rewrap(B + kBar + C, wrap), abc[0].size(), whole, row, kKindThree, out);
      } else if (!ta && !tb && tc) {
        SplitTwo(c, Rewrap(A + kBar + B, wrap), Rewrap(C, wrap), abc[0].size() + 1 + abc[1].size(), whole, row,
                 kKindThree, out);
      } else {
        // The three-cue points come from raw line lengths as truncated percentages of the whole
        // text, with x2 stepping on from x1 and kept at or before e.
        const qint64 x1 = s + (e - s) * std::clamp<qint64>(100 * abc[0].size() / whole, 0, 100) / 100;
        const qint64 x2 = x1 + (e - s) * std::clamp<qint64>(100 * abc[1].size() / whole, 0, 100) / 100;
        Split(c, {Rewrap(A, wrap), Rewrap(B, wrap), Rewrap(C, wrap)}, {x1, std::min(x2, e)}, row, kKindOne, out);
      }
      ++counts.three;
      return;
    }
    const QStringList r = t.split(kBar);
    QString joined;
    // With no line too long, the three lines become one when their visible total fits t. Otherwise
    // they become two lines when the first pair or the last pair fits as one.
    if (m <= t_) {
      joined = r[0] + kSpace + r[1] + kSpace + r[2];
    } else if (m < 65 && t_ < 65 && !dialogue) {
      if (r[0].size() + r[1].size() + 2 <= t_) joined = r[0] + kSpace + r[1] + kBar + r[2];
      else if (r[1].size() + 1 + r[2].size() <= t_) joined = r[0] + kBar + r[1] + kSpace + r[2];
    }
    if (!joined.isEmpty()) {
      Stored(c, joined, row, kKindThree, out);
      ++counts.three;
      return;
    }
    // Otherwise the cue becomes two cues: the first two lines stay together when the second ends a
    // sentence or the first does not. Only a first line ending in . ! ? " or > stands alone.
    if (EndsSentence(abc[1]) || !EndsSentence(abc[0]))
      SplitTwo(c, Rewrap(abc[0] + kBar + abc[1], wrap), Rewrap(abc[2], wrap), la + lb, m - 2, row, kKindThree, out);
    else
      SplitTwo(c, Rewrap(abc[0], wrap), Rewrap(abc[1] + kBar + abc[2], wrap), la, m, row, kKindThree, out);
    ++counts.three;
  }

  QString Broken(QString line) const {
    BalancedBreak(line, t_);
    return line;
  }

  int t_;
  TimingMode mode_;
  QStringList& list_;
};

// Visible length of the text up to its first bar, or of all of it when there is none.
int FirstLineLength(const QString& text) { return VisibleLength(text.left(text.indexOf(kBar) < 0 ? text.size() : text.indexOf(kBar))); }

QStringList CountedResult(int count, int number) {
  // A count of zero gives only the nothing-to-modify message, whatever number is passed.
  if (count == 0) return {Tx(kNothingToModify)};
  return {Tx(number) + kSpace + QString::number(count), Tx(kSeeList)};
}

// Applies a text rule to every main text; each stored cue is one undoable change.
BatchResult TextCommand(SubtitleDocument& doc, int (*rule)(QString&), int caption, Progress* progress) {
  QStringList list;
  // RunCueRule applies rule to each main-column text and logs into list, which then replaces the
  // problem list.
  BatchResult r = RunCueRule(doc, TextColumn::Main, rule, LogKind::Change, &list, progress);
  doc.SetProblems(std::move(list));
  r.heading = caption;
  r.headingColon = true;
  r.message = CountedResult(r.count, kFound);
  r.showList = r.changed;
  return r;
}

}  // namespace

void ReplaceAllCues(SubtitleDocument& doc, std::vector<Cue>&& cues) {
  const int current = doc.currentRow();
  {
    FreezeScope freeze(doc.cds);
    doc.cds.Clear();
    doc.ResetCounters();
    doc.cds.Reserve(int(cues.size()));
    // Each cue is moved in and its row marks updated in bulk mode; the show/hide list and mark
    // counts are rebuilt once afterwards, outside the freeze.
    for (Cue& c : cues) doc.UpdateRowMarks(doc.cds.Append(std::move(c)), /*bulk=*/true);
  }
  doc.RebuildShowHideList();
  doc.RecountMarks();
  doc.SetSaveEnabled(true);
  // The old current row is kept but clamped into the new table: 40 with 30 rows left becomes 30,
  // and an empty table gives 0.
  doc.setCurrentRow(std::min(std::max(current, doc.rowCount() > 0 ? 1 : 0), doc.rowCount()));
}

BatchResult AggressiveLineBreak(SubtitleDocument& doc, Progress* progress) {
  QStringList list;
  BreakCounts counts;
  Breaker breaker(doc.threshold(), doc.timingMode(), list);
  const int n = doc.rowCount();
  std::vector<Cue> table;
  table.reserve(size_t(n));
  std::vector<std::pair<int, QString>> stores;  // text changes while no cue was inserted
  // Turns true at the first cue that splits; from then on the whole table is replaced, so stores
  // no longer matters.
  bool inserted = false;
  {
    ProgressStepper gauge(progress, n);
    std::vector<Cue> res, again;
    std::deque<Cue> pending;
    for (int row = 1; row <= n; ++row) {
      pending.push_back(doc.cds.Row(row));
      // Every examined part is shorter than the cue it came from, but a bound keeps the walk
      // finite whatever the rules do with an odd text.
      int budget = int(doc.cds.Row(row).Szoveg.size()) + 4;
      while (!pending.empty()) {
        Cue cue = std::move(pending.front());
        pending.pop_front();
        // The row this cue will have in the rebuilt table, equal to its original row while nothing
        // has been inserted.
        const int at = int(table.size()) + 1;
        // Once a source row's budget is spent, its remaining parts go into the table unexamined.
        if (budget-- <= 0) {
          table.push_back(std::move(cue));
          continue;
        }
        breaker.Handle(cue, at, res, counts);
        // A first result whose first line is still over the threshold is handled once more, and
        // its results take its place; both handlings add to the counts.
        if (!res.empty() && FirstLineLength(res[0].Szoveg) > doc.threshold()) {
          breaker.Handle(res[0], at, again, counts);
          if (!again.empty()) {
            res.erase(res.begin());
            res.insert(res.begin(), again.begin(), again.end());
          }
        }
        if (res.empty()) {
          table.push_back(std::move(cue));
          continue;
        }
        // A single result while nothing was inserted yet is remembered as a text store at its
        // unchanged row.
        if (res.size() > 1) inserted = true;
        else if (!inserted) stores.emplace_back(at, res[0].Szoveg);
        table.push_back(std::move(res[0]));
        // The new cues are the next ones examined.
        for (size_t k = res.size(); k-- > 1;) pending.push_front(std::move(res[k]));
      }
      gauge.Advance(row);
    }
  }
  const int changed = counts.one + counts.two + counts.three;
  // A split anywhere rebuilds the table, which also rebuilds the show/hide list. Otherwise the
  // text changes are stored row by row under one freeze.
  if (inserted) {
    ReplaceAllCues(doc, std::move(table));
  } else if (!stores.empty()) {
    FreezeScope freeze(doc.cds);
    for (auto& [row, text] : stores) doc.StoreCueText(row, std::move(text));
  }
  doc.SetProblems(std::move(list));
  if (!inserted) doc.RebuildShowHideList();
  if (changed > 0) doc.SetSaveEnabled(true);
  // Undo is cleared whether or not anything changed.
  doc.ClearUndo();
  BatchResult r;
  r.count = changed;
  r.second = counts.unbreakable;
  r.rows = changed;
  r.changed = changed > 0;
  r.heading = kAggressiveHeading;
  r.showList = changed > 0 || counts.unbreakable > 0;
  const QString gap = QStringLiteral(";       ");
  // This message is appended to the see-list line when rows changed, and stands alone when only
  // unbreakable rows were found.
  const QString unbreakable = Tx(kThereWere) + kSpace + QString::number(counts.unbreakable) + kSpace + Tx(kUnbreakable);
  if (changed > 0) {
    QString see = Tx(kSeeList);
    if (counts.unbreakable > 0) see += kSpace + unbreakable;
    r.message = {Tx(kChangedRows),
                 Tx(kOneLine) + kSpace + QString::number(counts.one) + gap + Tx(kTwoLines) + kSpace +
                     QString::number(counts.two) + gap + Tx(kThreeLines) + kSpace + QString::number(counts.three),
                 see};
  } else if (counts.unbreakable > 0) {
    r.message = {Tx(kNoRowToModify), unbreakable};
  } else {
    r.message = {Tx(kNothingToModify)};
  }
  return r;
}

BatchResult SplitFourLineCues(SubtitleDocument& doc, Progress* progress) {
  QStringList list;
  const TimingMode mode = doc.timingMode();
  const int n = doc.rowCount();
  std::vector<Cue> table;
  table.reserve(size_t(n));
  int count = 0;
  {
    ProgressStepper gauge(progress, n);
    for (int row = 1; row <= n; ++row) {
      const Cue& c = doc.cds.Row(row);
      const LineLengths l = MeasureLines(c.Szoveg);
      const QStringList lines = c.Szoveg.split(kBar);
      gauge.Advance(row);
      // Only texts split into exactly four parts by '|' that pass the MeasureLines check on L[3]
      // and L[4] are split; all others are copied unchanged.
      if (lines.size() != 4 || l.L[3] <= 0 || l.L[4] != 0) {
        table.push_back(c);
        continue;
      }
      const QString first = lines[0] + kBar + lines[1], second = lines[2] + kBar + lines[3];
      const qint64 s = ModeValue(c.Kezdes, mode), e = ModeValue(c.Befejezes, mode);
      const qint64 x = DivisionPoint(s, e, first.size(), c.Szoveg.size(), mode == TimingMode::Frame);
      // The first half keeps every other field of the cue; the second starts from an empty Cue
      // with only its times, text and Duration set.
      Cue a = c, b;
      a.Szoveg = first;
      a.Befejezes = ShiftedText(x, mode);
      b.Kezdes = a.Befejezes;
      b.Befejezes = c.Befejezes;
      b.Szoveg = second;
      for (Cue* p : {&a, &b}) {
        QString d;
        if (DurationText(p->Kezdes, p->Befejezes, mode, &d)) p->Duration = d;
      }
      // The logged row number is the first half's position in the new table, counting earlier
      // splits.
      list << QString() << RowNumberLine(int(table.size()) + 1) << Tx(kKindTwo) << Tx(txt::kFrom) + QLatin1Char(':')
           << TimePair(c.Kezdes, c.Befejezes) << c.Szoveg << Tx(txt::kTo) + QLatin1Char(':')
           << TimePair(a.Kezdes, a.Befejezes) << a.Szoveg << TimePair(b.Kezdes, b.Befejezes) << b.Szoveg;
      table.push_back(std::move(a));
      table.push_back(std::move(b));
      ++count;
    }
  }
  // When nothing was split the table stays and only the show/hide list is rebuilt; undo is cleared
  // either way.
  if (count > 0) ReplaceAllCues(doc, std::move(table));
  else doc.RebuildShowHideList();
  doc.SetProblems(std::move(list));
  doc.ClearUndo();
  BatchResult r;
  r.count = r.rows = count;
  r.changed = count > 0;
  r.heading = kFourLineHeading;
  r.showList = r.changed;
  r.message = CountedResult(count, kChangedRows);
  return r;
}

int HalveRule(QString& s) {
  const qsizetype len = s.size();
  // Only single-line texts of 38 to 72 raw characters are halved, at the middle space when there
  // is one.
  if (len < 38 || len > 72 || s.contains(kBar)) return 0;
  const qsizetype c = len / 2;
  if (SpaceAt(s, c)) {
    s[c - 1] = kBar;
    return 1;
  }
  // Neither line may grow past 38 characters.
  for (qsizetype left = c - 1, right = c + 1; left >= len - 38 || right <= 39; --left, ++right) {
    for (qsizetype p : {left, right}) {
      // The loop runs while either side is in range, so each side is tested here against its own
      // bound. Example: len 60 checks 29, 31, then 28, 32 and so on, down to 22 and up to 39, left
      // before right.
      if ((p == left && p < len - 38) || (p == right && p > 39)) continue;
      if (SpaceAt(s, p)) {
        s[p - 1] = kBar;
        return 1;
      }
    }
  }
  return 0;
}

int JoinShortRule(QString& s) {
  // Only texts of at most 36 characters with a '|' and no '-' anywhere are joined.
  if (s.size() > 36 || !s.contains(kBar) || s.contains(QLatin1Char('-'))) return 0;
  const qsizetype bar = s.indexOf(kBar);
  // The first line must not end a sentence of its own.
  qsizetype dot = s.indexOf(QLatin1Char('.'));
  // Only the first '.' is looked at, and it is ignored when it starts "...".
  if (dot >= 0 && QStringView(s).mid(dot).startsWith(QLatin1String("..."))) dot = -1;
  for (qsizetype mark : {dot, s.indexOf(QLatin1Char('?')), s.indexOf(QLatin1Char('!'))})
    if (mark >= 0 && mark < bar) return 0;
  static const QString kCredits[] = {QStringLiteral("Felirat:"), QStringLiteral("fordította"),
                                     QStringLiteral("Fordította")};
  for (const QString& credit : kCredits)
    if (s.contains(credit)) return 0;
  // Only the first bar becomes a space, so a three-line text keeps its second break.
  s[bar] = kSpace;
  return 1;
}

BatchResult HalveLongLines(SubtitleDocument& doc, Progress* progress) {
  return TextCommand(doc, HalveRule, kCaptionHalve, progress);
}

BatchResult JoinShortLines(SubtitleDocument& doc, Progress* progress) {
  return TextCommand(doc, JoinShortRule, kCaptionJoin, progress);
}

}  // namespace tivra
