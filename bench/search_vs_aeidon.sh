#!/usr/bin/env bash
# Replace all and the typewriter effect on the 100 000-cue subtitle (bench/make_dirty_srt.py)
# against python3-aeidon doing the same work, load and save included on both sides:
#  - `tivra-cli replace --find alma --with "körte alma" -o OUT` (tens of thousands of hits, and a
#    replacement that holds the searched word) against aeidon's replace_all of the same strings;
#  - `tivra-cli effect --row 50000 --typewriter -o OUT` (one cue a letter, some thirty rows
#    inserted in the middle of the table) against aeidon inserting the same cues at that place.
# Prints the best wall-clock time of BENCH_RUNS runs of each and the ratio to aeidon's, and checks
# that both sides wrote the same cues. Target: each at most one tenth.
set -euo pipefail
default_runs=5
source "$(dirname "$0")/aeidon_common.sh"

cat >"$out/aeidon_search.py" <<'PY'
import sys, aeidon
op, src, dst = sys.argv[1:4]
project = aeidon.Project()
project.open_main(src, "utf_8")
main = aeidon.documents.MAIN
if op == "replace":
    project.set_search_target(None, [main], wrap=False)
    project.set_search_string("alma")
    project.set_search_replacement("körte alma")
    project.replace_all()
elif op == "effect":
    # The typewriter's cues for row 50 000: one a letter (markup-free text), the time shared
    # evenly, the last ending at the cue's end.
    index = 49999
    cue = project.subtitles[index]
    text = cue.main_text
    letters = [i for i, c in enumerate(text) if c != "\n"]
    start, end = cue.start_seconds, cue.end_seconds
    total = round((end - start) * 1000)
    step = total // len(letters) / 1000
    new = []
    for k, at in enumerate(letters):
        s = cue.copy() if k else cue
        s.start = start + k * step
        s.end = end if k == len(letters) - 1 else start + (k + 1) * step
        s.main_text = text if k == len(letters) - 1 else text[:at + 1]
        if k:
            new.append(s)
    project.insert_subtitles(list(range(index + 1, index + 1 + len(new))), new)
project.save_main(aeidon.files.new(aeidon.formats.SUBRIP, dst, "utf_8"))
PY

echo "file: $(basename "$file") ($(stat -c %s "$file") bytes), best of $runs runs"
status=met
compare() {
  local label=$1 op=$2
  shift 2
  local peer t ratio
  peer=$(best /usr/bin/python3 "$out/aeidon_search.py" "$op" "$file" "$out/aeidon_$op.srt")
  t=$(best "$cli" "$@" -o "$out/tivra_$op.srt")
  ratio=$(awk -v a="$t" -v b="$peer" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
  printf '  %-44s %6ss   aeidon %6ss   ratio %s\n' "$label" "$t" "$peer" "$ratio"
  awk -v r="$ratio" 'BEGIN{exit !(r>0 && r<=0.1)}' || status=missed
  # Both wrote the same cues (line ends and the byte-order mark aside).
  same() { tr -d '\r' <"$1" | sed -e '1s/^\xEF\xBB\xBF//' -e '$a\'; }
  if ! cmp -s <(same "$out/tivra_$op.srt") <(same "$out/aeidon_$op.srt"); then
    echo "    the two outputs differ: diff $out/tivra_$op.srt $out/aeidon_$op.srt" >&2
    status=missed
  fi
}
hits=$("$cli" replace "$file" --find alma --with "körte alma" --case | grep -o '"count": [0-9]*')
rows=$("$cli" effect "$file" --row 50000 --typewriter | grep -o '"rows": [0-9]*')
echo "replace: ${hits#*: } replacements; effect: ${rows#*: } rows"
compare "tivra-cli replace alma -> \"körte alma\"" replace replace "$file" --find alma --with "körte alma" --case
compare "tivra-cli effect --row 50000 --typewriter" effect effect "$file" --row 50000 --typewriter
echo "target (each <= 0.1 of aeidon): $status"
