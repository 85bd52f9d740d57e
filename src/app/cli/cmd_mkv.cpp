// tivra-cli tracks / extract: the Matroska track list and the export of one subtitle track, through
// the same core as the editor's track list and export window.
#include <QFileInfo>
#include <QTextStream>
#include <QThread>
#include <atomic>
#include <csignal>

#include "app/cli/commands.h"
#include "formats/subtitleload.h"
#include "model/document.h"
#include "model/interfaces.h"
#include "model/messagetemplates.h"
#include "tools/mkvextraction.h"

namespace {

// Set by the signal handlers and read by the polling loop in RunExtract; atomic so the handler and
// the loop can share it.
std::atomic<bool> gInterrupted{false};

// Answers the overwrite question from --overwrite; other messages go to standard error.
class CliMessages : public tivra::Messages {
 public:
  // overwrite_ decides both the answer given and the hint printed after each message.
  explicit CliMessages(bool overwrite) : overwrite_(overwrite) {}
  void ShowLines(const QString& caption, tivra::MessageKind kind, const QString& l1, const QString& l2,
                 const QString& l3) override {
    Print(caption, {l1, l2, l3});
    Answer(kind);
  }
  void ShowMessage(const QString& caption, tivra::MessageKind kind, int number, const QStringList& args) override {
    // Builds the lines for the numbered message from its arguments, then handles them like
    // ShowLines.
    const tivra::MessageLines m = tivra::BuildMessageLines(number, args);
    Print(caption, {m.line1, m.line2, m.line3});
    Answer(kind);
  }

 private:
  // Writes the caption and the non-empty lines on one stderr line, always ending with the
  // overwrite hint, even for messages that are not questions.
  void Print(const QString& caption, const QStringList& lines) {
    QTextStream err(stderr);
    err << caption << ":";
    for (const QString& l : lines)
      if (!l.isEmpty()) err << " " << l;
    err << (overwrite_ ? " (--overwrite: yes)\n" : " (no; --overwrite replaces it)\n");
  }
  void Answer(tivra::MessageKind kind) {
    // Only questions get an answer: valasz is set to one of two fixed texts chosen by overwrite_;
    // other kinds leave it untouched.
    if (kind == tivra::MessageKind::Question) valasz = overwrite_ ? QStringLiteral("igen") : QStringLiteral("nem");
  }
  bool overwrite_;
};

// An empty filenev names mkvextract as the missing tool; otherwise mkvmerge is named. The status
// is always 3.
int ToolMissing(QTextStream& err, const char* command, const tivra::TMKVext& tools) {
  err << "tivra-cli " << command << ": "
      << (tools.filenev.isEmpty() ? "mkvextract" : "mkvmerge")
      << " was not found (install mkvtoolnix, or name it in TIVRA_MKVEXTRACT / TIVRA_MKVMERGE)\n";
  return 3;
}

// Lists the file; prints why not and returns the exit status when it cannot.
int ListTracks(QTextStream& err, const char* command, const tivra::TMKVext& tools, const QString& file,
               tivra::MatroskaInfo* info) {
  // Checked before mkvmerge is run, so a missing file gives status 3 and not a tool error.
  if (!QFileInfo(file).isFile()) {
    err << "tivra-cli " << command << ": cannot open '" << file << "'\n";
    return 3;
  }
  const tivra::TrackListResult r = tivra::ReadMatroskaTracks(tools.mkvmerge, file);
  // None gives 0 with info filled; ToolMissing and CannotRun give 3, and NotMatroska gives 1.
  switch (r.error) {
    case tivra::TrackListError::None:
      *info = r.info;
      return 0;
    case tivra::TrackListError::ToolMissing:
      return ToolMissing(err, command, tools);
    case tivra::TrackListError::CannotRun:
      err << "tivra-cli " << command << ": mkvmerge could not list '" << file << "'"
          << (r.detail.isEmpty() ? QString() : QStringLiteral(": ") + r.detail) << "\n";
      return 3;
    case tivra::TrackListError::NotMatroska:
      err << "tivra-cli " << command << ": '" << file << "' is not a Matroska file\n";
      return 1;
  }
  // Reached only if error holds a value none of the cases name.
  return 3;
}

}  // namespace

int RunTracks(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  // Exactly one argument, which must not start with "--".
  if (args.size() != 1 || args[0].startsWith(QLatin1String("--"))) {
    err << "usage: tivra-cli tracks MKV\n";
    return 2;
  }
  const tivra::TMKVext tools = tivra::FindMkvExtractor();
  tivra::MatroskaInfo info;
  // Any non-zero status from ListTracks is returned as it is, and its message has already been
  // printed.
  if (const int status = ListTracks(err, "tracks", tools, args[0], &info)) return status;
  // One tab-separated line per subtitle track: caption first, then the description text.
  for (const tivra::MatroskaTrack& t : info.SubtitleTracks())
    out << tivra::TrackCaption(t) << '\t' << tivra::TrackDescriptionText(t) << '\n';
  return 0;
}

