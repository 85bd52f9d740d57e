// tivra-cli find, replace and effect: the search tab (one hit from a row, or the list search), the
// replace tab's replace all, and the typewriter and karaoke effects of the grid's pop-up menu, over
// a subtitle file. The refusals the editor shows as messages are usage errors here (exit 2).
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include "app/cli/commands.h"
#include "app/cli/runner.h"
#include "editing/effects.h"
#include "editing/search.h"
#include "model/texts.h"

namespace {

using cli::Context;
using tivra::TextColumn;

// Each field of the rule is true only when its option is present; the rule's defaults apply for
// options a command does not declare.
tivra::MatchRule RuleOf(const Context& c) {
  tivra::MatchRule rule;
  rule.caseSensitive = c.Has("--case");
  rule.wholeWord = c.Has("--whole-word");
  rule.ignoreBreaks = c.Has("--across-breaks");
  rule.atStart = c.Has("--at-start");
  return rule;
}

// position is MatchPosition plus one, so a match at index 0 is reported as position 1; the qint64
// cast gives a JSON number.
QJsonObject Hit(const tivra::SubtitleDocument& doc, int row, const QString& needle, const tivra::MatchRule& rule) {
  const tivra::Cue& cue = doc.cds.Row(row);
  return {{QStringLiteral("row"), row},
          {QStringLiteral("position"), qint64(tivra::MatchPosition(cue.Szoveg, needle, rule)) + 1},
          {QStringLiteral("start"), cue.Kezdes},
          {QStringLiteral("end"), cue.Befejezes},
          {QStringLiteral("text"), cue.Szoveg}};
}

// --all lists every matching row, and without it a single next or previous hit is returned; both
// modes exit with 0 even when nothing is found.
int Find(Context& c) {
  const QString needle = c.Value("--text");
  if (!c.Has("--text")) return c.UsageError(QStringLiteral("--text X is required"));
  const tivra::MatchRule rule = RuleOf(c);
  const bool back = c.Has("--back");
  QJsonArray found;
  if (c.Has("--all")) {
    // The list search always covers every row, so a start row or a direction would be meaningless
    // and is refused.
    if (back || c.Has("--from")) return c.UsageError(QStringLiteral("--all searches every row: no --from or --back"));
    QList<int> rows;
    tivra::ListSearch(c.doc, TextColumn::Main, needle, rule, &rows);
    for (int row : rows) found.append(Hit(c.doc, row, needle, rule));
    c.out.insert(QStringLiteral("heading"), tivra::Tx(tivra::kListSearchHeading));
    tivra::ShowListSearchDone(c.messages);
  } else {
    // The default start lies outside the rows: 0 when searching forward and rowCount()+1 when
    // searching back, so with 10 rows a backward search begins at 10 and no row is skipped.
    int from = back ? c.doc.rowCount() + 1 : 0;
    if (c.Has("--from")) {
      if (const int status = c.ReadRow("--from", &from)) return status;
    }
    // --from is the editor's current row: the search begins after (or before) it.
    const int row = tivra::FindRow(c.doc, TextColumn::Main, needle, rule, from, back);
    // A row of 0 means nothing was found: the message is recorded and found stays an empty array.
    if (row == 0) tivra::ShowNoMoreFound(c.messages, needle);
    if (row) found.append(Hit(c.doc, row, needle, rule));
  }
  // found is always present, as an empty array when there is no hit.
  c.out.insert(QStringLiteral("found"), found);
  return 0;
}

int Replace(Context& c) {
  if (!c.Has("--find") || !c.Has("--with")) return c.UsageError(QStringLiteral("--find X and --with Y are required"));
  const QString find = c.Value("--find"), with = c.Value("--with");
  // A non-zero pair means the editor would refuse this replacement; its message lines, joined by
  // spaces, become the text of the usage error.
  if (const int pair = tivra::ReplaceRefusal(find, with)) {
    tivra::ShowReplaceRefusal(pair, c.messages);
    return c.UsageError(c.messages.lines.join(QLatin1Char(' ')));
  }
  // Only the main text column is searched and replaced.
  const tivra::BatchResult r = tivra::ReplaceAll(c.doc, TextColumn::Main, find, with, RuleOf(c));
  tivra::ShowBatchResult(r, c.messages);
  c.out.insert(QStringLiteral("count"), r.count);
  c.out.insert(QStringLiteral("changed"), r.changed);
  c.out.insert(QStringLiteral("heading"), r.HeadingText());
  return 0;
}

int Effect(Context& c) {
  const bool typewriter = c.Has("--typewriter"), karaoke = c.Has("--karaoke");
  // Exactly one effect is required: giving both, or neither, is refused.
  if (typewriter == karaoke) return c.UsageError(QStringLiteral("give one of --typewriter and --karaoke RRGGBB"));
  int row = 0;
  if (!c.Has("--row")) return c.UsageError(QStringLiteral("--row N is required"));
  if (const int status = c.ReadRow("--row", &row)) return status;
  int written = 0;
  if (typewriter) {
    written = tivra::Typewriter(c.doc, row);
  } else {
    // The colour is uppercased before the check, so "ff00aa" is accepted as "FF00AA", while the
    // error message repeats the text as it was given.
    const QString digits = c.Value("--karaoke").toUpper();
    static const QRegularExpression kHex(QStringLiteral("^[0-9A-F]{6}$"));
    if (!kHex.match(digits).hasMatch())
      return c.UsageError(QStringLiteral("--karaoke needs a colour as six hexadecimal digits RRGGBB, not '%1'").arg(c.Value("--karaoke")));
    written = tivra::Karaoke(c.doc, row, digits);
  }
  // rows is the count the effect returned, and changed is true only when it is above zero.
  c.out.insert(QStringLiteral("rows"), written);
  c.out.insert(QStringLiteral("changed"), written > 0);
  return 0;
}

// Each table lists the command name, then its options with a value placeholder or nullptr for a
// flag, then three booleans and the handler; find declares writes as false, while replace and
// effect declare it true.
const cli::Command kFind{"find",
                         {{"--text", "X"}, {"--whole-word", nullptr}, {"--case", nullptr}, {"--across-breaks", nullptr},
                          {"--from", "ROW"}, {"--back", nullptr}, {"--all", nullptr}},
                         /*writes=*/false, /*cues=*/false, /*list=*/true, Find};
const cli::Command kReplace{"replace",
                            {{"--find", "X"}, {"--with", "Y"}, {"--whole-word", nullptr}, {"--case", nullptr},
                             {"--at-start", nullptr}},
                            /*writes=*/true, /*cues=*/true, /*list=*/true, Replace};
const cli::Command kEffect{"effect", {{"--row", "N"}, {"--typewriter", nullptr}, {"--karaoke", "RRGGBB"}},
                           /*writes=*/true, /*cues=*/true, /*list=*/false, Effect};

}  // namespace

// Each entry point hands its arguments to cli::Run together with its table.
int RunFind(const QStringList& args) { return cli::Run(kFind, args); }
int RunReplace(const QStringList& args) { return cli::Run(kReplace, args); }
int RunEffect(const QStringList& args) { return cli::Run(kEffect, args); }
