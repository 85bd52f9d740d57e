/*
 * Holds one cue's text in a plain-text editor while the table stores it on one line with "|"
 * between lines. ToCueText and FromCueText convert between the two forms, and pastes are converted
 * on the way in. Ctrl plus arrow keys are turned into signals that the owner uses to step rows or
 * move into the grid.
 */
#include "shell/cuememo.h"

#include <QKeyEvent>
#include <QMimeData>

namespace tivra {

CueMemo::CueMemo(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(name);
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

// Carriage returns are dropped first, so "a\r\nb" becomes "a|b" and not "a||b". Paragraph and line
// separators count as breaks too.
QString CueMemo::ToCueText(QString text) {
  text.remove(QLatin1Char('\r'));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('|'));
  text.replace(QChar::LineSeparator, QLatin1Char('|'));
  text.replace(QLatin1Char('\n'), QLatin1Char('|'));
  return text;
}

// The copy is needed because replace works in place and the argument is const.
QString CueMemo::FromCueText(const QString& cueText) {
  QString t = cueText;
  return t.replace(QLatin1Char('|'), QLatin1Char('\n'));
}

QString CueMemo::CueText() const { return ToCueText(toPlainText()); }

void CueMemo::keyPressEvent(QKeyEvent* event) {
  // Modifiers must be exactly Control, so Ctrl+Shift+arrow falls through to normal editing.
  if (event->modifiers() == Qt::ControlModifier) {
    switch (event->key()) {
      case Qt::Key_Up:
        Q_EMIT rowStepRequested(-1);
        event->accept();
        return;
      case Qt::Key_Down:
        Q_EMIT rowStepRequested(1);
        event->accept();
        return;
      case Qt::Key_Right:
        // The jump depends on the object name, so it only works for memos created with the names
        // "szoveg" and "szoveg2".
        if (gridJumpRight_ && objectName() == QLatin1String("szoveg")) {
          Q_EMIT gridColumnRequested(4);
          event->accept();
          return;
        }
        break;
      case Qt::Key_Left:
        if (objectName() == QLatin1String("szoveg2")) {
          Q_EMIT gridColumnRequested(3);
          event->accept();
          return;
        }
        break;
      default:
        break;
    }
  }
  // Keys that are not handled, and arrow keys whose condition fails, get the editor's usual
  // behaviour.
  QPlainTextEdit::keyPressEvent(event);
}

// Every paste (keyboard, menu, drop) brings "|" as line breaks, the way the table stores them.
void CueMemo::insertFromMimeData(const QMimeData* source) {
  // Non-text data falls back to the base class.
  if (!source || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  insertPlainText(FromCueText(source->text()));
}

}  // namespace tivra
