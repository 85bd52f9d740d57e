// The search places of the editor and the two effects. This file reads the controls, runs the
// core's operation in the window's quiet frame and shows what it reports; the rules themselves are
// in editing/search and editing/effects.
#include "shell/search/searchfeature.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "editing/effects.h"
#include "editing/search.h"
#include "editing/styletags.h"
#include "model/texts.h"
#include "shell/batchcommand.h"
#include "shell/commandtable.h"
#include "shell/cuememo.h"
#include "shell/pageregistry.h"
#include "shell/progressgauge.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {

namespace t {
// Text numbers for the captions and hints of this file's controls and menu items, looked up
// through Named and AddCommands.
constexpr int kMenuSearch = 221, kMenuReplace = 222, kSearchLabel = 420, kSearchStart = 421, kJumpToWord = 422,
              kIgnoreBreaks = 423, kJumpLabel = 424, kOk = 425, kSearch = 426, kListSearch = 427, kWholeWord = 428,
              kBackwards = 429, kCase = 430, kReplace = 431, kFindLabel = 432, kWithLabel = 433, kReplaceAll = 434,
              kAtStart = 435, kFirstButton = 436, kLastButton = 437, kFirstItem = 573, kLastItem = 574,
              kTypewriter = 575, kKaraoke = 576, kSecondText = 1170;
}  // namespace t

// The column a search page works on: the second text only while a second subtitle is there.
TextColumn ColumnOf(TFelirat& w, const QCheckBox* second) {
  // A ticked second-text box is ignored while no second subtitle is loaded, so a tick left over
  // from an earlier file cannot send the search to an empty column.
  return w.document.secondLoaded && second->isChecked() ? TextColumn::Second : TextColumn::Main;
}

// After a search: the grid and the current-cue boxes show the row it left.
void ShowRow(TFelirat& w) { ShowCurrentRowAgain(w); }

// Runs a search step with the window quiet; the row it lands on is shown afterwards.
template <typename F>
auto Quietly(TFelirat& w, F&& f) {
  // The rollback puts back InternalUpdate's previous value when f returns, so a quiet frame inside
  // another one leaves the outer frame still quiet.
  const QScopedValueRollback<bool> quiet(w.InternalUpdate, true);
  return f();
}

void FocusGrid(TFelirat& w) {
  w.racs->setFocus();
}

// ---- Quick search and jumps on the side page ---------------------------------------------------

