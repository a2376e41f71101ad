#!/usr/bin/env bash
# Checks the Windows build from Linux. Cross-compiles the core, tq58-batch,
# the Win32 window tq58.exe and the tests with mingw-w64 and runs them under
# Wine with the Japanese ANSI code page (932), so that the Win32 branch of
# platform/ runs for real: the code page conversions, wide paths with
# Japanese names and the atomic file replacement. Then tq58-batch rewrites
# the sample and the test fixtures in a folder with a Japanese name, and the
# window tq58.exe is driven by keys on a private X server through the same
# cases as the Linux window; every output must equal, byte for byte, what
# the Linux build writes. A screenshot of the Windows window is kept in
# build-win/window-windows.png.
#
# Then tq58-batch.exe's own run (tests/crosscheck/batch_list, many files in
# one process, as a Wine process start is dear) reads generated transfer
# files and the fuzz corpus: the tally, the JSON dry run, the rewrite and the
# SVG picture must equal Linux's byte for byte.
#
# Usage: tools/check-windows.sh [--long]
#   --long  the generated files all (2,000), not every tenth, and 40 random
#           key sessions through both windows instead of 3
# Installs what is missing from Debian's packages (mingw-w64, Wine, the
# Japanese locale and fonts, the GoogleTest sources, Xvfb, xdotool and xclip).
# Builds go to build-win/ (Windows) and build-winref/ (the Linux reference).
# Environment:
#   TQ58_CHECK_WINDOWS_WERROR=1  the Windows build treats warnings as errors
#   TQ58_JOBS=N                  parallel build jobs (default: all cores)
#   TQ58_CHECK_WINDOWS_REF=DIR   an existing Linux build to compare with
#                                (default: build-winref/, configured here)
# Exits non-zero when any step fails.
set -euo pipefail

long=0
for arg in "$@"; do
  case $arg in
    --long) long=1 ;;
    *)
      echo "usage: $0 [--long]" >&2
      exit 2
      ;;
  esac
done

root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-win
ref=${TQ58_CHECK_WINDOWS_REF:-}
jobs=${TQ58_JOBS:-$(nproc 2>/dev/null || echo 2)}
werror=OFF
[ "${TQ58_CHECK_WINDOWS_WERROR:-0}" = 1 ] && werror=ON
started=$SECONDS
mkdir -p "$out"
rm -f "$out/skipped.tsv"

