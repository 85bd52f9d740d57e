// tivra-cli fix: the clean-up operations of the Műveletek menu, the sound-word removal, the line
// breaking and the full formatting, run in the order given over a subtitle file, with the list and
// messages the editor would show.
#include <QJsonArray>

#include "app/cli/commands.h"
#include "app/cli/runner.h"
#include "editing/basicerrors.h"
#include "editing/fullformat.h"
#include "editing/linebreaking.h"
#include "editing/soundwords.h"
#include "editing/textcleanup.h"

namespace {

using cli::Context;

// What the full formatting takes from the editor's other controls, given as flags here.
struct FixSettings {
  // Default-constructed unless --step or --dash-second is given; only the full-format entry reads
  // it, every other operation ignores the settings.
  tivra::FullFormatOptions full;
};

// One entry per accepted --op name; every entry takes the settings, even when it ignores them, so
// one table and one call serve all of them.
struct FixOperation {
  const char* name;
  std::function<tivra::BatchResult(tivra::SubtitleDocument&, const FixSettings&)> run;
};

// Wraps a one-argument operation into FixOperation's two-argument signature by dropping the
// settings; f is captured by value, here a function pointer.
template <typename F>
auto Plain(F f) {
  return [f](tivra::SubtitleDocument& d, const FixSettings&) { return f(d); };
}

// Built once through function-local statics, and the reference stays valid for the rest of the
// run; the order here is the one FixNames lists, while the run order follows the --op flags.
const std::vector<FixOperation>& FixOperations() {
  using namespace tivra;
  // Each lambda below captures nothing, so it converts to the plain function pointer this struct
  // holds.
  struct Simple {
    const char* name;
    BatchResult (*run)(SubtitleDocument&);
  };
  static const Simple ops[] = {
      {"l-to-I", [](SubtitleDocument& d) { return LtoI(d); }},
      {"remove-accents", [](SubtitleDocument& d) { return RemoveAccents(d); }},
      {"lower", [](SubtitleDocument& d) { return LowerCase(d); }},
      {"no-space-before-marks", [](SubtitleDocument& d) { return NoSpaceBeforeMarks(d); }},
      {"space-after-marks", [](SubtitleDocument& d) { return SpaceAfterMarks(d); }},
      {"space-after-dash", [](SubtitleDocument& d) { return SpaceAfterDash(d); }},
      {"dash-problems", [](SubtitleDocument& d) { return DashProblems(d, TextColumn::Main); }},
      {"dash-problems-second", [](SubtitleDocument& d) { return DashProblems(d, TextColumn::Second); }},
      {"music-note", [](SubtitleDocument& d) { return MusicNoteToStar(d); }},
      {"duplicates", [](SubtitleDocument& d) { return DeleteDuplicates(d); }},
      {"stray-breaks", [](SubtitleDocument& d) { return DeleteStrayBreaks(d); }},
      {"empty", [](SubtitleDocument& d) { return DeleteEmptyCues(d); }},
      {"clear-texts", [](SubtitleDocument& d) { return ClearAllTexts(d); }},
      {"remove-formatting", [](SubtitleDocument& d) { return RemoveAllFormatting(d); }},
      {"sound-words", [](SubtitleDocument& d) { return RemoveSoundWords(d, false); }},
      {"sound-words-extra", [](SubtitleDocument& d) { return RemoveSoundWords(d, true); }},
      {"break", [](SubtitleDocument& d) { return AggressiveLineBreak(d); }},
      {"split4", [](SubtitleDocument& d) { return SplitFourLineCues(d); }},
      {"halve", [](SubtitleDocument& d) { return HalveLongLines(d); }},
      {"join-short", [](SubtitleDocument& d) { return JoinShortLines(d); }},
      {"basic-errors", [](SubtitleDocument& d) { return FormatBasicErrors(d); }},
  };
  // An immediately invoked lambda fills the table once; full-format is added on its own because it
  // is the only entry that needs the settings.
  static const std::vector<FixOperation> all = [] {
    std::vector<FixOperation> v;
    for (const auto& [name, run] : ops) v.push_back({name, Plain(run)});
    v.push_back({"full-format", [](SubtitleDocument& d, const FixSettings& s) { return FullFormatting(d, s.full); }});
    return v;
  }();
  return all;
}

// Comma-separated list of every accepted name, shown in usage errors and returned by
// FixOperationNames.
QString FixNames() {
  QStringList names;
  for (const FixOperation& op : FixOperations()) names << QLatin1String(op.name);
  return names.join(QStringLiteral(", "));
}

// Every --op name and every value is checked before any operation runs, so a usage error leaves
// the document as it was loaded.
int Fix(Context& c) {
  const QStringList names = c.Values("--op");
  if (names.isEmpty()) return c.UsageError(QStringLiteral("--op NAME is required (%1)").arg(FixNames()));
  std::vector<const FixOperation*> chosen;
  for (const QString& name : names) {
    const FixOperation* found = nullptr;
    // Exact, case-sensitive match; a name given twice is chosen twice and its operation runs
    // twice.
    for (const FixOperation& op : FixOperations())
      if (name == QLatin1String(op.name)) found = &op;
    if (!found) return c.UsageError(QStringLiteral("unknown --op '%1' (%2)").arg(name, FixNames()));
    chosen.push_back(found);
  }
  if (c.Has("--threshold")) {
    bool ok = false;
    const int t = c.Value("--threshold").toInt(&ok);
    // Bounds are inclusive: 10 and 99 pass, while 9, 100 or "abc" are rejected.
    if (!ok || t < 10 || t > 99)
      return c.UsageError(QStringLiteral("--threshold must be a number from 10 to 99, not '%1'").arg(c.Value("--threshold")));
    // Applied before the operations, so every chosen operation works with the new threshold.
    c.doc.ChangeThreshold(t);
  }
  FixSettings settings;
  if (c.Has("--step")) {
    const QString step = c.Value("--step");
    // Only the exact texts "1" and "10" are accepted; "01" or "10.0" are rejected.
    if (step != QLatin1String("1") && step != QLatin1String("10"))
      return c.UsageError(QStringLiteral("--step must be 1 or 10, not '%1'").arg(step));
    settings.full.bigStep = step == QLatin1String("10");
  }
  if (c.Has("--dash-second")) settings.full.dashColumn = tivra::TextColumn::Second;
  // Each operation starts its own list, as in the editor; the list printed is the last one, the
  // messages are those of every operation in turn.
  bool changed = false;
  // One heading per chosen operation, in the order they ran.
  QJsonArray headings;
  for (const FixOperation* op : chosen) {
    // Each operation works on the document as the previous one left it, so "--op duplicates --op
    // empty" deletes empty cues only after the duplicates are gone.
    const tivra::BatchResult r = op->run(c.doc, settings);
    // True when at least one operation reported a change.
    changed = changed || r.changed;
    headings.append(r.HeadingText());
    tivra::ShowBatchResult(r, c.messages);
  }
  // Both keys go into the command's JSON object; the exit status stays 0 even when nothing
  // changed.
  c.out.insert(QStringLiteral("changed"), changed);
  c.out.insert(QStringLiteral("headings"), headings);
  return 0;
}

// --op may be given many times, and --dash-second takes no value, shown by its nullptr.
const cli::Command kFix{"fix",
                        {{"--op", "NAME", /*repeatable=*/true},
                         {"--threshold", "N"},
                         {"--step", "1|10"},
                         {"--dash-second", nullptr}},
                        /*writes=*/true, /*cues=*/true,
                        /*list=*/true, Fix};

}  // namespace

int RunFix(const QStringList& args) { return cli::Run(kFix, args); }
// Exposes the same list outside this file, so other output names the operations exactly as Fix
// accepts them.
QString FixOperationNames() { return FixNames(); }
