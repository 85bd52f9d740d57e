#!/usr/bin/env bash
# Reading a 1 000-result search answer of the online subtitle service (about 800 KB, written by
# Python's XML-RPC writer): the editor's reader (bench_online) beside Python's
# xmlrpc.client.loads on the same bytes. Both best of several in-process repetitions.
# Target: the editor's reader takes at most Python's time.
#
#   bench/online_vs_python.sh [build-folder]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
bench="$build/bin/bench_online"
[[ -x "$bench" ]] || { echo "bench_online: not built ($bench missing)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_search_answer.py" "$work/answer.xml"
echo "answer: $(stat -c %s "$work/answer.xml") bytes (load average: $(cut -d' ' -f1-3 /proc/loadavg))"
py=$(python3 - "$work/answer.xml" <<'PY'
import sys, timeit, xmlrpc.client
data = open(sys.argv[1], "rb").read()
assert len(xmlrpc.client.loads(data)[0][0]["data"]) == 1000
print("%.3f" % (min(timeit.repeat(lambda: xmlrpc.client.loads(data), number=3, repeat=7)) / 3 * 1000))
PY
)
ours=$(TIVRA_BENCH_ANSWER="$work/answer.xml" "$bench" --benchmark_repetitions=7 --benchmark_format=csv 2>/dev/null |
       awk -F, '/BM_ReadSearchAnswer"?,/ && !/_mean|_median|_stddev|_cv/ { t = $3 + 0; if (best == "" || t < best) best = t } END { printf "%.3f", best }')
echo "ms per answer: python xmlrpc.client.loads $py, tivra $ours," \
     "ratio $(awk -v a="$ours" -v b="$py" 'BEGIN { printf "%.2f", a / b }') (target <= 1)"