passed=0
failed=0
failures=()
pass() {
  passed=$((passed + 1))
  echo "PASS: $*"
}
fail() {
  failed=$((failed + 1))
  failures+=("$*")
  echo "FAIL: $*"
}
step() { echo "== $* ($((SECONDS - started)) s)"; }
# A step that could not run here, listed with its reason at the end of
# test.sh.
skipped_list=$out/skipped.tsv
skip() {  # name, reason
  echo "SKIP: $1: $2"
  printf '%s\t%s\n' "$1" "$2" >>"$skipped_list"
}
summary() {
  echo
  echo "== Windows check summary ($((SECONDS - started)) s)"
  for f in "${failures[@]+"${failures[@]}"}"; do echo "  failed: $f"; done
  echo "windows: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
# A step the later ones cannot do without.
fatal() {
  fail "$*"
  summary || true
  exit 1
}

step "packages"
# The install step of test.sh has put them there; run alone, this installs
# what is missing.
"$root/scripts/install-deps.sh" --windows || fatal "installing the packages"
# Wine takes the ANSI code page from the Unix locale.
locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$' || fatal "the ja_JP.UTF-8 locale is missing"

generator=()
keep_going=(-- -k)
if command -v ninja >/dev/null; then
  generator=(-G Ninja)
  keep_going=(-- -k 0)
fi
toolchain=$root/cmake/mingw-w64.cmake
# The Windows build is for running the tests: -O1 and no debug information
# compile fastest; ccache, when there, makes a second run cheap.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# lld, where it is there, links the large static test programs (mold has no
# Windows target).
link_flags=
command -v ld.lld >/dev/null && link_flags=-fuse-ld=lld
mkdir -p "$out"

step "Wine prefix (code page 932)"
# Only Wine runs in the Japanese locale, from which it takes the ANSI code
# page; ctest uses the same wrapper, so the tests can be run again with
#   ctest --test-dir build-win/tq58
wine_prefix=$out/wine
wine_run=$out/wine-run.sh       # console programs, no display
wine_x_run=$out/wine-x-run.sh   # the window, on the caller's DISPLAY
for wrapper in "$wine_run" "$wine_x_run"; do
  {
    echo '#!/bin/sh'
    echo "export WINEPREFIX=\"\${TQ58_WINEPREFIX:-$wine_prefix}\" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='"
    echo 'export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8'
    [ "$wrapper" = "$wine_run" ] && echo 'unset DISPLAY WAYLAND_DISPLAY'
    echo 'exec "${TQ58_WINE:-wine}" "$@"'
  } >"$wrapper"
  chmod +x "$wrapper"
done
if [ ! -f "$wine_prefix/.tq58-ready" ]; then
  TQ58_WINE=wineboot "$wine_run" --init >"$out/wineboot.log" 2>&1 ||
    fatal "wineboot --init (see $out/wineboot.log)"
  # Wine draws the window's frame itself (Xvfb has no window manager), and
  # the window font, which Wine does not have, is a Japanese one with a bold
  # face, so that the captions and the bold rows show.
  {
    "$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f &&
      "$wine_run" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma \
        /d 'Noto Sans CJK JP' /f
  } >>"$out/wineboot.log" 2>&1 || fatal "setting up the Wine prefix (see $out/wineboot.log)"
  # The symbols of the frame's buttons.
  [ -f /usr/share/wine/fonts/marlett.ttf ] &&
    cp /usr/share/wine/fonts/marlett.ttf "$wine_prefix/drive_c/windows/Fonts/"
  WINEPREFIX=$wine_prefix wineserver -w || true
  touch "$wine_prefix/.tq58-ready"
fi

step "GoogleTest for Windows"
gtest=$out/googletest
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$out/googletest-build" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
    -DCMAKE_INSTALL_PREFIX="$gtest" >"$out/googletest.log" 2>&1 &&
    cmake --build "$out/googletest-build" -j"$jobs" >>"$out/googletest.log" 2>&1 &&
    cmake --install "$out/googletest-build" >>"$out/googletest.log" 2>&1 ||
    fatal "GoogleTest cross-build (see $out/googletest.log)"
fi

step "code page of the Wine prefix"
mkdir -p "$out/probe"
cat >"$out/probe/acp.cpp" <<'EOF'
#include <windows.h>
#include <cstdio>
int main() { std::printf("%u\n", ::GetACP()); }
EOF
x86_64-w64-mingw32-g++-posix -static -O1 "$out/probe/acp.cpp" -o "$out/probe/acp.exe" ||
  fatal "compiling the code page probe"
acp=$("$wine_run" "$out/probe/acp.exe" 2>/dev/null | tr -d '\r')
[ "$acp" = 932 ] && pass "GetACP() under Wine is 932" ||
  fatal "GetACP() under Wine is '$acp', not 932"

step "Windows build (mingw-w64)"
# Everything that builds is built, so one broken file does not hide the
# results of the rest.
build_log=$out/build.log
if LDFLAGS=$link_flags cmake -S "$root" -B "$out/tq58" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" "${launcher[@]}" \
  -DTQ58_BUILD_APP=ON -DTQ58_BUILD_BENCH=OFF -DTQ58_WERROR="$werror" -DTQ58_TEST_EACH_CASE=OFF \
  -DGTest_DIR="$gtest/lib/cmake/GTest" -DCMAKE_CROSSCOMPILING_EMULATOR="$wine_run" \
  >"$build_log" 2>&1; then
  if cmake --build "$out/tq58" -j"$jobs" "${keep_going[@]}" >>"$build_log" 2>&1; then
    pass "Windows build of the core, tq58.exe, tq58-batch.exe and the tests"
  else
    grep -aE "error|FAILED" "$build_log" | grep -av '^/usr/bin/' | head -40 || true
    fail "Windows build (see $build_log)"
  fi
else
  fatal "configuring the Windows build (see $build_log)"
fi
warnings=$(grep -ac "warning:" "$build_log" || true)
[ "$warnings" -gt 0 ] && echo "note: $warnings compiler warnings in $build_log"
bin=$out/tq58/bin
[ -f "$bin/tq58-batch.exe" ] || fail "tq58-batch.exe was not built"
[ -f "$bin/tq58.exe" ] || fail "tq58.exe was not built"

# Both programs start on a bare Windows: nothing but system DLLs imported.
for exe in tq58.exe tq58-batch.exe; do
  [ -f "$bin/$exe" ] || continue
  dlls=$(x86_64-w64-mingw32-objdump -p "$bin/$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'a-z' 'A-Z' | sort -u)
  foreign=$(grep -vxE 'KERNEL32.DLL|USER32.DLL|GDI32.DLL|COMCTL32.DLL|COMDLG32.DLL|IMM32.DLL|SHELL32.DLL|MSVCRT.DLL|ADVAPI32.DLL|API-MS-WIN-.*' <<<"$dlls" || true)
  [ -z "$foreign" ] && pass "$exe imports system DLLs only ($(paste -sd' ' <<<"$dlls"))" ||
    fail "$exe needs DLLs that Windows does not have: $foreign"
done

step "Linux reference build"
# tq58-batch and the code page functions as Linux runs them.
if [ -z "$ref" ]; then
  ref=$root/build-winref
  cmake -S "$root" -B "$ref" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DTQ58_BUILD_APP=ON -DTQ58_BUILD_BENCH=OFF -DTQ58_BUILD_TESTS=OFF >"$out/reference.log" 2>&1 ||
    fatal "configuring the Linux reference build (see $out/reference.log)"
fi
if cmake --build "$ref" -j"$jobs" --target tq58_platform tq58-batch batch_list tq58 >>"$out/reference.log" 2>&1; then
  pass "Linux reference build in $ref"
else
  fatal "Linux reference build (see $out/reference.log)"
fi

step "core tests under Wine"
shopt -s nullglob
tests=("$bin"/test_*.exe)
[ ${#tests[@]} -gt 0 ] || fail "no test programs were built"
for t in "${tests[@]}"; do
  name=$(basename "$t" .exe)
  log=$out/$name.log
  if (cd "$out/tq58" && "$wine_run" "$t" --gtest_color=no >"$log" 2>&1); then
    passed_cases=$(tr -d '\r' <"$log" | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\..*/\1/p')
    if [ "${passed_cases:-0}" -gt 0 ]; then
      pass "$name: $passed_cases tests"
    else
      fail "$name passed no test (see $log)"
    fi
  else
    tr -d '\r' <"$log" | grep -aE '^\[  FAILED  \]|Failure$' | head -20 || true
    fail "$name (see $log)"
  fi
done

step "ANSI code page: every character, Windows against Linux"
cat >"$out/probe/codepage.cpp" <<'EOF'
// Decodes every one- and two-byte sequence and encodes every UTF-16 code unit
// with tq58's ANSI code page functions, one line each.
#include <cstdio>
#include <string>

#include "platform/AnsiCodePage.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string report;
  char buf[16];
  auto hex = [&](unsigned v, int width) {
    std::snprintf(buf, sizeof buf, "%0*X", width, v);
    report += buf;
  };
  for (unsigned a = 0; a < 0x100; ++a) {
    for (int t = -1; t < 0x100; ++t) {
      if (t >= 0 && a < 0x80) continue;
      std::string bytes(1, static_cast<char>(a));
      if (t >= 0) bytes += static_cast<char>(t);
      std::u16string text;
      platform::AnsiDecode(bytes, text);
      report += "D ";
      for (unsigned char b : bytes) hex(b, 2);
      report += " ->";
      for (char16_t c : text) {
        report += ' ';
        hex(c, 4);
      }
      report += '\n';
    }
  }
  for (unsigned c = 0; c < 0x10000; ++c) {
    std::string bytes;
    platform::AnsiEncode(std::u16string(1, static_cast<char16_t>(c)), bytes);
    report += "E ";
    hex(c, 4);
    report += " ->";
    for (unsigned char b : bytes) {
      report += ' ';
      hex(b, 2);
    }
    report += '\n';
  }
  std::FILE* f = std::fopen(argv[1], "wb");
  if (f == nullptr) return 1;
  const bool ok = std::fwrite(report.data(), 1, report.size(), f) == report.size();
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
EOF
if g++ -std=c++20 -O1 -I"$root" "$out/probe/codepage.cpp" "$ref/platform/libtq58_platform.a" \
  -o "$out/probe/codepage-linux" &&
  x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -static -I"$root" "$out/probe/codepage.cpp" \
    "$out/tq58/platform/libtq58_platform.a" -o "$out/probe/codepage.exe" &&
  "$out/probe/codepage-linux" "$out/probe/codepage-linux.txt" &&
  "$wine_run" "$out/probe/codepage.exe" "$out/probe/codepage-windows.txt"; then
  # Where Windows' code page 932 and glibc's CP932 are known to differ:
  # Windows reads the single byte 80 as U+0080 (glibc: invalid), writes U+0080
  # and U+F8F0..U+F8F3 as 80, A0, FD, FE, FF, and has no code for nine
  # characters that glibc writes as their JIS look-alikes.
  known='^E (0080|00A2|00A3|00A5|00AC|2014|2016|203E|2212|301C|F8F0|F8F1|F8F2|F8F3) '
  sed -E ':a; s/^(D [^>]*>.*) 0080( |$)/\1 FFFD\2/; ta' "$out/probe/codepage-windows.txt" |
    grep -avE "$known" >"$out/probe/codepage-windows.cmp"
  grep -avE "$known" "$out/probe/codepage-linux.txt" >"$out/probe/codepage-linux.cmp"
  if cmp -s "$out/probe/codepage-linux.cmp" "$out/probe/codepage-windows.cmp"; then
    pass "code page 932: every sequence as on Linux, but for the known differences"
  else
    diff "$out/probe/codepage-linux.cmp" "$out/probe/codepage-windows.cmp" \
      >"$out/probe/codepage.diff" || true
    head -20 "$out/probe/codepage.diff"
    fail "code page 932 differs from Linux (see $out/probe/codepage.diff)"
  fi
else
  fail "code page table programs"
fi

step "tq58-batch round trip in a folder with a Japanese name"
# Each file is rewritten with the width of SXF colour 1 set to 25: into a new
# file (--out) and in place (the atomic replace). The Windows program runs in
# the Japanese folder with relative names, so every file operation goes
# through a path with Japanese characters.
rt=$out/roundtrip
rm -rf "$rt"
jp=$rt/図面テスト
mkdir -p "$jp"
inputs=("$root/examples/JWC_TEMP.TXT")
while IFS= read -r -d '' f; do inputs+=("$f"); done \
  < <(find "$root/tests/data" -type f ! -name '.*' -print0 | sort -z)
winpath() { printf '%s' "${1//\//\\}"; }
batch_win() { (cd "$jp" && "$wine_run" "$bin/tq58-batch.exe" "$@"); }
for f in "${inputs[@]}"; do
  rel=${f#"$root"/}
  for side in in linux windows linux-inplace windows-inplace; do
    mkdir -p "$jp/$side/$(dirname "$rel")"
  done
  cp "$f" "$jp/in/$rel"
  cp "$f" "$jp/linux-inplace/$rel"
  cp "$f" "$jp/windows-inplace/$rel"
  set +e
  "$ref/bin/tq58-batch" --set 1=25 --out "$jp/linux/$rel" "$jp/in/$rel" \
    >"$jp/linux/$rel.stdout" 2>"$jp/linux/$rel.stderr"
  lstatus=$?
  batch_win --set 1=25 --out "$(winpath "windows/$rel")" "$(winpath "in/$rel")" \
    >"$jp/windows/$rel.stdout" 2>"$jp/windows/$rel.stderr"
  wstatus=$?
  "$ref/bin/tq58-batch" --set 1=25 "$jp/linux-inplace/$rel" >/dev/null 2>&1
  listatus=$?
  batch_win --set 1=25 "$(winpath "windows-inplace/$rel")" >/dev/null 2>&1
  wistatus=$?
  set -e
  if [ "$lstatus" -ne 0 ]; then
    fail "$rel: the Linux tq58-batch exits with $lstatus: $(head -1 "$jp/linux/$rel.stderr")"
  elif [ "$wstatus" -ne 0 ]; then
    fail "$rel: tq58-batch.exe exits with $wstatus: $(tr -d '\r' <"$jp/windows/$rel.stderr" | head -1)"
  elif ! cmp -s "$jp/linux/$rel" "$jp/windows/$rel"; then
    fail "$rel: the output differs from Linux ($(cmp "$jp/linux/$rel" "$jp/windows/$rel" 2>&1 | head -1))"
  elif ! tr -d '\r' <"$jp/windows/$rel.stdout" | cmp -s "$jp/linux/$rel.stdout" -; then
    fail "$rel: the tally printed differs from Linux"
  elif [ "$listatus" -ne 0 ] || [ "$wistatus" -ne 0 ]; then
    fail "$rel: rewriting in place exits with $listatus on Linux, $wistatus on Windows"
  elif ! cmp -s "$jp/linux-inplace/$rel" "$jp/windows-inplace/$rel"; then
    fail "$rel: the file rewritten in place differs from Linux"
  elif ! cmp -s "$jp/linux/$rel" "$jp/windows-inplace/$rel"; then
    fail "$rel: rewriting in place differs from writing a new file"
  else
    pass "$rel: $(stat -c %s "$jp/windows/$rel") bytes, the same as on Linux"
  fi
done

step "tq58-batch in a console"
# Started on a terminal (script gives it one), a Wine program gets a console;
# tq58-batch writes there as text, so the colour names arrive whole, not as
# UTF-8 bytes read in code page 932. Redirected, the tally above stayed UTF-8.
if ! command -v script >/dev/null; then
  skip "tq58-batch in a console" "script (bsdutils) is not installed"
else
  console_log=$out/console.log
  script -qec "$(printf '%q ' "$wine_run" "$bin/tq58-batch.exe" --count \
    "Z:$(winpath "$root/examples/JWC_TEMP.TXT")")" /dev/null >"$console_log" 2>&1 </dev/null || true
  if tr -d '\r' <"$console_log" | grep -q 'SXF USER定義線色 20'; then
    pass "tq58-batch.exe shows Japanese in a console"
  else
    fail "tq58-batch.exe in a console (see $console_log)"
  fi
fi

step "tq58-batch with Japanese names on its command line"
# As a user's script calls it: full paths, Japanese folder names included.
sample=examples/JWC_TEMP.TXT
mkdir -p "$jp/args"
set +e
"$wine_run" "$bin/tq58-batch.exe" --set 1=25 --out "Z:$(winpath "$jp/args/出力.TXT")" \
  "Z:$(winpath "$jp/in/$sample")" >"$jp/args/stdout" 2>"$jp/args/stderr"
status=$?
set -e
if [ "$status" -ne 0 ]; then
  fail "Japanese names as arguments: exits with $status: $(tr -d '\r' <"$jp/args/stderr" | head -1)"
elif ! cmp -s "$jp/linux/$sample" "$jp/args/出力.TXT"; then
  fail "Japanese names as arguments: the output differs from Linux"
else
  pass "Japanese names as arguments"
fi

leftovers=$(find "$rt" -name '.tq58tmp-*' | head -5)
[ -z "$leftovers" ] && pass "no temporary files left behind" ||
  fail "temporary files left behind: $leftovers"

step "the window's texts measured in their controls at 96, 144 and 192 DPI"
# tq58.exe lays itself out at each DPI and measures every caption, note,
# heading, row name and the longest status messages against its control
# (TQ58_FIT_REPORT). Twice: with
# this prefix's fonts, and in a prefix left with Wine's own substitutions,
# where Tahoma is whatever Wine makes of it on a Japanese system; there a
# third run maps Tahoma to a face without Japanese glyphs, so that the
# window takes the system's dialog face. A file without width lines shows
# the longer heading of the width column.
WINEPREFIX=$wine_prefix wineserver -w || true
wine_default=$out/wine-default
if [ ! -f "$wine_default/.tq58-ready" ]; then
  rm -rf "$wine_default"
  {
    TQ58_WINEPREFIX=$wine_default TQ58_WINE=wineboot "$wine_run" --init &&
      TQ58_WINEPREFIX=$wine_default "$wine_run" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated \
        /d N /f
  } >"$out/wineboot-default.log" 2>&1 || fail "the prefix with Wine's fonts (see $out/wineboot-default.log)"
  WINEPREFIX=$wine_default wineserver -w || true
  touch "$wine_default/.tq58-ready"
fi
fit=$out/fit
rm -rf "$fit"
mkdir -p "$fit"
if [ -f "$bin/tq58.exe" ] && [ -f "$wine_default/.tq58-ready" ]; then
  cp "$bin/tq58.exe" "$fit/"
  printf 'lg0\r\nly2\r\nlc101\r\nlt1\r\n0 0 100 0\r\n' >"$fit/JWC_TEMP.TXT"
  # shellcheck source=../tests/e2e/xsession.sh
  . "$root/tests/e2e/xsession.sh"
  if xsession_start "$fit"; then
    fit_run() {  # prefix name
      local report=$fit/$2.txt status=0
      # A server left from a run without the display would keep the window
      # from showing.
      WINEPREFIX=$1 wineserver -w || true
      (cd "$fit" && TQ58_WINEPREFIX=$1 TQ58_FIT_REPORT="$(winpath "Z:$report")" \
        timeout 120 "$wine_x_run" ./tq58.exe) >"$fit/$2.log" 2>&1 || status=$?
      WINEPREFIX=$1 wineserver -w || true
      if [ "$status" -eq 0 ] && [ -s "$report" ]; then
        pass "texts fit, $2: $(grep -c $'\tOK\t' "$report") measured ($(grep '^# 96' "$report" | cut -c3-))"
      else
        grep -a $'\tCUT\t' "$report" 2>/dev/null | head -20 || true
        fail "texts cut, $2 (exit $status; see $report)"
      fi
      rm -f "$fit/tq58.dat"
    }
    fit_run "$wine_prefix" "check-fonts"
    fit_run "$wine_default" "wine-fonts"
    {
      TQ58_WINEPREFIX=$wine_default "$wine_run" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
        /v Tahoma /d 'DejaVu Sans' /f
    } >>"$out/wineboot-default.log" 2>&1
    fit_run "$wine_default" "tahoma-without-japanese"
    TQ58_WINEPREFIX=$wine_default "$wine_run" reg delete 'HKCU\Software\Wine\Fonts\Replacements' \
      /v Tahoma /f >>"$out/wineboot-default.log" 2>&1 || true
    WINEPREFIX=$wine_default wineserver -w || true
    shy=$fit/tahoma-without-japanese.txt
    grep -q '^# 96 dpi' "$shy" 2>/dev/null && ! grep -q '^# 96 dpi, font Tahoma ' "$shy" &&
      pass "where Tahoma has no Japanese glyphs, the window takes the dialog face" ||
      fail "the window kept a Tahoma without Japanese glyphs (see $shy)"
    xsession_stop
  else
    fail "Xvfb for the text measurements did not start"
  fi
fi

step "tq58-batch on generated files and the fuzz corpus, Windows against Linux"
# Seeded transfer files in every encoding the reader takes, with odd numbers,
# long lines, Japanese texts and every line kind, and the fuzz corpus; four
# jobs each. batch_list runs tq58-batch's own run over the jobs in one
# process. A tmpfs, where there is one, spares the saves' flushes to disk.
generated=2000
every=10
[ "$long" = 1 ] && every=1
cc_parent=$out
[ -d /dev/shm ] && [ -w /dev/shm ] && cc_parent=/dev/shm
cc=$(mktemp -d "$cc_parent/tq58-crosscheck.XXXXXX")
cc_started=$SECONDS
mkdir -p "$out"
rm -f "$out/skipped.tsv"
if ! command -v python3 >/dev/null; then
  fail "python3 is missing: no generated transfer files"
elif ! python3 "$root/tests/crosscheck/make_cases.py" --out "$cc" --count "$generated" \
  --every "$every" --copy "$root/tests/fuzz/corpus" --copy "$root/tests/fuzz/regressions" \
  --side linux --side windows >"$out/crosscheck.log" 2>&1; then
  fail "generating the transfer files (see $out/crosscheck.log)"
elif [ ! -x "$ref/bin/batch_list" ] || [ ! -f "$bin/batch_list.exe" ]; then
  fail "batch_list was not built"
elif ! (cd "$cc/linux" && "$ref/bin/batch_list" ../jobs.tsv) >>"$out/crosscheck.log" 2>&1; then
  fail "batch_list on Linux (see $out/crosscheck.log)"
elif ! (cd "$cc/windows" && "$wine_run" "$bin/batch_list.exe" ../jobs.tsv) >>"$out/crosscheck.log" 2>&1; then
  fail "batch_list.exe under Wine (see $out/crosscheck.log)"
else
  files=$(head -n1 "$out/crosscheck.log")
  diff -rq "$cc/linux" "$cc/windows" >"$out/crosscheck.diff" 2>&1 || true
  jobs=$(wc -l <"$cc/linux/status.txt")
  written=$(find "$cc/linux" -name '*.txt' ! -name status.txt | wc -l)
  if [ -s "$out/crosscheck.diff" ]; then
    sed "s|$cc/||g" "$out/crosscheck.diff" | head -20
    fail "tq58-batch on $files: $(wc -l <"$out/crosscheck.diff") outputs differ from Linux (see $out/crosscheck.diff; the files are kept in $cc)"
    cc=""
  elif [ "$written" -eq 0 ]; then
    fail "tq58-batch on $files: no rewrite was written"
  else
    pass "tq58-batch on $files, $jobs jobs, $written rewrites: every output byte for byte as on Linux ($((SECONDS - cc_started)) s)"
  fi
fi
[ -n "$cc" ] && rm -rf "$cc"

step "the window, driven by keys: tq58.exe under Wine against the Linux tq58"
# The console steps' Wine server runs without a display, and a window started
# while it lingers never shows: the window starts a server of its own.
WINEPREFIX=$wine_prefix wineserver -w || true
# The same cases, keys and files; the Linux window's files are the reference.
# The reference build's own end-to-end test keeps its files in e2e-cases/;
# taken when it passed with the tq58 there now, run here otherwise.
e2e=$root/tests/e2e/run_e2e.sh
linux_cases=$ref/e2e-cases
# --long: many more random key sessions, run by both windows here.
e2e_opts=()
[ "$long" = 1 ] && e2e_opts=(--sessions 40)
if [ "$long" = 0 ] && [ -f "$linux_cases/.passed" ] && [ "$linux_cases/.passed" -nt "$ref/bin/tq58" ]; then
  echo "the Linux window's files as its end-to-end test kept them" >"$out/e2e-linux.log"
  linux_ok=1
else
  linux_cases=$out/e2e-linux
  rm -rf "$linux_cases"
  linux_ok=0
  "$e2e" "${e2e_opts[@]}" --save "$linux_cases" "$ref/bin/tq58" >"$out/e2e-linux.log" 2>&1 &&
    linux_ok=1
fi
if [ "$linux_ok" = 1 ]; then
  pass "the Linux window, the reference: $(tail -n1 "$out/e2e-linux.log")"
  if "$e2e" "${e2e_opts[@]}" --runner "$wine_x_run" --compare "$linux_cases" \
    --screenshot "$out/window-windows.png" "$bin/tq58.exe" >"$out/e2e-windows.log" 2>&1; then
    pass "tq58.exe under Wine: every case, both files byte for byte as on Linux"
  else
    grep -a '^FAIL' "$out/e2e-windows.log" | head -20 || true
    fail "tq58.exe under Wine (see $out/e2e-windows.log)"
  fi
  [ -s "$out/window-windows.png" ] && echo "screenshot of the Windows window: $out/window-windows.png"
else
  grep -a '^FAIL' "$out/e2e-linux.log" | head -20 || true
  fail "the Linux window, the reference (see $out/e2e-linux.log)"
fi

WINEPREFIX=$wine_prefix wineserver -w || true
summary
