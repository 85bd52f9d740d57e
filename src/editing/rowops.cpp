/*
 * Row-level edits of the subtitle table, built on a few plain text helpers: letter counting,
 * text-box to stored-text conversion, dialogue dashes, moving a word across the "|" line break and
 * the cue clipboard format. RowOperations always starts from the document's current row, where a
 * value below 1 means there is none, and it changes cues only through document calls. Each removed
 * cue is reported to the active deletion journal before it goes. OpenGap and CloseGap shift second
 * texts down or up with logging off, then clear the undo history. Delete, Merge and the split
 * commands call them around inserts and removals, so the second texts keep their row numbers while
 * the main cues move.
 */
#include "editing/rowops.h"

#include <QElapsedTimer>
#include <algorithm>

#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

namespace {

const QString kBar = QStringLiteral("|");
const QString kEscapedBar = QStringLiteral("\\~");
const QString kDash = QStringLiteral("- ");

}  // namespace

// Example: "ab|cd" gives 4 and an empty text gives 0.
int LetterCount(const QString& text) { return int(text.size() - text.count(QLatin1Char('|'))); }

QString ToStoredText(QString memoText) {
  // Carriage returns go first so that a "\r\n" pair becomes a single "|": "A\r\nB" gives "A|B".
  memoText.remove(QLatin1Char('\r'));
  memoText.replace(QLatin1Char('\n'), QLatin1Char('|'));
  return memoText;
}

// Only the first "|" gets a dash, so "A|B|C" becomes "- A|- B|C"; a text without a break comes
// back unchanged.
QString WithDialogueDashes(const QString& text) {
  QString out = text;
  const qsizetype bar = out.indexOf(QLatin1Char('|'));
  if (bar < 0) return out;
  out.insert(bar + 1, kDash);
  return kDash + out;
}

QString WithLeadingDash(const QString& text) {
  // Only the three style tags are checked, and the first one the text starts with decides: "<i>Hi"
  // becomes "<i>- Hi".
  for (const char* tag : {"<i>", "<b>", "<u>"}) {
    const QLatin1String t(tag);
    if (!text.startsWith(t)) continue;
    // A dash already behind the style tag counts as the dash of the line.
    if (text.size() > t.size() && text.at(t.size()) == QLatin1Char('-')) return text;
    QString out = text;
    out.insert(t.size(), kDash);
    return out;
  }
  // A leading "-" counts even without a following space, so "-Hi" stays as it is.
  if (text.startsWith(QLatin1Char('-'))) return text;
  return kDash + text;
}

// Moves the last word of the first line to the front of the second line. "one two|three" gives
// "one|two three", and a one-line "one two" is broken at its last space into "one|two". The result
// is false when the first line has no space.
bool WordDownText(const QString& text, QString* out) {
  const qsizetype bar = text.indexOf(QLatin1Char('|'));
  const qsizetype p = bar < 0 ? text.size() : bar;
  // The p > 0 guard matters because a lastIndexOf from -1 would search the whole string, so a text
  // that starts with "|" could find a space in its second line.
  const qsizetype b = p > 0 ? text.lastIndexOf(QLatin1Char(' '), p - 1) : -1;
  if (b < 0) return false;
  if (bar < 0) {
    *out = text.left(b) + kBar + text.mid(b + 1);
  } else {
    *out = text.left(b) + kBar + text.mid(b + 1, p - b - 1) + QLatin1Char(' ') + text.mid(p + 1);
  }
  return true;
}

// Moves the first word of the second line up to the end of the first: "one|two three" gives "one
// two|three". When the second line has no space, the break itself becomes a space and the text
// becomes one line.
bool WordUpText(const QString& text, QString* out) {
  const qsizetype p = text.indexOf(QLatin1Char('|'));
  if (p < 0) return false;
  const qsizetype space = text.indexOf(QLatin1Char(' '), p + 1);
  QString result;
  if (space < 0) {
    result = text;
    result[p] = QLatin1Char(' ');
  } else {
    result = text.left(p) + QLatin1Char(' ') + text.mid(p + 1, space - p - 1) + kBar + text.mid(space + 1);
  }
  // A second line that ended in a space leaves a bare "|" at the end ("a|b " gives "a b|"), and
  // that "|" is dropped here.
  if (result.endsWith(QLatin1Char('|'))) result.chop(1);
  *out = result;
  return true;
}

