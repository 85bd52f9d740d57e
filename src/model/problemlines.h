#pragma once
// The lines that checks, lists and batch operations write into the problem list LBhiba, built in
// one place so that every operation words them alike (and the list's double click can read the
// row number back from any of them).
#include <QString>
#include <QStringList>

namespace tivra {

class SubtitleDocument;

// "SOR SZÁMA: 12"
QString RowNumberLine(int row);
// "00:00:01,000-->00:00:02,500": a cue's start and end as stored.
QString TimePair(const QString& start, const QString& end);
// "SOR SZÁMA: 12      Idő: 00:00:01,000-->00:00:02,500"
QString RowTimeLine(int row, const QString& start, const QString& end);
// "Idő: 00:00:01,000-->00:00:02,500"
QString TimeLine(const QString& start, const QString& end);
// A value with a "from"/"to" label after it: text + separator + ":Miről" / ":Mire". Texts use
// three blanks as the separator, time pairs two.
QString FromLabelled(const QString& value, const QString& separator = QStringLiteral("   "));
QString ToLabelled(const QString& value, const QString& separator = QStringLiteral("   "));

// The change-log entries of the batch operations, each a group that starts with an empty line.
// A changed text: the row, the text before and the text after.
void LogTextChange(SubtitleDocument& doc, int row, const QString& before, const QString& after);
// A text the operation would not change on its own ("Kritikus sor:") and a deleted one ("Törölve:").
void LogCriticalText(SubtitleDocument& doc, int row, const QString& text);
void LogDeletedText(SubtitleDocument& doc, int row, const QString& text);
// The same entries appended to a list a pass builds on its own (and hands over in one go).
void LogTextChange(QStringList& list, int row, const QString& before, const QString& after);
void LogCriticalText(QStringList& list, int row, const QString& text);
void LogDeletedText(QStringList& list, int row, const QString& text);

}  // namespace tivra
