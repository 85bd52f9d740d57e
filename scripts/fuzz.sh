#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for FUZZ_SECONDS (default 600).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${FUZZ_SECONDS:-600}
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DTIVRA_FUZZ=ON -DTIVRA_BUILD_GUI=OFF \
  -DTIVRA_BUILD_TESTS=OFF -DTIVRA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the fuzz programs (and the libraries they use) are built here.
targets=()
for src in "$root"/fuzz/fuzz_*.cpp; do targets+=(--target "$(basename "$src" .cpp)"); done
cmake --build "$root/build-fuzz" "${targets[@]}"
found=0
for f in "$root"/build-fuzz/bin/fuzz_*; do
  [[ -x "$f" ]] || continue
  found=1
  name=$(basename "$f")
  corpus="$root/fuzz/corpus-run/$name"
  mkdir -p "$corpus"
  echo "== $name for ${secs}s"
  "$f" -max_total_time="$secs" -rss_limit_mb=4096 "$corpus" "$root/fuzz/seeds"
done
[[ $found == 1 ]] || { echo "no fuzz targets built" >&2; exit 1; }
