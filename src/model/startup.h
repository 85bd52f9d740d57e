#pragma once
#include "model/configfolder.h"
// What the program decides once at start-up: where its files live, how large the screen is, and
// what the command line asks for.
#include <QString>
#include <QStringList>

namespace tivra {

// Folders and files. The configuration folder is per user (TIVRA_CONFIG_DIR overrides it, so
// tests never touch the real one); the program folder only ever holds read-only data.
struct ConfigPaths {
  QString programFolder;  // ends with "/"
  QString configFolder;   // ends with "/"
  QString settingsIni;
  QString directoryDat;
  QString bookmarkDat;
  QString languageFolder;  // program folder + "lang/"
};
ConfigPaths BuildConfigPaths(const QString& programFolder);

// "1280x1024", "1024x768", "800x600" or "kicsi" (narrower than 800 pixels). A screen at least
// 800 wide but lower than 600 keeps the empty class: it is neither too small nor a known class.
QString ScreenClass(int width, int height);

// The command line: one argument names a file (spaces kept), or asks for the file-type
// association of ".srt", ".sub", ".ssa" or ".ass" with "56#&1" .. "56#&4".
struct CommandLine {
  QString fileName;
  int association = 0;  // 1..4, 0 when not asked for
};
CommandLine ParseCommandLine(const QStringList& arguments);  // arguments without the program name
QString AssociationExtension(int which);                     // 1 -> ".srt" ... 4 -> ".ass"

enum class StartupFileKind { Subtitle, Video, Other };
StartupFileKind ClassifyStartupFile(const QString& fileName);  // by the extension, any case

}  // namespace tivra
