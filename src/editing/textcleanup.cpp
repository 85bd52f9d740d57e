/*
 * Implements the clean-up rules as functions that edit one stored text in place ("|" between
 * lines) and return how many changes they made, and wraps each in an operation over the whole
 * subtitle. The wrappers pass a rule to RunCueRule, or a keep-or-delete test to RunDeleteRule.
 * They hand the collected list lines to the document in one SetProblems call, then fill the
 * BatchResult's heading, message and showList. Logged and Silent cover the common shapes; the
 * dash, note, duplicate, stray-break, empty-cue and clear operations build their results
 * themselves.
 */
#include "editing/textcleanup.h"

#include "formats/tagremoval.h"
#include "model/problemlines.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

namespace {

// Text numbers resolved through Tx. The kCaption values become BatchResult headings; the others
// become message or list lines.
constexpr int kCaptionLtoI = 87;
constexpr int kCaptionDashSpace = 92;
constexpr int kCaptionDashProblems = 93;
constexpr int kCaptionDuplicates = 95;
constexpr int kCaptionStrayBreaks = 96;
constexpr int kCaptionEmpty = 97;
constexpr int kCaptionFormatting = 99;
constexpr int kCaptionBeforeMarks = 90;
constexpr int kCaptionAfterMarks = 91;
constexpr int kNotFoundLine = 929;      // "Nem találtam ilyen sort!"
constexpr int kNoEmptyLine = 938;       // "Nem volt üres sor!"
constexpr int kNoResult = 939;          // "Nincs találat!"
constexpr int kDone = 946;              // "Kész!"
constexpr int kSeeList = 951;           // "További információt a "Lista" box (F5) alatt találsz!"
constexpr int kFound = 960;             // "Ennyit találtam:"
constexpr int kChangedRows = 966;       // "Ennyi sort módosítottam:"
constexpr int kDeletedRows = 967;       // "Ennyi üres sort töröltem:"
constexpr int kNothingToModify = 856;   // "Nem találtam módosítandó táblát!"
constexpr int kDashHeading = 1024;      // "Gondolatjel (-) után space"
constexpr int kNoteHeading = 1025;      // "Kottajel átalakítás"
constexpr int kEmptyReason = 1073;      // "Üres felirattábla miatt: felirattábla törlése"
constexpr int kDuplicateReason = 1102;  // "Dupla felirattábla miatt: felirattábla törlése"
// The reasons StrayBreaksRule records, one for each of its three steps that fired.
// DeleteStrayBreaks turns them into list lines.
constexpr int kFirstBreak = 1103;
constexpr int kEmptyLineBreak = 1104;
constexpr int kLastBreak = 1105;

// A word starts at index 0 or right after a space or a "|" line separator. So in "a|-b" the dash
// at index 2 starts a word.
bool StartsWord(const QString& t, qsizetype i) {
  return i == 0 || t[i - 1] == QLatin1Char(' ') || t[i - 1] == QLatin1Char('|');
}

// Replaces a word-initial «l'» at or after `from` (the first one found only); true when it did.
bool ReplaceWordInitialLApostrophe(QString& t, qsizetype from, qsizetype* at) {
  // i is the first «l'» at or after from, word-initial or not. It is reported through at either
  // way, so the caller can search past a word-inner match.
  const qsizetype i = t.indexOf(QLatin1String("l'"), from);
  if (at) *at = i;
  if (i < 0 || !StartsWord(t, i)) return false;
  t[i] = QLatin1Char('I');
  return true;
}

// Maps each listed accented code point to its unaccented ASCII letter. Every other character comes
// back unchanged, so the caller counts a change only when the result differs.
QChar AccentFree(QChar c) {
  switch (c.unicode()) {
    case 225: return QLatin1Char('a');
    case 233: return QLatin1Char('e');
    case 237: return QLatin1Char('i');
    case 243: case 246: case 337: return QLatin1Char('o');
    case 250: case 252: case 369: return QLatin1Char('u');
    case 193: return QLatin1Char('A');
    case 201: return QLatin1Char('E');
    case 205: return QLatin1Char('I');
    case 211: case 214: case 336: return QLatin1Char('O');
    case 218: case 220: case 368: return QLatin1Char('U');
    default: return c;
  }
}

// The nine accented Hungarian letters, small and capital, at the same index.
constexpr char16_t kSmall[] = {u'á', u'é', u'í', u'ó', u'ö', u'ő', u'ú', u'ü', u'ű'};
constexpr char16_t kCapital[] = {u'Á', u'É', u'Í', u'Ó', u'Ö', u'Ő', u'Ú', u'Ü', u'Ű'};

// ASCII A to Z plus the nine capitals of kCapital. DashProblemsRule uses this to check whether the
// next line begins with a capital.
bool IsHungarianCapital(QChar c) {
  if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return true;
  for (char16_t k : kCapital)
    if (c.unicode() == k) return true;
  return false;
}

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A zero count gives the single "nothing to modify" line. Otherwise it gives "<number text> N"
// followed by the pointer to the list, e.g. count 4 gives the kFound text, a space and 4.
QStringList FoundOrNothing(int count, int number = kFound) {
  if (count == 0) return {Tx(kNothingToModify)};
  return {Tx(number) + QLatin1Char(' ') + QString::number(count), Tx(kSeeList)};
}

void HandOver(SubtitleDocument& doc, QStringList lines) { doc.SetProblems(std::move(lines)); }

}  // namespace

