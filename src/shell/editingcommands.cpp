/*
 * Builds a window's editing controls and sends them to RowOperations and StyleOperations. These
 * controls are the side button column, the table page, the grid and text-box pop-up menus, the
 * edit-menu items and the style bars above the text boxes. Almost every command that changes the
 * document goes through Run. Run raises the window's internal-update flag and keeps the grid's
 * selection signals quiet while the operation runs. Afterwards it re-emits currentRowChanged, so
 * the grid and the style marks catch up. Actions are later found by object name (action()), so
 * their names serve as lookup keys for the grid's keys and the mark check states.
 */
#include "shell/editingcommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "model/document.h"
#include "model/texts.h"
#include "shell/textbinding.h"
#include "shell/tigazitas.h"
#include "shell/ttorlestobb.h"

namespace tivra {

namespace {

// Interface texts of the editing controls.
namespace t {
constexpr int kStyleMenu = 15, kRemoveFormatting = 18, kRemoveEverywhere = 99;
constexpr int kDialogueMI = 83, kMergeMI = 84, kMergeDashMI = 85;
constexpr int kInsertTable = 283, kDeleteTable = 284, kTablePage = 438;
// The B numbers are both the caption and the hint of the side buttons, and B4 to B12 also caption
// their pop-up menu items.
constexpr int kB1 = 409, kB2 = 410, kB3 = 411, kB4 = 412, kB5 = 413, kB6 = 414, kB7 = 415, kB8 = 416, kB11 = 417,
              kB12 = 418;
constexpr int kItalicButton = 439, kBoldButton = 440, kUnderlineButton = 441;
constexpr int kDeleteKeepSecond = 560, kInsertBeforeNotSecond = 561, kInsertAfter = 562, kInsertBefore = 563,
              kInsertFive = 564, kInsertTwenty = 565, kDelete = 566, kDeleteRange = 567, kCut = 568, kCopy = 569,
              kPaste = 570, kWordDown = 571, kWordUp = 572;
constexpr int kItalic = 596, kBold = 597, kUnderline = 598, kColour = 599, kFace = 600, kPosition = 601,
              kAlignment = 602, kSelItalic = 603, kSelBold = 604, kSelUnderline = 605, kSelColour = 606,
              kMoveForward = 607, kMoveBack = 608, kSplitOffCue = 609, kSplitOffSecond = 610;
}  // namespace t

// Shows messages through whatever message interface the window uses at the time.
class ForwardMessages : public Messages {
 public:
  // The target is called again for every message, so whatever message interface the window has at
  // that moment gets it.
  explicit ForwardMessages(std::function<Messages&()> target) : target_(std::move(target)) {}
  void ShowLines(const QString& caption, MessageKind kind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    target_().ShowLines(caption, kind, l1, l2, l3);
  }
  void ShowMessage(const QString& caption, MessageKind kind, int number, const QStringList& args) override {
    target_().ShowMessage(caption, kind, number, args);
  }

 private:
  std::function<Messages&()> target_;
};

// The suffix is appended to the style item names, for example "MIdolt" and "MIdoltSz2".
// BuildStyleItems and SetMarkActions must build the same names.
const char* Suffix(TextColumn column) { return column == TextColumn::Main ? "" : "Sz2"; }

}  // namespace

EditingCommands::EditingCommands(const EditingView& view, QObject* parent) : QObject(parent), view_(view) {
  setObjectName(QStringLiteral("EditingCommands"));
  // forward_ must exist before rows_ and styles_, which are given a reference to it.
  forward_ = std::make_unique<ForwardMessages>(view_.messages);
  rows_ = std::make_unique<RowOperations>(*view_.document, *forward_, nullptr, view_.progress);
  styles_ = std::make_unique<StyleOperations>(*view_.document, *forward_, view_.progress);
  // Colour and Face go through these members and not through the dialogs directly. A cancelled
  // colour dialog returns an invalid colour, so r, g and b are left untouched and false is
  // returned.
  chooseColour = [this](int* r, int* g, int* b) {
    const QColor c = QColorDialog::getColor(Qt::white, view_.window);
    if (!c.isValid()) return false;
    *r = c.red();
    *g = c.green();
    *b = c.blue();
    return true;
  };
  chooseFontFamily = [this] {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, view_.text1 ? view_.text1->font() : QFont(), view_.window);
    // On cancel the empty family is returned, which Face treats as "nothing chosen".
    return ok ? f.family() : QString();
  };
  // Build runs before the first RefreshMarks, because the mark states are set on actions that
  // BuildStyleItems creates.
  Build();
  connect(view_.document, &SubtitleDocument::currentRowChanged, this, [this] { RefreshMarks(); });
  RefreshMarks();
}

EditingCommands::~EditingCommands() = default;

// This is a linear search over every action made by Add, and the first name that matches wins. It
// returns null for a name that was never added.
QAction* EditingCommands::action(const QString& name) const {
  for (QAction* a : actions_)
    if (a->objectName() == name) return a;
  return nullptr;
}

QToolButton* EditingCommands::button(const QString& name) const {
  for (QToolButton* b : buttons_)
    if (b->objectName() == name) return b;
  return nullptr;
}

