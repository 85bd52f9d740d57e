// Start-up settings of the main window: Settings.ini read once all windows exist, applied to the
// features that exist, and the close-time update of the character set and the language line.
#include <QFile>
#include <QLocale>
#include <QPalette>

#include "model/texts.h"
#include "shell/colours.h"
#include "shell/gridmodel.h"
#include "shell/tfelirat.h"

#include <QLabel>
#include <QSpinBox>
#include <QTableView>

namespace tivra {

namespace {

int DefaultLanguage() {
  return DefaultLanguageForCountry(QLocale::territoryToCode(QLocale::system().territory()));
}

QList<OnlineLanguage> DefaultLanguages() {
  const QLocale::Language lang = QLocale::system().language();
  return DefaultOnlineLanguages(QLocale::languageToCode(lang, QLocale::ISO639Part2B),
                                QLocale::languageToString(lang));
}

}  // namespace

void TFelirat::ReadPersonalSettings() {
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
  EditorOptions& o = document.options;
  o.MIszokoz = s.MIszokoz;
  o.MImax2 = s.MImax2;
  o.MIBeolvas = s.MIBeolvas;
  o.MIUresNe = s.MIUresNe;
  o.MICbki = s.MICbki;
  o.MIbefkezd = s.plus10ms;
  o.MIremember = s.rememberFolder;
  ApplyLanguage(s.language != 0 ? s.language : DefaultLanguage());
  if (s.windowWidth > 0) resize(qMax(s.windowWidth, minimumWidth()), height());
  racs->setColumnHidden(GridModel::Pause, s.hidePause);
  racs->setColumnHidden(GridModel::Duration, s.hideDuration);
  charsetCode = s.charsetCode;
  if (s.hasColours) ApplyColours(s.background, s.letter);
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
  for (QLabel* label : findChildren<QLabel*>()) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, fg);
    label->setPalette(p);
  }
}

void TFelirat::UpdateSettingsAtClose() {
  const bool languagesChanged = onlineLanguages != startupOnlineLanguages;
  const bool noSubtitle = SubtitleFileName.isEmpty();
  if (!noSubtitle && !languagesChanged) return;
  const bool charsetChanged = charsetCode != startupCharset;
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