// Does at most four replacements: two «l'» searches, one «l " search and one more «l'». Example:
// "l'ami l'autre" becomes "I'ami I'autre" and returns 2.
int LtoIRule(QString& t) {
  int n = 0;
  qsizetype at = -1;
  if (ReplaceWordInitialLApostrophe(t, 0, &at)) ++n;
  // Runs only when some «l'» was found at all. It starts just past that match, so a word-inner
  // first «l'» does not hide a word-initial one after it.
  if (at >= 0 && ReplaceWordInitialLApostrophe(t, at + 1, nullptr)) ++n;
  const qsizetype i = t.indexOf(QLatin1String("l "));
  if (i >= 0 && StartsWord(t, i)) {
    t[i] = QLatin1Char('I');
    ++n;
    // The next word-initial «l'» once more (the first search above may have stopped at a
    // word-inner one).
    qsizetype from = 0, j;
    while ((j = t.indexOf(QLatin1String("l'"), from)) >= 0 && !StartsWord(t, j)) from = j + 1;
    if (j >= 0) {
      t[j] = QLatin1Char('I');
      ++n;
    }
  }
  return n;
}

int RemoveAccentsRule(QString& t) {
  int n = 0;
  for (QChar& c : t) {
    const QChar m = AccentFree(c);
    if (m != c) {
      c = m;
      ++n;
    }
  }
  return n;
}

namespace {

// ASCII letters from `first` to `last` move by `shift`; the nine Hungarian letters map from one
// table to the other.
int MapCase(QString& t, char first, char last, int shift, const char16_t* from, const char16_t* to) {
  // Each changed character counts once. An ASCII letter is shifted by 32 and skips the table
  // lookup.
  int n = 0;
  for (QChar& c : t) {
    if (c >= QLatin1Char(first) && c <= QLatin1Char(last)) {
      c = QChar(c.unicode() + shift);
      ++n;
      continue;
    }
    // The tables are parallel, and from and to hold different letters, so a mapped character
    // matches no later entry of from.
    for (size_t k = 0; k < std::size(kSmall); ++k)
      if (c.unicode() == from[k]) {
        c = QChar(to[k]);
        ++n;
      }
  }
  return n;
}

}  // namespace

int LowerCaseRule(QString& t) { return MapCase(t, 'A', 'Z', 32, kCapital, kSmall); }
int UpperCaseRule(QString& t) { return MapCase(t, 'a', 'z', -32, kSmall, kCapital); }

