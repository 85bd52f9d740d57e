#pragma once
// The full-screen window: a black window covering the screen that takes the picture, the
// position bar and the button bar of the main window while it is shown, with its own subtitle
// lines. The control strip appears when the mouse nears the bottom or the picture is clicked.
#include <QIcon>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace tivra {

class SubtitleOverlay;
class VideoPanel;

class TFilmFull : public QWidget {
  Q_OBJECT
 public:
  explicit TFilmFull(VideoPanel* panel);

  SubtitleOverlay* overlay() const { return overlay_; }
  QWidget* Pff = nullptr;      // the black area holding the picture
  QWidget* Pbutton = nullptr;  // the control strip at the bottom

  void Enter();
  void Leave();
  void FitPicture();
  void PictureClicked();  // a single click on the picture: toggles the strip
  static int FontSizeForScreen(const QSize& screen);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FullTimerTick();
  // The bars take the colours of this window while they are in it, and get theirs back after.
  void TakeStripColours();
  void GiveStripColoursBack();

  VideoPanel* panel_;
  SubtitleOverlay* overlay_ = nullptr;
  QTimer FullTimer;
  int countdown_ = 3;
  QWidget* barHome_ = nullptr;
  int barHomeIndex_ = -1;
  int buttonsHomeIndex_ = -1;
  bool leaving_ = false;
  struct StripLook {
    QPointer<QWidget> widget;
    QPalette palette;
    bool ownPalette = false;
    bool autoFill = false;
    QIcon icon;  // a button's own icon, while the strip shows a white copy of it
  };
  std::vector<StripLook> stripLooks_;
};

}  // namespace tivra