class QuickSearchPanel : public QWidget {
 public:
  // The side page's quick search and jumps: a search box with its button, two option boxes, then
  // the row-number box, the time box and OK in one row.
  explicit QuickSearchPanel(TFelirat& w) : w_(w) {
    setObjectName(QStringLiteral("quickSearchPanel"));
    Lkereses = Named(new QLabel, "Lkereses", t::kSearchLabel);
    Ekereses = Named(new QLineEdit, "Ekereses");
    Bkeresok = Named(new QToolButton, "Bkeresok", 0, t::kSearchStart);
    Bkeresok->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    CBugras = Named(new QCheckBox, "CBugras", t::kJumpToWord);
    CBsortores = Named(new QCheckBox, "CBsortores", t::kIgnoreBreaks);
    Lugras = Named(new QLabel, "Lugras", t::kJumpLabel);
    Eugras = Named(new QLineEdit, "Eugras");
    // The number box accepts only digits (or nothing), so RowForNumber never gets letters.
    Eugras->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Eugras));
    MEugras = Named(new QLineEdit, "MEugras");
    Bok = Named(new QPushButton, "Bok", t::kOk);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Lkereses, 0, 0);
    grid->addWidget(Ekereses, 0, 1, 1, 2);
    grid->addWidget(Bkeresok, 0, 3);
    grid->addWidget(CBugras, 1, 0, 1, 4);
    grid->addWidget(CBsortores, 2, 0, 1, 4);
    grid->addWidget(Lugras, 3, 0, 1, 4);
    grid->addWidget(Eugras, 4, 0);
    grid->addWidget(MEugras, 4, 1, 1, 2);
    grid->addWidget(Bok, 4, 3);
    grid->setColumnStretch(1, 1);
    connect(Bkeresok, &QToolButton::clicked, this, [this] { Search(); });
    connect(Ekereses, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(Bok, &QPushButton::clicked, this, [this] { Jump(); });
    connect(Eugras, &QLineEdit::returnPressed, this, [this] { Jump(); });
    connect(MEugras, &QLineEdit::returnPressed, this, [this] { JumpToTime(); });
    // Both jump boxes are watched for clicks and keys by eventFilter below.
    for (QLineEdit* box : {Eugras, MEugras}) box->installEventFilter(this);
  }

  // The freeze and the quiet frame end before ShowRow, so the landing row is drawn once. With the
  // jump-to-word box ticked and a hit, the text page TSsor comes forward and the match is selected
  // in the text box.
  void Search() {
    const QString needle = Ekereses->text();
    QuickSearchResult r;
    {
      FreezeScope freeze(w_.document.cds);
      r = Quietly(w_, [&] { return QuickSearch(w_.document, needle, CBsortores->isChecked(), w_.messages()); });
    }
    ShowRow(w_);
    // Row 0 is the search's report that nothing was found.
    if (!CBugras->isChecked() || r.row == 0) return;
    if (QWidget* page = w_.findChild<QWidget*>(QStringLiteral("TSsor")); page && w_.editTabs)
      w_.editTabs->setCurrentWidget(page);
    if (!w_.szoveg->isEnabled()) return;
    w_.szoveg->setFocus();
    // The box shows each "|" as one line break, so stored positions are box positions.
    QTextCursor cur = w_.szoveg->textCursor();
    // The anchor goes to the start and the cursor to the end: select 4 with length 3 marks box
    // positions 4 to 7.
    cur.setPosition(int(r.select));
    cur.setPosition(int(r.select + r.length), QTextCursor::KeepAnchor);
    w_.szoveg->setTextCursor(cur);
  }

  void Jump() {
    const QString number = Eugras->text();
    if (!number.isEmpty()) {
      // A number with no row gives 0 and leaves the current row alone. A non-empty number box
      // never falls through to the time box.
      if (const int row = RowForNumber(w_.document, number)) {
        w_.SetCurrentRow(row);
        FocusGrid(w_);
      }
      return;
    }
    // An empty number box falls back to the time box, unless that box still holds the zero time.
    if (MEugras->text() != kZeroTime) JumpToTime();
  }

  void JumpToTime() {
    const int row = RowForTime(w_.document, MEugras->text());
    // A time that matches no row gives 0, and the grid stays where it was.
    if (row == 0) return;
    w_.SetCurrentRow(row);
    FocusGrid(w_);
  }

  QLabel *Lkereses, *Lugras;
  QLineEdit *Ekereses, *Eugras, *MEugras;
  QToolButton* Bkeresok;
  QCheckBox *CBugras, *CBsortores;
  QPushButton* Bok;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the events below read the window: others come also while it is being destroyed.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::KeyRelease && type != QEvent::KeyPress)
      return QWidget::eventFilter(watched, event);
    // The timing mode decides both the value a click resets the time box to and whether the digit
    // rule below applies.
    const bool time = w_.document.timingMode() == TimingMode::Time;
    // A click in the number box resets the time box (to the zero time, or to "0" in frame mode). A
    // click in the time box clears the number box.
    if (event->type() == QEvent::MouseButtonPress) {
      // The two jump boxes exclude each other: clicking one clears the other.
      if (watched == Eugras) MEugras->setText(time ? kZeroTime : QStringLiteral("0"));
      else Eugras->clear();
    } else if (watched == Eugras && event->type() == QEvent::KeyRelease) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Up and Down released in the number box hand the focus to the grid, so the arrows go on
      // moving the current row there.
      if (key == Qt::Key_Up || key == Qt::Key_Down) FocusGrid(w_);
    } else if (watched == MEugras && event->type() == QEvent::KeyPress && time) {
      // Minutes and seconds have no tens digit above 5.
      auto* key = static_cast<QKeyEvent*>(event);
      // At cursor positions 3 and 6, a key 6 to 9 is swallowed and a synthesized 5 is sent in its
      // place with the same modifiers, so typing 7 there puts 5.
      const int pos = MEugras->cursorPosition();
      if ((pos == 3 || pos == 6) && key->key() >= Qt::Key_6 && key->key() <= Qt::Key_9) {
        QKeyEvent five(QEvent::KeyPress, Qt::Key_5, key->modifiers(), QStringLiteral("5"));
        QApplication::sendEvent(MEugras, &five);
        return true;
      }
    }
    return QWidget::eventFilter(watched, event);
  }

 private:
  TFelirat& w_;
};

