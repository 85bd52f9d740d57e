/*
 * A modal dialog that saves or deletes the personal settings file, plus TSzinezo, a small colour
 * picker it opens for the background and letter colours. Each showing reloads the dialog from the
 * first stored settings line: ShowLine parses it and ticks check boxes, radio buttons and spin
 * values. Chosen reads the controls back into a PersonalSettings, and BmentbeClick writes that as
 * a flag line with the colour texts and the online language line. Check boxes carry no state of
 * their own beyond their tick: UpdateEnabled derives which value controls are usable from them
 * after every toggle, reset or file change.
 */
#include "shell/tbeallitas.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <vector>

#include "model/configfolder.h"
#include "model/messagetemplates.h"
#include "model/texts.h"
#include "shell/colours.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"

namespace tivra {

namespace {

constexpr int kTxMenuItem = 156;   // "Saját beállítás mentése/törlése"
constexpr int kTxTitle = 717;      // "Saját beállítás elmentése"
constexpr int kTxColoursTitle = 718;
constexpr int kTxHeading = 719;
constexpr int kTxPage1 = 720, kTxPage2 = 721;
constexpr int kTxSave = 722, kTxBack = 723, kTxDelete = 724;
constexpr int kTxMinutes = 740;
constexpr int kTxColoursButton = 757;
constexpr int kTxClickBackground = 762, kTxClickLetter = 763;
constexpr int kTxLeaveSaving = 764, kTxLeaveNotSaving = 765;
constexpr int kPairSaved = 77;     // 898 "Az egyéni beállításokat elmentettem!" / restart
constexpr int kPairDeleted = 78;   // 899
constexpr int kPairNotDeleted = 79;  // 900
constexpr int kTemplateFolder = 37;
constexpr int kTemplateReadOnly = 2;

// One option row: the check box and its caption; the value controls are added by name.
struct Row {
  const char* name;
  int caption;
  int page;
};

// The order here is the on-screen order; every row also gets the toggled handler below, whatever
// its page.
constexpr Row kRows[] = {
    {"CBszin", 725, 0},      {"CBkuszob", 726, 0},   {"CBbm", 727, 0},       {"CBel", 728, 0},
    {"CBgombok", 731, 0},    {"CBteljes", 732, 0},   {"CBkeves", 733, 0},    {"CBauto", 736, 0},
    {"CBmeretezo", 741, 0},  {"CBfelirat", 742, 0},  {"CBkonyvtar", 743, 0}, {"CBfulszinki", 744, 0},
    {"CBbe0010", 745, 0},    {"CBszokoz", 746, 1},   {"CBszelesseg", 747, 1}, {"CBora", 748, 1},
    {"CBmax2", 749, 1},      {"CBkilepe", 750, 1},   {"CBbeolvas", 751, 1},  {"CBures", 752, 1},
    {"CBnyelv", 753, 1},     {"CBhatterbetu", 756, 1}, {"CBszunet", 758, 1}, {"CBidotartam", 759, 1},
    {"CBstilusbar", 760, 1}, {"CBMediaInfo", 761, 1},
};

// The plain on/off rows and the field each one stands for.
struct Plain {
  const char* box;
  bool PersonalSettings::*field;
};
// Pointers to members let ShowLine and Chosen copy each of these boxes to and from its field with
// one loop each way.
constexpr Plain kPlain[] = {
    {"CBszin", &PersonalSettings::colouring},        {"CBgombok", &PersonalSettings::textBoxSwitches},
    {"CBteljes", &PersonalSettings::maximised},      {"CBmeretezo", &PersonalSettings::hideSplitters},
    {"CBkonyvtar", &PersonalSettings::rememberFolder}, {"CBfulszinki", &PersonalSettings::colourTabs},
    {"CBora", &PersonalSettings::clock},             {"CBhatterbetu", &PersonalSettings::ownColours},
    {"CBszunet", &PersonalSettings::hidePause},      {"CBidotartam", &PersonalSettings::hideDuration},
    {"CBstilusbar", &PersonalSettings::hideStyleBar}, {"CBMediaInfo", &PersonalSettings::mediaInfoExtraOff},
};
// The rows of the load, save and closing switches.
struct SwitchRow {
  const char* box;
  bool EditorOptions::*field;
};
// Same idea as kPlain, but the fields live in PersonalSettings::switches.
constexpr SwitchRow kSwitchRows[] = {
    {"CBbe0010", &EditorOptions::MIbefkezd}, {"CBszokoz", &EditorOptions::MIszokoz},
    {"CBmax2", &EditorOptions::MImax2},      {"CBkilepe", &EditorOptions::MICbki},
    {"CBbeolvas", &EditorOptions::MIBeolvas}, {"CBures", &EditorOptions::MIUresNe},
};

// Created without a parent; adding it to a layout later gives it one.
QRadioButton* Radio(const char* name, int caption) {
  auto* r = new QRadioButton;
  r->setObjectName(QLatin1String(name));
  BindText(r, caption);
  return r;
}

QSpinBox* Spin(const char* name, int low, int high) {
  auto* s = new QSpinBox;
  s->setObjectName(QLatin1String(name));
  s->setRange(low, high);
  return s;
}

}  // namespace

// ---- TSzinezo ------------------------------------------------------------------------------

TSzinezo::TSzinezo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TSzinezo"));
  BindText(this, kTxColoursTitle);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  Phatter = new QLabel;
  Phatter->setObjectName(QStringLiteral("Phatter"));
  Phatter->setMinimumSize(360, 160);
  Phatter->setAutoFillBackground(true);
  auto* inner = new QVBoxLayout(Phatter);
  // The hint is Phatter's own label text, kept at the top, while Lszin sits centred in the inner
  // layout between two stretches.
  auto* hint = static_cast<QLabel*>(Phatter);
  BindText(hint, kTxClickBackground);
  hint->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  Lszin = new QLabel;
  Lszin->setObjectName(QStringLiteral("Lszin"));
  BindText(Lszin, kTxClickLetter);
  Lszin->setAlignment(Qt::AlignCenter);
  QFont big = Lszin->font();
  big.setBold(true);
  big.setPointSizeF(big.pointSizeF() * 1.4);
  Lszin->setFont(big);
  inner->addStretch();
  inner->addWidget(Lszin);
  inner->addStretch();
  // Both labels are filtered so that a click on either opens a colour dialog.
  Phatter->installEventFilter(this);
  Lszin->installEventFilter(this);
  layout->addWidget(Phatter, 1);
  auto* buttons = new QHBoxLayout;
  auto* Bszment = new QPushButton;
  Bszment->setObjectName(QStringLiteral("Bszment"));
  BindText(Bszment, kTxLeaveSaving);
  auto* Bszki = new QPushButton;
  Bszki->setObjectName(QStringLiteral("Bszki"));
  BindText(Bszki, kTxLeaveNotSaving);
  buttons->addWidget(Bszment);
  buttons->addWidget(Bszki);
  layout->addLayout(buttons);
  connect(Bszment, &QPushButton::clicked, this, &QDialog::accept);
  connect(Bszki, &QPushButton::clicked, this, &QDialog::reject);
}

