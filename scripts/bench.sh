#!/usr/bin/env bash
# Runs every benchmark program and every side-by-side script under bench/.
set -uo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
status=0
for b in "$build"/bin/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
for s in "$root"/bench/*.sh; do
  [[ -f "$s" ]] || continue
  echo "== $(basename "$s")"
  bash "$s" "$build" || status=1
done
exit $status
