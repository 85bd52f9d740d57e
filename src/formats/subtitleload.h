#pragma once
// The one road by which subtitle files enter the editor: encoding and format detection, the
// line list, the per-line repairs, the readers of each format and the load-time deletions. The
// document is filled through its row operations; messages and the gauge go through the
// interfaces that the window implements and tests fake.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>

#include "formats/textdecode.h"
#include "formats/textencoding.h"
#include "model/document.h"
#include "model/interfaces.h"

namespace tivra::txt {

// Problem-list entries of the load path beyond the readers' own.
inline constexpr int kUnreadableEventTime = 1133;  // an event whose time cannot be read
inline constexpr int kCueBeforeFormatLine = 1134;  // a cue before the deciding line that cannot be read
inline constexpr int kCodePageGuessed = 1135;      // the page the guess chose (%s)
inline constexpr int kCodePageReopen = 1136;       // how to choose another
inline constexpr int kReopenWithCodePage = 179;    // the file menu's reopen submenu

}  // namespace tivra::txt

namespace tivra {

// BrowserSubtitle: "1" reads the main subtitle (rows are created), "2" a second subtitle into
// Szoveg2 of the existing rows.
enum class LoadTarget { Main, Second };

// The "ANSI" code page of a load is the document's option ansiCodePage, or the guess when the
// option MIkodlap is on.
struct LoadSettings {
  LoadTarget target = LoadTarget::Main;
  QString codePage;  // a page the user chose for this load (reopen): used as it is, never guessed
};

struct LoadResult {
  QString formatCode;      // "1", "2", "5", "4", "6", "8", "vtt" (WebVTT); empty when nothing was recognised
  QString encoding;        // "ANSI", "UTF", "Unicode", "bigendian"
  QString codePage;        // the page an "ANSI" file was read in; empty for the other encodings
  bool guessed = false;    // codePage came from the guess
  bool fatal = false;      // no format, or a reader met a line it cannot parse
  bool problems = false;   // something was written into LBhiba
  int timingProblems = 0;  // start/end problems found by the SubRip checks
  bool unreadable = false; // the file could not be opened or read at all
  bool refused = false;    // second load: a recognised format that cannot fill Szoveg2
  int secondRows = 0;      // second load: rows that received a text from the file
  QString readError;       // the system's reason when unreadable
};

// Format detection of one decoded line. `line` may be changed (a trailing blank of a "5" number
// line is removed). *mode is set when the line also decides the timing mode.
struct DetectedFormat {
  QString code;
  bool setsMode = false;
  TimingMode mode = TimingMode::Time;
};
DetectedFormat DetectFormat(QString& line);
// Whether a second subtitle of this format code can be read into Szoveg2 (SubRip, MicroDVD).
bool FillsSecondText(const QString& formatCode);

// The load-time line repairs (UTF-8 letters read in the "ANSI" code page, "</ font>", unquoted
// colour values). The letter table is built from the code page so that it matches what the
// decoder produced.
class LineCleaner {
 public:
  explicit LineCleaner(const QString& codePage = kDefaultCodePage);
  // CleanLoadedLine. Most lines need no repair: then the line itself is returned and nothing is
  // allocated; otherwise the repaired line is built in *storage and a view of it returned.
  QStringView Clean(QStringView line, QString* storage) const;
  QString Clean(QStringView line) const {
    QString s;
    return Clean(line, &s).toString();
  }
  // The mis-read note sign that RemoveUnwantedCue looks for ("â™Ş" in windows-1250).
  const QString& MisreadNoteSign() const { return noteSign_; }