void TSzinezo::SetBackground(const QColor& c) {
  // Stored before the palette changes, so that a later click or Choose's caller reads the colour
  // shown.
  background = c;
  QPalette p = Phatter->palette();
  p.setColor(QPalette::Window, c);
  // The panel's own text follows its background so that it stays readable.
  p.setColor(QPalette::WindowText, c.lightness() < 128 ? Qt::white : Qt::black);
  Phatter->setPalette(p);
}

void TSzinezo::SetLetter(const QColor& c) {
  letter = c;
  QPalette p = Lszin->palette();
  p.setColor(QPalette::WindowText, c);
  Lszin->setPalette(p);
}

// Both colours are set before exec so the dialog opens on the caller's colours; after Accepted the
// caller reads the background and letter fields.
bool TSzinezo::Choose(const QColor& bg, const QColor& fg) {
  SetBackground(bg);
  SetLetter(fg);
  return exec() == QDialog::Accepted;
}

bool TSzinezo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // Only the two labels are filtered, so any watched object other than Lszin stands for the
    // background panel.
    const bool label = watched == Lszin;
    const QColor c = QColorDialog::getColor(label ? letter : background, this);
    // A cancelled QColorDialog returns an invalid colour, which keeps the old one.
    if (c.isValid()) label ? SetLetter(c) : SetBackground(c);
    // The release is consumed so the labels do nothing else with it.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- TBeallitas ----------------------------------------------------------------------------