// Every action goes into actions_ even when menu is null, so action() still finds it and its
// handler still works without a menu.
QAction* EditingCommands::Add(QMenu* menu, const char* name, int caption, int hint, std::function<void()> run) {
  auto* a = new QAction(this);
  a->setObjectName(QLatin1String(name));
  BindText(a, caption, hint);
  connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  if (menu) menu->addAction(a);
  actions_.append(a);
  return a;
}

TextColumn EditingCommands::GridColumn() const {
  const QModelIndex cur = view_.grid ? view_.grid->currentIndex() : QModelIndex();
  // The column is Second only when the grid's current cell is in view_.secondTextColumn; with no
  // grid or no current cell it is Main.
  return cur.isValid() && cur.column() == view_.secondTextColumn ? TextColumn::Second : TextColumn::Main;
}

QPlainTextEdit* EditingCommands::Memo(TextColumn column) const {
  return column == TextColumn::Main ? view_.text1 : view_.text2;
}

bool EditingCommands::MemoHasFocus(TextColumn column) const {
  QPlainTextEdit* memo = Memo(column);
  return memo && memo->hasFocus();
}

// The second memo is checked first, then the main memo, and only then the grid's current column.
TextColumn EditingCommands::FocusColumn() const {
  if (MemoHasFocus(TextColumn::Second)) return TextColumn::Second;
  if (MemoHasFocus(TextColumn::Main)) return TextColumn::Main;
  return GridColumn();
}

void EditingCommands::Run(const std::function<void()>& op, Focus focus) {
  bool* flag = view_.internalUpdate;
  // The previous flag value is restored rather than cleared, so a Run nested inside another keeps
  // the outer run's flag raised.
  const bool old = flag ? *flag : false;
  if (flag) *flag = true;
  {
    // While rows come and go the grid moves its own current index; the operation decides the
    // current row, and the grid follows it afterwards.
    std::optional<QSignalBlocker> quietGrid;
    // The blocker lives only inside this block, so selection signals flow again before AfterChange
    // moves the grid.
    if (view_.grid && view_.grid->selectionModel()) quietGrid.emplace(view_.grid->selectionModel());
    op();
  }
  if (flag) *flag = old;
  AfterChange(focus);
}

void EditingCommands::AfterChange(Focus focus) {
  // The current row may hold another cue now although its number stayed: refresh the grid's
  // position, the current-cue boxes and the marks as a row change would.
  Q_EMIT view_.document->currentRowChanged(view_.document->currentRow());
  // Insert commands ask for Focus::Text1, so the new cue can be typed at once; every other command
  // returns focus to the grid.
  if (focus == Focus::Text1 && view_.text1) view_.text1->setFocus();
  else if (view_.grid) view_.grid->setFocus();
}

void EditingCommands::RefreshMarks() {
  styles_->RefreshMarks();
  SetMarkActions();
}

// For both columns, each of the seven checkable style items is checked from the StyleMarks of the
// current row. Items that were never created are skipped.
void EditingCommands::SetMarkActions() {
  for (TextColumn col : {TextColumn::Main, TextColumn::Second}) {
    const StyleMarks& m = styles_->marks(col);
    const QString s = QLatin1String(Suffix(col));
    const std::pair<const char*, bool> marks[] = {{"MIdolt", m.italic},       {"MIVastagitott", m.bold},
                                                  {"MIAlahuzott", m.underline}, {"MIszinezes", m.colour},
                                                  {"MIBetutipus", m.face},     {"MIpozicio", m.position},
                                                  {"MIigazitas", m.alignment}};
    for (const auto& [name, on] : marks)
      if (QAction* a = action(QLatin1String(name) + s)) a->setChecked(on);
  }
}

// ---- Building --------------------------------------------------------------------------------

void EditingCommands::Build() {
  // The dialogs are made first because the menu handlers use them. BuildStyleItems must come after
  // BuildMenus, since it fills SzovegPop and PMSz2, which BuildMenus creates.
  torlesTobb = new TTorlesTobb(*view_.document, *rows_, view_.window);
  igazitas = new TIgazitas(view_.window);
  pozicio = new PositionDialog(view_.window);
  BuildButtons();
  BuildMenus();
  BuildStyleItems();
  if (view_.grid) view_.grid->installEventFilter(this);
}

