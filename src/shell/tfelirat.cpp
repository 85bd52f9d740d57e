/*
 * The main subtitle editor window: it builds the menus, the cue grid, the tool bar (threshold,
 * long and many-line counters, timing mode, frame rate), the current-cue time boxes and text memos
 * and the problem list, and ties them all to one SubtitleDocument. Selection flows from the grid
 * to document.setCurrentRow, whose currentRowChanged signal reaches OnGridCurrentChanged, which
 * fills the boxes and memos; edits flow back through OnTimeBoxChanged and OnMemoChanged into the
 * document. The shared InternalUpdate flag, raised by FlagScope, marks changes the window makes
 * itself, and the handlers ignore those changes instead of writing them back. Features plug in
 * through InstallFeatures and the hooks confirmReplaceSubtitle, closingQuestions and closeSteps.
 * The command-line file is routed only on the first activation.
 */
#include "shell/tfelirat.h"

#include <cmath>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "model/cuemetrics.h"
#include "model/textnumbers.h"
#include "model/texts.h"
#include "model/timeboxes.h"
#include "player/videopanel.h"
#include "shell/autosavefeature.h"
#include "shell/colours.h"
#include "shell/cuememo.h"
#include "shell/gridmodel.h"
#include "shell/pageregistry.h"
#include "shell/problemlistmodel.h"
#include "shell/progressgauge.h"
#include "shell/shelltexts.h"
#include "shell/textbinding.h"
#include "shell/tkiszoveg.h"
#include "shell/timeedit.h"

namespace tivra {

namespace {

const QString kProductName = QStringLiteral("Tivra");
// The text panel gets this fixed pixel width, so window resizing only ever changes the grid and
// the problem list.
constexpr int kTextPanelWidth = 340;
constexpr int kLowerPanelHeight = 144;
// Used both as the window's minimum width and as its preferred width in PlaceWindow.
constexpr int kBasicLayoutWidth = 688 + 8;

// HasStartupCaption compares the current caption with this text, so both must build it in exactly
// the same way.
QString StartupCaption() { return kProductName + QLatin1Char(' ') + QStringLiteral(TIVRA_VERSION); }

// Sets a flag for the lifetime of a scope and puts the old value back.
class FlagScope {
 public:
  // The old value is saved before the flag is raised. A nested scope therefore restores true when
  // it ends, and only the outermost scope drops the flag back to false.
  explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};

// A combo box whose value can only be picked, never typed (typing would jump between items).
class NoTypingFilter : public QObject {
 public:
  using QObject::QObject;
  // Key presses whose text starts with a printable character are swallowed by returning true.
  // Arrow, page and other keys with empty text still reach the combo box.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (!k->text().isEmpty() && k->text().at(0).isPrint()) return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// The order is needed. ConnectDocument uses racs and gridModel, so it must follow BuildCentral.
// BindModeCaptions and UpdateMenuVisibility look at controls and actions that InstallFeatures
// adds. PlaceWindow measures minimumSizeHint, which includes the feature widgets, so it comes
// last.
TFelirat::TFelirat(const CommandLine& cl, QWidget* parent) : QMainWindow(parent), commandLine(cl) {
  setObjectName(QStringLiteral("TFelirat"));
  Kiszoveg = new TKiszoveg(this);
  // Kiszoveg is the default message sink; SetMessages can redirect messages elsewhere and later
  // fall back to it.
  messages_ = Kiszoveg;

  // Without a primary screen, screenClass keeps its default value. FirstActivate closes the window
  // when the class is "kicsi".
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    screenClass = ScreenClass(screen->size().width(), screen->size().height());
  }
  paths = BuildConfigPaths(QCoreApplication::applicationDirPath());
  BuildMenus();
  BuildCentral();
  ConnectDocument();

