/*
 * Works out start-up facts from plain inputs: file paths under the program and configuration
 * folders, a size class for the screen, what the first command-line argument asks for, and whether
 * a file named at start is a subtitle or a video. Each function here returns a value built only
 * from its arguments, apart from the configuration folder, so they can be called in any order.
 */
#include "model/startup.h"

#include "model/configfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tivra {

namespace {

// Appends a slash only when missing, so "/opt/x" and "/opt/x/" both become "/opt/x/" and file
// names can be added directly.
QString WithSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

ConfigPaths BuildConfigPaths(const QString& programFolder) {
  ConfigPaths p;
  p.programFolder = WithSlash(programFolder);
  p.configFolder = WithSlash(ConfigFolder());
  p.settingsIni = p.configFolder + QStringLiteral("Settings.ini");
  p.directoryDat = p.configFolder + QStringLiteral("Directory.dat");
  p.bookmarkDat = p.configFolder + QStringLiteral("BookMark.dat");
  p.languageFolder = p.programFolder + QStringLiteral("lang/");
  return p;
}

// Checked from the largest class down, so the first match wins: 1366x768 fails the first test on
// height and gets "1024x768"; 900x500 matches nothing and is not narrower than 800, so it gets the
// empty class.
QString ScreenClass(int width, int height) {
  if (width >= 1280 && height >= 1024) return QStringLiteral("1280x1024");
  if (width >= 1024 && height >= 768) return QStringLiteral("1024x768");
  if (width >= 800 && height >= 600) return QStringLiteral("800x600");
  if (width < 800) return QStringLiteral("kicsi");
  return QString();
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine c;
  // An empty list leaves the defaults: no file name and association 0.
  if (arguments.isEmpty()) return c;
  const QString& a = arguments.first();
  static const QString kAssociation = QStringLiteral("56#&");
  // Only exactly five characters, the prefix followed by one digit 1 to 4, ask for an association;
  // "56#&5" or "56#&12" fall through and are taken as a file name.
  if (a.size() == 5 && a.startsWith(kAssociation) && a.at(4) >= QLatin1Char('1') && a.at(4) <= QLatin1Char('4')) {
    c.association = a.at(4).digitValue();
    return c;
  }
  // Only the first argument is used; any later one is ignored.
  c.fileName = a;
  return c;
}

QString AssociationExtension(int which) {
  static const char* const kExt[] = {".srt", ".sub", ".ssa", ".ass"};
  // Anything outside 1..4 gives an empty string rather than indexing past the table.
  return (which >= 1 && which <= 4) ? QLatin1String(kExt[which - 1]) : QString();
}

StartupFileKind ClassifyStartupFile(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  // The dot is searched in the file name alone, so a dot in a folder name does not count;
  // "Film.EN.SRT" gives ".SRT".
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return StartupFileKind::Other;
  // Lowered so ".SRT" and ".srt" match the same list entry.
  const QString ext = name.mid(dot).toLower();
  static const QStringList kSubtitles{QStringLiteral(".srt"), QStringLiteral(".sub"), QStringLiteral(".ssa"),
                                      QStringLiteral(".ass"), QStringLiteral(".vtt")};
  static const QStringList kVideos{QStringLiteral(".avi"), QStringLiteral(".dat"),  QStringLiteral(".mkv"),
                                   QStringLiteral(".mp4"), QStringLiteral(".m2ts"), QStringLiteral(".mov"),
                                   QStringLiteral(".wmv"), QStringLiteral(".mpg"),  QStringLiteral(".mpeg"),
                                   QStringLiteral(".vob"), QStringLiteral(".m4v"),  QStringLiteral(".flv")};
  if (kSubtitles.contains(ext)) return StartupFileKind::Subtitle;
  if (kVideos.contains(ext)) return StartupFileKind::Video;
  return StartupFileKind::Other;
}

}  // namespace tivra
