#!/usr/bin/env bash
# convert of the generated 100 000-cue SubRip file (the one the load benchmark reads, with and
# without a byte-order mark) to SubRip and to "Advanced SubStation Alpha", side by side with
# ffmpeg doing the same conversions. Prints the best wall-clock time of BENCH_RUNS runs of each
# and the tivra/ffmpeg ratios.
# Usage: bench/convert_vs_ffmpeg.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
[[ "$build" = /* ]] || build="$root/$build"
cli="$build/bin/tivra-cli"
runs=${BENCH_RUNS:-5}
[[ -x "$cli" ]] || { echo "tivra-cli not built in $build"; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg not installed: nothing to compare with"; exit 1; }
out="$root/bench/out"
mkdir -p "$out"
plain="$out/load_100k.srt"
bom="$out/load_100k_bom.srt"
[[ -s "$plain" && -s "$bom" ]] || python3 "$root/bench/make_large_srt.py" "$plain" "$bom"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$root/bench/besttime.bash"

status=met
printf "%-34s %10s %10s %8s\n" "conversion" "tivra s" "ffmpeg s" "ratio"
row() {
  local name=$1 t_ours=$2 t_peer=$3 ratio
  ratio=$(awk -v a="$t_ours" -v b="$t_peer" 'BEGIN { printf "%.3f", a / b }')
  printf "%-34s %10s %10s %8s\n" "$name" "$t_ours" "$t_peer" "$ratio"
  awk -v r="$ratio" 'BEGIN { exit !(r <= 0.2) }' || status=missed
}
for file in "$bom" "$plain"; do
  name=$(basename "$file" .srt)
  ours=$(best "$cli" convert "$file" -o "$work/ours.srt" --encoding UTF)
  peer=$(best ffmpeg -nostdin -y -v error -i "$file" "$work/peer.srt")
  row "$name: SubRip -> SubRip" "$ours" "$peer"
  ours=$(best "$cli" convert "$file" -o "$work/ours.ass" --format "Advanced SubStation Alpha")
  peer=$(best ffmpeg -nostdin -y -v error -i "$file" "$work/peer.ass")
  row "$name: SubRip -> Advanced SSA" "$ours" "$peer"
done
echo "target (ratio at most 0.2): $status"
