/*
 * Turns a cue into stepped effect cues. LetterPositions finds the characters that count as
 * letters, and TypewriterTexts and KaraokeTexts build one text per letter from them. ApplyEffect
 * then shares the cue's time span among those texts. It rewrites the row with the first step and
 * inserts or appends the rest inside one FreezeScope. Times are read and written in the document's
 * timing mode, frames or milliseconds.
 */
#include "editing/effects.h"

#include <vector>

#include "model/timecode.h"

namespace tivra {

namespace {

// The 0-based positions of the letters of a text, walking over line breaks and markup blocks.
std::vector<qsizetype> LetterPositions(const QString& text) {
  std::vector<qsizetype> at;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('|')) continue;
    // An opening '<' or '{' with a matching close later skips the whole block, close included;
    // without a close it counts as a letter. Example: "<i>Hi</i>" yields positions 3 and 4.
    if (c == QLatin1Char('<') || c == QLatin1Char('{')) {
      const qsizetype close = text.indexOf(c == QLatin1Char('<') ? QLatin1Char('>') : QLatin1Char('}'), i + 1);
      if (close > i) {
        i = close;
        continue;
      }
    }
    at.push_back(i);
  }
  return at;
}

// Start and end of a row as numbers of its timing mode; false when they cannot be read.
bool RowValues(const SubtitleDocument& doc, int row, qint64* start, qint64* end) {
  const Cue& c = doc.cds.Row(row);
  if (doc.timingMode() == TimingMode::Frame) return FrameTextToInt(c.Kezdes, start) && FrameTextToInt(c.Befejezes, end);
  // In time mode any non-zero CheckTimeText result for either text makes the row unreadable, so
  // nothing is converted.
  if (CheckTimeText(c.Kezdes) != 0 || CheckTimeText(c.Befejezes) != 0) return false;
  *start = TimeTextToMs(c.Kezdes);
  *end = TimeTextToMs(c.Befejezes);
  return true;
}

QString ValueText(const SubtitleDocument& doc, qint64 value) {
  return doc.timingMode() == TimingMode::Frame ? QString::number(value) : MsToTimeText(value);
}

}  // namespace

int EffectLetters(const QString& text) { return int(LetterPositions(text).size()); }

QStringList TypewriterTexts(const QString& text) {
  const std::vector<qsizetype> at = LetterPositions(text);
  QStringList steps;
  // Each step ends with its letter, so tags before a letter come with it; the last step is the
  // whole text, so trailing tags appear only there. Example: "<i>Hi</i>" gives "<i>H" and
  // "<i>Hi</i>".
  for (size_t k = 0; k < at.size(); ++k) steps << (k + 1 == at.size() ? text : text.left(at[k] + 1));
  return steps;
}

QStringList KaraokeTexts(const QString& text, const QString& digits) {
  const QString open = QStringLiteral("<font color=\"#") + digits + QStringLiteral("\">");
  const QString close = QStringLiteral("</font>");
  QStringList steps;
  // Each step colours the text up to and including one letter and leaves the rest plain after the
  // closing tag.
  for (qsizetype i : LetterPositions(text)) steps << open + text.left(i + 1) + close + text.mid(i + 1);
  return steps;
}

int ApplyEffect(SubtitleDocument& doc, int row, const QStringList& steps) {
  if (row < 1 || row > doc.rowCount() || steps.isEmpty()) return 0;
  qint64 start = 0, end = 0;
  if (!RowValues(doc, row, &start, &end)) return 0;
  const QString storedEnd = doc.cds.Get(row, Field::Befejezes);
  // Example: 1000 to 2000 ms with 3 steps gives step 333, so the cues run 1000–1333, 1333–1666 and
  // 1666 to the stored end text, which the last step keeps so no rounding is lost.
  const qint64 step = (end - start) / steps.size();  // Trunc
  {
    FreezeScope freeze(doc.cds);
    for (int s = 1; s <= steps.size(); ++s) {
      const int target = row + s - 1;
      // Only the first step keeps the row's other fields; inserted rows start from an empty Cue.
      Cue cue = s == 1 ? doc.cds.Row(row) : Cue();
      cue.Kezdes = ValueText(doc, start + (s - 1) * step);
      cue.Befejezes = s == steps.size() ? storedEnd : ValueText(doc, start + s * step);
      cue.Szoveg = steps[s - 1];
      if (s == 1) {
        doc.cds.Update(target, cue);
        doc.NotifyRowChange('E', target);
      } else if (target > doc.rowCount()) {
        doc.cds.Append(cue);
        doc.NotifyRowChange('A', target);
      } else {
        doc.cds.Insert(target, cue);
        doc.NotifyRowChange('I', target);
      }
      doc.UpdateRowMarks(target);
    }
  }
  doc.SetSaveEnabled(true);
  return int(steps.size());
}

int Typewriter(SubtitleDocument& doc, int row) {
  if (row < 1 || row > doc.rowCount()) return 0;
  return ApplyEffect(doc, row, TypewriterTexts(doc.cds.Get(row, Field::Szoveg)));
}

int Karaoke(SubtitleDocument& doc, int row, const QString& digits) {
  if (row < 1 || row > doc.rowCount()) return 0;
  return ApplyEffect(doc, row, KaraokeTexts(doc.cds.Get(row, Field::Szoveg), digits));
}

}  // namespace tivra
