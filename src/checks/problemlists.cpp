/*
 * Builds the Lista menu's problem lists. RunProblemList uses KindOf to pick a rule and a counting
 * style for the chosen list. It then walks every row once, and each rule both decides whether the
 * cue is listed and supplies the lines that follow its row number. After the walk, an optional
 * count line is put in front of the collected lines and the result replaces the document's problem
 * list. HeadingOf then names the heading, and a "nothing found" message goes out only when a
 * Messages sink is given and no cue matched.
 */
#include "checks/problemlists.h"

#include "checks/colouring.h"
#include "checks/cuevalues.h"
#include "model/cuemetrics.h"
#include "model/document.h"
#include "model/problemlines.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

using checks::ReadTimes;

namespace {

constexpr int kNoSuchRow = 929;       // "Nem találtam ilyen sort!"
constexpr int kFoundCount = 960;      // "Ennyit találtam:"
constexpr int kHalfSecondRow = 1117;  // "0,5 mp-es sor"
constexpr int kDifference = 1118;     // "Különbség:"
constexpr int kSeconds = 1119;        // "mp"
constexpr int kUnits = 1120;          // "egység"
constexpr int kEmptyRow = 1123;       // "Üres sor"
constexpr int kAltogether = 1124;     // "ÖSSZESEN:"

// Heading text numbers returned by HeadingOf. The short list has one heading per timing mode, and
// the reading list has one per reading limit.
constexpr int kHeadingHalfSecond = 1031;
constexpr int kHeadingShortTime = 1032;
constexpr int kHeadingShortFrame = 1033;
constexpr int kHeadingEmpty = 1034;
constexpr int kHeadingManyLines = 1035;
constexpr int kHeadingThreshold = 1036;  // followed by " /" threshold "/"
constexpr int kHeadingReading50 = 1037;
constexpr int kHeadingReading40 = 1038;
constexpr int kHeadingOneWord = 1039;

// Joins a text number's text and a value with one space, so a count of 3 becomes "Ennyit találtam:
// 3".
QString Labelled(int label, const QString& value) { return Tx(label) + QLatin1Char(' ') + value; }

// The lines a listed cue adds after its row number; false when the cue is not listed.
using Rule = bool (*)(const SubtitleDocument& doc, const Cue& cue, int readingMs, QStringList* lines);

// Returns false when ReadTimes cannot read both times, so rules built on it never list such a cue.
// Otherwise the duration is end minus start in the document's units (milliseconds or frames), and
// it may be zero or negative.
bool Duration(const SubtitleDocument& doc, const Cue& cue, qint64* d) {
  qint64 s = 0, e = 0;
  if (!ReadTimes(cue.Kezdes, cue.Befejezes, doc.timingMode(), &s, &e)) return false;
  *d = e - s;
  return true;
}

// Lists only a duration exactly equal to the mode's minimum length, not one near it.
bool HalfSecond(const SubtitleDocument& doc, const Cue& cue, int, QStringList* lines) {
  qint64 d = 0;
  if (!Duration(doc, cue, &d) || d != checks::MinimumLength(doc.timingMode())) return false;
  *lines << TimePair(cue.Kezdes, cue.Befejezes) << Tx(kHalfSecondRow);
  return true;
}

// Strictly below the short length, so negative and zero durations are listed too. The amount is a
// bare frame count followed by the units word in frame mode, or a seconds text in time mode.
bool Short(const SubtitleDocument& doc, const Cue& cue, int, QStringList* lines) {
  const TimingMode mode = doc.timingMode();
  qint64 d = 0;
  if (!Duration(doc, cue, &d) || d >= checks::ShortLength(mode)) return false;
  const QString amount = mode == TimingMode::Frame ? QString::number(d) + QLatin1Char(' ') + Tx(kUnits)
                                                   : MsToSecondsText(d) + QLatin1Char(' ') + Tx(kSeconds);
  *lines << TimePair(cue.Kezdes, cue.Befejezes) << Labelled(kDifference, amount);
  return true;
}

// Only a truly empty text counts; a text made of spaces is not listed.
bool Empty(const SubtitleDocument&, const Cue& cue, int, QStringList* lines) {
  if (!cue.Szoveg.isEmpty()) return false;
  *lines << TimePair(cue.Kezdes, cue.Befejezes) << Tx(kEmptyRow);
  return true;
}

// ManyLines and Threshold only read a mark of "t" and add no lines, so their entries are the row
// number alone.
bool ManyLines(const SubtitleDocument&, const Cue& cue, int, QStringList*) { return cue.sor3 == QLatin1String("t"); }

bool Threshold(const SubtitleDocument&, const Cue& cue, int, QStringList*) {
  return cue.betu38 == QLatin1String("t");
}

bool Reading(const SubtitleDocument& doc, const Cue& cue, int readingMs, QStringList*) {
  // A text with nothing left to read has no reading time at all.
  if (checks::ReadingChars(cue.Szoveg) == 0) return true;
  return TooLittleReadingTime(cue.Kezdes, cue.Befejezes, cue.Szoveg, doc.timingMode(), doc.frameRate(), readingMs);
}

// The second line is the part of the visible text between the first and second bar. Example:
// "Hello there|friend" gives "friend", which has no space, so the cue is listed with its raw text.
bool OneWord(const SubtitleDocument&, const Cue& cue, int, QStringList* lines) {
  if (!cue.Szoveg.contains(QLatin1Char('|'))) return false;  // one line: no second line to look at
  const QString visible = VisibleText(cue.Szoveg);
  const qsizetype first = visible.indexOf(QLatin1Char('|'));
  // Both the raw text and the visible text must contain a bar.
  if (first < 0) return false;
  QStringView second = QStringView(visible).mid(first + 1);
  if (const qsizetype next = second.indexOf(QLatin1Char('|')); next >= 0) second = second.left(next);
  if (second.isEmpty() || second.contains(QLatin1Char(' '))) return false;
  *lines << Labelled(txt::kTheLine, cue.Szoveg);
  return true;
}

// A rule paired with how the count line is added: never, always (even at 0), or only when
// something was found.
struct ListKind {
  Rule rule;
  enum Count { None, FoundAlways, TotalWhenFound } count;
};

ListKind KindOf(ProblemList kind) {
  switch (kind) {
    case ProblemList::HalfSecond: return {HalfSecond, ListKind::None};
    case ProblemList::Short: return {Short, ListKind::FoundAlways};
    case ProblemList::Empty: return {Empty, ListKind::None};
    case ProblemList::ManyLines: return {ManyLines, ListKind::None};
    case ProblemList::Threshold: return {Threshold, ListKind::TotalWhenFound};
    case ProblemList::Reading: return {Reading, ListKind::TotalWhenFound};
    case ProblemList::OneWord: return {OneWord, ListKind::None};
  }
  // Reached only for a value outside the enumeration. It falls back to the empty-text rule with no
  // count line.
  return {Empty, ListKind::None};
}

int HeadingOf(ProblemList kind, TimingMode mode, int readingMs) {
  switch (kind) {
    case ProblemList::HalfSecond: return kHeadingHalfSecond;
    case ProblemList::Short: return mode == TimingMode::Frame ? kHeadingShortFrame : kHeadingShortTime;
    case ProblemList::Empty: return kHeadingEmpty;
    case ProblemList::ManyLines: return kHeadingManyLines;
    case ProblemList::Threshold: return kHeadingThreshold;
    case ProblemList::Reading: return readingMs == 50 ? kHeadingReading50 : kHeadingReading40;
    case ProblemList::OneWord: return kHeadingOneWord;
  }
  return 0;
}

}  // namespace

