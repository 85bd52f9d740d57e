// tivra-cli info / dump: reads a subtitle file through the editor's own load path and prints what
// it found as one JSON object.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>

#include "app/cli/commands.h"
#include "app/cli/jsonout.h"
#include "formats/subtitleload.h"
#include "formats/textdecode.h"
#include "model/options.h"

namespace {

// Messages of the load path are not shown here: the exit status and the plain sentences below
// say the same to a script.
class SilentMessages : public tivra::Messages {
 public:
  // Both overrides throw every load-path message away.
  void ShowLines(const QString&, tivra::MessageKind, const QString&, const QString&, const QString&) override {}
  void ShowMessage(const QString&, tivra::MessageKind, int, const QStringList&) override {}
};

// Shared by info and dump; withCues adds --second and the per-cue array. Status 2 is a usage error
// and 3 an unreadable file, both without JSON; status 1 is an unrecognised or cut-short file, and
// 0 is success, both printed after the JSON.
int RunRead(const char* name, const QStringList& args, bool withCues) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  QString path;
  QString secondPath;  // --second: a translation read into text2 of the rows, by order
  // Used unless --codepage names a known code page.
  QString codePage = tivra::kDefaultCodePage;
  QStringList switches;
  bool guess = false;
  // Flags and the file can come in any order; a flag's value is the following argument.
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--guess-encoding")) {
      guess = true;
    } else if (args[i] == QLatin1String("--option")) {
      if (i + 1 >= args.size()) {
        err << "tivra-cli " << name << ": --option needs a name (one of " << OptionSwitchNames() << ")\n";
        return 2;
      }
      switches << args[++i];
      // Returns 2 as soon as CheckOptionSwitch rejects the name just taken.
      if (!CheckOptionSwitch(name, switches.last())) return 2;
    } else if (args[i] == QLatin1String("--codepage")) {
      if (i + 1 >= args.size()) {
        err << "tivra-cli " << name << ": --codepage needs a name, for example windows-1250\n";
        return 2;
      }
      codePage = args[++i];
      if (!tivra::IsKnownCodePage(codePage)) {
        err << "tivra-cli " << name << ": unknown code page '" << codePage << "'\n";
        return 2;
      }
    } else if (withCues && args[i] == QLatin1String("--second")) {
      if (i + 1 >= args.size()) {
        err << "tivra-cli " << name << ": --second needs a file\n";
        return 2;
      }
      secondPath = args[++i];
    } else if (args[i].startsWith(QLatin1String("--")) || !path.isEmpty()) {
      err << "tivra-cli " << name << ": unexpected argument '" << args[i] << "'\n";
      return 2;
    } else {
      path = args[i];
    }
  }
  if (path.isEmpty()) {
    err << "tivra-cli " << name << ": no file given (tivra-cli " << name << " FILE [--codepage NAME] [--guess-encoding] [--option NAME]...)\n";
    return 2;
  }

  // The command ends the process right after printing; tearing a large table down row by row
  // would only add to its run time, so the document is left to the operating system.
  tivra::SubtitleDocument& doc = *new tivra::SubtitleDocument;
  // Set before the load so the load path decodes with this code page.
  doc.options.ansiCodePage = codePage;
  ApplyOptionSwitches(switches, &doc.options);
  // --guess-encoding only sets MIkodlap; the code page given stays in place as well.
  if (guess) doc.options.MIkodlap = true;
  SilentMessages messages;
  const tivra::OpenOutcome opened = tivra::OpenSubtitle(doc, path, tivra::LoadSettings{}, &messages, nullptr);
  const tivra::LoadResult& r = opened.load;
  // An unreadable file ends with status 3 before any JSON is printed.
  if (r.unreadable) {
    err << "tivra-cli " << name << ": cannot open " << path << ": " << r.readError << "\n";
    return 3;
  }

  tivra::LoadResult second;
  // The second file is read only when the first one's format was recognised; otherwise --second is
  // skipped and no "second" key appears.
  const bool withSecond = !secondPath.isEmpty() && !r.formatCode.isEmpty();
  if (withSecond) {
    tivra::LoadSettings settings;
    settings.target = tivra::LoadTarget::Second;
    // Read into the same document with the Second target, which fills text2 of the rows already
    // loaded.
    second = tivra::OpenSubtitle(doc, secondPath, settings, &messages, nullptr).load;
    if (second.unreadable) {
      err << "tivra-cli " << name << ": cannot open " << secondPath << ": " << second.readError << "\n";
      return 3;
    }
  }

  // Collected as a QJsonObject first, then turned into members, so the streamed "cues" can sit
  // among the plain keys.
  QJsonObject o;
  o.insert(QStringLiteral("format"), r.formatCode);
  o.insert(QStringLiteral("encoding"), r.encoding);
  // The two code-page keys appear only when the load reports a code page.
  if (!r.codePage.isEmpty()) {
    o.insert(QStringLiteral("codePage"), r.codePage);
    o.insert(QStringLiteral("codePageGuessed"), r.guessed);
  }
  o.insert(QStringLiteral("timingMode"), tivra::TimingModeName(doc.timingMode()));
  o.insert(QStringLiteral("rows"), doc.rowCount());
  o.insert(QStringLiteral("fatal"), r.fatal);
  o.insert(QStringLiteral("problems"), QJsonArray::fromStringList(doc.LBhiba));
  if (withSecond) {
    o.insert(QStringLiteral("second"), QJsonObject{{QStringLiteral("format"), second.formatCode},
                                                   {QStringLiteral("encoding"), second.encoding},
                                                   {QStringLiteral("rows"), second.secondRows},
                                                   {QStringLiteral("fatal"), second.fatal}});
  }
  std::vector<cli::json::Member> members;
  for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
    const QJsonValue value = it.value();
    // The value is captured by copy, so each member writes the same value after o is gone.
    members.push_back({it.key(), [value](cli::json::Out& j, int level) { cli::json::AppendValue(j, value, level); }});
  }
  if (withCues) {
    // One object per cue, written as it is read: a large subtitle never stands in memory twice.
    const bool text2 = doc.secondLoaded;
    // Captures doc by reference; the array is written from the live rows when the object is
    // printed.
    members.push_back({QStringLiteral("cues"), [&doc, text2](cli::json::Out& j, int level) {
                         cli::json::AppendArray(j, doc.rowCount(), level, [&doc, text2](cli::json::Out& j, qsizetype i, int l) {
                           // Rows count from 1, so array index 0 writes Row(1).
                           const tivra::Cue& c = doc.cds.Row(int(i) + 1);
                           // Keys are listed in alphabetical order, matching the sorted order of
                           // the top-level keys.
                           std::vector<cli::json::Member> cue{
                               {QStringLiteral("end"), [&c](cli::json::Out& j, int) { cli::json::AppendString(j.text, c.Befejezes); }},
                               {QStringLiteral("start"), [&c](cli::json::Out& j, int) { cli::json::AppendString(j.text, c.Kezdes); }},
                               {QStringLiteral("text"), [&c](cli::json::Out& j, int) { cli::json::AppendString(j.text, c.Szoveg); }}};
                           if (text2)
                             cue.push_back({QStringLiteral("text2"), [&c](cli::json::Out& j, int) { cli::json::AppendString(j.text, c.Szoveg2); }});
                           cli::json::AppendObject(j, cue, l);
                         });
                       }});
  }
  // Sorts by key, so the output is alphabetical; for example "cues" comes after "codePageGuessed"
  // and before "encoding".
  std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  {
    // Flushes anything buffered in out before the JSON writer writes to stdout itself, so the two
    // cannot interleave.
    out.flush();
    cli::json::Out j(stdout);
    cli::json::AppendObject(j, members, 0);
    j.text.append('\n');
  }

  if (withSecond) {
    // Problems with the second file are reported first; either check returns 1 after the JSON has
    // already been printed.
    if (second.formatCode.isEmpty()) {
      err << "tivra-cli " << name << ": " << secondPath
          << (second.refused ? ": its format cannot be matched to the rows (only SubRip and MicroDVD can)\n"
                             : ": no subtitle format recognised\n");
      return 1;
    }
    if (second.fatal) {
      err << "tivra-cli " << name << ": " << secondPath << ": reading stopped at a line that cannot be parsed; "
          << second.secondRows << " texts were read before it\n";
      return 1;
    }
  }

  if (r.formatCode.isEmpty()) {
    err << "tivra-cli " << name << ": " << path << ": no subtitle format recognised\n";
    return 1;
  }
  // The row count shows how far the first file was read before the parse stopped.
  if (r.fatal) {
    err << "tivra-cli " << name << ": " << path << ": reading stopped at a line that cannot be parsed; "
        << doc.rowCount() << " rows were read before it\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunInfo(const QStringList& args) { return RunRead("info", args, false); }
int RunDump(const QStringList& args) { return RunRead("dump", args, true); }
