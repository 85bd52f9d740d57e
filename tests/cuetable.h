#pragma once
// The cue-table notation of the tests: a document filled from short "start;end;text;text2" rows,
// the table read back in the same notation, and the check that the show/hide list mirrors it.
#include <QStringList>
#include <QTest>

#include "model/document.h"

namespace tivra::test {

// One cue as a test writes it: "start;end;text;text2" (text2 optional).
inline Cue CueOf(const QString& fields) {
  const QStringList f = fields.split(QLatin1Char(';'));
  Cue c;
  c.Kezdes = f.value(0);
  c.Befejezes = f.value(1);
  c.Szoveg = f.value(2);
  c.Szoveg2 = f.value(3);
  return c;
}

inline void Fill(SubtitleDocument& doc, const QStringList& cues, TimingMode mode = TimingMode::Time,
                 bool second = false) {
  doc.Reset();
  doc.setTimingMode(mode);
  for (const QString& fields : cues) {
    const Cue c = CueOf(fields);
    const int row = doc.AppendCue(c.Kezdes, c.Befejezes, c.Szoveg);
    doc.cds.SetLogging(false);
    doc.cds.Set(row, Field::Szoveg2, c.Szoveg2);
    doc.cds.SetLogging(true);
  }
  doc.cds.MergeChangeLog();
  doc.secondLoaded = second;
  doc.setCurrentRow(1);
}

// The table in the same notation, for comparing whole tables at once.
inline QStringList Rows(const SubtitleDocument& doc) {
  QStringList out;
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const Cue& c = doc.cds.Row(r);
    out << c.Kezdes + QLatin1Char(';') + c.Befejezes + QLatin1Char(';') + c.Szoveg + QLatin1Char(';') + c.Szoveg2;
  }
  return out;
}

inline QStringList Normalised(const QStringList& specs) {
  QStringList out;
  for (const QString& s : specs) {
    const Cue c = CueOf(s);
    out << c.Kezdes + QLatin1Char(';') + c.Befejezes + QLatin1Char(';') + c.Szoveg + QLatin1Char(';') + c.Szoveg2;
  }
  return out;
}

// The show/hide list must mirror every row and the durations must match the times.
inline bool ShowHideMatches(const SubtitleDocument& doc, QString* why) {
  if (doc.showHide.Size() != doc.rowCount() + 1) {
    *why = QStringLiteral("size %1 for %2 rows").arg(doc.showHide.Size()).arg(doc.rowCount());
    return false;
  }
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const Cue& c = doc.cds.Row(r);
    const RowNumbers n = RowTimesAsNumbers(c.Kezdes, c.Befejezes, doc.timingMode());
    if (doc.showHide.At(r).Showstr() != n.show || doc.showHide.At(r).Hidestr() != n.hide) {
      *why = QStringLiteral("entry %1").arg(r);
      return false;
    }
  }
  return true;
}

#define CHECK_SHOWHIDE(doc)                                   \
  do {                                                        \
    QString why_;                                             \
    QVERIFY2(tivra::test::ShowHideMatches(doc, &why_), qPrintable(why_)); \
  } while (false)

}  // namespace tivra::test