void EditingCommands::BuildButtons() {
  Psokgomb = new QWidget;
  Psokgomb->setObjectName(QStringLiteral("Psokgomb"));
  auto* column = new QVBoxLayout(Psokgomb);
  column->setContentsMargins(2, 0, 2, 0);
  column->setSpacing(2);
  PMbalra = new QMenu(Psokgomb);
  PMbalra->setObjectName(QStringLiteral("PMbalra"));
  struct ButtonDef {
    const char* name;
    const char* menuName;
    int text;
    int menuText;
    std::function<void()> run;
  };
  // Each handler is shared by the button and its pop-up item, so both run through Run on the
  // grid's current column. B4, B5 and B6 split at 1/3, 1/2 and 2/3.
  const std::vector<ButtonDef> defs = {
      {"B1", "B1MI", t::kB1, t::kDialogueMI, [this] { Run([this] { rows_->DialogueDashes(GridColumn()); }); }},
      {"B2", "B2MI", t::kB2, t::kMergeMI, [this] { Run([this] { rows_->Merge(GridColumn(), false); }); }},
      {"B3", "B3MI", t::kB3, t::kMergeDashMI, [this] { Run([this] { rows_->Merge(GridColumn(), true); }); }},
      {"B4", "B4MI", t::kB4, t::kB4, [this] { Run([this] { rows_->RatioSplit(1, 3); }); }},
      {"B5", "B5MI", t::kB5, t::kB5, [this] { Run([this] { rows_->RatioSplit(1, 2); }); }},
      {"B6", "B6MI", t::kB6, t::kB6, [this] { Run([this] { rows_->RatioSplit(2, 3); }); }},
      {"B7", "B7MI", t::kB7, t::kB7, [this] { Run([this] { rows_->EndToNextStart(); }); }},
      {"B8", "B8MI", t::kB8, t::kB8, [this] { Run([this] { rows_->StartToPreviousEnd(); }); }},
      {"B11", "B11MI", t::kB11, t::kB11, [this] { Run([this] { rows_->LetterSplit(); }); }},
      {"B12", "B12MI", t::kB12, t::kB12, [this] { Run([this] { rows_->LetterRedistribution(); }); }},
  };
  for (const ButtonDef& s : defs) {
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(s.name));
    // A narrow column: the captions are two or three letters.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 8);
    b->setFocusPolicy(Qt::NoFocus);  // the commands work on the grid's row and column
    BindText(b, s.text, s.text);
    connect(b, &QToolButton::clicked, this, s.run);
    column->addWidget(b);
    buttons_.append(b);
    // The pop-up item reuses the menu text number as its hint.
    Add(PMbalra, s.menuName, s.menuText, s.menuText, s.run);
  }
  column->addStretch(1);
  Psokgomb->setContextMenuPolicy(Qt::CustomContextMenu);
  // A right-click on the button column opens PMbalra at the click, mapped to screen coordinates.
  connect(Psokgomb, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PMbalra->popup(Psokgomb->mapToGlobal(p)); });

  Bbeszuras = new QPushButton;
  Bbeszuras->setObjectName(QStringLiteral("Bbeszuras"));
  BindText(Bbeszuras, t::kInsertTable);
  connect(Bbeszuras, &QPushButton::clicked, this, [this] {
    Run([this] { rows_->Append(); }, Focus::Text1);
    // Once Append has added a row, the second-subtitle item and control, found by name in the
    // window, and the delete button are enabled. The "enabled" property works whether the found
    // object is an action or a widget.
    for (const char* name : {"MIMasikfelirat", "SP2felirat"})
      if (QObject* o = view_.window ? view_.window->findChild<QObject*>(QLatin1String(name)) : nullptr)
        o->setProperty("enabled", true);
    Btorles->setEnabled(true);
  });
  Btorles = new QPushButton;
  Btorles->setObjectName(QStringLiteral("Btorles"));
  BindText(Btorles, t::kDeleteTable);
  // The delete button triggers the same action as the grid's Delete key and menu item, so all
  // three share one path. The action is looked up when the button is clicked.
  connect(Btorles, &QPushButton::clicked, this, [this] { action(QStringLiteral("MISorTorlese2"))->trigger(); });
  // The table buttons stand in one row of joined buttons (each overlapping the one before by a
  // pixel) on the page "F.tábla" of the editing tabs; the window layouts move the row.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TSsor"));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(2, 2, 2, 2);
  auto* buttonRow = new QWidget;
  buttonRow->setObjectName(QStringLiteral("PtablaGombok"));
  auto* rowLayout = new QHBoxLayout(buttonRow);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(0);
  rowLayout->addWidget(Bbeszuras);
  rowLayout->addSpacing(-1);
  rowLayout->addWidget(Btorles);
  rowLayout->addStretch(1);
  pageLayout->addWidget(buttonRow);
  pageLayout->addStretch(1);
  if (view_.editTabs) {
    view_.editTabs->addTab(page, QString());
    BindTabText(page, t::kTablePage);
  } else {
    column->addWidget(page);
  }

  // The button row stands right of the grid.
  if (view_.gridSplitter && view_.grid) {
    // The index is taken before the grid is moved into the holder, because adding the grid to the
    // holder's layout takes it out of the splitter. The holder then fills the grid's old slot and
    // takes over its stretch.
    const int index = view_.gridSplitter->indexOf(view_.grid);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("Pracs"));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(view_.grid, 1);
    row->addWidget(Psokgomb);
    view_.gridSplitter->insertWidget(index, holder);
    view_.gridSplitter->setStretchFactor(index, 1);
  }
}