// ---- The search tab ------------------------------------------------------------------------------

class SearchPage : public QWidget {
 public:
  // The search tab: one query box, a single-step search and a list search, and five option boxes,
  // one per row, with the stretch below them.
  explicit SearchPage(TFelirat& w) : w_(w) {
    setObjectName(QStringLiteral("TSrkereses"));
    ERkereses = Named(new QLineEdit, "ERkereses");
    Bkereses = Named(new QPushButton, "Bkereses", t::kSearch);
    Blistaskereses = Named(new QPushButton, "Blistaskereses", t::kListSearch);
    CBsortores2 = Named(new QCheckBox, "CBsortores2", t::kIgnoreBreaks);
    cbteljes = Named(new QCheckBox, "cbteljes", t::kWholeWord);
    cbvissza = Named(new QCheckBox, "cbvissza", t::kBackwards);
    cbkisnagy = Named(new QCheckBox, "cbkisnagy", t::kCase);
    CBsecondText = Named(new QCheckBox, "CBsecondText", t::kSecondText, t::kSecondText);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Named(new QLabel, "Lkeres", t::kSearchLabel), 0, 0);
    grid->addWidget(ERkereses, 0, 1, 1, 2);
    grid->addWidget(Bkereses, 1, 1);
    grid->addWidget(Blistaskereses, 1, 2);
    int row = 2;
    for (QCheckBox* box : {CBsortores2, cbteljes, cbvissza, cbkisnagy, CBsecondText}) grid->addWidget(box, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    connect(Bkereses, &QPushButton::clicked, this, [this] { Search(); });
    connect(ERkereses, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(Blistaskereses, &QPushButton::clicked, this, [this] { ListAll(); });
  }

  // Searching backwards is not part of the rule: TabSearch takes it as an argument of its own.
  MatchRule Rule() const {
    MatchRule rule;
    rule.caseSensitive = cbkisnagy->isChecked();
    rule.wholeWord = cbteljes->isChecked();
    rule.ignoreBreaks = CBsortores2->isChecked();
    return rule;
  }

  // TabSearch's result is dropped here. The row it landed on reaches the grid and the current-cue
  // boxes through ShowRow after the freeze ends.
  void Search() {
    {
      FreezeScope freeze(w_.document.cds);
      Quietly(w_, [&] {
        return TabSearch(w_.document, ColumnOf(w_, CBsecondText), ERkereses->text(), Rule(), cbvissza->isChecked(),
                         w_.messages());
      });
    }
    ShowRow(w_);
  }

  void ListAll() {
    // The list search always runs forward. The backwards box is cleared first and stays cleared
    // for the following single-step searches.
    cbvissza->setChecked(false);
    {
      FreezeScope freeze(w_.document.cds);
      Quietly(w_, [&] { return ListSearch(w_.document, ColumnOf(w_, CBsecondText), ERkereses->text(), Rule()); });
    }
    // The found rows go to the problem list, and its page TSlista is brought forward under the
    // list-search heading before the done message is shown.
    w_.SetProblemHeading(kListSearchHeading);
    w_.pages->Show(QStringLiteral("TSlista"));
    ShowListSearchDone(w_.messages());
    ShowRow(w_);
  }

  QLineEdit* ERkereses;
  QPushButton *Bkereses, *Blistaskereses;
  QCheckBox *CBsortores2, *cbteljes, *cbvissza, *cbkisnagy, *CBsecondText;

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // The second-text box appears only while a second subtitle is loaded. While the query box is
    // enabled, each showing copies in the quick-search text and focuses the box.
    CBsecondText->setVisible(w_.document.secondLoaded);
    if (!ERkereses->isEnabled()) return;
    if (auto* quick = w_.findChild<QLineEdit*>(QStringLiteral("Ekereses"))) ERkereses->setText(quick->text());
    ERkereses->setFocus();
  }

 private:
  TFelirat& w_;
};

// ---- The replace tab -----------------------------------------------------------------------------

