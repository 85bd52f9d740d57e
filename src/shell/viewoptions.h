#pragma once
// The view switches of the main window (menu "Nézet"): see tfelirat_view.cpp.
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSet>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QTimer;
class QWidget;

namespace tivra {

class TFelirat;

class ViewOptions : public QObject {
  Q_OBJECT
 public:
  explicit ViewOptions(TFelirat& w);
  TFelirat& w;
  QLabel* ido = nullptr;     // the clock
  QTimer* Timer1 = nullptr;  // the clock's tick, 100 ms
  QTimer* Tsplit = nullptr;  // shows a strip about 300 ms after the mouse reached it
  QTimer* Tcsikok = nullptr; // hides the strips about five seconds after the mouse left
  int startupMargin = 8;
  QToolButton* BPMbalra = nullptr;  // the pop-up form of the text-box switches
  QPushButton* Bc = nullptr;        // "C": empties the text box (MI2gomb)

  QAction* Item(const char* name) const;
  void SetToolbar(bool on);
  void SetStyleBar(bool on);
  void GrowGridFont(int points);
  void SetClock(bool on);
  void Timer1Timer();
  void SetStripsHide(bool on);
  // The mouse is over `area` ("Sfilm" and "SFilmGrid" are the strips); `strip` is the strip
  // itself when the area is one.
  void ShowStrip(const QString& area, QWidget* strip = nullptr);
  void TsplitTimer();
  void TcsikokTimer();
  void SetColouredTabs(bool on);
  void SetSwitchButtons(bool popupForm);
  void SetExtraButtons(bool on);  // MI2gomb
  // Paints the resize strips of the main splitter by the option and follows the mouse over them.
  void WatchStrips();
  QList<QWidget*> Strips() const;
  int hideTicks() const { return hideTicks_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QColor HiddenStripColour() const;
  void PaintStrip(QWidget* strip, bool shown);
  int showTicks_ = 0;
  int hideTicks_ = 4;
  QString area_;
  QPointer<QWidget> areaStrip_;
  QSet<QWidget*> pending_;
};

ViewOptions* ViewOptionsOf(TFelirat& w);

}  // namespace tivra
