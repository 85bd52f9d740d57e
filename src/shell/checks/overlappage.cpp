// The overlap page TSatfedes: check only or check and repair, the error-only and statistics
// switches, the minimum length and the repair step; Binditas runs the check, BStat shows the
// short-cue statistics of the last run, Blista2 brings the list forward. MIatfedes shows the page.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "shell/checks/checksfeature.h"
#include "shell/commandtable.h"
#include "shell/pageregistry.h"
#include "shell/progressgauge.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {

namespace t {
// Text ids for BindText; a zero id in make below leaves the caption to be bound later by the
// timing mode.
constexpr int kMenuItem = 223, kPage = 442, kStart = 443, kStats = 444, kList = 446, kCheckOnly = 447,
              kCheckRepair = 448, kErrorsOnly = 449, kStepLabel = 450;
}  // namespace t

// The constructor builds and lays out the page, ties the mode radios to ChooseCheckOnly and
// ChooseRepair, and filters every child's keys so F1 to F3 reach Key. Run turns the controls into
// OverlapOptions and stores the statistics in the shared feature, where BStat reads them.
class OverlapPage : public QWidget {
 public:
  OverlapPage(ChecksFeature& f) : f_(f) {
    setObjectName(QStringLiteral("TSatfedes"));
    // Returns the same pointer with its own type, so each member keeps its widget type.
    auto make = [](auto* w, const char* name, int caption) {
      w->setObjectName(QLatin1String(name));
      if (caption) BindText(w, caption);
      return w;
    };
    RbCsak = make(new QRadioButton, "RbCsak", t::kCheckOnly);
    RBV = make(new QRadioButton, "RBV", t::kCheckRepair);
    CBhiba = make(new QCheckBox, "CBhiba", t::kErrorsOnly);
    // CBstat, RB001, RB010 and CB5 name the time unit: the window binds them by the timing mode.
    CBstat = make(new QCheckBox, "CBstat", 0);
    CB5 = make(new QCheckBox, "CB5", 0);
    Lvizsg = make(new QLabel, "Lvizsg", t::kStepLabel);
    RB001 = make(new QRadioButton, "RB001", 0);
    RB010 = make(new QRadioButton, "RB010", 0);
    Binditas = make(new QPushButton, "Binditas", t::kStart);
    BStat = make(new QPushButton, "BStat", t::kStats);
    Blista2 = make(new QPushButton, "Blista2", t::kList);
    FszazalekAF = new ProgressGauge;
    FszazalekAF->setObjectName(QStringLiteral("FszazalekAF"));
    FszazalekAF->hide();

    // The two choices of what to do, and the two steps, are independent pairs.
    auto* mode = new QButtonGroup(this);
    mode->addButton(RbCsak);
    mode->addButton(RBV);
    // steps_ is kept as a member so ChooseCheckOnly can lift its exclusivity to clear both step
    // buttons.
    steps_ = new QButtonGroup(this);
    steps_->addButton(RB001);
    steps_->addButton(RB010);

    auto* BGcsak = new QGroupBox;
    BGcsak->setObjectName(QStringLiteral("BGcsak"));
    auto* bg = new QVBoxLayout(BGcsak);
    bg->addWidget(RbCsak);
    bg->addWidget(CBhiba);
    bg->addWidget(RBV);
    auto* GBvizsga = new QGroupBox;
    GBvizsga->setObjectName(QStringLiteral("GBvizsga"));
    auto* gv = new QVBoxLayout(GBvizsga);
    gv->addWidget(Lvizsg);
    auto* stepRow = new QHBoxLayout;
    stepRow->addWidget(RB001);
    stepRow->addWidget(RB010);
    stepRow->addStretch(1);
    gv->addLayout(stepRow);
    gv->addWidget(CB5);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Binditas);
    buttons->addWidget(BStat);
    buttons->addWidget(Blista2);
    buttons->addStretch(1);
    auto* options = new QVBoxLayout;
    options->addWidget(BGcsak);
    options->addWidget(CBstat);
    options->addWidget(GBvizsga);
    options->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addLayout(options, 1);
    row->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addLayout(row, 1);
    page->addWidget(FszazalekAF);

