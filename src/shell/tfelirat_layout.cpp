// The three window layouts of the main window (basic, translator, third view): where the tool
// pages, the side pages, the grid, the video, the right panel and the text boxes go, and the
// window's width and heights.
#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <cmath>

#include "player/videopanel.h"
#include "shell/cuememo.h"
#include "shell/layoutfeature.h"
#include "shell/pageregistry.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/viewoptions.h"

namespace tivra {

namespace {

constexpr int kTxBasic = 46, kTxTranslator = 47, kTxThird = 48;
constexpr int kTxOriginalWidth = 49, kTxCentre = 50;
constexpr int kTxActivities = 299;  // "TEVÉKENYSÉGEK"
constexpr int kTxOpenSubtitle = 24;
constexpr int kLeftPagesWidth = 195;
constexpr int kLeftPagesMinimum = 120;  // the strip Sfilm never squeezes the left pages below this
constexpr int kRightPanelTranslator = 161, kRightPanelThird = 203;
constexpr int kStripHeight = 90;        // the editor strip of the third view
constexpr int kLowerStripHeight = 144;  // the lower strip of the basic layout
constexpr int kStripWidthTranslator = 357;  // the lower strip along the left in the translator layout
constexpr int kLayoutWidthBasic = 688;      // the basic layout's width that the strip's splitter needs
constexpr int kOthersWidth = 388;
// The layout widths of a current desktop (the wider of the two rows of each layout).
constexpr int kWidthBasic = 696, kWidthTranslator = 918, kWidthTranslatorSecond = 1068, kWidthThird = 1026;
// Heights the window keeps below the upper area (outer window height minus these).
constexpr int kBelowTranslator = 330, kBelowTranslatorSecond = 421, kBelowThird = 390;
// The grid keeps at least a few rows when the upper area takes its share.
constexpr int kGridMinimum = 80;
// What a window manager usually adds above (title bar) and below (border) a window.
constexpr int kTitleBarRoom = 32, kBorderRoom = 4;

const char* ItemName(WindowLayout l) {
  switch (l) {
    case WindowLayout::Basic: return "MIEAlap";
    case WindowLayout::Translator: return "MIEForditoi";
    case WindowLayout::ThirdView: return "MIE3nezet";
  }
  return "MIEAlap";
}

QAction* ActionFor(QToolBar* bar, QWidget* w) {
  for (QAction* a : bar->actions())
    if (bar->widgetForAction(a) == w) return a;
  return nullptr;
}

// The box layout under `root` that holds `w` directly.
QBoxLayout* LayoutHolding(QLayout* root, QWidget* w) {
  if (!root) return nullptr;
  if (root->indexOf(w) >= 0) return qobject_cast<QBoxLayout*>(root);
  for (int i = 0; i < root->count(); ++i)
    if (QBoxLayout* found = LayoutHolding(root->itemAt(i)->layout(), w)) return found;
  return nullptr;
}

QWidget* Column(QBoxLayout::Direction direction, const char* name) {
  auto* c = new QWidget;
  c->setObjectName(QLatin1String(name));
  auto* l = new QBoxLayout(direction, c);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(2);
  return c;
}

}  // namespace

bool MovableGroup::IsHome() const { return group && home && group->parentWidget() == home; }

void MovableGroup::GoHome() {
  if (!group || !home || IsHome()) return;
  static_cast<QBoxLayout*>(group->layout())->setDirection(QBoxLayout::LeftToRight);
  home->layout()->addWidget(group);
  group->show();
}

void MovableGroup::MoveTo(QBoxLayout* layout, QBoxLayout::Direction direction, int index) {
  if (!group || !layout) return;
  static_cast<QBoxLayout*>(group->layout())->setDirection(direction);
  layout->removeWidget(group);
  layout->insertWidget(index, group);
  group->show();
}

MovableGroup TakeOffBar(QToolBar* bar, const QList<QWidget*>& members, const QString& name, QToolBar* homeBar) {
  MovableGroup g;
  g.home = new QWidget;
  g.home->setObjectName(name + QStringLiteral("Home"));
  auto* homeLayout = new QHBoxLayout(g.home);
  homeLayout->setContentsMargins(0, 0, 0, 0);
  g.group = new QWidget;
  g.group->setObjectName(name);
  auto* groupLayout = new QBoxLayout(QBoxLayout::LeftToRight, g.group);
  groupLayout->setContentsMargins(0, 0, 0, 0);
  groupLayout->setSpacing(4);
  QAction* first = nullptr;
  for (QWidget* m : members)
    if ((first = ActionFor(bar, m))) break;
  if (homeBar) homeBar->addWidget(g.home);
  else bar->insertWidget(first, g.home);
  for (QWidget* m : members) {
    if (!m) continue;
    bool shown = !m->isHidden();
    bool enabled = m->isEnabled();
    if (QAction* a = ActionFor(bar, m)) {
      // The bar hides what its action hides; the member keeps that state off the bar. A hidden
      // action also disabled its widget, which off the bar nothing would enable again.
      shown = a->isVisible();
      if (!shown) enabled = true;
      bar->removeAction(a);
    }
    groupLayout->addWidget(m);
    m->setVisible(shown);
    m->setEnabled(enabled);
  }
  homeLayout->addWidget(g.group);
  return g;
}

int LayoutWidth(WindowLayout layout, bool secondOpen) {
  switch (layout) {
    case WindowLayout::Basic: return kWidthBasic;
    case WindowLayout::Translator: return secondOpen ? kWidthTranslatorSecond : kWidthTranslator;
    case WindowLayout::ThirdView: return kWidthThird;
  }
  return kWidthBasic;
}

LayoutFeature* LayoutFeatureOf(TFelirat& w) {
  return w.findChild<LayoutFeature*>(QStringLiteral("layouts"), Qt::FindDirectChildrenOnly);
}

LayoutFeature::LayoutFeature(TFelirat& window) : QObject(&window), w(window) { setObjectName(QStringLiteral("layouts")); }

void LayoutFeature::CentreWindow() {
  const QScreen* screen = w.screen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  w.move(avail.x() + qMax(0, (avail.width() - w.frameGeometry().width()) / 2), w.y());
}

void LayoutFeature::OriginalWidth() {
  const QScreen* screen = w.screen();
  if (screen && screen->size() == QSize(800, 600)) return;
  w.showNormal();
  w.resize(LayoutWidth(current, w.document.secondLoaded), w.height());
}

void LayoutFeature::Switch(WindowLayout target) {
  if (switching) return;
  // Between the translator layout and the third view the window passes through the basic
  // layout, without showing it, so that every control starts from one arrangement.
  if (target != WindowLayout::Basic && current != WindowLayout::Basic && current != target) {
    const QSignalBlocker quiet(this);
    Switch(WindowLayout::Basic);
  }
  const bool small = w.screenClass == QLatin1String("800x600");
  switching = true;
  const bool wasVisible = w.isVisible();
  // Moving the text panel between the layouts' holders takes the focus from its boxes.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  // Moving many widgets at once: one repaint at the end instead of one per move.
  w.setUpdatesEnabled(false);
  if (target != WindowLayout::Basic) w.pages->others()->hide();
  for (WindowLayout l : {WindowLayout::Basic, WindowLayout::Translator, WindowLayout::ThirdView}) {
    QAction* a = w.findChild<QAction*>(QLatin1String(ItemName(l)));
    if (!a) continue;
    a->setChecked(l == target);
    a->setEnabled(l != target);
  }
  current = target;

  // Width: the basic layout always takes its own; the others only grow (never on an 800 x 600
  // screen), and a window the user made wider keeps its width.
  const int width = LayoutWidth(target, w.document.secondLoaded);
  const bool maximised = w.isMaximized() || w.isFullScreen();
  if (target == WindowLayout::Basic) {
    w.setMinimumWidth(width);
    if (!maximised) w.resize(width, w.height());
  } else if (!small) {
    if (!maximised && w.width() < width) w.resize(width, w.height());
    if (w.document.secondLoaded && !maximised && w.height() < 600) w.setGeometry(w.x(), 30, w.width(), 700);
    w.setMinimumWidth(width);
  }
  CentreWindow();
  Arrange(target);
  FitToScreen();
  ShareHeight(target);
  CentreWindow();
  ShareTextColumns();
  w.setUpdatesEnabled(true);
  switching = false;
  if (target != WindowLayout::Basic) MakeRoomForVideo();
  if (signalsBlocked()) return;  // the inner step of a switch between the two wide layouts
  if (!quietShow) {
    Relayout();
    if (wasVisible && w.racs->isVisible()) w.racs->setFocus();
  } else if (focused && focused->isVisible() && w.isAncestorOf(focused)) {
    focused->setFocus();
  }
  Q_EMIT layoutSwitched(target);
}

QWidget* LayoutFeature::GridPanel() const {
  // The grid with its button column (Pracs), wherever the layout put it.
  return w.racs->parentWidget();
}

void LayoutFeature::Arrange(WindowLayout target) {
  const bool basic = target == WindowLayout::Basic;
  const bool third = target == WindowLayout::ThirdView;
  const bool translator = target == WindowLayout::Translator;
  QSplitter* s = w.mainSplitter;
  QWidget* grid = GridPanel();

  // Upper area: the left pages and the right panel only beside the video of the wide layouts.
  Pbal->setVisible(!basic);
  Pjobb->setVisible(!basic);
  Pjobb->setFixedWidth(third ? kRightPanelThird : kRightPanelTranslator);
  videoHolder->layout()->setContentsMargins(0, 0, 0, 0);

  // From the top. Basic: upper area, grid, Palul along the bottom. Translator: upper area, then
  // Palul along the left of the grid. Third view: upper area, Palul across, grid.
  s->insertWidget(0, upperArea);
  if (translator) {
    auto* row = static_cast<QBoxLayout*>(editorRow->layout());
    row->insertWidget(0, Palul);
    row->insertWidget(1, grid, 1);
    s->insertWidget(1, editorRow);
    s->setStretchFactor(1, 1);
  } else {
    s->insertWidget(1, third ? Palul : grid);
    s->insertWidget(2, third ? grid : Palul);
    s->setStretchFactor(s->indexOf(grid), 1);
    s->setStretchFactor(s->indexOf(Palul), 0);
  }
  editorRow->setVisible(translator);
  grid->show();
  Palul->show();
  ArrangeTextPanel(third);
  PlaceTextPanel(target);

  // The boxes of the file: on the tool bar in the basic layout, in the right panel otherwise;
  // the colouring group only in the text panel (translator) or in the right panel (third view).
  auto* right = static_cast<QBoxLayout*>(Pjobb->layout());
  if (basic) {
    for (MovableGroup* g : {&charset, &timeBase, &fps, &colouring}) g->GoHome();
    static_cast<QBoxLayout*>(colouringSwitches->layout())->setDirection(QBoxLayout::LeftToRight);
    if (colouring.group) colouring.group->hide();
  } else {
    // Index 1 on: after the load buttons, before the clock and the stretch.
    const int at = right->indexOf(Pjobb->findChild<QWidget*>(QStringLiteral("Pjobbgombok"))) + 1;
    int next = at;
    for (MovableGroup* g : {&charset, &timeBase, &fps})
      if (g->group) g->MoveTo(right, QBoxLayout::LeftToRight, next++);
    // Upright in the narrow right panel; in the text panel the threshold beside the two switches,
    // above the table buttons.
    if (third) {
      colouring.MoveTo(right, QBoxLayout::TopToBottom, next);
    } else {
      auto* text = static_cast<QBoxLayout*>(w.textPanel->layout());
      colouring.MoveTo(text, QBoxLayout::LeftToRight, qMax(0, text->indexOf(buttonRow)));
    }
    static_cast<QBoxLayout*>(colouringSwitches->layout())->setDirection(QBoxLayout::TopToBottom);
  }
  // TBAlap: only the basic layout has it; its menu item goes with it.
  QAction* toolbarItem = w.findChild<QAction*>(QStringLiteral("MIToolbar"));
  w.toolBar->setVisible(basic && (!toolbarItem || toolbarItem->isChecked()));
  if (toolbarItem) toolbarItem->setVisible(basic);

  // Tool pages: in the tool window, or in the lower page control of the translator layout.
  btevekItem->setVisible(third);
  btevekItem->setEnabled(true);
  if (QAction* menu = w.MITevekenysegek->menuAction()) menu->setVisible(!translator);
  w.pages->Place(target);
  // The left pages open on "Intéző"; the lower page control on "F.tábla".
  if (!basic) w.pages->Select(QStringLiteral("TSintezo"));
  if (translator)
    if (QWidget* page = w.findChild<QWidget*>(QStringLiteral("TSsor"))) w.editTabs->setCurrentWidget(page);
  // Once they hold their pages, the left pages start at their own width whatever the window's
  // width did to them.
  if (!basic) ShareUpperWidth();

  // The upper area follows "Videó mutatása": the basic layout drops an empty one, the others
  // always show it.
  if (auto* panel = VideoPanelOf(w)) {
    const bool on = panel->showVideoAction()->isChecked();
    if (basic && !panel->player()->flags.Loaded && on) panel->ToggleVideoArea();
    if (!basic && !on) panel->ToggleVideoArea();
    if (!basic) panel->show();
    upperArea->setVisible(panel->showVideoAction()->isChecked());
  } else {
    upperArea->setVisible(!basic);
  }
  // The compact layout has no room for the table buttons: their commands stay in the menus and
  // on their keys.
  buttonRow->setVisible(!basic);
  ApplySwitchForm(basic);
  ApplyClock(basic);
  // The strips of the splitters are painted by the view switches: the splitter may have new ones.
  for (QSplitter* sp : {s, filmSplitter}) sp->setHandleWidth(third || !basic ? 5 : 4);
}

void LayoutFeature::ShareUpperWidth() {
  int all = 0;
  for (int size : filmSplitter->sizes()) all += size;
  // The splitter may not have heard of the window's new width yet.
  all = std::max({all, kLeftPagesWidth * 3, w.width() - Pjobb->width() - 8});
  const int left = LeftPagesWidth(all);
  filmSplitter->setSizes({left, all - left});
}

int LayoutFeature::LeftPagesWidth(int area) const {
  // Wider when the pages' controls need it (letters of the desktop's font are wider than the
  // 195 the arrangement was made for), up to a third of the area, so nothing on them is cut.
  return qMax(kLeftPagesWidth, qMin(Pbal->sizeHint().width(), area / 3));
}

void LayoutFeature::MakeRoomForVideo() {
  if (switching || current == WindowLayout::Basic || w.isMaximized() || w.isFullScreen()) return;
  // A loaded video brings its timing buttons: its controls may need more than the layout's
  // width leaves beside the left pages. The window grows, as far as the screen lets it, rather
  // than squeeze the left pages under their controls.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (QLayout* l = w.layout()) l->activate();
  const int needed = LeftPagesWidth(filmSplitter->width()) + filmSplitter->handleWidth() + videoHolder->minimumSizeHint().width();
  const int missing = needed - filmSplitter->width();
  // An 800 x 600 screen keeps the window as the start made it (maximised).
  if (missing > 0 && w.screenClass != QLatin1String("800x600")) {
    const QScreen* screen = w.screen();
    const int frame = w.frameGeometry().width() - w.width();
    const int room = screen ? screen->availableGeometry().width() - frame : w.width() + missing;
    w.resize(qMin(room, w.width() + missing), w.height());
    CentreWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* l = w.layout()) l->activate();
  }
  ShareUpperWidth();
}

