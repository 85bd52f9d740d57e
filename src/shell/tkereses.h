#pragma once
// TKereses: the program's own file browser for opening subtitles, videos and Matroska files and
// for choosing where to save. The caller sets the request words, shows it modally, and reads the
// paths and the answer token afterwards; the logic lives in formats/browser.h.
#include <QColor>
#include <QDialog>
#include <functional>

#include "formats/bookmarks.h"
#include "formats/browser.h"
#include "formats/saving.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QAction;
class QPushButton;
class QToolButton;

namespace tivra {

class TKereses : public QDialog {
  Q_OBJECT
 public:
  TKereses(BrowserRequest& request, FilePaths& paths, Messages& messages, QWidget* parent = nullptr);

  // The timing mode of the subtitle, read at every activation (filters and extensions follow it).
  void setTimingMode(TimingMode mode) { timing_ = mode; }
  // The document whose file names and timing mode the window starts from at every showing.
  void setDocument(const SubtitleDocument* doc) { doc_ = doc; }
  // Where the message dialog is taken from at every showing (the main window may replace its
  // dialog); its answer token is the browser's result token.
  void setMessagesSource(std::function<Messages&()> source) { messagesSource_ = std::move(source); }
  Favourites& favourites() { return favourites_; }
  // The own background colour of the settings, taken at every showing; invalid = the platform's.
  void setOwnBackground(const QColor& colour) { ownBackground_ = colour; }

  QString currentFolder() const { return folder_; }
  // Goes to a folder; false (and nothing changes) when it cannot be listed.
  bool setFolder(const QString& folder);
  // Caption texts of the fixed controls in the current language.
  void ApplyLanguage();
  // The encoding chosen in the save modes ("ANSI", "Unicode", "UTF").
  QString chosenEncoding() const;
  // After a main load the hidden encoding box shows the file's encoding ("bigendian", which
  // cannot be written, selects "ANSI").
  void setLoadedEncoding(const QString& encoding);

 Q_SIGNALS:
  // Closed after a subtitle was chosen: the main window opens it now.
  void openSubtitleRequested();
  // A save target was chosen (the main window enables "Save as" again).
  void saveTargetChosen();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Activate();
  void RefreshDrives();
  void RefreshFolders();
  void RefreshFiles();
  void ApplyFilter(const QString& filter);
  void FileClicked(QListWidgetItem* item);
  void FolderClicked();
  void FolderActivated(QListWidgetItem* item);
  void OpenClicked();
  void OpenFilmClicked();
  void FpsClicked();
  void SaveClicked();
  void BackClicked();
  void FavouriteClicked(int slot);
  void AddFavourite(int slot);
  void DeleteFavourite(int slot);
  void RefreshFavourites();
  void UpdateSaveButton();
  QPushButton* VisibleVideoButton() const;

  BrowserRequest& request_;
  FilePaths& paths_;
  const SubtitleDocument* doc_ = nullptr;
  Messages* messages_;
  std::function<Messages&()> messagesSource_;
  Favourites favourites_;
  TimingMode timing_ = TimingMode::Time;
  QString mode_;  // the mode this showing started in
  QString folder_;
  QString chosenName_;
  QStringList patterns_;
  bool firstShow_ = true;
  QColor ownBackground_;

  QComboBox* DriveComboBox1;
  QLabel* Lfolder;
  QListWidget* DirectoryListBox1;
  QListWidget* Filelistbox;
  QComboBox* fcb;
  QLineEdit* enev;
  QLineEdit* ementesnev;
  QComboBox* CBchar2;
  QPushButton* Bmegnyitas;
  QPushButton* BmentesK;
  QPushButton* BopenFilm;
  QPushButton* Bfps;
  QPushButton* Bvissza;
  QToolButton* TBbm[3];
  QAction* MIdir[3];
  QAction* MIdeldir[3];
  QAction* MIbmdir[3];
};

// The save flow's way to the browser: shows it in save mode for one request and answers with the
// accepted path and encoding, or nothing when the user went back or closed it.
class TKeresesSaveBrowser : public SaveBrowser {
 public:
  TKeresesSaveBrowser(TKereses& window, BrowserRequest& request) : window_(window), request_(request) {}
  std::optional<SaveBrowserAnswer> AskSaveTarget(const SaveBrowserRequest& request) override;

 private:
  TKereses& window_;
  BrowserRequest& request_;
};

}  // namespace tivra
