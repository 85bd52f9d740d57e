// The timing tools of the editor: the quick shift on the side page TSintezo, the page
// TSmodositas with the shift from the current cue (TSeltolazonos) and the two-point re-timing
// (TShuzas), and the items of the "Műveletek" menu (rounding, both lengthenings, the sort). The
// operations are the core's (timing/shift.h); this file only reads the controls and shows results.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "model/document.h"
#include "model/texts.h"
#include "shell/batchcommand.h"
#include "shell/commandtable.h"
#include "shell/pageregistry.h"
#include "shell/progressgauge.h"
#include "shell/textbinding.h"
#include "shell/timing/timekeys.h"
#include "shell/tfelirat.h"
#include "timing/shift.h"

namespace tivra {

void InstallTiming(TFelirat& w);

namespace {

namespace t {
constexpr int kMenuModify = 224, kMenuExplorer = 225, kExplorer = 419, kAmountLabel = 459, kPlus = 460, kMinus = 461,
              kRunHint = 462, kModify = 463, kShiftTab = 464, kShiftLabel = 465, kWhichLabel = 466, kStartValue = 467,
              kEndValue = 468, kUp = 469, kDown = 470, kAll = 471, kUntil = 472, kRetimeTab = 473, kNewStart = 474,
              kFirstRow = 475, kLastRow = 476, kRange = 477, kRangeShown = 478, kRowLabel = 479, kKeep = 480,
              kRetime = 481, kRound = 111, kHalfSecond = 112, kSort = 113, kThreeQuarters = 81;
}  // namespace t

// Returns the zero text of the box format for the given mode: kZeroTime in time mode, "0" in frame
// mode; callers use it to reset or prefill time boxes.
QString ZeroOf(TimingMode mode) { return mode == TimingMode::Time ? kZeroTime : QStringLiteral("0"); }

// A checked amount or value of a box; shows the fault and returns false.
bool ReadBox(TFelirat& w, QLineEdit* box, qint64* value) {
  // CheckShiftAmount returns a message pair number, and 0 means the text is valid and has been
  // converted into value in the current timing mode.
  const int pair = CheckShiftAmount(box->text(), w.document.timingMode(), value);
  // ShowPair is called whatever the pair is, so any message for a bad text is shown here; only a 0
  // counts as success for the caller.
  ShowPair(&w.messages(), pair);
  return pair == 0;
}

// After an operation the grid and the current-cue boxes show the table again.
void Refresh(TFelirat& w) {
  // The grid and the current-cue boxes are redrawn first, and then the keyboard focus goes back to
  // the grid.
  ShowCurrentRowAgain(w);
  w.racs->setFocus();
}

class ExplorerPage : public QWidget {
 public:
  // The side page holds a single amount box, a plus/minus pair and a run button. Clicking the
  // button or pressing Enter in the box both call Run.
  explicit ExplorerPage(TFelirat& w) : w_(w) {
    setObjectName(QStringLiteral("TSintezo"));
    Lmodositas = Named(new QLabel, "Lmodositas", t::kAmountLabel);
    Emodositas = Named(new QLineEdit, "Emodositas");
    RBp = Named(new QRadioButton, "RBp", t::kPlus);
    RBm = Named(new QRadioButton, "RBm", t::kMinus);
    Bmodok = Named(new QPushButton, "Bmodok", t::kModify, t::kRunHint);
    // Plus is the default, so a fresh page shifts forwards unless minus is picked.
    RBp->setChecked(true);
    // Two rows: the page stands in the narrow left page control of the wide layouts.
    auto* row = new QHBoxLayout;
    row->addWidget(Lmodositas);
    row->addWidget(Emodositas, 1);
    auto* run = new QHBoxLayout;
    run->addWidget(RBp);
    run->addWidget(RBm);
    run->addWidget(Bmodok);
    run->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(row);
    page->addLayout(run);
    page->addStretch(1);
    connect(Bmodok, &QPushButton::clicked, this, [this] { Run(); });
    connect(Emodositas, &QLineEdit::returnPressed, this, [this] { Run(); });
    // The box asks for the document's mode on every key, so a later change of mode needs no
    // rewiring here. A null Enter target leaves Enter to the box, whose returnPressed starts Run.
    InstallTimeKeys(Emodositas, {[this] { return w_.document.timingMode(); }, nullptr});
  }

