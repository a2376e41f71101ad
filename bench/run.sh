#!/usr/bin/env bash
# The benchmark: generates transfer files of 10 thousand to 10 million
# entities and times, on each, the whole tq58-batch run beside two references
# on the same file, a plain copy (the I/O floor) and awk splitting every line
# into fields and joining them again. Then the stages one by one.
#
#   bench/run.sh [--quick] [--sizes "10k 100k 1m 10m"] [--runs N] [--no-stages]
#
# --quick leaves out the 10-million file (about 400 MB). Files go to
# bench/out/ and are made only when missing. Times come from hyperfine (the
# median of its runs, after a warm-up run), peak memory from /usr/bin/time -v.
# BUILD_DIR (default build-bench) is the Release build used.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export LC_ALL=C

sizes="10k 100k 1m 10m"
runs=""
stages=1
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) sizes="10k 100k 1m" ;;
    --sizes) sizes="$2"; shift ;;
    --runs) runs="$2"; shift ;;
    --no-stages) stages=0 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done

# Widths for a few SXF line colours, as a user sets them.
widths=(--set 1=25 --set 5=35 --set 17=50)

# ---- tools ----
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v g++ >/dev/null || need+=(g++)
command -v make >/dev/null || need+=(make)
[ -x /usr/bin/time ] || need+=(time)
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v awk >/dev/null || need+=(mawk)
if [ ${#need[@]} -gt 0 ]; then
  echo "== installing: ${need[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# ---- build ----
build=${BUILD_DIR:-build-bench}
echo "== Release build in $build"
mkdir -p bench/out
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTQ58_BUILD_APP=OFF \
         -DTQ58_BUILD_TESTS=OFF -DTQ58_BUILD_BENCH=ON &&
       cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" \
         --target tq58-gen tq58-batch tq58-bench-stages; } >bench/out/build.log 2>&1; then
  cat bench/out/build.log >&2
  exit 1
fi
bin="$root/$build/bin"

# ---- files ----
out="$root/bench/out"
mkdir -p "$out"
entities_of() {
  case "$1" in
    *k) echo $(( ${1%k} * 1000 )) ;;
    *m) echo $(( ${1%m} * 1000000 )) ;;
    *) echo "$1" ;;
  esac
}
for s in $sizes; do
  f="$out/transfer-$s.txt"
  if [ ! -s "$f" ]; then
    echo "== generating $f"
    "$bin/tq58-gen" --entities "$s" -o "$f.tmp"
    mv "$f.tmp" "$f"
  fi
done

runs_for() {
  if [ -n "$runs" ]; then echo "$runs"; return; fi
  case "$1" in
    10k) echo 20 ;;
    100k) echo 10 ;;
    1m) echo 5 ;;
    *) echo 3 ;;
  esac
}

# Peak resident size in MB of a command line run by bash.
peak_mb() {
  /usr/bin/time -v bash -c "$1" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }'
}

