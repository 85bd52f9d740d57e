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
  QWidget* Palul = nullptr;        // the editor strip of the third view
  QPushButton* Btevek = nullptr;   // "TEVÉKENYSÉGEK" of the third view
  QAction* btevekItem = nullptr;   // its place on the tool bar
  MovableGroup charset, timeBase, fps, colouring;
  QWidget* colouringSwitches = nullptr;  // the two colouring switches with their counters
  int textPanelWidth = 340;
  // The text-box switches were buttons when the basic layout forced their pop-up form.
  bool buttonsBeforeBasic = false;
  // Window width minus the grid's width, measured once the window first stands in a layout.
  int fixedSideWidth = -1;
  QList<QWidget*> stripColumns;  // the columns of Palul: time boxes, main text, second text

  void Switch(WindowLayout layout);
  void OriginalWidth();   // MITivraEredeti
  void CentreWindow();    // MITivraKozep
  void ShowToolWindow();  // BtevekClick
  // After every switch and every resize while no switch is under way.
  void Relayout();
  // The lower strip of the translator layout grows to what its text panel needs (a second text
  // box came, or went) without a switch.
  void FitLowerStrip();

 Q_SIGNALS:
  void layoutSwitched(WindowLayout layout);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Arrange(WindowLayout target);
  void ArrangeTextPanel(bool strip);
  void ShareHeight(WindowLayout target);
  int LowerStripNeeds() const;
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
