/*
 * Matches needles against cue texts and drives the editor's search, replace and jump commands over
 * a SubtitleDocument. The string helpers turn a text into its compared form. MatchPosition and
 * QuickMatchPosition find a needle in that form. FindRow walks rows 1 to rowCount() with
 * MatchPosition for TabSearch, ReplaceFind and ListSearch. ReplaceOne and ReplaceAll write back
 * through StoreCueText or StoreSecondText and enable saving, while ListSearch and ReplaceAll
 * replace the problem list. Rows are 1-based, and 0 stands for no row throughout.
 */
#include "editing/search.h"

#include <algorithm>

#include "model/messagetemplates.h"
#include "model/problemlines.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

namespace {

constexpr int kNoMoreTemplate = 10;     // "Nincs (több) ilyen:" + the needle
constexpr int kReplacedTemplate = 25;   // "Ennyit találtam és cseréltem le:" + the count
constexpr int kPairNoBreakSign = 29;    // "|" with line breaks ignored
// Message pair numbers read through MessagePairLine1 and MessagePairLine2; 57 and 58 are also the
// values ReplaceRefusal hands back.
constexpr int kPairFindEmpty = 57;
constexpr int kPairFindSame = 58;
constexpr int kPairNothingReplaced = 59;
constexpr int kPairSeeList = 65;

// Main reads Szoveg and every other column reads Szoveg2.
const QString& TextOf(const SubtitleDocument& doc, TextColumn column, int row) {
  return doc.cds.Get(row, column == TextColumn::Main ? Field::Szoveg : Field::Szoveg2);
}

// The main text is moved into StoreCueText; the second column goes through StoreSecondText.
void Store(SubtitleDocument& doc, TextColumn column, int row, QString text) {
  if (column == TextColumn::Main) doc.StoreCueText(row, std::move(text));
  else doc.StoreSecondText(row, text);
}

void ShowPairMessage(Messages& messages, int caption, MessageKind kind, int pair) {
  messages.ShowLines(MessageCaption(caption), kind, MessagePairLine1(pair), MessagePairLine2(pair));
}

// The text as a rule compares it: breaks as spaces, A-Z lower-cased unless case counts.
QString Compared(const QString& text, const MatchRule& rule) {
  QString t = rule.caseSensitive ? text : AsciiLower(text);
  // Swapping '|' for ' ' keeps the length, so a position found in the compared text is also a
  // position in the stored text.
  if (rule.ignoreBreaks) t.replace(QLatin1Char('|'), QLatin1Char(' '));
  return t;
}

}  // namespace

// Adding 32 maps each ASCII capital to its small letter, so 'A' (65) becomes 'a' (97). The length
// never changes, so indexes in the result fit the input.
QString AsciiLower(QString text) {
  for (QChar& c : text)
    if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + 32);
  return text;
}

// kFrom and kTo are paired by index, and the inner loop stops at kFrom's terminating zero. Each
// character is swapped one for one, so the length is kept.
QString FoldAccents(QString text) {
  static const char16_t kFrom[] = u"ÁÉÍÓÖŐÚÜŰ";
  static const char16_t kTo[] = u"áéíóöőúüű";
  for (QChar& c : text) {
    for (int i = 0; kFrom[i]; ++i)
      if (c.unicode() == kFrom[i]) c = QChar(kTo[i]);
  }
  return text;
}

// Digits, apostrophes and punctuation are not letters here, so they count as word edges.
bool IsWordLetter(QChar c) {
  static const QString kLetters = QStringLiteral("aábcdeéfghiíjklmnoóöőpqrstuúüűvwxyzAÁBCDEÉFGHIÍJKLMNOÓÖŐPQRSTUÚÜŰVWXYZ");
  return kLetters.contains(c);
}

