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

namespace tivra {
class SubtitleDocument;
}

// Pieces of `convert`, shared with its tests.
struct ConvertOptions {
  QString input, output, format, encoding, codePage, fps;
};
bool ParseConvertArguments(const QStringList& args, ConvertOptions* options);
int CheckConvertOptions(const ConvertOptions& options);
// Writes the loaded document as the options ask; 0 done, 4 the output could not be written.
int WriteConverted(tivra::SubtitleDocument& doc, const ConvertOptions& options);
