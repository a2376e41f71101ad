#!/usr/bin/env bash
# The window beside tq58-batch on a large transfer file, for one face (the
# Qt window under Xvfb, or tq58.exe under Wine on Xvfb), each case run once
# a round and the rounds interleaved, with verdicts:
#   - the table filled no later than --count plus the window's own start-up
#     (bench/window-fill.sh's rule): "window, file" - "window, 2 lines" <= --count;
#   - the window's peak memory, with the preview open and every row chosen,
#     at most twice the file;
#   - OK to exit at most 1.1 x tq58-batch's rewrite of the same file with the
#     same widths: the window ended by OK less the window ended by Cancel,
#     both once filled, round by round;
#   - the window's rewrite byte for byte tq58-batch's.
#
#   bench/window-stream.sh [--face qt|win32] [--size 1m] [--runs N]
#
# Uses bench/out/transfer-SIZE.txt (bench/run.sh makes it). The window reads
# JWC_TEMP.TXT beside its executable, so it runs from a folder with a copy of
# itself and of the file; TQ58_CLOSE_WHEN_FILLED makes it end itself once
# its table is filled ("1": Cancel, "ok": OK, "preview-ok": every row
# chosen, the preview shown, then OK). Times are wall seconds and memory the
# peak resident set, both from /usr/bin/time; under Wine they include Wine's
# own. BUILD_DIR (default build-bench-app, or build-win-bench for win32) is
# the Release build used.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export LC_ALL=C

face=qt
size=1m
runs=5
while [ $# -gt 0 ]; do
  case "$1" in
    --face) face="$2"; shift ;;
    --size) size="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

mkdir -p bench/out
jobs=$(nproc 2>/dev/null || echo 2)
case "$face" in
  qt)
    "$root/scripts/install-deps.sh" xvfb
    build=${BUILD_DIR:-build-bench-app}
    flags=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTQ58_BUILD_APP=ON
           -DTQ58_BUILD_TESTS=OFF -DTQ58_BUILD_BENCH=OFF)
    exe=tq58
    run=()
    ;;
  win32)
    "$root/scripts/install-deps.sh" xvfb wine wine64 g++-mingw-w64-x86-64-posix
    build=${BUILD_DIR:-build-win-bench}
    flags=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release
           -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DTQ58_BUILD_APP=ON -DTQ58_BUILD_TESTS=OFF
           -DTQ58_BUILD_BENCH=OFF)
    exe=tq58.exe
    run=(wine)
    export WINEDEBUG=-all
    ;;
  *) echo "unknown face: $face (qt or win32)" >&2; exit 2 ;;
esac

command -v ccache >/dev/null && flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
echo "== Release build of the $face window in $build"
if ! { cmake -S . -B "$build" "${flags[@]}" &&
       cmake --build "$build" -j"$jobs" --target tq58 tq58-batch; } \
       >"bench/out/build-$face.log" 2>&1; then
  cat "bench/out/build-$face.log" >&2
  exit 1
fi
bin="$root/$build/bin"
batch="$bin/tq58-batch"
[ "$face" = win32 ] && batch="$bin/tq58-batch.exe"
file="$root/bench/out/transfer-$size.txt"
[ -s "$file" ] || { echo "no $file: run bench/run.sh first" >&2; exit 1; }
bytes=$(stat -c %s "$file")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/big" "$tmp/small" "$tmp/tool"
cp "$bin/$exe" "$tmp/big/$exe"
cp "$bin/$exe" "$tmp/small/$exe"
printf 'lc1\r\n0 0 1 1\r\n' >"$tmp/small/JWC_TEMP.TXT"
# The same widths for both: a few rows, the standard width and the widest.
"${run[@]}" "$batch" --set 1=25 --set 2=35 --set 3=0 --set 17=70 --set 256=30000 \
  --save-widths "$tmp/widths.dat" --count "$file" >/dev/null 2>&1
cp "$tmp/widths.dat" "$tmp/big/tq58.dat"
cp "$tmp/widths.dat" "$tmp/small/tq58.dat"

