#pragma once
// A current-cue time box (kezdes, kulonbseg, befejezes): masked in time mode, at most six digits
// in frame mode. Which keys pass, what the arrows do and where a click puts the caret are decided
// by the rules in model/timeboxes.h; this class only applies them.
#include <QLineEdit>

#include "model/timeboxes.h"

namespace tivra {

class TimeLineEdit : public QLineEdit {
  Q_OBJECT
 public:
  TimeLineEdit(TimeBox box, const QString& name, QWidget* parent = nullptr);

  TimeBox box() const { return box_; }
  TimingMode mode() const { return mode_; }
  void SetMode(TimingMode mode);  // mask and length of the mode; the caller sets the text

  // The box's text as the rules see it: the mask's blanks appear as "_".
  QString BoxText() const;
  // Shows a text; a negative duration is shown without the mask, which cannot hold a sign.
  void SetBoxText(const QString& text);
  void SetAlarm(bool red);  // the duration box turns red on a zero or negative duration

 Q_SIGNALS:
  void focusEndBoxRequested();
  void focusGridRequested();
  void left();  // focus went elsewhere

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ApplyMask(bool masked);

  TimeBox box_;
  TimingMode mode_ = TimingMode::Time;
  bool red_ = false;
};

}  // namespace tivra