TBeallitas::TBeallitas(TFelirat& window) : QDialog(&window), w(window) {
  setObjectName(QStringLiteral("TBeallitas"));
  BindText(this, kTxTitle);
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* Lfo = new QLabel;
  Lfo->setObjectName(QStringLiteral("Lfo"));
  BindText(Lfo, kTxHeading);
  layout->addWidget(Lfo);
  PCbeallitas = new QTabWidget;
  PCbeallitas->setObjectName(QStringLiteral("PCbeallitas"));
  // Two tab pages, each a two-column grid: check box in column 0, its value control in column 1.
  QGridLayout* grids[2];
  for (int p = 0; p < 2; ++p) {
    auto* page = new QWidget;
    page->setObjectName(p == 0 ? QStringLiteral("TS1oldal") : QStringLiteral("TS2oldal"));
    grids[p] = new QGridLayout(page);
    grids[p]->setColumnStretch(1, 1);
    PCbeallitas->addTab(page, QString());
    BindTabText(page, p == 0 ? kTxPage1 : kTxPage2);
  }
  layout->addWidget(PCbeallitas, 1);

  SEbetu2 = Spin("SEbetu2", 10, 99);
  Sef2 = Spin("Sef2", 8, 20);
  SEfelirat = Spin("SEfelirat", 1, 2000);
  RBford = Radio("RBford", 729);
  RB3nezet = Radio("RB3nezet", 730);
  RB40 = Radio("RB40", 734);
  RB50 = Radio("RB50", 735);
  RB5s = Radio("RB5s", 737);
  RB10s = Radio("RB10s", 738);
  RB15s = Radio("RB15s", 739);
  CBny = new QComboBox;
  CBny->setObjectName(QStringLiteral("CBny"));
  BindItems(CBny, {754, 755});
  Bszinek = new QPushButton;
  Bszinek->setObjectName(QStringLiteral("Bszinek"));
  BindText(Bszinek, kTxColoursButton);
  auto* minutes = new QLabel;
  minutes->setObjectName(QStringLiteral("Lperc"));
  BindText(minutes, kTxMinutes);
  // Radio buttons of one row exclude each other only within that row.
  auto group = [](std::initializer_list<QWidget*> items) {
    auto* box = new QWidget;
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* i : items) h->addWidget(i);
    h->addStretch();
    return box;
  };
  // Rows named here get a value control beside their box; the others are a bare check box.
  // CBauto's control includes the minutes label.
  const std::pair<const char*, QWidget*> values[] = {
      {"CBkuszob", SEbetu2},
      {"CBbm", Sef2},
      {"CBel", group({RBford, RB3nezet})},
      {"CBkeves", group({RB40, RB50})},
      {"CBauto", group({RB5s, RB10s, RB15s, minutes})},
      {"CBfelirat", SEfelirat},
      {"CBnyelv", CBny},
      {"CBhatterbetu", Bszinek},
  };
  // Separate next-row counters per page, since kRows interleaves nothing but could list pages in
  // any order.
  int line[2] = {0, 0};
  for (const Row& r : kRows) {
    auto* box = new QCheckBox;
    box->setObjectName(QLatin1String(r.name));
    BindText(box, r.caption);
    QGridLayout* g = grids[r.page];
    g->addWidget(box, line[r.page], 0);
    for (const auto& [name, control] : values)
      if (qstrcmp(name, r.name) == 0) g->addWidget(control, line[r.page], 1);
    ++line[r.page];
    connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
      const QString n = box->objectName();
      // Ticking a choice selects its first value when none is chosen yet.
      if (on && n == QLatin1String("CBel") && !RBford->isChecked() && !RB3nezet->isChecked()) RBford->setChecked(true);
      if (on && n == QLatin1String("CBkeves") && !RB40->isChecked() && !RB50->isChecked()) RB40->setChecked(true);
      if (on && n == QLatin1String("CBauto") && !RB5s->isChecked() && !RB10s->isChecked() && !RB15s->isChecked())
        RB5s->setChecked(true);
      // Full screen unticks the remembered width; UpdateEnabled then also disables that box.
      if (on && n == QLatin1String("CBteljes")) Box("CBszelesseg")->setChecked(false);
      if (on && n == QLatin1String("CBnyelv")) CBny->setFocus();
      if (on && n == QLatin1String("CBhatterbetu")) Bszinek->setFocus();
      UpdateEnabled();
    });
  }
  // An empty stretching row under the last one keeps the rows packed at the top of each page.
  for (QGridLayout* g : grids) g->setRowStretch(g->rowCount(), 1);

  auto* buttons = new QHBoxLayout;
  Bmentbe = new QPushButton;
  Bmentbe->setObjectName(QStringLiteral("Bmentbe"));
  BindText(Bmentbe, kTxSave);
  auto* Bvi = new QPushButton;
  Bvi->setObjectName(QStringLiteral("Bvi"));
  BindText(Bvi, kTxBack);
  BtorlesSB = new QPushButton;
  BtorlesSB->setObjectName(QStringLiteral("BtorlesSB"));
  BindText(BtorlesSB, kTxDelete);
  buttons->addWidget(Bmentbe);
  buttons->addWidget(Bvi);
  buttons->addStretch();
  buttons->addWidget(BtorlesSB);
  layout->addLayout(buttons);
  connect(Bmentbe, &QPushButton::clicked, this, &TBeallitas::BmentbeClick);
  connect(Bvi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtorlesSB, &QPushButton::clicked, this, &TBeallitas::BtorlesSBClick);
  connect(Bszinek, &QPushButton::clicked, this, &TBeallitas::BszinekClick);
  szinezo = new TSzinezo(this);
}

