#pragma once
// The one frame of the tivra-cli subcommands that work on a subtitle: a command declares its own
// options as data and one function over the loaded document; the runner parses the arguments,
// reads FILE through the editor's load path, sets the language of lists and messages, runs the
// command, prints one JSON object and writes -o OUT as the editor's ordinary save would.
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/cli/jsonout.h"
#include "model/document.h"
#include "model/interfaces.h"

namespace cli {

struct Option {
  const char* name;       // "--repair"
  const char* value;      // the value's name in the usage ("N", "end|middle|start"), or null for a flag
  bool repeatable = false;
};

// Messages shown by the operation become the "message" lines of the output; a question is not
// asked (its context word stays as the caller set it).
class RecordedMessages : public tivra::Messages {
 public:
  void ShowLines(const QString& caption, tivra::MessageKind kind, const QString& line1, const QString& line2,
                 const QString& line3) override;
  void ShowMessage(const QString& caption, tivra::MessageKind kind, int number, const QStringList& args) override;
  QStringList lines;
};

struct Context {
  tivra::SubtitleDocument& doc;
  RecordedMessages& messages;
  QJsonObject& out;  // the command adds its own members ("changed", "heading", ...)
  QMap<QString, QStringList> given;  // option name -> values (a flag: one empty value)

  bool Has(const char* option) const { return given.contains(QLatin1String(option)); }
  QString Value(const char* option) const {
    const QStringList v = given.value(QLatin1String(option));
    return v.isEmpty() ? QString() : v.last();
  }
  QStringList Values(const char* option) const { return given.value(QLatin1String(option)); }
  // A usage error found while running (a bad option value): says why on standard error; the
  // command returns 2.
  int UsageError(const QString& why) const;
  // The row number an option names, 1 to the row count; otherwise a usage error (2).
  int ReadRow(const char* option, int* row) const;
  const char* command;
  QString path;       // FILE as given
  QStringList files;  // the further input files a command with `extraFiles` takes, in order
  // Members too large to build as QJsonValues (one entry per cue): written straight into the
  // output when it is printed, in key order with the others.
  std::vector<json::Member> streamed;
  QString formatCode;  // the format FILE was read as ("1" MicroDVD, "2" SubRip, ...)
  QString output;      // -o OUT, empty when not given
};

struct Command {
  const char* name;
  std::vector<Option> options;  // besides FILE, --lang, --codepage, --option and (with `writes`) -o
  bool writes = false;          // takes -o OUT: the changed subtitle is saved there
  bool cues = false;            // the output lists the cues ("cues": start, end, text)
  bool list = true;             // the output has "list": the problem list LBhiba
  // Runs on the loaded document; returns 0, or 2 for a bad option value.
  std::function<int(Context&)> run;
  int extraFiles = 0;  // further input files after FILE ("join FIRST SECOND")
};

// The usage line of a command for --help: "check FILE [--repair] [--step 1|10] ... [-o OUT]".
QString Usage(const Command& command);
int Run(const Command& command, const QStringList& args);

}  // namespace cli