// The text's start and end count as edges. In "a cat", at 2 with length 3 passes because text[1]
// is a space and 2 + 3 equals the size; in "cats", at 0 with length 3 fails on the 's'.
bool IsWholeWord(const QString& text, qsizetype at, qsizetype length) {
  if (at > 0 && IsWordLetter(text[at - 1])) return false;
  if (at + length < text.size() && IsWordLetter(text[at + length])) return false;
  return true;
}

qsizetype MatchPosition(const QString& text, const QString& needle, const MatchRule& rule, qsizetype from) {
  // Also refuses when fewer characters remain after `from` than the needle has, which includes a
  // `from` past the end.
  if (needle.isEmpty() || text.size() - from < needle.size()) return -1;
  const QString t = Compared(text, rule);
  // Only ASCII capitals are lowered, so with case ignored an accented capital in the needle still
  // matches only the same capital.
  const QString n = rule.caseSensitive ? needle : AsciiLower(needle);
  const qsizetype p = t.indexOf(n, from, Qt::CaseSensitive);
  if (p < 0) return -1;
  // indexOf never returns less than `from`, so with atStart a search from any position after 0
  // finds nothing.
  if (rule.atStart && p != 0) return -1;
  // The word test runs on the compared text, so with ignoreBreaks a '|' next to the hit reads as a
  // space; '|' is not a word letter either way.
  if (rule.wholeWord && !IsWholeWord(t, p, n.size())) return -1;
  return p;
}

// Always case-blind and accent-folded, with no whole-word, at-start or starting-position options.
// Folding keeps the length, so the result is a position in `text`.
qsizetype QuickMatchPosition(const QString& text, const QString& needle, bool ignoreBreaks) {
  if (needle.isEmpty()) return -1;
  QString t = FoldAccents(AsciiLower(text));
  if (ignoreBreaks) t.replace(QLatin1Char('|'), QLatin1Char(' '));
  return t.indexOf(FoldAccents(AsciiLower(needle)), 0, Qt::CaseSensitive);
}

// The template's first argument stays empty and the needle fills the second.
void ShowNoMoreFound(Messages& messages, const QString& needle) {
  messages.ShowMessage(MessageCaption(txt::kCaptionInformation), MessageKind::Info, kNoMoreTemplate,
                       {QString(), needle});
}

int FindRow(const SubtitleDocument& doc, TextColumn column, const QString& needle, const MatchRule& rule, int from,
            bool back) {
  // Backward scans start at min(from, n + 1) - 1 and forward scans at max(from, 0) + 1, so neither
  // touches row 0 or a row past n. With n = 10, forward from 10 starts at 11 and returns 0,
  // backward from 11 starts at 10, and backward from 0 returns 0.
  const int n = doc.rowCount();
  if (back) {
    for (int row = std::min(from, n + 1) - 1; row >= 1; --row)
      if (MatchPosition(TextOf(doc, column, row), needle, rule) >= 0) return row;
  } else {
    for (int row = std::max(from, 0) + 1; row <= n; ++row)
      if (MatchPosition(TextOf(doc, column, row), needle, rule) >= 0) return row;
  }
  return 0;
}

QuickSearchResult QuickSearch(SubtitleDocument& doc, const QString& needle, bool ignoreBreaks, Messages& messages) {
  QuickSearchResult r;
  if (needle.isEmpty()) return r;
  // When breaks are ignored the compared text has no '|' left, so such a needle could never match;
  // the user is warned instead.
  if (ignoreBreaks && needle.contains(QLatin1Char('|'))) {
    ShowPairMessage(messages, txt::kCaptionWarning, MessageKind::Info, kPairNoBreakSign);
    return r;
  }
  const int n = doc.rowCount();
  // Only the main text is searched and the scan does not wrap. When the current row is already the
  // last, the loop never runs and the no-more message appears.
  for (int row = doc.currentRow() + 1; row <= n && doc.currentRow() < n; ++row) {
    const QString& text = doc.cds.Get(row, Field::Szoveg);
    const qsizetype folded = QuickMatchPosition(text, needle, ignoreBreaks);
    if (folded < 0) continue;
    r.row = row;
    // The needle's own length; lowering and folding keep lengths, so it spans the hit in the
    // stored text.
    r.length = needle.size();
    // The word is selected where it stands in the stored text; a hit that only folding or an
    // ignored break made possible is selected where the folded text had it (folding keeps lengths).
    const qsizetype plain = AsciiLower(text).indexOf(AsciiLower(needle), 0, Qt::CaseSensitive);
    r.select = plain >= 0 ? plain : folded;
    doc.setCurrentRow(row);
    return r;
  }
  ShowNoMoreFound(messages, needle);
  return r;
}