void LayoutFeature::PlaceTextPanel(WindowLayout target) {
  auto* strip = static_cast<QBoxLayout*>(Palul->layout());
  QWidget* page = w.findChild<QWidget*>(QStringLiteral("TSsor"));
  const bool translator = target == WindowLayout::Translator;
  const bool basic = target == WindowLayout::Basic;
  if (translator && page) {
    // The text panel is the content of "F.tábla", as wide as the page lets it be.
    static_cast<QBoxLayout*>(page->layout())->insertWidget(0, w.textPanel);
    w.textPanel->setMaximumWidth(QWIDGETSIZE_MAX);
  } else {
    // Basic: right of the filler and left of the splitter and the spacer that centre it. The
    // third view lent its controls to the strip's columns: the empty panel waits there unseen.
    strip->insertWidget(strip->indexOf(leftFiller) + 1, w.textPanel);
    w.textPanel->setFixedWidth(textPanelWidth);
  }
  w.textPanel->setVisible(target != WindowLayout::ThirdView);
  w.editTabs->setVisible(translator);
  thirdStrip->setVisible(target == WindowLayout::ThirdView);
  leftFiller->setVisible(basic);
  rightSpacer->setVisible(basic);
  if (!basic) stripHandle->hide();
  if (translator) {
    Palul->setMinimumHeight(0);
    FitStripWidth();
  } else {
    Palul->setMinimumWidth(0);
    Palul->setMaximumWidth(QWIDGETSIZE_MAX);
    Palul->setMinimumHeight(basic ? kLowerStripHeight : kStripHeight);
  }
}