  // OnFpsChosen compares a picked item with this text to tell whether the rate really changed.
  document.rates.CurrentFpsText = QStringLiteral("23,976");
  document.ResetShowHideList();
  document.setTimingMode(TimingMode::Time);
  SetCaption(StartupCaption());
  SetupTimeEdits(TimingMode::Time);
  ShowCurrentCue();
  setAcceptDrops(true);
  InstallFeatures(*this);
  BindModeCaptions();
  UpdateMenuVisibility();
  PlaceWindow();
}

TFelirat::~TFelirat() {
  // The grid model and the recovery journal observe the table, a member, which is destroyed
  // before the window's children: they go first.
  delete AutoSaveFeatureOf(*this);
  // The view is detached before the model is deleted, so it never keeps a pointer to a freed
  // model.
  racs->setModel(nullptr);
  delete gridModel;
  gridModel = nullptr;
}

// Passing null restores Kiszoveg, so messages() always has a target.
void TFelirat::SetMessages(Messages* messages) { messages_ = messages ? messages : Kiszoveg; }

void TFelirat::SetCaption(const QString& caption) {
  caption_ = caption;
  // "[*]" is where the title bar shows that there are unsaved changes.
  setWindowTitle(HasStartupCaption() ? QString(caption + QStringLiteral("[*]"))
                                     : QString(caption + QStringLiteral("[*] - ") + kProductName));
}

bool TFelirat::HasStartupCaption() const { return caption_ == StartupCaption(); }

void TFelirat::AddRecentFile(const QString& path) {
  const QFileInfo info(path);
  // directoryChanged is raised only when the helper reports that the recent list actually changed.
  if (tivra::AddRecentFile(directory.recent, {info.fileName(), info.absolutePath()})) directoryChanged = true;
}

// Fszazalek is created in BuildCentral; calling this before BuildCentral dereferences a null
// pointer.
Progress& TFelirat::progress() { return *Fszazalek; }

QAction* TFelirat::AddFileMenuAction(QAction* action) {
  // Feature actions are inserted before the separator above Quit, so Quit always stays last in the
  // menu.
  menuFile->insertAction(fileMenuQuitSeparator, action);
  return action;
}

void TFelirat::UpdateMenuVisibility() {
  // Only top-level entries that own a menu are checked. A menu that no feature filled is hidden,
  // and it shows again here once it gets actions.
  for (QAction* top : menuBar()->actions()) {
    if (QMenu* m = top->menu()) top->setVisible(!m->actions().isEmpty());
  }
}

void TFelirat::BuildMenus() {
  // Menus are created with an empty title; their caption comes from the bound text number, so a
  // language switch retitles them.
  auto addMenu = [this](const char* name, int caption) {
    QMenu* m = menuBar()->addMenu(QString());
    m->setObjectName(QLatin1String(name));
    BindText(m, caption);
    return m;
  };
  menuFile = addMenu("MIFajl", ui::kMenuFile);
  menuLayout = addMenu("MIElrendezes", ui::kMenuLayout);
  menuVideo = addMenu("MIVideo", ui::kMenuVideo);
  MIMuveletek = addMenu("MIMuveletek", ui::kMenuOperations);
  MITevekenysegek = addMenu("MITevekenysegek", ui::kMenuActivities);
  menuLists = addMenu("MILista", ui::kMenuLists);
  MIBeallitasok = addMenu("MIBeallitasok", ui::kMenuSettings);
  menuView = addMenu("MINezet", ui::kMenuView);
  menuHelp = addMenu("MISugo", ui::kMenuHelp);

  menuNew = menuFile->addMenu(QString());
  menuNew->setObjectName(QStringLiteral("MIUjFelirat"));
  BindText(menuNew, ui::kNewSubtitle);
  newTimeBased = menuNew->addAction(QString(), this, [this] { NewSubtitle(TimingMode::Time); });
  newTimeBased->setObjectName(QStringLiteral("MIUjIdo"));
  newTimeBased->setShortcut(QKeySequence::New);
  BindText(newTimeBased, ui::kNewTimeBased);
  newFrameBased = menuNew->addAction(QString(), this, [this] { NewSubtitle(TimingMode::Frame); });
  newFrameBased->setObjectName(QStringLiteral("MIUjKep"));
  BindText(newFrameBased, ui::kNewFrameBased);

  MIMegnyit = menuFile->addAction(QString());
  MIMegnyit->setObjectName(QStringLiteral("MIMegnyit"));
  MIMegnyit->setShortcut(QKeySequence::Open);
  MIMegnyit->setEnabled(false);  // enabled by the reading feature when it connects its handler
  BindText(MIMegnyit, ui::kOpenSubtitle);

  // This separator is the anchor that AddFileMenuAction inserts before.
  fileMenuQuitSeparator = menuFile->addSeparator();
  MIkilep = menuFile->addAction(QString(), this, &QWidget::close);
  MIkilep->setObjectName(QStringLiteral("MIkilep"));
  MIkilep->setShortcut(QKeySequence::Quit);
  MIkilep->setMenuRole(QAction::QuitRole);
  BindText(MIkilep, ui::kQuit);

  MInyelvval = MIBeallitasok->addMenu(QString());
  MInyelvval->setObjectName(QStringLiteral("MInyelvval"));
  BindText(MInyelvval, ui::kLanguageMenu);
  // The group makes the two language items exclusive, so checking one unchecks the other.
  languageGroup_ = new QActionGroup(this);
  MINyMagyar = MInyelvval->addAction(QString(), this, [this] { ApplyLanguage(kHungarian); });
  MINyMagyar->setObjectName(QStringLiteral("MINyMagyar"));
  MINyEnglish = MInyelvval->addAction(QString(), this, [this] { ApplyLanguage(kEnglish); });
  MINyEnglish->setObjectName(QStringLiteral("MINyEnglish"));
  for (QAction* a : {MINyMagyar, MINyEnglish}) {
    a->setCheckable(true);
    languageGroup_->addAction(a);
  }
  BindText(MINyMagyar, ui::kHungarian);
  BindText(MINyEnglish, ui::kEnglish);
  // The bound action ticks whichever item matches the language now in effect.
  BindAction(MInyelvval, [this] {
    MINyMagyar->setChecked(Language() == kHungarian);
    MINyEnglish->setChecked(Language() == kEnglish);
  });
}

void TFelirat::BuildCentral() {
  // The grid model has no Qt parent; the destructor deletes it explicitly.
  gridModel = new GridModel(&document);
  racs = new QTableView;
  racs->setObjectName(QStringLiteral("racs"));
  racs->setModel(gridModel);
  racs->setSelectionBehavior(QAbstractItemView::SelectRows);
  racs->setSelectionMode(QAbstractItemView::SingleSelection);
  racs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  racs->setWordWrap(false);
  racs->setTabKeyNavigation(false);
  racs->verticalHeader()->hide();
  // Uniform row heights: the view never measures rows, so huge tables scroll without delay.
  racs->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  racs->verticalHeader()->setDefaultSectionSize(racs->fontMetrics().height() + 6);
  racs->horizontalHeader()->setSectionsMovable(true);
  racs->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  racs->horizontalHeader()->setStretchLastSection(false);
  // The initial widths are for a small interface font: widen them in proportion when a time text
  // would not fit in its column.
  const double scale = qMax(1.0, (racs->fontMetrics().horizontalAdvance(kZeroTime) + 10) /
                                     double(GridModel::InitialWidth(GridModel::Kezdes)));
  for (int c = 0; c < GridModel::ColumnCount; ++c) racs->setColumnWidth(c, int(GridModel::InitialWidth(c) * scale));
  // The second-text column stays hidden until ShowSecondText(true).
  racs->setColumnHidden(GridModel::Szoveg2, true);
  BindAction(racs, [this] {
    gridModel->RefreshAll();
    // A caption of the other language may be longer than the column was made for ("Időtartam"):
    // such a column grows until its heading is whole; wider columns stay as the user left them.
    QHeaderView* header = racs->horizontalHeader();
    for (int c = 0; c < GridModel::ColumnCount; ++c) {
      const int needed = header->sectionSizeHint(c);
      if (header->sectionSize(c) < needed) racs->setColumnWidth(c, needed);
    }
  });

  // Tool bar: threshold, counters, timing mode, frame rate.
  toolBar = addToolBar(QString());
  toolBar->setObjectName(QStringLiteral("ToolBar1"));
  toolBar->setMovable(false);
  BindText(toolBar, ui::kToolbar);
  SBkuszobszam = new QToolButton;
  SBkuszobszam->setObjectName(QStringLiteral("SBkuszobszam"));
  BindText(SBkuszobszam, 0, ui::kThreshold);
  SEbetu = new QSpinBox;
  SEbetu->setObjectName(QStringLiteral("SEbetu"));
  // The threshold can only be 10 to 99.
  SEbetu->setRange(10, 99);
  SEbetu->setValue(document.threshold());
  // The button shows the value with a colon, e.g. "40:". OnThresholdChanged keeps it in step with
  // the spin box.
  SBkuszobszam->setText(QString::number(SEbetu->value()) + QLatin1Char(':'));
  BindText(SEbetu, 0, ui::kThreshold);
  connect(SEbetu, &QSpinBox::valueChanged, this, &TFelirat::OnThresholdChanged);
  connect(SBkuszobszam, &QToolButton::clicked, SEbetu, [this] { SEbetu->setFocus(); });
  toolBar->addWidget(SBkuszobszam);
  toolBar->addWidget(SEbetu);
  toolBar->addSeparator();

  // Hints that name the threshold carry "%d".
  const TextFormatter threshold = [this](const QString& t) { return FillNumber(t, SEbetu->value()); };
  // Counter labels get only a hint (caption 0) and a minimum width wide enough for five digits.
  auto counterLabel = [this](const char* name, int hint, const TextFormatter& format) {
    auto* l = new QLabel(QStringLiteral("0"));
    l->setObjectName(QLatin1String(name));
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    BindText(l, 0, hint, format);
    return l;
  };
  auto* longCaption = new QLabel;
  longCaption->setObjectName(QStringLiteral("CBtobbL"));
  BindText(longCaption, ui::kLongLines, ui::kLongLines, threshold);
  Lbetu = counterLabel("Lbetu", ui::kLongLines, threshold);
  auto* manyCaption = new QLabel;
  manyCaption->setObjectName(QStringLiteral("CB3sorL"));
  BindText(manyCaption, ui::kManyLines, ui::kManyLines);
  Lsor = counterLabel("Lsor", ui::kManyLines, {});
  // The second pair of counters goes to the status bar; UpdateCounters writes the same numbers to
  // both pairs.
  Lbetu2 = counterLabel("Lbetu2", ui::kLongLines, threshold);
  Lsor2 = counterLabel("Lsor2", ui::kManyLines, {});
  for (QWidget* w : {static_cast<QWidget*>(longCaption), static_cast<QWidget*>(Lbetu),
                     static_cast<QWidget*>(manyCaption), static_cast<QWidget*>(Lsor)}) {
    toolBar->addWidget(w);
  }
  toolBar->addSeparator();

  beosztas = new QComboBox;
  beosztas->setObjectName(QStringLiteral("beosztas"));
  BindItems(beosztas, {ui::kTimeItem, ui::kFrameItem});
  // activated fires only on a user's choice, so the programmatic setCurrentIndex calls elsewhere
  // never reach OnModeChosen.
  connect(beosztas, &QComboBox::activated, this, &TFelirat::OnModeChosen);
  auto* modeLabel = new QLabel;
  modeLabel->setObjectName(QStringLiteral("Lbeosztas"));
  modeLabel->setBuddy(beosztas);
  BindText(modeLabel, ui::kTimingModeLabel);
  cbFps = new QComboBox;
  cbFps->setObjectName(QStringLiteral("cbFps"));
  cbFps->addItems(document.rates.items());
  cbFps->setCurrentText(document.rates.text());
  // The filter is parented to the combo box and is destroyed with it.
  cbFps->installEventFilter(new NoTypingFilter(cbFps));
  connect(cbFps, &QComboBox::activated, this, &TFelirat::OnFpsChosen);
  auto* fpsLabel = new QLabel;
  fpsLabel->setObjectName(QStringLiteral("Lfps"));
  fpsLabel->setBuddy(cbFps);
  BindText(fpsLabel, ui::kFpsLabel);
  for (QWidget* w : {static_cast<QWidget*>(modeLabel), static_cast<QWidget*>(beosztas),
                     static_cast<QWidget*>(fpsLabel), static_cast<QWidget*>(cbFps)}) {
    toolBar->addWidget(w);
  }
  // The basic layout is narrow: the file commands and the boxes of the file get a row of their own.
  addToolBarBreak();
  fileToolBar = addToolBar(QString());
  fileToolBar->setObjectName(QStringLiteral("ToolBar2"));
  fileToolBar->setMovable(false);
  BindText(fileToolBar, ui::kToolbar);

  // Current-cue boxes above the text.
  kezdes = new TimeLineEdit(TimeBox::Kezdes, QStringLiteral("kezdes"));
  kulonbseg = new TimeLineEdit(TimeBox::Kulonbseg, QStringLiteral("kulonbseg"));
  befejezes = new TimeLineEdit(TimeBox::Befejezes, QStringLiteral("befejezes"));
  timeBoxes = new QWidget;
  timeBoxes->setObjectName(QStringLiteral("Pido"));
  auto* grid = new QGridLayout(timeBoxes);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(1);
  const struct {
    TimeLineEdit* box;
    int caption;
  } boxes[] = {{kezdes, ui::kStart}, {kulonbseg, ui::kDuration}, {befejezes, ui::kEnd}};
  int col = 0;
  for (const auto& b : boxes) {
    auto* label = new QLabel;
    label->setObjectName(b.box->objectName() + QStringLiteral("Label"));
    label->setBuddy(b.box);
    BindText(label, b.caption);
    BindText(b.box, 0, b.caption);
    b.box->setAcceptDrops(false);
    // Room for a whole time text (and a leading "-" in the duration box) in the interface font.
    b.box->setMinimumWidth(b.box->fontMetrics().horizontalAdvance(QStringLiteral("-00:00:00,000")) + 12);
    grid->addWidget(label, 0, col);
    grid->addWidget(b.box, 1, col);
    ++col;
    // textChanged also fires for programmatic SetBoxText calls. The InternalUpdate check in
    // OnTimeBoxChanged is what filters those out.
    connect(b.box, &QLineEdit::textChanged, this, [this, box = b.box] { OnTimeBoxChanged(box); });
    connect(b.box, &TimeLineEdit::left, this, [this, box = b.box] { OnTimeBoxLeft(box); });
    // Any of the three boxes can ask for focus to move to the end box.
    connect(b.box, &TimeLineEdit::focusEndBoxRequested, this, [this] { befejezes->setFocus(); });
    connect(b.box, &TimeLineEdit::focusGridRequested, this, [this] { racs->setFocus(); });
  }

  LBhiba = new QListView;
  LBhiba->setObjectName(QStringLiteral("LBhiba"));
  // The problem model is owned by the list view.
  problemModel = new ProblemListModel(&document, LBhiba);
  LBhiba->setModel(problemModel);
  // One height for every line: a list of 100 000 lines is never measured line by line.
  LBhiba->setUniformItemSizes(true);
  LBhiba->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LBhiba->setSelectionMode(QAbstractItemView::SingleSelection);
  TSlista = new QWidget;
  TSlista->setObjectName(QStringLiteral("TSlista"));
  auto* listLayout = new QVBoxLayout(TSlista);
  listLayout->setContentsMargins(0, 0, 0, 0);
  // The heading of the list says what filled it; it follows the language like any caption.
  LHiba = new QLabel;
  LHiba->setObjectName(QStringLiteral("LHiba"));
  // The heading is empty while problemHeading_ is zero or negative. Otherwise it is the translated
  // text number followed by the suffix.
  BindAction(LHiba, [this] {
    LHiba->setText(problemHeading_ > 0 ? Tx(problemHeading_) + problemHeadingSuffix_ : QString());
  });
  listLayout->addWidget(LHiba);
  listLayout->addWidget(LBhiba);

  editTabs = new QTabWidget;
  editTabs->setObjectName(QStringLiteral("Palso"));
  editTabs->addTab(TSlista, QString());
  BindTabText(TSlista, ui::kProblemPage);

  // Text panel: the time boxes, the cue text and the second text with their count labels.
  szoveg = new CueMemo(QStringLiteral("szoveg"));
  szoveg2 = new CueMemo(QStringLiteral("szoveg2"));
  sordarab = new QLabel;
  sordarab->setObjectName(QStringLiteral("sordarab"));
  sordarab2 = new QLabel;
  sordarab2->setObjectName(QStringLiteral("sordarab2"));
  // Re-run on language change, so the count labels pick up the new words.
  BindAction(sordarab, [this] { UpdateCountLabels(); });
  textPanel = new QWidget;
  textPanel->setObjectName(QStringLiteral("Pszoveg"));
  textPanel->setFixedWidth(kTextPanelWidth);
  auto* textLayout = new QVBoxLayout(textPanel);
  textLayout->setContentsMargins(0, 0, 0, 0);
  textLayout->setSpacing(2);
  textLayout->addWidget(timeBoxes);
  textLayout->addWidget(szoveg, 1);
  textLayout->addWidget(sordarab);
  textLayout->addWidget(szoveg2, 1);
  textLayout->addWidget(sordarab2);
  for (CueMemo* m : {szoveg, szoveg2}) {
    connect(m, &QPlainTextEdit::textChanged, this, [this, m] { OnMemoChanged(m); });
    // The document's current row moves by delta, clamped by SetCurrentRow to the table, and focus
    // returns to the grid.
    connect(m, &CueMemo::rowStepRequested, this, [this](int delta) {
      SetCurrentRow(document.currentRow() + delta);
      racs->setFocus();
    });
    // The memo asks for a visual column; since headers are movable, it is mapped to the logical
    // column. Document rows count from 1 and model rows from 0, hence the minus one, with qMax
    // guarding the no-row case.
    connect(m, &CueMemo::gridColumnRequested, this, [this](int visual) {
      racs->setFocus();
      const int logical = racs->horizontalHeader()->logicalIndex(visual);
      const int row = qMax(0, document.currentRow() - 1);
      if (logical >= 0) racs->setCurrentIndex(gridModel->index(row, logical));
    });
  }

  lowerPanel = new QWidget;
  lowerPanel->setObjectName(QStringLiteral("Palul"));
  // The lower panel keeps at least this height; PlaceWindow uses the same constant when sharing
  // the splitter.
  lowerPanel->setMinimumHeight(kLowerPanelHeight);
  auto* lower = new QHBoxLayout(lowerPanel);
  lower->setContentsMargins(2, 2, 2, 2);
  lower->addWidget(editTabs, 1);
  lower->addWidget(textPanel);

  mainSplitter = new QSplitter(Qt::Vertical);
  mainSplitter->setObjectName(QStringLiteral("mainSplitter"));
  mainSplitter->addWidget(racs);
  mainSplitter->addWidget(lowerPanel);
  // Extra height goes to the grid; the lower panel stays at its size.
  mainSplitter->setStretchFactor(0, 1);
  mainSplitter->setStretchFactor(1, 0);
  mainSplitter->setChildrenCollapsible(false);
  setCentralWidget(mainSplitter);

  Fszazalek = new ProgressGauge;
  statusBar()->addPermanentWidget(Lbetu2);
  statusBar()->addPermanentWidget(Lsor2);
  statusBar()->addPermanentWidget(Fszazalek);

  // Sets up the hidden second column, row selection and a cleared second memo, the state every new
  // subtitle starts in.
  ShowSecondText(false);

  // The main window has no left page control yet: the side pages go to the tool window, as in
  // the basic layout this window has.
  pages = new PageRegistry(this, editTabs, nullptr);
  pages->Adopt({QStringLiteral("TSlista"), ui::kProblemPage, 0, PageGroup::Side, {}, 10}, TSlista);
  pages->Place(WindowLayout::Basic);
}

void TFelirat::ConnectDocument() {
  // A model row r becomes document row r + 1. An invalid index, such as one left after a reset, is
  // ignored.
  connect(racs->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) document.setCurrentRow(current.row() + 1);
          });
  // A click leaves InternalUpdate false, so the document signals that follow update the cue panel
  // again.
  connect(racs, &QTableView::clicked, this, [this] { InternalUpdate = false; });
  // A reset (the end of a bulk pass) forgets the view's current index: put it back.
  connect(gridModel, &QAbstractItemModel::modelReset, this, [this] {
    const int row = document.currentRow();
    // The document's 1-based row is mapped back to a model index in the start column, with the
    // whole row selected.
    if (row >= 1) racs->selectionModel()->setCurrentIndex(gridModel->index(row - 1, GridModel::Kezdes),
                                                          QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
  });
  // This is how document-side row changes reach the view and the cue panel.
  connect(&document, &SubtitleDocument::currentRowChanged, this, &TFelirat::OnGridCurrentChanged);
  connect(&document, &SubtitleDocument::timingModeChanged, this, [this] {
    SetupTimeEdits(document.timingMode());
    // During internal passes the boxes are re-set up for the new mode, but the cue is not
    // redisplayed.
    if (!InternalUpdate) ShowCurrentCue();
  });
  connect(&document, &SubtitleDocument::countersChanged, this, &TFelirat::UpdateCounters);
  connect(&document, &SubtitleDocument::problemsChanged, this, &TFelirat::UpdateProblemList);
  connect(&document, &SubtitleDocument::saveStateChanged, this, [this] {
    // Either subtitle's unsaved changes mark the window.
    setWindowModified(document.saveEnabled() || document.secondModified());
  });
}

void TFelirat::PlaceWindow() {
  QScreen* screen = QGuiApplication::primaryScreen();
  setMinimumWidth(kBasicLayoutWidth);
  if (!screen) {
    resize(kBasicLayoutWidth, 700);
    return;
  }
  const QRect avail = screen->availableGeometry();
  // A screen of exactly 800 x 600 gets a maximized window instead of a placed one.
  if (screen->size() == QSize(800, 600)) {
    setWindowState(Qt::WindowMaximized);
    return;
  }
  // The title bar is the window manager's: leave room for a usual one.
  const int titleBar = qMax(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), 32);
  const int room = avail.height() - titleBar;
  // This must run before minimumSizeHint is read below, because it can lower that hint.
  YieldVideoHeight(room);
  QWidget* video = VideoPanelOf(*this);
  // For example, with an available height of 1040 and a 32-pixel title bar, room is 1008 and
  // height is 700, unless the window's minimum hint is larger.
  const int height = qMax(qMin(700, room), minimumSizeHint().height());
  const int width = qMin(kBasicLayoutWidth, avail.width());
  // The window is centered horizontally; vertically, it is centered in the room below the title
  // bar.
  setGeometry(avail.x() + (avail.width() - width) / 2, avail.y() + titleBar + qMax(0, (room - height) / 2), width,
              height);
  // The lower panel keeps its height; the rest is shared by the video and the grid.
  const int lower = kLowerPanelHeight;
  // For example, a window 700 pixels high gives upper = 700 - 144 - 90 = 466.
  const int upper = qMax(0, height - lower - 90);
  // The video stands first in the splitter, alone or inside the upper area of the layouts.
  QWidget* top = mainSplitter->widget(0);
  // The three-way split applies only when the splitter holds three panes and the video is, or lies
  // inside, the first one; otherwise the two-pane sizes are used.
  if (video && top && (top == video || top->isAncestorOf(video)) && mainSplitter->count() == 3) {
    // Continuing the example, the picture gets 466 * 11 / 20 = 256 pixels (or the video's minimum
    // if larger), and the grid gets the remaining 210.
    const int picture = qMax(video->minimumHeight(), upper * 11 / 20);
    mainSplitter->setSizes({picture, qMax(0, upper - picture), lower});
  } else {
    mainSplitter->setSizes({upper, lower});
  }
}

