#pragma once
// Making the editor the opener of the subtitle types, the freedesktop way and for the current
// user only: a desktop entry in the user's applications folder and the user's mimeapps.list
// default for each type. Nothing outside the user's own folders is touched and no elevated
// rights are ever asked for.
//
// mimeapps.list belongs to the user and to every other program that sets a default, so it is
// edited line by line (other groups, keys and comments stay as they were) and replaced
// atomically, never rewritten from what we think it should hold.
#include <QString>
#include <QStringList>

namespace tivra {

// The identifier every registered type points at.
inline constexpr char kAssociationDesktopId[] = "tivra.desktop";

struct AssociationFolders {
  QString applications;  // $XDG_DATA_HOME/applications (~/.local/share/applications)
  QString mimeappsList;  // $XDG_CONFIG_HOME/mimeapps.list (~/.config/mimeapps.list)
};
AssociationFolders UserAssociationFolders();

// ".srt" -> "application/x-subrip", ".sub" -> "text/x-microdvd", ".ssa"/".ass" -> "text/x-ssa";
// empty for anything else. ".ass" is also "audio/aac" to some systems; that one is never claimed.
QString AssociationMimeType(const QString& extension);
QStringList AssociationExtensions();  // ".srt", ".sub", ".ssa", ".ass"

// The Exec= value that runs `program` on one file: the path quoted as the Desktop Entry rules
// want it, then %f. Empty for a path no desktop entry can hold (line breaks).
QString DesktopExecValue(const QString& program);

// mimeapps.list edits on its text: `desktopId` becomes the default of `mimeType` and first of its
// added associations; Remove takes it out of both again (dropping keys left empty).
QString SetMimeDefault(const QString& mimeapps, const QString& mimeType, const QString& desktopId);
QString RemoveMimeDefault(const QString& mimeapps, const QString& mimeType, const QString& desktopId);
// The default of `mimeType` in that text ("" when none).
QString MimeDefault(const QString& mimeapps, const QString& mimeType);

struct AssociationResult {
  bool ok = false;
  QString error;  // what could not be done, with the file it is about
};

// Writes the desktop entry for `program` and makes it the default for the extension's type.
AssociationResult RegisterFileAssociation(const QString& extension, const QString& program,
                                          const AssociationFolders& folders = UserAssociationFolders());
// Takes the default back; the desktop entry goes when no type points at it any more.
AssociationResult UnregisterFileAssociation(const QString& extension,
                                            const AssociationFolders& folders = UserAssociationFolders());
// Whether the extension's type opens with the editor now.
bool IsFileAssociated(const QString& extension, const AssociationFolders& folders = UserAssociationFolders());

}  // namespace tivra
