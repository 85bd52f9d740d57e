#!/usr/bin/env bash
# Loading a large SubRip file: tivra-cli info against ffmpeg reading the same file, side by side.
# Generates a 100 000-cue UTF-8 file (two-line cues, every fifth in italics, Hungarian letters,
# about 9.5 MB), once with and once without a byte-order mark, and prints for each tool the best
# wall-clock and CPU time of BENCH_RUNS runs and the peak memory, then the ratios.
# Target: tivra at most one fifth of ffmpeg's time, and less peak memory.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
[[ "$build" = /* ]] || build="$root/$build"
cli="$build/bin/tivra-cli"
runs=${BENCH_RUNS:-5}
out="$root/bench/out"
mkdir -p "$out"
command -v ffmpeg >/dev/null || { echo "ffmpeg is not installed" >&2; exit 1; }
[[ -x "$cli" ]] || { echo "$cli is not built" >&2; exit 1; }

plain="$out/load_100k.srt"
bom="$out/load_100k_bom.srt"
if [[ ! -s "$plain" || ! -s "$bom" ]]; then
  python3 "$root/bench/make_large_srt.py" "$plain" "$bom"
fi

# best wall seconds, best cpu seconds (user+sys), peak KB over the runs
measure() {
  local best_wall="" best_cpu="" peak=0 line wall user sys kb
  for _ in $(seq "$runs"); do
    /usr/bin/time -o "$out/time.txt" -f "%e %U %S %M" "$@" >/dev/null 2>&1 || true
    read -r wall user sys kb < <(tail -1 "$out/time.txt")
    local cpu
    cpu=$(awk -v u="$user" -v s="$sys" 'BEGIN{printf "%.2f", u+s}')
    [[ -z "$best_wall" ]] || awk -v a="$wall" -v b="$best_wall" 'BEGIN{exit !(a<b)}' && best_wall=$wall
    [[ -z "$best_cpu" ]] || awk -v a="$cpu" -v b="$best_cpu" 'BEGIN{exit !(a<b)}' && best_cpu=$cpu
    (( kb > peak )) && peak=$kb
  done
  echo "$best_wall $best_cpu $peak"
}

status=met
for file in "$bom" "$plain"; do
  size=$(stat -c %s "$file")
  rows=$("$cli" info "$file" | sed -n 's/.*"rows": \([0-9]*\).*/\1/p')
  read -r tw tc tm <<<"$(measure "$cli" info "$file")"
  read -r fw fc fm <<<"$(measure ffmpeg -v error -nostdin -i "$file" -f srt -y /dev/null)"
  echo "file: $(basename "$file") ($size bytes, $rows rows read by tivra), best of $runs runs"
  printf '  %-34s wall %6ss  cpu %6ss  peak %7s KB\n' "tivra-cli info" "$tw" "$tc" "$tm"
  printf '  %-34s wall %6ss  cpu %6ss  peak %7s KB\n' "ffmpeg -i FILE -f srt -y /dev/null" "$fw" "$fc" "$fm"
  rw=$(awk -v a="$tw" -v b="$fw" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
  rc=$(awk -v a="$tc" -v b="$fc" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
  rm_=$(awk -v a="$tm" -v b="$fm" 'BEGIN{printf "%.3f", (b>0)?a/b:0}')
  echo "  ratio tivra/ffmpeg: wall $rw  cpu $rc  peak memory $rm_  (targets: time <= 0.2, memory < 1)"
  awk -v w="$rw" -v m="$rm_" 'BEGIN{exit !(w>0 && w<=0.2 && m>0 && m<1)}' || status=missed
done
echo "target $status"