// In frame mode a text that fails to parse yields 0, because v starts at 0.
static qint64 ClipboardValue(const SubtitleDocument& doc, const QString& text) {
  if (doc.timingMode() == TimingMode::Time) return TimeTextToMs(text);
  qint64 v = 0;
  FrameTextToInt(text, &v);
  return v;
}

// The result has the form start "||" end "||" text "||" second text, for example "10||20||A\~B||".
// Escaping "|" as "\~" keeps the three "||" separators the only bars in the clip. The second text
// is empty unless a second subtitle is loaded.
QString CueClipboardText(const SubtitleDocument& doc, int row) {
  const Cue& c = doc.cds.Row(row);
  const QString second = doc.secondLoaded ? c.Szoveg2 : QString();
  return QString::number(ClipboardValue(doc, c.Kezdes)) + QStringLiteral("||") +
         QString::number(ClipboardValue(doc, c.Befejezes)) + QStringLiteral("||") +
         QString(c.Szoveg).replace(kBar, kEscapedBar) + QStringLiteral("||") +
         QString(second).replace(kBar, kEscapedBar);
}

bool ParseCueClipboard(const QString& clip, CueClip* out) {
  // Exactly six bars means only the three separators are there, since a "|" inside a text would
  // have been escaped. A clip with a leading bar is refused.
  if (clip.startsWith(QLatin1Char('|')) || clip.count(QLatin1Char('|')) != 6) return false;
  const QStringList parts = clip.split(QStringLiteral("||"));
  if (parts.size() != 4) return false;
  bool okStart = false, okEnd = false;
  const qint64 start = parts[0].toLongLong(&okStart);
  const qint64 end = parts[1].toLongLong(&okEnd);
  // The output is written only after both times have parsed, so a refused clip leaves *out
  // untouched.
  if (!okStart || !okEnd) return false;
  out->start = start;
  out->end = end;
  out->text = QString(parts[2]).replace(kEscapedBar, kBar);
  out->text2 = QString(parts[3]).replace(kEscapedBar, kBar);
  return true;
}

namespace {

// The document's own journal, which the undo command reads.
class DocumentJournal : public DeletionJournal {
 public:
  explicit DocumentJournal(SubtitleDocument& doc) : doc_(doc) {}
  // Forwards each record unchanged to the document's deletionJournal, which the undo command
  // reads.
  void PushDeletion(int row, const QString& text, int count, const QString& text2) override {
    doc_.deletionJournal.PushDeletion(row, text, count, text2);
  }

 private:
  SubtitleDocument& doc_;
};

}  // namespace

// documentJournal_ is declared before journal_, so it already exists when journal_ falls back to
// it.
RowOperations::RowOperations(SubtitleDocument& doc, Messages& messages, DeletionJournal* journal,
                             Progress* progress)
    : doc_(doc),
      messages_(messages),
      documentJournal_(std::make_unique<DocumentJournal>(doc)),
      journal_(journal ? journal : documentJournal_.get()),
      progress_(progress) {}

RowOperations::~RowOperations() = default;

// Passing null restores the document's own journal.
void RowOperations::setJournal(DeletionJournal* journal) { journal_ = journal ? journal : documentJournal_.get(); }

// Shows the caption and both lines of a message pair. The kind defaults to Info.
void RowOperations::Refuse(int caption, int pair, MessageKind kind) {
  messages_.ShowLines(MessageCaption(caption), kind, MessagePairLine1(pair), MessagePairLine2(pair));
}

const QString& RowOperations::TextOf(int row, TextColumn column) const {
  return doc_.cds.Get(row, column == TextColumn::Main ? Field::Szoveg : Field::Szoveg2);
}

