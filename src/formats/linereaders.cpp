// The one-line-per-cue readers: MicroDVD, SubStation Alpha events, the SubViewer-style format
// and timed transcripts.
#include "formats/readers.h"

namespace tivra {

// ---------------------------------------------------------------------------------------------
// MicroDVD: {start}{end}text, frames taken as written.

namespace {

struct MicroDvdCue {
  QString start, end, text;
  bool hasStart = false;
};

MicroDvdCue ParseMicroDvd(QStringView line) {
  MicroDvdCue cue;
  qsizetype i = 1;  // after the opening brace
  const qsizetype n = line.size();
  qsizetype close = line.indexOf(QLatin1Char('}'), i);
  if (close < 0) return cue;
  cue.start = line.mid(i, close - i).toString();
  cue.hasStart = true;
  i = close + 1;
  if (i < n && line[i] == QLatin1Char('{')) ++i;
  close = line.indexOf(QLatin1Char('}'), i);
  if (close < 0) {
    cue.end = line.mid(i).toString();
    return cue;
  }
  cue.end = line.mid(i, close - i).toString();
  cue.text = line.mid(close + 1).toString();
  return cue;
}

}  // namespace

void ReadMicroDvd(ReaderContext& ctx) {
  if (ctx.target == LoadTarget::Second) return;  // the second-subtitle grammar fills Szoveg2 instead
  QString storage;
  auto handle = [&ctx](QStringView line) -> bool {
    if (line.isEmpty()) return true;
    if (line[0] != QLatin1Char('{')) {
      ctx.Fatal();
      return false;
    }
    const MicroDvdCue cue = ParseMicroDvd(line);
    if (!cue.hasStart) return true;  // no closing brace: nothing to build a row from
    const int row = ctx.doc.AppendCue(cue.start, cue.end, cue.text, /*bulk=*/true);
    ctx.RemoveUnwanted(row);
    return true;
  };
  if (!handle(ctx.firstLine)) return;
  for (qsizetype i = ctx.next; i < ctx.lines.Count(); ++i) {
    if (!handle(ctx.Line(i, &storage))) return;
  }
}

// ---------------------------------------------------------------------------------------------
// SubStation Alpha / Advanced SubStation Alpha: only the events of layer 0 ("Dialogue: 0,") and
// the marked variant ("Dialogue: Marked=0,") are read.

namespace {

// h:mm:ss.cc -> 0h:mm:ss,cc0
QString SsaTime(QStringView t) {
  QString s = QLatin1Char('0') + t.left(10) + QLatin1Char('0');
  if (s.size() > 8) s[8] = QLatin1Char(',');
  return s;
}

}  // namespace

void ReadSubStation(ReaderContext& ctx) {
  QString storage;
  static const QLatin1String kMarked("Dialogue: Marked=0,");
  static const QLatin1String kLayer0("Dialogue: 0,");
  for (qsizetype i = ctx.next; i < ctx.lines.Count(); ++i) {
    QStringView line = ctx.Line(i, &storage);
    if (line.contains(kMarked)) line = line.mid(19);
    else if (line.contains(kLayer0)) line = line.mid(12);
    else continue;
    const QString start = SsaTime(line);
    line = line.mid(11);
    const QString end = SsaTime(line);
    line = line.mid(11);
    for (int field = 0; field < 6; ++field) {
      const qsizetype comma = line.indexOf(QLatin1Char(','));
      if (comma < 0) {
        ctx.Fatal();
        return;
      }
      line = line.mid(comma + 1);
    }
    QString text = line.toString();
    text.replace(QLatin1String("\\N"), QLatin1String("|"));
    text.replace(QLatin1String("\\n"), QLatin1String("|"));
    const int row = ctx.AppendVerbatim(start, end, text);
    ctx.RemoveUnwanted(row);
  }
}

// ---------------------------------------------------------------------------------------------
// SubViewer-style: a time line hh:mm:ss.cc,hh:mm:ss.cc, a text line with "[br]" breaks, and a
// separator line.

namespace {

bool IsSubViewerTimeLine(QStringView s) {
  return CharIs(s, 2, u':') && CharIs(s, 5, u':') && CharIs(s, 8, u'.') && CharIs(s, 11, u',') &&
         CharIs(s, 14, u':') && CharIs(s, 17, u':') && CharIs(s, 20, u'.');
}

}  // namespace

void ReadSubViewer(ReaderContext& ctx) {
  QString storage;
  QString timeLine = ctx.firstLine;
  qsizetype i = ctx.next;
  for (;;) {
    if (!IsSubViewerTimeLine(timeLine)) {
      ctx.Fatal();
      return;
    }
    const QStringView t(timeLine);
    const QString start = t.left(8) + QLatin1Char(',') + t.mid(9, 2) + QLatin1Char('0');
    const QString end = t.mid(12, 8) + QLatin1Char(',') + t.mid(21, 2) + QLatin1Char('0');
    QString text;
    if (i < ctx.lines.Count()) text = ctx.Line(i, &storage).toString();
    text.replace(QLatin1String("[br]"), QLatin1String("|"));
    ctx.AppendVerbatim(start, end, text);
    i += 2;  // the text line and the separator
    // Blank lines where the next time line would stand (extra separators, the end of the file)
    // are not cues.
    while (i < ctx.lines.Count() && ctx.lines.At(i).trimmed().isEmpty()) ++i;
    if (i >= ctx.lines.Count()) return;
    timeLine = ctx.Line(i, &storage).toString();
    ++i;
  }
}

// ---------------------------------------------------------------------------------------------
// Timed transcript: "hh:mm:ss<tab or ': ' or one character>text" per line; each cue lasts until
// 10 ms before the next one, the last one two seconds.

void ReadTranscript(ReaderContext& ctx) {
  QString storage;
  int previous = 0;
  auto handle = [&](QStringView view, bool firstLine) -> bool {
    if (view.isEmpty()) return true;
    QString line = view.toString();
    if (CharIs(line, 8, u'\t')) line[8] = QLatin1Char(' ');
    else if (CharIs(line, 8, u':') && CharIs(line, 9, u' ')) line.remove(8, 1);
    if (!CharIs(line, 2, u':') || !CharIs(line, 5, u':')) {
      if (firstLine) return true;  // the heading ("Transcript") is not a cue
      ctx.Fatal();
      return false;
    }
    const QString start = line.left(8) + QStringLiteral(",000");
    const int row = ctx.AppendVerbatim(start, start, line.mid(9));
    if (previous > 0) {
      const Cue& prev = ctx.doc.cds.Row(previous);
      const qint64 prevStart = TimeTextToMs(prev.Kezdes);
      qint64 prevEnd = TimeTextToMs(start) - 10;
      const QString prevEndText = prevEnd < prevStart ? prev.Kezdes : MsToModeText(prevEnd, TimingMode::Time);
      ctx.doc.cds.Set(previous, Field::Befejezes, prevEndText);
      ctx.doc.NotifyRowChange('E', previous);
    }
    previous = row;
    return true;
  };
  if (!handle(ctx.firstLine, true)) return;
  for (qsizetype i = ctx.next; i < ctx.lines.Count(); ++i) {
    if (!handle(ctx.Line(i, &storage), false)) return;
  }
  if (previous > 0) {
    const QString& end = ctx.doc.cds.Row(previous).Befejezes;
    ctx.doc.cds.Set(previous, Field::Befejezes, MsToModeText(TimeTextToMs(end) + 2000, TimingMode::Time));
    ctx.doc.NotifyRowChange('E', previous);
  }
}

}  // namespace tivra
