#pragma once
// Downloading the chosen results of an online search and unpacking their ZIP files.
//
// Every name here comes from the server or from inside a ZIP, so none is trusted: a name must be
// a plain base name (or, inside a ZIP, a relative path of plain names), the file it makes must lie
// inside the chosen folder, nothing is ever written over an existing file (a free "name(n).ext"
// is taken instead), and a ZIP that is damaged, cut short or unpacks to too much is refused whole
// with nothing of it left on disk.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "tools/onlinesubtitles.h"

namespace tivra {

struct UnpackLimits {
  int maxEntries = 1000;
  qint64 maxTotalBytes = 256LL << 20;  // all entries together, as unpacked
};

enum class UnpackError { None, Damaged, TooLarge, UnsafeName, Write };

struct UnpackResult {
  UnpackError error = UnpackError::None;
  QString detail;       // the entry or file the error is about, or the library's reason
  QStringList written;  // the files made, in entry order
  QString subtitleFile; // the entry named like the result's SubFileName, when there was one
  bool ok() const { return error == UnpackError::None; }
};

// A name the server may give a file: not empty, not "." or "..", no separators, no control
// characters, not longer than the file system allows.
bool IsSafeBaseName(const QString& name);
// `name` itself when free in `folder`, else "base(n).ext" for the smallest free n >= 1.
QString FreeFileName(const QString& folder, const QString& name);
// Writes `data` as a new file named `name` (or its free "(n)" variant) in `folder`; the file
// appears whole or not at all. The path written, or empty with `error` set.
QString WriteNewFile(const QString& folder, const QString& name, const QByteArray& data, QString* error);

// The result's ZIP: the entry named `subFileName` (the last of several) goes to folder/subFileName;
// without such an entry every entry goes below folder/idSubtitle/.
UnpackResult UnpackSubtitleZip(const QString& zipPath, const QString& folder, const QString& subFileName,
                               const QString& idSubtitle, const UnpackLimits& limits = UnpackLimits());

// The message line that says what went wrong (one of the interface texts, then the detail).
QString UnpackErrorText(const UnpackResult& r);

// What a download reports row by row, as the download command shows it.
struct DownloadProblem {
  enum Kind {
    FetchFailed,   // "Hiba a file letöltése közben:" + link
    ZipMissing,    // "Nem létezik ilyen nevű file!" + ZIP path
    Failed,        // the connection-failure line + the reason
  } kind;
  QString detail;
};

struct DownloadOutcome {
  bool folderMissing = false;
  int selected = 0;
  int downloaded = 0;
  QString folder;          // the destination, with a trailing separator
  QString lastFile;        // the subtitle written last
  QStringList written;     // every file made (ZIPs and subtitles)
  QList<DownloadProblem> problems;
};

struct DownloadHooks {
  std::function<void(int row)> progress;                      // before each row
  std::function<void(const DownloadProblem&)> problem;        // as each problem happens
};

// Downloads the checked rows into `folder`, unpacks each ZIP and keeps the ZIPs.
DownloadOutcome DownloadSubtitles(const OnlineEndpoint& endpoint, const QList<OnlineSubtitle>& rows,
                                  const QString& folder, const DownloadHooks& hooks = DownloadHooks(),
                                  const UnpackLimits& limits = UnpackLimits());

}  // namespace tivra