QCheckBox* TBeallitas::Box(const char* name) const { return findChild<QCheckBox*>(QLatin1String(name)); }

void TBeallitas::UpdateEnabled() {
  // Mirrors the values table, except that the minutes label is not listed and so stays enabled.
  const std::pair<const char*, std::vector<QWidget*>> rules[] = {
      {"CBkuszob", {SEbetu2}},
      {"CBbm", {Sef2}},
      {"CBel", {RBford, RB3nezet}},
      {"CBkeves", {RB40, RB50}},
      {"CBauto", {RB5s, RB10s, RB15s}},
      {"CBfelirat", {SEfelirat}},
      {"CBnyelv", {CBny}},
      {"CBhatterbetu", {Bszinek}},
  };
  for (const auto& [box, controls] : rules)
    for (QWidget* c : controls) c->setEnabled(Box(box)->isChecked());
  // Full screen and a remembered width exclude each other.
  Box("CBszelesseg")->setEnabled(!Box("CBteljes")->isChecked());
  // Delete only makes sense when the settings file exists.
  BtorlesSB->setEnabled(QFileInfo::exists(w.paths.settingsIni));
}

void TBeallitas::Reset() {
  // Every check box of the dialog is unticked.
  for (QCheckBox* b : findChildren<QCheckBox*>()) b->setChecked(false);
  SEbetu2->setValue(40);
  Sef2->setValue(12);
  SEfelirat->setValue(200);
  for (QRadioButton* r : {RBford, RB3nezet, RB40, RB50, RB5s, RB10s, RB15s}) {
    // A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is lifted
    // around the setChecked(false).
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  CBny->setCurrentIndex(0);
  // These colour texts are what BszinekClick compares against to tell that no colour was ever
  // chosen.
  Lhszin = QStringLiteral("$00986A1F");
  Lbetuszin = QStringLiteral("$0080FFF");
  UpdateEnabled();
}

void TBeallitas::ShowLine(const QString& line) {
  Reset();
  // An empty line, when nothing is stored, leaves the reset defaults.
  if (line.isEmpty()) return;
  // Only this one line is parsed, starting from default settings.
  const PersonalSettings s = ParseSettingsLines({line}, PersonalSettings()).settings;
  for (const Plain& p : kPlain) Box(p.box)->setChecked(s.*(p.field));
  for (const SwitchRow& r : kSwitchRows) Box(r.box)->setChecked(s.switches.*(r.field));
  // Zero or less means the option was not set, and the row stays unticked.
  if (s.threshold > 0) {
    Box("CBkuszob")->setChecked(true);
    SEbetu2->setValue(s.threshold);
  }
  if (s.letterSize > 0) {
    Box("CBbm")->setChecked(true);
    Sef2->setValue(s.letterSize);
  }
  if (s.layout != 0) {
    (s.layout == 3 ? RB3nezet : RBford)->setChecked(true);
    Box("CBel")->setChecked(true);
  }
  if (s.readingSpeedMarks != 0) {
    (s.readingSpeedMarks == 2 ? RB50 : RB40)->setChecked(true);
    Box("CBkeves")->setChecked(true);
  }
  if (s.autoSave != 0) {
    (s.autoSave == 3 ? RB15s : s.autoSave == 2 ? RB10s : RB5s)->setChecked(true);
    Box("CBauto")->setChecked(true);
  }
  if (s.subtitlePosition > 0) {
    Box("CBfelirat")->setChecked(true);
    SEfelirat->setValue(s.subtitlePosition);
  }
  // A remembered width only counts when the window is not maximised, matching the exclusion kept
  // in UpdateEnabled.
  Box("CBszelesseg")->setChecked(s.windowWidth > 0 && !s.maximised);
  if (s.language != 0) {
    // Language 2 shows index 1, and any other non-zero value shows index 0; Chosen maps index 0 to
    // 1 and index 1 to 2.
    CBny->setCurrentIndex(s.language == 2 ? 1 : 0);
    Box("CBnyelv")->setChecked(true);
  }
  // The colour texts come from the window's current settings, not from the parsed line, and only
  // when it has colours.
  if (w.settings.hasColours) {
    Lhszin = BgrToColorText(w.settings.background);
    Lbetuszin = BgrToColorText(w.settings.letter);
  }
  UpdateEnabled();
}

void TBeallitas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Each showing discards unsaved edits and starts again from the first stored line.
  ShowLine(w.settingsLines.value(0));
}

