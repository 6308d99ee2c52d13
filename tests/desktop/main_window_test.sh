#!/usr/bin/env bash
# The main window and its boxes: opens a panel, pastes into the log from an
# empty clipboard, causes an error box and a notice and closes them, opens,
# moves, closes and reopens the About window, and checks at every step that
# the program is still running, that the keyboard is back in the main window
# and that the outer frames are where and as large as laid out.
# Usage: main_window_test.sh PATH_TO_TARVELA
set -uo pipefail
program=${1:?usage: main_window_test.sh PATH_TO_TARVELA}
. "$(dirname "$0")/x_session.sh"
begin_test main

start_program "$program" || { fail "the main window did not show"; exit 1; }
expect_frame "$main" "288 117 410 710" "main window"
xprop -id "$main" _NET_WM_WINDOW_TYPE | grep '_NET_WM_WINDOW_TYPE_NORMAL' >/dev/null && pass "main window is a normal window" \
  || fail "main window type: $(xprop -id "$main" _NET_WM_WINDOW_TYPE)"

click 188 300                  # "Знаю что к чему. Укажу доп. параметры"
# Pastes into the log from the empty clipboard that Xvfb starts with: first
# where the keyboard is now, in the log beyond the window's edge, then into the
# log shown, by each way.
xdotool key ctrl+v
expect_running "after Ctrl+V with the keyboard in the hidden log"
click 388 300                  # ">"
expect_frame "$main" "288 117 770 710" "main window widened"
xdotool mousemove --window "$main" 560 300 click 1
for how in ctrl+v shift+Insert middle-click; do
  if [ "$how" = middle-click ]; then xdotool click 2; else xdotool key "$how"; fi
  expect_running "after $how into the log with an empty clipboard"
done
click 388 300                  # "<"
expect_frame "$main" "288 117 415 710" "main window narrowed"
replace_text 72 35 "abc"       # "Стоимость 1 пункта при лоте 0.01"
click 144 388                  # "Расчитать"
box=$(wait_for_focused_window '^tarvela$') && pass "error box shown with the keyboard" || fail "no error box"
xprop -id "${box:-0}" WM_TRANSIENT_FOR 2>/dev/null | grep "$(printf '0x%x' "$main")" >/dev/null \
  && pass "error box belongs to the main window" || fail "error box has no owner"
for how in Return Escape close; do
  close_box "$how" || fail "no error box to close by $how"
  expect_running "after the error box closed by $how"
  expect_focus_home "after the error box closed by $how"
  [ "$how" = close ] || click 144 388
done

replace_text 72 35 "3,17"
replace_text 72 75 "0,5"       # "Начальный депозит"
click 144 388
notice=$(wait_for_focused_window '^tarvela$') && pass "notice shown" || fail "no notice"
wait_settled "${notice:-0}"
read -r left top width height < <(outer_frame "${notice:-0}" 2>/dev/null)
[ "${width:-0}" -ge 200 ] && pass "notice $width px wide" || fail "notice only ${width:-0} px wide"
centre_x=$((${left:-0} + ${width:-0} / 2)) centre_y=$((${top:-0} + ${height:-0} / 2))
[ "$centre_x" -ge 637 ] && [ "$centre_x" -le 642 ] && [ "$centre_y" -ge 509 ] && [ "$centre_y" -le 514 ] \
  && pass "notice centred on the screen" || fail "notice centred at $centre_x, $centre_y, not 640, 512"
close_box Escape
expect_running "after the notice closed by Escape"
expect_focus_home "after the notice"

about=$(open_by_menu Cyrillic_ES Cyrillic_O '^О программе$') \
  && pass "About window shown by \"&Справка\" › \"&О программе\"" || { fail "no About window"; exit 1; }
expect_frame "$about" "203 214 610 231" "About window"
xdotool windowmove "$about" 120 160
wait_until 5 frame_is_not "$about" "203 214 610 231" && wait_settled "$about"
moved=$(outer_frame "$about")
wmctrl -i -c "$about"
wait_gone "$about" || fail "About window did not close"
expect_running "after the About window closed"
expect_focus_home "after the About window closed"
about=$(open_by_menu Cyrillic_ES Cyrillic_O '^О программе$') && pass "About window shown again" \
  || { fail "no About window the second time"; exit 1; }
expect_frame "$about" "$moved" "About window reopened where it was left"
wmctrl -i -c "$about"
wait_gone "$about" || fail "About window did not close again"
expect_running "after the About window closed again"

# Closing the main window ends the program, with status 0.
end_program && pass "the program ended with status 0 when its main window closed" \
  || fail "the program's end: status $?"
finish
