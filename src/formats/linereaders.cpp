// The one-line-per-cue readers: MicroDVD, SubStation Alpha events, the SubViewer-style format
// and timed transcripts.
#include <QVarLengthArray>

#include "formats/readers.h"
#include "model/textnumbers.h"
#include "model/texts.h"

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
  QString storage;
  const bool second = ctx.target == LoadTarget::Second;
  auto handle = [&ctx, second](QStringView line) -> bool {
    if (line.isEmpty()) return true;
    if (line[0] != QLatin1Char('{')) {
      ctx.Fatal();
      return false;
    }
    const MicroDvdCue cue = ParseMicroDvd(line);
    if (!cue.hasStart) return true;  // no closing brace: nothing to build a row from
    if (second) {
      // The text goes to the next row by order; once every row has one, the rest is dropped.
      if (ctx.secondRows >= ctx.doc.rowCount()) return false;
      ctx.doc.cds.Set(++ctx.secondRows, Field::Szoveg2, cue.text);
      return true;
    }
    const int row = ctx.doc.AppendCue(cue.start, cue.end, cue.text, /*bulk=*/true);
    ctx.RemoveUnwanted(row);
    return true;
  };
  if (!handle(ctx.firstLine)) return;
  for (qsizetype i = ctx.next; ctx.lines.Has(i); ++i) {
    if (!handle(ctx.Line(i, &storage))) return;
  }
}

// ---------------------------------------------------------------------------------------------
// SubStation Alpha / Advanced SubStation Alpha: the fields of an event are found through the
// [Events] section's Format line, since files write different field lists. Only events of layer 0
// (or "Marked=0") are read; events written without a layer field count as layer 0.

