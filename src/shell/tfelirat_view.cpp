// The view switches of the main window: tool bar, style bar, the grid's letter size, the clock,
// the self-hiding resize strips, coloured active tabs, the form of the text-box switches and
// multiple selection in the grid. None of them changes the subtitle.
#include <QAction>
#include <QBoxLayout>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QPushButton>
#include <QToolButton>

#include "shell/colours.h"
#include "shell/cuememo.h"
#include "shell/layoutfeature.h"
#include "shell/pageregistry.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/viewoptions.h"

namespace tivra {

namespace {

constexpr int kTxToolbar = 159, kTxClock = 160, kTxStyleBar = 162, kTxStrips = 163, kTxTabs = 164;
constexpr int kTxSwitchForm = 165, kTx2Buttons = 166, kTxMultiSelect = 167, kTxGridJump = 155;
constexpr int kTxClearHint = 1230;  // "Üres legyen a szövegmező"
constexpr int kTxBigger = 594, kTxSmaller = 595;
// Below this the grid's letters are no longer readable: the shrink command stops there.
constexpr int kMinGridPoints = 6;
const QColor kSilver(192, 192, 192);
const QColor kGrey(128, 128, 128);
const char* const kStyleButtons[] = {"SBkover", "SBdolt", "SBalahuzott", "SBszinezes", "SBformazas"};

}  // namespace

ViewOptions* ViewOptionsOf(TFelirat& w) {
  return w.findChild<ViewOptions*>(QStringLiteral("viewOptions"), Qt::FindDirectChildrenOnly);
}

ViewOptions::ViewOptions(TFelirat& window) : QObject(&window), w(window) {
  setObjectName(QStringLiteral("viewOptions"));
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &ViewOptions::Timer1Timer);
  Tsplit = new QTimer(this);
  Tsplit->setInterval(100);
  connect(Tsplit, &QTimer::timeout, this, &ViewOptions::TsplitTimer);
  Tcsikok = new QTimer(this);
  Tcsikok->setInterval(1000);
  connect(Tcsikok, &QTimer::timeout, this, &ViewOptions::TcsikokTimer);
}

QAction* ViewOptions::Item(const char* name) const { return w.findChild<QAction*>(QLatin1String(name)); }

void ViewOptions::SetToolbar(bool on) {
  w.toolBar->setVisible(on);
  w.fileToolBar->setVisible(on);
}

void ViewOptions::SetStyleBar(bool on) {
  for (const char* name : kStyleButtons) {
    if (QWidget* b = w.findChild<QWidget*>(QLatin1String(name))) b->setVisible(on);
    // The second text's buttons follow while a second subtitle is open.
    if (QWidget* b2 = w.findChild<QWidget*>(QLatin1String(name) + QLatin1Char('2')))
      b2->setVisible(on && w.document.secondLoaded);
  }
}

void ViewOptions::GrowGridFont(int points) {
  QFont f = w.racs->font();
  const double size = qMax<double>(kMinGridPoints, f.pointSizeF() + points);
  f.setPointSizeF(size);
  w.racs->setFont(f);
  w.racs->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 6);
}

void ViewOptions::SetClock(bool on) {
  // The clock stands in the right panel, which the basic layout does not have.
  const LayoutFeature* l = LayoutFeatureOf(w);
  on = on && !(l && l->current == WindowLayout::Basic);
  ido->setVisible(on);
  if (on) {
    Timer1Timer();
    Timer1->start();
  } else {
    Timer1->stop();
  }
}

void ViewOptions::Timer1Timer() {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  ido->setText(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
               locale.toString(now.time(), QLocale::LongFormat));
}

QColor ViewOptions::HiddenStripColour() const {
  return w.settings.ownColours && w.settings.hasColours ? BgrToQColor(w.settings.background) : kGrey;
}

void ViewOptions::PaintStrip(QWidget* strip, bool shown) {
  QPalette p = strip->palette();
  p.setColor(QPalette::Window, shown ? kSilver : HiddenStripColour());
  strip->setPalette(p);
  strip->setAutoFillBackground(true);
  strip->setProperty("tivraShown", shown);
  // Sfilm parts the left pages from the video (side by side), the others lie across.
  const bool across = strip->objectName() != QLatin1String("Sfilm");
  strip->setCursor(shown ? (across ? Qt::SplitVCursor : Qt::SplitHCursor) : Qt::ArrowCursor);
  strip->update();
}