void TFelirat::YieldVideoHeight(int room) {
  // On a low screen (1366 x 768 and the like) the video area gives up height first, never below
  // what its own controls need, so that the whole window fits.
  QWidget* video = VideoPanelOf(*this);
  // For example, a minimum hint of 800 against a room of 736 gives an excess of 64. The video's
  // minimum height drops by 64, but never below its own minimum size hint.
  const int excess = minimumSizeHint().height() - room;
  if (!video || excess <= 0) return;
  video->setMinimumHeight(qMax(video->minimumSizeHint().height(), video->minimumHeight() - excess));
  // The layouts around the video hear of the change only later: tell them now.
  for (QWidget* p = video; p && p != this; p = p->parentWidget()) {
    if (p->layout()) p->layout()->invalidate();
    p->updateGeometry();
  }
  // Activating at once recomputes the window's minimum, so PlaceWindow reads the reduced value
  // right away.
  layout()->invalidate();
  layout()->activate();
}

void TFelirat::ApplyLanguage(int code) {
  // Listeners of languageApplied run after the global language is switched, so they see the new
  // texts.
  tivra::ApplyLanguage(code);
  Q_EMIT languageApplied();
}

void TFelirat::UpdateCountLabels() {
  // The count label's words are taken from the table at the time of use.
  const int row = document.currentRow();
  const QString label = Tx(txt::kCharCountLabel), unit = Tx(txt::kCharCountUnit);
  // With no current row, both labels count an empty text.
  sordarab->setText(CharacterCountLabel(row >= 1 ? document.cds.Get(row, Field::Szoveg) : QString(), label, unit));
  sordarab2->setText(CharacterCountLabel(row >= 1 ? document.cds.Get(row, Field::Szoveg2) : QString(), label, unit));
}

