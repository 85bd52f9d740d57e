/*
 * A progress bar for whole percents 0 to 100. It stays hidden until Begin shows it at zero.
 * SetPercent clamps its value and repaints only on a change, and End hides the bar.
 */
#include "shell/progressgauge.h"

namespace tivra {

ProgressGauge::ProgressGauge(QWidget* parent) : QProgressBar(parent) {
  setObjectName(QStringLiteral("Fszazalek"));
  setRange(0, 100);
  setValue(0);
  setTextVisible(true);
  hide();
}

void ProgressGauge::Begin() {
  setValue(0);
  show();
  repaint();
}

void ProgressGauge::SetPercent(int percent) {
  const int v = qBound(0, percent, 100);
  if (v == value()) return;
  setValue(v);
  repaint();
}

void ProgressGauge::End() { hide(); }

}  // namespace tivra
