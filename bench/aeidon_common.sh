# Shared by the benchmarks that run tivra-cli side by side with python3-aeidon on the dirty
# 100 000-cue file: sourced after `set -euo pipefail` with the build folder as $1 and the default
# number of runs in $default_runs. Sets build, root, cli, runs, out and file, and defines best.
build=${1:-build}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
[[ "$build" = /* ]] || build="$root/$build"
cli="$build/bin/tivra-cli"
runs=${BENCH_RUNS:-${default_runs:-5}}
out="$root/bench/out"
mkdir -p "$out"
[[ -x "$cli" ]] || { echo "$cli is not built" >&2; exit 1; }
/usr/bin/python3 -c "import aeidon" 2>/dev/null || { echo "python3-aeidon is not installed" >&2; exit 1; }

file="$out/dirty_100k.srt"
[[ -s "$file" ]] || python3 "$root/bench/make_dirty_srt.py" "$file"

# The best wall-clock time of $runs runs of a command.
best() {
  local best="" wall
  for _ in $(seq "$runs"); do
    /usr/bin/time -o "$out/time.txt" -f "%e" "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
    wall=$(tail -1 "$out/time.txt")
    [[ -z "$best" ]] || awk -v a="$wall" -v b="$best" 'BEGIN{exit !(a<b)}' && best=$wall
  done
  echo "$best"
}