int NoSpaceBeforeMarksRule(QString& t) {
  static const QString kPairs[] = {QStringLiteral(" ?"), QStringLiteral("\u00A0?"), QStringLiteral(" !"),
                                   QStringLiteral("\u00A0!"), QStringLiteral(" .")};
  int n = 0;
  // Every firing removes one character, so the repetition ends.
  for (bool fired = true; fired;) {
    fired = false;
    // Each pass removes only the first match of each pair. So "Mi ? Jó ?" needs two passes to
    // become "Mi? Jó?", and a third pass that finds nothing ends the loop.
    for (const QString& pair : kPairs) {
      const qsizetype i = t.indexOf(pair);
      if (i < 0) continue;
      // An ellipsis keeps the space before it.
      if (pair.endsWith(QLatin1Char('.')) && i + 2 < t.size() && t[i + 2] == QLatin1Char('.')) continue;
      t.remove(i, 1);
      ++n;
      fired = true;
    }
  }
  return n;
}

int SpaceAfterMarksRule(QString& t) {
  int n = 0;
  static const QString kNoSpaceAfter = QStringLiteral(" !\",-.<?|");
  // Full stops, unless the first one begins an address ending.
  const qsizetype firstDot = t.indexOf(QLatin1Char('.'));
  // When the first full stop is the start of the first ".com" or ".hu", no full stop in the text
  // gets a space, not just that one.
  if (firstDot >= 0 && firstDot != t.indexOf(QLatin1String(".com")) && firstDot != t.indexOf(QLatin1String(".hu"))) {
    for (qsizetype i = firstDot; i < t.size(); ++i) {
      // A full stop at the very end of the text is skipped, since there is nothing to separate.
      if (t[i] != QLatin1Char('.') || i + 1 >= t.size()) continue;
      const QChar next = t[i + 1];
      if (kNoSpaceAfter.contains(next) || IsAsciiDigit(next)) continue;
      // ".com" and its like.
      if ((next == QLatin1Char('c') || next == QLatin1Char('h')) && i + 3 < t.size() &&
          (t[i + 2] == QLatin1Char('o') || t[i + 2] == QLatin1Char('u')) && t[i + 3] == QLatin1Char('m'))
        continue;
      if (i >= 3 && t.mid(i - 3, 3) == QLatin1String("www")) continue;
      // A capital just before the dot, as in "U.S", counts as an abbreviation and is left alone.
      if (i > 0 && t[i - 1] >= QLatin1Char('A') && t[i - 1] <= QLatin1Char('Z')) continue;
      qsizetype end = t.indexOf(QLatin1Char(' '), i + 1);
      if (end < 0) end = t.size();
      const QStringView rest = QStringView(t).mid(i + 1, end - i - 1);
      // The rest of the word up to the next space is checked. If it holds '@' or another '.', as
      // in "a.b.c", it is treated as an address and skipped.
      if (rest.contains(QLatin1Char('@')) || rest.contains(QLatin1Char('.'))) continue;
      // Example: "Jó.Menjünk" becomes "Jó. Menjünk". The next iteration lands on the inserted
      // space and skips it.
      t.insert(i + 1, QLatin1Char(' '));
      ++n;
    }
  }
  // Commas follow the same exception set, so "1,5" stays and "a,b" becomes "a, b".
  for (qsizetype i = t.indexOf(QLatin1Char(',')); i >= 0 && i + 1 < t.size(); i = t.indexOf(QLatin1Char(','), i + 1)) {
    const QChar next = t[i + 1];
    if (kNoSpaceAfter.contains(next) || IsAsciiDigit(next)) continue;
    t.insert(i + 1, QLatin1Char(' '));
    ++n;
  }
  static const QString kNoSpaceAfterMark = QStringLiteral(" !\"'-.0<?|");
  // Example: "Mi?Igen" becomes "Mi? Igen". This set adds the apostrophe and the digit 0 to the
  // full-stop exceptions.
  for (qsizetype i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != QLatin1Char('!') && t[i] != QLatin1Char('?')) continue;
    if (kNoSpaceAfterMark.contains(t[i + 1])) continue;
    t.insert(i + 1, QLatin1Char(' '));
    ++n;
  }
  return n;
}

int SpaceAfterDashRule(QString& t) {
  int n = 0;
  for (qsizetype i = 0; i + 1 < t.size(); ++i) {
    // Only a word-initial dash counts, so "-Igen|-Nem" becomes "- Igen|- Nem" while "jó-e" is
    // untouched.
    if (t[i] == QLatin1Char('-') && StartsWord(t, i) && t[i + 1] != QLatin1Char(' ')) {
      t.insert(i + 1, QLatin1Char(' '));
      ++n;
    }
  }
  return n;
}

