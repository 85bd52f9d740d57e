// The switches of the grid colouring: over the threshold (cbtobb, MISzinezes38), over two lines
// (CB3sor, MISzinezes3), short cues (MIszinezes58) and too little reading time (MI40ms, MI50ms,
// MIkikapcs); the counters that go with the first two; the threshold window TKuszob.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "shell/checks/checksfeature.h"
#include "shell/commandtable.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {

namespace t {
constexpr int kOverThreshold = 148, kOverTwoLines = 149, kReading40 = 150, kReading50 = 151, kReadingOff = 152,
              kReadingMenu = 153, kTwoLinesCounter = 458, kThresholdCaption = 680, kOk = 681;
}  // namespace t

// A label that toggles its check box when clicked, as the check box's own caption would.
class ToggleLabel : public QObject {
 public:
  ToggleLabel(QLabel* label, QCheckBox* box) : QObject(label), box_(box) { label->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && box_->isEnabled()) {
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) box_->toggle();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QCheckBox* box_;
};

// The threshold window: the spin box SEkuszob and OK, which hands the value to SEbetu.
class TKuszob : public QDialog {
 public:
  explicit TKuszob(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TKuszob"));
    SEkuszob = new QSpinBox;
    SEkuszob->setObjectName(QStringLiteral("SEkuszob"));
    SEkuszob->setRange(10, 99);
    BKok = new QPushButton;
    BKok->setObjectName(QStringLiteral("BKok"));
    BKok->setDefault(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(SEkuszob);
    layout->addWidget(BKok);
    BindText(this, t::kThresholdCaption);
    BindText(BKok, t::kOk);
    connect(BKok, &QPushButton::clicked, this, &QDialog::accept);
    // The spin box belongs to this use of the window only.
    connect(this, &QDialog::finished, SEkuszob, &QWidget::hide);
  }
  QSpinBox* SEkuszob;
  QPushButton* BKok;
};

// Shows or hides a widget that may sit on a tool bar (where its action decides).
void ShowItem(QWidget* w, bool shown) {
  if (!w) return;
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* bar = qobject_cast<QToolBar*>(p)) {
      for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == w) {
          a->setVisible(shown);
          return;
        }
    }
  }
  w->setVisible(shown);
}

// Inserts `box` on the tool bar just before `label`, or beside it when it is elsewhere.
void PutBefore(QWidget* label, QWidget* box) {
  if (auto* bar = label ? qobject_cast<QToolBar*>(label->parentWidget()) : nullptr) {
    for (QAction* a : bar->actions())
      if (bar->widgetForAction(a) == label) {
        bar->insertWidget(a, box);
        return;
      }
  }
}

}  // namespace