void RowOperations::StoreText(int row, TextColumn column, const QString& text) {
  if (column == TextColumn::Main) doc_.StoreCueText(row, text);
  else doc_.StoreSecondText(row, text);
}

// Time text is always accepted, because TimeTextToMs reports no failure. Only in frame mode can
// reading fail.
bool RowOperations::ReadValue(const QString& text, qint64* value) const {
  if (doc_.timingMode() == TimingMode::Time) {
    *value = TimeTextToMs(text);
    return true;
  }
  return FrameTextToInt(text, value);
}

QString RowOperations::ValueText(qint64 value) const {
  if (doc_.timingMode() == TimingMode::Frame) return QString::number(value);
  return MsToTimeText(value);
}

// ---- Inserting -------------------------------------------------------------------------------

void RowOperations::NewCueTimes(int row, bool last, QString* start, QString* end) const {
  // The new cue starts where the given row ends. In the middle of the table it has zero length;
  // after the last row it lasts 10 frames or 1000 ms. Example: "00:00:05,000" gives an end of
  // "00:00:06,000". A frame value that cannot be read leaves the end empty.
  const QString e = doc_.cds.Get(row, Field::Befejezes);
  *start = e;
  if (!last) {
    *end = e;
  } else if (doc_.timingMode() == TimingMode::Frame) {
    qint64 v = 0;
    *end = FrameTextToInt(e, &v) ? QString::number(v + 10) : QString();
  } else {
    *end = MsToTimeText(TimeTextToMs(e) + 1000);
  }
}

// For a row at or past the end, the cue is appended, with an 'A' change notice and fresh row
// marks. Otherwise it is inserted at row + 1. Either way the new cue becomes the current row.
void RowOperations::AddRowAfter(int row, const Cue& cue) {
  int added = row + 1;
  if (row >= doc_.rowCount()) {
    added = doc_.cds.Append(cue);
    doc_.NotifyRowChange('A', added);
    doc_.UpdateRowMarks(added);
  } else {
    doc_.InsertCue(added, cue);
  }
  doc_.SetSaveEnabled(true);
  doc_.setCurrentRow(added);
}

void RowOperations::InsertAfter() {
  const int row = doc_.currentRow();
  // With no current row, or an empty table, the cue goes to the end instead.
  if (doc_.rowCount() == 0 || row < 1) {
    Append();
    return;
  }
  Cue cue;
  NewCueTimes(row, row == doc_.rowCount(), &cue.Kezdes, &cue.Befejezes);
  AddRowAfter(row, cue);
}

// The new cue takes the current row number and pushes the current cue down. Both of its times
// equal the current start. In frame mode its start moves 10 frames earlier, never below 0: a start
// of 25 gives 15–25 and a start of 8 gives 0–8.
void RowOperations::InsertBefore() {
  const int row = doc_.currentRow();
  if (doc_.rowCount() == 0 || row < 1) {
    Append();
    return;
  }
  Cue cue;
  const QString s = doc_.cds.Get(row, Field::Kezdes);
  cue.Befejezes = s;
  cue.Kezdes = s;
  if (doc_.timingMode() == TimingMode::Frame) {
    qint64 v = 0;
    FrameTextToInt(s, &v);
    cue.Kezdes = v - 10 <= 0 ? QStringLiteral("0") : QString::number(v - 10);
  }
  doc_.InsertCue(row, cue);
  Q_EMIT doc_.currentRowChanged(row);  // the current row number stays, but it is a new cue
}

// InsertBefore shifts every second text down along with its cue. CloseGap at the new row pulls
// them back, so each second text stays on its row number.
void RowOperations::InsertBeforeNotIntoSecond() {
  InsertBefore();
  if (doc_.secondLoaded) CloseGap(doc_.currentRow());
}

// Each InsertAfter makes its new cue current, so the five cues follow one another. Freezing the
// table around them lets its views refresh once at the end instead of after each insert.
void RowOperations::InsertFive() {
  const int start = doc_.currentRow();
  {
    FreezeScope freeze(doc_.cds);
    for (int i = 0; i < 5; ++i) InsertAfter();
  }
  doc_.setCurrentRow(start + 1);
}