void TFelirat::BindModeCaptions() {
  // Controls whose caption names a unit follow the mode; they belong to other features, so each
  // is bound once it exists (here after the features are installed, and again on every switch).
  static const char* const kBound = "tivraModeCaption";
  for (const ModeCaption& c : ModeCaptions()) {
    QObject* target = findChild<QObject*>(QLatin1String(c.name));
    if (!target || target->property(kBound).toBool()) continue;
    target->setProperty(kBound, true);
    // The formatter ignores the text it receives and picks the caption by the document's timing
    // mode at each application.
    BindText(target, c.timeText, 0, [this, c](const QString&) {
      return Tx(ModeCaptionText(c, document.timingMode()));
    });
  }
}

// ---- Timing mode and time boxes ------------------------------------------------------------

void TFelirat::SetupTimeEdits(TimingMode mode) {
  // Box texts set here must not be taken as user edits of the current cue.
  FlagScope quiet(InternalUpdate);
  // A setup whose name matches neither a TimeLineEdit nor a plain line edit is skipped silently.
  for (const TimeEditSetup& s : tivra::SetupTimeEdits(mode)) {
    auto* box = findChild<TimeLineEdit*>(s.name);
    if (box) {
      box->SetMode(mode);
      box->SetBoxText(s.text);
      continue;
    }
    // Boxes of other features (jump, shift, ...) are plain line edits with the same rules.
    if (auto* edit = findChild<QLineEdit*>(s.name)) {
      edit->setInputMask(s.inputMask);
      edit->setMaxLength(s.maxLength);
      edit->setText(s.text);
    }
  }
  {
    // The change signals of the combo box stay silent while it is synced to the mode.
    const QSignalBlocker block(beosztas);
    beosztas->setCurrentIndex(TimingModeItem(mode));
  }
  if (auto* sort = findChild<QAction*>(QStringLiteral("MIrendKezdIdo"))) sort->setVisible(SortByStartVisible(mode));
  BindModeCaptions();
  // Bound captions are re-applied so that every unit name follows the new mode.
  for (const ModeCaption& c : ModeCaptions()) {
    if (QObject* target = findChild<QObject*>(QLatin1String(c.name))) ReapplyText(target);
  }
}