int TabSearch(SubtitleDocument& doc, TextColumn column, const QString& needle, const MatchRule& rule, bool back,
              Messages& messages) {
  // The search starts from the current row, which FindRow skips in both directions, so a hit in
  // the current row itself is never returned.
  const int row = FindRow(doc, column, needle, rule, doc.currentRow(), back);
  if (row == 0) ShowNoMoreFound(messages, needle);
  else doc.setCurrentRow(row);
  return row;
}

int ListSearch(SubtitleDocument& doc, TextColumn column, const QString& needle, const MatchRule& rule,
               QList<int>* rows) {
  // Each hit adds three entries to the list: an empty line, the row's time line and its text.
  QStringList list;
  int found = 0;
  // Each FindRow call resumes after the last hit, so every row appears at most once and the loop
  // ends after the last row.
  for (int row = FindRow(doc, column, needle, rule, 0, false); row != 0;
       row = FindRow(doc, column, needle, rule, row, false)) {
    const Cue& c = doc.cds.Row(row);
    list << QString() << RowTimeLine(row, c.Kezdes, c.Befejezes) << TextOf(doc, column, row);
    if (rows) rows->append(row);
    ++found;
  }
  // The list is replaced even when nothing was found, which leaves it empty.
  doc.SetProblems(std::move(list));
  return found;
}

void ShowListSearchDone(Messages& messages) {
  ShowPairMessage(messages, txt::kCaptionInformation, MessageKind::Info, kPairSeeList);
}

int ReplaceRefusal(const QString& find, const QString& with) {
  // The empty check comes first, so an empty find with an empty replacement gives 57.
  if (find.isEmpty()) return kPairFindEmpty;
  if (find == with) return kPairFindSame;
  return 0;
}

void ShowReplaceRefusal(int pair, Messages& messages) {
  // Pair 0 means the texts were accepted and shows nothing.
  if (pair) ShowPairMessage(messages, txt::kCaptionError, MessageKind::Error, pair);
}

int ReplaceFind(SubtitleDocument& doc, TextColumn column, const QString& find, const MatchRule& rule,
                Messages& messages) {
  // Like a forward TabSearch, the current row itself is not searched.
  const int row = FindRow(doc, column, find, rule, doc.currentRow(), false);
  if (row == 0) ShowNoMoreFound(messages, find);
  else doc.setCurrentRow(row);
  return row;
}

bool ReplaceOne(SubtitleDocument& doc, TextColumn column, int row, const QString& find, const QString& with) {
  if (row < 1 || row > doc.rowCount() || find.isEmpty()) return false;
  QString text = TextOf(doc, column, row);
  // The position comes from an ASCII lower-case comparison only, not from a MatchRule. In "Cat
  // cat" a find of "cat" hits 0 and replaces "Cat"; lowering keeps lengths, so p and find.size()
  // fit the stored text.
  const qsizetype p = AsciiLower(text).indexOf(AsciiLower(find), 0, Qt::CaseSensitive);
  if (p < 0) return false;
  text.replace(p, find.size(), with);
  Store(doc, column, row, std::move(text));
  doc.SetSaveEnabled(true);
  return true;
}