void RowOperations::InsertTwenty() {
  const int start = doc_.currentRow();
  {
    FreezeScope freeze(doc_.cds);
    for (int i = 0; i < 4; ++i) InsertFive();
  }
  doc_.setCurrentRow(start + 1);
}

// An empty table starts with zero times. Otherwise the cue goes after the last row, with the
// last-row times from NewCueTimes.
void RowOperations::Append() {
  Cue cue;
  const int last = doc_.rowCount();
  if (last == 0) {
    cue.Kezdes = cue.Befejezes = doc_.timingMode() == TimingMode::Frame ? QStringLiteral("0") : kZeroTime;
  } else {
    NewCueTimes(last, true, &cue.Kezdes, &cue.Befejezes);
  }
  AddRowAfter(last, cue);
}

// ---- Second-text shifting --------------------------------------------------------------------

void RowOperations::CountShift(qint64 elapsedMs) {
  // Only shifts slower than slowShiftLimitMs count, and the warning appears on the first one alone
  // until ResetSlowShiftCounter is called.
  if (elapsedMs <= slowShiftLimitMs) return;
  if (++slowShifts_ == 1) {
    messages_.ShowLines(MessageCaption(txt::kCaptionWarning), MessageKind::Info,
                        MessagePairLine1(txt::kPairSlowShift), MessagePairLine1(txt::kPairSaveSecondHint),
                        MessagePairLine2(txt::kPairSlowShift));
  }
}

// Shifting second texts rewrites every row below; it is not logged row by row. Like the other
// passes that rewrite many rows it ends the undo history and forces the save controls on.
void RowOperations::OpenGap(int row, int count) {
  const int n = doc_.rowCount();
  if (row < 1 || row > n || count < 1) return;
  // The gap cannot reach past the end: with n = 10, row = 8 and count = 5 it shrinks to 3.
  count = std::min(count, n - row + 1);
  QElapsedTimer timer;
  timer.start();
  SubtitleTable& t = doc_.cds;
  {
    FreezeScope freeze(t);
    const bool logging = t.Logging();
    // The previous logging state is saved so it can be restored after the loop.
    t.SetLogging(false);
    ProgressStepper gauge(progress_, n - row + 1);
    // The copy runs bottom-up so no text is overwritten before it has been copied. With n = 10,
    // row = 3 and count = 2, rows 10 to 5 take the texts of rows 8 to 3 and rows 3 and 4 are
    // emptied. The texts of rows 9 and 10 are dropped.
    for (int i = n; i >= row + count; --i) {
      t.Set(i, Field::Szoveg2, t.Get(i - count, Field::Szoveg2));
      gauge.Advance(n - i + 1);
    }
    for (int i = row; i < row + count; ++i) t.Set(i, Field::Szoveg2, QString());
    t.SetLogging(logging);
  }
  // These row changes were not logged, so the earlier undo steps no longer match the table.
  doc_.ClearUndo();
  doc_.ForceSaveEnabled = true;
  doc_.SetSaveEnabled(true);
  CountShift(timer.elapsed());
}

// Each row from `row` down takes the second text of the row below it, and the last row is left
// empty. The text that stood at `row` is dropped.
void RowOperations::CloseGap(int row) {
  const int n = doc_.rowCount();
  if (row < 1 || row > n) return;
  QElapsedTimer timer;
  timer.start();
  SubtitleTable& t = doc_.cds;
  {
    FreezeScope freeze(t);
    const bool logging = t.Logging();
    t.SetLogging(false);
    if (progress_) progress_->Begin();
    // The percentage counts down from 100, one step every span / 100 rows. With a span of 1000,
    // the step is 10 and row + 10 shows 99. Spans under 100 give a step of 0, so no percentage is
    // shown.
    const int span = n - row + 1, step = span / 100;
    for (int i = row; i < n; ++i) {
      t.Set(i, Field::Szoveg2, t.Get(i + 1, Field::Szoveg2));
      if (progress_ && step > 0 && (i - row) % step == 0) progress_->SetPercent(100 - (i - row) / step);
    }
    t.Set(n, Field::Szoveg2, QString());
    if (progress_) progress_->End();
    t.SetLogging(logging);
  }
  doc_.ClearUndo();
  doc_.ForceSaveEnabled = true;
  doc_.SetSaveEnabled(true);
  CountShift(timer.elapsed());
}

