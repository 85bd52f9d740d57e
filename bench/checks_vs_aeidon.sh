#!/usr/bin/env bash
# Checks and lists on a large subtitle with problems: tivra-cli check --repair --min-length and
# every list kind against python3-aeidon opening the same file and walking it for overlaps, side
# by side. The file (bench/make_dirty_srt.py) has 100 000 cues with overlaps, touching cues,
# short, empty, long, three-line and too fast cues at fixed intervals. Prints the best wall-clock
# time of BENCH_RUNS runs of each and the ratio to aeidon's. Target: each at most one tenth.
set -euo pipefail
default_runs=5
source "$(dirname "$0")/aeidon_common.sh"

cat >"$out/aeidon_overlaps.py" <<'PY'
import sys, aeidon
project = aeidon.Project()
project.open_main(sys.argv[1], "utf_8")
subs = project.subtitles
overlaps = sum(1 for i in range(1, len(subs)) if subs[i].start_seconds < subs[i - 1].end_seconds)
print(len(subs), overlaps)
PY

peer=$(best /usr/bin/python3 "$out/aeidon_overlaps.py" "$file")
echo "file: $(basename "$file") ($(stat -c %s "$file") bytes), best of $runs runs"
printf '  %-52s %6ss\n' "python3-aeidon: open and walk for overlaps" "$peer"
status=met
run() {
  local label=$1
  shift
  local t ratio
  t=$(best "$cli" "$@" "$file")
  ratio=$(awk -v a="$t" -v b="$peer" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
  printf '  %-52s %6ss  ratio %s\n' "$label" "$t" "$ratio"
  awk -v r="$ratio" 'BEGIN{exit !(r>0 && r<=0.1)}' || status=missed
}
run "tivra-cli check --repair --min-length" check --repair --min-length
for kind in short half empty lines threshold reading oneword; do
  run "tivra-cli list --kind $kind" list --kind "$kind"
done
echo "target (each <= 0.1 of aeidon): $status"
