/*
 * Applies the timing tools that change many cues of a SubtitleDocument: whole and partial shifts,
 * the two-point stretch, rounding, the two lengthening repairs and the stable sort, plus the split
 * and join of files. Each tool reads starts and ends through ModeValue as integers in the
 * document's unit and computes new values in integer arithmetic. It writes them back through
 * SetTimes or AppendCue while a FreezeScope holds the cue store. The tools that change cues then
 * enable save, some only when rows or changes exist; the shifts and the sort also clear the undo
 * history.
 */
#include "timing/shift.h"

#include <algorithm>
#include <vector>

#include "checks/overlap.h"
#include "formats/textencoding.h"
#include "model/document.h"
#include "model/texts.h"

namespace tivra {

namespace {

constexpr int kCaptionError = 1;    // "Hiba!"
constexpr int kCaptionResult = 2;   // "Eredmény"
constexpr int kCaptionWarning = 6;  // "Figyelem!"
constexpr int kPairNothingChanged = 35;
constexpr int kTemplateChangedRows = 12;
constexpr int kTemplateHalfSecond = 14;
constexpr int kTxLineNumber = 1071;  // "SOR SZÁMA:"
constexpr int kTxOriginal = 1097, kTxCorrected = 1098, kTxTime = 1101;
constexpr int kTxFrom = 1021, kTxTo = 1022;  // "Miről", "Mire"
constexpr int kTxExpandTime = 1125, kTxExpandFrame = 1126;
constexpr int kHeadingExamination = 1040;  // "A vizsgálat eredménye"
constexpr int kHeadingThreeQuarters = 1041, kHeadingThirteen = 1042;

// Round(num / den), half to even; den != 0. The one rounding rule of the stretch: numerators are
// products of two values of at most a day in milliseconds, far inside 128 bits.
qint64 RoundDiv(__int128 num, __int128 den) {
  // A negative denominator is moved to the numerator, so den is positive and the sign of the
  // remainder alone shows which way the quotient was truncated.
  if (den < 0) num = -num, den = -den;
  __int128 q = num / den;
  const __int128 r = num % den;
  const __int128 away = r < 0 ? -r : r, rest = den - away;
  // Division truncates toward zero, so q steps one further from zero when the dropped part is over
  // half, or exactly half with q odd: 7/2 gives q=3, r=1, an odd tie, so 4; 5/2 stays 2; -7/2
  // gives -4.
  if (away > rest || (away == rest && (q & 1) != 0)) q += r < 0 ? -1 : 1;
  return qint64(q);
}

qint64 Abs(qint64 v) { return v < 0 ? -v : v; }

// Re-timed values never go below zero; time mode writes with MsToTimeText, frame mode the number.
QString RetimedText(qint64 v, TimingMode mode) {
  // Only the lower bound is clamped here; ShiftedText also caps frame numbers at 999999.
  if (v < 0) v = 0;
  return mode == TimingMode::Time ? MsToTimeText(v) : QString::number(v);
}

// The result of a lengthening repair: the count in its template, or "nothing to change".
void ShowLengthenResult(Messages* messages, int countTemplate, int count) {
  if (!messages) return;
  if (count > 0)
    messages->ShowMessage(MessageCaption(kCaptionResult), MessageKind::Info, countTemplate, {QString::number(count)});
  else
    messages->ShowLines(MessageCaption(kCaptionResult), MessageKind::Info, MessagePairLine1(kPairNothingChanged),
                        MessagePairLine2(kPairNothingChanged));
}

QString Range(const QString& start, const QString& end) { return start + QStringLiteral("-->") + end; }

}  // namespace

qint64 ModeValue(const QString& text, TimingMode mode) {
  if (mode == TimingMode::Time) return TimeTextToMs(text);
  qint64 v = 0;
  // Frame text that is not an integer counts as 0, so such a field shifts as if it held zero.
  return FrameTextToInt(text, &v) ? v : 0;
}

QString ShiftedText(qint64 value, TimingMode mode) {
  if (mode == TimingMode::Time) return MsToModeText(value, mode);
  if (value < 0) return QStringLiteral("0");
  if (value > 999999) return QStringLiteral("999999");
  return QString::number(value);
}

// *value is zeroed first, so after any refusal the caller reads 0. In frame mode an empty box, a
// non-integer or a negative value gives pair 17, and a leading zero such as "05" gives 18; a lone
// "0" passes.
int CheckShiftAmount(const QString& text, TimingMode mode, qint64* value) {
  *value = 0;
  if (mode == TimingMode::Frame) {
    if (text.isEmpty()) return 17;
    if (text.size() > 1 && text.startsWith(QLatin1Char('0'))) return 18;
    if (!FrameTextToInt(text, value) || *value < 0) return 17;
    return 0;
  }
  if (const int pair = CheckTimeText(text)) return pair;
  *value = TimeTextToMs(text);
  return 0;
}

void ShowPair(Messages* messages, int pair) {
  if (!messages || pair == 0) return;
  // The faults of a typed value are errors; the rest are notices.
  const bool error = (pair >= 6 && pair <= 9) || pair == 17 || pair == 18 || pair == 28;
  messages->ShowLines(MessageCaption(error ? kCaptionError : kCaptionWarning), error ? MessageKind::Error : MessageKind::Info,
                      MessagePairLine1(pair), MessagePairLine2(pair));
}

void ShiftAll(SubtitleDocument& doc, qint64 amount, Progress* progress) {
  const TimingMode mode = doc.timingMode();
  {
    // The freeze is scoped to the loop, so it has ended before save is enabled and the undo
    // history is cleared.
    FreezeScope freeze(doc.cds);
    ProgressStepper gauge(progress, doc.rowCount());
    for (int row = 1; row <= doc.rowCount(); ++row) {
      gauge.Advance(row);
      const Cue& c = doc.cds.Row(row);
      doc.SetTimes(row, ShiftedText(ModeValue(c.Kezdes, mode) + amount, mode),
                   ShiftedText(ModeValue(c.Befejezes, mode) + amount, mode));
    }
  }
  // With no rows nothing was written, so save is left as it was; ClearUndo runs either way.
  if (doc.rowCount() > 0) doc.SetSaveEnabled(true);
  doc.ClearUndo();
}

// Going up from row 5, a last of 7 lies below the start and gives pair 62. Going down, a last of 5
// or less gives 61, and a last of 0 or less gives 61 in both directions.
int CheckShiftExtent(int currentRow, int rowCount, bool up, int last) {
  (void)rowCount;
  if (last <= 0) return 61;
  if (up && last > currentRow) return 62;
  if (!up && last <= currentRow) return 61;
  return 0;
}

int ShiftFromRow(SubtitleDocument& doc, const RowShift& s, Progress* progress) {
  const TimingMode mode = doc.timingMode();
  int walked = 0;
  {
    FreezeScope freeze(doc.cds);
    ProgressStepper gauge(progress, doc.rowCount());
    // The step is -1 upward and +1 downward, and the walk also stops at row 1 or rowCount. From
    // row 5 down with count 3 in 10 rows it touches rows 5, 6 and 7 and returns 3; up with count 0
    // it touches 5 to 1 and returns 5.
    for (int row = s.row; row >= 1 && row <= doc.rowCount(); row += s.up ? -1 : 1) {
      if (s.count > 0 && walked == s.count) break;
      gauge.Advance(walked);
      ++walked;
      const Cue& c = doc.cds.Row(row);
      const QString start = s.start ? ShiftedText(ModeValue(c.Kezdes, mode) + s.amount, mode) : c.Kezdes;
      const QString end = s.end ? ShiftedText(ModeValue(c.Befejezes, mode) + s.amount, mode) : c.Befejezes;
      // A row counts as walked even when neither start nor end is picked and nothing is written.
      if (s.start || s.end) doc.SetTimes(row, start, end);
    }
  }
  doc.SetSaveEnabled(true);
  doc.ClearUndo();
  return walked;
}

int StretchMessagePair(StretchOutcome outcome) {
  switch (outcome) {
    case StretchOutcome::SameValues:
    case StretchOutcome::NoSpan: return 68;
    case StretchOutcome::FirstLater: return 69;
    default: return 0;
  }
}

StretchOutcome StretchTimes(SubtitleDocument& doc, const Stretch& st) {
  const TimingMode mode = doc.timingMode();
  const int a = st.first;
  // A last of 0 means the table's last row; the span needs at least two rows inside the table.
  const int p = st.last > 0 ? st.last : doc.rowCount();
  if (a < 1 || p > doc.rowCount() || a >= p) return StretchOutcome::NoSpan;
  auto startOf = [&](int row) { return ModeValue(doc.cds.Get(row, Field::Kezdes), mode); };
  // A missing target keeps the stored start, so that pass does not run.
  const qint64 n1 = st.firstStart.value_or(startOf(a));
  const qint64 n2 = st.lastStart.value_or(startOf(p));
  if (n1 == n2) return StretchOutcome::SameValues;
  if (n1 > n2) return StretchOutcome::FirstLater;
  const bool runFirst = n1 != startOf(a), runLast = n2 != startOf(p);
  if (!runFirst && !runLast) return StretchOutcome::Unchanged;
  // The factor has the span between the two stored starts below the line: with equal starts it
  // is undefined, and nothing is changed.
  if (startOf(a) == startOf(p) || (runFirst && runLast && n1 == startOf(p))) return StretchOutcome::NoSpan;

  FreezeScope freeze(doc.cds);
  // Each pass reads F and L afresh, so the second pass works on the starts the first one left.
  // Pass elso maps F to N and keeps L; the other pass keeps F and maps L to N, both linear over
  // rows a..p.
  auto pass = [&](bool elso, qint64 n) {
    const qint64 f = startOf(a), l = startOf(p);
    const __int128 span = l - f;
    for (int row = a; row <= p; ++row) {
      const Cue& c = doc.cds.Row(row);
      const qint64 s = ModeValue(c.Kezdes, mode), t = ModeValue(c.Befejezes, mode);
      qint64 s2, t2;
      if (!elso) {
        // s' = Round(F + (s - F) * (N - F) / (L - F))
        s2 = RoundDiv(__int128(f) * span + __int128(s - f) * (n - f), span);
        // With keepDurations the end moves by exactly the start's shift; otherwise it is mapped
        // like a start.
        t2 = st.keepDurations ? t + (s2 - s) : RoundDiv(__int128(f) * span + __int128(t - f) * (n - f), span);
      } else if (row < p) {
        // s' = Round(L - |(s - L) * (L - N) / (L - F)|)
        const __int128 d = span < 0 ? -span : span;
        // Example: F=1000, L=5000, N=2000: a start of 3000 becomes 5000 - 2000*3000/4000 = 3500,
        // and F itself becomes 2000.
        s2 = RoundDiv(__int128(l) * d - __int128(Abs(s - l)) * Abs(l - n), d);
        t2 = st.keepDurations ? t + (s2 - s) : RoundDiv(__int128(l) * d - __int128(Abs(t - l)) * Abs(l - n), d);
      } else {
        // The last row keeps its start; its end follows the factor.
        s2 = l;
        // Without keepDurations the end is L plus the duration times (L-N)/(L-F): a 2000 duration
        // with F=1000, L=5000, N=2000 ends at 5000 + 1500 = 6500.
        t2 = st.keepDurations ? t : RoundDiv(__int128(l) * span + __int128(t - s) * (l - n), span);
      }
      const QString newStart = RetimedText(s2, mode), newEnd = RetimedText(t2, mode);
      // Rows whose texts stay the same get no SetTimes call, so only changed rows leave a
      // change-log entry.
      if (newStart != c.Kezdes || newEnd != c.Befejezes) doc.SetTimes(row, newStart, newEnd);
    }
  };
  if (runFirst) pass(true, n1);
  // Checked again because the first pass can leave the first start equal to the last, which would
  // make the span zero.
  if (runLast && startOf(a) != startOf(p)) pass(false, n2);
  doc.RebuildShowHideList();
  doc.SetSaveEnabled(true);
  return StretchOutcome::Done;
}

int RoundTimes(SubtitleDocument& doc) {
  doc.LBhiba.clear();
  int changed = 0;
  FreezeScope freeze(doc.cds);
  for (int row = 1; row <= doc.rowCount(); ++row) {
    const Cue& c = doc.cds.Row(row);
    // Every row is read and written as time text, whatever the document's mode. With half to even,
    // 1250 ms gives 12.5, rounded to 12, so 1200; 1350 ms gives 1400.
    const QString s = MsToModeText(MulDivRound(TimeTextToMs(c.Kezdes), 1, 100) * 100, TimingMode::Time);
    const QString e = MsToModeText(MulDivRound(TimeTextToMs(c.Befejezes), 1, 100) * 100, TimingMode::Time);
    // A row counts once even when both its start and its end change.
    if (s != c.Kezdes || e != c.Befejezes) {
      doc.SetTimes(row, s, e);
      ++changed;
    }
  }
  doc.SetProblems({});
  doc.SetSaveEnabled(true);
  return changed;
}

LengthenResult LengthenToHalfSecond(SubtitleDocument& doc, Messages* messages, Progress* progress) {
  QStringList log;
  int count = 0;
  // Each log entry is a blank line, the row number, the original range and the corrected range.
  auto entry = [&](int row, const Cue& before, const QString& s, const QString& e) {
    log << QString() << Tx(kTxLineNumber) + QLatin1Char(' ') + QString::number(row)
        << Tx(kTxOriginal) + QLatin1Char(' ') + Range(before.Kezdes, before.Befejezes)
        << Tx(kTxCorrected) + QLatin1Char(' ') + Range(s, e);
  };
  {
    FreezeScope freeze(doc.cds);
    ProgressStepper gauge(progress, doc.rowCount());
    for (int row = 1; row <= doc.rowCount(); ++row) {
      gauge.Advance(row);
      // The row and its successor are copied by value, because SetTimes changes them and the log
      // needs the times from before.
      const Cue c = doc.cds.Row(row);
      const qint64 s = TimeTextToMs(c.Kezdes), e = TimeTextToMs(c.Befejezes);
      const QString t = MsToModeText(s + 500, TimingMode::Time);
      // Always time mode: a cue at 10,000–10,300 ms gets its end moved to 10,500.
      if (e < s + 500) {
        doc.SetTimes(row, c.Kezdes, t);
        entry(row, c, c.Kezdes, t);
        ++count;
      }
      if (row < doc.rowCount()) {
        const Cue next = doc.cds.Row(row + 1);
        // A following cue that starts within that half second now starts at t. Its end also
        // becomes t when it lies before t; otherwise it stays, so 10,400–12,000 becomes
        // 10,500–12,000. One iteration can count two rows, and the next iteration reads the moved
        // cue afresh.
        if (TimeTextToMs(next.Kezdes) < s + 500) {
          const QString end = TimeTextToMs(next.Befejezes) < s + 500 ? t : next.Befejezes;
          doc.SetTimes(row + 1, t, end);
          entry(row + 1, next, t, end);
          ++count;
        }
      }
    }
  }
  doc.SetProblems(log);
  if (count > 0) doc.SetSaveEnabled(true);
  ShowLengthenResult(messages, kTemplateHalfSecond, count);
  return {count, kHeadingExamination};
}

LengthenResult LengthenToThreeQuarters(SubtitleDocument& doc, Messages* messages, Progress* progress) {
  const TimingMode mode = doc.timingMode();
  const bool time = mode == TimingMode::Time;
  // The minimum is 750 ms or 13 frames, and cues at least that long are skipped.
  const qint64 minimum = time ? 750 : 13;
  QStringList log;
  int count = 0;
  {
    FreezeScope freeze(doc.cds);
    ProgressStepper gauge(progress, doc.rowCount());
    const int rows = doc.rowCount();
    for (int row = 1; row <= rows; ++row) {
      gauge.Advance(row);
      const Cue c = doc.cds.Row(row);
      const qint64 s = ModeValue(c.Kezdes, mode), e = ModeValue(c.Befejezes, mode);
      if (e - s >= minimum) continue;
      // prevEnd is 0 for the first row. It is read from the table, so an end already changed on
      // the previous row is taken into account.
      const qint64 prevEnd = row > 1 ? ModeValue(doc.cds.Get(row - 1, Field::Befejezes), mode) : 0;
      // For the last row, the end can grow up to 1000 ms past itself in time mode. In frame mode
      // the bound is the row's own start, so only the start can move.
      const qint64 next = row < rows ? ModeValue(doc.cds.Get(row + 1, Field::Kezdes), mode) : (time ? e + 1000 : s);
      // The end grows toward the minimum but never past the next start. If the cue is still short
      // and there is a gap before it, the start moves back, but not past the previous end.
      // Example: 10,000–10,300 with next start 10,600 and previous end 9,800 becomes 9,850–10,600.
      const qint64 e2 = e < next ? std::min(next, s + minimum) : e;
      const qint64 s2 = (prevEnd < s && e2 - s < minimum) ? std::max(prevEnd, e2 - minimum) : s;
      if (s2 == s && e2 == e) continue;
      const QString ns = RetimedText(s2, mode), ne = RetimedText(e2, mode);
      doc.SetTimes(row, ns, ne);
      ++count;
      log << QString() << Tx(kTxLineNumber) + QLatin1Char(' ') + QString::number(row)
          << Tx(kTxTime) + QLatin1Char(' ') + Range(c.Kezdes, c.Befejezes) + QStringLiteral("  :") + Tx(kTxFrom)
          << Tx(kTxTime) + QLatin1Char(' ') + Range(ns, ne) + QStringLiteral("  :") + Tx(kTxTo)
          << Tx(time ? kTxExpandTime : kTxExpandFrame);
    }
  }
  doc.SetProblems(log);
  if (count > 0) doc.SetSaveEnabled(true);
  ShowLengthenResult(messages, kTemplateChangedRows, count);
  return {count, time ? kHeadingThreeQuarters : kHeadingThirteen};
}

int SortByStart(SubtitleDocument& doc, Messages* messages) {
  const TimingMode mode = doc.timingMode();
  {
    FreezeScope freeze(doc.cds);
    const int rows = doc.rowCount();
    // Starts are paired with their row numbers, and stable_sort keeps rows with equal starts in
    // table order.
    std::vector<std::pair<qint64, int>> order;
    order.reserve(size_t(rows));
    for (int row = 1; row <= rows; ++row) order.emplace_back(ModeValue(doc.cds.Get(row, Field::Kezdes), mode), row);
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Cue> cues;
    cues.reserve(size_t(rows));
    // The cues are copied out in the new order before Clear drops the rows they come from.
    for (const auto& o : order) cues.push_back(doc.cds.Row(o.second));
    const bool logging = doc.cds.Logging();
    doc.cds.Clear();
    // Logging is off while the store is refilled, then set back to its earlier state.
    doc.cds.SetLogging(false);
    doc.cds.Reserve(rows);
    for (Cue& c : cues) doc.cds.Append(std::move(c));
    doc.cds.SetLogging(logging);
  }
  doc.RebuildShowHideList();
  OverlapOptions o;
  o.errorsOnly = true;  // RbCsak and CBhiba, as the sort sets them for its check
  const OverlapResult r = RunOverlapCheck(doc, o, messages);
  doc.ClearUndo();
  doc.ForceSaveEnabled = true;
  doc.SetSaveEnabled(true);
  return r.overlaps;
}

// /subs/film.srt gives /subs/film cd1.srt and /subs/film cd2.srt, with the last four characters
// kept as the ending. A path without '/' or a name under four characters gives empty names.
SplitNames SplitFileNames(const SubtitleDocument& doc) {
  const QString path = doc.SubtitleFileName;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return {};
  const QString folder = path.left(slash + 1);
  QString title = path.mid(slash + 1);
  if (title.size() < 4) return {};
  auto named = [&](const char* part) -> QString { return folder + title.left(title.size() - 4) + QLatin1String(part) + title.right(4); };
  return {named(" cd1"), named(" cd2")};
}

SplitFiles BuildSplitFiles(const SubtitleDocument& doc, int row, qint64 newStart) {
  const TimingMode mode = doc.timingMode();
  // d is how far the second part moves back. With start(row) at 3,600,000 and newStart 0, a cue at
  // 3,605,000 lands at 5,000, and values pushed below zero become 0.
  const qint64 d = ModeValue(doc.cds.Get(row, Field::Kezdes), mode) - newStart;
  const OutputEncoding encoding = OutputEncodingFromName(doc.SubtitleEncoding);
  auto build = [&](int from, int to, bool shifted) {
    EncodedText out(encoding, doc.options.ansiCodePage);
    if (encoding == OutputEncoding::Utf) out.AppendBytes(kUtf8Bom);
    if (encoding == OutputEncoding::Unicode) out.AppendBytes(kUnicodeHeader);
    auto line = [&](const QString& text) {
      out.Append(text);
      out.Append(QLatin1StringView("\r\n"));
    };
    int number = 0;
    for (int r = from; r <= to; ++r) {
      const Cue& c = doc.cds.Row(r);
      // Rows with an empty start or end are left out and get no number, so the written blocks are
      // numbered without gaps.
      if (c.Kezdes.isEmpty() || c.Befejezes.isEmpty()) continue;
      QString s = c.Kezdes, e = c.Befejezes;
      if (shifted) {  // a negative value becomes the zero of the mode
        s = MsToModeText(std::max<qint64>(0, ModeValue(s, mode) - d), mode);
        e = MsToModeText(std::max<qint64>(0, ModeValue(e, mode) - d), mode);
      }
      // Frame mode writes one {start}{end}text line per cue, with no number.
      if (mode == TimingMode::Frame) {
        line(QLatin1Char('{') + s + QStringLiteral("}{") + e + QLatin1Char('}') + c.Szoveg);
        continue;
      }
      line(QString::number(++number));
      line(s + QStringLiteral(" --> ") + e);
      // Time mode writes a numbered block; '|' separates the text lines, a trailing empty piece is
      // dropped, and a blank line closes the block.
      QStringList lines = c.Szoveg.split(QLatin1Char('|'));
      if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
      for (const QString& l : lines) line(l);
      line(QString());
    }
    return out.Take();
  };
  return {build(1, row - 1, false), build(row, doc.rowCount(), true)};
}

int AppendJoinedPart(SubtitleDocument& doc, const SubtitleDocument& second, qint64 secondStart) {
  const TimingMode mode = doc.timingMode();
  // An empty second part returns 0 and leaves the document untouched.
  if (second.rowCount() == 0) return 0;
  // Joining a part that starts at 0 at 3,600,000 moves every cue by 3,600,000; values below zero
  // are written as 0 by RetimedText.
  const qint64 offset = secondStart - ModeValue(second.cds.Get(1, Field::Kezdes), mode);
  FreezeScope freeze(doc.cds);
  for (int row = 1; row <= second.rowCount(); ++row) {
    const Cue& c = second.cds.Row(row);
    doc.AppendCue(RetimedText(ModeValue(c.Kezdes, mode) + offset, mode), RetimedText(ModeValue(c.Befejezes, mode) + offset, mode),
                  c.Szoveg, true);
  }
  doc.RebuildShowHideList();
  doc.SetSaveEnabled(true);
  return second.rowCount();
}

}  // namespace tivra