void RowOperations::OpenSecondGap() {
  if (doc_.secondLoaded) OpenGap(doc_.currentRow());
}

void RowOperations::CloseSecondGap() { CloseGap(doc_.currentRow()); }

// ---- Deleting --------------------------------------------------------------------------------

void RowOperations::RemoveRow(int row) {
  // The record is pushed before DeleteCue, while c still refers to the row's texts.
  const Cue& c = doc_.cds.Row(row);
  if (journal_) journal_->PushDeletion(row, c.Szoveg, 1, c.Szoveg2);
  doc_.DeleteCue(row);
}

bool RowOperations::Delete(bool keepSecondTexts) {
  // The table always keeps at least one cue.
  if (doc_.rowCount() < 2) {
    Refuse(txt::kCaptionDeleting, txt::kPairOneCueLeft);
    return false;
  }
  const int row = doc_.currentRow();
  // Opening the gap first moves the deleted cue's second text onto the next row. Once the row
  // goes, every second text is back on its old row number, and the last one is dropped.
  if (keepSecondTexts && doc_.secondLoaded) OpenGap(row);
  RemoveRow(row);
  Q_EMIT doc_.currentRowChanged(doc_.currentRow());
  return true;
}

bool RowOperations::DeleteRange(int first, int last, bool keepSecondTexts) {
  const int n = doc_.rowCount();
  if (first < 1 || last > n || first > last) {
    Refuse(txt::kCaptionError, txt::kPairInvalidInput, MessageKind::Error);
    return false;
  }
  const int count = last - first + 1;
  // The table keeps at least one cue, as with single deletion.
  if (count >= n) {
    Refuse(txt::kCaptionDeleting, txt::kPairOneCueLeft);
    return false;
  }
  if (keepSecondTexts && doc_.secondLoaded) OpenGap(first, count);
  {
    FreezeScope freeze(doc_.cds);
    if (journal_) {
      // Each record names `first` as its row, because each later cue slides up into that position.
      // Example: first = 4 and last = 6 give three records, all for row 4 with a count of 3.
      for (int i = 0; i < count; ++i) {
        const Cue& c = doc_.cds.Row(first + i);
        journal_->PushDeletion(first, c.Szoveg, count, c.Szoveg2);
      }
    }
    doc_.DeleteCues(first, count);
  }
  // The current row is clamped in case the range reached the last row.
  doc_.setCurrentRow(std::min(first, doc_.rowCount()));
  Q_EMIT doc_.currentRowChanged(doc_.currentRow());
  // Success is also shown, through the same Info message path as a refusal.
  Refuse(txt::kCaptionDeleting, txt::kPairDone);
  return true;
}

// ---- Text of one column ----------------------------------------------------------------------

bool RowOperations::DialogueDashes(TextColumn column) {
  // A row below 1 means there is no current row; the command then does nothing and shows no
  // message.
  const int row = doc_.currentRow();
  if (row < 1) return false;
  const QString& text = TextOf(row, column);
  if (!text.contains(QLatin1Char('|'))) {
    Refuse(txt::kCaptionInformation, txt::kPairNotTwoLines);
    return false;
  }
  StoreText(row, column, WithDialogueDashes(text));
  return true;
}

