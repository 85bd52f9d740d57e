// tivra-cli check, repair, list and colours: the quality checks of the editor over a subtitle
// file, with the lists, messages and colours the editor would show.
#include <QJsonArray>
#include <algorithm>
#include <cstdio>

#include "app/cli/commands.h"
#include "app/cli/runner.h"
#include "checks/colouring.h"
#include "checks/overlap.h"
#include "checks/problemlists.h"
#include "model/texts.h"

namespace {

using cli::Context;

// --threshold N: the threshold number, 10 ... 99 as its spin box allows.
int ApplyThreshold(Context& c) {
  // Without --threshold the document keeps its threshold and 0 (success) is returned.
  if (!c.Has("--threshold")) return 0;
  bool ok = false;
  const int n = c.Value("--threshold").toInt(&ok);
  // A failed toInt and values outside 10..99 give the same usage error. For example, "abc", "9"
  // and "100" are all refused, and the nonzero status goes back to the caller.
  if (!ok || n < 10 || n > 99)
    return c.UsageError(QStringLiteral("--threshold must be a whole number from 10 to 99, not '%1'").arg(c.Value("--threshold")));
  // ChangeThreshold is called only for a different value.
  if (n != c.doc.threshold()) c.doc.ChangeThreshold(n);
  return 0;
}

// Turns the flags into OverlapOptions and refuses the combinations the window does not offer. It
// then runs the overlap check with c.messages and records "changed" and "heading" in c.out.
int Check(Context& c) {
  tivra::OverlapOptions o;
  o.repair = c.Has("--repair");
  o.minLength = c.Has("--min-length");
  o.errorsOnly = c.Has("--errors-only");
  o.stats = c.Has("--stats");
  if (c.Has("--step")) {
    const QString step = c.Value("--step");
    if (step != QLatin1String("1") && step != QLatin1String("10"))
      return c.UsageError(QStringLiteral("--step must be 1 or 10, not '%1'").arg(step));
    // Only "1" or "10" get here: "10" sets bigStep and "1" clears it.
    o.bigStep = step == QLatin1String("10");
  }
  // The window offers these only together with the repair, and --errors-only only without it.
  if (!o.repair && (c.Has("--step") || o.minLength))
    return c.UsageError(QStringLiteral("--step and --min-length belong to the repair: add --repair"));
  if (o.repair && o.errorsOnly) return c.UsageError(QStringLiteral("--errors-only counts without repairing: leave out --repair"));
  const tivra::OverlapResult r = tivra::RunOverlapCheck(c.doc, o, &c.messages);
  c.out.insert(QStringLiteral("changed"), r.changed);
  c.out.insert(QStringLiteral("heading"), tivra::Tx(r.heading));
  if (o.stats) {
    // The short-cue statistics are shown into a RecordedMessages rather than printed. Its
    // collected lines become the "stats" array.
    cli::RecordedMessages stats;
    tivra::ShowShortCueStats(r.stats, c.doc.timingMode(), stats);
    c.out.insert(QStringLiteral("stats"), QJsonArray::fromStringList(stats.lines));
  }
  return 0;
}

int Repair(Context& c) {
  const QString name = c.Value("--strategy");
  tivra::RepairStrategy strategy;
  // Every branch either assigns strategy or returns, so strategy is never read unset. An absent
  // --strategy gives an empty name, which gets the "required" message.
  if (name == QLatin1String("end")) strategy = tivra::RepairStrategy::End;
  else if (name == QLatin1String("middle")) strategy = tivra::RepairStrategy::Middle;
  else if (name == QLatin1String("start")) strategy = tivra::RepairStrategy::Start;
  else if (name.isEmpty()) return c.UsageError(QStringLiteral("--strategy end|middle|start is required"));
  else return c.UsageError(QStringLiteral("--strategy must be end, middle or start, not '%1'").arg(name));
  // "changed" is true when at least one overlap was repaired. The heading is the fixed repair
  // heading whatever the count.
  const int count = tivra::RepairOverlaps(c.doc, strategy, &c.messages);
  c.out.insert(QStringLiteral("changed"), count > 0);
  c.out.insert(QStringLiteral("heading"), tivra::Tx(tivra::kOverlapRepairHeading));
  return 0;
}

// --ms 40|50: the reading-time choice (MI40ms / MI50ms); 0 when not given.
int ReadingMs(Context& c, int* ms) {
  *ms = 0;
  // *ms is already 0, so callers see 0 both when --ms is absent and when it is refused.
  if (!c.Has("--ms")) return 0;
  const QString v = c.Value("--ms");
  if (v != QLatin1String("40") && v != QLatin1String("50"))
    return c.UsageError(QStringLiteral("--ms must be 40 or 50, not '%1'").arg(v));
  *ms = v.toInt();
  return 0;
}

int List(Context& c) {
  struct Kind {
    const char* name;
    tivra::ProblemList list;
  };
  static constexpr Kind kKinds[] = {
      {"half", tivra::ProblemList::HalfSecond}, {"short", tivra::ProblemList::Short},
      {"empty", tivra::ProblemList::Empty},     {"lines", tivra::ProblemList::ManyLines},
      {"threshold", tivra::ProblemList::Threshold}, {"reading", tivra::ProblemList::Reading},
      {"oneword", tivra::ProblemList::OneWord},
  };
  const QString name = c.Value("--kind");
  const Kind* kind = nullptr;
  // The loop does not stop at a match. The names are distinct, so at most one entry matches, and
  // the match is exact and case-sensitive.
  for (const Kind& k : kKinds)
    if (name == QLatin1String(k.name)) kind = &k;
  if (!kind) {
    return c.UsageError(name.isEmpty() ? QStringLiteral("--kind is required (short, half, empty, lines, threshold, reading, oneword)")
                                       : QStringLiteral("unknown --kind '%1' (short, half, empty, lines, threshold, reading, oneword)").arg(name));
  }
  int ms = 0;
  // --ms is checked before ApplyThreshold, so a bad --ms returns before the threshold is changed.
  // The threshold is applied before RunProblemList, so the Threshold list uses the new value.
  if (const int status = ReadingMs(c, &ms)) return status;
  if (const int status = ApplyThreshold(c)) return status;
  const tivra::ProblemListResult r = tivra::RunProblemList(c.doc, kind->list, ms, &c.messages);
  c.out.insert(QStringLiteral("heading"), r.headingText);
  return 0;
}

int Colours(Context& c) {
  tivra::ColourSwitches switches;
  // --switch may be repeated. Repeating the same reading value is accepted: "reading40" twice
  // passes, but "reading40" with "reading50" is refused.
  for (const QString& s : c.Values("--switch")) {
    if (s == QLatin1String("38")) switches.overThreshold = true;
    else if (s == QLatin1String("3")) switches.overTwoLines = true;
    else if (s == QLatin1String("58")) switches.shortCues = true;
    else if (s == QLatin1String("reading40") || s == QLatin1String("reading50")) {
      const int ms = s.endsWith(QLatin1String("40")) ? 40 : 50;
      if (switches.readingMs != 0 && switches.readingMs != ms)
        return c.UsageError(QStringLiteral("reading40 and reading50 exclude each other"));
      switches.readingMs = ms;
    } else {
      return c.UsageError(QStringLiteral("unknown --switch '%1' (38, 3, 58, reading40, reading50)").arg(s));
    }
  }
  if (const int status = ApplyThreshold(c)) return status;
  // Read after ApplyThreshold, so the colours use --threshold when it is given and the document's
  // own threshold otherwise.
  switches.threshold = c.doc.threshold();
  struct Column {
    const char* name;
    tivra::ColourColumn column;
  };
  static constexpr Column kColumns[] = {
      {"Sorszam", tivra::ColourColumn::Sorszam},     {"Pause", tivra::ColourColumn::Pause},
      {"Kezdes", tivra::ColourColumn::Kezdes},       {"Befejezes", tivra::ColourColumn::Befejezes},
      {"Duration", tivra::ColourColumn::Duration},   {"Szoveg", tivra::ColourColumn::Szoveg},
      {"Szoveg2", tivra::ColourColumn::Szoveg2},
  };
  // One object per row, written as the output is printed.
  c.streamed.push_back({QStringLiteral("colours"), [&doc = c.doc, switches](cli::json::Out& out, int level) {
                          // The closure holds the document by reference and the switches by copy,
                          // and runs when the output is printed. The document must therefore still
                          // exist then. Array index i starts at 0 while rows start at 1, hence i +
                          // 1.
                          cli::json::AppendArray(out, doc.rowCount(), level, [&](cli::json::Out& o, qsizetype i, int inner) {
                            std::vector<cli::json::Member> cells;
                            for (const Column& k : kColumns) {
                              const std::optional<quint32> colour =
                                  tivra::CellColour(doc, int(i) + 1, k.column, switches);
                              cells.push_back({QLatin1String(k.name), [colour](cli::json::Out& v, int) {
                                                 // An empty optional from CellColour means the cell
                                                 // has no colour, written as JSON null.
                                                 if (!colour) {
                                                   v.text.append("null");
                                                   return;
                                                 }
                                                 char hex[10];
                                                 // The quotes are part of the format. For example,
                                                 // colour 0xFF8000 becomes "#FF8000" with its quotes:
                                                 // nine characters plus the terminator, filling the
                                                 // ten-byte buffer.
                                                 std::snprintf(hex, sizeof hex, "\"#%06X\"", unsigned(*colour));
                                                 v.text.append(hex);
                                               }});
                            }
                            // Members are sorted by key, so each row object lists Befejezes,
                            // Duration, Kezdes, Pause, Sorszam, Szoveg, Szoveg2 in that order, not
                            // the table's order.
                            std::sort(cells.begin(), cells.end(),
                                      [](const auto& a, const auto& b) { return a.key < b.key; });
                            cli::json::AppendObject(o, cells, inner);
                          });
                        }});
  return 0;
}

// The three flags follow the meaning their inline names give. Check and repair set all three, list
// sets only the last, and colours sets none.
const cli::Command kCheck{"check",
                          {{"--repair", nullptr}, {"--step", "1|10"}, {"--min-length", nullptr},
                           {"--errors-only", nullptr}, {"--stats", nullptr}},
                          /*writes=*/true, /*cues=*/true, /*list=*/true, Check};
const cli::Command kRepair{"repair", {{"--strategy", "end|middle|start"}}, true, true, true, Repair};
const cli::Command kList{"list",
                         {{"--kind", "short|half|empty|lines|threshold|reading|oneword"}, {"--threshold", "N"},
                          {"--ms", "40|50"}},
                         false, false, true, List};
// Marked repeatable, so c.Values returns every --switch given, in order.
const cli::Command kColours{"colours",
                            {{"--switch", "38|3|58|reading40|reading50", /*repeatable=*/true}, {"--threshold", "N"}},
                            false, false, false, Colours};

}  // namespace

// The four entry points differ only in the command table they pass to cli::Run together with the
// arguments.
int RunCheck(const QStringList& args) { return cli::Run(kCheck, args); }
int RunRepair(const QStringList& args) { return cli::Run(kRepair, args); }
int RunList(const QStringList& args) { return cli::Run(kList, args); }
int RunColours(const QStringList& args) { return cli::Run(kColours, args); }
