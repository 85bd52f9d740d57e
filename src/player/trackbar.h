#pragma once
// A slider that reports where it was clicked and where the mouse hovers, in slider units, using
// the 11-pixel margins of the groove at both ends (the position bar, the volume bar and the
// subtitle position bar).
#include <QSlider>

namespace tivra {

class TrackBar : public QSlider {
  Q_OBJECT
 public:
  explicit TrackBar(Qt::Orientation orientation, QWidget* parent = nullptr);
  // The value under a point of the widget.
  qint64 ValueAt(const QPoint& pos) const;

 Q_SIGNALS:
  void clickedAt(qint64 value);
  void hoveredAt(qint64 value, const QPoint& globalPos);
  void released();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool dragging_ = false;
};

}  // namespace tivra
