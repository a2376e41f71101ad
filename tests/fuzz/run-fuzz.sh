#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz (clang, AddressSanitizer, UBSan)
# and runs them side by side for a bounded time. Exits non-zero when a target
# finds an input that crashes it or breaks one of its checks.
#
#   tests/fuzz/run-fuzz.sh [--keep-going] [SECONDS] [TARGET...]
#
# SECONDS per target (default 20). TARGET is transfer, settings or numbers
# (default all three). --keep-going records every finding and fuzzes on
# (libFuzzer's fork mode) instead of stopping at the first; use it for long
# campaigns:
#
#   nice -n 10 tests/fuzz/run-fuzz.sh --keep-going 1800 transfer
#
# Saved inputs that once failed, tests/fuzz/regressions/<target>/*, are
# replayed first. The growing corpus stays in build-fuzz/fuzz-corpus/,
# findings go to build-fuzz/fuzz-findings/<target>/, logs to
# build-fuzz/fuzz-logs/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${TQ58_FUZZ_BUILD:-$root/build-fuzz}"

keep_going=0
if [[ "${1:-}" == "--keep-going" ]]; then
  keep_going=1
  shift
fi
seconds="${1:-20}"
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(transfer settings numbers)
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "run-fuzz.sh: SECONDS must be a whole number" >&2; exit 2; }

cxx="${TQ58_FUZZ_CXX:-clang++}"
command -v "$cxx" >/dev/null || { echo "run-fuzz.sh: $cxx not found (libFuzzer needs clang)" >&2; exit 2; }

echo "== fuzz build ($build)"
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTQ58_FUZZ=ON -DTQ58_BUILD_APP=OFF -DTQ58_BUILD_BENCH=OFF -DTQ58_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" \
  --target "${targets[@]/#/fuzz_}" >/dev/null

max_len() {
  case "$1" in
    numbers) echo 4096 ;;
    *) echo 65536 ;;
  esac
}

# The targets' scratch files, removed however the targets end.
shm=/dev/shm
[[ -d $shm && -w $shm ]] || shm="${TMPDIR:-/tmp}"
TQ58_FUZZ_SCRATCH="$(mktemp -d "$shm/tq58-fuzz.XXXXXX")"
export TQ58_FUZZ_SCRATCH
trap 'rm -rf "$TQ58_FUZZ_SCRATCH"' EXIT

logs="$build/fuzz-logs"
mkdir -p "$logs"

# One target's replay and run; its status is its finding.
fuzz_one() {
  local t=$1 status=0
  local bin="$build/bin/fuzz_$t" corpus="$build/fuzz-corpus/$t"
  local findings="$build/fuzz-findings/$t" log="$logs/$t.log"
  mkdir -p "$corpus" "$findings"

  regressions=("$here/regressions/$t"/*)
  if [[ -e "${regressions[0]}" ]]; then
    echo "== fuzz_$t: replaying ${#regressions[@]} saved input(s)"
    if ! "$bin" "${regressions[@]}" >"$logs/$t-regressions.log" 2>&1; then
      echo "fuzz_$t fails on a saved input; see $logs/$t-regressions.log" >&2
      return 1
    fi
  fi

  args=(-max_total_time="$seconds" -max_len="$(max_len "$t")" -timeout=30 -rss_limit_mb=2048
        -artifact_prefix="$findings/" -print_final_stats=1)
  [[ -f "$here/$t.dict" ]] && args+=(-dict="$here/$t.dict")
  [[ $keep_going -eq 1 ]] && args+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)

  before=$(find "$findings" -type f | wc -l)
  echo "== fuzz_$t: ${seconds} s"
  rc=0
  "$bin" "${args[@]}" "$corpus" "$here/corpus/$t" >"$log" 2>&1 || rc=$?
  after=$(find "$findings" -type f | wc -l)
  grep -E '^(#[0-9]+.*(DONE|cov:)|stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb)' "$log" |
    tail -4 || true
  if [[ $rc -ne 0 || $after -gt $before ]]; then
    echo "fuzz_$t found $((after - before)) input(s) in $findings (exit $rc); log: $log" >&2
    status=1
  fi
  return $status
}

# The targets run side by side, each for the given time; their reports are
# printed in order once all have ended.
for t in "${targets[@]}"; do
  [[ -x "$build/bin/fuzz_$t" ]] || { echo "run-fuzz.sh: no target '$t'" >&2; exit 2; }
done
pids=()
for t in "${targets[@]}"; do
  fuzz_one "$t" >"$logs/$t.report" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$logs/${targets[$i]}.report"
done
exit $status
