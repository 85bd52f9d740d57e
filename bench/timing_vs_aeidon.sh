#!/usr/bin/env bash
# The timing tools on the 100 000-cue subtitle (bench/make_dirty_srt.py): tivra-cli shift,
# stretch, lengthen --to 0.75 and sort (each: load, operation, JSON output, save) against
# python3-aeidon doing the same work (open, shift_positions / transform_positions with the first
# start moved and the last kept / adjust_durations, save; and open of a shuffled file, which
# aeidon sorts while it reads, then save), side by side. Prints the best wall-clock time of BENCH_RUNS runs of each and the ratio to
# aeidon's. Target: each at most one tenth.
set -euo pipefail
default_runs=3
source "$(dirname "$0")/aeidon_common.sh"
# The same cues in a fixed shuffled order, numbered anew, for the sort.
shuffled="$out/shuffled_100k.srt"
[[ -s "$shuffled" ]] || python3 - "$file" "$shuffled" <<'PY'
import random, sys
text = open(sys.argv[1], encoding="utf-8-sig").read().replace("\r\n", "\n")
blocks = [b.split("\n", 1)[1] for b in text.strip("\n").split("\n\n") if "\n" in b]
random.Random(15).shuffle(blocks)
with open(sys.argv[2], "w", encoding="utf-8", newline="\r\n") as f:
    f.write("\n\n".join("%d\n%s" % (i + 1, b) for i, b in enumerate(blocks)) + "\n")
PY


cat >"$out/aeidon_timing.py" <<'PY'
import sys, aeidon
op, path, target = sys.argv[1:4]
project = aeidon.Project()
project.open_main(path, "utf_8")
n = len(project.subtitles)
if op == "shift":
    project.shift_positions(None, -1.5)
elif op == "stretch":
    last = project.subtitles[n - 1].start_seconds
    project.transform_positions(None, (0, 2.0), (n - 1, last))
elif op == "lengthen":
    project.adjust_durations(None, lengthen=True, minimum=0.75)
project.save_main(aeidon.files.new(aeidon.formats.SUBRIP, target, "utf_8"))
PY

echo "file: $(basename "$file") ($(stat -c %s "$file") bytes), best of $runs runs"
status=met
compare() {
  local label=$1 op=$2 input=$3
  shift 3
  local peer t ratio
  peer=$(best /usr/bin/python3 "$out/aeidon_timing.py" "$op" "$input" "$out/aeidon_$op.srt")
  t=$(best "$cli" "$@" "$input" -o "$out/tivra_$op.srt")
  ratio=$(awk -v a="$t" -v b="$peer" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
  printf '  %-44s %6ss   aeidon %6ss   ratio %s\n' "$label" "$t" "$peer" "$ratio"
  awk -v r="$ratio" 'BEGIN{exit !(r>0 && r<=0.1)}' || status=missed
}
last_start=$("$cli" dump "$file" | grep -o '"start": "[^"]*"' | tail -1 | cut -d'"' -f4)
compare "tivra-cli shift --by -00:00:01,500" shift "$file" shift --by -00:00:01,500
compare "tivra-cli stretch --first/--last-start" stretch "$file" stretch --first-start 00:00:02,000 --last-start "$last_start"
compare "tivra-cli lengthen --to 0.75" lengthen "$file" lengthen --to 0.75
compare "tivra-cli sort (shuffled file)" sort "$shuffled" sort
echo "target (each <= 0.1 of aeidon): $status"
