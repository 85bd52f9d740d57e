// tivra-cli settings show / recent: the personal settings files of the configuration folder
// (TIVRA_CONFIG_DIR, like the editor) decoded as JSON. Reading only: unlike the editor's start,
// a damaged file is reported and left where it is.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <cstdio>

#include "app/cli/commands.h"
#include "model/configfolder.h"
#include "model/directoryfile.h"
#include "model/settingsfile.h"

using namespace tivra;

namespace {

// The bytes are written with fwrite, and 0 is returned so that callers can end with return
// Print(...).
int Print(const QJsonObject& o) {
  const QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Indented);
  std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
  return 0;
}

// Zero and negative values become JSON null.
QJsonValue OrNull(int value) { return value > 0 ? QJsonValue(value) : QJsonValue(); }

QJsonObject Decoded(const PersonalSettings& s) {
  QJsonObject switches;
  // Only switches with a non-zero flagPosition are listed, and each value is read through the
  // switch's pointer to a member of s.switches.
  for (const OptionSwitch& sw : OptionSwitches())
    if (sw.flagPosition != 0) switches.insert(QLatin1String(sw.name), s.switches.*(sw.field));
  QJsonArray languages;
  for (const OnlineLanguage& l : s.onlineLanguages) languages.append(QJsonObject{{"code", l.code}, {"name", l.name}});
  // An unknown charset code, meaning a negative index, is clamped to 0, so the first item's name
  // is shown.
  const CharsetItem& charset = CharsetItems().at(qMax(0, CharsetItemIndex(s.charsetCode)));
  // Some codes are turned into readable values: layout 2 or 3 is named and any other value is
  // "basic"; reading-speed marks 1 or 2 become 40 or 50, otherwise null; autoSave is counted in
  // steps of five, so 3 becomes 15 minutes; language 1 or 2 becomes hu or en; the colours are null
  // unless hasColours is set.
  return QJsonObject{
      {"colouring", s.colouring},
      {"threshold", OrNull(s.threshold)},
      {"letterSize", OrNull(s.letterSize)},
      {"layout", s.layout == 2 ? "translator" : s.layout == 3 ? "third" : "basic"},
      {"textBoxSwitches", s.textBoxSwitches},
      {"fullScreen", s.maximised},
      {"readingSpeedMarks", s.readingSpeedMarks == 1 ? QJsonValue(40) : s.readingSpeedMarks == 2 ? QJsonValue(50) : QJsonValue()},
      {"autoSaveMinutes", s.autoSave > 0 ? QJsonValue(s.autoSave * 5) : QJsonValue()},
      {"hideSplitters", s.hideSplitters},
      {"subtitlePosition", OrNull(s.subtitlePosition)},
      {"rememberFolder", s.rememberFolder},
      {"colourTabs", s.colourTabs},
      {"switches", switches},
      {"windowWidth", OrNull(s.windowWidth)},
      {"clock", s.clock},
      {"language", s.language == 1 ? "hu" : s.language == 2 ? "en" : QJsonValue()},
      {"ownColours", s.ownColours},
      {"hidePause", s.hidePause},
      {"hideDuration", s.hideDuration},
      {"charset", QLatin1String(charset.name)},
      {"hideStyleBar", s.hideStyleBar},
      {"mediaInfoExtraOff", s.mediaInfoExtraOff},
      {"background", s.hasColours ? QJsonValue(BgrToColorText(s.background)) : QJsonValue()},
      {"letter", s.hasColours ? QJsonValue(BgrToColorText(s.letter)) : QJsonValue()},
      {"onlineLanguages", languages},
  };
}

// At most 1 MiB (1 << 20 bytes) is read, and anything longer is cut off; false is returned only
// when the file cannot be opened.
bool ReadSmall(const QString& path, QByteArray* bytes) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *bytes = f.read(1 << 20);
  return true;
}

}  // namespace

int RunSettings(const QStringList& args) {
  QTextStream err(stderr);
  // The only form accepted is exactly "settings show".
  if (args != QStringList{QStringLiteral("show")}) {
    err << "usage: tivra-cli settings show\n";
    return 2;
  }
  const QString path = ConfigFilePath(QStringLiteral("Settings.ini"));
  QJsonObject o{{"file", path}, {"exists", QFileInfo::exists(path)}};
  // A missing file is not an error: the output shows exists false and the exit status is 0.
  if (!QFileInfo::exists(path)) return Print(o);
  QByteArray bytes;
  if (!ReadSmall(path, &bytes)) {
    err << "tivra-cli: cannot open " << path << "\n";
    return 3;
  }
  const QStringList lines = SplitSettingsLines(bytes);
  // The lines are parsed against default settings, so the values that are not read keep their
  // defaults.
  const SettingsReadResult r = ParseSettingsLines(lines, PersonalSettings());
  o.insert("lines", QJsonArray::fromStringList(lines));
  // The editor's start would delete a file of the wrong length (85) or stop reading at a value
  // it cannot convert (86): say so, and show what it would apply.
  o.insert("status", r.status == SettingsStatus::Read       ? "read"
                     : r.status == SettingsStatus::BadLines ? "bad-lines"
                                                            : "bad-value");
  // A message pair of 0 means no message, which is shown as null.
  o.insert("messagePair", r.messagePair ? QJsonValue(r.messagePair) : QJsonValue());
  // With bad lines there is nothing to apply, so settings is left out; with a bad value, the
  // settings read up to the stop are shown, and any status other than Read exits with 1.
  if (r.status != SettingsStatus::BadLines) o.insert("settings", Decoded(r.settings));
  Print(o);
  return r.status == SettingsStatus::Read ? 0 : 1;
}

int RunRecent(const QStringList& args) {
  QTextStream err(stderr);
  if (!args.isEmpty()) {
    err << "usage: tivra-cli recent\n";
    return 2;
  }
  const QString path = ConfigFilePath(QStringLiteral("Directory.dat"));
  QJsonObject o{{"file", path}, {"exists", QFileInfo::exists(path)}};
  // A missing list prints an empty recent array and exits with 0.
  if (!QFileInfo::exists(path)) {
    o.insert("recent", QJsonArray());
    return Print(o);
  }
  QByteArray bytes;
  if (!ReadSmall(path, &bytes)) {
    err << "tivra-cli: cannot open " << path << "\n";
    return 3;
  }
  DirectoryData data;
  // A file that cannot be decoded is reported on stderr and exits with 1, and the file is not
  // changed.
  if (!DecodeDirectoryFile(bytes, &data)) {
    err << "tivra-cli: " << path << " is not a recent-files list (the editor deletes it at its next start)\n";
    return 1;
  }
  QJsonArray recent;
  // exists checks each stored path now, and only a regular file counts.
  for (const RecentFile& f : data.recent)
    recent.append(QJsonObject{{"title", f.title}, {"folder", f.folder}, {"path", f.path()},
                              {"exists", QFileInfo(f.path()).isFile()}});
  o.insert("lastFolder", data.lastFolder);
  o.insert("recent", recent);
  return Print(o);
}