void EditingCommands::BuildMenus() {
  // insert wraps an operation in Run with the focus on text 1, and grid wraps it in Run with the
  // focus going back to the grid.
  auto insert = [this](std::function<void()> op) { return [this, op] { Run(op, Focus::Text1); }; };
  auto grid = [this](std::function<void()> op) { return [this, op] { Run(op); }; };

  RacsPM = new QMenu(view_.window);
  RacsPM->setObjectName(QStringLiteral("RacsPM"));
  RacsPM2 = new QMenu(view_.window);
  RacsPM2->setObjectName(QStringLiteral("RacsPM2"));
  SzovegPop = new QMenu(view_.window);
  SzovegPop->setObjectName(QStringLiteral("SzovegPop"));
  PMSz2 = new QMenu(view_.window);
  PMSz2->setObjectName(QStringLiteral("PMSz2"));
  QMenu* edit = view_.editMenu;

  const auto insertAfter = insert([this] { rows_->InsertAfter(); });
  const auto insertBefore = insert([this] { rows_->InsertBefore(); });
  const auto insertNot2 = insert([this] { rows_->InsertBeforeNotIntoSecond(); });
  const auto insertFive = insert([this] { rows_->InsertFive(); });
  const auto insertTwenty = insert([this] { rows_->InsertTwenty(); });
  const auto remove = grid([this] {
    // When Delete(false) returns false, the second-subtitle item and control are disabled; this is
    // the counterpart of the enabling in the table's insert button.
    if (rows_->Delete(false)) return;
    for (const char* name : {"MIMasikfelirat", "SP2felirat"})
      if (QObject* o = view_.window ? view_.window->findChild<QObject*>(QLatin1String(name)) : nullptr)
        o->setProperty("enabled", false);
  });
  const auto removeKeep = grid([this] { rows_->Delete(true); });
  const auto range = [this] {
    // Prepare runs before the dialog opens. The dialog runs inside Run, so any rows it removes
    // happen with the grid quiet and are followed by the usual refresh.
    torlesTobb->Prepare();
    Run([this] { torlesTobb->exec(); });
  };

  // The grid pop-up and the edit menu share the same handlers but use distinct object names,
  // because action() would otherwise find only the first one.
  Add(RacsPM, "MIsormogeRacs", t::kInsertAfter, 0, insertAfter);
  Add(RacsPM, "MIsoreleRacs", t::kInsertBefore, 0, insertBefore);
  Add(RacsPM, "MIfelirattbe2ne", t::kInsertBeforeNotSecond, 0, insertNot2);
  Add(RacsPM, "MIsor5mogeRacs", t::kInsertFive, 0, insertFive);
  Add(RacsPM, "MIsor20mogeRacs", t::kInsertTwenty, 0, insertTwenty);
  RacsPM->addSeparator();
  Add(RacsPM, "MISorTorlese2", t::kDelete, 0, remove);
  Add(RacsPM, "MISorTorlese", t::kDeleteKeepSecond, 0, removeKeep);
  RacsPM->addSeparator();
  Add(RacsPM, "MICut", t::kCut, 0, [this] { CutCopyPaste(0); });
  Add(RacsPM, "MICopy", t::kCopy, 0, [this] { CutCopyPaste(1); });
  Add(RacsPM, "MIPaste", t::kPaste, 0, [this] { CutCopyPaste(2); });

  // RacsPM2 is shown when the grid's current cell is in the second-text column; its items open or
  // close a gap in the second text only.
  Add(RacsPM2, "MIsormogeRacsSz2", t::kInsertAfter, 0, grid([this] { rows_->OpenSecondGap(); }));
  Add(RacsPM2, "MISorTorlese2Sz2", t::kDelete, 0, grid([this] { rows_->CloseSecondGap(); }));

  if (edit) {
    Add(edit, "MIsormogeRacs2", t::kInsertAfter, 0, insertAfter);
    Add(edit, "MIsoreleRacs2", t::kInsertBefore, 0, insertBefore);
    Add(edit, "MIfelirattbe2ne2", t::kInsertBeforeNotSecond, 0, insertNot2);
    Add(edit, "MIsor5mogeRacs2", t::kInsertFive, 0, insertFive);
    Add(edit, "MIsor20mogeRacs2", t::kInsertTwenty, 0, insertTwenty);
    edit->addSeparator();
    Add(edit, "MISorTorlese22", t::kDelete, 0, remove);
    Add(edit, "MISorTorlese3", t::kDeleteKeepSecond, 0, removeKeep);
    Add(edit, "MITobbsortorlese2", t::kDeleteRange, 0, range);
    edit->addSeparator();
  }
  RacsPM->addSeparator();
  // The range delete is added to RacsPM after the edit-menu block, so it ends the grid pop-up
  // after its own separator.
  Add(RacsPM, "MITobbsortorlese", t::kDeleteRange, 0, range);

  // Word moves: on the text box that has the focus, else on the grid's column.
  QAction* down = Add(edit, "MI1sor", t::kWordDown, 0, [this] {
    const TextColumn col = FocusColumn();
    Run([this, col] { rows_->WordDown(col); });
  });
  QAction* up = Add(edit, "MI2sor", t::kWordUp, 0, [this] {
    const TextColumn col = FocusColumn();
    Run([this, col] { rows_->WordUp(col); });
  });
  for (QMenu* m : {SzovegPop, PMSz2}) {
    m->addAction(down);
    m->addAction(up);
    m->addSeparator();
  }

  // Text boxes: clipboard on the selection, and moving the selection to a neighbour.
  Add(SzovegPop, "MISzPK", t::kCut, 0, [this] { MemoCutCopyPaste(view_.text1, 0); });
  Add(SzovegPop, "MISzPM", t::kCopy, 0, [this] { MemoCutCopyPaste(view_.text1, 1); });
  Add(SzovegPop, "MISzPB", t::kPaste, 0, [this] { MemoCutCopyPaste(view_.text1, 2); });
  Add(SzovegPop, "MIKivagKovBeElejeSpace", t::kMoveForward, 0, [this] { MoveSelection(0); });
  Add(SzovegPop, "MIKi1bebeAEPM", t::kSplitOffCue, 0, [this] { MoveSelection(3); });
  Add(PMSz2, "MIkivagas2felirat", t::kCut, 0, [this] { MemoCutCopyPaste(view_.text2, 0); });
  Add(PMSz2, "MIMasolas2PM", t::kCopy, 0, [this] { MemoCutCopyPaste(view_.text2, 1); });
  Add(PMSz2, "MIBeillesztes2PM", t::kPaste, 0, [this] { MemoCutCopyPaste(view_.text2, 2); });
  Add(PMSz2, "MIkbu2", t::kMoveForward, 0, [this] { MoveSelection(1); });
  Add(PMSz2, "MIkbv2", t::kMoveBack, 0, [this] { MoveSelection(2); });
  Add(PMSz2, "MIk1b2", t::kSplitOffSecond, 0, [this] { MoveSelection(4); });
  for (QMenu* m : {SzovegPop, PMSz2}) m->addSeparator();

  if (view_.grid) {
    view_.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_.grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
      // A right-click on a cell first makes that cell current, so GridColumn picks the pop-up for
      // the clicked column. A click outside the cells keeps the current cell.
      const QModelIndex at = view_.grid->indexAt(p);
      if (at.isValid()) view_.grid->setCurrentIndex(at);
      QMenu* menu = GridColumn() == TextColumn::Second ? RacsPM2 : RacsPM;
      menu->popup(view_.grid->viewport()->mapToGlobal(p));
    });
  }
  for (auto [memo, menu] : {std::pair{view_.text1, SzovegPop}, std::pair{view_.text2, PMSz2}}) {
    if (!memo) continue;
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memo, &QWidget::customContextMenuRequested, this,
            [memo, menu](const QPoint& p) { menu->popup(memo->mapToGlobal(p)); });
  }
  if (edit) {
    edit->addSeparator();
    Add(edit, "MICut2", t::kCut, 0, [this] { CutCopyPaste(0); });
    Add(edit, "MICopy2", t::kCopy, 0, [this] { CutCopyPaste(1); });
    Add(edit, "MIPaste2", t::kPaste, 0, [this] { CutCopyPaste(2); });
    // The edit menu is made visible only after it has been given its items.
    edit->menuAction()->setVisible(true);
  }
}

