// tivra-cli online search|download and associate: the editor's online subtitle search and its
// file-type association, without a window.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "app/cli/commands.h"
#include "model/configfolder.h"
#include "model/settingsfile.h"
#include "model/texts.h"
#include "tools/fileassociation.h"
#include "tools/moviehash.h"
#include "tools/onlinedownload.h"
#include "tools/onlinetexts.h"

using namespace tivra;

namespace {

// Writes the command name and the reason to stderr and returns exit status 2, which every caller
// returns at once, so an argument mistake ends the command with nothing printed on stdout.
int Usage(const char* command, const QString& why) {
  QTextStream(stderr) << "tivra-cli " << command << ": " << why << " (see tivra-cli --help)\n";
  return 2;
}

// Only "hu" and "en" switch the language of the Tx texts; any other code leaves the language as it
// was and returns false, so the caller can report a usage error.
bool SetCliLanguage(const QString& code) {
  if (code == QLatin1String("hu")) SetLanguage(kHungarian);
  else if (code == QLatin1String("en")) SetLanguage(kEnglish);
  else return false;
  return true;
}

// Every result of both commands, including refusals and download problems, goes to stdout as
// indented JSON; only argument errors and an unreadable video go to stderr as plain text.
void Print(const QJsonObject& o) {
  QTextStream(stdout) << QJsonDocument(o).toJson(QJsonDocument::Indented);
}

// The number is 1-based and is the one the user gives to --rows later, so "row": 1 is
// s.search.rows[0].
QJsonObject RowJson(int number, const OnlineSubtitle& s) {
  return QJsonObject{{QStringLiteral("row"), number},
                     {QStringLiteral("checked"), s.Checked},
                     {QStringLiteral("IDSubtitle"), s.IDSubtitle},
                     {QStringLiteral("SubFileName"), s.SubFileName},
                     {QStringLiteral("Language"), s.Language},
                     {QStringLiteral("Language2"), s.Language2},
                     {QStringLiteral("MovieReleaseName"), s.MovieReleaseName},
                     {QStringLiteral("imdb"), s.imdb},
                     {QStringLiteral("Provider"), s.Provider},
                     {QStringLiteral("ZipDownloadLink"), s.ZipDownloadLink}};
}

// "Az <domain> visszautasította a csatlakozást!" and its reason, as the search dialog says it.
QStringList RefusedLines(const OnlineEndpoint& e, const OnlineSearch& s) {
  // The first line is the refusal caption with the service's domain and its hint, and the second
  // is the reason with the login status; the network error is added as a third line only when
  // there is one.
  const QString domain = OnlineServiceDomain(e.url);
  QStringList lines{Tx(onlinetx::kRefused) + domain + TxHint(onlinetx::kRefused),
                    Tx(onlinetx::kReason) + QLatin1Char(' ') + s.login.status};
  if (!s.networkError.isEmpty()) lines << s.networkError;
  return lines;
}

}  // namespace