class ReplacePage : public QWidget {
 public:
  // The replace tab: find and replacement boxes, find, replace and replace-all buttons, four
  // option boxes, and the gauge merce that ReplaceAll reports its progress to.
  explicit ReplacePage(TFelirat& w) : w_(w) {
    setObjectName(QStringLiteral("TSkercsere"));
    Emit = Named(new QLineEdit, "Emit");
    Emire = Named(new QLineEdit, "Emire");
    Bkskereses = Named(new QPushButton, "Bkskereses", t::kSearch);
    Bcsere = Named(new QPushButton, "Bcsere", t::kReplace);
    Bosszes = Named(new QPushButton, "Bosszes", t::kReplaceAll);
    CBteljesszo = Named(new QCheckBox, "CBteljesszo", t::kWholeWord);
    CBelsok = Named(new QCheckBox, "CBelsok", t::kAtStart);
    CBknb = Named(new QCheckBox, "CBknb", t::kCase);
    CBsecondText2 = Named(new QCheckBox, "CBsecondText2", t::kSecondText, t::kSecondText);
    merce = Named(new ProgressGauge, "merce");
    merce->hide();
    auto* grid = new QGridLayout(this);
    grid->addWidget(Named(new QLabel, "Lkerescsere", t::kFindLabel), 0, 0);
    grid->addWidget(Emit, 0, 1, 1, 2);
    grid->addWidget(Named(new QLabel, "Lmirelegyen", t::kWithLabel), 1, 0);
    grid->addWidget(Emire, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Bkskereses, Bcsere, Bosszes}) buttons->addWidget(b);
    grid->addLayout(buttons, 2, 0, 1, 3);
    int row = 3;
    for (QCheckBox* box : {CBteljesszo, CBelsok, CBknb, CBsecondText2}) grid->addWidget(box, row++, 0, 1, 3);
    grid->addWidget(merce, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    // Return moves from the find box to the replacement box and then to the find button, so a
    // keyboard user reaches Find without the mouse.
    connect(Emit, &QLineEdit::returnPressed, Emire, [this] { Emire->setFocus(); });
    connect(Emire, &QLineEdit::returnPressed, Bkskereses, [this] { Bkskereses->setFocus(); });
    // A whole word cannot hold a space.
    connect(Emit, &QLineEdit::textChanged, this,
            [this](const QString& text) { CBteljesszo->setEnabled(!text.contains(QLatin1Char(' '))); });
    connect(Bkskereses, &QPushButton::clicked, this, [this] { Find(); });
    connect(Bcsere, &QPushButton::clicked, this, [this] { ReplaceCurrent(); });
    connect(Bosszes, &QPushButton::clicked, this, [this] { ReplaceEverywhere(); });
    // Replace starts disabled. Only a find that lands on a row enables it.
    Bcsere->setEnabled(false);
  }

  // Unlike the search tab's rule, this one has no ignore-breaks flag but has an at-start flag.
  MatchRule Rule() const {
    MatchRule rule;
    rule.caseSensitive = CBknb->isChecked();
    rule.wholeWord = CBteljesszo->isChecked();
    rule.atStart = CBelsok->isChecked();
    return rule;
  }

  // ReplaceRefusal gives a message-pair number, 0 for an acceptable pair. ShowReplaceRefusal gets
  // every result, 0 included, and only a non-zero pair stops the step.
  bool Refused() {
    const int pair = ReplaceRefusal(Emit->text(), Emire->text());
    ShowReplaceRefusal(pair, w_.messages());
    return pair != 0;
  }

  void Find() {
    if (Refused()) return;
    // The wait cursor is put back only after the freeze has ended, so it covers the whole find.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int row;
    {
      FreezeScope freeze(w_.document.cds);
      row = Quietly(w_, [&] {
        return ReplaceFind(w_.document, ColumnOf(w_, CBsecondText2), Emit->text(), Rule(), w_.messages());
      });
    }
    QApplication::restoreOverrideCursor();
    // Replace is offered only when the find landed on a row.
    Bcsere->setEnabled(row != 0);
    ShowRow(w_);
  }