void EditingCommands::BuildStyleItems() {
  // Per column: checkable items whose marks follow the current row.
  for (TextColumn col : {TextColumn::Main, TextColumn::Second}) {
    // Each column's style items go into its own memo's pop-up, and the second column's names end
    // in "Sz2".
    QMenu* menu = col == TextColumn::Main ? SzovegPop : PMSz2;
    const QByteArray s = Suffix(col);
    auto add = [&](const char* base, int text, std::function<void()> run, bool checkable) {
      const QByteArray name = QByteArray(base) + s;
      QAction* a = Add(menu, name.constData(), text, 0, std::move(run));
      a->setCheckable(checkable);
      return a;
    };
    // The first seven items are checkable, and SetMarkActions sets their check state from the
    // current row. Remove formatting is a plain command.
    add("MIdolt", t::kItalic, [this, col] { Style(col, StyleTag::Italic, Target::Whole); }, true);
    add("MIVastagitott", t::kBold, [this, col] { Style(col, StyleTag::Bold, Target::Whole); }, true);
    add("MIAlahuzott", t::kUnderline, [this, col] { Style(col, StyleTag::Underline, Target::Whole); }, true);
    add("MIszinezes", t::kColour, [this, col] { Colour(col, Target::Whole); }, true);
    add("MIBetutipus", t::kFace, [this, col] { Face(col); }, true);
    add("MIpozicio", t::kPosition, [this, col] { Position(col); }, true);
    add("MIigazitas", t::kAlignment, [this, col] { Alignment(col); }, true);
    add("MIosszesel", t::kRemoveFormatting, [this, col] { RemoveFormatting(col); }, false);
    menu->addSeparator();
    // Selection items: "MIkszd" / "MIkszd2".
    const QByteArray n = col == TextColumn::Main ? QByteArray() : QByteArray("2");
    auto sel = [&](const char* base, int text, std::function<void()> run) {
      const QByteArray name = QByteArray(base) + n;
      Add(menu, name.constData(), text, 0, std::move(run));
    };
    sel("MIkszd", t::kSelItalic, [this, col] { Style(col, StyleTag::Italic, Target::Selection); });
    sel("MIkszv", t::kSelBold, [this, col] { Style(col, StyleTag::Bold, Target::Selection); });
    sel("MIksza", t::kSelUnderline, [this, col] { Style(col, StyleTag::Underline, Target::Selection); });
    sel("MIkszszin", t::kSelColour, [this, col] { Colour(col, Target::Selection); });
  }
  // The edit menu's "Stílus": by focus.
  styleMenu = view_.editMenu ? view_.editMenu->addMenu(QString()) : new QMenu(view_.window);
  styleMenu->setObjectName(QStringLiteral("MIStilus"));
  BindText(styleMenu, t::kStyleMenu);
  // Main is only the starting column here: with ByFocus, UsesSelection switches to Second when the
  // second memo has focus, or to the grid's column when the grid has focus.
  Add(styleMenu, "MIdolt4", t::kItalic, 0, [this] { Style(TextColumn::Main, StyleTag::Italic, Target::ByFocus); });
  Add(styleMenu, "MIVastagitott4", t::kBold, 0, [this] { Style(TextColumn::Main, StyleTag::Bold, Target::ByFocus); });
  Add(styleMenu, "MIAlahuzott4", t::kUnderline, 0, [this] { Style(TextColumn::Main, StyleTag::Underline, Target::ByFocus); });
  Add(styleMenu, "MIszinezes4", t::kColour, 0, [this] { Colour(TextColumn::Main, Target::ByFocus); });
  Add(styleMenu, "MIpozicio4", t::kPosition, 0, [this] { Position(FocusColumn()); });
  Add(styleMenu, "MIosszesel4", t::kRemoveFormatting, 0, [this] { RemoveFormatting(TextColumn::Main); });
  if (view_.operationsMenu) {
    Add(view_.operationsMenu, "MIsallang", t::kRemoveEverywhere, t::kRemoveEverywhere, [this] {
      Run([this] { styles_->RemoveAllFormattingEverywhere(); });
    });
    view_.operationsMenu->menuAction()->setVisible(true);
  }

  // Tool buttons over each text box: I, B, U by focus, and remove all formatting of text 1.
  if (!view_.textPanel) return;
  // The style bars are only built when the text panel uses a vertical box layout.
  auto* layout = qobject_cast<QVBoxLayout*>(view_.textPanel->layout());
  if (!layout) return;
  // One row of buttons over each text box; the second one is seen only with its box.
  QHBoxLayout* bars[2] = {};
  for (TextColumn col : {TextColumn::Main, TextColumn::Second}) {
    QPlainTextEdit* memo = Memo(col);
    if (!memo) continue;
    auto* row = new QWidget;
    row->setObjectName(col == TextColumn::Main ? QStringLiteral("styleBar") : QStringLiteral("styleBar2"));
    auto* bar = new QHBoxLayout(row);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(1);
    bars[col == TextColumn::Main ? 0 : 1] = bar;
    // When the memo is not in this layout, indexOf gives -1, and the bar is placed at the top.
    layout->insertWidget(std::max(0, layout->indexOf(memo)), row);
    if (col == TextColumn::Second) {
      secondBar_ = row;
      // The second bar starts out matching its memo. The event filter then keeps it in step with
      // the memo being shown or hidden.
      row->setVisible(!memo->isHidden());
      memo->installEventFilter(this);
    }
  }
  struct Tool {
    const char* name;
    int text;
    TextColumn col;
    StyleTag tag;
  };
  const Tool tools[] = {{"SBdolt", t::kItalicButton, TextColumn::Main, StyleTag::Italic},
                        {"SBkover", t::kBoldButton, TextColumn::Main, StyleTag::Bold},
                        {"SBalahuzott", t::kUnderlineButton, TextColumn::Main, StyleTag::Underline},
                        {"SBdolt2", t::kItalicButton, TextColumn::Second, StyleTag::Italic},
                        {"SBkover2", t::kBoldButton, TextColumn::Second, StyleTag::Bold},
                        {"SBalahuzott2", t::kUnderlineButton, TextColumn::Second, StyleTag::Underline}};
  for (const Tool& tool : tools) {
    QHBoxLayout* bar = bars[tool.col == TextColumn::Main ? 0 : 1];
    // Tools whose column has no bar are skipped.
    if (!bar) continue;
    auto* b = new QToolButton;
    b->setObjectName(QLatin1String(tool.name));
    b->setFocusPolicy(Qt::NoFocus);  // the focus stays where the selection is
    BindText(b, tool.text);
    const TextColumn col = tool.col;
    const StyleTag tag = tool.tag;
    // The buttons take no focus, so ByFocus sees the focus that was there before the click.
    // Clicking SBdolt2 while text 1 has focus therefore styles text 1.
    connect(b, &QToolButton::clicked, this, [this, col, tag] { Style(col, tag, Target::ByFocus); });
    bar->addWidget(b);
    buttons_.append(b);
  }
  // Colour and remove-all-formatting for each text: the second text's bar has them too.
  for (const TextColumn col : {TextColumn::Main, TextColumn::Second}) {
    QHBoxLayout* bar = bars[col == TextColumn::Main ? 0 : 1];
    if (!bar) continue;
    const QString suffix = col == TextColumn::Main ? QString() : QStringLiteral("2");
    auto* colour = new QToolButton;
    colour->setObjectName(QStringLiteral("SBszinezes") + suffix);
    colour->setFocusPolicy(Qt::NoFocus);
    // The colour button's icon is a plain 12 by 12 red swatch.
    QPixmap swatch(12, 12);
    swatch.fill(QColor(0xD0, 0x20, 0x20));
    colour->setIcon(QIcon(swatch));
    BindAction(colour, [colour] { colour->setToolTip(Tx(t::kColour)); });
    connect(colour, &QToolButton::clicked, this, [this, col] { Colour(col, Target::ByFocus); });
    bar->addWidget(colour);
    buttons_.append(colour);
    auto* clear = new QToolButton;
    clear->setObjectName(QStringLiteral("SBformazas") + suffix);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setIcon(clear->style()->standardIcon(QStyle::SP_DialogResetButton));
    BindAction(clear, [clear] { clear->setToolTip(Tx(t::kRemoveFormatting)); });
    connect(clear, &QToolButton::clicked, this, [this, col] { RemoveFormatting(col); });
    bar->addWidget(clear);
    buttons_.append(clear);
  }
  for (QHBoxLayout* bar : bars)
    if (bar) bar->addStretch(1);
}