// User edits of a time box reach the document only when there is a current row and TimeBoxChanged
// decides that a value is to be stored.
void TFelirat::OnTimeBoxChanged(TimeLineEdit* box) {
  if (InternalUpdate) return;
  const int row = document.currentRow();
  if (row < 1) return;
  const Cue& c = document.cds.Row(row);
  const TimeBoxStore s =
      TimeBoxChanged(document.timingMode(), box->box(), box->BoxText(), c.Kezdes, befejezes->BoxText());
  if (!s.store) return;
  QString start = c.Kezdes, end = c.Befejezes;
  (s.field == Field::Kezdes ? start : end) = s.value;
  {
    FlagScope quiet(InternalUpdate);
    // When asked, the end box mirrors the stored value. This happens under the flag, so it does
    // not re-enter this handler.
    if (s.setEndBox) befejezes->SetBoxText(s.value);
    document.SetTimes(row, start, end);
  }
  // The duration is recomputed from the row as stored, not from the box texts.
  UpdateDurationBox();
  Q_EMIT cueTimesEdited(row);
}

void TFelirat::OnTimeBoxLeft(TimeLineEdit* box) {
  // An unfinished time (a blank left in the mask) is never stored: tell the user and show the
  // row's values again instead of leaving the box and the row disagreeing.
  if (document.timingMode() != TimingMode::Time || document.currentRow() < 1) return;
  const QString text = box->BoxText();
  // A text starting with "-" or consisting entirely of time digits is left alone.
  if (text.startsWith(QLatin1Char('-')) || IsTimeTextDigits(text)) return;
  {
    const Cue& c = document.cds.Row(document.currentRow());
    FlagScope quiet(InternalUpdate);
    // Both boxes are reset from the row, then the duration is recomputed, all without triggering
    // the change handler.
    kezdes->SetBoxText(c.Kezdes);
    befejezes->SetBoxText(c.Befejezes);
    UpdateDurationBox();
  }
  // Shown once the focus change is complete, so the dialog does not fight it.
  QTimer::singleShot(0, this, [this] {
    messages().ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(73), MessagePairLine2(73));
  });
}

