# A private X server and key presses for driving tq58's window as a user
# would. Sourced by tests/e2e/run_e2e.sh and demo.sh.
#
#   xsession_start DIR [WxH]  starts Xvfb (its files in DIR; a screen of
#                        1024x768 unless given), exports DISPLAY
#   xsession_stop        stops it
#   find_window SECONDS  prints the id of the visible tq58 window
#   press KEY...         xdotool key names; "type:TEXT" types TEXT,
#                        "click:X,Y" clicks the left button there on the screen

xvfb_pid=

xsession_start() {  # dir [size]
  # Xvfb picks a free display itself and writes its number to fd 3.
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "${2:-1024x768}x24" 3>"$1/display" 2>"$1/xvfb.log" &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$1/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$1/display" ]; then
    echo "Xvfb did not start" >&2
    cat "$1/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$1/display")"
  export DISPLAY
  rm -f "$1/display"
}

xsession_stop() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  xvfb_pid=
  return 0
}

find_window() {  # seconds
  timeout "$1" xdotool search --sync --onlyvisible --name '^tq58.*SXF' 2>/dev/null | head -n1
}

# A pause after each key lets the window finish what the key started.
press_delay=${press_delay:-0.25}
press() {
  local k
  for k in "$@"; do
    case $k in
      type:*) xdotool type --delay 60 "${k#type:}" ;;
      click:*)
        local at=${k#click:}
        xdotool mousemove "${at%,*}" "${at#*,}" click 1
        ;;
      *) xdotool key "$k" ;;
    esac
    sleep "$press_delay"
  done
}
