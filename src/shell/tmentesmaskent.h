#pragma once
// TMentesMaskent ("Mentés másként"): the list of export formats. A double click on a format asks
// for a file name in the save browser and writes the main subtitle in that format.
#include <QDialog>

#include "formats/exportcatalogue.h"
#include "formats/saving.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tivra {

class TMentesMaskent : public QDialog {
  Q_OBJECT
 public:
  TMentesMaskent(SubtitleDocument& doc, QWidget* parent = nullptr);

  // Messages, browser and the other services the export runs with.
  void SetSaveEnv(const SaveEnv& env) { env_ = env; }
  // The date written into headers that carry one (tests fix it).
  void SetExportOptions(const ExportOptions& options) { options_ = options; }

  // Exports into the selected format; nothing happens when no item is selected. The dialog
  // closes after a written export and stays open when the browser was closed without a name.
  void ListaDblClick();

  QLabel* LfoMM;
  QListWidget* Lista;
  QPushButton* Bmmv;

 Q_SIGNALS:
  // A catalogue file was written (the ordinary save reports through its own messages).
  void exported(const QString& formatName, const QString& path);

 private:
  SubtitleDocument& doc_;
  SaveEnv env_;
  ExportOptions options_;
};

}  // namespace tivra