void TFelirat::UpdateDurationBox() {
  const int row = document.currentRow();
  FlagScope quiet(InternalUpdate);
  // With no row, or with either box empty, the duration box is blanked and its alarm cleared.
  if (row < 1 || kezdes->BoxText().isEmpty() || befejezes->BoxText().isEmpty()) {
    kulonbseg->SetBoxText(QString());
    kulonbseg->SetAlarm(false);
    return;
  }
  const Cue& c = document.cds.Row(row);
  const DurationBox d = DurationBoxText(c.Kezdes, c.Befejezes, document.timingMode());
  kulonbseg->SetBoxText(d.text);
  // The alarm turns on only when there is a duration text and DurationBoxText marked it red.
  kulonbseg->SetAlarm(!d.text.isEmpty() && d.red);
}

void TFelirat::OnModeChosen(int index) {
  const QString chosen = beosztas->itemText(index);
  TimingMode mode = TimingMode::Time;
  bool known = true;
  // The item text is compared with the translated captions. Text that matches neither caption, or
  // the mode already in effect, only puts the combo box back.
  if (chosen == Tx(ui::kFrameItem)) mode = TimingMode::Frame;
  else if (chosen == Tx(ui::kTimeItem)) mode = TimingMode::Time;
  else known = false;
  if (!known || mode == document.timingMode()) {
    const QSignalBlocker block(beosztas);
    beosztas->setCurrentIndex(TimingModeItem(document.timingMode()));
    return;
  }
  // Emitted before the document converts, while the table is still in the old mode.
  Q_EMIT timingModeSwitching();
  {
    FlagScope quiet(InternalUpdate);
    // The conversion runs with the progress gauge, and the grid signals it causes are not echoed
    // into the cue panel.
    document.ConvertTimingMode(mode, &progress());
  }
  SetupTimeEdits(mode);
  // After a switch the editor always lands on the first row.
  SetCurrentRow(1);
  ShowCurrentCue();
  racs->setFocus();
}

void TFelirat::OnFpsChosen(int index) {
  const QString text = cbFps->itemText(index);
  // The rate list is told of the choice first. An unchanged text then stops here, before anything
  // is redrawn.
  document.rates.select(text);
  if (text == document.rates.CurrentFpsText) return;
  document.rates.CurrentFpsText = text;
  // Only a frame-based table needs the grid redrawn for a new rate.
  if (document.timingMode() == TimingMode::Frame) gridModel->RefreshAll();
}

bool TFelirat::ApplyFpsValue(const QString& measured) {
  // The return value is true on failure, as the name says; callers get the same value back.
  const bool failed = document.rates.ApplyFpsValue(measured);
  // The item list is rebuilt only when its size changed, for example when a measured rate added an
  // item.
  if (cbFps->count() != document.rates.items().size()) {
    const QSignalBlocker block(cbFps);
    cbFps->clear();
    cbFps->addItems(document.rates.items());
  }
  {
    const QSignalBlocker block(cbFps);
    cbFps->setCurrentText(document.rates.text());
  }
  if (failed) messages().ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(81), MessagePairLine2(81));
  // CurrentFpsText is synced even after a failure, so a later OnFpsChosen compares against what
  // the combo box now shows.
  document.rates.CurrentFpsText = document.rates.text();
  return failed;
}

// ---- Current cue ---------------------------------------------------------------------------

