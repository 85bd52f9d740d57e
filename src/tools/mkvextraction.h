#pragma once
// Exporting subtitle tracks of Matroska files with the mkvtoolnix programs: the track list from
// `mkvmerge -J`, the track descriptions the menus and lists carry ("3#S_TEXT/UTF8#eng"), the
// output file name, and TMkvExtractor, which runs `mkvextract` through the console runner and
// judges its result. Everything taken from the file (track numbers, languages, codec ids, file
// names) is checked before it reaches an argument list or a path.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "formats/growingload.h"
#include "tools/consoleredirector.h"

namespace tivra {

class Messages;

// Where the extractor and the identifier are (TMKVext): TIVRA_MKVEXTRACT / TIVRA_MKVMERGE when
// set, else the programs of that name on the PATH. `status` is true when both were found: the
// extractor needs the identifier to map a track number to its id.
struct TMKVext {
  QString filenev;   // mkvextract
  QString mkvmerge;  // mkvmerge
  bool status = false;
};
TMKVext FindMkvExtractor();

// One track as `mkvmerge -J` lists it.
struct MatroskaTrack {
  int id = -1;      // the extractor's track id (counts from 0 over all tracks)
  int number = 0;   // the track number of the file (counts from 1): the "ID" of descriptions
  QString type;     // "video", "audio", "subtitles"
  QString codec;    // mkvmerge's codec name ("SubRip/SRT")
  QString codecId;  // "S_TEXT/UTF8"
  QString language;      // ISO 639-2 ("hun"), "und" when the file names none
  QString languageIetf;  // BCP 47 ("hu", "en-US")
  QString name;          // the track's title
  bool isDefault = false;
  bool forced = false;
};

struct MatroskaInfo {
  bool recognized = false;
  QString containerType;  // "Matroska"
  QList<MatroskaTrack> tracks;
  QList<MatroskaTrack> SubtitleTracks() const;
  const MatroskaTrack* TrackByNumber(int number) const;
};

// Parses mkvmerge's JSON identification; nothing when it is not JSON of that shape.
std::optional<MatroskaInfo> ParseMkvmergeJson(const QByteArray& json);

enum class TrackListError { None, ToolMissing, CannotRun, NotMatroska };
struct TrackListResult {
  TrackListError error = TrackListError::None;
  QString detail;  // mkvmerge's own error text, when it gave one
  MatroskaInfo info;
};
// Runs `mkvmerge -J FILE` (a program and its arguments, never a shell) and parses its answer.
TrackListResult ReadMatroskaTracks(const QString& mkvmerge, const QString& file);

// The line of the Matroska track list: "Track 3 - Hungarian [hu] (UTF-8) [default]": the
// language's name and a space, its tag in brackets, the format and the title in parentheses, and
// the default/forced marks.
QString TrackCaption(const MatroskaTrack& track);
// "3#S_TEXT/UTF8#hun": track number, codec id, three-letter language (empty when undefined).
QString TrackDescriptionText(const MatroskaTrack& track);

struct TrackDescription {
  int number = 0;   // the track number (TrackOrig)
  QString codecId;  // ID
  QString lang;     // a 2-3 letter code, or "unn"
};
// Splits a description at "#": the number (a positive integer, else the description is
// refused), the codec id, and the language, made valid by ValidLanguage. A codec id that holds a
// "#" itself stays whole: the number is the first field and the language the last.
std::optional<TrackDescription> ParseTrackDescription(const QString& description);
// A language code of two or three lower-case letters, or "unn".
QString ValidLanguage(const QString& lang);
// srt, ssa, ass, usf, sup by the codec id; anything else srt.
QString CodecExtension(const QString& codecId);
// "<file name without folder and extension>_track<number>_<lang>.<extension>"
QString OutputFileName(const QString& mkvFile, int trackNumber, const QString& lang, const QString& codecId);
// The percentage of the extractor's last "Progress: NN%" (looked for in the last 19 characters
// of its output); 0 when there is none or it is not a number.
int ParseProgress(const QString& output);

// One export at a time through a console runner (one instance per dialog activation).
class TMkvExtractor {
 public:
  enum class StartError {
    None,
    Busy,           // the previous runner still works
    NoExtractor,    // mkvextract or mkvmerge missing
    NoSource,       // the Matroska file does not exist
    NoFolder,       // the output folder does not exist
    OutsideFolder,  // the output name would leave the folder
    NoTrackList,    // mkvmerge could not list the file
    TrackNotFound,  // no track of that number
    Declined,       // the output exists and the user kept it
  };
  struct Start {
    StartError error = StartError::None;
    QString output;  // full name of the output file
    QString detail;  // what the tool said, where it said something
  };
  enum class Outcome {
    Running,
    Aborted,
    PipeError,     // runner code 1
    ProcessError,  // runner code 2: the extractor could not be started
    Done,          // the extractor succeeded and its file is in place
    Failed,        // the extractor ended with an error status or left no file
    NotStarted,
  };

  // `messages` asks before an existing output file is replaced (answer token "semmit": Yes
  // replaces it); without it an existing file is never replaced.
  TMkvExtractor(TMKVext tools, Messages* messages);
  ~TMkvExtractor();

  // Starts the export of track `trackOrig` of `fileName` into `path` and returns the output's full
  // name. The extractor writes into a hidden file of the same folder, which takes the output's
  // name only when the export succeeded: an aborted or failed export leaves no half file and
  // never touches an existing one.
  Start Extract(int trackOrig, const QString& lang, const QString& codecId, const QString& fileName,
                const QString& path);
  // The same from a track description; a description whose number is not an integer is refused
  // (TrackNotFound).
  Start ExtractDescribed(const QString& description, const QString& fileName, const QString& path);

  int Progress() const;
  bool IsProcessActive() const;
  void Pause();
  void Resume();
  void Abort();
  bool Paused() const { return FPaused; }

  // Right after a successful Extract, for an open once the export is done: the track is read
  // into rows while it is written (with the settings of `like`), so that the open after the
  // export only takes them over.
  void LoadAlong(const SubtitleDocument& like);
  // After Finish: the rows read along a successful export when they are exactly those of the
  // output file; null otherwise (then the file is opened as usual).
  std::unique_ptr<GrowingFileLoad> TakeLoad() { return std::move(load_); }

  // Once IsProcessActive is false: waits for the runner's end, puts the output in place or
  // removes the partial file, and tells how the export ended. Repeated calls give the same.
  Outcome Finish();
  quint32 ErrorCode() const { return Console ? Console->ErrorCode() : 0; }
  int ExitCode() const { return Console ? Console->ExitCode() : 0; }
  // The last line the extractor printed (its error message when it failed).
  QString LastOutputLine() const;
  // The extractor's arguments of the last start (for the curious and for tests).
  QStringList Arguments() const { return arguments_; }

  std::unique_ptr<TConsoleRedirector> Console;

 private:
  TMKVext tools_;
  Messages* messages_;
  bool FPaused = false;
  QString output_;
  QString partial_;
  bool replace_ = false;
  QStringList arguments_;
  std::optional<Outcome> outcome_;
  std::unique_ptr<GrowingFileLoad> load_;
};

}  // namespace tivra
