#!/usr/bin/env bash
# End-to-end runs of the real tq58 window under a private X server: the
# executable is copied into a scratch folder with a transfer file (and
# sometimes a settings file), keys are pressed as a user would, and both
# files are checked after the process has ended.
#
#   run_e2e.sh [--runner CMD] [--save DIR | --compare DIR] [--screenshot PNG]
#              [--sessions N] [--seed S] [--dpi D] path/to/tq58[.exe]
#
# --runner runs the executable through CMD (Wine for tq58.exe); --save keeps
# each case's transfer and settings file in DIR/<case>/, --compare requires
# them to equal, byte for byte, the ones kept there by an earlier run (the
# Windows window against the Linux one); --screenshot saves the window with
# the sample file loaded. --sessions runs N random key sessions (seeds S,
# S+1, ...; 3 from seed 1 unless given) besides the fixed cases. A saved run that passed whole is marked by
# DIR/.passed, so that a later check can take it instead of running again.
#
# --dpi runs at that display scaling (96 unless given) only the cases whose
# windows, pixels or texts depend on it (scaled_cases.sh), on a larger
# screen. The Linux window is scaled by Qt's own factor; the Windows one
# takes the DPI of the Wine prefix its runner uses, which the caller sets
# (the cases fail when the window is not laid out at that DPI).
#
# Exit 0 when every case passes, 1 on a failure, 77 when Xvfb, xdotool or
# xclip is missing.
set -uo pipefail

runner=()
save=
compare=
shot=
sessions=3
seed=1
dpi=96
while [ $# -gt 1 ]; do
  case $1 in
    --sessions) sessions=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --runner) runner=("$2"); shift 2 ;;
    --save) save=$2; shift 2 ;;
    --compare) compare=$2; shift 2 ;;
    --screenshot) shot=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    *) break ;;
  esac
