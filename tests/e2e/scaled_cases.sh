# shellcheck shell=bash disable=SC2154
# The end-to-end cases whose windows, pixels or texts depend on the
# display's scaling: run_e2e.sh runs them among the others at 96 dpi, and
# alone at the DPI its --dpi gives. Sourced by run_e2e.sh, whose helpers and
# variables they use; pixel offsets are given at 96 dpi (px).

# --- Ctrl+A selects every row and Delete sets them all to -1 (no change),
# where every row was 35: the entities of rows 1, 5 and 256 (the last, far
# out of view) keep their own widths.
printf -v three_in 'lg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\nlc105\r\n0 0 50 0\r\nlc356\r\n0 0 25 0\r\n'
new_case select_all_delete "$three_in"
write_dat "$dir/tq58.dat" 50 50 35 35
if start_window "$dir"; then
  keys ctrl+a Delete Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "hd"$'\r\n'"$three_in" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 -1
[ "$(dat_rows "$dir/tq58.dat" 1 256)" = -1 ] || fail "not every row is -1 in the settings file"
settle

# --- The preview opens beside the dialog, never over it, by the rectangles
# the X server has for both windows. The dialog stands a little right of the
# screen's middle: at 192 dpi no side of it holds the preview at its
# preferred size, and the larger side takes it. A picture shows, the
# preview is at least its smallest size, and OK still writes the file.
new_case preview_apart "$traced_in"
# The Linux window keeps its place in Qt's pixels, which are pixels at 96
# dpi at any scaling; the Windows window in the screen's own.
left=330
top=50
if [ ${#runner[@]} -gt 0 ]; then
  left=$(px 330)
  top=$(px 50)
fi
write_dat "$dir/tq58.dat" "$left" "$top" 25
if start_window "$dir"; then
  # The pointer off the windows: a tooltip is a window of its own.
  xdotool mousemove 0 0 2>/dev/null
  read -r x y _ < <(outer_rect "$win")
  [ "$x,$y" = "$(px 330),$(px 50)" ] || fail "the dialog is at $x,$y, not at $(px 330),$(px 50)"
  keys ctrl+F2
  pwin=$(timeout "$start_timeout" xdotool search --sync --onlyvisible --name 'プレビュー' 2>/dev/null | head -n1)
  if [ -z "$pwin" ]; then
    fail "the preview did not appear"
  else
    # The size and place are set before it shows; the picture comes last.
    wait_shot "$pwin" "$root/$case_name.png" \
      '[ "$(convert "$shot_file" -format %k info: 2>/dev/null)" -ge 2 ]' ||
      fail "the preview shows no picture"
    expect_apart "$win" "$pwin"
    read -r _ _ w h < <(outer_rect "$pwin")
    [ "$w" -ge "$(px 240)" ] && [ "$h" -ge "$(px 180)" ] ||
      fail "the preview is ${w}x$h, less than its smallest size"
    [ -n "${TQ58_E2E_SHOTS:-}" ] && import -window root "$TQ58_E2E_SHOTS/$case_name-$dpi.png"
  fi
  xdotool windowfocus --sync "$win" 2>/dev/null
  keys Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" "$left" "$top" 25
# Scaled, the two windows keep their place in pixels of their own: then
# only the transfer files are the same.
if [ "$dpi" = 96 ]; then settle; else settle JWC_TEMP.TXT; fi

# --- A right click on row 5's width cell, with row 1 current, selects row 5
# before its menu opens: the list then sets row 5 (from -1, its width, six
# entries down to 50), and row 1 stays as it was.
printf -v two_out50 'hd\r\nlg0\r\nly2\r\nlc101\r\nlt1\r\nlw10\r\n0 0 100 0\r\nlc105\r\nlw50\r\n0 0 50 0\r\n'
new_case right_click_row "$two_in"
if start_window "$dir"; then
  xdotool mousemove 0 0 2>/dev/null
  if at=$(wait_drop 1); then
    # Left of the drop button, four rows (of 24 pixels at 96 dpi) lower.
    x=$((${at%,*} - $(px 20)))
    y=$((${at#*,} + 4 * $(px 24)))
    # The pointer leaves at once: a cell's tooltip would count as the menu.
    before=$(top_windows)
    xdotool mousemove "$x" "$y" click 3 mousemove 0 0
    wait_drop 5 >/dev/null || fail "the right click did not make row 5 current"
    for _ in $(seq 300); do
      [ "$(top_windows)" -gt "$before" ] && break
      sleep 0.1
    done
    [ "$(top_windows)" -gt "$before" ] || fail "no menu after the right click"
    close_popup Escape
    if open_popup alt+Down; then
      keys Down Down Down Down Down
      close_popup Down Return
    fi
  else
    fail "no drop button in row 1"
  fi
  keys Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$two_out50" "transfer file"
[ "$(dat_rows "$dir/tq58.dat" 1 4)" = -1 ] || fail "rows 1-4 changed"
[ "$(dat_rows "$dir/tq58.dat" 5 5)" = 50 ] || fail "row 5 is not 50"
settle

# --- A table with a long name (60 characters) opened from the menu: the
# status line shows it whole, the name shortened in its middle and the count
# of rows changed kept (the window marks what it shows as "shown TEXT", the
# whole text as "status TEXT").
new_case long_table_name "$traced_in"
long_name=$(printf '第三工区設備図面線幅設定最終版%.0s' 1 2 3 4)
tables="$root/long_table_name/表"
mkdir -p "$tables"
write_dat "$tables/$long_name.tbl" 300 200 25
table_file=$tables/$long_name.tbl
[ "${exe##*.}" = exe ] && table_file="Z:$(printf '%s' "$table_file" | tr / '\\')"
export TQ58_TABLE_FILE=$table_file
if start_window "$dir"; then
  xdotool mousemove 0 0 2>/dev/null
  if open_popup Menu; then
    close_popup o
  fi
  wait_mark "status 線幅表 $long_name.tbl を開きました（1 行変更）" ||
    fail "the status line did not name the table"
  shown=$(grep -a '^shown ' "$marks" | tail -n1)
  case $shown in
    "shown 線幅表 "*…*".tbl を開きました（1 行変更）"|"shown 線幅表 "*…*"tbl を開きました（1 行変更）") ;;
    *) fail "the status line shows '$shown', not the whole message with the name shortened" ;;
  esac
  keys Return
  wait_exit
fi
unset TQ58_TABLE_FILE
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
settle

# --- The window enlarged: the table shows more rows, OK writes the same bytes
# as at the designed size, and the next start comes back at that size (kept
# in tq58.size, tq58.dat keeps its 258 lines).
new_case enlarged "$traced_in"
if start_window "$dir"; then
  wait_mark "rows 8" || fail "the table does not show 8 rows at the designed size"
  # At a larger scaling, within the height of its screen.
  grow=(560 640)
  [ "$dpi" != 96 ] && grow=(560 500)
  xdotool windowsize "$win" "$(px "${grow[0]}")" "$(px "${grow[1]}")"
  if rows=$(wait_rows_above 8); then
    size=$(window_size)
  else
    fail "the enlarged window shows no more rows"
  fi
  keys type:25 Return Return
  wait_exit
fi
expect_file "$dir/JWC_TEMP.TXT" "$traced_out" "transfer file"
expect_dat "$dir/tq58.dat" 50 50 25
[ -s "$dir/tq58.size" ] || fail "no tq58.size beside tq58.dat"
settle
printf '%s' "$traced_in" >"$dir/JWC_TEMP.TXT"
if [ -n "${rows:-}" ] && start_window "$dir"; then
  wait_mark "rows $rows" || fail "the next start does not show $rows rows"
  # The size is kept in pixels at 96 dpi: scaled, an odd count of the
  # screen's pixels comes back to within one of those.
  slack=$(((dpi + 95) / 96 - 1))
  read -r w0 h0 <<<"$size"
  read -r w1 h1 < <(window_size)
  if [ $((w1 - w0)) -gt "$slack" ] || [ $((w0 - w1)) -gt "$slack" ] ||
    [ $((h1 - h0)) -gt "$slack" ] || [ $((h0 - h1)) -gt "$slack" ]; then
    fail "the next start is $w1 $h1, not $size"
  fi
  keys Escape
  wait_exit
fi
