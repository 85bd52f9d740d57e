/*
 * Builds the problem-list lines from translated labels. It also appends the change-log groups
 * either through the document's AddProblem or onto a list that a pass collects itself. Both sets
 * of overloads produce the same lines after the group's opening, and the list overloads add the
 * empty opening line themselves.
 */
#include "model/problemlines.h"

#include "model/document.h"
#include "model/textnumbers.h"
#include "model/texts.h"

namespace tivra {

namespace {

// Text numbers of the labels, read through Tx in the current language each time a line is built.
constexpr int kTimeLabel = 1101;      // "Idő:"
constexpr int kCriticalLabel = 1099;  // "Kritikus sor:"
constexpr int kDeletedLabel = 1100;   // "Törölve:"

}  // namespace

// The row number is written in decimal right after one space, with no padding.
QString RowNumberLine(int row) { return Tx(txt::kProblemLineNumber) + QLatin1Char(' ') + QString::number(row); }

QString TimePair(const QString& start, const QString& end) { return start + QStringLiteral("-->") + end; }

QString TimeLine(const QString& start, const QString& end) {
  return Tx(kTimeLabel) + QLatin1Char(' ') + TimePair(start, end);
}

QString RowTimeLine(int row, const QString& start, const QString& end) {
  return RowNumberLine(row) + QStringLiteral("      ") + TimeLine(start, end);
}

// The separator comes before the colon. For example, "abc" with the default three blanks gives
// "abc   :" followed by the translated "from" label.
QString FromLabelled(const QString& value, const QString& separator) {
  return value + separator + QLatin1Char(':') + Tx(txt::kFrom);
}

QString ToLabelled(const QString& value, const QString& separator) {
  return value + separator + QLatin1Char(':') + Tx(txt::kTo);
}

void LogTextChange(SubtitleDocument& doc, int row, const QString& before, const QString& after) {
  // Both texts use the default three-blank separator meant for texts.
  doc.AddProblem({RowNumberLine(row), FromLabelled(before), ToLabelled(after)});
}

void LogCriticalText(SubtitleDocument& doc, int row, const QString& text) {
  doc.AddProblem({RowNumberLine(row), Tx(kCriticalLabel) + QLatin1Char(' ') + text});
}

void LogDeletedText(SubtitleDocument& doc, int row, const QString& text) {
  doc.AddProblem({RowNumberLine(row), Tx(kDeletedLabel) + QLatin1Char(' ') + text});
}

void LogTextChange(QStringList& list, int row, const QString& before, const QString& after) {
  // The empty line opens the group, ahead of the row-number line.
  list << QString() << RowNumberLine(row) << FromLabelled(before) << ToLabelled(after);
}

void LogCriticalText(QStringList& list, int row, const QString& text) {
  list << QString() << RowNumberLine(row) << Tx(kCriticalLabel) + QLatin1Char(' ') + text;
}

void LogDeletedText(QStringList& list, int row, const QString& text) {
  list << QString() << RowNumberLine(row) << Tx(kDeletedLabel) + QLatin1Char(' ') + text;
}

}  // namespace tivra