bool RowOperations::Merge(TextColumn column, bool withDashes) {
  const int row = doc_.currentRow();
  if (row < 2) {
    Refuse(txt::kCaptionWarning, txt::kPairOnlyFromSecond);
    return false;
  }
  const int previous = row - 1;
  // For the second column, the row's second text is read first. CloseGap then pulls the texts
  // below it up, and the read text is joined onto the previous row's second text.
  if (column == TextColumn::Second) {
    QString tail = doc_.cds.Get(row, Field::Szoveg2);
    if (withDashes) tail = WithLeadingDash(tail);
    CloseGap(row);
    QString head = doc_.cds.Get(previous, Field::Szoveg2);
    if (withDashes) head = WithLeadingDash(head);
    doc_.StoreSecondText(previous, head + kBar + tail);
    doc_.setCurrentRow(previous);
    return true;
  }
  // The gap is opened before the main cue is removed, so second texts do not move while the two
  // main cues merge into one.
  if (doc_.secondLoaded) OpenGap(row);
  QString tail = doc_.cds.Get(row, Field::Szoveg);
  if (withDashes) tail = WithLeadingDash(tail);
  // The tail text and end time are read before RemoveRow, because the row is gone afterwards. The
  // merged cue keeps the previous start and takes this end.
  const QString end = doc_.cds.Get(row, Field::Befejezes);
  RemoveRow(row);
  Cue merged = doc_.cds.Row(previous);
  merged.Szoveg = (withDashes ? WithLeadingDash(merged.Szoveg) : merged.Szoveg) + kBar + tail;
  merged.Befejezes = end;
  doc_.cds.Update(previous, merged);
  doc_.NotifyRowChange('E', previous);
  doc_.UpdateRowMarks(previous);
  doc_.SetSaveEnabled(true);
  doc_.setCurrentRow(previous);
  Q_EMIT doc_.currentRowChanged(previous);
  return true;
}

// The rewrite function decides; on false the given message pair is shown and nothing is stored.
bool RowOperations::RewriteText(TextColumn column, bool (*rewrite)(const QString&, QString*), int refusalPair) {
  const int row = doc_.currentRow();
  if (row < 1) return false;
  QString out;
  if (!rewrite(TextOf(row, column), &out)) {
    Refuse(txt::kCaptionInformation, refusalPair);
    return false;
  }
  StoreText(row, column, out);
  return true;
}

bool RowOperations::WordDown(TextColumn column) { return RewriteText(column, WordDownText, txt::kPairNoBreakPlace); }

bool RowOperations::WordUp(TextColumn column) { return RewriteText(column, WordUpText, txt::kPairNoLineBreak); }

// ---- Times -----------------------------------------------------------------------------------

bool RowOperations::SetBoundary(int previous, int current, qint64 x) {
  // The previous end and the current start both become x. The previous start and the current end
  // keep their values.
  const QString value = ValueText(x);
  doc_.SetTimes(previous, doc_.cds.Get(previous, Field::Kezdes), value);
  doc_.SetTimes(current, value, doc_.cds.Get(current, Field::Befejezes));
  Q_EMIT doc_.currentRowChanged(current);
  return true;
}

bool RowOperations::RatioSplit(int a, int b) {
  const int row = doc_.currentRow();
  if (row < 2) {
    Refuse(txt::kCaptionWarning, txt::kPairOnlyFromSecond);
    return false;
  }
  qint64 s = 0, e = 0;
  if (b == 0 || !ReadValue(doc_.cds.Get(row - 1, Field::Kezdes), &s) ||
      !ReadValue(doc_.cds.Get(row - 1, Field::Befejezes), &e)) {
    Refuse(txt::kCaptionError, txt::kPairInvalidInput, MessageKind::Error);
    return false;
  }
  // The previous cue's span is divided: x = s + trunc((e − s) / b · a). With s = 1000, e = 4000
  // and (1, 3), x is 2000. A b of 0 was refused above.
  return SetBoundary(row - 1, row, s + Trunc(double(e - s) / b * a));
}

