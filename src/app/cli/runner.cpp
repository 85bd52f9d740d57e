/*
 * Runs a subtitle command described by a Command record. Run parses the arguments against the
 * command's options, opens the subtitle into a document and hands a Context to the command's
 * callback. It then prints one JSON object holding the command's results, its messages and, when
 * asked, the problem list and the cues, and finally saves to -o. RecordedMessages collects message
 * lines instead of showing them, and the Context helpers report usage errors with status 2.
 */
#include "app/cli/runner.h"

#include <QJsonArray>
#include <algorithm>
#include <cstdio>
#include <QTextStream>

#include "app/cli/commands.h"
#include "app/cli/jsonout.h"
#include "formats/saving.h"
#include "formats/subtitleload.h"
#include "formats/textdecode.h"
#include "model/messagetemplates.h"
#include "model/options.h"
#include "model/texts.h"

namespace cli {

// Keeps only the non-empty lines of a message, in order, and drops the caption and kind. A message
// with an empty middle line adds two entries.
void RecordedMessages::ShowLines(const QString&, tivra::MessageKind, const QString& line1, const QString& line2,
                                 const QString& line3) {
  for (const QString& l : {line1, line2, line3})
    if (!l.isEmpty()) lines << l;
}

// Builds the numbered message's lines from its template and arguments, then records them just as
// ShowLines does.
void RecordedMessages::ShowMessage(const QString& caption, tivra::MessageKind kind, int number,
                                   const QStringList& args) {
  const tivra::MessageLines m = tivra::BuildMessageLines(number, args);
  ShowLines(caption, kind, m.line1, m.line2, m.line3);
}

// Reports on standard error under the command's name and returns 2, so a command can return the
// call's result directly as its status.
int Context::UsageError(const QString& why) const {
  QTextStream(stderr) << "tivra-cli " << command << ": " << why << "\n";
  return 2;
}

// Parses the option's value as an integer and accepts only 1 to rowCount(); with 12 rows, "0",
// "13" and "x" all fail. Returns 0 when *row holds a valid row, otherwise the usage status 2, in
// which case *row may hold the rejected number.
int Context::ReadRow(const char* option, int* row) const {
  bool ok = false;
  *row = Value(option).toInt(&ok);
  if (!ok || *row < 1 || *row > doc.rowCount())
    return UsageError(QStringLiteral("%1 must be a row number from 1 to %2").arg(QLatin1String(option)).arg(doc.rowCount()));
  return 0;
}

// Builds the usage line from the record. For a command named check with one extra file, a
// repeatable --op option with value NAME and writes set, it gives "check FILE FILE2 [--op NAME]...
// [--lang hu|en] [--codepage NAME] [--option NAME]... [-o OUT]".
QString Usage(const Command& command) {
  QString u = QLatin1String(command.name) + QStringLiteral(" FILE");
  for (int i = 0; i < command.extraFiles; ++i) u += QStringLiteral(" FILE") + QString::number(i + 2);
  for (const Option& o : command.options) {
    u += QStringLiteral(" [") + QLatin1String(o.name);
    if (o.value) u += QLatin1Char(' ') + QLatin1String(o.value);
    u += QLatin1Char(']');
    if (o.repeatable) u += QStringLiteral("...");
  }
  u += QStringLiteral(" [--lang hu|en] [--codepage NAME] [--option NAME]...");
  if (command.writes) u += QStringLiteral(" [-o OUT]");
  return u;
}

namespace {

// The ordinary save: SubRip in time mode, MicroDVD in frame mode, in the encoding it was read in.
bool Save(tivra::SubtitleDocument& doc, const QString& path) {
  // The save's messages are collected here and dropped with this local object; only the boolean
  // result reaches the caller.
  RecordedMessages quiet;
  tivra::SaveEnv env;
  env.messages = &quiet;
  const tivra::WriteTarget target{path, doc.SubtitleEncoding};
  return doc.timingMode() == tivra::TimingMode::Time
             ? tivra::WriteSrtFile(doc, tivra::SubtitleSlot::Main, target, env)
             : tivra::WriteMicroDvdFile(doc, tivra::SubtitleSlot::Main, target, env);
}

}  // namespace

// Statuses: 2 for argument errors, 3 when the file cannot be opened, 1 when no format is
// recognised or reading stopped, the command's own non-zero status, and 4 when the -o save fails;
// otherwise 0.
int Run(const Command& command, const QStringList& args) {
  QTextStream err(stderr);
  const QString name = QLatin1String(command.name);
  auto usage = [&](const QString& why) {
    err << "tivra-cli " << name << ": " << why << "\n  usage: tivra-cli " << Usage(command) << "\n";
    return 2;
  };
  QString path, output, codePage = tivra::kDefaultCodePage;
  int language = tivra::kHungarian;
  QStringList switches, files;
  QMap<QString, QStringList> given;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // Takes the next argument as the value and moves i past it. It returns false when the option
    // is the last argument.
    auto value = [&](QString* into) {
      if (i + 1 >= args.size()) return false;
      *into = args[++i];
      return true;
    };
    QString v;
    if (a == QLatin1String("--lang")) {
      if (!value(&v)) return usage(QStringLiteral("--lang needs hu or en"));
      if (v == QLatin1String("hu")) language = tivra::kHungarian;
      else if (v == QLatin1String("en")) language = tivra::kEnglish;
      else return usage(QStringLiteral("unknown language '%1' (hu or en)").arg(v));
    } else if (a == QLatin1String("--codepage")) {
      if (!value(&codePage)) return usage(QStringLiteral("--codepage needs a name, for example windows-1250"));
      if (!tivra::IsKnownCodePage(codePage)) return usage(QStringLiteral("unknown code page '%1'").arg(codePage));
    } else if (a == QLatin1String("--option")) {
      if (!value(&v)) return usage(QStringLiteral("--option needs a name (one of %1)").arg(OptionSwitchNames()));
      // CheckOptionSwitch prints its own message listing the valid names, so only the status is
      // returned here.
      if (!CheckOptionSwitch(command.name, v)) return 2;
      switches << v;
    } else if (command.writes && a == QLatin1String("-o")) {
      if (!value(&output)) return usage(QStringLiteral("-o needs a file name"));
    } else if (a.startsWith(QLatin1Char('-'))) {
      const Option* option = nullptr;
      for (const Option& o : command.options)
        if (a == QLatin1String(o.name)) option = &o;
      if (!option) return usage(QStringLiteral("unexpected argument '%1'").arg(a));
      // A second use of an option that is not repeatable is an error. A repeatable one gathers
      // every value, in order, under its name.
      if (given.contains(a) && !option->repeatable) return usage(QStringLiteral("%1 given twice").arg(a));
      if (option->value && !value(&v)) return usage(QStringLiteral("%1 needs a value (%2)").arg(a, QLatin1String(option->value)));
      // A flag without a value is stored as an empty string, so given.contains tells whether it
      // was set and the list size counts its repeats.
      given[a] << (option->value ? v : QString());
    } else if (path.isEmpty()) {
      path = a;
    } else if (files.size() < command.extraFiles) {
      files << a;
    } else {
      return usage(QStringLiteral("unexpected argument '%1'").arg(a));
    }
  }
  if (path.isEmpty() || files.size() < command.extraFiles) return usage(QStringLiteral("no file given"));

