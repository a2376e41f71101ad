#!/usr/bin/env bash
# The benchmark: generates transfer files of 10 thousand to 10 million
# entities and times, on each, the whole tq58-batch rewrite (read, tally,
# apply, re-emit, durable save) and its --count beside two references on the
# same file, a plain copy (the I/O floor) and awk splitting every line into
# fields and joining them again, all in one interleaved hyperfine run. Then
# one table of the ratios that matter, and the stages one by one.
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
# The project's installer, with the benchmark's own tools as extra packages.
"$root/scripts/install-deps.sh" hyperfine time mawk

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
  cmd_count="'$bin/tq58-batch' --count '$f' > /dev/null"
  echo "== $s entities ($((bytes / 1000000)) MB): $r runs each"
  hyperfine --style basic --warmup 1 --runs "$r" --export-csv "$tmp/h.csv" \
    -n cp "$cmd_cp" -n awk "$cmd_awk" -n tq58-batch "$cmd_batch" -n count "$cmd_count" \
    >/dev/null 2>"$tmp/h.err" || { cat "$tmp/h.err" >&2; exit 1; }
  for name in cp awk tq58-batch count; do
    case "$name" in
      cp) c=$cmd_cp ;;
      awk) c=$cmd_awk ;;
      count) c=$cmd_count ;;
      *) c=$cmd_batch ;;
    esac
    median=$(awk -F, -v n="$name" '$1 == n { print $4 }' "$tmp/h.csv")
    stddev=$(awk -F, -v n="$name" '$1 == n { print $3 }' "$tmp/h.csv")
    cpu=$(awk -F, -v n="$name" '$1 == n { print $5 + $6 }' "$tmp/h.csv")
    sys=$(awk -F, -v n="$name" '$1 == n { print $6 }' "$tmp/h.csv")
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$s" "$n" "$bytes" "$name" "$median" "$stddev" \
      "$(peak_mb "$c")" "$cpu" "$sys" >>"$results"
  done
  rm -f "$tmp"/*.txt
done

echo
echo "== whole runs (median elapsed time of hyperfine's runs, mean processor time (user +"
echo "   system) and its system part, peak = maximum resident size)"
echo "   awk is $(readlink -f "$(command -v awk)"); $(nproc 2>/dev/null || echo '?') cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
awk -F'\t' '
  { size[NR] = $1; ent[NR] = $2; bytes[NR] = $3; name[NR] = $4; t[NR] = $5; sd[NR] = $6
    peak[NR] = $7; cpu[NR] = $8; sys[NR] = $9; ref[$1, $4] = $5 }
  END {
    printf "%-6s %-11s %8s %9s %8s %8s %8s %8s %8s %7s %7s %7s %8s\n", "size", "command", "MB",
           "time s", "+-", "cpu s", "sys s", "MB/s", "peak MB", "peak/f", "x cp", "x awk", "ns/ent"
    for (i = 1; i <= NR; i++) {
      mb = bytes[i] / 1e6
      printf "%-6s %-11s %8.1f %9.4f %8.4f %8.4f %8.4f %8.0f %8.1f %7.2f %7.2f %7.2f %8.1f\n",
             size[i], name[i], mb, t[i], sd[i], cpu[i], sys[i], mb / t[i], peak[i], peak[i] / mb,
             t[i] / ref[size[i], "cp"], t[i] / ref[size[i], "awk"], t[i] * 1e9 / ent[i]
    }
  }' "$results"

echo
echo "== targets: tq58-batch on the 1m file against awk in the same run (the second"
echo "   figure of a time target is where the work is heading; the verdict is on the first)"
echo "   load $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc 2>/dev/null || echo '?') cores"
awk -F'\t' '
  { t[$1, $4] = $5; peak[$1, $4] = $7; cpu[$1, $4] = $8; sys[$1, $4] = $9; mb[$1] = $3 / 1e6
    ent[$1] = $2 }
  function verdict(ok) { return ok ? "met" : "MISSED" }
  function row(what, value, target, ok) {
    printf "%-34s %10s %14s  %s\n", what, value, target, verdict(ok)
  }
  END {
    printf "%-34s %10s %14s  %s\n", "measure", "value", "target", "verdict"
    if (("1m", "awk") in t) {
      r = t["1m", "tq58-batch"] / t["1m", "awk"]
      row("rewrite time / awk time", sprintf("%.2f", r), "<= 1.00 (0.50)", r <= 1.0)
      r = t["1m", "count"] / t["1m", "awk"]
      row("--count time / awk time", sprintf("%.2f", r), "<= 0.40 (0.35)", r <= 0.4)
      r = peak["1m", "tq58-batch"] / mb["1m"]
      row("rewrite peak memory / file size", sprintf("%.2f", r), "<= 2.00", r <= 2)
      r = peak["1m", "count"] / mb["1m"]
      row("--count peak memory / file size", sprintf("%.2f", r), "<= 1.50", r <= 1.5)
      r = sys["1m", "tq58-batch"] / cpu["1m", "tq58-batch"]
      row("rewrite system / processor time", sprintf("%.2f", r), "<= 0.10", r <= 0.1)
      r = sys["1m", "count"] / cpu["1m", "count"]
      row("--count system / processor time", sprintf("%.2f", r), "<= 0.10", r <= 0.1)
      printf "%-34s %10.3f s, awk %.3f s, cp %.3f s\n", "rewrite", t["1m", "tq58-batch"],
             t["1m", "awk"], t["1m", "cp"]
      # Processor time moves less than elapsed time on a loaded machine.
      printf "%-34s %10.2f %14s\n", "rewrite processor time / awk", \
             cpu["1m", "tq58-batch"] / cpu["1m", "awk"], "(info)"
      printf "%-34s %10.2f %14s\n", "--count processor time / awk", \
             cpu["1m", "count"] / cpu["1m", "awk"], "(info)"
    } else {
      print "1m: not measured (add 1m to --sizes)"
    }
    if ((("10m", "tq58-batch") in t) && (("100k", "tq58-batch") in t)) {
      a = t["100k", "tq58-batch"] * 1e9 / ent["100k"]
      b = t["10m", "tq58-batch"] * 1e9 / ent["10m"]
      row("rewrite ns/entity 10m / 100k", sprintf("%.2f", b / a), "<= 1.10", b <= 1.1 * a)
      printf "%-34s %10.1f ns at 100k, %.1f ns at 10m\n", "", a, b
    } else {
      print "ns/entity 10m vs 100k: needs the 100k and 10m files (run without --quick)"
    }
    print "window fill time against --count: bench/window-fill.sh (needs Qt and Xvfb)"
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