PersonalSettings TBeallitas::Chosen() const {
  PersonalSettings s;
  for (const Plain& p : kPlain) s.*(p.field) = Box(p.box)->isChecked();
  for (const SwitchRow& r : kSwitchRows) s.switches.*(r.field) = Box(r.box)->isChecked();
  // The code-page guess has no row here: it keeps what the file said.
  s.switches.MIkodlap = ParseSettingsLines({w.settingsLines.value(0)}, PersonalSettings()).settings.switches.MIkodlap;
  if (Box("CBkuszob")->isChecked()) s.threshold = SEbetu2->value();
  if (Box("CBbm")->isChecked()) s.letterSize = Sef2->value();
  if (Box("CBel")->isChecked()) s.layout = RB3nezet->isChecked() ? 3 : 2;
  if (Box("CBkeves")->isChecked()) s.readingSpeedMarks = RB50->isChecked() ? 2 : 1;
  if (Box("CBauto")->isChecked()) s.autoSave = RB15s->isChecked() ? 3 : RB10s->isChecked() ? 2 : 1;
  if (Box("CBfelirat")->isChecked()) s.subtitlePosition = SEfelirat->value();
  // The width stored is the main window's width at the moment of saving, not a value from the
  // dialog.
  if (Box("CBszelesseg")->isChecked()) s.windowWidth = w.width();
  if (Box("CBnyelv")->isChecked()) s.language = CBny->currentIndex() == 0 ? 1 : 2;
  // The charset code is taken from the window; the dialog has no control for it.
  s.charsetCode = w.charsetCode;
  return s;
}