void LayoutFeature::FitStripWidth() {
  if (current != WindowLayout::Translator) return;
  // The designed 357 pixels, or what the table buttons' whole captions need in the desktop's
  // font (a push button lets its layout squeeze it below its caption).
  w.textPanel->setMinimumWidth(qMax(textPanelWidth, buttonRow->sizeHint().width()));
  Palul->setMinimumWidth(0);
  Palul->setMaximumWidth(QWIDGETSIZE_MAX);
  for (QWidget* x = w.textPanel; x && x != Palul->parentWidget(); x = x->parentWidget())
    if (x->layout()) x->layout()->invalidate();
  Palul->setFixedWidth(qMax(kStripWidthTranslator, Palul->minimumSizeHint().width()));
}

void LayoutFeature::ArrangeTextPanel(bool strip) {
  // The third view lays the text panel out across: the time boxes with the table buttons, then
  // the main text, then the second text, each in a column of its editor strip.
  auto* text = static_cast<QBoxLayout*>(w.textPanel->layout());
  QWidget* columns[3] = {stripColumns.value(0), stripColumns.value(1), stripColumns.value(2)};
  auto memoGroup = [this](bool second) {
    const QString suffix = second ? QStringLiteral("2") : QString();
    return QList<QWidget*>{w.findChild<QWidget*>(QStringLiteral("styleBar") + suffix),
                           second ? static_cast<QWidget*>(w.szoveg2) : static_cast<QWidget*>(w.szoveg),
                           second ? static_cast<QWidget*>(w.sordarab2) : static_cast<QWidget*>(w.sordarab)};
  };
  if (strip) {
    if (w.timeBoxes->parentWidget() == columns[0]) return;
    // Where each control came from, to put it back in the same order.
    homes_.clear();
    auto remember = [this](QWidget* x, QLayout* root) {
      if (QBoxLayout* l = x ? LayoutHolding(root, x) : nullptr) homes_.append({x, l, l->indexOf(x)});
    };
    remember(w.timeBoxes, text);
    for (bool second : {false, true})
      for (QWidget* x : memoGroup(second)) remember(x, text);
    remember(buttonRow, text);
    auto* first = static_cast<QBoxLayout*>(columns[0]->layout());
    first->insertWidget(0, w.timeBoxes);
    first->insertWidget(1, buttonRow);
    for (bool second : {false, true}) {
      QWidget* column = columns[second ? 2 : 1];
      for (QWidget* x : memoGroup(second))
        if (x) column->layout()->addWidget(x);
    }
    // The second text's column is there even while no second subtitle is open, but disabled.
    w.keepSecondBox = true;
    columns[2]->setEnabled(w.document.secondLoaded);
    w.szoveg2->setVisible(true);
    w.sordarab2->setVisible(true);
    return;
  }
  w.keepSecondBox = false;
  if (homes_.isEmpty()) return;
  std::stable_sort(homes_.begin(), homes_.end(), [](const Home& a, const Home& b) { return a.index < b.index; });
  for (const Home& h : std::as_const(homes_))
    if (h.widget && h.layout) h.layout->insertWidget(h.index, h.widget);
  homes_.clear();
  // Out of the third view the second text shows only with a second subtitle.
  w.szoveg2->setVisible(w.document.secondLoaded);
  w.sordarab2->setVisible(w.document.secondLoaded);
}

