#!/usr/bin/env bash
# A translation beside its subtitle: `tivra-cli dump FILE --second SECOND` (both files read, the
# second one's texts put on the rows by order, every cue with its "text2" printed as JSON) against
# python3-aeidon doing the same work (open_main, open_translation by number, the cues with both
# texts written as JSON). Both files have 100 000 cues: the dirty file of the other benchmarks
# (bench/make_dirty_srt.py) and the large file (bench/make_large_srt.py) as its translation.
# Prints the best wall-clock time of BENCH_RUNS runs of each and the ratio. Target: at most one
# tenth.
set -euo pipefail
default_runs=5
source "$(dirname "$0")/aeidon_common.sh"

second="$out/large_100k.srt"
[[ -s "$second" ]] || python3 "$root/bench/make_large_srt.py" "$second" "$out/large_100k_bom.srt"

cat >"$out/aeidon_translation.py" <<'PY'
import json, sys, aeidon
project = aeidon.Project()
project.open_main(sys.argv[1], "utf_8")
project.open_translation(sys.argv[2], "utf_8", aeidon.align_methods.NUMBER)
cues = [{"end": s.end, "start": s.start, "text": s.main_text, "text2": s.tran_text}
        for s in project.subtitles]
json.dump({"cues": cues, "rows": len(cues)}, sys.stdout, ensure_ascii=False, indent=4, sort_keys=True)
PY

# Both sides must agree on what they read before their times mean anything.
rows=$(/usr/bin/python3 "$out/aeidon_translation.py" "$file" "$second" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(len(d["cues"]), sum(1 for c in d["cues"] if c["text2"]))')
mine=$("$cli" dump "$file" --second "$second" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(len(d["cues"]), sum(1 for c in d["cues"] if c["text2"]))')
[[ "$rows" == "$mine" ]] || { echo "aeidon read $rows (cues, translated), tivra-cli $mine" >&2; exit 1; }

echo "files: $(basename "$file") + $(basename "$second") ($rows cues, translated), best of $runs runs"
peer=$(best /usr/bin/python3 "$out/aeidon_translation.py" "$file" "$second")
t=$(best "$cli" dump "$file" --second "$second")
ratio=$(awk -v a="$t" -v b="$peer" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
printf '  %-24s aeidon %6ss  tivra-cli %6ss  ratio %s\n' "dump --second" "$peer" "$t" "$ratio"
status=met
awk -v r="$ratio" 'BEGIN{exit !(r>0 && r<=0.1)}' || status=missed
echo "target (<= 0.1 of aeidon): $status"
