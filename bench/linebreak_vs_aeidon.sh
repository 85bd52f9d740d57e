#!/usr/bin/env bash
# Line breaking and formatting on a large subtitle with problems: `tivra-cli fix --op break`,
# `--op basic-errors` and `--op full-format` with -o OUT (load, operation, save) against
# python3-aeidon doing the nearest work (open, the operation, save): break_lines at 37 characters
# and two lines, correct_common_errors, and for the full formatting the sum of the steps it
# resembles run in one script (hearing-impaired removal, common errors, line breaking, duration
# adjustment). The file (bench/make_dirty_srt.py) has 100 000 cues. Prints the best wall-clock
# time of BENCH_RUNS runs of each and the ratio to aeidon's. Target: each at most one tenth.
set -euo pipefail
default_runs=3
source "$(dirname "$0")/aeidon_common.sh"

cat >"$out/aeidon_linebreak.py" <<'PY'
import sys, aeidon
op, src, dst = sys.argv[1:4]
project = aeidon.Project()
project.open_main(src, "utf_8")
main = aeidon.documents.MAIN
def patterns(kind):
    return aeidon.PatternManager(kind).get_patterns("Latn", "en")
def hearing_impaired():
    project.remove_hearing_impaired(None, main, patterns("hearing-impaired"))
def common_errors():
    project.correct_common_errors(None, main, patterns("common-error"))
def break_lines():
    project.break_lines(None, main, patterns("line-break"), len, 37, 2)
def durations():
    project.adjust_durations(None, lengthen=True, minimum=0.75, gap=0.001)
steps = {"break": [break_lines], "basic-errors": [common_errors],
         "full-format": [hearing_impaired, common_errors, break_lines, durations]}[op]
for step in steps:
    step()
project.save_main(aeidon.files.new(aeidon.formats.SUBRIP, dst, "utf_8"))
PY

echo "file: $(basename "$file") ($(stat -c %s "$file") bytes), best of $runs runs"
status=met
for op in break basic-errors full-format; do
  peer=$(best /usr/bin/python3 "$out/aeidon_linebreak.py" "$op" "$file" "$out/aeidon_$op.srt")
  t=$(best "$cli" fix "$file" --op "$op" --threshold 37 -o "$out/tivra_$op.srt")
  ratio=$(awk -v a="$t" -v b="$peer" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
  printf '  %-24s aeidon %6ss  tivra-cli fix %6ss  ratio %s\n' "$op" "$peer" "$t" "$ratio"
  awk -v r="$ratio" 'BEGIN{exit !(r>0 && r<=0.1)}' || status=missed
done
echo "target (each <= 0.1 of aeidon): $status"
