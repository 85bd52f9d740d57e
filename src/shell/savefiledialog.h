#pragma once
// The save browser as a file dialog: asks for the target of a save or an export, with the
// encoding box CBchar2 beside the name, and asks before replacing an existing file.
#include <functional>

#include "formats/saving.h"

class QWidget;

namespace tivra {

class FileDialogSaveBrowser : public SaveBrowser {
 public:
  // startFolder gives the folder the dialog opens in (the current subtitle's folder).
  FileDialogSaveBrowser(QWidget* parent, Messages* messages, std::function<QString()> startFolder = {});
  std::optional<SaveBrowserAnswer> AskSaveTarget(const SaveBrowserRequest& request) override;

  // "Feliratok (*.srt)|*.srt|Minden file (*.*)|*.*" -> {"Feliratok (*.srt)", "Minden file (*.*)"}
  static QStringList QtNameFilters(const QString& filter);
  // The typed name with the extension appended unless it already ends with it.
  static QString WithExtension(const QString& path, const QString& extension);

 private:
  QWidget* parent_;
  Messages* messages_;
  std::function<QString()> startFolder_;
};

}  // namespace tivra