  // The language is set before the open, so the load's messages already use it.
  tivra::SetLanguage(language);
  // The process ends after printing; the table is left to the operating system instead of being
  // torn down row by row.
  tivra::SubtitleDocument& doc = *new tivra::SubtitleDocument;
  doc.options.ansiCodePage = codePage;
  // Switches go into the options before the subtitle is opened, because some of them change what
  // the load keeps.
  ApplyOptionSwitches(switches, &doc.options);
  RecordedMessages loadMessages;
  const tivra::OpenOutcome opened = tivra::OpenSubtitle(doc, path, tivra::LoadSettings{}, &loadMessages, nullptr);
  const tivra::LoadResult& r = opened.load;
  if (r.unreadable) {
    err << "tivra-cli " << name << ": cannot open " << path << ": " << r.readError << "\n";
    return 3;
  }
  if (r.formatCode.isEmpty()) {
    err << "tivra-cli " << name << ": " << path << ": no subtitle format recognised\n";
    return 1;
  }
  if (r.fatal) {
    err << "tivra-cli " << name << ": " << path << ": reading stopped at a line that cannot be parsed\n";
    return 1;
  }
  // A document read as kBigEndian is given kUtf as its save encoding; any other encoding read is
  // kept for the save.
  doc.SubtitleEncoding = r.encoding == tivra::kBigEndian ? tivra::kUtf : r.encoding;