BatchResult ReplaceAll(SubtitleDocument& doc, TextColumn column, const QString& find, const QString& with,
                       const MatchRule& rule, Progress* progress) {
  // r.rows counts rows with at least one replacement, and r.count counts every replacement.
  BatchResult r;
  QStringList list;
  if (!find.isEmpty()) {
    // The freeze covers only the row loop; SetProblems and the message run after the scope closes.
    FreezeScope freeze(doc.cds);
    const int n = doc.rowCount();
    ProgressStepper gauge(progress, n);
    for (int row = 1; row <= n; ++row) {
      gauge.Advance(row);
      qsizetype from = 0;
      qsizetype p = MatchPosition(TextOf(doc, column, row), find, rule, from);
      if (p < 0) continue;
      ++r.rows;
      do {
        // Each round rereads the stored text, so `p` refers to the text as the previous
        // replacement left it.
        const QString before = TextOf(doc, column, row);
        QString after = before;
        after.replace(p, find.size(), with);
        Store(doc, column, row, std::move(after));
        LogTextChange(list, row, before, TextOf(doc, column, row));
        ++r.count;
        // What was just put in is never searched again: a replacement that holds the searched
        // text cannot feed the pass for ever.
        from = p + with.size();
        // Example: find "a", with "aa", text "a". The first round gives "aa" and from = 2, then
        // MatchPosition finds no room left and the row ends with one replacement. With atStart a
        // row takes at most one replacement.
        p = rule.atStart ? -1 : MatchPosition(TextOf(doc, column, row), find, rule, from);
      } while (p >= 0);
    }
  }
  // Called even when `find` is empty, which leaves the list empty.
  doc.SetProblems(std::move(list));
  r.changed = r.count > 0;
  if (r.changed) {
    doc.SetSaveEnabled(true);
    r.heading = kReplaceHeading;
    r.showList = true;
    // The count fills the template, and its three lines become the message.
    const MessageLines m = BuildMessageLines(kReplacedTemplate, {QString::number(r.count)});
    r.message = QStringList{m.line1, m.line2, m.line3};
  } else {
    r.message = QStringList{MessagePairLine1(kPairNothingReplaced), MessagePairLine2(kPairNothingReplaced)};
  }
  return r;
}

int RowForNumber(const SubtitleDocument& doc, const QString& text) {
  bool ok = false;
  // The number is parsed as 64-bit after trimming, so a huge number clamps instead of wrapping.
  // With 12 rows, "0" and "-5" give 1, "999" gives 12 and "abc" gives 0.
  const qint64 n = text.trimmed().toLongLong(&ok);
  if (!ok || doc.rowCount() == 0) return 0;
  return int(std::clamp<qint64>(n, 1, doc.rowCount()));
}

int RowForTime(const SubtitleDocument& doc, const QString& value) {
  const int n = doc.rowCount();
  if (n == 0) return 0;
  // In frame mode the value becomes a frame number once; in time mode the texts are compared as
  // strings.
  const bool frames = doc.timingMode() == TimingMode::Frame;
  qint64 target = 0;
  if (frames) FrameTextToInt(value.trimmed(), &target);
  // -1 the row's start is before the value, 0 equal, 1 after.
  auto order = [&](int row) {
    const QString& start = doc.cds.Get(row, Field::Kezdes);
    if (!frames) {
      // The case-sensitive character-code order of QString::compare, with its sign folded to -1, 0
      // or 1.
      const int c = QString::compare(start, value);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    qint64 s = 0;
    FrameTextToInt(start, &s);
    return s < target ? -1 : (s > target ? 1 : 0);
  };
  // Rows are scanned from the first upward. In frame mode with starts 1, 5 and 9, a target of 7
  // gives -1, -1, 1 and returns row 2; a target of 0 returns row 1 at once; a target of 20 reaches
  // row 3, which is n, and returns 3.
  int row = 1;
  for (;;) {
    const int o = order(row);
    if (o == 0) return row;
    if (o > 0) return std::max(1, row - 1);
    if (row == n) return n;
    ++row;
  }
}

}  // namespace tivra
