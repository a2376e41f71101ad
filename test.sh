#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted, builds
# tq58 and runs every test through ctest:
# once in a normal build with warnings as errors, once under AddressSanitizer
# and UBSan; then each fuzz target for a few seconds; and the Windows
# cross-check (tools/check-windows.sh: the core tests, tq58-batch.exe and the
# window tq58.exe under Wine, against this build), which runs beside the
# sanitizer and fuzz stages once the Linux tests have passed.
# TQ58_CHECK_WINDOWS=0 skips the Windows cross-check.
#
# Compiles go through ccache, its cache outside the clone
# (TQ58_CCACHE_DIR, default ~/.cache/tq58-ci/ccache), so that the next clone
# on this machine finds the objects again. The tests run without root's
# power over permission bits, in a temporary directory of their own that
# must be empty when they end. The end lists every test skipped.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
windows=${TQ58_CHECK_WINDOWS:-1}

started=$SECONDS
stage_name=""
stage_started=$SECONDS
times=()
# Each stage's time, so that a slow one shows.
stage() {
  if [ -n "$stage_name" ]; then
    echo "== $stage_name: $((SECONDS - stage_started)) s"
    times+=("$stage_name: $((SECONDS - stage_started)) s")
  fi
  stage_name=$1
  stage_started=$SECONDS
  [ -n "$stage_name" ] && echo "== $stage_name"
  return 0
}

stage "install (packages and locales)"
deps=()
[ "$windows" != 0 ] && deps=(--windows)
./scripts/install-deps.sh "${deps[@]}"

jobs=$(nproc 2>/dev/null || echo 2)
reports=$root/build-reports
rm -rf "$reports"
mkdir -p "$reports"

# Paths inside the clone are hashed relative to it, so that a clone in
# another folder hits too.
export CCACHE_DIR=${TQ58_CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tq58-ci/ccache}
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
export CMAKE_CXX_COMPILER_LAUNCHER=ccache
# Each compile's result, for this run's own hit rate.
export CCACHE_STATSLOG=$reports/ccache-results.log
cache_rate() {
  awk -v dir="$CCACHE_DIR" '
    /^# / { calls++ }
    /^(direct|preprocessed)_cache_hit$/ { hits++ }
    END {
      printf "ccache: %d of %d compiles from the cache (%d %%), cache in %s\n",
        hits, calls, calls ? 100 * hits / calls : 0, dir
    }' "$CCACHE_STATSLOG" 2>/dev/null || echo "ccache: no compile went through it"
}

# Ninja for a new build folder; one made before keeps its generator.
configure() {  # build dir, cmake options...
  local dir=$1 generator=Ninja
  shift
  [ -f "$dir/CMakeCache.txt" ] &&
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt")
  cmake -S . -B "$dir" -G "$generator" "$@" >/dev/null
}
link=()
command -v mold >/dev/null && link=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=mold)

# Root runs the tests without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, so
# that permission bits bind it as they bind a user.
unprivileged=()
if [ "$(id -u)" -eq 0 ]; then
  caps=-dac_override,-dac_read_search
  unprivileged=(setpriv --inh-caps="$caps" --bounding-set="$caps" --)
fi
run_ctest() {  # build dir, report name, environment...
  local dir=$1 report=$reports/$2.xml status=0 tmp left
  shift 2
  tmp=$(mktemp -d)
  (cd "$dir" && env TMPDIR="$tmp" "$@" "${unprivileged[@]}" \
    ctest --output-on-failure -j"$jobs" --output-junit "$report") || status=$?
  left=$(ls -A "$tmp")
  rm -rf "$tmp"
  if [ -n "$left" ]; then
    echo "FAIL: the tests left in the temporary directory: $(echo "$left" | head -5 | paste -sd' ')"
    status=1
  fi
  scripts/test-report.py --quiet --junit "$report" || status=1
  return "$status"
}

stage "formatting (clang-format)"
# Every tracked C++ file, so that a new folder cannot slip past the check.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

stage "build (warnings as errors)"
# Optimised as shipped; no debug information, which would double the compile
# time of the tests.
configure build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DTQ58_WERROR=ON "${link[@]}"
cmake --build build -j"$jobs"
cache_rate
stage "tests"
run_ctest build tests

# The Windows check takes this build as its reference and the Linux window's
# files from its end-to-end test; it mostly waits for Wine, so it runs
# beside the next stages.
windows_pid=
if [ "$windows" != 0 ]; then
  echo "== Windows cross-check started beside the next stages (its output at the end)"
  TQ58_CHECK_WINDOWS_REF="$root/build" TQ58_JOBS="$jobs" setsid tools/check-windows.sh \
    >"$reports/windows.log" 2>&1 &
  windows_pid=$!
  # A stage that fails ends the check and its Wine processes with it.
  trap '[ -n "$windows_pid" ] && kill -- "-$windows_pid" 2>/dev/null' EXIT
fi

stage "build under AddressSanitizer and UBSan"
# A sanitized process is slow to start: each test program runs in four shards.
# clang compiles the instrumented tests in about half gcc's time, and its
# warnings are a second opinion on the code; the Release build stays gcc.
asan_cxx=()
command -v clang++ >/dev/null && asan_cxx=(-DCMAKE_CXX_COMPILER=clang++)
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DTQ58_SANITIZE=ON -DTQ58_WERROR=ON \
  -DTQ58_BUILD_BENCH=OFF -DTQ58_TEST_EACH_CASE=OFF "${asan_cxx[@]}" "${link[@]}"
# Below the Windows check's priority: its windows wait for Wine, and Wine
# waits for the processor.
nice -n 10 cmake --build build-asan -j"$jobs"
cache_rate
stage "tests under sanitizers"
run_ctest build-asan tests-asan ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

stage "short fuzz runs (libFuzzer)"
tests/fuzz/run-fuzz.sh "${TQ58_FUZZ_SECONDS:-15}"

windows_status=0
if [ -n "$windows_pid" ]; then
  stage "Windows cross-check (mingw-w64 and Wine, code page 932): waiting for it"
  wait "$windows_pid" || windows_status=$?
  windows_pid=
  cat "$reports/windows.log"
  took=$(sed -n 's/^== Windows check summary (\([0-9]*\) s)$/\1/p' "$reports/windows.log")
  times+=("Windows cross-check, beside the stages above: ${took:-?} s")
fi
stage ""
cache_rate
echo "== stage times"
printf '  %s\n' "${times[@]}"

report=(--stage tests --junit "$reports/tests.xml" --stage sanitizers --junit "$reports/tests-asan.xml")
if [ "$windows" != 0 ]; then
  shopt -s nullglob
  report+=(--stage windows --gtest-log build-win/test_*.log)
  [ -f build-win/skipped.tsv ] && report+=(--skip-list build-win/skipped.tsv)
fi
scripts/test-report.py "${report[@]}"
[ "$windows_status" -eq 0 ] || {
  echo "== the Windows cross-check failed"
  exit 1
}
echo "== every check passed in $((SECONDS - started)) s"
