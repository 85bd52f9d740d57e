#pragma once
// The keys the time and frame-number boxes of the timing tools take: in frame mode only digits
// and Backspace, in time mode a 6-9 typed before the tens of the minutes or the seconds becomes
// a 5 (there is no 60th minute), and Enter may move the focus on.
#include <QObject>
#include <QPointer>
#include <functional>

#include "model/timecode.h"

class QLineEdit;
class QSpinBox;
class QWidget;

namespace tivra {

struct TimeKeyRules {
  std::function<TimingMode()> mode;  // the box follows the document's timing mode
  QPointer<QWidget> enterTarget;     // Enter moves the focus here (null: Enter is the box's own)
  bool backspaceKeepsOne = false;    // frame mode: Backspace only while two or more characters remain
};

// Installs the key filter on a time box.
void InstallTimeKeys(QLineEdit* box, TimeKeyRules rules);
// The row-number box: digits and Backspace (not on the last character), Enter moves on.
void InstallRowNumberKeys(QSpinBox* box, QWidget* enterTarget);

}  // namespace tivra
