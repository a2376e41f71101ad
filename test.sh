#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted, builds
# tq58 and runs every test through ctest:
# once in a normal build with warnings as errors, once under AddressSanitizer
# and UBSan; then each fuzz target for a few seconds; then the Windows
# cross-check (tools/check-windows.sh: the core tests, tq58-batch.exe and the
# window tq58.exe under Wine, against this build). TQ58_CHECK_WINDOWS=0 skips
# the Windows cross-check.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
started=$SECONDS
stage_name=""
stage_started=$SECONDS
# Each stage's time, so that a slow one shows.
stage() {
  [ -n "$stage_name" ] && echo "== $stage_name: $((SECONDS - stage_started)) s"
  stage_name=$1
  stage_started=$SECONDS
  [ -n "$stage_name" ] && echo "== $stage_name"
  return 0
}

stage "formatting (clang-format)"
# Every tracked C++ file, so that a new folder cannot slip past the check.
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

stage "build (warnings as errors)"
# Optimised as shipped; no debug information, which would double the compile
# time of the tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DTQ58_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
stage "tests"
(cd build && ctest --output-on-failure -j"$jobs")

stage "build under AddressSanitizer and UBSan"
# A sanitized process is slow to start: each test program runs in four shards.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTQ58_SANITIZE=ON -DTQ58_WERROR=ON \
  -DTQ58_BUILD_BENCH=OFF -DTQ58_TEST_EACH_CASE=OFF >/dev/null
cmake --build build-asan -j"$jobs"
stage "tests under sanitizers"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

stage "short fuzz runs (libFuzzer)"
tests/fuzz/run-fuzz.sh "${TQ58_FUZZ_SECONDS:-15}"

if [ "${TQ58_CHECK_WINDOWS:-1}" != 0 ]; then
  stage "Windows cross-check (mingw-w64 and Wine, code page 932)"
  TQ58_CHECK_WINDOWS_REF="$PWD/build" TQ58_JOBS="$jobs" tools/check-windows.sh
fi
stage ""
echo "== every check passed in $((SECONDS - started)) s"
