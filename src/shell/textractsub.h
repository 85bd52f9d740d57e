#pragma once
// Exporting subtitle tracks of Matroska files from the editor: the export window TExtractSub for
// a track of the loaded video (reached from the video pop-up's "Exportálás" items), and the
// Matroska track list of the file menu's "Felirat megnyitása MKV file-ból", which exports a track
// of any Matroska file and opens it. Both run mkvextract through TMkvExtractor and poll it every
// 500 ms.
#include <QDialog>
#include <QStringList>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTimer;

namespace tivra {

class TFelirat;
class TMkvExtractor;

// Whether mkvextract (and mkvmerge, which maps track numbers to its ids) can be run; without them
// the export items are hidden or refuse with "File nem található:".
bool MkvExtractionAvailable();

// Opens the export window modally for one subtitle track of `videoPath`, the video the player
// holds. `trackDescription` is the track's description as the stream menus keep it in their
// items' hints: "<track number>#<codec id>#<three-letter language>", e.g. "4#S_TEXT/UTF8#hun"
// (the track number counts from 1, as the media-information library's "ID" of a Matroska track;
// the language may be empty). Without the extractor it shows "File nem található:" instead.
void ShowExtractSub(TFelirat& window, const QString& videoPath, const QString& trackDescription);

// Adds `MIopenMKVsub` to the file menu (hidden without the extractor) and creates both windows.
void InstallMkvExtraction(TFelirat& window);

// The export window.
class TExtractSub : public QDialog {
  Q_OBJECT
 public:
  explicit TExtractSub(TFelirat& window);
  ~TExtractSub() override;

  // Fills the window for one track (everything of opening but showing it); false, after the
  // message, when the extractor is missing.
  bool Prepare(const QString& videoPath, const QString& trackDescription);

  QLabel* Ldirsub;
  QLineEdit* Edirsub;  // the output folder; its hint holds the track description
  QPushButton* Bdirsub;
  QPushButton* BExtract;
  QPushButton* BAbort;
  QPushButton* BPause;
  QPushButton* Bclose;
  QCheckBox* CBopen;
  QLabel* Lopen;
  QStatusBar* StatusBar1;
  QTimer* Timer1;

  TMkvExtractor* extractor() const { return extractor_.get(); }
  QString outputFile() const { return output_; }

 public Q_SLOTS:
  void reject() override;  // asks first while an export runs

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BExtractClick();
  void BPauseClick();
  void BAbortClick();
  void BdirsubClick();
  void Tick();

  TFelirat& w_;
  std::unique_ptr<TMkvExtractor> extractor_;
  QString videoPath_;
  QString description_;
  QString output_;
};

// The Matroska track list (the list mode of the movie-information window).
class TMkvTrackList : public QDialog {
  Q_OBJECT
 public:
  explicit TMkvTrackList(TFelirat& window);
  ~TMkvTrackList() override;

  // Lists the subtitle tracks of `mkvPath`; false, after the message, when there is none to open.
  bool Fill(const QString& mkvPath);

  QListWidget* LB;      // "Track N - ..." captions
  QStringList LBhidden; // the track descriptions, line by line beside LB
  QPushButton* Bopen;
  QPushButton* Bclose;
  QStatusBar* StatusBar1;
  QTimer* Timer1;

  TMkvExtractor* extractor() const { return extractor_.get(); }
  QString outputFile() const { return output_; }

 public Q_SLOTS:
  void reject() override;

 private:
  void BopenClick();
  void Tick();

  TFelirat& w_;
  std::unique_ptr<TMkvExtractor> extractor_;
  QString mkvFile_;
  QString output_;
};

}  // namespace tivra