void LayoutFeature::FitToScreen() {
  // A low screen (1366 x 768) cannot take every minimum height of the wide layouts: the video
  // gives up height first, never below what its own controls need, then the window is as high
  // as the screen lets it be.
  const QScreen* screen = w.screen();
  if (!screen || w.isMaximized() || w.isFullScreen()) return;
  const QRect avail = screen->availableGeometry();
  // Room for a usual title bar and border even before the window manager framed the window.
  const int frame = qMax(w.frameGeometry().height() - w.height(), kTitleBarRoom + kBorderRoom);
  const int room = avail.height() - frame;
  w.centralWidget()->updateGeometry();
  if (QLayout* l = w.layout()) l->activate();
  w.YieldVideoHeight(room);
  if (w.height() > room) w.resize(w.width(), qMax(w.minimumHeight(), room));
  // The title bar above and the border below stay on the screen too.
  QRect g = w.geometry();
  if (g.bottom() + kBorderRoom > avail.bottom()) g.moveBottom(avail.bottom() - kBorderRoom);
  if (g.top() < avail.top() + frame - kBorderRoom) g.moveTop(avail.top() + frame - kBorderRoom);
  if (g != w.geometry()) w.setGeometry(g);
}

void LayoutFeature::ShareHeight(WindowLayout target) {
  QSplitter* s = w.mainSplitter;
  // The splitter hears of shown, hidden and moved children through posted events: let it know
  // them now, or it shares the heights again by its old picture after this.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (QLayout* l = w.layout()) l->activate();
  QList<int> sizes = s->sizes();
  int total = 0;
  for (int h : sizes) total += h;
  if (total <= 0) total = qMax(0, w.height() - 120);
  const int H = w.frameGeometry().height();
  int upper = 0;
  switch (target) {
    case WindowLayout::Basic: upper = int(std::lround(H / 4.0 - 1)); break;
    case WindowLayout::Translator:
      upper = H - (w.document.secondLoaded ? kBelowTranslatorSecond : kBelowTranslator);
      break;
    case WindowLayout::ThirdView: upper = H - kBelowThird; break;
  }
  const bool translator = target == WindowLayout::Translator;
  QWidget* grid = GridPanel();
  // The grid keeps a few rows and its button column; the strip never gets less than its text
  // panel needs. On a low screen the video yields instead.
  const int gridMinimum = qMax(kGridMinimum, grid->minimumSizeHint().height());
  const int strip = translator ? 0 : qMax(Palul->minimumHeight(), Palul->minimumSizeHint().height());
  const int below = translator ? qMax(gridMinimum, editorRow->minimumSizeHint().height()) : strip + gridMinimum;
  const int upperMinimum = upperArea->minimumSizeHint().height();
  upper = upperArea->isVisible() ? qMax(upperMinimum, qMin(upper, total - below)) : 0;
  for (int i = 0; i < s->count(); ++i) {
    QWidget* child = s->widget(i);
    if (child == upperArea) sizes[i] = upper;
    else if (child == Palul) sizes[i] = strip;
    else if (child == grid || child == editorRow) sizes[i] = child->isHidden() ? 0 : qMax(0, total - upper - strip);
    else sizes[i] = 0;
  }
  s->setSizes(sizes);
}

