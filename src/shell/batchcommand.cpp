/*
 * Runs a batch operation with InternalUpdate held true and the grid position saved and restored,
 * then shows the current row again, sets the heading and shows the result. ChosenTextColumn picks
 * the second text only when it is loaded and the cursor is in its column.
 */
#include "shell/batchcommand.h"

#include <QScopedValueRollback>
#include <QTableView>

#include "shell/gridmodel.h"
#include "shell/pageregistry.h"
#include "shell/tfelirat.h"

namespace tivra {

void RunBatchCommand(TFelirat& w, const std::function<BatchResult()>& op) {
  BatchResult r;
  {
    const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
    w.SaveGridPosition();
    r = op();
    w.RestoreGridPosition();
  }
  ShowCurrentRowAgain(w);  // the restore ran quietly
  // A zero heading leaves the problem heading unchanged.
  if (r.heading != 0) w.SetProblemHeading(r.heading, r.headingColon ? QStringLiteral(":") : QString());
  ShowBatchResult(r, w.messages());
  if (r.showList) w.pages->Show(QStringLiteral("TSlista"));
  w.racs->setFocus();
}

void ShowCurrentRowAgain(TFelirat& w) {
  Q_EMIT w.document.currentRowChanged(w.document.currentRow());
  w.ShowCurrentCue();
}

TextColumn ChosenTextColumn(TFelirat& w) {
  const QModelIndex cur = w.racs->currentIndex();
  return w.document.secondLoaded && cur.isValid() && cur.column() == GridModel::Szoveg2 ? TextColumn::Second
                                                                                           : TextColumn::Main;
}

}  // namespace tivra
