/*
 * Repairs small typographic faults in subtitle texts and deletes cues that hold only markup or
 * noise. BasicErrorRules runs an ordered table of rules over one text in repeated passes. Each
 * rule that really changes the text logs a before/after step, and the passes continue until one
 * changes nothing. Most rules fix only the first occurrence they see, so later passes pick up the
 * rest. FormatBasicErrors drives this through RunDeleteRule. It logs every step, collects the
 * changed texts and stores them after the deletions, then rebuilds the show/hide list and clears
 * undo.
 */
#include "editing/basicerrors.h"

#include "model/cuemetrics.h"
#include "model/problemlines.h"
#include "model/texts.h"

namespace tivra {

namespace {

constexpr int kCaption = 108;          // "Alaphibák formázása"
constexpr int kSeeList = 951;
constexpr int kFound = 960;            // "Ennyit találtam:"
constexpr int kNothingToModify = 856;  // "Nem találtam módosítandó táblát!"

const QChar kBar = QLatin1Char('|');
const QChar kSpace = QLatin1Char(' ');
const QChar kDot = QLatin1Char('.');

QLatin1String L(const char* s) { return QLatin1String(s); }

// Bounds-checked character test; an index outside the text gives false instead of failing.
bool At(const QString& w, qsizetype i, QChar c) { return i >= 0 && i < w.size() && w[i] == c; }
bool AtAny(const QString& w, qsizetype i, const char* set) {
  if (i < 0 || i >= w.size()) return false;
  for (const char* p = set; *p; ++p)
    if (w[i] == QLatin1Char(*p)) return true;
  return false;
}

// Exactly two lines, neither empty.
bool TwoLines(const QString& w) {
  const qsizetype b = w.indexOf(kBar);
  return b > 0 && b + 1 < w.size() && w.indexOf(kBar, b + 1) < 0;
}

struct Lengths {
  int l1 = 0, l2 = 0;
};
// Takes the first two entries of MeasureLines' lengths.
Lengths Measure(const QString& w) {
  const LineLengths l = MeasureLines(w);
  return {l.L[0], l.L[1]};
}

// The first occurrence of `pattern` replaced by `with` when `ok` accepts its index.
template <typename Ok>
bool ReplaceFirst(QString& w, const QString& pattern, const QString& with, Ok ok) {
  const qsizetype i = w.indexOf(pattern);
  if (i < 0 || !ok(i)) return false;
  w.replace(i, pattern.size(), with);
  return true;
}
bool ReplaceFirst(QString& w, const QString& pattern, const QString& with) {
  return ReplaceFirst(w, pattern, with, [](qsizetype) { return true; });
}

// True at the start of the text or after a space or bar.
bool StartOfWord(const QString& w, qsizetype i) { return i == 0 || At(w, i - 1, kSpace) || At(w, i - 1, kBar); }

// Removes a space or a line separator at i.
void DropBlankAt(QString& w, qsizetype i) {
  // Removes at most one blank, so "a  b" loses only one of its two spaces per call.
  if (At(w, i, kSpace) || At(w, i, kBar)) w.remove(i, 1);
}

// Removes everything from "<script" through "/script>" (8 characters), or to the end when there is
// no close. It then removes the bar left at the joint. Example: "Hi|<script>x</script>" becomes
// "Hi|" and then "Hi".
bool ScriptBlock(QString& w) {
  const qsizetype i = w.indexOf(L("<script"));
  if (i < 0) return false;
  const qsizetype close = w.indexOf(L("/script>"), i);
  const qsizetype end = close < 0 ? w.size() : close + 8;
  w.remove(i, end - i);
  if (i == 0 && w.startsWith(kBar)) w.remove(0, 1);
  else if (i > 0 && At(w, i - 1, kBar)) w.remove(i - 1, 1);
  return true;
}

// Rule 42: an ellipsis at the start goes; elsewhere a word glued to it gets a space.
bool EllipsisSpacing(QString& w) {
  // Example: "Well...so" becomes "Well... so". Nothing is inserted at the end of the text, before
  // a space, bar or punctuation mark, or when a dash two places back marks "- ...".
  const qsizetype i = w.indexOf(L("..."));
  if (i < 0) return false;
  if (i == 0) {
    w.remove(0, 3);
    DropBlankAt(w, 0);
    return true;
  }
  const qsizetype next = i + 3;
  if (next >= w.size() || AtAny(w, next, " !\"#*,.<>?|") || At(w, i - 2, QLatin1Char('-'))) return false;
  w.insert(next, kSpace);
  return true;
}

// Rule 43: two dots at the start go; elsewhere every pair of dots that is not part of an ellipsis
// becomes one.
bool TwoDots(QString& w) {
  if (w.startsWith(L("..")) && !w.startsWith(L("..."))) {
    w.remove(0, 2);
    return true;
  }
  bool changed = false;
  for (qsizetype i = 0; i + 1 < w.size(); ++i) {
    if (w[i] != kDot) continue;
    qsizetype run = i;
    while (run < w.size() && w[run] == kDot) ++run;
    if (run - i == 2) {
      w.insert(i, kDot);
      changed = true;
      ++run;
    }
    // Setting i to the run's end, followed by the loop's ++i, resumes the scan after the character
    // that ended the run.
    i = run;
  }
  return changed;
}

}  // namespace

// Rules run in table order within a pass, and each later rule sees the earlier rules' results.
// Rules 24 and 48 can end the whole run early with deleteCue set.
BasicErrorOutcome BasicErrorRules(QString& w, bool hu) {
  BasicErrorOutcome out;
  // Four noise texts. A text equal to one of them as a whole is deleted by rule 48.
  static const QString kNoise[] = {QStringLiteral("* *"), QStringLiteral("d d"), QStringLiteral("# #"),
                                   QStringLiteral("\u00E2\u2122\u015E \u00E2\u2122\u015E")};
  // Each firing either shortens the text or changes a character for good; the bound only keeps
  // an unforeseen back-and-forth finite.
  int budget = 8 * int(w.size()) + 64;
  for (bool again = true; again && budget > 0;) {
    again = false;
    // A firing counts only when the text really differs from its state before the rule. That keeps
    // `again`, the step log and the budget from reacting to rules that report true without a net
    // change.
    auto fire = [&](bool changed, const QString& before) {
      if (!changed || w == before) return;
      out.steps.emplace_back(before, w);
      ++out.changes;
      again = true;
      --budget;
    };
    auto rule = [&](auto&& f) {
      const QString before = w;
      const bool changed = f();
      fire(changed, before);
      return changed && w != before;
    };
    // 1
    rule([&] {
      // Rule 1: a closing quote after ". " loses the space, so "Go. \"" becomes "Go.\"". Rule 2
      // then drops a plain or no-break space before "?" unless a dash precedes that space.
      if (!w.endsWith(L(". \""))) return false;
      w.remove(w.size() - 2, 1);
      return true;
    });
    // 2
    for (const QString& p : {QStringLiteral(" ?"), QStringLiteral("\u00A0?")})
      rule([&] { return ReplaceFirst(w, p, QStringLiteral("?"), [&](qsizetype i) { return i == 0 || w[i - 1] != QLatin1Char('-'); }); });
    // 3 and 4: a one-letter "a" moves to the shorter line.
    const bool moved = rule([&] {
      // Rule 3: the word "a" at the start of the second line moves to the end of the first when
      // the second line is at least 3 longer and the first line does not end in a mark. Example:
      // "Ez|a kutya ugat" becomes "Ez a|kutya ugat". The lengths are measured before the move.
      if (!TwoLines(w)) return false;
      const Lengths l = Measure(w);
      return ReplaceFirst(w, QStringLiteral("|a "), QStringLiteral(" a|"),
                          [&](qsizetype i) { return i > 0 && !AtAny(w, i - 1, "!\"#,.?") && l.l2 >= l.l1 + 3; });
    });
    // Rule 4, the reverse move, is skipped in a pass where rule 3 fired, so the same "a" is not
    // moved back and forth within one pass.
    if (!moved)
      rule([&] {
        if (!TwoLines(w)) return false;
        const Lengths l = Measure(w);
        return ReplaceFirst(w, QStringLiteral(" a|"), QStringLiteral("|a "),
                            [&](qsizetype i) { return !AtAny(w, i + 3, "#\"") && l.l1 >= l.l2 + 3; });
      });
    if (hu) {
      // 5, 6
      rule([&] {
        // Rules 5 and 6 do the same with "hogy", with a margin of 6 characters. A quote or "#"
        // beside the word blocks the move.
        if (!TwoLines(w)) return false;
        const Lengths l = Measure(w);
        return ReplaceFirst(w, QStringLiteral("|hogy "), QStringLiteral(" hogy|"),
                            [&](qsizetype i) { return !AtAny(w, i - 1, "#\"") && l.l2 >= l.l1 + 6; });
      });
      rule([&] {
        if (!TwoLines(w)) return false;
        const Lengths l = Measure(w);
        return ReplaceFirst(w, QStringLiteral(" hogy|"), QStringLiteral("|hogy "),
                            [&](qsizetype i) { return !AtAny(w, i + 6, "#\"") && l.l1 >= l.l2 + 6; });
      });
      // 7
      rule([&] { return ReplaceFirst(w, QStringLiteral("Minnél"), QStringLiteral("Minél")); });
      rule([&] { return ReplaceFirst(w, QStringLiteral("minnél"), QStringLiteral("minél")); });
    }
    // 8
    for (const QString& p : {QStringLiteral(" !"), QStringLiteral("\u00A0!")})
      rule([&] { return ReplaceFirst(w, p, QStringLiteral("!")); });
    // 9
    rule([&] {
      // Rule 9: a space before a dot goes, unless the dot starts a longer run (" ..") or is
      // followed by an ASCII digit. So "ok ." becomes "ok.", but "at .5" stays.
      return ReplaceFirst(w, QStringLiteral(" ."), QStringLiteral("."), [&](qsizetype i) {
        return !(At(w, i + 2, kDot) || (i + 2 < w.size() && w[i + 2].isDigit() && w[i + 2].unicode() < 128));
      });
    });
    // 10
    rule([&] { return ReplaceFirst(w, QStringLiteral("||"), QStringLiteral("|")); });
    // 11
    rule([&] {
      // Rule 11: a "!" or "?" at the very end loses a trailing dot.
      if (!w.endsWith(L("!.")) && !w.endsWith(L("?."))) return false;
      w.chop(1);
      return true;
    });
    // 12
    for (const char* p : {"!.|", "?.|"})
      rule([&] {
        const qsizetype i = w.indexOf(L(p));
        if (i < 0) return false;
        w.remove(i + 1, 1);
        return true;
      });
    // 13
    rule([&] {
      // Rule 13: "can'T" becomes "can't". A match at the very start is not changed.
      const qsizetype i = w.indexOf(L("n'T"));
      if (i <= 0) return false;
      w[i + 2] = QLatin1Char('t');
      return true;
    });
    // 14
    rule([&] {
      const qsizetype i = w.indexOf(L("'S"));
      // Rule 14: "'S" after a capital letter stays, so all-capitals text such as "JOHN'S" is kept,
      // while "it'S" becomes "it's".
      if (i <= 0 || (w[i - 1] >= QLatin1Char('A') && w[i - 1] <= QLatin1Char('Z'))) return false;
      w[i + 1] = QLatin1Char('s');
      return true;
    });
    // 15
    rule([&] { return ReplaceFirst(w, QStringLiteral("<I>"), QStringLiteral("<i>")); });
    // A closing "</I>" at the very start is not lowered.
    rule([&] { return ReplaceFirst(w, QStringLiteral("</I>"), QStringLiteral("</i>"), [](qsizetype i) { return i > 0; }); });
    if (hu) {
      // 16, 17, 18
      static const std::pair<QString, QString> kWords[] = {
          {QStringLiteral("Elöbb"), QStringLiteral("Előbb")},
          {QStringLiteral("elöbb"), QStringLiteral("előbb")},
          {QStringLiteral("Elött"), QStringLiteral("Előtt")},
          {QStringLiteral("elött"), QStringLiteral("előtt")},
          {QStringLiteral("Útál"), QStringLiteral("Utál")},
          {QStringLiteral("útál"), QStringLiteral("utál")},
          {QStringLiteral("Mindíg"), QStringLiteral("Mindig")},
          {QStringLiteral("mindíg"), QStringLiteral("mindig")},
          {QStringLiteral("Nyílvánvaló"), QStringLiteral("Nyilvánvaló")},
          {QStringLiteral("nyílvánvaló"), QStringLiteral("nyilvánvaló")},
      };
      // Each word pair is fixed once per pass. Repeated misspellings are caught because the firing
      // sets `again`.
      for (const auto& word : kWords) rule([&] { return ReplaceFirst(w, word.first, word.second); });
    }
    // 19
    for (const char* p : {"Dr ", "dr ", "Mr ", "Ms ", "Mrs "})
      rule([&] {
        // Rule 19 adds the missing dot to a title at a word start: "Dr Who" becomes "Dr. Who".
        // "Mrs " is matched on its own, since "Mr " cannot match inside it.
        const QString pattern = L(p);
        return ReplaceFirst(w, pattern, pattern.chopped(1) + QStringLiteral(". "),
                            [&](qsizetype i) { return StartOfWord(w, i); });
      });
    // 20
    for (const char* p : {"mr.", "ms.", "mrs. "})
      rule([&] {
        // Rule 20 capitalises a lower-case title at a word start: "mr. X" becomes "Mr. X".
        const qsizetype i = w.indexOf(L(p));
        if (i < 0 || !StartOfWord(w, i)) return false;
        w[i] = QLatin1Char('M');
        return true;
      });
    // 21, 22
    for (const char16_t c : {u'\u201C', u'\u201D'})
      rule([&] { return ReplaceFirst(w, QString(QChar(c)), QStringLiteral("\"")); });
    for (const char16_t c : {u'\u2018', u'\u2019'})
      rule([&] { return ReplaceFirst(w, QString(QChar(c)), QStringLiteral("'")); });
    // 23
    rule([&] {
      const qsizetype i = w.indexOf(L("/i>"));
      // Rule 23: when "/i>" lacks its "<", the character before it is overwritten. Example: "word
      // /i>" becomes "word</i>".
      if (i <= 0 || w[i - 1] == QLatin1Char('<')) return false;
      w[i - 1] = QLatin1Char('<');
      return true;
    });
    // 24
    if (rule([&] { return ScriptBlock(w); }) && w.isEmpty()) {
      out.deleteCue = true;
      return out;
    }
    // 25
    rule([&] { return ReplaceFirst(w, QStringLiteral(". A|"), QStringLiteral(".|A ")); });
    // Rule 25 moves "A" or "a" after a full stop or comma to the start of the next line. Rule 3
    // refuses a bar preceded by "," or ".", so the two rules never undo each other.
    rule([&] { return ReplaceFirst(w, QStringLiteral(", a|"), QStringLiteral(",|a ")); });
    // 26
    rule([&] {
      // Rule 26: a leading quote followed by an ellipsis keeps only the quote.
      if (!w.startsWith(L("\"..."))) return false;
      w.remove(1, 3);
      return true;
    });
    // 27
    rule([&] {
      // Rule 27: "- ...so" and "- ... so" both become "- so".
      const qsizetype i = w.indexOf(L("- ..."));
      if (i < 0) return false;
      w.remove(i + 2, 3);
      DropBlankAt(w, i + 2);
      return true;
    });
    // 28
    rule([&] { return ReplaceFirst(w, QStringLiteral("<i>|"), QStringLiteral("|<i>")); });
    // 29
    rule([&] { return ReplaceFirst(w, QStringLiteral("</i> <i>"), QStringLiteral(" ")); });
    rule([&] { return ReplaceFirst(w, QStringLiteral("</i><i>"), QStringLiteral(" ")); });
    // 30
    rule([&] {
      // Rule 30: the spaces just inside an opening italics tag go, up to two per firing.
      const qsizetype i = w.indexOf(L("<i> "));
      if (i < 0) return false;
      w.remove(i + 3, 1);
      DropBlankAt(w, i + 3);
      return true;
    });
    // 31
    rule([&] { return ReplaceFirst(w, QStringLiteral(" </i>"), QStringLiteral("</i>")); });
    // 32
    rule([&] {
      // Rule 32: a bar before a closing tag moves after it, so "a|</i>b" becomes "a</i>|b". At the
      // very end the bar is simply dropped: "a|</i>" becomes "a</i>".
      const qsizetype i = w.indexOf(L("|</i>"));
      if (i < 0) return false;
      w.remove(i, 1);
      if (i + 4 < w.size()) w.insert(i + 4, kBar);
      return true;
    });
    // 33
    rule([&] {
      // Rule 33: two or three dots right after "<i>" are removed.
      const qsizetype i = w.indexOf(L("<i>.."));
      if (i < 0) return false;
      w.remove(i + 3, At(w, i + 5, kDot) ? 3 : 2);
      return true;
    });
    // 34
    rule([&] {
      // Rule 34: dots plus a bar at the very end are cut off together.
      if (w.endsWith(L("...|"))) w.chop(4);
      else if (w.endsWith(L("..|"))) w.chop(3);
      else return false;
      return true;
    });
    // 35
    rule([&] {
      // Rule 35: dots at the start of a line are removed, together with one blank after them.
      const qsizetype i = w.indexOf(L("|.."));
      if (i < 0) return false;
      w.remove(i + 1, At(w, i + 3, kDot) ? 3 : 2);
      DropBlankAt(w, i + 1);
      return true;
    });
    // 36
    rule([&] {
      // Rule 36: the chop leaves the comma, so "So, ..." becomes "So," and "So,.." becomes "So,".
      for (const char* p : {", ...", ",...", ", ..", ",.."})
        if (w.endsWith(L(p))) {
          w.chop(qsizetype(qstrlen(p)) - 1);
          return true;
        }
      return false;
    });
    // 37
    rule([&] { return ReplaceFirst(w, QStringLiteral(",...</i>"), QStringLiteral(",</i>")); });
    rule([&] { return ReplaceFirst(w, QStringLiteral("?..."), QStringLiteral("?")); });
    // 38
    rule([&] {
      // Rule 38: runs of four or more dots are cut to three.
      const qsizetype i = w.indexOf(L("...."));
      if (i < 0) return false;
      qsizetype end = i + 3;
      while (end < w.size() && w[end] == kDot) ++end;
      w.remove(i + 3, end - (i + 3));
      return true;
    });
    // 39
    rule([&] {
      const qsizetype i = w.indexOf(L("... ..."));
      if (i < 0) return false;
      w.remove(i + 3, 4);
      return true;
    });
    // 40
    for (const char* p : {" ...", " .."})
      rule([&] {
        // Rule 40: a space before dots is dropped unless a dash comes first, which keeps "- ...".
        const qsizetype i = w.indexOf(L(p));
        if (i < 0 || At(w, i - 1, QLatin1Char('-'))) return false;
        w.remove(i, 1);
        return true;
      });
    // 41
    rule([&] {
      // Rule 41: the single ellipsis character becomes three dots, unless a dash precedes it.
      const qsizetype i = w.indexOf(QChar(0x2026));
      if (i < 0 || At(w, i - 1, QLatin1Char('-'))) return false;
      w.replace(i, 1, QStringLiteral("..."));
      return true;
    });
    // 42, 43
    rule([&] { return EllipsisSpacing(w); });
    // Rule 43 runs after rule 42, so a pair that TwoDots extends to three dots gets its spacing
    // from rule 42 on the next pass.
    rule([&] { return TwoDots(w); });
    // 44
    rule([&] {
      // Rules 44 and 45: a comma at the start of the text or of a line is removed, with one space
      // after it.
      if (!w.startsWith(QLatin1Char(','))) return false;
      w.remove(0, 1);
      if (At(w, 0, kSpace)) w.remove(0, 1);
      return true;
    });
    // 45
    rule([&] {
      const qsizetype i = w.indexOf(L("|,"));
      if (i < 0) return false;
      w.remove(i + 1, 1);
      if (At(w, i + 1, kSpace)) w.remove(i + 1, 1);
      return true;
    });
    // 46
    rule([&] { return ReplaceFirst(w, QStringLiteral("</i>|<i>"), QStringLiteral("|")); });
    // 47
    rule([&] { return ReplaceFirst(w, QStringLiteral("--"), QStringLiteral("...")); });
    // 48
    for (const QString& noise : kNoise)
      if (w == noise) {
        // The noise deletion counts as one change but adds no step to the log.
        out.deleteCue = true;
        ++out.changes;
        return out;
      }
  }
  return out;
}

// Rows given to the callback are numbered as after the deletions so far. The collected stores
// therefore match the table once DeleteRows has run, which is why they are applied only
// afterwards.
BatchResult FormatBasicErrors(SubtitleDocument& doc, Progress* progress) {
  QStringList list;
  // The Hungarian rules follow the interface language, not the subtitle's.
  const bool hu = Language() == kHungarian;
  int changes = 0;
  std::vector<std::pair<int, QString>> stores;
  BatchResult r = RunDeleteRule(
      doc,
      [&](const Cue& c, int row, QStringList& out) {
        QString w = c.Szoveg;
        const BasicErrorOutcome o = BasicErrorRules(w, hu);
        for (const auto& [before, after] : o.steps) LogTextChange(out, row, before, after);
        changes += o.changes;
        if (o.deleteCue) {
          LogDeletedText(out, row, c.Szoveg);
          // For a deleted cue, its earlier steps are still logged and counted, then its original
          // text is logged as deleted.
          return true;
        }
        if (w != c.Szoveg) stores.emplace_back(row, std::move(w));
        return false;
      },
      &list, progress);
  {
    FreezeScope freeze(doc.cds);
    for (auto& [row, text] : stores) doc.StoreCueText(row, std::move(text));
  }
  doc.SetProblems(std::move(list));
  // Rebuilt after the texts are stored, whether or not RunDeleteRule already rebuilt it.
  doc.RebuildShowHideList();
  // count is the number of rule firings. rows is the number of texts stored, not counting deleted
  // cues.
  r.count = changes;
  r.rows = int(stores.size());
  r.changed = !stores.empty() || r.deleted > 0;
  if (r.changed) doc.SetSaveEnabled(true);
  // Undo is cleared even when nothing changed.
  doc.ClearUndo();
  r.heading = kCaption;
  r.showList = r.changed;
  if (r.count > 0) r.message = {Tx(kFound) + kSpace + QString::number(r.count), Tx(kSeeList)};
  else r.message = {Tx(kNothingToModify)};
  return r;
}

}  // namespace tivra