  void Run() {
    const TimingMode mode = w_.document.timingMode();
    const QString text = Emodositas->text();
    // An empty or zero amount is refused with pair 27 before any parsing. The zero check compares
    // against both the time form and "0", whichever mode is active.
    if (text.isEmpty() || text == kZeroTime || text == QLatin1String("0")) {
      ShowPair(&w_.messages(), 27);
      w_.racs->setFocus();
      return;
    }
    qint64 amount = 0;
    // For an unreadable amount, the message has already been shown by ReadBox. The box is then
    // reset to zero for the mode, and the grid takes the focus back.
    if (!ReadBox(w_, Emodositas, &amount)) {
      Emodositas->setText(ZeroOf(mode));
      Refresh(w_);
      return;
    }
    {
      // InternalUpdate stays true only for the length of this block. The rollback restores the
      // previous value when the block ends, even if ShiftAll throws.
      const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
      // Minus negates the amount. For example, an amount of 250 with minus picked shifts the whole
      // table by -250 in the document's unit, and Fszazalek is passed on as the progress gauge.
      ShiftAll(w_.document, RBp->isChecked() ? amount : -amount, w_.Fszazalek);
    }
    // The gauge is hidden after the shift whatever state ShiftAll left it in.
    w_.Fszazalek->hide();
    Refresh(w_);
  }

  QLabel* Lmodositas;
  QLineEdit* Emodositas;
  QRadioButton *RBp, *RBm;
  QPushButton* Bmodok;

 private:
  TFelirat& w_;
};

class ModifyPage : public QWidget {
 public:
  explicit ModifyPage(TFelirat& w) : w_(w) {
    setObjectName(QStringLiteral("TSmodositas"));
    // The two tabs are the shift from the current cue and the two-point re-timing. The progress
    // gauge sits below the tabs and stays hidden until an operation needs it.
    tabs = Named(new QTabWidget, "PCmodositas");
    BuildShiftTab();
    BuildRetimeTab();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->addWidget(tabs);
    szazalek = Named(new ProgressGauge, "szazalek");
    szazalek->hide();
    page->addWidget(szazalek);
  }

  // Showing the page: the first tab, downwards to the edge, the side panel's amount.
  void Prepare() {
    // Checking RB3 fires its toggled handler, which disables and clears the row-number box. So
    // every Prepare starts with no row limit.
    tabs->setCurrentIndex(0);
    Lefele->setChecked(true);
    RB3->setChecked(true);
    // The amount is copied from the side page's box, looked up by object name among the window's
    // children. If that box does not exist, Emodositas2 keeps its old text.
    if (auto* amount = w_.findChild<QLineEdit*>(QStringLiteral("Emodositas"))) Emodositas2->setText(amount->text());
    Bmodok2->setFocus();
    // The re-timing tab is reset on every Prepare, so a range picked earlier does not survive a
    // new showing of the page.
    ReloadRetime();
  }

  // The range of the re-timing goes back to the whole subtitle and the boxes to its first and
  // last start.
  void ReloadRetime() {
    // Rows are numbered from 1: row 1 is the first cue and rowCount the last.
    const int rows = w_.document.rowCount();
    rangeShown_ = false;
    SEegy->hide();
    SEketto->hide();
    BindText(Bhuzas, t::kRange);
    BindText(Lktabla, t::kFirstRow);
    BindText(Lbtabla, t::kLastRow);
    const TimingMode mode = w_.document.timingMode();
    // With fewer than two rows there are not two points to re-time between. The boxes show the
    // zero of the mode, and the controls below are disabled.
    MEelso->setText(rows >= 2 ? w_.document.cds.Get(1, Field::Kezdes) : ZeroOf(mode));
    MEutso->setText(rows >= 2 ? w_.document.cds.Get(rows, Field::Kezdes) : ZeroOf(mode));
    for (QWidget* c : {static_cast<QWidget*>(Lktabla), static_cast<QWidget*>(Lbtabla), static_cast<QWidget*>(MEelso),
                       static_cast<QWidget*>(MEutso), static_cast<QWidget*>(Bhuzas)})
      c->setEnabled(rows >= 2);
    // The boxes were just rewritten, so the enabled state of the re-timing button is worked out
    // again from their new texts.
    UpdateRetimeButton();
  }

