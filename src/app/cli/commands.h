#pragma once
// Subcommands of tivra-cli. Each takes the arguments after its name and returns the exit status.
#include <QStringList>

int RunTexts(const QStringList& args);
// Reads a subtitle file and prints format, encoding, timing mode, row count, fatal flag and the
// problem list as JSON; dump adds the cues.
int RunInfo(const QStringList& args);
int RunDump(const QStringList& args);
