#pragma once
// WebVTT, the subtitle format of web players: its timestamps and the conversion of its cue text
// to and from the editor's markup. The reader itself sits with the other readers of the load
// path; the writer is an entry of the export catalogue.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tivra {

// A timestamp "hh:mm:ss.ttt" or "mm:ss.ttt" at *pos of `s`; on success *pos is moved past it. The
// hours may have more than two digits. Files made by hand often carry a "," before the
// milliseconds or fewer than three of their digits: both are taken.
bool ParseWebVttTimestamp(QStringView s, qsizetype* pos, qint64* ms);

// "start --> end [settings]": the two times in milliseconds. The cue settings after the end time
// (position, line, alignment) have no place in the editor's table and are left aside.
bool ParseWebVttTiming(QStringView line, qint64* startMs, qint64* endMs);

// Whether a line opens a block that is not a cue ("NOTE", "STYLE", "REGION").
bool IsWebVttNonCueBlock(QStringView line);

// One line of cue text in the editor's markup: <i>, <b>, <u> (with or without classes) become
// the editor's tags; voice, class, language, ruby and timestamp spans give their text only; the
// editor's own <font> tags, which converted SubRip files carry, stay; character references are
// decoded. A "<" without its ">" and an unknown reference stay as they are, so nothing is lost.
QString WebVttLineToEditor(QStringView line);
// The same appended to `out`, for the reader that gathers a cue's lines in one string.
void AppendWebVttLine(QString& out, QStringView line);

// A cue text of the editor ("|" between lines) as the lines of a WebVTT cue: the editor's
// italic, bold and underline tags are kept, colours, faces and positions dropped, "&", "<" and
// ">" escaped, and empty lines left out (an empty line would end the cue).
QStringList EditorTextToWebVtt(const QString& text);

}  // namespace tivra