QList<QWidget*> ViewOptions::Strips() const {
  QList<QWidget*> out;
  for (int i = 1; i < w.mainSplitter->count(); ++i)
    if (QWidget* h = w.mainSplitter->handle(i)) out << h;
  if (const LayoutFeature* l = LayoutFeatureOf(w); l && l->filmSplitter) out << l->filmSplitter->handle(1);
  return out;
}

void ViewOptions::SetStripsHide(bool on) {
  if (!on) {
    // Both strips at once, silver with their resize cursor.
    Tcsikok->stop();
    Tsplit->stop();
    pending_.clear();
    for (QWidget* s : Strips()) PaintStrip(s, true);
    return;
  }
  hideTicks_ = 4;
  for (QWidget* s : Strips())
    if (s->isVisible()) pending_.insert(s);
  Tcsikok->start();
}

void ViewOptions::ShowStrip(const QString& area, QWidget* strip) {
  if (!Item("MIcsikok")->isChecked()) return;
  if (area != QLatin1String("Sfilm") && area != QLatin1String("SFilmGrid")) {
    Tsplit->stop();
    for (QWidget* s : Strips()) {
      if (!s->property("tivraShown").toBool()) continue;
      pending_.insert(s);
      if (!Tcsikok->isActive()) hideTicks_ = 4;
    }
    Tcsikok->start();
  } else if (Tcsikok->isActive()) {
    hideTicks_ = 4;
  } else {
    showTicks_ = 2;
    Tsplit->start();
    w.update();
  }
  area_ = area;
  areaStrip_ = strip;
}

void ViewOptions::TsplitTimer() {
  if (showTicks_ > 0) {
    --showTicks_;
    return;
  }
  if (areaStrip_ && (area_ == QLatin1String("Sfilm") || area_ == QLatin1String("SFilmGrid"))) PaintStrip(areaStrip_, true);
  area_.clear();
  Tsplit->stop();
}

void ViewOptions::TcsikokTimer() {
  if (hideTicks_ > 0) {
    --hideTicks_;
    return;
  }
  hideTicks_ = 4;
  for (QWidget* s : std::as_const(pending_))
    if (s) PaintStrip(s, false);
  pending_.clear();
  Tcsikok->stop();
}

bool ViewOptions::eventFilter(QObject* watched, QEvent* event) {
  auto* strip = qobject_cast<QWidget*>(watched);
  const QString name = strip && strip->objectName() == QLatin1String("Sfilm") ? QStringLiteral("Sfilm") : QStringLiteral("SFilmGrid");
  if (strip && event->type() == QEvent::Enter) ShowStrip(name, strip);
  else if (strip && event->type() == QEvent::Leave) ShowStrip(QStringLiteral("Racs"), strip);
  return QObject::eventFilter(watched, event);
}

void ViewOptions::WatchStrips() {
  for (QWidget* s : Strips()) {
    if (s->property("tivraWatched").toBool()) continue;
    s->setProperty("tivraWatched", true);
    s->installEventFilter(this);
    PaintStrip(s, !Item("MIcsikok")->isChecked());
  }
}

void ViewOptions::SetColouredTabs(bool on) {
  // The active tab green with white letters; the others in the button colour.
  const QString sheet =
      on ? QStringLiteral("QTabBar::tab:selected { background: rgb(0,128,0); color: white; }"
                          "QTabBar::tab:!selected { background: palette(button); }")
         : QString();
  QList<QTabWidget*> tabs{w.editTabs, w.pages->others()->PCothers};
  if (LayoutFeature* l = LayoutFeatureOf(w)) tabs << l->Pbal;
  for (QTabWidget* t : tabs)
    if (t) t->tabBar()->setStyleSheet(sheet);
  if (w.racs->isVisible()) w.racs->setFocus();
}