// ---- Style commands --------------------------------------------------------------------------

bool EditingCommands::UsesSelection(TextColumn* column, Target target) const {
  // For Whole, no selection is used and the column stays as given. For ByFocus, the column comes
  // from the focused memo, or from the grid's column when the grid has focus. If nothing relevant
  // has focus, the given column stays and the result is false. The result is true only when that
  // column's memo has a selected range.
  if (target == Target::Whole) return false;
  if (target == Target::ByFocus) {
    if (MemoHasFocus(TextColumn::Main)) {
      *column = TextColumn::Main;
    } else if (MemoHasFocus(TextColumn::Second)) {
      *column = TextColumn::Second;
    } else {
      if (view_.grid && view_.grid->hasFocus()) *column = GridColumn();
      return false;
    }
  }
  QPlainTextEdit* memo = Memo(*column);
  return memo && memo->textCursor().hasSelection();
}

void EditingCommands::Style(TextColumn column, StyleTag tag, Target target) {
  const bool selection = UsesSelection(&column, target);
  // A selection-only command does nothing when there is no selection. Whole and ByFocus without a
  // selection toggle the tag on the whole cue.
  if (target == Target::Selection && !selection) return;
  QPlainTextEdit* memo = Memo(column);
  Run([&] {
    if (selection) {
      const QTextCursor c = memo->textCursor();
      // The range is passed as start and length. For example, selecting "bc" in "abcd" gives start
      // 1 and length 2.
      styles_->StyleSelection(column, memo->toPlainText(), c.selectionStart(), c.selectionEnd() - c.selectionStart(),
                              tag);
    } else {
      styles_->ToggleStyle(column, tag);
    }
  });
}

