#pragma once
// Shared state of one read and the reader entry points. Only the load path includes this.
#include <QString>
#include <QStringView>

#include "formats/subtitleload.h"
#include "formats/textdecode.h"

namespace tivra {

struct ReaderContext {
  SubtitleDocument& doc;
  const LineList& lines;
  const LineCleaner& cleaner;
  LoadTarget target;
  Messages* messages;
  ProgressStepper& gauge;
  Progress* progress;  // hidden when a reader stops
  QString firstLine;   // the reader's first line, cleaned: the deciding line or a cue before it
  qsizetype next = 1;  // index of the first line the reader takes from the list
  QString code;        // the format code; SubRip variant "5" may turn into "2"
  int timingProblems = 0;
  int secondRows = 0;  // second load: rows whose Szoveg2 the file has filled
  bool fatal = false;
  qsizetype deciding = 0;  // index of the line that decided the format
  QString noteSign = {};   // what RemoveUnwantedCue takes for a note sign in this file

  // Line i of the list after CleanLoadedLine. The view points into the list or into *storage.
  QStringView Line(qsizetype i, QString* storage) {
    gauge.Advance(i);
    return cleaner.Clean(lines.At(i), storage);
  }
  // A line the reader cannot parse: reading stops, the rows so far stay.
  void Fatal();
  // Main load: RemoveUnwantedCue on a row.
  void RemoveUnwanted(int row);
  // Appends a cue whose text is stored as it is (no leading-line-break rule).
  int AppendVerbatim(const QString& start, const QString& end, const QString& text);
  // A line before the deciding one that looks like a cue's time but cannot be read: listed, so
  // that no cue goes without a word.
  void ListUnreadCue(QStringView line);
};

void ReadSubRip(ReaderContext& ctx);
void ReadMicroDvd(ReaderContext& ctx);
void ReadSubStation(ReaderContext& ctx);
void ReadSubViewer(ReaderContext& ctx);
void ReadTranscript(ReaderContext& ctx);
void ReadWebVtt(ReaderContext& ctx);

// Lines a reader can begin a cue with, for the lines before the deciding one.
bool IsSubRipCueStart(QStringView line);
bool IsSubViewerCueStart(QStringView line);
// A line that begins like a clock time (h:mm:s...), whatever follows.
bool LooksLikeTimeLine(QStringView line);

// Shared character tests.
inline bool CharIs(QStringView s, qsizetype i, char16_t c) { return i < s.size() && s[i].unicode() == c; }
inline bool IsAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
// A decimal integer as the number line of a cue: optional sign, digits, 32-bit range.
bool IsIntegerLine(QStringView s);

}  // namespace tivra
