// tivra-cli fix: the clean-up operations of the Műveletek menu and the sound-word removal, run in
// the order given over a subtitle file, with the list and messages the editor would show.
#include <QJsonArray>

#include "app/cli/commands.h"
#include "app/cli/runner.h"
#include "editing/soundwords.h"
#include "editing/textcleanup.h"

namespace {

using cli::Context;

struct FixOperation {
  const char* name;
  std::function<tivra::BatchResult(tivra::SubtitleDocument&)> run;
};

const std::vector<FixOperation>& FixOperations() {
  using namespace tivra;
  static const std::vector<FixOperation> ops{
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
  };
  return ops;
}

QString FixNames() {
  QStringList names;
  for (const FixOperation& op : FixOperations()) names << QLatin1String(op.name);
  return names.join(QStringLiteral(", "));
}

int Fix(Context& c) {
  const QStringList names = c.Values("--op");
  if (names.isEmpty()) return c.UsageError(QStringLiteral("--op NAME is required (%1)").arg(FixNames()));
  std::vector<const FixOperation*> chosen;
  for (const QString& name : names) {
    const FixOperation* found = nullptr;
    for (const FixOperation& op : FixOperations())
      if (name == QLatin1String(op.name)) found = &op;
    if (!found) return c.UsageError(QStringLiteral("unknown --op '%1' (%2)").arg(name, FixNames()));
    chosen.push_back(found);
  }
  // Each operation starts its own list, as in the editor; the list printed is the last one, the
  // messages are those of every operation in turn.
  bool changed = false;
  QJsonArray headings;
  for (const FixOperation* op : chosen) {
    const tivra::BatchResult r = op->run(c.doc);
    changed = changed || r.changed;
    headings.append(r.HeadingText());
    tivra::ShowBatchResult(r, c.messages);
  }
  c.out.insert(QStringLiteral("changed"), changed);
  c.out.insert(QStringLiteral("headings"), headings);
  return 0;
}

const cli::Command kFix{"fix", {{"--op", "NAME", /*repeatable=*/true}}, /*writes=*/true, /*cues=*/true,
                        /*list=*/true, Fix};

}  // namespace

int RunFix(const QStringList& args) { return cli::Run(kFix, args); }
QString FixOperationNames() { return FixNames(); }
