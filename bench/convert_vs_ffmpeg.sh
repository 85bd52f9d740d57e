#!/usr/bin/env bash
# convert of a generated 100 000-cue SubRip file to SubRip and to "Advanced SubStation Alpha",
# side by side with ffmpeg doing the same conversions. Prints the times and tivra/ffmpeg ratios.
# Usage: bench/convert_vs_ffmpeg.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
cli="$build/bin/tivra-cli"
[[ -x "$cli" ]] || { echo "tivra-cli not built in $build"; exit 1; }
command -v ffmpeg >/dev/null || { echo "ffmpeg not installed: nothing to compare with"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 100 000 cues, two lines each, with italics on every tenth cue; UTF-8 with CR LF.
awk 'BEGIN {
  for (i = 1; i <= 100000; i++) {
    s = i * 3000; e = s + 2000
    printf "%d\r\n%02d:%02d:%02d,%03d --> %02d:%02d:%02d,%03d\r\n", i,
      s / 3600000, (s / 60000) % 60, (s / 1000) % 60, s % 1000,
      e / 3600000, (e / 60000) % 60, (e / 1000) % 60, e % 1000
    if (i % 10 == 0) printf "<i>Cue number %d, first line</i>\r\nsecond line\r\n\r\n", i
    else printf "Cue number %d, first line\r\nsecond line\r\n\r\n", i
  }
}' > "$work/in.srt"

# Best of three wall-clock runs, in seconds.
best() {
  local best_t=""
  for _ in 1 2 3; do
    local t0 t1
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
    t1=$(date +%s.%N)
    best_t=$(awk -v a="$t0" -v b="$t1" -v c="$best_t" 'BEGIN { d = b - a; if (c == "" || d < c) c = d; printf "%.3f", c }')
  done
  echo "$best_t"
}

printf "%-30s %10s %10s %8s\n" "conversion" "tivra s" "ffmpeg s" "ratio"
row() {
  local name=$1 t_ours=$2 t_peer=$3
  printf "%-30s %10s %10s %8s\n" "$name" "$t_ours" "$t_peer" \
    "$(awk -v a="$t_ours" -v b="$t_peer" 'BEGIN { printf "%.3f", a / b }')"
}
ours=$(best "$cli" convert "$work/in.srt" -o "$work/ours.srt" --encoding UTF)
peer=$(best ffmpeg -nostdin -y -v error -i "$work/in.srt" "$work/peer.srt")
row "SubRip -> SubRip" "$ours" "$peer"
ours=$(best "$cli" convert "$work/in.srt" -o "$work/ours.ass" --format "Advanced SubStation Alpha")
peer=$(best ffmpeg -nostdin -y -v error -i "$work/in.srt" "$work/peer.ass")
row "SubRip -> Advanced SSA" "$ours" "$peer"
echo "(target: ratio at most 0.2)"
