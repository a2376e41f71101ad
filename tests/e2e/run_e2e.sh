#!/usr/bin/env bash
# End-to-end runs of the real tq58 window under a private X server: the
# executable is copied into a scratch folder with a transfer file (and
# sometimes a settings file), keys are pressed as a user would, and both
# files are checked after the process has ended.
#
#   run_e2e.sh path/to/tq58
#
# Exit 0 when every case passes, 1 on a failure, 77 when Xvfb or xdotool is
# missing.
set -uo pipefail

exe=${1:?usage: run_e2e.sh path/to/tq58}
exe=$(realpath "$exe")
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

root=$(mktemp -d "${TMPDIR:-/tmp}/tq58-e2e.XXXXXX")
xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$root/display" 2>"$root/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$root/display" ] && break
  sleep 0.1
done
[ -s "$root/display" ] || { echo "FAIL: Xvfb did not start"; cat "$root/xvfb.log"; exit 1; }
DISPLAY=":$(head -n1 "$root/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
# In a sanitizer build, leaks inside the system libraries of the X11 platform
# plugin are not tq58's.
here=$(dirname "$(realpath "$0")")
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

failures=0
fail() {
  echo "FAIL [$case_name]: $*"
  failures=$((failures + 1))
}

printf -v traced_in 'lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n'
printf -v traced_out 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\n'

# A settings file: left, top, then the widths of rows 1..256 (row 1 given,
# the rest -1).
write_dat() {  # file left top row1
  {
    printf '\xEF\xBB\xBF%s\r\n%s\r\n%s\r\n' "$2" "$3" "$4"
    for _ in $(seq 255); do printf -- '-1\r\n'; done
  } >"$1"
}

# Sets up $dir with the executable and a transfer file.
new_case() {  # name transfer-bytes
  case_name=$1
  dir="$root/$1/app"
  mkdir -p "$dir"
  cp "$exe" "$dir/tq58"
  printf '%s' "$2" >"$dir/JWC_TEMP.TXT"
}

# Starts the window from working directory $1 and waits for it to take keys.
start_window() {  # workdir
  (cd "$1" && exec "$dir/tq58" 2>"$root/$case_name.stderr") &
  app_pid=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --name '^tq58.*SXF' 2>/dev/null | head -n1)
  if [ -z "$win" ]; then
    fail "the window did not appear"
    return 1
  fi
  xdotool windowfocus --sync "$win" 2>/dev/null
  sleep 0.3
}

# Waits for the process to end by itself; kills it after 20 s.
wait_exit() {
  for _ in $(seq 200); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"
      local rc=$?
      app_pid=
      if [ "$rc" -ne 0 ]; then
        fail "exit code $rc"
        tail -n 20 "$root/$case_name.stderr"
      fi
      return 0
    fi
    sleep 0.1
  done
  fail "the window did not close"
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
  return 1
}

keys() {
  for k in "$@"; do
    case $k in
      type:*) xdotool type --delay 60 "${k#type:}" ;;
      *) xdotool key "$k" ;;
    esac
    sleep 0.25
  done
}

expect_file() {  # path expected-bytes what
  if [ "$(od -An -c "$1")" != "$(printf '%s' "$2" | od -An -c)" ]; then
    fail "$3 differs:"
    od -c "$1" | head -n 12
  fi
}