DashCounts DashProblemsRule(QString& t) {
  DashCounts c;
  // A dash left at the end of a line belongs to the next one.
  const qsizetype e = t.indexOf(QLatin1String(". -|"));
  // Example: "Jó. -|Menj" becomes "Jó.|- Menj". The space and the "|" swap places so that the dash
  // opens the next line. Only the first such place is handled.
  if (e >= 0 && e + 4 < t.size() && IsHungarianCapital(t[e + 4])) {
    t[e + 1] = QLatin1Char('|');
    t[e + 3] = QLatin1Char(' ');
    ++c.second;
  }
  // Line-initial dashes get their space, line by line until one needs none.
  bool spaced = false;
  // Spaces line-initial dashes in text order. A dash is line-initial at index 0, after "|", or
  // right after an "<i>" that itself starts a line.
  for (qsizetype from = 0;;) {
    const qsizetype d = t.indexOf(QLatin1Char('-'), from);
    if (d < 0) break;
    const bool lineStart = d == 0 || t[d - 1] == QLatin1Char('|') ||
                           (d >= 3 && QStringView(t).mid(d - 3, 3) == QLatin1String("<i>") &&
                            (d == 3 || t[d - 4] == QLatin1Char('|')));
    // The loop stops at the first dash that is not line-initial or already has its space. A later
    // line's dash is then left for SpaceAfterDash.
    if (!lineStart || d + 1 >= t.size() || t[d + 1] == QLatin1Char(' ') || t[d + 1] == QLatin1Char('=')) break;
    t.insert(d + 1, QLatin1Char(' '));
    spaced = true;
    from = d + 2;
  }
  // Any number of inserted spaces counts as one change.
  if (spaced) ++c.first;
  const qsizetype lead = t.startsWith(QLatin1String("<i>")) ? 3 : 0;
  // Only a text whose sole "- " opens it, possibly after a leading "<i>", is examined here.
  if (QStringView(t).mid(lead).startsWith(QLatin1String("- ")) && t.indexOf(QLatin1String("- "), lead + 1) < 0) {
    const qsizetype bar = t.indexOf(QLatin1String("|-"));
    // Without a "|-" there is no second speaker. Example: "- Jó" becomes "Jó".
    if (bar < 0) {
      // A lone dash is not a dialogue.
      t.remove(lead, 2);
      ++c.first;
    } else if (bar + 2 >= t.size() || t[bar + 2] != QLatin1Char(' ')) {
      // The second line's dash still lacking its space gets one, e.g. when it was followed by '='.
      t.insert(bar + 2, QLatin1Char(' '));
      ++c.first;
    }
  }
  return c;
}

int MusicNoteRule(QString& t) {
  static const QString kNote = QStringLiteral("\u00E2\u2122\u015E");
  // Each occurrence of the kNote sequence counts once and becomes a single '*'.
  const int n = int(t.count(kNote));
  if (n > 0) t.replace(kNote, QStringLiteral("*"));
  return n;
}

int StrayBreaksRule(QString& t, std::vector<int>* reasons) {
  int n = 0;
  auto fired = [&](int reason) {
    ++n;
    if (reasons) reasons->push_back(reason);
  };
  // An empty text fires no step.
  if (t.isEmpty()) return 0;
  if (t.startsWith(QLatin1Char('|'))) {
    t.remove(0, 1);
    fired(kFirstBreak);
  }
  // Only the first "||" loses one bar, so "A||B||C" becomes "A|B||C".
  const qsizetype dd = t.indexOf(QLatin1String("||"));
  if (dd >= 0) {
    t.remove(dd, 1);
    fired(kEmptyLineBreak);
  }
  // The isEmpty check covers a text that was a lone "|", which the first step has already emptied.
  if (!t.isEmpty() && t.endsWith(QLatin1Char('|'))) {
    // Example: "A||B||" gives "A|B||" after the middle step and "A|B" here. Three steps fire at
    // most.
    t.chop(t.endsWith(QLatin1String("||")) ? 2 : 1);
    fired(kLastBreak);
  }
  return n;
}