void ViewOptions::SetSwitchButtons(bool popupForm) {
  if (QWidget* buttons = w.findChild<QWidget*>(QStringLiteral("Psokgomb"))) buttons->setVisible(!popupForm);
  if (BPMbalra) BPMbalra->setVisible(popupForm);
  if (popupForm) return;
  // The third view needs room for the button column.
  LayoutFeature* l = LayoutFeatureOf(w);
  if (l && l->current == WindowLayout::ThirdView && w.width() < 1008 + startupMargin && !w.isMaximized())
    w.resize(1008 + startupMargin, w.height());
  w.racs->setFocus();
}

void ViewOptions::SetExtraButtons(bool on) {
  if (Bc) Bc->setVisible(on);
  // "C" lengthens the table buttons' row: the translator layout's strip makes room for it.
  if (LayoutFeature* l = LayoutFeatureOf(w)) l->FitStripWidth();
}

namespace {

// The pop-up form of the text-box switches: a slim button beside the grid that opens PMbalra,
// shown while the button column is not.
void BuildSwitchPopup(TFelirat& w, ViewOptions* v) {
  auto* menu = w.findChild<QMenu*>(QStringLiteral("PMbalra"));
  QWidget* holder = w.findChild<QWidget*>(QStringLiteral("Pracs"));
  if (!menu || !holder || !holder->layout()) return;
  v->BPMbalra = new QToolButton;
  v->BPMbalra->setObjectName(QStringLiteral("BPMbalra"));
  v->BPMbalra->setArrowType(Qt::LeftArrow);
  v->BPMbalra->setAutoRaise(true);
  v->BPMbalra->setFocusPolicy(Qt::NoFocus);
  v->BPMbalra->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  v->BPMbalra->setFixedWidth(14);
  v->BPMbalra->setMenu(menu);
  v->BPMbalra->setPopupMode(QToolButton::InstantPopup);
  BindText(v->BPMbalra, 0, kTxSwitchForm);
  holder->layout()->addWidget(v->BPMbalra);
  QWidget* buttons = w.findChild<QWidget*>(QStringLiteral("Psokgomb"));
  v->BPMbalra->setVisible(buttons && buttons->isHidden());
}

// "C": empties the main text box; it stands at the end of the table buttons' row, which is on
// the table page (or in the editor strip of the third view).
void BuildClearButton(TFelirat& w, ViewOptions* v) {
  QWidget* buttonRow = w.findChild<QWidget*>(QStringLiteral("PtablaGombok"));
  auto* row = buttonRow ? qobject_cast<QBoxLayout*>(buttonRow->layout()) : nullptr;
  if (!row) return;
  v->Bc = new QPushButton(QStringLiteral("C"));
  v->Bc->setObjectName(QStringLiteral("Bc"));
  // One letter: no room for a button of the usual width in a row that is full already.
  v->Bc->setFixedWidth(v->Bc->fontMetrics().horizontalAdvance(QStringLiteral("C")) + 18);
  BindText(v->Bc, 0, kTxClearHint);
  v->Bc->hide();
  QObject::connect(v->Bc, &QPushButton::clicked, v, [&w] {
    if (w.document.rowCount() == 0) return;
    w.szoveg->setPlainText(QString());
    w.szoveg->setFocus();
  });
  const int stretch = qMax(0, row->count() - 1);
  row->insertSpacing(stretch, 4);
  row->insertWidget(stretch + 1, v->Bc);
}

}  // namespace