void LayoutFeature::SecondSubtitleChanged() {
  if (switching || current != WindowLayout::Translator) return;
  // The text boxes that just came or went tell their layouts through posted events.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // As a switch to the translator layout would: the window grows to the layout's width (never
  // shrinks, never on an 800 x 600 screen), a low window gets room for the second text.
  const bool maximised = w.isMaximized() || w.isFullScreen();
  if (w.screenClass != QLatin1String("800x600")) {
    const int width = LayoutWidth(current, w.document.secondLoaded);
    if (!maximised && w.width() < width) {
      w.resize(width, w.height());
      CentreWindow();
    }
    if (w.document.secondLoaded && !maximised && w.height() < 600) w.setGeometry(w.x(), 30, w.width(), 700);
    w.setMinimumWidth(width);
  }
  if (QLayout* l = w.layout()) l->activate();
  FitToScreen();
  ShareHeight(current);
  ShareTextColumns();
}

void LayoutFeature::ShareTextColumns() {
  // With a second subtitle the two text columns were shared out of the grid's earlier width.
  if (!w.document.secondLoaded) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (QLayout* l = w.layout()) l->activate();
  w.ShareTextColumns();
}

void LayoutFeature::ApplySwitchForm(bool basic) {
  // The basic layout has room only for the pop-up form of the text-box switches; the buttons
  // come back when the window leaves it.
  QAction* form = w.findChild<QAction*>(QStringLiteral("MIszoveggombok"));
  if (!form) return;
  if (basic) {
    if (!form->isChecked()) {
      buttonsBeforeBasic = true;
      form->setChecked(true);
    }
    form->setVisible(false);
    return;
  }
  form->setVisible(true);
  if (buttonsBeforeBasic) {
    buttonsBeforeBasic = false;
    form->setChecked(false);
  }
}

void LayoutFeature::ApplyClock(bool basic) {
  QAction* clock = w.findChild<QAction*>(QStringLiteral("MIora"));
  if (clock) clock->setVisible(!basic);
  if (ViewOptions* v = ViewOptionsOf(w)) v->SetClock(clock && clock->isChecked());
}

void LayoutFeature::Relayout() {
  if (switching) return;
  const int width = w.width();
  if (current == WindowLayout::Basic) {
    CentreTextPanel();
    // The splitter beside the text panel, which moves it, only in a wide window.
    stripHandle->setVisible(width > kLayoutWidthBasic + fixedSideWidth / 2);
  }
  if (current == WindowLayout::ThirdView) {
    // The editor strip stands in the middle of a wide window.
    const int layoutWidth = LayoutWidth(current, w.document.secondLoaded);
    const int spacer = width > layoutWidth ? qMax(0, (width - (layoutWidth - 1)) / 2) : 0;
    thirdStrip->layout()->setContentsMargins(spacer, 0, 0, 0);
    // A very wide window puts margins around the video instead of a huge picture.
    int left = 0, right = 0;
    if (width > fixedSideWidth + 1406) {
      const int surplus = width - fixedSideWidth - 1400;
      right = surplus / 2;
      left = surplus - right;
    }
    videoHolder->layout()->setContentsMargins(left, 0, right, 0);
  }
  if (auto* video = VideoPanelOf(w); video && video->isVisible())
    video->VideoPozEsMeretBeallitas();
  w.update();
}

