#!/usr/bin/env bash
# A cold start of the editor as a user makes it: `tivra small.srt` started as a new process on an
# X server of its own (Xvfb), timed until its main window is on the screen (xdotool waits for the
# visible window carrying the subtitle's name in its title, looked for every few milliseconds),
# then closed. Prints the best and the
# median of BENCH_RUNS starts. Target: under 0.4 s.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
[[ "$build" = /* ]] || build="$root/$build"
app="$build/bin/tivra"
runs=${BENCH_RUNS:-10}
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }; done
[[ -x "$app" ]] || { echo "$app is not built" >&2; exit 1; }

work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$(( 90 + RANDOM % 9 ))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
printf '1\r\n00:00:01,000 --> 00:00:03,000\r\nelső sor\r\n\r\n2\r\n00:00:04,000 --> 00:00:06,000\r\nmásodik\r\n' \
  >"$work/coldstart.srt"

times=()
for i in $(seq "$runs"); do
  rm -rf "$work/conf"  # every start finds no settings, as a first start does
  t0=$(date +%s.%N)
  DISPLAY=$display TIVRA_CONFIG_DIR="$work/conf" "$app" "$work/coldstart.srt" >/dev/null 2>&1 &
  pid=$!
  # xdotool's own --sync waits half a second between its looks: too coarse for this measure.
  t1=""
  for _ in $(seq 4000); do
    if DISPLAY=$display xdotool search --onlyvisible --pid "$pid" --name coldstart >/dev/null 2>&1; then
      t1=$(date +%s.%N)
      break
    fi
    sleep 0.005
  done
  [[ -n "$t1" ]] || { echo "the window did not appear" >&2; exit 1; }
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  times+=("$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')")
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
best=$(head -1 <<<"$sorted")
median=$(sed -n "$(( (runs + 1) / 2 ))p" <<<"$sorted")
echo "cold start to the visible main window, $runs runs: best ${best}s, median ${median}s (target: under 0.4 s)"
echo "  load average: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v b="$best" 'BEGIN { exit !(b < 0.4) }' && echo "target met" || { echo "target missed"; exit 1; }
