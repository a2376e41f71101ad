#!/usr/bin/env bash
# The preview's benchmark: builds a Release tree with the Qt face, makes the
# 100k and 1m transfer files with tq58-gen when missing (the files of
# bench/run.sh), and times on each the preview through the Qt window's path
# to the screen, each stage against its target with a verdict
# (tq58-bench-picture; see its head for the stages).
#
#   bench/picture.sh [--sizes "100k 1m"] [--repeat R] [--size WxH] [--only pan]
set -euo pipefail
cd "$(dirname "$0")/.."
sizes="100k 1m"
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes="$2"; shift ;;
    --repeat|--size|--only) args+=("$1" "$2"); shift ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
build=${BUILD_DIR:-build-bench-picture}
mkdir -p bench/out
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTQ58_BUILD_TESTS=OFF \
         -DTQ58_BUILD_BENCH=ON &&
       cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" \
         --target tq58-gen tq58-bench-picture; } >bench/out/build-picture.log 2>&1; then
  cat bench/out/build-picture.log >&2
  exit 1
fi
echo "$(nproc 2>/dev/null || echo '?') cores, load $(cut -d' ' -f1-3 /proc/loadavg);" \
  "times: processor time (ms) of both threads; targets in ms"
for s in $sizes; do
  f="bench/out/transfer-$s.txt"
  if [ ! -s "$f" ]; then
    "$build/bin/tq58-gen" --entities "$s" -o "$f.tmp"
    mv "$f.tmp" "$f"
  fi
  echo
  QT_QPA_PLATFORM=offscreen "$build/bin/tq58-bench-picture" "${args[@]}" "$f" 2>/dev/null
done
