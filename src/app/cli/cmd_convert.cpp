// tivra-cli formats / convert: the export catalogue and the save path without a window.
#include <QFileInfo>
#include <QTextStream>

#include "app/cli/commands.h"
#include "formats/exportcatalogue.h"
#include "formats/saving.h"
#include "formats/subtitleload.h"
#include "formats/textencoding.h"
#include "model/document.h"
#include "model/messagetemplates.h"
#include "model/texts.h"

using namespace tivra;

namespace {

// Messages of the save path go to standard error, one line each.
class StderrMessages : public Messages {
 public:
  void ShowLines(const QString& caption, MessageKind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    QTextStream err(stderr);
    err << "tivra-cli: " << caption;
    for (const QString& l : {l1, l2, l3})
      if (!l.isEmpty()) err << " " << l;
    err << "\n";
  }
  void ShowMessage(const QString& caption, MessageKind kind, int number, const QStringList& args) override {
    const MessageLines lines = BuildMessageLines(number, args);
    ShowLines(caption, kind, lines.line1, lines.line2, lines.line3);
  }
};

struct ConvertOptions {
  QString input, output, format, encoding, codePage, fps;
  QString second, secondOutput;  // --second SECOND --second-out OUT2: the translation beside it
  QStringList switches;  // --option NAME
};

// What the output name asks for: the editor's own SubRip (time mode) or MicroDVD (frame mode),
// or an entry of the export catalogue.
struct Target {
  enum Kind { SubRip, MicroDvd, Export } kind = SubRip;
  QString format;  // the catalogue entry for Export
};

QString Extension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

// The format the output is written in. --format names a catalogue entry, whose extension the
// output name must carry; without it ".srt" is SubRip, ".sub" MicroDVD, and any other extension
// the one catalogue entry that has it. 0, or the usage status 2 with the reason on stderr.
int ResolveTarget(const ConvertOptions& options, Target* target) {
  QTextStream err(stderr);
  const QString ext = Extension(options.output);
  const QString shown = ext.isEmpty() ? QStringLiteral("no extension") : QLatin1Char('\'') + ext + QLatin1Char('\'');
  if (!options.format.isEmpty()) {
    const int index = FindExportFormat(options.format);
    if (index < 0) {
      err << "tivra-cli convert: unknown format '" << options.format << "' (see tivra-cli formats)\n";
      return 2;
    }
    const QString& wanted = ExportCatalogue()[index].extension;
    if (ext != wanted) {
      err << "tivra-cli convert: format '" << options.format << "' writes " << wanted
          << " files, but the output name has " << shown << "; nothing written\n";
      return 2;
    }
    *target = options.format == kSubRipFormat ? Target{Target::SubRip, {}} : Target{Target::Export, options.format};
    return 0;
  }
  if (ext == QLatin1String(".srt")) {
    *target = Target{Target::SubRip, {}};
    return 0;
  }
  if (ext == QLatin1String(".sub")) {
    *target = Target{Target::MicroDvd, {}};
    return 0;
  }
  QStringList matching;
  for (const ExportFormat& f : ExportCatalogue())
    if (!ext.isEmpty() && f.extension == ext) matching << f.name;
  if (matching.size() == 1) {
    *target = Target{Target::Export, matching.first()};
    return 0;
  }
  if (matching.isEmpty()) {
    err << "tivra-cli convert: no format writes files with " << shown
        << "; name the output .srt, .sub or an extension of tivra-cli formats, or give --format NAME\n";
  } else {
    err << "tivra-cli convert: several formats write " << ext << " files (" << matching.join(QLatin1String(", "))
        << "); choose one with --format NAME\n";
  }
  return 2;
}

// SubRip in time mode or MicroDVD in frame mode, the timing mode converted with the frame rate.
bool WriteOwnFormat(SubtitleDocument& doc, SubtitleSlot slot, const WriteTarget& to, bool subRip, SaveEnv& env) {
  doc.ConvertTimingMode(subRip ? TimingMode::Time : TimingMode::Frame);
  return subRip ? WriteSrtFile(doc, slot, to, env) : WriteMicroDvdFile(doc, slot, to, env);
}

// Writes the loaded document as the target asks, converting the timing mode with the document's
// frame rate where the format needs the other one. 0 done, 4 the output could not be written.
int WriteConverted(SubtitleDocument& doc, const ConvertOptions& options, const Target& target) {
  StderrMessages messages;
  SaveEnv env;
  env.messages = &messages;
  QString encoding = options.encoding.isEmpty() ? doc.SubtitleEncoding : options.encoding;
  encoding = OutputEncodingName(OutputEncodingFromName(encoding));

  bool written = false;
  if (target.kind == Target::Export) {
    QStringList lost;
    written = WriteExport(doc, target.format, options.output, &lost);
    if (!written) messages.ShowMessage(MessageCaption(11), MessageKind::Error, 6, {options.output});
    else ReportLostCharacters(messages, lost, false);
  } else {
    written = WriteOwnFormat(doc, SubtitleSlot::Main, {options.output, encoding}, target.kind == Target::SubRip, env);
  }
  return written ? 0 : 4;
}

// Checks the options that do not need the input; returns 0 or the usage status 2.
int CheckConvertOptions(const ConvertOptions& options, Target* target) {
  QTextStream err(stderr);
  if (options.output.isEmpty()) {
    err << "tivra-cli convert: no output file (-o OUT)\n";
    return 2;
  }
  if (!options.encoding.isEmpty() && options.encoding != kAnsi && options.encoding != kUnicode && options.encoding != kUtf) {
    err << "tivra-cli convert: unknown encoding '" << options.encoding << "' (ANSI, Unicode or UTF)\n";
    return 2;
  }
  if (!options.codePage.isEmpty() && !AnsiEncoder(options.codePage).isValid()) {
    err << "tivra-cli convert: unknown code page '" << options.codePage << "'\n";
    return 2;
  }
  if (options.second.isEmpty() != options.secondOutput.isEmpty()) {
    err << "tivra-cli convert: --second SECOND and --second-out OUT2 go together\n";
    return 2;
  }
  const QString secondExt = Extension(options.secondOutput);
  if (!options.secondOutput.isEmpty() && secondExt != QLatin1String(".srt") && secondExt != QLatin1String(".sub")) {
    // The second subtitle is saved as the editor saves it, never exported.
    err << "tivra-cli convert: the second subtitle is written as .srt or .sub, not '" << secondExt << "'\n";
    return 2;
  }
  return ResolveTarget(options, target);
}

// Reads SECOND into the second texts of the loaded rows; 0, or the status of a failed read.
int LoadSecond(SubtitleDocument& doc, const ConvertOptions& options) {
  QTextStream err(stderr);
  StderrMessages messages;
  LoadSettings settings;
  settings.target = LoadTarget::Second;
  const OpenOutcome opened = OpenSubtitle(doc, options.second, settings, &messages, nullptr);
  const LoadResult& r = opened.load;
  if (r.unreadable) {
    err << "tivra-cli convert: cannot open " << options.second << ": " << r.readError << "\n";
    return 3;
  }
  if (r.formatCode.isEmpty()) {
    err << "tivra-cli convert: " << options.second
        << (r.refused ? ": its format cannot be matched to the rows (only SubRip and MicroDVD can)"
                      : ": no subtitle format recognised")
        << "; nothing written\n";
    return 1;
  }
  if (r.fatal) {
    err << "tivra-cli convert: " << options.second
        << ": reading stopped at a line that cannot be parsed; nothing written\n";
    return 1;
  }
  return 0;
}

// Writes the second texts into OUT2 in the second file's own encoding: SubRip for ".srt", MicroDVD
// for ".sub", the timing mode converted as for the main output. 0, or 4 when it failed.
int WriteSecond(SubtitleDocument& doc, const ConvertOptions& options) {
  StderrMessages messages;
  SaveEnv env;
  env.messages = &messages;
  const WriteTarget to{options.secondOutput, OutputEncodingName(OutputEncodingFromName(doc.SecondEncoding))};
  const bool subRip = Extension(options.secondOutput) == QLatin1String(".srt");
  return WriteOwnFormat(doc, SubtitleSlot::Second, to, subRip, env) ? 0 : 4;
}

bool ParseConvertArguments(const QStringList& args, ConvertOptions* options) {
  QTextStream err(stderr);
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    auto value = [&](QString* into) {
      if (i + 1 >= args.size()) {
        err << "tivra-cli convert: " << a << " needs a value\n";
        return false;
      }
      *into = args[++i];
      return true;
    };
    bool ok = true;
    if (a == QLatin1String("-o")) ok = value(&options->output);
    else if (a == QLatin1String("--format")) ok = value(&options->format);
    else if (a == QLatin1String("--encoding")) ok = value(&options->encoding);
    else if (a == QLatin1String("--codepage")) ok = value(&options->codePage);
    else if (a == QLatin1String("--fps")) ok = value(&options->fps);
    else if (a == QLatin1String("--second")) ok = value(&options->second);
    else if (a == QLatin1String("--second-out")) ok = value(&options->secondOutput);
    else if (a == QLatin1String("--option")) {
      QString name;
      ok = value(&name) && CheckOptionSwitch("convert", name);
      options->switches << name;
    } else if (a.startsWith(QLatin1Char('-')) || !options->input.isEmpty()) {
      err << "tivra-cli convert: unexpected argument '" << a << "'\n";
      return false;
    } else options->input = a;
    if (!ok) return false;
  }
  if (options->input.isEmpty()) {
    err << "tivra-cli convert: no input file\n";
    return false;
  }
  return true;
}

}  // namespace