void EditingCommands::Colour(TextColumn column, Target target) {
  const bool selection = UsesSelection(&column, target);
  if (target == Target::Selection && !selection) return;
  QPlainTextEdit* memo = Memo(column);
  // The cursor is taken before the colour dialog opens, and its range is what gets coloured.
  const QTextCursor cursor = memo ? memo->textCursor() : QTextCursor();
  // Without a selection, a cue that is already coloured loses its colour and no dialog is shown. A
  // selection always asks for a colour.
  if (!selection && styles_->marks(column).colour) {
    Run([&] { styles_->RemoveColour(column); });
    return;
  }
  int r = 0, g = 0, b = 0;
  // A cancelled dialog leaves the document unchanged, and Run is not reached.
  if (!chooseColour(&r, &g, &b)) return;
  Run([&] {
    if (selection)
      styles_->ColourSelection(column, memo->toPlainText(), cursor.selectionStart(),
                               cursor.selectionEnd() - cursor.selectionStart(), r, g, b);
    else
      styles_->SetColour(column, r, g, b);
  });
}

void EditingCommands::Face(TextColumn column) {
  // Face is a toggle like colour: an existing font face is removed, and otherwise a family is
  // asked for. An empty family means cancel.
  if (styles_->marks(column).face) {
    Run([&] { styles_->RemoveFace(column); });
    return;
  }
  const QString family = chooseFontFamily();
  if (family.isEmpty()) return;
  Run([&] { styles_->SetFace(column, family); });
}

void EditingCommands::Position(TextColumn column) {
  // An existing position is removed. Otherwise the position dialog is asked, and a false answer
  // leaves everything unchanged.
  if (styles_->marks(column).position) {
    Run([&] { styles_->RemovePosition(column); });
    return;
  }
  int x = 0, y = 0;
  if (!pozicio->Ask(&x, &y)) return;
  Run([&] { styles_->SetPosition(column, x, y); });
}

void EditingCommands::Alignment(TextColumn column) {
  // Alignment is not a toggle: the dialog is always asked, and 0 means nothing was chosen.
  const int number = igazitas->Ask();
  if (number == 0) return;
  Run([&] { styles_->SetAlignment(column, number); });
}

void EditingCommands::RemoveFormatting(TextColumn column) {
  Run([&] { styles_->RemoveAllFormatting(column); });
}

// ---- Clipboard and selections ----------------------------------------------------------------

