/*
 * A line edit for one cue time box that switches between a masked time form and an unmasked form
 * by timing mode and by sign. It hands each typed key, arrow step and click to TimeBoxKey,
 * TimeBoxArrowStep and TimeBoxClickCaret and applies their decision. Focus moves are only
 * requested through signals.
 */
#include "shell/timeedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tivra {

TimeLineEdit::TimeLineEdit(TimeBox box, const QString& name, QWidget* parent) : QLineEdit(parent), box_(box) {
  setObjectName(name);
  ApplyMask(true);
}

void TimeLineEdit::ApplyMask(bool masked) {
  if (masked) {
    if (inputMask() != kTimeInputMask) setInputMask(kTimeInputMask);
    setMaxLength(12);
  } else {
    if (!inputMask().isEmpty()) setInputMask(QString());
    // The unmasked time text may carry a leading minus, so it gets one character more than the
    // masked 12.
    setMaxLength(mode_ == TimingMode::Frame ? kFrameMaxLength : 13);
  }
}

void TimeLineEdit::SetMode(TimingMode mode) {
  mode_ = mode;
  ApplyMask(mode == TimingMode::Time);
}

QString TimeLineEdit::BoxText() const { return inputMask().isEmpty() ? text() : displayText(); }

void TimeLineEdit::SetBoxText(const QString& text) {
  // A leading minus drops the mask, and any other text in time mode brings it back; frame mode
  // leaves the mask alone.
  if (mode_ == TimingMode::Time) ApplyMask(!text.startsWith(QLatin1Char('-')));
  if (BoxText() != text) setText(text);
}

void TimeLineEdit::SetAlarm(bool red) {
  if (red == red_) return;
  red_ = red;
  QPalette p = palette();
  if (red) {
    p.setColor(QPalette::Base, QColor(221, 0, 0));  // the colour value 221
    p.setColor(QPalette::Text, Qt::white);
  } else {
    p = QPalette();
  }
  setPalette(p);
}

void TimeLineEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (mode_ == TimingMode::Time && plain && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    const int caret = cursorPosition();
    const QString next = TimeBoxArrowStep(BoxText(), caret, key == Qt::Key_Up);
    // An empty result means no step applies, yet the arrow is still swallowed. After a step the
    // caret goes back and its character is selected, so the next arrow acts on the same place.
    if (!next.isEmpty()) {
      SetBoxText(next);
      setCursorPosition(caret);
      setSelection(caret, 1);
    }
    event->accept();
    return;
  }
  // Only typed characters go through the filter; navigation and editing shortcuts stay.
  QChar ch;
  // Enter and Backspace reach the rules as the characters kEnterKey and kBackspaceKey. A key held
  // with Ctrl, Alt or Meta, or one without printable text, goes straight to QLineEdit.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) ch = QChar(kEnterKey);
  else if (key == Qt::Key_Backspace) ch = QChar(kBackspaceKey);
  else if (plain && !event->text().isEmpty() && event->text().at(0).isPrint()) ch = event->text().at(0);
  if (ch.isNull()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const KeyDecision d = TimeBoxKey(mode_, box_, BoxText(), cursorPosition(), ch);
  switch (d.action) {
    case KeyDecision::FocusBefejezes:
      event->accept();
      Q_EMIT focusEndBoxRequested();
      return;
    case KeyDecision::FocusGrid:
      event->accept();
      Q_EMIT focusGridRequested();
      return;
    case KeyDecision::Refuse:
      event->accept();
      return;
    case KeyDecision::Accept:
      // When the rules substitute a character, a new key event carrying it as text goes to
      // QLineEdit instead of the original.
      if (d.key != ch) {
        QKeyEvent replaced(event->type(), Qt::Key_5, event->modifiers(), QString(d.key));
        QLineEdit::keyPressEvent(&replaced);
      } else {
        QLineEdit::keyPressEvent(event);
      }
      return;
  }
}

void TimeLineEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (mode_ != TimingMode::Time || hasSelectedText()) return;
  const int caret = cursorPosition();
  // Only a plain click without a selection is adjusted, after QLineEdit has placed the caret.
  const int moved = TimeBoxClickCaret(caret);
  if (moved != caret) setCursorPosition(moved);
}

void TimeLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Switching to another window or opening a menu is not leaving the box.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) Q_EMIT left();
}

}  // namespace tivra
