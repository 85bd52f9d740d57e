/*
 * Event filters parented to the box they watch, so they are destroyed along with it. TimeKeyFilter
 * applies TimeKeyRules to a time line edit, and RowNumberFilter keeps a row-number spin box to
 * digits. Returning true swallows the key.
 */
#include "shell/timing/timekeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace tivra {

namespace {

bool IsEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Only typed characters are judged: navigation and editing keys without text (arrows, Tab, Home)
// keep their usual meaning.
bool TypesText(const QKeyEvent* k) {
  const QString t = k->text();
  return !t.isEmpty() && t.at(0).isPrint();
}

class TimeKeyFilter : public QObject {
 public:
  TimeKeyFilter(QLineEdit* box, TimeKeyRules rules) : QObject(box), box_(box), rules_(std::move(rules)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (IsEnter(k)) {
      // Without an Enter target, the key passes on to the box.
      if (!rules_.enterTarget) return false;
      rules_.enterTarget->setFocus();
      return true;
    }
    const TimingMode mode = rules_.mode ? rules_.mode() : TimingMode::Time;
    if (mode == TimingMode::Frame) {
      // In frame mode Backspace is refused only when backspaceKeepsOne asks for it and fewer than
      // two characters remain, so the last one stays. Typed non-digits are refused.
      if (k->key() == Qt::Key_Backspace) return rules_.backspaceKeepsOne && box_->text().size() < 2;
      return TypesText(k) && !k->text().at(0).isDigit();
    }
    const QString t = k->text();
    const int caret = box_->cursorPosition();
    // In time mode a typed 6 to 9 with the caret at 3 or 6 is replaced. A 5 is sent to the box,
    // passes this filter again because it is out of range, and is typed instead.
    if (t.size() == 1 && t.at(0) >= QLatin1Char('6') && t.at(0) <= QLatin1Char('9') && (caret == 3 || caret == 6)) {
      QKeyEvent five(QEvent::KeyPress, Qt::Key_5, k->modifiers(), QStringLiteral("5"));
      QCoreApplication::sendEvent(box_, &five);
      return true;
    }
    return false;
  }

 private:
  QLineEdit* box_;
  TimeKeyRules rules_;
};

class RowNumberFilter : public QObject {
 public:
  RowNumberFilter(QSpinBox* box, QWidget* enterTarget) : QObject(box), box_(box), enter_(enterTarget) {}

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (IsEnter(k)) {
      if (enter_) enter_->setFocus();
      return true;
    }
    // Refusing Backspace below two characters keeps the box from being emptied that way.
    if (k->key() == Qt::Key_Backspace) return box_->text().size() < 2;
    return TypesText(k) && !k->text().at(0).isDigit();
  }

 private:
  QSpinBox* box_;
  QPointer<QWidget> enter_;
};

}  // namespace

void InstallTimeKeys(QLineEdit* box, TimeKeyRules rules) { box->installEventFilter(new TimeKeyFilter(box, std::move(rules))); }

void InstallRowNumberKeys(QSpinBox* box, QWidget* enterTarget) {
  // The spin box sees the keys before it hands them to its own line edit.
  box->installEventFilter(new RowNumberFilter(box, enterTarget));
}

}  // namespace tivra
