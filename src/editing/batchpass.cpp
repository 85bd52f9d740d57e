/*
 * Provides the shared frames for batch text passes. RunCueRule applies a text rule to one column
 * of every row under a FreezeScope, advancing the progress gauge per row. It stores and optionally
 * logs each changed text, then enables saving. RunDeleteRule asks a decision callback about each
 * row, collects the rows to delete and deletes them in one call. ShowBatchResult puts a pass's
 * message lines on the result dialog.
 */
#include "editing/batchpass.h"

#include "model/problemlines.h"
#include "model/texts.h"
#include "model/textnumbers.h"

namespace tivra {

QString BatchResult::HeadingText() const {
  if (heading == 0) return QString();
  // A heading number of 0 gives an empty text.
  return headingColon ? Tx(heading) + QLatin1Char(':') : Tx(heading);
}

BatchResult RunCueRule(SubtitleDocument& doc, TextColumn column, const TextRule& rule, LogKind log,
                       QStringList* list, Progress* progress) {
  BatchResult r;
  const Field field = column == TextColumn::Main ? Field::Szoveg : Field::Szoveg2;
  {
    FreezeScope freeze(doc.cds);
    const int n = doc.rowCount();
    ProgressStepper gauge(progress, n);
    for (int row = 1; row <= n; ++row) {
      const QString& before = doc.cds.Get(row, field);
      QString text = before;
      const int changes = rule(text);
      gauge.Advance(row);
      // A rule that reports changes but leaves the text equal is neither counted nor stored.
      if (changes == 0 || text == before) continue;
      r.count += changes;
      ++r.rows;
      if (log == LogKind::Change && list) LogTextChange(*list, row, before, text);
      // The main text is handed over by move; the second text is passed as it is.
      if (column == TextColumn::Main) doc.StoreCueText(row, std::move(text));
      else doc.StoreSecondText(row, text);
    }
  }
  r.changed = r.rows > 0;
  if (r.changed) doc.SetSaveEnabled(true);
  return r;
}

BatchResult RunDeleteRule(SubtitleDocument& doc, const RowDecision& decide, QStringList* list,
                          Progress* progress) {
  BatchResult r;
  std::vector<int> rows;
  QStringList scratch;
  QStringList& out = list ? *list : scratch;
  {
    FreezeScope freeze(doc.cds);
    const int n = doc.rowCount();
    ProgressStepper gauge(progress, n);
    for (int row = 1; row <= n; ++row) {
      // Numbered as the editor would see it after deleting the earlier rows one by one.
      if (decide(doc.cds.Row(row), row - int(rows.size()), out)) rows.push_back(row);
      gauge.Advance(row);
    }
    doc.DeleteRows(rows);
  }
  r.deleted = int(rows.size());
  r.count = r.deleted;
  r.changed = r.deleted > 0;
  // The show/hide list is rebuilt here only when nothing was deleted.
  if (!r.changed) doc.RebuildShowHideList();
  return r;
}

void ShowBatchResult(const BatchResult& result, Messages& messages) {
  if (result.message.isEmpty()) return;
  // At most the first three message lines are shown; missing ones come out empty.
  messages.ShowLines(MessageCaption(txt::kCaptionResult), MessageKind::Info, result.message.value(0),
                     result.message.value(1), result.message.value(2));
}

}  // namespace tivra
