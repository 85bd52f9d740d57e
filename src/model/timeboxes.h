#pragma once
// The rules behind the three current-cue boxes (start, duration, end) and every other time entry
// box: which typed keys pass, what the arrow keys do, where a click leaves the caret, what a change
// stores, and how the boxes are set up for each timing mode. The window only applies the answers.
#include <QChar>
#include <QList>
#include <QString>

#include "model/subtitletable.h"
#include "model/timecode.h"

namespace tivra {

enum class TimeBox { Kezdes, Kulonbseg, Befejezes };

// Key characters the filter distinguishes; any other character is taken as typed.
inline constexpr char16_t kEnterKey = u'\r';
inline constexpr char16_t kBackspaceKey = u'\b';

struct KeyDecision {
  enum Action { Accept, Refuse, FocusBefejezes, FocusGrid };
  Action action = Accept;
  QChar key;  // the character to insert when accepted (a 6-9 may have become "5")
};

// Filter of a typed character. `caret` is the 0-based caret position before the key.
KeyDecision TimeBoxKey(TimingMode mode, TimeBox box, const QString& text, int caret, QChar key);

// Up/Down in a time-mode box: the new text, or an empty string when the key changes nothing.
QString TimeBoxArrowStep(const QString& text, int caret, bool up);
// Place value in ms of the digit after a 0-based caret position (0 when the position steps nothing).
qint64 TimeBoxStepAt(int caret);

// Where a mouse click in a time-mode box leaves the caret: never just before a separator.
int TimeBoxClickCaret(int caret);

// What a change of one box stores into the current row.
struct TimeBoxStore {
  bool store = false;     // false: the change is ignored
  Field field = Field::Kezdes;
  QString value;          // new value of `field`
  bool setEndBox = false; // the end box must show `value` (a duration change moved the end)
};
TimeBoxStore TimeBoxChanged(TimingMode mode, TimeBox box, const QString& boxText, const QString& rowStart,
                            const QString& endBoxText);

// Set-up of the time entry boxes for a mode: mask, length and starting text of every box.
struct TimeEditSetup {
  QString name;       // control name
  QString inputMask;  // empty in frame mode
  int maxLength = 12;
  QString text;
};
QList<TimeEditSetup> SetupTimeEdits(TimingMode mode);
int TimingModeItem(TimingMode mode);  // the beosztas item that matches the mode
bool SortByStartVisible(TimingMode mode);  // MIrendKezdIdo is shown in time mode only

// Captions that name a unit and so change with the mode: control name and the interface text
// numbers of its caption in time mode and in frame mode.
struct ModeCaption {
  const char* name;
  int timeText;
  int frameText;
};
const QList<ModeCaption>& ModeCaptions();
int ModeCaptionText(const ModeCaption& caption, TimingMode mode);

// The mask every time entry box uses in time mode ("_" marks an empty place).
inline const QString kTimeInputMask = QStringLiteral("00:00:00,000;_");
inline constexpr int kFrameMaxLength = 6;

}  // namespace tivra