void InstallGridColouring(ChecksFeature& f) {
  TFelirat& w = f.window;
  ColourSwitches& sw = f.switches;
  sw.threshold = w.SEbetu->value();

  auto* cbtobb = new QCheckBox;
  cbtobb->setObjectName(QStringLiteral("cbtobb"));
  auto* CB3sor = new QCheckBox;
  CB3sor->setObjectName(QStringLiteral("CB3sor"));
  auto* CBtobbL = w.findChild<QLabel*>(QStringLiteral("CBtobbL"));
  auto* CB3sorL = w.findChild<QLabel*>(QStringLiteral("CB3sorL"));
  PutBefore(CBtobbL, cbtobb);
  PutBefore(CB3sorL, CB3sor);
  if (CBtobbL) new ToggleLabel(CBtobbL, cbtobb);
  if (CB3sorL) new ToggleLabel(CB3sorL, CB3sor);
  const TextFormatter threshold = [&w](const QString& text) { return FillNumber(text, w.SEbetu->value()); };
  BindText(cbtobb, 0, 456, threshold);
  BindText(CB3sor, 0, 457);
  auto* L2sor = new QLabel;
  L2sor->setObjectName(QStringLiteral("L2sor"));
  BindText(L2sor, t::kTwoLinesCounter);
  w.statusBar()->insertPermanentWidget(1, L2sor);
  CommandRules& rules = CommandRulesOf(w);
  rules.Register(cbtobb, Need::Rows);
  rules.Register(CB3sor, Need::Rows);

  // Menu items: a check item toggles its check box and lets the box's handler do the rest; while
  // the box is disabled the item changes nothing.
  QMenu* menu = w.MIBeallitasok;
  QAction* before = menu->actions().value(0);
  auto* items = new QMenu(menu);  // collects the rows, then they move in front of the settings
  const QList<QAction*> made = AddCommands(
      w, &f, items,
      {{"MIszinezes58", 0, 0, QKeySequence(Qt::Key_F2), Need::Rows, {}, true},
       {"MISzinezes38", 0, 0, QKeySequence(Qt::Key_F3), Need::Rows, {}, true},
       {"MISzinezes3", t::kOverTwoLines, t::kOverTwoLines, QKeySequence(Qt::Key_F4), Need::Rows, {}, true}});
  QAction* MIszinezes58 = made[0];
  QAction* MISzinezes38 = made[1];
  QAction* MISzinezes3 = made[2];
  BindText(MISzinezes38, t::kOverThreshold, t::kOverThreshold, threshold);
  for (QAction* a : made) {
    items->removeAction(a);
    menu->insertAction(before, a);
  }
  QMenu* MIkevesolvasas = new QMenu(menu);
  MIkevesolvasas->setObjectName(QStringLiteral("MIkevesolvasas"));
  BindText(MIkevesolvasas, t::kReadingMenu);
  menu->insertMenu(before, MIkevesolvasas);
  menu->insertSeparator(before);
  delete items;
  MIkevesolvasas->menuAction()->setCheckable(true);
  auto* readingGroup = new QActionGroup(&f);
  const QList<QAction*> reading =
      AddCommands(w, &f, MIkevesolvasas,
                  {{"MI40ms", t::kReading40, 0, {}, Need::Rows, {}, true},
                   {"MI50ms", t::kReading50, 0, {}, Need::Rows, {}, true},
                   {"MIkikapcs", t::kReadingOff, 0, {}, Need::Rows, {}, true}});
  const std::array<int, 3> readingMs = {40, 50, 0};
  const auto chooseReading = [&f, MIkevesolvasas, reading, readingMs](int i) {
    reading[i]->setChecked(true);
    f.switches.readingMs = readingMs[i];
    MIkevesolvasas->menuAction()->setChecked(readingMs[i] != 0);
    f.Repaint();
  };
  for (int i = 0; i < reading.size(); ++i) {
    readingGroup->addAction(reading[i]);
    QObject::connect(reading[i], &QAction::triggered, &f, [chooseReading, i] { chooseReading(i); });
  }
  reading[2]->setChecked(true);

  // The box handlers: the counters, the threshold button and the item's mark follow the box.
  QObject::connect(cbtobb, &QCheckBox::toggled, &f, [&f, &w, MISzinezes38](bool on) {
    f.switches.overThreshold = on;
    for (QWidget* c : {static_cast<QWidget*>(w.Lbetu), static_cast<QWidget*>(w.Lbetu2),
                       static_cast<QWidget*>(w.SBkuszobszam)})
      ShowItem(c, on);
    MISzinezes38->setChecked(on);
    w.SEbetu->setEnabled(on);
    f.Repaint();
  });
  QObject::connect(CB3sor, &QCheckBox::toggled, &f, [&f, &w, MISzinezes3, L2sor](bool on) {
    f.switches.overTwoLines = on;
    for (QWidget* c : {static_cast<QWidget*>(w.Lsor), static_cast<QWidget*>(L2sor), static_cast<QWidget*>(w.Lsor2)})
      ShowItem(c, on);
    MISzinezes3->setChecked(on);
    f.Repaint();
  });
  const auto viaBox = [](QCheckBox* box, QAction* item) {
    return [box, item] {
      if (box->isEnabled()) box->toggle();
      item->setChecked(box->isChecked());
    };
  };
  QObject::connect(MISzinezes38, &QAction::triggered, &f, viaBox(cbtobb, MISzinezes38));
  QObject::connect(MISzinezes3, &QAction::triggered, &f, viaBox(CB3sor, MISzinezes3));
  QObject::connect(MIszinezes58, &QAction::triggered, &f, [&f](bool on) {
    f.switches.shortCues = on;
    f.Repaint();
  });
  // Both start switched off.
  Q_EMIT cbtobb->toggled(false);
  Q_EMIT CB3sor->toggled(false);

  // Settings.ini: position 1 switches both colourings and the short-cue colouring on, position 10
  // picks the reading time.
  QObject::connect(&w, &TFelirat::personalSettingsApplied, &f,
                   [&f, cbtobb, CB3sor, MIszinezes58, chooseReading](const PersonalSettings& s) {
                     if (s.colouring) {
                       cbtobb->setChecked(true);
                       CB3sor->setChecked(true);
                       MIszinezes58->setChecked(true);
                       f.switches.shortCues = true;
                     }
                     if (s.readingSpeedMarks == 1 || s.readingSpeedMarks == 2) chooseReading(s.readingSpeedMarks - 1);
                   });

  // The threshold: the colour rule reads it, and the threshold button opens TKuszob.
  QObject::connect(w.SEbetu, &QSpinBox::valueChanged, &f, [&f](int value) {
    f.switches.threshold = value;
    if (f.switches.overThreshold) f.Repaint();
  });
  auto* kuszob = new TKuszob(&w);
  QObject::disconnect(w.SBkuszobszam, &QToolButton::clicked, w.SEbetu, nullptr);
  QObject::connect(w.SBkuszobszam, &QToolButton::clicked, kuszob, [&w, kuszob] {
    kuszob->SEkuszob->setValue(w.SEbetu->value());
    kuszob->SEkuszob->show();
    kuszob->SEkuszob->selectAll();
    kuszob->SEkuszob->setFocus();
    if (kuszob->exec() == QDialog::Accepted) w.SEbetu->setValue(kuszob->SEkuszob->value());
  });
}

}  // namespace tivra
