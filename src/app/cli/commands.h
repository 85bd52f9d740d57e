#pragma once
// Subcommands of tivra-cli. Each takes the arguments after its name and returns the exit status.
#include <QStringList>

int RunTexts(const QStringList& args);