void TBeallitas::DeleteFile(bool report) {
  // Counts as gone when there was no file or removing it worked.
  const bool gone = !QFileInfo::exists(w.paths.settingsIni) || QFile::remove(w.paths.settingsIni);
  if (gone) {
    // When the directory file exists, remembering the folder is switched off in the editor
    // options.
    if (QFileInfo::exists(w.paths.directoryDat)) w.document.options.MIremember = false;
    // Cleared so that the next showing and the close-time update start from nothing.
    w.settingsLines.clear();
    Reset();
    if (report)
      w.messages().ShowLines(MessageCaption(3), MessageKind::Info, MessagePairLine1(kPairDeleted));
  } else if (report) {
    w.messages().ShowLines(MessageCaption(1), MessageKind::Error,
                           QDir::toNativeSeparators(w.paths.configFolder) + MessagePairLine1(kPairNotDeleted),
                           MessagePairLine2(kPairNotDeleted));
  }
  UpdateEnabled();
}

void TBeallitas::BmentbeClick() {
  const auto saved = [this] {
    w.messages().ShowLines(MessageCaption(3), MessageKind::Info, MessagePairLine1(kPairSaved),
                           MessagePairLine2(kPairSaved));
  };
  bool any = false;
  // Nothing ticked means the file is deleted instead of written, and the user still hears it was
  // saved.
  for (QCheckBox* b : findChildren<QCheckBox*>()) any = any || b->isChecked();
  if (!any) {
    DeleteFile(false);
    saved();
    return;
  }
  const QString folder = QFileInfo(w.paths.settingsIni).absolutePath();
  if (!EnsurePrivateFolder(folder)) {
    w.messages().ShowMessage(MessageCaption(1), MessageKind::Error, kTemplateFolder, {QDir::toNativeSeparators(folder)});
    return;
  }
  QFile existing(w.paths.settingsIni);
  // A read-only file gets owner write permission first; if that cannot be granted, nothing is
  // written.
  if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner) &&
      !existing.setPermissions(existing.permissions() | QFileDevice::WriteOwner)) {
    w.messages().ShowMessage(MessageCaption(11), MessageKind::Error, kTemplateReadOnly, {w.paths.settingsIni});
    return;
  }
  const bool colours = Box("CBhatterbetu")->isChecked();
  const QString line1 = FlagLine(Chosen());
  // Four lines: the flags, the two colour texts only when CBhatterbetu is ticked (otherwise empty
  // lines), then the online language line.
  const QStringList lines{line1, colours ? Lhszin : QString(), colours ? Lbetuszin : QString(),
                          OnlineLanguageLine(w.onlineLanguages)};
  if (!WriteSettingsFile(w.paths.settingsIni, lines)) {
    w.messages().ShowMessage(MessageCaption(11), MessageKind::Error, kTemplateReadOnly, {w.paths.settingsIni});
    return;
  }
  // The close-time update starts from what is on disk now.
  w.settingsLines = lines;
  UpdateEnabled();
  saved();
}

void TBeallitas::BtorlesSBClick() { DeleteFile(true); }

void TBeallitas::BszinekClick() {
  // These starting values are handed to ColorTextToBgr together with the stored texts.
  quint32 bg = 0x986A1F, fg = 0x80FFF;
  ColorTextToBgr(Lhszin, &bg);
  ColorTextToBgr(Lbetuszin, &fg);
  if (szinezo->Choose(BgrToQColor(bg), BgrToQColor(fg))) {
    Lhszin = BgrToColorText(QColorToBgr(szinezo->background));
    Lbetuszin = BgrToColorText(QColorToBgr(szinezo->letter));
  } else if (Lhszin == QLatin1String("$00986A1F") && Lbetuszin == QLatin1String("$0080FFF")) {
    Box("CBhatterbetu")->setChecked(false);
  }
}

void InstallOwnSettings(TFelirat& w) {
  auto* MIsajatbe = new QAction(&w);
  MIsajatbe->setObjectName(QStringLiteral("MIsajatbe"));
  BindText(MIsajatbe, kTxMenuItem);
  w.MIBeallitasok->addSeparator();
  w.MIBeallitasok->addAction(MIsajatbe);
  // The dialog is built on the first trigger; the mutable lambda's own copy of the pointer keeps
  // it for later triggers, and it is a child of the window.
  TBeallitas* dialog = nullptr;
  QObject::connect(MIsajatbe, &QAction::triggered, &w, [&w, dialog]() mutable {
    if (!dialog) dialog = new TBeallitas(w);
    dialog->exec();
  });
}

}  // namespace tivra
