/*
 * Keeps the logic of the program's open/save browser apart from its window. The mode word in
 * BrowserRequest::BrowserMode picks the caption, the action button, the filter text and the
 * starting folder. ChooseFile, GoBack and Save carry out the buttons: they write the chosen file
 * into FilePaths and report back through the answer token, or by rewriting the mode itself.
 * Filters are caption|patterns pairs that ParseFilter turns into items. Drives and DriveOf give
 * the drive list and the entry a folder lies on.
 */
#include "formats/browser.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include "model/interfaces.h"
#include "model/texts.h"

namespace tivra::browser {

namespace {
// Interface texts of the browser.
constexpr int kTxOpenSubtitle = 640;  // "Felirat megnyitása"
constexpr int kTxSubtitles = 646;     // "Feliratok"
constexpr int kTxTranscript = 647;    // "Transcript"
constexpr int kTxOpenMkv = 648;       // "MKV file megnyitása"
constexpr int kTxSaveSubtitle = 649;  // "Felirat mentése"
constexpr int kTxAllFiles = 650;      // "Minden file"
constexpr int kTxOpenVideo = 651;     // "Videó megnyitása"
constexpr int kTxFpsFromVideo = 652;  // "Fps érték kinyerése Avi file-ból"
constexpr int kPairFileExists = 3;    // "Már létezik a file!" / "Felülírjam?"
// Caption number passed to MessageCaption for the replace question in Save.
constexpr int kCaptionExistingFile = 5;

// Exact, case-sensitive comparison of a mode with one of its words.
bool Is(const QString& mode, const char* word) { return mode == QLatin1String(word); }

// One caption|pattern pair that matches every file, appended as the last choice of several
// filters.
QString AllFiles() { return Tx(kTxAllFiles) + QStringLiteral(" (*.*)|*.*"); }

// Drops the last n characters and gives an empty string rather than failing when the text is
// shorter: WithoutLast("a.b", 4) is "".
QString WithoutLast(const QString& s, int n) { return s.left(std::max<qsizetype>(0, s.size() - n)); }

// The leading space lets the pair follow a caption directly; any mode other than Time counts as
// frames and gets the .sub type.
QString TimingType(TimingMode timing) {
  return timing == TimingMode::Time ? QStringLiteral(" (*.srt)|*.srt") : QStringLiteral(" (*.sub)|*.sub");
}
}  // namespace

bool IsSaveMode(const QString& mode) { return Is(mode, "mentes") || Is(mode, "mentesD"); }
bool IsVideoMode(const QString& mode) { return Is(mode, "avimeg") || Is(mode, "allfps"); }
bool IsMkvMode(const QString& mode) { return Is(mode, "openmkv") || Is(mode, "openmkv2"); }
bool OpensSubtitle(const QString& mode) {
  return Is(mode, "megnyitas") || Is(mode, "megnyitas2") || Is(mode, "transcript");
}
bool IsKnownMode(const QString& mode) {
  return IsSaveMode(mode) || IsVideoMode(mode) || IsMkvMode(mode) || OpensSubtitle(mode);
}

// Save modes are tested first; "megnyitas", "megnyitas2" and any word not listed fall through to
// the open-subtitle caption.
int CaptionText(const QString& mode) {
  if (IsSaveMode(mode)) return kTxSaveSubtitle;
  if (Is(mode, "transcript")) return kTxTranscript;
  if (IsMkvMode(mode)) return kTxOpenMkv;
  if (Is(mode, "avimeg")) return kTxOpenVideo;
  if (Is(mode, "allfps")) return kTxFpsFromVideo;
  return kTxOpenSubtitle;
}

// Only the save modes, "avimeg" and "allfps" get their own button; the subtitle, transcript and
// MKV modes share Open.
Action VisibleAction(const QString& mode) {
  if (IsSaveMode(mode)) return Action::Save;
  if (Is(mode, "avimeg")) return Action::LoadVideo;
  if (Is(mode, "allfps")) return Action::Fps;
  return Action::Open;
}

QString OpenFilter(const QString& mode, bool secondTypeOnly, TimingMode timing) {
  if (Is(mode, "transcript")) return QStringLiteral("Transcript (*.txt)|*.txt");
  if (IsMkvMode(mode)) return QStringLiteral("MKV files (*.mkv)|*.mkv");
  // The caption shows the patterns separated by commas, while the pattern part keeps the
  // semicolons that ParseFilter splits on.
  if (IsVideoMode(mode)) {
    QString shown = kVideoPatterns;
    shown.replace(QLatin1Char(';'), QLatin1Char(','));
    return QStringLiteral("Movie (") + shown + QStringLiteral(")|") + kVideoPatterns + QLatin1Char('|') + AllFiles();
  }
  // A second subtitle limited to the main one's type gets only the .srt or .sub pair of the
  // current timing mode, with no all-files entry.
  if (Is(mode, "megnyitas2") && secondTypeOnly) return Tx(kTxSubtitles) + TimingType(timing);
  return Tx(kTxSubtitles) + QStringLiteral(" (*.srt,*.sub;*.ass;*.ssa;*.vtt)|") + kDefaultMask +
         QStringLiteral("|Transcript (*.txt)|*.txt");
}

// For an export with name "ZeroG" and extension ".zeg" the filter is "ZeroG (*.zeg)|*.zeg"; any
// other save offers the timing mode's type plus all files.
QString SaveFilter(const BrowserRequest& request, TimingMode timing) {
  if (request.BrowserPurpose == QLatin1String("MentesMaskent")) {
    if (request.exportExtension.isEmpty()) return QString();
    return request.exportFormatName + QStringLiteral(" (*") + request.exportExtension + QStringLiteral(")|*") +
           request.exportExtension;
  }
  return Tx(kTxSubtitles) + TimingType(timing) + QLatin1Char('|') + AllFiles();
}

QList<FilterItem> ParseFilter(const QString& filter) {
  QList<FilterItem> items;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Two empty halves, as "||" inside a filter gives, are skipped instead of becoming a nameless
    // item.
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
    items.append(FilterItem{parts[i], parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)});
  }
  return items;
}