namespace {

// Positions of the fields the reader needs in a Dialogue line. The last field, the text, takes
// the rest of the line, commas included. Without a Format line: the layer (or "Marked") field,
// then Start, End, Style, Name, three margins, Effect and Text.
struct EventFields {
  int count = 10;
  int layer = 0;  // -1: the events have no layer field
  int start = 1;
  int end = 2;
};

// The same list for events whose layer field was left out.
EventFields WithoutLayer(EventFields f) {
  if (f.layer < 0) return f;
  auto shift = [&f](int i) { return i > f.layer ? i - 1 : i; };
  f.start = shift(f.start);
  f.end = shift(f.end);
  f.count -= 1;
  f.layer = -1;
  return f;
}

// "Format: Layer, Start, End, ..., Text". False when it does not name Start and End and end with
// Text; the fields found so far then stay in force.
bool ParseEventFormat(QStringView line, EventFields* out) {
  const QList<QStringView> names = line.mid(line.indexOf(QLatin1Char(':')) + 1).split(QLatin1Char(','));
  EventFields f{int(names.size()), -1, -1, -1};
  for (int i = 0; i < names.size(); ++i) {
    const QStringView name = names[i].trimmed();
    if (name.compare(QLatin1String("Layer"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Marked"), Qt::CaseInsensitive) == 0)
      f.layer = i;
    else if (name.compare(QLatin1String("Start"), Qt::CaseInsensitive) == 0) f.start = i;
    else if (name.compare(QLatin1String("End"), Qt::CaseInsensitive) == 0) f.end = i;
  }
  if (f.start < 0 || f.end < 0 || names.last().trimmed().compare(QLatin1String("Text"), Qt::CaseInsensitive) != 0)
    return false;
  *out = f;
  return true;
}

// An event time h:mm:ss.cc with any number of hour digits. *ms gets its value, *natural the time
// text it is written as when it fits the table's hh:mm:ss,mmm. False when it is not of that form.
bool ParseSsaTime(QStringView t, qint64* ms, QString* natural) {
  t = t.trimmed();
  const qsizetype hourDigits = t.indexOf(QLatin1Char(':'));
  if (hourDigits < 1 || t.size() != hourDigits + 9) return false;
  const QStringView rest = t.mid(hourDigits);  // ":mm:ss.cc"
  if (rest[0] != QLatin1Char(':') || rest[3] != QLatin1Char(':') || rest[6] != QLatin1Char('.')) return false;
  for (qsizetype i : {1, 2, 4, 5, 7, 8})
    if (!IsAsciiDigit(rest[i])) return false;
  qint64 hours = 0;
  for (qsizetype i = 0; i < hourDigits; ++i) {
    if (!IsAsciiDigit(t[i])) return false;
    hours = qMin<qint64>(hours * 10 + (t[i].unicode() - u'0'), 1'000'000);
  }
  auto two = [&rest](qsizetype i) { return (rest[i].unicode() - u'0') * 10 + (rest[i + 1].unicode() - u'0'); };
  const int minutes = two(1), seconds = two(4), centis = two(7);
  *ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + centis * 10;
  natural->clear();
  if (hours < 100)
    *natural = QStringLiteral("%1:%2:%3,%4")
                   .arg(hours, 2, 10, QLatin1Char('0'))
                   .arg(minutes, 2, 10, QLatin1Char('0'))
                   .arg(seconds, 2, 10, QLatin1Char('0'))
                   .arg(centis * 10, 3, 10, QLatin1Char('0'));
  return true;
}

class SubStationReader {
 public:
  explicit SubStationReader(ReaderContext& ctx) : ctx_(ctx) {}

  void Run() {
    QString storage;
    if (!Handle(QStringView(ctx_.firstLine))) return;
    for (qsizetype i = ctx_.next; ctx_.lines.Has(i); ++i)
      if (!Handle(ctx_.Line(i, &storage))) return;
  }

 private:
  // False when the reading stops.
  bool Handle(QStringView raw) {
    const QStringView line = raw.trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      inEvents_ = line.compare(QLatin1String("[Events]"), Qt::CaseInsensitive) == 0;
      return true;
    }
    if (inEvents_ && line.startsWith(QLatin1String("Format:"))) {
      ParseEventFormat(line, &fields_);
      return true;
    }
    if (!line.startsWith(QLatin1String("Dialogue:"))) return true;
    const QStringView event = line.mid(9);
    EventFields f = fields_;
    // "Dialogue: 0:00:01.00,..." leaves the layer out; such events count as layer 0.
    if (f.layer == 0) {
      qint64 ms = 0;
      QString natural;
      if (ParseSsaTime(event.left(event.indexOf(QLatin1Char(','))), &ms, &natural)) f = WithoutLayer(f);
    }
    // The first count - 1 commas end the fields; the text is the rest.
    QVarLengthArray<QStringView, 16> field;
    qsizetype from = 0;
    for (qsizetype comma = 0; field.size() + 1 < f.count && (comma = event.indexOf(QLatin1Char(','), from)) >= 0;) {
      field.append(event.mid(from, comma - from));
      from = comma + 1;
    }
    if (f.layer >= 0 && f.layer < field.size()) {
      QStringView layer = field[f.layer].trimmed();
      if (layer.startsWith(QLatin1String("Marked="), Qt::CaseInsensitive)) layer = layer.mid(7).trimmed();
      if (layer != QLatin1String("0")) return true;  // another layer is not read
    }
    if (field.size() + 1 < f.count) {
      ctx_.Fatal();
      return false;
    }
    QString text = event.mid(from).toString();
    QString start, end;
    if (!Time(field[f.start], &start) || !Time(field[f.end], &end)) {
      ctx_.doc.AddProblem({Tx(txt::kUnreadableEventTime), Tx(txt::kTheLine) + raw.toString()});
      return true;
    }
    text.replace(QLatin1String("\\N"), QLatin1String("|"));
    text.replace(QLatin1String("\\n"), QLatin1String("|"));
    const int row = ctx_.AppendVerbatim(start, end, text);
    ctx_.RemoveUnwanted(row);
    return true;
  }

  // The time text of an event time; a time beyond what the table holds is carried over or
  // clamped and listed, as the SubRip reader does.
  bool Time(QStringView field, QString* text) {
    qint64 ms = 0;
    QString natural;
    if (!ParseSsaTime(field, &ms, &natural)) return false;
    *text = MsToTimeText(ms);
    if (*text != natural) {
      ctx_.doc.AddProblem({Tx(txt::kTimeFormatCause),
                           Tx(txt::kProblemInRow) + QLatin1Char(' ') + QString::number(ctx_.doc.rowCount() + 1),
                           Tx(txt::kOriginalTime) + field.trimmed().toString(),
                           Tx(txt::kCorrectedTime) + QStringLiteral("      ") + *text});
    }
    return true;
  }

  ReaderContext& ctx_;
  EventFields fields_;
  bool inEvents_ = false;
};

}  // namespace

void ReadSubStation(ReaderContext& ctx) { SubStationReader(ctx).Run(); }

// ---------------------------------------------------------------------------------------------
// SubViewer-style: a time line hh:mm:ss.cc,hh:mm:ss.cc, a text line with "[br]" breaks, and a
// separator line.

namespace {

bool IsSubViewerTimeLine(QStringView s) {
  return CharIs(s, 2, u':') && CharIs(s, 5, u':') && CharIs(s, 8, u'.') && CharIs(s, 11, u',') &&
         CharIs(s, 14, u':') && CharIs(s, 17, u':') && CharIs(s, 20, u'.');
}

// One time h:mm:ss.f of a looser time line: one or two hour digits, one to three fraction
// digits. False when `t` is not of that form.
bool LooseSubViewerTime(QStringView t, QString* text) {
  const QList<QStringView> parts = t.trimmed().split(QLatin1Char(':'));
  if (parts.size() != 3) return false;
  const qsizetype dot = parts[2].indexOf(QLatin1Char('.'));
  if (dot < 0) return false;
  const QStringView hours = parts[0], minutes = parts[1], seconds = parts[2].left(dot), fraction = parts[2].mid(dot + 1);
  auto digits = [](QStringView d, qsizetype least, qsizetype most) {
    if (d.size() < least || d.size() > most) return false;
    for (QChar c : d)
      if (!IsAsciiDigit(c)) return false;
    return true;
  };
  if (!digits(hours, 1, 2) || !digits(minutes, 2, 2) || !digits(seconds, 2, 2) || !digits(fraction, 1, 3)) return false;
  const qint64 scale = fraction.size() == 1 ? 100 : fraction.size() == 2 ? 10 : 1;
  const qint64 ms = ((hours.toInt() * 60 + minutes.toInt()) * 60 + seconds.toInt()) * qint64(1000) + fraction.toInt() * scale;
  *text = MsToTimeText(ms);
  return true;
}

// The two times of a time line. A line of the file's own pattern is read as the pattern says;
// with `loose`, times written with shorter hours or other fraction lengths are read too.
bool SubViewerTimes(QStringView t, bool loose, QString* start, QString* end) {
  if (IsSubViewerTimeLine(t)) {
    *start = t.left(8) + QLatin1Char(',') + t.mid(9, 2) + QLatin1Char('0');
    *end = t.mid(12, 8) + QLatin1Char(',') + t.mid(21, 2) + QLatin1Char('0');
    return true;
  }
  if (!loose) return false;
  const qsizetype comma = t.indexOf(QLatin1Char(','));
  return comma > 0 && LooseSubViewerTime(t.left(comma), start) && LooseSubViewerTime(t.mid(comma + 1), end);
}

}  // namespace

bool IsSubViewerCueStart(QStringView line) {
  QString start, end;
  return SubViewerTimes(line, true, &start, &end);
}

void ReadSubViewer(ReaderContext& ctx) {
  QString storage;
  QString timeLine = ctx.firstLine;
  qsizetype at = ctx.next - 1;  // where timeLine stands
  qsizetype i = ctx.next;
  // The next non-blank line becomes the time line; false at the end of the file. Blank lines
  // where a time line would stand (extra separators, the end of the file) are not cues.
  auto nextTimeLine = [&]() {
    while (ctx.lines.Has(i) && ctx.lines.At(i).trimmed().isEmpty()) ++i;
    if (!ctx.lines.Has(i)) return false;
    timeLine = ctx.Line(i, &storage).toString();
    at = i++;
    return true;
  };
  for (;;) {
    // Cues before the line that decided the format may be written more loosely. A line there
    // that looks like a time but cannot be read is listed; any other line (a header, a text) is
    // passed over.
    const bool early = at < ctx.deciding;
    QString start, end;
    if (!SubViewerTimes(timeLine, early, &start, &end)) {
      if (!early) {
        ctx.Fatal();
        return;
      }
      if (LooksLikeTimeLine(timeLine)) ctx.ListUnreadCue(timeLine);
      if (!nextTimeLine()) return;
      continue;
    }
    QString text;
    if (ctx.lines.Has(i)) text = ctx.Line(i, &storage).toString();
    text.replace(QLatin1String("[br]"), QLatin1String("|"));
    ctx.AppendVerbatim(start, end, text);
    i += 2;  // the text line and the separator
    if (!nextTimeLine()) return;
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
  for (qsizetype i = ctx.next; ctx.lines.Has(i); ++i) {
    if (!handle(ctx.Line(i, &storage), false)) return;
  }
  if (previous > 0) {
    const QString& end = ctx.doc.cds.Row(previous).Befejezes;
    ctx.doc.cds.Set(previous, Field::Befejezes, MsToModeText(TimeTextToMs(end) + 2000, TimingMode::Time));
    ctx.doc.NotifyRowChange('E', previous);
  }
}

}  // namespace tivra
