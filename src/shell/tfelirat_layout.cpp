// The three window layouts of the main window (basic, translator, third view): where the tool
// pages, the side pages, the grid, the video and the text boxes go, and the window's width.
#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include "player/videopanel.h"
#include "shell/layoutfeature.h"
#include "shell/pageregistry.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {

constexpr int kTxBasic = 46, kTxTranslator = 47, kTxThird = 48;
constexpr int kTxOriginalWidth = 49, kTxCentre = 50;
constexpr int kTxActivities = 299;  // "TEVÉKENYSÉGEK"
constexpr int kLeftPagesWidth = 195;
constexpr int kOthersWidth = 388;
// The layout widths of a current desktop (the wider of the two rows of each layout).
constexpr int kWidthBasic = 696, kWidthTranslator = 918, kWidthTranslatorSecond = 1068, kWidthThird = 1026;

const char* ItemName(WindowLayout l) {
  switch (l) {
    case WindowLayout::Basic: return "MIEAlap";
    case WindowLayout::Translator: return "MIEForditoi";
    case WindowLayout::ThirdView: return "MIE3nezet";
  }
  return "MIEAlap";
}

}  // namespace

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
  const bool small = w.screenClass == QLatin1String("800x600");
  switching = true;
  const bool wasVisible = w.isVisible();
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

  // Arrangement. The video and the text panel change places in the third view, where the editor
  // strip runs across the top of the lower part.
  const bool basic = target == WindowLayout::Basic;
  const bool third = target == WindowLayout::ThirdView;
  Pbal->setVisible(!basic);
  QWidget* video = w.findChild<VideoPanel*>(QStringLiteral("Pfelso"));
  QSplitter* s = w.mainSplitter;
  // The grid stands in the splitter inside whatever holds it with its button column.
  QWidget* grid = w.racs;
  while (grid->parentWidget() && grid->parentWidget() != s) grid = grid->parentWidget();
  if (third) {
    // video, text strip, grid; below them only the left pages stay of the lower panel
    s->insertWidget(video ? 1 : 0, w.textPanel);
    s->insertWidget(s->indexOf(w.textPanel) + 1, grid);
    s->insertWidget(s->indexOf(grid) + 1, w.lowerPanel);
    w.editTabs->hide();
  } else {
    w.editTabs->show();
    s->insertWidget(video ? 1 : 0, grid);
    // Added again only when it left: a widget twice in one layout counts twice in its size.
    if (w.lowerPanel->layout()->indexOf(w.textPanel) < 0) w.lowerPanel->layout()->addWidget(w.textPanel);
    s->insertWidget(s->indexOf(grid) + 1, w.lowerPanel);
    w.lowerPanel->show();
  }
  s->setStretchFactor(s->indexOf(grid), 1);
  // Share the height again: the video a third, the editing strip what it needs, the grid the rest.
  {
    const QList<int> old = s->sizes();
    int total = 0;
    for (int h : old) total += h;
    QList<int> sizes;
    const int strip = third ? qMax(90, w.textPanel->minimumSizeHint().height()) : qMax(144, w.lowerPanel->minimumSizeHint().height());
    const int picture = video ? qMax(video->minimumSizeHint().height(), total / 3) : 0;
    for (int i = 0; i < s->count(); ++i) {
      QWidget* child = s->widget(i);
      if (child == video) sizes << picture;
      else if (child == w.textPanel || child == w.lowerPanel) sizes << strip;
      else sizes << qMax(0, total - picture - strip);
    }
    if (total > 0) s->setSizes(sizes);
  }
  w.textPanel->setMaximumWidth(third ? QWIDGETSIZE_MAX : textPanelWidth);
  w.textPanel->setMinimumWidth(third ? 0 : textPanelWidth);
  Btevek->setVisible(third);
  if (QAction* menu = w.MITevekenysegek->menuAction()) menu->setVisible(!(target == WindowLayout::Translator));
  w.pages->Place(target);
  // Every layout shows the grid's own page first.
  if (target == WindowLayout::Translator) w.pages->Select(QStringLiteral("TSintezo"));
  // The translator layout and the third view always show the upper area.
  if (!basic) {
    if (auto* panel = qobject_cast<VideoPanel*>(video); panel && !panel->videoAreaShown()) panel->ToggleVideoArea();
  }
  // The whole window stays on the screen.
  if (const QScreen* screen = w.screen(); screen && !maximised) {
    const QRect avail = screen->availableGeometry();
    const int frame = w.frameGeometry().height() - w.height();
    if (w.frameGeometry().height() > avail.height()) w.resize(w.width(), qMax(w.minimumHeight(), avail.height() - frame));
    if (w.frameGeometry().bottom() > avail.bottom()) w.move(w.x(), qMax(avail.top(), avail.bottom() - w.frameGeometry().height()));
  }
  CentreWindow();
  w.setUpdatesEnabled(true);
  switching = false;
  if (wasVisible) {
    w.racs->setFocus();
  }
  Q_EMIT layoutSwitched(target);
}

void LayoutFeature::ShowToolWindow() {
  TOthers* others = w.pages->others();
  others->resize(kOthersWidth, others->height());
  if (const QScreen* screen = w.screen()) {
    const QRect avail = screen->availableGeometry();
    others->move(avail.x() + (avail.width() - others->frameGeometry().width()) / 2, others->y());
  }
  others->show();
  others->raise();
}

void InstallLayouts(TFelirat& w) {
  auto* f = new LayoutFeature(w);
  f->textPanelWidth = w.textPanel->width() > 0 ? w.textPanel->maximumWidth() : 340;

  // The left page control of the translator layout and the third view, at the left of the lower
  // panel (a wrapper around the whole central area would keep stale minimum heights).
  f->Pbal = new QTabWidget;
  f->Pbal->setObjectName(QStringLiteral("Pbal"));
  f->Pbal->setFixedWidth(kLeftPagesWidth);
  f->Pbal->hide();
  static_cast<QBoxLayout*>(w.lowerPanel->layout())->insertWidget(0, f->Pbal);
  w.pages->SetLeft(f->Pbal);

  // "TEVÉKENYSÉGEK": the tool pages of the third view, in the tool window.
  f->Btevek = new QPushButton;
  f->Btevek->setObjectName(QStringLiteral("Btevek"));
  BindText(f->Btevek, kTxActivities);
  f->Btevek->hide();
  QObject::connect(f->Btevek, &QPushButton::clicked, f, &LayoutFeature::ShowToolWindow);
  w.fileToolBar->addWidget(f->Btevek);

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

  // The window is built in the basic layout: only its item shows it; the window keeps the
  // placement the start-up gave it.
  for (QAction* a : group->actions()) {
    a->setChecked(a->objectName() == QLatin1String(ItemName(WindowLayout::Basic)));
    a->setEnabled(!a->isChecked());
  }
  // The start-up settings choose the layout (position 7) after everything else is in place.
  QObject::connect(&w, &TFelirat::personalSettingsApplied, f, [f, &w](const PersonalSettings& s) {
    f->Switch(s.layout == 2 ? WindowLayout::Translator : s.layout == 3 ? WindowLayout::ThirdView : WindowLayout::Basic);
    // A remembered width comes after the layout and wins over the layout's own.
    if (s.windowWidth > 0) {
      const QScreen* screen = w.screen();
      const int room = screen ? screen->availableGeometry().width() : s.windowWidth;
      w.resize(qBound(w.minimumWidth(), s.windowWidth, qMax(w.minimumWidth(), room)), w.height());
      f->CentreWindow();
    }
  });
}

}  // namespace tivra
