#!/usr/bin/env bash
# Downloading a subtitle from the online service and opening it: `tivra-cli online download`
# (log-in, search, log-out, the ZIP over local HTTPS, unpacking) followed by `tivra-cli info` on
# the written file, beside `unzip` of the same ZIP followed by `tivra-cli info`. The ZIP holds
# the 100 000-cue SubRip file; the service is the test suite's local HTTPS stand-in.
# Target: at most 2x.
#
#   bench/online_download_vs_unzip.sh [build-folder] [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
cli="$build/bin/tivra-cli"
[[ -x "$cli" ]] || { echo "tivra-cli: not built ($cli missing)"; exit 1; }
command -v unzip >/dev/null || { echo "unzip: not installed"; exit 1; }
source "$here/besttime.bash"
work=$(mktemp -d)
server_pid=""
trap '[[ -n "$server_pid" ]] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
python3 "$here/make_large_srt.py" "$work/big.srt" "$work/big-bom.srt"
mkdir "$work/srv"
# The server runs until its standard input ends: a pipe whose only writer is this script.
mkfifo "$work/srv/stdin"
exec 3<>"$work/srv/stdin"
python3 "$here/../tests/tools/online_server.py" "$work/srv" --big "$work/big.srt" < "$work/srv/stdin" > "$work/srv/port" &
server_pid=$!
for _ in $(seq 100); do [[ -s "$work/srv/port" ]] && break; sleep 0.2; done
port=$(awk '{print $2}' "$work/srv/port")
endpoint="https://127.0.0.1:$port/big/xml-rpc"
head -c 300000 /dev/urandom > "$work/film.avi"
(cd "$work" && python3 -c "import zipfile; z = zipfile.ZipFile('big.zip', 'w', zipfile.ZIP_DEFLATED); z.write('big.srt'); z.close()")

ours() {
  rm -rf "$work/dest" && mkdir "$work/dest"
  "$cli" online download "$work/film.avi" --endpoint "$endpoint" --ca "$work/srv/cert.pem" --rows 1 --dir "$work/dest" &&
    "$cli" info "$work/dest/big.srt"
}
theirs() {
  rm -rf "$work/unz" && mkdir "$work/unz"
  unzip -q "$work/big.zip" -d "$work/unz" && "$cli" info "$work/unz/big.srt"
}
ours >/dev/null
cmp -s "$work/dest/big.srt" "$work/big.srt" || { echo "the downloaded subtitle differs from the served one"; exit 1; }
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
t_ours=$(best ours)
t_theirs=$(best theirs)
echo "best of $runs, seconds: online download + info $t_ours, unzip + info $t_theirs," \
     "ratio $(awk -v a="$t_ours" -v b="$t_theirs" 'BEGIN { printf "%.2f", a / b }') (target <= 2)"
