// tivra-cli shift, stretch, round, lengthen, sort, split and join: the timing tools of the editor
// over a subtitle file. Values are read in the file's timing mode: time texts for SubRip, frame
// numbers for MicroDVD. A value the editor would refuse is refused with the editor's message
// (exit status 2) and nothing is written.
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTextStream>

#include "app/cli/commands.h"
#include "app/cli/runner.h"
#include "formats/saving.h"
#include "formats/subtitleload.h"
#include "model/messagetemplates.h"
#include "model/texts.h"
#include "timing/shift.h"

namespace {

using cli::Context;
using tivra::TimingMode;

// The pair's first line is joined to its second line by a space, and the second line is used only
// when it is not empty.
QString PairText(int pair) {
  const QString second = tivra::MessagePairLine2(pair);
  return second.isEmpty() ? tivra::MessagePairLine1(pair) : tivra::MessagePairLine1(pair) + QLatin1Char(' ') + second;
}

// The template is filled in with args, its empty lines are dropped and the rest are joined by
// spaces.
QString TemplateText(int number, const QStringList& args) {
  const tivra::MessageLines m = tivra::BuildMessageLines(number, args);
  QStringList lines{m.line1, m.line2, m.line3};
  lines.removeAll(QString());
  return lines.join(QLatin1Char(' '));
}

// A value of the file's mode: a time text in time mode, a frame number in frame mode, checked as
// the amount boxes check it.
int ReadValue(Context& c, const char* option, qint64* value) {
  // A refused value becomes a usage error such as "--first-start 'x': <message>"; 0 means value
  // holds the parsed amount.
  const QString text = c.Value(option);
  if (const int pair = tivra::CheckShiftAmount(text, c.doc.timingMode(), value))
    return c.UsageError(QStringLiteral("%1 '%2': %3").arg(QLatin1String(option), text, PairText(pair)));
  return 0;
}

int Shift(Context& c) {
  const QString by = c.Value("--by");
  if (by.isEmpty()) return c.UsageError(QStringLiteral("--by AMOUNT is required (+/-hh:mm:ss,mmm or +/-N frames)"));
  // The sign is required and is removed before the amount is checked, so "-00:00:01,000" is parsed
  // as a positive amount and then negated.
  if (by[0] != QLatin1Char('+') && by[0] != QLatin1Char('-'))
    return c.UsageError(QStringLiteral("--by must begin with + or -, not '%1'").arg(by));
  qint64 amount = 0;
  if (const int pair = tivra::CheckShiftAmount(by.mid(1), c.doc.timingMode(), &amount))
    return c.UsageError(QStringLiteral("--by '%1': %2").arg(by, PairText(pair)));
  // An amount of zero is refused with pair 27, as the editor refuses it.
  if (amount == 0) return c.UsageError(PairText(27));
  if (by[0] == QLatin1Char('-')) amount = -amount;
  // With neither --start nor --end, both times move; with only --start, only the start times move;
  // with both flags, both times move.
  const bool start = c.Has("--start") || !c.Has("--end"), end = c.Has("--end") || !c.Has("--start");
  if (c.Has("--up") && c.Has("--down")) return c.UsageError(QStringLiteral("--up and --down exclude each other"));
  if (!c.Has("--row")) {
    if (c.Has("--up") || c.Has("--down") || c.Has("--count"))
      return c.UsageError(QStringLiteral("--up, --down and --count belong to --row N"));
    // Without --row, every row moves: ShiftAll when both times move, otherwise ShiftFromRow
    // starting at row 1, not upwards, with count 0.
    if (start && end) tivra::ShiftAll(c.doc, amount);
    else tivra::ShiftFromRow(c.doc, {1, false, 0, start, end, amount});
  } else {
    // A start row needs a direction, so that the rows to move are known.
    if (!c.Has("--up") && !c.Has("--down")) return c.UsageError(QStringLiteral("--row N needs --up or --down"));
    tivra::RowShift s{0, c.Has("--up"), 0, start, end, amount};
    if (const int status = c.ReadRow("--row", &s.row)) return status;
    if (c.Has("--count")) {
      bool ok = false;
      s.count = c.Value("--count").toInt(&ok);
      // --count must be a whole number of at least 1; "0" and "x" are refused with pair 61.
      if (!ok || s.count < 1) return c.UsageError(PairText(61));
    }
    tivra::ShiftFromRow(c.doc, s);
  }
  // changed is reported whenever the document has rows, and is not compared with the times before
  // the shift.
  c.out.insert(QStringLiteral("changed"), c.doc.rowCount() > 0);
  return 0;
}

int Stretch(Context& c) {
  // Each option that is given overrides its field in st; v is reused for both start values.
  tivra::Stretch st;
  st.keepDurations = c.Has("--keep-durations");
  qint64 v = 0;
  if (c.Has("--first-start")) {
    if (const int status = ReadValue(c, "--first-start", &v)) return status;
    st.firstStart = v;
  }
  if (c.Has("--last-start")) {
    if (const int status = ReadValue(c, "--last-start", &v)) return status;
    st.lastStart = v;
  }
  if (c.Has("--first")) {
    if (const int status = c.ReadRow("--first", &st.first)) return status;
  }
  if (c.Has("--last")) {
    if (const int status = c.ReadRow("--last", &st.last)) return status;
  }
  const tivra::StretchOutcome outcome = tivra::StretchTimes(c.doc, st);
  // An outcome that has a message pair is refused as a usage error; otherwise changed is true only
  // for Done.
  if (const int pair = tivra::StretchMessagePair(outcome)) return c.UsageError(PairText(pair));
  c.out.insert(QStringLiteral("changed"), outcome == tivra::StretchOutcome::Done);
  return 0;
}

int RequireTimeMode(Context& c) {
  // The time-only tools refuse a frame-mode file as a usage error.
  if (c.doc.timingMode() == TimingMode::Time) return 0;
  return c.UsageError(QStringLiteral("works on time values only (a SubRip file), not on frames"));
}

int Round(Context& c) {
  if (const int status = RequireTimeMode(c)) return status;
  c.out.insert(QStringLiteral("changed"), tivra::RoundTimes(c.doc) > 0);
  return 0;
}

int Lengthen(Context& c) {
  const QString to = c.Value("--to");
  tivra::LengthenResult r;
  // Both decimal separators are accepted; 0.5 needs time mode, while 0.75 also runs on frames.
  if (to == QLatin1String("0.5") || to == QLatin1String("0,5")) {
    if (const int status = RequireTimeMode(c)) return status;
    r = tivra::LengthenToHalfSecond(c.doc, &c.messages);
  } else if (to == QLatin1String("0.75") || to == QLatin1String("0,75")) {
    r = tivra::LengthenToThreeQuarters(c.doc, &c.messages);
  } else {
    return c.UsageError(to.isEmpty() ? QStringLiteral("--to 0.5|0.75 is required")
                                     : QStringLiteral("--to must be 0.5 or 0.75, not '%1'").arg(to));
  }
  c.out.insert(QStringLiteral("changed"), r.count > 0);
  c.out.insert(QStringLiteral("heading"), tivra::Tx(r.heading));
  return 0;
}

int Sort(Context& c) {
  if (const int status = RequireTimeMode(c)) return status;
  tivra::SortByStart(c.doc, &c.messages);
  // changed is always reported as true, whether or not the order actually changed.
  c.out.insert(QStringLiteral("changed"), true);
  return 0;
}

// The split refuses row 1 (pair 50) and a row with an empty start or end (pair 31), then names the
// two parts from the absolute path of the file; the source file itself is never written, only the
// two new files are.
int Split(Context& c) {
  int row = 0;
  if (!c.Has("--at")) return c.UsageError(QStringLiteral("--at ROW is required"));
  if (!c.Has("--new-start")) return c.UsageError(QStringLiteral("--new-start T is required"));
  if (const int status = c.ReadRow("--at", &row)) return status;
  qint64 newStart = 0;
  if (const int status = ReadValue(c, "--new-start", &newStart)) return status;
  if (row == 1) return c.UsageError(PairText(50));
  const tivra::Cue& cue = c.doc.cds.Row(row);
  if (cue.Kezdes.isEmpty() || cue.Befejezes.isEmpty()) return c.UsageError(PairText(31));
  c.doc.SubtitleFileName = QFileInfo(c.path).absoluteFilePath();
  const tivra::SplitNames names = tivra::SplitFileNames(c.doc);
  if (names.first.isEmpty()) return c.UsageError(QStringLiteral("the file name is too short to name the two parts"));
  QTextStream err(stderr);
  // Asking nothing: a file in the way is an error and nothing is written.
  const bool firstExists = QFileInfo::exists(names.first), secondExists = QFileInfo::exists(names.second);
  // If both part files exist, template 20 names them both; if only one exists, message 25 names
  // that one; either way the exit status is 4 and nothing is written.
  if (firstExists || secondExists) {
    err << "tivra-cli split: "
        << (firstExists && secondExists ? TemplateText(20, {names.first, names.second})
                                        : tivra::MessageText(25) + QLatin1Char(' ') + (firstExists ? names.first : names.second))
        << "\n";
    return 4;
  }
  const tivra::SplitFiles files = tivra::BuildSplitFiles(c.doc, row, newStart);
  // The first part is written before the second; a failed write stops at once with exit status 4
  // and names that file.
  for (const QString& name : {names.first, names.second}) {
    if (!tivra::WriteFileAtomically(name, name == names.first ? files.first : files.second)) {
      err << "tivra-cli split: " << TemplateText(24, {name}) << "\n";
      return 4;
    }
  }
  c.out.insert(QStringLiteral("files"), QJsonArray{names.first, names.second});
  // The info message names both new files in the order they were written.
  c.messages.ShowMessage(tivra::MessageCaption(3), tivra::MessageKind::Info, 22, {names.first, names.second});
  return 0;
}

int Join(Context& c) {
  // The joined result must go to a separate -o file, and the second subtitle is the first extra
  // file argument.
  if (!c.Has("--second-start")) return c.UsageError(QStringLiteral("--second-start T is required"));
  if (c.output.isEmpty()) return c.UsageError(QStringLiteral("-o OUT is required: the joined subtitle is a new file"));
  qint64 start = 0;
  if (const int status = ReadValue(c, "--second-start", &start)) return status;
  tivra::SubtitleDocument& second = *new tivra::SubtitleDocument;
  second.options = c.doc.options;
  cli::RecordedMessages quiet;
  // The messages from loading the second file are collected in quiet and not shown; an unreadable
  // file exits with 3.
  const tivra::OpenOutcome opened = tivra::OpenSubtitle(second, c.files.value(0), tivra::LoadSettings{}, &quiet, nullptr);
  QTextStream err(stderr);
  if (opened.load.unreadable) {
    err << "tivra-cli join: cannot open " << c.files.value(0) << ": " << opened.load.readError << "\n";
    return 3;
  }
  // Both parts must be read the same way (the same format, the same timing mode); the SubStation
  // forms are refused as the editor's join refuses them.
  const QString code = opened.load.formatCode;
  // Format codes 4, 5 and 6 are the SubStation forms; these, an unknown or fatal load, a format
  // that differs from the first file, or a different timing mode are all refused with pair 54 and
  // exit status 1.
  const bool subStation = code == QLatin1String("4") || code == QLatin1String("5") || code == QLatin1String("6");
  if (code.isEmpty() || opened.load.fatal || code != c.formatCode || subStation ||
      second.timingMode() != c.doc.timingMode()) {
    err << "tivra-cli join: " << PairText(54) << "\n";
    return 1;
  }
  // The row count is taken before the append, so firstRows tells where the second part starts;
  // with 120 rows, the appended rows begin at 121.
  const int first = c.doc.rowCount();
  tivra::AppendJoinedPart(c.doc, second, start);
  c.out.insert(QStringLiteral("firstRows"), first);
  c.out.insert(QStringLiteral("changed"), true);
  return 0;
}

// split declares all three booleans as false and writes only its two new files; join alone passes
// an extra trailing value.
const cli::Command kShift{"shift",
                          {{"--by", "AMOUNT"}, {"--row", "N"}, {"--up", nullptr}, {"--down", nullptr}, {"--count", "N"},
                           {"--start", nullptr}, {"--end", nullptr}},
                          true, true, false, Shift};
const cli::Command kStretch{"stretch",
                            {{"--first-start", "T"}, {"--last-start", "T"}, {"--first", "ROW"}, {"--last", "ROW"},
                             {"--keep-durations", nullptr}},
                            true, true, false, Stretch};
const cli::Command kRound{"round", {}, true, true, false, Round};
const cli::Command kLengthen{"lengthen", {{"--to", "0.5|0.75"}}, true, true, true, Lengthen};
const cli::Command kSort{"sort", {}, true, true, true, Sort};
const cli::Command kSplit{"split", {{"--at", "ROW"}, {"--new-start", "T"}}, false, false, false, Split};
const cli::Command kJoin{"join", {{"--second-start", "T"}}, true, true, false, Join, 1};

}  // namespace

int RunShift(const QStringList& args) { return cli::Run(kShift, args); }
int RunStretch(const QStringList& args) { return cli::Run(kStretch, args); }
int RunRound(const QStringList& args) { return cli::Run(kRound, args); }
int RunLengthen(const QStringList& args) { return cli::Run(kLengthen, args); }
int RunSort(const QStringList& args) { return cli::Run(kSort, args); }
int RunSplit(const QStringList& args) { return cli::Run(kSplit, args); }
int RunJoin(const QStringList& args) { return cli::Run(kJoin, args); }
