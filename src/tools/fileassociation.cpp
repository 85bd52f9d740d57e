#include "tools/fileassociation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tivra {

namespace {

const QLatin1String kDefaultGroup("[Default Applications]");
const QLatin1String kAddedGroup("[Added Associations]");

QString EnvFolder(const char* name, const QString& fallback) {
  const QString v = qEnvironmentVariable(name);
  // XDG base directories: a relative path is invalid and is ignored.
  return QDir::isAbsolutePath(v) ? v : fallback;
}

// The lines of the file, with the line ends dropped ("\r\n" too) and none at the end.
QStringList Lines(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  return lines;
}

QString Join(const QStringList& lines) { return lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

bool IsGroupHeader(const QString& line) { return line.trimmed().startsWith(QLatin1Char('[')); }

// The line index range [begin, end) of a group's keys; begin = -1 when the group is missing.
std::pair<int, int> GroupRange(const QStringList& lines, QLatin1String group) {
  int begin = -1;
  for (int i = 0; i < lines.size(); ++i) {
    if (begin < 0) {
      if (lines[i].trimmed() == group) begin = i + 1;
    } else if (IsGroupHeader(lines[i])) {
      return {begin, i};
    }
  }
  return {begin, int(lines.size())};
}

int KeyLine(const QStringList& lines, std::pair<int, int> range, const QString& key) {
  for (int i = range.first; i >= 0 && i < range.second; ++i) {
    const int eq = lines[i].indexOf(QLatin1Char('='));
    if (eq > 0 && lines[i].left(eq).trimmed() == key) return i;
  }
  return -1;
}

QStringList ValueList(const QString& line) {
  QStringList ids = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& id : ids) id = id.trimmed();
  return ids;
}

// Sets key = ids (as "a;b;") in the group, adding the group or the key when missing; no ids
// removes the key.
void SetKey(QStringList& lines, QLatin1String group, const QString& key, const QStringList& ids) {
  auto range = GroupRange(lines, group);
  const QString line = key + QLatin1Char('=') + ids.join(QLatin1Char(';')) + QLatin1Char(';');
  const int at = KeyLine(lines, range, key);
  if (at >= 0) {
    if (ids.isEmpty()) lines.removeAt(at);
    else lines[at] = line;
    return;
  }
  if (ids.isEmpty()) return;
  if (range.first < 0) {
    if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines << QString();
    lines << group << line;
    return;
  }
  // After the group's last key, before the blank lines that part it from the next group.
  int insert = range.second;
  while (insert > range.first && lines[insert - 1].trimmed().isEmpty()) --insert;
  lines.insert(insert, line);
}

QStringList KeyIds(const QStringList& lines, QLatin1String group, const QString& key) {
  const int at = KeyLine(lines, GroupRange(lines, group), key);
  return at >= 0 ? ValueList(lines[at]) : QStringList();
}

const QString& DesktopId() {
  static const QString id = QString::fromLatin1(kAssociationDesktopId);
  return id;
}

QString DesktopFile(const AssociationFolders& f) { return QDir(f.applications).filePath(DesktopId()); }

AssociationResult Failure(const QString& what) { return AssociationResult{false, what}; }

// mimeapps.list is small; a huge one is not something to load and rewrite.
constexpr qint64 kMaxMimeappsBytes = 4 << 20;

bool ReadText(const QString& path, QString* text, QString* error) {
  QFile f(path);
  if (!f.exists()) {
    text->clear();
    return true;
  }
  if (f.size() > kMaxMimeappsBytes || !f.open(QIODevice::ReadOnly)) {
    *error = path;
    return false;
  }
  *text = QString::fromUtf8(f.readAll());
  return true;
}

bool WriteText(const QString& path, const QByteArray& data, QString* error) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    *error = QFileInfo(path).absolutePath();
    return false;
  }
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
    *error = path + QStringLiteral(": ") + f.errorString();
    return false;
  }
  return true;
}

// The types whose default is the editor in that mimeapps.list text. The entry names only these,
// so a type the user never gave to the editor does not fall back to it either.
QStringList AssociatedTypes(const QString& mimeapps) {
  QStringList types;
  for (const QString& ext : AssociationExtensions()) {
    const QString mime = AssociationMimeType(ext);
    if (!types.contains(mime) && MimeDefault(mimeapps, mime) == DesktopId()) types << mime;
  }
  return types;
}

QString MimeTypeLine(const QStringList& types) { return QStringLiteral("MimeType=") + types.join(QLatin1Char(';')) + QLatin1Char(';'); }

QString DesktopEntry(const QString& exec, const QStringList& types) {
  return QStringLiteral(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Tivra\n"
             "GenericName=Subtitle Editor\n"
             "GenericName[hu]=Feliratszerkesztő\n"
             "Exec=") +
         exec +
         QStringLiteral(
             "\n"
             "Icon=org.tivra.Tivra\n"
             "Terminal=false\n"
             // The menus already show the installed entry; this one only opens files.
             "NoDisplay=true\n") +
         MimeTypeLine(types) + QLatin1Char('\n');
}

}  // namespace

