/*
 * Runs the text passes one after another on the same document, then the overlap repair twice and
 * the lengthening. Each text pass's LBhiba is gathered into one list that replaces the document's
 * problems. Undo is cleared at the end, so the run cannot be taken back step by step.
 */
#include "editing/fullformat.h"

#include "editing/basicerrors.h"
#include "editing/linebreaking.h"
#include "editing/soundwords.h"
#include "editing/textcleanup.h"
#include "timing/shift.h"

namespace tivra {

namespace {

constexpr int kHeading = 105;  // "Teljes formázás"

}  // namespace

BatchResult FullFormatting(SubtitleDocument& doc, const FullFormatOptions& options, Progress* progress) {
  QStringList collected;
  bool changed = false;
  // Each step replaces the problem list with its own log; the logs are gathered in order.
  auto step = [&](const BatchResult& r) {
    changed = changed || r.changed;
    collected << doc.LBhiba;
  };
  step(SpaceAfterMarks(doc, progress));
  step(RemoveSoundWords(doc, /*extra=*/false, /*withMessages=*/false, progress));
  step(FormatBasicErrors(doc, progress));
  step(DashProblems(doc, options.dashColumn, progress));
  step(AggressiveLineBreak(doc, progress));
  step(JoinShortLines(doc, progress));
  step(DashProblems(doc, options.dashColumn, progress));
  OverlapOptions overlap;
  overlap.repair = true;
  overlap.minLength = true;
  overlap.bigStep = options.bigStep;
  // The check stands left of || so it runs on both passes even once changed is already true.
  for (int pass = 0; pass < 2; ++pass) changed = RunOverlapCheck(doc, overlap, nullptr, progress).changed || changed;
  const LengthenResult lengthened = LengthenToThreeQuarters(doc, nullptr, progress);
  changed = changed || lengthened.count > 0;
  // LBhiba is gathered once more only after the lengthening, so the two overlap passes are not
  // gathered on their own.
  collected << doc.LBhiba;
  doc.SetProblems(std::move(collected));
  if (changed) doc.SetSaveEnabled(true);
  doc.ClearUndo();
  doc.RebuildShowHideList();
  BatchResult r;
  r.changed = changed;
  r.heading = kHeading;
  r.showList = !doc.LBhiba.isEmpty();
  return r;
}

}  // namespace tivra