void InstallViewOptions(TFelirat& w) {
  auto* v = new ViewOptions(w);
  v->startupMargin = 8;
  QMenu* menu = w.menuView;
  auto add = [&](const char* name, int caption, bool checked, auto apply) {
    QAction* a = menu->addAction(QString());
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    a->setChecked(checked);
    BindText(a, caption);
    QObject::connect(a, &QAction::toggled, v, apply);
    return a;
  };
  menu->addSeparator();
  add("MIToolbar", kTxToolbar, true, [v](bool on) { v->SetToolbar(on); });
  add("MIstylebar", kTxStyleBar, true, [v](bool on) { v->SetStyleBar(on); });
  QAction* bigger = menu->addAction(QString(), v, [v] { v->GrowGridFont(2); });
  bigger->setObjectName(QStringLiteral("MISzovegdobozNagyPM"));
  BindText(bigger, kTxBigger);
  QAction* smaller = menu->addAction(QString(), v, [v] { v->GrowGridFont(-2); });
  smaller->setObjectName(QStringLiteral("MISzovegdobozKicsiPM"));
  BindText(smaller, kTxSmaller);
  v->ido = new QLabel;
  v->ido->setObjectName(QStringLiteral("ido"));
  v->ido->hide();
  LayoutFeature* layouts = LayoutFeatureOf(w);
  if (layouts && layouts->Pjobb) {
    // Centred in the right panel, below its boxes; the date and the time take two lines when
    // the narrow panel needs it.
    v->ido->setWordWrap(true);
    v->ido->setAlignment(Qt::AlignHCenter);
    static_cast<QBoxLayout*>(layouts->Pjobb->layout())->addWidget(v->ido);
  } else {
    w.statusBar()->insertPermanentWidget(0, v->ido);
  }
  QAction* clock = add("MIora", kTxClock, false, [v](bool on) { v->SetClock(on); });
  // The window starts in the basic layout, which has no clock.
  clock->setVisible(!layouts || layouts->current != WindowLayout::Basic);
  add("MIcsikok", kTxStrips, false, [v](bool on) { v->SetStripsHide(on); });
  add("MIfulek", kTxTabs, false, [v](bool on) { v->SetColouredTabs(on); });
  QWidget* buttons = w.findChild<QWidget*>(QStringLiteral("Psokgomb"));
  BuildSwitchPopup(w, v);
  add("MIszoveggombok", kTxSwitchForm, buttons && !buttons->isVisibleTo(&w) && buttons->isHidden(),
      [v](bool on) { v->SetSwitchButtons(on); });
  BuildClearButton(w, v);
  add("MI2gomb", kTx2Buttons, false, [v](bool on) { v->SetExtraButtons(on); });
  add("MIracstobb", kTxMultiSelect, false, [&w](bool on) {
    w.racs->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  });
  if (!w.findChild<QAction*>(QStringLiteral("MICBracs")))
    add("MICBracs", kTxGridJump, false, [](bool) {});
  v->WatchStrips();
  // A layout switch rebuilds the splitter: its strips are new.
  if (LayoutFeature* l = LayoutFeatureOf(w)) QObject::connect(l, &LayoutFeature::layoutSwitched, v, [v] { v->WatchStrips(); });
  w.UpdateMenuVisibility();

  // The start-up settings (positions 8, 12, 18, 27, 37) and the own colours of the tool windows.
  QObject::connect(&w, &TFelirat::personalSettingsApplied, v, [v, &w](const PersonalSettings& s) {
    v->Item("MIcsikok")->setChecked(s.hideSplitters);
    v->Item("MIfulek")->setChecked(s.colourTabs);
    v->Item("MIora")->setChecked(s.clock);
    v->Item("MIstylebar")->setChecked(!s.hideStyleBar);
    if (s.textBoxSwitches) {
      // The basic layout keeps the pop-up form and shows the buttons when the window leaves it.
      LayoutFeature* l = LayoutFeatureOf(w);
      if (l && l->current == WindowLayout::Basic) l->buttonsBeforeBasic = true;
      else v->Item("MIszoveggombok")->setChecked(false);
    }
    if (s.hasColours && s.ownColours) {
      const QColor bg = BgrToQColor(s.background), fg = BgrToQColor(s.letter);
      for (const char* name : {"TOthers", "TMentesMaskent", "TBeallitas"}) {
        auto* window = w.findChild<QWidget*>(QLatin1String(name));
        if (!window) continue;
        QPalette p = window->palette();
        p.setColor(QPalette::Window, bg);
        window->setPalette(p);
        for (QLabel* label : window->findChildren<QLabel*>()) {
          QPalette lp = label->palette();
          lp.setColor(QPalette::WindowText, fg);
          label->setPalette(lp);
        }
      }
    }
  });
}

}  // namespace tivra