// The checks run in order of precedence and the first that applies wins.
QString StartFolder(const BrowserRequest& request, const FilePaths& paths, bool firstShow) {
  if (Is(request.BrowserMode, "avimeg") && request.videoOpen && !paths.VideoFolder.isEmpty()) return paths.VideoFolder;
  // The remembered folder applies only on the first showing, only while no subtitle has been
  // opened since start-up, and only while it is still an existing folder.
  if (firstShow && request.rememberFolder && !request.subtitleOpened && !request.rememberedFolder.isEmpty() &&
      QFileInfo(request.rememberedFolder).isDir())
    return request.rememberedFolder;
  if (Is(request.BrowserMode, "megnyitas2") && request.BrowserSubtitle == QLatin1String("2") &&
      !paths.SecondFolder.isEmpty())
    return paths.SecondFolder;
  return paths.SubtitleFolder;
}

// Anything other than "UTF" or "Unicode", the empty string included, is preset as ANSI.
QString EncodingPreset(const QString& mode, const QString& echar) {
  if (Is(mode, "mentesD")) return QStringLiteral("UTF");
  if (echar == QLatin1String("UTF") || echar == QLatin1String("Unicode")) return echar;
  return QStringLiteral("ANSI");
}

QString SaveNameFromFile(const QString& mode, const QString& fileName) {
  return WithoutLast(fileName, Is(mode, "mentesD") ? 5 : 4);
}

// A second subtitle's own name wins over an export's; both drop four characters, as many as ".srt"
// has.
QString InitialSaveName(const BrowserRequest& request, const FilePaths& paths) {
  if (request.BrowserSubtitle == QLatin1String("2") && !paths.SecondTitle.isEmpty())
    return WithoutLast(paths.SecondTitle, 4);
  if (request.BrowserPurpose == QLatin1String("MentesMaskent") && !request.exportExtension.isEmpty())
    return WithoutLast(paths.SubtitleTitle, 4);
  return QString();
}

// JoinPath("/", "a") gives "/a" rather than "//a".
QString JoinPath(const QString& folder, const QString& name) {
  if (folder.endsWith(QLatin1Char('/'))) return folder + name;
  return folder + QLatin1Char('/') + name;
}

void ChooseFile(BrowserRequest& request, FilePaths& paths, QString& token, const QString& folder,
                const QString& name) {
  // An empty name chooses nothing and leaves paths, token and mode unchanged.
  if (name.isEmpty()) return;
  const QString full = JoinPath(folder, name);
  const QString& mode = request.BrowserMode;
  if (Is(mode, "megnyitas") || Is(mode, "transcript")) {
    // The old full path is kept before it is overwritten; choosing a second subtitle leaves it
    // alone.
    paths.PreviousSubtitleFileName = paths.SubtitleFileName;
    paths.SubtitleFolder = folder;
    paths.SubtitleTitle = name;
    paths.SubtitleFileName = full;
  } else if (Is(mode, "megnyitas2")) {
    paths.SecondFolder = folder;
    paths.SecondTitle = name;
    paths.SecondFileName = full;
  }
  // Subtitle modes only mark the file for opening, MKV modes answer "igen", and the two video
  // modes report through BrowserMode itself instead of the token.
  if (OpensSubtitle(mode)) {
    request.openPending = true;
    token = QStringLiteral("megnyit");
  } else if (IsMkvMode(mode)) {
    paths.MkvFileName = full;
    paths.MkvFolder = folder;
    token = QStringLiteral("igen");
  } else if (Is(mode, "avimeg")) {
    paths.VideoFileName = full;
    paths.VideoFolder = folder;
    request.BrowserMode = QStringLiteral("true");
  } else if (Is(mode, "allfps")) {
    request.BrowserMode = full;
  }
}