expect_dat() {  # path left top row1
  local f=$1
  [ -f "$f" ] || { fail "no settings file"; return; }
  [ "$(head -c3 "$f" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "settings file without its mark"
  local lines crlf
  lines=$(wc -l <"$f")
  crlf=$(grep -c $'\r$' "$f")
  if [ "$lines" -ne 258 ] || [ "$crlf" -ne 258 ]; then
    fail "settings file has $lines lines, $crlf with CR LF"
  fi
  local got
  got=$(tail -c +4 "$f" | head -n3 | tr -d '\r' | paste -sd' ')
  [ "$got" = "$2 $3 $4" ] || fail "settings file starts '$got', expected '$2 $3 $4'"
}

# --- A user types 25 into row 1, commits it with Return, and Return presses OK.
new_case ok_return "$traced_in"
if start_window "$dir"; then
  keys type:25 Return Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 25

# --- The next start shows the last OK's width: Alt+Y alone applies it again.
printf '%s' "$traced_in" >"$dir/JWC_TEMP.TXT"
case_name=next_start
if start_window "$dir"; then
  keys alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 25

# --- Alt+Y after an edit committed with Return.
new_case ok_alt_y "$traced_in"
if start_window "$dir"; then
  keys type:25 Return alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"

# --- Cancel by Escape, Alt+N, and Escape after an edit (the first Escape drops
# the edit, the second closes): the transfer file stays byte for byte, the
# settings file is written with the widths as loaded and the position.
for way in escape alt_n edit_escape; do
  # No line end at the end, LF only: nothing may touch it.
  new_case "cancel_$way" $'lc102\n0 0 5 5\nlc101\n1 1 2 2'
  write_dat "$dir/tq58.dat" -40 60 12
  if start_window "$dir"; then
    read -r x y < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
    [ "$x $y" = "-40 60" ] || fail "window at $x,$y, expected -40,60"
    case $way in
      escape) keys Escape ;;
      alt_n) keys alt+n ;;
      edit_escape) keys type:25 Escape Escape ;;
    esac
    wait_exit
  fi
  expect_file "$dir/JWC_TEMP.TXT" $'lc102\n0 0 5 5\nlc101\n1 1 2 2' "transfer file"
  expect_dat "$dir/tq58.dat" -40 60 12
done

# --- Started from another working directory: only the executable's folder
# counts.
new_case other_cwd "$traced_in"
work="$root/other_cwd/work"
mkdir -p "$work"
printf 'lc101\r\n0 0 1 0\r\n' >"$work/JWC_TEMP.TXT"
if start_window "$work"; then
  keys type:25 Return Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file beside the executable"
expect_file "$work/JWC_TEMP.TXT" $'lc101\r\n0 0 1 0\r\n' "transfer file in the working directory"
[ -e "$work/tq58.dat" ] && fail "settings file written into the working directory"
expect_dat "$dir/tq58.dat" 50 50 25

# --- The preview: F2 opens it beside the dialog, which keeps the keyboard;
# OK and Cancel work as before with it open, and close it too. A screenshot
# of the screen goes to TQ58_E2E_SHOTS when that names a folder.
preview_case() {  # name keys-after-F2... ; expects the traced output after OK
  if start_window "$dir"; then
    keys F2
    local pwin
    pwin=$(timeout 10 xdotool search --sync --onlyvisible --name 'プレビュー' 2>/dev/null | head -n1)
    if [ -z "$pwin" ]; then
      fail "the preview did not appear"
    else
      sleep 0.5
      import -window "$pwin" "$root/$case_name.png" 2>/dev/null
      [ "$(convert "$root/$case_name.png" -format %k info: 2>/dev/null)" -ge 2 ] ||
        fail "the preview shows no picture"
      [ -n "${TQ58_E2E_SHOTS:-}" ] && import -window root "$TQ58_E2E_SHOTS/$case_name.png"
    fi
    xdotool windowfocus --sync "$win" 2>/dev/null
    keys "$@"
    wait_exit
    xdotool search --onlyvisible --name 'プレビュー' >/dev/null 2>&1 && fail "the preview outlived the run"
  fi
}

new_case preview_ok "$traced_in"
preview_case type:25 Return Return
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 25

new_case preview_cancel $'lc102\n0 0 5 5\nlc101\n1 1 2 2'
write_dat "$dir/tq58.dat" 10 20 12
preview_case type:25 Escape Escape
expect_file "$dir/JWC_TEMP.TXT" $'lc102\n0 0 5 5\nlc101\n1 1 2 2' "transfer file"
expect_dat "$dir/tq58.dat" 10 20 12

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all end-to-end cases passed"
