#include "checks/overlap.h"

#include "checks/cuevalues.h"
#include "formats/saving.h"
#include "model/document.h"
#include "model/problemlines.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

using checks::MinimumLength;
using checks::ReadTime;
using checks::ReadTimes;

namespace {

constexpr int kEqualStarts = 1111;    // "Átfedés"
constexpr int kRepaired = 1112;       // "Javítás"
constexpr int kStartsBefore = 1113;   // ". sor kezdő értéke kisebb, mint a/az"
constexpr int kEndOfRow = 1114;       // ". sor befejező értéke!"
constexpr int kStartAfterEnd = 1115;  // ". sor kezdő értéke nagyobb, mint a befejező értéke!"
constexpr int kToHalfSecond = 1116;   // "0,5 mp-re állítás"
constexpr int kNothingFound = 936;    // "Nem találtam átfedést/hibát!"

// Message templates of the results.
constexpr int kTemplateMinLengthOnly = 14;   // "Ennyi 0,5 mp alatti időt javítottam:" A
constexpr int kTemplateFound = 15;           // "Ennyi átfedést/hibát találtam összesen:" A/B
constexpr int kTemplateAfterSorting = 16;    // "Ennyi hibát találtam a rendezés után:" A/B
constexpr int kTemplateRepaired = 17;        // "Ennyi átfedést javítottam ki:" A/B
constexpr int kTemplateRepairedMin = 18;     // "... javítottam ki:" A, "Ebből 0,5 mp-es változtatás:" B

// Statistics lines: time mode, then frame mode.
constexpr int kStatsTime[3] = {935, 934, 933};   // "0 mp alatt:", "0 - 0.249 mp:", "0.250 - 0.499 mp:"
constexpr int kStatsFrame[3] = {932, 931, 930};  // "0 egység alatt:", "1 - 5 egység:", "6 - 9 egység:"

QString Article(int row) { return Tx(txt::kArticle) + QLatin1Char(' ') + QString::number(row); }

// One pass over the table: the edits it makes through the document (each a show/hide edit that
// also enters the undo log) and the list lines it collects, handed to the document at the end.
class Pass {
 public:
  explicit Pass(SubtitleDocument& doc) : doc_(doc), mode_(doc.timingMode()) {}

  const Cue& Row(int row) const { return doc_.cds.Row(row); }
  bool Times(int row, qint64* s, qint64* e) const {
    const Cue& c = Row(row);
    return ReadTimes(c.Kezdes, c.Befejezes, mode_, s, e);
  }
  void SetStartText(int row, const QString& start) {
    doc_.SetTimes(row, start, Row(row).Befejezes);
    changed = true;
  }
  void SetEndText(int row, const QString& end) {
    doc_.SetTimes(row, Row(row).Kezdes, end);
    changed = true;
  }
  void SetStart(int row, qint64 v) { SetStartText(row, MsToModeText(v, mode_)); }
  void SetEnd(int row, qint64 v) { SetEndText(row, MsToModeText(v, mode_)); }

  // The entry naming this cue and the one before it, closed by `closing`.
  void PairEntry(int row, const QString& closing) {
    const Cue& prev = Row(row - 1);
    const Cue& cur = Row(row);
    list << QString() << RowTimeLine(row - 1, prev.Kezdes, prev.Befejezes)
         << RowTimeLine(row, cur.Kezdes, cur.Befejezes) << closing;
  }
  void InvertedEntry(int row) {
    const Cue& cur = Row(row);
    list << QString() << RowTimeLine(row, cur.Kezdes, cur.Befejezes) << Article(row) + Tx(kStartAfterEnd);
  }
  // The lengthening entry: the times before the change (given) and after it (stored now).
  void MinLengthEntry(int row, const QString& start, const QString& end) {
    const Cue& cur = Row(row);
    const QString two = QStringLiteral("  ");
    list << QString() << RowNumberLine(row) << FromLabelled(TimeLine(start, end), two)
         << ToLabelled(TimeLine(cur.Kezdes, cur.Befejezes), two) << Tx(kToHalfSecond);
  }

