#pragma once
// The online subtitle search of the loaded video (TDownloadSub "Elérhető online felirat") with its
// language choice (TSelectLang "Alapértelmezett felirat nyelv"), reached from the video menu's and
// the video pop-up's "Felirat letöltése".
#include <QDialog>
#include <QList>

#include "model/settingsfile.h"
#include "tools/onlinesubtitles.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tivra {

class TFelirat;

class TSelectLang : public QDialog {
  Q_OBJECT
 public:
  // `settings`: the personal settings whose own colours the dialog takes when shown.
  TSelectLang(QWidget* parent, const PersonalSettings& settings);

  // Fills the chosen grid from `languages`; after the dialog closes, Chosen() gives them back.
  void Fill(const QList<OnlineLanguage>& languages);
  QList<OnlineLanguage> Chosen() const;
  bool TablePartShown() const;

  QTableWidget* SGlang;    // the chosen languages: row number, code, name
  QTableWidget* SGselect;  // the whole table
  QWidget* Ptable;         // the table part
  QWidget* Pbuttons;       // the button panel under the chosen grid
  QWidget* Ptablebuttons;  // the table part's button panel
  QLabel* Lselect;         // the table part's caption
  QPushButton* Baddlang;
  QPushButton* Bremove;
  QPushButton* Bclose;
  QPushButton* Blangok;
  QPushButton* Bcancel;

 public Q_SLOTS:
  void reject() override;  // Escape: the table part first, then the dialog
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowTablePart(bool shown);
  void BlangokClick();
  void BremoveClick();
  void StoreChosen();
  const PersonalSettings& settings_;
  QList<OnlineLanguage> chosen_;
};

class TDownloadSub : public QDialog {
  Q_OBJECT
 public:
  explicit TDownloadSub(TFelirat& window);

  // The video to search for (hash and size as the player measured them).
  void SetVideo(const QString& path, const QString& hash, qint64 size);
  // Log-in, search, log-out and the result table. Showing the dialog runs it; afterwards it runs
  // again when the dialog is activated with a search pending (see RequestSearch).
  void Search();
  // Marks a new search and runs it once the dialog is the active window and no search or download
  // is under way.
  void RequestSearch();
  bool Busy() const { return busy_; }
  bool SearchPending() const { return searchPending_; }
  void BdownloadClick();
  void BlangClick();
  void CBClick();
  // Flips the Checked cell of `row`, as a click on it or Space on the current row does.
  void ToggleChecked(int row);

  QList<OnlineSubtitle> Rows() const;  // the table as the Checked column shows it
  int CheckedCount() const;

  QLabel* Llang;  // the two edit labels that take the own colours
  QLabel* Ldir;
  QLineEdit* Elang;
  QPushButton* Blang;
  QLineEdit* Eserver;
  QLabel* Lunencrypted;
  QTableWidget* GridSub;
  QCheckBox* CB;
  QWidget* Pbottom;  // folder, gauge and download button
  QLineEdit* Edir;
  QPushButton* Button1;
  QProgressBar* Gauge1;
  QPushButton* Bdownload;
  TSelectLang* selectLang;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class BusyScope;
  void RunPendingSearch();
  void FillGrid(const QList<OnlineSubtitle>& rows);
  void ServerEdited();
  OnlineEndpoint endpoint_;
  TFelirat& w_;
  QString video_;
  QString hash_;
  qint64 size_ = 0;
  QList<OnlineSubtitle> rows_;
  bool busy_ = false;           // a search or a download is under way (they run local event loops)
  bool searchPending_ = false;  // the next activation searches
};

// Adds MIdownloadSUB to the video menu and the video pop-up and creates both windows.
void InstallOnlineSubtitles(TFelirat& window);

}  // namespace tivra