// The boundary falls at the share of the letters that belong to the previous cue. When
// endFromCurrent is true, the span runs to the current cue's end; otherwise it is only the
// previous cue.
bool RowOperations::SplitByLetters(bool endFromCurrent) {
  const int row = doc_.currentRow();
  if (row < 2) {
    Refuse(txt::kCaptionWarning, txt::kPairOnlyFromSecond);
    return false;
  }
  const int lc = LetterCount(doc_.cds.Get(row, Field::Szoveg));
  const int lp = LetterCount(doc_.cds.Get(row - 1, Field::Szoveg));
  if (lc + lp == 0) {
    Refuse(txt::kCaptionInformation, txt::kPairNothingToModify);
    return false;
  }
  qint64 s = 0, e = 0;
  const QString& endText = endFromCurrent ? doc_.cds.Get(row, Field::Befejezes) : doc_.cds.Get(row - 1, Field::Befejezes);
  if (!ReadValue(doc_.cds.Get(row - 1, Field::Kezdes), &s) || !ReadValue(endText, &e)) {
    Refuse(txt::kCaptionError, txt::kPairInvalidInput, MessageKind::Error);
    return false;
  }
  // Example: lp = 10, lc = 30, s = 0, e = 4000 gives 1000. Halves round to even: lp = lc = 1 over
  // 0–5 gives 2.5 and so 2.
  return SetBoundary(row - 1, row, s + RoundHalfEven(lp * (double(e - s) / (lc + lp))));
}

bool RowOperations::LetterSplit() { return SplitByLetters(false); }

bool RowOperations::LetterRedistribution() { return SplitByLetters(true); }

// Refused on the last row. The next cue's start becomes this cue's end, and the next cue becomes
// current.
bool RowOperations::EndToNextStart() {
  const int row = doc_.currentRow();
  if (row < 1 || row >= doc_.rowCount()) {
    Refuse(txt::kCaptionInformation, txt::kPairNothingToModify);
    return false;
  }
  const int next = row + 1;
  doc_.SetTimes(next, doc_.cds.Get(row, Field::Befejezes), doc_.cds.Get(next, Field::Befejezes));
  doc_.setCurrentRow(next);
  return true;
}

// The previous cue's end becomes this cue's start, and the previous cue becomes current.
bool RowOperations::StartToPreviousEnd() {
  const int row = doc_.currentRow();
  if (row < 2) {
    Refuse(txt::kCaptionWarning, txt::kPairOnlyFromSecond);
    return false;
  }
  const int previous = row - 1;
  doc_.SetTimes(previous, doc_.cds.Get(previous, Field::Kezdes), doc_.cds.Get(row, Field::Kezdes));
  doc_.setCurrentRow(previous);
  return true;
}

// ---- Cue clipboard ---------------------------------------------------------------------------

QString RowOperations::CopyCue() const {
  const int row = doc_.currentRow();
  if (row < 1) return QString();
  return CueClipboardText(doc_, row);
}

bool RowOperations::CutCue(QString* clip) {
  // Cutting the only cue would leave an empty subtitle: refused like deleting it.
  if (doc_.rowCount() < 2) {
    Refuse(txt::kCaptionDeleting, txt::kPairOneCueLeft);
    return false;
  }
  *clip = CopyCue();
  // The clip was taken above, while the row still existed.
  RemoveRow(doc_.currentRow());
  Q_EMIT doc_.currentRowChanged(doc_.currentRow());
  return true;
}

bool RowOperations::PasteCue(const QString& clip) {
  CueClip parsed;
  if (!ParseCueClipboard(clip, &parsed)) return false;
  // Frame values pass through as they are. Time values are clamped to the day: a negative value
  // becomes zero time and anything above kDayMs becomes "24:00:00,000".
  auto text = [this](qint64 v) {
    if (doc_.timingMode() == TimingMode::Frame) return QString::number(v);
    if (v < 0) return kZeroTime;
    if (v > kDayMs) return QStringLiteral("24:00:00,000");
    return MsToTimeText(v);
  };
  Cue cue;
  cue.Kezdes = text(parsed.start);
  cue.Befejezes = text(parsed.end);
  cue.Szoveg = parsed.text;
  if (doc_.secondLoaded) cue.Szoveg2 = parsed.text2;
  // The cue goes after the current row. With no current row it goes to row 1, or is appended when
  // the table is empty.
  AddRowAfter(std::max(doc_.currentRow(), 0), cue);
  return true;
}

// ---- Selected text of a text box -------------------------------------------------------------

