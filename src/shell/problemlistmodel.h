#pragma once
// The problem list LBhiba as a view of the document's line list: nothing is copied, so a list of
// 100 000 lines shows at once; a change only tells the view how many lines there are now.
#include <QAbstractListModel>

namespace tivra {

class SubtitleDocument;

class ProblemListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit ProblemListModel(const SubtitleDocument* document, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Follows the document after its list changed: lines added at the end are inserted (the view
  // keeps its place), a shorter list resets the view.
  void Sync();
  QString Line(int row) const;  // 0-based

 private:
  const SubtitleDocument* doc_;
  int rows_ = 0;  // the count the view was last told
};

}  // namespace tivra
