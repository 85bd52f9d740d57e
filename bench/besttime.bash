# Sourced by the side-by-side scripts (not a benchmark itself, hence not *.sh).
# best CMD...: the best wall-clock time of $runs runs of CMD, in seconds; fails when CMD does.
best() {
  local best_t=""
  for _ in $(seq "$runs"); do
    local t0 t1
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
    t1=$(date +%s.%N)
    best_t=$(awk -v a="$t0" -v b="$t1" -v c="$best_t" 'BEGIN { d = b - a; if (c == "" || d < c) c = d; printf "%.3f", c }')
  done
  echo "$best_t"
}
