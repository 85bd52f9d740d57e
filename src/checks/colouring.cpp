#include "checks/colouring.h"

#include "checks/cuevalues.h"
#include "model/cuemetrics.h"
#include "model/document.h"

namespace tivra {

using checks::ReadTimes;

bool TooLittleReadingTime(const QString& start, const QString& end, const QString& text, TimingMode mode,
                          FrameRate rate, int readingMs) {
  if (readingMs <= 0) return false;
  if (mode == TimingMode::Frame && !rate.valid()) return false;  // no rate, nothing to divide by
  qint64 s = 0, e = 0;
  if (!ReadTimes(start, end, mode, &s, &e)) return false;
  const int chars = checks::ReadingChars(text);
  if (chars == 0) return false;
  // duration / chars < readingMs / 1000 seconds a character, multiplied out so that it stays in
  // integers: in time mode the duration is in ms; in frame mode it is frames / (frames/seconds).
  const __int128 d = e - s;
  if (mode == TimingMode::Time) return d < __int128(readingMs) * chars;
  return d * 1000 * rate.seconds < __int128(readingMs) * chars * rate.frames;
}

std::optional<quint32> CellColour(const SubtitleDocument& doc, int row, ColourColumn column,
                                  const ColourSwitches& switches) {
  if (row < 1 || row > doc.rowCount()) return std::nullopt;
  const TimingMode mode = doc.timingMode();
  const Cue& cue = doc.cds.Row(row);
  switch (column) {
    case ColourColumn::Kezdes:
    case ColourColumn::Befejezes:
    case ColourColumn::Duration: {
      if (!switches.shortCues && switches.readingMs <= 0) return std::nullopt;
      qint64 s = 0, e = 0;
      if (!ReadTimes(cue.Kezdes, cue.Befejezes, mode, &s, &e)) return std::nullopt;
      const qint64 d = e - s;
      std::optional<quint32> colour;
      if (switches.shortCues) {
        if (d < checks::MinimumLength(mode)) colour = kSilver;
        else if (d < checks::ShortLength(mode)) colour = kOrange;
      }
      if (TooLittleReadingTime(cue.Kezdes, cue.Befejezes, cue.Szoveg, mode, doc.frameRate(), switches.readingMs))
        colour = kPink;
      // The duration text of a zero length is "0,000" and a negative one carries "-".
      if (column == ColourColumn::Duration && switches.shortCues && d <= 0) colour = kDarkRed;
      return colour;
    }
    case ColourColumn::Pause: {
      // The pause text is "0,000" when the cue starts at or before the previous end (a negative
      // pause is shown as zero); the first cue has no pause.
      if (!switches.shortCues || row < 2) return std::nullopt;
      qint64 s = 0, prevEnd = 0;
      if (!checks::ReadTime(cue.Kezdes, mode, &s) || !checks::ReadTime(doc.cds.Row(row - 1).Befejezes, mode, &prevEnd))
        return std::nullopt;
      if (s - prevEnd <= 0) return kDarkRed;
      return std::nullopt;
    }
    case ColourColumn::Szoveg: {
      if (cue.Szoveg.isEmpty() || (!switches.overThreshold && !switches.overTwoLines)) return std::nullopt;
      const LineLengths lengths = MeasureLines(cue.Szoveg);
      std::optional<quint32> colour;
      if (switches.overThreshold && HasLongLine(lengths, switches.threshold)) colour = kRed;
      if (switches.overTwoLines && HasManyLines(lengths)) colour = kGreen;
      return colour;
    }
    case ColourColumn::Sorszam:
    case ColourColumn::Szoveg2:
      break;
  }
  return std::nullopt;
}

}  // namespace tivra
