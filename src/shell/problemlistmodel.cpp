#include "shell/problemlistmodel.h"

#include "model/document.h"

namespace tivra {

ProblemListModel::ProblemListModel(const SubtitleDocument* document, QObject* parent)
    : QAbstractListModel(parent), doc_(document), rows_(int(document->LBhiba.size())) {}

int ProblemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QString ProblemListModel::Line(int row) const {
  // The document may have changed its list before it told the view.
  return row >= 0 && row < doc_->LBhiba.size() ? doc_->LBhiba.at(row) : QString();
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) return QVariant();
  return Line(index.row());
}

void ProblemListModel::Sync() {
  const int now = int(doc_->LBhiba.size());
  if (now < rows_) {
    beginResetModel();
    rows_ = now;
    endResetModel();
    return;
  }
  // The lines already shown may have been replaced by others (a list cleared and filled again):
  // they are read afresh when painted.
  if (rows_ > 0) Q_EMIT dataChanged(index(0), index(rows_ - 1));
  if (now > rows_) {
    beginInsertRows(QModelIndex(), rows_, now - 1);
    rows_ = now;
    endInsertRows();
  }
}

}  // namespace tivra
