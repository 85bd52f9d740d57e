#!/usr/bin/env bash
# WebVTT and the code page guess on 100 000 cues. Reading the generated WebVTT file and writing
# it as SubRip, side by side with `ffmpeg -i FILE.vtt -f srt` (target: at most one fifth of
# ffmpeg's time); and reading a windows-1250 SubRip file without a mark with and without the code
# page guess (target: the guess adds at most 10 %). Best wall-clock time of BENCH_RUNS runs each,
# judged against the targets, and the least processor time, which a busy machine disturbs less.
# Usage: bench/webvtt_vs_ffmpeg.sh [BUILD_DIR]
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
vtt="$out/webvtt_100k.vtt"
ansi="$out/ansi1250_100k.srt"
[[ -s "$vtt" && -s "$ansi" && "$vtt" -nt "$root/bench/make_large_vtt.py" ]] ||
  python3 "$root/bench/make_large_vtt.py" "$vtt" "$ansi"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$root/bench/besttime.bash"

status=met
ours=$(best "$cli" convert "$vtt" -o "$work/ours.srt" --encoding UTF)
peer=$(best ffmpeg -nostdin -y -v error -i "$vtt" -f srt "$work/peer.srt")
ratio=$(awk -v a="$ours" -v b="$peer" 'BEGIN { printf "%.3f", a / b }')
printf "%-40s %8s s   ffmpeg %8s s   ratio %s (target <= 0.2)\n" "WebVTT -> SubRip, 100 000 cues" "$ours" "$peer" "$ratio"
awk -v r="$ratio" 'BEGIN { exit !(r <= 0.2) }' || status=missed
ours_cpu=$(best_cpu "$cli" convert "$vtt" -o "$work/ours.srt" --encoding UTF)
peer_cpu=$(best_cpu ffmpeg -nostdin -y -v error -i "$vtt" -f srt "$work/peer.srt")
printf "%-40s %8s s   ffmpeg %8s s   ratio %s (processor time)\n" "" "$ours_cpu" "$peer_cpu" \
  "$(awk -v a="$ours_cpu" -v b="$peer_cpu" 'BEGIN { printf "%.3f", a / b }')"
# Both wrote every cue.
n_ours=$(grep -c -- ' --> ' "$work/ours.srt")
n_peer=$(grep -c -- ' --> ' "$work/peer.srt")
echo "cues written: tivra $n_ours, ffmpeg $n_peer"
[[ $n_ours -eq 100000 ]] || status=missed

plain=$(best "$cli" info "$ansi")
guess=$(best "$cli" info "$ansi" --guess-encoding)
added=$(awk -v a="$plain" -v b="$guess" 'BEGIN { printf "%.1f", (b - a) / a * 100 }')
printf "%-40s %8s s   guessed %7s s   added %s %% (target <= 10)\n" "load windows-1250 SubRip, 100 000 cues" "$plain" "$guess" "$added"
# The file's letters are the same in both Central European pages.
"$cli" info "$ansi" --guess-encoding | grep -Eq '"codePage": "(windows-1250|ISO-8859-2)"' ||
  { echo "the guess chose a page without the file's letters"; status=missed; }
awk -v r="$added" 'BEGIN { exit !(r <= 10) }' || status=missed
plain_cpu=$(best_cpu "$cli" info "$ansi")
guess_cpu=$(best_cpu "$cli" info "$ansi" --guess-encoding)
printf "%-40s %8s s   guessed %7s s   added %s %% (processor time)\n" "" "$plain_cpu" "$guess_cpu" \
  "$(awk -v a="$plain_cpu" -v b="$guess_cpu" 'BEGIN { printf "%.1f", (b - a) / a * 100 }')"
echo "targets: $status"
