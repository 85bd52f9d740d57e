#!/usr/bin/env bash
# Starts the editor on the bundled sample. Without a display it runs under Xvfb,
# waits for the main window, saves a screenshot to $BUILD/run.png and exits.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$build/bin/tivra"
sample="$root/data/samples/sample.srt"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "$sample"
fi
shot="$build/run.png"
export TIVRA_CONFIG_DIR=${TIVRA_CONFIG_DIR:-$build/run-config}
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$0" "$1" & pid=$!
  for i in $(seq 1 60); do
    if xwininfo -root -tree 2>/dev/null | grep -q "\"Tivra"; then break; fi
    if ! kill -0 $pid 2>/dev/null; then echo "the editor exited early" >&2; exit 1; fi
    sleep 0.5
  done
  sleep 2
  import -window root "$2"
  kill $pid; wait $pid 2>/dev/null || true
' "$bin" "$sample" "$shot"
echo "screenshot: $shot"
