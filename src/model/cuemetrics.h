#pragma once
// Per-cue metrics: the visible text used for measuring, line lengths, marks, durations, pauses
// and the character-count label.
#include <QString>
#include <QStringView>

#include "model/timecode.h"

namespace tivra {

QString VisibleText(QString text);

struct LineLengths {
  int L[5] = {0, 0, 0, 0, 0};  // L1..L5; L[2] == -1 marks an empty third line that ends the text
  int dashes = 0;              // number of "-" characters, used by line breaking
};
LineLengths MeasureLines(const QString& text);

// Marks of one cue against the threshold: betu38 and sor3.
bool HasLongLine(const LineLengths& l, int threshold);
bool HasManyLines(const LineLengths& l);

// Duration text of a row; false when the row's values do not allow one (the old text stays).
bool DurationText(const QString& start, const QString& end, TimingMode mode, QString* out);

// The duration box: its text and whether it is shown red (zero or negative).
struct DurationBox {
  QString text;
  bool red = false;
};
DurationBox DurationBoxText(const QString& start, const QString& end, TimingMode mode);

// Text of one line or cue after removing markup, as the character count label measures it.
QString CountedText(const QString& text);
// "Karakterszám: 30+28=58 betű": label and unit words come from the text table.
QString CharacterCountLabel(const QString& cueText, const QString& labelWord, const QString& unitWord);

}  // namespace tivra