void LayoutFeature::CentreTextPanel() {
  // The spacer right of the text panel takes half the strip's free width: the panel stands in
  // the middle.
  const QMargins m = Palul->layout()->contentsMargins();
  const int free = Palul->width() - m.left() - m.right() - w.textPanel->width();
  rightSpacer->setFixedWidth(qMax(0, free / 2));
}

bool LayoutFeature::eventFilter(QObject* watched, QEvent* event) {
  // Only the types below are looked at: the others (the children removed while the window is
  // destroyed among them) must not touch the window.
  const QEvent::Type type = event->type();
  if (type == QEvent::Resize && !switching) {
    if (watched == &w) Relayout();
    // The window hears of its new size before the strip takes it: the strip's own size centres.
    if (watched == Palul && current == WindowLayout::Basic) CentreTextPanel();
  }
  if (type == QEvent::MouseButtonPress && watched == w.racs->viewport()) quietShow = false;
  if (watched == stripHandle && (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)) {
    // Dragging the splitter moves the text panel: the spacer right of it gives or takes.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      dragStartX = int(mouse->globalPosition().x());
      dragStartSpacer = rightSpacer->width();
      return true;
    }
    if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
      const QMargins m = Palul->layout()->contentsMargins();
      const int free = Palul->width() - m.left() - m.right() - w.textPanel->width() - stripHandle->width();
      const int moved = int(mouse->globalPosition().x()) - dragStartX;
      rightSpacer->setFixedWidth(qBound(0, dragStartSpacer - moved, qMax(0, free)));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void LayoutFeature::ShowToolWindow() {
  TOthers* others = w.pages->others();
  // Modal from this button only: the activity menu shows the same window as a stay-on-top one,
  // so the modality goes when the window closes.
  others->hide();
  others->setWindowModality(Qt::ApplicationModal);
  if (!others->property("tivraModalReset").toBool()) {
    others->setProperty("tivraModalReset", true);
    QObject::connect(others, &QDialog::finished, others, [others] { others->setWindowModality(Qt::NonModal); });
  }
  others->resize(kOthersWidth, others->height());
  if (const QScreen* screen = w.screen()) {
    const QRect avail = screen->availableGeometry();
    others->move(avail.x() + (avail.width() - others->frameGeometry().width()) / 2, others->y());
  }
  others->show();
  others->raise();
}

namespace {

// The upper area around the video panel the player put at the top of the splitter: the left
// page control, the strip Sfilm, the video, and the right panel Pjobb.
void BuildUpperArea(TFelirat& w, LayoutFeature* f) {
  f->upperArea = new QWidget;
  f->upperArea->setObjectName(QStringLiteral("Pfelso"));
  auto* row = new QHBoxLayout(f->upperArea);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);

  f->Pbal = new QTabWidget;
  f->Pbal->setObjectName(QStringLiteral("Pbal"));
  f->Pbal->setMinimumWidth(kLeftPagesMinimum);
  f->Pbal->hide();
  w.pages->SetLeft(f->Pbal);

  f->videoHolder = Column(QBoxLayout::LeftToRight, "PfilmTarto");
  if (auto* video = VideoPanelOf(w)) {
    f->videoHolder->layout()->addWidget(video);
    // The upper area follows "Videó mutatása".
    QObject::connect(video, &VideoPanel::videoAreaToggled, f->upperArea, &QWidget::setVisible);
    QObject::connect(video, &VideoPanel::videoLoaded, f, [f] {
      QMetaObject::invokeMethod(f, &LayoutFeature::MakeRoomForVideo, Qt::QueuedConnection);
    });
  }

  f->filmSplitter = new QSplitter(Qt::Horizontal);
  f->filmSplitter->setObjectName(QStringLiteral("PfelsoSplitter"));
  f->filmSplitter->setChildrenCollapsible(false);
  f->filmSplitter->addWidget(f->Pbal);
  f->filmSplitter->addWidget(f->videoHolder);
  f->filmSplitter->setStretchFactor(1, 1);
  f->filmSplitter->handle(1)->setObjectName(QStringLiteral("Sfilm"));
  row->addWidget(f->filmSplitter, 1);

  f->Pjobb = new QWidget;
  f->Pjobb->setObjectName(QStringLiteral("Pjobb"));
  f->Pjobb->setFixedWidth(kRightPanelTranslator);
  f->Pjobb->hide();
  auto* right = new QVBoxLayout(f->Pjobb);
  right->setContentsMargins(2, 2, 2, 2);
  right->setSpacing(4);
  // The load buttons: the subtitle's, and the video's "Videó betöltése" that the table page
  // held until now.
  auto* loads = Column(QBoxLayout::TopToBottom, "Pjobbgombok");
  auto commandNamed = [&w](const char* name) {
    // The video's commands belong to its panel's menu, which need not be among the window's children.
    QAction* a = w.findChild<QAction*>(QLatin1String(name));
    for (QAction* item : w.menuVideo->actions())
      if (!a && item->objectName() == QLatin1String(name)) a = item;
    return a;
  };
  auto follow = [](QPushButton* button, QAction* a) {
    button->setEnabled(a->isEnabled());
    QObject::connect(a, &QAction::changed, button, [button, a] { button->setEnabled(a->isEnabled()); });
  };
  if (QAction* open = commandNamed("MIMegnyit")) {
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("BFeliratbe"));
    BindText(button, kTxOpenSubtitle);
    follow(button, open);
    QObject::connect(button, &QPushButton::clicked, open, &QAction::trigger);
    loads->layout()->addWidget(button);
  }
  QAction* openVideo = commandNamed("MIFmegnyit");
  if (auto* button = w.findChild<QPushButton*>(QStringLiteral("BBFilmbe")); button && openVideo) {
    follow(button, openVideo);
    loads->layout()->addWidget(button);
  }
  right->addWidget(loads);
  right->addStretch(1);
  row->addWidget(f->Pjobb);

  // The first place of the splitter was the video's: the upper area takes it.
  w.mainSplitter->insertWidget(0, f->upperArea);
  w.mainSplitter->setStretchFactor(0, 2);
  f->upperArea->setVisible(f->videoHolder->layout()->count() > 0);
}

