#!/usr/bin/env bash
# Shows tq58 at work on the sample transfer file.
#
#   ./demo.sh             with a display: opens the window; change widths,
#                         press OK or Cancel, and see what became of the file
#   ./demo.sh --headless  (the default without a display) runs the window on a
#                         private X server, saves a screenshot, sets row 1 to
#                         25 and row 3 to 35, presses OK and shows the result
#
# Everything happens in build/demo/, a copy of the executable and the sample
# file, so the repository stays untouched.
set -euo pipefail
cd "$(dirname "$0")"
repo=$(pwd)

headless=0
case "${1:-}" in
  --headless) headless=1 ;;
  "") [ -z "${DISPLAY:-}" ] && headless=1 ;;
  *) echo "usage: $0 [--headless]" >&2; exit 2 ;;
esac

echo "== installing what is missing"
./scripts/install-deps.sh

echo "== building into build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target tq58 tq58-batch

out="$repo/build/demo"
rm -rf "$out"
mkdir -p "$out"
cp build/bin/tq58 "$out/tq58"
cp examples/JWC_TEMP.TXT "$out/JWC_TEMP.TXT"
cp examples/JWC_TEMP.TXT "$out/JWC_TEMP.original.TXT"

# Prints a transfer file readably: UTF-8 after its mark as it is, anything
# else from the ANSI code page the host uses (CP932).
show_transfer() {
  if [ "$(head -c3 "$1" | od -An -tx1 | tr -d ' ')" = efbbbf ]; then
    tail -c +4 "$1"
  else
    iconv -f CP932 -t UTF-8 "$1" 2>/dev/null || cat "$1"
  fi | tr -d '\r' | sed 's/^/    /'
}

report() {
  echo
  echo "== SXF line colours in the sample (tq58-batch --count)"
  build/bin/tq58-batch --count "$out/JWC_TEMP.original.TXT" | sed 's/^/    /'
  echo
  if cmp -s "$out/JWC_TEMP.TXT" "$out/JWC_TEMP.original.TXT"; then
    echo "== the transfer file is unchanged, byte for byte (Cancel, Escape or the close button)"
  else
    echo "== the transfer file was rewritten (OK); the host would now read:"
    show_transfer "$out/JWC_TEMP.TXT"
    echo
    echo "== changes against the original:"
    diff <(show_transfer "$out/JWC_TEMP.original.TXT") <(show_transfer "$out/JWC_TEMP.TXT") || true
  fi
  echo
  echo "== settings kept for the next run ($out/tq58.dat): position and the first rows"
  if [ -f "$out/tq58.dat" ]; then
    tail -c +4 "$out/tq58.dat" | tr -d '\r' | head -n 6 |
      paste -sd' ' | awk '{printf "    left %s, top %s, rows 1-4: %s %s %s %s\n", $1, $2, $3, $4, $5, $6}'
  fi
}

if [ "$headless" -eq 0 ]; then
  echo "== opening the window on the sample ($out)"
  echo "   Type a width into a row (Return ends the edit), then OK or Cancel."
  "$out/tq58"
  report
  exit 0
fi

echo "== no display: running the window on a private X server"
# shellcheck source=tests/e2e/xsession.sh
. tests/e2e/xsession.sh
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  xsession_stop
  rm -f "$out/xvfb.log"
}
trap cleanup EXIT
xsession_start "$out"

"$out/tq58" 2>/dev/null &
app_pid=$!
win=$(find_window 20)
[ -n "$win" ] || { echo "the window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$win"
sleep 0.5

import -window "$win" "$out/window.png"
echo "   screenshot of the window with the sample loaded: $out/window.png"

echo "   typing 25 into row 1 and 35 into row 3, then OK"
press type:25 Return Down Down type:35 Return
import -window "$win" "$out/window-edited.png"
press Return

for _ in $(seq 200); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "the window did not close" >&2
  exit 1
fi
app_pid=
report
