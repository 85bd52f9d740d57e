#pragma once
// The window layouts of the main window: basic (MIEAlap), translator (MIEForditoi) and third view
// (MIE3nezet), chosen in the menu "Elrendezés" or by the personal settings at start-up.
#include <QBoxLayout>
#include <QObject>
#include <QPointer>

#include "shell/pageregistry.h"

class QAction;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolBar;

namespace tivra {

class TFelirat;

// The window's width (and minimum width) in a layout.
int LayoutWidth(WindowLayout layout, bool secondOpen);

// Controls taken off a tool bar into one group that moves between the bar and the panels of the
// layouts. Its home stays on the bar (empty while the group is elsewhere), so the bar keeps the
// group's place and the group's members keep their order.
struct MovableGroup {
  QWidget* group = nullptr;
  QWidget* home = nullptr;
  bool IsHome() const;
  void GoHome();
  // Appends the group to `layout`; a panel wants the members one under the other.
  void MoveTo(QBoxLayout* layout, QBoxLayout::Direction direction, int index = -1);
};
// Builds a group of `members` (the ones on `bar` leave it; a member the bar hid stays hidden).
// Its home takes the first member's place, or the end of `homeBar` when one is given.
MovableGroup TakeOffBar(QToolBar* bar, const QList<QWidget*>& members, const QString& name,
                        QToolBar* homeBar = nullptr);

class LayoutFeature : public QObject {
  Q_OBJECT
 public:
  explicit LayoutFeature(TFelirat& w);
  TFelirat& w;
  WindowLayout current = WindowLayout::Basic;
  bool switching = false;          // set while a layout is being built
  // Set while the start-up settings are applied and by "<kattints ide!>"; the next click in the
  // grid clears it. While set, a switch only shows the window: no re-layout, no focus to the grid.
  bool quietShow = false;
  // The upper area: the left page control and the video beside each other (the strip Sfilm
  // between them), the right panel at the right.
  QWidget* upperArea = nullptr;
  QSplitter* filmSplitter = nullptr;  // its handle is the strip Sfilm
  QWidget* videoHolder = nullptr;     // the video with the margins of a very wide third view
  QTabWidget* Pbal = nullptr;      // the left page control ("Intéző", "Lista", "Auto. mentés")
  QWidget* Pjobb = nullptr;        // the right panel: load buttons, character set, time base, FPS
  // The lower strip (the window's lowerPanel): the centred text panel of the basic layout, the
  // lower page control with the text panel on "F.tábla" left of the grid in the translator
  // layout, the editor strip across the top of the lower part in the third view.
  QWidget* Palul = nullptr;
  QWidget* editorRow = nullptr;    // translator: Palul and the grid side by side under the upper area
  QWidget* thirdStrip = nullptr;   // the third view's columns inside Palul
  QWidget* buttonRow = nullptr;    // the table buttons (and "C") in one row
  // The basic layout's spacer right of the text panel, and the splitter beside it that moves it.
  QWidget* leftFiller = nullptr;
  QWidget* stripHandle = nullptr;
  QWidget* rightSpacer = nullptr;
  QPushButton* Btevek = nullptr;   // "TEVÉKENYSÉGEK" of the third view
  QAction* btevekItem = nullptr;   // its place on the tool bar
  MovableGroup charset, timeBase, fps, colouring;
  QWidget* colouringSwitches = nullptr;  // the two colouring switches with their counters
  int textPanelWidth = 340;
  // The text-box switches were buttons when the basic layout forced their pop-up form.
  bool buttonsBeforeBasic = false;
  // Window width minus the width of the grid panel Pracs in the translator arrangement (the lower
  // strip beside the grid), fixed once the window is built.
  int fixedSideWidth = -1;
  QList<QWidget*> stripColumns;  // the third view's columns: time boxes, main text, second text

  void Switch(WindowLayout layout);
  void OriginalWidth();   // MITivraEredeti
  void CentreWindow();    // MITivraKozep
  void ShowToolWindow();  // BtevekClick
  // After every switch and every resize while no switch is under way.
  void Relayout();
  // A second subtitle opened or closed in the translator layout: the window takes that layout's
  // width and heights for it without a switch.
  void SecondSubtitleChanged();
  // The translator layout's lower strip as wide as its controls need (they follow the language).
  void FitStripWidth();
  // A loaded video's controls get their room beside the left pages in the wide layouts.
  void MakeRoomForVideo();
  // Where the text panel and the page control stand in the lower strip of a layout.
  void PlaceTextPanel(WindowLayout target);

 Q_SIGNALS:
  void layoutSwitched(WindowLayout layout);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Arrange(WindowLayout target);
  void ArrangeTextPanel(bool strip);
  void ShareHeight(WindowLayout target);
  QWidget* GridPanel() const;
  void ShareUpperWidth();
  int LeftPagesWidth(int area) const;
  void ShareTextColumns();
  void CentreTextPanel();
  int dragStartX = 0, dragStartSpacer = 0;
  void FitToScreen();
  void ApplySwitchForm(bool basic);
  void ApplyClock(bool basic);
  // Where the controls the editor strip borrowed stood, to put them back in order.
  struct Home {
    QPointer<QWidget> widget;
    QPointer<QBoxLayout> layout;
    int index = 0;
  };
  QList<Home> homes_;
};

LayoutFeature* LayoutFeatureOf(TFelirat& w);

}  // namespace tivra
