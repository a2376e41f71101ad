#!/usr/bin/env bash
# How long the window takes to show its filled table for a large transfer
# file, against tq58-batch --count of the same file and the window's own
# start-up on a 2-line file, in one interleaved hyperfine run under Xvfb.
# The target: the window on the large file no later than --count plus the
# start-up, i.e. "window, file" - "window, 2 lines" <= "--count".
#
#   bench/window-fill.sh [--size 1m] [--runs N]
#
# Uses bench/out/transfer-SIZE.txt (bench/run.sh makes it). The window reads
# JWC_TEMP.TXT beside its executable, so each case gets a folder with a copy
# of tq58 and its file; TQ58_CLOSE_WHEN_FILLED makes the window close, as by
# Cancel, once it is shown with its table filled, which leaves the file as it
# was. BUILD_DIR (default build-bench-app) is the Release build used.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export LC_ALL=C

size=1m
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

"$root/scripts/install-deps.sh" hyperfine xvfb

build=${BUILD_DIR:-build-bench-app}
echo "== Release build with the window in $build"
mkdir -p bench/out
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTQ58_BUILD_APP=ON \
         -DTQ58_BUILD_TESTS=OFF -DTQ58_BUILD_BENCH=OFF &&
       cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target tq58 tq58-batch; } \
       >bench/out/build-app.log 2>&1; then
  cat bench/out/build-app.log >&2
  exit 1
fi
bin="$root/$build/bin"
file="$root/bench/out/transfer-$size.txt"
[ -s "$file" ] || { echo "no $file: run bench/run.sh first" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/big" "$tmp/small"
cp "$bin/tq58" "$tmp/big/tq58"
cp "$bin/tq58" "$tmp/small/tq58"
cp "$file" "$tmp/big/JWC_TEMP.TXT"
printf 'lc1\r\n0 0 1 1\r\n' >"$tmp/small/JWC_TEMP.TXT"

export TQ58_CLOSE_WHEN_FILLED=1
xvfb-run -a hyperfine --style basic --warmup 1 --runs "$runs" --export-csv "$tmp/h.csv" \
  -n "window-$size" "'$tmp/big/tq58'" \
  -n "window-2lines" "'$tmp/small/tq58'" \
  -n "count-$size" "'$bin/tq58-batch' --count '$file' > /dev/null" >/dev/null
cmp -s "$file" "$tmp/big/JWC_TEMP.TXT" || { echo "the window changed its file" >&2; exit 1; }

echo "== time to a filled window (median of $runs runs; load $(cut -d' ' -f1-3 /proc/loadavg))"
awk -F, -v size="$size" '
  NR > 1 { t[$1] = $4 }
  END {
    big = t["window-" size]; small = t["window-2lines"]; count = t["count-" size]
    printf "%-28s %8.3f s\n", "window, " size " file", big
    printf "%-28s %8.3f s\n", "window, 2 lines", small
    printf "%-28s %8.3f s\n", "tq58-batch --count, " size, count
    printf "%-28s %8.3f s  %s\n", "window fill beyond start-up", big - small,
           (big - small <= count ? "met (<= --count)" : "MISSED (> --count)")
  }' "$tmp/h.csv"
