#pragma once
// Helpers shared by the load tests: a message sink that records what was shown, and a one-call
// load of an in-memory file.
#include <QStringList>

#include "formats/subtitleload.h"
#include "model/texts.h"

namespace tivra::test {

class RecordingMessages : public Messages {
 public:
  void ShowLines(const QString& caption, MessageKind kind, const QString& line1, const QString& line2,
                 const QString& line3) override {
    shown << (caption + QLatin1Char('/') + MessageKindName(kind) + QLatin1Char('/') + line1 + QLatin1Char('/') +
              line2 + QLatin1Char('/') + line3);
  }
  void ShowMessage(const QString& caption, MessageKind kind, int number, const QStringList& args) override {
    shown << (caption + QLatin1Char('/') + MessageKindName(kind) + QLatin1Char('/') + QString::number(number) +
              QLatin1Char('/') + args.join(QLatin1Char(',')));
  }
  QStringList shown;
};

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
