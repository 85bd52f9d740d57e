/*
 * Serves the grid's cells straight from the document's cue table. The column table gives each
 * column its field name, starting width and title text number. At construction the model becomes
 * the table's observer, so inserts, removals, edits and resets reach the view as Qt model
 * notifications. rows_ changes only inside those begin/end pairs, so the view and the model always
 * agree on the count. Backgrounds come from the colour rule, reading the switches and quiet flag
 * through the pointers SetColouring stored, on every paint.
 */
#include "shell/gridmodel.h"

#include <QBrush>
#include <QColor>

#include "model/texts.h"

namespace tivra {

namespace {

struct ColumnInfo {
  const char* field;
  int width;
  int title;
};

// Indexed by the Column enum, so the order must match it: kColumns[Szoveg] is {"Szoveg", 520,
// 554}.
constexpr ColumnInfo kColumns[GridModel::ColumnCount] = {
    {"Sorszam", 44, 549}, {"Pause", 47, 550},     {"Kezdes", 68, 551},  {"Befejezes", 68, 552},
    {"Duration", 47, 553}, {"Szoveg", 520, 554}, {"Szoveg2", 520, 555}};

// Same order as the Column enum, mapping each model column to the colour rule's column.
constexpr ColourColumn kColourColumns[GridModel::ColumnCount] = {
    ColourColumn::Sorszam,  ColourColumn::Pause,  ColourColumn::Kezdes, ColourColumn::Befejezes,
    ColourColumn::Duration, ColourColumn::Szoveg, ColourColumn::Szoveg2};

// When this is false, data returns no background without calling the colour rule.
bool AnySwitch(const ColourSwitches& s) {
  return s.overThreshold || s.overTwoLines || s.shortCues || s.readingMs > 0;
}

}  // namespace

// Out-of-range columns give an empty field name, width 0 and title 0.
const char* GridModel::FieldName(int column) {
  return (column >= 0 && column < ColumnCount) ? kColumns[column].field : "";
}
int GridModel::InitialWidth(int column) { return (column >= 0 && column < ColumnCount) ? kColumns[column].width : 0; }
int GridModel::TitleText(int column) { return (column >= 0 && column < ColumnCount) ? kColumns[column].title : 0; }

GridModel::GridModel(SubtitleDocument* document, QObject* parent)
    : QAbstractTableModel(parent), doc_(document), rows_(document->rowCount()) {
  doc_->cds.SetObserver(this);
}

// Clearing the observer keeps the table from calling into a destroyed model.
GridModel::~GridModel() { doc_->cds.SetObserver(nullptr); }

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString GridModel::CellText(int row, int column) const {
  // A frozen pass may have removed rows the view still believes in.
  if (row < 1 || row > doc_->rowCount()) return QString();
  const Cue& c = doc_->cds.Row(row);
  switch (column) {
    case Sorszam: return doc_->SorszamText(row);
    case Pause: return doc_->PauseText(row);
    case Kezdes: return c.Kezdes;
    case Befejezes: return c.Befejezes;
    case Duration: return c.Duration;
    case Szoveg: return c.Szoveg;
    case Szoveg2: return c.Szoveg2;
    default: return QString();
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return CellText(index.row() + 1, index.column());
    case Qt::BackgroundRole: {
      // No colour while switches are unset, all off, or the quiet flag is raised.
      if (!switches_ || !AnySwitch(*switches_) || (quiet_ && *quiet_)) return QVariant();
      const int row = index.row() + 1;
      if (row > doc_->rowCount() || index.column() >= ColumnCount) return QVariant();
      const std::optional<quint32> rgb = CellColour(*doc_, row, kColourColumns[index.column()], *switches_);
      if (!rgb) return QVariant();
      // The rule's value carries no alpha, so it is forced opaque: 0x00FF00 becomes 0xFF00FF00.
      return QBrush(QColor::fromRgb(QRgb(*rgb | 0xFF000000u)));
    }
    case Qt::TextAlignmentRole:
      if (index.column() == Szoveg || index.column() == Szoveg2) return int(Qt::AlignLeft | Qt::AlignVCenter);
      return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return QVariant();
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return QVariant();
  // The text columns are often wider than the view: their captions stand at the left, where
  // they are seen, as their texts do.
  if (role == Qt::TextAlignmentRole && (section == Szoveg || section == Szoveg2))
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return QVariant();
  return Tx(TitleText(section));
}

void GridModel::RefreshAll() {
  // With no rows, index(-1, ...) would be invalid, so only the headers are announced.
  if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, ColumnCount - 1));
  Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void GridModel::SetColouring(const ColourSwitches* switches, const bool* quiet) {
  switches_ = switches;
  quiet_ = quiet;
}

void GridModel::RefreshColours() {
  if (rows_ > 0) Q_EMIT dataChanged(index(0, 0), index(rows_ - 1, ColumnCount - 1), {Qt::BackgroundRole});
}

// Table rows are 1-based and view rows 0-based: inserting at row 3 begins an insert at view row 2.
void GridModel::BeginInsertRow(int row) { beginInsertRows(QModelIndex(), row - 1, row - 1); }
void GridModel::EndInsertRow() {
  // The count grows before endInsertRows, so the view's queries during that call already see the
  // new row.
  ++rows_;
  endInsertRows();
}
void GridModel::BeginRemoveRow(int row) { beginRemoveRows(QModelIndex(), row - 1, row - 1); }
void GridModel::EndRemoveRow() {
  --rows_;
  endRemoveRows();
}

void GridModel::RowChanged(int row) {
  if (row < 1 || row > rows_) return;
  // The pause of the next row is computed from this row's end.
  const int last = qMin(row + 1, rows_);
  Q_EMIT dataChanged(index(row - 1, 0), index(last - 1, ColumnCount - 1));
}

void GridModel::BeginReset() { beginResetModel(); }
void GridModel::EndReset() {
  // A reset takes the document's current count, which a frozen pass may have changed many times.
  rows_ = doc_->rowCount();
  endResetModel();
}

}  // namespace tivra