  QJsonObject out;
  RecordedMessages messages;
  Context context{doc, messages, out, given, command.name, path, files, {}, r.formatCode, output};
  // A non-zero status from the command ends the run before any JSON is printed and before the -o
  // save.
  if (const int status = command.run(context)) return status;
  // The members in key order, as a QJsonObject would hold them; the problem list and the cues are
  // written straight from the document.
  std::vector<json::Member> members = std::move(context.streamed);
  for (auto it = out.begin(); it != out.end(); ++it) {
    const QJsonValue v = it.value();
    members.push_back({it.key(), [v](json::Out& o, int level) { json::AppendValue(o, v, level); }});
  }
  // For a command with list set, the document's LBhiba lines are written as the "list" array.
  if (command.list)
    members.push_back({QStringLiteral("list"), [&doc](json::Out& o, int level) { json::AppendStrings(o, doc.LBhiba, level); }});
  // "message" is always present; it is an empty array when nothing was reported.
  members.push_back(
      {QStringLiteral("message"), [&messages](json::Out& o, int level) { json::AppendStrings(o, messages.lines, level); }});
  if (command.cues) {
    members.push_back({QStringLiteral("cues"), [&doc](json::Out& o, int level) {
                         json::AppendArray(o, doc.rowCount(), level, [&doc](json::Out& a, qsizetype i, int inner) {
                           const tivra::Cue& c = doc.cds.Row(int(i) + 1);
                           // {"end", "start", "text"} as AppendObject lays it out, without a
                           // member list per cue.
                           const QByteArray in(qsizetype(inner + 1) * 4, ' ');
                           a.text.append("{\n").append(in).append("\"end\": ");
                           json::AppendString(a.text, c.Befejezes);
                           a.text.append(",\n").append(in).append("\"start\": ");
                           json::AppendString(a.text, c.Kezdes);
                           a.text.append(",\n").append(in).append("\"text\": ");
                           json::AppendString(a.text, c.Szoveg);
                           a.text.append('\n').append(in.constData(), qsizetype(inner) * 4).append('}');
                         });
                       }});
  }
  // Sorting by key gives AppendObject its members in the same order QJsonDocument would write
  // them.
  std::sort(members.begin(), members.end(), [](const json::Member& a, const json::Member& b) { return a.key < b.key; });
  {
    // The Out lives in its own block, so its destructor flushes the remaining text to stdout
    // before the fflush below.
    json::Out text(stdout);
    json::AppendObject(text, members, 0);
    text.text.append('\n');
  }
  std::fflush(stdout);
  // The save comes after the JSON is printed, so a failed write still leaves the full output on
  // stdout and then returns 4.
  if (!output.isEmpty() && !Save(doc, output)) {
    err << "tivra-cli " << name << ": cannot write " << output << "\n";
    return 4;
  }
  return 0;
}

}  // namespace cli