void EditingCommands::CutCopyPaste(int which) {
  // which is 0 for cut, 1 for copy and 2 for paste.
  QClipboard* clipboard = QGuiApplication::clipboard();
  QWidget* focus = QApplication::focusWidget();
  // With the grid focused, or no focus widget at all, whole cues go through the clipboard. Copy
  // skips Run because the document does not change.
  if (view_.grid && (focus == view_.grid || !focus)) {
    if (which == 1) {
      clipboard->setText(rows_->CopyCue());
    } else if (which == 0) {
      QString clip;
      Run([&] {
        // Cut fills the clipboard only when CutCue reports success.
        if (rows_->CutCue(&clip)) clipboard->setText(clip);
      });
    } else {
      // The clipboard is read before Run, outside the operation.
      const QString clip = clipboard->text();
      Run([&] { rows_->PasteCue(clip); });
    }
    return;
  }
  for (QPlainTextEdit* memo : {view_.text1, view_.text2}) {
    if (memo && focus == memo) {
      MemoCutCopyPaste(memo, which);
      return;
    }
  }
  // Pasting into a search box replaces its whole text with the clipboard; cut and copy there do
  // nothing.
  if (which == 2 && view_.searchBoxes) {
    for (QWidget* box : view_.searchBoxes()) {
      if (box != focus) continue;
      if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(clipboard->text());
      return;
    }
  }
}

void EditingCommands::MemoCutCopyPaste(QPlainTextEdit* memo, int which) {
  if (!memo) return;
  // Copy works at once; cut and paste need a current row of at least 1, otherwise nothing happens.
  if (which == 1) {
    memo->copy();
    return;
  }
  const int row = view_.document->currentRow();
  if (row < 1) return;
  // The internal-update flag is raised around the edit and the store and then restored to its old
  // value, as in Run, but without Run's refresh afterwards.
  bool* flag = view_.internalUpdate;
  const bool old = flag ? *flag : false;
  if (flag) *flag = true;
  if (which == 0) memo->cut();
  else memo->paste();
  // The memo's text after the edit is converted by ToStoredText and written to the cue text or the
  // second text of the current row, depending on which memo was edited.
  const QString text = ToStoredText(memo->toPlainText());
  if (memo == view_.text1) view_.document->StoreCueText(row, text);
  else view_.document->StoreSecondText(row, text);
  if (flag) *flag = old;
}

void EditingCommands::MoveSelection(int which) {
  // Numbers 0 and 3 act on the main text, and the rest on the second text.
  const TextColumn column = which == 0 || which == 3 ? TextColumn::Main : TextColumn::Second;
  QPlainTextEdit* memo = Memo(column);
  if (!memo) return;
  const QTextCursor c = memo->textCursor();
  const QString text = memo->toPlainText();
  // The selection and the text are read before Run, while the memo still shows them.
  const int start = c.selectionStart(), length = c.selectionEnd() - c.selectionStart();
  QString clip;
  Run([&] {
    switch (which) {
      case 0: clip = rows_->MoveTextForward(TextColumn::Main, text, start, length); break;
      case 1: clip = rows_->MoveTextForward(TextColumn::Second, text, start, length); break;
      case 2: clip = rows_->MoveTextBack(text, start, length); break;
      case 3: clip = rows_->SplitOffCue(text, start, length); break;
      default: clip = rows_->SplitOffSecondText(text, start, length); break;
    }
  });
  // A non-empty text returned by the operation goes onto the clipboard.
  if (!clip.isEmpty()) QGuiApplication::clipboard()->setText(clip);
}

void EditingCommands::ChangeTextFont(int delta) {
  for (QPlainTextEdit* memo : {view_.text1, view_.text2}) {
    if (!memo) continue;
    QFont f = memo->font();
    // The size is kept between 6 and 72 points, so at 72 a further +1 stays 72.
    f.setPointSize(qBound(6, f.pointSize() + delta, 72));
    memo->setFont(f);
  }
}

// ---- Grid keys -------------------------------------------------------------------------------

bool EditingCommands::eventFilter(QObject* watched, QEvent* event) {
  // The filter returns false so the second memo still handles its own show and hide; the bar just
  // follows it.
  if (watched == view_.text2 && secondBar_ &&
      (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)) {
    secondBar_->setVisible(event->type() == QEvent::ShowToParent);
    return false;
  }
  if (watched != view_.grid || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // The keypad flag is removed, so Ctrl with keypad Enter counts as exactly Control.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Delete:
      // Ctrl or Shift with Delete removes the row but keeps the second text. In the second-text
      // column Delete closes a gap there, and otherwise the whole row is removed.
      if (mods & (Qt::ControlModifier | Qt::ShiftModifier)) action(QStringLiteral("MISorTorlese"))->trigger();
      else if (GridColumn() == TextColumn::Second) action(QStringLiteral("MISorTorlese2Sz2"))->trigger();
      else action(QStringLiteral("MISorTorlese2"))->trigger();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mods == Qt::ControlModifier && view_.startBox) {
        view_.startBox->setFocus();
        return true;
      }
      break;
    case Qt::Key_Plus:
    case Qt::Key_Minus:
      // Only the keypad plus and minus change the text size; the raw modifiers are checked here.
      if (key->modifiers() & Qt::KeypadModifier) {
        ChangeTextFont(key->key() == Qt::Key_Plus ? 1 : -1);
        return true;
      }
      break;
    case Qt::Key_Escape:
      if (view_.window) view_.window->close();
      return true;
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
      if (mods == Qt::ControlModifier) {
        // Ctrl+X, Ctrl+C and Ctrl+V go through the same path as the menu items, and returning true
        // stops the grid's own handling.
        CutCopyPaste(key->key() == Qt::Key_X ? 0 : key->key() == Qt::Key_C ? 1 : 2);
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tivra
