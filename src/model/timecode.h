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
QString TimeTextToFrames(const QString& text, double fps);
qint64 FramesToMs(qint64 frames, double fps);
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