results="$out/results.tsv"
: >"$results"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for s in $sizes; do
  f="$out/transfer-$s.txt"
  n=$(entities_of "$s")
  bytes=$(stat -c %s "$f")
  r=$(runs_for "$s")
  cmd_cp="cp '$f' '$tmp/cp.txt'"
  cmd_awk="awk '{print \$1, \$2, \$3, \$4}' '$f' > '$tmp/awk.txt'"
  cmd_batch="'$bin/tq58-batch' ${widths[*]} --out '$tmp/batch.txt' '$f'"
  echo "== $s entities ($((bytes / 1000000)) MB): $r runs each"
  hyperfine --style basic --warmup 1 --runs "$r" --export-csv "$tmp/h.csv" \
    -n cp "$cmd_cp" -n awk "$cmd_awk" -n tq58-batch "$cmd_batch" >/dev/null 2>"$tmp/h.err" ||
    { cat "$tmp/h.err" >&2; exit 1; }
  for name in cp awk tq58-batch; do
    case "$name" in
      cp) c=$cmd_cp ;;
      awk) c=$cmd_awk ;;
      *) c=$cmd_batch ;;
    esac
    median=$(awk -F, -v n="$name" '$1 == n { print $4 }' "$tmp/h.csv")
    stddev=$(awk -F, -v n="$name" '$1 == n { print $3 }' "$tmp/h.csv")
    cpu=$(awk -F, -v n="$name" '$1 == n { print $5 + $6 }' "$tmp/h.csv")
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$s" "$n" "$bytes" "$name" "$median" "$stddev" \
      "$(peak_mb "$c")" "$cpu" >>"$results"
  done
  rm -f "$tmp"/*.txt
done

echo
echo "== whole runs (median elapsed time of hyperfine's runs, mean processor time (user +"
echo "   system), peak = maximum resident size)"
echo "   awk is $(readlink -f "$(command -v awk)"); $(nproc 2>/dev/null || echo '?') cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
awk -F'\t' '
  { size[NR] = $1; ent[NR] = $2; bytes[NR] = $3; name[NR] = $4; t[NR] = $5; sd[NR] = $6
    peak[NR] = $7; cpu[NR] = $8; ref[$1, $4] = $5 }
  END {
    printf "%-6s %-11s %8s %9s %8s %8s %8s %8s %7s %7s %7s %8s\n", "size", "command", "MB",
           "time s", "+-", "cpu s", "MB/s", "peak MB", "peak/f", "x cp", "x awk", "ns/ent"
    for (i = 1; i <= NR; i++) {
      mb = bytes[i] / 1e6
      printf "%-6s %-11s %8.1f %9.4f %8.4f %8.4f %8.0f %8.1f %7.2f %7.2f %7.2f %8.1f\n",
             size[i], name[i], mb, t[i], sd[i], cpu[i], mb / t[i], peak[i], peak[i] / mb,
             t[i] / ref[size[i], "cp"], t[i] / ref[size[i], "awk"], t[i] * 1e9 / ent[i]
    }
  }' "$results"

echo
echo "== targets (tq58-batch)"
awk -F'\t' '
  $4 == "tq58-batch" { t[$1] = $5; mb[$1] = $3 / 1e6; peak[$1] = $7; ns[$1] = $5 * 1e9 / $2 }
  $4 == "awk" { awk_t[$1] = $5 }
  function verdict(ok) { return ok ? "met" : "MISSED" }
  END {
    if ("1m" in t) {
      printf "1m: time %.3f s vs awk %.3f s: %s\n", t["1m"], awk_t["1m"],
             verdict(t["1m"] <= awk_t["1m"])
      printf "1m: %.0f MB/s end to end (target 150): %s\n", mb["1m"] / t["1m"],
             verdict(mb["1m"] / t["1m"] >= 150)
      printf "1m: peak %.1f MB = %.2f x the file (target 4): %s\n", peak["1m"],
             peak["1m"] / mb["1m"], verdict(peak["1m"] <= 4 * mb["1m"])
    } else {
      print "1m: not measured"
    }
    if (("10m" in t) && ("100k" in t)) {
      printf "linear: %.1f ns/entity at 10m vs %.1f at 100k = %.2f (target 1.3): %s\n",
             ns["10m"], ns["100k"], ns["10m"] / ns["100k"],
             verdict(ns["10m"] <= 1.3 * ns["100k"])
    } else {
      print "linear: needs the 100k and 10m files (run without --quick)"
    }
  }' "$results"

if [ "$stages" = 1 ]; then
  for s in $sizes; do
    echo
    echo "== stages, $s entities"
    r=$(runs_for "$s")
    [ "$r" -gt 5 ] && r=5
    "$bin/tq58-bench-stages" --repeat "$r" "${widths[@]}" --out "$tmp/stages.txt" \
      "$out/transfer-$s.txt"
    rm -f "$tmp/stages.txt"
  done
fi
