#pragma once
// Time texts ("00:00:00,000"), frame texts and the conversions between them and milliseconds.
// "," is the decimal separator everywhere, whatever the process locale says.
#include <QString>
#include <QtGlobal>

namespace tivra {

enum class TimingMode { Time, Frame };

QString TimingModeName(TimingMode mode);            // "Time" / "Frame"
bool TimingModeFromName(const QString& name, TimingMode* mode);

inline constexpr qint64 kDayMs = 86'400'000;
inline const QString kZeroTime = QStringLiteral("00:00:00,000");

qint64 TimeTextToMs(const QString& text);
QString MsToTimeText(qint64 ms);
QString MsToModeText(qint64 n, TimingMode mode);

// A frame rate as the exact fraction its decimal text names: "23,976" is 23976/1000 = 2997/125
// frames a second, "25" is 25/1. Frame numbers and milliseconds convert through it in integers,
// so a frame that starts on a whole millisecond converts to that millisecond and back, which
// binary floating point cannot promise (1,16 s at 25 fps is 28,999… as a double).
struct FrameRate {
  qint64 frames = 0;   // numerator: this many frames ...
  qint64 seconds = 1;  // ... in this many seconds; the fraction is kept in lowest terms
  bool valid() const { return frames > 0 && seconds > 0; }
  friend bool operator==(const FrameRate&, const FrameRate&) = default;
  // The exact value of a decimal text: optional sign, digits, "," or "." and at most nine
  // decimals, surrounding blanks ignored. A text that is not such a number gives an invalid rate.
  static FrameRate FromText(QStringView text);
};

// Trunc(fps × ms ÷ 1000): the frame that holds the millisecond. 0 when the rate is not valid.
qint64 MsToFrames(qint64 ms, FrameRate rate);
// Trunc(fps × seconds) of a time text, as a frame text; "0" for the empty and the zero time.
QString TimeTextToFrames(const QString& text, FrameRate rate);
// Trunc(frames ÷ fps × 1000): the millisecond in which the frame starts (toward zero for a
// negative frame). 0 when the rate is not valid.
qint64 FramesToMs(qint64 frames, FrameRate rate);
// Round(a × b ÷ c) half to even, and Trunc(a × b ÷ c), exactly and without overflow; c > 0.
// Results beyond the 64-bit range are clamped to it.
qint64 MulDivRound(qint64 a, qint64 b, qint64 c);
qint64 MulDivTrunc(qint64 a, qint64 b, qint64 c);
QString CompactTimeText(QString text);

// Strict check of a time text. Returns 0 when valid, otherwise the number of the message pair
// that explains the fault (6 format, 9 hours, 8 minutes, 7 seconds).
int CheckTimeText(const QString& text);
bool IsTimeTextDigits(const QString& text);

// Decimal numbers with "," as separator.
double ParseDecimal(const QString& text, bool* ok = nullptr);
QString FormatDecimal(double value);               // shortest form, "," separator
QString MsToSecondsText(qint64 ms);                // exact: 61500 -> "61,5", 0 -> "0"
// Exact parse of a seconds text with at most three decimals into milliseconds.
bool SecondsTextToMs(const QString& text, qint64* ms);

// Banker's rounding ("Round") and truncation toward zero ("Trunc").
qint64 RoundHalfEven(double value);
qint64 Trunc(double value);

// Start and end of a row as the show/hide list keeps them: seconds in time mode, frames in frame mode.
struct RowNumbers {
  QString show;
  QString hide;
};
RowNumbers RowTimesAsNumbers(const QString& start, const QString& end, TimingMode mode);

// Integer value of a frame text; false when it is not a plain (optionally signed) integer.
bool FrameTextToInt(const QString& text, qint64* value);

}  // namespace tivra
