#pragma once
// Subcommands of tivra-cli. Each takes the arguments after its name and returns the exit status.
#include <QStringList>

int RunTexts(const QStringList& args);
// The personal settings files: Settings.ini decoded, and the recent-file list of Directory.dat.
int RunSettings(const QStringList& args);
int RunRecent(const QStringList& args);
// Reads a subtitle file and prints format, encoding, timing mode, row count, fatal flag and the
// problem list as JSON; dump adds the cues.
int RunInfo(const QStringList& args);
int RunDump(const QStringList& args);
int RunFormats(const QStringList& args);
int RunConvert(const QStringList& args);
// The subtitle tracks of a Matroska file (caption, tab, description) and the export of one.
int RunTracks(const QStringList& args);
int RunExtract(const QStringList& args);
// The quality checks: the overlap check and repair, the Bjavitas repair, the problem lists and the
// grid colours of every row.
int RunCheck(const QStringList& args);
int RunRepair(const QStringList& args);
int RunList(const QStringList& args);
int RunColours(const QStringList& args);
// The timing tools: shifts, the two-point stretch, rounding, lengthening, sorting, and the
// split and join of two-part subtitles.
int RunShift(const QStringList& args);
int RunStretch(const QStringList& args);
int RunRound(const QStringList& args);
int RunLengthen(const QStringList& args);
int RunSort(const QStringList& args);
int RunSplit(const QStringList& args);
int RunJoin(const QStringList& args);
// The movie hash of a file; what the editor learns about a video (the library's too).
int RunHash(const QStringList& args);
int RunMediaInfo(const QStringList& args);
// The clean-up operations (--op NAME, repeatable, run in order) and the names they go by.
int RunFix(const QStringList& args);
QString FixOperationNames();
// The search tab (one hit or every hit), replace all, and the typewriter and karaoke effects.
int RunFind(const QStringList& args);
int RunReplace(const QStringList& args);
int RunEffect(const QStringList& args);

namespace tivra {
struct EditorOptions;
}

// The load and save switches (--option NAME): the menu items' names. A known name is true; an
// unknown one is reported on standard error, with the valid names, as a usage error of `command`.
bool CheckOptionSwitch(const char* command, const QString& name);
void ApplyOptionSwitches(const QStringList& names, tivra::EditorOptions* options);
// "MIszokoz, MImax2, ..." for the help text and the error message.
QString OptionSwitchNames();

// The online subtitle search and download, and the file-type association of the current user.
int RunOnline(const QStringList& args);
int RunAssociate(const QStringList& args);