int RemoveFormattingRule(QString& t) {
  const QString stripped = StripAllFormatting(t);
  // Returns 1 per changed text, however many tags StripAllFormatting removed.
  if (stripped == t) return 0;
  t = stripped;
  return 1;
}

namespace {

// The list lines collected by RunCueRule go to the document before the result is filled in.
// showList follows r.changed, so an empty run shows no list.
BatchResult Logged(SubtitleDocument& doc, int (*rule)(QString&), int caption, Progress* progress,
                   int resultNumber = kFound) {
  QStringList list;
  BatchResult r = RunCueRule(doc, TextColumn::Main, rule, LogKind::Change, &list, progress);
  HandOver(doc, std::move(list));
  r.heading = caption;
  r.headingColon = true;
  r.message = FoundOrNothing(r.count, resultNumber);
  r.showList = r.changed;
  return r;
}

// Collects no list lines and always reports only the "done" text, whatever the count.
BatchResult Silent(SubtitleDocument& doc, int (*rule)(QString&), Progress* progress) {
  BatchResult r = RunCueRule(doc, TextColumn::Main, rule, LogKind::None, nullptr, progress);
  r.message = {Tx(kDone)};
  return r;
}

}  // namespace

BatchResult LtoI(SubtitleDocument& doc, Progress* progress) { return Logged(doc, LtoIRule, kCaptionLtoI, progress); }
BatchResult RemoveAccents(SubtitleDocument& doc, Progress* progress) { return Silent(doc, RemoveAccentsRule, progress); }
BatchResult LowerCase(SubtitleDocument& doc, Progress* progress) { return Silent(doc, LowerCaseRule, progress); }
BatchResult NoSpaceBeforeMarks(SubtitleDocument& doc, Progress* progress) {
  return Logged(doc, NoSpaceBeforeMarksRule, kCaptionBeforeMarks, progress);
}
BatchResult SpaceAfterMarks(SubtitleDocument& doc, Progress* progress) {
  return Logged(doc, SpaceAfterMarksRule, kCaptionAfterMarks, progress);
}

BatchResult SpaceAfterDash(SubtitleDocument& doc, Progress* progress) {
  // Logged's caption is replaced by the dash heading, which is shown without a colon.
  BatchResult r = Logged(doc, SpaceAfterDashRule, kCaptionDashSpace, progress);
  r.heading = kDashHeading;
  r.headingColon = false;
  return r;
}

BatchResult DashProblems(SubtitleDocument& doc, TextColumn column, Progress* progress) {
  QStringList list;
  int second = 0;
  // The lambda reports both counts as one total and keeps the moved-dash part in second.
  BatchResult r = RunCueRule(
      doc, column,
      [&second](QString& t) {
        const DashCounts c = DashProblemsRule(t);
        second += c.second;
        return c.first + c.second;
      },
      LogKind::Change, &list, progress);
  HandOver(doc, std::move(list));
  r.second = second;
  // The moved-dash total is taken out of r.count, so the message reads e.g. "3+1": the other
  // fixes, then the dashes moved to the next line.
  r.count -= second;
  r.heading = kCaptionDashProblems;
  r.headingColon = true;
  r.showList = r.changed;
  if (r.changed)
    r.message = {Tx(kFound) + QLatin1Char(' ') + QString::number(r.count) + QLatin1Char('+') + QString::number(second),
                 Tx(kSeeList)};
  else
    r.message = {Tx(kNothingToModify)};
  return r;
}

BatchResult MusicNoteToStar(SubtitleDocument& doc, Progress* progress) {
  QStringList list;
  BatchResult r = RunCueRule(doc, TextColumn::Main, MusicNoteRule, LogKind::Change, &list, progress);
  HandOver(doc, std::move(list));
  r.heading = kNoteHeading;
  r.showList = r.changed;
  // When something changed, the message RunCueRule returned is kept unchanged.
  if (!r.changed) r.message = {Tx(kNotFoundLine)};
  return r;
}