  QTabWidget* tabs;
  QLineEdit *Emodositas2, *MEelso, *MEutso;
  QRadioButton *RBplu, *RBmin, *Felfele, *Lefele, *RB3, *RB4;
  QCheckBox *cbKezdo, *cbBefejezo, *CBkulonbseg;
  QSpinBox *SEsor, *SEegy, *SEketto;
  QPushButton *Bmodok2, *Bhuzas, *Beltolas;
  QLabel *Lktabla, *Lbtabla;
  ProgressGauge* szazalek;

 private:
  void BuildShiftTab() {
    auto* tab = Named(new QWidget, "TSeltolazonos");
    Emodositas2 = Named(new QLineEdit, "Emodositas2");
    RBplu = Named(new QRadioButton, "RBplu", t::kPlus);
    RBmin = Named(new QRadioButton, "RBmin", t::kMinus);
    cbKezdo = Named(new QCheckBox, "cbKezdo", t::kStartValue);
    cbBefejezo = Named(new QCheckBox, "cbBefejezo", t::kEndValue);
    Felfele = Named(new QRadioButton, "Felfele", t::kUp);
    Lefele = Named(new QRadioButton, "Lefele", t::kDown);
    RB3 = Named(new QRadioButton, "RB3", t::kAll);
    RB4 = Named(new QRadioButton, "RB4", t::kUntil);
    SEsor = Named(new QSpinBox, "SEsor");
    Bmodok2 = Named(new QPushButton, "Bmodok2", t::kModify);
    // The defaults are plus, with both the start and end values ticked.
    RBplu->setChecked(true);
    cbKezdo->setChecked(true);
    cbBefejezo->setChecked(true);
    // Each pair goes into its own QButtonGroup. Without the groups, all six auto-exclusive radio
    // buttons share the tab as parent and would act as one exclusive set.
    for (auto pair : {std::pair<QRadioButton*, QRadioButton*>{RBplu, RBmin}, {Felfele, Lefele}, {RB3, RB4}}) {
      auto* g = new QButtonGroup(tab);
      g->addButton(pair.first);
      g->addButton(pair.second);
    }
    auto* grid = new QGridLayout(tab);
    grid->addWidget(Named(new QLabel, "Lakt", t::kShiftLabel), 0, 0, 1, 3);
    grid->addWidget(Emodositas2, 1, 0);
    grid->addWidget(RBplu, 1, 1);
    grid->addWidget(RBmin, 1, 2);
    grid->addWidget(Named(new QLabel, "Lmelyik", t::kWhichLabel), 2, 0, 1, 3);
    grid->addWidget(cbKezdo, 3, 0);
    grid->addWidget(cbBefejezo, 3, 1, 1, 2);
    grid->addWidget(Felfele, 4, 0);
    grid->addWidget(Lefele, 4, 1, 1, 2);
    grid->addWidget(RB3, 5, 0);
    grid->addWidget(RB4, 5, 1);
    grid->addWidget(SEsor, 5, 2);
    grid->addWidget(Bmodok2, 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
    tabs->addTab(tab, QString());
    BindTabText(tab, t::kShiftTab);

    // With "all" picked, the row box is cleared and disabled, and RunShift leaves count at 0.
    connect(RB3, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      SEsor->setEnabled(false);
      SEsor->clear();
    });
    connect(RB4, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      // Both values are clamped to at least 1, so an empty document or no current row still gives
      // a valid range.
      const int row = std::max(1, w_.document.currentRow()), rows = std::max(1, w_.document.rowCount());
      SEsor->setEnabled(true);
      // The range runs from the current row towards the chosen edge, and the value starts at that
      // edge. For example, with current row 5 of 12: up gives 1..5 with value 1, and down gives
      // 5..12 with value 12.
      if (Felfele->isChecked()) {
        SEsor->setRange(1, row);
        SEsor->setValue(1);
      } else {
        SEsor->setRange(row, rows);
        SEsor->setValue(rows);
      }
    });
    // The RB4 range is only computed when RB4 is toggled on, so a change of direction switches
    // back to RB3. Otherwise a range built for the other direction would stay in place.
    for (QRadioButton* b : {Felfele, Lefele})
      connect(b, &QRadioButton::clicked, this, [this] { RB3->setChecked(true); });
    connect(Bmodok2, &QPushButton::clicked, this, [this] { RunShift(); });
    connect(Emodositas2, &QLineEdit::returnPressed, this, [this] { RunShift(); });
    InstallTimeKeys(Emodositas2, {[this] { return w_.document.timingMode(); }, nullptr});
    // Enter in the row box moves the focus to the run button.
    InstallRowNumberKeys(SEsor, Bmodok2);
    SEsor->setEnabled(false);
  }