  void Finish() {
    if (doc_.rowCount() > 0) doc_.setCurrentRow(1);
    doc_.SetProblems(std::move(list));
  }

  SubtitleDocument& doc_;
  const TimingMode mode_;
  QStringList list;
  bool changed = false;
};

}  // namespace

OverlapResult RunOverlapCheck(SubtitleDocument& doc, const OverlapOptions& options, Messages* messages,
                              Progress* progress) {
  OverlapResult result;
  Pass pass(doc);
  const TimingMode mode = doc.timingMode();
  const bool repair = options.repair;
  const bool errorsOnly = options.errorsOnly && !repair;
  const bool lengthen = options.minLength && repair;
  const qint64 step = repair && options.bigStep ? (mode == TimingMode::Frame ? 5 : 10) : 1;
  const qint64 minimum = MinimumLength(mode);
  const int n = doc.rowCount();

  // The minimum-length step of row `row`: lengthen it to the minimum when asked (pushing the next
  // start out of the way), then classify its length for the statistics.
  auto minimumStep = [&](int row) {
    qint64 s = 0, e = 0;
    if (!pass.Times(row, &s, &e)) return;
    if (lengthen && e - s > 0 && e - s < minimum) {
      const qint64 x = s + minimum;
      qint64 t = 0;
      const bool last = row == n;
      if (last || ReadTime(pass.Row(row + 1).Kezdes, mode, &t)) {
        const QString oldStart = pass.Row(row).Kezdes, oldEnd = pass.Row(row).Befejezes;
        if (!last && x == t) pass.SetStart(row + 1, t + step);
        else if (!last && x > t) pass.SetStart(row + 1, x + step);
        pass.SetEnd(row, x);
        pass.MinLengthEntry(row, oldStart, oldEnd);
        ++result.minLength;
        ReadTime(pass.Row(row).Befejezes, mode, &e);
      }
    }
    if (options.stats) {
      const qint64 d = e - s;
      const qint64 veryShortEnd = mode == TimingMode::Frame ? 5 : 249;
      if (d <= 0) ++result.stats.zeroOrLess;
      else if (d <= veryShortEnd) ++result.stats.veryShort;
      else if (d < minimum) ++result.stats.short_;
    }
  };

  // A start moved past the previous end may land at or after the cue's own end (a chain of
  // overlaps): the repair would leave a cue that ends before it starts, so the end follows the
  // start by the minimum length, as an inverted cue's repair does.
  auto keepForward = [&](int row, qint64 newStart, qint64 end) {
    if (end > newStart) return;
    const QString oldStart = pass.Row(row).Kezdes, oldEnd = pass.Row(row).Befejezes;
    pass.SetEnd(row, newStart + minimum);
    pass.MinLengthEntry(row, oldStart, oldEnd);
    ++result.minLength;
  };

  {
    FreezeScope freeze(doc.cds);
    ProgressStepper gauge(progress, n);
    qint64 prevEnd = 0;
    bool comparable = false;
    if (n >= 1) {
      minimumStep(1);
      comparable = ReadTime(pass.Row(1).Befejezes, mode, &prevEnd);
    }
    for (int row = 2; row <= n; ++row) {
      gauge.Advance(row);
      qint64 s = 0, e = 0;
      if (!pass.Times(row, &s, &e)) {
        comparable = false;  // a frame text that is not a number: left alone, and so is the next cue
        continue;
      }
      if (!comparable) {
        minimumStep(row);
      } else if (s == prevEnd) {
        if (!repair) {
          if (!errorsOnly) pass.PairEntry(row, Tx(kEqualStarts));
        } else {
          pass.SetStart(row, s + step);
          pass.PairEntry(row, Tx(kRepaired));
          keepForward(row, s + step, e);
          minimumStep(row);
        }
        ++result.errors;
      } else if (s < prevEnd) {
        // A cue that starts before the previous end but is itself inverted is neither listed nor changed.
        if (s < e) {
          if (!repair) {
            pass.PairEntry(row, Article(row) + Tx(kStartsBefore) + QLatin1Char(' ') + QString::number(row - 1) +
                                    Tx(kEndOfRow));
            ++result.overlaps;
          } else {
            pass.SetStart(row, prevEnd + step);
            pass.PairEntry(row, Tx(kRepaired));
            ++result.errors;
            keepForward(row, prevEnd + step, e);
            minimumStep(row);
          }
        }
      } else if (e < s) {
        if (!repair) {
          if (!errorsOnly) pass.InvertedEntry(row);
          ++result.errors;
        } else {
          const QString oldStart = pass.Row(row).Kezdes, oldEnd = pass.Row(row).Befejezes;
          pass.SetEnd(row, s + minimum);
          pass.MinLengthEntry(row, oldStart, oldEnd);
          ++result.minLength;
          minimumStep(row);
        }
      } else {
        minimumStep(row);
      }
      comparable = ReadTime(pass.Row(row).Befejezes, mode, &prevEnd);
    }
  }
  doc.RebuildShowHideList();
  result.changed = pass.changed;
  pass.Finish();

  if (!messages) return result;
  const QString caption = MessageCaption(txt::kCaptionResult);
  auto number = [](int v) { return QString::number(v); };
  if (result.errors > 0 || result.overlaps > 0) {
    if (!repair && !errorsOnly) {
      messages->ShowMessage(caption, MessageKind::Info, kTemplateFound, {number(result.errors), number(result.overlaps)});
    } else if (!repair) {
      messages->ShowMessage(caption, MessageKind::Info, kTemplateAfterSorting,
                            {number(result.overlaps), number(result.overlaps)});
    } else if (result.minLength == 0) {
      messages->ShowMessage(caption, MessageKind::Info, kTemplateRepaired,
                            {number(result.errors), number(result.overlaps)});
    } else {
      messages->ShowMessage(caption, MessageKind::Info, kTemplateRepairedMin,
                            {number(result.errors), number(result.minLength)});
    }
  } else if (result.minLength > 0) {
    // Also the inverted cues a repair lengthened without CB5: a change is never reported as
    // "nothing found".
    messages->ShowMessage(caption, MessageKind::Info, kTemplateMinLengthOnly, {number(result.minLength)});
  } else {
    messages->ShowLines(caption, MessageKind::Info, Tx(kNothingFound));
  }
  if (result.changed) doc.SetSaveEnabled(true);
  return result;
}