AssociationFolders UserAssociationFolders() {
  const QString home = QDir::homePath();
  AssociationFolders f;
  f.applications = QDir(EnvFolder("XDG_DATA_HOME", home + QStringLiteral("/.local/share"))).filePath(QStringLiteral("applications"));
  f.mimeappsList = QDir(EnvFolder("XDG_CONFIG_HOME", home + QStringLiteral("/.config"))).filePath(QStringLiteral("mimeapps.list"));
  return f;
}

QString AssociationMimeType(const QString& extension) {
  const QString e = extension.toLower();
  if (e == QLatin1String(".srt")) return QStringLiteral("application/x-subrip");
  if (e == QLatin1String(".sub")) return QStringLiteral("text/x-microdvd");
  if (e == QLatin1String(".ssa") || e == QLatin1String(".ass")) return QStringLiteral("text/x-ssa");
  return QString();
}

QStringList AssociationExtensions() {
  return {QStringLiteral(".srt"), QStringLiteral(".sub"), QStringLiteral(".ssa"), QStringLiteral(".ass")};
}

QString DesktopExecValue(const QString& program) {
  QString quoted;
  for (const QChar c : program) {
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) return QString();
    // Inside the quotes these four are escaped with a backslash; "%" is a field code unless doubled.
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
      quoted += QLatin1Char('\\');
    if (c == QLatin1Char('%')) quoted += QLatin1Char('%');
    quoted += c;
  }
  // The value is a string too, whose own escaping (a backslash doubled) comes on top.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

QString SetMimeDefault(const QString& mimeapps, const QString& mimeType, const QString& desktopId) {
  QStringList lines = Lines(mimeapps);
  SetKey(lines, kDefaultGroup, mimeType, {desktopId});
  QStringList added = KeyIds(lines, kAddedGroup, mimeType);
  added.removeAll(desktopId);
  added.prepend(desktopId);
  SetKey(lines, kAddedGroup, mimeType, added);
  return Join(lines);
}

QString RemoveMimeDefault(const QString& mimeapps, const QString& mimeType, const QString& desktopId) {
  QStringList lines = Lines(mimeapps);
  for (QLatin1String group : {kDefaultGroup, kAddedGroup}) {
    QStringList ids = KeyIds(lines, group, mimeType);
    if (ids.removeAll(desktopId) > 0) SetKey(lines, group, mimeType, ids);
  }
  return Join(lines);
}

QString MimeDefault(const QString& mimeapps, const QString& mimeType) {
  const QStringList ids = KeyIds(Lines(mimeapps), kDefaultGroup, mimeType);
  return ids.isEmpty() ? QString() : ids.first();
}

AssociationResult RegisterFileAssociation(const QString& extension, const QString& program,
                                          const AssociationFolders& folders) {
  const QString mime = AssociationMimeType(extension);
  if (mime.isEmpty()) return Failure(extension);
  const QString exec = DesktopExecValue(QFileInfo(program).absoluteFilePath());
  if (exec.isEmpty() || !QFileInfo(program).isExecutable()) return Failure(program);
  QString error;
  QString mimeapps;
  if (!ReadText(folders.mimeappsList, &mimeapps, &error)) return Failure(error);
  const QString changed = SetMimeDefault(mimeapps, mime, DesktopId());
  // The entry first: a default that names a missing entry would leave the type without an opener.
  if (!WriteText(DesktopFile(folders), DesktopEntry(exec, AssociatedTypes(changed)).toUtf8(), &error) ||
      !WriteText(folders.mimeappsList, changed.toUtf8(), &error))
    return Failure(error);
  return AssociationResult{true, QString()};
}

AssociationResult UnregisterFileAssociation(const QString& extension, const AssociationFolders& folders) {
  const QString mime = AssociationMimeType(extension);
  if (mime.isEmpty()) return Failure(extension);
  QString error;
  QString mimeapps;
  if (!ReadText(folders.mimeappsList, &mimeapps, &error)) return Failure(error);
  const QString changed = RemoveMimeDefault(mimeapps, mime, DesktopId());
  if (changed != mimeapps && !WriteText(folders.mimeappsList, changed.toUtf8(), &error)) return Failure(error);
  const QStringList types = AssociatedTypes(changed);
  const QString entry = DesktopFile(folders);
  if (!QFileInfo::exists(entry)) return AssociationResult{true, QString()};
  if (types.isEmpty()) return QFile::remove(entry) ? AssociationResult{true, QString()} : Failure(entry);
  QString text;
  if (!ReadText(entry, &text, &error)) return Failure(error);
  QStringList lines = Lines(text);
  for (QString& l : lines)
    if (l.startsWith(QLatin1String("MimeType="))) l = MimeTypeLine(types);
  if (!WriteText(entry, Join(lines).toUtf8(), &error)) return Failure(error);
  return AssociationResult{true, QString()};
}

bool IsFileAssociated(const QString& extension, const AssociationFolders& folders) {
  QString mimeapps;
  QString error;
  return ReadText(folders.mimeappsList, &mimeapps, &error) && QFileInfo::exists(DesktopFile(folders)) &&
         !AssociationMimeType(extension).isEmpty() && MimeDefault(mimeapps, AssociationMimeType(extension)) == DesktopId();
}

}  // namespace tivra