  void RunShift() {
    qint64 amount = 0;
    auto fail = [this](int pair) {
      ShowPair(&w_.messages(), pair);
      Emodositas2->setFocus();
    };
    // A bad amount has already been reported by ReadBox; only the focus is moved back to the box.
    if (!ReadBox(w_, Emodositas2, &amount)) return Emodositas2->setFocus();
    if (amount == 0) return fail(27);
    const int row = w_.document.currentRow();
    // Without a current row there is no cue to shift from, and the method returns silently.
    if (row < 1) return;
    // The row count stays 0 unless RB4 is picked.
    RowShift s{row, Felfele->isChecked(), 0, cbKezdo->isChecked(), cbBefejezo->isChecked(),
               RBplu->isChecked() ? amount : -amount};
    if (RB4->isChecked()) {
      // A cleared row box gives 0. Along with every other bad end row, it is judged by
      // CheckShiftExtent, which returns a nonzero pair for a bad extent.
      const int last = SEsor->text().isEmpty() ? 0 : SEsor->value();
      if (const int pair = CheckShiftExtent(row, w_.document.rowCount(), s.up, last)) return fail(pair);
      // The count includes both ends. From row 5 down to 12 it is 8 rows; from row 5 up to 1 it is
      // 5 rows.
      s.count = std::abs(row - last) + 1;
    }
    {
      const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
      ShiftFromRow(w_.document, s, szazalek);
    }
    szazalek->hide();
    Refresh(w_);
  }