BatchResult DeleteDuplicates(SubtitleDocument& doc, Progress* progress) {
  QStringList list;
  // The cue compared with its followers: the last one kept.
  const Cue* kept = nullptr;
  BatchResult r = RunDeleteRule(
      doc,
      [&kept](const Cue& c, int row, QStringList& out) {
        // Duplicates must match start, end and main text exactly. A difference in any of the three
        // keeps the cue.
        if (kept && c.Kezdes == kept->Kezdes && c.Befejezes == kept->Befejezes && c.Szoveg == kept->Szoveg) {
          out << QString() << RowNumberLine(row) << TimePair(c.Kezdes, c.Befejezes) << c.Szoveg << Tx(kDuplicateReason);
          return true;
        }
        kept = &c;
        return false;
      },
      &list, progress);
  HandOver(doc, std::move(list));
  r.heading = kCaptionDuplicates;
  r.headingColon = true;
  r.showList = r.changed;
  r.message = r.changed ? QStringList{Tx(kDeletedRows) + QLatin1Char(' ') + QString::number(r.deleted)}
                        : QStringList{Tx(kNothingToModify)};
  return r;
}

BatchResult DeleteStrayBreaks(SubtitleDocument& doc, Progress* progress) {
  QStringList list;
  BatchResult r = RunCueRule(
      doc, TextColumn::Main,
      [&doc, &list, row = 0](QString& t) mutable {
        ++row;
        std::vector<int> reasons;
        const int n = StrayBreaksRule(t, &reasons);
        // The row's times are read after the rule ran. Each reason that fired adds a blank line,
        // the row and time line, and the reason text.
        const Cue& c = doc.cds.Row(row);
        for (int reason : reasons) list << QString() << RowTimeLine(row, c.Kezdes, c.Befejezes) << Tx(reason);
        return n;
      },
      LogKind::None, nullptr, progress);
  HandOver(doc, std::move(list));
  // The show/hide list is rebuilt after the texts have changed.
  doc.RebuildShowHideList();
  r.heading = kCaptionStrayBreaks;
  r.headingColon = true;
  r.showList = r.changed;
  r.message = r.changed ? QStringList{Tx(kChangedRows) + QString::number(r.count)} : QStringList{Tx(kNoResult)};
  return r;
}

BatchResult DeleteEmptyCues(SubtitleDocument& doc, Progress* progress) {
  QStringList list;
  BatchResult r = RunDeleteRule(
      doc,
      [](const Cue& c, int row, QStringList& out) {
        // Only the main text decides, so a cue with an empty main text but a second text is still
        // deleted.
        if (!c.Szoveg.isEmpty()) return false;
        out << QString() << RowTimeLine(row, c.Kezdes, c.Befejezes) << Tx(kEmptyReason);
        return true;
      },
      &list, progress);
  HandOver(doc, std::move(list));
  r.heading = kCaptionEmpty;
  r.headingColon = true;
  r.showList = r.changed;
  r.message = r.changed ? QStringList{Tx(kDeletedRows) + QLatin1Char(' ') + QString::number(r.deleted)}
                        : QStringList{Tx(kNoEmptyLine)};
  return r;
}

BatchResult ClearAllTexts(SubtitleDocument& doc, Progress* progress) {
  BatchResult r = RunCueRule(
      doc, TextColumn::Main,
      [](QString& t) {
        // Already empty texts are not counted as changes.
        if (t.isEmpty()) return 0;
        t.clear();
        return 1;
      },
      LogKind::None, nullptr, progress);
  // Marks are recounted once, after every main text has been cleared.
  doc.RecountMarks();
  r.message = {Tx(kDone)};
  return r;
}

BatchResult RemoveAllFormatting(SubtitleDocument& doc, Progress* progress) {
  return Logged(doc, RemoveFormattingRule, kCaptionFormatting, progress, kChangedRows);
}

bool UpperCaseCue(SubtitleDocument& doc, int row, TextColumn column) {
  // Rows are 1-based. Out of range returns false without touching the document.
  if (row < 1 || row > doc.rowCount()) return false;
  QString t = doc.cds.Get(row, column == TextColumn::Main ? Field::Szoveg : Field::Szoveg2);
  // Nothing is stored when no letter changed, and false is returned.
  if (UpperCaseRule(t) == 0) return false;
  if (column == TextColumn::Main) doc.StoreCueText(row, t);
  else doc.StoreSecondText(row, t);
  return true;
}

}  // namespace tivra