    connect(RbCsak, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ChooseCheckOnly();
    });
    connect(RBV, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ChooseRepair();
    });
    connect(Binditas, &QPushButton::clicked, this, [this] { Run(); });
    connect(BStat, &QPushButton::clicked, this, [this] {
      ShowShortCueStats(f_.lastStats, f_.window.document.timingMode(), f_.window.messages());
    });
    connect(Blista2, &QPushButton::clicked, this, [this] { f_.ShowListPage(); });

    // Checking RbCsak already runs ChooseCheckOnly through the toggled handler; the direct call
    // runs it once more and leaves the same state.
    RbCsak->setChecked(true);
    ChooseCheckOnly();
    // The two follow-up buttons stay disabled until Run has results for them.
    BStat->setEnabled(false);
    Blista2->setEnabled(false);
    // The filter covers every child that exists at this point, so F1 to F3 pressed on any control
    // of the page reach eventFilter.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
  }

  // Showing the page: the next keystroke starts the check, and the statistics wait for a run.
  void Prepare() {
    // BStat is disabled on each showing, even when an earlier run left statistics; only a new run
    // with CBstat checked enables it.
    BStat->setEnabled(false);
    Binditas->setFocus();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // F1..F3 choose the mode on this page, before the main window's items with the same keys.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (k->modifiers() == Qt::NoModifier && k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F3) {
        // Accepting the ShortcutOverride makes the key arrive here as a KeyPress instead of firing
        // a main-window shortcut; Key runs only for the KeyPress, so each press acts once.
        event->accept();
        if (event->type() == QEvent::KeyPress) Key(k->key());
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  // F1 picks check only. F2 picks repair with the minimum length on, and F3 picks repair with it
  // off. Checking a radio runs ChooseCheckOnly or ChooseRepair through its toggled handler.
  void Key(int key) {
    if (key == Qt::Key_F1) {
      RbCsak->setChecked(true);
      CB5->setChecked(false);
    } else {
      RBV->setChecked(true);
      CB5->setChecked(key == Qt::Key_F2);
    }
  }

  void ChooseCheckOnly() {
    CBhiba->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(Lvizsg), static_cast<QWidget*>(RB001), static_cast<QWidget*>(RB010),
                       static_cast<QWidget*>(CB5)})
      w->setEnabled(false);
    CB5->setChecked(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while both step buttons are cleared and then restored.
    steps_->setExclusive(false);
    RB001->setChecked(false);
    RB010->setChecked(false);
    steps_->setExclusive(true);
    RBV->setChecked(false);
  }

  void ChooseRepair() {
    // Clearing CBhiba before disabling it makes Run read errorsOnly as false in repair mode.
    CBhiba->setChecked(false);
    CBhiba->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(Lvizsg), static_cast<QWidget*>(RB001), static_cast<QWidget*>(RB010),
                       static_cast<QWidget*>(CB5)})
      w->setEnabled(true);
  }

  // The check runs with InternalUpdate held true. Afterwards the current row is announced again,
  // and the statistics, the grid colours and the follow-up buttons are updated.
  void Run() {
    TFelirat& w = f_.window;
    OverlapOptions o;
    o.repair = RBV->isChecked();
    o.errorsOnly = CBhiba->isChecked();
    o.stats = CBstat->isChecked();
    o.minLength = CB5->isChecked();
    // bigStep is true only with RB010; with neither step checked, as after choosing check only, it
    // is false.
    o.bigStep = RB010->isChecked();
    OverlapResult r;
    {
      const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
      r = RunOverlapCheck(w.document, o, &w.messages(), FszazalekAF);
    }
    FszazalekAF->hide();
    w.SetProblemHeading(r.heading);
    // The check leaves the table on its first cue: the grid and the boxes follow.
    Q_EMIT w.document.currentRowChanged(w.document.currentRow());
    // Each run overwrites lastStats; BStat is enabled only if this run collected statistics.
    f_.lastStats = r.stats;
    BStat->setEnabled(o.stats);
    f_.Repaint();
    // For example, errors 0, overlaps 0 and minLength 3 enable Blista2 without moving the focus,
    // and all three at zero disable it.
    if (r.errors > 0 || r.overlaps > 0) {
      Blista2->setEnabled(true);
      Blista2->setFocus();
    } else {
      Blista2->setEnabled(r.minLength > 0);
    }
  }

  ChecksFeature& f_;
  QButtonGroup* steps_ = nullptr;

 public:
  QRadioButton* RbCsak;
  QRadioButton* RBV;
  QCheckBox* CBhiba;
  QCheckBox* CBstat;
  QCheckBox* CB5;
  QLabel* Lvizsg;
  QRadioButton* RB001;
  QRadioButton* RB010;
  QPushButton* Binditas;
  QPushButton* BStat;
  QPushButton* Blista2;
  ProgressGauge* FszazalekAF;
};

}  // namespace

void InstallOverlapPage(ChecksFeature& f) {
  TFelirat& w = f.window;
  // The page is registered with a factory that builds an OverlapPage bound to this feature.
  w.pages->Register({QStringLiteral("TSatfedes"), t::kPage, 0, PageGroup::Tools, [&f] {
                       auto* page = new OverlapPage(f);
                       return static_cast<QWidget*>(page);
                     }, 60});
  AddCommands(w, &f, w.MITevekenysegek,
              {{"MIatfedes", t::kMenuItem, 0, {}, Need::Nothing, [&f] {
                  TFelirat& win = f.window;
                  // The static_cast relies on the registry returning the widget built by the
                  // factory above.
                  auto* page = static_cast<OverlapPage*>(win.pages->Page(QStringLiteral("TSatfedes")));
                  // The captions that name the time unit are bound before the page shows, so
                  // CBstat, CB5 and the step radios match the current timing mode.
                  win.BindModeCaptions();
                  win.pages->Show(QStringLiteral("TSatfedes"));
                  page->Prepare();
                }}});
  w.UpdateMenuVisibility();
}

}  // namespace tivra
