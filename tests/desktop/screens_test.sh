#!/usr/bin/env bash
# Small and scaled screens: at 1366 × 768 with a 32-px panel along the
# bottom, at 1024 × 768, and at 3840 × 2160 at scale 2, the main window, the
# outlook window and the print preview lie inside the area the desktop's
# panels leave; the manual panel's "Расчитать" and "reset" take their clicks
# (the log fills, then empties), and the outlook's "Рассчитать прогноз" its
# click, up to the outlook's end. SCREENS_SHOTS=DIR keeps screenshots.
# Usage: screens_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: screens_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"

# add_panel HEIGHT: a window that openbox keeps free along the screen's
# bottom, as a task bar; waits until the work area leaves it out.
add_panel() {
  local width height panel
  read -r width height < <(xwininfo -root | awk '/^  Width/{w=$NF} /^  Height/{h=$NF} END{print w, h}')
  xmessage -title tarvela-panel -geometry "${width}x$1+0+$((height - $1))" -buttons '' ' ' >/dev/null 2>&1 &
  x_pids+=($!)
  panel=$(wait_for_window '^tarvela-panel$' 20) || return 1
  xprop -id "$panel" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0, 0, 0, $1, 0, 0, 0, 0, 0, 0, 0, $((width - 1))"
  wait_until 20 work_area_is "0 0 $width $((height - $1))"
}
# work_area: "left top width height" of the area the panels leave.
work_area() { xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',' | cut -d' ' -f1-4; }
work_area_is() { [ "$(work_area)" = "$1" ]; }

# frame_in_area ID WHAT: the window's outer frame lies inside the work area.
frame_in_area() {
  local left top width height a_left a_top a_width a_height
  read -r left top width height < <(outer_frame "$1")
  read -r a_left a_top a_width a_height < <(work_area)
  if [ -n "$left" ] && [ "$left" -ge "$a_left" ] && [ "$top" -ge "$a_top" ] \
     && [ $((left + width)) -le $((a_left + a_width)) ] && [ $((top + height)) -le $((a_top + a_height)) ]; then
    pass "$2: outer frame $left $top $width $height inside the area $a_left $a_top $a_width $a_height"
  else
    fail "$2: outer frame $left $top $width $height not inside the area $a_left $a_top $a_width $a_height"
  fi
}

# log_colours: how many colours a stretch of the log shows (one when empty).
log_colours() {
  local s=${CLICK_SCALE:-1}
  import -window "$main" -crop "$((290 * s))x$((600 * s))+$((414 * s))+$((30 * s))" +repage -format %k info: 2>/dev/null
}
log_has_text() { [ "$(log_colours)" -gt 1 ] 2>/dev/null; }
log_is_empty() { [ "$(log_colours)" = 1 ]; }

# check_screen NAME SCREEN SCALE PANEL: a session of its own on that screen.
check_screen() {
  local name=$1 outlook preview saved narrow
  SESSION_SCREEN=$2 start_x || { fail "$name: no X server"; return; }
  fresh_home "$name"
  saved="$HOME/figures.csv"
  if [ "$4" -gt 0 ]; then
    add_panel "$4" && pass "$name: a $4-px panel leaves the area $(work_area)" \
      || { fail "$name: the panel left the area $(work_area)"; stop_x; return; }
  fi
  export QT_SCALE_FACTOR=$3 CLICK_SCALE=$3
  start_program "$program" || { fail "$name: the main window did not show"; stop_x; return; }
  frame_in_area "$main" "$name: main window"
  [ -n "${SCREENS_SHOTS:-}" ] && import -window root "$SCREENS_SHOTS/$name-main.png"

  click 188 444                # "Вручную указать все параметры"
  narrow=$(outer_frame "$main")
  click 388 300                # ">": the log in sight
  wait_until 10 frame_is_not "$main" "$narrow"
  wait_settled "$main"
  frame_in_area "$main" "$name: main window widened"
  # No losing trades: the month never drains the deposit, and no notice
  # says so.
  replace_text 328 221 0       # "Количество убыточных позиций"
  click 146 628                # "Расчитать"
  wait_until 20 log_has_text && pass "$name: \"Расчитать\" wrote the log" || fail "$name: the log stayed empty after \"Расчитать\""
  [ -n "${SCREENS_SHOTS:-}" ] && import -window root "$SCREENS_SHOTS/$name-calculated.png"
  click 321 628                # "reset"
  wait_until 20 log_is_empty && pass "$name: \"reset\" cleared the log" || fail "$name: the log kept $(log_colours) colours after \"reset\""

  outlook=$(open_by_menu Cyrillic_PE Cyrillic_PE '^Прогноз по текущим параметрам$' 30) \
    && pass "$name: outlook window shown" || { fail "$name: no outlook window"; end_program; stop_x; return; }
  wait_settled "$outlook"
  frame_in_area "$outlook" "$name: outlook window"
  [ -n "${SCREENS_SHOTS:-}" ] && import -window root "$SCREENS_SHOTS/$name-outlook-opened.png"
  fill_fields Cyrillic_KA:200 || fail "$name: the outlook's runs did not take 200"
  # "&Рассчитать прогноз", below the outlook's settings.
  xdotool mousemove --window "$outlook" $((80 * CLICK_SCALE)) $((213 * CLICK_SCALE)) click 1
  save_when_ready Cyrillic_I '^Сохранить итоги прогноза$' "$saved" && wait_until 10 test -s "$saved" \
    && pass "$name: \"Рассчитать прогноз\" ran the outlook to its end" || fail "$name: the outlook did not finish"
  wait_until 10 has_focus "$outlook"
  [ -n "${SCREENS_SHOTS:-}" ] && import -window root "$SCREENS_SHOTS/$name-outlook.png"
  wmctrl -i -c "$outlook"
  wait_gone "$outlook" || fail "$name: the outlook window did not close"
  expect_focus_home "$name: after the outlook window"

  xdotool key ctrl+p
  preview=$(wait_for_focused_window '^Предварительный просмотр печати$' 30) \
    && pass "$name: print preview shown" || { fail "$name: no print preview"; end_program; stop_x; return; }
  wait_settled "$preview"
  frame_in_area "$preview" "$name: print preview"
  [ -n "${SCREENS_SHOTS:-}" ] && import -window root "$SCREENS_SHOTS/$name-preview.png"
  xdotool key Escape
  wait_gone "$preview" || fail "$name: the print preview did not close"
  expect_running "$name: at the end"
  end_program
  stop_x
}

# stop_x: this screen's X server, window manager and panel end.
stop_x() {
  for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${x_pids[@]}"; do wait "$pid" 2>/dev/null; done
  x_pids=()
  unset QT_SCALE_FACTOR CLICK_SCALE
}

screens=${SCREENS:-laptop small scale-2}
[[ " $screens " == *" laptop "* ]] && check_screen laptop 1366x768x24 1 32
[[ " $screens " == *" small "* ]] && check_screen small 1024x768x24 1 0
[[ " $screens " == *" scale-2 "* ]] && check_screen scale-2 3840x2160x24 2 0
finish
