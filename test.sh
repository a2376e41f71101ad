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

echo "== formatting (clang-format)"
find app bench common platform tests tools transfer \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror

echo "== build (warnings as errors)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ58_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== build under AddressSanitizer and UBSan"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTQ58_SANITIZE=ON -DTQ58_WERROR=ON \
  -DTQ58_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
echo "== tests under sanitizers"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs")

echo "== short fuzz runs (libFuzzer)"
tests/fuzz/run-fuzz.sh "${TQ58_FUZZ_SECONDS:-15}"

if [ "${TQ58_CHECK_WINDOWS:-1}" != 0 ]; then
  echo "== Windows cross-check (mingw-w64 and Wine, code page 932)"
  windows_started=$SECONDS
  TQ58_CHECK_WINDOWS_REF="$PWD/build" TQ58_JOBS="$jobs" tools/check-windows.sh
  echo "== Windows cross-check took $((SECONDS - windows_started)) s"
fi
