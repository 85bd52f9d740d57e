/*
 * Finds the per-user settings folder and writes files into it. Each ConfigFilePath call resolves
 * ConfigFolder anew: TIVRA_CONFIG_DIR when set, else the desktop configuration folder plus
 * "/Tivra/conf". WriteConfigFile goes through QSaveFile, so the old file stays until commit
 * succeeds.
 */
#include "model/configfolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tivra {

QString ConfigFolder() {
  QString folder = qEnvironmentVariable("TIVRA_CONFIG_DIR");
  if (folder.isEmpty()) {
    // The desktop's per-user configuration folder ($XDG_CONFIG_HOME, normally ~/.config).
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    folder = base + QStringLiteral("/Tivra/conf");
  }
  folder = QDir::cleanPath(folder);
  if (!QDir(folder).exists()) {
    QDir().mkpath(folder);
    // Only a folder created here is made owner-only; an existing one keeps its permissions.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return folder;
}

QString ConfigFilePath(const QString& name) { return ConfigFolder() + QLatin1Char('/') + name; }

bool WriteConfigFile(const QString& path, const QByteArray& bytes) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // Owner-only before any content lands in it: these files hold the user's folders.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  if (f.write(bytes) != bytes.size()) {
    // A short write drops the temporary file, leaving the target untouched.
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace tivra
