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

# best_cpu CMD...: the least processor time (user + system) of $runs runs, in seconds. On a
# machine shared with other work this is steadier than the wall clock.
best_cpu() {
  local best_t="" TIMEFORMAT='%U %S' line
  for _ in $(seq "$runs"); do
    line=$({ time "$@" >/dev/null 2>&1; } 2>&1) || { echo "failed: $*" >&2; return 1; }
    best_t=$(awk -v l="$line" -v c="$best_t" 'BEGIN { split(l, t, " "); d = t[1] + t[2]; if (c == "" || d < c) c = d; printf "%.3f", c }')
  done
  echo "$best_t"
}