// Rows are 1-based. Each listed cue adds a blank separator line, its row number line, and then
// whatever its rule appended.
ProblemListResult RunProblemList(SubtitleDocument& doc, ProblemList kind, int readingMs, Messages* messages) {
  // The 50 ms limit only when it is the choice; anything else is the 40 ms one.
  readingMs = readingMs == 50 ? 50 : 40;
  const ListKind list = KindOf(kind);
  QStringList lines;
  QStringList extra;
  ProblemListResult result;
  for (int row = 1, n = doc.rowCount(); row <= n; ++row) {
    // Rules append to `extra`, so it is cleared for each row, or one cue's lines would leak into
    // the next entry.
    extra.clear();
    if (!list.rule(doc, doc.cds.Row(row), readingMs, &extra)) continue;
    lines << QString() << RowNumberLine(row) << extra;
    ++result.count;
  }
  // Example: the short list with no hits still gets "Ennyit találtam: 0", whereas the threshold
  // and reading lists add "ÖSSZESEN:" only when they found something.
  if (list.count == ListKind::FoundAlways)
    lines.prepend(Labelled(kFoundCount, QString::number(result.count)));
  else if (list.count == ListKind::TotalWhenFound && result.count > 0)
    lines.prepend(Labelled(kAltogether, QString::number(result.count)));
  // The problem list is replaced even when it ends up empty.
  doc.SetProblems(std::move(lines));

  result.heading = HeadingOf(kind, doc.timingMode(), readingMs);
  result.headingText = Tx(result.heading);
  // With a threshold of 37, the heading reads "<heading text> /37/".
  if (kind == ProblemList::Threshold)
    result.headingText += QStringLiteral(" /") + QString::number(doc.threshold()) + QLatin1Char('/');
  if (result.count == 0 && messages)
    messages->ShowLines(MessageCaption(txt::kCaptionResult), MessageKind::Info, Tx(kNoSuchRow));
  return result;
}

}  // namespace tivra