int RunExtract(const QStringList& args) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  QString file, track, outDir;
  bool overwrite = false;
  bool load = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // --track or --out-dir as the last argument falls through to the error branch and ends with
    // status 2.
    if (a == QLatin1String("--track") && i + 1 < args.size()) track = args[++i];
    else if (a == QLatin1String("--out-dir") && i + 1 < args.size()) outDir = args[++i];
    else if (a == QLatin1String("--overwrite")) overwrite = true;
    else if (a == QLatin1String("--load")) load = true;
    else if (!a.startsWith(QLatin1String("--")) && file.isEmpty()) file = a;
    else {
      err << "tivra-cli extract: unexpected argument '" << a << "'\n";
      return 2;
    }
  }
  if (file.isEmpty() || track.isEmpty() || outDir.isEmpty()) {
    err << "usage: tivra-cli extract MKV --track DESC --out-dir DIR [--overwrite] [--load]\n";
    return 2;
  }
  const tivra::TMKVext tools = tivra::FindMkvExtractor();
  // The tools are checked before the description is parsed, so a missing tool wins over a bad
  // --track.
  if (!tools.status) return ToolMissing(err, "extract", tools);
  std::optional<tivra::TrackDescription> d = tivra::ParseTrackDescription(track);
  if (!d) {
    err << "tivra-cli extract: '" << track << "' is not a track description (NUMBER#CODEC#LANG) or number\n";
    return 2;
  }
  // A description without '#' is taken as a bare track number, which needs the file's track list.
  if (!track.contains(QLatin1Char('#'))) {
    // A bare track number takes its codec and language from the file.
    tivra::MatroskaInfo info;
    if (const int status = ListTracks(err, "extract", tools, file, &info)) return status;
    const tivra::MatroskaTrack* t = info.TrackByNumber(d->number);
    if (!t) {
      err << "tivra-cli extract: there is no track " << d->number << " in '" << file << "'\n";
      return 1;
    }
    // Rebuilds d from the track's own description text, so "3" becomes track 3 with the codec and
    // language the file lists for it.
    d = tivra::ParseTrackDescription(tivra::TrackDescriptionText(*t));
  }

  CliMessages messages(overwrite);
  tivra::TMkvExtractor extractor(tools, &messages);
  using E = tivra::TMkvExtractor::StartError;
  const tivra::TMkvExtractor::Start s = extractor.Extract(d->number, d->lang, d->codecId, file, outDir);
  switch (s.error) {
    case E::None:
    // Busy goes on to the polling loop just like a clean start.
    case E::Busy:
      break;
    case E::NoExtractor:
      return ToolMissing(err, "extract", tools);
    case E::NoSource:
      err << "tivra-cli extract: cannot open '" << file << "'\n";
      return 3;
    case E::NoFolder:
    case E::OutsideFolder:
      err << "tivra-cli extract: cannot write into '" << outDir << "'\n";
      return 4;
    case E::NoTrackList:
      err << "tivra-cli extract: mkvmerge could not list '" << file << "'"
          << (s.detail.isEmpty() ? QString() : QStringLiteral(": ") + s.detail) << "\n";
      return 1;
    case E::TrackNotFound:
      err << "tivra-cli extract: there is no track " << d->number << " in '" << file << "'\n";
      return 1;
    // Happens when the output file exists and --overwrite was not given, so CliMessages answered
    // the question with its refusal.
    case E::Declined:
      err << "tivra-cli extract: '" << s.output << "' exists and was kept\n";
      return 4;
  }

  tivra::SubtitleDocument doc;
  // Attached before polling starts, so the export can be read as it grows.
  if (load) extractor.LoadAlong(doc);

  // Ctrl+C aborts the export like the window's abort button: the partial file goes too.
  std::signal(SIGINT, [](int) { gInterrupted = true; });
  std::signal(SIGTERM, [](int) { gInterrupted = true; });
  // -1 never matches a percentage, so the first reading is always printed.
  int shown = -1;
  while (extractor.IsProcessActive()) {
    // The flag is checked on every pass, so Abort is called again on each pass until the process
    // stops.
    if (gInterrupted) extractor.Abort();
    // Each pass waits at most kPollMs, which bounds how late an interrupt or a progress change is
    // noticed.
    extractor.Console->WaitForDone(tivra::TConsoleRedirector::kPollMs);
    const int percent = extractor.Progress();
    // A line is printed only when the percentage changes, not on every poll.
    if (percent != shown) {
      err << "Progress: " << percent << "%\n";
      err.flush();
      shown = percent;
    }
  }
  using O = tivra::TMkvExtractor::Outcome;
  switch (extractor.Finish()) {
    case O::Done:
      out << s.output << '\n';
      if (load) {
        // What the editor does with "load when done": the export read through the load path.
        out.flush();
        const std::unique_ptr<tivra::GrowingFileLoad> along = extractor.TakeLoad();
        // When the extractor kept a load that grew with the file, that load is used; otherwise the
        // finished file is read from disk through the normal load path.
        const tivra::OpenOutcome opened =
            along ? tivra::OpenLoadedSubtitle(doc, s.output, *along, nullptr)
                  : tivra::OpenSubtitle(doc, s.output, tivra::LoadSettings{}, nullptr, nullptr);
        if (opened.load.unreadable) {
          err << "tivra-cli extract: the export cannot be read as a subtitle\n";
          return 1;
        }
        err << "Loaded: " << doc.cds.RowCount() << " cues" << (along ? " (read while it was written)" : "") << "\n";
      }
      return 0;
    case O::Aborted:
      err << "tivra-cli extract: aborted\n";
      return 1;
    case O::PipeError:
    case O::ProcessError:
      err << "tivra-cli extract: mkvextract could not be started\n";
      return 3;
    // Every other outcome reports the exit code and, when there is one, the last line mkvextract
    // printed.
    default:
      err << "tivra-cli extract: mkvextract failed (exit status " << extractor.ExitCode() << ")"
          << (extractor.LastOutputLine().isEmpty() ? QString() : QStringLiteral(": ") + extractor.LastOutputLine())
          << "\n";
      return 1;
  }
}