QString RowOperations::CutSelection(TextColumn column, const QString& memoText, int selStart, int selLength) {
  const int row = doc_.currentRow();
  // The selection must lie inside the text. Otherwise nothing changes and the result is empty.
  if (row < 1 || selLength <= 0 || selStart < 0 || selStart + selLength > memoText.size()) return QString();
  const QString clip = memoText.mid(selStart, selLength);
  QString rest = ToStoredText(QString(memoText).remove(selStart, selLength));
  // One break at each edge is trimmed so no empty line is left. Example: cutting "B" from "A\nB"
  // leaves "A|", which is stored as "A".
  if (rest.endsWith(QLatin1Char('|'))) rest.chop(1);
  if (rest.startsWith(QLatin1Char('|'))) rest.remove(0, 1);
  StoreText(row, column, rest);
  return clip;
}

QString RowOperations::MoveTextForward(TextColumn column, const QString& memoText, int selStart, int selLength) {
  const int row = doc_.currentRow();
  QString clip = CutSelection(column, memoText, selStart, selLength);
  if (clip.isEmpty()) return clip;
  // The trailing space keeps the moved text apart from the first word of the next cue. The
  // returned clip includes it.
  clip += QLatin1Char(' ');
  // On the last row a new cue is created to receive the text.
  if (row == doc_.rowCount()) InsertAfter();
  else doc_.setCurrentRow(row + 1);
  const int target = doc_.currentRow();
  StoreText(target, column, ToStoredText(clip) + TextOf(target, column));
  return clip;
}

QString RowOperations::MoveTextBack(const QString& memoText, int selStart, int selLength) {
  const int row = doc_.currentRow();
  if (row < 2) return QString();
  QString clip = CutSelection(TextColumn::Second, memoText, selStart, selLength);
  if (clip.isEmpty()) return clip;
  // Only second texts move back. The leading space separates the moved text from the end of the
  // previous cue's second text.
  clip.prepend(QLatin1Char(' '));
  doc_.setCurrentRow(row - 1);
  doc_.StoreSecondText(row - 1, doc_.cds.Get(row - 1, Field::Szoveg2) + ToStoredText(clip));
  return clip;
}

QString RowOperations::SplitOffCue(const QString& memoText, int selStart, int selLength) {
  const QString clip = CutSelection(TextColumn::Main, memoText, selStart, selLength);
  if (clip.isEmpty()) return clip;
  InsertAfter();
  const int added = doc_.currentRow();
  // The clip goes in front of whatever text the new cue already has.
  doc_.StoreCueText(added, ToStoredText(clip) + doc_.cds.Get(added, Field::Szoveg));
  // Both texts can be empty only when the cut text was all line breaks; the split then has
  // nothing to weigh and the new cue keeps its times.
  if (LetterCount(doc_.cds.Get(added, Field::Szoveg)) + LetterCount(doc_.cds.Get(added - 1, Field::Szoveg)) > 0)
    LetterSplit();
  // InsertAfter shifted the second texts down, and closing the gap at the new cue puts them back
  // on their rows.
  if (doc_.secondLoaded) CloseGap(added);
  return clip;
}

QString RowOperations::SplitOffSecondText(const QString& memoText, int selStart, int selLength) {
  const int row = doc_.currentRow();
  if (row < 1 || selLength <= 0) return QString();
  // On the last row the gap would have no row to open and the cut text would be lost.
  if (row >= doc_.rowCount()) {
    Refuse(txt::kCaptionInformation, txt::kPairNothingToModify);
    return QString();
  }
  const QString clip = CutSelection(TextColumn::Second, memoText, selStart, selLength);
  if (clip.isEmpty()) return clip;
  // Opening the gap at the next row empties that row's second text and shifts the rows below it
  // down. The clip is then joined onto the front of the emptied text.
  OpenGap(row + 1);
  doc_.StoreSecondText(row + 1, ToStoredText(clip) + doc_.cds.Get(row + 1, Field::Szoveg2));
  doc_.setCurrentRow(row + 1);
  return clip;
}

}  // namespace tivra