  // Replaces in the current row only, without a freeze or a saved grid position. On success
  // Replace is disabled again, so each find allows one replacement, and the edit is announced for
  // that row.
  void ReplaceCurrent() {
    const int row = w_.document.currentRow();
    const bool done = Quietly(w_, [&] {
      return ReplaceOne(w_.document, ColumnOf(w_, CBsecondText2), row, Emit->text(), Emire->text());
    });
    if (!done) return;
    Bcsere->setEnabled(false);
    w_.ShowCurrentCue();
    Q_EMIT w_.cueTextEdited(row);
  }

  void ReplaceEverywhere() {
    if (Refused()) return;
    // Replace-all stays disabled during the pass, so a second click cannot start it again. It is
    // enabled again only at the end.
    Bosszes->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BatchResult r;
    {
      const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
      // The grid position is saved inside the quiet frame and restored after the frame ends, so
      // the grid returns to its saved place once the pass is over.
      w_.SaveGridPosition();
      r = ReplaceAll(w_.document, ColumnOf(w_, CBsecondText2), Emit->text(), Emire->text(), Rule(), merce);
    }
    w_.RestoreGridPosition();
    merce->hide();
    QApplication::restoreOverrideCursor();
    // A heading means the pass listed rows. The problem list is then shown under that heading
    // before the result message.
    if (r.heading) {
      w_.SetProblemHeading(r.heading);
      w_.pages->Show(QStringLiteral("TSlista"));
    }
    ShowBatchResult(r, w_.messages());
    // The edit is announced for the current row only, even when the pass changed many rows.
    Q_EMIT w_.cueTextEdited(w_.document.currentRow());
    Bosszes->setEnabled(true);
  }

  QLineEdit *Emit, *Emire;
  QPushButton *Bkskereses, *Bcsere, *Bosszes;
  QCheckBox *CBteljesszo, *CBelsok, *CBknb, *CBsecondText2;
  ProgressGauge* merce;

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    CBsecondText2->setVisible(w_.document.secondLoaded);
    // Each showing starts with empty boxes and Replace disabled, so a find from an earlier visit
    // cannot be replaced without a new find.
    Bcsere->setEnabled(false);
    Emit->clear();
    Emire->clear();
    if (Emit->isEnabled()) Emit->setFocus();
  }

 private:
  TFelirat& w_;
};

// The first/last-row buttons stand on the tool bar (the button column beside the grid is already
// as tall as a low screen allows), their items in the pop-up menu of that column.
void AddRowButtons(TFelirat& w, QObject* owner) {
  // Both jumps clear InternalUpdate before moving, so SetCurrentRow runs with the window not
  // quiet.
  auto first = [&w] {
    w.InternalUpdate = false;
    w.SetCurrentRow(1);
    FocusGrid(w);
  };
  auto last = [&w] {
    w.InternalUpdate = false;
    w.SetCurrentRow(w.document.rowCount());
    FocusGrid(w);
  };
  // Without a file tool bar, only the menu items are added.
  if (QToolBar* bar = w.fileToolBar) {
    bar->addSeparator();
    for (auto [name, text, run] : {std::tuple{"Belso", t::kFirstButton, std::function<void()>(first)},
                                   std::tuple{"Butso", t::kLastButton, std::function<void()>(last)}}) {
      auto* b = Named(new QToolButton, name, text, text);
      // The buttons take no focus, so a click leaves the focus free for FocusGrid.
      b->setFocusPolicy(Qt::NoFocus);
      QObject::connect(b, &QToolButton::clicked, owner, run);
      bar->addWidget(b);
      // Need::Rows ties each button to the command rules' row condition, like the menu items
      // below.
      CommandRulesOf(w).Register(b, Need::Rows);
    }
  }
  // The same two jumps become items of the pop-up menu PMbalra, when the window has that menu.
  if (auto* pop = w.findChild<QMenu*>(QStringLiteral("PMbalra"))) {
    pop->addSeparator();
    AddCommands(w, owner, pop,
                {{"BelsoMI", t::kFirstItem, t::kFirstItem, {}, Need::Rows, first},
                 {"ButsoMI", t::kLastItem, t::kLastItem, {}, Need::Rows, last}});
  }
}

}  // namespace

