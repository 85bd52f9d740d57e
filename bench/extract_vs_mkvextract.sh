#!/usr/bin/env bash
# Exporting the subtitle track of a Matroska file that holds the 100 000-cue subtitle of the load
# benchmark: tivra-cli extract (mkvmerge -J for the track id, mkvextract through the console
# runner, the file moved into place) and the same with --load (then read through the editor's
# load path, as "load when done" does), against mkvextract alone on the same file, side by side.
# Prints the best wall-clock and CPU time (children included) of BENCH_RUNS rounds, then the ratios.
# Target: the export with the load at most 1.1 times mkvextract alone.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
[[ "$build" = /* ]] || build="$root/$build"
cli="$build/bin/tivra-cli"
runs=${BENCH_RUNS:-5}
out="$root/bench/out"
mkdir -p "$out"
for tool in mkvmerge mkvextract; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
[[ -x "$cli" ]] || { echo "$cli is not built" >&2; exit 1; }

srt="$out/load_100k.srt"
[[ -s "$srt" ]] || python3 "$root/bench/make_large_srt.py" "$srt" "$out/load_100k_bom.srt"
mkv="$out/extract_100k.mkv"
[[ -s "$mkv" && "$mkv" -nt "$srt" ]] || mkvmerge -q -o "$mkv" --language 0:hun "$srt"
dest="$out/extract"
mkdir -p "$dest"

# One timed run: prints "wall cpu" (cpu = user+sys of the process and its children).
once() {
  rm -f "$dest"/*
  /usr/bin/time -o "$out/time.txt" -f "%e %U %S" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
  awk '{printf "%s %.2f\n", $1, $2 + $3}' <(tail -1 "$out/time.txt")
}
min() { awk -v a="$1" -v b="$2" 'BEGIN{print (b == "" || a < b) ? a : b}'; }

# The three are run in turn in every round, so that the load of a shared machine falls on all of
# them alike; each keeps its best wall-clock and its best CPU time.
mw="" mc="" tw="" tc="" lw="" lc=""
for _ in $(seq "$runs"); do
  read -r w c <<<"$(once mkvextract --ui-language en_US tracks "$mkv" "0:$dest/alone.srt")"
  mw=$(min "$w" "$mw"); mc=$(min "$c" "$mc")
  read -r w c <<<"$(once "$cli" extract "$mkv" --track '1#S_TEXT/UTF8#hun' --out-dir "$dest")"
  tw=$(min "$w" "$tw"); tc=$(min "$c" "$tc")
  read -r w c <<<"$(once "$cli" extract "$mkv" --track '1#S_TEXT/UTF8#hun' --out-dir "$dest" --load)"
  lw=$(min "$w" "$lw"); lc=$(min "$c" "$lc")
done
echo "file: $(basename "$mkv") ($(stat -c %s "$mkv") bytes, 100000 cues), best of $runs runs"
printf '  %-40s wall %6ss  cpu %6ss\n' "mkvextract alone" "$mw" "$mc"
printf '  %-40s wall %6ss  cpu %6ss\n' "tivra-cli extract (runner)" "$tw" "$tc"
printf '  %-40s wall %6ss  cpu %6ss\n' "tivra-cli extract --load (runner + load)" "$lw" "$lc"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.3f", (b>0)?a/b:0}'; }
echo "  ratio runner/mkvextract:        wall $(ratio "$tw" "$mw")  cpu $(ratio "$tc" "$mc")"
rw=$(ratio "$lw" "$mw")
echo "  ratio runner+load/mkvextract:   wall $rw  cpu $(ratio "$lc" "$mc")  (target: wall <= 1.1)"
echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# On a shared machine wall-clock time follows the neighbours' load; instruction counts do not.
# BENCH_CALLGRIND=1 also counts the instructions of both ways under callgrind (children
# included: mkvmerge -J, mkvextract and tivra-cli's own share with the load). Takes minutes.
if [[ "${BENCH_CALLGRIND:-0}" = 1 ]] && command -v valgrind >/dev/null; then
  cg="$out/callgrind"
  rm -rf "$cg"; mkdir -p "$cg"
  instructions() { awk '/^summary:/ {s += $2} END {printf "%.0f", s}' "$@"; }
  rm -f "$dest"/*
  valgrind -q --tool=callgrind --callgrind-out-file="$cg/alone.%p" \
    mkvextract --ui-language en_US tracks "$mkv" "0:$dest/alone.srt" >/dev/null 2>&1
  rm -f "$dest"/*
  valgrind -q --tool=callgrind --trace-children=yes --callgrind-out-file="$cg/tivra.%p" \
    "$cli" extract "$mkv" --track '1#S_TEXT/UTF8#hun' --out-dir "$dest" --load >/dev/null 2>&1
  ia=$(instructions "$cg"/alone.*)
  it=$(instructions "$cg"/tivra.*)
  echo "  instructions: mkvextract alone $ia, tivra-cli extract --load $it (all processes), ratio $(ratio "$it" "$ia")"
fi
rm -f "$dest"/*
if awk -v w="$rw" 'BEGIN{exit !(w>0 && w<=1.1)}'; then echo "target met"; else echo "target missed"; exit 1; fi