int RunFormats(const QStringList& args) {
  if (!args.isEmpty()) {
    QTextStream(stderr) << "tivra-cli formats: unexpected argument '" << args.first() << "'\n";
    return 2;
  }
  QTextStream out(stdout);
  for (const ExportFormat& f : ExportCatalogue()) out << f.name << '\t' << f.extension << '\n';
  return 0;
}

int RunConvert(const QStringList& args) {
  ConvertOptions options;
  if (!ParseConvertArguments(args, &options)) return 2;
  Target target;
  if (const int status = CheckConvertOptions(options, &target)) return status;
  QTextStream err(stderr);
  // The process ends after this command and the system takes the table back at once; freeing it
  // row by row would only cost time.
  SubtitleDocument& doc = *new SubtitleDocument;
  if (!options.fps.isEmpty() && !doc.rates.select(options.fps)) {
    err << "tivra-cli convert: unknown frame rate '" << options.fps << "' (one of "
        << doc.rates.items().join(QLatin1String(", ")) << ")\n";
    return 2;
  }
  if (!options.codePage.isEmpty()) doc.options.ansiCodePage = options.codePage;
  ApplyOptionSwitches(options.switches, &doc.options);
  StderrMessages messages;
  const OpenOutcome opened = OpenSubtitle(doc, options.input, LoadSettings{}, &messages, nullptr);
  const LoadResult& r = opened.load;
  if (r.unreadable) {
    err << "tivra-cli convert: cannot open " << options.input << ": " << r.readError << "\n";
    return 3;
  }
  if (r.formatCode.isEmpty()) {
    err << "tivra-cli convert: " << options.input << ": no subtitle format recognised\n";
    return 1;
  }
  if (r.fatal) {
    // Writing the part before the bad line would pass a shortened subtitle off as converted.
    err << "tivra-cli convert: " << options.input << ": reading stopped at a line that cannot be parsed; nothing written\n";
    return 1;
  }
  if (doc.rowCount() == 0) {
    // An empty table would replace whatever the output holds with an empty file.
    err << "tivra-cli convert: " << options.input << " has no cues; nothing written\n";
    return 1;
  }
  doc.SubtitleEncoding = r.encoding;
  if (!options.second.isEmpty()) {
    // Both inputs are read before anything is written, so a bad second file leaves OUT alone.
    if (const int status = LoadSecond(doc, options)) return status;
  }
  if (const int status = WriteConverted(doc, options, target)) return status;
  return options.second.isEmpty() ? 0 : WriteSecond(doc, options);
}
