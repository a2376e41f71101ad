#!/usr/bin/env bash
# The preview's benchmark: builds a Release tree with the chosen face, makes
# the 100k and 1m transfer files with tq58-gen when missing (the files of
# bench/run.sh), and times on each the preview through that face's path to
# the screen, each stage against its target with a verdict
# (tq58-bench-picture; see bench/picture_stages.h for the stages).
#
#   bench/picture.sh [--face qt|win32] [--sizes "100k 1m"] [--repeat R] [--size WxH]
#                    [--only pan]
#
# --face win32 cross-compiles the Win32 face with mingw-w64 into
# build-bench-win/ and runs it under Wine on a virtual X display (Xvfb): the
# blit into the window's DC, as Wine does it.
set -euo pipefail
cd "$(dirname "$0")/.."
sizes="100k 1m"
face=qt
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sizes) sizes="$2"; shift ;;
    --face) face="$2"; shift ;;
    --repeat|--size|--only) args+=("$1" "$2"); shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
case "$face" in qt|win32) ;; *) echo "unknown face: $face" >&2; exit 2 ;; esac
jobs=$(nproc 2>/dev/null || echo 2)
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
build=${BUILD_DIR:-build-bench-picture}
mkdir -p bench/out
log=bench/out/build-picture.log
# The generator runs here, whichever face is timed.
if ! { cmake -S . -B "$build" "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Release \
         -DTQ58_BUILD_TESTS=OFF -DTQ58_BUILD_BENCH=ON &&
       cmake --build "$build" -j"$jobs" \
         --target tq58-gen $([ "$face" = qt ] && echo tq58-bench-picture); } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
run=("$build/bin/tq58-bench-picture")
if [ "$face" = win32 ]; then
  win=${WIN_BUILD_DIR:-build-bench-win}
  if ! { cmake -S . -B "$win" "${generator[@]}" "${launcher[@]}" \
           -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
           -DTQ58_BUILD_TESTS=OFF -DTQ58_BUILD_BENCH=ON -DTQ58_BUILD_APP=ON &&
         cmake --build "$win" -j"$jobs" --target tq58-bench-picture; } >>"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
  export WINEPREFIX=$PWD/$win/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
  if [ ! -f "$WINEPREFIX/.tq58-ready" ]; then
    wineboot --init >"$win/wineboot.log" 2>&1
    wineserver -w || true
    touch "$WINEPREFIX/.tq58-ready"
  fi
  run=(xvfb-run -a -s "-screen 0 1600x1200x24" wine "$win/bin/tq58-bench-picture.exe")
fi
echo "$jobs cores, load $(cut -d' ' -f1-3 /proc/loadavg); face $face;" \
  "times: processor time (ms) of both threads; targets in ms"
for s in $sizes; do
  f="bench/out/transfer-$s.txt"
  if [ ! -s "$f" ]; then
    "$build/bin/tq58-gen" --entities "$s" -o "$f.tmp"
    mv "$f.tmp" "$f"
  fi
  echo
  QT_QPA_PLATFORM=offscreen "${run[@]}" "${args[@]}" "$f" 2>/dev/null
done