void TFelirat::ShowCurrentCue() {
  FlagScope quiet(InternalUpdate);
  const int row = document.currentRow();
  // With no current row, the boxes and the memo are disabled and show an empty Cue.
  const bool has = row >= 1;
  for (QWidget* w : {static_cast<QWidget*>(kezdes), static_cast<QWidget*>(kulonbseg),
                     static_cast<QWidget*>(befejezes), static_cast<QWidget*>(szoveg)}) {
    w->setEnabled(has);
  }
  // The second memo is editable only when a second text is loaded.
  szoveg2->setEnabled(has && document.secondLoaded);
  const Cue empty;
  const Cue& c = has ? document.cds.Row(row) : empty;
  ShowCurrentTimes();
  const QString label = Tx(txt::kCharCountLabel), unit = Tx(txt::kCharCountUnit);
  szoveg->setPlainText(CueMemo::FromCueText(c.Szoveg));
  // Each cue opens with the caret at the start of its text.
  szoveg->moveCursor(QTextCursor::Start);
  sordarab->setText(CharacterCountLabel(c.Szoveg, label, unit));
  // When no second text is loaded, the second memo is left untouched; ShowSecondText(false) has
  // already cleared it.
  if (document.secondLoaded) {
    szoveg2->setPlainText(CueMemo::FromCueText(c.Szoveg2));
    szoveg2->moveCursor(QTextCursor::Start);
    sordarab2->setText(CharacterCountLabel(c.Szoveg2, label, unit));
  }
}

void TFelirat::ShowCurrentTimes() {
  FlagScope quiet(InternalUpdate);
  const int row = document.currentRow();
  const Cue empty;
  const Cue& c = row >= 1 ? document.cds.Row(row) : empty;
  kezdes->SetBoxText(c.Kezdes);
  befejezes->SetBoxText(c.Befejezes);
  UpdateDurationBox();
}

void TFelirat::OnGridCurrentChanged() {
  const int row = document.currentRow();
  const QModelIndex cur = racs->currentIndex();
  // The view is moved only when it disagrees with the document, and it keeps its column. For
  // example, document row 5 with the view at model row 2, column 3 moves the view to row 4, column
  // 3.
  if (row >= 1 && (!cur.isValid() || cur.row() != row - 1)) {
    const int column = cur.isValid() ? cur.column() : int(GridModel::Kezdes);
    const QItemSelectionModel::SelectionFlags rows =
        racs->selectionBehavior() == QAbstractItemView::SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate;
    racs->selectionModel()->setCurrentIndex(gridModel->index(row - 1, column), QItemSelectionModel::ClearAndSelect | rows);
  }
  // During internal passes the view is still synced, but the cue panel is not refilled.
  if (InternalUpdate) return;
  ShowCurrentCue();
  // The show/hide list is rebuilt lazily, only when the document marks it stale.
  if (document.showHide.Stale()) document.RebuildShowHideList();
}

void TFelirat::SetCurrentRow(int row) {
  // On an empty table nothing happens; otherwise, for example, row 0 becomes 1 and a row past the
  // end becomes rowCount.
  if (document.rowCount() == 0) return;
  document.setCurrentRow(qBound(1, row, document.rowCount()));
}

void TFelirat::OnMemoChanged(CueMemo* memo) {
  if (InternalUpdate) return;
  const int row = document.currentRow();
  if (row < 1) return;
  const QString text = memo->CueText();
  const QString label = Tx(txt::kCharCountLabel), unit = Tx(txt::kCharCountUnit);
  // The second text is stored as typed and never rewritten into the memo.
  if (memo == szoveg2) {
    {
      FlagScope quiet(InternalUpdate);
      document.StoreSecondText(row, text);
    }
    sordarab2->setText(CharacterCountLabel(text, label, unit));
    Q_EMIT cueTextEdited(row);
    return;
  }
  QString stored;
  {
    FlagScope quiet(InternalUpdate);
    document.StoreCueText(row, text);
    stored = document.cds.Get(row, Field::Szoveg);
    if (stored != text) {
      // Leading line breaks were dropped: show the stored text, the caret where it was.
      const int caret = memo->textCursor().position();
      // For example, typed text "\n\nHi" (4 characters) stored as "Hi" (2 characters) gives
      // removed = 2, so a caret at 3 moves to 1. The position is clamped to the stored text.
      const int removed = int(text.size() - stored.size());
      memo->setPlainText(CueMemo::FromCueText(stored));
      QTextCursor cur = memo->textCursor();
      cur.setPosition(qBound(0, caret - removed, int(stored.size())));
      memo->setTextCursor(cur);
    }
  }
  // The count label reflects the stored text, not the typed one.
  sordarab->setText(CharacterCountLabel(stored, label, unit));
  Q_EMIT cueTextEdited(row);
}

void TFelirat::ShareTextColumns() {
  // The two text columns share what the other visible columns leave of the grid's width.
  int others = 0;
  for (int c = 0; c < GridModel::ColumnCount; ++c)
    if (c != GridModel::Szoveg && c != GridModel::Szoveg2 && !racs->isColumnHidden(c)) others += racs->columnWidth(c);
  // For example, a 900-pixel viewport with 400 pixels in other columns gives (900 - 400 - 24) / 2
  // = 238 for each text column. Neither column goes below 80.
  const int half = qMax(80, int(std::lround((racs->viewport()->width() - others - 24) / 2.0)));
  racs->setColumnWidth(GridModel::Szoveg, half);
  racs->setColumnWidth(GridModel::Szoveg2, half);
}

