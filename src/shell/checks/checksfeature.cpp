/*
 * Creates the checks feature as a child of the window and hands the grid model its colour switches
 * and the window's InternalUpdate flag. It then installs the list page, the overlap page, the grid
 * colouring and the save-time overlap check, which share the feature's state.
 */
#include "shell/checks/checksfeature.h"

#include "checks/overlap.h"

#include <QListView>
#include <QTableView>

#include "shell/gridmodel.h"
#include "shell/pageregistry.h"
#include "shell/tfelirat.h"

namespace tivra {

ChecksFeature::ChecksFeature(TFelirat& w) : QObject(&w), window(w) { setObjectName(QStringLiteral("checksFeature")); }

ChecksFeature* ChecksFeatureOf(TFelirat& w) {
  // The lookup is by object name among direct children only, so it yields null until InstallChecks
  // has run.
  return w.findChild<ChecksFeature*>(QStringLiteral("checksFeature"), Qt::FindDirectChildrenOnly);
}

void ChecksFeature::ShowListPage() {
  window.pages->Show(QStringLiteral("TSlista"));
  window.LBhiba->setFocus();
}

void ChecksFeature::ShowRepairPanel(bool shown) {
  if (QWidget* panel = window.findChild<QWidget*>(QStringLiteral("Patfedesjav"))) panel->setVisible(shown);
}

void ChecksFeature::Repaint() {
  window.gridModel->RefreshColours();
}

void InstallChecks(TFelirat& w) {
  auto* f = new ChecksFeature(w);
  w.gridModel->SetColouring(&f->switches, &w.InternalUpdate);
  InstallListPage(*f);
  InstallOverlapPage(*f);
  InstallGridColouring(*f);
  InstallSaveTimeOverlapCheck();
}

}  // namespace tivra