cat >"$tmp/rounds.sh" <<EOF
set -u
one() {  # name, then the command: appends "name seconds kilobytes" to times
  local name=\$1; shift
  /usr/bin/time -f "%e %M" -o "$tmp/one" "\$@" >/dev/null 2>&1 || true
  echo "\$name \$(tail -n 1 "$tmp/one")" >>"\$times"
}
[ "$face" = win32 ] && wineserver -p 2>/dev/null
# Round 0 warms the caches and is not counted.
for r in \$(seq 0 $runs); do
  [ \$r -eq 0 ] && times=/dev/null || times=$tmp/times
  cp "$file" "$tmp/big/JWC_TEMP.TXT"
  one fill-small env TQ58_CLOSE_WHEN_FILLED=1 ${run[*]} "$tmp/small/$exe"
  one fill-big env TQ58_CLOSE_WHEN_FILLED=1 ${run[*]} "$tmp/big/$exe"
  cmp -s "$file" "$tmp/big/JWC_TEMP.TXT" || echo "round \$r: Cancel changed the file" >>"$tmp/faults"
  one count ${run[*]} "$batch" --count "$file"
  one ok-big env TQ58_CLOSE_WHEN_FILLED=ok ${run[*]} "$tmp/big/$exe"
  cp "$file" "$tmp/tool/JWC_TEMP.TXT"
  one rewrite ${run[*]} "$batch" --widths "$tmp/widths.dat" "$tmp/tool/JWC_TEMP.TXT"
  cmp -s "$tmp/big/JWC_TEMP.TXT" "$tmp/tool/JWC_TEMP.TXT" ||
    echo "round \$r: the window's rewrite differs from tq58-batch's" >>"$tmp/faults"
  cp "$file" "$tmp/big/JWC_TEMP.TXT"
  one preview-ok env TQ58_CLOSE_WHEN_FILLED=preview-ok ${run[*]} "$tmp/big/$exe"
  cmp -s "$tmp/big/JWC_TEMP.TXT" "$tmp/tool/JWC_TEMP.TXT" ||
    echo "round \$r: the rewrite after the preview differs from tq58-batch's" >>"$tmp/faults"
done
[ "$face" = win32 ] && wineserver -k 2>/dev/null
exit 0
EOF

load_before=$(uptime)
xvfb-run -a bash "$tmp/rounds.sh"
load_after=$(uptime)

echo "== $face window on $size ($bytes bytes), median of $runs interleaved rounds"
echo "load before: $load_before"
echo "load after:  $load_after"
awk -v bytes="$bytes" -v size="$size" '
  function median(name,   n, i, j, t, a) {
    n = cnt[name]
    for (i = 1; i <= n; i++) a[i] = v[name, i]
    for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  {
    cnt[$1]++; v[$1, cnt[$1]] = $2; m[$1, cnt[$1]] = $3
    if ($3 > peak[$1]) peak[$1] = $3
    if ($1 == "ok-big") okx[cnt[$1]] = $2
    if ($1 == "fill-big") fill[cnt[$1]] = $2
  }
  END {
    for (i = 1; i <= cnt["ok-big"]; i++) { cnt["okexit"]++; v["okexit", i] = okx[i] - fill[i] }
    for (k in m) { split(k, p, SUBSEP); cnt[p[1] "-kb"]++; v[p[1] "-kb", p[2]] = m[k] }
    big = median("fill-big"); small = median("fill-small"); count = median("count")
    ok = median("okexit"); rw = median("rewrite")
    mem = median("preview-ok-kb") * 1024
    printf "%-40s %8.3f s\n", "window filled, " size " file", big
    printf "%-40s %8.3f s\n", "window filled, 2 lines (start-up)", small
    printf "%-40s %8.3f s  %6.1f MB\n", "tq58-batch --count", count, median("count-kb") / 1024
    printf "%-40s %8.3f s  %s\n", "fill beyond start-up", big - small,
           (big - small <= count ? "met (<= --count)" : "MISSED (> --count)")
    printf "%-40s %8.3f s\n", "window ended by OK", median("ok-big")
    printf "%-40s %8.3f s  %6.1f MB\n", "tq58-batch rewrite", rw, median("rewrite-kb") / 1024
    printf "%-40s %8.3f s  %.2f x  %s\n", "OK to exit (OK - Cancel, per round)", ok, ok / rw,
           (ok <= 1.1 * rw ? "met (<= 1.1 x rewrite)" : "MISSED (> 1.1 x rewrite)")
    printf "%-40s %8.1f MB\n", "peak, filled then Cancel", median("fill-big-kb") / 1024
    printf "%-40s %8.1f MB\n", "peak, filled then OK", median("ok-big-kb") / 1024
    printf "%-40s %8.1f MB\n", "peak, 2 lines (start-up)", median("fill-small-kb") / 1024
    printf "%-40s %8.1f MB  %.2f x file  %s\n", "peak, preview and every row, then OK",
           mem / 1048576, mem / bytes, (mem <= 2 * bytes ? "met (<= 2 x file)" : "MISSED (> 2 x file)")
  }' "$tmp/times"
if [ -s "$tmp/faults" ]; then
  cat "$tmp/faults" >&2
  exit 1
fi
echo "bytes: the window's rewrite equals tq58-batch's in every round"