// The boxes the layouts move between the tool bar and the right panel, and the editor strip of
// the third view.
void BuildMovables(TFelirat& w, LayoutFeature* f) {
  auto named = [&w](const char* name) { return w.findChild<QWidget*>(QLatin1String(name)); };
  f->timeBase = TakeOffBar(w.toolBar, {named("Lbeosztas"), w.beosztas}, QStringLiteral("Pbeosztas"));
  f->fps = TakeOffBar(w.toolBar, {named("Lfps"), w.cbFps}, QStringLiteral("Pfps"));
  if (w.CBcharset) {
    // In the basic layout the character set keeps its place on the second row of the tool bar,
    // where the narrow window has room for it.
    f->charset = TakeOffBar(w.fileToolBar, {w.CBcharset}, QStringLiteral("Pcharset"));
  }
  // The colouring group: the threshold, then each colouring switch with its caption and counter,
  // one row each when the group stands upright in the right panel.
  const QList<QList<QWidget*>> rows{{w.SBkuszobszam, w.SEbetu},
                                    {named("cbtobb"), named("CBtobbL"), w.Lbetu},
                                    {named("CB3sor"), named("CB3sorL"), w.Lsor}};
  QList<QWidget*> rowWidgets;
  f->colouringSwitches = Column(QBoxLayout::LeftToRight, "PszinezesKapcsolok");
  int n = 0;
  for (const QList<QWidget*>& members : rows) {
    MovableGroup part = TakeOffBar(w.toolBar, members, QStringLiteral("Pszinezes%1").arg(++n));
    // Upright in the right panel the rows start at the left edge.
    static_cast<QBoxLayout*>(part.group->layout())->addStretch(1);
    // Each row is one piece of the group: its home leaves the bar.
    w.toolBar->removeAction(ActionFor(w.toolBar, part.home));
    part.group->setParent(nullptr);
    delete part.home;
    rowWidgets << part.group;
  }
  // The separators between the moved pieces would stand alone on the bar.
  for (QAction* a : w.toolBar->actions())
    if (a->isSeparator()) w.toolBar->removeAction(a);
  f->colouring.home = new QWidget;
  f->colouring.home->setObjectName(QStringLiteral("PszinezesHome"));
  (new QHBoxLayout(f->colouring.home))->setContentsMargins(0, 0, 0, 0);
  f->colouring.group = Column(QBoxLayout::LeftToRight, "Pszinezes");
  // The threshold, then the two switches (beside each other on the bar, under each other in the
  // panels).
  f->colouring.group->layout()->addWidget(rowWidgets.value(0));
  f->colouring.group->layout()->addWidget(f->colouringSwitches);
  for (QWidget* r : rowWidgets.mid(1)) f->colouringSwitches->layout()->addWidget(r);
  f->colouring.home->layout()->addWidget(f->colouring.group);
  w.toolBar->insertWidget(w.toolBar->actions().value(0), f->colouring.home);

  // The lower strip is the window's own lower panel (the page control and the text panel in it);
  // the layouts show what each of them needs. Basic: a filler, the text panel, the splitter and
  // the spacer that centre it.
  f->Palul = w.lowerPanel;
  auto* strip = static_cast<QBoxLayout*>(f->Palul->layout());
  // Only the spacer and the splitter stand between the text panel and the strip's edge.
  strip->setSpacing(0);
  f->leftFiller = new QWidget;
  f->leftFiller->setObjectName(QStringLiteral("PalulBal"));
  f->leftFiller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  strip->insertWidget(0, f->leftFiller);
  auto* handle = new QFrame;
  handle->setObjectName(QStringLiteral("SPalul"));
  handle->setFrameShape(QFrame::VLine);
  handle->setFrameShadow(QFrame::Sunken);
  handle->setFixedWidth(5);
  handle->setCursor(Qt::SplitHCursor);
  handle->installEventFilter(f);
  f->Palul->installEventFilter(f);
  handle->hide();
  f->stripHandle = handle;
  strip->addWidget(handle);
  f->rightSpacer = new QWidget;
  f->rightSpacer->setObjectName(QStringLiteral("PalulJobb"));
  f->rightSpacer->setFixedWidth(0);
  strip->addWidget(f->rightSpacer);

  // The third view's editor strip: the time boxes with the table buttons, the main text, the
  // second text.
  f->thirdStrip = Column(QBoxLayout::LeftToRight, "PalulSav");
  f->thirdStrip->hide();
  strip->addWidget(f->thirdStrip, 1);
  QWidget* first = Column(QBoxLayout::TopToBottom, "PalulIdok");
  static_cast<QBoxLayout*>(first->layout())->addStretch(1);
  for (QWidget* c : {first, Column(QBoxLayout::TopToBottom, "PalulSzoveg"), Column(QBoxLayout::TopToBottom, "PalulSzoveg2")}) {
    f->thirdStrip->layout()->addWidget(c);
    static_cast<QBoxLayout*>(f->thirdStrip->layout())->setStretchFactor(c, c == first ? 0 : 1);
    f->stripColumns.append(c);
  }

  // The table buttons' row leaves the table page for the bottom of the text panel, which is the
  // page's content in the translator layout.
  f->buttonRow = w.findChild<QWidget*>(QStringLiteral("PtablaGombok"));
  if (!f->buttonRow) {
    f->buttonRow = Column(QBoxLayout::LeftToRight, "PtablaGombok");
    f->buttonRow->layout()->setSpacing(-1);
  }
  w.textPanel->layout()->addWidget(f->buttonRow);
  f->buttonRow->hide();

  // Translator: the lower strip and the grid side by side under the upper area.
  f->editorRow = Column(QBoxLayout::LeftToRight, "Pszerkeszto");
  f->editorRow->hide();
  w.mainSplitter->addWidget(f->editorRow);
  f->fixedSideWidth = kStripWidthTranslator + f->editorRow->layout()->spacing();
}

}  // namespace

