/*
 * A slider that reports mouse positions as values instead of moving its own thumb. A left press
 * and drags with the left button emit clickedAt, every move emits hoveredAt, and a release emits
 * released.
 */
#include "player/trackbar.h"

#include <QMouseEvent>

#include "timing/videoposition.h"

namespace tivra {

TrackBar::TrackBar(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  // Tracking lets hoveredAt fire even when no button is held.
  setMouseTracking(true);
}

qint64 TrackBar::ValueAt(const QPoint& pos) const {
  if (orientation() == Qt::Horizontal) return BarPositionAtX(pos.x(), width(), minimum(), maximum());
  const qint64 v = BarPositionAtX(pos.y(), height(), minimum(), maximum());
  // A non-inverted vertical slider has its minimum at the bottom, so the value is mirrored.
  // Example: with a range of 0 to 100, 30 read from the top gives 70.
  return invertedAppearance() ? v : maximum() - (v - minimum());
}

void TrackBar::mousePressEvent(QMouseEvent* event) {
  // The base class never sees left presses, so it never moves the thumb by a page step.
  if (event->button() != Qt::LeftButton) return QSlider::mousePressEvent(event);
  // A click puts the thumb where the mouse is (not a page step), and the owner decides what that means.
  dragging_ = true;
  Q_EMIT clickedAt(ValueAt(event->position().toPoint()));
  event->accept();
}

void TrackBar::mouseMoveEvent(QMouseEvent* event) {
  const qint64 v = ValueAt(event->position().toPoint());
  if (dragging_ && (event->buttons() & Qt::LeftButton)) Q_EMIT clickedAt(v);
  Q_EMIT hoveredAt(v, event->globalPosition().toPoint());
  event->accept();
}

void TrackBar::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  Q_EMIT released();
  event->accept();
}

void TrackBar::leaveEvent(QEvent* event) {
  // Leaving ends the drag, so later moves emit only hoveredAt until a new press.
  dragging_ = false;
  QSlider::leaveEvent(event);
}

}  // namespace tivra
