#pragma once
// The grid racs as a view of the table cds. Rows are never copied: every cell is read from the
// table (or computed from the document) when the view asks for it. While a bulk pass holds the
// table frozen the model keeps answering with the row count it last announced and guards every
// index, because the pass ends with one reset.
#include <QAbstractTableModel>

#include "checks/colouring.h"
#include "model/document.h"

namespace tivra {

class GridModel : public QAbstractTableModel, public TableObserver {
  Q_OBJECT
 public:
  // Columns in their initial order.
  enum Column { Sorszam, Pause, Kezdes, Befejezes, Duration, Szoveg, Szoveg2, ColumnCount };
  static const char* FieldName(int column);   // "Sorszam", "Pause", ...
  static int InitialWidth(int column);        // 44, 47, 68, 68, 47, 520, 520
  static int TitleText(int column);           // interface text number of the title

  explicit GridModel(SubtitleDocument* document, QObject* parent = nullptr);
  ~GridModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // Cell text as the grid shows it; row is 1-based.
  QString CellText(int row, int column) const;
  // Repaints every cell (titles after a language switch, durations after a frame-rate change).
  void RefreshAll();

  // Cell backgrounds follow the colour rule with these switches; nothing is coloured while
  // `quiet` (the window's InternalUpdate) is set. Columns are matched by field, so a column the
  // user moved keeps its colour.
  void SetColouring(const ColourSwitches* switches, const bool* quiet);
  // Repaints the backgrounds after a switch changed.
  void RefreshColours();

  // TableObserver
  void BeginInsertRow(int row) override;
  void EndInsertRow() override;
  void BeginRemoveRow(int row) override;
  void EndRemoveRow() override;
  void RowChanged(int row) override;
  void BeginReset() override;
  void EndReset() override;

 private:
  SubtitleDocument* doc_;
  int rows_ = 0;  // the count the view was last told
  const ColourSwitches* switches_ = nullptr;
  const bool* quiet_ = nullptr;
};

}  // namespace tivra
