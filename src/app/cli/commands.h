#pragma once
// Subcommands of tivra-cli. Each takes the arguments after its name and returns the exit status.
#include <QStringList>

int RunTexts(const QStringList& args);
// Reads a subtitle file and prints format, encoding, timing mode, row count, fatal flag and the
// problem list as JSON; dump adds the cues.
int RunInfo(const QStringList& args);
int RunDump(const QStringList& args);
int RunFormats(const QStringList& args);
int RunConvert(const QStringList& args);
// The quality checks: the overlap check and repair, the Bjavitas repair, the problem lists and the
// grid colours of every row.
int RunCheck(const QStringList& args);
int RunRepair(const QStringList& args);
int RunList(const QStringList& args);
int RunColours(const QStringList& args);
// The movie hash of a file; what the editor learns about a video (the library's too).
int RunHash(const QStringList& args);
int RunMediaInfo(const QStringList& args);
// The clean-up operations (--op NAME, repeatable, run in order) and the names they go by.
int RunFix(const QStringList& args);
QString FixOperationNames();

namespace tivra {
struct EditorOptions;
}

// The load and save switches (--option NAME): the menu items' names. A known name is true; an
// unknown one is reported on standard error, with the valid names, as a usage error of `command`.
bool CheckOptionSwitch(const char* command, const QString& name);
void ApplyOptionSwitches(const QStringList& names, tivra::EditorOptions* options);
// "MIszokoz, MImax2, ..." for the help text and the error message.
QString OptionSwitchNames();
