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
  // The restore ran quietly, so the grid and the text boxes still show the row from before the
  // pass: a deleted or changed row must not stay in the boxes, where the next keystroke would
  // store it over another cue.
  Q_EMIT w.document.currentRowChanged(w.document.currentRow());
  w.ShowCurrentCue();
  if (r.heading != 0) w.SetProblemHeading(r.heading, r.headingColon ? QStringLiteral(":") : QString());
  ShowBatchResult(r, w.messages());
  if (r.showList) w.pages->Show(QStringLiteral("TSlista"));
  w.racs->setFocus();
}

TextColumn ChosenTextColumn(TFelirat& w) {
  const QModelIndex cur = w.racs->currentIndex();
  return w.document.secondLoaded && cur.isValid() && cur.column() == GridModel::Szoveg2 ? TextColumn::Second
                                                                                           : TextColumn::Main;
}

}  // namespace tivra
