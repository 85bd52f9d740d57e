// Start-up settings of the main window: Directory.dat and Settings.ini read once all windows
// exist and applied to the features that exist; the check items of the load, save and closing
// switches; the grid-column items; the display character set; and the close-time update.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>

#include "model/options.h"
#include "model/texts.h"
#include "player/videopanel.h"
#include "shell/colours.h"
#include "shell/owncolours.h"
#include "shell/cuememo.h"
#include "shell/gridmodel.h"
#include "shell/textbinding.h"
#include "shell/tfelirat.h"
#include "shell/tfelirat_undo.h"
#include "shell/tkiszoveg.h"

namespace tivra {

namespace {

constexpr int kTxDeleteOnLoad = 144;  // "Beolvasáskor törlés"
constexpr int kTxAll = 174;           // "Összes"
constexpr int kTxPauseColumn = 172;   // "Szünet"
constexpr int kTxDurationColumn = 173;  // "Időtartam"
constexpr int kTxCharsetHint = 307;   // hint of CBcharset

// Where the switches stand in the settings menu; captions and fields come from OptionSwitches().
const char* const kLoadSwitches[] = {"MIBeolvas", "MIszokoz", "MImax2", "MIkodlap"};
const char* const kDeleteOnLoad[] = {"MIkettocsillag", "MIuressortorles", "MIkottajel"};
const char* const kSaveSwitches[] = {"MIUresNe", "MIMentAt"};
const char* const kCloseSwitches[] = {"MICbki"};

int DefaultLanguage() {
  return DefaultLanguageForCountry(QLocale::territoryToCode(QLocale::system().territory()));
}

QList<OnlineLanguage> DefaultLanguages() {
  const QLocale::Language lang = QLocale::system().language();
  return DefaultOnlineLanguages(QLocale::languageToCode(lang, QLocale::ISO639Part2B),
                                QLocale::languageToString(lang));
}

// A check item of one switch: its mark is the document's option, both ways.
QAction* SwitchItem(TFelirat& w, QMenu* menu, QAction* before, const char* name) {
  const OptionSwitch* sw = FindOptionSwitch(QLatin1String(name));
  if (!sw) return nullptr;
  auto* a = new QAction(menu);
  a->setObjectName(QLatin1String(name));
  a->setCheckable(true);
  a->setChecked(w.document.options.*(sw->field));
  BindText(a, sw->caption);
  QObject::connect(a, &QAction::toggled, &w, [&w, field = sw->field](bool on) { w.document.options.*field = on; });
  menu->insertAction(before, a);
  return a;
}

// The grid's character set stands for the font character set of the original: the grid and the
// text boxes take a font that has the letters of that writing system.
QFontDatabase::WritingSystem WritingSystemOf(int charset) {
  switch (charset) {
    case 1: return QFontDatabase::Any;  // "Default"
    case 204: return QFontDatabase::Cyrillic;
    case 222: return QFontDatabase::Thai;
    case 177: return QFontDatabase::Hebrew;
    case 161: return QFontDatabase::Greek;
    case 178: return QFontDatabase::Arabic;
    case 136: return QFontDatabase::TraditionalChinese;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 129:
    case 130: return QFontDatabase::Korean;
    case 128: return QFontDatabase::Japanese;
    case 2: return QFontDatabase::Symbol;
    default: return QFontDatabase::Latin;
  }
}

QFont FontFor(QWidget* widget, QFontDatabase::WritingSystem system) {
  QFont font = QApplication::font(widget);
  font.setPointSizeF(widget->font().pointSizeF());
  if (system == QFontDatabase::Any || QFontDatabase::writingSystems(font.family()).contains(system)) return font;
  const QStringList families = QFontDatabase::families(system);
  // A font without those letters stays: the text is still shown with the system's fallbacks.
  if (!families.isEmpty()) font.setFamily(families.first());
  return font;
}

}  // namespace

void InstallSettingsControls(TFelirat& w) {
  QMenu* settings = w.MIBeallitasok;
  QAction* first = settings->actions().value(0);

  // Load switches, the deletions at load, the save switches and the closing switch.
  for (const char* name : kLoadSwitches) SwitchItem(w, settings, first, name);
  auto* MItorlesha = new QMenu(settings);
  MItorlesha->setObjectName(QStringLiteral("MItorlesha"));
  BindText(MItorlesha, kTxDeleteOnLoad);
  auto* MIosszes = MItorlesha->addAction(QString());
  MIosszes->setObjectName(QStringLiteral("MIosszes"));
  BindText(MIosszes, kTxAll);
  MItorlesha->addSeparator();
  QList<QAction*> deletions;
  for (const char* name : kDeleteOnLoad) deletions << SwitchItem(w, MItorlesha, nullptr, name);
  QObject::connect(MIosszes, &QAction::triggered, &w, [deletions] {
    for (QAction* a : deletions)
      if (a) a->setChecked(true);
  });
  settings->insertMenu(first, MItorlesha);
  settings->insertSeparator(first);
  for (const char* name : kSaveSwitches) SwitchItem(w, settings, first, name);
  settings->insertSeparator(first);
  for (const char* name : kCloseSwitches) SwitchItem(w, settings, first, name);
  settings->insertSeparator(first);

  // The player's "+ 0.010 mp" item is the switch MIbefkezd: it answers to that name.
  if (auto* panel = VideoPanelOf(w))
    if (QAction* a = panel->endAndNextGapAction(); a && a->objectName().isEmpty())
      a->setObjectName(QStringLiteral("MIbefkezd"));

  // The grid's optional columns.
  const struct {
    const char* name;
    int caption;
    int column;
  } columns[] = {{"MISzunet", kTxPauseColumn, GridModel::Pause},
                 {"MIIdotartam", kTxDurationColumn, GridModel::Duration}};
  for (const auto& c : columns) {
    QAction* a = w.menuView->addAction(QString());
    a->setObjectName(QLatin1String(c.name));
    a->setCheckable(true);
    a->setChecked(!w.racs->isColumnHidden(c.column));
    BindText(a, c.caption);
    QObject::connect(a, &QAction::toggled, w.racs, [&w, column = c.column](bool on) {
      w.racs->setColumnHidden(column, !on);
    });
  }

  // The display character set, beside the frame rate.
  w.CBcharset = new QComboBox;
  w.CBcharset->setObjectName(QStringLiteral("CBcharset"));
  for (const CharsetItem& item : CharsetItems()) w.CBcharset->addItem(QLatin1String(item.name));
  BindText(w.CBcharset, 0, kTxCharsetHint);
  QObject::connect(w.CBcharset, &QComboBox::activated, &w, [&w](int index) {
    w.ApplyCharset(QLatin1Char(CharsetItems().value(index).code));
    // Choosing a set goes to the first row and repaints the grid with the new letters.
    if (w.document.rowCount() > 0) w.SetCurrentRow(1);
    w.racs->viewport()->update();
  });
  w.fileToolBar->addSeparator();
  w.fileToolBar->addWidget(w.CBcharset);
  w.UpdateMenuVisibility();
}

void TFelirat::ApplyCharset(QChar code) {
  const int index = CharsetItemIndex(code);
  if (index < 0) return;
  charsetCode = code;
  if (CBcharset) {
    const QSignalBlocker quiet(CBcharset);
    CBcharset->setCurrentIndex(index);
  }
  const QFontDatabase::WritingSystem system = WritingSystemOf(CharsetItems().at(index).charset);
  for (QWidget* target : {static_cast<QWidget*>(racs), static_cast<QWidget*>(szoveg), static_cast<QWidget*>(szoveg2)})
    target->setFont(FontFor(target, system));
  // Rows as high as the letters of the new font, so that none is cut.
  racs->verticalHeader()->setDefaultSectionSize(racs->fontMetrics().height() + 6);
}

void TFelirat::ShowOptionChecks() {
  for (const OptionSwitch& sw : OptionSwitches()) {
    if (QAction* a = findChild<QAction*>(QLatin1String(sw.name))) a->setChecked(document.options.*(sw.field));
  }
}

void TFelirat::ReadPersonalSettings() {
  directory = LoadDirectoryFile(paths.directoryDat);
  directoryChanged = false;
  if (BrowserFeature* browser = BrowserFeatureOf(*this)) browser->request.rememberedFolder = directory.lastFolder;

  PersonalSettings defaults;
  defaults.onlineLanguages = DefaultLanguages();
  const SettingsReadResult r = LoadPersonalSettings(paths.configFolder, defaults);
  settings = r.settings;
  settingsLines = r.lines;
  ApplyPersonalSettings(settings);
  startupOnlineLanguages = onlineLanguages;
  startupCharset = charsetCode;
  if (r.messagePair != 0) {
    messages().ShowLines(MessageCaption(1), MessageKind::Error, MessagePairLine1(r.messagePair),
                         MessagePairLine2(r.messagePair));
  }
}

void TFelirat::ApplyPersonalSettings(const PersonalSettings& s) {
  if (s.threshold > 0) SEbetu->setValue(s.threshold);
  if (s.letterSize > 0)
    if (auto* SEf = findChild<QSpinBox*>(QStringLiteral("SEf"))) SEf->setValue(s.letterSize);
  EditorOptions& o = document.options;
  for (const OptionSwitch& sw : OptionSwitches())
    if (sw.flagPosition != 0) o.*(sw.field) = s.switches.*(sw.field);
  o.MIremember = s.rememberFolder;
  ShowOptionChecks();
  ApplyLanguage(s.language != 0 ? s.language : DefaultLanguage());
  if (s.windowWidth > 0) {
    const QScreen* screen = this->screen();
    const int room = screen ? screen->availableGeometry().width() : s.windowWidth;
    resize(qBound(minimumWidth(), s.windowWidth, qMax(minimumWidth(), room)), height());
  }
  racs->setColumnHidden(GridModel::Pause, s.hidePause);
  racs->setColumnHidden(GridModel::Duration, s.hideDuration);
  for (const auto& [name, shown] : {std::pair{"MISzunet", !s.hidePause}, std::pair{"MIIdotartam", !s.hideDuration}})
    if (QAction* a = findChild<QAction*>(QLatin1String(name))) a->setChecked(shown);
  ApplyCharset(s.charsetCode);
  if (s.hasColours) {
    ApplyColours(s.background, s.letter);
    if (BrowserFeature* browser = BrowserFeatureOf(*this))
      browser->kereses->setOwnBackground(BgrToQColor(s.background));
  }
  // The message dialog takes the colours only when both the colouring and the own colours are on.
  if (Kiszoveg)
    Kiszoveg->SetOwnColours(OwnColoursOn(s), BgrToQColor(s.background),
                            BgrToQColor(s.letter));
  onlineLanguages = s.onlineLanguages;
  Q_EMIT personalSettingsApplied(s);
}

void TFelirat::ApplyColours(quint32 background, quint32 letter) {
  const QColor bg = BgrToQColor(background);
  const QColor fg = BgrToQColor(letter);
  for (QWidget* panel : {lowerPanel, textPanel, static_cast<QWidget*>(this)}) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, bg);
    panel->setPalette(p);
    panel->setAutoFillBackground(true);
  }
  // The labels on the main window's panels and on TOthers. The other dialogs are separate windows
  // that take the own colours by their own rules when they open, and only where those rules say:
  // a letter colour meant for the window's panels would stand on their plain background.
  for (QLabel* label : findChildren<QLabel*>()) {
    const QWidget* top = label->window();
    if (top != this && top->objectName() != QLatin1String("TOthers")) continue;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, fg);
    label->setPalette(p);
  }
}

void TFelirat::UpdateSettingsAtClose() {
  const bool languagesChanged = onlineLanguages != startupOnlineLanguages;
  const bool charsetChanged = charsetCode != startupCharset;
  // Without a subtitle, or when the recent files or a setting changed; errors are ignored.
  if (!document.SubtitleTitle.isEmpty() && !languagesChanged && !charsetChanged && !directoryChanged) return;
  DirectoryData kept = directory;
  if (!document.options.MIremember) kept.lastFolder.clear();
  WriteDirectoryFile(paths.directoryDat, kept);
  if (!charsetChanged && !languagesChanged) return;
  QStringList lines;
  QFile f(paths.settingsIni);
  if (f.open(QIODevice::ReadOnly)) lines = SplitSettingsLines(f.read(1 << 20));
  f.close();
  // A folder that cannot be made or a file that cannot be written skips the update quietly.
  WriteSettingsFile(paths.settingsIni,
                    SettingsLinesForClose(lines, charsetChanged, charsetCode, languagesChanged, onlineLanguages));
}

}  // namespace tivra
