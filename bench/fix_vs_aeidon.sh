#!/usr/bin/env bash
# Text clean-up on a large subtitle with problems: each `tivra-cli fix --op NAME -o OUT` (load,
# operation, save) against python3-aeidon doing the same work (open, the operation, save): the
# hearing-impaired removal, the case change and the removal of duplicated and of empty cues.
# The file (bench/make_dirty_srt.py) has 100 000 cues. Prints the best wall-clock time of
# BENCH_RUNS runs of each and the ratio to aeidon's. Target: each at most one tenth. The last line
# runs every clean-up operation in one command (no peer): it shows the chain stays linear.
set -euo pipefail
default_runs=5
source "$(dirname "$0")/aeidon_common.sh"

cat >"$out/aeidon_fix.py" <<'PY'
import sys, aeidon
op, src, dst = sys.argv[1:4]
project = aeidon.Project()
project.open_main(src, "utf_8")
subs = project.subtitles
main = aeidon.documents.MAIN
if op == "sound-words":
    patterns = aeidon.PatternManager("hearing-impaired").get_patterns("Latn", "en")
    project.remove_hearing_impaired(range(len(subs)), main, patterns)
elif op == "lower":
    project.change_case(range(len(subs)), main, "lower")
elif op == "duplicates":
    gone = [i for i in range(1, len(subs))
            if subs[i].start == subs[i - 1].start and subs[i].end == subs[i - 1].end
            and subs[i].main_text == subs[i - 1].main_text]
    project.remove_subtitles(gone)
elif op == "empty":
    project.remove_subtitles([i for i, s in enumerate(subs) if not s.main_text])
project.save_main(aeidon.files.new(aeidon.formats.SUBRIP, dst, "utf_8"))
PY

echo "file: $(basename "$file") ($(stat -c %s "$file") bytes), best of $runs runs"
status=met
for op in sound-words lower duplicates empty; do
  peer=$(best /usr/bin/python3 "$out/aeidon_fix.py" "$op" "$file" "$out/aeidon_$op.srt")
  t=$(best "$cli" fix "$file" --op "$op" -o "$out/tivra_$op.srt")
  ratio=$(awk -v a="$t" -v b="$peer" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
  printf '  %-24s aeidon %6ss  tivra-cli fix %6ss  ratio %s\n' "$op" "$peer" "$t" "$ratio"
  awk -v r="$ratio" 'BEGIN{exit !(r>0 && r<=0.1)}' || status=missed
done
all=()
for op in l-to-I remove-accents lower no-space-before-marks space-after-marks space-after-dash dash-problems \
  music-note duplicates stray-breaks empty remove-formatting sound-words sound-words-extra; do
  all+=(--op "$op")
done
t=$(best "$cli" fix "$file" "${all[@]}" -o "$out/tivra_all.srt")
printf '  %-24s %31s %6ss\n' "every operation, chained" "" "$t"
echo "target (each <= 0.1 of aeidon): $status"