void TFelirat::ShowSecondText(bool shown) {
  // The document is told only when the state actually changes.
  if (document.secondLoaded != shown) document.SetSecondLoaded(shown);
  racs->setColumnHidden(GridModel::Szoveg2, !shown);
  // Side by side the two texts are edited cell by cell, so the grid selects single cells.
  racs->setSelectionBehavior(shown ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
  const char* kOwnWidth = "szovegWidthAlone";  // the text column's width before it was shared
  // The first text column's own width is saved only once, before its first share.
  if (shown && !racs->property(kOwnWidth).isValid()) racs->setProperty(kOwnWidth, racs->columnWidth(GridModel::Szoveg));
  // On hiding, the saved width is restored and then forgotten, so the next share saves afresh.
  if (!shown && racs->property(kOwnWidth).isValid()) {
    racs->setColumnWidth(GridModel::Szoveg, racs->property(kOwnWidth).toInt());
    racs->setProperty(kOwnWidth, QVariant());
  }
  if (shown) ShareTextColumns();
  // keepSecondBox keeps the second memo and its label visible even without a second text.
  szoveg2->setVisible(shown || keepSecondBox);
  sordarab2->setVisible(shown || keepSecondBox);
  szoveg->SetGridJumpRight(shown);
  if (!shown) {
    // Clearing with signals blocked keeps OnMemoChanged from storing an empty second text.
    const QSignalBlocker quiet(szoveg2);
    szoveg2->clear();
    sordarab2->clear();
  }
  if (!InternalUpdate) ShowCurrentCue();
}

// ---- Threshold, counters, problem list -----------------------------------------------------

void TFelirat::OnThresholdChanged(int value) {
  SBkuszobszam->setText(QString::number(value) + QLatin1Char(':'));
  // Every caption or hint that names the threshold is bound with a formatter that reads it.
  LanguageBinding::Instance().Reapply();
  {
    FlagScope quiet(InternalUpdate);
    // The threshold pass may reset the grid; the top row and the current row are saved before it
    // and put back after it.
    SaveGridPosition();
    document.ChangeThreshold(value, &progress());
    RestoreGridPosition();
  }
  // The counters are refreshed explicitly once the pass is done.
  UpdateCounters();
}

void TFelirat::UpdateCounters() {
  const QString longLines = QString::number(document.longLineCount());
  const QString manyLines = QString::number(document.manyLineCount());
  Lbetu->setText(longLines);
  Lbetu2->setText(longLines);
  Lsor->setText(manyLines);
  Lsor2->setText(manyLines);
}

void TFelirat::UpdateProblemList() { problemModel->Sync(); }

void TFelirat::SaveGridPosition() {
  savedRow_ = document.currentRow();
  const int topRow = racs->rowAt(0);
  // rowAt(0) is the model row at the top of the viewport, or -1 for an empty view. For example,
  // top model row 9 is saved as 10; with no row visible, the current row (at least 1) is saved
  // instead.
  savedTop_ = topRow >= 0 ? topRow + 1 : qMax(1, savedRow_);
}

void TFelirat::RestoreGridPosition() {
  if (document.rowCount() == 0) return;
  // The saved top row is clamped in case the table shrank.
  const int top = qBound(1, savedTop_, document.rowCount());
  racs->scrollTo(gridModel->index(top - 1, 0), QAbstractItemView::PositionAtTop);
  // The current row is restored only if it still exists. OnGridCurrentChanged is called directly
  // so the view's current index follows it.
  if (savedRow_ >= 1 && savedRow_ <= document.rowCount()) {
    document.setCurrentRow(savedRow_);
    OnGridCurrentChanged();
  }
}

// ---- New subtitle, files, activation, close ------------------------------------------------

void TFelirat::NewSubtitle(TimingMode mode) {
  // An optional hook may cancel the replacement by returning false.
  if (confirmReplaceSubtitle && !confirmReplaceSubtitle()) return;
  {
    // The document reset, caption, column and box setup run without echoing into the cue panel.
    FlagScope quiet(InternalUpdate);
    document.NewSubtitle(mode);
    SetCaption(document.SubtitleTitle);
    ShowSecondText(false);
    SetupTimeEdits(mode);
  }
  SetCurrentRow(1);
  // Called explicitly because the changes above were made under the flag and the cue panel was not
  // yet refreshed.
  OnGridCurrentChanged();
  UpdateCounters();
  racs->setFocus();
}

void TFelirat::RouteStartupFile(const QString& path) {
  switch (ClassifyStartupFile(path)) {
    case StartupFileKind::Subtitle:
      if (QFileInfo::exists(path)) {
        OpenSubtitleFile(path);
      } else {
        // The missing-file message includes its second line only when that line has text; the path
        // is always the last line.
        const QString second = MessagePairLine2(55);
        if (second.isEmpty()) messages().ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(55), path);
        else messages().ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(55), second, path);
      }
      break;
    case StartupFileKind::Video:
      // A video path that does not exist is ignored without a message, and so is a file of any
      // other kind.
      if (QFileInfo::exists(path)) OpenVideoFile(path);
      break;
    case StartupFileKind::Other:
      break;
  }
}

void TFelirat::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show schedules FirstActivate, which runs once the event loop is free.
  if (activated_) return;
  activated_ = true;
  QTimer::singleShot(0, this, &TFelirat::FirstActivate);
}

void TFelirat::FirstActivate() {
  // The maximized state from the settings is applied before anything else.
  if (settings.maximised) showMaximized();
  // A screen classed "kicsi" gets the message, and the window closes without processing the
  // command line.
  if (screenClass == QLatin1String("kicsi")) {
    messages().ShowLines(MessageCaption(7), MessageKind::Error, MessagePairLine1(24), MessagePairLine2(24));
    close();
    return;
  }
  if (!commandLine.fileName.isEmpty()) {
    // The startup file is routed without echoing its changes into the cue panel; racs then takes
    // focus.
    FlagScope quiet(InternalUpdate);
    RouteStartupFile(commandLine.fileName);
  }
  // The command line is processed at the first activation only.
  commandLine.fileName.clear();
  racs->setFocus();
  Q_EMIT firstActivation();
}

void TFelirat::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* m = event->mimeData();
  // A drag is accepted only when its first URL is a local file.
  if (m->hasUrls() && !m->urls().isEmpty() && m->urls().first().isLocalFile()) event->acceptProposedAction();
}

void TFelirat::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  // Only the first dropped file is used.
  const QString path = urls.first().toLocalFile();
  // Let the drop finish before a load or a message takes over the event loop.
  QTimer::singleShot(0, this, [this, path] { RouteStartupFile(path); });
}

void TFelirat::closeEvent(QCloseEvent* event) {
  // An optional hook can veto closing; in that case the event is ignored and nothing is saved.
  if (closingQuestions && !closingQuestions()) {
    event->ignore();
    return;
  }
  UpdateSettingsAtClose();
  // The close steps run after the settings are updated, in the order they were added.
  for (const auto& step : closeSteps) step();
  event->accept();
}

void TFelirat::SetProblemHeading(int textNumber, const QString& suffix) {
  problemHeading_ = textNumber;
  problemHeadingSuffix_ = suffix;
  // Re-applying runs LHiba's bound action, which builds the heading from the new values.
  ReapplyText(LHiba);
}

}  // namespace tivra