done
exe=${1:?usage: run_e2e.sh [--runner CMD] [--save DIR | --compare DIR] path/to/tq58[.exe]}
exe=$(realpath "$exe")
[ -n "$save" ] && rm -f "$save/.passed"
exe_name=tq58
[ "${exe##*.}" = exe ] && exe_name=tq58.exe
for tool in Xvfb xdotool xwininfo xclip; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
here=$(dirname "$(realpath "$0")")
# shellcheck source=xsession.sh
. "$here/xsession.sh"
# Wine starts slower than a native program, and its keys take longer; on a
# loaded machine (CI builds beside it) a first start can take minutes. The
# waits end as soon as the window shows.
start_timeout=20
if [ ${#runner[@]} -gt 0 ]; then
  start_timeout=300
  press_delay=0.4
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/tq58-e2e.XXXXXX")
app_pid=
clip_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$clip_pid" ] && kill "$clip_pid" 2>/dev/null
  xsession_stop
  rm -rf "$root"
}
trap cleanup EXIT
# The user's own settings folder (the Linux window's) is the run's, never the
# real one.
export XDG_CONFIG_HOME="$root/home"
# Qt's runtime folder too, which it would otherwise leave in the temporary
# directory.
export XDG_RUNTIME_DIR="$root/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Pixels at 96 dpi, at the run's.
px() { echo $(($1 * dpi / 96)); }
# At a larger scaling, a screen of the size such displays have, which holds
# the preview beside the dialog and the enlarged window.
screen_size=1024x768
[ "$dpi" != 96 ] && screen_size=1920x1200
xsession_start "$root" "$screen_size" || { echo "FAIL: Xvfb did not start"; exit 1; }
screen_w=${screen_size%x*}
screen_h=${screen_size#*x}
export QT_QPA_PLATFORM=xcb
if [ "$dpi" != 96 ]; then
  QT_SCALE_FACTOR=$(awk -v d="$dpi" 'BEGIN { print d / 96 }')
  export QT_SCALE_FACTOR
fi
# In a sanitizer build, leaks inside the system libraries of the X11 platform
# plugin are not tq58's.
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

failures=0
fail() {
  echo "FAIL [$case_name]: $*"
  failures=$((failures + 1))
}

printf -v traced_in 'lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n'
printf -v traced_out 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\n'
printf -v two_in 'lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\nlc105\r\n0 0 50 0\r\n'

# A settings file: left, top, then the widths of rows 1..256 (row 1 given,
# the rest -1 unless given).
write_dat() {  # file left top row1 [rest]
  {
    printf '\xEF\xBB\xBF%s\r\n%s\r\n%s\r\n' "$2" "$3" "$4"
    for _ in $(seq 255); do printf -- '%s\r\n' "${5:--1}"; done
  } >"$1"
}

# Sets up $dir with the executable and a transfer file.
new_case() {  # name transfer-bytes
  case_name=$1
  dir="$root/$1/app"
  mkdir -p "$dir"
  cp "$exe" "$dir/$exe_name"
  printf '%s' "$2" >"$dir/JWC_TEMP.TXT"
}

# Starts the window from working directory $1 and waits until it takes keys:
# the window marks that in the file TQ58_TEST_MARKS names (a Windows path
# under Wine), as it marks each new text of its status line.
start_window() {  # workdir
  marks="$root/$case_name.marks"
  rm -f "$marks"
  local marks_arg=$marks
  [ ${#runner[@]} -gt 0 ] && marks_arg="Z:${marks//\//\\}"
  local attempt
  for attempt in 1 2; do
    (cd "$1" && TQ58_TEST_MARKS=$marks_arg exec "${runner[@]}" "$dir/$exe_name" 2>"$root/$case_name.stderr") &
    app_pid=$!
    win=$(find_window "$start_timeout")
    [ -n "$win" ] && break
    # A process that ended without a window, under a runner, is the runner's
    # start that failed (a Wine server going down as the next one connects):
    # once more. A window that never shows from a live process is a fault.
    if [ "$attempt" = 1 ] && [ ${#runner[@]} -gt 0 ] && ! kill -0 "$app_pid" 2>/dev/null; then
      wait "$app_pid"
      echo "[$case_name] the process ended with $? before its window showed; starting it again:"
      tail -n 5 "$root/$case_name.stderr"
      continue
    fi
    fail "the window did not appear (process $(kill -0 "$app_pid" 2>/dev/null && echo running || echo ended))"
    tail -n 10 "$root/$case_name.stderr"
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=
    return 1
  done
  xdotool windowfocus --sync "$win" 2>/dev/null
  wait_mark ready || { fail "the window did not mark itself ready"; return 1; }
  # A window laid out at 96 dpi would pass a run at another for nothing.
  if [ "$dpi" != 96 ]; then
    local width
    width=$(xwininfo -id "$win" | awk '/Width:/ {print $NF}')
    [ "$width" -ge "$(px 304)" ] || fail "the window is $width pixels wide: not laid out at $dpi dpi"
  fi
}

# Waits until the window has marked the line given (whole), or has ended.
wait_mark() {  # line
  local _
  for _ in $(seq $((start_timeout * 10))); do
    grep -qxF -- "$1" "$marks" 2>/dev/null && return 0
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits for the process to end by itself; kills it after 20 s (60 s under a
# runner).
wait_exit() {
  local ticks=200
  [ ${#runner[@]} -gt 0 ] && ticks=600
  for _ in $(seq "$ticks"); do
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
  # A window left behind would be taken for the next case's.
  xdotool windowkill "$win" 2>/dev/null
  return 1
}

keys() { press "$@"; }

# Keeps the case's files for a later run, or compares them with the ones an
# earlier run kept: the transfer and the settings file unless named.
settle() {  # [file...]
  local f files=("$@")
  [ $# -gt 0 ] || files=(JWC_TEMP.TXT tq58.dat)
  for f in "${files[@]}"; do
    if [ -n "$save" ]; then
      mkdir -p "$save/$case_name"
      if [ -f "$dir/$f" ]; then cp "$dir/$f" "$save/$case_name/$f"; else rm -f "$save/$case_name/$f"; fi
    elif [ -n "$compare" ]; then
      [ -f "$compare/$case_name/$f" ] || [ -f "$dir/$f" ] || continue
      if ! cmp -s "$compare/$case_name/$f" "$dir/$f"; then
        fail "$f differs from the reference run ($(cmp "$compare/$case_name/$f" "$dir/$f" 2>&1 | head -n1))"
      fi
    fi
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

# Takes screenshots of a window until the check (shell code over $shot_file)
# holds; false when it never does.
wait_shot() {  # window file check
  local _
  shot_file=$2
  for _ in $(seq $((start_timeout * 5))); do
    import -window "$1" "$shot_file" 2>/dev/null && eval "$3" && return 0
    sleep 0.2
  done
  return 1
}

# Width lines of rows in the settings file, "first..last" (rows 1..256).
dat_rows() {  # file first last
  tail -c +4 "$1" | sed -n "$(($2 + 2)),$(($3 + 2))p" | tr -d '\r' | sort -u | paste -sd' '
}

# Visible windows straight under the root: a popup list or menu adds one.
top_windows() { xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | wc -l; }

# Presses keys that open a popup, and waits until it shows.
open_popup() {  # keys...
  local before _
  before=$(top_windows)
  keys "$@"
  for _ in $(seq 300); do
    [ "$(top_windows)" -gt "$before" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no popup after $*"
  return 1
}

# Presses keys that close the popup, and waits until it has gone.
close_popup() {  # keys...
  local open _
  open=$(top_windows)
  keys "$@"
  for _ in $(seq 300); do
    [ "$(top_windows)" -lt "$open" ] && return 0
    sleep 0.1
  done
  fail "the popup stayed after $*"
  return 1
}

# Waits until the window has painted its drop button in row $1, and prints
# the button's middle on the screen as "X,Y".
wait_drop() {  # row
  local line _
  for _ in $(seq $((start_timeout * 10))); do
    line=$(grep -a "^drop $1 " "$marks" 2>/dev/null | tail -n1)
    if [ -n "$line" ]; then
      line=${line#drop $1 }
      echo "${line/ /,}"
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits until the window marks that its table shows more rows than $1, and
# prints how many.
wait_rows_above() {  # rows
  local n _
  for _ in $(seq $((start_timeout * 10))); do
    n=$(grep -a '^rows ' "$marks" 2>/dev/null | tail -n1 | cut -d' ' -f2)
    if [ -n "$n" ] && [ "$n" -gt "$1" ]; then
      echo "$n"
      return 0
    fi
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

window_size() { xwininfo -id "$win" | awk '/Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h}'; }

# The outer rectangle of a window as the X server has it, "left top width
# height": of the window under the root that holds it, so that a frame a
# window manager adds is counted.
outer_rect() {  # window
  local w=$1 parent top
  top=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -children -id "$w" | awk '/Parent window id:/ {print $4}') &&
    [ -n "$parent" ] && [ "$parent" != "$top" ]; do
    w=$parent
  done
  xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# Fails unless the preview and the dialog, as the X server has them, do not
# meet, and the preview is whole on the screen.
expect_apart() {  # dialog preview
  local dx dy dw dh px_ py pw ph
  read -r dx dy dw dh < <(outer_rect "$1")
  read -r px_ py pw ph < <(outer_rect "$2")
  if [ "$px_" -lt $((dx + dw)) ] && [ "$dx" -lt $((px_ + pw)) ] &&
    [ "$py" -lt $((dy + dh)) ] && [ "$dy" -lt $((py + ph)) ]; then
    fail "the preview ($px_,$py ${pw}x$ph) covers the dialog ($dx,$dy ${dw}x$dh)"
  fi
  if [ "$px_" -lt 0 ] || [ "$py" -lt 0 ] || [ $((px_ + pw)) -gt "$screen_w" ] ||
    [ $((py + ph)) -gt "$screen_h" ]; then
    fail "the preview ($px_,$py ${pw}x$ph) is not whole on the ${screen_w}x$screen_h screen"
  fi
}

# The end: a summary, and the mark of a saved run that passed whole.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  [ -n "$save" ] && touch "$save/.passed"
  echo "all end-to-end cases passed"
  exit 0
}

if [ "$dpi" != 96 ]; then
  # shellcheck source=scaled_cases.sh
  . "$here/scaled_cases.sh"
  finish
fi

# --- A user types 25 into row 1, commits it with Return, and Return presses OK.
new_case ok_return "$traced_in"
if start_window "$dir"; then
  keys type:25 Return Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 25
settle

# --- The next start shows the last OK's width: Alt+Y alone applies it again.
printf '%s' "$traced_in" >"$dir/JWC_TEMP.TXT"
case_name=next_start
if start_window "$dir"; then
  keys alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 25
settle

# --- Alt+Y after an edit committed with Return.
new_case ok_alt_y "$traced_in"
if start_window "$dir"; then
  keys type:25 Return alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
settle

# --- The sample file (Japanese texts, every kind of entity): widths typed
# into rows 1 and 3, each edit ended by Return, then Return for OK.
new_case typed_widths ""
cp "$here/../../examples/JWC_TEMP.TXT" "$dir/JWC_TEMP.TXT"
if start_window "$dir"; then
  [ -n "$shot" ] && import -window "$win" "$shot"
  keys type:25 Return Down Down type:35 Return Return
  wait_exit
fi
cmp -s "$dir/JWC_TEMP.TXT" "$here/../../examples/JWC_TEMP.TXT" && fail "transfer file not rewritten"
expect_dat "$dir/tq58.dat" 50 50 25
[ "$(tail -c +4 "$dir/tq58.dat" | sed -n 5p | tr -d '\r')" = 35 ] || fail "row 3 is not 35 in the settings file"
settle

# --- Select all, then change to: a value above the range is clamped, shown in
# the box and set in all 256 rows.
new_case select_all_change ""
cp "$here/../../examples/JWC_TEMP.TXT" "$dir/JWC_TEMP.TXT"
if start_window "$dir"; then
  keys Tab space Tab type:99999 Tab space alt+y
  wait_exit
fi
expect_dat "$dir/tq58.dat" 50 50 30000
[ "$(tail -c +4 "$dir/tq58.dat" | tr -d '\r' | tail -n +3 | sort -u)" = 30000 ] ||
  fail "not every row is 30000 in the settings file"
settle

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
  settle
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
settle

# --- The preview: Ctrl+F2 opens it beside the dialog, never over it, and the
# dialog keeps the keyboard; it follows the table at once (the keys before
# "--" change what it shows); OK and Cancel work as before with it open, and
# close it too. A screenshot of the screen goes to TQ58_E2E_SHOTS when that
# names a folder.
preview_case() {  # keys that change the picture... -- keys that close...
  local change=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do change+=("$1"); shift; done
  shift
  if start_window "$dir"; then
    # The pointer off the windows: a tooltip under it would change the picture.
    xdotool mousemove 0 0 2>/dev/null
    keys ctrl+F2
    pwin=$(timeout 30 xdotool search --sync --onlyvisible --name 'プレビュー' 2>/dev/null | head -n1)
    if [ -z "$pwin" ]; then
      fail "the preview did not appear"
    else
      # The picture is drawn on a thread of its own: wait until it shows.
      wait_shot "$pwin" "$root/$case_name-before.png" \
        '[ "$(convert "$shot_file" -format %k info: 2>/dev/null)" -ge 2 ]' ||
        fail "the preview shows no picture"
      expect_apart "$win" "$pwin"
      xdotool windowfocus --sync "$win" 2>/dev/null
      keys "${change[@]}"
      wait_shot "$pwin" "$root/$case_name-after.png" \
        '[ "$(compare -metric AE "$root/$case_name-before.png" "$shot_file" null: 2>&1)" != 0 ]' ||
        fail "the preview did not follow the table (${change[*]})"
      [ -n "${TQ58_E2E_SHOTS:-}" ] && import -window root "$TQ58_E2E_SHOTS/$case_name.png"
    fi
    xdotool windowfocus --sync "$win" 2>/dev/null
    keys "$@"
    wait_exit
    xdotool search --onlyvisible --name 'プレビュー' >/dev/null 2>&1 && fail "the preview outlived the run"
  fi
}

# A width typed into row 1 and committed makes its line thicker.
new_case preview_ok "$traced_in"
preview_case type:25 Return -- Return
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 25
settle

# Another row chosen: row 1's line goes faint, row 2's comes out. Escape
# drops the edit, closes the preview, then cancels.
new_case preview_cancel $'lc102\n0 0 5 5\nlc101\n1 1 2 2'
write_dat "$dir/tq58.dat" 10 20 12
preview_case Down -- type:25 Escape Escape Escape
expect_file "$dir/JWC_TEMP.TXT" $'lc102\n0 0 5 5\nlc101\n1 1 2 2' "transfer file"
expect_dat "$dir/tq58.dat" 10 20 12
settle

# --- Escape with the preview open closes the preview and keeps the dialog;
# the next Escape cancels as before.
new_case preview_escape "$traced_in"
if start_window "$dir"; then
  xdotool mousemove 0 0 2>/dev/null
  keys ctrl+F2
  if ! timeout 30 xdotool search --sync --onlyvisible --name 'プレビュー' >/dev/null 2>&1; then
    fail "the preview did not appear"
  fi
  xdotool windowfocus --sync "$win" 2>/dev/null
  keys Escape
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name 'プレビュー' >/dev/null 2>&1 || break
    sleep 0.1
  done
  xdotool search --onlyvisible --name 'プレビュー' >/dev/null 2>&1 &&
    fail "Escape did not close the preview"
  kill -0 "$app_pid" 2>/dev/null || fail "Escape with the preview open closed the dialog"
  xdotool windowfocus --sync "$win" 2>/dev/null
  keys Escape
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_in" "transfer file"
settle

# Full-width digits, as a Japanese input method types them, are tested in
# the window's own process (tests/qt_face, WindowExtrasTest): xdotool types
# them through a key code it remaps for each, and a busy window may read the
# key after the code was given back, so no case here could be sure of them.

# --- F2 opens the editor on the current cell with its text selected: the
# digits typed replace it, Return ends the edit and Return presses OK.
new_case f2_edit "$traced_in"
write_dat "$dir/tq58.dat" 50 50 12
if start_window "$dir"; then
  keys F2 type:25 Return Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 25
settle

# --- Delete sets the selected rows (1 and 2) to -1: row 1's line keeps its
# own width.
new_case delete_no_change "$traced_in"
write_dat "$dir/tq58.dat" 50 50 25
if start_window "$dir"; then
  keys shift+Down Delete Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" $'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\n' "transfer file"
expect_dat "$dir/tq58.dat" 50 50 -1
settle

# --- Return in the change-to box applies the value to the selection (row 1,
# the current cell) and leaves the window open; Alt+Y then writes it.
new_case change_to_return "$traced_in"
if start_window "$dir"; then
  keys Tab Tab type:25 Return
  wait_mark "status OK で 1 要素（1 色）の線幅を変更" ||
    fail "Return in the change-to box did not apply the value, or closed the window"
  keys alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"

# --- A bare Y with the focus on a button presses OK.
new_case button_y "$traced_in"
if start_window "$dir"; then
  keys type:25 Return Tab y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"

# --- Ctrl+Down goes from row 1 to the next colour in use, row 5.
printf -v two_out 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\nlc105\r\nlw25\r\n0 0 50 0\r\n'
new_case ctrl_down "$two_in"
if start_window "$dir"; then
  keys ctrl+Down type:25 Return Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$two_out" "transfer file"

# --- The first colour in use is row 16: Ctrl+Down goes there, Shift+Down
# grows the block from there to row 17 (not from row 1), and the value of
# the change-to box goes into rows 16 and 17 only.
printf -v from16_in 'lg0\r\nly2\r\nlc116\r\nlt1\r\nlw10\r\n0 0 100 0\r\n'
printf -v from16_out 'hd\r\nlg0\r\nly2\r\nlc116\r\nlt1\r\nlw40\r\n0 0 100 0\r\n'
new_case shift_from_found "$from16_in"
write_dat "$dir/tq58.dat" 50 50 12
if start_window "$dir"; then
  keys ctrl+Down shift+Down Tab Tab type:40 Return
  wait_mark "status OK で 1 要素（1 色）の線幅を変更" ||
    fail "Return in the change-to box did not apply the value"
  keys alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$from16_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 12
[ "$(dat_rows "$dir/tq58.dat" 2 15)" = -1 ] || fail "rows 2-15 changed"
[ "$(dat_rows "$dir/tq58.dat" 16 17)" = 40 ] || fail "rows 16-17 are not 40"
[ "$(dat_rows "$dir/tq58.dat" 18 256)" = -1 ] || fail "rows 18-256 changed"
settle

# --- After select all, Shift+Up leaves rows 1-255 selected, whatever row a
# plain move chose before.
printf -v traced_out40 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw40\r\n0 0 100 0\r\n'
new_case select_all_shift_up "$traced_in"
if start_window "$dir"; then
  keys Down Tab space shift+Tab shift+Up Tab Tab type:40 Return
  wait_mark "status OK で 1 要素（1 色）の線幅を変更" ||
    fail "the value did not reach row 1"
  keys alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out40" "transfer file"
[ "$(dat_rows "$dir/tq58.dat" 1 255)" = 40 ] || fail "rows 1-255 are not 40"
[ "$(dat_rows "$dir/tq58.dat" 256 256)" = -1 ] || fail "row 256 changed"
settle

# --- Return in the change-to box leaves its value selected: the next value
# typed replaces it (10, then 1, then 12; never 12110).
printf -v traced_out12 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw12\r\n0 0 100 0\r\n'
new_case change_to_again "$traced_in"
if start_window "$dir"; then
  keys Tab Tab type:10 Return type:1 Return type:12 Return alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out12" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 12
settle

# --- A saved position on a screen that is gone: the window opens whole on
# this one, and the next start finds it there. Old leftovers of a killed
# save go; a fresh one, which a running save may still write, stays.
new_case off_screen "$traced_in"
write_dat "$dir/tq58.dat" 5000 5000 -1
printf 'half' >"$dir/.tq58tmp-77-0"
touch -d '1 hour ago' "$dir/.tq58tmp-77-0"
printf 'half' >"$dir/.tq58tmp-78-0"
if start_window "$dir"; then
  read -r x y w h < <(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt 1024 ] || [ $((y + h)) -gt 768 ]; then
    fail "window at $x,$y ($w x $h), not whole on the 1024 x 768 screen"
  fi
  keys Escape
  wait_exit
  expect_dat "$dir/tq58.dat" "$x" "$y" -1
fi
[ -e "$dir/.tq58tmp-77-0" ] && fail "an old leftover of a killed save stayed"
[ -e "$dir/.tq58tmp-78-0" ] || fail "a fresh temporary file was removed"

# --- Alt+Down on a block of rows 1..3 opens the list of standard widths; the
# sixth entry, 35 (0.35 mm), goes into all three, and Return presses OK.
new_case width_list ""
cp "$here/../../examples/JWC_TEMP.TXT" "$dir/JWC_TEMP.TXT"
if start_window "$dir"; then
  # The pointer off the window: under the list it would choose an entry.
  xdotool mousemove 0 0 2>/dev/null
  keys shift+Down shift+Down
  if open_popup alt+Down; then
    keys Down Down Down Down Down
    close_popup Down Return
  fi
  keys Return
  wait_exit
fi
cmp -s "$dir/JWC_TEMP.TXT" "$here/../../examples/JWC_TEMP.TXT" && fail "transfer file not rewritten"
[ "$(tail -c +4 "$dir/tq58.dat" | sed -n 3,6p | tr -d '\r' | paste -sd' ')" = "35 35 35 -1" ] ||
  fail "rows 1-4 in the settings file are not 35 35 35 -1"
settle

# --- The same with the mouse: a click on the drop button of the current
# cell (row 3, the block's last row) opens the list for the block, and the
# same pick writes the same files as the keys did.
new_case drop_button ""
cp "$here/../../examples/JWC_TEMP.TXT" "$dir/JWC_TEMP.TXT"
if start_window "$dir"; then
  xdotool mousemove 0 0 2>/dev/null
  keys shift+Down shift+Down
  if at=$(wait_drop 3); then
    # The pointer stays on the button, above the list.
    if open_popup "click:$at"; then
      keys Down Down Down Down Down
      close_popup Down Return
    fi
  else
    fail "no drop button in row 3"
  fi
  keys Return
  wait_exit
fi
for f in JWC_TEMP.TXT tq58.dat; do
  cmp -s "$dir/$f" "$root/width_list/app/$f" || fail "$f differs from the one the keys wrote"
done
settle

# --- The list opens on the current width: with row 1 at 35, one Down picks
# 50.
printf -v traced_out50 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw50\r\n0 0 100 0\r\n'
new_case list_from_current "$traced_in"
write_dat "$dir/tq58.dat" 50 50 35
if start_window "$dir"; then
  xdotool mousemove 0 0 2>/dev/null
  if open_popup alt+Down; then
    close_popup Down Return
  fi
  keys Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out50" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 50
settle

# --- A saved width table opened from the window's menu (the menu key, then
# O), the file dialog answered by TQ58_TABLE_FILE: its widths go into the
# cells, its window position does not; Return presses OK.
new_case open_table "$traced_in"
write_dat "$dir/tq58.dat" 60 70 12
tables="$root/open_table/線幅表"
mkdir -p "$tables"
write_dat "$tables/細線.tbl" 300 200 25
table_file=$tables/細線.tbl
[ "${exe##*.}" = exe ] && table_file="Z:$(printf '%s' "$table_file" | tr / '\\')"
export TQ58_TABLE_FILE=$table_file
if start_window "$dir"; then
  xdotool mousemove 0 0 2>/dev/null
  if open_popup Menu; then
    close_popup o
  fi
  keys Return
  wait_exit
fi
unset TQ58_TABLE_FILE
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 60 70 25
[ "$(tail -c +4 "$dir/tq58.recent" 2>/dev/null | tr -d '\r')" = "$table_file" ] ||
  fail "the table is not the first of the last tables used"
settle

# --- A width typed into row 1, then the table saved from the window's menu
# (the menu key, then S) to the file TQ58_TABLE_FILE names: the table file
# holds the window position and the widths as the settings file does; the
# window stays open, and Escape cancels.
new_case save_table "$traced_in"
table_file="$root/save_table/保存.tbl"
win_table=$table_file
[ "${exe##*.}" = exe ] && win_table="Z:$(printf '%s' "$table_file" | tr / '\\')"
export TQ58_TABLE_FILE=$win_table
if start_window "$dir"; then
  xdotool mousemove 0 0 2>/dev/null
  keys type:25 Return
  open_popup Menu && close_popup s
  for _ in $(seq 300); do
    [ -f "$table_file" ] && break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null || fail "saving the table closed the window"
  keys Escape
  wait_exit
fi
unset TQ58_TABLE_FILE
expect_dat "$table_file" 50 50 25
expect_file "$dir/JWC_TEMP.TXT" "$traced_in" "transfer file"
[ -n "$save" ] && { mkdir -p "$save/$case_name"; cp "$table_file" "$save/$case_name/table"; }
if [ -n "$compare" ] && ! cmp -s "$compare/$case_name/table" "$table_file"; then
  fail "the table file differs from the reference run"
fi
settle

# Waits until a message box stands beside the window (another visible window
# of the same title).
wait_box() {
  local _
  for _ in $(seq 300); do
    [ "$(xdotool search --onlyvisible --name '^tq58.*SXF' 2>/dev/null | wc -l)" -ge 2 ] && return 0
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# --- A save that fails (the transfer file, read at the start, has become a
# folder) shows a message box before the window closes; Return closes the
# box, then the program ends.
new_case failed_save "$traced_in"
if start_window "$dir"; then
  rm -f "$dir/JWC_TEMP.TXT"
  mkdir "$dir/JWC_TEMP.TXT"
  keys alt+y
  wait_box || fail "no message box beside the window"
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended without waiting for the message box"
  keys Return
  wait_exit
fi
[ -d "$dir/JWC_TEMP.TXT" ] || fail "the folder in the transfer file's place was touched"

# --- A transfer file that was not read is never written: OK closes as
# Cancel does, after a message box that says nothing was changed; the
# settings are saved all the same.
unread_case() {
  if start_window "$dir"; then
    keys type:25 Return alt+y
    wait_box || fail "no message box beside the window"
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended without waiting for the message box"
    keys Return
    wait_exit
  fi
  expect_dat "$dir/tq58.dat" 50 50 25
}

new_case unread_folder ""
rm -f "$dir/JWC_TEMP.TXT"
mkdir "$dir/JWC_TEMP.TXT"
unread_case
[ -d "$dir/JWC_TEMP.TXT" ] && [ -z "$(ls -A "$dir/JWC_TEMP.TXT")" ] ||
  fail "the folder in the transfer file's place was touched"
settle

# Four words on a line alone would read as a line from 0,0 to 0,0.
new_case unread_no_lines $'Read me first\r\nfour words on line\r\n'
unread_case
expect_file "$dir/JWC_TEMP.TXT" $'Read me first\r\nfour words on line\r\n' "transfer file"
settle

new_case unread_missing ""
rm -f "$dir/JWC_TEMP.TXT"
unread_case
[ -e "$dir/JWC_TEMP.TXT" ] && fail "OK wrote a transfer file where there was none"
settle

# Opens, then the first read fails (the process's own memory at address 0).
# Linux only: the link names a Linux file.
if [ "${exe##*.}" != exe ]; then
  new_case unread_midway ""
  rm -f "$dir/JWC_TEMP.TXT"
  ln -s /proc/self/mem "$dir/JWC_TEMP.TXT"
  unread_case
  [ "$(readlink "$dir/JWC_TEMP.TXT")" = /proc/self/mem ] || fail "the link in the transfer file's place was touched"
fi

# --- Settings that cannot be saved beside the program (a folder has the
# settings file's name) go to the user's own folder, said once in a message
# box; the next start reads them from there without a word; once the file
# beside can be written again, the settings go back there and the user's copy
# goes. The first start clears a copy an earlier run may have left.
new_case settings_elsewhere "$traced_in"
if start_window "$dir"; then
  keys Escape
  wait_exit
fi
rm -f "$dir/tq58.dat"
mkdir "$dir/tq58.dat"
if start_window "$dir"; then
  keys type:25 Return alt+y
  wait_box || fail "no message box about the settings"
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended without waiting for the message box"
  keys Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
if [ ${#runner[@]} -eq 0 ]; then
  expect_dat "$XDG_CONFIG_HOME/tq58/tq58.dat" 50 50 25
fi
printf '%s' "$traced_in" >"$dir/JWC_TEMP.TXT"
if start_window "$dir"; then
  keys alt+y  # row 1's 25 comes from the user's copy
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file at the next start"
rmdir "$dir/tq58.dat"
if start_window "$dir"; then
  keys Escape
  wait_exit
fi
expect_dat "$dir/tq58.dat" 50 50 25
[ -e "$XDG_CONFIG_HOME/tq58/tq58.dat" ] && fail "the user's copy stayed after a save beside the program"
settle

# A settings file with the widths given as ROW=WIDTH, the rest -1.
write_dat_rows() {  # file left top ROW=WIDTH...
  local f=$1 left=$2 top=$3 kv n
  shift 3
  local -A wid=()
  for kv in "$@"; do wid[${kv%=*}]=${kv#*=}; done
  {
    printf '\xEF\xBB\xBF%s\r\n%s\r\n' "$left" "$top"
    for n in $(seq 256); do printf -- '%s\r\n' "${wid[$n]:--1}"; done
  } >"$f"
}

# One line in each of SXF line colours 1 to 6, all of width 10.
printf -v six_in 'lg0\r\nly2\r\nlt1\r\nlw10\r\nlc101\r\n0 0 100 0\r\nlc102\r\n0 0 100 10\r\nlc103\r\n0 0 100 20\r\nlc104\r\n0 0 100 30\r\nlc105\r\n0 0 100 40\r\nlc106\r\n0 0 100 50\r\n'
# What OK writes for it: rows 1 to 6 at 25 35 50 25 35 50 (rows 1-3 copied
# into 4-6); at -1 25 35 0 50 -1 (a list pasted from row 2, a word in row
# 4); at 50 50 35 -1 -1 -1.
printf -v six_copied 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw25\r\n0 0 100 0\r\nlc102\r\nlw35\r\n0 0 100 10\r\nlc103\r\nlw50\r\n0 0 100 20\r\nlc104\r\nlw25\r\n0 0 100 30\r\nlc105\r\nlw35\r\n0 0 100 40\r\nlc106\r\nlw50\r\n0 0 100 50\r\n'
printf -v six_listed 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\nlc102\r\nlw25\r\n0 0 100 10\r\nlc103\r\nlw35\r\n0 0 100 20\r\nlc104\r\nlw0\r\n0 0 100 30\r\nlc105\r\nlw50\r\n0 0 100 40\r\nlc106\r\nlw10\r\n0 0 100 50\r\n'
printf -v six_redone 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw50\r\n0 0 100 0\r\nlc102\r\n0 0 100 10\r\nlc103\r\nlw35\r\n0 0 100 20\r\nlc104\r\nlw10\r\n0 0 100 30\r\nlc105\r\n0 0 100 40\r\nlc106\r\n0 0 100 50\r\n'
printf -v even_changed 'hd\r\nlg0\r\nly2\r\nlc102\r\nlt1\r\nlw10\r\n0 0 100 0\r\nlc104\r\nlw35\r\n0 0 100 10\r\nlc106\r\n0 0 100 20\r\n'

# --- Rows 1 to 3 copied (Ctrl+C) and pasted (Ctrl+V) from row 4 down: rows 4
# to 6 get their widths.
new_case copy_paste_rows "$six_in"
write_dat_rows "$dir/tq58.dat" 50 50 1=25 2=35 3=50
if start_window "$dir"; then
  keys shift+Down shift+Down ctrl+c
  wait_mark "status 3 行をコピーしました" || fail "Ctrl+C copied no rows"
  keys Down ctrl+v
  wait_mark "status 3 行に貼り付けました" || fail "Ctrl+V pasted no rows"
  keys Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$six_copied" "transfer file"
[ "$(tail -c +4 "$dir/tq58.dat" | sed -n 3,9p | tr -d '\r' | paste -sd' ')" = "25 35 50 25 35 50 -1" ] ||
  fail "rows 1-7 in the settings file are not 25 35 50 25 35 50 -1"
settle

# --- A list typed in another program (a full-width digit, a word) pasted
# from row 2 down: the word's row is marked, the status line counts it, and
# OK takes it as 0, the standard width.
new_case paste_typed_list "$six_in"
printf '25\r\n３５\r\n線幅\r\n50\r\n' >"$root/typed_list.txt"
xclip -quiet -selection clipboard -i "$root/typed_list.txt" >/dev/null 2>&1 &
clip_pid=$!
if start_window "$dir"; then
  keys Down ctrl+v
  wait_mark "status 4 行に貼り付けました（数値でない行 1）" ||
    fail "the list was not pasted, or its word not counted"
  wait_mark "marked 4" || fail "the word's row is not marked"
  keys Return
  wait_exit
fi
kill "$clip_pid" 2>/dev/null
wait "$clip_pid" 2>/dev/null
clip_pid=
expect_file "$dir/JWC_TEMP.TXT" "$six_listed" "transfer file"
[ "$(tail -c +4 "$dir/tq58.dat" | sed -n 3,9p | tr -d '\r' | paste -sd' ')" = "-1 25 35 0 50 -1 -1" ] ||
  fail "rows 1-7 in the settings file are not -1 25 35 0 50 -1 -1"
settle

# --- A change-to over rows 1 to 3 undone (Ctrl+Z) and redone (Ctrl+Y) from
# row 256: the block comes back with it, so that Shift+Up leaves rows 1 and
# 2 for the next change-to; that one undone and redone by Ctrl+Shift+Z.
new_case undo_redo_change "$six_in"
if start_window "$dir"; then
  keys shift+Down shift+Down Tab Tab type:35 Return
  wait_mark "status OK で 3 要素（3 色）の線幅を変更" || fail "change-to did not set rows 1-3"
  keys shift+Tab shift+Tab End ctrl+z
  wait_mark "status 元に戻しました: 3 行を 35 に変更" || fail "Ctrl+Z did not undo the change"
  keys ctrl+y
  wait_mark "status やり直しました: 3 行を 35 に変更" || fail "Ctrl+Y did not redo the change"
  keys shift+Up Tab Tab type:50 Return shift+Tab shift+Tab ctrl+z
  wait_mark "status 元に戻しました: 2 行を 50 に変更" || fail "Ctrl+Z did not undo the second change"
  keys ctrl+shift+z
  wait_mark "status やり直しました: 2 行を 50 に変更" || fail "Ctrl+Shift+Z did not redo it"
  keys alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$six_redone" "transfer file"
settle
# shellcheck source=scaled_cases.sh
. "$here/scaled_cases.sh"

# --- Only the colours in use (Ctrl+U): lines in colours 2, 4 and 6; the
# second and third rows shown (colours 4 and 6) chosen with the keys and
# changed to 35. Colours 3 and 5 between them, not shown, keep their widths.
printf -v even_in 'lg0\r\nly2\r\nlt1\r\nlw10\r\nlc102\r\n0 0 100 0\r\nlc104\r\n0 0 100 10\r\nlc106\r\n0 0 100 20\r\n'
new_case in_use_change "$even_in"
write_dat_rows "$dir/tq58.dat" 50 50 3=20 5=70
if start_window "$dir"; then
  keys ctrl+u
  wait_mark "inuse 3" || fail "Ctrl+U did not show the three colours in use"
  keys Down shift+Down Tab Tab type:35 Return
  wait_mark "status OK で 2 要素（2 色）の線幅を変更" || fail "change-to did not set the two rows shown"
  keys alt+y
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$even_changed" "transfer file"
[ "$(tail -c +4 "$dir/tq58.dat" | sed -n 3,9p | tr -d '\r' | paste -sd' ')" = "-1 -1 20 35 70 35 -1" ] ||
  fail "rows 1-7 in the settings file are not -1 -1 20 35 70 35 -1"
settle

# --- Random sessions: seeded sequences of the table's keys, edits,
# change-to and select all on the sample file, ended by OK or Cancel; both
# files must equal the Linux window's (--compare) for the same seed. A
# failure names the seed and the keys.
random_keys() {  # seed: prints the session's keys, one a line
  RANDOM=$1
  local steps=(Up Down shift+Up shift+Down Next Prior shift+Next Home End shift+End
    ctrl+Down ctrl+Up ctrl+a Delete edit change)
  local widths=(0 7 35 120 99999)
  local k
  for _ in $(seq 12); do
    k=${steps[RANDOM % ${#steps[@]}]}
    case $k in
      edit) printf '%s\n' "type:${widths[RANDOM % 5]}" Return ;;
      change) printf '%s\n' Tab Tab "type:${widths[RANDOM % 5]}" Return shift+Tab shift+Tab ;;
      *) printf '%s\n' "$k" ;;
    esac
  done
  if [ $((RANDOM % 3)) = 0 ]; then echo Escape; else echo alt+y; fi
}
for s in $(seq "$seed" $((seed + sessions - 1))); do
  new_case "random_$s" ""
  cp "$here/../../examples/JWC_TEMP.TXT" "$dir/JWC_TEMP.TXT"
  mapfile -t session < <(random_keys "$s")
  if start_window "$dir"; then
    xdotool mousemove 0 0 2>/dev/null
    keys "${session[@]}"
    wait_exit
  fi
  failed_before=$failures
  settle
  [ "$failures" = "$failed_before" ] || echo "  seed $s (--seed $s --sessions 1): ${session[*]}"
done

finish
