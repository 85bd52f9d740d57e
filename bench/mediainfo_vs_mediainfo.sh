#!/usr/bin/env bash
# `tivra-cli mediainfo` beside the `mediainfo` program on the same 60 s 720p Matroska clip with two
# audio tracks and a subtitle track: wall time of one run each, a few alternating rounds, with
# their ratio and the load average. tivra-cli reads the library's complete report (what
# `mediainfo -f` prints) and takes the movie hash; the player core is loaded only when the library
# cannot describe the picture. The last line times `--no-library` (the player core alone), for
# information: loading libmpv is what it costs.
#
#   bench/mediainfo_vs_mediainfo.sh [build-folder] [runs-per-round] [rounds]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
rounds=${3:-5}
build=$(cd "$build" && pwd)
cli="$build/bin/tivra-cli"
[[ -x "$cli" ]] || { echo "tivra-cli: not built ($cli missing)"; exit 1; }
command -v mediainfo >/dev/null || { echo "mediainfo: not installed (Debian package mediainfo)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -f lavfi -i "testsrc2=s=1280x720:r=25:d=60" -f lavfi -i "sine=frequency=440:d=60" \
  -f lavfi -i "sine=frequency=880:d=60" -map 0:v -map 1:a -map 2:a \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 50 -c:a flac "$work/av.mkv"
printf '1\r\n00:00:01,000 --> 00:00:03,000\r\nBench cue one\r\n' > "$work/clip.srt"
mkvmerge -q -o "$work/clip.mkv" "$work/av.mkv" --language 0:hun "$work/clip.srt"
clip="$work/clip.mkv"
"$cli" mediainfo "$clip" > "$work/out.json"
grep -q '"library": true' "$work/out.json" || { echo "tivra-cli mediainfo: the library did not report"; exit 1; }

load() { cut -d' ' -f1-3 /proc/loadavg; }
median() { sort -g | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else printf "%.4f\n", (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
# Mean wall seconds of one run over $runs runs.
timed() {
  local start end
  start=$(date +%s.%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" -v n="$runs" 'BEGIN { printf "%.4f", (e - s) / n }'
}

echo "wall seconds per run, mean of $runs runs, $rounds rounds (load average before: $(load))"
printf '%-6s %12s %12s %8s   %s\n' round mediainfo tivra-cli ratio "load average"
ratios="" mis="" tvs=""
for ((r = 1; r <= rounds; r++)); do
  # The two alternate which goes first, so a load that comes or goes favours neither.
  if ((r % 2)); then
    mi=$(timed mediainfo -f "$clip")
    tv=$(timed "$cli" mediainfo "$clip")
  else
    tv=$(timed "$cli" mediainfo "$clip")
    mi=$(timed mediainfo -f "$clip")
  fi
  ratio=$(awk -v a="$tv" -v b="$mi" 'BEGIN { printf "%.2f", a / b }')
  printf '%-6s %12s %12s %8s   %s\n' "$r" "$mi" "$tv" "$ratio" "$(load)"
  ratios+="$ratio"$'\n' mis+="$mi"$'\n' tvs+="$tv"$'\n'
done
echo "median: mediainfo -f $(printf '%s' "$mis" | median) s, tivra-cli mediainfo $(printf '%s' "$tvs" | median) s," \
     "ratio $(printf '%s' "$ratios" | median) (best $(printf '%s' "$ratios" | sort -g | head -1); target <= 2)"
echo "tivra-cli mediainfo --no-library: $(timed "$cli" mediainfo "$clip" --no-library) s per run (load average: $(load))"
