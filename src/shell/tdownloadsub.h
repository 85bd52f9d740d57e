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
  explicit TSelectLang(QWidget* parent);

  // Fills the chosen grid from `languages`; after the dialog closes, Chosen() gives them back.
  void Fill(const QList<OnlineLanguage>& languages);
  QList<OnlineLanguage> Chosen() const;
  bool TablePartShown() const;

  QTableWidget* SGlang;    // the chosen languages: row number, code, name
  QTableWidget* SGselect;  // the whole table
  QWidget* Ptable;         // the table part
  QLabel* Lselect;
  QPushButton* Baddlang;
  QPushButton* Bremove;
  QPushButton* Bclose;
  QPushButton* Blangok;
  QPushButton* Bcancel;

 public Q_SLOTS:
  void reject() override;  // Escape: the table part first, then the dialog
  void done(int result) override;

 private:
  void ShowTablePart(bool shown);
  void BlangokClick();
  void BremoveClick();
  void StoreChosen();
  QList<OnlineLanguage> chosen_;
};

class TDownloadSub : public QDialog {
  Q_OBJECT
 public:
  explicit TDownloadSub(TFelirat& window);

  // The video to search for (hash and size as the player measured them).
  void SetVideo(const QString& path, const QString& hash, qint64 size);
  // Log-in, search, log-out and the result table (what each activation does).
  void Search();
  void BdownloadClick();
  void BlangClick();
  void CBClick();

  QList<OnlineSubtitle> Rows() const;  // the table, Checked as the check boxes show it
  int CheckedCount() const;

  QLineEdit* Elang;
  QPushButton* Blang;
  QLineEdit* Eserver;
  QLabel* Lunencrypted;
  QTableWidget* GridSub;
  QCheckBox* CB;
  QLineEdit* Edir;
  QPushButton* Button1;
  QProgressBar* Gauge1;
  QPushButton* Bdownload;
  TSelectLang* selectLang;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillGrid(const QList<OnlineSubtitle>& rows);
  void RowCheckChanged();
  void ServerEdited();
  OnlineEndpoint endpoint_;
  TFelirat& w_;
  QString video_;
  QString hash_;
  qint64 size_ = 0;
  QList<OnlineSubtitle> rows_;
  bool filling_ = false;
};

// Adds MIdownloadSUB to the video menu and the video pop-up and creates both windows.
void InstallOnlineSubtitles(TFelirat& window);

}  // namespace tivra