void InstallLayouts(TFelirat& w) {
  auto* f = new LayoutFeature(w);
  f->textPanelWidth = w.textPanel->width() > 0 ? w.textPanel->maximumWidth() : 340;
  // A cue text box scrolls: with a second one open under it in a low window both may come down
  // to two lines, so that the time boxes above them keep their room.
  for (CueMemo* memo : {w.szoveg, w.szoveg2})
    memo->setMinimumHeight(2 * memo->fontMetrics().lineSpacing() + 2 * memo->frameWidth() + 8);
  BuildUpperArea(w, f);
  BuildMovables(w, f);

  // "TEVÉKENYSÉGEK": the tool pages of the third view, in the tool window.
  f->Btevek = new QPushButton;
  f->Btevek->setObjectName(QStringLiteral("Btevek"));
  BindText(f->Btevek, kTxActivities);
  QObject::connect(f->Btevek, &QPushButton::clicked, f, &LayoutFeature::ShowToolWindow);
  // On a tool bar the widget's action decides whether it is seen.
  f->btevekItem = w.fileToolBar->addWidget(f->Btevek);
  f->btevekItem->setVisible(false);

  auto* group = new QActionGroup(f);
  const struct {
    WindowLayout layout;
    int caption;
  } items[] = {{WindowLayout::Basic, kTxBasic}, {WindowLayout::Translator, kTxTranslator},
               {WindowLayout::ThirdView, kTxThird}};
  for (const auto& item : items) {
    QAction* a = w.menuLayout->addAction(QString());
    a->setObjectName(QLatin1String(ItemName(item.layout)));
    a->setCheckable(true);
    group->addAction(a);
    BindText(a, item.caption);
    QObject::connect(a, &QAction::triggered, f, [f, l = item.layout] { f->Switch(l); });
  }
  w.menuLayout->addSeparator();
  QAction* original = w.menuLayout->addAction(QString(), f, &LayoutFeature::OriginalWidth);
  original->setObjectName(QStringLiteral("MITivraEredeti"));
  BindText(original, kTxOriginalWidth);
  QAction* centre = w.menuLayout->addAction(QString(), f, &LayoutFeature::CentreWindow);
  centre->setObjectName(QStringLiteral("MITivraKozep"));
  BindText(centre, kTxCentre);
  w.UpdateMenuVisibility();
  w.installEventFilter(f);
  w.racs->viewport()->installEventFilter(f);
  // The third view keeps the second text's column in place, enabled only with a second subtitle.
  QObject::connect(&w.document, &SubtitleDocument::secondStateChanged, f, [f, &w] {
    if (f->current == WindowLayout::ThirdView && f->stripColumns.size() >= 3)
      f->stripColumns[2]->setEnabled(w.document.secondLoaded);
    // The second text box shows after the flag changed: the layout makes room once it stands.
    QMetaObject::invokeMethod(f, &LayoutFeature::SecondSubtitleChanged, Qt::QueuedConnection);
  });
  // New captions may need a wider strip for the table buttons.
  QObject::connect(&w, &TFelirat::languageApplied, f,
                   [f] { QMetaObject::invokeMethod(f, &LayoutFeature::FitStripWidth, Qt::QueuedConnection); });

  // The window is built in the basic layout: only its item shows it; the window keeps the
  // placement the start-up gave it.
  for (QAction* a : group->actions()) {
    a->setChecked(a->objectName() == QLatin1String(ItemName(WindowLayout::Basic)));
    a->setEnabled(!a->isChecked());
  }
  f->PlaceTextPanel(WindowLayout::Basic);
  // The start-up settings choose the layout (position 7) after everything else is in place.
  QObject::connect(&w, &TFelirat::personalSettingsApplied, f, [f, &w](const PersonalSettings& s) {
    // The start-up settings only build the window; its first showing lays it out.
    f->quietShow = true;
    f->Switch(s.layout == 2 ? WindowLayout::Translator : s.layout == 3 ? WindowLayout::ThirdView : WindowLayout::Basic);
    // A remembered width comes after the layout and wins over the layout's own.
    if (s.windowWidth > 0) {
      const QScreen* screen = w.screen();
      const int room = screen ? screen->availableGeometry().width() : s.windowWidth;
      w.resize(qBound(w.minimumWidth(), s.windowWidth, qMax(w.minimumWidth(), room)), w.height());
      f->CentreWindow();
    }
    f->quietShow = false;
  });
}

}  // namespace tivra
