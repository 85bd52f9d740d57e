/*
 * Answers the window's questions about the time entry boxes: whether a typed key passes and what
 * is inserted, how Up/Down changes the digit after the caret, where a click leaves the caret, what
 * a box change writes into the current row, and how every box is set up for a timing mode. The
 * functions keep no state of their own, so the window feeds in the box text and caret each time
 * and applies the returned decision itself.
 */
#include "model/timeboxes.h"

namespace tivra {

namespace {

bool IsDigitKey(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

// Enter moves focus from start or duration to the end box, and from the end box to the grid. Frame
// mode takes digits and Backspace. Time mode takes digits only, and clamps a 6-9 typed at caret 3
// or 6 to 5: typing '7' at caret 3 of "00:00:00,000" inserts '5'.
KeyDecision TimeBoxKey(TimingMode mode, TimeBox box, const QString& text, int caret, QChar key) {
  if (key == QChar(kEnterKey)) {
    return {box == TimeBox::Befejezes ? KeyDecision::FocusGrid : KeyDecision::FocusBefejezes, key};
  }
  // A negative duration can only be overwritten from its sign onwards.
  if (box == TimeBox::Kulonbseg && text.startsWith(QLatin1Char('-')) && caret != 0) {
    return {KeyDecision::Refuse, key};
  }
  if (mode == TimingMode::Frame) {
    if (IsDigitKey(key)) return {KeyDecision::Accept, key};
    // Backspace passes only while the text has two or more characters, so Backspace cannot delete
    // the last character of a frame box.
    if (key == QChar(kBackspaceKey) && text.size() >= 2) return {KeyDecision::Accept, key};
    return {KeyDecision::Refuse, key};
  }
  if (!IsDigitKey(key)) return {KeyDecision::Refuse, key};
  // Tens of minutes and of seconds cannot exceed 5.
  if ((caret == 3 || caret == 6) && key > QLatin1Char('5')) return {KeyDecision::Accept, QLatin1Char('5')};
  return {KeyDecision::Accept, key};
}

// Caret positions index "hh:mm:ss,mmm". Caret 0 (tens of hours) and the separator positions 2, 5
// and 8 step nothing.
qint64 TimeBoxStepAt(int caret) {
  switch (caret) {
    case 1: return 3'600'000;
    case 3: return 600'000;
    case 4: return 60'000;
    case 6: return 10'000;
    case 7: return 1'000;
    case 9: return 100;
    case 10: return 10;
    case 11: return 1;
    default: return 0;
  }
}

QString TimeBoxArrowStep(const QString& text, int caret, bool up) {
  const qint64 step = TimeBoxStepAt(caret);
  if (step == 0 || !IsTimeTextDigits(text)) return QString();
  const qint64 value = TimeTextToMs(text);
  // Down stops rather than go below zero. Up past a day is capped by MsToModeText: "23:30:00,000"
  // with caret 1 gives 88 200 000 ms, which is shown as "24:00:00,000".
  if (!up && value < step) return QString();
  return MsToModeText(up ? value + step : value - step, TimingMode::Time);
}

// A click at a separator position moves the caret one place right, onto the next digit.
int TimeBoxClickCaret(int caret) {
  return (caret == 2 || caret == 5 || caret == 8) ? caret + 1 : caret;
}

TimeBoxStore TimeBoxChanged(TimingMode mode, TimeBox box, const QString& boxText, const QString& rowStart,
                            const QString& endBoxText) {
  TimeBoxStore out;
  // In time mode, a text that still has a blank mask place is ignored.
  if (mode == TimingMode::Time && !IsTimeTextDigits(boxText)) return out;
  switch (box) {
    case TimeBox::Kezdes:
      out = {true, Field::Kezdes, boxText, false};
      break;
    case TimeBox::Befejezes:
      out = {true, Field::Befejezes, boxText, false};
      break;
    // A duration change stores end = start + duration into Befejezes, unless the end box already
    // shows that value. Example: start "00:00:10,000" and duration "00:00:02,500" give
    // "00:00:12,500".
    case TimeBox::Kulonbseg: {
      QString end;
      if (mode == TimingMode::Time) {
        end = MsToModeText(TimeTextToMs(rowStart) + TimeTextToMs(boxText), TimingMode::Time);
        if (end == endBoxText) return out;
      } else {
        qint64 start = 0, duration = 0, shown = 0;
        if (!FrameTextToInt(rowStart, &start) || !FrameTextToInt(boxText, &duration)) return out;
        if (FrameTextToInt(endBoxText, &shown) && shown == start + duration) return out;
        end = QString::number(start + duration);
      }
      out = {true, Field::Befejezes, end, true};
      break;
    }
  }
  return out;
}

QList<TimeEditSetup> SetupTimeEdits(TimingMode mode) {
  static const char* const kBoxes[] = {"kezdes",    "befejezes", "kulonbseg", "Emodositas", "Emodositas2", "MEugras",
                                       "E4kezdo",   "E4kezdouj", "Ekezdo2cd", "MEelso",     "MEutso"};
  QList<TimeEditSetup> out;
  for (const char* name : kBoxes) {
    TimeEditSetup s;
    s.name = QLatin1String(name);
    if (mode == TimingMode::Time) {
      s.inputMask = kTimeInputMask;
      s.maxLength = 12;
      const bool offset = s.name == QLatin1String("Emodositas") || s.name == QLatin1String("Emodositas2");
      // The two Emodositas boxes start at 0,3 seconds, and every other box starts at the zero
      // time.
      s.text = offset ? QStringLiteral("00:00:00,300") : kZeroTime;
    } else {
      s.maxLength = kFrameMaxLength;
      s.text = QStringLiteral("0");
    }
    out.append(s);
  }
  return out;
}

int TimingModeItem(TimingMode mode) { return mode == TimingMode::Frame ? 1 : 0; }

bool SortByStartVisible(TimingMode mode) { return mode == TimingMode::Time; }

const QList<ModeCaption>& ModeCaptions() {
  // CBstatL and CBstat share the text pair 407/408.
  static const QList<ModeCaption> kCaptions{
      {"MIszinezes58", 136, 137}, {"MILista08mp", 116, 117}, {"MI075", 81, 82},     {"RB001", 401, 402},
      {"RB010", 403, 404},        {"CB5", 405, 406},         {"CBstatL", 407, 408}, {"CBstat", 407, 408}};
  return kCaptions;
}

int ModeCaptionText(const ModeCaption& caption, TimingMode mode) {
  return mode == TimingMode::Frame ? caption.frameText : caption.timeText;
}

}  // namespace tivra