  void BuildRetimeTab() {
    auto* tab = Named(new QWidget, "TShuzas");
    Lktabla = Named(new QLabel, "Lktabla", t::kFirstRow);
    Lbtabla = Named(new QLabel, "Lbtabla", t::kLastRow);
    MEelso = Named(new QLineEdit, "MEelso");
    MEutso = Named(new QLineEdit, "MEutso");
    Bhuzas = Named(new QPushButton, "Bhuzas", t::kRange);
    SEegy = Named(new QSpinBox, "SEegy");
    SEketto = Named(new QSpinBox, "SEketto");
    CBkulonbseg = Named(new QCheckBox, "CBkulonbseg", t::kKeep);
    Beltolas = Named(new QPushButton, "Beltolas", t::kRetime);
    auto* grid = new QGridLayout(tab);
    grid->addWidget(Lktabla, 0, 0);
    grid->addWidget(SEegy, 0, 1);
    grid->addWidget(Named(new QLabel, "Luj1", t::kNewStart), 0, 2);
    grid->addWidget(MEelso, 0, 3);
    grid->addWidget(Lbtabla, 1, 0);
    grid->addWidget(SEketto, 1, 1);
    grid->addWidget(Named(new QLabel, "Luj2", t::kNewStart), 1, 2);
    grid->addWidget(MEutso, 1, 3);
    grid->addWidget(Bhuzas, 2, 0, 1, 2);
    grid->addWidget(CBkulonbseg, 3, 0, 1, 4);
    grid->addWidget(Beltolas, 4, 0, 1, 4);
    grid->setRowStretch(5, 1);
    tabs->addTab(tab, QString());
    BindTabText(tab, t::kRetimeTab);

    // The same button switches the row range on and off. A second click calls ReloadRetime, which
    // hides the spin boxes and goes back to the whole subtitle.
    connect(Bhuzas, &QPushButton::clicked, this, [this] {
      if (rangeShown_) return ReloadRetime();
      rangeShown_ = true;
      const int rows = w_.document.rowCount();
      // The first row can be at most rows-1 and the last at least 2, so there are always two
      // different cues. With 10 rows, the first row is 1..9 and the last is 2..10.
      SEegy->setRange(1, rows - 1);
      SEketto->setRange(2, rows);
      SEegy->setValue(1);
      SEketto->setValue(rows);
      SEegy->show();
      SEketto->show();
      BindText(Bhuzas, t::kRangeShown);
      BindText(Lktabla, t::kRowLabel);
      BindText(Lbtabla, t::kRowLabel);
    });
    connect(SEegy, &QSpinBox::valueChanged, this, [this](int v) {
      // The two handlers keep first < last by moving the other box's limit. For example, choosing
      // 4 as the first row makes the last row at least 5.
      SEketto->setMinimum(v + 1);
      // Choosing a row loads that cue's current start into its time box as the new start to edit.
      if (v >= 1 && v <= w_.document.rowCount()) MEelso->setText(w_.document.cds.Get(v, Field::Kezdes));
    });
    connect(SEketto, &QSpinBox::valueChanged, this, [this](int v) {
      SEegy->setMaximum(v - 1);
      if (v >= 1 && v <= w_.document.rowCount()) MEutso->setText(w_.document.cds.Get(v, Field::Kezdes));
    });
    // Any edit of either time box re-checks whether the re-timing can run.
    for (QLineEdit* box : {MEelso, MEutso}) connect(box, &QLineEdit::textChanged, this, [this] { UpdateRetimeButton(); });
    auto mode = [this] { return w_.document.timingMode(); };
    // In frame mode, Backspace keeps at least one character in these boxes. Enter moves from the
    // first box to the second, then to the run button.
    InstallTimeKeys(MEelso, {mode, MEutso, true});
    InstallTimeKeys(MEutso, {mode, Beltolas, true});
    connect(Beltolas, &QPushButton::clicked, this, [this] { RunRetime(); });
    SEegy->hide();
    SEketto->hide();
  }

  void UpdateRetimeButton() {
    bool ok;
    if (w_.document.timingMode() == TimingMode::Time) {
      // In time mode, both texts must be complete digit times, and the last start may not be zero.
      ok = IsTimeTextDigits(MEelso->text()) && IsTimeTextDigits(MEutso->text()) && MEutso->text() != kZeroTime;
    } else {
      qint64 a = 0, b = 0;
      // In frame mode, both must parse and the first must be strictly smaller. For example, 100
      // and 250 enable the button, while 250 and 100 do not.
      ok = MEutso->text() != QLatin1String("0") && FrameTextToInt(MEelso->text(), &a) && FrameTextToInt(MEutso->text(), &b) &&
           a < b;
    }
    Beltolas->setEnabled(ok && w_.document.rowCount() >= 2);
  }

  void RunRetime() {
    Stretch st;
    qint64 first = 0, last = 0;
    // The first box is checked before the second, so a bad first value stops the method before the
    // second is read. Each failure has already been shown by ReadBox.
    if (!ReadBox(w_, MEelso, &first) || !ReadBox(w_, MEutso, &last)) return;
    // Without the row range shown, the re-timing covers the whole table, from row 1 to rowCount.
    st.first = rangeShown_ ? SEegy->value() : 1;
    st.last = rangeShown_ ? SEketto->value() : w_.document.rowCount();
    st.firstStart = first;
    st.lastStart = last;
    st.keepDurations = CBkulonbseg->isChecked();
    StretchOutcome outcome;
    {
      const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
      outcome = StretchTimes(w_.document, st);
    }
    // A nonzero message pair means the stretch was refused or had a problem. The message is shown,
    // the focus goes to the first time box, and no refresh is done.
    if (const int pair = StretchMessagePair(outcome)) {
      ShowPair(&w_.messages(), pair);
      MEelso->setFocus();
      return;
    }
    Refresh(w_);
  }

  TFelirat& w_;
  bool rangeShown_ = false;
};

template <typename Page>
Page* PageOf(TFelirat& w, const char* name) {
  // The page is found by its registered object name and cast without any check. The name and the
  // Page type must match those given to Register.
  return static_cast<Page*>(w.pages->Page(QLatin1String(name)));
}

}  // namespace