void ShowShortCueStats(const ShortCueStats& stats, TimingMode mode, Messages& messages) {
  const int* labels = mode == TimingMode::Frame ? kStatsFrame : kStatsTime;
  auto line = [](int label, int count) -> QString { return Tx(label) + QLatin1Char(' ') + QString::number(count); };
  messages.ShowLines(MessageCaption(txt::kCaptionResult), MessageKind::Info, line(labels[0], stats.zeroOrLess),
                     line(labels[1], stats.veryShort), line(labels[2], stats.short_));
}

int RepairOverlaps(SubtitleDocument& doc, RepairStrategy strategy, Messages* messages, Progress* progress) {
  Pass pass(doc);
  const TimingMode mode = doc.timingMode();
  const int n = doc.rowCount();
  int count = 0;
  {
    FreezeScope freeze(doc.cds);
    ProgressStepper gauge(progress, n);
    qint64 prevEnd = 0;
    bool comparable = n >= 1 && ReadTime(pass.Row(1).Befejezes, mode, &prevEnd);
    for (int row = 2; row <= n; ++row) {
      gauge.Advance(row);
      qint64 s = 0, e = 0;
      if (!pass.Times(row, &s, &e)) {
        comparable = false;
        continue;
      }
      if (comparable && s < prevEnd && s < e) {
        bool written = true;
        switch (strategy) {
          case RepairStrategy::End:
            pass.SetStartText(row, pass.Row(row - 1).Befejezes);
            break;
          case RepairStrategy::Middle: {
            const qint64 middle = (prevEnd + s) / 2;
            written = middle >= 0 && (mode == TimingMode::Frame || middle <= kDayMs);
            if (written) {
              pass.SetEnd(row - 1, middle);
              pass.SetStart(row, middle);
            }
            break;
          }
          case RepairStrategy::Start:
            pass.SetEndText(row - 1, pass.Row(row).Kezdes);
            break;
        }
        if (written) {
          pass.PairEntry(row, Tx(kRepaired));
          ++count;
        }
      }
      comparable = ReadTime(pass.Row(row).Befejezes, mode, &prevEnd);
    }
  }
  pass.Finish();
  doc.SetSaveEnabled(true);
  if (messages && count > 0)
    messages->ShowMessage(MessageCaption(txt::kCaptionResult), MessageKind::Info, txt::kMessageChangedRows,
                          {QString::number(count)});
  return count;
}