// Steps run in order: parse, validate options, check the video, hash it, search, then download
// only in download mode. Exit statuses are 2 for usage, 3 for an unopenable video or a refused
// login, 1 when no hash could be made, 4 for a missing folder or a short download, and 0
// otherwise.
int RunOnline(const QStringList& args) {
  const char* cmd = "online";
  // The first argument picks the mode, and the options are read from index 1 on.
  if (args.isEmpty() || (args[0] != QLatin1String("search") && args[0] != QLatin1String("download")))
    return Usage(cmd, QStringLiteral("search or download expected"));
  const bool download = args[0] == QLatin1String("download");
  // The endpoint starts from the configuration folder, and --endpoint, --ca and --timeout replace
  // only the field each one names.
  OnlineEndpoint endpoint = ReadOnlineEndpoint(ConfigFolder());
  QString video, langs = QStringLiteral("hun,eng"), dir, rowsText;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    // A value option is taken as one only when a value follows it; a trailing "--ca" falls through
    // to the unexpected-argument branch, because it starts with '-'.
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--endpoint") && hasValue) {
      endpoint.url = QUrl(args[++i], QUrl::StrictMode);
      const QString scheme = endpoint.url.scheme();
      if (endpoint.url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return Usage(cmd, QStringLiteral("--endpoint needs an http or https address"));
    } else if (a == QLatin1String("--ca") && hasValue) {
      endpoint.caFile = args[++i];
    } else if (a == QLatin1String("--langs") && hasValue) {
      langs = args[++i];
    } else if (a == QLatin1String("--timeout") && hasValue) {
      // toInt gives 0 for text that is not a number, so "abc", "0" and "-5" all give the same
      // usage error.
      endpoint.timeoutMs = args[++i].toInt();
      if (endpoint.timeoutMs <= 0) return Usage(cmd, QStringLiteral("--timeout needs milliseconds"));
    } else if (a == QLatin1String("--lang") && hasValue) {
      if (!SetCliLanguage(args[++i])) return Usage(cmd, QStringLiteral("unknown language (hu or en)"));
    } else if (download && a == QLatin1String("--rows") && hasValue) {
      rowsText = args[++i];
    } else if (download && a == QLatin1String("--dir") && hasValue) {
      dir = args[++i];
    } else if (a.startsWith(QLatin1Char('-')) || !video.isEmpty()) {
      return Usage(cmd, QStringLiteral("unexpected argument '") + a + QLatin1Char('\''));
    } else {
      video = a;
    }
  }
  if (video.isEmpty()) return Usage(cmd, QStringLiteral("VIDEO expected"));
  // Every comma-separated piece is checked, so a trailing comma as in "hun," passes an empty code
  // to the check.
  for (const QString& code : langs.split(QLatin1Char(',')))
    if (!IsOnlineLanguageCode(code)) return Usage(cmd, QStringLiteral("unknown language code '") + code + QLatin1Char('\''));
  QList<int> wanted;
  if (download) {
    if (dir.isEmpty() || rowsText.isEmpty()) return Usage(cmd, QStringLiteral("download needs --rows and --dir"));
    // "--rows 2,5" gives wanted {2,5}, while "0", "x" or an empty piece are refused; the upper
    // bound can only be checked after the search has counted the rows.
    for (const QString& r : rowsText.split(QLatin1Char(','))) {
      bool ok = false;
      const int n = r.toInt(&ok);
      if (!ok || n < 1) return Usage(cmd, QStringLiteral("--rows takes row numbers from 1: ") + r);
      wanted << n;
    }
  }
  // This check runs after all argument checks, so usage errors win; a folder or a missing path
  // exits with 3.
  if (!QFileInfo(video).isFile()) {
    QTextStream(stderr) << "tivra-cli online: cannot open " << video << "\n";
    return 3;
  }
  // The hash text and the file size are what the search sends; a failed hash or an empty file is
  // reported as a JSON message and exits with 1.
  const MovieHashResult hash = MovieHash(video);
  if (!hash.ok || hash.fileSize <= 0) {
    Print(QJsonObject{{QStringLiteral("message"), QJsonArray{Tx(onlinetx::kNoVideoData)}}});
    return 1;
  }

  QJsonObject out;
  // The warning is added before the search, so it is still printed when the login is then refused.
  if (IsUnencrypted(endpoint.url)) out.insert(QStringLiteral("warning"), Tx(onlinetx::kUnencrypted));
  const OnlineSearch s = SearchOnline(endpoint, langs, hash.text, hash.fileSize);
  // On a refused login, the output holds only the optional warning and the refusal lines, with no
  // list, and the exit status is 3.
  if (!s.login.loggedIn) {
    out.insert(QStringLiteral("message"), QJsonArray::fromStringList(RefusedLines(endpoint, s)));
    Print(out);
    return 3;
  }
  QJsonArray rows;
  for (int i = 0; i < s.search.rows.size(); ++i) rows.append(RowJson(i + 1, s.search.rows[i]));
  out.insert(QStringLiteral("list"), rows);
  // A search with no hits still prints an empty list and exits with 0.
  if (!s.search.hasResults) out.insert(QStringLiteral("message"), QJsonArray{Tx(onlinetx::kNoResults)});
  if (!download) {
    Print(out);
    return 0;
  }

  // The search's own Checked values are overwritten: only the rows named in --rows are checked,
  // and "--rows 2,2" checks row 2 once.
  QList<OnlineSubtitle> chosen = s.search.rows;
  for (int i = 0; i < chosen.size(); ++i) chosen[i].Checked = wanted.contains(i + 1);
  // Numbers that are too high are caught before any download; for example, "--rows 3" with two
  // hits refuses with "no row 3 (the search found 2)", and the search output built so far is
  // dropped.
  for (int n : wanted)
    if (n > chosen.size()) return Usage(cmd, QStringLiteral("no row %1 (the search found %2)").arg(n).arg(chosen.size()));
  const DownloadOutcome d = DownloadSubtitles(endpoint, chosen, dir);
  QStringList messages;
  // The message order is the missing folder, then one line per problem by kind, then the summary
  // line and the folder line.
  if (d.folderMissing) messages << Tx(onlinetx::kFolderMissing) + QLatin1Char(' ') + d.folder;
  for (const DownloadProblem& p : d.problems) {
    if (p.kind == DownloadProblem::FetchFailed) messages << Tx(onlinetx::kDownloadFailed) + QLatin1Char(' ') + p.detail;
    else if (p.kind == DownloadProblem::ZipMissing) messages << Tx(onlinetx::kFileMissing) + QLatin1Char(' ') + p.detail;
    else messages << p.detail;
  }
  // The summary reads selected/downloaded; for example, 3/2 when one of three chosen subtitles
  // failed.
  messages << Tx(onlinetx::kDownloadResult) + QLatin1Char(' ') + QString::number(d.selected) + QLatin1Char('/') +
                  QString::number(d.downloaded)
           << TxHint(onlinetx::kDownloadResult) + QLatin1Char(' ') + d.folder;
  out.insert(QStringLiteral("message"), QJsonArray::fromStringList(messages));
  out.insert(QStringLiteral("written"), QJsonArray::fromStringList(d.written));
  if (!d.lastFile.isEmpty()) out.insert(QStringLiteral("subtitle"), d.lastFile);
  Print(out);
  // A missing folder or fewer downloads than selections gives 4; with 3 selected and 2 downloaded
  // the status is 4, even though written lists the two files.
  return d.folderMissing || d.downloaded < d.selected ? 4 : 0;
}

