#pragma once
// Everything of the program's own open/save browser that is not a widget: its modes with their
// captions, filters and action buttons, the starting folder, what choosing a file or saving does
// to the paths and the answer token, and the drive list. The window (TKereses) only shows this.
#include <QList>
#include <QString>
#include <QStringList>

#include "model/timecode.h"

namespace tivra {

class Messages;

// The files the browser works with and chooses. The subtitle names mirror the document's: the
// window reads them from the document when it is shown, and a chosen subtitle reaches the
// document through the load (or, for a save target, through the save flow).
struct FilePaths {
  QString SubtitleFileName;  // full path of the main subtitle
  QString SubtitleTitle;     // its file name
  QString SubtitleFolder;
  QString PreviousSubtitleFileName;  // the full path before the last choice
  QString SecondFileName;
  QString SecondTitle;
  QString SecondFolder;
  QString VideoFileName;
  QString VideoFolder;
  QString MkvFileName;
  QString MkvFolder;
};

// The words a caller sets before showing the browser, and the flags the browser keeps.
struct BrowserRequest {
  // "megnyitas", "megnyitas2", "transcript", "openmkv", "openmkv2", "avimeg", "allfps", "mentes",
  // "mentesD". Mode "avimeg" becomes "true" when a video is chosen; mode "allfps" becomes the
  // chosen file's full path, or "nem" on going back.
  QString BrowserMode;
  QString BrowserSubtitle = QStringLiteral("1");       // "1" main, "2" second subtitle
  QString BrowserPurpose = QStringLiteral("Felirat");  // "Felirat" or "MentesMaskent"
  QString SaveExtension;
  bool SaveCancelled = false;
  bool secondTypeOnly = false;  // opening a second subtitle: offer only the main one's type
  QString exportFormatName;     // the Save-As format being exported, if any
  QString exportExtension;      // its extension with the dot
  QString Edit1;                // "Time" or "Frame", put there by the saving caller
  QString Echar = QStringLiteral("ANSI");  // encoding the main window shows
  bool videoOpen = false;
  bool subtitleOpened = false;  // a subtitle was opened since start-up
  bool rememberFolder = false;  // the own setting that keeps the last folder
  QString rememberedFolder;
  bool openPending = false;  // a subtitle was chosen and waits to be opened
  bool saveMode = false;
  QString presetName;    // save modes: what the name box starts with, when the caller knows it
  QString presetFilter;  // save modes: the filter the caller wants instead of the usual one
  QString chosenTarget;  // save modes: the full path the save button accepted
};

namespace browser {

enum class Action { Open, LoadVideo, Fps, Save };

bool IsSaveMode(const QString& mode);   // "mentes", "mentesD"
bool IsVideoMode(const QString& mode);  // "avimeg", "allfps"
bool IsMkvMode(const QString& mode);    // "openmkv", "openmkv2"
bool IsKnownMode(const QString& mode);
// Modes whose choice is a subtitle that is opened when the window closes.
bool OpensSubtitle(const QString& mode);  // "megnyitas", "megnyitas2", "transcript"

int CaptionText(const QString& mode);  // interface text number of the window caption
Action VisibleAction(const QString& mode);

inline const QString kVideoPatterns =
    QStringLiteral("*.avi;*.dat;*.mkv;*.mp4;*.m2ts;*.mov;*.wmv;*.mpg;*.mpeg;*.vob;*.m4v;*.flv");
inline const QString kDefaultMask = QStringLiteral("*.srt;*.sub;*.ass;*.ssa;*.vtt");

// The filter of an open mode ("caption|patterns|caption|patterns...").
QString OpenFilter(const QString& mode, bool secondTypeOnly, TimingMode timing);
// The filter of the save mode: the subtitle type of the timing mode, or the exported format's.
// Empty for an export without a format: the filter shown stays as it is.
QString SaveFilter(const BrowserRequest& request, TimingMode timing);

struct FilterItem {
  QString caption;
  QStringList patterns;
};
QList<FilterItem> ParseFilter(const QString& filter);

// The folder the window starts in (may not exist: the caller then stays where it is).
QString StartFolder(const BrowserRequest& request, const FilePaths& paths, bool firstShow);

// The encoding box preset of the save modes: "UTF" for "mentesD", else the shown encoding.
QString EncodingPreset(const QString& mode, const QString& echar);

// What the save-name box shows when a file is clicked in a save mode: the name without its
// extension of four characters (five in "mentesD").
QString SaveNameFromFile(const QString& mode, const QString& fileName);
// The initial text of the save-name box (second subtitle or exported format), or empty.
QString InitialSaveName(const BrowserRequest& request, const FilePaths& paths);

// folder + separator + name, without doubling the separator in a root folder.
QString JoinPath(const QString& folder, const QString& name);

// The file `name` in `folder` was chosen in an open mode (button or double click): sets the paths
// and the token/mode the caller reads. The window closes afterwards.
void ChooseFile(BrowserRequest& request, FilePaths& paths, QString& token, const QString& folder,
                const QString& name);

// "<<< Vissza".
void GoBack(BrowserRequest& request, QString& token);

// The save button with the typed name: asks before replacing an existing file (whether or not
// the filter shows it) and, when the answer allows, sets the target paths and
// `request.chosenTarget`. True when the window closes; false keeps it open.
bool Save(BrowserRequest& request, FilePaths& paths, Messages& messages, TimingMode timing,
          const QString& folder, const QString& name);

// Drives: the mounted volumes that are ready, then the home folder.
QStringList Drives();
// The drive a folder lies on: the longest drive path that contains it.
QString DriveOf(const QStringList& drives, const QString& folder);

}  // namespace browser
}  // namespace tivra
