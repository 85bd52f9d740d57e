/*
 * Takes speaker labels and bracketed sound descriptions out of the main texts of cues, and deletes
 * cues left empty. SoundWordRule repeats passes over one text until a pass fires no rule. Each
 * helper edits the string in place, returns whether it changed it and writes an outcome, so the
 * outcome returned is the last one written. RemoveSoundWords feeds every cue to SoundWordRule
 * inside RunDeleteRule and logs changes, deletions and critical texts to the problem list. It then
 * stores the changed texts, clears undo and builds the message.
 */
#include "editing/soundwords.h"

#include "model/problemlines.h"
#include "model/texts.h"

namespace tivra {

namespace {

// Caption numbers and Tx text numbers for the result; the first two serve as headings.
constexpr int kCaptionBasic = 109;
constexpr int kCaptionExtra = 110;
constexpr int kSeeList = 951;
constexpr int kChangedRows = 966;       // "Ennyi sort módosítottam:"
constexpr int kCriticalRows = 965;      // "Ennyi kritikus sort találtam:"
constexpr int kNoCritical = 984;        // "Nem volt kritikus sor!"
constexpr int kUseDashCommand = 986;    // "Érdemes a "1*-" műveletet is használni!"
constexpr int kNoRowToModify = 961;     // "Nem találtam módosítandó sort!"
constexpr int kNothingToModify = 856;   // "Nem találtam módosítandó táblát!"

// Credit lines of transcribers and a subtitle site that the extra set deletes with their cue.
const QString kCredits[] = {QStringLiteral("Synced and corrected by"), QStringLiteral("Sync and corrections by"),
                            QStringLiteral("www.addic7ed.com")};

// ASCII only, so accented capitals are not capitals here.
bool IsCapital(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// All capitals, reading a small "l" between two capitals as the "I" it was meant to be.
bool AllCapitals(QString n) {
  // The first and last characters are never changed, so "PHlL" reads as "PHIL". The change stays
  // in the copy `n`.
  for (qsizetype i = 1; i + 1 < n.size(); ++i)
    if (n[i] == QLatin1Char('l') && IsCapital(n[i - 1]) && IsCapital(n[i + 1])) n[i] = QLatin1Char('I');
  // A name with no letters, such as digits and spaces, equals its upper-case form and so passes.
  if (n == n.toUpper()) return true;
  // The small tag letter would fail the test above, so an italic label is tested after its first
  // three characters.
  return n.startsWith(QLatin1String("<i>")) && n.mid(3) == n.mid(3).toUpper();
}

bool SpaceOrBar(const QString& w, qsizetype i) {
  // An index outside the text counts as neither, so callers can pass c + 1 or q - 1 without a
  // range check.
  return i >= 0 && i < w.size() && (w[i] == QLatin1Char(' ') || w[i] == QLatin1Char('|'));
}

// Rule 2: a speaker label before the first colon. Returns true when it removed one.
bool SpeakerLabel(QString& w, SoundOutcome* result) {
  qsizetype c = w.indexOf(QLatin1Char(':'));
  // No colon, or a colon at index 0, leaves the text alone.
  if (c < 1) return false;
  const qsizetype b = w.indexOf(QLatin1Char('|'));
  // A bar before the colon puts the label on the second line, and its name then lies between the
  // bar and the colon.
  const bool line2 = b >= 0 && b < c;
  QString n = line2 ? w.mid(b + 1, c - b - 1) : w.left(c);
  // A leading blank is dropped from both the name and the text, and c moves with it so it still
  // points at the colon.
  if (!line2 && n.startsWith(QLatin1Char(' '))) {
    n.remove(0, 1);
    w.remove(0, 1);
    --c;
  }
  if (n.isEmpty()) return false;
  // The names holding "MAN 1" or "MAN 2" stay candidates even though they end in a digit.
  const bool candidate = (!IsDigit(n.front()) && !IsDigit(n.back())) || n.contains(QLatin1String("MAN 1")) ||
                         n.contains(QLatin1String("MAN 2"));
  if (!candidate) {
    *result = SoundOutcome::Critical;  // a time such as 10:30 is not a label
    return false;
  }
  if (!AllCapitals(n)) {
    // A mixed-case name before a colon is flagged unless the text opens with '(', which the
    // bracket rules handle.
    if (!w.startsWith(QLatin1Char('('))) *result = SoundOutcome::Critical;
    return false;
  }
  const bool italic = n.startsWith(QLatin1String("<i>"));
  // With a blank or bar after the colon the label becomes a dialogue dash: "JOHN: Hi." gives "-
  // Hi.", "Hi.|JOHN: Go." gives "Hi.|- Go.", and "<i>JOHN: Hi</i>" gives "<i>- Hi</i>".
  if (SpaceOrBar(w, c + 1)) {
    if (line2) {
      w.replace(b + 1, c + 2 - (b + 1), QStringLiteral("- "));
    } else if (italic) {
      w.remove(3, c + 1 - 3);
      if (SpaceOrBar(w, 3)) w.remove(3, 1);
      w.insert(3, QStringLiteral("- "));
    } else {
      w.replace(0, c + 2, QStringLiteral("- "));
      // replace(0, c + 2) also took the character after the colon. When that was a blank and a bar
      // followed, as in "JOHN: |Hi" giving "- |Hi", the bar goes too.
      if (w.size() > 2 && w[2] == QLatin1Char('|')) w.remove(2, 1);
    }
  } else {
    // Without a blank after the colon only the name and colon go, and the line-two case still puts
    // a dash in.
    if (line2) w.replace(b + 1, c - b, QStringLiteral("- "));
    else if (italic) w.remove(3, c + 1 - 3);
    else w.remove(0, c + 1);
  }
  *result = SoundOutcome::Modified;
  return true;
}

// Rules 3 and 7: a bracket at the start of the text.
bool BracketAtStart(QString& w, QChar open, QChar close, SoundOutcome* result) {
  // The text must open with the bracket, or with a blank and then the bracket; the first closing
  // bracket decides.
  if (!(w.startsWith(open) || (w.size() > 1 && w[0] == QLatin1Char(' ') && w[1] == open))) return false;
  const qsizetype p = w.indexOf(close);
  if (p < 0) return false;
  // When the first closing bracket is the last character, the bracket spans the whole text, so the
  // text empties and the cue is to be deleted.
  if (p == w.size() - 1) {
    w.clear();
    *result = SoundOutcome::Delete;
    return true;
  }
  const QChar after = w[p + 1];
  // Anything else after the bracket, such as a letter, leaves the text alone. "(sighs) Yes." drops
  // the bracket and its blank, leaving "Yes.".
  if (after != QLatin1Char(' ') && after != QLatin1Char(':') && after != QLatin1Char('|')) return false;
  w.remove(0, p + 2);
  if (w.isEmpty()) {
    *result = SoundOutcome::Delete;
  } else {
    if (w.startsWith(QLatin1Char('|'))) w.remove(0, 1);
    *result = SoundOutcome::Modified;
  }
  return true;
}

// Rules 4 and 7: a bracket that ends the text.
bool BracketAtEnd(QString& w, QChar open, QChar close, qsizetype minOpen, bool* dashEnd, SoundOutcome* result) {
  const qsizetype p = w.indexOf(close);
  // The first closing bracket must be the last character, so a text with two closing brackets is
  // not touched.
  if (p < 0 || p != w.size() - 1) return false;
  const qsizetype q = w.indexOf(open);
  // The opening bracket must sit at or after minOpen (3 for round, 4 for square) and follow a
  // blank or bar. Truncating at q - 1 drops that separator too, so "Go.|(laughs)" gives "Go.".
  if (q < minOpen || q > p || !SpaceOrBar(w, q - 1)) return false;
  w.truncate(q - 1);
  // "Go.|- (laughs)" truncates to "Go.|-", and that dangling dash is chopped and reported through
  // dashEnd.
  if (w.endsWith(QLatin1String("|-"))) {
    w.chop(2);
    *dashEnd = true;
  }
  *result = SoundOutcome::Modified;
  return true;
}

// Rules 6 and 7: a bracket after a dialogue dash.
bool DashedBracket(QString& w, QChar open, QChar close, SoundOutcome* result) {
  // Needs "- " and the opening bracket together, somewhere before the first closing bracket.
  const qsizetype d = w.indexOf(QStringLiteral("- ") + open);
  const qsizetype p = w.indexOf(close);
  if (d < 0 || p < 0 || d > p) return false;
  // A bracket that ends the text takes the dash with it, so "- (gasps)" empties and is deleted.
  if (p == w.size() - 1) {
    w.truncate(d);
    if (w.isEmpty()) {
      *result = SoundOutcome::Delete;
      return true;
    }
    if (w.startsWith(QLatin1Char('|'))) w.remove(0, 1);
  } else {
    // Otherwise only the bracket goes and the dash stays. "- (sighs) OK" becomes "-  OK" and then
    // "- OK"; "- (sighs)|Hi" becomes "- |Hi", then the dash, blank and bar go, leaving "Hi".
    w.remove(d + 2, p - (d + 2) + 1);
    if (d + 2 < w.size() && w[d + 2] == QLatin1Char(' ')) w.remove(d + 2, 1);
    else if (d + 2 < w.size() && w[d + 2] == QLatin1Char('|')) w.remove(d, 3);
  }
  *result = SoundOutcome::Modified;
  return true;
}

// Rule 8 (and the extra set's round variant): a bracket inside the text.
bool BracketInside(QString& w, QChar open, QChar close, SoundOutcome* result) {
  const qsizetype q = w.indexOf(open);
  const qsizetype p = w.indexOf(close);
  // The opening bracket may not be first, so w[q - 1] exists below, and the first closing bracket
  // must follow it.
  if (q < 1 || p < 0 || q > p) return false;
  w.remove(q, p - q + 1);
  // One blank stays between the words the bracket stood between.
  const bool before = w[q - 1] == QLatin1Char(' ');
  const bool after = q < w.size() && w[q] == QLatin1Char(' ');
  if (before && (after || q == w.size() || w[q] == QLatin1Char('|'))) w.remove(q - 1, 1);
  else if (after && w[q - 1] == QLatin1Char('|')) w.remove(q, 1);
  *result = w.isEmpty() ? SoundOutcome::Delete : SoundOutcome::Modified;
  return true;
}

}  // namespace

SoundOutcome SoundWordRule(QString& w, bool extra, bool* dashEnd) {
  SoundOutcome result = SoundOutcome::None;
  if (extra) {
    // A credit line anywhere in the text, in any case, deletes the whole cue before the other
    // rules run.
    for (const QString& credit : kCredits)
      if (w.contains(credit, Qt::CaseInsensitive)) {
        w.clear();
        return SoundOutcome::Delete;
      }
  }
  // Every rule that fires either removes at least one ":", "(" or "[" and adds none, or (the
  // empty leftovers) shortens a text that has none of them; so the passes end.
  for (bool again = true; again;) {
    again = false;
    bool fired = false;
    // `again` repeats the loop, and `fired` holds back the inside-bracket rules in a pass where an
    // earlier rule already fired.
    auto step = [&](bool changed) {
      if (changed) again = fired = true;
    };
    // A colon followed by a bar at the very start is removed.
    if (w.startsWith(QLatin1String(":|"))) {
      w.remove(0, 2);
      result = SoundOutcome::Modified;
      step(true);
    }
    step(SpeakerLabel(w, &result));
    if (extra) {
      // In the extra set only, a short label is removed: up to seven characters before the colon,
      // in any case, when the text has no brackets and no digit at the start or before the colon.
      // "Anna: Hi" gives "Hi".
      const qsizetype c = w.indexOf(QLatin1Char(':'));
      if (c > 0 && c < 8 && !w.contains(QLatin1Char('(')) && !w.contains(QLatin1Char('[')) && !IsDigit(w[0]) &&
          !IsDigit(w[c - 1])) {
        w.remove(0, SpaceOrBar(w, c + 1) ? c + 2 : c + 1);
        result = SoundOutcome::Modified;
        step(true);
      }
    }
    step(BracketAtStart(w, QLatin1Char('('), QLatin1Char(')'), &result));
    step(BracketAtEnd(w, QLatin1Char('('), QLatin1Char(')'), 3, dashEnd, &result));
    // Handles an italic text that opens with a round bracket. "<i>(sighs) Yes</i>" gives
    // "<i>Yes</i>", while "<i>(sighs)</i>" leaves "<i></i>", whose seven characters are then
    // removed.
    if (w.startsWith(QLatin1String("<i>(")) && w.contains(QLatin1Char(')'))) {
      w.remove(3, w.indexOf(QLatin1Char(')')) - 3 + 1);
      if (w.size() > 3 && w[3] == QLatin1Char(' ')) w.remove(3, 1);
      if (QStringView(w).mid(3).startsWith(QLatin1String("</i>"))) {
        w.remove(0, 7);
        result = w.isEmpty() ? SoundOutcome::Delete : SoundOutcome::Modified;
      } else {
        if (w.size() > 3 && w[3] == QLatin1Char('|')) w.remove(3, 1);
        result = SoundOutcome::Modified;
      }
      step(true);
    }
    step(DashedBracket(w, QLatin1Char('('), QLatin1Char(')'), &result));
    if (extra && !fired) step(BracketInside(w, QLatin1Char('('), QLatin1Char(')'), &result));
    step(BracketAtStart(w, QLatin1Char('['), QLatin1Char(']'), &result));
    step(BracketAtEnd(w, QLatin1Char('['), QLatin1Char(']'), 4, dashEnd, &result));
    step(DashedBracket(w, QLatin1Char('['), QLatin1Char(']'), &result));
    if (!fired) step(BracketInside(w, QLatin1Char('['), QLatin1Char(']'), &result));
    // The basic set alone clears the dashed shells.
    const bool leftover = w == QLatin1String("<i></i>") ||
                          (!extra && (w == QLatin1String("-<i></i>") || w == QLatin1String("<i>- </i>|<i>- </i>")));
    if (leftover) {
      w.clear();
      result = SoundOutcome::Delete;
      step(true);
    }
  }
  return result;
}

BatchResult RemoveSoundWords(SubtitleDocument& doc, bool extra, bool withMessages, Progress* progress) {
  QStringList list;
  int modified = 0, critical = 0;
  // Shared by every row, so one trailing dash anywhere picks the dash advice message.
  bool dashEnd = false;
  // Changed texts wait here as row and text pairs and are stored only after RunDeleteRule returns.
  std::vector<std::pair<int, QString>> stores;
  BatchResult r = RunDeleteRule(
      doc,
      [&](const Cue& c, int row, QStringList& out) {
        QString w = c.Szoveg;
        switch (SoundWordRule(w, extra, &dashEnd)) {
          case SoundOutcome::Modified:
            // A pass that fired but restored the original text is neither counted nor logged.
            if (w == c.Szoveg) return false;
            LogTextChange(out, row, c.Szoveg, w);
            stores.emplace_back(row, std::move(w));
            ++modified;
            return false;
          case SoundOutcome::Delete:
            LogDeletedText(out, row, c.Szoveg);
            // Returning true asks RunDeleteRule to delete the row.
            return true;
          case SoundOutcome::Critical:
            LogCriticalText(out, row, c.Szoveg);
            ++critical;
            return false;
          case SoundOutcome::None: return false;
        }
        // Reached only for a value outside the enum.
        return false;
      },
      &list, progress);
  {
    // Rows were numbered as they stand after the deletions, which is how they stand now.
    FreezeScope freeze(doc.cds);
    for (auto& [row, text] : stores) doc.StoreCueText(row, std::move(text));
  }
  doc.SetProblems(std::move(list));
  r.rows = modified;
  // With 3 modified rows and 1 deleted, r.count is 4 and r.rows is 3.
  r.count = modified + r.deleted;
  r.critical = critical;
  r.changed = r.count > 0;
  if (r.changed) doc.SetSaveEnabled(true);
  // Undo is cleared whether or not anything changed.
  doc.ClearUndo();
  r.heading = extra ? kCaptionExtra : kCaptionBasic;
  r.headingColon = true;
  // Critical texts alone are enough to open the list.
  r.showList = r.changed || critical > 0;
  if (!withMessages) return r;
  const QString changedLine = Tx(kChangedRows) + QLatin1Char(' ') + QString::number(r.count);
  const QString criticalLine = Tx(kCriticalRows) + QLatin1Char(' ') + QString::number(critical);
  // The dash advice wins over the critical line when both apply; without changes, the critical
  // count shows only when some were found.
  if (r.changed && dashEnd) r.message = {changedLine, Tx(kUseDashCommand), Tx(kSeeList)};
  else if (r.changed && critical > 0) r.message = {changedLine, criticalLine, Tx(kSeeList)};
  else if (r.changed) r.message = {changedLine, Tx(kNoCritical), Tx(kSeeList)};
  else if (critical > 0) r.message = {Tx(kNoRowToModify), criticalLine};
  else r.message = {Tx(kNothingToModify)};
  return r;
}

}  // namespace tivra