// One action is applied to each requested extension, or to all extensions when none is named, and
// each entry reports the association state afterwards. The exit status is 2 for usage errors, 4 if
// any extension failed, and 0 otherwise.
int RunAssociate(const QStringList& args) {
  const char* cmd = "associate";
  QString action;
  // The default program is "tivra" in the folder of the running executable.
  QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tivra"));
  QStringList extensions;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--register") || a == QLatin1String("--unregister") || a == QLatin1String("--status")) {
      // Exactly one action is allowed, so repeating the same one, as in "--status --status", is
      // refused too.
      if (!action.isEmpty()) return Usage(cmd, QStringLiteral("one of --register, --unregister, --status"));
      action = a;
    } else if (a == QLatin1String("--program") && i + 1 < args.size()) {
      // A relative --program path is made absolute against the current directory.
      program = QFileInfo(args[++i]).absoluteFilePath();
    } else if (a == QLatin1String("--lang") && i + 1 < args.size()) {
      if (!SetCliLanguage(args[++i])) return Usage(cmd, QStringLiteral("unknown language (hu or en)"));
    } else if (a.startsWith(QLatin1Char('-'))) {
      return Usage(cmd, QStringLiteral("unexpected argument '") + a + QLatin1Char('\''));
    } else {
      // The extension is normalised, so "SRT", "srt" and ".srt" all become ".srt", and it must be
      // one of AssociationExtensions.
      const QString ext = a.startsWith(QLatin1Char('.')) ? a.toLower() : QLatin1Char('.') + a.toLower();
      if (!AssociationExtensions().contains(ext))
        return Usage(cmd, QStringLiteral("unknown extension '") + a + QStringLiteral("' (.srt .sub .ssa .ass)"));
      extensions << ext;
    }
  }
  if (action.isEmpty()) return Usage(cmd, QStringLiteral("--register, --unregister or --status expected"));
  if (extensions.isEmpty()) extensions = AssociationExtensions();
  QJsonArray list;
  QStringList messages;
  bool failed = false;
  for (const QString& ext : extensions) {
    // For --status, r stays ok and nothing is changed, but the entry below still reports the
    // current state.
    AssociationResult r{true, QString()};
    if (action == QLatin1String("--register")) r = RegisterFileAssociation(ext, program);
    else if (action == QLatin1String("--unregister")) r = UnregisterFileAssociation(ext);
    if (!r.ok) {
      failed = true;
      messages << Tx(onlinetx::kAssociationFailed) + QLatin1Char(' ') + ext + QStringLiteral(": ") + r.error;
    }
    // associated is read after the register or unregister call, so it shows the result rather than
    // the state before.
    list.append(QJsonObject{{QStringLiteral("extension"), ext},
                            {QStringLiteral("mimeType"), AssociationMimeType(ext)},
                            {QStringLiteral("associated"), IsFileAssociated(ext)}});
  }
  // The done message is added only for a register action with no failure; unregister and status
  // add no success message.
  if (!failed && action == QLatin1String("--register")) messages << Tx(onlinetx::kAssociationDone);
  QJsonObject out{{QStringLiteral("list"), list}};
  if (!messages.isEmpty()) out.insert(QStringLiteral("message"), QJsonArray::fromStringList(messages));
  Print(out);
  return failed ? 4 : 0;
}