int CheckOverlapAtRow(SubtitleDocument& doc, int row) {
  if (row < 2 || row > doc.rowCount()) return 0;
  Pass pass(doc);
  const TimingMode mode = doc.timingMode();
  qint64 prevEnd = 0, s = 0, e = 0;
  if (!ReadTime(pass.Row(row - 1).Befejezes, mode, &prevEnd) || !pass.Times(row, &s, &e)) return 0;
  if (s == prevEnd) {
    pass.PairEntry(row, Tx(kEqualStarts));
  } else if (s < prevEnd) {
    if (s >= e) return 0;  // inverted and overlapping: neither listed nor counted, as in the check
    pass.PairEntry(row, Article(row) + Tx(kStartsBefore) + QLatin1Char(' ') + QString::number(row - 1) +
                            Tx(kEndOfRow));
  } else if (e < s) {
    pass.InvertedEntry(row);
  } else {
    return 0;
  }
  // The save fills the list in place and announces it once when it is written.
  doc.LBhiba << pass.list;
  return 1;
}

void InstallSaveTimeOverlapCheck() { SetOverlapCheckHook(&CheckOverlapAtRow); }

int RowOfProblemLine(const QString& line, int rowCount, bool english) {
  QString rest;
  const QString number = Tx(txt::kProblemLineNumber) + QLatin1Char(' ');
  const QString inRow = Tx(txt::kProblemInRow) + QLatin1Char(' ');
  if (const qsizetype at = line.indexOf(number); at >= 0) {
    rest = line.mid(at + number.size());
    if (const qsizetype space = rest.indexOf(QLatin1Char(' ')); space >= 0) rest.truncate(space);
  } else if (const qsizetype at = line.indexOf(inRow); at >= 0) {
    rest = line.mid(at + inRow.size());
  } else if (const qsizetype at = line.indexOf(english ? QLatin1String(". line") : QLatin1String(". sor")); at >= 0) {
    // The sentence names the row before its ". sor" (English ". line"): "A/Az 3. sor ...",
    // "The 3. line's ..."; the English interface writes its own words, so it is looked for there.
    rest = line.left(at);
    const qsizetype word = rest.indexOf(english ? QLatin1String("e ") : QLatin1String("z "));
    if (word >= 0) rest.remove(0, word + 2);
  } else {
    return 0;
  }
  if (rest.isEmpty() || rowCount < 1) return 0;
  for (const QChar c : rest)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
  bool ok = false;
  const qlonglong row = rest.toLongLong(&ok);
  if (ok && row == 0) return 0;
  return !ok || row > rowCount ? rowCount : int(row);
}

}  // namespace tivra
