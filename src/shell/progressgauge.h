#pragma once
// The gauge Fszazalek: bulk passes show their progress here in hundredths of the rows. The pass
// runs on the interface thread, so every step repaints the bar at once.
#include <QProgressBar>

#include "model/interfaces.h"

namespace tivra {

class ProgressGauge : public QProgressBar, public Progress {
  Q_OBJECT
 public:
  explicit ProgressGauge(QWidget* parent = nullptr);
  void Begin() override;
  void SetPercent(int percent) override;
  void End() override;
};

}  // namespace tivra