// The karaoke colour picker is a replaceable callback. By default it opens a colour dialog
// starting at red, and a cancelled dialog gives false, so Karaoke does nothing.
EffectCommands::EffectCommands(TFelirat& window) : QObject(&window), w_(window) {
  setObjectName(QStringLiteral("effectCommands"));
  chooseKaraokeColour = [this](QColor* colour) {
    const QColor c = QColorDialog::getColor(Qt::red, &w_);
    if (!c.isValid()) return false;
    *colour = c;
    return true;
  };
}

// Runs an effect on the current row inside a quiet frame with the grid position saved. Afterwards
// it restores the position, refreshes the current-cue boxes, announces the edit and focuses the
// grid. Nothing happens without a current row (row below 1), and the effect's int result is not
// used.
void EffectCommands::Apply(const std::function<int(int)>& effect) {
  const int row = w_.document.currentRow();
  if (row < 1) return;
  {
    const QScopedValueRollback<bool> quiet(w_.InternalUpdate, true);
    w_.SaveGridPosition();
    effect(row);
  }
  w_.RestoreGridPosition();
  w_.ShowCurrentCue();
  Q_EMIT w_.cueTextEdited(row);
  FocusGrid(w_);
}

void EffectCommands::Typewriter() {
  Apply([this](int row) { return tivra::Typewriter(w_.document, row); });
}

void EffectCommands::Karaoke() {
  QColor c;
  if (!chooseKaraokeColour(&c)) return;
  // Only the chosen colour's red, green and blue parts reach Karaoke, as the text ColourDigits
  // makes of them.
  const QString digits = ColourDigits(c.red(), c.green(), c.blue());
  Apply([this, digits](int row) { return tivra::Karaoke(w_.document, row, digits); });
}

// Registers the search and replace tabs as tool pages built on first use, and puts the
// quick-search panel at the top of the side page TSintezo. It then adds the menu commands, the
// first/last-row jumps and the two effects to the window's menus.
void InstallSearch(TFelirat& w) {
  auto* owner = new QObject(&w);
  owner->setObjectName(QStringLiteral("searchFeature"));
  // Orders 20 and 30 put search before replace among the registry's pages in whichever host holds
  // them.
  w.pages->Register({QStringLiteral("TSrkereses"), t::kSearch, 0, PageGroup::Tools,
                     [&w] { return static_cast<QWidget*>(new SearchPage(w)); }, 20});
  w.pages->Register({QStringLiteral("TSkercsere"), t::kReplace, 0, PageGroup::Tools,
                     [&w] { return static_cast<QWidget*>(new ReplacePage(w)); }, 30});
  // The quick search and the jump boxes stand on the side page, above its quick shift.
  if (QWidget* side = w.pages->Page(QStringLiteral("TSintezo"))) {
    // Asking for TSintezo builds that page if needed. The panel is inserted only when the page's
    // layout is a box layout.
    if (auto* layout = qobject_cast<QBoxLayout*>(side->layout())) layout->insertWidget(0, new QuickSearchPanel(w));
  }
  w.SetupTimeEdits(w.document.timingMode());

  // Search and replace only bring their tabs forward, with the standard Find and Replace
  // shortcuts, and need no rows.
  AddCommands(w, owner, w.MITevekenysegek,
              {{"MIKereses", t::kMenuSearch, 0, QKeySequence::Find, Need::Nothing,
                [&w] { w.pages->Show(QStringLiteral("TSrkereses")); }},
               {"MICsere", t::kMenuReplace, 0, QKeySequence::Replace, Need::Nothing,
                [&w] { w.pages->Show(QStringLiteral("TSkercsere")); }}});
  AddRowButtons(w, owner);

  // The effect commands are children of the window, and the menu items capture the pointer, so the
  // commands live as long as the window.
  auto* effects = new EffectCommands(w);
  if (auto* pop = w.findChild<QMenu*>(QStringLiteral("RacsPM"))) {
    pop->addSeparator();
    AddCommands(w, owner, pop,
                {{"MItypewriter", t::kTypewriter, 0, {}, Need::Rows, [effects] { effects->Typewriter(); }},
                 {"MIkarakoke", t::kKaraoke, 0, {}, Need::Rows, [effects] { effects->Karaoke(); }}});
  }
  // Menu visibility is worked out again once all the new items exist.
  w.UpdateMenuVisibility();
}

}  // namespace tivra
