// Runs random tables through the clean-up operations, the sound-word removal, the line breaking,
// the basic-error formatting and the full formatting: the first byte chooses how many operations,
// the threshold and the timing mode, the next bytes the operations in order, the rest are cue
// texts, one per line ("|" and markup included), their lengths deciding the durations. No
// operation may crash or hang, and afterwards the table must still agree with its show/hide list
// and its mark counters, and the line breaking may not turn a cue's times around.
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "editing/basicerrors.h"
#include "editing/fullformat.h"
#include "editing/linebreaking.h"
#include "editing/soundwords.h"
#include "editing/textcleanup.h"
#include "timing/shift.h"

namespace {

using Op = std::function<tivra::BatchResult(tivra::SubtitleDocument&)>;

const QList<Op>& Ops() {
  using namespace tivra;
  static const QList<Op> ops{
      [](SubtitleDocument& d) { return LtoI(d); },
      [](SubtitleDocument& d) { return RemoveAccents(d); },
      [](SubtitleDocument& d) { return LowerCase(d); },
      [](SubtitleDocument& d) { return NoSpaceBeforeMarks(d); },
      [](SubtitleDocument& d) { return SpaceAfterMarks(d); },
      [](SubtitleDocument& d) { return SpaceAfterDash(d); },
      [](SubtitleDocument& d) { return DashProblems(d, TextColumn::Main); },
      [](SubtitleDocument& d) { return DashProblems(d, TextColumn::Second); },
      [](SubtitleDocument& d) { return MusicNoteToStar(d); },
      [](SubtitleDocument& d) { return DeleteDuplicates(d); },
      [](SubtitleDocument& d) { return DeleteStrayBreaks(d); },
      [](SubtitleDocument& d) { return DeleteEmptyCues(d); },
      [](SubtitleDocument& d) { return ClearAllTexts(d); },
      [](SubtitleDocument& d) { return RemoveAllFormatting(d); },
      [](SubtitleDocument& d) { return RemoveSoundWords(d, false); },
      [](SubtitleDocument& d) { return RemoveSoundWords(d, true); },
      [](SubtitleDocument& d) { return AggressiveLineBreak(d); },
      [](SubtitleDocument& d) { return SplitFourLineCues(d); },
      [](SubtitleDocument& d) { return HalveLongLines(d); },
      [](SubtitleDocument& d) { return JoinShortLines(d); },
      [](SubtitleDocument& d) { return FormatBasicErrors(d); },
      [](SubtitleDocument& d) { return FullFormatting(d, {}); },
      [](SubtitleDocument& d) { return FullFormatting(d, {TextColumn::Second, true}); },
  };
  return ops;
}

void Check(const tivra::SubtitleDocument& doc) {
  if (doc.rowCount() > 0 && doc.showHide.Size() != doc.rowCount() + 1) std::abort();
  int longLines = 0, manyLines = 0;
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const tivra::Cue& c = doc.cds.Row(r);
    if (c.betu38 == QLatin1String("t")) ++longLines;
    if (c.sor3 == QLatin1String("t")) ++manyLines;
  }
  if (longLines != doc.longLineCount() || manyLines != doc.manyLineCount()) std::abort();
}

// The line breaking splits cues and divides their times: it never leaves a cue ending before it
// starts in a table that had none. (The full formatting is left out: its overlap repair has rules
// of its own for chains of overlapping cues.)
bool AnyInverted(const tivra::SubtitleDocument& doc) {
  for (int r = 1; r <= doc.rowCount(); ++r) {
    const tivra::Cue& c = doc.cds.Row(r);
    if (tivra::ModeValue(c.Befejezes, doc.timingMode()) < tivra::ModeValue(c.Kezdes, doc.timingMode())) return true;
  }
  return false;
}
constexpr int kFirstLineBreakOp = 16, kLastLineBreakOp = 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t opCount = std::min<size_t>(data[0] % 9, size - 1);
  QList<int> chosen;
  for (size_t i = 0; i < opCount; ++i) chosen << data[1 + i] % Ops().size();
  const QByteArray rest(reinterpret_cast<const char*>(data + 1 + opCount), qsizetype(size - 1 - opCount));
  tivra::SubtitleDocument doc;
  const bool frames = data[0] / 9 % 2 == 1;
  doc.setTimingMode(frames ? tivra::TimingMode::Frame : tivra::TimingMode::Time);
  doc.ChangeThreshold(10 + data[0] / 18 % 30);
  const QList<QByteArray> lines = rest.split('\n');
  int n = 0;
  for (const QByteArray& line : lines) {
    // Two texts per line when it holds a tab: the main and the second.
    const qsizetype tab = line.indexOf('\t');
    const QString text = QString::fromUtf8(tab < 0 ? line : line.left(tab));
    // Equal neighbours share their times so the duplicate rule has something to find.
    const int start = (n / 2) * 5000;
    const int length = 300 + int(line.size()) * 97 % 4500;
    auto value = [frames](int ms) { return frames ? QString::number(ms / 40) : tivra::MsToTimeText(ms); };
    const int row = doc.AppendCue(value(start), value(start + length), text);
    if (tab >= 0) doc.StoreSecondText(row, QString::fromUtf8(line.mid(tab + 1)));
    ++n;
  }
  doc.secondLoaded = true;
  Check(doc);
  for (int op : chosen) {
    const bool inverted = AnyInverted(doc);
    Ops()[op](doc);
    Check(doc);
    if (op >= kFirstLineBreakOp && op <= kLastLineBreakOp && !inverted && AnyInverted(doc)) std::abort();
  }
  return 0;
}
