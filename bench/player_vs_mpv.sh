#!/usr/bin/env bash
# The player beside mpv: CPU time while playing the same 720p clip for the same wall time in the
# same Xvfb display and window size (the editor against `mpv --hwdec=no`), and the median time
# from "go to this cue" to its frame and text on screen.
#
#   bench/player_vs_mpv.sh [build-folder] [seconds] [rounds]
#
# The machine may be busy with other work: each round measures both programs one after the other
# (alternating which goes first) and the script reports every round's ratio and their median.
set -euo pipefail
if [[ "${1:-}" != "--inside" ]]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" --inside "$@"
fi
shift
build=${1:-build}
secs=${2:-20}
rounds=${3:-3}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The editor opens at its default size (about 700 x 700); mpv gets a window of that size.
W=${TIVRA_BENCH_WIDTH:-700} H=${TIVRA_BENCH_HEIGHT:-700}

clip="$work/clip720.mkv"
ffmpeg -v error -y -f lavfi -i "testsrc2=s=1280x720:r=25:d=60" -f lavfi -i "sine=frequency=440:d=60" \
  -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 50 -c:a flac "$clip"
printf '1\r\n00:00:01,000 --> 00:00:03,000\r\nBench cue one\r\n\r\n2\r\n00:00:05,000 --> 00:00:07,000\r\nBench cue two\r\n' > "$work/clip720.srt"

# CPU seconds (user + system) of a process and its children, from /proc.
cpu_of() {
  local pid=$1 tck total=0
  tck=$(getconf CLK_TCK)
  for p in $pid $(pgrep -P "$pid" || true); do
    [[ -r /proc/$p/stat ]] || continue
    read -r -a f < <(sed 's/^.*) //' /proc/$p/stat)
    total=$(( total + f[11] + f[12] ))
  done
  awk -v t="$total" -v k="$tck" 'BEGIN { printf "%.2f", t / k }' 
}

# Runs a command for $secs seconds of wall time in the display and prints its CPU seconds.
measure() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$secs"
  # TIVRA_SHOT_DIR: a picture of the screen at the end of each run, to see that it played.
  if [[ -n "${TIVRA_SHOT_DIR:-}" ]]; then
    import -window root "$TIVRA_SHOT_DIR/$(basename "$1").png" 2>/dev/null || true
  fi
  local cpu
  cpu=$(cpu_of "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$cpu"
}

load() { cut -d' ' -f1-3 /proc/loadavg; }

median() { sort -g | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else printf "%.3f\n", (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

run_in_display() {
  if [[ ! -x "$build/bin/tivra" ]]; then
    echo "tivra: not built ($build/bin/tivra missing)"
    exit 1
  fi
  local mpv_cpu ed_cpu ratios="" mpvs="" eds=""
  echo "CPU seconds while playing the 720p clip for ${secs} s of wall time, ${rounds} rounds (load average before: $(load))"
  printf '%-6s %10s %10s %8s   %s\n' round mpv tivra ratio "load average"
  for ((r = 1; r <= rounds; r++)); do
    # The two alternate which goes first, so a load that comes or goes favours neither.
    if ((r % 2)); then
      mpv_cpu=$(measure mpv --no-config --hwdec=no --geometry=${W}x${H} --loop-file=inf --ao=null "$clip")
      ed_cpu=$(TIVRA_AUDIO=null measure "$build/bin/tivra" "$clip")
    else
      ed_cpu=$(TIVRA_AUDIO=null measure "$build/bin/tivra" "$clip")
      mpv_cpu=$(measure mpv --no-config --hwdec=no --geometry=${W}x${H} --loop-file=inf --ao=null "$clip")
    fi
    local ratio
    ratio=$(awk -v a="$ed_cpu" -v b="$mpv_cpu" 'BEGIN { printf "%.2f", a / b }')
    printf '%-6s %10s %10s %8s   %s\n' "$r" "$mpv_cpu" "$ed_cpu" "$ratio" "$(load)"
    ratios+="$ratio"$'\n'
    mpvs+="$mpv_cpu"$'\n'
    eds+="$ed_cpu"$'\n'
  done
  echo "median: mpv --hwdec=no $(printf '%s' "$mpvs" | median) s, tivra $(printf '%s' "$eds" | median) s," \
       "ratio $(printf '%s' "$ratios" | median) (best $(printf '%s' "$ratios" | sort -g | head -1); target <= 1.3)"
  if [[ -x "$build/bin/bench_gui_seekcue" ]]; then
    echo "seek to a cue and show its frame (load average before: $(load)):"
    TIVRA_BENCH_CLIP="$clip" TIVRA_AUDIO=null "$build/bin/bench_gui_seekcue" --benchmark_format=console 2>&1 \
      | grep -E "median|mean|ERROR|error" || true
    echo "(target: median < 100 ms; load average after: $(load))"
  fi
}

run_in_display "$DISPLAY"
