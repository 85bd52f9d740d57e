#pragma once
// Helpers shared by the load tests: a message sink that records what was shown, and a one-call
// load of an in-memory file.
#include <QStringList>

#include "fakes.h"
#include "formats/subtitleload.h"
#include "model/texts.h"

namespace tivra::test {

// "caption/kind/line1/line2/line3" of every message shown.
inline QStringList Described(const RecordingMessages& m) {
  QStringList out;
  for (const auto& s : m.shown) {
    out << (s.caption + QLatin1Char('/') + MessageKindName(s.kind) + QLatin1Char('/') + s.lines.join(QLatin1Char('/')));
  }
  return out;
}

// "start end text" per row, the way the tables below spell expected results.
inline QStringList Rows(const SubtitleDocument& doc) {
  QStringList out;
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const Cue& c = doc.cds.Row(r);
    out << (c.Kezdes + QLatin1Char(' ') + c.Befejezes + QLatin1Char(' ') + c.Szoveg);
  }
  return out;
}

// The first line of every problem group ("Hiba oka: ..."), in order.
inline QStringList ProblemHeads(const SubtitleDocument& doc) {
  QStringList out;
  for (qsizetype i = 0; i + 1 < doc.LBhiba.size(); ++i) {
    if (doc.LBhiba[i].isEmpty()) out << doc.LBhiba[i + 1];
  }
  return out;
}

inline QByteArray Utf8(const char* text) { return QByteArray(text); }

}  // namespace tivra::test