void InstallTiming(TFelirat& w) {
  // Each page is registered by object name with a text number, a group and a factory. The factory
  // builds the page on the window, which the page keeps a reference to.
  w.pages->Register({QStringLiteral("TSintezo"), t::kExplorer, 0, PageGroup::Side,
                     [&w] { return static_cast<QWidget*>(new ExplorerPage(w)); }, 10});
  w.pages->Register({QStringLiteral("TSmodositas"), t::kModify, 0, PageGroup::Tools,
                     [&w] { return static_cast<QWidget*>(new ModifyPage(w)); }, 10});
  // The amount boxes follow the timing mode like the other time boxes (by object name).
  PageOf<ExplorerPage>(w, "TSintezo");
  PageOf<ModifyPage>(w, "TSmodositas");
  // SetupTimeEdits runs only after both pages have been looked up, so it can reach their boxes by
  // name.
  w.SetupTimeEdits(w.document.timingMode());
  // The re-timing boxes hold start texts in the mode's format, so a change of timing mode reloads
  // them.
  QObject::connect(&w.document, &SubtitleDocument::timingModeChanged, &w,
                   [&w] { PageOf<ModifyPage>(w, "TSmodositas")->ReloadRetime(); });
  // A newly loaded subtitle resets the range and the boxes of the re-timing.
  QObject::connect(&w, &TFelirat::subtitleOpened, &w, [&w] { PageOf<ModifyPage>(w, "TSmodositas")->ReloadRetime(); });

  // The commands of both menus are attached to this object. As a child of the window, it is
  // deleted along with the window.
  auto* owner = new QObject(&w);
  owner->setObjectName(QStringLiteral("timingFeature"));
  AddCommands(w, owner, w.MITevekenysegek,
              {{"MImod", t::kMenuModify, 0, {}, Need::Nothing, [&w] {
                  // The page is shown before Prepare, so Prepare sets the tab, the radio buttons
                  // and the focus on a visible page.
                  w.pages->Show(QStringLiteral("TSmodositas"));
                  PageOf<ModifyPage>(w, "TSmodositas")->Prepare();
                }},
               {"MIintezo", t::kMenuExplorer, 0, {}, Need::Nothing, [&w] { w.pages->Show(QStringLiteral("TSintezo")); }}});
  // A heading of 0 leaves the problem heading as it was; any other value is passed to
  // SetProblemHeading. The table is refreshed in both cases.
  auto finish = [&w](int heading) {
    if (heading) w.SetProblemHeading(heading);
    Refresh(w);
  };
  AddCommands(w, owner, w.MIMuveletek,
              {{"MIKerekites", t::kRound, 0, {}, Need::Rows, [&w, finish] {
                  {
                    const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
                    // Each menu operation runs with InternalUpdate set to true, and the previous
                    // value is restored once the operation's block ends.
                    RoundTimes(w.document);
                  }
                  finish(0);
                }},
               {"MI05kisebb", t::kHalfSecond, 0, {}, Need::Rows, [&w, finish] {
                  LengthenResult r;
                  {
                    const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
                    // The lengthening reports through the window's messages and progress gauge.
                    // Its result carries the problem heading that finish may set.
                    r = LengthenToHalfSecond(w.document, &w.messages(), w.Fszazalek);
                  }
                  w.Fszazalek->hide();
                  finish(r.heading);
                }},
               {"MI075", t::kThreeQuarters, 0, QKeySequence(Qt::CTRL | Qt::Key_0), Need::Rows, [&w, finish] {
                  LengthenResult r;
                  {
                    const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
                    r = LengthenToThreeQuarters(w.document, &w.messages(), w.Fszazalek);
                  }
                  w.Fszazalek->hide();
                  finish(r.heading);
                }},
               {"MIrendKezdIdo", t::kSort, 0, {}, Need::Rows, [&w, finish] {
                  {
                    const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
                    SortByStart(w.document, &w.messages());
                  }
                  finish(0);
                }}});
  // The captions and menu visibility are refreshed only after all the commands exist, so the new
  // items are included.
  w.BindModeCaptions();
  w.UpdateMenuVisibility();
}

}  // namespace tivra