void GoBack(BrowserRequest& request, QString& token) {
  // Only "mentes" and "openmkv" answer "nem" in the token; "allfps" says it in the mode, and every
  // other mode leaves both as they were.
  if (Is(request.BrowserMode, "mentes") || Is(request.BrowserMode, "openmkv")) token = QStringLiteral("nem");
  else if (Is(request.BrowserMode, "allfps")) request.BrowserMode = QStringLiteral("nem");
}

bool Save(BrowserRequest& request, FilePaths& paths, Messages& messages, TimingMode timing, const QString& folder,
          const QString& name) {
  // A name is a file name in the shown folder, never a path that leads elsewhere.
  if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
      name == QLatin1String(".."))
    return false;
  // The answer lives in the messages' token, preset to "felulir" so that a target that does not
  // exist yet passes the check below without a question.
  QString& token = messages.valasz;
  token = QStringLiteral("felulir");
  const bool exporting = request.BrowserPurpose == QLatin1String("MentesMaskent");
  if (!exporting) {
    // An empty Edit1 falls back to the document's timing mode; otherwise only the exact word
    // "Time" chooses .srt. An export keeps the SaveExtension its caller set.
    const bool time = request.Edit1.isEmpty() ? timing == TimingMode::Time : request.Edit1 == QLatin1String("Time");
    request.SaveExtension = time ? QStringLiteral(".srt") : QStringLiteral(".sub");
  }
  const QString title = name + request.SaveExtension;
  const QString target = JoinPath(folder, title);
  // Asked whether or not the filter shows the file: a hidden file is replaced just the same.
  if (QFileInfo::exists(target))
    messages.ShowLines(MessageCaption(kCaptionExistingFile), MessageKind::Question, MessagePairLine1(kPairFileExists),
                       MessagePairLine2(kPairFileExists));
  // The outcome of the replace question is read back from the same token: only "igen" or "felulir"
  // let the save continue, and anything else keeps the window open.
  if (token != QLatin1String("igen") && token != QLatin1String("felulir")) return false;
  // An export always targets the main subtitle names, even when the second subtitle was asked for.
  if (exporting || request.BrowserSubtitle != QLatin1String("2")) {
    paths.SubtitleFileName = target;
    paths.SubtitleTitle = title;
    if (!exporting) paths.SubtitleFolder = folder;  // the saved file is where the subtitle now lives
  } else {
    paths.SecondFileName = target;
    paths.SecondTitle = title;
    paths.SecondFolder = folder;
  }
  request.chosenTarget = target;
  request.saveMode = false;
  request.SaveCancelled = false;
  return true;
}

// Roots of mounted volumes, skipping those that are invalid or not ready and any duplicates,
// sorted, with the home folder appended after the sort unless it is already a root.
QStringList Drives() {
  QStringList drives;
  const auto internal = [](const QString& root) {
    for (const char* sys : {"/proc", "/sys", "/dev", "/run"}) {
      const QString s = QLatin1String(sys);
      // A root under /proc, /sys, /dev or /run is left out, except below /run/media:
      // /run/user/1000 is dropped and /run/media/usb is kept.
      if ((root == s || root.startsWith(s + QLatin1Char('/'))) && !root.startsWith(QLatin1String("/run/media")))
        return true;
    }
    return false;
  };
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    const QString root = v.rootPath();
    if (internal(root) || drives.contains(root)) continue;
    drives.append(root);
  }
  drives.sort();
  const QString home = QDir::homePath();
  if (!drives.contains(home)) drives.append(home);
  return drives;
}

// With drives "/" and "/home/u", the folder "/home/u/x" lies on "/home/u", the longer match.
// "/home/user" does not match "/home/u", because a prefix counts only when a separator follows it.
// The result is empty when no drive contains the folder.
QString DriveOf(const QStringList& drives, const QString& folder) {
  QString best;
  for (const QString& d : drives) {
    // The root "/" contains every folder, so it is the fallback whenever it is listed.
    const bool inside = folder == d || d == QLatin1String("/") || folder.startsWith(d + QLatin1Char('/'));
    if (inside && d.size() > best.size()) best = d;
  }
  return best;
}

}  // namespace tivra::browser