 private:
  struct Repair {
    QString from;  // two characters
    QChar to;
  };
  bool IsLead(char16_t c) const { return (leadBits_[c / 64] >> (c % 64)) & 1; }
  // Where the next "<" is from `from` on, or with `leads` the next "<" or lead character; n when
  // there is none.
  qsizetype NextToRepair(const char16_t* p, qsizetype from, qsizetype n, bool leads) const;
  // One pass of the letter repair over characters [from, n) of `p`, written to `d` from `from` on
  // (`d` may be `p`). Returns the end of what was written; *repaired is set when a pair was found.
  qsizetype RepairPass(const char16_t* p, qsizetype from, qsizetype n, char16_t* d, bool* repaired) const;
  static quint32 Key(char16_t lead, char16_t next) { return (quint32(lead) << 16) | next; }
  // The letter a pair stands for, or 0.
  char16_t RepairOf(char16_t lead, char16_t next) const {
    const quint32 key = Key(lead, next);
    for (size_t slot = key % kSlots; slots_[slot].to != 0; slot = (slot + 1) % kSlots)
      if (slots_[slot].key == key) return slots_[slot].to;
    return 0;
  }

  // The pairs in a small open-addressed table: a file read in the wrong code page has a pair in
  // nearly every line.
  struct Slot {
    quint32 key = 0;
    char16_t to = 0;
  };
  static constexpr size_t kSlots = 64;
  std::array<Slot, kSlots> slots_{};

  std::vector<Repair> repairs_;
  // The first characters of the sequences, one bit per character: every character of a file is
  // tested against them.
  std::array<quint64, 1024> leadBits_{};
  // The same characters for the vector scan, when there are at most two of them; an unused place
  // holds "<". leadCount_ is -1 when there are more.
  std::array<char16_t, 2> leads_{u'<', u'<'};
  int leadCount_ = 0;
  bool repairsChain_ = false;
  QString noteSign_;
};

// RemoveUnwantedCue: deletes `row` when the MItorlesha options say so, logging why. True when
// the row was deleted. `noteSign` is the note sign as the load decoded it: the mis-read form for
// files read in the code page, "♪" itself for UTF-8 files without a mark, which were read in the
// code page before they were recognised.
bool RemoveUnwantedCue(SubtitleDocument& doc, int row, const QString& noteSign);

// ReadSubtitleFile on a file image already in memory (moved in, so that it can be released as
// soon as it is decoded). The caller has prepared the document (a main load empties it first).
LoadResult ReadSubtitleBytes(SubtitleDocument& doc, QByteArray bytes, const LoadSettings& settings,
                             Messages* messages, Progress* progress);

// The same read of a file that arrives piece by piece (a track being extracted): a file with the
// UTF-8 mark is read while it arrives, any other once it is complete. Nothing is shown and no
// gauge runs (this runs beside the window). *bytes receives the whole file as it came, so that
// the caller can make sure it is the file that was finally written.
LoadResult ReadSubtitleFeed(SubtitleDocument& doc, const LineList::Feed& feed, const LoadSettings& settings,
                            QByteArray* bytes);

// Reads the file at `path`; a file that cannot be read leaves the document untouched and
// returns unreadable.
LoadResult ReadSubtitleFile(SubtitleDocument& doc, const QString& path, const LoadSettings& settings,
                            Messages* messages, Progress* progress);

// What the window has to do after an open (the parts of OpenSubtitle that are not widgets).
struct OpenOutcome {
  LoadResult load;
  bool editingEnabled = false;  // grid, time boxes, fps, the list menus
  bool showProblemList = false; // bring LBhiba forward (problems and MIBeolvas off)
  bool showOverlapPanel = false;
};

// OpenSubtitle without its widgets: empties the document for a main load, reads the file,
// clears the undo journal and the modified state, and shows message pair 2 when nothing could
// be recognised. The save question about a modified subtitle is the caller's, because it needs
// the dialog. A file that cannot be read at all changes nothing.
OpenOutcome OpenSubtitle(SubtitleDocument& doc, const QString& path, const LoadSettings& settings,
                         Messages* messages, Progress* progress);

// The same open with a load made while the file was written (GrowingFileLoad::Complete returned
// true): the rows are taken over instead of read again.
class GrowingFileLoad;
OpenOutcome OpenLoadedSubtitle(SubtitleDocument& doc, const QString& path, GrowingFileLoad& loaded,
                               Messages* messages);

}  // namespace tivra
