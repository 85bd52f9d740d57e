#pragma once
// The per-user configuration folder that holds the settings files (Settings.ini, Directory.dat,
// BookMark.dat). TIVRA_CONFIG_DIR overrides it, so tests and portable setups can point it
// anywhere.
#include <QByteArray>
#include <QString>

namespace tivra {

// The folder path (without a trailing separator); created owner-only (0700) when missing.
QString ConfigFolder();
// Full path of a file in that folder.
QString ConfigFilePath(const QString& name);
// Writes a settings file atomically and owner-only (0600). False when it could not be written;
// the old file is then left as it was.
bool WriteConfigFile(const QString& path, const QByteArray& bytes);

}  // namespace tivra
